#include "HardwareOutputManager.h"

#include "HardwareOutputFrameSource.h"
#include "HardwareOutputHost.h"

#include "CLedPixelProfileManager.h"
#include "DaliActionQueue.h"
#include "DeviceCredentialStore.h"

#include "Frlk_ArtNetBusConfiguration.h"
#include "Frlk_ConfigurableSacnInterface.h"
#include "Frlk_DaliAction.h"
#include "Frlk_DaliInterface.h"
#include "Frlk_DmxInOutInterface.h"
#include "Frlk_DmxUniverse.h"
#include "Frlk_EthernetInterface.h"
#include "Frlk_HostAddress.h"
#include "Frlk_IdentityInterface.h"
#include "Frlk_IoPortInterface.h"
#include "Frlk_KvlNetBusConfiguration.h"
#include "Frlk_LedPixelInterface.h"
#include "Frlk_LedPixelOutput.h"
#include "Frlk_ManualSacnInterface.h"
#include "Frlk_SacnBusConfiguration.h"
#include "Frlk_SacnInterface.h"
#include "Frlk_StandardSoftwareProfile.h"
#include "Frlk_TsaModelData.h"
#include "Frlk_Variant.h"
#include "Frlk_VirtualArtNetInterface.h"

#include "QGlobalIni.h"
#include "QTimerLocker.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

#include <exception>

namespace {

HardwareOutputManager *gHardwareOutputManager = nullptr;

// Product code and library type id of each stand-alone device type.
const int kOutputManagerProductCodes[HardwareOutputManager::DeviceTypeCount] = {
    24, 24, 1, 26, 25, 50, 53, 29, 6, 28, 51, -1, 51, 51, 51, 51, 51, 51, 51, 51, 51, -1, -1, 46, 48, 51, 57};
const int kOutputManagerTypeIds[HardwareOutputManager::DeviceTypeCount] = {
    33, 33, 35, 37, 41, 49, 55, 14, 18, 51, 57, -1, 59, 46, 59, 59, 69, 61, 63, 69, 65, 43, 71, 46, 46, 73, 77};

QString outputManagerName(Frlk_Device *d)
{
    return d ? QString::fromStdString(d->getName().toUtf8()) : QString();
}

QString outputManagerLastError()
{
    return QString::fromStdString(libFrw().getLastErrorDescription());
}

bool outputManagerParseIp(const QString &text, Frlk_HostAddress &address)
{
    return Frlk_HostAddress::parse(text.trimmed().toStdString(), address);
}

QString outputManagerIpOf(Frlk_EthernetInterface *e)
{
    return e ? QString::fromStdString(e->getIpAddress().toString()) : QString();
}

QString outputManagerMaskOf(Frlk_EthernetInterface *e)
{
    return e ? QString::fromStdString(e->getNetmask().toString()) : QString();
}

template <class T>
T *outputManagerInterface(Frlk_Device *d, bool force)
{
    if (!d)
        return nullptr;
    if (!force && !d->isInterfaceSupported(T::InterfaceType))
        return nullptr;
    return d->getInterface<T>();
}

void outputManagerAppendOnce(QList<Frlk_Device *> &list, Frlk_Device *d)
{
    if (d && !list.contains(d))
        list.append(d);
}

} // namespace

// What one tick sends, built on the GUI thread and read whole by the engine.
struct HardwareOutputManager::FrameSnapshot
{
    struct Relay
    {
        Frlk_Device *device = nullptr;
        Frlk_IoPortInterface *ports = nullptr;
        // Port index of the interface and the UUID of its relay fixture.
        QVector<QPair<int, QString>> relays;
    };

    QVector<Frlk_Device *> opened;
    QVector<Frlk_DmxInOutInterface *> completions;
    QVector<QVector<Frlk_DmxUniverse *>> dmxTargets;
    QVector<QVector<std::shared_ptr<Frlk_LedPixelOutput>>> ledTargets;
    QVector<Relay> relays;

    struct DaliPort
    {
        // Port number on the device (the library action's universe) and
        // the show DALI bus it carries.
        int port = 0;
        int bus = -1;
    };
    struct Dali
    {
        Frlk_Device *device = nullptr;
        Frlk_DaliInterface *dali = nullptr;
        QVector<DaliPort> ports;
    };
    QVector<Dali> dali;
};

// Groups routing changes so that the engine's picture is rebuilt once.
class HardwareOutputManager::RoutingBatch
{
public:
    explicit RoutingBatch(HardwareOutputManager *m) : manager(m) { ++manager->batchDepth; }
    ~RoutingBatch()
    {
        if (--manager->batchDepth == 0 && manager->snapshotDirty)
            manager->publishSnapshot();
    }

private:
    HardwareOutputManager *manager;
};

HardwareOutputManager *HardwareOutputManager::instance()
{
    if (!gHardwareOutputManager)
        gHardwareOutputManager = new HardwareOutputManager();
    return gHardwareOutputManager;
}

void HardwareOutputManager::deleteInstance()
{
    delete gHardwareOutputManager;
    gHardwareOutputManager = nullptr;
}

HardwareOutputManager::HardwareOutputManager()
    : productCodeByType(DeviceTypeCount, -1), typeIdByType(DeviceTypeCount, -1),
      deviceTypeCapabilities(DeviceTypeCount)
{
    currentSnapshot = std::make_shared<FrameSnapshot>();
    // The places are taken once: the program renames itself for its windows
    // after start-up, and the passwords must stay readable with the key they
    // were stored with.
    defaultCredentialKeyPath = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                               + QStringLiteral("/device-credentials.key");
    connectDeviceSignals();
}

HardwareOutputManager::~HardwareOutputManager()
{
    stopListening();
    {
        // No tick may use a device once the library is gone.
        QTimerLocker lock(QStringLiteral("HardwareOutputManager::~HardwareOutputManager"));
        std::lock_guard<std::mutex> s(snapshotMutex);
        currentSnapshot = std::make_shared<FrameSnapshot>();
    }
    // The DALI queue's thread uses the library's interfaces.
    daliQueue.reset();
    Frlk_Ferrolink::destroyInstance();
    if (gHardwareOutputManager == this)
        gHardwareOutputManager = nullptr;
}

void HardwareOutputManager::setHost(HardwareOutputHost *h)
{
    hostObject = h;
}

void HardwareOutputManager::setFrameSource(HardwareOutputFrameSource *source)
{
    QTimerLocker lock(QStringLiteral("HardwareOutputManager::setFrameSource"));
    frameSource = source;
}

void HardwareOutputManager::connectDeviceSignals()
{
    if (signalsConnected)
        return;
    signalsConnected = true;
    connect(this, &HardwareOutputManager::deviceArrival, this, &HardwareOutputManager::onSlotDeviceArrival,
            Qt::QueuedConnection);
    connect(this, &HardwareOutputManager::deviceLeft, this, &HardwareOutputManager::onSlotDeviceLeft);
    connect(this, &HardwareOutputManager::endEnumeration, this, &HardwareOutputManager::onEndEnumeration);
}

void HardwareOutputManager::disconnectDeviceSignals()
{
    if (!signalsConnected)
        return;
    signalsConnected = false;
    disconnect(this, &HardwareOutputManager::deviceArrival, this, &HardwareOutputManager::onSlotDeviceArrival);
    disconnect(this, &HardwareOutputManager::deviceLeft, this, &HardwareOutputManager::onSlotDeviceLeft);
    disconnect(this, &HardwareOutputManager::endEnumeration, this, &HardwareOutputManager::onEndEnumeration);
}

QString HardwareOutputManager::settingsFile() const
{
    if (!settingsPath.isEmpty())
        return settingsPath;
    return QGlobalIni::filePath();
}

QString HardwareOutputManager::credentialKeyFile() const
{
    if (!credentialKeyPath.isEmpty())
        return credentialKeyPath;
    return defaultCredentialKeyPath;
}

// ---------------------------------------------------------------- life cycle

void HardwareOutputManager::init()
{
    for (int t = 0; t < DeviceTypeCount; ++t) {
        productCodeByType[t] = kOutputManagerProductCodes[t];
        typeIdByType[t] = kOutputManagerTypeIds[t];
    }
    {
        RoutingBatch batch(this);
        openedDevices.clear();
        connectedDevices.clear();
        routingChanged();
    }
    const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    libFrw().setAssetDir(Frlk_WString::fromUtf8((folder + QLatin1Char('/')).toStdString()));
    softwareId = SoftwareId;
    if (libFrw().getSoftware() == -1) {
        const QString name = QCoreApplication::instance() ? QCoreApplication::applicationName()
                                                          : QStringLiteral("TrovaPro2");
        libFrw().setSoftware(SoftwareId, name.toStdString(), new Frlk_StandardSoftwareProfile);
    }
    buildAllCapabilities();
}

void HardwareOutputManager::start()
{
    setEnumerationEnabled(true, true);
}

void HardwareOutputManager::setEnumerationEnabled(bool on, bool startNow)
{
    if (callbacksRegistered && !on) {
        callbacksRegistered = false;
        libFrw().removeCallBackEnumerate(this);
        libFrw().removeCallBackHotPlug(this);
    } else if (!callbacksRegistered && on) {
        callbacksRegistered = true;
        libFrw().addCallBackEnumerate(this);
        libFrw().addCallBackHotPlug(this);
    }
    if (callbacksRegistered && startNow) {
        if (libFrw().isEnumerating())
            qDebug() << "Already enumerating";
        else
            libFrw().enumerateAssyncStart(1, false, false);
    }
}

bool HardwareOutputManager::startEnumeration()
{
    libFrw().refreshNetworksList();
    if (libFrw().enumerateAssyncIsRunning())
        return true;
    return libFrw().enumerateAssyncStart(1, false, false);
}

bool HardwareOutputManager::isEnumerating() const
{
    return libFrw().isEnumerating();
}

QList<Frlk_Device *> HardwareOutputManager::libraryDevices() const
{
    QList<Frlk_Device *> list;
    const unsigned n = libFrw().getDeviceCount();
    for (unsigned i = 0; i < n; ++i) {
        if (Frlk_Device *d = libFrw().getDevice(i))
            list.append(d);
    }
    return list;
}

