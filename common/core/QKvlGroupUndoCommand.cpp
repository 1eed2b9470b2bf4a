#include "QKvlGroupUndoCommand.h"

QKvlGroupUndoCommand::QKvlGroupUndoCommand(QObject *view, QUndoCommand *parent)
    : QKvlUndoCommand(view, parent)
{
}

bool QKvlGroupUndoCommand::mergeWith(const QUndoCommand *other)
{
    if (!other || id() != other->id())
        return false;
    // Children are paired by position; groups of different shapes never merge.
    if (childCount() != other->childCount())
        return false;
    for (int i = 0; i < childCount(); ++i) {
        QUndoCommand *mine = const_cast<QUndoCommand *>(child(i));
        if (mine && mine->mergeWith(other->child(i)))
            return true;
    }
    return false;
}
