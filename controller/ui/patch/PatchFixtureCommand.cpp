/*
 * Finds free channel ranges for a list of fixtures and writes them to the show's patch in a way
 * that can be undone. The constructor filters the fixtures and keeps their addresses, zones and
 * the universe count; redo plans anew against the patch of that moment, and undo goes back to the
 * values kept. plan only computes and fills its three output lists, while redo and undo do the
 * writing and then refresh the zones' step sequences.
 */
#include "PatchFixtureCommand.h"

#include "CFixture.h"
#include "CShow.h"
#include "DmxPatchWriter.h"
#include "PatchLimits.h"
#include "PatchZoneRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

#include <QSet>

#include <QVector>

PatchFixtureCommand::PatchFixtureCommand(const QList<CFixture *> &fixtures, int address, int universe,
                                         QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_address(qBound(1, address, PatchLimits::DmxChannels))
    , m_universe(qMax(1, universe))
    , m_universesBefore(CShow::getNumberOfUniverses())
{
    setText(QtKvlWord::tr(QStringLiteral("Patch Fixture(s) ")));
    QSet<CFixture *> seen;
    for (CFixture *fixture : fixtures) {
        // Null entries, other kinds and repeats are dropped; a repeated fixture would otherwise be
        // planned twice. m_fixtures and m_oldAddresses grow together, and undo relies on their
        // matching indexes.
        if (fixture && fixture->getKind() == 0 && !seen.contains(fixture)) {
            seen.insert(fixture);
            m_fixtures.append(fixture);
            m_oldAddresses.append(CDmxAddr(*fixture->getAddress()));
        }
    }
    m_zones = PatchZoneRefresh::zonesOf(m_fixtures);
}

void PatchFixtureCommand::plan(const QList<CFixture *> &fixtures, int address, int universe,
                               QList<CFixture *> *placed, QList<CDmxAddr> *addresses, QList<CFixture *> *unplaced)
{
    placed->clear();
    addresses->clear();
    unplaced->clear();
    CShow *show = CShow::currentShow();
    if (!show) {
        *unplaced = fixtures;
        return;
    }
    const int limit = PatchLimits::universeLimit();
    const int size = PatchLimits::DmxChannels;
    // Channels taken by the fixtures that stay where they are.
    const QSet<CFixture *> moving(fixtures.begin(), fixtures.end());
    QVector<bool> taken = DmxPatchWriter::takenChannels(show, moving, limit);
    // Linear channel (0-based) of the search.
    int next = (qMax(1, universe) - 1) * size + qBound(1, address, size) - 1;
    // The search only moves forward, which keeps the fixtures in list order. Address 500 in
    // universe 2 starts it at 512 + 499 = 1011.
    for (CFixture *fixture : fixtures) {
        const int n = fixture->getNumberOfChannels();
        // A fixture without channels or wider than a universe is passed over without moving next,
        // so the one after it is tried from the same place.
        if (n < 1 || n > size || next >= taken.size()) {
            unplaced->append(fixture);
            continue;
        }
        int start = next;
        for (;;) {
            if (start + n > taken.size()) {
                start = -1;
                break;
            }
            const int inUniverse = start % size;
            // A fixture may not straddle two universes. With 4 channels at start 510, 514 exceeds
            // 512, so start moves on by 2 to 512, the first channel of the next universe.
            if (inUniverse + n > size) {
                start += size - inUniverse;
                continue;
            }
            int busy = -1;
            // Looking from the end finds the highest taken channel, so one jump clears all
            // conflicts in the range: start 10, width 4, channels 11 and 12 taken gives busy 12
            // and a new start of 13.
            for (int c = start + n - 1; c >= start; --c) {
                if (taken.at(c)) {
                    busy = c;
                    break;
                }
            }
            if (busy < 0)
                break;
            start = busy + 1;
        }
        if (start < 0) {
            unplaced->append(fixture);
            // Ends the search for the rest of the list too: a narrower fixture further on is not
            // tried in the gap that remains.
            next = taken.size();
            continue;
        }
        for (int c = start; c < start + n; ++c)
            taken[c] = true;
        placed->append(fixture);
        // Back to numbers counted from 1: linear 1011 becomes channel 500 in universe 2.
        addresses->append(CDmxAddr(quint16(start % size + 1), quint8(start / size + 1)));
        next = start + n;
    }
}

void PatchFixtureCommand::redo()
{
    QTimerLocker locker(QStringLiteral("PatchFixtureCommand::redo "));
    if (CShow *show = CShow::currentShow()) {
        plan(m_fixtures, m_address, m_universe, &m_placedFixtures, &m_placedAddresses, &m_unplaced);
        int highest = 0;
        for (const CDmxAddr &at : qAsConst(m_placedAddresses))
            highest = qMax(highest, int(at.getUniverse()));
        // The count is raised before the addresses are written, so that the universes they name
        // exist; it is never lowered here.
        if (highest > CShow::getNumberOfUniverses())
            show->setNumberOfUniverses(highest);
        DmxPatchWriter::apply(m_placedFixtures, m_placedAddresses);
        PatchZoneRefresh::refreshStepSequences(m_zones);
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void PatchFixtureCommand::undo()
{
    QTimerLocker locker(QStringLiteral("PatchFixtureCommand::undo "));
    if (CShow *show = CShow::currentShow()) {
        // The order matters: the fixtures give up their new addresses before the universe count
        // goes back, and the old addresses are written last, when none of these fixtures still
        // occupies a channel another one gets back.
        DmxPatchWriter::unpatch(m_fixtures);
        show->setNumberOfUniverses(m_universesBefore);
        DmxPatchWriter::apply(m_fixtures, m_oldAddresses);
        PatchZoneRefresh::refreshStepSequences(m_zones);
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
