#pragma once

#include "Frlk_DaliDestination.h"

#include <cstdint>

// One DALI command of an action: destination, command id (0-295), value and
// fixture type; the target type (0, 6 or 8) selects the device-type
// extension the command belongs to. A copyable value.
class Frlk_DaliCommand
{
public:
    Frlk_DaliCommand() = default;
    Frlk_DaliCommand(const Frlk_DaliDestination &destination, int commandId, int32_t value, int fixtureType = 253);
    virtual ~Frlk_DaliCommand();

    Frlk_DaliCommand(const Frlk_DaliCommand &) = default;
    Frlk_DaliCommand &operator=(const Frlk_DaliCommand &) = default;

    const Frlk_DaliDestination &getDestination() const { return m_destination; }
    int getCommandId() const { return m_commandId; }
    int32_t getValue() const { return m_value; }
    int getFixtureType() const { return m_fixtureType; }
    int getTargetType() const { return m_targetType; }
    void setTargetType(int targetType) { m_targetType = targetType; }

    // Command ids the tables know.
    static constexpr int MaxCommandId = 295;

private:
    Frlk_DaliDestination m_destination;
    int m_commandId = 0;
    int32_t m_value = 0;
    int m_fixtureType = 253;
    int m_targetType = 0;
};
