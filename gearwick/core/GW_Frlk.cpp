/*
 * Mirrors the library's devices in a list model for the GUI and starts and follows the
 * enumeration. A library callback emits a signal, and a queued connection runs the matching slot
 * later on this object's thread. The end of an enumeration first waits for the worker, then asks
 * for a list update. That update takes the library's lock without blocking, removes rows whose
 * device is gone and adds new DALI devices. The bus and component lists are built once, in the
 * constructor.
 */
#include "GW_Frlk.h"

#include "Frlk_Object.h"

#include "Frlk_Device.h"
#include "Frlk_ThirdPart.h"
#include "GW_ApplicationManager.h"
#include "GW_Bus.h"
#include "GW_Device.h"
#include "GW_DeviceListModel.h"
#include "GW_ThirdPartItem.h"
#include "GearwickThemeFonts.h"

#include <QFile>
#include <QTimer>

#include <vector>

// The order counts: buses first, since callbacks read that list from library threads, then the
// connections, and the callback registration last, so that no callback arrives before its signal
// has a receiver.
GW_Frlk::GW_Frlk(GW_ApplicationManager *manager, GW_DeviceListModel *deviceList, QObject *parent)
    : QObject(parent), m_manager(manager), m_thirdParts(this), m_deviceList(deviceList), m_busList(nullptr)
{
    fillThirdParts();
    // Relies on the bus type values being consecutive from Frlk_BT_KvlUsb to Frlk_BT_Sacn.
    for (int type = Frlk_BT_KvlUsb; type <= Frlk_BT_Sacn; ++type)
        m_busList.append(new GW_Bus(this, type));
    connect(this, &GW_Frlk::GUIThread_endEnumeration, this, &GW_Frlk::onEndEnumeration, Qt::QueuedConnection);
    connect(this, &GW_Frlk::GUIThread_updateDeviceListModel, this, &GW_Frlk::GUIThread_deviceListModelUpdate,
            Qt::QueuedConnection);
    // isEnumerating is notified by enumerateStateChanged, so the end of a run has to raise that
    // signal too.
    connect(this, &GW_Frlk::enumerateEnds, this, &GW_Frlk::enumerateStateChanged);
    libFrw().addCallBackEnumerate(this);
    libFrw().addCallBackHotPlug(this);
}

// Waits out a running enumeration before the buses go, because its callbacks read m_busList. The
// devices are deleted here and not left to QObject, whose destructor would delete them after the
// members of this class are gone.
GW_Frlk::~GW_Frlk()
{
    if (libFrw().enumerateAssyncIsRunning())
        libFrw().enumerateAssyncWaitFor();
    deleteDevices();
    m_busList.clear();
    libFrw().removeCallBackEnumerate(this);
    libFrw().removeCallBackHotPlug(this);
}

void GW_Frlk::deleteDevices()
{
    // The model is emptied first, so that no row points to a deleted device.
    if (m_deviceList)
        m_deviceList->clear();
    // The rows the list let go are children of this object.
    qDeleteAll(findChildren<GW_Device *>(Qt::FindDirectChildrenOnly));
}

namespace {
// A text file of the program's resources; empty when it is missing.
QString resourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}
} // namespace

