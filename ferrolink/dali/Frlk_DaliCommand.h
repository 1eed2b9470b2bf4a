#pragma once

#include "Frlk_DaliDestination.h"
#include "Frlk_DaliTypeAndConstant.h"
#include "Frlk_TsaVariable.h"

#include <cstdint>

// One DALI command of an action or a sequence: destination, command id
// (0-295, Frlk_DaliTypeAndConstant), value and fixture type; the target
// type (0, 6 or 8) selects the device-type extension an application-extended
// command belongs to (the command is then preceded by ENABLE DEVICE TYPE).
// A copyable value; the default command is id 0 to destination (0, 255).
class Frlk_DaliCommand
{
public:
    Frlk_DaliCommand() = default;
    Frlk_DaliCommand(const Frlk_DaliDestination &destination, int commandId, const Frlk_TsaVariable &value,
                     int fixtureType = Frlk_DaliTypeAndConstant::DFT_ANY);
    virtual ~Frlk_DaliCommand();

    Frlk_DaliCommand(const Frlk_DaliCommand &) = default;
    Frlk_DaliCommand &operator=(const Frlk_DaliCommand &) = default;

    const Frlk_DaliDestination &getDestination() const { return m_destination; }
    void setDestination(const Frlk_DaliDestination &destination) { m_destination = destination; }
    Frlk_DaliCommandId getCommandId() const { return m_commandId; }
    void setCommandId(int commandId) { m_commandId = Frlk_DaliCommandId(commandId); }
    const Frlk_TsaVariable &getValue() const { return m_value; }
    void setValue(const Frlk_TsaVariable &value) { m_value = value; }
    int getFixtureType() const { return m_fixtureType; }
    void setFixtureType(int fixtureType) { m_fixtureType = fixtureType; }
    // 0 for common commands, 6 or 8 for the device-type extensions.
    int getTargetType() const { return m_targetType; }
    void setTargetType(int targetType) { m_targetType = targetType; }

    // Command ids the tables know.
    static constexpr int MaxCommandId = 295;

private:
    Frlk_DaliDestination m_destination;
    Frlk_DaliCommandId m_commandId = Frlk_DaliTypeAndConstant::DCI_NONE;
    Frlk_TsaVariable m_value;
    int m_fixtureType = Frlk_DaliTypeAndConstant::DFT_ANY;
    int m_targetType = 0;
};
