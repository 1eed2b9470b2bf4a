// Simulated stand-alone controllers through the library's interfaces:
// memory, memory test, failing card, format, full memory, device paths,
// settings, stand-alone channels, clock, location and firmware.

#include "FrlkTsaTestSupport.h"

#include "Frlk_FirmwareImage.h"

#include <QScopeGuard>
#include <QtTest>

#include <future>

using namespace frlktest;
using namespace frlktsatest;
using ferrolink::sim::SimRecord;

namespace {

// Keeps the reports in the order they arrive. The card's thread adds to the list while the test's
// thread reads it, so every access here goes through the mutex; tests should use reported() and
// last() instead of the public vector.
class StandAloneTestProgress : public Frlk_TsaInterface::CallBackOnProgress
{
public:
    void onTestProgress(const Frlk_WString &message) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        tests.push_back(message.toUtf8());
    }
    // What was reported so far (the card reports on its own thread).
    std::vector<std::string> reported()
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The copy is made while the lock is held, so the caller can compare it at leisure while
        // more reports come in.
        return tests;
    }
    std::string last()
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Empty before the first report, so that a waiting test can ask repeatedly from the start
        // on.
        return tests.empty() ? std::string() : tests.back();
    }
    std::mutex mutex;
    std::vector<std::string> tests;
};

// The reports of a memory test that got from `from` to `to` percent.
std::vector<std::string> memoryTestSteps(int from, int to)
{
    // Both ends are included: 0 to 40 gives 41 lines.
    std::vector<std::string> steps;
    for (int percent = from; percent <= to; ++percent)
        steps.push_back("Testing memory: " + std::to_string(percent) + "%");
    return steps;
}

// Stops the test from its own thread when first told `at`, and is told
// when that thread ends (so no report can follow).
class StandAloneStopAtProgress : public StandAloneTestProgress
{
public:
    StandAloneStopAtProgress(Frlk_TsaInterface *tsa, const std::string &at) : m_tsa(tsa), m_at(at) {}
    void onTestProgress(const Frlk_WString &message) override
    {
        // The base class records the message and gives its lock back before the stop below. A
        // report made from within stopMemoryTest() comes back through here on the same thread and
        // would otherwise meet a mutex that this thread already holds.
        StandAloneTestProgress::onTestProgress(message);
        if (m_stopped || message.toUtf8() != m_at)
            return;
        // Set before the stop, so that a report arriving during it returns early. The flag is
        // never cleared: a later test passes the same percentage again and must not be stopped,
        // nor may the promise be fulfilled twice.
        m_stopped = true;
        struct OnEnd
        {
            std::promise<void> *ended = nullptr;
            ~OnEnd()
            {
                if (ended)
                    ended->set_value();
            }
        };
        // A thread_local object is destroyed when its thread ends, after the thread's function has
        // returned. Its destructor is therefore a signal that comes later than any report this
        // thread can make. Only the thread that does the stopping gets here, so only its end is
        // announced.
        thread_local OnEnd onEnd;
        onEnd.ended = &threadEnded;
        m_tsa->stopMemoryTest();
    }
    // Fulfilled by the destructor above. get_future() may be called only once on it, so an object
    // of this class serves one wait.
    std::promise<void> threadEnded;

private:
    // Not owned; the interface has to outlive this listener.
    Frlk_TsaInterface *m_tsa;
    std::string m_at;
    bool m_stopped = false;
};

class StandAloneTestFileProgress : public Frlk_FileManagerInterface::CallBackOnProgress
{
public:
    // The word in front tells the three callbacks apart in a single list, which also shows their
    // order relative to each other.
    void onFileWritingProgress(const Frlk_WString &m) override { events.push_back("write " + m.toUtf8()); }
    void onFlushProgress(const Frlk_WString &m) override { events.push_back("flush " + m.toUtf8()); }
    void onFileReadingProgress(const Frlk_WString &m) override { events.push_back("read " + m.toUtf8()); }
    std::vector<std::string> events;
};

} // namespace

// Each test function, and each row of a table, gets a newly plugged simulated controller from
// init(). Tests act through the library's interfaces and then look at the simulator: its files,
// its settings and the records of what reached it.
class TestFrlkStandAlone : public QObject
{
    Q_OBJECT

