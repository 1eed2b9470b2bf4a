#pragma once

#include "CDmxAddr.h"
#include "QKvlUndoCommand.h"

#include <QList>

class CArea;
class CFixture;

// Patches DMX fixtures one after another from a start address: each takes
// the first free range at or after the end of the one before, in the same
// universe or the next ones, universes being added as needed up to the
// universe limit. A fixture wider than a universe, and every fixture that
// finds no room before the limit, stays where it was; unplaced() names them.
// Undo gives every fixture its address from before and the universe count
// from before.
class PatchFixtureCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    PatchFixtureCommand(const QList<CFixture *> &fixtures, int address, int universe,
                        QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

    // Where the fixtures would go from (address, universe) in the current
    // patch: the placed ones with their addresses, and the ones that find
    // no room (wider than a universe, or past the universe limit). Call
    // under the process lock.
    static void plan(const QList<CFixture *> &fixtures, int address, int universe, QList<CFixture *> *placed,
                     QList<CDmxAddr> *addresses, QList<CFixture *> *unplaced);

    // The fixtures the last redo could not place, in list order.
    const QList<CFixture *> &unplaced() const { return m_unplaced; }
    // The fixtures the last redo placed, and where.
    const QList<CFixture *> &placedFixtures() const { return m_placedFixtures; }
    const QList<CDmxAddr> &placedAddresses() const { return m_placedAddresses; }

private:
    QList<CFixture *> m_fixtures;
    int m_address;
    int m_universe;
    int m_universesBefore;
    QList<CArea *> m_zones;
    QList<CDmxAddr> m_oldAddresses;
    QList<CFixture *> m_unplaced;
    QList<CFixture *> m_placedFixtures;
    QList<CDmxAddr> m_placedAddresses;
};
