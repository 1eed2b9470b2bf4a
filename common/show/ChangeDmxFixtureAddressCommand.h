#pragma once

#include "CDmxAddr.h"
#include "QKvlUndoCommand.h"

#include <QList>

class CFixture;

// Moves fixtures by a channel and universe offset. Without force a fixture
// whose new channels are taken goes to the next free range of its universe,
// and stays where it is when there is none (the user is told). Undo puts
// every fixture back exactly on the address it had before.
class ChangeDmxFixtureAddressCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    ChangeDmxFixtureAddressCommand(const QList<CFixture *> &fixtures, int channelOffset, int universeOffset,
                                   bool force, QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

    // The address a fixture at `from` is asked to move to.
    static CDmxAddr shiftedAddress(const CFixtureAddr &from, int channelOffset, int universeOffset);

private:
    QList<CFixture *> fixtures;
    int channelOffset;
    int universeOffset;
    bool force;
    QList<CDmxAddr> oldAddresses;
    bool recorded;
};
