// A device added by address, port and password, as the wizard's "Add device
// manually" does: found only at its address and port, refused with the
// wrong password or when it does not answer, never at 0.0.0.0.

#include "../../output/OutputTestSupport.h"

#include <QtTest>

using namespace outputtest;

class tst_ManualDevice : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    TestHost *host = nullptr;
    TestFrame *frame = nullptr;
    HardwareOutputManager *manager = nullptr;

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        host = new TestHost;
        frame = new TestFrame;
        manager = freshManager(dir, host, frame, true);
    }
    void cleanup()
    {
        // The manager was made with host and frame, so it goes before they are deleted. The
        // simulated device goes too, because the next row plugs one at the same address.
        HardwareOutputManager::deleteInstance();
        ferrolink::sim::unplugAll();
        delete host;
        delete frame;
    }

    void lookup_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<int>("error");
        QTest::newRow("right port and password") << "10.3.0.20" << 2431 << "pw" << false << true << true << 0;
        QTest::newRow("wrong port") << "10.3.0.20" << 5000 << "pw" << false << false << false
                                    << int(Frlk_Error_Network_Timeout);
        QTest::newRow("wrong address") << "10.3.0.21" << 2431 << "pw" << false << false << false
                                       << int(Frlk_Error_Network_Timeout);
        QTest::newRow("no answer") << "10.3.0.20" << 2431 << "pw" << true << false << false
                                   << int(Frlk_Error_Network_Timeout);
        // The device answers here, so a pointer comes back, but to a device that is not open.
        QTest::newRow("wrong password") << "10.3.0.20" << 2431 << "nope" << false << true << false
                                        << int(Frlk_Error_InvalidLoginPassword);
        QTest::newRow("zero address") << "0.0.0.0" << 2431 << "pw" << false << false << false
                                      << int(Frlk_Error_InvalidParameter);
    }
    void lookup()
    {
        QFETCH(QString, address);
        QFETCH(int, port);
        QFETCH(QString, password);
        QFETCH(bool, silent);
        QFETCH(bool, found);
        QFETCH(bool, opened);
        QFETCH(int, error);
        ferrolink::sim::SimDeviceConfig config = frlktest::networkConfig(77, "10.3.0.20");
        config.networkPort = 2431;
        config.password = "pw";
        auto sim = ferrolink::sim::plug(config);
        QVERIFY(sim);
        sim->setSilent(silent);
        Frlk_Device *d = manager->addManualDevice(address, quint16(port), password);
        QCOMPARE(d != nullptr, found);
        // Rows that find no device carry false for opened, which is then not compared.
        if (d)
            QCOMPARE(d->isOpen(), opened);
        // An error of 0 in the row means that the last error is not compared.
        if (error != 0)
            QCOMPARE(int(libFrw().getLastError()), error);
        if (!found)
            QVERIFY2(QString::fromStdString(libFrw().getLastErrorDescription()).size() > 0, "the failure is told");
    }
};

QTEST_MAIN(tst_ManualDevice)
#include "tst_manualdevice.moc"
