// A scene's tick inside the engine's passes gives a beam the writes of the
// beam before it when both start alike and meet the same blocks with the
// same rack colours, and stores the repeated colour from what the first
// colour write stored. The records and bytes are those of the same ticks
// run through the map functions, where every beam is evaluated and every
// setter checks its record: RGB pars whose colour effect repeats between
// neighbours, and what makes a beam take the evaluation again: the first
// beam, another colour (a saturated effect), a block that skips beams (the
// colour effect, or the level block whose colour every beam shares), a
// beam of another profile (heads and washes, pars among them), a record
// the scene enters during play, and a live colour or channel set after the
// merge over a repeated beam.

#include "FixtureDataTestSupport.h"
#include "CArea.h"
#include "CBlockRack.h"
#include "CBlockRackWithEffect.h"
#include "CDmxAddr.h"
#include "CDmxFixtureData.h"
#include "CEffect.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CFixtureBeamSelections.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTimeLineKeyPoint.h"
#include "CTrovaPro2DmxFixture.h"
#include "CTrovaPro2Project.h"
#include "TrovaPro2DemoProject.h"
#include "UniverseBufferList.h"

#include <QtTest>

#include <memory>

namespace {

// Enough pars for the effect's cells to repeat between neighbours.
const int beamRepeatsUniverses = 16;

// One demo project, ticked one way or the other.
struct BeamRepeatsRig
{
    std::unique_ptr<CTrovaPro2Project> project;
    CTLScenario *scene = nullptr;
    // A par left out of the scene's area until the edit.
    CFixture *late = nullptr;
    // Pars whose live data takes a colour (or a channel) after the merge.
    QList<CFixture *> overridden;
    QList<CFixture *> overriddenChannel;

    bool make(const QString &show)
    {
        TrovaPro2DemoProject::Layout layout;
        layout.universes = beamRepeatsUniverses;
        layout.rgbPars = !show.startsWith(QLatin1String("heads"));
        layout.fixtures = layout.rgbPars ? beamRepeatsUniverses * TrovaPro2DemoProject::MaxParsPerUniverse : 16;
        // Room for the washes at the end of the last universe.
        if (show == QLatin1String("pars among heads and washes"))
            layout.fixtures = beamRepeatsUniverses * 130;
        project.reset(TrovaPro2DemoProject::create(layout));
        scene = project ? TrovaPro2DemoProject::demoScene(project.get()) : nullptr;
        if (!scene)
            return false;
        CTimeLineBlockArchi *colour = block(0);
        if (!colour || !colour->rack())
            return false;
        const QList<CFixture *> fixtures = scene->area()->getFixtures().toList();
        if (show == QLatin1String("pars, saturated colour")) {
            CTimeLineAutomationArchi *line = colour->automationOfKind(2);
            if (!line)
                return false;
            line->insertKeyPoint(CTimeLineKeyPoint(0.2f, 0.0f, 0));
            line->insertKeyPoint(CTimeLineKeyPoint(0.8f, 4000.0f, 0));
            colour->invalidateAutomationCache();
        } else if (show == QLatin1String("pars, colour block skipping beams")) {
            // Every third beam without the colour effect, two runs of three
            // without it at the start.
            QList<CFixtureBeam *> kept;
            const QList<CFixtureBeam *> beams = scene->area()->getBeams();
            for (int b = 0; b < beams.size(); ++b) {
                if (b % 3 != 2 && !(b >= 6 && b < 12))
                    kept << beams.at(b);
            }
            colour->rack()->setSelection(CFixtureBeamSelections(kept));
            colour->rack()->update();
            scene->initialiseRacks();
        } else if (show == QLatin1String("pars, level block skipping beams")) {
            // Every fifth beam and a run of four without the level block.
            CTimeLineBlockArchi *level = block(2);
            if (!level || !level->rack())
                return false;
            QList<CFixtureBeam *> kept;
            const QList<CFixtureBeam *> beams = scene->area()->getBeams();
            for (int b = 0; b < beams.size(); ++b) {
                if (b % 5 != 4 && !(b >= 30 && b < 34))
                    kept << beams.at(b);
            }
            level->rack()->setSelection(CFixtureBeamSelections(kept));
            level->rack()->update();
            scene->initialiseRacks();
        } else if (show == QLatin1String("pars among heads and washes")) {
            // Heads and washes patched after the pars and put between them
            // in the area: a par's neighbour is a head or a wash now and
            // then (a head moves under the level block, a wash does not).
            const QList<CFixture *> pars = fixtures;
            TrovaPro2DemoProject::Layout others;
            others.universes = 1;
            others.fixtures = 2;
            std::unique_ptr<CTrovaPro2Project> donor(TrovaPro2DemoProject::create(others));
            const QList<CFixture *> kinds = donor ? donor->getFixtures()->toList() : QList<CFixture *>();
            if (kinds.size() != 2)
                return false;
            for (CFixture *f : pars)
                scene->area()->removeFixture(f);
            int address = 400;
            const int stride = pars.size() / 8;
            for (int k = 0; k < pars.size(); ++k) {
                scene->area()->addFixture(pars.at(k));
                if (k % stride == 3 || k % stride == 9) {
                    auto *added = new CTrovaPro2DmxFixture(kinds.at(k % stride == 3 ? 0 : 1)->getFXLFixture());
                    const CDmxAddr at{quint16(address), quint8(beamRepeatsUniverses)};
                    address += added->getNumberOfChannels();
                    added->setAddress(&at);
                    project->AddFixture(added);
                    added->setArea(scene->area());
                    scene->area()->addFixture(added);
                }
            }
            for (int t = 0; t < 3; ++t) {
                if (CTimeLineBlockArchi *b = block(t)) {
                    b->rack()->setSelection(CFixtureBeamSelections(scene->area()->getBeams()));
                    b->rack()->update();
                }
            }
            scene->initialiseRacks();
        } else if (show == QLatin1String("pars, record entered during play")) {
            late = fixtures.value(20);
            scene->area()->removeFixture(late);
            scene->initialiseRacks();
        } else if (show == QLatin1String("pars, live colour and channel after the merge")) {
            for (int k = 0; k < fixtures.size(); ++k) {
                if (k % 5 == 1)
                    overridden << fixtures.at(k);
                else if (k % 7 == 2)
                    overriddenChannel << fixtures.at(k);
            }
        }
        // Tables changed by a new selection are computed before the ticks.
        for (int t = 0; t < scene->timeLineCount(); ++t) {
            CTimeLineBlockArchi *b = block(t);
            auto *rack = b ? dynamic_cast<CBlockRackWithEffect *>(b->rack()) : nullptr;
            if (rack && rack->effect()) {
                rack->effect()->computation().waitForFinished();
                if (!rack->effect()->isComputed())
                    return false;
            }
        }
        return true;
    }