void HardwareOutputManager::removeOldDevices(bool wait)
{
    if (wait && !libFrw().enumerateAssyncWaitFor()) {
        const int code = libFrw().getLastError();
        qDebug() << QStringLiteral("HardwareOutputManager::removeOldDevices()->enumerateAssyncWaitFor() ERROR: %1 (%2)")
                        .arg(outputManagerLastError())
                        .arg(code);
        if (code == Frlk_Error_EnumerationFailed) {
            for (int bus = 0; bus <= 6; ++bus)
                qDebug() << QStringLiteral("Bus [%1] Enumerate Status = %2")
                                .arg(bus)
                                .arg(int(libFrw().getBusEnumerateStatus(bus)));
        }
        return;
    }
    const QList<Frlk_Device *> current = libraryDevices();
    auto stale = [&current](Frlk_Device *d) {
        if (!current.contains(d))
            return true;
        const Frlk_DeviceState s = d->getDeviceState();
        return s == Frlk_DS_Restarting || s == Frlk_DS_Destroyed;
    };
    QList<Frlk_Device *> gone;
    for (Frlk_Device *d : qAsConst(connectedDevices)) {
        if (stale(d))
            gone.append(d);
    }
    for (Frlk_Device *d : qAsConst(detectedNetworkNodes)) {
        if (stale(d) && !gone.contains(d))
            gone.append(d);
    }
    if (gone.isEmpty())
        return;
    RoutingBatch batch(this);
    for (Frlk_Device *d : qAsConst(gone)) {
        // A device that is gone is never sent to again: out of every list.
        removeDeviceRouting(d);
        openedDevices.removeAll(d);
        connectedDevices.removeAll(d);
        detectedNetworkNodes.removeAll(d);
    }
    routingChanged();
}

void HardwareOutputManager::onEnumerateEnd()
{
    emit endEnumeration();
}

void HardwareOutputManager::onEndEnumeration()
{
    removeOldDevices(false);
    {
        RoutingBatch batch(this);
        for (Frlk_Device *d : libraryDevices())
            registerDevice(d);
    }
    reconcileConfiguredDevices(nullptr);
    if (hostObject)
        hostObject->importDevices(false);
    emit updateDevices();
}

bool HardwareOutputManager::registerDevice(Frlk_Device *d)
{
    if (!d)
        return false;
    qDebug() << outputManagerName(d);
    qDebug() << serialNumber(d);
    if (d->isInterfaceSupported(Frlk_IT_Recovery))
        return false;
    const Frlk_BusType bus = d->getBusType();
    if (bus == Frlk_BT_Artnet || bus == Frlk_BT_Sacn) {
        if (artNetInterface(d, true) || sacnInterface(d, true)) {
            outputManagerAppendOnce(detectedNetworkNodes, d);
            routingChanged();
        }
        qDebug() << "ArtNet node detected";
        return true;
    }
    if (d->getDeviceState() == Frlk_DS_Restarting) {
        qDebug() << "Device busy !!";
        return false;
    }
    if (d->getDeviceTypeId() == Frlk_DT_NetworkNode) {
        const int model = deviceModel(d);
        if (model != -1) {
            buildCapabilities(model, nullptr, d);
            publishCapabilities();
        }
        if (sacnInterface(d, true)) {
            outputManagerAppendOnce(detectedNetworkNodes, d);
            routingChanged();
        }
    }
    outputManagerAppendOnce(connectedDevices, d);
    routingChanged();
    return true;
}

bool HardwareOutputManager::onHotPlugArrival(const Frlk_DeviceDescription &description, int eventCode)
{
    switch (eventCode) {
    case 1: case 2: case 5: case 6: case 8: case 9: case 10: case 11:
        return false;
    default:
        break;
    }
    emit deviceArrival(QString::fromStdString(description.getPathUid()));
    return true;
}

bool HardwareOutputManager::onHotPlugLeft(const Frlk_DeviceDescription &description, int)
{
    emit deviceLeft(QString::fromStdString(description.getPathUid()));
    return true;
}

