#include "TrovaPro2DemoProject.h"

#include "CArea.h"
#include "CBlockRack.h"
#include "CBlockRackKinds.h"
#include "CBlockRackWithFeature.h"
#include "CDmxAddr.h"
#include "CEffect.h"
#include "CEffectColor.h"
#include "CFXLCodeProfile.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFXLProfileFile.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"
#include "CTrovaPro2DmxFixture.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineKeyPoint.h"
#include "CTimeLineBlockArchi.h"
#include "CTrovaPro2Project.h"
#include "EffectCatalogue.h"
#include "TrovaPro2KvlCoreBuilder.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <memory>
#include <mutex>

namespace {

// A full-range channel with the name the editors show for it (the feature
// lines of a block, the fixture's channel list, the feature dialog's title).
CFXLChannel *demoProjectChannel(int type, int presetType, const char *name)
{
    CFXLChannel *channel = CFXLCodeProfile::fullRangeChannel(type, presetType);
    channel->name = QString::fromLatin1(name);
    return channel;
}

CFXLChannel *demoProjectDimmer() { return demoProjectChannel(7, 4, "Dimmer"); }
CFXLChannel *demoProjectRed() { return demoProjectChannel(25, 65, "Red"); }
CFXLChannel *demoProjectGreen() { return demoProjectChannel(26, 66, "Green"); }
CFXLChannel *demoProjectBlue() { return demoProjectChannel(27, 67, "Blue"); }

// 16-bit pan and tilt, dimmer, red, green and blue.
CFXLFixture *demoProjectHead()
{
    CFXLChannel *pan = demoProjectChannel(1, 63, "Pan");
    CFXLChannel *panFine = demoProjectChannel(1, 63, "Pan fine");
    CFXLChannel *tilt = demoProjectChannel(2, 64, "Tilt");
    CFXLChannel *tiltFine = demoProjectChannel(2, 64, "Tilt fine");
    CFXLCodeProfile::pair(pan, 0, panFine, 1);
    CFXLCodeProfile::pair(tilt, 2, tiltFine, 3);
    CFXLFixture *profile = CFXLCodeProfile::profile(
        TrovaPro2DemoProject::headProfileName(),
        {pan, panFine, tilt, tiltFine, demoProjectDimmer(), demoProjectRed(), demoProjectGreen(), demoProjectBlue()});
    // How the 3D visualizer draws it: a moving head turning 540 by 270
    // degrees with a narrow beam.
    profile->fixtureType = 0;
    profile->beamType = 0;
    profile->beamOpening = 15;
    profile->panAmplitude = 540;
    profile->tiltAmplitude = 270;
    profile->lampTemperature = 6500;
    return profile;
}

// Dimmer, red, green and blue.
CFXLFixture *demoProjectWash()
{
    CFXLFixture *profile = CFXLCodeProfile::profile(
        TrovaPro2DemoProject::washProfileName(),
        {demoProjectDimmer(), demoProjectRed(), demoProjectGreen(), demoProjectBlue()});
    // A par with a wide beam in the 3D visualizer.
    profile->fixtureType = 2;
    profile->beamOpening = 40;
    profile->lampTemperature = 6500;
    return profile;
}

// The profile from the shipped library, else the built-in one: the
// library's file is what the visualizer reads for the same fixtures.
CFXLFixture *demoProjectFromLibrary(const QString &name, CFXLFixture *(*builtIn)())
{
    CFXLFixture *loaded = QtFXL::builder()->createFixture(name, false);
    const int channels = builtIn == &demoProjectHead ? TrovaPro2DemoProject::HeadChannels
                                                     : TrovaPro2DemoProject::WashChannels;
    if (loaded->isValid() && loaded->getChannels().size() == channels)
        return loaded;
    delete loaded;
    return builtIn();
}

// Red, green and blue.
CFXLFixture *demoProjectPar()
{
    return CFXLCodeProfile::profile(QStringLiteral("Demo/RGB par.fxl2"),
                                    {demoProjectRed(), demoProjectGreen(), demoProjectBlue()});
}

struct DemoProjectProfiles
{
    std::unique_ptr<CFXLFixture> head;
    std::unique_ptr<CFXLFixture> wash;
    std::unique_ptr<CFXLFixture> par;
};

// Built once; the fixtures of every demo project point to them. They live
// until the process ends and are not destroyed with the other statics:
// a profile unregisters its identity when it goes, and the identity
// registry, made later than this object, would already be gone.
DemoProjectProfiles &demoProjectProfiles()
{
    static DemoProjectProfiles *profiles = new DemoProjectProfiles;
    static std::once_flag once;
    std::call_once(once, [] {
        profiles->head.reset(demoProjectFromLibrary(TrovaPro2DemoProject::headProfileName(), &demoProjectHead));
        profiles->wash.reset(demoProjectFromLibrary(TrovaPro2DemoProject::washProfileName(), &demoProjectWash));
        profiles->par.reset(demoProjectPar());
    });
    return *profiles;
}

// A block of an effect from the catalogue over the whole scene on one of its
// timelines, driving the given beams of the scene's area; the effect, whose
// tables are being computed, or null when the kind is missing.
CEffect *demoProjectBlock(CTLScenario *scene, int timeLine, int kindId, uint cycleMsecs,
                          const QList<CFixtureBeam *> &beams)
{
    CEffect *effect = createEffect(effectCatalogue(), kindId, true);
    if (!effect)
        return nullptr;
    effect->setDuration(cycleMsecs);
    CTimeLineArchi *line = scene->timeLine(timeLine);
    auto *block = new CTimeLineBlockArchi(line, effect);
    block->setStartTime(KVLTime(0));
    block->setDuration(KVLTime(TrovaPro2DemoProject::LengthTicks));
    if (CBlockRack *rack = block->rack()) {
        rack->setSelection(CFixtureBeamSelections(beams));
        rack->update();
    }
    scene->addBlock(line, block);
    effect->setComputationSuspended(false);
    return effect;
}

// A feature block over the whole scene on one of its timelines whose
// generic dimmer line holds every beam of the scene's area at full: the
// effects give colour and position, not level.
void demoProjectLevelBlock(CTLScenario *scene, int timeLine)
{
    CTimeLineArchi *line = scene->timeLine(timeLine);
    auto *block = new CTimeLineBlockArchi(line, 1);
    block->setName(QStringLiteral("Levels"));
    block->setStartTime(KVLTime(0));
    block->setDuration(KVLTime(TrovaPro2DemoProject::LengthTicks));
    block->setContentDuration(KVLTime(TrovaPro2DemoProject::LengthTicks));
    if (auto *rack = dynamic_cast<CBlockRackWithFeature *>(block->rack())) {
        rack->setSelection(CFixtureBeamSelections(scene->area()->getBeams()));
        rack->update();
        if (CTimeLineAutomationArchi *dimmer = rack->genericGroup()->line(2))
            dimmer->insertKeyPoint(CTimeLineKeyPoint(TrovaPro2DemoProject::Level, 0.0f, 0));
    }
    scene->addBlock(line, block);
}

// The effects compute their tables in the background: the demo waits for
// them (a bounded time) so that its first frames are lit.
void demoProjectWaitForTables(const QList<CEffect *> &effects)
{
    const QDeadlineTimer deadline(TrovaPro2DemoProject::TableWaitMsecs);
    for (CEffect *effect : effects) {
        while (effect && !effect->isComputed() && !deadline.hasExpired())
            QThread::msleep(2);
    }
}

} // namespace

