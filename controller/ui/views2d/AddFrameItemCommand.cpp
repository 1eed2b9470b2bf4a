/*
 * Moves one fixed list of frames in and out of the show under a QTimerLocker, then signals the
 * views once the lock is released. Ownership and each frame's media-counted mark change together
 * with the list, and only when there is a show.
 */
#include "AddFrameItemCommand.h"

#include "C2DFrameItem.h"
#include "CShowWithScene.h"
#include "QTimerLocker.h"

#include <QCoreApplication>

AddFrameItemCommand::AddFrameItemCommand(CShowWithScene *target, const QList<C2DFrameItem *> &list, int at,
                                         QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , show(target)
    , frames(list)
    , index(at)
{
    setText(QCoreApplication::translate("AddFrameItemCommand",
                                        list.size() == 1 ? "Add Frame Item" : "Add Frame Items"));
}

AddFrameItemCommand::~AddFrameItemCommand()
{
    // Covers a command never applied as well as one undone.
    if (owned)
        qDeleteAll(frames);
}

void AddFrameItemCommand::redo()
{
    {
        QTimerLocker lock(QStringLiteral("AddFrameItemCommand::redo"));
        if (show) {
            // A negative index is resolved at each redo: with 4 frames in the show, the new ones
            // go in at 4.
            show->insertFrames(index < 0 ? show->getFrames().size() : index, frames);
            for (C2DFrameItem *frame : qAsConst(frames))
                frame->setMediaCounted(true);
            owned = false;
        }
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddFrameItemCommand::undo()
{
    {
        QTimerLocker lock(QStringLiteral("AddFrameItemCommand::undo"));
        if (show) {
            show->removeFrames(frames);
            // Mirrors redo(), so repeated undo and redo keep the mark in step with the show.
            for (C2DFrameItem *frame : qAsConst(frames))
                frame->setMediaCounted(false);
            owned = true;
        }
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
