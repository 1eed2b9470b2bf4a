// The engine tick's passes over the output records and a playing scene's
// records (clear, clear, advance, merge, forced-on beams, calculation; or
// as the engine tick makes them: both clears in one call, advance, then the
// merge, forced-on beams and calculation in one call) give the same records and bytes as the same tick run
// through the map functions (clearMap, mergeMap) with every setter checking
// its record, also when the patch or the scene's records change between
// two ticks: a mode change behind the project's back, a fixture patched
// during play, a record the scene enters during a tick, the scene's records
// replaced, a deleted fixture, forced-on beams and another scene.

#include <QtTest>

#include <memory>

#include "FixtureDataTestSupport.h"
#include "../../common/show/ShowPatchTestSupport.h"

#include "CDmxAddr.h"
#include "CDmxFixtureData.h"
#include "CFXLChannel.h"
#include "CFXLMode.h"
#include "CTrovaPro2DmxFixture.h"
#include "CTrovaPro2Project.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"
#include "QtKvlCore.h"
#include "TrovaPro2KvlCoreBuilder.h"
#include "UniverseBufferList.h"

using namespace ShowTest;

namespace {

const int engScnTestUniverses = 3;

// 16-bit pan and tilt, a dimmer, a white channel and red, green, blue.
std::unique_ptr<CFXLFixture> engScnTestHeadProfile()
{
    QList<CFXLChannel *> channels = DataTest::sixteenBitPair(1, 63);
    const QList<CFXLChannel *> tilt = DataTest::sixteenBitPair(2, 64);
    DataTest::pair(tilt.at(0), 2, tilt.at(1), 3);
    channels << tilt << channel(7, {preset(4, 0, 255, true)}) << channel(31, {preset(78, 0, 255)})
             << channel(25, {preset(65, 0, 255)}) << channel(26, {preset(66, 0, 255)})
             << channel(27, {preset(67, 0, 255)});
    auto fxl = DataTest::profile(channels);
    fxl->fileName = QStringLiteral("ScenePassHead.fxl2");
    return fxl;
}

// A project with three RGB pars, a moving head and a scene's records; the
// "scene" sets a colour, a level and a position on every beam of its
// fixtures, different at every tick.
struct EngScnTestRig
{
    std::unique_ptr<CFXLFixture> rgb;
    std::unique_ptr<CFXLFixture> head;
    std::unique_ptr<CTrovaPro2Project> project;
    CFixtureDataMap sceneA;
    CFixtureDataMap sceneB;
    CFixtureDataMap *scene = &sceneA;
    QList<CFixture *> sceneFixtures;
    std::unique_ptr<CFixture> removed;
    CFixture *parA = nullptr;
    CFixture *parB = nullptr;
    CFixture *spare = nullptr;
    CFixture *movingHead = nullptr;
    // A colour channel of the first par set on its output record after
    // the merge (the colour written is no longer the one the scene mixed).
    bool presetAfterMerge = false;
    // The tick clears both maps in one call, and merges and calculates in
    // one.
    bool joinedPasses = false;

    EngScnTestRig()
        : rgb(fixturedatatest::rgbProfileWithDimmerMode(QStringLiteral("ScenePassRgb.fxl2")))
        , head(engScnTestHeadProfile())
        , project(new CTrovaPro2Project)
    {
        project->setNumberOfUniverses(engScnTestUniverses);
        parA = patch(rgb.get(), 1, 1);
        parB = patch(rgb.get(), 4, 1);
        spare = patch(rgb.get(), 7, 2);
        movingHead = patch(head.get(), 20, 1);
        sceneFixtures = {parA, parB, movingHead};
    }
    ~EngScnTestRig()
    {
        CDmxFixtureData::deleteMap(sceneA);
        CDmxFixtureData::deleteMap(sceneB);
        project.reset();
    }

