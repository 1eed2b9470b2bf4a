/*
 * Builds the editors' working copy by walking the rule's conditions and actions in list order, so
 * that a pointer and its values share one index.
 */
#include "CSATriggerData.h"

#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"

CSATriggerData CSATriggerData::fromTrigger(CSATrigger *trigger)
{
    CSATriggerData copy;
    copy.trigger = trigger;
    // Without a rule the lists stay empty and the values keep their defaults.
    if (!trigger)
        return copy;
    copy.data = trigger->data();
    copy.eventData = trigger->event()->data();
    for (int i = 0; i < trigger->conditionCount(); ++i) {
        CSATriggerCondition *c = trigger->conditionAt(i);
        copy.conditions.append(c);
        copy.conditionData.append(c->data());
    }
    for (int i = 0; i < trigger->actionCount(); ++i) {
        CSATriggerAction *a = trigger->actionAt(i);
        copy.actions.append(a);
        copy.actionData.append(a->data());
    }
    return copy;
}