void HardwareOutputManager::onSlotDeviceArrival(QString pathUid)
{
    removeOldDevices(true);
    if (Frlk_Device *d = libFrw().getDeviceByPathUid(pathUid.toStdString())) {
        if (registerDevice(d)) {
            reconcileConfiguredDevices(nullptr);
            if (hostObject)
                hostObject->importDevices(false);
        }
    }
    updateOutputs(nullptr);
    emit updateDevices();
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

void HardwareOutputManager::onSlotDeviceLeft(QString pathUid)
{
    // The library no longer lists a device that left, so it is found among
    // our own lists by its path identifier (the pointer stays valid).
    const std::string uid = pathUid.toStdString();
    QList<Frlk_Device *> gone;
    for (const QList<Frlk_Device *> *list : {&connectedDevices, &openedDevices, &detectedNetworkNodes}) {
        for (Frlk_Device *d : *list) {
            if (d->getPathUid() == uid && !gone.contains(d))
                gone.append(d);
        }
    }
    {
        RoutingBatch batch(this);
        for (Frlk_Device *d : qAsConst(gone))
            unregisterDevice(d);
    }
    removeOldDevices(true);
    if (hostObject)
        hostObject->importDevices(false);
    updateOutputs(nullptr);
    emit updateDevices();
}

void HardwareOutputManager::removeDeviceRouting(Frlk_Device *d)
{
    RoutingBatch batch(this);
    if (Frlk_DmxInOutInterface *dmx = dmxIoInterface(d, false)) {
        const int n = qMin(dmx->getUniverseCount(), MaxDeviceUniverses);
        for (int i = 0; i < n; ++i) {
            Frlk_DmxUniverse *u = dmx->getUniverse(i);
            unrouteOutput(u);
            unregisterInputUniverse(u);
        }
    }
    if (Frlk_LedPixelInterface *led = ledPixelInterface(d)) {
        for (int i = 0; i < led->getOutputsCount(); ++i)
            unrouteLedPixelOutput(led->getOutput(i));
    }
    // Outputs of the device routed under another index count too.
    for (auto it = ledPixelTargets.begin(); it != ledPixelTargets.end();) {
        if (it.key() && it.key()->getDevice() == d)
            it = ledPixelTargets.erase(it);
        else
            ++it;
    }
    routingChanged();
}

void HardwareOutputManager::unregisterDevice(Frlk_Device *d)
{
    if (!d)
        return;
    RoutingBatch batch(this);
    detectedNetworkNodes.removeAll(d);
    if (openedDevices.contains(d)) {
        removeDeviceRouting(d);
        openedDevices.removeAll(d);
    }
    connectedDevices.removeAll(d);
    markForReopen(d, false);
    routingChanged();
}

// ------------------------------------------------------------ open and close

bool HardwareOutputManager::openDevice(Frlk_Device *d)
{
    if (!d)
        return false;
    RoutingBatch batch(this);
    if (openedDevices.contains(d) && d->isOpen()) {
        if (!isMarkedForReopen(d))
            return true;
    } else {
        openedDevices.removeAll(d);
        routingChanged();
    }
    if (d->getDeviceState() == Frlk_DS_Destroyed) {
        connectedDevices.removeAll(d);
        routingChanged();
        return false;
    }
    const QMap<QString, QString> passwords = loadCredentials();
    const QString key = deviceKey(d);
    if (!key.isEmpty() && passwords.contains(key))
        applyCredential(d, passwords.value(key));
    const bool opened = d->open(true);
    qDebug() << QStringLiteral("DEVICE -> Open %1").arg(outputManagerName(d));
    if (hostObject)
        hostObject->activateMainWindow();
    finishReopen(d, opened || d->isOpen(), opened || d->isOpen() ? 0 : int(libFrw().getLastError()));
    return d->isOpen() || openedDevices.contains(d);
}

// The list side of opening a device (GUI thread).
void HardwareOutputManager::finishReopen(Frlk_Device *d, bool opened, int error)
{
    RoutingBatch batch(this);
    if (opened) {
        qDebug() << "DEVICE -> Open OK";
        const Frlk_BusType bus = d->getBusType();
        if (bus == Frlk_BT_KvlUsb || bus == Frlk_BT_KvlNet)
            outputManagerAppendOnce(openedDevices, d);
        markForReopen(d, false);
        if (Frlk_ArtNetInterface *a = artNetInterface(d))
            a->addConfigurationChangedListener(this);
        if (Frlk_DmxInOutInterface *dmx = dmxIoInterface(d)) {
            const int n = qMin(dmx->getUniverseCount(), MaxDeviceUniverses);
            for (int i = 0; i < n; ++i) {
                Frlk_DmxUniverse *u = dmx->getUniverse(i);
                if (u && !inputUniverses.contains(u)) {
                    u->setIoMode(Frlk_DMXIO_Output);
                    registerOutputUniverse(u);
                }
            }
        }
        routingChanged();
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
        emit updateDevices();
        return;
    }
    openedDevices.removeAll(d);
    routingChanged();
    if (error == Frlk_Error_Frlk_DeviceAlreadyUsed) {
        Frlk_InterCom::InstanceInfo holder;
        if (libFrw().getInterCom())
            holder = libFrw().getInterCom()->getFrlkInstanceById(d->getUsingInstanceId());
        if (holder.isValid())
            emit showMessage(tr("Could not open"), QStringLiteral("Device is actually used by %1 \n")
                                                        .arg(QString::fromStdString(holder.getSoftwareName())));
        else
            emit showMessage(tr("Could not open"), tr("This device appears to be busy. It cannot be opened right now."));
    } else if (error == Frlk_Error_Frlk_FirmwareTooOld || error == Frlk_Error_Frlk_VersionTooOld) {
        // Usable all the same.
        outputManagerAppendOnce(openedDevices, d);
        routingChanged();
    } else {
        qDebug() << QStringLiteral("Error opening %1 : %2").arg(outputManagerName(d), outputManagerLastError());
    }
}

// The engine's reopen attempt: the library call happens here, the lists are
// brought up to date on the GUI thread.
bool HardwareOutputManager::reopenOnEngine(Frlk_Device *d)
{
    if (d->getDeviceState() == Frlk_DS_Destroyed)
        return false;
    const QMap<QString, QString> passwords = loadCredentials();
    const QString key = deviceKey(d);
    if (!key.isEmpty() && passwords.contains(key))
        applyCredential(d, passwords.value(key));
    const bool opened = d->open(true) || d->isOpen();
    qDebug() << QStringLiteral("DEVICE -> Open %1").arg(outputManagerName(d));
    const int error = opened ? 0 : int(libFrw().getLastError());
    if (opened)
        markForReopen(d, false);
    if (QThread::currentThread() == thread()) {
        finishReopen(d, opened, error);
    } else {
        QMetaObject::invokeMethod(this, [this, d, opened, error] {
            // Only while the device is still one of ours.
            if (openedDevices.contains(d))
                finishReopen(d, opened, error);
        }, Qt::QueuedConnection);
    }
    return opened;
}

void HardwareOutputManager::closeDevice(Frlk_Device *d)
{
    if (!d)
        return;
    {
        RoutingBatch batch(this);
        if (Frlk_ArtNetInterface *a = artNetInterface(d))
            a->removeConfigurationChangedListener(this);
        removeDeviceRouting(d);
        openedDevices.removeAll(d);
        routingChanged();
    }
    // The engine no longer sees the device: close it.
    d->close(Frlk_DS_Closed, Frlk_Error_NoError);
    qDebug() << QStringLiteral("DEVICE -> Close %1").arg(outputManagerName(d));
    QElapsedTimer waited;
    waited.start();
    while (!d->waitDeviceStateIsNotClosedAndBusy(5000) && waited.elapsed() < 20000) {
    }
    emit updateDevices();
}

void HardwareOutputManager::closeNetworkNode(Frlk_Device *d)
{
    {
        RoutingBatch batch(this);
        removeDeviceRouting(d);
        createdNetworkNodes.removeAll(d);
        routingChanged();
    }
    d->close(Frlk_DS_Closed, Frlk_Error_NoError);
}

void HardwareOutputManager::closeAllDevices()
{
    for (int i = createdNetworkNodes.size() - 1; i >= 0; --i) {
        Frlk_Device *d = createdNetworkNodes.value(i);
        if (d && (artNetInterface(d) || sacnInterface(d)))
            closeNetworkNode(d);
    }
}

void HardwareOutputManager::closeVirtualArtNetDevice(Frlk_Device *d)
{
    if (!isVirtualArtNet(d))
        return;
    closeDevice(d);
    {
        RoutingBatch batch(this);
        connectedDevices.removeAll(d);
        routingChanged();
    }
    emit updateDevices();
}

bool HardwareOutputManager::isVirtualArtNet(Frlk_Device *d) const
{
    return virtualArtNetInterface(d) != nullptr;
}

void HardwareOutputManager::openDevicesAndListen()
{
    const QList<Frlk_Device *> devices = openedDevices;
    for (Frlk_Device *d : devices) {
        d->open(true);
        if (Frlk_ArtNetInterface *a = artNetInterface(d))
            a->addConfigurationChangedListener(this);
    }
    connectDeviceSignals();
    setEnumerationEnabled(true, false);
}

void HardwareOutputManager::stopListening()
{
    disconnectDeviceSignals();
    setEnumerationEnabled(false, false);
    // The engine keeps its picture, but the devices are closed: it sends
    // nothing (the library refuses frames to closed devices).
    for (Frlk_Device *d : qAsConst(openedDevices)) {
        if (Frlk_ArtNetInterface *a = artNetInterface(d))
            a->removeConfigurationChangedListener(this);
        d->close(Frlk_DS_Closed, Frlk_Error_NoError);
    }
    closeAllDevices();
}

Frlk_Device *HardwareOutputManager::device(int index) const
{
    return openedDevices.value(index, nullptr);
}

Frlk_Device *HardwareOutputManager::connectedDevice(int index)
{
    removeOldDevices(true);
    return connectedDevices.value(index, nullptr);
}

Frlk_Device *HardwareOutputManager::addManualDevice(const QString &ipAddress, quint16 port, const QString &password)
{
    auto *bus = dynamic_cast<Frlk_KvlNetBusConfiguration *>(libFrw().getBusConfiguration(Frlk_BT_KvlNet));
    Frlk_HostAddress ip;
    if (!bus || !outputManagerParseIp(ipAddress, ip))
        return nullptr;
    Frlk_Device *d = bus->addManualDevice(
        Frlk_KvlNetBusConfiguration::ManualDeviceReference(ip, port, "software", password.toStdString()));
    if (d)
        openDevice(d);
    return d;
}

Frlk_Device *HardwareOutputManager::addNetworkDevice(const QString &ipAddress, const QString &, const QString &)
{
    auto *bus = dynamic_cast<Frlk_KvlNetBusConfiguration *>(libFrw().getBusConfiguration(Frlk_BT_KvlNet));
    Frlk_HostAddress ip;
    if (!bus || !outputManagerParseIp(ipAddress, ip))
        return nullptr;
    Frlk_Device *d = bus->addManualDevice(Frlk_KvlNetBusConfiguration::ManualDeviceReference(ip));
    if (!d)
        return nullptr;
    {
        RoutingBatch batch(this);
        outputManagerAppendOnce(connectedDevices, d);
        routingChanged();
    }
    openDevice(d);
    return d;
}

// ---------------------------------------------------------------- interfaces

Frlk_EthernetInterface *HardwareOutputManager::ethernetInterface(Frlk_Device *d, bool force) const
{
    return outputManagerInterface<Frlk_EthernetInterface>(d, force);
}

Frlk_ArtNetInterface *HardwareOutputManager::artNetInterface(Frlk_Device *d, bool force) const
{
    return outputManagerInterface<Frlk_ArtNetInterface>(d, force);
}

Frlk_DmxInOutInterface *HardwareOutputManager::dmxIoInterface(Frlk_Device *d, bool force) const
{
    return outputManagerInterface<Frlk_DmxInOutInterface>(d, force);
}

Frlk_IdentityInterface *HardwareOutputManager::identityInterface(Frlk_Device *d, bool force) const
{
    if (virtualArtNetInterface(d))
        return nullptr;
    return outputManagerInterface<Frlk_IdentityInterface>(d, force);
}

Frlk_SacnInterface *HardwareOutputManager::sacnInterface(Frlk_Device *d, bool force) const
{
    return outputManagerInterface<Frlk_SacnInterface>(d, force);
}

Frlk_ConfigurableSacnInterface *HardwareOutputManager::configurableSacnInterface(Frlk_Device *d, bool force) const
{
    return outputManagerInterface<Frlk_ConfigurableSacnInterface>(d, force);
}

Frlk_IoPortInterface *HardwareOutputManager::ioPortInterface(Frlk_Device *d) const
{
    return outputManagerInterface<Frlk_IoPortInterface>(d, false);
}

Frlk_DaliInterface *HardwareOutputManager::daliInterface(Frlk_Device *d) const
{
    return outputManagerInterface<Frlk_DaliInterface>(d, false);
}

Frlk_VirtualArtNetInterface *HardwareOutputManager::virtualArtNetInterface(Frlk_Device *d) const
{
    return outputManagerInterface<Frlk_VirtualArtNetInterface>(d, false);
}

Frlk_ManualSacnInterface *HardwareOutputManager::manualSacnInterface(Frlk_Device *d) const
{
    return outputManagerInterface<Frlk_ManualSacnInterface>(d, false);
}

Frlk_LedPixelInterface *HardwareOutputManager::ledPixelInterface(Frlk_Device *d) const
{
    return outputManagerInterface<Frlk_LedPixelInterface>(d, false);
}

int HardwareOutputManager::dmxUniverseCount(Frlk_Device *d) const
{
    Frlk_DmxInOutInterface *dmx = dmxIoInterface(d);
    return dmx ? qBound(0, dmx->getUniverseCount(), MaxDeviceUniverses) : 0;
}

Frlk_DmxUniverse *HardwareOutputManager::dmxUniverse(Frlk_Device *d, int index, bool force) const
{
    Frlk_DmxInOutInterface *dmx = dmxIoInterface(d, force);
    if (!dmx || index < 0 || index >= qMin(dmx->getUniverseCount(), MaxDeviceUniverses))
        return nullptr;
    return dmx->getUniverse(index, force);
}

int HardwareOutputManager::ledPixelOutputCount(Frlk_Device *d) const
{
    Frlk_LedPixelInterface *led = ledPixelInterface(d);
    return led ? led->getAuthorizedOutputsCount() : 0;
}

std::shared_ptr<Frlk_LedPixelOutput> HardwareOutputManager::ledPixelOutput(Frlk_Device *d, int index) const
{
    Frlk_LedPixelInterface *led = ledPixelInterface(d);
    if (!led || index < 0 || index >= led->getAuthorizedOutputsCount())
        return nullptr;
    return led->getOutput(index);
}

QMap<Frlk_LedPixelOutput *, int> HardwareOutputManager::ledPixelTargetMap() const
{
    QMap<Frlk_LedPixelOutput *, int> map;
    for (auto it = ledPixelTargets.cbegin(); it != ledPixelTargets.cend(); ++it)
        map.insert(it.key().get(), it.value());
    return map;
}

// ----------------------------------------------------------------- passwords

QMap<QString, QString> HardwareOutputManager::loadCredentials() const
{
    return DeviceCredentialStore(settingsFile(), credentialKeyFile()).loadCredentials();
}

bool HardwareOutputManager::saveCredential(const QString &key, const QString &password) const
{
    return DeviceCredentialStore(settingsFile(), credentialKeyFile()).saveCredential(key, password);
}

void HardwareOutputManager::applyCredential(Frlk_Device *d, const QString &password) const
{
    if (d)
        d->setCredential(password.toStdString(), "software");
}

QString HardwareOutputManager::deviceKey(Frlk_Device *d) const
{
    Frlk_IdentityInterface *id = outputManagerInterface<Frlk_IdentityInterface>(d, true);
    return id ? QString::number(id->getSerialNumber()) : QString();
}

// ------------------------------------------------------------ engine picture

void HardwareOutputManager::routingChanged()
{
    snapshotDirty = true;
    if (batchDepth == 0)
        publishSnapshot();
}

std::shared_ptr<const HardwareOutputManager::FrameSnapshot> HardwareOutputManager::snapshot() const
{
    std::lock_guard<std::mutex> lock(snapshotMutex);
    return currentSnapshot;
}

void HardwareOutputManager::publishSnapshot()
{
    snapshotDirty = false;
    auto s = std::make_shared<FrameSnapshot>();
    s->opened = openedDevices.toVector();

    for (const QList<Frlk_Device *> *list : {&openedDevices, &createdNetworkNodes}) {
        for (Frlk_Device *d : *list) {
            if (Frlk_DmxInOutInterface *dmx = dmxIoInterface(d))
                s->completions.append(dmx);
        }
    }

    for (auto it = outputTargets.cbegin(); it != outputTargets.cend(); ++it) {
        Frlk_DmxUniverse *u = it.key();
        const int k = it.value();
        if (!u || k < 0 || k >= MaxSentUniverses)
            continue;
        Frlk_Device *d = u->getDevice();
        const bool qualifies = openedDevices.contains(d) || detectedNetworkNodes.contains(d)
                               || createdNetworkNodes.contains(d);
        if (!qualifies)
            continue;
        if (u->getIoMode() == Frlk_DMXIO_NotSet)
            u->setIoMode(Frlk_DMXIO_Output);
        if (u->getIoMode() != Frlk_DMXIO_Output)
            continue;
        if (s->dmxTargets.size() <= k)
            s->dmxTargets.resize(k + 1);
        if (!s->dmxTargets[k].contains(u))
            s->dmxTargets[k].append(u);
    }

    for (auto it = ledPixelTargets.cbegin(); it != ledPixelTargets.cend(); ++it) {
        const int i = it.value();
        if (!it.key() || i < 0 || i >= MaxSentUniverses)
            continue;
        if (s->ledTargets.size() <= i)
            s->ledTargets.resize(i + 1);
        if (!s->ledTargets[i].contains(it.key()))
            s->ledTargets[i].append(it.key());
    }

    for (Frlk_Device *d : qAsConst(connectedDevices)) {
        OutputConfigDevice *config = configDeviceFor(d, true);
        Frlk_IoPortInterface *ports = ioPortInterface(d);
        if (!config || !ports || ports->getPortCount() <= 0)
            continue;
        FrameSnapshot::Relay relay;
        relay.device = d;
        relay.ports = ports;
        int r = 0;
        for (int i = 0; i < ports->getPortCount(); ++i) {
            if (ports->getPortType(i) != Frlk_IOPT_Relay)
                continue;
            QString uuid;
            for (int j = 0; j < config->universeCount(); ++j) {
                const OutputConfigPort *p = config->universeAt(j);
                if (p->kind == OutputConfigPort::Relay && p->index == r) {
                    uuid = p->target;
                    break;
                }
            }
            relay.relays.append(qMakePair(i, uuid));
            ++r;
        }
        s->relays.append(relay);
    }

    for (Frlk_Device *d : qAsConst(openedDevices)) {
        Frlk_DaliInterface *dali = d ? daliInterface(d) : nullptr;
        OutputConfigDevice *config = dali ? configDeviceFor(d, true) : nullptr;
        if (!config)
            continue;
        FrameSnapshot::Dali entry;
        entry.device = d;
        entry.dali = dali;
        for (int j = 0; j < config->universeCount(); ++j) {
            const OutputConfigPort *p = config->universeAt(j);
            if (p && p->kind == OutputConfigPort::Dali)
                entry.ports.append({p->index, p->targetNumber()});
        }
        s->dali.append(entry);
    }

    // Swapped under the process lock: once this returns, no tick uses the
    // previous picture (and the devices only it named).
    QTimerLocker lock(QStringLiteral("HardwareOutputManager::publishSnapshot"));
    std::lock_guard<std::mutex> swap(snapshotMutex);
    currentSnapshot = std::move(s);
}

// ---------------------------------------------------------- per-frame output

bool HardwareOutputManager::isMarkedForReopen(Frlk_Device *d) const
{
    if (!d)
        return false;
    std::lock_guard<std::mutex> lock(reopenMutex);
    return devicesToReopen.contains(d);
}

void HardwareOutputManager::markForReopen(Frlk_Device *d, bool on)
{
    if (!d)
        return;
    std::lock_guard<std::mutex> lock(reopenMutex);
    if (on) {
        if (!devicesToReopen.contains(d))
            devicesToReopen.append(d);
    } else {
        devicesToReopen.removeAll(d);
    }
}

void HardwareOutputManager::sendDmx()
{
    if (isBusy())
        return;
    const std::shared_ptr<const FrameSnapshot> s = snapshot();
    try {
        for (Frlk_Device *d : s->opened) {
            if (!d)
                break;
            int &count = failureCounters[d];
            switch (d->getDeviceState()) {
            case Frlk_DS_Open:
                count = 0;
                break;
            case Frlk_DS_Closed:
            case Frlk_DS_NotInitialised:
            case Frlk_DS_Error:
            case Frlk_DS_Error_Disconnected:
                ++count;
                if (count <= 5)
                    break;
                if (count >= 10) {
                    reopenOnEngine(d);
                    failureCounters[d] = 0;
                    if (!d->isOpen())
                        break;
                }
                markForReopen(d, true);
                break;
            case Frlk_DS_ClosedAndBusy:
                markForReopen(d, true);
                break;
            default:
                break;
            }
        }

        // The tick's network packets leave together at the end of the batch,
        // in the order they were handed over, the sync packet last.
        // A node that cannot be reached is told once when sending starts to
        // fail, and once when it works again: not a line per tick.
        struct OutputBatchScope {
            HardwareOutputManager *manager;
            explicit OutputBatchScope(HardwareOutputManager *m) : manager(m) { libFrw().beginOutputBatch(); }
            ~OutputBatchScope() { manager->noteNetworkSend(libFrw().endOutputBatch()); }
        } batch(this);
        bool toNetworkNode = false;
        const int universes = frameSource ? qMin(frameSource->dmxUniverseCount(), MaxSentUniverses) : 0;
        for (int k = 0; k < universes && k < s->dmxTargets.size(); ++k) {
            const QVector<Frlk_DmxUniverse *> &targets = s->dmxTargets.at(k);
            if (targets.isEmpty())
                continue;
            int length = 0;
            const quint8 *bytes = frameSource->dmxUniverse(k, length);
            Frlk_SecuredBuffer buffer;
            buffer.setData(bytes, bytes ? uint32_t(qBound(0, length, int(Frlk_SecuredBuffer::MaxSize))) : 0);
            for (Frlk_DmxUniverse *u : targets) {
                Frlk_Device *d = u->getDevice();
                if (failureCounters.value(d, 0) >= 5)
                    continue;
                const Frlk_BusType bus = d->getBusType();
                if (bus == Frlk_BT_Artnet || bus == Frlk_BT_Sacn || d->getDeviceTypeId() == Frlk_DT_NetworkNode)
                    toNetworkNode = true;
                if (!u->output(buffer)) {
                    qDebug() << "DmxOut failed";
                    qDebug() << (QStringLiteral("Open again failed ") + outputManagerLastError());
                }
            }
        }

        for (Frlk_DmxInOutInterface *dmx : s->completions)
            dmx->frameCompletion(1000);
        if (toNetworkNode)
            libFrw().sendDmxSyncPacket();
    } catch (const std::exception &) {
        qWarning() << "Exception TROVAPRO2::sendDmx()";
    }
}

void HardwareOutputManager::noteNetworkSend(bool sent)
{
    if (sent) {
        if (networkSendFailing.exchange(false))
            qInfo("Network output: the nodes are reached again");
        return;
    }
    if (networkSendFailing.exchange(true))
        return;
    const QString error = outputManagerLastError();
    qWarning().noquote() << QStringLiteral("Network output failed: %1").arg(error);
    emit showMessage(tr("Network output"),
                     tr("The Art-Net or sACN nodes cannot be reached (%1). Sending goes on: they receive "
                        "again as soon as they can be reached.")
                         .arg(error));
}

void HardwareOutputManager::sendRelayData()
{
    if (isBusy())
        return;
    const std::shared_ptr<const FrameSnapshot> s = snapshot();
    for (const FrameSnapshot::Relay &relay : s->relays) {
        if (!relay.device || !relay.device->isOpen())
            continue;
        for (const auto &entry : relay.relays) {
            quint8 value = 0;
            if (entry.second.isEmpty() || !frameSource || !frameSource->relayFixtureValue(entry.second, value))
                continue;
            if (!relay.ports->setOutputValue(Frlk_Variant(value != 0), entry.first))
                qDebug() << "RelayOut failed";
        }
    }
}

void HardwareOutputManager::sendDaliData()
{
    const QVector<HardwareDaliAction> actions = frameSource ? frameSource->daliActions() : QVector<HardwareDaliAction>();
    if (actions.isEmpty())
        return;
    const std::shared_ptr<const FrameSnapshot> s = snapshot();
    std::vector<DaliActionQueue::Entry> entries;
    for (const FrameSnapshot::Dali &device : s->dali) {
        if (!device.device || device.device->getDeviceState() != Frlk_DS_Open)
            continue;
        const int buses = device.dali->getDaliUniverseCount();
        int used = 0;
        for (const FrameSnapshot::DaliPort &port : device.ports) {
            if (used >= buses)
                break;
            if (port.bus < 0 || port.port < 0 || port.port > 255)
                continue;
            bool built = false;
            for (const HardwareDaliAction &action : actions) {
                if (action.commands.isEmpty())
                    continue;
                for (const HardwareDaliAction::Target &target : action.targets) {
                    if (target.bus != port.bus)
                        continue;
                    auto libraryAction = std::make_unique<Frlk_DaliAction>();
                    libraryAction->setUniverseIndex(uint8_t(port.port));
                    const Frlk_DaliDestination destination(target.destinationType, target.address);
                    for (const HardwareDaliAction::Command &c : action.commands) {
                        Frlk_DaliCommand command(c.special ? Frlk_DaliDestination(Frlk_DaliDestination::Special,
                                                                                   target.address)
                                                           : destination,
                                                 c.id, c.value, 253);
                        command.setTargetType(c.targetType);
                        libraryAction->addCommand(command);
                    }
                    entries.emplace_back(device.dali, std::move(libraryAction));
                    built = true;
                }
            }
            if (built)
                ++used;
        }
    }
    if (!daliQueue)
        daliQueue = std::make_unique<DaliActionQueue>();
    // What an earlier frame left unsent is superseded by this frame.
    daliQueue->clear();
    if (!entries.empty())
        daliQueue->enqueue(std::move(entries));
}

bool HardwareOutputManager::waitForDaliQueue(int timeoutMs) const
{
    return !daliQueue || daliQueue->waitIdle(timeoutMs);
}

void HardwareOutputManager::sendLedPixelData()
{
    if (isBusy())
        return;
    const std::shared_ptr<const FrameSnapshot> s = snapshot();
    const int universes = frameSource ? qMin(frameSource->ledPixelUniverseCount(), MaxSentUniverses) : 0;
    try {
        for (int i = 0; i < universes; ++i) {
            int length = 0;
            const quint8 *bytes = frameSource->ledPixelUniverse(i, length);
            Frlk_SecuredBuffer buffer(512);
            buffer.setData(bytes, bytes ? uint32_t(qBound(0, length, int(Frlk_LedPixelTypesAndConstants::MaxChannelCount))) : 0);
            if (i >= s->ledTargets.size())
                continue;
            for (const std::shared_ptr<Frlk_LedPixelOutput> &o : s->ledTargets.at(i)) {
                if (o && !o->sendPixels(buffer)) {
                    qDebug() << "LedPixelOut failed";
                    qDebug() << (QStringLiteral("Open again failed ") + outputManagerLastError());
                }
            }
        }
    } catch (const std::exception &) {
        qWarning() << "Exception TROVAPRO2::sendLedPixelData()";
    }
}

// -------------------------------------------------------------------- routing

bool HardwareOutputManager::readArtNetSync() const
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    return settings.value(QStringLiteral("ArtNetSync"), true).toBool();
}

