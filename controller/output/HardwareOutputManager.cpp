// HardwareOutputManager: the instance, life cycle (enumeration, hot plug,
// registration) and opening and closing devices. Settings and credentials,
// per-frame sending, routing, devices and matching have files of their own
// (HardwareOutputManagerSettings.cpp, ...Sending.cpp, ...Routing.cpp,
// ...Devices.cpp, ...Matching.cpp).

#include "HardwareOutputManager.h"

#include "DeviceCredentialStore.h"
#include "HardwareOutputManagerPrivate.h"

#include "HardwareOutputFrameSource.h"
#include "HardwareOutputHost.h"


#include "Frlk_Object.h"
#include "Frlk_KvlNetBusConfiguration.h"
#include "Frlk_LedPixelInterface.h"
#include "Frlk_StandardSoftwareProfile.h"

#include "QTimerLocker.h"
#include "QtKvlGearwick.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>

namespace {

HardwareOutputManager *gHardwareOutputManager = nullptr;

// Product code and library type id of each stand-alone device type.
const int kOutputManagerProductCodes[HardwareOutputManager::DeviceTypeCount] = {
    24, 24, 1, 26, 25, 50, 53, 29, 6, 28, 51, -1, 51, 51, 51, 51, 51, 51, 51, 51, 51, -1, -1, 46, 48, 51, 57};
const int kOutputManagerTypeIds[HardwareOutputManager::DeviceTypeCount] = {
    33, 33, 35, 37, 41, 49, 55, 14, 18, 51, 57, -1, 59, 46, 59, 59, 69, 61, 63, 69, 65, 43, 71, 46, 46, 73, 77};

} // namespace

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
    defaultCredentialKeyPath = DeviceCredentialStore::defaultKeyPath();
    connectDeviceSignals();
}

HardwareOutputManager::~HardwareOutputManager()
{
    // A DALI bus refresh works on the library's devices and emits on this
    // object: none may outlive it.
    for (QFuture<bool> &refresh : daliRefreshes)
        refresh.waitForFinished();
    daliRefreshes.clear();
    // The DALI sender uses the library's interfaces: nothing of them may
    // stay queued or be in flight once the library goes.
    if (QtKvlGearwick *gearwick = daliCommandManager()) {
        gearwick->clearQueue(true);
        gearwick->waitIdle(5000);
    }
    stopListening();
    {
        // No tick may use a device once the library is gone.
        QTimerLocker lock(QStringLiteral("HardwareOutputManager::~HardwareOutputManager"));
        std::lock_guard<std::mutex> s(snapshotMutex);
        currentSnapshot = std::make_shared<FrameSnapshot>();
    }
    Frlk_Ferrolink::destroyInstance();
    if (gHardwareOutputManager == this)
        gHardwareOutputManager = nullptr;
}

void HardwareOutputManager::setBusy(bool busy)
{
    if (busy) {
        ++busyCount;
        return;
    }
    int n = busyCount.load();
    while (n > 0 && !busyCount.compare_exchange_weak(n, n - 1)) {
    }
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
    importDevices(false);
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
            importDevices(false);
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
    if (hostObject && hostObject->isDeviceWizardOpen())
        importDevices(false);
    updateOutputs(nullptr);
    emit updateDevices();
}

void HardwareOutputManager::removeDeviceRouting(Frlk_Device *d)
{
    RoutingBatch batch(this);
    // What is still queued for its DALI buses goes with it (closed, or
    // gone from the system).
    if (QtKvlGearwick *gearwick = daliCommandManager())
        gearwick->purgeInterface(daliInterface(d));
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
    // 0.0.0.0 names no device: never register one there.
    if (ip.toIPv4Address() == 0) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "A network device needs an IP address");
        return nullptr;
    }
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
