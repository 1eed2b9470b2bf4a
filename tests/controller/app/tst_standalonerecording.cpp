// DMX input of a simulated stand-alone controller recorded into a DMX-input
// block of the demo's scene: the controller's first port is an input (as
// the Outputs tab sets it) and stays one, the frames the hardware library
// delivers on its thread become recorded steps, and the second port, an
// output, is not recorded.
#include "DemoEngineTestSupport.h"

#include "CBlockRackWithDmxIn.h"
#include "CDmxFixtureData.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CFixtureBeamSelections.h"
#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSADeviceUniverse.h"
#include "CStepRecorded.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "QTimerLocker.h"
#include "QtKvlRecorderManager.h"
#include "QtKvlStandAloneManager.h"
#include "TrovaPro2OutputHost.h"

#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

namespace {

constexpr uint32_t kRecordingSerial = 6262;

// The demo's controller plugged and configured, its first port set to
// input, a new input timeline of the demo's scene holding a recorder block
// (device universe 0 into show universe 0, universe 1 not recorded), and a
// recorder armed for it on a clock the test moves.
class RecordingRig
{
public:
    explicit RecordingRig(demoenginetest::DemoEngine &demo) : engine(demo) {}
    ~RecordingRig()
    {
        recorder.setRack(nullptr);
        outputHost.setOutputManager(nullptr);
        engine.manager->setHost(engine.host);
    }

    bool setUp()
    {
        if (!TrovaPro2DemoProject::addStandAloneConfiguration(engine.project, QString::number(kRecordingSerial)))
            return false;
        controller = dynamic_cast<CSAControllerDevice *>(standAlone.currentConfig()->deviceAt(0));
        if (!controller || controller->universeAt(0)->type() != 1)
            return false;
        outputHost.setOutputManager(engine.manager);
        outputHost.setConfiguration(standAlone.currentConfig());
        sim = ferrolink::sim::plug(TrovaPro2DemoProject::controllerDevice(kRecordingSerial));
        engine.manager->setHost(&outputHost);
        if (!sim || !frlktest::enumerate())
            return false;
        engine.manager->onEndEnumeration();
        engine.manager->updateOutputs(nullptr);
        hardware = sim->libraryDevice();
        if (!engine.manager->openedDeviceList().contains(hardware))
            return false;
        controller->universeAt(0)->setType(0);
        outputHost.updateOutputs(controller);

        CTLScenario *scene = TrovaPro2DemoProject::demoScene(engine.project);
        auto *timeline = new CTimeLineArchi(scene, QStringLiteral("Input"));
        scene->insertTimeLine(timeline, -1);
        timeline->setDevice(controller->getUuid());
        timeline->setConfig(QStringLiteral("0=0|1=-1"));
        auto *block = new CTimeLineBlockArchi(timeline, 10);
        timeline->addBlock(block);
        rack = dynamic_cast<CBlockRackWithDmxIn *>(block->rack());
        if (!rack)
            return false;
        recorder.setHardware(&outputHost);
        recorder.setClock([this] { return now.load(); });
        recorder.setRack(rack);
        return recorder.computeForDevice(controller) && recorder.usedUniverses() == QList<int>{0}
               && !recorder.targetBeams().isEmpty();
    }

    // The controller receives these frames on its two ports at t ms.
    bool receive(int t, const std::vector<uint8_t> &first, const std::vector<uint8_t> &second)
    {
        now = t;
        return sim->injectDmxIn(0, first) && sim->injectDmxIn(1, second)
               && ferrolink::sim::waitForLibraryThreads(frlktest::kWaitMs);
    }

    demoenginetest::DemoEngine &engine;
    QtKvlStandAloneManager standAlone;
    CSAControllerDevice *controller = nullptr;
    TrovaPro2OutputHost outputHost;
    std::shared_ptr<ferrolink::sim::SimDevice> sim;
    Frlk_Device *hardware = nullptr;
    CBlockRackWithDmxIn *rack = nullptr;
    std::atomic<qint64> now{0};
    QtKvlRecorderManager recorder;
};

} // namespace

class tst_standalonerecording : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    QTemporaryDir dataHome;
    demoenginetest::DemoEngine engine;