void HardwareOutputManager::routeOutput(Frlk_DmxUniverse *u, int index)
{
    if (!u)
        return;
    if (!outputTargets.contains(u))
        registerOutputUniverse(u);
    outputTargets[u] = index;
    if (u->getIoMode() != Frlk_DMXIO_Output)
        u->setIoMode(Frlk_DMXIO_Output);
    routingChanged();
}

void HardwareOutputManager::registerOutputUniverse(Frlk_DmxUniverse *u)
{
    if (!u || outputTargets.contains(u))
        return;
    if (inputUniverses.contains(u)) {
        inputUniverses.removeAll(u);
        u->removeDmxInEventCallBack(this);
        std::lock_guard<std::mutex> lock(inputMutex);
        lastInputFrames.remove(u);
    }
    if (u->getIoMode() != Frlk_DMXIO_Output)
        u->setIoMode(Frlk_DMXIO_Output);
    outputTargets.insert(u, outputTargets.size());
    routingChanged();
}

void HardwareOutputManager::routeInput(Frlk_DmxUniverse *u, int)
{
    if (!u)
        return;
    if (!inputUniverses.contains(u))
        registerInputUniverse(u);
    if (u->getIoMode() != Frlk_DMXIO_Input)
        u->setIoMode(Frlk_DMXIO_Input);
}

