/*
 * Ties a scene to its recorded DMX rack: both length queries read the rack and fall back to one
 * tick without it, and refreshSlots() hands the rack the area's beams.
 */
#include "CSceneArchiSteps.h"

#include "CArea.h"
#include "CBlockRack.h"
#include "CFixture.h"
#include "CFixtureAddr.h"
#include "CFixtureBeam.h"

#include <QCoreApplication>

CSceneArchiSteps::CSceneArchiSteps(CShowArchi *project, CArea *area)
    : CSceneArchi(project, area, 3, false)
{
    setName(QCoreApplication::translate("CSceneArchiSteps", "New DMX sequence"));
}

CSceneArchiSteps::CSceneArchiSteps(const CSceneArchiSteps &source)
    : CSceneArchi(source)
{
}

CSceneArchiSteps::~CSceneArchiSteps() = default;

KVLTime CSceneArchiSteps::getDuration()
{
    CBlockRack *rack = recordedDmxRack();
    return rack ? rack->durationTime() : KVLTime(1);
}

int CSceneArchiSteps::duration()
{
    CBlockRack *rack = recordedDmxRack();
    return rack ? rack->duration() : KVLTime::TickMsecs;
}

void CSceneArchiSteps::refreshSlots()
{
    CBlockRack *rack = recordedDmxRack();
    if (!rack || !m_area)
        return;
    CFixtureBeamSelections selection;
    for (CFixtureBeam *beam : m_area->getBeams()) {
        CFixtureAddr *address = beam->getFixture() ? beam->getFixture()->getAddress() : nullptr;
        // Address 0 counts as unaddressed. Beams without a fixture or an address object are left
        // out too, and a selection that ends up empty is still passed on.
        if (address && address->getAddress() != 0)
            selection.addBeam(beam);
    }
    rack->setSelection(selection);
}
