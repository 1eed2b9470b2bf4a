/*
 * Collects the zones that a list of fixtures belongs to and refreshes the step sequences in them.
 * A command can keep the zones from the first call and pass them to the second after each change.
 */
#include "PatchZoneRefresh.h"

#include "CFixture.h"
#include "CSceneArchi.h"
#include "CShow.h"
#include "CShowArchi.h"

namespace PatchZoneRefresh {

QList<CArea *> zonesOf(const QList<CFixture *> &fixtures)
{
    QList<CArea *> zones;
    for (CFixture *fixture : fixtures) {
        // A fixture without a zone adds nothing.
        if (fixture && fixture->getArea() && !zones.contains(fixture->getArea()))
            zones.append(fixture->getArea());
    }
    return zones;
}

void refreshStepSequences(const QList<CArea *> &zones)
{
    auto *show = dynamic_cast<CShowArchi *>(CShow::currentShow());
    if (!show)
        return;
    for (CArea *zone : zones) {
        for (CScene *scene : show->getScenesOfArea(zone)) {
            // Scenes of other types or kinds in the zone stay untouched.
            auto *sequence = dynamic_cast<CSceneArchi *>(scene);
            if (sequence && sequence->kind() == 3)
                sequence->refreshSlots();
        }
    }
}

} // namespace PatchZoneRefresh