void HardwareOutputManager::registerInputUniverse(Frlk_DmxUniverse *u)
{
    if (!u || inputUniverses.contains(u))
        return;
    if (outputTargets.remove(u))
        routingChanged();
    if (u->getIoMode() != Frlk_DMXIO_Input)
        u->setIoMode(Frlk_DMXIO_Input);
    inputUniverses.append(u);
    u->addDmxInEventCallBack(this);
}

void HardwareOutputManager::unregisterInputUniverse(Frlk_DmxUniverse *u)
{
    if (!u || !inputUniverses.contains(u))
        return;
    inputUniverses.removeAll(u);
    u->removeDmxInEventCallBack(this);
    std::lock_guard<std::mutex> lock(inputMutex);
    lastInputFrames.remove(u);
}

void HardwareOutputManager::unrouteOutput(Frlk_DmxUniverse *u)
{
    if (u && outputTargets.remove(u))
        routingChanged();
}

void HardwareOutputManager::routeLedPixelOutput(const std::shared_ptr<Frlk_LedPixelOutput> &o, int index)
{
    if (o && !ledPixelTargets.contains(o)) {
        ledPixelTargets.insert(o, index);
        routingChanged();
    }
}

void HardwareOutputManager::unrouteLedPixelOutput(const std::shared_ptr<Frlk_LedPixelOutput> &o)
{
    if (o && ledPixelTargets.remove(o))
        routingChanged();
}

Frlk_Device *HardwareOutputManager::createArtNetNode(const QString &ipAddress, const QString &mask, const QString &name)
{
    auto *bus = dynamic_cast<Frlk_ArtNetBusConfiguration *>(libFrw().getBusConfiguration(Frlk_BT_Artnet));
    Frlk_HostAddress ip, netmask;
    if (!bus || !outputManagerParseIp(ipAddress, ip) || !outputManagerParseIp(mask, netmask))
        return nullptr;
    Frlk_Device *d = bus->addNode(ip, netmask);
    if (!d)
        return nullptr;
    {
        RoutingBatch batch(this);
        outputManagerAppendOnce(createdNetworkNodes, d);
        routingChanged();
    }
    openDevice(d);
    if (Frlk_ArtNetInterface *a = artNetInterface(d, true))
        a->setName(name.toStdString());
    return d;
}

Frlk_Device *HardwareOutputManager::createSacnNode(const QString &ipAddress, const QString &mask, const QString &name)
{
    auto *bus = dynamic_cast<Frlk_SacnBusConfiguration *>(libFrw().getBusConfiguration(Frlk_BT_Sacn));
    Frlk_HostAddress ip, netmask;
    if (!bus || !outputManagerParseIp(ipAddress, ip) || !outputManagerParseIp(mask, netmask))
        return nullptr;
    Frlk_Device *d = bus->addNode(ip, netmask, sacnNodePort);
    if (!d)
        return nullptr;
    {
        RoutingBatch batch(this);
        outputManagerAppendOnce(createdNetworkNodes, d);
        routingChanged();
    }
    openDevice(d);
    if (Frlk_SacnInterface *s = sacnInterface(d, true))
        s->setName(name.toStdString());
    return d;
}

Frlk_DmxUniverse *HardwareOutputManager::createArtNetUniverse(Frlk_Device *node, int u)
{
    Frlk_VirtualArtNetInterface *v = virtualArtNetInterface(node);
    Frlk_ArtNetInterface *a = artNetInterface(node, true);
    if (!v)
        return nullptr;
    if (u < 0)
        u = dmxUniverseCount(node);
    const int net = a ? a->getNet() : 0;
    const int portAddress = u + net * 256;
    if (portAddress < 0 || portAddress > Frlk_VirtualArtNetInterface::MaxPortAddress)
        return nullptr;
    const int index = v->addUniverse(quint16(portAddress));
    Frlk_DmxUniverse *universe = dmxUniverse(node, index, true);
    registerOutputUniverse(universe);
    return universe;
}

Frlk_DmxUniverse *HardwareOutputManager::createSacnUniverse(Frlk_Device *node, int u)
{
    Frlk_ManualSacnInterface *m = manualSacnInterface(node);
    if (!m)
        return nullptr;
    if (u < 0)
        u = dmxUniverseCount(node);
    if (u < Frlk_ManualSacnInterface::MinUniverse || u > Frlk_ManualSacnInterface::MaxUniverse)
        return nullptr;
    const int index = m->addUniverse(quint16(u));
    Frlk_DmxUniverse *universe = dmxUniverse(node, index, true);
    registerOutputUniverse(universe);
    return universe;
}

Frlk_DmxUniverse *HardwareOutputManager::nodeUniverse(Frlk_Device *node, int number) const
{
    const int n = dmxUniverseCount(node);
    for (int i = 0; i < n; ++i) {
        Frlk_DmxUniverse *u = dmxUniverse(node, i, true);
        if (u && u->getNetworkUniverse() == number)
            return u;
    }
    return nullptr;
}

void HardwareOutputManager::applyArtNetSync(Frlk_Device *d, bool on)
{
    Frlk_ArtNetInterface *a = artNetInterface(d);
    if (a && a->getSyncOption() != on)
        a->setSyncOption(on);
}

Frlk_Device *HardwareOutputManager::deviceForPort(const OutputConfigPort &port)
{
    if (port.targetDevice)
        return findDevice(port.targetDevice);
    if (!port.address.isEmpty())
        return findDeviceByAddress(port.address);
    return nullptr;
}

OutputConfigDevice *HardwareOutputManager::configDeviceFor(Frlk_Device *h, bool networkMatching)
{
    if (!h || !hostObject)
        return nullptr;
    const int model = deviceModel(h);
    const Frlk_BusType bus = h->getBusType();
    const bool network = bus == Frlk_BT_KvlNet || bus == Frlk_BT_Artnet || bus == Frlk_BT_Sacn;
    const QString path = QString::fromStdString(h->getPathUid());
    qint64 s = path.section(QLatin1Char(':'), -1).toLongLong();
    if (s == 0) {
        if (Frlk_IdentityInterface *id = identityInterface(h))
            s = id->getSerialNumber();
    }
    Frlk_EthernetInterface *e = ethernetInterface(h, bus == Frlk_BT_Artnet || bus == Frlk_BT_Sacn);
    const QString ip = outputManagerIpOf(e);

    QList<OutputConfigDevice *> candidates;
    for (OutputConfigDevice *c : hostObject->configDevices()) {
        if (!c)
            continue;
        candidates.append(c);
        for (int i = 0; i < c->followerCount(); ++i) {
            OutputConfigDevice *f = c->followerAt(i);
            if (f && f->deviceKind() != OutputConfigDevice::TouchDevice)
                candidates.append(f);
        }
    }
    for (OutputConfigDevice *c : qAsConst(candidates)) {
        if (c->deviceType() != model)
            continue;
        const bool serialMatch = s != 0 && c->serial().toLongLong() == s;
        const bool addressMatch = c->address().isEmpty() || c->hostAddress() == ip;
        if (!networkMatching) {
            if (serialMatch || addressMatch)
                return c;
            continue;
        }
        const bool byNetwork = c->currentIdType() == OutputConfigDevice::ByNetwork;
        if (byNetwork != network)
            continue;
        if (byNetwork ? addressMatch : serialMatch)
            return c;
    }
    return nullptr;
}

