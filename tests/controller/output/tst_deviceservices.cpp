// The device services of the output manager on simulated stand-alone
// controllers: sunrise and sunset at the configured site, device clocks and
// stored locations, firmware versions and updates, the DALI bus refresh and
// the DHCP switch; every failure is reported.

#include "OutputTestSupport.h"

#include "LocationData.h"
#include "QTimerLocker.h"
#include "QtKvlGearwick.h"

#include "Frlk_DaliInterface.h"
#include "Frlk_DaliUniverse.h"
#include "Frlk_EthernetInterface.h"
#include "Frlk_FirmwareImage.h"
#include "Frlk_Log.h"

#include <QFutureWatcher>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QtConcurrent>
#include <QtTest>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>

using namespace frlktest;
using namespace outputtest;
using ferrolink::sim::SimDevice;
using ferrolink::sim::SimRecord;
using ferrolink::sim::SimStandAlone;

namespace {

constexpr int kFrance = 47;
constexpr int kAustralia = 7;
constexpr int kNorway = 104;

int zoneIndex(int minutes)
{
    return int(Frlk_RtcInterface::getTimeZoneIndex(minutes));
}

QStringList filledList(int n, const QString &text)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << text;
    return list;
}

// Seconds from a to b on a clock (both valid).
int secondsApart(const QTime &a, const QTime &b)
{
    return a.secsTo(b);
}

// Notes, when a discovery ends, whether the manager was busy, and asks the
// per-frame output for a frame at that moment (as the engine would: it is
// sent).
class BusyProbe : public Frlk_DaliUniverse::DiscoveryProgressListener
{
public:
    explicit BusyProbe(HardwareOutputManager *m) : manager(m) {}
    void onDiscoveryProgress(Frlk_DaliUniverse *, Frlk_DaliUniverse::Frlk_DaliDiscoveryMode, int, int, const Frlk_WString &) override {}
    void onDiscoverySuccess(Frlk_DaliUniverse *) override { probe(); }
    void onDiscoveryFailure(Frlk_DaliUniverse *, Frlk_DaliUniverse::Frlk_DaliDiscoveryMode, Frlk_ErrorCode, const Frlk_WString &) override
    {
        probe();
    }
    std::atomic<int> ends{0};
    std::atomic<bool> busy{false};

private:
    void probe()
    {
        busy = manager->isBusy();
        QTimerLocker lock(QStringLiteral("test tick during a DALI refresh"));
        manager->sendDmx();
        ++ends;
    }
    HardwareOutputManager *manager;
};

} // namespace

