// "Read BUS configuration" reaches the output manager's devices: their DALI
// lines are listed, a device that is not there, a line it does not have and
// a line whose gears cannot be read yet each end in a clear answer.

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "../../output/OutputTestSupport.h"

#include "PatchDaliBusAccess.h"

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
        QCOMPARE(refreshed.first().at(1).toBool(), false);
        QVERIFY(!refreshed.first().at(2).toString().isEmpty());
    }
};

QTEST_MAIN(TestDaliBusAccess)
#include "tst_dalibusaccess.moc"
