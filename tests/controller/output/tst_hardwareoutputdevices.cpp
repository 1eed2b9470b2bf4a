// Devices of the hardware output manager: opening and closing, network nodes,
// hot plug, stand-alone device types and the matching of configured devices.

#include "OutputTestSupport.h"

#include <QSignalSpy>
#include <QtTest>

using namespace frlktest;
using namespace outputtest;
using ferrolink::sim::SimDeviceConfig;

// Runs a fresh HardwareOutputManager against simulated USB and network devices and checks which of
// them it lists, opens, closes and matches to configured controllers. A typical test plugs a
// device, calls registerAll() so that the manager takes over what the library enumerates, then
// compares the manager's lists with the pointer from libraryDevice(). Faults are set on the
// simulated side, through the handle that the plug helpers return, and show up in the manager's
// next call. The manager is a singleton built by init() around the host and frame, so cleanup()
// has to delete it before them.
class TestHardwareOutputDevices : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    TestHost *host = nullptr;
    TestFrame *frame = nullptr;
    HardwareOutputManager *manager = nullptr;

    // With the defaults, type id 59 and no product code, the manager sees device type 12, the type
    // given to the controllers in the matching tests below. Another id, such as 61, makes a device
    // that such a controller must not accept.
    std::shared_ptr<ferrolink::sim::SimDevice> plugNetwork(uint32_t serial, const std::string &ip, int typeId = 59,
                                                            int productCode = -1)
    {
        SimDeviceConfig deviceConfig = networkConfig(serial, ip);
        deviceConfig.typeId = Frlk_DeviceTypeId(typeId);
        deviceConfig.productCode = productCode;
        return ferrolink::sim::plug(deviceConfig);
    }
    std::shared_ptr<ferrolink::sim::SimDevice> plugUsb(uint32_t serial, int typeId = 59, int productCode = -1)
    {
        SimDeviceConfig deviceConfig = usbConfig(serial);
        deviceConfig.typeId = Frlk_DeviceTypeId(typeId);
        deviceConfig.productCode = productCode;
        return ferrolink::sim::plug(deviceConfig);
    }
    // A failed QVERIFY here leaves only this helper: the test is marked as failed, but the calling
    // test function still runs on.
    void registerAll()
    {
        QVERIFY(enumerate());
        manager->onEndEnumeration();
    }

