/*
 * Shifts a group of patched fixtures in one undoable step. The constructor keeps the fixtures and
 * their old addresses in two lists with matching indexes. Each redo works out all targets first
 * through moveTargets() and writes them only if every fixture fits, so no partial move can happen;
 * undo writes the old addresses back if the last redo moved anything.
 */
#include "RePatchFixtureCommand.h"

#include "CFixture.h"
#include "CShow.h"
#include "DmxPatchWriter.h"
#include "PatchLimits.h"
#include "PatchZoneRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

#include <QSet>

#include <QVector>

RePatchFixtureCommand::RePatchFixtureCommand(const QList<CFixture *> &fixtures, int deltaAddr, int deltaUnivers,
                                             bool force, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_deltaAddr(deltaAddr)
    , m_deltaUnivers(deltaUnivers)
    , m_force(force)
{
    setText(QtKvlWord::tr(QStringLiteral("Change Fixture(s) Address")));
    // A fixture listed twice would collide with its own channels in moveTargets() and block the
    // whole move, so repeats are dropped.
    QSet<CFixture *> seen;
    for (CFixture *fixture : fixtures) {
        if (fixture && fixture->getKind() == 0 && fixture->isPatched() && !seen.contains(fixture)) {
            seen.insert(fixture);
            m_fixtures.append(fixture);
            m_oldAddresses.append(CDmxAddr(*fixture->getAddress()));
        }
    }
    m_zones = PatchZoneRefresh::zonesOf(m_fixtures);
}

bool RePatchFixtureCommand::moveTargets(const QList<CFixture *> &fixtures, int deltaAddr, int deltaUnivers,
                                        QList<CDmxAddr> *targets)
{
    CShow *show = CShow::currentShow();
    if (!show || !targets)
        return false;
    targets->clear();
    // Only universes the show has: a move never adds one.
    const int limit = qMin(PatchLimits::universeLimit(), CShow::getNumberOfUniverses());
    const int size = PatchLimits::DmxChannels;
    // The moving fixtures are passed along so that their present channels do not count as
    // occupied.
    const QSet<CFixture *> moving(fixtures.begin(), fixtures.end());
    QVector<bool> taken = DmxPatchWriter::takenChannels(show, moving, limit);
    for (CFixture *fixture : fixtures) {
        const CFixtureAddr *at = fixture ? fixture->getAddress() : nullptr;
        if (!at || !fixture->isPatched())
            return false;
        // Channels are counted through from 0 over all universes, so the offset carries into the
        // next one. With 512 channels, universe 2 address 510 plus 5 gives 512 + 509 + 5 = 1026,
        // which is universe 3 address 3; the universe offset is added after that.
        const qint64 linear = qint64(at->getUniverse() - 1) * size + at->getAddress() - 1 + deltaAddr;
        // Tested before dividing, because C++ rounds towards zero: -1 would give universe 1 and
        // address 0.
        if (linear < 0)
            return false;
        const qint64 universe = linear / size + 1 + deltaUnivers;
        const int address = int(linear % size) + 1;
        const int n = qMax(1, fixture->getNumberOfChannels());
        // A fixture may not run over the end of a universe: four channels from 510 would need 513.
        if (universe < 1 || universe > limit || address + n - 1 > size)
            return false;
        const int first = int(universe - 1) * size + address - 1;
        for (int c = first; c < first + n; ++c) {
            if (taken.at(c))
                return false;
            // Marking the new channels keeps two moved fixtures from landing on each other.
            taken[c] = true;
        }
        targets->append(CDmxAddr(quint16(address), quint8(universe)));
    }
    return true;
}

void RePatchFixtureCommand::place(const QList<CDmxAddr> &addresses)
{
    if (addresses.size() == m_fixtures.size())
        DmxPatchWriter::apply(m_fixtures, addresses);
}

void RePatchFixtureCommand::redo()
{
    QTimerLocker locker(QStringLiteral("RePatchFixtureCommand::redo "));
    QList<CDmxAddr> targets;
    // The fixtures stand on their old addresses whenever redo runs.
    m_applied = moveTargets(m_fixtures, m_deltaAddr, m_deltaUnivers, &targets);
    if (m_applied) {
        place(targets);
        PatchZoneRefresh::refreshStepSequences(m_zones);
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void RePatchFixtureCommand::undo()
{
    QTimerLocker locker(QStringLiteral("RePatchFixtureCommand::undo "));
    if (m_applied)
        place(m_oldAddresses);
    PatchZoneRefresh::refreshStepSequences(m_zones);
    emit updateView();
    QKvlUndoCommand::undo();
}
