#include "Frlk_DaliCommand.h"

Frlk_DaliCommand::Frlk_DaliCommand(const Frlk_DaliDestination &destination, int commandId,
                                   const Frlk_TsaVariable &value, int fixtureType)
    : m_destination(destination), m_commandId(Frlk_DaliCommandId(commandId)), m_value(value),
      m_fixtureType(fixtureType)
{
}

Frlk_DaliCommand::~Frlk_DaliCommand() = default;
