#pragma once

#include "QtTimeLineList.h"

class QtTimeLineManagerArchi;

// The controller's timeline list: applies committed block edits as one undo
// step ("Move block(s)": copies added, moved or resized blocks edited),
// asking first when a block would land on a timeline of another kind; moves
// timelines, adds cues and offers the menu of the empty area.
class QtTimeLineListArchi : public QtTimeLineList
{
public:
    explicit QtTimeLineListArchi(QtTimeLineManager *manager);

    void applyBlockEdits(const QList<CTimeLineBlock *> &blocks, const QList<CTimeLineBlockParams> &records) override;
    void moveTimeLines(const QList<CTimeLineArchi *> &timeLines, int index) override;
    void emptyAreaContextMenu(QContextMenuEvent *event) override;
    void addCue(const KVLTime &time) override;
};
