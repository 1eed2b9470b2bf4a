/*
 * Finds each frame's index at construction, then removes the frames on redo and reinserts them on
 * undo, switching their media counting off and on to match. owned follows the same switch and
 * tells the destructor whether to delete them.
 */
#include "DeleteFrameItemCommand.h"

#include "C2DFrameItem.h"
#include "CShowWithScene.h"
#include "QTimerLocker.h"

#include <QCoreApplication>

#include <algorithm>

DeleteFrameItemCommand::DeleteFrameItemCommand(CShowWithScene *target, const QList<C2DFrameItem *> &list,
                                               QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , show(target)
{
    setText(QCoreApplication::translate("DeleteFrameItemCommand", "Delete Frame Items"));
    if (!show)
        return;
    for (C2DFrameItem *frame : list) {
        // A frame that is not in the show gives -1 and is ignored, as is a repeat. Indexes are
        // those of the list before any removal.
        const int at = show->getFrames().indexOf(frame);
        bool listed = false;
        for (const auto &place : qAsConst(places))
            listed = listed || place.second == frame;
        if (at >= 0 && !listed)
            places.append(qMakePair(at, frame));
    }
    std::sort(places.begin(), places.end(),
              [](const QPair<int, C2DFrameItem *> &a, const QPair<int, C2DFrameItem *> &b) { return a.first < b.first; });
}

DeleteFrameItemCommand::~DeleteFrameItemCommand()
{
    if (owned) {
        for (const auto &place : qAsConst(places))
            delete place.second;
    }
}

void DeleteFrameItemCommand::redo()
{
    {
        QTimerLocker lock(QStringLiteral("DeleteFrameItemCommand::redo"));
        if (show) {
            for (const auto &place : qAsConst(places)) {
                show->removeFrame(place.second);
                place.second->setMediaCounted(false);
            }
            owned = true;
        }
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void DeleteFrameItemCommand::undo()
{
    {
        QTimerLocker lock(QStringLiteral("DeleteFrameItemCommand::undo"));
        if (show) {
            // Ascending indexes: each goes back where it was.
            for (const auto &place : qAsConst(places)) {
                // With A B C, removing A and C leaves B; A returns at 0, then C at 2. qMin makes
                // it an append when the list has become shorter than the index.
                show->getFrames().insert(qMin(place.first, show->getFrames().size()), place.second);
                place.second->setMediaCounted(true);
            }
            owned = false;
        }
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
