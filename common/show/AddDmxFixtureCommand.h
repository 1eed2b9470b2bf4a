#pragma once

#include "AddFixtureCommand.h"

class CFixtureAddr;
class CFXLFixture;

// Adds DMX fixtures: count new fixtures of a profile, or count copies of
// existing fixtures, from a start address (the no-address value creates them
// unpatched, for placing later).
class AddDmxFixtureCommand : public AddFixtureCommand
{
    Q_OBJECT
public:
    AddDmxFixtureCommand(CFXLFixture *profile, const CFixtureAddr &start, quint32 firstIndex, int count,
                         QUndoCommand *parent = nullptr, QObject *view = nullptr);
    AddDmxFixtureCommand(const QList<CFixture *> &sources, const CFixtureAddr &start, quint32 firstIndex,
                         int count, QUndoCommand *parent = nullptr, QObject *view = nullptr);
};
