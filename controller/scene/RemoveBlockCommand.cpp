/*
 * Takes blocks off their timelines and puts them back as one undoable step. The constructor pairs
 * each accepted block with its timeline in two lists that share an index, and redo and undo walk
 * those pairs. Both then call refresh and signal the view before handing over to the base class.
 * The m_removed flag decides whether the destructor deletes the blocks.
 */
#include "RemoveBlockCommand.h"

#include "CBlockRack.h"
#include "CRackForSceneWithTimeline.h"
#include "CTimeLine.h"
#include "CTimeLineBlockArchi.h"
#include "QTimerLocker.h"
#include "ScenePropertiesDock.h"
#include "SceneEditRefresh.h"

RemoveBlockCommand::RemoveBlockCommand(CTimeLineBlockArchi *block, QUndoCommand *parent, QObject *view)
    : RemoveBlockCommand(QList<CTimeLineBlockArchi *>{block}, parent, view)
{
}

RemoveBlockCommand::RemoveBlockCommand(const QList<CTimeLineBlockArchi *> &blocks, QUndoCommand *parent,
                                       QObject *view)
    : QKvlUndoCommand(view, parent)
{
    for (CTimeLineBlockArchi *block : blocks) {
        // Only blocks that lie on a timeline can be taken off one.
        CTimeLine *line = block ? block->timeLine() : nullptr;
        // A block passed twice is kept once; a second entry would be added twice by undo and
        // deleted twice by the destructor.
        if (!line || line->indexOfBlock(block) < 0 || m_blocks.contains(block))
            continue;
        m_blocks.append(block);
        m_timeLines.append(line);
    }
    // The scene is later found through the first block's timeline alone. With no accepted block
    // m_rack stays null.
    if (!m_timeLines.isEmpty())
        m_rack = m_timeLines.first()->getRack();
}

RemoveBlockCommand::~RemoveBlockCommand()
{
    if (!m_removed)
        return;
    for (int i = m_blocks.size() - 1; i >= 0; --i)
        delete m_blocks.at(i);
}

void RemoveBlockCommand::refresh()
{
    // The timelines' key times and the scene's follow the blocks that went
    // or came back, and the precomputed steps no longer hold.
    QList<CTimeLine *> done;
    // Blocks may share a timeline, whose key times need one update: blocks on lines A, A and B
    // give two calls.
    for (CTimeLine *line : qAsConst(m_timeLines)) {
        if (done.contains(line))
            continue;
        done.append(line);
        SceneEditRefresh::keyTimes(line, true);
    }
    SceneEditRefresh::discardOutput(SceneEditRefresh::sceneOf(m_rack));
}

void RemoveBlockCommand::redo()
{
    QTimerLocker locker(QStringLiteral("RemoveBlockCommand::redo"));
    SceneEditRefresh::keepPlace(SceneEditRefresh::sceneOf(m_rack));
    m_removed = !m_blocks.isEmpty();
    for (int i = 0; i < m_blocks.size(); ++i) {
        CTimeLine *line = m_timeLines.at(i);
        line->removeBlock(m_blocks.at(i));
        // The rack stays with the removed block, so its media is marked uncounted here and counted
        // again in undo.
        if (CBlockRack *rack = m_blocks.at(i)->rack())
            rack->setMediaCounted(false);
        if (line->getNumberOfBlocks() == 0)
            line->setFolded(true);
    }
    refresh();
    ScenePropertiesDock::clearIfShown(ScenePropertiesDock::BlockSelection,
                                      QList<QKvlUuidManager *>(m_blocks.cbegin(), m_blocks.cend()));
    emit updateView();
    QKvlUndoCommand::redo();
}

void RemoveBlockCommand::undo()
{
    QTimerLocker locker(QStringLiteral("RemoveBlockCommand::undo"));
    SceneEditRefresh::keepPlace(SceneEditRefresh::sceneOf(m_rack));
    m_removed = false;
    for (int i = 0; i < m_blocks.size(); ++i) {
        m_timeLines.at(i)->addBlock(m_blocks.at(i));
        if (CBlockRack *rack = m_blocks.at(i)->rack())
            rack->setMediaCounted(true);
    }
    refresh();
    emit updateView();
    QKvlUndoCommand::undo();
}
