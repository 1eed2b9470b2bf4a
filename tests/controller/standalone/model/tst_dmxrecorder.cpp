/*
 * Drives a DMX recorder through whole recordings without real hardware and checks what it writes
 * and what steps it builds. A fake hardware hands out addresses as universe identities, and feed()
 * sets the test clock before passing a frame under such an address, so times are exact. Tests arm
 * the recorder with a port mapping and a device, start it, feed frames and stop it. They then read
 * the step file directly or turn it into steps. Expected times rest on a tick of 40 ms, counted
 * from the first frame.
 */
#include "CSAControllerDevice.h"
#include "CSADeviceUniverse.h"
#include "CShow.h"
#include "CStepRecorded.h"
#include "CTimeLine.h"
#include "ISARecorderHardware.h"
#include "ISARecorderRack.h"
#include "QtKvlRecorderManager.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Hardware with n input universes (identity keys only) that counts the
// routing rebuilds and the port directions it saw.
class RecorderTestHardware : public ISARecorderHardware
{
public:
    // The parentheses matter: they ask the vector for that many elements, where braces would make
    // one element holding the number.
    explicit RecorderTestHardware(int universes)
        : keys(size_t(universes))
    {
    }
    // The fake serves as its own device handle, so any non-null answer means connected, and
    // clearing the flag gives the null that the recorder must report.
    void *hardwareDevice(const CSADevice *) override { return connected ? this : nullptr; }
    // A count of -1 stands for a device without an interface, which differs from an interface with
    // no universes.
    int dmxUniverseCount(void *) override { return hasInterface ? int(keys.size()) : -1; }
    const void *dmxUniverse(void *, int index) override
    {
        // An index out of range gives null; a valid one gives the address of its element, and only
        // that address identifies the universe, not the byte stored there.
        return index >= 0 && index < int(keys.size()) ? &keys[size_t(index)] : nullptr;
    }
    void updateOutputs(const CSADevice *device) override
    {
        // Keeps one text for each call, the port types joined by commas, such as "0,1". A
        // recording must leave the list empty, so one entry already shows a rebuild.
        QStringList types;
        for (int i = 0; i < device->universeCount(true); ++i)
            types << QString::number(device->universeAt(i)->type());
        routings << types.join(QLatin1Char(','));
    }
    const void *key(int index) const { return &keys[size_t(index)]; }

    // Sized once and never resized, because the element addresses serve as identities and a
    // reallocation would change them.
    std::vector<char> keys;
    bool connected = true;
    bool hasInterface = true;
    QStringList routings;
};

// Has just what the recorder asks of a rack. The time line is a member handed out by address, so
// the rack must outlive its use by the recorder.
class RecorderTestRack : public ISARecorderRack
{
public:
    QString recorderTypeName() const override { return QStringLiteral("Recorder"); }
    const CTimeLine *recorderTimeLine() const override { return &timeline; }
    QList<CFixtureBeam *> recorderBeams() const override { return {}; }
    CTimeLine timeline;
};

// A controller whose DMX ports have these directions and targets.
std::unique_ptr<CSAControllerDevice> recorderDevice(const QList<int> &types, const QList<int> &targets = {})
{
    auto device = std::make_unique<CSAControllerDevice>(nullptr, QStringLiteral("In"), QString());
    // A port without a given target takes its own index: with no targets, ports 0 and 1 aim at
    // universes 0 and 1.
    for (int i = 0; i < types.size(); ++i)
        device->insertUniverse(new CSADeviceUniverse(i, types.at(i), CSADeviceUniverse::Dmx, targets.value(i, i)), -1);
    return device;
}

// The universe of port i in a mapping text "0=a|1=b|...".
int recorderMappedTarget(const QString &config, int i)
{
    // Splits at "|" and reads the number after "=": port 2 of "0=4|1=1|2=3" gives 3. A missing
    // entry reads as 0, not as -1 for none, so the mapping has to list each port asked for.
    return config.split(QLatin1Char('|')).value(i).section(QLatin1Char('='), 1).toInt();
}

QByteArray filled(int size, char value)
{
    return QByteArray(size, value);
}

