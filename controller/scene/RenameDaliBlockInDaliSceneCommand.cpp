/*
 * Switches a block between two names held as strings, the new one on redo and the old one on undo.
 */
#include "RenameDaliBlockInDaliSceneCommand.h"

#include "CTimeLineBlockArchi.h"
#include "QTimerLocker.h"

// The old name is read here, before the first redo overwrites it. With a null block it is empty,
// and redo and undo then leave names alone but still emit updateView.
RenameDaliBlockInDaliSceneCommand::RenameDaliBlockInDaliSceneCommand(CTimeLineBlockArchi *block,
                                                                     const QString &newName, QUndoCommand *parent,
                                                                     QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_block(block)
    , m_oldName(block ? block->name() : QString())
    , m_newName(newName)
{
}

void RenameDaliBlockInDaliSceneCommand::redo()
{
    QTimerLocker locker(QStringLiteral("RenameDaliBlockInDaliSceneCommand::redo"));
    if (m_block)
        m_block->setName(m_newName);
    emit updateView();
    QKvlUndoCommand::redo();
}

void RenameDaliBlockInDaliSceneCommand::undo()
{
    QTimerLocker locker(QStringLiteral("RenameDaliBlockInDaliSceneCommand::undo"));
    if (m_block)
        m_block->setName(m_oldName);
    emit updateView();
    QKvlUndoCommand::undo();
}
