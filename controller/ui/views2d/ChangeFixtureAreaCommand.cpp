/*
 * Records, at construction, what a change of zone will alter, then applies or reverts it from
 * those records. The constructor pairs each fixture with its former zone, and record() snapshots
 * the zone lists and works out the before and after selections of the affected blocks and named
 * selections. redo() and undo() both move fixtures through moveTo(), write one side of the
 * recorded selections and end with refreshZones(). Nothing is recomputed later, so the records
 * hold only while the show is in the state the command was built in, or the one it left.
 */
#include "ChangeFixtureAreaCommand.h"

#include "CArea.h"
#include "CBlockRack.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CSceneArchi.h"
#include "CShowArchi.h"
#include "CShowWithScene.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "QTimerLocker.h"

#include <QCoreApplication>
#include <QSet>

namespace {

// Racks that drive beams of their scene's zone: feature, pixel effect,
// position effect, DMX input and recorded DMX.
bool changeAreaUsesZoneBeams(const CBlockRack *rack)
{
    // A type not listed here is passed over by record(), so its selection stays untouched by the
    // move.
    switch (rack->rackType()) {
    case 1:
    case 2:
    case 4:
    case 10:
    case 11:
        return true;
    default:
        return false;
    }
}

// The selection without the beams, the others keeping their order and
// numbered 1, 2, 3 ... in it.
CFixtureBeamSelections changeAreaWithout(const CFixtureBeamSelections &selection, const QSet<CFixtureBeam *> &gone)
{
    // The renumbering closes gaps: A 1, B 2, C 3 without B becomes A 1, C 2.
    // changeAreaEntriesWithout() would leave C at 3.
    QList<CFixtureBeam *> kept;
    for (const CFixtureBeamSelections::Entry &entry : selection.getEntries()) {
        if (!gone.contains(entry.first))
            kept.append(entry.first);
    }
    return CFixtureBeamSelections(kept);
}

// The entries without the beams, the others keeping their group numbers.
CFixtureBeamSelections changeAreaEntriesWithout(const CFixtureBeamSelections &selection,
                                                const QSet<CFixtureBeam *> &gone)
{
    CFixtureBeamSelections out(selection);
    for (CFixtureBeam *beam : gone)
        out.removeBeam(beam);
    return out;
}

// Rewrites the selection in place, so blocks that follow it keep a valid pointer. The entries must
// not be the selection itself, since clear() would empty both.
void changeAreaSetEntries(CFixtureBeamSelections *selection, const CFixtureBeamSelections &entries)
{
    selection->clear();
    selection->append(entries);
}

} // namespace