// The records of the step file: tick and universe count of each.
QList<QPair<qint64, int>> stepFileRecords(const QString &path)
{
    // A file that cannot be opened yields an empty list, the same result as an empty file.
    QList<QPair<qint64, int>> records;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return records;
    QDataStream stream(&file);
    while (!stream.atEnd()) {
        qint64 tick = 0;
        quint8 count = 0;
        stream >> tick >> count;
        // Each universe takes 512 bytes, so a record of 8 universes is 8 + 1 + 4096 = 4105 bytes.
        // A closing record has a count of 0 and skips nothing.
        stream.skipRawData(count * 512);
        records << qMakePair(tick, int(count));
    }
    return records;
}

} // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each of them and
// each data row, so no recorder, rack or hardware carries over.
class tst_dmxrecorder : public QObject
{
    Q_OBJECT

    qint64 now = 0;
    // Deletes its folder when the test object goes, so it spans all tests while the objects below
    // are made anew for each.
    QTemporaryDir dataHome;
    std::unique_ptr<RecorderTestHardware> hardware;
    std::unique_ptr<RecorderTestRack> rack;
    // Holds plain pointers to the hardware and the rack. Declared last, it is also destroyed
    // first.
    std::unique_ptr<QtKvlRecorderManager> recorder;

    void feed(int universe, const QByteArray &bytes, qint64 atMsecs)
    {
        // The clock moves before the frame goes in, because the recorder reads the time through
        // it. It stays there, so a stop right after a feed happens at the time of that frame.
        now = atMsecs;
        recorder->onDmxInput(hardware->key(universe), reinterpret_cast<const unsigned char *>(bytes.constData()),
                             bytes.size());
    }

    bool arm(CSAControllerDevice *device, const QString &config = QString())
    {
        // The mapping text has to be in the time line before the device is computed, since the
        // used universes come out of that step.
        rack->timeline.setConfig(config);
        recorder->setRack(rack.get());
        return recorder->computeForDevice(device);
    }

private slots:
    void initTestCase()
    {
        // The step file goes to a data folder of this run alone.
        QVERIFY(dataHome.isValid());
        // QStandardPaths takes the data location from this variable on Linux, so it is set before
        // the first recorder exists.
        qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    }
    void init()
    {
        // A static value shared by all tests. Setting it here also repairs it after a test that
        // changed it and left early at a failed check.
        CShow::maxUniverse = 8;
        now = 0;
        hardware = std::make_unique<RecorderTestHardware>(2);
        rack = std::make_unique<RecorderTestRack>();
        recorder = std::make_unique<QtKvlRecorderManager>();
        recorder->setHardware(hardware.get());
        // The lambda reads the member at each call, so a test moves time just by assigning to it.
        recorder->setClock([this] { return now; });
    }
    void cleanup()
    {
        // The recorder goes first, while the rack and hardware it points to still exist.
        recorder.reset();
        rack.reset();
        hardware.reset();
    }

