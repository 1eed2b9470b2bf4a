#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CDaliAction;
struct sDaliCommand;

// Takes command entries out of a DALI action; undo puts each back at its
// own index. While the removal stands the entries belong to the command,
// which deletes them when it is destroyed in that state. Entries that are
// not in the action are ignored.
class RemoveDaliCommandCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    RemoveDaliCommandCommand(const QList<sDaliCommand *> &entries, CDaliAction *action,
                             QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~RemoveDaliCommandCommand() override;

    void redo() override;
    void undo() override;

    bool isRemoved() const { return m_removed; }

private:
    CDaliAction *m_action;
    // In the action's order, with their indices at construction.
    QList<int> m_indices;
    QList<sDaliCommand *> m_entries;
    bool m_removed = false;
};
