/*
 * Undoable step that puts a block on a timeline and, when that timeline is the last of its rack,
 * adds an empty timeline to the rack as well. The constructor only prepares the objects; redo()
 * inserts them and undo() takes the same ones out again without deleting them. m_done tells the
 * destructor which side holds them: the timeline and rack after redo(), the command after undo().
 */
#include "AddBlockCommand.h"

#include "CBlockRack.h"
#include "CRackForSceneWithTimeline.h"
#include "CSceneArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"
#include "ScenePropertiesDock.h"
#include "SceneEditRefresh.h"

AddBlockCommand::AddBlockCommand(CTimeLineArchi *timeLine, CTimeLineBlockArchi *block, QUndoCommand *parent,
                                 QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_timeLine(timeLine)
    , m_scene(timeLine ? timeLine->scene() : nullptr)
{
    if (block)
        m_blocks.append(block);
    CRackForSceneWithTimeline *rack = m_timeLine ? m_timeLine->getRack() : nullptr;
    // With three timelines, index 2 gives 2 + 1 == 3 and a new timeline is prepared, while index 1
    // gives 2 and none is. This is decided once, so each redo inserts the same timeline.
    if (rack && rack->indexOfTimeLine(m_timeLine) + 1 == rack->getNumberOfTimeLines())
        m_newTimeLines.append(new CTimeLineArchi(nullptr, QStringLiteral("Timeline")));
    setText(QtKvlWord::tr(QStringLiteral("Add block"), 0, -1, false));
}

AddBlockCommand::~AddBlockCommand()
{
    // Only a command that was undone or never carried out has objects to free.
    if (m_done)
        return;
    // Last first; a block its timeline lists is the timeline's.
    for (int i = m_blocks.size() - 1; i >= 0; --i) {
        CTimeLineBlockArchi *block = m_blocks.at(i);
        CTimeLine *line = block->timeLine();
        if (!line || line->indexOfBlock(block) < 0)
            delete block;
    }
    for (CTimeLineArchi *timeLine : qAsConst(m_newTimeLines)) {
        if (!timeLine->getRack() || timeLine->getRack()->indexOfTimeLine(timeLine) < 0)
            delete timeLine;
    }
}

void AddBlockCommand::redo()
{
    QTimerLocker locker(QStringLiteral("AddBlockCommand::redo"));
    SceneEditRefresh::keepPlace(m_scene);
    if (m_timeLine) {
        if (CRackForSceneWithTimeline *rack = m_timeLine->getRack()) {
            for (CTimeLineArchi *timeLine : qAsConst(m_newTimeLines)) {
                int position = -1;
                rack->insertTimeLine(timeLine, position);
            }
        }
        // Read before the blocks go in and again on each redo, because undo() restores this state.
        m_foldedBefore = m_timeLine->isFolded();
        for (CTimeLineBlockArchi *block : qAsConst(m_blocks)) {
            m_timeLine->addBlock(block);
            if (block->rack()) {
                block->rack()->setMediaCounted(true);
                block->rack()->update();
            }
        }
        SceneEditRefresh::keyTimes(m_timeLine, false);
        SceneEditRefresh::discardOutput(m_scene);
        m_done = true;
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddBlockCommand::undo()
{
    QTimerLocker locker(QStringLiteral("AddBlockCommand::undo"));
    SceneEditRefresh::keepPlace(m_scene);
    if (m_timeLine) {
        m_done = false;
        // The dock lets go of the objects while they are still in place; once they are out, this
        // command may delete them.
        ScenePropertiesDock::clearIfShown(ScenePropertiesDock::TimeLineSelection,
                                          QList<QKvlUuidManager *>(m_newTimeLines.cbegin(), m_newTimeLines.cend()));
        ScenePropertiesDock::clearIfShown(ScenePropertiesDock::BlockSelection,
                                          QList<QKvlUuidManager *>(m_blocks.cbegin(), m_blocks.cend()));
        for (CTimeLineBlockArchi *block : qAsConst(m_blocks)) {
            m_timeLine->removeBlock(block);
            // Its file leaves the next archive; the redo counts it again.
            if (block->rack())
                block->rack()->setMediaCounted(false);
        }
        // The earlier fold state returns only when the timeline is empty again; if other blocks
        // remain, the current state stays.
        if (m_timeLine->getNumberOfBlocks() == 0)
            m_timeLine->setFolded(m_foldedBefore);
        if (CRackForSceneWithTimeline *rack = m_timeLine->getRack()) {
            // Taken out but kept alive for the next redo; the destructor frees them if none
            // follows.
            for (CTimeLineArchi *timeLine : qAsConst(m_newTimeLines))
                rack->removeTimeLine(timeLine);
        }
        SceneEditRefresh::keyTimes(m_timeLine, false);
        SceneEditRefresh::discardOutput(m_scene);
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
