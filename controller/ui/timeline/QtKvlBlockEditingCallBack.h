#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

struct CTimeLineBlockParams;
class CTimeLineBlock;
class QtTimeLineBlock;

// What a block widget reports while it is dragged: the row passes each call
// on to its list, which shows the drag as ghosts and commits it. Operations:
// 2 move (rect's top-left = the drag offset, size = the block's), 3 resize
// of the end ((0, 0, new width, height)), 4 resize of the start ((new left
// offset, 0, new width, height)); widths are at least 10 px.
class QtKvlBlockEditingCallBack
{
public:
    virtual ~QtKvlBlockEditingCallBack() = default;
    virtual void blockEditing(QtTimeLineBlock *block, const QRect &rect, const QPoint &pointer, int operation) = 0;
    // The drag ended; copy: exactly Ctrl was held at the release.
    virtual void blockEdited(QtTimeLineBlock *block, int operation, bool copy) = 0;
    // One record per model block.
    virtual void applyBlockEdits(const QList<CTimeLineBlock *> &blocks, const QList<CTimeLineBlockParams> &records) = 0;
};
