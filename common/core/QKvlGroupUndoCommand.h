#pragma once

#include "QKvlUndoCommand.h"

// Runs its child commands as one step. Two groups merge when they share a
// merge id and one of this group's children accepts the other's child at the
// same position.
class QKvlGroupUndoCommand : public QKvlUndoCommand
{
public:
    QKvlGroupUndoCommand(QObject *view, QUndoCommand *parent);
    bool mergeWith(const QUndoCommand *other) override;
};
