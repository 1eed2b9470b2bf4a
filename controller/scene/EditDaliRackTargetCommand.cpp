/*
 * Sets a DALI rack's whole target list to a new value and back again. Both directions change the
 * rack and signal the view under the same timer lock, then run the base class step.
 */
#include "EditDaliRackTargetCommand.h"

#include "CBlockRackWithDALI.h"
#include "QTimerLocker.h"

// The old targets are read from the rack now, so changes made to them between construction and
// redo are not what undo gives back. With a null rack both directions leave the data alone.
EditDaliRackTargetCommand::EditDaliRackTargetCommand(CBlockRackWithDALI *rack, const QList<sDaliTarget> &newTargets,
                                                     QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_rack(rack)
    , m_newTargets(newTargets)
    , m_oldTargets(rack ? rack->targets() : QList<sDaliTarget>())
{
}

void EditDaliRackTargetCommand::redo()
{
    QTimerLocker locker(QStringLiteral("EditDaliRackTargetCommand::redo"));
    if (m_rack)
        m_rack->setTargets(m_newTargets);
    emit updateView();
    QKvlUndoCommand::redo();
}

void EditDaliRackTargetCommand::undo()
{
    QTimerLocker locker(QStringLiteral("EditDaliRackTargetCommand::undo"));
    if (m_rack)
        m_rack->setTargets(m_oldTargets);
    emit updateView();
    QKvlUndoCommand::undo();
}
