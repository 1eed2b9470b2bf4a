#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class C2DFrameItem;
class CShowWithScene;

// Adds frames to the plan at an index of the show's frame list (-1: at the
// end). Owns them while they are out of the show.
class AddFrameItemCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    AddFrameItemCommand(CShowWithScene *show, const QList<C2DFrameItem *> &frames, int index = -1,
                        QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~AddFrameItemCommand() override;

    void redo() override;
    void undo() override;

    const QList<C2DFrameItem *> &getFrames() const { return frames; }
    bool ownsFrames() const { return owned; }

private:
    CShowWithScene *show;
    QList<C2DFrameItem *> frames;
    int index;
    bool owned = true;
};
