#pragma once

#include "CDeviceTypeCapabilities.h"
#include "OutputConfigDevice.h"

#include "Frlk_ArtNetInterface.h"
#include "Frlk_Bus.h"
#include "Frlk_Device.h"
#include "Frlk_DmxInEvent.h"
#include "Frlk_Ferrolink.h"
#include "Frlk_RtcInterface.h"
#include "Frlk_SecuredBuffer.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

#include <atomic>
#include <memory>
#include <mutex>

class CSADevice;
class Frlk_ConfigurableSacnInterface;
class Frlk_DaliInterface;
class Frlk_DmxInOutInterface;
class Frlk_DmxUniverse;
class Frlk_EthernetInterface;
class Frlk_FirmwareManagementBasicInterface;
class Frlk_IdentityInterface;
class Frlk_IoPortInterface;
class Frlk_LedPixelInterface;
class Frlk_LedPixelOutput;
class Frlk_ManualSacnInterface;
class Frlk_SacnInterface;
class Frlk_TsaModelData;
class Frlk_VirtualArtNetInterface;
class HardwareOutputFrameSource;
class HardwareOutputHost;
class QTimer;
struct sCityRecord;

// The controller's single owner of the hardware-access library: registers
// the program, follows enumerations and hot plug, keeps the known, opened and
// network devices, opens and closes them with the user's stored passwords,
// routes the show's universes to device ports, Art-Net and sACN nodes and
// LED-pixel outputs, and sends every frame.
//
// Threads: the manager lives on the GUI thread, where every list and routing
// map is changed. The engine thread sends frames from an immutable picture of
// the routing that the GUI thread replaces whole, under the process lock, after
// every change; so a tick never sees a change half made, never waits for an
// enumeration, and a device taken out of the routing is no longer used once
// the change returns. Library threads only emit signals, except DMX input,
// whose last frames have their own lock.
class HardwareOutputManager : public QObject,
                              public Frlk_DmxInEvent::DmxInEventCallBack,
                              public Frlk_Ferrolink::CallBackEnumerate,
                              public Frlk_Device::DeviceStateChangeListener,
                              public Frlk_Bus::CallBackHotPlug,
                              public Frlk_ArtNetInterface::ConfigurationChangedListener
{
    Q_OBJECT

public:
    static constexpr int DeviceTypeCount = 27;
    static constexpr int SoftwareId = 24;
    // Universes the per-frame output sends at most (8-bit universe index).
    static constexpr int MaxSentUniverses = 256;
    static constexpr int LedPixelChannelCount = 1536;
    // Universes and outputs taken from one device at most.
    static constexpr int MaxDeviceUniverses = 1024;

    static HardwareOutputManager *instance();
    // Deletes the instance (at exit; the library instance goes with it).
    static void deleteInstance();

    ~HardwareOutputManager() override;

    // Collaborators (not owned): the rest of the controller and the frame.
    void setHost(HardwareOutputHost *host);
    HardwareOutputHost *host() const { return hostObject; }
    void setFrameSource(HardwareOutputFrameSource *source);
    // The global settings file (INI) and the key that protects passwords.
    void setSettingsPath(const QString &path) { settingsPath = path; }
    void setCredentialKeyPath(const QString &path) { credentialKeyPath = path; }
    // UDP port of the sACN nodes the routing creates for ports that name
    // none (5568).
    void setSacnNodePort(quint16 port) { sacnNodePort = port; }
    // How long a device closed by the routing settles before the routing
    // opens a device again (500 ms). Only the opening waits, on a timer:
    // the other routes and the engine's frames go on meanwhile. A device
    // already waiting waits no longer than the new time.
    void setRoutingSettleTime(int ms);
    // Devices whose opening waits for the settling (GUI thread).
    QList<Frlk_Device *> settlingDeviceList() const { return settlingDevices; }

    // Life cycle.
    void init();
    void start();
    void openDevicesAndListen();
    void stopListening();
    void setEnumerationEnabled(bool on, bool startNow);
    bool startEnumeration();
    bool isEnumerating() const;
    void removeOldDevices(bool wait);

    // A counted guard of the device operations that cannot run side by
    // side (a show written, tested or read, a device or RDM import, a DALI
    // bus read): each setBusy(true) is ended by one setBusy(false); the
    // manager is busy while any is open, and a false without a true before
    // it changes nothing. The output never waits for it: frames, relays,
    // LED pixels and DALI actions are sent while the manager is busy.
    void setBusy(bool busy);
    bool isBusy() const { return busyCount.load() > 0; }

    // Devices.
    int deviceCount() const { return openedDevices.size(); }
    Frlk_Device *device(int index) const;
    Frlk_Device *connectedDevice(int index);
    bool registerDevice(Frlk_Device *device);
    void unregisterDevice(Frlk_Device *device);
    bool openDevice(Frlk_Device *device);
    void closeDevice(Frlk_Device *device);
    void closeAllDevices();
    Frlk_Device *addManualDevice(const QString &ipAddress, quint16 port, const QString &password);
    Frlk_Device *addNetworkDevice(const QString &ipAddress, const QString &mask, const QString &name);
    bool isVirtualArtNet(Frlk_Device *device) const;
    void closeVirtualArtNetDevice(Frlk_Device *device);

    const QList<Frlk_Device *> &connectedDeviceList() const { return connectedDevices; }
    const QList<Frlk_Device *> &openedDeviceList() const { return openedDevices; }
    const QList<Frlk_Device *> &createdNetworkNodeList() const { return createdNetworkNodes; }
    const QList<Frlk_Device *> &detectedNetworkNodeList() const { return detectedNetworkNodes; }
    const QMap<Frlk_DmxUniverse *, int> &outputTargetMap() const { return outputTargets; }
    const QList<Frlk_DmxUniverse *> &inputUniverseList() const { return inputUniverses; }
    QMap<Frlk_LedPixelOutput *, int> ledPixelTargetMap() const;

    // Interfaces of a device (null when it has none; force: always the object).
    Frlk_EthernetInterface *ethernetInterface(Frlk_Device *device, bool force = false) const;
    Frlk_ArtNetInterface *artNetInterface(Frlk_Device *device, bool force = false) const;
    Frlk_DmxInOutInterface *dmxIoInterface(Frlk_Device *device, bool force = false) const;
    Frlk_IdentityInterface *identityInterface(Frlk_Device *device, bool force = false) const;
    Frlk_SacnInterface *sacnInterface(Frlk_Device *device, bool force = false) const;
    Frlk_ConfigurableSacnInterface *configurableSacnInterface(Frlk_Device *device, bool force = false) const;
    Frlk_IoPortInterface *ioPortInterface(Frlk_Device *device) const;
    Frlk_VirtualArtNetInterface *virtualArtNetInterface(Frlk_Device *device) const;
    Frlk_ManualSacnInterface *manualSacnInterface(Frlk_Device *device) const;
    Frlk_LedPixelInterface *ledPixelInterface(Frlk_Device *device) const;
    Frlk_DaliInterface *daliInterface(Frlk_Device *device) const;
    int dmxUniverseCount(Frlk_Device *device) const;
    Frlk_DmxUniverse *dmxUniverse(Frlk_Device *device, int index, bool force = false) const;
    int ledPixelOutputCount(Frlk_Device *device) const;
    std::shared_ptr<Frlk_LedPixelOutput> ledPixelOutput(Frlk_Device *device, int index) const;

    // Passwords.
    QMap<QString, QString> loadCredentials() const;
    bool saveCredential(const QString &deviceKey, const QString &password) const;
    void applyCredential(Frlk_Device *device, const QString &password) const;
    QString deviceKey(Frlk_Device *device) const;

    // Per-frame output (engine thread, under the process lock).
    void sendDmx();
    void sendRelayData();
    // The DALI racks of the frame source, built by the DALI control manager
    // (daliCommandManager) into one library action per rack, target and
    // DALI port of an opened device routed to the target's bus, and handed
    // to its send queue; its sender thread sends them in order, one every
    // 40 ms. Never waits for a bus. Sent even while busy.
    void sendDaliData();
    // Waits until the DALI actions handed over so far have been sent
    // (false on timeout; true without a DALI control manager).
    bool waitForDaliQueue(int timeoutMs) const;
    void sendLedPixelData();
    // The outcome of one tick's network sending: the first failure after
    // success is logged once and told (showMessage), and so is the return.
    void noteNetworkSend(bool sent);
    bool isMarkedForReopen(Frlk_Device *device) const;
    void markForReopen(Frlk_Device *device, bool on);

    // Routing.
    void updateOutputs(Frlk_Device *device);
    // Only the nodes the host sends to by itself (its networkOutputs), routed
    // again without closing or waiting for any device: what follows a change
    // of the show's universe count.
    void updateNetworkOutputs();
    void routeOutput(Frlk_DmxUniverse *universe, int index);
    void routeInput(Frlk_DmxUniverse *universe, int index);
    void routeLedPixelOutput(const std::shared_ptr<Frlk_LedPixelOutput> &output, int index);
    void registerOutputUniverse(Frlk_DmxUniverse *universe);
    void registerInputUniverse(Frlk_DmxUniverse *universe);
    void unregisterInputUniverse(Frlk_DmxUniverse *universe);
    // The next frame of each of the device's input universes is passed on
    // as changed (a recording that starts on an input that is steady).
    void forgetInputFrames(Frlk_Device *device);
    void unrouteOutput(Frlk_DmxUniverse *universe);
    void unrouteLedPixelOutput(const std::shared_ptr<Frlk_LedPixelOutput> &output);
    // One Art-Net or sACN port: its node and node universe, routed to the
    // port's target (nodes used are added to nodesInUse, the node universe
    // routed to routed when given).
    void routeNetworkPort(const OutputConfigPort &port, bool sync, QList<Frlk_Device *> &nodesInUse,
                          bool &refusedSacnZero, QSet<Frlk_DmxUniverse *> *routed = nullptr);
    // The node an Art-Net or sACN port reaches as things are (none made):
    // the device at its address text (or its target device's), else a
    // node of its protocol at that IP address whatever its mask (a node the
    // settings name keeps its own port).
    Frlk_Device *portNode(const OutputConfigPort &port);
    // The nodes that the ports of the active controllers (of the connected
    // devices and of those given) and the host's network outputs reach, as
    // things are.
    QList<Frlk_Device *> networkNodesInUse(const QList<Frlk_Device *> &devices);
    // The device's opening (and route) waits until the last closing of the
    // routing has settled; routeSettledDevices routes the waiting devices.
    void waitForSettling(Frlk_Device *device);
    void routeSettledDevices();
    // A network node closed when no port used it, opened again for a port
    // that does (its old routes left out).
    void reopenNode(Frlk_Device *node);
    // routeNetworkPort for each of the host's network outputs.
    void routeHostNetworkOutputs(bool sync, QList<Frlk_Device *> &nodesInUse, bool &refusedSacnZero,
                                 QSet<Frlk_DmxUniverse *> *routed = nullptr);
    // Starts the Art-Net or sACN bus for a node a port needs.
    void enableNetworkBus(Frlk_BusType type);
    // port 0: the manager's own for the protocol (see OutputConfigPort).
    Frlk_Device *createArtNetNode(const QString &ipAddress, const QString &mask, const QString &name,
                                  quint16 port = 0);
    Frlk_Device *createSacnNode(const QString &ipAddress, const QString &mask, const QString &name, quint16 port = 0);
    Frlk_DmxUniverse *createArtNetUniverse(Frlk_Device *node, int universe);
    Frlk_DmxUniverse *createSacnUniverse(Frlk_Device *node, int universe);
    void applyArtNetSync(Frlk_Device *device, bool on);
    // The node's universe with that Art-Net port address or sACN universe.
    Frlk_DmxUniverse *nodeUniverse(Frlk_Device *node, int number) const;
    Frlk_Device *deviceForPort(const OutputConfigPort &port);
    OutputConfigDevice *configDeviceFor(Frlk_Device *device, bool networkMatching);

    // Stand-alone device types.
    int deviceModel(Frlk_Device *device) const;
    int deviceTypeFor(int productCode, int typeId) const;
    int typeIdOfDeviceType(int type) const;
    int productCodeOfDeviceType(int type) const;
    QList<Frlk_Device *> devicesOfType(int productCode, int typeId, bool usb);
    QStringList networkAddressesForType(int type);
    QList<quint32> serialNumbersForType(int type, bool usb);
    void buildAllCapabilities();
    void buildCapabilities(int type, const Frlk_TsaModelData *modelData, Frlk_Device *device);
    void capabilitiesFromDevice(int type, Frlk_Device *device);
    void publishCapabilities();
    const QVector<CDeviceTypeCapabilities> &capabilities() const { return deviceTypeCapabilities; }

    // Device clock, site location and sun times (the "location/" keys of
    // the settings file).
    Frlk_RtcInterface *rtcInterface(Frlk_Device *device) const;
    // Sunrise and sunset at the site on that date, in local clock time with
    // daylight-saving time added; an invalid time on a day without one
    // (polar day or night) or for a site the library refuses.
    QTime sunriseTime(const QDate &date) const;
    QTime sunsetTime(const QDate &date) const;
    // The device clock as a local date and time; untouched on failure.
    bool readDeviceClock(Frlk_Device *device, QDateTime &dateTime) const;
    // The location stored in the device, as the built-in city it names
    // exactly (zone value in utcOffset).
    bool readDeviceLocation(Frlk_Device *device, sCityRecord &location) const;
    // The site's coordinates from the "location/" settings (0 when absent).
    void siteCoordinates(float &latitude, float &longitude) const;
    // Writes the site into the device (its leader when it follows one) and
    // the leader's controller followers; false when any write failed (the
    // others are still written).
    bool writeDeviceLocation(const OutputConfigDevice *device);
    // Sets the clocks of the same devices to the computer's local time;
    // false when any set failed.
    bool syncDeviceClock(const OutputConfigDevice *device);
    static Frlk_RtcInterface::RtcData toRtcData(const QDateTime &dateTime);
    static QDateTime fromRtcData(const Frlk_RtcInterface::RtcData &data);

    // Firmware.
    Frlk_FirmwareManagementBasicInterface *firmwareInterface(Frlk_Device *device) const;
    bool firmwareVersionNumbers(Frlk_Device *device, quint16 &current, quint16 &available) const;
    bool firmwareVersions(Frlk_Device *device, QString &current, QString &available) const;
    bool isFirmwareUpdateAvailable(Frlk_Device *device) const;
    // Blocks for the whole transfer; a closed device is opened for it and
    // closed again, an open one that restarts with its new firmware is
    // opened again.
    bool updateAllFirmwares(Frlk_Device *device);
    // Updates each listed device that has an update, once per serial
    // number: one line "serial: OK" or "serial: error" each. Blocks; may
    // run on a worker thread.
    QStringList updateFirmwares(const QList<Frlk_Device *> &devices, bool &allSucceeded);

    // Other device services.
    // Points the library's log at the standard output (there is no console
    // window to open on this system).
    void showLibraryConsole();
    // Starts refreshDaliBus on the global thread pool; false without a DALI
    // interface, true without starting anything when the device has no such
    // DALI line.
    bool refreshDaliBusAsync(Frlk_Device *device, int daliUniverse, int bus);
    // Reads the gear and groups on a DALI line into the DALI control
    // manager's record of the show bus; busy meanwhile; ends with one
    // daliBusRefreshed on every path, emitted on the manager's thread
    // (queued there when called from a worker).
    bool refreshDaliBus(Frlk_Device *device, int daliUniverse, int bus);
    bool isDhcp(Frlk_Device *device) const;
    // Switches DHCP on or off (fixed address) in the device's Ethernet
    // configuration; device null: the configured device's hardware.
    bool setFixedIp(Frlk_Device *device, const OutputConfigDevice *config, bool dhcp);

    // Matching configured devices with the hardware.
    Frlk_Device *findDevice(const OutputConfigDevice *config);
    Frlk_Device *findDeviceBySerial(qint64 serial, int busChoice);
    Frlk_Device *findDeviceByAddress(const QString &address);
    // The Art-Net (or sACN) node at that address among the network nodes.
    Frlk_Device *findNodeByAddress(const QString &address, bool artNet);
    QList<Frlk_Device *> devicesForConfig(const OutputConfigDevice *config);
    qint64 deviceSerial(const OutputConfigDevice *config);
    qint64 serialNumber(Frlk_Device *device) const;
    bool isSameDevice(Frlk_Device *a, Frlk_Device *b) const;
    Frlk_Device *counterpartDevice(Frlk_Device *device) const;
    QList<int> connectionKindsOfSerial(qint64 serial) const;
    bool matchesConfigDevice(const OutputConfigDevice *config, Frlk_Device *device, bool &checkSerial,
                             bool &checkType) const;
    // An address text ("IP/mask", empty to clear it) for a configured
    // device; a non-empty one must hold an IPv4 address other than
    // 0.0.0.0, else ok is false and the text says why.
    QString checkDeviceAddress(OutputConfigDevice *config, const QString &text, bool &ok);
    QString checkDeviceSerial(OutputConfigDevice *config, qint64 serial, bool &ok);
    void reconcileConfiguredDevices(OutputConfigDevice *config);
    // "New" and the model name of the type: a device's name once its
    // address or serial no longer names one.
    QString newDeviceName(int deviceType) const;
    OutputConfigDevice *addDeviceToConfiguration(Frlk_Device *device, bool active);

    // Stand-alone shows and device import. Each operation holds one busy
    // guard of its own from start to end (the writer's work included), so
    // that one operation never ends another's; one asked for while another
    // runs is refused with its reason (a message, and the result line of
    // the host's window).
    // Writes the shows of the listed controllers (mode: 0 their memory, 1 a
    // folder, 2 an XSA file at path) after the clock and DHCP questions; the
    // writer's writeShow (a map of controllers) is reached through the host.
    bool writeShow(const QList<CSADevice *> &devices, int mode, const QString &path);
    // The memory test of a configured device's hardware.
    bool testShow(CSADevice *device);
    // Reads back the project a write stored in the device.
    bool readShow(CSADevice *device);
    // Brings up the device wizard (forced: even when the user asked not to
    // be asked, and even without device entries).
    void importDevices(bool forced);
    // The hardware a configured device stands for, as each operation looks
    // it up (null when none is connected).
    Frlk_Device *testTargetOf(const CSADevice *device);
    Frlk_Device *readTargetOf(const CSADevice *device);
    // A device clock this far from the computer's (either way, counted in whole
    // seconds as the device keeps them) is "off".
    static constexpr int MaxClockDifferenceSeconds = 60;
    static bool isClockOff(const QDateTime &deviceTime, const QDateTime &computerTime);
    // The names of the DHCP list: "a", "a and b", "a, b, c, d and e",
    // "a, b, c, d and 2 more". counts: whether each entry still counts
    // (its hardware still has DHCP on); empty: all count.
    static QString dhcpNamesText(const QStringList &names, const QVector<bool> &counts = {});

    // Library listeners (library threads).
    void onDmxIn(Frlk_Device *device, int universeIndex, Frlk_DmxUniverse *universe,
                 const Frlk_SecuredBuffer &frame) override;
    void onEnumerateEnd() override;
    void onStateChangedByFrlk(Frlk_Device *, Frlk_DeviceState, Frlk_DeviceState) override {}
    bool onHotPlugArrival(const Frlk_DeviceDescription &description, int eventCode) override;
    bool onHotPlugLeft(const Frlk_DeviceDescription &description, int eventCode) override;
    void onArtNetConfigurationChanged(Frlk_ArtNetInterface *) override {}

signals:
    void deviceArrival(QString pathUid);
    void deviceLeft(QString pathUid);
    void endEnumeration();
    void showMessage(QString title, QString text);
    void updateDevices();
    void daliBusRefreshed(int bus, bool success, QString message);

public slots:
    void onEndEnumeration();
    void onSlotDeviceArrival(QString pathUid);
    void onSlotDeviceLeft(QString pathUid);
    // The device wizard's check boxes "Do not detect automatically again"
    // and "Automatically connect to project devices", stored in the settings.
    void onAskImportCheckBox(bool checked);
    void onAutoOpenCheckBox(bool checked);

private:
    struct FrameSnapshot;
    class RoutingBatch;
    friend class RoutingBatch;

    HardwareOutputManager();

    QList<Frlk_Device *> libraryDevices() const;
    void connectDeviceSignals();
    void disconnectDeviceSignals();
    void removeDeviceRouting(Frlk_Device *device);
    void closeNetworkNode(Frlk_Device *device);
    void finishReopen(Frlk_Device *device, bool opened, int error);
    bool reopenOnEngine(Frlk_Device *device);
    // The routing changed: rebuild the engine's picture (now, or at the end
    // of the running batch).
    void routingChanged();
    void publishSnapshot();
    std::shared_ptr<const FrameSnapshot> snapshot() const;
    bool readArtNetSync() const;
    QString settingsFile() const;
    QString credentialKeyFile() const;
    // The controllers that a device's clock and location services reach.
    QList<const OutputConfigDevice *> clockDevices(const OutputConfigDevice *device) const;
    QTime sunTime(const QDate &date, bool sunrise) const;
    // The work of refreshDaliBus: what to answer, and whether it read.
    bool readDaliLine(Frlk_Device *device, int daliUniverse, int bus, int &reportedBus, QString &message);
    void askAndCheck(OutputConfigDevice *p, const QString &title, const QString &text, const QString &address,
                     qint64 serial, bool byAddress);
    // A write, test or read that cannot be done: the message and the
    // host's result line say why; false.
    bool refuseShowOperation(const QString &title, const QString &text);
    // The reason an operation is refused while another one holds the busy
    // guard (empty when the manager is not busy).
    QString busyReason() const;

    HardwareOutputHost *hostObject = nullptr;
    HardwareOutputFrameSource *frameSource = nullptr;
    QString settingsPath;
    QString credentialKeyPath;
    QString defaultCredentialKeyPath;
    quint16 sacnNodePort = 5568;
    int routingSettleMs = 500;
    // When the routing last closed a device, and the devices whose opening
    // waits for that closing to settle; settleTimer routes them then
    // (GUI thread). Only compared, never read, until they are found among
    // the connected devices again.
    QElapsedTimer routingClosedAt;
    QList<Frlk_Device *> settlingDevices;
    QTimer *settleTimer = nullptr;
    int softwareId = 0;
    bool callbacksRegistered = false;
    bool signalsConnected = false;
    std::atomic<int> busyCount{0};
    // The last tick's network sending failed (engine thread).
    std::atomic<bool> networkSendFailing{false};

    QList<Frlk_Device *> connectedDevices;
    QList<Frlk_Device *> openedDevices;
    QList<Frlk_Device *> createdNetworkNodes;
    QList<Frlk_Device *> detectedNetworkNodes;
    QMap<Frlk_DmxUniverse *, int> outputTargets;
    QList<Frlk_DmxUniverse *> inputUniverses;
    QMap<std::shared_ptr<Frlk_LedPixelOutput>, int> ledPixelTargets;

    // Marked by the engine, cleared by openDevice.
    mutable std::mutex reopenMutex;
    QList<Frlk_Device *> devicesToReopen;

    // Last input frame of each input universe (library threads and GUI).
    mutable std::mutex inputMutex;
    QHash<Frlk_DmxUniverse *, Frlk_SecuredBuffer> lastInputFrames;

    // Engine thread only.
    QHash<Frlk_Device *, int> failureCounters;
    // The frames handed to a universe's outputs (DMX, LED pixels), kept
    // from tick to tick so that sending allocates nothing.
    Frlk_SecuredBuffer sendBuffer;
    Frlk_SecuredBuffer ledSendBuffer;

    mutable std::mutex snapshotMutex;
    std::shared_ptr<const FrameSnapshot> currentSnapshot;
    int batchDepth = 0;
    bool snapshotDirty = false;

    // DALI bus refreshes started and not yet waited for (GUI thread).
    QList<QFuture<bool>> daliRefreshes;

    QVector<int> productCodeByType;
    QVector<int> typeIdByType;
    QVector<CDeviceTypeCapabilities> deviceTypeCapabilities;
};