void GW_Frlk::fillThirdParts()
{
    m_thirdParts.clear();
    // The crash-reporting SDK is not linked into this program, so it has no
    // row of its own. The model library is this program's own code, with no
    // project page of its own. The fonts' versions and Ubuntu Mono's
    // copyright are the font files' own name records; their licence texts
    // are the files that came with them (Poppins' names its holder).
    const QString year = QString::fromLatin1(GW_ApplicationManager::buildDate).right(4);
    std::vector<Frlk_ThirdPart> own = {
        Frlk_ThirdPart(L"Qt", QString::fromLatin1(qVersion()).toStdWString(), Frlk_ThirdPart::LT_Lgpl3,
                       L"https://www.qt.io", L"https://download.qt.io/official_releases/qt/",
                       L"Copyright (C) 2016-2022 The Qt Company Ltd."),
        Frlk_ThirdPart(L"QtVantor", L"", Frlk_ThirdPart::LT_Bsd3Clause, L"", L"",
                       QStringLiteral("Copyright (c) %1, Quorvex AG\nAll rights reserved.").arg(year).toStdWString()),
        Frlk_ThirdPart(L"Poppins", L"4.004", Frlk_ThirdPart::LT_Ofl11, L"https://fonts.google.com/specimen/Poppins",
                       L"https://github.com/itfoundry/Poppins"),
        Frlk_ThirdPart(L"Ubuntu Mono", L"0.80", Frlk_ThirdPart::LT_Ufl10,
                       L"https://fonts.google.com/specimen/Ubuntu+Mono",
                       L"https://github.com/expo/google-fonts",
                       L"Copyright 2011 Canonical Ltd."),
    };
    // The indexes follow the order of the array above: 2 is Poppins, 3 is Ubuntu Mono. An entry
    // put in before them shifts both.
    own[2].setLicenseText(resourceText(QLatin1String(GearwickThemeFonts::poppinsLicenceFile)).toStdWString());
    own[3].setLicenseText(resourceText(QLatin1String(GearwickThemeFonts::ubuntuMonoLicenceFile)).toStdWString());
    for (const Frlk_ThirdPart &part : own)
        m_thirdParts.append(new GW_ThirdPartItem(part, this));
    const std::vector<Frlk_ThirdPart> library = Frlk_Ferrolink::getThirdPartLibs();
    for (const Frlk_ThirdPart &part : library)
        m_thirdParts.append(new GW_ThirdPartItem(part, this));
}

Frlk_ErrorCode GW_Frlk::getLastError() const
{
    // The dialogs explain the latest failure, whichever thread it was on.
    return Frlk_Object::mostRecentError();
}

QString GW_Frlk::getLastErrorDescription() const
{
    return QString::fromStdString(Frlk_Object::mostRecentErrorDescription());
}

// Asks the library each time; QML learns of a change when enumerateStateChanged is emitted.
bool GW_Frlk::isEnumerating() const
{
    return libFrw().isEnumerating();
}

// Signals the error properties whether or not the call failed. The rows of the model follow at the
// next list update.
void GW_Frlk::closeAndCleanDeviceList()
{
    libFrw().closeAndCleanDeviceList();
    emit lastErrorChanged();
}

void GW_Frlk::refreshNetworksList()
{
    libFrw().refreshNetworksList();
    emit lastErrorChanged();
}

// A run already in progress counts as success: the call returns true, ignores the two flags and
// emits nothing. False means that the library did not start, which is also logged.
bool GW_Frlk::enumerateAssyncStart(bool tooOldFirmwares, bool tooRecentFirmwares)
{
    if (libFrw().isEnumerating())
        return true;
    const bool started = libFrw().enumerateAssyncStart(1, tooOldFirmwares, tooRecentFirmwares);
    if (!started && m_manager)
        m_manager->consoleManager()->lastErrorLog(QStringLiteral("Failed to start device enumeration"));
    emit enumerateStateChanged();
    emit lastErrorChanged();
    return started;
}

// Emits and returns. As the connection is queued, it may be called from a library thread, and the
// rows change later, not before this returns.
void GW_Frlk::updateDeviceListModel()
{
    emit GUIThread_updateDeviceListModel();
}

void GW_Frlk::abort()
{
    libFrw().abort();
}

void GW_Frlk::exit(int status)
{
    libFrw().exit(status);
}

void GW_Frlk::segmentationFault()
{
    libFrw().segmentationFault();
}

void GW_Frlk::stackOverFlow()
{
    libFrw().stackOverFlow();
}

