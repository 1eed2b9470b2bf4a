/*
 * Undoing a duplicate of LED-pixel fixtures runs the release step shared with
 * AddTP2FixtureCommand, then the base undo.
 */
#include "AddTP2LedPixelFixtureCommand.h"

#include "AddTP2FixtureCommand.h"

AddTP2LedPixelFixtureCommand::AddTP2LedPixelFixtureCommand(const QList<CFixture *> &templates,
                                                           const CFixtureAddr &start, quint32 firstIndex, int count,
                                                           QUndoCommand *parent, QObject *view)
    : AddLedPixelFixtureCommand(templates, start, firstIndex, count, parent, view)
{
}

void AddTP2LedPixelFixtureCommand::undo()
{
    // Runs first, while the copies are still in the show.
    AddTP2FixtureCommand::releaseAddedFixtures(getFixtures());
    AddLedPixelFixtureCommand::undo();
}