void HardwareOutputManager::updateOutputs(Frlk_Device *d)
{
    const bool sync = readArtNetSync();
    removeOldDevices(true);
    RoutingBatch batch(this);

    QList<Frlk_Device *> devices;
    if (d) {
        if (Frlk_Device *other = counterpartDevice(d))
            devices.append(other);
        devices.append(d);
    } else {
        devices = connectedDevices;
    }
    QList<Frlk_Device *> nodesInUse;

    for (Frlk_Device *h : qAsConst(devices)) {
        OutputConfigDevice *c = configDeviceFor(h, true);
        if (!c || c->deviceKind() != OutputConfigDevice::Controller || !c->isActive())
            continue;
        for (int e = 0; e < c->universeCount(); ++e) {
            const OutputConfigPort *p = c->universeAt(e);
            if (p->kind == OutputConfigPort::ArtNet || p->kind == OutputConfigPort::Sacn)
                outputManagerAppendOnce(nodesInUse, deviceForPort(*p));
        }
    }

    for (Frlk_Device *h : qAsConst(devices)) {
        OutputConfigDevice *c = configDeviceFor(h, true);
        if (!c || c->deviceKind() != OutputConfigDevice::Controller) {
            if (h->isOpen() || openedDevices.contains(h))
                closeDevice(h);
        } else if (!c->isActive() && (h->isOpen() || openedDevices.contains(h))) {
            closeDevice(h);
        }
    }

    if (routingSettleMs > 0)
        QThread::msleep(ulong(routingSettleMs));

    bool refusedSacnZero = false;
    for (Frlk_Device *h : qAsConst(devices)) {
        const Frlk_DeviceState state = h->getDeviceState();
        if (state == Frlk_DS_Restarting || state == Frlk_DS_ClosedAndBusy)
            continue;
        OutputConfigDevice *c = configDeviceFor(h, true);
        if (!c || c->deviceKind() != OutputConfigDevice::Controller)
            continue;
        if (c->isActive() && !h->isOpen()) {
            if (openDevice(h)) {
                if (detectedNetworkNodes.contains(h))
                    outputManagerAppendOnce(nodesInUse, h);
            } else {
                const QString message = hostObject ? hostObject->errorText(int(libFrw().getLastError()),
                                                                           outputManagerLastError())
                                                   : outputManagerLastError();
                emit showMessage(tr("Open device"), tr("Device could not be opened\nLast error:%1").arg(message));
            }
        }
        for (int e = 0; e < c->universeCount(); ++e) {
            const OutputConfigPort &p = *c->universeAt(e);
            const int target = p.targetNumber();
            switch (p.kind) {
            case OutputConfigPort::DmxPort: {
                if (!dmxIoInterface(h) || e >= dmxUniverseCount(h))
                    break;
                Frlk_DmxUniverse *u = dmxUniverse(h, p.index);
                if (!u)
                    break;
                if (p.output)
                    routeOutput(u, target);
                else
                    routeInput(u, target);
                break;
            }
            case OutputConfigPort::ArtNet:
            case OutputConfigPort::Sacn:
                if (dmxIoInterface(h))
                    routeNetworkPort(p, sync, nodesInUse, refusedSacnZero);
                break;
            case OutputConfigPort::LedPixel: {
                if (!ledPixelInterface(h) || p.index < 0 || p.index >= ledPixelOutputCount(h))
                    break;
                std::shared_ptr<Frlk_LedPixelOutput> o = ledPixelOutput(h, p.index);
                if (!o)
                    break;
                if (CLedPixelProfileManager *profiles = CLedPixelProfileManager::instance())
                    o->sendConfiguration(profiles->outputConfig(target, LedPixelChannelCount));
                routeLedPixelOutput(o, target);
                break;
            }
            default:
                break;
            }
        }
    }

    // Nodes the controller sends to itself, without an interface of ours.
    if (!d && hostObject) {
        for (const OutputConfigPort &p : hostObject->networkOutputs()) {
            if (p.kind == OutputConfigPort::ArtNet || p.kind == OutputConfigPort::Sacn)
                routeNetworkPort(p, sync, nodesInUse, refusedSacnZero);
        }
    }

    if (!d) {
        const QList<Frlk_Device *> detected = detectedNetworkNodes;
        for (Frlk_Device *node : detected) {
            if (!nodesInUse.contains(node) && node->isOpen()) {
                removeDeviceRouting(node);
                node->close(Frlk_DS_Closed, Frlk_Error_NoError);
            }
        }
    }
    routingChanged();
    if (refusedSacnZero)
        emit showMessage(tr("sACN universe"),
                         tr("sACN universes are numbered from 1 to 63999; a port set to universe 0 is not sent."));
}

// An Art-Net or sACN port: its node (created from the address when the
// library does not list it) and the node universe routed to the port's
// target.
void HardwareOutputManager::routeNetworkPort(const OutputConfigPort &p, bool sync, QList<Frlk_Device *> &nodesInUse,
                                             bool &refusedSacnZero)
{
    const int target = p.targetNumber();
    QString address = p.address;
    if (address.isEmpty() && p.targetDevice)
        address = p.targetDevice->address();
    QStringList parts = address.split(QLatin1Char('/'));
    const QString ip = parts.value(0).trimmed();
    const QString mask = parts.size() < 2 ? QStringLiteral("255.255.255.0") : parts.value(1).trimmed();
    Frlk_Device *node = address.isEmpty() ? nullptr : findDeviceByAddress(address);
    // A node of the other protocol at the same address is not this port's node.
    if (node && p.kind == OutputConfigPort::ArtNet && !virtualArtNetInterface(node)
        && !artNetInterface(node, false))
        node = findNodeByAddress(address, true);
    else if (node && p.kind == OutputConfigPort::Sacn && !manualSacnInterface(node)
             && node->getDeviceTypeId() != Frlk_DT_NetworkNode)
        node = findNodeByAddress(address, false);
    const int u = p.index;
    if (p.kind == OutputConfigPort::ArtNet) {
        if (!node && !ip.isEmpty())
            node = createArtNetNode(ip, mask, QStringLiteral("ArtNet-") + ip);
        if (!node)
            return;
        outputManagerAppendOnce(nodesInUse, node);
        applyArtNetSync(node, sync);
        Frlk_VirtualArtNetInterface *v = virtualArtNetInterface(node);
        if (!v || u < 0)
            return;
        Frlk_ArtNetInterface *a = artNetInterface(node, true);
        const int portAddress = (a ? a->getNet() : 0) * 256 + u;
        if (portAddress > Frlk_VirtualArtNetInterface::MaxPortAddress)
            return;
        // Compared on all 15 bits of the port address.
        Frlk_DmxUniverse *universe = nodeUniverse(node, portAddress);
        if (!universe)
            universe = createArtNetUniverse(node, u);
        routeOutput(universe, target);
    } else {
        if (!node && !ip.isEmpty())
            node = createSacnNode(ip, mask, QStringLiteral("sACN-") + ip);
        if (!node)
            return;
        outputManagerAppendOnce(nodesInUse, node);
        if (manualSacnInterface(node)) {
            if (u < 0)
                return;
            if (u < Frlk_ManualSacnInterface::MinUniverse || u > Frlk_ManualSacnInterface::MaxUniverse) {
                refusedSacnZero = true;
                return;
            }
            Frlk_DmxUniverse *universe = nodeUniverse(node, u);
            if (!universe)
                universe = createSacnUniverse(node, u);
            routeOutput(universe, target);
        } else if (node->getDeviceTypeId() == Frlk_DT_NetworkNode && u >= 0) {
            if (!node->isOpen())
                openDevice(node);
            routeOutput(dmxUniverse(node, u, true), target);
        }
    }
}

void HardwareOutputManager::onDmxIn(Frlk_Device *d, int universeIndex, Frlk_DmxUniverse *,
                                    const Frlk_SecuredBuffer &frame)
{
    if (!d || !identityInterface(d) || !dmxIoInterface(d))
        return;
    Frlk_DmxUniverse *u = dmxIoInterface(d)->getUniverse(universeIndex);
    if (!u)
        return;
    const uint32_t n = qMin<uint32_t>(frame.getSize(), 512);
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(inputMutex);
        auto it = lastInputFrames.find(u);
        if (it != lastInputFrames.end()) {
            const Frlk_SecuredBuffer &old = it.value();
            for (uint32_t i = 0; i < n && i < old.getSize(); ++i) {
                if (old.getValue(i) != frame.getValue(i)) {
                    changed = true;
                    break;
                }
            }
        } else {
            changed = n > 0;
        }
        lastInputFrames.insert(u, frame);
    }
    if (changed && hostObject)
        hostObject->recordInputFrame(u, frame);
}

// ------------------------------------------------------------- device types

int HardwareOutputManager::deviceTypeFor(int code, int typeId) const
{
    if (code == -1)
        code = 51;
    if (code != 51) {
        const int i = productCodeByType.indexOf(code);
        if (i >= 0)
            return i;
    }
    switch (typeId) {
    case 14: return 7;
    case 43: return 21;
    case 46: return code == 46 ? 23 : code == 48 ? 24 : 26;
    case 51: return 9;
    case 57: return 10;
    case 59: return 12;
    case 61: return 17;
    case 63: return 18;
    case 69: return 16;
    case 71: return 22;
    case 73: return 25;
    case 77: return 26;
    default: return 27;
    }
}

int HardwareOutputManager::deviceModel(Frlk_Device *d) const
{
    if (!d)
        return -1;
    Frlk_IdentityInterface *id = identityInterface(d, true);
    return deviceTypeFor(id ? id->getProductCode() : -1, d->getDeviceTypeId());
}

int HardwareOutputManager::typeIdOfDeviceType(int type) const
{
    return type >= 0 && type < DeviceTypeCount ? typeIdByType.value(type, -1) : -1;
}

int HardwareOutputManager::productCodeOfDeviceType(int type) const
{
    return type >= 0 && type < DeviceTypeCount ? productCodeByType.value(type, -1) : -1;
}

QList<Frlk_Device *> HardwareOutputManager::devicesOfType(int code, int typeId, bool usb)
{
    removeOldDevices(true);
    QList<Frlk_Device *> result;
    for (Frlk_Device *d : qAsConst(connectedDevices)) {
        Frlk_IdentityInterface *id = identityInterface(d);
        if (!id || d->getBusType() != (usb ? Frlk_BT_KvlUsb : Frlk_BT_KvlNet))
            continue;
        int own = id->getProductCode();
        if (own == -1)
            own = 51;
        if ((code != 51 && own == code) || (typeId != -1 && d->getDeviceTypeId() == typeId))
            result.append(d);
    }
    return result;
}

QStringList HardwareOutputManager::networkAddressesForType(int type)
{
    QStringList result;
    const bool none = type < 9 || type > 25 || type == 11 || type == 20 || type == 21 || type == 22;
    const int typeId = none ? -1 : typeIdOfDeviceType(type);
    for (Frlk_Device *d : devicesOfType(productCodeOfDeviceType(type), typeId, false)) {
        if (Frlk_EthernetInterface *e = ethernetInterface(d, true))
            result << outputManagerIpOf(e) + QLatin1Char('/') + outputManagerMaskOf(e);
    }
    return result;
}

QList<quint32> HardwareOutputManager::serialNumbersForType(int type, bool usb)
{
    QList<quint32> result;
    const bool none = type < 9 || type > 25 || type == 11 || type == 20 || type == 21 || type == 22;
    const int typeId = none ? -1 : typeIdOfDeviceType(type);
    for (Frlk_Device *d : devicesOfType(productCodeOfDeviceType(type), typeId, usb)) {
        if (Frlk_IdentityInterface *id = identityInterface(d))
            result << id->getSerialNumber();
    }
    return result;
}

