#pragma once

#include <QList>
#include <QString>

class CTimeTrigger;

// One step of changes to the calendar triggers of a scene entry, as the
// creation dialog collects them: triggers to add (with the position, -1 at
// the end; whoever applies the step owns them from then on), triggers to
// remove and {trigger, new text, old text} edits.
struct TimeTriggerEdits
{
    struct Added
    {
        CTimeTrigger *trigger;
        int index;
    };
    struct Edited
    {
        CTimeTrigger *trigger;
        QString newText;
        QString oldText;
    };

    QList<Added> added;
    QList<CTimeTrigger *> removed;
    QList<Edited> edited;

    // Nothing added or removed and every edit keeps its text.
    bool changesNothing() const;
};
