/*
 * Cuts chosen blocks out of a scene's DALI sequence and restores them on undo. The constructor
 * records which blocks are present and where; redo and undo each read the current sequence, edit
 * that list and write it back whole.
 */
#include "RemoveDaliBlockFromDaliSceneCommand.h"

#include "CTimeLineBlockArchi.h"
#include "DaliBlockSequence.h"
#include "QTimerLocker.h"

RemoveDaliBlockFromDaliSceneCommand::RemoveDaliBlockFromDaliSceneCommand(
    CSceneArchi *scene, const QList<CTimeLineBlockArchi *> &blocks, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_scene(scene)
{
    // Walking the sequence instead of the argument gives ascending positions whatever order the
    // caller used, and drops blocks that are absent.
    const QList<CTimeLineBlockArchi *> sequence = DaliBlockSequence::read(scene);
    for (int i = 0; i < sequence.size(); ++i) {
        CTimeLineBlockArchi *block = sequence.at(i);
        if (blocks.contains(block) && !m_blocks.contains(block)) {
            m_blocks.append(block);
            m_positions.append(i);
        }
    }
}

RemoveDaliBlockFromDaliSceneCommand::~RemoveDaliBlockFromDaliSceneCommand()
{
    if (m_removed)
        qDeleteAll(m_blocks);
}

void RemoveDaliBlockFromDaliSceneCommand::redo()
{
    QTimerLocker locker(QStringLiteral("RemoveDaliBlockFromDaliSceneCommand::redo"));
    if (m_scene) {
        QList<CTimeLineBlockArchi *> sequence = DaliBlockSequence::read(m_scene);
        for (CTimeLineBlockArchi *block : qAsConst(m_blocks))
            sequence.removeAll(block);
        DaliBlockSequence::write(m_scene, sequence);
        m_removed = true;
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void RemoveDaliBlockFromDaliSceneCommand::undo()
{
    QTimerLocker locker(QStringLiteral("RemoveDaliBlockFromDaliSceneCommand::undo"));
    if (m_scene) {
        // Ascending order matters: from A B C D with A and C removed, B D becomes A B D, then A B
        // C D. Inserting C first would give A B D C. The qMin keeps a position within a sequence
        // that has become shorter.
        QList<CTimeLineBlockArchi *> sequence = DaliBlockSequence::read(m_scene);
        // Positions were kept in increasing order.
        for (int i = 0; i < m_blocks.size(); ++i)
            sequence.insert(qMin(m_positions.at(i), sequence.size()), m_blocks.at(i));
        DaliBlockSequence::write(m_scene, sequence);
        m_removed = false;
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