    CFixture *patch(CFXLFixture *fxl, int address, int universe)
    {
        CFixture *fixture = fixturedatatest::builder()->createFixture(fxl, 0);
        const CDmxAddr at{quint16(address), quint8(universe)};
        fixture->setAddress(&at);
        project->AddFixture(fixture);
        return fixture;
    }

    void advance(int tick)
    {
        float shade = 0.05f * float(tick);
        for (CFixture *fixture : qAsConst(sceneFixtures)) {
            CDmxFixtureData *data = CDmxFixtureData::getMapEntry(*scene, fixture);
            QKvlColor colour(1.0f - shade, 0.5f, shade, 1.0f);
            colour.setComponent(QKvlColor::White, 0.25f + shade / 2.0f);
            data->setColor(colour, -1);
            data->setIntensity(0.5f + shade / 2.0f, 0);
            data->setBeamPosition(QPointF(0.2 + shade / 4.0, 0.9 - shade / 3.0), -1);
            if (fixture == parA)
                data->setChannelValue(1, quint8(40 + tick));
            shade += 0.12f;
        }
    }

    void changeMode()
    {
        QVERIFY(rgb->setMode(1));
        for (CFixture *fixture : {parA, parB, spare}) {
            auto *dmx = dynamic_cast<CDmxFixture *>(fixture);
            QVERIFY(dmx);
            dmx->rebuildFromProfile();
        }
        QCOMPARE(parA->getNumberOfChannels(), 4);
        // Four channels from 1 would overlap the par at 4: move it on.
        const CDmxAddr away{10, 1};
        parB->setAddress(&away);
    }

    // One tick through the project's engine passes.
    void tickByPasses(int tick)
    {
        project->beginEngineTick();
        if (joinedPasses) {
            project->clearLiveAndSceneData(*scene);
        } else {
            project->clearLiveData();
            project->clearSceneData(*scene);
        }
        advance(tick);
        if (joinedPasses) {
            project->mergeSceneDataAndCalculateDmx(*scene);
        } else {
            project->mergeSceneData(*scene);
            afterMerge();
            project->applyFixturesForcedOn();
            project->CalculateDmx();
        }
        project->endEngineTick();
    }

    // The same tick through the map functions; the bytes are each record
    // written on its own.
    void tickByMaps(int tick, UniverseBufferList &bytes)
    {
        CDmxFixtureData::clearMap(project->getLiveDataMap());
        CDmxFixtureData::clearMap(*scene);
        advance(tick);
        CDmxFixtureData::mergeMap(project->getLiveDataMap(), *scene);
        afterMerge();
        project->applyFixturesForcedOn();
        bytes.resetChanged();
        CFixtureDataMap &live = project->getLiveDataMap();
        for (auto it = live.begin(); it != live.end(); ++it) {
            if (it.key() && it.value() && it.key()->isPatched() && it.key()->getKind() == 0)
                it.value()->writeDmx(bytes);
        }
    }

    void afterMerge()
    {
        if (presetAfterMerge)
            project->getLiveData(parA)->setChannelValue(0, 200);
    }