    CTimeLineBlockArchi *block(int timeLine) const
    {
        CTimeLineArchi *line = scene->timeLine(timeLine);
        return line ? static_cast<CTimeLineBlockArchi *>(line->getBlockAtMsecs(0)) : nullptr;
    }

    // Between two ticks, the same on both rigs.
    void edit()
    {
        if (late) {
            // Back in the area before the fixture after it.
            QList<CFixture *> after = scene->area()->getFixtures().toList().mid(20);
            for (CFixture *f : after)
                scene->area()->removeFixture(f);
            scene->area()->addFixture(late);
            for (CFixture *f : after)
                scene->area()->addFixture(f);
            scene->initialiseRacks();
            late = nullptr;
        }
    }

    void afterMerge()
    {
        for (CFixture *f : qAsConst(overridden))
            project->getLiveData(f)->setColor(QKvlColor(0.25f, 0.5f, 0.75f, 1.0f), 0);
        for (CFixture *f : qAsConst(overriddenChannel))
            project->getLiveData(f)->setChannelValue(1, 77);
    }

    // One tick as the engine runs it.
    void tickByPasses(int tick)
    {
        CFixtureDataMap &records = scene->getFixtureDatas();
        project->beginEngineTick();
        project->clearLiveAndSceneData(records);
        scene->setCurrentTime(KVLTime(tick));
        scene->compute();
        if (!overridden.isEmpty() || !overriddenChannel.isEmpty()) {
            project->mergeSceneData(records);
            afterMerge();
            project->CalculateDmx();
        } else {
            project->mergeSceneDataAndCalculateDmx(records);
        }
        project->endEngineTick();
    }

    // The same tick through the map functions, each record written on its
    // own into bytes.
    void tickByMaps(int tick, UniverseBufferList &bytes)
    {
        CFixtureDataMap &records = scene->getFixtureDatas();
        CFixtureDataMap &live = project->getLiveDataMap();
        CDmxFixtureData::clearMap(live);
        CDmxFixtureData::clearMap(records);
        scene->setCurrentTime(KVLTime(tick));
        scene->compute();
        CDmxFixtureData::mergeMap(live, records);
        afterMerge();
        bytes.resetChanged();
        for (int u = 0; u < beamRepeatsUniverses; ++u)
            std::fill(bytes.buffer(u), bytes.buffer(u) + 512, quint8(0));
        for (auto it = live.begin(); it != live.end(); ++it) {
            if (it.key() && it.value() && it.key()->isPatched() && it.key()->getKind() == 0)
                it.value()->writeDmx(bytes);
        }
    }
};

} // namespace

class TestSceneBeamRepeats : public QObject
{
    Q_OBJECT

