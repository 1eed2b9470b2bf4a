/*
 * Sets a minimum and maximum dimmer per fixture as an undoable step. The ranges in force at
 * construction are kept for undo, and redo and undo both go through apply with their own list.
 * While edits continue on the same fixtures, mergeWith folds the later command into this one.
 */
#include "ChangeFixtureDimmerRangeCommand.h"

#include "CFixture.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

ChangeFixtureDimmerRangeCommand::ChangeFixtureDimmerRangeCommand(const QList<CFixture *> &fixtures,
                                                                 const QList<Range> &newRanges,
                                                                 QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , fixtures(fixtures)
    , newRanges(newRanges)
{
    for (CFixture *fixture : fixtures)
        oldRanges.append(fixture ? Range(fixture->getMinDimmer(), fixture->getMaxDimmer()) : Range(0.0f, 1.0f));
    setText(QtKvlWord::tr(QStringLiteral("Change Fixture(s) Dimmer Range")));
}

ChangeFixtureDimmerRangeCommand::~ChangeFixtureDimmerRangeCommand() = default;

void ChangeFixtureDimmerRangeCommand::apply(const QList<Range> &ranges)
{
    // With three fixtures and two new ranges, redo leaves the third alone; undo still rewrites its
    // captured range.
    const int n = qMin(fixtures.size(), ranges.size());
    for (int i = 0; i < n; ++i) {
        if (fixtures.at(i))
            fixtures.at(i)->setDimmerRange(ranges.at(i).first, ranges.at(i).second);
    }
}

void ChangeFixtureDimmerRangeCommand::redo()
{
    QTimerLocker locker(QStringLiteral("ChangeFixtureDimmerRangeCommand::redo "));
    apply(newRanges);
    emit updateView();
    QKvlUndoCommand::redo();
}

void ChangeFixtureDimmerRangeCommand::undo()
{
    QTimerLocker locker(QStringLiteral("ChangeFixtureDimmerRangeCommand::undo "));
    apply(oldRanges);
    emit updateView();
    QKvlUndoCommand::undo();
}

bool ChangeFixtureDimmerRangeCommand::mergeWith(const QUndoCommand *other)
{
    if (other->id() != id())
        return false;
    const auto *command = dynamic_cast<const ChangeFixtureDimmerRangeCommand *>(other);
    // Only a command on the very same fixtures continues this one; anything
    // else would apply its ranges to the wrong fixtures.
    if (!command || command->fixtures != fixtures || command->newRanges.size() != newRanges.size())
        return false;
    // oldRanges stays as it is, so going from 0-1 to 0.2-0.8 to 0.3-0.7 undoes in one step to 0-1.
    // Nothing is applied here, because QUndoStack has already run the pushed command's redo.
    newRanges = command->newRanges;
    return true;
}
