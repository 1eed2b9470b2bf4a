#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CDaliAction;
struct sDaliCommand;

// Moves a command entry of a DALI action to another index; owns nothing.
// An entry that is not in the action stays out of it.
class MoveDaliCommandCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    // target: -1 moves the entry to the action's last index.
    MoveDaliCommandCommand(sDaliCommand *entry, CDaliAction *action, int target, QUndoCommand *parent = nullptr,
                           QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    CDaliAction *m_action;
    QList<sDaliCommand *> m_entries;
    int m_target;
    QList<int> m_formerIndices;
};
