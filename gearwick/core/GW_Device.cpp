#include "GW_Device.h"

#include "Frlk_Bus.h"
#include "Frlk_DaliInterface.h"
#include "Frlk_Error.h"
#include "Frlk_EthernetInterface.h"
#include "Frlk_IdentityInterface.h"
#include "Frlk_Ferrolink.h"
#include "GW_ApplicationManager.h"
#include "GW_ConsoleManager.h"

#include <QDebug>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

namespace {
constexpr int GW_DEVICE_OPEN_ATTEMPTS = 3;
constexpr unsigned long GW_DEVICE_RETRY_MS = 500;
constexpr unsigned GW_DEVICE_RELEASE_WAIT_MS = 5000;
} // namespace

GW_Device::GW_Device(GW_ApplicationManager *manager, Frlk_Device *device, QObject *parent)
    : AbstractListItem(parent), m_manager(manager), m_daliInterface(manager, nullptr, this),
      m_serialNumberInterface(this)
{
    connect(this, &GW_Device::deviceStateChangedNotify, this, [this] { emit dataChanged(StateRole); });
    connect(this, &GW_Device::deviceStateChanged, this, &GW_Device::onRefreshSupportedInterfaces,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(this, &GW_Device::deviceStateChanged, this, &GW_Device::deviceStateChangedNotify,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(&m_openWatcher, &QFutureWatcher<Frlk_ErrorCode>::started, this, &GW_Device::openStarted);
    connect(&m_openWatcher, &QFutureWatcher<Frlk_ErrorCode>::finished, this, &GW_Device::onOpenFinished);
    m_pool.setExpiryTimeout(60000);
    m_pool.setMaxThreadCount(1);
    setFrlkDevice(device);
}

GW_Device::~GW_Device()
{
    // The open and close tasks use this object: let them end before it goes
    // (each is bounded by the library's own time-outs).
    m_pool.waitForDone();
    m_openWatcher.disconnect(this);
    detachFrlkDevice();
}

void GW_Device::setFrlkDevice(Frlk_Device *device)
{
    detachFrlkDevice();
    m_device = device;
    if (device) {
        device->addDeviceStateChangeListener(this);
        onRefreshSupportedInterfaces();
    }
    emit deviceChanged();
}

void GW_Device::detachFrlkDevice()
{
    Frlk_Device *device = m_device.load();
    if (!device)
        return;
    device->removeDeviceStateChangeListener(this);
    m_daliInterface.setFrlkInterface(nullptr);
    m_serialNumberInterface.setFrlkInterface(nullptr);
    m_device = nullptr;
    emit deviceChanged();
}

Frlk_DeviceState GW_Device::state() const
{
    const Frlk_Device *d = getFrlkDevice();
    return d ? d->getDeviceState() : Frlk_DS_UNKNOWN;
}

Frlk_DeviceTypeId GW_Device::typeId() const
{
    const Frlk_Device *d = getFrlkDevice();
    return d ? d->getDeviceTypeId() : Frlk_DT_Unknown;
}

QString GW_Device::typeName() const
{
    const Frlk_Device *d = getFrlkDevice();
    return d ? QString::fromStdString(d->getDeviceTypeName()) : QString();
}

QString GW_Device::uid() const
{
    const Frlk_Device *d = getFrlkDevice();
    return d ? QString::fromStdString(d->getUid()) : QString();
}

Frlk_BusType GW_Device::ownerBusType() const
{
    const Frlk_Device *d = getFrlkDevice();
    return d ? d->getBusType() : Frlk_BT_Unknown;
}

QString GW_Device::svgPath() const
{
    const Frlk_Device *d = getFrlkDevice();
    return d ? QString::fromStdString(d->getSvg()) : QString();
}

QString GW_Device::name() const
{
    const Frlk_Device *d = getFrlkDevice();
    return d ? QString::fromStdWString(d->getName().toStdWString()) : QString();
}

QString GW_Device::pathUid() const
{
    const Frlk_Device *d = getFrlkDevice();
    return d ? QString::fromStdString(d->getPathUid()) : QString();
}

QString GW_Device::source() const
{
    const Frlk_Device *d = getFrlkDevice();
    if (!d)
        return QString();
    switch (d->getBusType()) {
    case Frlk_BT_KvlUsb:
        return QStringLiteral("USB");
    case Frlk_BT_KvlNet: {
        QString text = QStringLiteral("NET");
        if (d->isInterfaceSupported(Frlk_IT_Ethernet)) {
            if (const auto *ethernet = d->getInterface<Frlk_EthernetInterface>())
                text += QLatin1Char(' ') + QString::fromStdString(ethernet->getIpAddress().toString());
        }
        return text;
    }
    default:
        return QStringLiteral("Bus Not supported (") + QString::fromStdString(Frlk_Bus::getNameForBusType(d->getBusType()))
               + QLatin1Char(')');
    }
}

Frlk_DeviceFamilyType GW_Device::familyType() const
{
    const Frlk_Device *d = getFrlkDevice();
    return d ? d->getFamilyType() : Frlk_DFT_Unkown;
}

int GW_Device::formFactorVersion() const
{
    const Frlk_Device *d = getFrlkDevice();
    return d && d->hasFormFactorVersion() ? int(d->getFormFactorVersion()) : 0;
}

const GW_DaliInterface *GW_Device::daliInterface() const
{
    return getFrlkDevice() ? &m_daliInterface : nullptr;
}

const GW_SerialNumberInterface *GW_Device::serialNumberInterface() const
{
    return getFrlkDevice() ? &m_serialNumberInterface : nullptr;
}

GW_DaliInterface *GW_Device::getDaliInterface()
{
    return getFrlkDevice() ? &m_daliInterface : nullptr;
}

QVariant GW_Device::data(int role) const
{
    switch (role) {
    case StateRole:
        return QVariant::fromValue(state());
    case TypeIdRole:
        return QVariant::fromValue(typeId());
    case TypeNameRole:
        return typeName();
    case UidRole:
        return uid();
    case OwnerBusTypeRole:
        return QVariant::fromValue(ownerBusType());
    case SvgPathRole:
        return svgPath();
    case NameRole:
        return name();
    case PathUidRole:
        return pathUid();
    case SourceRole:
        return source();
    case FamilyTypeRole:
        return QVariant::fromValue(familyType());
    case FormFactorRole:
        return formFactorVersion();
    case DaliInterfaceRole:
        return QVariant::fromValue(const_cast<GW_DaliInterface *>(daliInterface()));
    case SerialNumberInterfaceRole:
        return QVariant::fromValue(const_cast<GW_SerialNumberInterface *>(serialNumberInterface()));
    default:
        return QVariant();
    }
}

bool GW_Device::setData(const QVariant &, int)
{
    return false;
}

QHash<int, QByteArray> GW_Device::roleNames() const
{
    return {{StateRole, "state"},         {TypeIdRole, "typeId"},         {TypeNameRole, "typeName"},
            {UidRole, "uid"},             {OwnerBusTypeRole, "ownerBusType"}, {SvgPathRole, "svgPath"},
            {NameRole, "name"},           {PathUidRole, "pathUid"},       {SourceRole, "source"},
            {FamilyTypeRole, "familyType"}, {FormFactorRole, "formFactor"}, {DaliInterfaceRole, "daliInterface"},
            {SerialNumberInterfaceRole, "serialNumberInterface"}};
}

bool GW_Device::isInterfaceSupported(Frlk_InterfaceType type) const
{
    const Frlk_Device *d = getFrlkDevice();
    return d && d->isInterfaceSupported(type);
}

void GW_Device::log(const QString &text) const
{
    if (m_manager)
        m_manager->consoleManager()->log(text);
}

void GW_Device::open(bool completeInitialization)
{
    Q_UNUSED(completeInitialization)
    if (m_openWatcher.isRunning())
        return;
    // One progress line as the open starts, and a failure line if it fails
    // (onOpenFinished), from the device list and the panel's switch alike.
    log(QStringLiteral("Opening ") + name() + QStringLiteral("..."));
    // Every caller asks for the complete initialisation.
    m_openWatcher.setFuture(QtConcurrent::run(&m_pool, [this] { return openTask(true); }));
}

void GW_Device::close(Frlk_DeviceState nextDeviceState, Frlk_ErrorCode aCloseReason)
{
    if (!getFrlkDevice())
        return;
    // The library reports the new state, not a failure: the start is all
    // there is to log.
    log(QStringLiteral("Closing ") + name() + QStringLiteral("..."));
    (void)QtConcurrent::run(&m_pool, [this, nextDeviceState, aCloseReason] { closeTask(nextDeviceState, aCloseReason); });
}

Frlk_ErrorCode GW_Device::openTask(bool completeInitialization)
{
    Frlk_Device *device = getFrlkDevice();
    if (!device)
        return Frlk_Error_Frlk_DeviceDisconnected;
    if (!completeInitialization)
        return device->open(false) ? Frlk_Error_NoError : libFrw().getLastError();
    for (int attempt = 1; attempt <= GW_DEVICE_OPEN_ATTEMPTS; ++attempt) {
        if (device->open(true))
            return Frlk_Error_NoError;
        qDebug() << "Failed to open device";
        const Frlk_ErrorCode error = libFrw().getLastError();
        if (error != Frlk_Error_TryAgain)
            return error;
        qInfo() << "Device is not ready to be opened, try again...";
        if (attempt == GW_DEVICE_OPEN_ATTEMPTS)
            break;
        QThread::msleep(GW_DEVICE_RETRY_MS);
        device = getFrlkDevice();
        if (!device)
            return Frlk_Error_TryAgain;
    }
    return Frlk_Error_TryAgain;
}

void GW_Device::closeTask(Frlk_DeviceState nextDeviceState, Frlk_ErrorCode aCloseReason)
{
    if (Frlk_Device *device = getFrlkDevice())
        device->close(nextDeviceState, aCloseReason);
}

void GW_Device::onOpenFinished()
{
    const Frlk_ErrorCode result = m_openWatcher.future().result();
    if (result != Frlk_Error_NoError && m_manager)
        m_manager->consoleManager()->errorLog(QStringLiteral("Cannot open ") + name(), result,
                                              QString::fromStdString(Frlk_Error::getErrorDescription(result)));
    emit openFinished(result);
}

void GW_Device::onStateChangedByFrlk(Frlk_Device *device, Frlk_DeviceState oldState, Frlk_DeviceState newState)
{
    if (device == getFrlkDevice())
        emit deviceStateChanged(oldState, newState);
}

void GW_Device::onRefreshSupportedInterfaces()
{
    Frlk_Device *device = getFrlkDevice();
    if (!device)
        return;
    // The buses can be worked only while the device is open: a closed or
    // failed device offers no DALI interface.
    Frlk_DaliInterface *dali = nullptr;
    const Frlk_DeviceState current = device->getDeviceState();
    if ((current == Frlk_DS_Open || current == Frlk_DS_OpenPartial) && isInterfaceSupported(Frlk_IT_Dali))
        dali = device->getInterface<Frlk_DaliInterface>();
    m_daliInterface.setFrlkInterface(dali);
    // The number is known whatever the state.
    m_serialNumberInterface.setFrlkInterface(device->getInterface<Frlk_IdentityInterface>());
}

void GW_Device::setPassword(const QString &password)
{
    if (Frlk_Device *device = getFrlkDevice())
        device->setCredential(password.toStdString(), "software");
}

bool GW_Device::closeInOtherInstance()
{
    Frlk_Device *device = getFrlkDevice();
    return device && device->closeInOtherInstance(GW_DEVICE_RELEASE_WAIT_MS);
}

quint32 GW_Device::usedByInstanceId() const
{
    const Frlk_Device *d = getFrlkDevice();
    return d ? d->getUsingInstanceId() : 0;
}
