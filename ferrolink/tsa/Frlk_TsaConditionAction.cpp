/*
 * Keeps the conditions and actions of one rule in the order added and deletes them with the rule.
 */
#include "Frlk_TsaConditionAction.h"

#include "Frlk_TsaAction.h"
#include "Frlk_TsaCondition.h"

Frlk_TsaConditionAction::Frlk_TsaConditionAction(Frlk_TsaShow *show) : m_show(show)
{
}

Frlk_TsaConditionAction::~Frlk_TsaConditionAction()
{
    for (Frlk_TsaCondition *c : m_conditions)
        delete c;
    for (Frlk_TsaAction *a : m_actions)
        delete a;
}

bool Frlk_TsaConditionAction::addCondition(Frlk_TsaCondition *condition)
{
    if (!condition)
        return false;
    // No check for duplicates: the same pointer added twice would be deleted twice by the
    // destructor.
    m_conditions.push_back(condition);
    return true;
}

bool Frlk_TsaConditionAction::addAction(Frlk_TsaAction *action)
{
    if (!action)
        return false;
    m_actions.push_back(action);
    return true;
}