void HardwareOutputManager::buildAllCapabilities()
{
    deviceTypeCapabilities.resize(DeviceTypeCount);
    for (int t = 0; t < DeviceTypeCount; ++t) {
        const int typeId = typeIdOfDeviceType(t);
        const int code = productCodeOfDeviceType(t);
        std::unique_ptr<Frlk_TsaModelData> modelData;
        if (typeId != -1 && code != -1)
            modelData.reset(Frlk_GetTsaModelDataForDevice(typeId, code));
        buildCapabilities(t, modelData.get(), nullptr);
    }
}

void HardwareOutputManager::buildCapabilities(int t, const Frlk_TsaModelData *s, Frlk_Device *d)
{
    if (t < 0 || t >= DeviceTypeCount)
        return;
    CDeviceTypeCapabilities c;
    if (typeIdOfDeviceType(t) == -1 && productCodeOfDeviceType(t) < 1)
        return;
    if (t <= 6)
        c.familyKind = 2;
    else if (t <= 11)
        c.familyKind = 0;
    else if (t <= 15 || t == 25)
        c.familyKind = 3;
    else if (t == 16 || t == 19)
        c.familyKind = 4;
    else if (t == 17 || t == 18 || t == 20)
        c.familyKind = 1;
    else if (t == 21 || t == 22 || t == 26)
        c.familyKind = 5;
    else
        c.familyKind = 6;
    if (t == 21 || t == 22)
        c.addressingKinds = {1};
    else if (t == 2 || t == 3 || t == 9 || t == 10 || t == 23)
        c.addressingKinds = {0};
    else
        c.addressingKinds = {0, 1};
    if (t >= 21 && t <= 24) {
        c.controllerCount = 1;
        c.remoteCount = 1;
    }
    c.ownUniverses = !(t == 21 || t == 22 || t == 26);
    c.ownScenes = c.ownUniverses;
    static const QList<int> localControls = {6, 9, 10, 12, 14, 15, 16, 17, 18, 19, 20, 23, 25};
    c.hasLocalControls = localControls.contains(t);
    if (s) {
        c.dmxUniverseCount = s->ioTypeToUniverseCount(0);
        c.inputUniverseCount = s->ioTypeToUniverseCount(1);
        c.artNetUniverseCount = s->ioTypeToUniverseCount(2);
        c.sacnUniverseCount = s->ioTypeToUniverseCount(3);
        c.relayCount = s->ioTypeToUniverseCount(4);
        c.universeCapacity = qMax<qint32>(1, qint32(s->getChannelCapacity() / 512));
        if (!(t >= 21 && t <= 24)) {
            c.controllerCount = s->getControllerCount();
            c.remoteCount = s->getRemoteCount();
        }
        c.modelDataMode = s->getMode();
        for (int v : s->getAvailablePatchIo()) {
            if (v == -1)
                c.patchKinds[0] = true;
            else if (v == -2)
                c.patchKinds[1] = true;
            else if (v == -3)
                c.patchKinds[2] = true;
        }
        for (int v : s->getAvailableOptions()) {
            if (v >= 0 && v < c.options.size())
                c.options[v] = true;
        }
        c.extendedPages = t == 12 || t == 14 || t == 25;
        const int buttons = qBound(0, s->getButtonCount(), 256);
        for (int i = 1; i <= buttons; ++i)
            c.buttonNames << tr("Button") + QStringLiteral(": ") + QString::number(i);
        c.ledPixelUniverseCount = s->getLedPixelUniverseLimit();
        c.ledPixelOutputCount = s->getLedPixelOutputCount();
        c.zoneLimit = s->getZoneLimit();
        c.timeTriggerLimit = s->getTimeTriggerLimit();
        deviceTypeCapabilities[t] = c;
    } else if (d) {
        deviceTypeCapabilities[t] = c;
        capabilitiesFromDevice(t, d);
    } else {
        if (t == 26) {
            c.sacnUniverseCount = 4;
            c.universeCapacity = 4;
        }
        deviceTypeCapabilities[t] = c;
    }
}

void HardwareOutputManager::capabilitiesFromDevice(int t, Frlk_Device *d)
{
    if (t < 0 || t >= DeviceTypeCount)
        return;
    CDeviceTypeCapabilities c = deviceTypeCapabilities.at(t);
    Frlk_DmxInOutInterface *dmx = dmxIoInterface(d, true);
    const int n = dmx ? qBound(0, dmx->getUniverseCount(), 65535) : 0;
    Frlk_ConfigurableSacnInterface *sacn = configurableSacnInterface(d, true);
    c.dmxUniverseCount = quint16(n);
    if (sacn) {
        const int m = qBound(0, sacn->getUniverseCount(), 65535);
        c.sacnUniverseCount = quint16(m);
        if (dmx && m == n)
            c.dmxUniverseCount = 0;
    } else {
        c.sacnUniverseCount = 0;
    }
    c.artNetUniverseCount = 0;
    c.universeCapacity = n;
    c.inputUniverseCount = 0;
    c.relayCount = 0;
    c.controllerCount = 1;
    c.remoteCount = 1;
    c.modelDataMode = 2;
    c.patchKinds.fill(false);
    c.options.fill(false);
    c.extendedPages = false;
    c.ownUniverses = false;
    c.ledPixelUniverseCount = 0;
    c.ledPixelOutputCount = 0;
    c.zoneLimit = 0;
    c.timeTriggerLimit = 0;
    deviceTypeCapabilities[t] = c;
}

void HardwareOutputManager::publishCapabilities()
{
    if (hostObject)
        hostObject->setDeviceCapabilities(deviceTypeCapabilities);
}

// ------------------------------------------------------------------ matching

qint64 HardwareOutputManager::serialNumber(Frlk_Device *d) const
{
    Frlk_IdentityInterface *id = identityInterface(d, true);
    return id ? qint64(id->getSerialNumber()) : 0;
}

Frlk_Device *HardwareOutputManager::findDeviceBySerial(qint64 serial, int choice)
{
    removeOldDevices(true);
    Frlk_Device *usb = nullptr;
    Frlk_Device *other = nullptr;
    for (Frlk_Device *d : qAsConst(connectedDevices)) {
        Frlk_IdentityInterface *id = identityInterface(d);
        if (!id || qint64(id->getSerialNumber()) != serial)
            continue;
        if (d->getBusType() == Frlk_BT_KvlUsb)
            usb = d;
        else
            other = d;
    }
    if (choice == 0)
        return usb;
    if (choice == 2)
        return other;
    return usb ? usb : other;
}

Frlk_Device *HardwareOutputManager::findDeviceByAddress(const QString &address)
{
    const QStringList parts = address.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return nullptr;
    const QString ip = parts.first().trimmed();
    const QString mask = parts.last().trimmed();
    for (Frlk_Device *d : qAsConst(connectedDevices)) {
        Frlk_EthernetInterface *e = ethernetInterface(d);
        if (e && d->getBusType() == Frlk_BT_KvlNet && outputManagerIpOf(e) == ip)
            return d;
    }
    for (Frlk_Device *d : qAsConst(createdNetworkNodes)) {
        Frlk_EthernetInterface *e = ethernetInterface(d);
        if (e && outputManagerIpOf(e) == ip && outputManagerMaskOf(e) == mask)
            return d;
    }
    return nullptr;
}

Frlk_Device *HardwareOutputManager::findNodeByAddress(const QString &address, bool artNet)
{
    const QStringList parts = address.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return nullptr;
    const QString ip = parts.first().trimmed();
    const QString mask = parts.last().trimmed();
    for (Frlk_Device *d : createdNetworkNodes + detectedNetworkNodes) {
        Frlk_EthernetInterface *e = ethernetInterface(d);
        if (!e || outputManagerIpOf(e) != ip || (parts.size() > 1 && outputManagerMaskOf(e) != mask))
            continue;
        if (artNet ? virtualArtNetInterface(d) != nullptr : manualSacnInterface(d) != nullptr)
            return d;
    }
    return nullptr;
}

Frlk_Device *HardwareOutputManager::findDevice(const OutputConfigDevice *c)
{
    if (!c)
        return nullptr;
    if (c->currentIdType() == OutputConfigDevice::ByNetwork && !c->address().isEmpty())
        return findDeviceByAddress(c->address());
    return findDeviceBySerial(c->serial().toLongLong(), c->currentIdType() == OutputConfigDevice::ByUsb ? 0 : 2);
}

QList<Frlk_Device *> HardwareOutputManager::devicesForConfig(const OutputConfigDevice *c)
{
    QList<Frlk_Device *> result;
    if (!c)
        return result;
    if (Frlk_Device *usb = findDeviceBySerial(c->serial().toLongLong(), 0))
        result << usb;
    Frlk_Device *net = !c->address().isEmpty() ? findDeviceByAddress(c->address())
                                               : findDeviceBySerial(c->serial().toLongLong(), 2);
    if (net)
        result << net;
    return result;
}

qint64 HardwareOutputManager::deviceSerial(const OutputConfigDevice *c)
{
    if (!c)
        return 0;
    if (c->deviceType() != 21 && c->deviceType() != 22 && !c->address().isEmpty()
        && c->currentIdType() == OutputConfigDevice::ByNetwork) {
        Frlk_Device *d = findDeviceByAddress(c->address());
        return d ? serialNumber(d) : 0;
    }
    return c->serial().toLongLong();
}

bool HardwareOutputManager::isSameDevice(Frlk_Device *a, Frlk_Device *b) const
{
    if (!a || !b || a == b)
        return false;
    Frlk_IdentityInterface *ia = identityInterface(a, true);
    Frlk_IdentityInterface *ib = identityInterface(b, true);
    return ia && ib && ia->getSerialNumber() == ib->getSerialNumber() && ia->getSerialNumber() > 0;
}

Frlk_Device *HardwareOutputManager::counterpartDevice(Frlk_Device *d) const
{
    for (Frlk_Device *other : connectedDevices) {
        if (isSameDevice(d, other))
            return other;
    }
    return nullptr;
}

QList<int> HardwareOutputManager::connectionKindsOfSerial(qint64 serial) const
{
    QList<int> kinds;
    for (Frlk_Device *d : connectedDevices) {
        Frlk_IdentityInterface *id = identityInterface(d);
        if (!id || qint64(id->getSerialNumber()) != serial)
            continue;
        switch (d->getBusType()) {
        case Frlk_BT_KvlUsb: kinds << 0; break;
        case Frlk_BT_KvlNet: kinds << 1; break;
        case Frlk_BT_Artnet: kinds << 2; break;
        case Frlk_BT_Sacn: kinds << 3; break;
        default: break;
        }
    }
    return kinds;
}

