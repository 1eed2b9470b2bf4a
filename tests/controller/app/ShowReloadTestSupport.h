#pragma once

// Shows saved and opened again as the user does it: the bytes the engine
// puts out tick after tick, the project written to a file and read back into
// a fresh project, and small shows of every block kind to put through it.

#include "CArea.h"
#include "CBlockRack.h"
#include "CBlockRackKinds.h"
#include "CBlockRackWithEffect.h"
#include "CBlockRackWithFeature.h"
#include "CBlockRackWithSteps.h"
#include "../scene/DmxRecTestSupport.h"
#include "FixtureDataTestSupport.h"

#include "CDmxAddr.h"
#include "CDmxFixtureData.h"
#include "CEffect.h"
#include "CFXLCodeProfile.h"
#include "CFXLBeam.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFeatureGroup.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CFixtures.h"
#include "CSceneArchi.h"
#include "CLedPixelAddr.h"
#include "CMappingItem.h"
#include "CStep.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTimeLineKeyPoint.h"
#include "CTrovaPro2Project.h"
#include "EffectCatalogue.h"
#include "QTimerLocker.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlCore.h"
#include "TrovaPro2.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2KvlCoreBuilder.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>
#include <memory>

namespace showreloadtest {

using fixturedatatest::builder;

// Every block of every scene of the project.
inline QList<CTimeLineBlockArchi *> blocksOf(CTrovaPro2Project *project)
{
    QList<CTimeLineBlockArchi *> list;
    for (CScene *scene : project->getScenesOfArea(nullptr)) {
        auto *archi = dynamic_cast<CSceneArchi *>(scene);
        if (!archi)
            continue;
        for (int t = 0; t < archi->timeLineCount(); ++t) {
            for (CTimeLineBlock *generic : archi->timeLine(t)->blocks()) {
                if (auto *block = dynamic_cast<CTimeLineBlockArchi *>(generic))
                    list.append(block);
            }
        }
    }
    return list;
}

// The effects compute their tables in the background: waits for each
// effect's last computation; false when one is not computed after it.
inline bool waitForEffects(CTrovaPro2Project *project)
{
    for (CTimeLineBlockArchi *block : blocksOf(project)) {
        auto *rack = dynamic_cast<CBlockRackWithEffect *>(block->rack());
        CEffect *effect = rack ? rack->effect() : nullptr;
        if (!effect)
            continue;
        if (effect->isComputationSuspended())
            effect->setComputationSuspended(false);
        effect->computation().waitForFinished();
        if (!effect->isComputed())
            return false;
    }
    return true;
}

// The DMX universes and LED-pixel buses of the project after each of a
// number of engine ticks, one after the other.
inline QByteArray engineBytes(CTrovaPro2Project *project, int ticks)
{
    QByteArray out;
    const int universes = CShow::getNumberOfUniverses();
    const int buses = project->ledPixelBusCount();
    QTimerLocker lock(QStringLiteral("show reload test"));
    for (int i = 0; i < ticks; ++i) {
        TrovaPro2::processTask();
        for (int u = 0; u < universes; ++u)
            out.append(reinterpret_cast<const char *>(project->getUniverseBuffer(u)), 512);
        for (int b = 0; b < buses; ++b)
            out.append(reinterpret_cast<const char *>(project->getLedPixelBuffer(b)), 1536);
    }
    return out;
}

// Where two runs of engineBytes over the same number of ticks first differ
// (tick, byte and the two values), or an empty string when they are equal.
inline QString engineBytesDifference(const QByteArray &actual, const QByteArray &expected, int ticks)
{
    if (actual.size() != expected.size())
        return QStringLiteral("%1 bytes instead of %2").arg(actual.size()).arg(expected.size());
    const int tickBytes = qMax(1, actual.size() / qMax(1, ticks));
    for (int i = 0; i < actual.size(); ++i) {
        if (actual.at(i) != expected.at(i))
            return QStringLiteral("tick %1, byte %2: %3 instead of %4")
                .arg(i / tickBytes)
                .arg(i % tickBytes)
                .arg(quint8(actual.at(i)))
                .arg(quint8(expected.at(i)));
    }
    return QString();
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A project held by a main window wired to the engine, as the controller
// runs it. The window releases the project (the current show) with itself.
struct EngineRun
{
    QTrovaPro2MainWindow *window = nullptr;
    CTrovaPro2Project *project = nullptr;

    void attach(CTrovaPro2Project *p)
    {
        window = new QTrovaPro2MainWindow;
        window->setLoopEnabled(true);
        project = p;
        TrovaPro2::setEngineWindow(window);
        TrovaPro2::setEngineProject(project);
    }
    // Opens a saved project into a fresh one; false when it does not read.
    bool open(const QString &path)
    {
        builder();
        auto *p = new CTrovaPro2Project;
        attach(p);
        return p->loadProjectFile(path);
    }
    // Starts every scene of the project (a reopened project plays nothing).
    void startAll()
    {
        QTimerLocker lock(QStringLiteral("show reload test"));
        for (CScene *scene : project->getScenesOfArea(nullptr)) {
            if (!project->getPlayingScenes().contains(scene))
                project->startScene(scene);
        }
    }
    void close()
    {
        TrovaPro2::setEngineWindow(nullptr);
        TrovaPro2::setEngineProject(nullptr);
        delete window;
        window = nullptr;
        project = nullptr;
    }
};

// --- small shows ------------------------------------------------------------

// The profiles of the small shows, built once for the test program.
struct Profiles
{
    std::unique_ptr<CFXLFixture> head16;
    std::unique_ptr<CFXLFixture> head8;
    std::unique_ptr<CFXLFixture> wash;
    std::unique_ptr<CFXLFixture> pixel;
    std::unique_ptr<CFXLFixture> relay;

    // Kept to the end of the process and not destroyed with the statics
    // (the identity registry they unregister from may be gone by then).
    static Profiles &get()
    {
        static Profiles &profiles = *new Profiles;
        if (!profiles.head16) {
            CFXLChannel *pan = CFXLCodeProfile::fullRangeChannel(1, 63);
            CFXLChannel *panFine = CFXLCodeProfile::fullRangeChannel(1, 63);
            CFXLChannel *tilt = CFXLCodeProfile::fullRangeChannel(2, 64);
            CFXLChannel *tiltFine = CFXLCodeProfile::fullRangeChannel(2, 64);
            CFXLCodeProfile::pair(pan, 0, panFine, 1);
            CFXLCodeProfile::pair(tilt, 2, tiltFine, 3);
            profiles.head16.reset(CFXLCodeProfile::profile(
                QStringLiteral("Reload/Head 16.fxl2"),
                {pan, panFine, tilt, tiltFine, CFXLCodeProfile::fullRangeChannel(7, 4),
                 CFXLCodeProfile::fullRangeChannel(25, 65), CFXLCodeProfile::fullRangeChannel(26, 66),
                 CFXLCodeProfile::fullRangeChannel(27, 67)}));
            profiles.head8.reset(CFXLCodeProfile::profile(
                QStringLiteral("Reload/Head 8.fxl2"),
                {CFXLCodeProfile::fullRangeChannel(1, 63), CFXLCodeProfile::fullRangeChannel(2, 64),
                 CFXLCodeProfile::fullRangeChannel(7, 4), CFXLCodeProfile::fullRangeChannel(25, 65),
                 CFXLCodeProfile::fullRangeChannel(26, 66), CFXLCodeProfile::fullRangeChannel(27, 67)}));
            profiles.wash.reset(CFXLCodeProfile::profile(
                QStringLiteral("Reload/Wash.fxl2"),
                {CFXLCodeProfile::fullRangeChannel(7, 4), CFXLCodeProfile::fullRangeChannel(25, 65),
                 CFXLCodeProfile::fullRangeChannel(26, 66), CFXLCodeProfile::fullRangeChannel(27, 67)}));
            profiles.pixel.reset(CFXLCodeProfile::profile(
                QStringLiteral("Reload/Pixel.fxl2"),
                {CFXLCodeProfile::fullRangeChannel(25, 65), CFXLCodeProfile::fullRangeChannel(26, 66),
                 CFXLCodeProfile::fullRangeChannel(27, 67)}));
            // A relay: off, then on.
            profiles.relay.reset(CFXLCodeProfile::profile(
                QStringLiteral("Reload/Relay.fxl2"), {CFXLCodeProfile::channel(0, {{0, 0, 127}, {1, 128, 255}})}));
            profiles.relay->fixtureType = 12;
            // The shows use the profiles as a project brings them: read from
            // their stored form.
            for (std::unique_ptr<CFXLFixture> *p :
                 {&profiles.head16, &profiles.head8, &profiles.wash, &profiles.pixel, &profiles.relay})
                p->reset(readBack(p->get()));
        }
        return profiles;
    }

    static CFXLFixture *readBack(CFXLFixture *profile)
    {
        QByteArray xml;
        {
            QXmlStreamWriter writer(&xml);
            profile->writeLibrary(writer, true);
        }
        QXmlStreamReader reader(xml);
        reader.readNextStartElement();
        CFXLFixture *read = QtFXL::builder()->createFixture();
        read->readLibrary(reader, false);
        read->fileName = profile->fileName;
        return read;
    }
};

// How a small show's heads stand: inverted or swapped axes.
enum AxisSetting { Plain = 0, InvertPan = 1, InvertTilt = 2, Swap = 4 };

// A small show: one zone with a 16-bit head, an 8-bit head, a wash and a
// relay on universe 1 and an LED-pixel fixture on bus 1 (when asked), and
// one timeline scene of that zone with the timelines asked for (blocks
// added by the caller) and the empty one a scene ends with.
struct SmallShow
{
    CTrovaPro2Project *project = nullptr;
    CArea *zone = nullptr;
    CTLScenario *scene = nullptr;

    void build(int axes, bool withPixels, int timeLines = 2)
    {
        Profiles &profiles = Profiles::get();
        TrovaPro2KvlCoreBuilder *b = builder();
        project = new CTrovaPro2Project;
        project->setNumberOfUniverses(1);
        project->setLedPixelBusCount(withPixels ? 1 : 1);
        zone = b->createArea(project, QStringLiteral("Global"), QColor(0, 128, 255));
        project->addArea(zone);
        auto patch = [&](CFXLFixture *profile, int kind, int address) {
            CFixture *f = b->createFixture(profile, kind);
            if (kind == 2) {
                const CLedPixelAddr at{quint16(address), 1};
                f->setAddress(&at);
            } else {
                const CDmxAddr at{quint16(address), 1};
                f->setAddress(&at);
                f->setInvertPan(axes & InvertPan);
                f->setInvertTilt(axes & InvertTilt);
                f->setSwapPanTilt(axes & Swap);
            }
            // Side by side on the plan, for mapping effects.
            f->setPosition(QPoint(40 * project->getNumberOfFixtures(), 20));
            f->setArea(zone);
            project->AddFixture(f);
            return f;
        };
        patch(profiles.head16.get(), 0, 1);
        patch(profiles.head8.get(), 0, 20);
        patch(profiles.wash.get(), 0, 40);
        patch(profiles.relay.get(), 0, 60);
        if (withPixels)
            patch(profiles.pixel.get(), 2, 1);
        scene = static_cast<CTLScenario *>(b->createSceneArchi(project, zone, 0, true));
        scene->setName(QStringLiteral("Small"));
        project->addSceneToArea(zone, scene, -1);
        while (scene->timeLineCount() < timeLines)
            scene->insertTimeLine(b->createTimeLine(scene, QStringLiteral("More")), -1);
        // A scene ends with an empty timeline.
        scene->insertTimeLine(b->createTimeLine(scene, QStringLiteral("Timeline")), -1);
        scene->setDuration(KVLTime(Length));
        CBlockRackKinds::registerAll();
    }

    // A block of that rack type over the scene's length on a timeline,
    // driving every beam of the zone.
    // The block is filled by the caller, then placed.
    CTimeLineBlockArchi *newBlock(int timeLine, int rackType, int start = 0, int length = Length)
    {
        auto *block = new CTimeLineBlockArchi(scene->timeLine(timeLine), rackType);
        block->setStartTime(KVLTime(start));
        block->setDuration(KVLTime(length));
        if (rackType == 1)
            block->setContentDuration(KVLTime(length));
        selectAll(block);
        return block;
    }
    void place(CTimeLineBlockArchi *block)
    {
        if (CBlockRack *rack = block->rack())
            rack->update();
        scene->addBlock(static_cast<CTimeLineArchi *>(block->timeLine()), block);
    }
    // An effect block of the catalogue, as the editor makes it.
    CTimeLineBlockArchi *addEffect(int timeLine, int kindId, uint cycleMsecs, int start = 0, int length = Length)
    {
        CEffect *effect = createEffect(effectCatalogue(), kindId, true);
        if (!effect)
            return nullptr;
        effect->setDuration(cycleMsecs);
        CTimeLineArchi *line = scene->timeLine(timeLine);
        auto *block = new CTimeLineBlockArchi(line, effect);
        block->setStartTime(KVLTime(start));
        block->setDuration(KVLTime(length));
        selectAll(block);
        scene->addBlock(line, block);
        effect->setComputationSuspended(false);
        return block;
    }
    // A mapping effect over a rectangle of the plan that holds every
    // fixture of the zone.
    CTimeLineBlockArchi *addMappingEffect(int timeLine, int kindId, uint cycleMsecs)
    {
        auto *item = new CMappingItem(CMappingItem::buildOutline(0, QPoint(), QSize(), QPolygonF()), 0);
        item->setPosition(QPoint(-20, 0));
        item->setSize(QSize(240, 60));
        item->setArea(zone);
        project->addMapping(item);
        project->updateMapping(item);
        CTimeLineBlockArchi *block = addEffect(timeLine, kindId, cycleMsecs);
        if (block && block->rack()) {
            block->rack()->setMappingItem(item);
            block->rack()->update();
        }
        return block;
    }
    // A recorded-DMX block of a recording of universe 1 (the shipped
    // master key), placed as a dropped file is.
    CTimeLineBlockArchi *addRecording(int timeLine, const QString &path)
    {
        CTimeLineArchi *line = scene->timeLine(timeLine);
        CTimeLineBlockArchi dropped(line, 11, path);
        auto *block = new CTimeLineBlockArchi(dropped, line);
        block->setStartTime(KVLTime(0));
        block->setDuration(KVLTime(Length));
        selectAll(block);
        place(block);
        return block;
    }
    void selectAll(CTimeLineBlockArchi *block)
    {
        if (CBlockRack *rack = block->rack()) {
            rack->setSelection(CFixtureBeamSelections(zone->getBeams()));
            rack->update();
        }
    }

    // Ten seconds.
    static constexpr int Length = 250;
};

// A recording of universe 1, 100 frames of 40 ms, enciphered for the
// shipped master key; its path, empty when it cannot be written.
inline QString writeRecording(const QString &folder)
{
    const QByteArray master = QByteArray::fromHex("4e7a19c2d05b83f6a1e74d2c9b0f5836");
    const QByteArray dataKey = QByteArray::fromHex("0123456789abcdeffedcba9876543210");
    const QByteArray iv = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    DmxRecTest::Header header;
    header.name = "Take";
    header.universes = 1;
    header.period = 40;
    header.lengthMs = 4000;
    QByteArray bytes = DmxRecTest::header(header, master, dataKey, iv);
    for (int frame = 0; frame < 100; ++frame) {
        QByteArray channels(511, '\0');
        for (int c = 1; c <= 511; ++c)
            channels[c - 1] = char((frame * 5 + c * 3) % 251);
        bytes += DmxRecTest::encrypt(dataKey, iv, channels, true);
    }
    const QString path = folder + QStringLiteral("/take.drec");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

} // namespace showreloadtest
