#pragma once

#include "Frlk_DaliCommand.h"
#include "Frlk_TsaAction.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Commands sent together on one DALI universe (bus) of an interface, in the
// order they were added. The owner deletes it through the virtual destructor.
// In a stand-alone show it is one of the actions of a condition-action.
class Frlk_DaliAction : public Frlk_TsaAction
{
public:
    static constexpr int Type = DaliActionType;

    Frlk_DaliAction() : Frlk_TsaAction(Type, nullptr) {}
    ~Frlk_DaliAction() override;

    Frlk_DaliAction(const Frlk_DaliAction &) = default;
    Frlk_DaliAction &operator=(const Frlk_DaliAction &) = default;

    void setUniverseIndex(uint8_t index) { m_universe = index; }
    uint8_t getUniverseIndex() const { return m_universe; }
    void addCommand(Frlk_DaliCommand command) { m_commands.push_back(command); }
    const std::vector<Frlk_DaliCommand> &getCommands() const { return m_commands; }

    // The most commands one action carries.
    static constexpr std::size_t MaxCommands = 4096;

private:
    uint8_t m_universe = 0;
    std::vector<Frlk_DaliCommand> m_commands;
};
