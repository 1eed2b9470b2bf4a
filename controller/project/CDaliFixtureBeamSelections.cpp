/*
 * Turns a DALI group into a named list of its gears' beams; a null group gives an empty, unnamed
 * value.
 */
#include "CDaliFixtureBeamSelections.h"

#include "CDaliFixture.h"
#include "CDaliGroup.h"

CDaliFixtureBeamSelections::CDaliFixtureBeamSelections(const QString &groupName, const QList<CFixtureBeam *> &beams)
    : CFixtureBeamSelections(beams)
    , name(groupName)
{
}

CDaliFixtureBeamSelections CDaliFixtureBeamSelections::fromGroup(const CDaliGroup *group)
{
    CDaliFixtureBeamSelections value;
    if (!group)
        return value;
    value.name = group->getName();
    for (CDaliFixture *member : group->getMembers()) {
        // Inserting at count() appends, which keeps member and beam order.
        for (CFixtureBeam *beam : member->getBeams())
            value.insertBeam(value.count(), beam);
    }
    return value;
}
