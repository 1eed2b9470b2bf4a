#pragma once

#include "QKvlUndoCommand.h"
#include "CTimeTriggerChange.h"
#include <QList>

#include <QString>

class CSAConfigScene;
class CTimeTrigger;

// The list dialog's edit of an entry's time triggers in one step: added,
// removed and changed triggers.
class EditTimeTriggersCommand : public QKvlUndoCommand
{
public:
    explicit EditTimeTriggersCommand(CSAConfigScene *entry, QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~EditTimeTriggersCommand() override;

    // Filled before the push: triggers to insert at their indexes, triggers
    // to take out (their present index kept), and text changes.
    void setAddedTriggers(const QList<CTimeTrigger *> &triggers, const QList<int> &indexes);
    void setRemovedTriggers(const QList<CTimeTrigger *> &triggers);
    void setChangedTriggers(const QList<CTimeTriggerChange> &changes);

    void redo() override;
    void undo() override;

private:
    void rebuild();

    CSAConfigScene *m_entry;
    QList<CTimeTrigger *> m_removed;
    QList<int> m_removedIndexes;
    QList<CTimeTrigger *> m_added;
    QList<int> m_addedIndexes;
    QList<CTimeTriggerChange> m_changes;
    bool m_applied = false;
};
