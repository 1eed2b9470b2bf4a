// The demo's DALI part as a user meets it: its simulated DALI interface,
// its patched gear and group, and its DALI scene of On, Dimmer and Color
// blocks. Played, the scene's commands reach the simulated gear on the bus
// as the presets make them, one action every 40 ms and each frame in its
// DALI line time, in block and target order; the DALI log lists what was
// sent. The stand-alone simulation playing the scene sends the same.

#include "DemoEngineTestSupport.h"

#include "CBlockRackWithDALI.h"
#include "CDaliAction.h"
#include "CDaliFixture.h"
#include "CDaliGroup.h"
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSceneArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTrovaPro2Project.h"
#include "QTimerLocker.h"
#include "QtKvlGearwick.h"
#include "QtKvlStandAloneManager.h"
#include "TrovaPro2.h"
#include "TrovaPro2DemoProject.h"

#include <QtTest>

#include <chrono>

namespace {

// RECALL MAX LEVEL to the bus; DAPC 128 to group 0; for each colour gear
// (short addresses 2 and 3): DTR0-2 = 254, 120, 0, ENABLE DEVICE TYPE 8,
// SET TEMPORARY RGB DIMLEVEL, ENABLE DEVICE TYPE 8, ACTIVATE. Each
// device-type 8 command follows one enable: the preset's.
QStringList sceneFrames()
{
    const QStringList colour2{"A3FE", "C378", "C500", "C108", "05EB", "C108", "05E2"};
    const QStringList colour3{"A3FE", "C378", "C500", "C108", "07EB", "C108", "07E2"};
    return QStringList({"FF05", "8080"}) + colour2 + colour3;
}


} // namespace

