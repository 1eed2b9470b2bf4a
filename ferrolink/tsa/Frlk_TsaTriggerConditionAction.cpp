/*
 * Ties a trigger's lifetime to its rule.
 */
#include "Frlk_TsaTriggerConditionAction.h"

#include "Frlk_TsaCondition.h"

Frlk_TsaTriggerConditionAction::~Frlk_TsaTriggerConditionAction()
{
    delete m_trigger;
}

bool Frlk_TsaTriggerConditionAction::addTrigger(Frlk_TsaCondition *trigger)
{
    if (!trigger)
        return false;
    // Setting the same trigger again must not delete it, or m_trigger would dangle.
    if (trigger != m_trigger)
        delete m_trigger;
    m_trigger = trigger;
    return true;
}