private slots:
    void initTestCase() { qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit()); }
    void init() { QVERIFY(engine.setUp(dir, true)); }
    void cleanup() { engine.tearDown(); }

    void twoSecondsIntoABlock()
    {
        RecordingRig rig(engine);
        QVERIFY(rig.setUp());
        QtKvlRecorderManager &recorder = rig.recorder;
        CSAControllerDevice *controller = rig.controller;
        Frlk_DmxUniverse *input = engine.manager->dmxUniverse(rig.hardware, 0);
        QVERIFY(engine.manager->inputUniverseList().contains(input));
        QVERIFY(recorder.startRecording());
        QCOMPARE(controller->universeAt(0)->type(), 0);
        QCOMPARE(controller->universeAt(1)->type(), 1);

        // Two seconds: a new level every 200 ms, the same frame in between.
        for (int t = 0; t <= 2000; t += 40) {
            std::vector<uint8_t> frame(512, uint8_t(t / 200));
            frame[0] = 200;
            QVERIFY(rig.receive(t, frame, std::vector<uint8_t>(512, uint8_t(t / 40))));
        }
        recorder.stopRecording();
        // The input stays one.
        QCOMPARE(controller->universeAt(0)->type(), 0);
        QVERIFY(engine.manager->inputUniverseList().contains(input));

        const QList<CStepRecorded *> steps = recorder.generateSteps(0.0);
        QCOMPARE(steps.size(), 11);
        int total = 0;
        for (int i = 0; i < steps.size(); ++i) {
            QCOMPARE(steps[i]->config(), QList<int>{0});
            QCOMPARE(int(steps[i]->channelValue(1, 1)), 200);
            QCOMPARE(int(steps[i]->channelValue(1, 2)), i);
            total += steps[i]->getDuration().totalMsecs();
        }
        QCOMPARE(steps.first()->getWaitTime().totalMsecs(), 200);
        QCOMPARE(total, 2040);
        rig.rack->setSteps(steps);
        QCOMPARE(rig.rack->stepCount(), 11);
        const QString path = recorder.filePath();
        QVERIFY(QFile::exists(path));
        recorder.setRack(nullptr);
        QVERIFY(!QFile::exists(path));
    }

    // The controller sends its input every 40 ms; only changed frames reach
    // the recorder. The last state keeps its time until the stop: the block
    // lasts as long as the recording and plays the held frame to its end.
    void theLastStateHoldsUntilTheStop_data()
    {
        QTest::addColumn<QList<int>>("changes"); // ms at which the level rises
        QTest::addColumn<int>("stopAt");
        QTest::addColumn<QList<int>>("durations");
        QTest::newRow("steady for three seconds") << QList<int>{0} << 3000 << QList<int>{3000};
        QTest::newRow("a change, then steady") << QList<int>{0, 1000} << 3000 << QList<int>{1000, 2000};
        QTest::newRow("stopped in the change's tick") << QList<int>{0, 1000} << 1020 << QList<int>{1000, 40};
    }
    void theLastStateHoldsUntilTheStop()
    {
        QFETCH(QList<int>, changes);
        QFETCH(int, stopAt);
        QFETCH(QList<int>, durations);
        RecordingRig rig(engine);
        QVERIFY(rig.setUp());
        QtKvlRecorderManager &recorder = rig.recorder;
        QVERIFY(recorder.startRecording());
        // Level 40 from the start, 40 more at each change.
        const auto levelAt = [&changes](int t) {
            int level = 0;
            for (int c : changes)
                level += t >= c ? 40 : 0;
            return level;
        };
        const std::vector<uint8_t> other(512, 3);
        for (int t = 0; t <= stopAt; t += 40)
            QVERIFY(rig.receive(t, std::vector<uint8_t>(512, uint8_t(levelAt(t))), other));
        rig.now = stopAt;
        recorder.stopRecording();

        CFixtureBeamSelections selection;
        selection.addBeams(recorder.targetBeams());
        const QList<CStepRecorded *> steps = recorder.generateSteps(0.0);
        QCOMPARE(steps.size(), durations.size());
        for (int i = 0; i < steps.size(); ++i) {
            QCOMPARE(steps[i]->getDuration().totalMsecs(), durations[i]);
            QCOMPARE(int(steps[i]->channelValue(1, 1)), 40 * (i + 1));
        }
        {
            QTimerLocker lock(QStringLiteral("tst_standalonerecording"));
            rig.rack->setSelection(selection);
            rig.rack->setSteps(steps);
        }
        int total = 0;
        for (int d : durations)
            total += d;
        QCOMPARE(rig.rack->durationTime().totalMsecs(), total);
        // What the block plays: each level from its first tick to its last,
        // the last one to the block's end.
        CFixture *fixture = recorder.targetBeams().first()->getFixture();
        QVERIFY(fixture);
        int start = 0;
        for (int i = 0; i < durations.size(); ++i) {
            for (int tick : {start / 40, (start + durations[i]) / 40 - 1}) {
                const CDmxFixtureData played = rig.rack->fixtureDataAt(tick, fixture);
                QVERIFY(played.getNumberOfChannels() > 0);
                QCOMPARE(int(played.getChannelDmxValue(0)), 40 * (i + 1));
            }
            start += durations[i];
        }
    }

    // A port that is an input already (it feeds triggers) and receives a
    // steady frame before the recording starts: the recording still holds
    // that frame for as long as it ran.
    void aPortThatWasAnInputRecordsItsSteadyInput()
    {
        RecordingRig rig(engine);
        QVERIFY(rig.setUp());
        Frlk_DmxUniverse *input = engine.manager->dmxUniverse(rig.hardware, 0);
        QVERIFY(engine.manager->inputUniverseList().contains(input));
        const std::vector<uint8_t> steady(512, 40);
        const std::vector<uint8_t> other(512, 3);
        for (int t = -400; t < 0; t += 40)
            QVERIFY(rig.receive(t, steady, other));

        QtKvlRecorderManager &recorder = rig.recorder;
        QVERIFY(recorder.startRecording());
        for (int t = 0; t <= 3000; t += 40)
            QVERIFY(rig.receive(t, steady, other));
        rig.now = 3000;
        recorder.stopRecording();
        QVERIFY(engine.manager->inputUniverseList().contains(input));

        const QList<CStepRecorded *> steps = recorder.generateSteps(0.0);
        QCOMPARE(steps.size(), 1);
        QCOMPARE(steps.first()->getDuration().totalMsecs(), 3000);
        QCOMPARE(int(steps.first()->channelValue(1, 1)), 40);
        qDeleteAll(steps);
    }
};

QTEST_MAIN(tst_standalonerecording)
#include "tst_standalonerecording.moc"
