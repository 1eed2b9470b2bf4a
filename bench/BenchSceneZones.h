#pragma once

// The project side of the stand-alone benches: a scene's zone is its area.

#include "CSceneArchi.h"
#include "ISAProjectScenes.h"

class BenchSceneZones : public ISAProjectScenes
{
public:
    CScene *loadScene(const QString &) const override { return nullptr; }
    CArea *zoneOfScene(const CScene *scene) const override
    {
        auto *archi = dynamic_cast<const CSceneArchi *>(scene);
        return archi ? archi->area() : nullptr;
    }
    int kindOfScene(const CScene *) const override { return 0; }
};
