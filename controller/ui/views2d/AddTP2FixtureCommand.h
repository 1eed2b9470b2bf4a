#pragma once

#include "AddDmxFixtureCommand.h"

// Adds unpatched copies of DMX fixtures of the plan (duplicates). Undo also
// lets go of the copies where the program still points at them: the
// properties panel showing fixtures is cleared and their beams leave the
// forced-on ("light up") list, before the copies leave the show.
class AddTP2FixtureCommand : public AddDmxFixtureCommand
{
    Q_OBJECT
public:
    AddTP2FixtureCommand(const QList<CFixture *> &templates, const CFixtureAddr &start, quint32 firstIndex,
                         int count, QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void undo() override;

    // What undo does before the copies leave the show, for the fixtures
    // given (also used for LED-pixel copies).
    static void releaseAddedFixtures(const QList<CFixture *> &fixtures);
};