    void mapping_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QList<int>>("targets");
        QTest::addColumn<QStringList>("expected");
        // Port 0 comes out as 0 although the device aims it at 4, while port 1, which has no
        // entry, falls back to the device's 5.
        QTest::newRow("empty text") << QString() << QList<int>{4, 5} << QStringList{"0=0", "1=5"};
        QTest::newRow("plain entries") << "0=2|1=-1" << QList<int>{4, 5} << QStringList{"0=2", "1=-1"};
        QTest::newRow("entry without =") << "0=0|1=1|2=2|3" << QList<int>{0, 1, 2, 3} << QStringList{"0=0", "1=1", "2=2", "3=3"};
        QTest::newRow("not numbers") << "a=b" << QList<int>{7} << QStringList{"0=0"};
        // The device has one port, yet the entries for 1 and 9 are kept, so a mapping made for a
        // larger device survives a smaller one.
        QTest::newRow("entries beyond stay") << "0=1|1=1|9=9" << QList<int>{0} << QStringList{"0=1", "1=1", "9=9"};
    }
    void mapping()
    {
        QFETCH(QString, config);
        QFETCH(QList<int>, targets);
        QFETCH(QStringList, expected);
        QList<int> types;
        for (int i = 0; i < targets.size(); ++i)
            types << 1;
        const auto device = recorderDevice(types, targets);
        CTimeLine timeline;
        timeline.setConfig(config);
        QCOMPARE(QtKvlRecorderManager::universeMapping(device.get(), &timeline), expected);
    }

    void mapDecidesWhatIsRecorded()
    {
        const auto device = recorderDevice({0, 0});
        // Port 0 goes to universe 2 and port 1 nowhere, so the frame of nines must leave no trace.
        QVERIFY(arm(device.get(), "0=2|1=-1"));
        QCOMPARE(recorder->usedUniverses(), QList<int>{2});
        QVERIFY(recorder->startRecording());
        feed(0, filled(512, 7), 0);
        feed(1, filled(512, 9), 10);
        recorder->stopRecording();
        const QList<CStepRecorded *> steps = recorder->generateSteps(0.0);
        QCOMPARE(steps.size(), 1);
        QCOMPARE(steps[0]->config(), QList<int>{2});
        // The mapping and config() count universes from 0, channelValue() counts universes and
        // channels from 1: universe 2 is asked for as 3.
        QCOMPARE(int(steps[0]->channelValue(3, 1)), 7);
        QCOMPARE(int(steps[0]->channelValue(2, 1)), 0);
        qDeleteAll(steps);
    }

    void showUniversesBeyondAByte()
    {
        CShow::maxUniverse = 300;
        const auto device = recorderDevice({0, 0});
        // The file stores the universe count in one byte, so at most 255 universes fit, indexes 0
        // to 254. Port 0 lands on the last one that fits and port 1, one further, is left out even
        // though the show has 300.
        QVERIFY(arm(device.get(), "0=254|1=255"));
        QCOMPARE(recorder->usedUniverses(), QList<int>{254});
        QVERIFY(recorder->startRecording());
        feed(0, filled(512, 4), 0);
        feed(1, filled(512, 5), 0);
        recorder->stopRecording();
        const QList<QPair<qint64, int>> records = stepFileRecords(recorder->filePath());
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].second, 255);
        const QList<CStepRecorded *> steps = recorder->generateSteps(0.0);
        QCOMPARE(steps.size(), 1);
        QCOMPARE(int(steps[0]->channelValue(255, 1)), 4);
        qDeleteAll(steps);
        CShow::maxUniverse = 8;
    }

    void failuresAreLogged_data()
    {
        QTest::addColumn<bool>("withDevice");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("interface");
        QTest::addColumn<QString>("line");
        // Each row breaks one condition alone, so the logged line can only come from that check.
        QTest::newRow("no device") << false << true << true << "Computing universe map (KO: Config device is NULL)";
        QTest::newRow("not connected") << true << false << true << "Computing universe map (KO: Frlk device is NULL)";
        QTest::newRow("no interface") << true << true << false << "Computing universe map (KO: IO interface is NULL)";
    }
    void failuresAreLogged()
    {
        QFETCH(bool, withDevice);
        QFETCH(bool, connected);
        QFETCH(bool, interface);
        QFETCH(QString, line);
        const auto device = recorderDevice({0});
        hardware->connected = connected;
        hardware->hasInterface = interface;
        QVERIFY(!recorder->computeForDevice(withDevice ? device.get() : nullptr));
        // value() gives an empty text for the index -1 of an empty log, so a missing line fails
        // the comparison instead of reading out of bounds.
        QCOMPARE(recorder->logLines().value(recorder->logLines().size() - 1), line);
    }

    void ticksAndTheLastFrame()
    {
        const auto device = recorderDevice({0});
        QVERIFY(arm(device.get()));
        QVERIFY(recorder->startRecording());
        feed(0, filled(512, 1), 1000);
        // 20 ms after the first frame is still tick 0, so this frame replaces the first and step 0
        // holds 2. The next ones give 200 / 40 = 5 and 280 / 40 = 7.
        feed(0, filled(512, 2), 1020);
        feed(0, filled(512, 3), 1200);
        feed(0, filled(512, 4), 1280);
        recorder->stopRecording();
        QVERIFY(!recorder->isRecording());
        // Ticks 0, 5 and 7: the frame of the last tick is written at stop.
        const QList<QPair<qint64, int>> records = stepFileRecords(recorder->filePath());
        QCOMPARE(records.size(), 3);
        QCOMPARE(records[0].first, 0);
        QCOMPARE(records[1].first, 5);
        QCOMPARE(records[2].first, 7);
        QCOMPARE(records[2].second, 8);
        const QList<CStepRecorded *> steps = recorder->generateSteps(0.0);
        QCOMPARE(steps.size(), 3);
        // Each step lasts until the next frame came.
        QCOMPARE(steps[0]->getWaitTime().totalMsecs(), 200);
        QCOMPARE(steps[1]->getWaitTime().totalMsecs(), 80);
        // The clock still stands at the last frame when the recording stops, so that step gets the
        // minimum of one tick.
        QCOMPARE(steps[2]->getWaitTime().totalMsecs(), 40);
        QCOMPARE(int(steps[0]->channelValue(1, 512)), 2);
        QCOMPARE(int(steps[1]->channelValue(1, 1)), 3);
        QCOMPARE(int(steps[2]->channelValue(1, 1)), 4);
        qDeleteAll(steps);
    }

    // Only changed frames come in: the stop closes the recording at its own
    // tick, so the last frame lasts until then (at least a tick), and the
    // steps last as long as the recording.
    void theStopClosesAtItsTick_data()
    {
        QTest::addColumn<QList<int>>("frames"); // ms of each new frame
        QTest::addColumn<int>("stopAt");
        QTest::addColumn<QList<QPair<qint64, int>>>("records");
        QTest::addColumn<QList<int>>("durations");
        // 3000 / 40 = 75 is the tick of the closing record, which has no universes and only ends
        // the frame before it.
        QTest::newRow("one frame held three seconds")
            << QList<int>{0} << 3000 << QList<QPair<qint64, int>>{{0, 8}, {75, 0}} << QList<int>{3000};
        QTest::newRow("a change, then held") << QList<int>{0, 1000} << 3000
                                             << QList<QPair<qint64, int>>{{0, 8}, {25, 8}, {75, 0}}
                                             << QList<int>{1000, 2000};
        // 1039 / 40 rounds down to 25, the tick of the last frame, so no closing record is added.
        // One millisecond later it is 26 and there is one, but the last step lasts 40 ms either
        // way.
        QTest::newRow("stopped within the last frame's tick")
            << QList<int>{0, 1000} << 1039 << QList<QPair<qint64, int>>{{0, 8}, {25, 8}} << QList<int>{1000, 40};
        QTest::newRow("stopped a tick later") << QList<int>{0, 1000} << 1040
                                              << QList<QPair<qint64, int>>{{0, 8}, {25, 8}, {26, 0}}
                                              << QList<int>{1000, 40};
    }
    void theStopClosesAtItsTick()
    {
        QFETCH(QList<int>, frames);
        QFETCH(int, stopAt);
        using Records = QList<QPair<qint64, int>>;
        // The alias is needed because QFETCH is a macro and would take the comma in the template
        // arguments as its own separator.
        QFETCH(Records, records);
        QFETCH(QList<int>, durations);
        const auto device = recorderDevice({0});
        QVERIFY(arm(device.get()));
        QVERIFY(recorder->startRecording());
        for (int i = 0; i < frames.size(); ++i)
            feed(0, filled(512, char(10 * (i + 1))), 500 + frames.at(i));
        // Frames and stop share an offset of 500, which shows that ticks count from the first
        // frame and not from zero on the clock.
        now = 500 + stopAt;
        recorder->stopRecording();
        QCOMPARE(stepFileRecords(recorder->filePath()), records);
        const QList<CStepRecorded *> steps = recorder->generateSteps(0.0);
        QCOMPARE(steps.size(), durations.size());
        for (int i = 0; i < steps.size(); ++i) {
            QCOMPARE(steps[i]->getDuration().totalMsecs(), durations.at(i));
            QCOMPARE(int(steps[i]->channelValue(1, 512)), 10 * (i + 1));
        }
        qDeleteAll(steps);
    }

    void universesKeepTheirLastValues()
    {
        const auto device = recorderDevice({0, 0});
        QVERIFY(arm(device.get()));
        QVERIFY(recorder->startRecording());
        feed(0, filled(512, 10), 0);
        // A short frame fills channels 1 to 300 and leaves the rest at 0. The later frames come
        // from port 0 alone, so each step has to carry these values on.
        feed(1, filled(300, 20), 0);
        feed(0, filled(512, 11), 120);
        // Longer than a universe: channel 512 is taken and the 88 bytes beyond it have no place.
        feed(0, filled(600, 12), 240);
        recorder->stopRecording();
        const QList<CStepRecorded *> steps = recorder->generateSteps(0.0);
        QCOMPARE(steps.size(), 3);
        for (const CStepRecorded *step : steps) {
            QCOMPARE(int(step->channelValue(2, 300)), 20);
            QCOMPARE(int(step->channelValue(2, 301)), 0);
        }
        QCOMPARE(int(steps[2]->channelValue(1, 512)), 12);
        qDeleteAll(steps);
    }

    void identicalFramesMerge()
    {
        const auto device = recorderDevice({0, 0});
        QVERIFY(arm(device.get()));
        QVERIFY(recorder->startRecording());
        feed(0, filled(512, 5), 0);
        feed(1, filled(512, 6), 80);
        // Brings back the content of tick 0, yet makes a step of its own because tick 2 lies
        // between; only neighbouring equal frames merge.
        feed(1, filled(512, 0), 160);
        feed(0, filled(512, 5), 240);
        feed(0, filled(512, 9), 400);
        recorder->stopRecording();
        const QList<CStepRecorded *> steps = recorder->generateSteps(0.0);
        // Ticks 0, 2 (universe 2 set), 4 (back), 6 (same as 4), 10.
        QCOMPARE(steps.size(), 4);
        QCOMPARE(steps[0]->getWaitTime().totalMsecs(), 80);
        QCOMPARE(steps[1]->getWaitTime().totalMsecs(), 80);
        // The merged step runs from tick 4 to tick 10, 6 * 40 = 240 ms, with tick 6 absorbed.
        QCOMPARE(steps[2]->getWaitTime().totalMsecs(), 240);
        QCOMPARE(steps[3]->getWaitTime().totalMsecs(), 40);
        QCOMPARE(int(steps[1]->channelValue(2, 1)), 6);
        qDeleteAll(steps);
    }

    // The ports recorded are the device's DMX ports set to input when the
    // recording starts, each into its mapped universe; a recording changes
    // no port's direction (the outputs go on sending), and a device without
    // an input port to record starts nothing.
    void onlyInputPortsAreRecorded_data()
    {
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QString>("config");
        QTest::addColumn<QList<int>>("used");
        QTest::newRow("the second port an input") << QList<int>{1, 0, 1} << "0=0|1=1|2=2" << QList<int>{1};
        // The used universes follow the order of the ports, 4 before 3, and are not sorted.
        QTest::newRow("two inputs") << QList<int>{0, 1, 0} << "0=4|1=1|2=3" << QList<int>{4, 3};
        QTest::newRow("an input mapped to none") << QList<int>{0, 0, 1} << "0=-1|1=1|2=2" << QList<int>{1};
        QTest::newRow("no input") << QList<int>{1, 1, 1} << "0=0|1=1|2=2" << QList<int>{};
        QTest::newRow("inputs mapped to none") << QList<int>{0, 1, 1} << "0=-1|1=1|2=2" << QList<int>{};
    }
    void onlyInputPortsAreRecorded()
    {
        QFETCH(QList<int>, types);
        QFETCH(QString, config);
        QFETCH(QList<int>, used);
        const auto device = recorderDevice(types);
        // The old hardware is destroyed here while the recorder still points to it, so nothing may
        // call the recorder before the next line. Three universes are needed because the rows have
        // three ports.
        hardware = std::make_unique<RecorderTestHardware>(3);
        recorder->setHardware(hardware.get());
        // Arming succeeds even when no port can be recorded; only the start refuses.
        QVERIFY(arm(device.get(), config));
        QCOMPARE(recorder->usedUniverses(), used);
        QList<int> recorded;
        for (const QtKvlRecorderManager::RecordedPort &port :
             QtKvlRecorderManager::recordedPorts(device.get(), &rack->timeline))
            recorded << port.universe;
        QCOMPARE(recorded, used);
        QCOMPARE(recorder->startRecording(), !used.isEmpty());
        if (used.isEmpty()) {
            QCOMPARE(recorder->logLines().last(), QStringLiteral("Recording (KO: no input port to record)"));
            QVERIFY(!recorder->isRecording());
        } else {
            // A second start during a recording is refused, and the running one goes on.
            QVERIFY(!recorder->startRecording());
            // Every port sends to each universe; only the recorded ones land.
            for (int i = 0; i < 3; ++i)
                feed(i, filled(512, char(10 + i)), 0);
            recorder->stopRecording();
            const QList<CStepRecorded *> steps = recorder->generateSteps(0.0);
            QCOMPARE(steps.size(), 1);
            QCOMPARE(steps[0]->config(), used);
            for (int i = 0; i < 3; ++i) {
                const int universe = recorderMappedTarget(config, i);
                // For "0=4|1=1|2=3" with ports 0 and 2 as inputs, universe 5 must hold 10 and
                // universe 4 must hold 12, counted from 1.
                if (types.at(i) == 0 && universe >= 0)
                    QCOMPARE(int(steps[0]->channelValue(universe + 1, 1)), 10 + i);
            }
            qDeleteAll(steps);
        }
        // Here no recording runs any more, or none ever did; the extra stop must not touch the
        // routing either.
        recorder->stopRecording();
        // No direction changed, no routing rebuilt.
        QCOMPARE(hardware->routings, QStringList{});
        for (int i = 0; i < types.size(); ++i)
            QCOMPARE(device->universeAt(i)->type(), types.at(i));
    }

    void stopAtOnce()
    {
        const auto device = recorderDevice({0});
        QVERIFY(arm(device.get()));
        QVERIFY(recorder->startRecording());
        recorder->stopRecording();
        // Nothing was received: no step (the caller says so).
        QVERIFY(recorder->generateSteps(0.0).isEmpty());
        // A frame after the stop is not recorded.
        feed(0, filled(512, 3), 500);
        QCOMPARE(stepFileRecords(recorder->filePath()).size(), 0);
    }

    void framesFromAnotherThread()
    {
        const auto device = recorderDevice({0, 0});
        QVERIFY(arm(device.get()));
        // Takes out the test clock, which would stand still here since the thread does not go
        // through feed().
        recorder->setClock({});
        QVERIFY(recorder->startRecording());
        std::atomic<bool> running{true};
        std::atomic<int> sent{0};
        // No check that can leave the function may stand between here and join(): destroying a
        // thread that is still joinable ends the program.
        std::thread library([&] {
            unsigned char value = 0;
            std::vector<unsigned char> frame(512);
            while (running.load()) {
                std::fill(frame.begin(), frame.end(), ++value);
                // Odd values go to port 1 and even ones to port 0. The alternation holds across
                // the wrap from 255 to 0.
                recorder->onDmxInput(hardware->key(value % 2), frame.data(), int(frame.size()));
                ++sent;
            }
        });
        while (sent.load() < 2000)
            std::this_thread::yield();
        // Stops while the other thread is still sending; the wait below then makes sure that
        // several hundred calls also arrive after the stop.
        recorder->stopRecording();
        const int atStop = sent.load();
        while (sent.load() < atStop + 500)
            std::this_thread::yield();
        running = false;
        library.join();
        const QList<CStepRecorded *> steps = recorder->generateSteps(0.0);
        QVERIFY(!steps.isEmpty());
        for (const CStepRecorded *step : steps)
            QCOMPARE(step->bufferCount(), 2);
        qDeleteAll(steps);
    }

    void longestRecordingStops()
    {
        const auto device = recorderDevice({0});
        QVERIFY(arm(device.get()));
        QVERIFY(recorder->startRecording());
        feed(0, filled(512, 1), 0);
        // Past the limit, so this frame ends the recording and is not part of it: the single step
        // holds 1.
        feed(0, filled(512, 2), QtKvlRecorderManager::MaxRecordedMsecs + 40);
        QVERIFY(!recorder->isRecording());
        // No event loop runs inside a test function, so posted events are delivered by hand before
        // the log is checked.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(hardware->routings, QStringList{});
        QVERIFY(recorder->logLines().contains("Recording stopped at its longest time"));
        const QList<CStepRecorded *> steps = recorder->generateSteps(0.0);
        QCOMPARE(steps.size(), 1);
        QCOMPARE(int(steps[0]->channelValue(1, 1)), 1);
        qDeleteAll(steps);
    }

    void aFullDiskStopsTheRecording()
    {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/Recorder.emp";
        QFile::remove(path);
        // Each write to /dev/full fails on Linux as if the disk had no space left. The link can
        // only be made once the name is free, hence the removal before it.
        QVERIFY(QFile::link("/dev/full", path));
        const auto device = recorderDevice({0});
        QVERIFY(arm(device.get()));
        QVERIFY(recorder->startRecording());
        // Buffering can delay the failing write, so frames go in, one per tick, until the recorder
        // gives up. The limit of 400 keeps the loop finite.
        for (int t = 0; t < 400 && recorder->isRecording(); ++t)
            feed(0, filled(512, char(t)), t * 40);
        QVERIFY(!recorder->isRecording());
        QVERIFY(recorder->logLines().contains("Step data could not be written"));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(hardware->routings, QStringList{});
        QVERIFY(recorder->logLines().contains("Recording stopped: step data not written"));
        recorder->setRack(nullptr);
        // Dropping the rack must remove the link itself, or later tests would record into the full
        // device.
        QVERIFY(!QFileInfo::exists(path) || QFileInfo(path).isSymLink() == false);
        QFile::remove(path);
    }

    void damagedFileKeepsWhatItRead()
    {
        const auto device = recorderDevice({0});
        QVERIFY(arm(device.get()));
        QVERIFY(recorder->startRecording());
        feed(0, filled(512, 1), 0);
        feed(0, filled(512, 2), 80);
        recorder->stopRecording();
        {
            // The inner block closes the file before the steps are read from it.
            QFile file(recorder->filePath());
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Two records of 4105 bytes make 8210, so the cut falls in the data of the second one.
            // The stop came at the tick of the last frame, so no closing record follows it.
            QVERIFY(file.resize(file.size() - 100));
        }
        const QList<CStepRecorded *> steps = recorder->generateSteps(0.0);
        QCOMPARE(steps.size(), 1);
        QVERIFY(recorder->logLines().join("\n").contains("damaged"));
        qDeleteAll(steps);
    }

    void fileIsRemovedAfterUse()
    {
        const auto device = recorderDevice({0});
        QVERIFY(arm(device.get()));
        QVERIFY(recorder->startRecording());
        feed(0, filled(512, 1), 0);
        recorder->stopRecording();
        // Kept in a local because the recorder's own path is empty once the rack is dropped.
        const QString path = recorder->filePath();
        QVERIFY(path.startsWith(dataHome.path()));
        QCOMPARE(path, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/Recorder.emp");
        QVERIFY(path.endsWith("/Recorder.emp"));
        QVERIFY(QFile::exists(path));
        // Making steps leaves the file in place; it goes only when the rack is taken away.
        qDeleteAll(recorder->generateSteps(0.0));
        QVERIFY(QFile::exists(path));
        recorder->setRack(nullptr);
        QVERIFY(!QFile::exists(path));
        QVERIFY(recorder->filePath().isEmpty());
    }
};

QTEST_MAIN(tst_dmxrecorder)
#include "tst_dmxrecorder.moc"
