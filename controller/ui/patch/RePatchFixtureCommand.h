#pragma once

#include "CDmxAddr.h"
#include "QKvlUndoCommand.h"

#include <QList>

class CArea;
class CFixture;

// Moves patched DMX fixtures by a channel offset and a universe offset, all
// together, so that they may move into each other's old channels. A move
// that would put any of them past channel 512 of the last universe the show
// has, before channel 1 or onto channels of another fixture changes nothing. Undo always puts
// every fixture back on the address it had before.
class RePatchFixtureCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    RePatchFixtureCommand(const QList<CFixture *> &fixtures, int deltaAddr, int deltaUnivers, bool force,
                          QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

    // The addresses the fixtures go to, one per fixture; false (and targets
    // left incomplete) when the move is not possible. Call under the lock.
    static bool moveTargets(const QList<CFixture *> &fixtures, int deltaAddr, int deltaUnivers,
                            QList<CDmxAddr> *targets);

    // False when the last redo found the move impossible and did nothing.
    bool applied() const { return m_applied; }

private:
    void place(const QList<CDmxAddr> &addresses);

    QList<CFixture *> m_fixtures;
    QList<CArea *> m_zones;
    int m_deltaAddr;
    int m_deltaUnivers;
    bool m_force;
    QList<CDmxAddr> m_oldAddresses;
    bool m_applied = false;
};
