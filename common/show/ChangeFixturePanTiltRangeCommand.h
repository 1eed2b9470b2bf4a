#pragma once

#include "QKvlUndoCommand.h"

#include <QList>
#include <QPair>

class CFixture;

// Changes the pan and tilt ranges (minimum, maximum) of fixtures; ranges i
// belong to fixture i. Consecutive commands on the same fixtures merge.
class ChangeFixturePanTiltRangeCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    using Range = QPair<float, float>;

    ChangeFixturePanTiltRangeCommand(const QList<CFixture *> &fixtures, const QList<Range> &newPanRanges,
                                     const QList<Range> &newTiltRanges, QUndoCommand *parent = nullptr,
                                     QObject *view = nullptr);
    ~ChangeFixturePanTiltRangeCommand() override;

    void redo() override;
    void undo() override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    void apply(const QList<Range> &panRanges, const QList<Range> &tiltRanges);

    QList<CFixture *> fixtures;
    QList<Range> newPanRanges;
    QList<Range> newTiltRanges;
    QList<Range> oldPanRanges;
    QList<Range> oldTiltRanges;
};