    // The edits made between two ticks, the same on both rigs.
    void edit(const QString &what)
    {
        if (what == QLatin1String("mode change behind the project")) {
            changeMode();
        } else if (what == QLatin1String("fixture patched during play")) {
            sceneFixtures.append(patch(rgb.get(), 30, 3));
        } else if (what == QLatin1String("record entered by the scene")) {
            sceneFixtures.append(spare);
        } else if (what == QLatin1String("scene records replaced")) {
            CDmxFixtureData::deleteMap(*scene);
        } else if (what == QLatin1String("fixture deleted")) {
            QVERIFY(project->DeleteFixture(parB));
            removed.reset(parB);
        } else if (what == QLatin1String("forced-on beams")) {
            project->SetFixturesForcedOn({movingHead->getBeams().value(0), spare->getBeams().value(0)});
        } else if (what == QLatin1String("colour channel set after the merge")) {
            presetAfterMerge = true;
        } else if (what == QLatin1String("another scene")) {
            scene = &sceneB;
        }
    }
};

// Two records of one fixture hold the same values (their presets belong to
// different but identical profiles).
QString engScnTestDifference(const CDmxFixtureData &a, const CDmxFixtureData &b)
{
    if (a.getNumberOfChannels() != b.getNumberOfChannels() || a.getNumberOfBeams() != b.getNumberOfBeams())
        return QStringLiteral("sizes %1/%2 against %3/%4")
            .arg(a.getNumberOfChannels())
            .arg(a.getNumberOfBeams())
            .arg(b.getNumberOfChannels())
            .arg(b.getNumberOfBeams());
    for (int c = 0; c < a.getNumberOfChannels(); ++c) {
        const CDmxFixtureData::PresetValue va = a.getPresetValue(c);
        const CDmxFixtureData::PresetValue vb = b.getPresetValue(c);
        if (bool(va.preset) != bool(vb.preset) || va.value != vb.value
            || a.getChannelDmxValue(c) != b.getChannelDmxValue(c))
            return QStringLiteral("channel %1").arg(c);
    }
    for (int j = 0; j < a.getNumberOfBeams(); ++j) {
        const CDmxFixtureData::BeamValues ba = a.getBeamValue(j);
        const CDmxFixtureData::BeamValues bb = b.getBeamValue(j);
        if (ba.dimmer != bb.dimmer || ba.pan != bb.pan || ba.tilt != bb.tilt || ba.iris != bb.iris
            || ba.shutter != bb.shutter)
            return QStringLiteral("beam %1 levels").arg(j);
        for (int k = 0; k < QKvlColor::ComponentCount; ++k) {
            if (ba.color.isComponentSet(k) != bb.color.isComponentSet(k)
                || ba.color.getComponent(k) != bb.color.getComponent(k))
                return QStringLiteral("beam %1 colour component %2").arg(j).arg(k);
        }
    }
    return QString();
}

// The fixtures of both rigs in patch order (the two rigs patch alike).
QList<CFixture *> engScnTestFixtures(EngScnTestRig &rig)
{
    QList<CFixture *> list{rig.parA, rig.parB, rig.spare, rig.movingHead};
    for (CFixture *fixture : qAsConst(rig.sceneFixtures)) {
        if (!list.contains(fixture))
            list.append(fixture);
    }
    return list;
}

void engScnTestCompare(EngScnTestRig &passes, EngScnTestRig &maps, const UniverseBufferList &bytes, int tick)
{
    for (int u = 0; u < engScnTestUniverses; ++u) {
        const QByteArray expected(reinterpret_cast<const char *>(bytes.buffer(u)), 512);
        const QByteArray actual(reinterpret_cast<const char *>(passes.project->getUniverseBuffer(u)), 512);
        QVERIFY2(actual == expected, qPrintable(QStringLiteral("tick %1, universe %2: %3 instead of %4")
                                                     .arg(tick)
                                                     .arg(u + 1)
                                                     .arg(QString::fromLatin1(actual.left(40).toHex(' ')))
                                                     .arg(QString::fromLatin1(expected.left(40).toHex(' ')))));
    }
    const QList<CFixture *> mine = engScnTestFixtures(passes);
    const QList<CFixture *> theirs = engScnTestFixtures(maps);
    QCOMPARE(mine.size(), theirs.size());
    QCOMPARE(passes.project->getLiveDataMap().size(), maps.project->getLiveDataMap().size());
    QCOMPARE(passes.scene->size(), maps.scene->size());
    for (int i = 0; i < mine.size(); ++i) {
        for (bool live : {true, false}) {
            const CFixtureDataMap &a = live ? passes.project->getLiveDataMap() : *passes.scene;
            const CFixtureDataMap &b = live ? maps.project->getLiveDataMap() : *maps.scene;
            const CDmxFixtureData *da = a.value(mine.at(i), nullptr);
            const CDmxFixtureData *db = b.value(theirs.at(i), nullptr);
            QCOMPARE(bool(da), bool(db));
            if (!da)
                continue;
            const QString difference = engScnTestDifference(*da, *db);
            QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("tick %1, fixture %2 (%3 records): %4")
                                                          .arg(tick)
                                                          .arg(i)
                                                          .arg(live ? QStringLiteral("live")
                                                                    : QStringLiteral("scene"))
                                                          .arg(difference)));
        }
    }
}

} // namespace

