#pragma once

// A show with one area, one timeline scene and its timeline, for the block
// and rack tests; fixtures of an in-memory profile.

#include "../../common/show/ShowPatchTestSupport.h"

#include "CArea.h"
#include "CRackForSceneWithTimeline.h"
#include "CSceneWithRack.h"
#include "CShowArchi.h"
#include "CTimeLine.h"
#include "CTimeLineBlockArchi.h"

#include <memory>

class StageSceneRack : public CRackForSceneWithTimeline
{
public:
    explicit StageSceneRack(CSceneWithRack *scene)
        : CRackForSceneWithTimeline(scene)
    {
    }
    CRackForScene *cloneForScene(CSceneWithRack *scene) const override { return new StageSceneRack(scene); }
};

// A scene with its timeline rack.
class StageScene : public CSceneWithRack
{
public:
    StageScene() { setRack(new StageSceneRack(this)); }
    StageSceneRack *timeLineRack() const { return static_cast<StageSceneRack *>(getRack(0)); }
};

struct Stage
{
    CShowArchi *show = nullptr;
    CArea *global = nullptr;
    CArea *area = nullptr;
    StageScene *scene = nullptr;
    CTimeLine *timeLine = nullptr;
    std::unique_ptr<CFXLFixture> profile;

    Stage()
    {
        CShow::destroyCurrent();
        show = new CShowArchi;
        show->setNumberOfUniverses(2);
        global = new CArea(show);
        area = new CArea(show, QStringLiteral("Stage"), QColor(255, 128, 0));
        show->addArea(global);
        show->addArea(area);
        scene = new StageScene;
        area->addScene(scene);
        show->InsertScene(scene, -1);
        timeLine = new CTimeLine;
        int position = -1;
        scene->timeLineRack()->insertTimeLine(timeLine, position);
        profile.reset(ShowTest::dimmerProfile(QStringLiteral("Bar.fxl2"), 4, 4));
    }
    ~Stage()
    {
        const QList<CFixture *> rest = show->getFixtures()->toList();
        show->DeleteFixtures(rest);
        qDeleteAll(rest);
        CShow::destroyCurrent();
    }

    // A fixture of four beams in the area, patched at the address.
    CDmxFixture *fixture(int address)
    {
        auto *f = new CDmxFixture(profile.get());
        const CDmxAddr at{quint16(address), 1};
        f->setAddress(&at);
        f->setArea(area);
        show->AddFixture(f);
        return f;
    }
};
