/*
 * Turns the finished gestures of the timeline list into undo commands. Block edits, timeline moves
 * and new cues follow the same path: take the target from the manager, push a command, then have
 * the manager refresh the view. A block edit may need several commands, so these are grouped in
 * one macro. The context menu adds cues through the same route, while its playback, snapping and
 * zoom entries act on the manager directly and push no command.
 */
#include "QtTimeLineListArchi.h"

#include "AddBlockCommand.h"
#include "AddCueCommand.h"
#include "CSceneArchi.h"
#include "CSceneRackWithTimelineArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTimeLineCue.h"
#include "EditBlockCommand.h"
#include "KvlUndoStack.h"
#include "MoveTimeLineCommand.h"
#include "QtTimeLineManager.h"
#include "RemoveBlockCommand.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

QtTimeLineListArchi::QtTimeLineListArchi(QtTimeLineManager *manager)
    : QtTimeLineList(manager)
{
}

// The two lists are read in parallel: record i says where block i goes, and entries beyond the
// shorter list are ignored. A block that has no timeline yet is a new copy to be added; one that
// has a timeline is edited in place.
void QtTimeLineListArchi::applyBlockEdits(const QList<CTimeLineBlock *> &blocks,
                                          const QList<CTimeLineBlockParams> &records)
{
    const int n = qMin(blocks.size(), records.size());
    // Timelines that would get a block they do not accept.
    QList<CTimeLineArchi *> incompatible;
    for (int i = 0; i < n; ++i) {
        auto *target = dynamic_cast<CTimeLineArchi *>(records.at(i).timeLine);
        if (target && !target->acceptsRackType(blocks.at(i)->rackType()) && !incompatible.contains(target))
            incompatible.append(target);
    }
    // Used when the user declines. Only the unattached copies are deleted, as the other blocks
    // still belong to their timelines, and no command has been pushed by then.
    auto dropCopies = [&] {
        for (int i = 0; i < n; ++i) {
            if (!blocks.at(i)->timeLine())
                delete blocks.at(i);
        }
    };
    if (!incompatible.isEmpty()) {
        const QString text = m_manager->translate(QStringLiteral("One or more blocks will be moved to a timeline of incompatible type"))
            + QLatin1Char('\n')
            + m_manager->translate(QStringLiteral("Do you wish to clear the timeline and proceed with the editing?"));
        if (!m_manager->question(m_manager->translate(QStringLiteral("Block editing")), text)) {
            dropCopies();
            return;
        }
    }
    QObject *view = m_manager->targetWidget();
    // Opened only after the question is answered, so a refusal leaves no empty macro behind.
    beginUndoMacro(m_manager->translate(QStringLiteral("Move block(s)")));
    // The incompatible timelines are cleared of the blocks that stay.
    QList<CTimeLineBlockArchi *> cleared;
    for (CTimeLineArchi *line : qAsConst(incompatible)) {
        for (CTimeLineBlock *b : line->blocks()) {
            // Blocks that are part of this edit are spared, since their own records place them.
            // With A and B on the timeline and an edit of A and C, only B is cleared.
            if (!blocks.contains(b))
                cleared.append(static_cast<CTimeLineBlockArchi *>(b));
        }
    }
    // Pushed ahead of the additions and edits, so the timeline is cleared before the new blocks
    // arrive; undo runs backwards and restores the cleared blocks last.
    if (!cleared.isEmpty())
        pushUndoCommand(new RemoveBlockCommand(cleared, nullptr, view));
    QList<CTimeLineBlockArchi *> edited;
    QList<CTimeLineBlockParams> before;
    QList<CTimeLineBlockParams> after;
    for (int i = 0; i < n; ++i) {
        auto *block = dynamic_cast<CTimeLineBlockArchi *>(blocks.at(i));
        auto *target = dynamic_cast<CTimeLineArchi *>(records.at(i).timeLine);
        if (!block || !target)
            continue;
        if (!block->timeLine()) {
            // A copy: placed by its record, then added.
            CTimeLineBlockParams p = records.at(i);
            // The copy has to reach the command unattached; its destination is already held in
            // target.
            p.timeLine = nullptr;
            block->applyParams(p);
            block->setTimeLine(nullptr);
            pushUndoCommand(new AddBlockCommand(target, block, nullptr, view));
            continue;
        }
        // Read before the edit command is pushed, while the block still has its old values. The
        // three lists stay aligned: blocks A, copy, B give edited A, B with two records on each
        // side.
        CTimeLineBlockParams old;
        block->readParams(old);
        edited.append(block);
        before.append(old);
        after.append(records.at(i));
    }
    if (!edited.isEmpty())
        pushUndoCommand(new EditBlockCommand(edited, before, after, nullptr, view));
    endUndoMacro();
    m_manager->updateWidget(true);
}

