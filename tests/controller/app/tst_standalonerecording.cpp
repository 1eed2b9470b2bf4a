// DMX input of a simulated stand-alone controller recorded into a DMX-input
// block of the demo's scene: the controller's ports turn into inputs while
// the recording runs, the frames the hardware library delivers on its thread
// become recorded steps, and the ports are outputs again afterwards.
#include "DemoEngineTestSupport.h"

#include "CBlockRackWithDmxIn.h"
#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSADeviceUniverse.h"
#include "CStepRecorded.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "QtKvlRecorderManager.h"
#include "QtKvlStandAloneManager.h"
#include "TrovaPro2OutputHost.h"

#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

namespace {

constexpr uint32_t kRecordingSerial = 6262;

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
        QtKvlStandAloneManager standAlone;
        QVERIFY(TrovaPro2DemoProject::addStandAloneConfiguration(engine.project, QString::number(kRecordingSerial)));
        auto *controller = dynamic_cast<CSAControllerDevice *>(standAlone.currentConfig()->deviceAt(0));
        QVERIFY(controller);
        QCOMPARE(controller->universeAt(0)->type(), 1);
        TrovaPro2OutputHost outputHost;
        outputHost.setOutputManager(engine.manager);
        outputHost.setConfiguration(standAlone.currentConfig());
        auto sim = ferrolink::sim::plug(TrovaPro2DemoProject::controllerDevice(kRecordingSerial));
        engine.manager->setHost(&outputHost);
        QVERIFY(frlktest::enumerate());
        engine.manager->onEndEnumeration();
        engine.manager->updateOutputs(nullptr);
        Frlk_Device *hardware = sim->libraryDevice();
        QVERIFY(engine.manager->openedDeviceList().contains(hardware));

        // The recorder's block on a new timeline of the demo's scene: device
        // universe 0 into show universe 0, universe 1 not recorded.
        CTLScenario *scene = TrovaPro2DemoProject::demoScene(engine.project);
        auto *timeline = new CTimeLineArchi(scene, QStringLiteral("Input"));
        scene->insertTimeLine(timeline, -1);
        timeline->setDevice(controller->getUuid());
        timeline->setConfig(QStringLiteral("0=0|1=-1"));
        auto *block = new CTimeLineBlockArchi(timeline, 10);
        timeline->addBlock(block);
        auto *rack = dynamic_cast<CBlockRackWithDmxIn *>(block->rack());
        QVERIFY(rack);

        std::atomic<qint64> now{0};
        QtKvlRecorderManager recorder;
        recorder.setHardware(&outputHost);
        recorder.setClock([&now] { return now.load(); });
        recorder.setRack(rack);
        QVERIFY(recorder.computeForDevice(controller));
        QCOMPARE(recorder.usedUniverses(), QList<int>{0});
        QVERIFY(!recorder.targetBeams().isEmpty());
        QVERIFY(recorder.startRecording());
        Frlk_DmxUniverse *input = engine.manager->dmxUniverse(hardware, 0);
        QVERIFY(engine.manager->inputUniverseList().contains(input));
        QCOMPARE(controller->universeAt(0)->type(), 0);

        // Two seconds: a new level every 200 ms, the same frame in between.
        for (int t = 0; t <= 2000; t += 40) {
            now = t;
            std::vector<uint8_t> frame(512, uint8_t(t / 200));
            frame[0] = 200;
            QVERIFY(sim->injectDmxIn(0, frame));
            QVERIFY(sim->injectDmxIn(1, std::vector<uint8_t>(512, uint8_t(t / 40))));
            QVERIFY(ferrolink::sim::waitForLibraryThreads(frlktest::kWaitMs));
        }
        recorder.stopRecording();
        QCOMPARE(controller->universeAt(0)->type(), 1);
        QVERIFY(!engine.manager->inputUniverseList().contains(input));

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
        rack->setSteps(steps);
        QCOMPARE(rack->stepCount(), 11);
        const QString path = recorder.filePath();
        QVERIFY(QFile::exists(path));
        recorder.setRack(nullptr);
        QVERIFY(!QFile::exists(path));

        outputHost.setOutputManager(nullptr);
        engine.manager->setHost(engine.host);
    }
};

QTEST_MAIN(tst_standalonerecording)
#include "tst_standalonerecording.moc"