    std::shared_ptr<ferrolink::sim::SimDevice> m_sim;
    // Asked of the simulator each time and not kept, because the library's device object changes
    // when the library instance is replaced, as in locationIsStored().
    Frlk_Device *device() const { return m_sim->libraryDevice(); }

private slots:
    void init()
    {
        resetLibrary();
        ferrolink::sim::SimDeviceConfig c = controllerConfig(500);
        // The numbers set here are relied on further down: the memory size by the memory and
        // full-card tests, the two firmware versions (1.12 installed, 1.20 available) by the
        // firmware test.
        c.memorySize = 1000000;
        c.firmwareVersion = 0x0112;
        c.availableFirmwareVersion = 0x0120;
        m_sim = plugController(c);
        QVERIFY(m_sim);
    }
    // Qt Test calls this after a failed test function too, so neither the simulator nor the
    // library instance is carried over into the next one.
    void cleanup()
    {
        m_sim.reset();
        Frlk_Ferrolink::destroyInstance();
    }

    void everyInterfaceIsOffered()
    {
        // The message carries the type number, since a failure inside a loop would otherwise not
        // say which interface was missing.
        for (int type : {5, 6, 8, 15, 16, 25, 27, 36})
            QVERIFY2(device()->getInterface(type) && device()->isInterfaceSupported(type), QByteArray::number(type));
        QVERIFY(device()->getInterface<Frlk_DmxComputedStandAloneInterface>());
        QVERIFY(device()->getInterface<Frlk_FileManagerInterfaceBrowsable>());
        QCOMPARE(device()->getInterface<Frlk_DmxComputedStandAloneInterface>()->getChannelCount(), 4096u);
        QCOMPARE(device()->getInterface<Frlk_DmxSampledStandAloneInterface>()->getChannelCount(), 4096u);
    }

