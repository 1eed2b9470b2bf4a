#pragma once

#include "CRackForSceneWithTimeline.h"

class CSceneArchi;

// The timeline rack of a controller scene: holds the scene's controller
// timelines and cues. Cloning it for another scene copies every timeline.
class CSceneRackWithTimelineArchi : public CRackForSceneWithTimeline
{
public:
    explicit CSceneRackWithTimelineArchi(CSceneWithRack *scene);
    ~CSceneRackWithTimelineArchi() override;

    CRackForScene *cloneForScene(CSceneWithRack *scene) const override;
};
