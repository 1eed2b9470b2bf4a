// HardwareOutputManager: one-shot services on devices: firmware versions and
// updates, the DALI bus refresh, the DHCP switch and the library's log.

#include "HardwareOutputManager.h"
#include "HardwareOutputManagerPrivate.h"

#include "HardwareOutputHost.h"

#include "Frlk_DaliFixture.h"
#include "Frlk_DaliGroup.h"
#include "Frlk_DaliUniverse.h"
#include "Frlk_FirmwareManagementBasicInterface.h"
#include "Frlk_IdentityInterface.h"

#include "QtKvlGearwick.h"
#include "QtKvlWord.h"

#include <QDebug>
#include <QSet>
#include <QThread>
#include <QtConcurrent>

#include <iostream>

// ----------------------------------------------------------------- firmware

Frlk_FirmwareManagementBasicInterface *HardwareOutputManager::firmwareInterface(Frlk_Device *d) const
{
    return outputManagerInterface<Frlk_FirmwareManagementBasicInterface>(d, false);
}

bool HardwareOutputManager::firmwareVersionNumbers(Frlk_Device *d, quint16 &current, quint16 &available) const
{
    current = 0;
    available = 0;
    Frlk_FirmwareManagementBasicInterface *firmware = firmwareInterface(d);
    if (!firmware)
        return false;
    current = firmware->getCurrentFirmwareVersion();
    available = firmware->getAvailableFirmwareVersion(0);
    return true;
}

bool HardwareOutputManager::firmwareVersions(Frlk_Device *d, QString &current, QString &available) const
{
    current.clear();
    available.clear();
    quint16 currentNumber = 0;
    quint16 availableNumber = 0;
    if (!firmwareVersionNumbers(d, currentNumber, availableNumber))
        return false;
    current = QString::fromStdString(Frlk_FirmwareManagementBasicInterface::BCDVersionToString(currentNumber));
    available = QString::fromStdString(Frlk_FirmwareManagementBasicInterface::BCDVersionToString(availableNumber));
    return true;
}

bool HardwareOutputManager::isFirmwareUpdateAvailable(Frlk_Device *d) const
{
    quint16 current = 0;
    quint16 available = 0;
    if (!firmwareVersionNumbers(d, current, available))
        return false;
    Frlk_FirmwareManagementBasicInterface *firmware = firmwareInterface(d);
    if (!firmware->isFirmwarePresent(0))
        return false;
    if (current < available)
        return true;
    return !firmware->isFirmwareUpToDate();
}

bool HardwareOutputManager::updateAllFirmwares(Frlk_Device *d)
{
    Frlk_FirmwareManagementBasicInterface *firmware = firmwareInterface(d);
    if (!firmware)
        return false;
    if (!firmware->isFirmwarePresent(0)) {
        // Nothing to install: say so rather than leave an older error behind.
        FRLK_SET_ERROR(Frlk_Error_FileNotFound, "No firmware for this device");
        return false;
    }
    const bool wasClosed = !d->isOpen();
    if (wasClosed)
        d->open(true);
    const bool updated = Frlk_FirmwareManagementBasicInterface::updateAllFirmwares(d, 0, false);
    if (!wasClosed && updated && !d->isOpen()) {
        // The new firmware restarted the device: it is opened again, as it
        // was before the update.
        d->open(true);
    }
    if (wasClosed && d->isOpen()) {
        // Closing must not hide why the update failed.
        const Frlk_ErrorCode code = libFrw().getLastError();
        const std::string description = libFrw().getLastErrorDescription();
        d->close();
        if (!updated)
            Frlk_Object::setErrorD(code, description, false, __FILE__, __LINE__);
    }
    return updated;
}

QStringList HardwareOutputManager::updateFirmwares(const QList<Frlk_Device *> &devices, bool &allSucceeded)
{
    allSucceeded = true;
    QStringList lines;
    // The device lists belong to the GUI thread: a worker has them refreshed
    // and copied there (so the GUI thread must never wait for that worker).
    QList<Frlk_Device *> connected;
    auto refresh = [this, &connected] {
        removeOldDevices(true);
        connected = connectedDevices;
    };
    if (QThread::currentThread() == thread())
        refresh();
    else
        QMetaObject::invokeMethod(this, refresh, Qt::BlockingQueuedConnection);

    QSet<qint64> handled;
    for (Frlk_Device *d : devices) {
        if (!d || !connected.contains(d))
            continue;
        const qint64 serial = serialNumber(d);
        if (handled.contains(serial) || !isFirmwareUpdateAvailable(d))
            continue;
        handled.insert(serial);
        if (updateAllFirmwares(d)) {
            lines << QStringLiteral("%1: OK").arg(serial);
        } else {
            lines << QStringLiteral("%1: %2").arg(serial).arg(outputManagerLastError());
            allSucceeded = false;
        }
    }
    return lines;
}

// ---------------------------------------------------------------- the log