    void everyModelPlugsAsAController_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<int>("productCode");
        QTest::addColumn<int>("universes");
        QTest::addColumn<int>("relays");
        QTest::addColumn<int>("ledOutputs");
        QTest::newRow("33/24") << 33 << 24 << 1 << 0 << 0;
        QTest::newRow("41/25") << 41 << 25 << 2 << 2 << 0;
        QTest::newRow("55/53") << 55 << 53 << 8 << 4 << 2;
        QTest::newRow("20/6") << 20 << 6 << 2 << 0 << 0;
        QTest::newRow("23/28") << 23 << 28 << 4 << 0 << 0;
        // This row and the next share their product code but not their outputs, so a model is
        // known only by type and product code together.
        QTest::newRow("61/51") << 61 << 51 << 16 << 4 << 8;
        QTest::newRow("73/51") << 73 << 51 << 8 << 4 << 4;
        // A pair for which no capabilities are expected: it still has to work as a controller,
        // with one universe and the 512 channels used as the fallback below.
        QTest::newRow("unknown model") << 3 << 99 << 1 << 0 << 0;
    }

    void everyModelPlugsAsAController()
    {
        QFETCH(int, typeId);
        QFETCH(int, productCode);
        QFETCH(int, universes);
        QFETCH(int, relays);
        QFETCH(int, ledOutputs);
        // Plugged in beside the controller from init(), which stays; everything below must
        // therefore go through d and not through device().
        auto sim = plugController(ferrolink::sim::SimStandAlone::controllerConfig(typeId, productCode, 900));
        QVERIFY(sim);
        Frlk_Device *d = sim->libraryDevice();
        QCOMPARE(d->getInterface<Frlk_DmxInOutInterface>()->getUniverseCount(), universes);
        auto *io = d->getInterface<Frlk_IoPortInterface>();
        // A model without relays or LED outputs may have no such interface at all, so a null
        // pointer counts as zero here.
        QCOMPARE(io ? io->getPortCount() : 0, relays);
        auto *led = d->getInterface<Frlk_LedPixelInterface>();
        QCOMPARE(led ? led->getOutputsCount() : 0, ledOutputs);
        // The caller owns the returned object, hence the unique_ptr; it is null for a model that
        // is not known.
        std::unique_ptr<Frlk_TsaCapabilities> spec(Frlk_GetTsaCapabilitiesForDevice(typeId, productCode));
        auto *tsa = d->getInterface<Frlk_TsaInterface>();
        QVERIFY(tsa);
        QCOMPARE(tsa->getChannelCapacity(), spec ? spec->getChannelCapacity() : 512u);
        QCOMPARE(d->getInterface<Frlk_DmxComputedStandAloneInterface>()->getChannelCount(), tsa->getChannelCapacity());
        QCOMPARE(int(d->getFamilyType()), int(Frlk_DFT_Controller));
    }

    void filesAreWrittenReadAndRecorded()
    {
        auto *files = device()->getInterface<Frlk_FileManagerInterface>();
        StandAloneTestFileProgress progress;
        QVERIFY(files->addCallBackOnProgress(&progress));
        const Frlk_ByteArray six("\x01\x02\x03\x04\x05\x06", 6);
        QVERIFY(files->writeFile(Frlk_WString(L"sync.ini"), six, true));
        Frlk_ByteArray back;
        QVERIFY(files->readFile(Frlk_WString(L"sync.ini"), back, true));
        QVERIFY(back == six);
        QVERIFY(files->writeFile(Frlk_WString(L"Show1\\show.arc2"), six, true));
        // Written with a backslash and read with a slash: both have to lead to the same file.
        QVERIFY(files->readFile(Frlk_WString(L"Show1/show.arc2"), back, true));
        QVERIFY(!files->readFile(Frlk_WString(L"Show1/other"), back, true));
        QCOMPARE(int(libFrw().getLastError()), int(Frlk_Error_FileNotFound));
        const auto records = m_sim->records(SimRecord::FileWrite);
        QCOMPARE(int(records.size()), 2);
        // The device sees the path with forward slashes, whichever way the caller wrote it.
        QCOMPARE(records[1].text, std::string("Show1/show.arc2"));
        QCOMPARE(bytesOf(records[1].data), QByteArray("\x01\x02\x03\x04\x05\x06", 6));
        // Two writes give at least a "write" and a "flush" report each. How many more the reads
        // add is left open; only the order within the first write is fixed.
        QVERIFY(progress.events.size() >= 4);
        QCOMPARE(progress.events[0], std::string("write sync.ini"));
        QCOMPARE(progress.events[1], std::string("flush sync.ini"));
        QVERIFY(files->removeCallBackOnProgress(&progress));
    }

    void pathsStayInTheDeviceFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("plain") << "a.txt" << "a.txt";
        QTest::newRow("backslashes") << "Show1\\show.arc2" << "Show1/show.arc2";
        // Single dots and doubled slashes are dropped, so the same file cannot end up under two
        // names.
        QTest::newRow("dot parts") << "./Show1//x" << "Show1/x";
        QTest::newRow("parent") << "../x" << "";
        // Starts inside a folder but climbs one level more than it went down, so looking only at
        // the first part of a path would not be enough.
        QTest::newRow("parent inside") << "Show1/../../x" << "";
        QTest::newRow("backslash parent") << "..\\x" << "";
        QTest::newRow("absolute") << "/etc/passwd" << "";
        QTest::newRow("drive") << "C:\\x" << "";
        QTest::newRow("empty") << "" << "";
    }

    void pathsStayInTheDeviceFolder()
    {
        QFETCH(QString, path);
        QFETCH(QString, stored);
        auto *files = device()->getInterface<Frlk_FileManagerInterface>();
        const bool ok = files->writeFile(Frlk_WString(path.toStdWString()), Frlk_ByteArray("x", 1), true);
        QCOMPARE(ok, !stored.isEmpty());
        if (ok) {
            // Looks for the file in the simulator under its normalised name, so the row also
            // proves where it was put, not just that the call succeeded.
            QVERIFY(m_sim->standAlone()->files().count(stored.toStdString()));
        } else {
            QCOMPARE(int(libFrw().getLastError()), int(Frlk_Error_System_PermissionDenied));
            // The controller is new for each row, so an empty list means that the refused write
            // left nothing at all, under any name.
            QVERIFY(m_sim->standAlone()->files().empty());
        }
    }

    // The card runs its test by itself on its own clock: here the clock
    // stands still and is moved on, then runs a thousand times fast.
    void memoryTestRunsWithProgressAndStops()
    {
        auto *tsa = device()->getInterface<Frlk_TsaInterface>();
        auto *files = device()->getInterface<Frlk_FileManagerInterface>();
        QCOMPARE(files->getMemorySize(), uint64_t(1000000));
        StandAloneTestProgress progress;
        QVERIFY(tsa->addCallBackOnProgress(&progress));
        StandAloneTestProgress computed;
        auto *dmx = device()->getInterface<Frlk_DmxComputedStandAloneInterface>();
        // The same reports are expected through a second interface, whichever of them started the
        // test.
        QVERIFY(dmx->addCallBackOnProgress(&computed));
        const auto card = m_sim->standAlone();
        // With the clock standing still the test stays at its first step, so the checks for
        // "running" and for 0 % do not depend on how fast the machine is.
        card->setMemoryTestSpeed(0);
        QVERIFY(tsa->startMemoryTest());
        QVERIFY(tsa->isMemoryTestRunning());
        QVERIFY(!tsa->startMemoryTest()); // one at a time
        QCOMPARE(int(libFrw().getLastError()), int(Frlk_Error_TryAgain));
        QCOMPARE(tsa->getMemoryTestProgress(), 0);
        // 40 % of the four seconds a test takes.
        card->moveMemoryTestClock(std::chrono::milliseconds(1600));
        // 1600 of 4000 ms is 40 %. The card gets there on its own thread, so the value is polled
        // for and not read once.
        QTRY_COMPARE(tsa->getMemoryTestProgress(), 40);
        QVERIFY(tsa->isMemoryTestRunning());
        QVERIFY(tsa->stopMemoryTest());
        QVERIFY(!tsa->isMemoryTestRunning());
        // Stopping leaves the progress where it was instead of setting it back to 0.
        QCOMPARE(tsa->getMemoryTestProgress(), 40);

        // A thousand times as fast, the four seconds pass in about 4 ms. The next run is started
        // through the file interface: both interfaces drive one and the same test.
        card->setMemoryTestSpeed(1000);
        QVERIFY(files->startMemoryTest());
        QTRY_COMPARE(progress.last(), std::string("Memory test passed"));
        QVERIFY(!files->isMemoryTestRunning());
        QCOMPARE(files->getMemoryTestProgress(), 100);
        QVERIFY(card->lastMemoryTestPassed());
        QVERIFY(tsa->removeCallBackOnProgress(&progress));
        QVERIFY(dmx->removeCallBackOnProgress(&computed));
        // The complete list for both runs: 41 steps and "stopped", then 100 steps and "passed",
        // 143 in all. The second run begins again at 0, and 100 % has no step of its own, although
        // getMemoryTestProgress() returns 100 at the end.
        std::vector<std::string> expected = memoryTestSteps(0, 40);
        expected.push_back("Memory test stopped");
        for (const std::string &step : memoryTestSteps(0, 99))
            expected.push_back(step);
        expected.push_back("Memory test passed");
        QVERIFY(progress.reported() == expected);
        QVERIFY(computed.reported() == expected);
        // The two starts that succeeded, the refused one and the stop leave exactly three records
        // between them.
        QCOMPARE(int(m_sim->recordCount(SimRecord::MemoryTest)), 3);
    }

    // A listener that stops the test, called on the card's thread, hears
    // of no step after the stop; a test started afterwards runs through.
    void memoryTestStoppedByItsListenerReportsNoMore()
    {
        auto *tsa = device()->getInterface<Frlk_TsaInterface>();
        StandAloneStopAtProgress progress(tsa, "Testing memory: 10%");
        QVERIFY(tsa->addCallBackOnProgress(&progress));
        // Declared after the listener and so run before it is destroyed, also when a failed check
        // leaves the function early: the interface is not left with a pointer to a dead object.
        const auto remove = qScopeGuard([&] { tsa->removeCallBackOnProgress(&progress); });
        const auto card = m_sim->standAlone();
        card->setMemoryTestSpeed(0);
        QVERIFY(tsa->startMemoryTest());
        // Half of the test at once: the steps up to 50 % are due.
        card->moveMemoryTestClock(std::chrono::milliseconds(2000));
        // Only after the card's thread has ended is the list of reports final; seeing the test no
        // longer running would not rule out one more report. The limit of a minute turns a hang
        // into a failure.
        QVERIFY(progress.threadEnded.get_future().wait_for(std::chrono::minutes(1)) == std::future_status::ready);
        // Steps 0 to 10, then the stop. The 40 further steps that were already due by the clock
        // must not appear.
        std::vector<std::string> expected = memoryTestSteps(0, 10);
        expected.push_back("Memory test stopped");
        QVERIFY(progress.reported() == expected);
        QVERIFY(!tsa->isMemoryTestRunning());
        QCOMPARE(tsa->getMemoryTestProgress(), 10);

        card->setMemoryTestSpeed(1000);
        // The listener is still registered and hears its percentage again, but it stops a test
        // only once, so this run gets to the end.
        QVERIFY(tsa->startMemoryTest());
        QTRY_COMPARE(progress.last(), std::string("Memory test passed"));
        QVERIFY(card->lastMemoryTestPassed());
    }

    void failingCardGivesError130AndFormatRepairs()
    {
        auto *browsable = device()->getInterface<Frlk_FileManagerInterfaceBrowsable>();
        auto *files = device()->getInterface<Frlk_FileManagerInterface>();
        auto *tsa = device()->getInterface<Frlk_TsaInterface>();
        // Something for the format to erase, so that the empty file list further down means
        // something.
        QVERIFY(files->writeFile(Frlk_WString(L"keep.txt"), Frlk_ByteArray("k", 1), true));
        QVERIFY(browsable->checkFileSystem());
        m_sim->standAlone()->setCardFailing(true);
        QVERIFY(!browsable->checkFileSystem());
        QCOMPARE(int(libFrw().getLastError()), int(Frlk_Error_Storage_CardFailure));
        Frlk_TsaShow show(4096);
        buildFullShow(show);
        QVERIFY(!tsa->writeShow(&show, Frlk_WString(L"Show1"), true));
        // Compared as a bare number: what is fixed here is the value itself, not the name of an
        // enumerator.
        QCOMPARE(int(libFrw().getLastError()), 130);
        // The test fails at its first step, on the card's clock.
        m_sim->standAlone()->setMemoryTestSpeed(0);
        QVERIFY(files->startMemoryTest());
        // 40 of 4000 ms is one step of 1 %. The test ends there, and the progress stays at 0
        // because no step was completed.
        m_sim->standAlone()->moveMemoryTestClock(std::chrono::milliseconds(40));
        QTRY_VERIFY(!files->isMemoryTestRunning());
        QCOMPARE(files->getMemoryTestProgress(), 0);
        QVERIFY(!m_sim->standAlone()->lastMemoryTestPassed());
        QVERIFY(files->format(0, 0));
        QVERIFY(browsable->checkFileSystem());
        QVERIFY(m_sim->standAlone()->files().empty());
        QCOMPARE(int(m_sim->recordCount(SimRecord::Format)), 1);
        // The very write that failed before now succeeds, so formatting has repaired the card and
        // not merely emptied it.
        QVERIFY(tsa->writeShow(&show, Frlk_WString(L"Show1"), true));
        // A card that formatting cannot save.
        m_sim->standAlone()->setCardFailing(true, false);
        QVERIFY(!files->format(0, 0));
        QCOMPARE(int(libFrw().getLastError()), 130);
    }

    void fullMemoryKeepsTheOldShow()
    {
        auto *tsa = device()->getInterface<Frlk_TsaInterface>();
        Frlk_TsaShow show(4096);
        buildFullShow(show);
        QVERIFY(tsa->writeShow(&show, Frlk_WString(L"Show1"), true));
        // A copy of all files, not a reference, to hold against the card after each failed write.
        const auto before = m_sim->standAlone()->files();
        // With a changed name the new show differs from the stored one, so even a partly written
        // show would be noticed in the comparison.
        show.setName(Frlk_WString(L"Changed"));
        m_sim->standAlone()->setMemoryFull(true);
        QVERIFY(!tsa->writeShow(&show, Frlk_WString(L"Show1"), true));
        QCOMPARE(int(libFrw().getLastError()), int(Frlk_Error_Storage_Full));
        QVERIFY(m_sim->standAlone()->files() == before);
        m_sim->standAlone()->setMemoryFull(false);
        // Bigger than the memory.
        show.addCustomFile(Frlk_WString(L"huge.bin"), Frlk_ByteArray(std::vector<uint8_t>(2000000)));
        QVERIFY(!tsa->writeShow(&show, Frlk_WString(L"Show1"), true));
        QCOMPARE(int(libFrw().getLastError()), int(Frlk_Error_Storage_Full));
        QVERIFY(m_sim->standAlone()->files() == before);
        std::unique_ptr<Frlk_TsaShow> back = tsa->readShow(Frlk_WString(L"Show1"));
        QVERIFY(back);
        // The name from before the change, read back through the library; the accented letter also
        // checks that text beyond ASCII survives the way to the device and back.
        QCOMPARE(back->getName(), Frlk_WString(L"Full show \u00e9"));
    }

    void keypadModeIsSetAndStored()
    {
        auto *settings = device()->getInterface<Frlk_KvlSettingsInterface>();
        QVERIFY(settings);
        Frlk_KvlSettingsInterface::Item *keypad = settings->getItem("Keypad Mode");
        QVERIFY(keypad);
        QVERIFY(!settings->getItem("Nothing"));
        const std::vector<Frlk_NamedVariant> allowed = keypad->getAllowedValues();
        QCOMPARE(int(allowed.size()), 3);
        QCOMPARE(allowed[1].getName(), Frlk_WString(L"Zones"));
        // 9 is not among the allowed values. It is refused before it reaches the device, as the
        // two records counted at the end show.
        QVERIFY(!keypad->setValue(Frlk_Variant(9), true));
        QVERIFY(keypad->setValue(allowed[1], true));
        // Setting a value and storing it are two steps: the device uses the new mode at once but
        // keeps it for good only after storeSettings().
        QVERIFY(!m_sim->standAlone()->settingsStored());
        QVERIFY(settings->storeSettings(true));
        QVERIFY(m_sim->standAlone()->settingsStored());
        QCOMPARE(keypad->getValue().toInt(), 1);
        const auto writes = m_sim->records(SimRecord::SettingWrite);
        QCOMPARE(int(writes.size()), 2);
        QCOMPARE(writes[0].text, std::string("Keypad Mode=1"));
        QCOMPARE(writes[1].text, std::string("store"));
    }

    void clockIsSetReadAndDrifts()
    {
        auto *rtc = device()->getInterface<Frlk_RtcInterface>();
        QVERIFY(rtc);
        // Stopped so that the seconds can be compared exactly, however long the calls take.
        m_sim->standAlone()->freezeClock(true);
        QVERIFY(rtc->setTime(Frlk_RtcInterface::RtcData(31, 12, 2026, 23, 59, 30)));
        Frlk_RtcInterface::RtcData t;
        QVERIFY(rtc->getTime(t));
        QCOMPARE(t.year, 2026);
        // 2026 is not a leap year, so 31 December is day 365. Only the date was given; the day of
        // the year is worked out on the way.
        QCOMPARE(t.dayOfYear, uint16_t(365));
        QCOMPARE(t.seconds, 30);
        // 23:59:30 plus 45 seconds is 00:00:15 of the next day, which carries over into minute,
        // hour, day, month and year at once.
        m_sim->standAlone()->driftClock(45);
        QVERIFY(rtc->getTime(t));
        QCOMPARE(t.year, 2027);
        QCOMPARE(t.month, 1);
        QCOMPARE(t.day, 1);
        QCOMPARE(t.minutes, 0);
        QCOMPARE(t.seconds, 15);
        QCOMPARE(t.weekDay, 5); // a Friday
        QVERIFY(!rtc->setTime(Frlk_RtcInterface::RtcData(30, 2, 2026, 0, 0, 0)));
        QCOMPARE(int(libFrw().getLastError()), int(Frlk_Error_InvalidParameter));
        const auto writes = m_sim->records(SimRecord::ClockWrite);
        // Only the valid time reached the device; 30 February was turned down before anything was
        // sent.
        QCOMPARE(int(writes.size()), 1);
        QCOMPARE(writes[0].text, std::string("2026-12-31 23:59:30"));
    }

    void locationIsStored()
    {
        auto *rtc = device()->getInterface<Frlk_RtcInterface>();
        QVERIFY(rtc->setLocation(60, 48.8566, 2.3522));
        int zone = 0;
        double lat = 0, lon = 0;
        QVERIFY(rtc->getLocation(zone, lat, lon));
        QCOMPARE(zone, 60);
        // QCOMPARE allows doubles a difference of about one part in 10^12, so a coordinate that
        // had passed through a float on its way would fail.
        QCOMPARE(lat, 48.8566);
        QCOMPARE(lon, 2.3522);
        QVERIFY(!rtc->setLocation(60, 91.0, 0.0));
        // The latitude of 91 degrees was refused without a write, so there is just the one record.
        QCOMPARE(int(m_sim->recordCount(SimRecord::LocationWrite)), 1);
        // A new library instance finds the same location in the device.
        Frlk_Ferrolink::destroyInstance();
        // The settings went with the old instance and have to be set again before the search for
        // devices. The interface is fetched anew as well: rtc belonged to the instance that is
        // gone.
        libFrw().setNetworkSettings(loopbackSettings());
        QVERIFY(enumerate());
        QVERIFY(m_sim->libraryDevice()->getInterface<Frlk_RtcInterface>()->getLocation(zone, lat, lon));
        QCOMPARE(lat, 48.8566);
    }

    void firmwareVersionsAndUpdate()
    {
        auto *fw = device()->getInterface<Frlk_FirmwareManagementBasicInterface>();
        QVERIFY(fw);
        QCOMPARE(fw->getCurrentFirmwareVersion(), uint16_t(0x0112));
        QCOMPARE(fw->getAvailableFirmwareVersion(0), uint16_t(0x0120));
        QVERIFY(fw->isFirmwarePresent(0));
        QVERIFY(!fw->isFirmwareUpToDate());
        // Each hexadecimal digit is one decimal digit of the version: 0x0120 is 01 and 20, written
        // without the leading zero. A digit above 9, as in 0xAF, is no version and gives "?".
        QCOMPARE(Frlk_FirmwareManagementBasicInterface::BCDVersionToString(0x0120), std::string("1.20"));
        QCOMPARE(Frlk_FirmwareManagementBasicInterface::BCDVersionToString(0x1234), std::string("12.34"));
        QCOMPARE(Frlk_FirmwareManagementBasicInterface::BCDVersionToString(0x00AF), std::string("?"));
        // Without an image of the device's type nothing is sent.
        Frlk_FirmwareImage::clearImages();
        // The image is looked for before the device is touched, so this attempt leaves no record
        // and is missing from the two counted below.
        QVERIFY(!Frlk_FirmwareManagementBasicInterface::updateAllFirmwares(device(), 0, false));
        QVERIFY(libFrw().getLastErrorDescription().find("no firmware image") != std::string::npos);
        QCOMPARE(m_sim->recordCount(SimRecord::FirmwareUpdate), size_t(0));
        Frlk_FirmwareImage::setImage(device()->getDeviceTypeId(), std::vector<uint8_t>(1024, 0x42));
        // The images belong to the class and not to a device or library instance, so cleanup()
        // would not remove them; the guard does, also after a failed check.
        const auto clearImages = qScopeGuard([] { Frlk_FirmwareImage::clearImages(); });
        m_sim->standAlone()->failFirmwareUpdate(true);
        QVERIFY(!Frlk_FirmwareManagementBasicInterface::updateAllFirmwares(device(), 0, false));
        QCOMPARE(int(libFrw().getLastError()), int(Frlk_Error_Usb_InvalidTransfer));
        // A failed transfer must leave the old version in place and the device still usable for
        // the second attempt.
        QCOMPARE(fw->getCurrentFirmwareVersion(), uint16_t(0x0112));
        m_sim->standAlone()->failFirmwareUpdate(false);
        QVERIFY(Frlk_FirmwareManagementBasicInterface::updateAllFirmwares(device(), 0, false));
        QCOMPARE(fw->getCurrentFirmwareVersion(), uint16_t(0x0120));
        QVERIFY(fw->isFirmwareUpToDate());
        const auto updates = m_sim->records(SimRecord::FirmwareUpdate);
        QCOMPARE(int(updates.size()), 2);
        QCOMPARE(updates[0].text, std::string("failed"));
        QCOMPARE(updates[1].text, std::string("ok"));
        // An available version of 0 means that there is no firmware to install, so the update is
        // refused even though an image is still set.
        m_sim->standAlone()->setAvailableFirmwareVersion(0);
        QVERIFY(!fw->isFirmwarePresent(0));
        QVERIFY(!Frlk_FirmwareManagementBasicInterface::updateAllFirmwares(device(), 0, false));
    }
};

QTEST_GUILESS_MAIN(TestFrlkStandAlone)
#include "tst_frlk_standalone.moc"