bool HardwareOutputManager::matchesConfigDevice(const OutputConfigDevice *c, Frlk_Device *d, bool &checkSerial,
                                                bool &checkType) const
{
    if (!c || !d || !identityInterface(d, true))
        return false;
    if (checkSerial) {
        if (QString::number(serialNumber(d)) != c->serial()) {
            checkSerial = false;
            return false;
        }
        checkSerial = true;
    }
    if (checkType) {
        if (deviceModel(d) != c->deviceType()) {
            checkType = false;
            return false;
        }
        checkType = true;
    }
    return true;
}

QString HardwareOutputManager::checkDeviceAddress(OutputConfigDevice *c, const QString &text, bool &ok)
{
    ok = true;
    if (!c)
        return QString();
    const QStringList parts = text.split(QLatin1Char('/'));
    const bool twoParts = parts.size() >= 2;
    const QString ip = twoParts ? parts.at(0).trimmed() : QString();
    QString mask = twoParts ? parts.at(1).trimmed() : QString();
    const int expected = typeIdOfDeviceType(c->deviceType());
    Frlk_Device *previous = findDeviceByAddress(c->address());
    Frlk_Device *match = nullptr;
    qint64 serial = 0;
    for (Frlk_Device *d : qAsConst(connectedDevices)) {
        Frlk_EthernetInterface *e = ethernetInterface(d);
        if (!e || ip.isEmpty() || outputManagerIpOf(e) != ip)
            continue;
        if (d->getDeviceTypeId() != expected) {
            ok = false;
            return tr("The IP address %1 corresponds to a device of different type").arg(parts.value(0));
        }
        match = d;
        mask = outputManagerMaskOf(e);
        serial = serialNumber(d);
        break;
    }
    if (!match && twoParts) {
        if ((match = addNetworkDevice(ip, mask, c->name())))
            serial = -1;
    }
    OutputConfigDevice::Settings s = c->settings();
    if (match) {
        s.address = ip + QLatin1Char('/') + mask;
        s.name = outputManagerName(match);
        s.serial = QString::number(serial);
    } else if (text.isEmpty()) {
        s.address.clear();
        s.name = tr("New") + QLatin1Char(' ')
                 + (hostObject ? hostObject->modelName(c->deviceType()) : QString::number(c->deviceType()));
    } else {
        s.address = ip + QLatin1Char('/') + mask;
    }
    if (hostObject)
        hostObject->editDevice(c, s);
    else
        c->applySettings(s);
    if (previous && match && previous != match && isVirtualArtNet(previous))
        closeVirtualArtNetDevice(previous);
    return QString();
}

QString HardwareOutputManager::checkDeviceSerial(OutputConfigDevice *c, qint64 serial, bool &ok)
{
    ok = true;
    if (!c)
        return QString();
    QList<Frlk_Device *> matches;
    for (Frlk_Device *d : qAsConst(connectedDevices)) {
        Frlk_IdentityInterface *id = identityInterface(d);
        if (id && qint64(id->getSerialNumber()) == serial)
            matches << d;
    }
    const int expected = typeIdOfDeviceType(c->deviceType());
    OutputConfigDevice::Settings s = c->settings();
    QString name, serialText, address;
    int lowestBus = INT_MAX;
    for (Frlk_Device *d : qAsConst(matches)) {
        if (d->getDeviceTypeId() != expected) {
            ok = false;
            return tr("The serial number %1 corresponds to a device of different type").arg(serial);
        }
        if (name.isEmpty()) {
            name = outputManagerName(d);
            serialText = QString::number(serialNumber(d));
        }
        lowestBus = qMin(lowestBus, int(d->getBusType()));
        if (d->getBusType() == Frlk_BT_KvlNet) {
            Frlk_EthernetInterface *e = ethernetInterface(d, true);
            if (e)
                address = outputManagerIpOf(e) + QLatin1Char('/') + outputManagerMaskOf(e);
        }
    }
    if (matches.isEmpty()) {
        if (serial < 0) {
            s.serial.clear();
            s.name = tr("New") + QLatin1Char(' ')
                     + (hostObject ? hostObject->modelName(c->deviceType()) : QString::number(c->deviceType()));
        } else {
            s.serial = QString::number(serial);
        }
    } else {
        s.serial = serialText;
        s.name = name;
        if (!address.isEmpty())
            s.address = address;
        if (matches.size() == 1)
            s.idType = matches.first()->getBusType() != Frlk_BT_KvlUsb ? OutputConfigDevice::ByNetwork
                                                                        : OutputConfigDevice::ByUsb;
    }
    Q_UNUSED(lowestBus)
    if (hostObject)
        hostObject->editDevice(c, s);
    else
        c->applySettings(s);
    return QString();
}

void HardwareOutputManager::askAndCheck(OutputConfigDevice *p, const QString &title, const QString &text,
                                        const QString &address, qint64 serial, bool byAddress)
{
    if (!hostObject || !hostObject->question(title, text))
        return;
    bool ok = true;
    if (byAddress)
        checkDeviceAddress(p, address, ok);
    else
        checkDeviceSerial(p, serial, ok);
}

void HardwareOutputManager::reconcileConfiguredDevices(OutputConfigDevice *config)
{
    QList<OutputConfigDevice *> candidates;
    if (config) {
        candidates << config;
    } else if (hostObject) {
        for (OutputConfigDevice *c : hostObject->configDevices()) {
            if (!c)
                continue;
            candidates << c;
            for (int i = 0; i < c->followerCount(); ++i) {
                OutputConfigDevice *f = c->followerAt(i);
                if (f && f->deviceKind() == OutputConfigDevice::SubDevice)
                    candidates << f;
            }
        }
    }
    const QString nl = QStringLiteral(".\n");
    for (OutputConfigDevice *p : qAsConst(candidates)) {
        const qint64 h = p->serial().toLongLong();
        const QString address = p->hostAddress();
        const int expected = typeIdOfDeviceType(p->deviceType());
        Frlk_Device *bySerial = h >= 1 ? findDeviceBySerial(h, -2) : nullptr;
        Frlk_Device *byAddress = address.isEmpty() ? nullptr : findDeviceByAddress(address);
        if (!bySerial && !byAddress)
            continue;
        Frlk_Device *found = bySerial ? bySerial : byAddress;
        Frlk_Device *other = byAddress ? byAddress : bySerial;
        const bool addressUnmatched = !address.isEmpty() && !byAddress;
        if (serialNumber(other) != serialNumber(found)) {
            qDebug() << "IP address not matching serial";
            askAndCheck(p, tr("Device error"),
                        tr("The IP address (%1) of the device %2 doesn't match the given serial number %3")
                                .arg(address, p->name())
                                .arg(h)
                            + nl + tr("Clear project device's IP address") + QLatin1Char('?'),
                        QString(), 0, true);
        }
        if (found->getDeviceTypeId() != expected) {
            qDebug() << "device type not matching config";
            if (h < 1) {
                qDebug() << "Device at given IP doesn't match detected type : config needs to drop its IP data";
                askAndCheck(p, tr("Device error"),
                            tr("A device with IP address %1 was detected and doesn't match device already in project %2")
                                    .arg(address, p->name())
                                + nl + tr("Clear project device's IP address") + QLatin1Char('?'),
                            QString(), 0, true);
            } else {
                qDebug() << "Wrong serial for device type : device needs full replacement";
                askAndCheck(p, tr("Device error"),
                            tr("A device with serial number %1 was detected and doesn't match the device %2 already in project")
                                    .arg(h)
                                    .arg(p->name())
                                + nl + tr("Clear project device's serial number") + QLatin1Char('?'),
                            QString(), -1, false);
            }
        }
        if (h != 0) {
            if (h != serialNumber(other)) {
                qDebug() << "Device found, wrong serial number !";
                askAndCheck(p, tr("Device error"),
                            tr("A device with IP address %1 was detected and doesn't match the serial number of the device already in project %2")
                                    .arg(address, p->name())
                                + nl + tr("Update project device's serial number") + QLatin1Char('?'),
                            QString(), serialNumber(other), false);
            } else if (addressUnmatched) {
                qDebug() << "Device found, wrong IP !";
                if (hostObject
                    && hostObject->question(
                        tr("Device error"),
                        tr("A device (%1) with serial number %2 was detected and doesn't match the IP address of the device already in project %3")
                                .arg(p->name())
                                .arg(h)
                                .arg(address)
                            + nl + tr("Update project device's IP address") + QLatin1Char('?'))) {
                    Frlk_Device *net = findDeviceBySerial(h, 2);
                    Frlk_EthernetInterface *e = ethernetInterface(net, true);
                    const QString text = e ? outputManagerIpOf(e) + QLatin1Char('/') + outputManagerMaskOf(e) : QString();
                    bool ok = true;
                    checkDeviceAddress(p, text, ok);
                }
            }
        } else {
            qDebug() << "Device found, apply serial number";
            askAndCheck(p, tr("Device found"),
                        tr("A device with IP address %1 was detected").arg(address) + nl
                            + tr("Update project device's serial number") + QLatin1Char('?'),
                        QString(), serialNumber(found), false);
        }
    }
}

OutputConfigDevice *HardwareOutputManager::addDeviceToConfiguration(Frlk_Device *d, bool active)
{
    if (!identityInterface(d, true))
        return nullptr;
    if (OutputConfigDevice *existing = configDeviceFor(d, true))
        return existing;
    int type = -1;
    QString name, serial, address;
    for (Frlk_Device *x : {d, counterpartDevice(d)}) {
        if (!x || !identityInterface(x, true) || !dmxIoInterface(x))
            continue;
        if (type == -1) {
            type = deviceModel(x);
            name = outputManagerName(x);
            serial = QString::number(serialNumber(x));
        }
        if (x->getBusType() == Frlk_BT_KvlNet) {
            if (Frlk_EthernetInterface *e = ethernetInterface(x, true))
                address = outputManagerIpOf(e) + QLatin1Char('/') + outputManagerMaskOf(e);
        }
    }
    if (type == -1 || !hostObject)
        return nullptr;
    OutputConfigDevice::Settings s;
    s.idType = d->getBusType() != Frlk_BT_KvlUsb ? OutputConfigDevice::ByNetwork : OutputConfigDevice::ByUsb;
    s.serial = serial;
    s.address = address;
    s.name = outputManagerName(d);
    s.active = active;
    Q_UNUSED(name)
    return hostObject->addControllerDevice(type, hostObject->standAloneUniverseCount(d), hostObject->nsaCapacity(d), s);
}
