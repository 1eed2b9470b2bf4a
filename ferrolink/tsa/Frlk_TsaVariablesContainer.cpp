/*
 * Keeps a show's variables in the order they were added; a new one passes every check before the
 * list changes, so a refused call leaves it as it was.
 */
#include "Frlk_TsaVariablesContainer.h"

#include "Frlk_Object.h"
#include "Frlk_TsaExpression.h"

Frlk_TsaVariablesContainer::~Frlk_TsaVariablesContainer() = default;

bool Frlk_TsaVariablesContainer::isUserVariable(const Frlk_WString &name) const
{
    // A linear scan, run again for each variable added; MaxVariables bounds its cost.
    for (const Variable &v : m_variables) {
        if (v.name == name)
            return true;
    }
    return false;
}

bool Frlk_TsaVariablesContainer::addUserVariable(const Frlk_WString &name, const Frlk_WString &expression,
                                                 const VariablesProperties &properties, uint16_t initialValue)
{
    if (!Frlk_TsaExpression::isIdentifier(name)) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "Invalid variable name \"" + name.toUtf8() + "\"");
        return false;
    }
    if (isUserVariable(name)) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "Variable \"" + name.toUtf8() + "\" already exists");
        return false;
    }
    // A size of 4096 still passes, 4097 is refused.
    if (expression.size() > MaxExpressionLength) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "Expression of \"" + name.toUtf8() + "\" is too long");
        return false;
    }
    // Tested before the insert: at 4095 held, one more fits; at 4096 none does.
    if (m_variables.size() >= MaxVariables) {
        FRLK_SET_ERROR(Frlk_Error_IndexOutOfRange, "Too many variables in the show");
        return false;
    }
    m_variables.push_back(Variable{name, expression, properties, initialValue});
    return true;
}