void HardwareOutputManager::showLibraryConsole()
{
    // The program's standard output is its console here: there is no
    // console window to allocate.
    Frlk_Ferrolink::setErrorStream(&std::cout);
    Frlk_Ferrolink::setWarningStream(&std::cout);
    Frlk_Ferrolink::setInfoStream(&std::cout);
}

// ------------------------------------------------------------ DALI refresh

bool HardwareOutputManager::refreshDaliBusAsync(Frlk_Device *d, int daliUniverse, int bus)
{
    Frlk_DaliInterface *dali = daliInterface(d);
    if (!dali)
        return false;
    if (!dali->getDaliUniverse(daliUniverse))
        return true;
    for (int i = daliRefreshes.size() - 1; i >= 0; --i) {
        if (daliRefreshes.at(i).isFinished())
            daliRefreshes.removeAt(i);
    }
    daliRefreshes << QtConcurrent::run([this, d, daliUniverse, bus] { return refreshDaliBus(d, daliUniverse, bus); });
    return true;
}

bool HardwareOutputManager::refreshDaliBus(Frlk_Device *d, int daliUniverse, int bus)
{
    int reportedBus = -1;
    QString message;
    bool read = false;
    {
        // Released before the answer goes out: whoever hears it finds the
        // manager no longer busy because of it.
        const OutputManagerBusy busy(this);
        read = readDaliLine(d, daliUniverse, bus, reportedBus, message);
    }
    // Listeners hear the answer on the manager's thread, however the read
    // was started.
    if (QThread::currentThread() == thread())
        emit daliBusRefreshed(reportedBus, read, message);
    else
        QMetaObject::invokeMethod(
            this, [this, reportedBus, read, message] { emit daliBusRefreshed(reportedBus, read, message); },
            Qt::QueuedConnection);
    return read;
}

bool HardwareOutputManager::readDaliLine(Frlk_Device *d, int daliUniverse, int bus, int &reportedBus,
                                         QString &message)
{
    const QString deviceError = QtKvlWord::tr(QStringLiteral("Device error")) + QStringLiteral(".");
    reportedBus = -1;
    message.clear();
    if (!d) {
        message = deviceError;
        return false;
    }
    Frlk_DaliInterface *dali = daliInterface(d);
    if (!dali) {
        reportedBus = bus;
        message = deviceError;
        return false;
    }
    const std::shared_ptr<Frlk_DaliUniverse> line = dali->getDaliUniverse(daliUniverse);
    if (line) {
        QtKvlGearwick *gearwick = daliCommandManager();
        if (!gearwick) {
            message = deviceError;
            return false;
        }
        sDaliBusInfo record = gearwick->busInfo(bus);
        if (!line->daliDiscovery(Frlk_DaliTypeAndConstant::DDM_PASSIVE)) {
            const int code = libFrw().getLastError();
            const QString description = outputManagerLastError();
            gearwick->removeBusInfo(bus);
            message = hostObject ? hostObject->errorText(code, description)
                                 : HardwareOutputHost().errorText(code, description);
            return false;
        }
        record.gears.clear();
        for (int address = 0; address < 64; ++address) {
            const std::shared_ptr<Frlk_DaliFixture> gear = line->getFixture(address);
            record.gears << (gear ? QString::fromStdString(gear->getFixtureTypeToString()) : QString());
        }
        record.groups.clear();
        for (int group = 0; group < 16; ++group)
            record.groups << (line->getGroup(group) ? QtKvlWord::tr(QStringLiteral("Detected group")) : QString());
        gearwick->setBusInfo(record);
    }
    reportedBus = bus;
    return true;
}

// ------------------------------------------------------------------- DHCP

bool HardwareOutputManager::isDhcp(Frlk_Device *d) const
{
    Frlk_EthernetInterface *ethernet = ethernetInterface(d);
    if (!ethernet)
        return false;
    Frlk_EthernetInterface::Configuration configuration;
    return ethernet->readConfiguration(0, configuration) && configuration.dhcp;
}

bool HardwareOutputManager::setFixedIp(Frlk_Device *d, const OutputConfigDevice *c, bool dhcp)
{
    if (!c)
        return false;
    if (!d)
        d = findDevice(c);
    if (!d)
        return false;
    if (!d->isOpen())
        openDevice(d);
    Frlk_EthernetInterface *ethernet = ethernetInterface(d);
    if (!ethernet)
        return false;
    Frlk_EthernetInterface::Configuration configuration;
    if (!ethernet->readConfiguration(0, configuration))
        return false;
    configuration.dhcp = dhcp;
    if (!ethernet->writeConfiguration(0, configuration)) {
        qDebug() << QStringLiteral("Switching DHCP %1 on %2 failed: %3")
                        .arg(dhcp ? QStringLiteral("on") : QStringLiteral("off"), c->name(), outputManagerLastError());
        return false;
    }
    return true;
}
