#pragma once

#include "CFixtureBeamSelections.h"
#include "QKvlUndoCommand.h"

#include <QList>
#include <QPair>

class CArea;
class CFixture;
class CFixtureBeam;
class CFixtureBeamSelectionsShowArchi;
class CShowArchi;
class CTimeLineBlockArchi;

// Moves fixtures to another zone (null: no zone). The show's first zone
// lists every fixture and is never changed; the other zones' fixture lists
// follow the move. The fixtures' beams leave the blocks of the scenes of
// their former zones (other than the first), and the named selections those
// blocks follow; redo and undo refresh the blocks of every zone involved and
// the mapping items, so that their beams follow.
class ChangeFixtureAreaCommand : public QKvlUndoCommand
{
public:
    ChangeFixtureAreaCommand(CShowArchi *show, const QList<CFixture *> &fixtures, CArea *target,
                             QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

    const QList<CFixture *> &getFixtures() const { return fixtures; }
    CArea *target() const { return targetArea; }
    // The blocks and named selections whose beams the move changes.
    int rackMembershipCount() const { return racks.size(); }
    int namedMembershipCount() const { return named.size(); }

private:
    // A block's own beams, or a named selection's, as they were and as the
    // move leaves them.
    struct RackBeams
    {
        CTimeLineBlockArchi *block;
        CFixtureBeamSelections before;
        CFixtureBeamSelections after;
    };
    struct NamedBeams
    {
        CFixtureBeamSelectionsShowArchi *selection;
        CFixtureBeamSelections before;
        CFixtureBeamSelections after;
    };

    // A zone's fixture and beam lists as they were.
    struct ZoneLists
    {
        CArea *zone;
        QList<CFixture *> fixtures;
        QList<CFixtureBeam *> beams;
    };

    void moveTo(CFixture *fixture, CArea *to);
    void refreshZones();
    void record();

    CShowArchi *show;
    QList<CFixture *> fixtures;
    QList<QPair<CFixture *, CArea *>> former;
    CArea *targetArea;
    QList<RackBeams> racks;
    QList<NamedBeams> named;
    QList<ZoneLists> zoneLists;
};