class TestDemoDaliScene : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    demoenginetest::DemoEngine engine;
    std::unique_ptr<QtKvlGearwick> gearwick;
    std::shared_ptr<ferrolink::sim::SimDevice> sim;

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        QVERIFY(engine.setUp(dir, true));
        gearwick = std::make_unique<QtKvlGearwick>();
        QVERIFY(TrovaPro2DemoProject::addDali(engine.project));
        sim = demoenginetest::plugDemoDali(engine.host, engine.manager);
        QVERIFY(sim);
    }
    void cleanup()
    {
        gearwick.reset();
        sim.reset();
        engine.tearDown();
    }

    void thePatchAndTheScene()
    {
        CTrovaPro2Project *project = engine.project;
        QCOMPARE(project->getDaliFixtures().size(), TrovaPro2DemoProject::DaliGear);
        QCOMPARE(project->getDaliFixtures().at(2)->getDaliAddress().toString(), QStringLiteral("1:2"));
        CSceneArchi *scene = TrovaPro2DemoProject::daliScene(project);
        QVERIFY(scene);
        // A timeline scene: the timeline editor shows and plays it.
        QCOMPARE(scene->kind(), 0u);
        QCOMPARE(scene->getDuration().toTicks(), TrovaPro2DemoProject::DaliLengthTicks);
        QStringList blocks;
        for (CTimeLineBlockArchi *block : scene->daliBlocks()) {
            auto *rack = dynamic_cast<CBlockRackWithDALI *>(block->rack());
            QVERIFY(rack && rack->action());
            blocks << QString::number(block->startTime().toTicks()) + QLatin1Char(' ') + block->name() +
                          QLatin1Char('=') + rack->action()->presetName() + QLatin1Char(' ') +
                          daliTargetsText(rack->targets());
        }
        QCOMPARE(blocks, QStringList({"0 On=On Broadcast (Bus 1)", "25 Dimmer=Dimmer Group: DALI LEDs",
                                      "50 Color=Color Gear: #3.DALI Colour 1, Gear: #4.DALI Colour 2"}));
    }

    void playedTheCommandsReachTheGear()
    {
        CSceneArchi *scene = TrovaPro2DemoProject::daliScene(engine.project);
        QVERIFY(scene);
        std::shared_ptr<ferrolink::sim::SimDaliBus> bus = sim->daliBus(0);
        QVERIFY(bus);
        bus->clearFrames();
        {
            QTimerLocker lock(QStringLiteral("test demo DALI scene"));
            engine.project->startScene(scene);
            // Once through the blocks (the scene is 75 ticks long).
            for (int tick = 0; tick < 60; ++tick)
                TrovaPro2::processTask();
        }
        QVERIFY(engine.manager->waitForDaliQueue(frlktest::kWaitMs));

        QCOMPARE(demoenginetest::daliFrameTexts(*bus), sceneFrames());
        const int colourFrames = 7;

        // One action every 40 ms at the most: the first frames of the four
        // actions lie at least that far apart.
        const std::vector<ferrolink::sim::SimDaliFrame> timed = bus->frames();
        const size_t firsts[] = {0, 1, 2, 2 + size_t(colourFrames)};
        for (size_t i = 1; i < 4; ++i) {
            const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(timed.at(firsts[i]).time -
                                                                                   timed.at(firsts[i - 1]).time);
            QVERIFY2(gap.count() >= 39, qPrintable(QString::number(gap.count())));
        }

        // The demo's line runs at DALI speed: within an action each frame
        // starts a command's line time after the one before.
        const std::chrono::nanoseconds command =
            ferrolink::sim::SimDaliBus::forwardFrameTime(16) + ferrolink::sim::SimDaliBus::afterForwardSettlingTime;
        for (size_t i = 3; i < 2 + size_t(colourFrames); ++i)
            QVERIFY(timed.at(i).lineStart - timed.at(i - 1).lineStart >= command);

        QCOMPARE(int(bus->gear(0).actualLevel), TrovaPro2DemoProject::DaliLevel);
        QCOMPARE(int(bus->gear(1).actualLevel), TrovaPro2DemoProject::DaliLevel);
        for (size_t g = 2; g < 4; ++g) {
            QCOMPARE(int(bus->gear(g).actualLevel), 254);
            QCOMPARE(int(bus->gear(g).actualColour.rgbwaf[0]), 254);
            QCOMPARE(int(bus->gear(g).actualColour.rgbwaf[1]), 120);
            QCOMPARE(int(bus->gear(g).actualColour.rgbwaf[2]), 0);
        }

        // The log lists the commands as they went out, one line a frame.
        const QStringList log = gearwick->logLines();
        QCOMPARE(log.size(), 2 + 2 * 7);
        QVERIFY2(log.at(0).endsWith(QLatin1String(" : BROADCAST BUS(1) - RECALL_MAX_LEVEL(0)")), qPrintable(log.at(0)));
        QVERIFY2(log.at(1).endsWith(QLatin1String(" : DALI LEDs (1:0) - DAPC(128)")), qPrintable(log.at(1)));
        QVERIFY2(log.at(2).endsWith(QLatin1String(" : DALI Colour 1 (1:2) - DTR0(254)")), qPrintable(log.at(2)));
        QVERIFY2(log.at(15).endsWith(QLatin1String(" : DALI Colour 2 (1:3) - ACTIVATE (DT8)(0)")),
                 qPrintable(log.at(15)));
    }

    // A stand-alone controller's page plays the scene in the simulator:
    // the engine tick sends its blocks as the editor does.
    void simulatedTheCommandsReachTheGear()
    {
        QtKvlStandAloneManager standAlone;
        standAlone.clearConfigurations();
        CSAConfig *config = standAlone.newConfig(QStringLiteral("C"), -1);
        standAlone.setCurrentConfig(config);
        auto *controller = new CSAControllerDevice(nullptr, QStringLiteral("Ctl"), QString());
        standAlone.insertDeviceIntoConfig(config, controller, -1);
        auto *page = new CSADevicePage(nullptr, QStringLiteral("P"), 0);
        standAlone.insertPageIntoDevice(controller, page, -1);
        CSceneArchi *scene = TrovaPro2DemoProject::daliScene(engine.project);
        QVERIFY(scene);
        auto *entry = new CSAConfigScene(scene, int(scene->kind()));
        QVERIFY(standAlone.addSceneToPage(entry, page, -1));
        std::shared_ptr<ferrolink::sim::SimDaliBus> bus = sim->daliBus(0);
        QVERIFY(bus);
        bus->clearFrames();
        engine.window->setViewMode(QTrovaPro2MainWindow::SimulatorMode);
        standAlone.addPlayingScene(entry, true);
        QList<int> firing;
        {
            QTimerLocker lock(QStringLiteral("test simulated DALI scene"));
            for (int tick = 0; tick < 60; ++tick) {
                TrovaPro2::processTask();
                if (!engine.project->getDaliBlocks().isEmpty())
                    firing << tick;
            }
        }
        QVERIFY(engine.manager->waitForDaliQueue(frlktest::kWaitMs));
        // The blocks start at 0, 1 s and 2 s of the scene.
        QCOMPARE(firing, (QList<int>{0, TrovaPro2DemoProject::DaliStepTicks, 2 * TrovaPro2DemoProject::DaliStepTicks}));
        QCOMPARE(demoenginetest::daliFrameTexts(*bus), sceneFrames());
        engine.window->setViewMode(QTrovaPro2MainWindow::EditorMode);
    }
};

QTEST_MAIN(TestDemoDaliScene)
#include "tst_demodaliscene.moc"
