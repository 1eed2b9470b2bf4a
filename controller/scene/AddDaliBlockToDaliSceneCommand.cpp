/*
 * Edits a scene's DALI sequence by reading it whole, changing the list and writing it back. Both
 * redo and undo read it afresh, so blocks that other code put there in the meantime are kept.
 * m_added records which side owns the blocks, and the destructor looks only at that.
 */
#include "AddDaliBlockToDaliSceneCommand.h"

#include "CTimeLineBlockArchi.h"
#include "DaliBlockSequence.h"
#include "QTimerLocker.h"

// A null block becomes an empty list, so redo then writes back the sequence it read.
AddDaliBlockToDaliSceneCommand::AddDaliBlockToDaliSceneCommand(CSceneArchi *scene, CTimeLineBlockArchi *block,
                                                               int position, QUndoCommand *parent, QObject *view)
    : AddDaliBlockToDaliSceneCommand(scene, block ? QList<CTimeLineBlockArchi *>{block}
                                                  : QList<CTimeLineBlockArchi *>(),
                                     position, parent, view)
{
}

AddDaliBlockToDaliSceneCommand::AddDaliBlockToDaliSceneCommand(CSceneArchi *scene,
                                                               const QList<CTimeLineBlockArchi *> &blocks,
                                                               int position, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_scene(scene)
    , m_position(position)
{
    // Nulls and repeats are dropped: a block listed twice would go into the sequence twice and be
    // deleted twice by qDeleteAll.
    for (CTimeLineBlockArchi *block : blocks) {
        if (block && !m_blocks.contains(block))
            m_blocks.append(block);
    }
}

AddDaliBlockToDaliSceneCommand::~AddDaliBlockToDaliSceneCommand()
{
    if (!m_added)
        qDeleteAll(m_blocks);
}

void AddDaliBlockToDaliSceneCommand::redo()
{
    QTimerLocker locker(QStringLiteral("AddDaliBlockToDaliSceneCommand::redo"));
    if (m_scene) {
        QList<CTimeLineBlockArchi *> sequence = DaliBlockSequence::read(m_scene);
        if (m_position < 0) {
            sequence.append(m_blocks);
        } else {
            // Blocks A and B at position 1 of X, Y give X, A, B, Y; position 5 is cut to 2 and
            // gives X, Y, A, B.
            int at = qMin(m_position, sequence.size());
            for (CTimeLineBlockArchi *block : qAsConst(m_blocks))
                sequence.insert(at++, block);
        }
        DaliBlockSequence::write(m_scene, sequence);
        m_added = true;
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddDaliBlockToDaliSceneCommand::undo()
{
    QTimerLocker locker(QStringLiteral("AddDaliBlockToDaliSceneCommand::undo"));
    if (m_scene) {
        QList<CTimeLineBlockArchi *> sequence = DaliBlockSequence::read(m_scene);
        // Found by pointer and not by position, so undo works even if the blocks have moved.
        for (CTimeLineBlockArchi *block : qAsConst(m_blocks))
            sequence.removeAll(block);
        DaliBlockSequence::write(m_scene, sequence);
        m_added = false;
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
