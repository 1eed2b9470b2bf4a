// TrovaPro2DemoProject: the demo's DALI interface, gear and DALI scene.

#include "TrovaPro2DemoProject.h"

#include "BuiltInProfiles.h"
#include "CArea.h"
#include "CBlockRackWithDALI.h"
#include "CDaliAction.h"
#include "CDaliActionKinds.h"
#include "CDaliFixture.h"
#include "CDaliGroup.h"
#include "CSceneArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTrovaPro2Project.h"
#include "KVLTime.h"
#include "SimDeviceConfig.h"
#include "TrovaPro2KvlCoreBuilder.h"
#include "sDaliTarget.h"

#include <QPoint>
#include <QVector>

namespace {

// The show bus of the demo's DALI interface (counted from 0; addresses
// count it from 1).
constexpr int kDemoDaliBus = 0;

// A DALI block of the scene's DALI timeline, starting at the tick.
CTimeLineBlockArchi *demoDaliBlock(CSceneArchi *scene, int startTick, const QString &name, int type,
                                   const QVector<qint32> &params, const QList<sDaliTarget> &targets)
{
    CTimeLineArchi *timeLine = scene->timeLine(0);
    auto *block = new CTimeLineBlockArchi(timeLine, 9);
    block->setName(name);
    block->setStartTime(KVLTime(startTick));
    block->setDuration(KVLTime(2));
    auto *rack = dynamic_cast<CBlockRackWithDALI *>(block->rack());
    if (!rack) {
        delete block;
        return nullptr;
    }
    rack->setTargets(targets);
    delete rack->setAction(rack->createAction(type));
    if (rack->action())
        rack->action()->setParams(params);
    scene->addBlock(timeLine, block);
    return block;
}

} // namespace

ferrolink::sim::SimDeviceConfig TrovaPro2DemoProject::daliInterface()
{
    ferrolink::sim::SimDeviceConfig device;
    device.bus = Frlk_BT_KvlUsb;
    device.serial = DaliSerial;
    device.name = L"Demo DALI interface";
    device.productName = "Demo DALI interface";
    device.interfaces = {Frlk_IT_Identity, Frlk_IT_Dali};
    device.dmxUniverseCount = 0;
    device.daliUniverseCount = 1;
    ferrolink::sim::SimDaliBusConfig bus;
    // Frames take as long as on a real DALI line: the send queue keeps the
    // pace a show has on site.
    bus.lineSpeed = 1;
    for (int i = 0; i < DaliGear; ++i) {
        ferrolink::sim::SimDaliGearConfig gear;
        gear.shortAddress = i;
        gear.seed = uint32_t(i + 1);
        if (i < 2) {
            gear.deviceTypes = {6};
            gear.groups = 1;
        } else {
            gear.deviceTypes = {6, 8};
            // Six RGBWAF channels.
            gear.colourTypeFeatures = uint8_t(6 << 5);
        }
        bus.gear.push_back(gear);
    }
    device.daliBuses = {bus};
    return device;
}

bool TrovaPro2DemoProject::addDali(CTrovaPro2Project *project)
{
    if (!project || project->getNumberOfAreas() == 0)
        return false;
    BuiltInProfiles::ensureRegistered();
    CFXLFixture *profile = project->getFXLFixture(BuiltInProfiles::path("DALI.fxl2"), 0);
    if (!profile)
        return false;
    TrovaPro2KvlCoreBuilder builder;
    QList<CDaliFixture *> gear;
    for (int i = 0; i < DaliGear; ++i) {
        CDaliFixture *g = builder.createDaliFixture(profile);
        if (!g)
            return false;
        g->setIndex(quint32(i + 1));
        g->setName(i < 2 ? QStringLiteral("DALI LED %1").arg(i + 1) : QStringLiteral("DALI Colour %1").arg(i - 1));
        const CDaliAddr at(quint16(i + 1), quint8(kDemoDaliBus + 1));
        g->setAddress(&at);
        g->setPosition(QPoint(60 + 80 * i, 420));
        gear << g;
    }
    project->addDaliFixtures(gear);
    auto *group = new CDaliGroup(QStringLiteral("DALI LEDs"));
    group->setAddress(CDaliGroupAddr(1, quint8(kDemoDaliBus + 1)));
    group->addMember(gear.at(0));
    group->addMember(gear.at(1));
    project->addDaliGroup(group);

    // A timeline scene, so that the timeline editor shows and plays it.
    CArea *area = project->getArea(0);
    CSceneArchi *scene = builder.createSceneArchi(project, area, 0, false);
    if (!scene)
        return false;
    scene->setName(daliSceneName());
    scene->insertTimeLine(builder.createTimeLine(scene, QStringLiteral("DALI")), -1);
    project->addSceneToArea(area, scene, -1);

    sDaliTarget toGroup(2, 0, kDemoDaliBus);
    toGroup.setGroup(group);
    QList<sDaliTarget> toColour;
    for (int i = 2; i < DaliGear; ++i) {
        sDaliTarget t(1, 0, kDemoDaliBus);
        t.setFixture(gear.at(i));
        toColour << t;
    }
    // On: no fade. Dimmer: no fade, the level, not stored. Color: no fade,
    // RGB orange, not stored.
    if (!demoDaliBlock(scene, 0, QStringLiteral("On"), 0, {0, 0, 0}, {sDaliTarget(4, 0, kDemoDaliBus)})
        || !demoDaliBlock(scene, DaliStepTicks, QStringLiteral("Dimmer"), 3, {0, 0, 0, DaliLevel, 0}, {toGroup})
        || !demoDaliBlock(scene, 2 * DaliStepTicks, QStringLiteral("Color"), 4,
                          {0, 0, 0, 0, 255, 120, 0, 0, 0, 0, 0}, toColour))
        return false;
    scene->timeLine(0)->updateType();
    // A scene ends with an empty timeline, as one read from a file does.
    scene->insertTimeLine(builder.createTimeLine(scene, QStringLiteral("Timeline")), -1);
    scene->setDuration(KVLTime(DaliLengthTicks));
    return true;
}

CSceneArchi *TrovaPro2DemoProject::daliScene(CTrovaPro2Project *project)
{
    if (!project)
        return nullptr;
    const int index = project->findScene(daliSceneName(), false);
    return index < 0 ? nullptr : dynamic_cast<CSceneArchi *>(project->GetScene(index));
}