class TestEngineScenePasses : public QObject
{
    Q_OBJECT

    quint16 savedMax = 0;

private slots:
    void init()
    {
        savedMax = CShow::maxUniverse;
        CShow::maxUniverse = engScnTestUniverses;
    }
    void cleanup() { CShow::maxUniverse = savedMax; }

    void passesMatchTheMapsAcrossAnEdit_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("joinedPasses");
        for (const char *edit : {"nothing", "mode change behind the project", "fixture patched during play",
                                 "record entered by the scene", "scene records replaced", "fixture deleted",
                                 "forced-on beams", "colour channel set after the merge", "another scene"}) {
            QTest::newRow(edit) << QString::fromLatin1(edit) << false;
            // Nothing comes between the merge and the calculation there.
            if (qstrcmp(edit, "colour channel set after the merge") != 0)
                QTest::newRow(qPrintable(QStringLiteral("%1, joined passes").arg(QLatin1String(edit))))
                    << QString::fromLatin1(edit) << true;
        }
    }

    void passesMatchTheMapsAcrossAnEdit()
    {
        QFETCH(QString, edit);
        QFETCH(bool, joinedPasses);
        EngScnTestRig passes;
        EngScnTestRig maps;
        passes.joinedPasses = joinedPasses;
        UniverseBufferList bytes(512);
        bytes.resize(engScnTestUniverses);
        for (int tick = 0; tick < 5; ++tick) {
            if (tick == 2) {
                passes.edit(edit);
                maps.edit(edit);
                if (QTest::currentTestFailed())
                    return;
            }
            passes.tickByPasses(tick);
            maps.tickByMaps(tick, bytes);
            engScnTestCompare(passes, maps, bytes, tick);
            if (QTest::currentTestFailed())
                return;
        }
        // The scene lit what it set.
        QVERIFY(passes.project->getUniverseBuffer(0)[0] != 0);
    }

    void aSceneDroppingItsRecordsDuringATickGetsNewOnes()
    {
        // The scene's objects are handed out in the plan's order only while
        // the scene's map holds them.
        EngScnTestRig rig;
        rig.tickByPasses(0);
        rig.tickByPasses(1);
        rig.project->beginEngineTick();
        rig.project->clearLiveData();
        rig.project->clearSceneData(*rig.scene);
        CDmxFixtureData::deleteMap(*rig.scene);
        CDmxFixtureData *first = CDmxFixtureData::getMapEntry(*rig.scene, rig.parA);
        QCOMPARE(rig.scene->value(rig.parA, nullptr), first);
        CDmxFixtureData *second = CDmxFixtureData::getMapEntry(*rig.scene, rig.parB);
        QCOMPARE(rig.scene->value(rig.parB, nullptr), second);
        QCOMPARE(rig.scene->size(), 2);
        rig.project->endEngineTick();
    }

    void settersOutsideATickFollowAModeChange()
    {
        // A tick trusts the records it checked only while it runs: a mode
        // change after it is seen by the next setter.
        EngScnTestRig rig;
        rig.tickByPasses(0);
        CDmxFixtureData *record = rig.project->getLiveDataMap().value(rig.parA, nullptr);
        QVERIFY(record);
        QCOMPARE(record->getNumberOfChannels(), 3);
        QVERIFY(rig.rgb->setMode(1));
        dynamic_cast<CDmxFixture *>(rig.parA)->rebuildFromProfile();
        record->setIntensity(0.5f, 0);
        QCOMPARE(record->getNumberOfChannels(), 4);
        rig.rgb->setMode(0);
    }
};

QTEST_MAIN(TestEngineScenePasses)
#include "tst_enginescenepasses.moc"
