#pragma once

#include "sTriggerActionData.h"
#include "sTriggerConditionData.h"
#include "sTriggerData.h"

#include <QList>

class CSATrigger;
class CSATriggerAction;
class CSATriggerCondition;

// What the rule editor changed in one rule: its own values and event, the
// actions and conditions added (with their insertion index), removed (with
// the index they had) and edited (after and before).
struct CSATriggerChange
{
    CSATrigger *trigger = nullptr;
    sTriggerData newTrigger;
    sTriggerData oldTrigger;
    QList<CSATriggerAction *> addedActions;
    QList<int> addedActionIndexes;
    QList<CSATriggerAction *> removedActions;
    QList<int> removedActionIndexes;
    QList<CSATriggerAction *> changedActions;
    QList<sTriggerActionData> newActionSettings;
    QList<sTriggerActionData> oldActionSettings;
    QList<CSATriggerCondition *> addedConditions;
    QList<int> addedConditionIndexes;
    QList<CSATriggerCondition *> removedConditions;
    QList<int> removedConditionIndexes;
    QList<CSATriggerCondition *> changedConditions;
    QList<sTriggerConditionData> newConditionSettings;
    QList<sTriggerConditionData> oldConditionSettings;
    sTriggerConditionData newEvent;
    sTriggerConditionData oldEvent;

    // Applies the change (forward) or takes it back; lists of unequal
    // lengths are walked as far as both go.
    void apply(bool forward) const;
};
