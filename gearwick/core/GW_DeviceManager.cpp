#include "GW_DeviceManager.h"

#include "Frlk_Device.h"
#include "Frlk_Ferrolink.h"
#include "Frlk_InterCom.h"
#include "Frlk_UsbInterface.h"
#include "GW_DaliInterface.h"
#include "GW_Device.h"
#include "GW_DeviceListModel.h"
#include "GW_Frlk.h"

#include <map>

GW_DeviceManager::GW_DeviceManager(GW_Frlk *frlk, QObject *parent) : QObject(parent), m_frlk(frlk)
{
    connect(this, &GW_DeviceManager::currentDeviceChanged, this, &GW_DeviceManager::currentDaliInterfaceChanged);
    connect(this, &GW_DeviceManager::openFail, this, &GW_DeviceManager::gui_openFail, Qt::QueuedConnection);
    connect(this, &GW_DeviceManager::openFail_deviceAlreadyUsed, this,
            &GW_DeviceManager::gui_openFail_deviceAlreadyUsed, Qt::QueuedConnection);
    connect(this, &GW_DeviceManager::openFail_needPassword, this, &GW_DeviceManager::gui_openFail_needPassword,
            Qt::QueuedConnection);
    connect(this, &GW_DeviceManager::openFail_firmwareVersionError, this,
            &GW_DeviceManager::gui_openFail_firmwareVersionError, Qt::QueuedConnection);
}

GW_DeviceManager::~GW_DeviceManager()
{
    setCurrentDevice(nullptr);
}

void GW_DeviceManager::release()
{
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_currentDevice = nullptr;
}

void GW_DeviceManager::setCurrentDevice(GW_Device *device)
{
    if (device == m_currentDevice)
        return;
    GW_DeviceListModel *list = m_frlk ? m_frlk->deviceListModel() : nullptr;
    if (device && (!list || !list->indexFromItem(device).isValid()))
        return;
    if (m_currentDevice) {
        m_currentDevice->close(Frlk_DS_Closed, Frlk_Error_NoError);
        release();
    }
    if (device) {
        m_currentDevice = device;
        m_connections << connect(device, &GW_Device::deviceChanged, this,
                                 &GW_DeviceManager::onCurrentDeviceInternalDeviceChanged);
        m_connections << connect(device, &GW_Device::openFinished, this, &GW_DeviceManager::onCurrentDeviceOpenFinished);
        if (GW_DaliInterface *dali = device->getDaliInterface())
            m_connections << connect(dali, &GW_DaliInterface::interfaceChanged, this,
                                     &GW_DeviceManager::currentDaliInterfaceChanged);
        device->open(true);
    }
    emit currentDeviceChanged();
}

void GW_DeviceManager::setCurrentDevicePathUid(const QString &pathUid)
{
    GW_DeviceListModel *list = m_frlk ? m_frlk->deviceListModel() : nullptr;
    if (!list)
        return;
    if (auto *device = qobject_cast<GW_Device *>(list->findItemByRoleValue(pathUid, GW_Device::PathUidRole)))
        setCurrentDevice(device);
}

bool GW_DeviceManager::openCurrentDeviceWithPassword(const QString &password)
{
    if (!m_currentDevice)
        return false;
    m_currentDevice->setPassword(password);
    m_currentDevice->open(true);
    return true;
}

bool GW_DeviceManager::closeCurrentDeviceInOtherFrlkInstanceThenOpen()
{
    if (!m_currentDevice)
        return false;
    m_currentDevice->closeInOtherInstance();
    m_currentDevice->open(true);
    return true;
}

void GW_DeviceManager::onCurrentDeviceInternalDeviceChanged()
{
    if (m_currentDevice && !m_currentDevice->getFrlkDevice()) {
        // The device went away: drop it without asking it to close, and no
        // longer listen to it, so a late result is not taken for another one.
        release();
    }
    emit currentDeviceChanged();
}

QString GW_DeviceManager::permissionDeniedMessage() const
{
    if (!m_currentDevice)
        return QString();
    QString message = QStringLiteral("Cannot Open Device ") + m_currentDevice->typeName() + QStringLiteral(" / ")
                      + m_currentDevice->name();
    Frlk_Device *device = m_currentDevice->getFrlkDevice();
    if (!device || !m_currentDevice->isInterfaceSupported(Frlk_IT_Usb))
        return message;
    const Frlk_UsbInterface *usb = device->getInterface<Frlk_UsbInterface>();
    if (!usb)
        return message;
    // On this system the library's own scan names the holder; a scan the
    // system refuses (206) leaves the message without a name. No elevated
    // copy of the program is started and nothing waits.
    std::map<uint32_t, std::string> processes;
    if (!usb->getProcessesUsingDevice(processes) || processes.empty())
        return message;
    const auto first = processes.begin();
    message += QStringLiteral("\nProcess that seems use the device : ") + QString::fromStdString(first->second)
               + QStringLiteral(" (PID ") + QString::number(first->first) + QLatin1Char(')');
    return message;
}

void GW_DeviceManager::onCurrentDeviceOpenFinished(Frlk_ErrorCode aError)
{
    if (!m_currentDevice)
        return;
    GW_Device *device = m_currentDevice;
    // The device logged the open and its failure itself.
    switch (aError) {
    case Frlk_Error_NoError:
        break;
    case Frlk_Error_TryAgain:
        // Still busy after the open's own retries: the device did not open,
        // and the user is told so like any other failure.
        emit openFail(QString());
        break;
    case Frlk_Error_System_PermissionDenied:
        emit openFail(permissionDeniedMessage());
        break;
    case Frlk_Error_Frlk_DeviceAlreadyUsed: {
        QString softName = QStringLiteral("[Unknown]");
        const quint32 id = device->usedByInstanceId();
        if (id != 0) {
            if (const Frlk_InterCom *interCom = libFrw().getInterCom()) {
                const Frlk_InterCom::InstanceInfo info = interCom->getFrlkInstanceById(id);
                if (info.isValid())
                    softName = QString::fromStdString(info.getSoftwareName());
            }
        }
        emit openFail_deviceAlreadyUsed(softName);
        break;
    }
    case Frlk_Error_Frlk_FirmwareTooOld:
    case Frlk_Error_Frlk_VersionTooOld:
        emit openFail_firmwareVersionError();
        break;
    case Frlk_Error_InvalidLoginPassword:
        emit openFail_needPassword();
        break;
    default:
        emit openFail(QString());
        break;
    }
    if (m_currentDevice == device)
        emit device->deviceStateChangedNotify();
}