// Tells whether the constructor made a bus of this type, so that callbacks for other types are
// ignored.
bool GW_Frlk::hasBusType(Frlk_BusType busType) const
{
    for (const auto *item : m_busList.items()) {
        const auto *bus = qobject_cast<const GW_Bus *>(item);
        if (bus && bus->busType() == busType)
            return true;
    }
    return false;
}

void GW_Frlk::onEnumerateBusStarted(Frlk_BusType busType)
{
    // The bus list never changes after construction, so reading it here is
    // safe.
    if (hasBusType(busType))
        emit lastErrorChanged();
}

// Emitted on a library thread; receivers living on the GUI thread get it through Qt's automatic
// queued delivery.
void GW_Frlk::onEnumerateBusFinished(Frlk_BusType busType)
{
    if (hasBusType(busType))
        emit lastErrorChanged();
}

// Must not wait for the enumeration here, since this runs within it. onEndEnumeration does the
// waiting on the GUI thread.
void GW_Frlk::onEnumerateEnd()
{
    emit GUIThread_endEnumeration();
}

// Accepts each arrival without using the description. After a hot plug the rows are updated
// through onHotPlugDeviceListChanged.
bool GW_Frlk::onHotPlugArrival(const Frlk_DeviceDescription &, int)
{
    return true;
}

bool GW_Frlk::onHotPlugLeft(const Frlk_DeviceDescription &, int)
{
    return true;
}

void GW_Frlk::onHotPlugDeviceListChanged()
{
    updateDeviceListModel();
}

void GW_Frlk::onEndEnumeration()
{
    // Waits for the worker before QML is told, as enumerateEnds makes it read isEnumerating again.
    libFrw().enumerateAssyncWaitFor();
    // This request is queued, so direct receivers of enumerateEnds still see the old rows.
    updateDeviceListModel();
    emit lastErrorChanged();
    emit enumerateEnds();
}

// Brings the rows in line with the library in two passes, under one lock so that both see the same
// device list. Rows that stay keep their GW_Device object.
void GW_Frlk::GUIThread_deviceListModelUpdate()
{
    if (!m_deviceList)
        return;
    Frlk_Ferrolink &lib = libFrw();
    if (!lib.tryLockDeviceList()) {
        // Never wait for the library: try again a little later, once.
        if (!m_retryScheduled) {
            m_retryScheduled = true;
            QTimer::singleShot(10, this, [this] {
                // Cleared before the new request, so that a list still locked can schedule another
                // try. Requests that come in during the 10 ms share the one timer.
                m_retryScheduled = false;
                updateDeviceListModel();
            });
        }
        return;
    }
    int i = 0;
    // The index moves on past a kept row alone, because a removal shifts the next row into place:
    // with A, B, C and B gone, i = 1 removes B and then looks at C, now at 1. A row without a
    // library device is removed too.
    while (i < m_deviceList->rowCount()) {
        const auto *device = qobject_cast<const GW_Device *>(m_deviceList->items().value(i));
        const Frlk_Device *frlkDevice = device ? device->getFrlkDevice() : nullptr;
        if (frlkDevice && lib.getDeviceByPathUid(frlkDevice->getPathUid())) {
            ++i;
            continue;
        }
        m_deviceList->removeRow(i);
    }
    for (unsigned j = 0; j < lib.lGetDeviceCount(); ++j) {
        Frlk_Device *frlkDevice = lib.lGetDevice(j);
        // Leaves out devices that offer the recovery interface and those without a DALI interface.
        if (!frlkDevice || frlkDevice->isInterfaceSupported(Frlk_IT_Recovery) || !frlkDevice->getInterface(Frlk_IT_Dali))
            continue;
        const QString pathUid = QString::fromStdString(frlkDevice->getPathUid());
        if (m_deviceList->findItemByRoleValue(pathUid, GW_Device::PathUidRole))
            continue;
        // Made a child of this object, which is how deleteDevices finds it.
        m_deviceList->append(new GW_Device(m_manager, frlkDevice, this));
    }
    lib.unlockDeviceList(false);
}