private slots:
    void init()
    {
        host = new TestHost;
        frame = new TestFrame;
        manager = freshManager(dir, host, frame);
    }
    void cleanup()
    {
        // The manager goes first because it was handed host and frame; deleting those earlier
        // would leave it with dangling pointers during its own teardown. The static call also
        // covers a test that has replaced the instance.
        HardwareOutputManager::deleteInstance();
        ferrolink::sim::unplugAll();
        delete host;
        delete frame;
    }

    void deviceTypes_data()
    {
        QTest::addColumn<int>("productCode");
        QTest::addColumn<int>("typeId");
        QTest::addColumn<int>("type");
        QTest::newRow("code 24") << 24 << 33 << 0;
        // The product code decides when the tables know it: id 5 gives type 3 here, but type 27 in
        // the last row, where code 99 is unknown.
        QTest::newRow("code 26 whatever the id") << 26 << 5 << 3;
        QTest::newRow("no code, id 59") << -1 << 59 << 12;
        QTest::newRow("code 51, id 59") << 51 << 59 << 12;
        QTest::newRow("no code, id 46") << -1 << 46 << 26;
        // A code can refine an id: 46 alone is type 26, while 46 with code 48 is type 24.
        QTest::newRow("code 48, id 46") << 48 << 46 << 24;
        QTest::newRow("Art-Net node") << -1 << 43 << 21;
        QTest::newRow("sACN node") << -1 << 71 << 22;
        // 27 is the answer for no match. It is one past the last real type, since the capability
        // table holds entries 0 to 26.
        QTest::newRow("outside the tables") << 99 << 5 << 27;
    }
    void deviceTypes()
    {
        QFETCH(int, productCode);
        QFETCH(int, typeId);
        QFETCH(int, type);
        QCOMPARE(manager->deviceTypeFor(productCode, typeId), type);
    }

    void typeTablesAndCapabilities()
    {
        QCOMPARE(manager->typeIdOfDeviceType(11), -1);
        QCOMPARE(manager->typeIdOfDeviceType(27), -1);
        QCOMPARE(manager->productCodeOfDeviceType(-1), -1);
        // The two directions are not inverse: id 46 without a code leads to type 26, but type 26
        // leads back to id 77.
        QCOMPARE(manager->typeIdOfDeviceType(26), 77);
        const CDeviceTypeCapabilities &node = manager->capabilities().at(26);
        QCOMPARE(int(node.sacnUniverseCount), 4);
        QCOMPARE(node.universeCapacity, 4);
        // Kind 1 is the network, the only way to an Art-Net node; type 4 below can be addressed
        // both ways.
        QCOMPARE(manager->capabilities().at(21).addressingKinds, QList<int>{1});
        QCOMPARE(manager->capabilities().at(2).addressingKinds, QList<int>{0});
        QCOMPARE(manager->capabilities().at(4).addressingKinds, (QList<int>{0, 1}));
        QVERIFY(manager->capabilities().at(4).dmxUniverseCount > 0);
        manager->publishCapabilities();
        QCOMPARE(host->published.size(), 27);
        QVERIFY(manager->networkAddressesForType(11).isEmpty());
        QVERIFY(manager->networkAddressesForType(21).isEmpty());
    }

    void openAndClose()
    {
        auto sim = plugUsb(10);
        registerAll();
        Frlk_Device *d = sim->libraryDevice();
        QVERIFY(manager->connectedDeviceList().contains(d));
        QVERIFY(manager->openDevice(d));
        QCOMPARE(manager->openedDeviceList(), QList<Frlk_Device *>{d});
        // Open and not marked: the library is not asked (the pending fault
        // is still there for the next real attempt).
        sim->failOpen(Frlk_Error_TryAgain, 1);
        QVERIFY(manager->openDevice(d));
        // The device is closed without the manager knowing. The next openDevice() finds it listed
        // but not open, asks the library and uses up the one pending refusal; the call after that
        // succeeds.
        d->close();
        QVERIFY(!manager->openDevice(d));
        QVERIFY(manager->openDevice(d));
        QVERIFY(d->isOpen());
        // No controller is configured here, so these two targets come from opening the device
        // alone. Closing it through the manager has to take them out again.
        QCOMPARE(manager->outputTargetMap().size(), 2);
        manager->closeDevice(d);
        QVERIFY(!d->isOpen());
        QVERIFY(manager->openedDeviceList().isEmpty());
        QVERIFY(manager->outputTargetMap().isEmpty());
    }

    void openFailures_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<int>("messages");
        QTest::newRow("already used") << int(Frlk_Error_Frlk_DeviceAlreadyUsed) << false << 1;
        // The one failure that keeps the device in the opened list, and it does so without a
        // message.
        QTest::newRow("firmware too old") << int(Frlk_Error_Frlk_FirmwareTooOld) << true << 0;
        QTest::newRow("other") << int(Frlk_Error_TryAgain) << false << 0;
    }
    void openFailures()
    {
        QFETCH(int, error);
        QFETCH(bool, listed);
        QFETCH(int, messages);
        auto sim = plugUsb(11);
        registerAll();
        // The count of 1 refuses a single open attempt, so it is set just before the call under
        // test.
        sim->failOpen(Frlk_ErrorCode(error), 1);
        QSignalSpy spy(manager, &HardwareOutputManager::showMessage);
        manager->openDevice(sim->libraryDevice());
        QCOMPARE(manager->openedDeviceList().contains(sim->libraryDevice()), listed);
        QCOMPARE(spy.count(), messages);
        // The message is read only when one is expected, because at(0) on an empty spy would
        // assert.
        if (messages)
            QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Could not open"));
    }

    void destroyedDeviceLeavesTheLists()
    {
        auto sim = plugUsb(12);
        registerAll();
        Frlk_Device *d = sim->libraryDevice();
        // The test reports no departure to the manager; the device has to be gone from the
        // connected list after the refused open.
        QVERIFY(sim->forceState(Frlk_DS_Destroyed));
        QVERIFY(!manager->openDevice(d));
        QVERIFY(!manager->connectedDeviceList().contains(d));
    }

    void hotPlugCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("emitted");
        // Together the two loops cover codes 1 to 12, so a code that moves from one group to the
        // other is noticed.
        for (int c : {1, 2, 5, 6, 8, 9, 10, 11})
            QTest::newRow(qPrintable(QString::number(c))) << c << false;
        for (int c : {3, 4, 7, 12})
            QTest::newRow(qPrintable(QString::number(c))) << c << true;
    }
    void hotPlugCodes()
    {
        QFETCH(int, code);
        QFETCH(bool, emitted);
        // Cuts the manager's own handling of its signal, so that an arrival is only counted and
        // not acted on: no plugged device stands behind the description "x:1".
        manager->disconnect(manager, &HardwareOutputManager::deviceArrival, manager, nullptr);
        QSignalSpy spy(manager, &HardwareOutputManager::deviceArrival);
        QCOMPARE(manager->onHotPlugArrival(Frlk_DeviceDescription("x:1", Frlk_BT_KvlUsb, Frlk_DeviceTypeId(33), 1, 24,
                                                                  Frlk_WString()),
                                           code),
                 emitted);
        QCOMPARE(spy.count(), emitted ? 1 : 0);
    }

    void departedDeviceIsUnregisteredByPointer()
    {
        auto sim = plugUsb(13);
        registerAll();
        Frlk_Device *d = sim->libraryDevice();
        QVERIFY(manager->openDevice(d));
        QVERIFY(ferrolink::sim::unplug(sim));
        // The departure is told by path only, after the device has gone. The sim handle keeps the
        // path readable, and from here on d is just a value to look for in the lists, not to be
        // dereferenced.
        manager->onSlotDeviceLeft(QString::fromStdString(sim->pathUid()));
        QVERIFY(!manager->connectedDeviceList().contains(d));
        QVERIFY(!manager->openedDeviceList().contains(d));
        QVERIFY(manager->outputTargetMap().isEmpty());
    }

    void stopAndListenAgain()
    {
        auto sim = plugUsb(14);
        registerAll();
        Frlk_Device *d = sim->libraryDevice();
        QVERIFY(manager->openDevice(d));
        manager->stopListening();
        QVERIFY(!d->isOpen());
        // Unlike closeDevice(), stopListening() leaves the closed device in the opened list. That
        // is how openDevicesAndListen() can bring it back without a new openDevice() call.
        QCOMPARE(manager->openedDeviceList(), QList<Frlk_Device *>{d});
        manager->openDevicesAndListen();
        QVERIFY(d->isOpen());
        QCOMPARE(manager->openedDeviceList(), QList<Frlk_Device *>{d});
    }

    void networkNodesAreNotConnectedDevices()
    {
        frlktest::resetLibrary(true);
        HardwareOutputManager::deleteInstance();
        // This is a new manager, so the host, settings path and settle time that the previous one
        // had must be set again.
        manager = HardwareOutputManager::instance();
        manager->setHost(host);
        manager->setSettingsPath(dir.filePath(QStringLiteral("global.ini")));
        manager->setRoutingSettleTime(0);
        auto *bus = dynamic_cast<Frlk_ArtNetBusConfiguration *>(libFrw().getBusConfiguration(Frlk_BT_Artnet));
        Frlk_Device *node = bus->addNode(Frlk_HostAddress(127, 0, 0, 1), Frlk_HostAddress(255, 255, 255, 255));
        QVERIFY(node);
        QVERIFY(manager->registerDevice(node));
        QCOMPARE(manager->detectedNetworkNodeList(), QList<Frlk_Device *>{node});
        QVERIFY(manager->connectedDeviceList().isEmpty());
        // Unused by the configuration: closed at the end of a full pass.
        QVERIFY(node->open());
        manager->updateOutputs(nullptr);
        QVERIFY(!node->isOpen());
    }

    void findBySerialAndAddress()
    {
        auto usb = plugUsb(500);
        // Serial 500 is used twice on purpose, once on USB and once on the network, so that only
        // the connection kind can tell the two apart.
        auto net = plugNetwork(500, "192.168.1.20");
        registerAll();
        QCOMPARE(manager->findDeviceBySerial(500, 1), usb->libraryDevice());
        // Kind 1 asks for USB and kind 2 for the network; 0 sets no preference and yields the USB
        // device here.
        QCOMPARE(manager->findDeviceBySerial(500, 0), usb->libraryDevice());
        QCOMPARE(manager->findDeviceBySerial(500, 2), net->libraryDevice());
        QCOMPARE(manager->findDeviceBySerial(501, 1), static_cast<Frlk_Device *>(nullptr));
        QCOMPARE(manager->findDeviceByAddress(QStringLiteral("192.168.1.20")), net->libraryDevice());
        // A mask after the slash does not hinder the match, so the form stored in the
        // configuration can be passed as it is.
        QCOMPARE(manager->findDeviceByAddress(QStringLiteral("192.168.1.20/255.255.255.0")), net->libraryDevice());
        QCOMPARE(manager->findDeviceByAddress(QString()), static_cast<Frlk_Device *>(nullptr));
        QCOMPARE(manager->counterpartDevice(usb->libraryDevice()), net->libraryDevice());
        // This list counts differently from the lookups above: 0 and 1 here are the USB and
        // network devices that findDeviceBySerial() takes as 1 and 2.
        QCOMPARE(manager->connectionKindsOfSerial(500), (QList<int>{0, 1}));
        QCOMPARE(manager->deviceModel(usb->libraryDevice()), 12);
    }

    void checkDeviceAddressAndSerial()
    {
        auto net = plugNetwork(600, "192.168.1.30");
        auto other = plugNetwork(601, "192.168.1.31", 61);
        registerAll();
        OutputConfigDevice *c = host->addController(QStringLiteral("0"), 12);
        c->setCurrentIdType(OutputConfigDevice::ByNetwork);
        bool ok = false;
        // Success is an empty text together with ok set to true. The device found at the address
        // also supplies the serial and the name.
        QCOMPARE(manager->checkDeviceAddress(c, QStringLiteral("192.168.1.30/255.255.255.0"), ok), QString());
        QVERIFY(ok);
        QCOMPARE(c->address(), QStringLiteral("192.168.1.30/255.255.255.0"));
        QCOMPARE(c->serial(), QStringLiteral("600"));
        QCOMPARE(c->name(), QStringLiteral("Controller 600"));

        const QString refused = manager->checkDeviceAddress(c, QStringLiteral("192.168.1.31/255.255.255.0"), ok);
        QVERIFY(!ok);
        QVERIFY(refused.contains(QStringLiteral("different type")));
        // A refusal leaves the configured device as it was, still with the serial of the earlier
        // match.
        QCOMPARE(c->serial(), QStringLiteral("600"));

        QCOMPARE(manager->checkDeviceAddress(c, QString(), ok), QString());
        QVERIFY(c->address().isEmpty());
        QCOMPARE(c->name(), QStringLiteral("New Touch Core"));

        // The serial works in the other direction: device 600 is found and its address filled in
        // again, while the id type stays ByNetwork.
        QCOMPARE(manager->checkDeviceSerial(c, 600, ok), QString());
        QCOMPARE(c->serial(), QStringLiteral("600"));
        QCOMPARE(c->address(), QStringLiteral("192.168.1.30/255.255.255.0"));
        QCOMPARE(c->currentIdType(), int(OutputConfigDevice::ByNetwork));
        QCOMPARE(manager->checkDeviceSerial(c, -1, ok), QString());
        QVERIFY(c->serial().isEmpty());
        Q_UNUSED(net)
        Q_UNUSED(other)
    }

    void reconcileAsksBeforeChanging()
    {
        auto net = plugNetwork(700, "192.168.1.40");
        registerAll();
        OutputConfigDevice *c = host->addController(QStringLiteral("0"), 12);
        c->setCurrentIdType(OutputConfigDevice::ByNetwork);
        c->setAddress(QStringLiteral("192.168.1.40/255.255.255.0"));
        // The host first declines. The question must have been asked exactly once, and the serial
        // must still be "0" afterwards.
        host->answer = false;
        manager->reconcileConfiguredDevices(nullptr);
        QCOMPARE(host->questions.size(), 1);
        QVERIFY(host->questions.first().startsWith(QStringLiteral("Device found|")));
        QCOMPARE(c->serial(), QStringLiteral("0"));
        host->answer = true;
        manager->reconcileConfiguredDevices(c);
        QCOMPARE(c->serial(), QStringLiteral("700"));
        Q_UNUSED(net)
    }

    void configDeviceForMatchesByAddressingKind()
    {
        auto usb = plugUsb(800);
        auto net = plugNetwork(800, "192.168.1.50");
        registerAll();
        OutputConfigDevice *byUsb = host->addController(QStringLiteral("800"), 12);
        OutputConfigDevice *byNet = host->addController(QStringLiteral("800"), 12);
        byNet->setCurrentIdType(OutputConfigDevice::ByNetwork);
        byNet->setAddress(QStringLiteral("192.168.1.50/255.255.255.0"));
        QCOMPARE(manager->configDeviceFor(usb->libraryDevice(), true), byUsb);
        QCOMPARE(manager->configDeviceFor(net->libraryDevice(), true), byNet);
        // Without regard to the addressing kind the serial alone counts, and of the two
        // controllers with serial 800 the one added first is returned.
        QCOMPARE(manager->configDeviceFor(net->libraryDevice(), false), byUsb);
    }
};

QTEST_GUILESS_MAIN(TestHardwareOutputDevices)
#include "tst_hardwareoutputdevices.moc"
