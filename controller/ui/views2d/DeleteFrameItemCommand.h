#pragma once

#include "QKvlUndoCommand.h"

#include <QList>
#include <QPair>

class C2DFrameItem;
class CShowWithScene;

// Takes frames off the plan; undo puts each back at its former index (the
// frame order is the drawing order and is saved). Owns them while they are
// out of the show.
class DeleteFrameItemCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    DeleteFrameItemCommand(CShowWithScene *show, const QList<C2DFrameItem *> &frames, QUndoCommand *parent = nullptr,
                           QObject *view = nullptr);
    ~DeleteFrameItemCommand() override;

    void redo() override;
    void undo() override;

    bool ownsFrames() const { return owned; }

private:
    CShowWithScene *show;
    // Each frame with its index, in ascending index order.
    QList<QPair<int, C2DFrameItem *>> places;
    bool owned = false;
};
