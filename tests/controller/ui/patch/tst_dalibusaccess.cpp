// "Read BUS configuration" reaches the output manager's devices: their DALI
// lines are listed, a device that is not there and a line it does not have
// each end in a clear answer, and a line that is there is read into the
// record of the chosen show bus.

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "../../output/OutputTestSupport.h"

#include "PatchDaliBusAccess.h"
#include "QtKvlGearwick.h"

#include <memory>

class TestDaliBusAccess : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    outputtest::TestHost *host = nullptr;
    outputtest::TestFrame *frame = nullptr;
    HardwareOutputManager *manager = nullptr;

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        host = new outputtest::TestHost;
        frame = new outputtest::TestFrame;
        manager = outputtest::freshManager(dir, host, frame);
    }

    void cleanup()
    {
        HardwareOutputManager::deleteInstance();
        ferrolink::sim::unplugAll();
        delete host;
        delete frame;
    }

    void noDevice()
    {
        PatchDaliBusAccess access(manager);
        QCOMPARE(access.deviceCount(), 0);
        QCOMPARE(access.startReading(0, 0, 1), QDaliBusAccess::DeviceNotOpen);
        QCOMPARE(access.startReading(-3, 0, 1), QDaliBusAccess::DeviceNotOpen);
    }

    void aControllerWithTwoDaliLines()
    {
        ferrolink::sim::SimDeviceConfig config = frlktest::usbConfig(401, 1);
        config.interfaces = {Frlk_IT_Identity, Frlk_IT_DmxInOut, Frlk_IT_Dali};
        config.daliUniverseCount = 2;
        ferrolink::sim::SimDaliBusConfig bus;
        ferrolink::sim::SimDaliGearConfig gear;
        gear.shortAddress = 7;
        gear.groups = 1u << 2;
        bus.gear = {gear};
        config.daliBuses = {ferrolink::sim::SimDaliBusConfig(), bus};
        const auto gearwick = std::make_unique<QtKvlGearwick>();
        auto sim = ferrolink::sim::plug(config);
        OutputConfigDevice *device = host->addController(QStringLiteral("401"));
        device->addUniverse(outputtest::port(OutputConfigPort::Dali, 0, 1));
        QVERIFY(frlktest::enumerate());
        manager->onEndEnumeration();
        manager->updateOutputs(nullptr);

        PatchDaliBusAccess access(manager);
        QCOMPARE(access.deviceCount(), 1);
        const QDaliBusAccess::Device listed = access.deviceAt(0);
        QCOMPARE(listed.serial, QStringLiteral("401"));
        QCOMPARE(listed.universes, (QList<QPair<int, int>>{{4, 0}, {4, 1}}));
        QCOMPARE(access.startReading(0, 2, 1), QDaliBusAccess::LineMissing);
        QSignalSpy refreshed(&access, &QDaliBusAccess::daliBusRefreshed);
        QVERIFY(listed.active);
        QCOMPARE(access.startReading(0, 1, 3), QDaliBusAccess::ReadStarted);
        QVERIFY(refreshed.wait());
        QCOMPARE(refreshed.first().at(0).toInt(), 3);
        QCOMPARE(refreshed.first().at(1).toBool(), true);
        QCOMPARE(refreshed.first().at(2).toString(), QString());
        const sDaliBusInfo record = gearwick->busInfo(3);
        QCOMPARE(record.gears.size(), 64);
        QVERIFY(!record.gears.at(7).isEmpty());
        QCOMPARE(record.gears.count(QString()), 63);
        QCOMPARE(record.groups.size(), 16);
        QVERIFY(!record.groups.at(2).isEmpty());
        QCOMPARE(record.groups.count(QString()), 15);
        QVERIFY(!manager->isBusy());
    }
};

QTEST_MAIN(TestDaliBusAccess)
#include "tst_dalibusaccess.moc"
