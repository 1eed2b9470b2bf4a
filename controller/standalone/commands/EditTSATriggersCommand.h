#pragma once

#include "QKvlUndoCommand.h"
#include "CSATriggerChange.h"
#include <QList>

#include <QString>

class CSAControllerDevice;
class CSATrigger;

// The rule editor's edit of a controller's rules in one step: added,
// removed and changed rules and their new order.
class EditTSATriggersCommand : public QKvlUndoCommand
{
public:
    explicit EditTSATriggersCommand(CSAControllerDevice *controller, QUndoCommand *parent = nullptr,
                                    QObject *view = nullptr);
    ~EditTSATriggersCommand() override;

    // Filled before the push: the rule list as it shall be, the rules to
    // insert at their indexes, the rules to take out (present index kept)
    // and the changes of single rules.
    void setNewOrder(const QList<CSATrigger *> &triggers);
    void setAddedTriggers(const QList<CSATrigger *> &triggers, const QList<int> &indexes);
    void setRemovedTriggers(const QList<CSATrigger *> &triggers);
    void setChangedTriggers(const QList<CSATriggerChange> &changes);

    void redo() override;
    void undo() override;

private:
    void order(const QList<CSATrigger *> &triggers);

    CSAControllerDevice *m_controller;
    QList<CSATrigger *> m_newOrder;
    QList<CSATrigger *> m_oldOrder;
    QList<CSATrigger *> m_removed;
    QList<int> m_removedIndexes;
    QList<CSATrigger *> m_added;
    QList<int> m_addedIndexes;
    QList<CSATriggerChange> m_changes;
    bool m_applied = false;
};