class TestDeviceServices : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    TestHost *host = nullptr;
    TestFrame *frame = nullptr;
    HardwareOutputManager *manager = nullptr;
    std::unique_ptr<QtKvlGearwick> gearwick;

    QString settingsPath() const { return dir.filePath(QStringLiteral("global.ini")); }

    // The site: a key with a negative value is left out.
    void writeSite(int country, double latitude, double longitude, int timeZone)
    {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        settings.clear();
        if (country >= 0)
            settings.setValue(QStringLiteral("location/country"), country);
        settings.setValue(QStringLiteral("location/latitude"), latitude);
        settings.setValue(QStringLiteral("location/longitude"), longitude);
        if (timeZone >= 0)
            settings.setValue(QStringLiteral("location/timezone"), timeZone);
        settings.sync();
    }

    // A stand-alone controller (type 0) with that serial and firmware,
    // configured by USB serial; enumerated and opened.
    std::shared_ptr<SimDevice> plugController(uint32_t serial, quint16 firmware = 0x0112,
                                              quint16 available = 0x0112)
    {
        ferrolink::sim::SimDeviceConfig config = SimStandAlone::controllerConfig(33, 24, serial);
        config.firmwareVersion = firmware;
        config.availableFirmwareVersion = available;
        return ferrolink::sim::plug(config);
    }

    bool enumerateAndOpen()
    {
        if (!enumerate())
            return false;
        manager->onEndEnumeration();
        manager->updateOutputs(nullptr);
        return true;
    }

    // Controller A (501) leading controller B (502) and sub-device S (503),
    // each a simulated controller with a clock.
    struct Group
    {
        std::shared_ptr<SimDevice> a, b, s;
        OutputConfigDevice *leader = nullptr;
        OutputConfigDevice *follower = nullptr;
        OutputConfigDevice *subDevice = nullptr;
    };
    Group plugGroup()
    {
        Group g;
        g.a = plugController(501);
        g.b = plugController(502);
        g.s = plugController(503);
        g.leader = host->addController(QStringLiteral("501"));
        g.follower = new OutputConfigDevice(0, OutputConfigDevice::Controller);
        g.subDevice = new OutputConfigDevice(0, OutputConfigDevice::SubDevice);
        OutputConfigDevice::Settings s;
        s.name = QStringLiteral("Follower");
        s.serial = QStringLiteral("502");
        g.follower->applySettings(s);
        s.name = QStringLiteral("Sub-device");
        s.serial = QStringLiteral("503");
        g.subDevice->applySettings(s);
        g.leader->addFollower(g.follower);
        g.leader->addFollower(g.subDevice);
        return g;
    }

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        host = new TestHost;
        frame = new TestFrame;
        manager = freshManager(dir, host, frame);
        gearwick = std::make_unique<QtKvlGearwick>();
    }
    void cleanup()
    {
        gearwick.reset();
        HardwareOutputManager::deleteInstance();
        ferrolink::sim::unplugAll();
        delete host;
        delete frame;
        host = nullptr;
        frame = nullptr;
        QFile::remove(settingsPath());
    }

    // ---------------------------------------------------------- sun times

    // Expected times are the published almanac figures for these places
    // (sunrise and sunset of the upper limb with 34' of refraction, as in
    // the NOAA solar calculator and the nautical almanac's sunrise
    // algorithm), in local clock time; "-" where the sun does not rise or
    // set that day.
    void sunTimes_data()
    {
        QTest::addColumn<int>("country");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<int>("timeZone");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("sunrise");
        QTest::addColumn<QString>("sunset");

        const int cet = zoneIndex(60);
        const int aest = zoneIndex(600);
        auto paris = [&](const char *name, const QDate &d, const char *rise, const char *set) {
            QTest::newRow(name) << kFrance << 48.867 << 2.333 << cet << d << QString::fromLatin1(rise)
                                << QString::fromLatin1(set);
        };
        auto melbourne = [&](const char *name, const QDate &d, const char *rise, const char *set) {
            QTest::newRow(name) << kAustralia << -37.817 << 144.967 << aest << d << QString::fromLatin1(rise)
                                << QString::fromLatin1(set);
        };
        // Northern capital: summer time from the last Sunday of March (31
        // March 2024) to the last Sunday of October (27 October 2024).
        paris("Paris, June solstice (summer time)", QDate(2024, 6, 21), "05:47", "21:58");
        paris("Paris, December solstice", QDate(2024, 12, 21), "08:42", "16:57");
        paris("Paris, March equinox", QDate(2024, 3, 20), "06:52", "19:04");
        paris("Paris, September equinox (summer time)", QDate(2024, 9, 22), "07:38", "19:47");
        paris("Paris, day before summer time", QDate(2024, 3, 30), "06:31", "19:19");
        paris("Paris, first day of summer time", QDate(2024, 3, 31), "07:29", "20:21");
        paris("Paris, last day of summer time", QDate(2024, 10, 26), "08:29", "18:39");
        paris("Paris, day summer time ends", QDate(2024, 10, 27), "07:31", "17:38");
        // Southern: summer time from the first Sunday of October to the
        // first Sunday of April, across the new year.
        melbourne("Melbourne, December solstice (summer time)", QDate(2024, 12, 21), "05:55", "20:42");
        melbourne("Melbourne, June solstice", QDate(2024, 6, 21), "07:36", "17:08");
        melbourne("Melbourne, March equinox (summer time)", QDate(2024, 3, 20), "07:23", "19:31");
        melbourne("Melbourne, September equinox", QDate(2024, 9, 22), "06:09", "18:17");
        melbourne("Melbourne, new year's day (summer time)", QDate(2025, 1, 1), "06:01", "20:46");
        melbourne("Melbourne, last day of summer time", QDate(2024, 4, 6), "07:39", "19:06");
        melbourne("Melbourne, day summer time ends", QDate(2024, 4, 7), "06:40", "18:04");
        melbourne("Melbourne, day before summer time", QDate(2024, 10, 5), "05:49", "18:28");
        melbourne("Melbourne, first day of summer time", QDate(2024, 10, 6), "06:48", "19:29");
        // Above the polar circle.
        QTest::newRow("Tromso, polar night") << kNorway << 69.649 << 18.955 << cet << QDate(2024, 12, 21)
                                             << QStringLiteral("-") << QStringLiteral("-");
        QTest::newRow("Tromso, midnight sun") << kNorway << 69.649 << 18.955 << cet << QDate(2024, 6, 21)
                                              << QStringLiteral("-") << QStringLiteral("-");
        // Without a country, no summer time; without a zone, the first of
        // the library's list (UTC).
        QTest::newRow("Paris, no country: no summer time") << -1 << 48.867 << 2.333 << cet << QDate(2024, 6, 21)
                                                           << QStringLiteral("04:47") << QStringLiteral("20:58");
        QTest::newRow("Paris, no time zone: UTC") << -1 << 48.867 << 2.333 << -1 << QDate(2024, 12, 21)
                                                  << QStringLiteral("07:42") << QStringLiteral("15:57");
        QTest::newRow("time zone past the list") << kFrance << 48.867 << 2.333 << 4000 << QDate(2024, 6, 21)
                                                 << QStringLiteral("-") << QStringLiteral("-");
        QTest::newRow("invalid date") << kFrance << 48.867 << 2.333 << cet << QDate() << QStringLiteral("-")
                                      << QStringLiteral("-");
    }
    void sunTimes()
    {
        QFETCH(int, country);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(int, timeZone);
        QFETCH(QDate, date);
        QFETCH(QString, sunrise);
        QFETCH(QString, sunset);
        writeSite(country, latitude, longitude, timeZone);

        const QTime rise = manager->sunriseTime(date);
        const QTime set = manager->sunsetTime(date);
        if (sunrise == QLatin1String("-")) {
            QVERIFY(!rise.isValid());
            QVERIFY(!set.isValid());
            return;
        }
        QVERIFY(rise.isValid());
        QVERIFY(set.isValid());
        const QTime expectedRise = QTime::fromString(sunrise, QStringLiteral("HH:mm"));
        const QTime expectedSet = QTime::fromString(sunset, QStringLiteral("HH:mm"));
        QVERIFY2(std::abs(secondsApart(expectedRise, rise)) <= 120, qPrintable(rise.toString()));
        QVERIFY2(std::abs(secondsApart(expectedSet, set)) <= 120, qPrintable(set.toString()));
    }

    // ------------------------------------------------------------- clocks

    void dateTimeConversion_data()
    {
        QTest::addColumn<QDateTime>("dateTime");
        QTest::addColumn<int>("weekDay");
        QTest::addColumn<int>("dayOfYear");
        QTest::newRow("a Sunday") << QDateTime(QDate(2024, 3, 31), QTime(2, 30, 15)) << 0 << 91;
        QTest::newRow("a Saturday") << QDateTime(QDate(2025, 12, 27), QTime(23, 59, 59)) << 6 << 361;
        QTest::newRow("a Monday, new year") << QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0)) << 1 << 1;
    }
    void dateTimeConversion()
    {
        QFETCH(QDateTime, dateTime);
        QFETCH(int, weekDay);
        QFETCH(int, dayOfYear);
        const Frlk_RtcInterface::RtcData data = HardwareOutputManager::toRtcData(dateTime);
        QCOMPARE(int(data.weekDay), weekDay);
        QCOMPARE(int(data.dayOfYear), dayOfYear);
        QCOMPARE(HardwareOutputManager::fromRtcData(data), dateTime);
    }

    // The show writing calls a clock right when it is within 60 seconds of
    // the computer's; a sync brings a drifted clock back.
    void clockReadAndSync_data()
    {
        QTest::addColumn<int>("drift");
        QTest::addColumn<bool>("inStep");
        QTest::newRow("on time") << 0 << true;
        QTest::newRow("59 s ahead") << 59 << true;
        QTest::newRow("59 s behind") << -59 << true;
        QTest::newRow("62 s ahead") << 62 << false;
        QTest::newRow("62 s behind") << -62 << false;
        QTest::newRow("an hour behind") << -3600 << false;
        QTest::newRow("a day ahead") << 86400 << false;
    }
    void clockReadAndSync()
    {
        QFETCH(int, drift);
        QFETCH(bool, inStep);
        auto sim = plugController(601);
        OutputConfigDevice *c = host->addController(QStringLiteral("601"));
        QVERIFY(enumerateAndOpen());
        const QDateTime now = QDateTime::currentDateTime();
        SimStandAlone::ClockTime t;
        t.year = now.date().year();
        t.month = now.date().month();
        t.day = now.date().day();
        t.hours = now.time().hour();
        t.minutes = now.time().minute();
        t.seconds = now.time().second();
        QCOMPARE(sim->standAlone()->setClock(t), Frlk_Error_NoError);
        sim->standAlone()->driftClock(drift);
        sim->clearRecords();

        QDateTime read;
        QVERIFY(manager->readDeviceClock(sim->libraryDevice(), read));
        QCOMPARE(read.time().msec(), 0);
        const qint64 apart = std::llabs(read.secsTo(QDateTime::currentDateTime()));
        QCOMPARE(apart <= 60, inStep);

        QVERIFY(manager->syncDeviceClock(c));
        QCOMPARE(sim->recordCount(SimRecord::ClockWrite), size_t(1));
        QVERIFY(manager->readDeviceClock(sim->libraryDevice(), read));
        QVERIFY(std::llabs(read.secsTo(QDateTime::currentDateTime())) <= 2);
        QVERIFY(!manager->isBusy());
    }

    void clockFailures()
    {
        const QDateTime before(QDate(2020, 5, 5), QTime(5, 5, 5));
        QDateTime kept = before;
        QVERIFY(!manager->readDeviceClock(nullptr, kept));
        QCOMPARE(kept, before);
        QVERIFY(!manager->syncDeviceClock(nullptr));

        // A device without a clock.
        ferrolink::sim::plug(usbConfig(611));
        QVERIFY(enumerateAndOpen());
        QVERIFY(!manager->readDeviceClock(manager->findDeviceBySerial(611, 0), kept));
        QCOMPARE(kept, before);
        OutputConfigDevice *plain = host->addController(QStringLiteral("611"));
        QVERIFY2(manager->syncDeviceClock(plain), "nothing to set is no failure");

        // Someone else's busy guard survives a service that never set one.
        manager->setBusy(true);
        QVERIFY(!manager->syncDeviceClock(nullptr));
        QVERIFY(!manager->writeDeviceLocation(nullptr));
        QVERIFY(manager->isBusy());
        manager->setBusy(false);
        QVERIFY(!manager->isBusy());
        manager->setBusy(false);
        manager->setBusy(true);
        QVERIFY2(manager->isBusy(), "an unmatched clear does not bank");
        manager->setBusy(false);
    }

    // Clocks of a group: the leader and its controller followers, whatever
    // member is asked; a refused clock fails the sync, the others are set.
    void syncClocksOfAGroup_data()
    {
        QTest::addColumn<int>("asked"); // 0 leader, 1 follower, 2 sub-device
        QTest::addColumn<bool>("leaderRefuses");
        QTest::newRow("leader") << 0 << false;
        QTest::newRow("controller follower") << 1 << false;
        QTest::newRow("sub-device") << 2 << false;
        QTest::newRow("leader refuses") << 2 << true;
    }
    void syncClocksOfAGroup()
    {
        QFETCH(int, asked);
        QFETCH(bool, leaderRefuses);
        Group g = plugGroup();
        QVERIFY(enumerateAndOpen());
        for (auto &sim : {g.a, g.b, g.s}) {
            sim->standAlone()->driftClock(-7200);
            sim->clearRecords();
        }
        g.a->standAlone()->refuseClockWrite(leaderRefuses);
        OutputConfigDevice *target = asked == 0 ? g.leader : asked == 1 ? g.follower : g.subDevice;

        QCOMPARE(manager->syncDeviceClock(target), !leaderRefuses);
        QCOMPARE(g.a->recordCount(SimRecord::ClockWrite), size_t(leaderRefuses ? 0 : 1));
        QCOMPARE(g.b->recordCount(SimRecord::ClockWrite), size_t(1));
        QCOMPARE(g.s->recordCount(SimRecord::ClockWrite), size_t(0));
        QDateTime read;
        QVERIFY(manager->readDeviceClock(g.b->libraryDevice(), read));
        QVERIFY2(std::llabs(read.secsTo(QDateTime::currentDateTime())) <= 2,
                 "each clock gets the computer's time, not one read back from another device");
    }

    // ----------------------------------------------------------- location

    void writeLocationIntoAGroup_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("followerFails");
        QTest::newRow("leader") << 0 << false;
        QTest::newRow("sub-device") << 2 << false;
        QTest::newRow("follower fails") << 1 << true;
    }
    void writeLocationIntoAGroup()
    {
        QFETCH(int, asked);
        QFETCH(bool, followerFails);
        Group g = plugGroup();
        QVERIFY(enumerateAndOpen());
        writeSite(kFrance, 48.867, 2.333, zoneIndex(60));
        g.b->standAlone()->failLocation(false, followerFails);
        OutputConfigDevice *target = asked == 0 ? g.leader : asked == 1 ? g.follower : g.subDevice;
        DebugLines lines;

        QCOMPARE(manager->writeDeviceLocation(target), !followerFails);
        const std::vector<SimRecord> written = g.a->records(SimRecord::LocationWrite);
        QCOMPARE(written.size(), size_t(1));
        QCOMPARE(QString::fromStdString(written.front().text), QStringLiteral("60 48.867000 2.333000"));
        QCOMPARE(g.b->recordCount(SimRecord::LocationWrite), size_t(followerFails ? 0 : 1));
        QCOMPARE(g.s->recordCount(SimRecord::LocationWrite), size_t(0));
        bool named = false;
        for (const QString &line : lines.all())
            named = named || (line.contains(QLatin1String("location")) && line.contains(QLatin1String("Follower")));
        QCOMPARE(named, followerFails);
    }

    void readLocation_data()
    {
        QTest::addColumn<int>("zone");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<bool>("readFails");
        QTest::addColumn<QString>("city"); // empty: no answer
        QTest::addColumn<int>("country");
        // A fixed city of the table, given as its single-precision coordinates.
        QTest::newRow("Montpellier") << 60 << double(43.6f) << double(3.883f) << false
                                     << QStringLiteral("Montpellier") << kFrance;
        QTest::newRow("Adelaide") << 570 << double(-34.933f) << double(138.6f) << false
                                  << QStringLiteral("Adelaide") << kAustralia;
        QTest::newRow("no city there") << 60 << 48.5 << 2.5 << false << QString() << -1;
        QTest::newRow("read fails") << 60 << double(43.6f) << double(3.883f) << true << QString() << -1;
    }
    void readLocation()
    {
        QFETCH(int, zone);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(bool, readFails);
        QFETCH(QString, city);
        QFETCH(int, country);
        auto sim = plugController(621);
        QVERIFY(enumerateAndOpen());
        QCOMPARE(sim->standAlone()->setLocation(zone, latitude, longitude), Frlk_Error_NoError);
        sim->standAlone()->failLocation(readFails, false);

        sCityRecord record{-5, QStringLiteral("untouched"), 0.0f, 0.0f, 0.0f};
        const bool found = manager->readDeviceLocation(sim->libraryDevice(), record);
        QCOMPARE(found, !city.isEmpty());
        if (!found) {
            QCOMPARE(record.name, QStringLiteral("untouched"));
            return;
        }
        QCOMPARE(record.name, city);
        QCOMPARE(record.countryIndex, country);
        QCOMPARE(record.latitude, float(latitude));
        QCOMPARE(record.longitude, float(longitude));
        QCOMPARE(record.utcOffset, float(zone) / 60.0f);
    }

    // ----------------------------------------------------------- firmware

    void firmwareTexts_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("available");
        QTest::addColumn<QString>("currentText");
        QTest::addColumn<QString>("availableText");
        QTest::addColumn<bool>("updateAvailable");
        QTest::newRow("up to date") << 0x0112 << 0x0112 << QStringLiteral("1.12") << QStringLiteral("1.12") << false;
        QTest::newRow("outdated") << 0x0109 << 0x0112 << QStringLiteral("1.09") << QStringLiteral("1.12") << true;
        QTest::newRow("newer than the library's") << 0x0200 << 0x0112 << QStringLiteral("2.00")
                                                  << QStringLiteral("1.12") << false;
        QTest::newRow("library carries none") << 0x0112 << 0 << QStringLiteral("1.12") << QStringLiteral("0.00")
                                              << false;
        QTest::newRow("not BCD") << 0x01AF << 0x0112 << QStringLiteral("?") << QStringLiteral("1.12") << false;
    }
    void firmwareTexts()
    {
        QFETCH(int, current);
        QFETCH(int, available);
        QFETCH(QString, currentText);
        QFETCH(QString, availableText);
        QFETCH(bool, updateAvailable);
        auto sim = plugController(631, quint16(current), quint16(available));
        QVERIFY(enumerate());
        manager->onEndEnumeration();
        Frlk_Device *d = sim->libraryDevice();
        QString cur = QStringLiteral("x");
        QString avail = QStringLiteral("x");
        QVERIFY(manager->firmwareVersions(d, cur, avail));
        QCOMPARE(cur, currentText);
        QCOMPARE(avail, availableText);
        QCOMPARE(manager->isFirmwareUpdateAvailable(d), updateAvailable);

        QVERIFY(!manager->firmwareVersions(nullptr, cur, avail));
        QVERIFY(cur.isEmpty() && avail.isEmpty());
        QVERIFY(!manager->isFirmwareUpdateAvailable(nullptr));
        quint16 a = 1, b = 1;
        QVERIFY(!manager->firmwareVersionNumbers(nullptr, a, b));
        QCOMPARE(int(a) + int(b), 0);
    }

    // Several devices: one line per updated device, in list order, once per
    // serial; a failure is told in its line and the others go on. Run on a
    // worker, as the device pages do; the result reaches this thread queued.
    void updateFirmwares_data()
    {
        QTest::addColumn<bool>("onWorker");
        QTest::newRow("GUI thread") << false;
        QTest::newRow("worker") << true;
    }
    void updateFirmwares()
    {
        QFETCH(bool, onWorker);
        auto outdated = plugController(641, 0x0109, 0x0112);
        auto current = plugController(642);
        auto failing = plugController(643, 0x0100, 0x0112);
        failing->standAlone()->failFirmwareUpdate(true);
        auto closedOne = plugController(644, 0x0100, 0x0112);
        // The library carries the image of the controllers' type.
        Frlk_FirmwareImage::setImage(Frlk_DeviceTypeId(33), std::vector<uint8_t>(4096, 0x6b));
        const auto clearImages = qScopeGuard([] { Frlk_FirmwareImage::clearImages(); });
        host->addController(QStringLiteral("641"));
        host->addController(QStringLiteral("642"));
        host->addController(QStringLiteral("643"));
        QVERIFY(enumerateAndOpen());
        QVERIFY(outdated->libraryDevice()->isOpen());
        QVERIFY(!closedOne->libraryDevice()->isOpen());
        const QList<Frlk_Device *> list = {outdated->libraryDevice(), current->libraryDevice(),
                                           outdated->libraryDevice(), failing->libraryDevice(),
                                           closedOne->libraryDevice()};
        QStringList lines;
        bool all = true;
        if (onWorker) {
            QFutureWatcher<QPair<QStringList, bool>> watcher;
            QSignalSpy finished(&watcher, &QFutureWatcherBase::finished);
            HardwareOutputManager *m = manager;
            watcher.setFuture(QtConcurrent::run([m, list] {
                bool ok = true;
                const QStringList result = m->updateFirmwares(list, ok);
                return qMakePair(result, ok);
            }));
            QVERIFY(finished.wait(kWaitMs));
            lines = watcher.result().first;
            all = watcher.result().second;
        } else {
            lines = manager->updateFirmwares(list, all);
        }
        QCOMPARE(lines, (QStringList{QStringLiteral("641: OK"), QStringLiteral("643: Firmware update failed"),
                                     QStringLiteral("644: OK")}));
        QVERIFY(!all);
        QCOMPARE(outdated->recordCount(SimRecord::FirmwareUpdate), size_t(1));
        QCOMPARE(current->recordCount(SimRecord::FirmwareUpdate), size_t(0));
        QCOMPARE(outdated->standAlone()->currentFirmwareVersion(), quint16(0x0112));
        QCOMPARE(failing->standAlone()->currentFirmwareVersion(), quint16(0x0100));
        QCOMPARE(closedOne->standAlone()->currentFirmwareVersion(), quint16(0x0112));
        QVERIFY2(!closedOne->libraryDevice()->isOpen(), "a closed device is closed again");
        QVERIFY2(outdated->libraryDevice()->isOpen(), "an open device stays open");

        all = false;
        QVERIFY(manager->updateFirmwares({}, all).isEmpty());
        QVERIFY(all);
        QVERIFY(!manager->updateAllFirmwares(nullptr));
    }

    // ---------------------------------------------------------- DALI bus

    void daliBusRefresh_data()
    {
        QTest::addColumn<QVector<int>>("addresses"); // gear short addresses
        QTest::addColumn<int>("groupsPerGear");      // gear i joins group i % 16 when > 0
        QTest::addColumn<int>("expectedGroups");
        QVector<int> all;
        for (int i = 0; i < 64; ++i)
            all << i;
        QTest::newRow("64 gear, 16 groups") << all << 1 << 16;
        QTest::newRow("gear at 0 and 5") << QVector<int>{0, 5} << 0 << 0;
        QTest::newRow("empty bus") << QVector<int>{} << 0 << 0;
    }
    void daliBusRefresh()
    {
        QFETCH(QVector<int>, addresses);
        QFETCH(int, groupsPerGear);
        QFETCH(int, expectedGroups);
        ferrolink::sim::SimDeviceConfig config = usbConfig(651, 1);
        config.interfaces = {Frlk_IT_Identity, Frlk_IT_DmxInOut, Frlk_IT_Dali};
        config.daliUniverseCount = 2;
        ferrolink::sim::SimDaliBusConfig bus;
        for (int i = 0; i < addresses.size(); ++i) {
            ferrolink::sim::SimDaliGearConfig gear;
            gear.shortAddress = addresses.at(i);
            gear.seed = uint32_t(i + 1);
            if (groupsPerGear > 0)
                gear.groups = uint16_t(1u << (i % 16));
            bus.gear.push_back(gear);
        }
        config.daliBuses = {ferrolink::sim::SimDaliBusConfig(), bus};
        auto sim = ferrolink::sim::plug(config);
        OutputConfigDevice *c = host->addController(QStringLiteral("651"));
        c->addUniverse(port(OutputConfigPort::DmxPort, 0, 0));
        c->addUniverse(port(OutputConfigPort::Dali, 1, 2));
        QVERIFY(enumerateAndOpen());
        BusyProbe probe(manager);
        Frlk_DaliInterface *dali = manager->daliInterface(sim->libraryDevice());
        QVERIFY(dali);
        QVERIFY(dali->getDaliUniverse(1)->addDiscoveryProgressListener(&probe));
        sim->clearRecords();
        // A record from before is replaced whole.
        sDaliBusInfo old(2);
        old.gears = filledList(64, QStringLiteral("old"));
        old.groups = filledList(16, QStringLiteral("old"));
        gearwick->setBusInfo(old);

        QSignalSpy refreshed(manager, &HardwareOutputManager::daliBusRefreshed);
        QVERIFY(manager->refreshDaliBusAsync(sim->libraryDevice(), 1, 2));
        QVERIFY(refreshed.wait(kWaitMs));
        QCOMPARE(refreshed.size(), 1);
        QCOMPARE(refreshed.first().at(0).toInt(), 2);
        QCOMPARE(refreshed.first().at(1).toBool(), true);
        QCOMPARE(refreshed.first().at(2).toString(), QString());
        QVERIFY(!manager->isBusy());
        QCOMPARE(probe.ends.load(), 1);
        QVERIFY2(probe.busy.load(), "busy while the bus is read");
        // The DMX output went on while the bus was read.
        QCOMPARE(sim->recordCount(SimRecord::Frame), size_t(1));
        {
            QTimerLocker lock(QStringLiteral("test tick after a DALI refresh"));
            manager->sendDmx();
        }
        QCOMPARE(sim->recordCount(SimRecord::Frame), size_t(2));
        QVERIFY(dali->getDaliUniverse(1)->removeDiscoveryProgressListener(&probe));

        const sDaliBusInfo record = gearwick->busInfo(2);
        QCOMPARE(record.gears.size(), 64);
        QCOMPARE(record.groups.size(), 16);
        for (int address = 0; address < 64; ++address)
            QCOMPARE(record.gears.at(address), addresses.contains(address) ? QStringLiteral("LED module") : QString());
        QCOMPARE(record.groups.count(QStringLiteral("Detected group")), expectedGroups);
        QCOMPARE(record.groups.count(QString()), 16 - expectedGroups);
    }

    void daliBusRefreshFailures()
    {
        ferrolink::sim::SimDeviceConfig config = usbConfig(661, 1);
        config.interfaces = {Frlk_IT_Identity, Frlk_IT_DmxInOut, Frlk_IT_Dali};
        config.daliUniverseCount = 1;
        ferrolink::sim::SimDaliBusConfig unpowered;
        unpowered.powered = false;
        config.daliBuses = {unpowered};
        auto sim = ferrolink::sim::plug(config);
        auto plain = ferrolink::sim::plug(usbConfig(662, 1));
        host->addController(QStringLiteral("661"));
        QVERIFY(enumerateAndOpen());
        QVERIFY(sim->libraryDevice()->isOpen());
        sDaliBusInfo old(4);
        old.gears = filledList(64, QStringLiteral("old"));
        old.groups = filledList(16, QString());
        gearwick->setBusInfo(old);
        QSignalSpy refreshed(manager, &HardwareOutputManager::daliBusRefreshed);

        // A line the interface does not have: nothing starts, nothing told.
        QVERIFY(manager->refreshDaliBusAsync(sim->libraryDevice(), 3, 4));
        // No DALI interface, no device: nothing starts.
        QVERIFY(!manager->refreshDaliBusAsync(plain->libraryDevice(), 0, 4));
        QVERIFY(!manager->refreshDaliBusAsync(nullptr, 0, 4));
        QCOMPARE(refreshed.size(), 0);

        // Called directly, each failure is told once and clears its busy.
        QVERIFY(!manager->refreshDaliBus(nullptr, 0, 4));
        QVERIFY(!manager->refreshDaliBus(plain->libraryDevice(), 0, 4));
        QCOMPARE(refreshed.size(), 2);
        QCOMPARE(refreshed.at(0), (QVariantList{-1, false, QStringLiteral("Device error.")}));
        QCOMPARE(refreshed.at(1), (QVariantList{4, false, QStringLiteral("Device error.")}));
        QVERIFY(!manager->isBusy());

        // A discovery that fails drops the bus's record, and another
        // service's busy guard outlives the refresh.
        manager->setBusy(true);
        QVERIFY(manager->refreshDaliBusAsync(sim->libraryDevice(), 0, 4));
        QVERIFY(refreshed.wait(kWaitMs));
        QCOMPARE(refreshed.size(), 3);
        QCOMPARE(refreshed.at(2).at(0).toInt(), -1);
        QCOMPARE(refreshed.at(2).at(1).toBool(), false);
        QVERIFY2(refreshed.at(2).at(2).toString().contains(QLatin1String("219")), qPrintable(refreshed.at(2).at(2).toString()));
        QVERIFY(manager->isBusy());
        manager->setBusy(false);
        QVERIFY(!manager->isBusy());
        QCOMPARE(gearwick->busInfo(4).gears.count(QStringLiteral("old")), 0);
    }

    // --------------------------------------------------------------- DHCP

    void dhcpSwitch_data()
    {
        QTest::addColumn<bool>("dhcpAtStart");
        QTest::addColumn<bool>("wanted");
        QTest::newRow("DHCP off") << true << false;
        QTest::newRow("DHCP on") << false << true;
        QTest::newRow("stays fixed") << false << false;
    }
    void dhcpSwitch()
    {
        QFETCH(bool, dhcpAtStart);
        QFETCH(bool, wanted);
        ferrolink::sim::SimDeviceConfig config = usbConfig(671, 1);
        config.interfaces = {Frlk_IT_Identity, Frlk_IT_DmxInOut, Frlk_IT_Ethernet};
        config.dhcp = dhcpAtStart;
        config.ipAddress = "10.0.0.7";
        auto sim = ferrolink::sim::plug(config);
        OutputConfigDevice *c = host->addController(QStringLiteral("671"));
        QVERIFY(enumerate());
        manager->onEndEnumeration();
        Frlk_Device *d = sim->libraryDevice();
        QCOMPARE(manager->isDhcp(d), dhcpAtStart);

        // Found from the configured device, opened for the write.
        QVERIFY(manager->setFixedIp(nullptr, c, wanted));
        QCOMPARE(manager->isDhcp(d), wanted);
        Frlk_EthernetInterface::Configuration after;
        QVERIFY(manager->ethernetInterface(d)->readConfiguration(0, after));
        QCOMPARE(QString::fromStdString(after.ipAddress.toString()), QStringLiteral("10.0.0.7"));
    }

    void dhcpFailures()
    {
        QVERIFY(!manager->isDhcp(nullptr));
        QVERIFY(!manager->setFixedIp(nullptr, nullptr, false));
        // A configured device that is not connected.
        OutputConfigDevice *absent = host->addController(QStringLiteral("999"));
        QVERIFY(!manager->setFixedIp(nullptr, absent, false));
        // A device without an Ethernet interface.
        auto plain = ferrolink::sim::plug(usbConfig(681, 1));
        OutputConfigDevice *c = host->addController(QStringLiteral("681"));
        QVERIFY(enumerateAndOpen());
        QVERIFY(!manager->isDhcp(plain->libraryDevice()));
        QVERIFY(!manager->setFixedIp(plain->libraryDevice(), c, false));

        // A fixed address needs an address: the device refuses, nothing
        // changes, and the failure is told.
        ferrolink::sim::SimDeviceConfig config = usbConfig(682, 1);
        config.interfaces = {Frlk_IT_Identity, Frlk_IT_DmxInOut, Frlk_IT_Ethernet};
        config.dhcp = true;
        config.ipAddress = "";
        auto noAddress = ferrolink::sim::plug(config);
        OutputConfigDevice *n = host->addController(QStringLiteral("682"));
        QVERIFY(enumerateAndOpen());
        DebugLines lines;
        QVERIFY(!manager->setFixedIp(nullptr, n, false));
        QVERIFY(manager->isDhcp(noAddress->libraryDevice()));
        QVERIFY(!lines.all().filter(QStringLiteral("Switching DHCP off")).isEmpty());
    }

    // ------------------------------------------------------------ console

    void consoleSendsTheLibraryLogToStandardOutput()
    {
        std::stringstream captured;
        std::streambuf *standard = std::cout.rdbuf(captured.rdbuf());
        Frlk_Log::write(Frlk_Log::Error, "before the console");
        // Nothing to open here: the library's lines go to the standard
        // output from now on, and a second call changes nothing.
        manager->showLibraryConsole();
        manager->showLibraryConsole();
        Frlk_Log::write(Frlk_Log::Error, "an error line");
        Frlk_Log::write(Frlk_Log::Warning, "a warning line");
        Frlk_Log::write(Frlk_Log::Info, "an information line");
        Frlk_Ferrolink::resetStreamsToDefault();
        Frlk_Log::write(Frlk_Log::Info, "after the reset");
        std::cout.rdbuf(standard);
        const QString text = QString::fromStdString(captured.str());
        QVERIFY(!text.contains(QLatin1String("before the console")));
        QCOMPARE(text.count(QLatin1String("an error line")), 1);
        QCOMPARE(text.count(QLatin1String("a warning line")), 1);
        QCOMPARE(text.count(QLatin1String("an information line")), 1);
        QVERIFY(!text.contains(QLatin1String("after the reset")));
    }
};

QTEST_MAIN(TestDeviceServices)
#include "tst_deviceservices.moc"
