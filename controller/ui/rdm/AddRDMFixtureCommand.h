#pragma once

#include "AddFixtureCommand.h"

class CArea;
class CDmxAddr;
class CFXLFixture;

// Adds the responders chosen in the RDM dialog to the patch, all in one
// undo step ("Add RDM fixture").
class AddRDMFixtureCommand : public AddFixtureCommand
{
public:
    explicit AddRDMFixtureCommand(QUndoCommand *parent = nullptr, QObject *view = nullptr);

    // A fixture of the profile in its current mode at the address (the
    // empty address: unpatched), moved to channel 1 of the next universe
    // when it would pass channel 512. Nothing is added when that universe
    // is past the last allowed one or the channels are taken. True when a
    // fixture was added.
    bool addFixture(CFXLFixture *profile, const CDmxAddr &address, CArea *zone);
};
