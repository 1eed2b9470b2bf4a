#pragma once

#include "AddFixtureCommand.h"

// Adds LED-pixel fixtures, unpatched: count new fixtures of a profile, or
// count copies of each source fixture in turn.
class AddLedPixelFixtureCommand : public AddFixtureCommand
{
public:
    AddLedPixelFixtureCommand(CFXLFixture *profile, const CFixtureAddr &start, quint32 firstIndex, int count,
                              QUndoCommand *parent = nullptr, QObject *view = nullptr);
    // The start address is not used: copies are created unpatched.
    AddLedPixelFixtureCommand(const QList<CFixture *> &sources, const CFixtureAddr &start, quint32 firstIndex,
                              int count, QUndoCommand *parent = nullptr, QObject *view = nullptr);
};
