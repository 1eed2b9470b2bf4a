/*
 * Sets pan and tilt limits per fixture as one undoable step. Construction captures both old
 * ranges, so it has to come before the fixtures are changed. Redo and undo feed the new or the old
 * pair of lists to apply, then signal the view, and mergeWith lets a run of edits collapse into
 * the first command.
 */
#include "ChangeFixturePanTiltRangeCommand.h"

#include "CFixture.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

ChangeFixturePanTiltRangeCommand::ChangeFixturePanTiltRangeCommand(const QList<CFixture *> &fixtures,
                                                                   const QList<Range> &newPanRanges,
                                                                   const QList<Range> &newTiltRanges,
                                                                   QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , fixtures(fixtures)
    , newPanRanges(newPanRanges)
    , newTiltRanges(newTiltRanges)
{
    for (CFixture *fixture : fixtures) {
        // The 0-1 range for a null fixture is only a filler that keeps index i aligned; apply
        // skips such entries.
        oldPanRanges.append(fixture ? Range(fixture->getMinPan(), fixture->getMaxPan()) : Range(0.0f, 1.0f));
        oldTiltRanges.append(fixture ? Range(fixture->getMinTilt(), fixture->getMaxTilt()) : Range(0.0f, 1.0f));
    }
    setText(QtKvlWord::tr(QStringLiteral("Change Fixture(s) Pan Tilt Range")));
}

ChangeFixturePanTiltRangeCommand::~ChangeFixturePanTiltRangeCommand() = default;

void ChangeFixturePanTiltRangeCommand::apply(const QList<Range> &panRanges, const QList<Range> &tiltRanges)
{
    for (int i = 0; i < fixtures.size(); ++i) {
        CFixture *fixture = fixtures.at(i);
        if (!fixture)
            continue;
        // Pan and tilt are bounded separately, so an empty tilt list changes pan alone and leaves
        // every tilt range as it was.
        if (i < panRanges.size())
            fixture->setPanRange(panRanges.at(i).first, panRanges.at(i).second);
        if (i < tiltRanges.size())
            fixture->setTiltRange(tiltRanges.at(i).first, tiltRanges.at(i).second);
    }
}

void ChangeFixturePanTiltRangeCommand::redo()
{
    QTimerLocker locker(QStringLiteral("ChangeFixturePanTiltRangeCommand::redo "));
    apply(newPanRanges, newTiltRanges);
    emit updateView();
    QKvlUndoCommand::redo();
}

void ChangeFixturePanTiltRangeCommand::undo()
{
    QTimerLocker locker(QStringLiteral("ChangeFixturePanTiltRangeCommand::undo "));
    apply(oldPanRanges, oldTiltRanges);
    emit updateView();
    QKvlUndoCommand::undo();
}

bool ChangeFixturePanTiltRangeCommand::mergeWith(const QUndoCommand *other)
{
    if (other->id() != id())
        return false;
    const auto *command = dynamic_cast<const ChangeFixturePanTiltRangeCommand *>(other);
    // Only a command on the very same fixtures continues this one.
    if (!command || command->fixtures != fixtures || command->newPanRanges.size() != newPanRanges.size()
        || command->newTiltRanges.size() != newTiltRanges.size())
        return false;
    // Both new lists are taken over together while the old ones stay, so one undo returns to the
    // ranges from before the first merged edit. The fixtures already carry these values, since the
    // pushed command was redone before the merge.
    newPanRanges = command->newPanRanges;
    newTiltRanges = command->newTiltRanges;
    return true;
}
