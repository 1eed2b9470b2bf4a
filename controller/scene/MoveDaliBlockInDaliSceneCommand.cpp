/*
 * Reorders the DALI block sequence of a scene by reading it whole, changing the list and writing
 * it back. Redo and undo run the same place method, with the new and the former position.
 */
#include "MoveDaliBlockInDaliSceneCommand.h"

#include "CTimeLineBlockArchi.h"
#include "DaliBlockSequence.h"
#include "QTimerLocker.h"

MoveDaliBlockInDaliSceneCommand::MoveDaliBlockInDaliSceneCommand(CSceneArchi *scene, CTimeLineBlockArchi *block,
                                                                 int newPosition, QUndoCommand *parent,
                                                                 QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_scene(scene)
{
    // A block that is not in the sequence is not moved into it: it belongs
    // elsewhere.
    const int former = block ? DaliBlockSequence::read(scene).indexOf(block) : -1;
    // The lists stay empty then, so redo and undo write the sequence back in the order they read
    // it.
    if (former < 0)
        return;
    m_blocks.append(block);
    m_newPositions.append(newPosition);
    m_formerPositions.append(former);
}

void MoveDaliBlockInDaliSceneCommand::place(const QList<int> &positions)
{
    if (!m_scene)
        return;
    QList<CTimeLineBlockArchi *> sequence = DaliBlockSequence::read(m_scene);
    // The blocks come out first, so positions count in the sequence without them. In A B C D,
    // moving B to 2 gives A C D and then A C B D; undo takes B out again and inserts it at 1.
    for (CTimeLineBlockArchi *block : qAsConst(m_blocks))
        sequence.removeAll(block);
    for (int i = 0; i < m_blocks.size(); ++i) {
        // A negative position or one past the end appends.
        const int at = positions.at(i);
        sequence.insert(at < 0 ? sequence.size() : qMin(at, sequence.size()), m_blocks.at(i));
    }
    DaliBlockSequence::write(m_scene, sequence);
}

void MoveDaliBlockInDaliSceneCommand::redo()
{
    QTimerLocker locker(QStringLiteral("MoveDaliBlockInDaliSceneCommand::redo"));
    place(m_newPositions);
    emit updateView();
    QKvlUndoCommand::redo();
}

void MoveDaliBlockInDaliSceneCommand::undo()
{
    QTimerLocker locker(QStringLiteral("MoveDaliBlockInDaliSceneCommand::undo"));
    place(m_formerPositions);
    emit updateView();
    QKvlUndoCommand::undo();
}