ChangeFixtureAreaCommand::ChangeFixtureAreaCommand(CShowArchi *target, const QList<CFixture *> &list, CArea *to,
                                                   QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , show(target)
    , fixtures(list)
    , targetArea(to)
{
    // Has to come before record(), which reads these pairs. A fixture without a zone is paired
    // with null, and undo returns it to no zone.
    for (CFixture *fixture : fixtures)
        former.append(qMakePair(fixture, fixture->getArea()));
    record();
    setText(QCoreApplication::translate("ChangeFixtureAreaCommand", "Change Fixture(s) zone"));
}

void ChangeFixtureAreaCommand::record()
{
    if (!show)
        return;
    QTimerLocker lock(QStringLiteral("ChangeFixtureAreaCommand::record"));
    // Undo gives the zones back their lists in their order (the order of a
    // zone's beams is the order its blocks map them in).
    QList<CArea *> involved;
    if (targetArea)
        involved.append(targetArea);
    for (const auto &pair : qAsConst(former)) {
        if (pair.second && !involved.contains(pair.second))
            involved.append(pair.second);
    }
    for (CArea *zone : qAsConst(involved)) {
        // Index 0 is the first zone, whose list never changes, and a negative index is a zone
        // outside the show; neither needs a snapshot.
        if (show->indexOfArea(zone) > 0)
            zoneLists.append({zone, zone->getFixtures().toList(), zone->getBeams()});
    }
    // The beams that leave each zone other than the first.
    QHash<CArea *, QSet<CFixtureBeam *>> leaving;
    for (const auto &pair : qAsConst(former)) {
        CArea *zone = pair.second;
        // A fixture already in the target zone does not leave it, so its beams there are not
        // counted as leaving.
        if (!zone || zone == targetArea || show->indexOfArea(zone) <= 0)
            continue;
        QSet<CFixtureBeam *> &beams = leaving[zone];
        for (CFixtureBeam *beam : pair.first->getBeams())
            beams.insert(beam);
    }
    // Each block and named selection is recorded once, whole: undo gives
    // back exactly its entries, order and group numbers.
    QSet<CTimeLineBlockArchi *> seenBlocks;
    QSet<CFixtureBeamSelectionsShowArchi *> seenNamed;
    for (auto zone = leaving.cbegin(); zone != leaving.cend(); ++zone) {
        for (CScene *scene : zone.key()->getScenes()) {
            auto *archi = dynamic_cast<CSceneArchi *>(scene);
            if (!archi)
                continue;
            for (int t = 0; t < archi->timeLineCount(); ++t) {
                CTimeLineArchi *line = archi->timeLine(t);
                for (int b = 0; line && b < line->getNumberOfBlocks(); ++b) {
                    auto *block = dynamic_cast<CTimeLineBlockArchi *>(line->getBlock(b));
                    CBlockRack *rack = block ? block->rack() : nullptr;
                    if (!rack || !changeAreaUsesZoneBeams(rack))
                        continue;
                    // A rack with a source follows a named selection, so the selection is recorded
                    // in place of the block. Several blocks may share one, hence seenNamed.
                    if (CFixtureBeamSelectionsShowArchi *source = rack->source()) {
                        if (seenNamed.contains(source))
                            continue;
                        const CFixtureBeamSelections after = changeAreaEntriesWithout(*source, zone.value());
                        // Equal counts mean that none of this zone's leaving beams were in it. It
                        // stays unmarked, so another zone's pass can still record it.
                        if (after.count() == source->count())
                            continue;
                        seenNamed.insert(source);
                        named.append({source, CFixtureBeamSelections(*source), after});
                    } else {
                        if (seenBlocks.contains(block))
                            continue;
                        const CFixtureBeamSelections &own = rack->selection();
                        const CFixtureBeamSelections after = changeAreaWithout(own, zone.value());
                        if (after.count() == own.count())
                            continue;
                        seenBlocks.insert(block);
                        racks.append({block, CFixtureBeamSelections(own), after});
                    }
                }
            }
        }
    }
}

void ChangeFixtureAreaCommand::moveTo(CFixture *fixture, CArea *to)
{
    // The first zone lists every fixture: its list never changes.
    CArea *from = fixture->getArea();
    // With no former zone, or with the first one, no list is edited here, but setArea() below
    // still runs.
    if (from && show && show->indexOfArea(from) > 0)
        from->removeFixture(fixture);
    // The containsFixture() test avoids a second entry when the target already lists the fixture.
    if (to && show && show->indexOfArea(to) > 0 && !to->containsFixture(fixture))
        to->addFixture(fixture);
    fixture->setArea(to);
}

void ChangeFixtureAreaCommand::refreshZones()
{
    if (!show)
        return;
    // The blocks of the scenes of every zone involved take their beams
    // again, and so do the mapping items.
    QList<CArea *> zones;
    if (targetArea)
        zones.append(targetArea);
    for (const auto &pair : qAsConst(former)) {
        if (pair.second && !zones.contains(pair.second))
            zones.append(pair.second);
    }
    for (CArea *zone : qAsConst(zones)) {
        // Unlike the tests in moveTo(), index 0 passes: blocks in the first zone's scenes are
        // refreshed too, though its list is unchanged.
        if (show->indexOfArea(zone) < 0)
            continue;
        for (CScene *scene : zone->getScenes()) {
            auto *archi = dynamic_cast<CSceneArchi *>(scene);
            if (!archi)
                continue;
            for (int t = 0; t < archi->timeLineCount(); ++t) {
                CTimeLineArchi *line = archi->timeLine(t);
                if (!line)
                    continue;
                for (int b = 0; b < line->getNumberOfBlocks(); ++b) {
                    auto *block = dynamic_cast<CTimeLineBlockArchi *>(line->getBlock(b));
                    if (block && block->rack())
                        block->rack()->update();
                }
            }
        }
    }
    if (auto *withScenes = dynamic_cast<CShowWithScene *>(show))
        withScenes->updateMappings();
}

void ChangeFixtureAreaCommand::redo()
{
    {
        QTimerLocker lock(QStringLiteral("ChangeFixtureAreaCommand::redo "));
        // Membership first, then selections, then the refresh, so that blocks update against the
        // final state. The inner braces end the lock before updateView goes out.
        for (CFixture *fixture : qAsConst(fixtures))
            moveTo(fixture, targetArea);
        for (const RackBeams &rack : qAsConst(racks))
            rack.block->rack()->setSelection(rack.after);
        for (const NamedBeams &entry : qAsConst(named))
            changeAreaSetEntries(entry.selection, entry.after);
        refreshZones();
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void ChangeFixtureAreaCommand::undo()
{
    {
        QTimerLocker lock(QStringLiteral("ChangeFixtureAreaCommand::undo "));
        for (const auto &pair : qAsConst(former))
            moveTo(pair.first, pair.second);
        // moveTo() restores membership but does not ensure the old order, so the recorded lists
        // are written over the result. This must precede refreshZones(), since blocks map beams in
        // zone order.
        for (const ZoneLists &lists : qAsConst(zoneLists)) {
            if (show && show->indexOfArea(lists.zone) > 0)
                lists.zone->restoreLists(lists.fixtures, lists.beams);
        }
        for (const RackBeams &rack : qAsConst(racks))
            rack.block->rack()->setSelection(rack.before);
        for (const NamedBeams &entry : qAsConst(named))
            changeAreaSetEntries(entry.selection, entry.before);
        refreshZones();
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
