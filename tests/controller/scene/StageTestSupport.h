#pragma once

// A show with one area, one timeline scene and its timeline, for the block
// and rack tests; fixtures of an in-memory profile. ScenarioStage: a show
// with N fixtures of a profile patched from an address and a timeline scene
// of their area, for the scene computation and rack tests.

#include "../../common/show/ShowPatchTestSupport.h"

#include "CArea.h"
#include "CTLScenario.h"
#include "CRackForSceneWithTimeline.h"
#include "CSceneWithRack.h"
#include "CShowArchi.h"
#include "CTimeLine.h"
#include "CTimeLineBlockArchi.h"

#include <QColor>
#include <QList>
#include <QString>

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

// The profile of the scene computation tests: pan, tilt, dimmer, red, green,
// blue (owned by the caller).
inline CFXLFixture *scenarioSpotProfile()
{
    using namespace ShowTest;
    return ShowTest::profile(QStringLiteral("Spot.fxl2"),
                             {channel(1, {preset(63, 0, 255)}), channel(2, {preset(64, 0, 255)}),
                              channel(7, {preset(4, 0, 255, true)}), channel(25, {preset(65, 0, 255)}),
                              channel(26, {preset(66, 0, 255)}), channel(27, {preset(67, 0, 255)})});
}

// A show of `universes` universes with one area "Stage"; the test gives it a
// profile, patches fixtures of it into the area and adds the timeline scene:
//     ScenarioStage stage;
//     stage.profile.reset(scenarioSpotProfile());
//     stage.patchRow(4, 1);
//     stage.addScene();
// A non-zero maxUniverse is CShow::maxUniverse while the stage lives.
struct ScenarioStage
{
    CShowArchi *show = nullptr;
    CArea *area = nullptr;
    CTLScenario *scene = nullptr;
    std::unique_ptr<CFXLFixture> profile;
    QList<CDmxFixture *> fixtures;
    quint16 savedMaxUniverse = CShow::maxUniverse;
    bool setsMaxUniverse = false;

    explicit ScenarioStage(int universes = 2, const QColor &areaColour = QColor(255, 128, 0), quint16 maxUniverse = 0)
        : setsMaxUniverse(maxUniverse != 0)
    {
        if (setsMaxUniverse)
            CShow::maxUniverse = maxUniverse;
        CShow::destroyCurrent();
        show = new CShowArchi;
        show->setNumberOfUniverses(universes);
        area = new CArea(show, QStringLiteral("Stage"), areaColour);
        show->addArea(area);
    }
    ~ScenarioStage()
    {
        deleteFixtures();
        CShow::destroyCurrent();
        if (setsMaxUniverse)
            CShow::maxUniverse = savedMaxUniverse;
    }
    ScenarioStage(const ScenarioStage &) = delete;
    ScenarioStage &operator=(const ScenarioStage &) = delete;

    // Takes every fixture out of the show and deletes it (a stage holding
    // profiles of its own calls it before they go).
    void deleteFixtures()
    {
        const QList<CFixture *> rest = show->getFixtures()->toList();
        show->DeleteFixtures(rest);
        qDeleteAll(rest);
    }

    // A fixture of the profile (the stage's one by default) in the area and
    // the show, patched at (address, universe), with the UUID when given;
    // address 0 leaves it unpatched.
    CDmxFixture *patch(int address, int universe = 1, CFXLFixture *fixtureProfile = nullptr,
                       const QString &uuid = QString())
    {
        auto *f = new CDmxFixture(fixtureProfile ? fixtureProfile : profile.get());
        if (address > 0) {
            const CDmxAddr at{quint16(address), quint8(universe)};
            f->setAddress(&at);
        }
        f->setArea(area);
        if (!uuid.isEmpty())
            f->setUuid(uuid);
        show->AddFixture(f);
        area->addFixture(f);
        fixtures.append(f);
        return f;
    }
    // `count` fixtures of the stage's profile one after the other from the
    // address on.
    void patchRow(int count, int address = 1, int universe = 1)
    {
        const int width = profile->getNumberOfChannels();
        for (int i = 0; i < count; ++i)
            patch(address + width * i, universe);
    }
    // The timeline scene of the area, of `durationTicks` when given.
    CTLScenario *addScene(int durationTicks = 0)
    {
        scene = new CTLScenario(show, area, true);
        if (durationTicks > 0)
            scene->setDuration(KVLTime(durationTicks));
        area->addScene(scene);
        show->InsertScene(scene, -1);
        return scene;
    }
};
