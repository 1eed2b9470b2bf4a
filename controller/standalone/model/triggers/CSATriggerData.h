#pragma once

#include "sTriggerActionData.h"
#include "sTriggerConditionData.h"
#include "sTriggerData.h"

#include <QList>

class CSATrigger;
class CSATriggerAction;
class CSATriggerCondition;

// The editors' working copy of one rule: the rule, its own values, and the
// elements it is to have, in order, each beside its values. Copying copies
// the pointers and the values, not the objects pointed to; elements made by
// the editor appear here before they belong to the rule.
class CSATriggerData
{
public:
    CSATrigger *trigger = nullptr;
    sTriggerData data;
    QList<CSATriggerAction *> actions;
    QList<sTriggerActionData> actionData;
    QList<CSATriggerCondition *> conditions;
    QList<sTriggerConditionData> conditionData;
    sTriggerConditionData eventData;

    static CSATriggerData fromTrigger(CSATrigger *trigger);
};