    DataTest::MaxUniverseSetting maxUniverse;

private slots:
    void init() { maxUniverse.set(beamRepeatsUniverses); }
    void cleanup() { maxUniverse.restore(); }

    void passesMatchTheMaps_data()
    {
        QTest::addColumn<QString>("show");
        // Whether some beam of the last tick takes its neighbour's writes.
        QTest::addColumn<bool>("repeats");
        QTest::newRow("pars") << QStringLiteral("pars") << true;
        QTest::newRow("pars, saturated colour") << QStringLiteral("pars, saturated colour") << true;
        QTest::newRow("pars, colour block skipping beams") << QStringLiteral("pars, colour block skipping beams")
                                                           << true;
        QTest::newRow("pars, level block skipping beams") << QStringLiteral("pars, level block skipping beams")
                                                          << true;
        QTest::newRow("pars among heads and washes") << QStringLiteral("pars among heads and washes") << true;
        QTest::newRow("pars, record entered during play") << QStringLiteral("pars, record entered during play")
                                                          << true;
        QTest::newRow("pars, live colour and channel after the merge")
            << QStringLiteral("pars, live colour and channel after the merge") << true;
        // Heads move and alternate with washes: no beam repeats another.
        QTest::newRow("heads and washes") << QStringLiteral("heads and washes") << false;
    }

    void passesMatchTheMaps()
    {
        QFETCH(QString, show);
        QFETCH(bool, repeats);
        BeamRepeatsRig passes;
        BeamRepeatsRig maps;
        QVERIFY(passes.make(show));
        QVERIFY(maps.make(show));
        UniverseBufferList bytes(512);
        bytes.resize(beamRepeatsUniverses);
        const QList<int> ticks{0, 1, 2, 13, 64, 111, 124, 130, 201, 202};
        int repeated = 0;
        for (int k = 0; k < ticks.size(); ++k) {
            const int tick = ticks.at(k);
            if (k == 4) {
                passes.edit();
                maps.edit();
            }
            passes.tickByPasses(tick);
            maps.tickByMaps(tick, bytes);
            repeated = passes.scene->repeatedBeams();
            // The maps' tick evaluates every beam.
            QCOMPARE(maps.scene->repeatedBeams(), 0);
            for (int u = 0; u < beamRepeatsUniverses; ++u) {
                const QByteArray expected(reinterpret_cast<const char *>(bytes.buffer(u)), 512);
                const QByteArray actual(reinterpret_cast<const char *>(passes.project->getUniverseBuffer(u)), 512);
                int at = 0;
                while (at < 512 && actual.at(at) == expected.at(at))
                    ++at;
                QVERIFY2(actual == expected, qPrintable(QStringLiteral("tick %1, universe %2, channel %3: %4 instead of %5")
                                                            .arg(tick)
                                                            .arg(u + 1)
                                                            .arg(at + 1)
                                                            .arg(QString::fromLatin1(actual.mid(at, 12).toHex(' ')))
                                                            .arg(QString::fromLatin1(expected.mid(at, 12).toHex(' ')))));
            }
            const QList<CFixture *> mine = passes.scene->area()->getFixtures().toList();
            const QList<CFixture *> theirs = maps.scene->area()->getFixtures().toList();
            QCOMPARE(mine.size(), theirs.size());
            QCOMPARE(passes.scene->getFixtureDatas().size(), maps.scene->getFixtureDatas().size());
            for (int i = 0; i < mine.size(); ++i) {
                for (bool live : {false, true}) {
                    const CFixtureDataMap &a =
                        live ? passes.project->getLiveDataMap() : passes.scene->getFixtureDatas();
                    const CFixtureDataMap &b = live ? maps.project->getLiveDataMap() : maps.scene->getFixtureDatas();
                    const CDmxFixtureData *da = a.value(mine.at(i), nullptr);
                    const CDmxFixtureData *db = b.value(theirs.at(i), nullptr);
                    QCOMPARE(bool(da), bool(db));
                    if (!da)
                        continue;
                    const QString difference = fixturedatatest::difference(*da, *db);
                    QVERIFY2(difference.isEmpty(),
                             qPrintable(QStringLiteral("tick %1, fixture %2 (%3): %4")
                                            .arg(tick)
                                            .arg(i)
                                            .arg(live ? QStringLiteral("live") : QStringLiteral("scene"))
                                            .arg(difference)));
                }
            }
        }
        QCOMPARE(repeated > 0, repeats);
        // The scene lit its beams.
        QVERIFY(QByteArray(reinterpret_cast<const char *>(passes.project->getUniverseBuffer(0)), 512).count('\0')
                < 512);
    }
};

QTEST_MAIN(TestSceneBeamRepeats)
#include "tst_scenebeamrepeats.moc"