CTrovaPro2Project *TrovaPro2DemoProject::create(const Layout &layout)
{
    const int perUniverse = layout.rgbPars ? MaxParsPerUniverse : MaxFixturesPerUniverse;
    if (layout.universes < 1 || layout.universes > 100 || layout.fixtures < 0
        || layout.fixtures > layout.universes * perUniverse)
        return nullptr;
    DemoProjectProfiles &profiles = demoProjectProfiles();
    auto *project = new CTrovaPro2Project;
    // Shown by its name; it has no file (Save asks for one).
    project->setDisplayName(sceneName());
    project->setNumberOfUniverses(layout.universes);
    const int base = layout.fixtures / layout.universes;
    const int extra = layout.fixtures % layout.universes;
    int number = 0;
    for (int u = 0; u < layout.universes; ++u) {
        const int here = base + (u < extra ? 1 : 0);
        int address = 1;
        for (int i = 0; i < here; ++i, ++number) {
            const bool head = !layout.rgbPars && number % 2 == 0;
            CFXLFixture *profile = layout.rgbPars ? profiles.par.get() : head ? profiles.head.get() : profiles.wash.get();
            auto *f = new CTrovaPro2DmxFixture(profile);
            const CDmxAddr at{quint16(address), quint8(u + 1)};
            f->setAddress(&at);
            // Numbered as the add commands number them.
            f->setIndex(quint32(number + 1));
            project->AddFixture(f);
            address += layout.rgbPars ? ParChannels : head ? HeadChannels : WashChannels;
        }
    }
    TrovaPro2KvlCoreBuilder builder;
    // A project's first zone is its global zone (so named whenever a
    // project is read).
    CArea *area = builder.createArea(project, QStringLiteral("Global"), QColor(255, 160, 0));
    project->addArea(area);
    for (CFixture *f : project->getFixtures()->toList()) {
        f->setArea(area);
        area->addFixture(f);
    }
    auto *scene = static_cast<CTLScenario *>(builder.createSceneArchi(project, area, 0, true));
    scene->setName(sceneName());
    // Listed by its zone first: the blocks' racks map the zone's beams.
    project->addSceneToArea(area, scene, -1);
    // A strip effect has at most CEffectColor::MaxFramePixels cells: a zone
    // with more beams takes its colour from as many blocks, each over an
    // equal run of its beams, on timelines of their own after the first.
    const QList<CFixtureBeam *> &beams = area->getBeams();
    const int runs = qMax(1, (beams.size() + CEffectColor::MaxFramePixels - 1) / CEffectColor::MaxFramePixels);
    const int perRun = (beams.size() + runs - 1) / runs;
    for (int run = 1; run < runs; ++run)
        scene->insertTimeLine(builder.createTimeLine(scene, QStringLiteral("Colour %1").arg(run + 1)), -1);
    scene->insertTimeLine(builder.createTimeLine(scene, QStringLiteral("Position")), -1);
    scene->insertTimeLine(builder.createTimeLine(scene, QStringLiteral("Levels")), -1);
    CBlockRackKinds::registerAll();
    QList<CEffect *> effects;
    for (int run = 0; run < runs; ++run)
        effects << demoProjectBlock(scene, run, ColourEffectKind, ColourCycleMsecs, beams.mid(run * perRun, perRun));
    if (!layout.rgbPars)
        effects << demoProjectBlock(scene, runs, PositionEffectKind, PositionCycleMsecs, beams);
    demoProjectLevelBlock(scene, runs + 1);
    // A scene ends with an empty timeline, as one read from a file does.
    scene->insertTimeLine(builder.createTimeLine(scene, QStringLiteral("Timeline")), -1);
    scene->setDuration(KVLTime(LengthTicks));
    demoProjectWaitForTables(effects);
    project->startScene(scene);
    return project;
}

bool TrovaPro2DemoProject::writeLibraryProfiles(const QString &libraryFolder, QString *error)
{
    const QDir folder(libraryFolder);
    for (CFXLFixture *(*make)() : {&demoProjectHead, &demoProjectWash}) {
        std::unique_ptr<CFXLFixture> profile(make());
        const QString path = folder.filePath(profile->fileName);
        if (!QDir().mkpath(QFileInfo(path).absolutePath())
            || !CFXLProfileFile::writeFile(path, profile->toDocument(false), error))
            return false;
    }
    return true;
}

CTLScenario *TrovaPro2DemoProject::demoScene(CTrovaPro2Project *project)
{
    if (!project)
        return nullptr;
    const int index = project->findScene(sceneName(), false);
    return index < 0 ? nullptr : dynamic_cast<CTLScenario *>(project->GetScene(index));
}
