#pragma once

#include "QKvlUndoCommand.h"

#include <QList>
#include <QPair>

class CFixture;

// Changes the dimmer range (minimum, maximum) of fixtures; range i belongs to
// fixture i. Consecutive commands on the same fixtures merge into one step.
class ChangeFixtureDimmerRangeCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    using Range = QPair<float, float>;

    ChangeFixtureDimmerRangeCommand(const QList<CFixture *> &fixtures, const QList<Range> &newRanges,
                                    QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~ChangeFixtureDimmerRangeCommand() override;

    void redo() override;
    void undo() override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    void apply(const QList<Range> &ranges);

    QList<CFixture *> fixtures;
    QList<Range> newRanges;
    QList<Range> oldRanges;
};
