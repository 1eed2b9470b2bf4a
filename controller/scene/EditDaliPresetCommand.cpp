/*
 * Swaps a DALI action's parameter list between a new value and the one read at construction. Each
 * direction holds its timer lock until the method returns, so the change and the updateView signal
 * both happen under it.
 */
#include "EditDaliPresetCommand.h"

#include "CDaliAction.h"
#include "QTimerLocker.h"

// Undo gives back the list the action had here, not the one just before redo. A null action leaves
// the old list empty, and redo and undo then only signal.
EditDaliPresetCommand::EditDaliPresetCommand(CDaliAction *action, const QVector<qint32> &newParameters,
                                             QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_action(action)
    , m_oldParameters(action ? action->params() : QVector<qint32>())
    , m_newParameters(newParameters)
{
}

void EditDaliPresetCommand::redo()
{
    QTimerLocker locker(QStringLiteral("EditDaliPresetCommand::redo"));
    if (m_action)
        m_action->setParams(m_newParameters);
    emit updateView();
    QKvlUndoCommand::redo();
}

void EditDaliPresetCommand::undo()
{
    QTimerLocker locker(QStringLiteral("EditDaliPresetCommand::undo"));
    if (m_action)
        m_action->setParams(m_oldParameters);
    emit updateView();
    QKvlUndoCommand::undo();
}
