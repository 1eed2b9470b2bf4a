// Enumeration, device list, hot plug, device states, open failures and
// credentials, with simulated devices.

#include "FrlkTestSupport.h"

#include <QtTest>

#include <atomic>
#include <thread>

using namespace frlktest;
using ferrolink::sim::SimDevice;
using ferrolink::sim::SimDeviceConfig;

namespace {

class BusProfile : public Frlk_StandardSoftwareProfile
{
public:
    explicit BusProfile(std::vector<int> buses, bool usedDevices = true)
        : m_buses(std::move(buses)), m_usedDevices(usedDevices)
    {
    }
    bool getBusSupport(Frlk_BusType bus) override
    {
        return std::find(m_buses.begin(), m_buses.end(), int(bus)) != m_buses.end();
    }
    bool enumerateUsedDevice() override { return m_usedDevices; }
    bool shouldBeDeletedByFrlk() override { return true; }

private:
    std::vector<int> m_buses;
    bool m_usedDevices;
};

QString uid(const std::shared_ptr<SimDevice> &d)
{
    return QString::fromStdString(d->pathUid());
}

} // namespace

class TestFrlkDevices : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetLibrary(); }
    void cleanupTestCase()
    {
        ferrolink::sim::unplugAll();
        Frlk_Ferrolink::destroyInstance();
    }

    void enumerationListsPluggedDevices()
    {
        EnumRecorder recorder;
        QVERIFY(libFrw().addCallBackEnumerate(&recorder));
        auto usb = ferrolink::sim::plug(usbConfig(1234));
        auto net = ferrolink::sim::plug(networkConfig(77, "10.0.0.5"));
        QVERIFY(usb && net);
        QVERIFY(!ferrolink::sim::plug(usbConfig(1234))); // same device twice

        QVERIFY(enumerate());
        QCOMPARE(libFrw().getDeviceCount(), 2u);
        Frlk_Device *d = libFrw().getDeviceByPathUid(usb->pathUid());
        QVERIFY(d);
        QCOMPARE(uid(usb), QStringLiteral("KvlUsb:33:24:1234"));
        QCOMPARE(d->getBusType(), Frlk_BT_KvlUsb);
        QCOMPARE(d->getDeviceTypeId(), Frlk_DeviceTypeId(33));
        QCOMPARE(d->getDeviceState(), Frlk_DS_Closed);
        QCOMPARE(QString::fromStdWString(d->getName().toStdWString()), QStringLiteral("Interface 1234"));
        QVERIFY(!d->getSvg().empty());
        QCOMPARE(d->getUsingInstanceId(), 0u);
        QVERIFY(!libFrw().getDevice(2));
        QCOMPARE(libFrw().getLastError(), Frlk_Error_IndexOutOfRange);

        // Network buses are off in these tests: buses 0, 1, 2 and 4 only.
        QCOMPARE(recorder.log.events(),
                 QStringList({"start:0", "finish:0", "start:1", "finish:1", "start:2", "finish:2", "start:4",
                              "finish:4", "end"}));
        QVERIFY(recorder.log.noneOnThread(std::this_thread::get_id()));
        QCOMPARE(libFrw().getBusEnumerateStatus(0), Frlk_Error_NoError);
        QCOMPARE(libFrw().getBusEnumerateStatus(Frlk_BT_Artnet), Frlk_Error_NotSet);
        QCOMPARE(libFrw().getBusEnumerateStatus(6), Frlk_Error_NotSet);
        QVERIFY(libFrw().removeCallBackEnumerate(&recorder));
    }

    void interfacesOfADevice()
    {
        SimDeviceConfig deviceConfig = networkConfig(4321, "10.0.0.9");
        deviceConfig.productCode = 26;
        deviceConfig.interfaces.push_back(Frlk_IT_Recovery);
        auto sim = ferrolink::sim::plug(deviceConfig);
        QVERIFY(enumerate());
        Frlk_Device *d = libFrw().getDeviceByPathUid(sim->pathUid());
        QVERIFY(d);
        QCOMPARE(d->getSupportedInterfaces(), std::vector<int>({1, 3, 11, 13}));
        auto *identity = d->getInterface<Frlk_IT_Identity>();
        QVERIFY(identity);
        QCOMPARE(identity->getSerialNumber(), 4321u);
        QCOMPARE(identity->getProductCode(), 26);
        QCOMPARE(d->getInterface<Frlk_IdentityInterface>(), identity);
        QCOMPARE(d->getInterface(Frlk_IT_Identity), static_cast<Frlk_Interface *>(identity));
        auto *ethernet = d->getInterface<Frlk_EthernetInterface>();
        QVERIFY(ethernet);
        QCOMPARE(QString::fromStdString(ethernet->getIpAddress().toString()), QStringLiteral("10.0.0.9"));
        // The recovery marker is offered without an object of its own.
        QVERIFY(d->isInterfaceSupported(Frlk_IT_Recovery));
        QVERIFY(!d->getInterface(Frlk_IT_Recovery));
        QVERIFY(!d->isInterfaceSupported(Frlk_IT_Dali));
        QVERIFY(!d->getInterface<Frlk_IoPortInterface>());
    }

    void ethernetConfigurationNeedsOpenDevice()
    {
        auto sim = ferrolink::sim::plug(networkConfig(5, "10.0.0.5"));
        QVERIFY(enumerate());
        Frlk_Device *d = libFrw().getDeviceByPathUid(sim->pathUid());
        auto *ethernet = d->getInterface<Frlk_EthernetInterface>();
        Frlk_EthernetInterface::Configuration c;
        QVERIFY(ethernet->readConfiguration(0, c));
        QVERIFY(!c.dhcp);
        QVERIFY(!ethernet->readConfiguration(1, c));
        c.dhcp = true;
        QVERIFY(!ethernet->writeConfiguration(0, c));
        QCOMPARE(libFrw().getLastError(), Frlk_Error_Frlk_DeviceNotOpen);
        QVERIFY(d->open());
        QVERIFY(ethernet->writeConfiguration(0, c));
        Frlk_EthernetInterface::Configuration back;
        QVERIFY(ethernet->readConfiguration(0, back));
        QVERIFY(back.dhcp);
        // A fixed address without an address is refused, the old one stays.
        Frlk_EthernetInterface::Configuration broken;
        broken.dhcp = false;
        QVERIFY(!ethernet->writeConfiguration(0, broken));
        QVERIFY(ethernet->readConfiguration(0, back));
        QVERIFY(back.dhcp);
    }

    void busSwitchAndProfileSupport()
    {
        auto usb = ferrolink::sim::plug(usbConfig(1));
        auto net = ferrolink::sim::plug(networkConfig(2, "10.0.0.2"));
        QVERIFY(enumerate());
        QCOMPARE(libFrw().getDeviceCount(), 2u);
        Frlk_Device *usbDevice = libFrw().getDeviceByPathUid(usb->pathUid());
        QVERIFY(usbDevice->open());

        // Switching the USB bus off drops its devices at the next enumeration.
        QVERIFY(libFrw().isBusTypeEnabled(Frlk_BT_KvlUsb));
        QVERIFY(libFrw().switchBusType(Frlk_BT_KvlUsb));
        QVERIFY(!libFrw().isBusTypeEnabled(Frlk_BT_KvlUsb));
        QVERIFY(!libFrw().getBus(Frlk_BT_KvlUsb)->isEnabled());
        QVERIFY(enumerate());
        QVERIFY(!libFrw().getDeviceByPathUid(usb->pathUid()));
        QCOMPARE(usbDevice->getDeviceState(), Frlk_DS_Destroyed);
        QVERIFY(libFrw().switchBusType(Frlk_BT_KvlUsb));
        QVERIFY(!libFrw().switchBusType(Frlk_BT_Unknown));

        // A program that does not support the network bus never sees its devices.
        QVERIFY(libFrw().setSoftware(30, "Gearwick", new BusProfile({0, 1})));
        QVERIFY(enumerate());
        QVERIFY(libFrw().getDeviceByPathUid(usb->pathUid()));
        QVERIFY(!libFrw().getDeviceByPathUid(net->pathUid()));
        auto *config = dynamic_cast<Frlk_KvlNetBusConfiguration *>(libFrw().getBusConfiguration(Frlk_BT_KvlNet));
        QVERIFY(config);
        QVERIFY(!config->addManualDevice(
            Frlk_KvlNetBusConfiguration::ManualDeviceReference(Frlk_HostAddress(10, 0, 0, 2))));
        QCOMPARE(libFrw().getLastError(), Frlk_Error_BusDisabled);
    }

    void firmwareFilters_data()
    {
        QTest::addColumn<int>("firmware");
        QTest::addColumn<bool>("tooOld");
        QTest::addColumn<bool>("tooRecent");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<int>("state");
        QTest::newRow("too old, not asked") << 1 << false << false << false << 0;
        QTest::newRow("too old, asked") << 1 << true << false << true << int(Frlk_DS_NeedFirmwareUpgrade);
        QTest::newRow("too recent, not asked") << 2 << true << false << false << 0;
        QTest::newRow("too recent, asked") << 2 << false << true << true << int(Frlk_DS_NeedFirmwareDowngrade);
        QTest::newRow("current") << 0 << false << false << true << int(Frlk_DS_Closed);
    }
    void firmwareFilters()
    {
        QFETCH(int, firmware);
        QFETCH(bool, tooOld);
        QFETCH(bool, tooRecent);
        QFETCH(bool, listed);
        QFETCH(int, state);
        SimDeviceConfig deviceConfig = usbConfig(9);
        deviceConfig.firmware = SimDeviceConfig::Firmware(firmware);
        auto sim = ferrolink::sim::plug(deviceConfig);
        QVERIFY(enumerate(tooOld, tooRecent));
        Frlk_Device *d = libFrw().getDeviceByPathUid(sim->pathUid());
        QCOMPARE(d != nullptr, listed);
        if (d)
            QCOMPARE(int(d->getDeviceState()), state);
    }

    // A device whose firmware does not match opens partially: usable, but
    // the open answers false with the reason.
    void mismatchedFirmwareOpensPartially_data()
    {
        QTest::addColumn<int>("firmware");
        QTest::addColumn<int>("error");
        QTest::newRow("too old") << 1 << int(Frlk_Error_Frlk_FirmwareTooOld);
        QTest::newRow("too recent") << 2 << int(Frlk_Error_Frlk_VersionTooOld);
    }
    void mismatchedFirmwareOpensPartially()
    {
        QFETCH(int, firmware);
        QFETCH(int, error);
        SimDeviceConfig deviceConfig = usbConfig(9, 1);
        deviceConfig.firmware = SimDeviceConfig::Firmware(firmware);
        auto sim = ferrolink::sim::plug(deviceConfig);
        QVERIFY(enumerate(true, true));
        Frlk_Device *d = libFrw().getDeviceByPathUid(sim->pathUid());
        QVERIFY(!d->open());
        QCOMPARE(int(libFrw().getLastError()), error);
        QCOMPARE(d->getDeviceState(), Frlk_DS_OpenPartial);
        QVERIFY(!d->isOpen());
        Frlk_DmxUniverse *u = d->getInterface<Frlk_DmxInOutInterface>()->getUniverse(0);
        QVERIFY(u->setIoMode(Frlk_DMXIO_Output));
        QVERIFY(u->output(Frlk_SecuredBuffer(8)));
        QCOMPARE(sim->recordCount(ferrolink::sim::SimRecord::Frame), size_t(1));
    }

    void openFailures_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("permission denied") << int(Frlk_Error_System_PermissionDenied);
        QTest::newRow("try again") << int(Frlk_Error_TryAgain);
        QTest::newRow("disconnected") << int(Frlk_Error_Frlk_DeviceDisconnected);
    }
    void openFailures()
    {
        QFETCH(int, code);
        auto sim = ferrolink::sim::plug(usbConfig(3));
        QVERIFY(enumerate());
        Frlk_Device *d = libFrw().getDeviceByPathUid(sim->pathUid());
        sim->failOpen(Frlk_ErrorCode(code), 2);
        QVERIFY(!d->open());
        QCOMPARE(int(libFrw().getLastError()), code);
        QCOMPARE(d->getDeviceState(), Frlk_DS_Closed);
        QVERIFY(!d->open());
        QVERIFY(d->open()); // the fault was for two attempts
        QVERIFY(d->isOpen());
        QCOMPARE(d->getUsingInstanceId(), libFrw().getInterCom()->getOwnInstanceId());
    }

    void deviceUsedByAnotherProgram()
    {
        auto sim = ferrolink::sim::plug(usbConfig(3));
        sim->setUsedByOtherInstance(4242, "TrovaPro2");
        QVERIFY(enumerate());
        Frlk_Device *d = libFrw().getDeviceByPathUid(sim->pathUid());
        QVERIFY(!d->open());
        QCOMPARE(libFrw().getLastError(), Frlk_Error_Frlk_DeviceAlreadyUsed);
        QCOMPARE(d->getUsingInstanceId(), 4242u);
        QCOMPARE(QString::fromStdString(libFrw().getInterCom()->getFrlkInstanceById(4242).getSoftwareName()),
                 QStringLiteral("TrovaPro2"));
        QVERIFY(!libFrw().getInterCom()->getFrlkInstanceById(999).isValid());

        QVERIFY(d->closeInOtherInstance(5000));
        QVERIFY(d->open());
        QVERIFY(!libFrw().getInterCom()->getFrlkInstanceById(4242).isValid());
    }

    void usedDevicesCanBeLeftOut()
    {
        auto sim = ferrolink::sim::plug(usbConfig(3));
        sim->setUsedByOtherInstance(4242, "TrovaPro2");
        QVERIFY(libFrw().setSoftware(30, "Gearwick", new BusProfile({0, 1, 2}, false)));
        QVERIFY(enumerate());
        QVERIFY(!libFrw().getDeviceByPathUid(sim->pathUid()));
        sim->setUsedByOtherInstance(0, std::string());
        QVERIFY(enumerate());
        QVERIFY(libFrw().getDeviceByPathUid(sim->pathUid()));
    }

    void softwarePassword()
    {
        SimDeviceConfig deviceConfig = networkConfig(11, "10.0.0.11");
        deviceConfig.password = "s3cret";
        auto sim = ferrolink::sim::plug(deviceConfig);
        QVERIFY(enumerate());
        Frlk_Device *d = libFrw().getDeviceByPathUid(sim->pathUid());
        QVERIFY(!d->open());
        QCOMPARE(libFrw().getLastError(), Frlk_Error_InvalidLoginPassword);
        QVERIFY(d->setCredential("wrong", "software"));
        QVERIFY(!d->open());
        QVERIFY(d->setCredential("s3cret", "admin"));
        QVERIFY(!d->open());
        QVERIFY(d->setCredential("s3cre", "software"));
        QVERIFY(!d->open());
        QVERIFY(d->setCredential("s3cret", "software"));
        QVERIFY(d->open());
    }

    void manualNetworkDevice()
    {
        SimDeviceConfig deviceConfig = networkConfig(12, "10.0.0.12");
        deviceConfig.password = "pw";
        auto sim = ferrolink::sim::plug(deviceConfig);
        auto *config = dynamic_cast<Frlk_KvlNetBusConfiguration *>(libFrw().getBusConfiguration(Frlk_BT_KvlNet));
        QVERIFY(config);
        Frlk_Device *d = config->addManualDevice(
            Frlk_KvlNetBusConfiguration::ManualDeviceReference(Frlk_HostAddress(10, 0, 0, 12), 5000, "software", "pw"));
        QVERIFY(d);
        QCOMPARE(d->getPathUid(), sim->pathUid());
        QVERIFY(d->open());

        QVERIFY(!config->addManualDevice(Frlk_KvlNetBusConfiguration::ManualDeviceReference(Frlk_HostAddress(10, 0, 0, 99))));
        QCOMPARE(libFrw().getLastError(), Frlk_Error_Network_Timeout);
        QVERIFY(!config->addManualDevice(Frlk_KvlNetBusConfiguration::ManualDeviceReference(Frlk_HostAddress())));
        QCOMPARE(libFrw().getLastError(), Frlk_Error_InvalidParameter);
        QVERIFY(!libFrw().getBusConfiguration(Frlk_BT_KvlUsb));
    }

    void stateListenerRunsOnLibraryThread()
    {
        auto sim = ferrolink::sim::plug(usbConfig(5));
        QVERIFY(enumerate());
        Frlk_Device *d = libFrw().getDeviceByPathUid(sim->pathUid());
        StateRecorder states;
        QVERIFY(d->addDeviceStateChangeListener(&states));
        QVERIFY(!d->addDeviceStateChangeListener(&states));
        QVERIFY(d->open());
        QVERIFY(d->open()); // already open: no change
        QVERIFY(d->close(Frlk_DS_Error_Disconnected, Frlk_Error_Frlk_DeviceDisconnected));
        QVERIFY(d->close(Frlk_DS_Open)); // not a closed state: closes normally
        QVERIFY(ferrolink::sim::waitForLibraryThreads(kWaitMs));
        QCOMPARE(states.log.events(), QStringList({"0->5", "5->10", "10->0"}));
        QVERIFY(states.log.noneOnThread(std::this_thread::get_id()));
        QVERIFY(d->removeDeviceStateChangeListener(&states));
        QVERIFY(d->open());
        QVERIFY(ferrolink::sim::waitForLibraryThreads(kWaitMs));
        QCOMPARE(states.log.events().size(), 3);
    }

    void errorStatesNeedRetry()
    {
        auto sim = ferrolink::sim::plug(usbConfig(6));
        QVERIFY(enumerate());
        Frlk_Device *d = libFrw().getDeviceByPathUid(sim->pathUid());
        QVERIFY(d->open());
        QVERIFY(sim->forceState(Frlk_DS_Error));
        QVERIFY(!d->isOpen());
        QVERIFY(!d->open(false));
        QCOMPARE(d->getDeviceState(), Frlk_DS_Error);
        QVERIFY(d->open(true));
        QVERIFY(d->isOpen());

        QVERIFY(sim->forceState(Frlk_DS_Restarting));
        QVERIFY(!d->open());
        QCOMPARE(libFrw().getLastError(), Frlk_Error_TryAgain);
    }

    void waitWhileClosedAndBusy()
    {
        auto sim = ferrolink::sim::plug(usbConfig(6));
        QVERIFY(enumerate());
        Frlk_Device *d = libFrw().getDeviceByPathUid(sim->pathUid());
        QVERIFY(d->waitDeviceStateIsNotClosedAndBusy(0));
        QVERIFY(sim->forceState(Frlk_DS_ClosedAndBusy));
        QVERIFY(!d->waitDeviceStateIsNotClosedAndBusy(0));
        QVERIFY(!d->open());
        QCOMPARE(libFrw().getLastError(), Frlk_Error_TryAgain);
        std::thread releaser([&] { sim->forceState(Frlk_DS_Closed); });
        QVERIFY(d->waitDeviceStateIsNotClosedAndBusy(kWaitMs));
        releaser.join();
        QVERIFY(d->open());
    }

    void hotPlugArrivalAndDeparture()
    {
        HotPlugRecorder hotPlug;
        QVERIFY(libFrw().addCallBackHotPlug(&hotPlug));
        auto usb = ferrolink::sim::plug(usbConfig(20));
        auto net = ferrolink::sim::plug(networkConfig(21, "10.0.0.21"));
        QVERIFY(hotPlug.log.waitFor("changed", 2));
        // The device is in the list when its arrival is told.
        QCOMPARE(hotPlug.log.events(), QStringList({"arrival:" + uid(usb) + ":3:listed", "changed",
                                                    "arrival:" + uid(net) + ":4:listed", "changed"}));
        QVERIFY(hotPlug.log.noneOnThread(std::this_thread::get_id()));

        Frlk_Device *d = libFrw().getDeviceByPathUid(usb->pathUid());
        QVERIFY(d && d->open());
        StateRecorder states;
        d->addDeviceStateChangeListener(&states);
        hotPlug.log.clear();
        QVERIFY(ferrolink::sim::unplug(usb));
        QVERIFY(hotPlug.log.waitFor("changed"));
        QCOMPARE(hotPlug.log.events(), QStringList({"left:" + uid(usb) + ":3:unlisted", "changed"}));
        QVERIFY(states.log.waitFor("5->12"));
        QVERIFY(!libFrw().getDeviceByPathUid(usb->pathUid()));

        QCOMPARE(d->getDeviceState(), Frlk_DS_Destroyed);
        d->removeDeviceStateChangeListener(&states);
        QVERIFY(libFrw().removeCallBackHotPlug(&hotPlug));
    }

    // The engine thread may still hold a departed device and its universes
    // when later enumerations run: within its grace (a minute) it stays,
    // closed and answering error 14.
    void departedDeviceLivesUntilTheLibraryIsDestroyed_data()
    {
        QTest::addColumn<QString>("departure");
        QTest::newRow("unplugged") << "unplug";
        QTest::newRow("bus switched off") << "bus";
        QTest::newRow("list cleaned") << "clean";
    }
    void departedDeviceLivesUntilTheLibraryIsDestroyed()
    {
        QFETCH(QString, departure);
        auto usb = ferrolink::sim::plug(usbConfig(30));
        QVERIFY(enumerate());
        Frlk_Device *d = libFrw().getDeviceByPathUid(usb->pathUid());
        QVERIFY(d && d->open());
        Frlk_DmxUniverse *u = d->getInterface<Frlk_DmxInOutInterface>()->getUniverse(0);
        QVERIFY(u && u->setIoMode(Frlk_DMXIO_Output));
        QVERIFY(u->output(Frlk_SecuredBuffer(4)));

        if (departure == "unplug") {
            QVERIFY(ferrolink::sim::unplug(usb));
            QVERIFY(ferrolink::sim::waitForLibraryThreads(kWaitMs));
        } else if (departure == "bus") {
            QVERIFY(libFrw().setBusTypeEnabled(Frlk_BT_KvlUsb, false));
        } else {
            libFrw().closeAndCleanDeviceList();
        }
        for (int i = 0; i < 3; ++i)
            QVERIFY(enumerate());
        // A device still plugged is listed again as a new object.
        QCOMPARE(libFrw().getDeviceByPathUid(usb->pathUid()) != nullptr, departure == "clean");
        QVERIFY(libFrw().getDeviceByPathUid(usb->pathUid()) != d);
        QCOMPARE(ferrolink::sim::retiredDeviceCount(), size_t(1));

        QCOMPARE(d->getDeviceState(), Frlk_DS_Destroyed);
        QCOMPARE(d->getPathUid(), usb->pathUid());
        QVERIFY(!d->open());
        QCOMPARE(libFrw().getLastError(), Frlk_Error_Frlk_DeviceDisconnected);
        QCOMPARE(u->getDevice(), d);
        QVERIFY(!u->output(Frlk_SecuredBuffer(4)));
        QCOMPARE(libFrw().getLastError(), Frlk_Error_Frlk_DeviceDisconnected);
        QCOMPARE(usb->recordCount(ferrolink::sim::SimRecord::Frame), size_t(1));
    }

    // Departed devices do not pile up for the life of the process: once
    // their grace is over, the next enumeration lets them go.
    void departedDevicesGoAfterTheirGrace_data()
    {
        QTest::addColumn<QString>("departure");
        QTest::newRow("unplugged") << "unplug";
        QTest::newRow("bus switched off") << "bus";
        QTest::newRow("list cleaned") << "clean";
    }
    void departedDevicesGoAfterTheirGrace()
    {
        QFETCH(QString, departure);
        ferrolink::sim::setRetiredDeviceGraceMs(0);
        for (uint32_t serial = 500; serial < 530; ++serial) {
            auto usb = ferrolink::sim::plug(usbConfig(serial));
            QVERIFY(enumerate());
            QVERIFY(libFrw().getDeviceByPathUid(usb->pathUid()));
            if (departure == "unplug")
                QVERIFY(ferrolink::sim::unplug(usb));
            else if (departure == "bus")
                QVERIFY(libFrw().setBusTypeEnabled(Frlk_BT_KvlUsb, false));
            else
                libFrw().closeAndCleanDeviceList();
            // The departure is taken note of, then its grace is over.
            for (int pass = 0; pass < 2; ++pass) {
                QVERIFY(enumerate());
                QVERIFY(ferrolink::sim::waitForLibraryThreads(kWaitMs));
            }
            QVERIFY2(ferrolink::sim::retiredDeviceCount() <= 1,
                     qPrintable(QString::number(ferrolink::sim::retiredDeviceCount())));
            if (departure == "bus")
                QVERIFY(libFrw().setBusTypeEnabled(Frlk_BT_KvlUsb, true));
            ferrolink::sim::unplugAll();
        }
    }

    void restartAnnouncesArrivalWithCode7()
    {
        auto usb = ferrolink::sim::plug(usbConfig(22));
        QVERIFY(enumerate());
        Frlk_Device *d = libFrw().getDeviceByPathUid(usb->pathUid());
        QVERIFY(d->open());
        QVERIFY(ferrolink::sim::waitForLibraryThreads(kWaitMs)); // the open's own notification
        HotPlugRecorder hotPlug;
        libFrw().addCallBackHotPlug(&hotPlug);
        StateRecorder states;
        d->addDeviceStateChangeListener(&states);
        QVERIFY(ferrolink::sim::restart(usb));
        QVERIFY(hotPlug.log.waitFor("changed"));
        QVERIFY(hotPlug.log.events().contains("arrival:" + uid(usb) + ":7:listed"));
        QVERIFY(ferrolink::sim::waitForLibraryThreads(kWaitMs));
        QCOMPARE(states.log.events(), QStringList({"5->11", "11->0"}));
        QCOMPARE(libFrw().getDeviceByPathUid(usb->pathUid()), d);
        d->removeDeviceStateChangeListener(&states);
        libFrw().removeCallBackHotPlug(&hotPlug);
    }

    void hotPlugOnDisabledBusIsSilent()
    {
        HotPlugRecorder hotPlug;
        libFrw().addCallBackHotPlug(&hotPlug);
        QVERIFY(libFrw().setBusTypeEnabled(Frlk_BT_KvlUsb, false));
        auto usb = ferrolink::sim::plug(usbConfig(23));
        QVERIFY(ferrolink::sim::waitForLibraryThreads(kWaitMs));
        QVERIFY(hotPlug.log.events().isEmpty());
        QVERIFY(!libFrw().getDeviceByPathUid(usb->pathUid()));
        libFrw().removeCallBackHotPlug(&hotPlug);
    }

    // A listener that removes itself from inside its callback neither
    // deadlocks nor is called again.
    void listenerRemovesItselfInsideCallback()
    {
        HotPlugRecorder hotPlug;
        hotPlug.onArrival = [&](const Frlk_DeviceDescription &) { libFrw().removeCallBackHotPlug(&hotPlug); };
        libFrw().addCallBackHotPlug(&hotPlug);
        ferrolink::sim::plug(usbConfig(24));
        ferrolink::sim::plug(usbConfig(25));
        QVERIFY(ferrolink::sim::waitForLibraryThreads(kWaitMs));
        QCOMPARE(hotPlug.log.events().size(), 1);
        QVERIFY(hotPlug.log.events().first().startsWith("arrival:"));

        EnumRecorder recorder;
        recorder.onEnd = [&] {
            // Also safe here: waiting for the enumeration from its own callback.
            libFrw().enumerateAssyncWaitFor();
            libFrw().removeCallBackEnumerate(&recorder);
        };
        libFrw().addCallBackEnumerate(&recorder);
        QVERIFY(enumerate());
        QVERIFY(enumerate());
        QCOMPARE(recorder.log.count("end"), 1);
    }

    // Removing a listener from another thread returns only once the call in
    // progress has finished, so the caller may delete it right after.
    void removalWaitsForCallInProgress()
    {
        std::mutex m;
        std::condition_variable cv;
        bool entered = false;
        bool release = false;
        std::atomic<bool> removeReturned{false};
        bool returnedWhileRunning = true;

        HotPlugRecorder hotPlug;
        hotPlug.onArrival = [&](const Frlk_DeviceDescription &) {
            std::unique_lock<std::mutex> lock(m);
            entered = true;
            cv.notify_all();
            cv.wait(lock, [&] { return release; });
            returnedWhileRunning = removeReturned.load();
        };
        libFrw().addCallBackHotPlug(&hotPlug);
        ferrolink::sim::plug(usbConfig(26));
        {
            std::unique_lock<std::mutex> lock(m);
            QVERIFY(cv.wait_for(lock, std::chrono::milliseconds(kWaitMs), [&] { return entered; }));
        }
        std::thread remover([&] {
            libFrw().removeCallBackHotPlug(&hotPlug);
            removeReturned = true;
        });
        {
            std::lock_guard<std::mutex> lock(m);
            release = true;
        }
        cv.notify_all();
        remover.join();
        QVERIFY(removeReturned);
        QVERIFY(!returnedWhileRunning);
    }

    // tryLockDeviceList never blocks; while it is held the enumeration
    // cannot change the list and a second start starts nothing.
    void deviceListLock()
    {
        auto usb = ferrolink::sim::plug(usbConfig(40)); // listed at once by hot plug
        QCOMPARE(libFrw().getDeviceCount(), 1u);
        QVERIFY(libFrw().setBusTypeEnabled(Frlk_BT_KvlUsb, false));
        EnumRecorder recorder;
        libFrw().addCallBackEnumerate(&recorder);
        QVERIFY(libFrw().tryLockDeviceList());
        QVERIFY(libFrw().enumerateAssyncStart(1, false, false));
        QVERIFY(libFrw().isEnumerating());
        QVERIFY(libFrw().enumerateAssyncIsRunning());
        QVERIFY(libFrw().enumerateAssyncStart(1, false, false)); // already running
        bool otherThreadGotLock = true;
        std::thread other([&] { otherThreadGotLock = libFrw().tryLockDeviceList(); });
        other.join();
        QVERIFY(!otherThreadGotLock);
        // The enumeration waits for the lock before it drops the device.
        const unsigned countWhileLocked = libFrw().lGetDeviceCount();
        Frlk_Device *first = libFrw().lGetDevice(0);
        libFrw().unlockDeviceList(false);
        QCOMPARE(countWhileLocked, 1u);
        QVERIFY(first && first->getPathUid() == usb->pathUid());
        QVERIFY(libFrw().enumerateAssyncWaitFor());
        QVERIFY(!libFrw().isEnumerating());
        QCOMPARE(recorder.log.count("end"), 1);
        QCOMPARE(libFrw().getDeviceCount(), 0u);
        libFrw().unlockDeviceList(false); // not held: ignored
        libFrw().removeCallBackEnumerate(&recorder);
    }

    void unlockCanAnnounceChanges()
    {
        HotPlugRecorder hotPlug;
        libFrw().addCallBackHotPlug(&hotPlug);
        QVERIFY(libFrw().tryLockDeviceList());
        libFrw().unlockDeviceList(true);
        QVERIFY(hotPlug.log.waitFor("changed"));
        libFrw().removeCallBackHotPlug(&hotPlug);
    }

    void closeAndCleanDeviceList()
    {
        auto usb = ferrolink::sim::plug(usbConfig(50));
        QVERIFY(enumerate());
        Frlk_Device *d = libFrw().getDeviceByPathUid(usb->pathUid());
        QVERIFY(d->open());
        libFrw().closeAndCleanDeviceList();
        QCOMPARE(libFrw().getDeviceCount(), 0u);
        QCOMPARE(d->getDeviceState(), Frlk_DS_Destroyed); // still readable
        QVERIFY(enumerate());
        QCOMPARE(libFrw().getDeviceCount(), 1u);
        QVERIFY(libFrw().getDeviceByPathUid(usb->pathUid()) != nullptr);
    }

    void waitWithoutEnumerationAnswersAtOnce()
    {
        QVERIFY(!libFrw().isEnumerating());
        QVERIFY(libFrw().enumerateAssyncWaitFor());
        QVERIFY(!libFrw().enumerateAssyncStart(-1));
        QCOMPARE(libFrw().getLastError(), Frlk_Error_InvalidParameter);
    }

    void destroyInstanceFromCallbackIsRefused()
    {
        EnumRecorder recorder;
        recorder.onEnd = [] { Frlk_Ferrolink::destroyInstance(); };
        libFrw().addCallBackEnumerate(&recorder);
        QVERIFY(enumerate());
        QCOMPARE(recorder.log.count("end"), 1);
        libFrw().removeCallBackEnumerate(&recorder);
    }
};

QTEST_GUILESS_MAIN(TestFrlkDevices)
#include "tst_frlk_devices.moc"