void QtTimeLineListArchi::moveTimeLines(const QList<CTimeLineArchi *> &timeLines, int index)
{
    CRackForSceneWithTimeline *rack = m_manager->targetRack();
    if (!rack || timeLines.isEmpty())
        return;
    pushUndoCommand(new MoveTimeLineCommand(timeLines, rack, index, nullptr, m_manager->targetWidget()));
    m_manager->updateWidget(true);
}

// The time is used as given, so snapping is up to the caller. The scene is checked before the cue
// is allocated.
void QtTimeLineListArchi::addCue(const KVLTime &time)
{
    auto *scene = dynamic_cast<CSceneArchi *>(m_manager->targetScene());
    if (!scene)
        return;
    pushUndoCommand(new AddCueCommand(scene, new CTimeLineCue(time, m_manager->translate(QStringLiteral("New cue"))),
                                      nullptr, m_manager->targetWidget()));
    m_manager->updateWidget(true);
}

void QtTimeLineListArchi::emptyAreaContextMenu(QContextMenuEvent *event)
{
    QMenu *menu = m_manager->createMenu(QString(), m_manager->widget());
    // Taken from the click that opened the menu, so the later choice of an entry does not shift
    // the time.
    const KVLTime at = m_manager->snappedTime(event->pos().x() - m_manager->metric(1), true);
    QAction *playFrom = menu->addAction(m_manager->translate(QStringLiteral("Play from")));
    QAction *playStart = menu->addAction(m_manager->translate(QStringLiteral("Play from the beginning")));
    QAction *cue = menu->addAction(m_manager->translate(QStringLiteral("Add cue")));
    menu->addSeparator();
    QAction *snap = menu->addAction(m_manager->translate(QStringLiteral("Snap to grid")));
    snap->setCheckable(true);
    snap->setChecked(m_manager->isSnapping());
    QAction *invert = menu->addAction(m_manager->translate(QStringLiteral("Invert zoom control")));
    invert->setCheckable(true);
    invert->setChecked(m_manager->isZoomInverted());
    QAction *reset = menu->addAction(m_manager->translate(QStringLiteral("Reset zoom")));
    // Blocks until the menu closes and returns null when it is dismissed, in which case no branch
    // below matches.
    QAction *chosen = menu->exec(event->globalPos());
    if (chosen == playFrom)
        m_manager->playTargetFrom(at);
    else if (chosen == playStart)
        m_manager->playTargetFrom(KVLTime());
    else if (chosen == cue)
        addCue(at);
    else if (chosen == snap)
        m_manager->setSnapping(!m_manager->isSnapping());
    else if (chosen == invert)
        m_manager->setZoomInverted(!m_manager->isZoomInverted());
    else if (chosen == reset) {
        m_manager->resetZoom();
        // The ruler and the navigation bar keep the window they were given:
        // they take the new one, as after a zoom with the wheel.
        m_manager->updateWidget(false);
    }
    // The actions belong to the menu, so it goes only after the comparisons.
    menu->deleteLater();
}
