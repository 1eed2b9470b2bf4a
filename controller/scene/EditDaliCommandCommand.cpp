/*
 * Swaps a DALI command entry between two whole copies, its value at construction and the new one.
 */
#include "EditDaliCommandCommand.h"

#include "QTimerLocker.h"

// The entry is written through its pointer, so it must stay at the same address while the command
// can run. A null entry is skipped.
EditDaliCommandCommand::EditDaliCommandCommand(sDaliCommand *entry, const sDaliCommand &newValue,
                                               QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_entry(entry)
    , m_oldValue(entry ? *entry : sDaliCommand())
    , m_newValue(newValue)
{
}

void EditDaliCommandCommand::redo()
{
    QTimerLocker locker(QStringLiteral("EditDaliCommandCommand::redo"));
    if (m_entry)
        *m_entry = m_newValue;
    emit updateView();
    QKvlUndoCommand::redo();
}

void EditDaliCommandCommand::undo()
{
    QTimerLocker locker(QStringLiteral("EditDaliCommandCommand::undo"));
    if (m_entry)
        *m_entry = m_oldValue;
    emit updateView();
    QKvlUndoCommand::undo();
}
