/*
 * Replays one recorded rule edit in either direction. apply() first picks by direction which lists
 * count as gone, new and current settings, so taking an edit back is the same sequence with added
 * and removed exchanged. The rule's values and event come first, then removals, insertions and the
 * settings of edited entries.
 */
#include "CSATriggerChange.h"

#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"

namespace {
// Items without a recorded index get -1: with indexes {2}, j = 0 gives 2 and j = 1 gives -1.
int indexAt(const QList<int> &indexes, int j)
{
    return j < indexes.size() ? indexes.at(j) : -1;
}
} // namespace

void CSATriggerChange::apply(bool forward) const
{
    if (!trigger)
        return;
    trigger->setData(forward ? newTrigger : oldTrigger);
    if (trigger->event())
        trigger->event()->setData(forward ? newEvent : oldEvent);
    const QList<CSATriggerCondition *> &goneConditions = forward ? removedConditions : addedConditions;
    const QList<CSATriggerAction *> &goneActions = forward ? removedActions : addedActions;
    const QList<CSATriggerCondition *> &newConditions = forward ? addedConditions : removedConditions;
    const QList<int> &newConditionIndexes = forward ? addedConditionIndexes : removedConditionIndexes;
    const QList<CSATriggerAction *> &newActions = forward ? addedActions : removedActions;
    const QList<int> &newActionIndexes = forward ? addedActionIndexes : removedActionIndexes;
    // Removals come before insertions, so the insertion indexes meet a list already free of the
    // entries that go.
    for (CSATriggerCondition *c : goneConditions)
        trigger->removeCondition(c);
    for (CSATriggerAction *a : goneActions)
        trigger->removeAction(a);
    // Insertion runs in list order, which suits ascending indexes. Taking back the removal of B
    // (1) and D (3) from A B C D starts at A C, gives A B C, then A B C D; starting with D would
    // ask for place 3 in a list of two.
    for (int j = 0; j < newConditions.size(); ++j)
        trigger->addCondition(newConditions.at(j), indexAt(newConditionIndexes, j));
    for (int j = 0; j < newActions.size(); ++j)
        trigger->addAction(newActions.at(j), indexAt(newActionIndexes, j));
    const QList<sTriggerConditionData> &conditionSettings = forward ? newConditionSettings : oldConditionSettings;
    for (int j = 0; j < changedConditions.size() && j < conditionSettings.size(); ++j)
        changedConditions.at(j)->setData(conditionSettings.at(j));
    const QList<sTriggerActionData> &actionSettings = forward ? newActionSettings : oldActionSettings;
    for (int j = 0; j < changedActions.size() && j < actionSettings.size(); ++j)
        changedActions.at(j)->setData(actionSettings.at(j));
}
