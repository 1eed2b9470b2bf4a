/*
 * Plays a scene pinned to one tick: both constructors set the timeline rack, when there is one, to
 * that length, and the first tick() during play ends the scene.
 */
#include "CSceneArchiDali.h"

#include "CSceneRackWithTimelineArchi.h"

#include <QCoreApplication>

CSceneArchiDali::CSceneArchiDali(CShowArchi *project, CArea *area)
    : CSceneArchi(project, area, 2, false)
{
    setName(QCoreApplication::translate("CSceneArchiDali", "New Dali sequence"));
    if (CSceneRackWithTimelineArchi *rack = timeLineRack())
        rack->setDuration(KVLTime(1));
}

CSceneArchiDali::CSceneArchiDali(const CSceneArchiDali &source)
    : CSceneArchi(source)
{
    if (CSceneRackWithTimelineArchi *rack = timeLineRack())
        rack->setDuration(KVLTime(1));
}

CSceneArchiDali::~CSceneArchiDali() = default;

bool CSceneArchiDali::prepareCompute(std::vector<CFixture *> *entered)
{
    if (entered)
        entered->clear();
    return true;
}

void CSceneArchiDali::tick()
{
    if (!isPlaying())
        return;
    const int length = 1;
    // From tick 0, min(0 + 1, 1) gives 1, which equals the length, so the scene stops within the
    // same call.
    currentTime = KVLTime(qMin(currentTime.toTicks() + 1, length));
    if (currentTime.toTicks() == length)
        stop();
}
