#include "CSceneRackWithTimelineArchi.h"

#include "CTimeLineArchi.h"

CSceneRackWithTimelineArchi::CSceneRackWithTimelineArchi(CSceneWithRack *scene)
    : CRackForSceneWithTimeline(scene)
{
}

CSceneRackWithTimelineArchi::~CSceneRackWithTimelineArchi() = default;

CRackForScene *CSceneRackWithTimelineArchi::cloneForScene(CSceneWithRack *scene) const
{
    auto *copy = new CSceneRackWithTimelineArchi(scene);
    copy->setExpanded(isExpanded());
    copy->setDuration(timeLimit());
    for (CTimeLine *timeLine : m_timeLines) {
        auto *archi = dynamic_cast<CTimeLineArchi *>(timeLine);
        if (!archi)
            continue;
        auto *clone = new CTimeLineArchi(*archi);
        int position = -1;
        copy->insertTimeLine(clone, position);
        for (CTimeLineBlock *block : clone->blocks())
            block->setTimeLine(clone);
    }
    copy->updateContentEnd();
    return copy;
}
