/*
 * Tells a step that only rewrites equal texts from one worth applying.
 */
#include "TimeTriggerEdits.h"

bool TimeTriggerEdits::changesNothing() const
{
    if (!added.isEmpty() || !removed.isEmpty())
        return false;
    for (const Edited &edit : edited) {
        if (edit.newText != edit.oldText)
            return false;
    }
    return true;
}
