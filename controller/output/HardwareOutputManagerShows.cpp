// Writing, testing and reading stand-alone shows, and bringing up the device
// wizard: what only the manager can do (finding the hardware of a configured
// device, checking its clock and network setting, asking the user); the show
// writer does the rest through the host.

#include "HardwareOutputManagerPrivate.h"

#include "CSAControllerDevice.h"
#include "CSADevice.h"
#include "HardwareOutputHost.h"
#include "QDialogMessage.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

#include <QSettings>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

QString showsTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text));
}

OutputConfigDevice *showsViewOf(const CSADevice *device)
{
    return OutputConfigDevice::viewOf(device, device->role() == CSADeviceInterface::SubDeviceRole
                                                  ? OutputConfigDevice::SubDevice
                                                  : OutputConfigDevice::Controller);
}

// The views of a configured device's group, as the matching and clock
// services take them: its leader (or itself) with the leader's followers.
class ShowGroupViews
{
public:
    explicit ShowGroupViews(const CSADevice *device)
    {
        auto *leader = dynamic_cast<const CSADevice *>(device->leaderDevice());
        const CSADevice *head = leader ? leader : device;
        group.reset(showsViewOf(head));
        self = head == device ? group.get() : nullptr;
        for (int i = 0; i < head->followerCount(); ++i) {
            auto *follower = dynamic_cast<const CSADevice *>(head->followerAt(i));
            if (!follower)
                continue;
            OutputConfigDevice *view = showsViewOf(follower);
            group->addFollower(view);
            if (follower == device)
                self = view;
        }
        // A follower its leader does not list still stands for itself.
        if (!self) {
            alone.reset(showsViewOf(device));
            self = alone.get();
        }
    }
    const OutputConfigDevice *device() const { return self; }

private:
    std::unique_ptr<OutputConfigDevice> group;
    std::unique_ptr<OutputConfigDevice> alone;
    const OutputConfigDevice *self = nullptr;
};

} // namespace

// A device clock counts whole seconds, so both times are taken to their
// second before they are compared: a difference in milliseconds, cut towards
// zero, would take a second off every clock ahead of the computer's and none
// off a clock behind it.
bool HardwareOutputManager::isClockOff(const QDateTime &deviceTime, const QDateTime &computerTime)
{
    const auto toSecond = [](const QDateTime &t) { return t.addMSecs(-t.time().msec()); };
    return std::llabs(toSecond(deviceTime).secsTo(toSecond(computerTime))) > MaxClockDifferenceSeconds;
}

QString HardwareOutputManager::dhcpNamesText(const QStringList &names, const QVector<bool> &counts)
{
    QString text;
    const int last = names.size() - 1;
    for (int j = 0; j <= last; ++j) {
        if (j < counts.size() && !counts.at(j))
            continue;
        if (j == 0) {
            text += names.at(j);
        } else if (j == last) {
            text += QLatin1Char(' ') + showsTr("and") + QLatin1Char(' ') + names.at(j);
        } else if (j <= 3) {
            text += QStringLiteral(", ") + names.at(j);
        } else {
            text += QLatin1Char(' ') + showsTr("and %1 more").arg(names.size() - 4);
            break;
        }
    }
    return text;
}

bool HardwareOutputManager::refuseShowOperation(const QString &title, const QString &text)
{
    if (hostObject)
        hostObject->showOperationResult(text);
    QDialogMessage::information(title, text);
    return false;
}

QString HardwareOutputManager::busyReason() const
{
    if (!isBusy())
        return QString();
    return showsTr("Another device operation is running (a show written, tested or read, devices imported or a "
                   "DALI bus read); try again when it has ended")
           + QLatin1Char('.');
}

bool HardwareOutputManager::writeShow(const QList<CSADevice *> &devices, int mode, const QString &path)
{
    const QString busyText = busyReason();
    if (!busyText.isEmpty())
        return refuseShowOperation(showsTr("Write memory"),
                                   showsTr("Impossible to write the memory!") + QLatin1Char('\n') + busyText);
    // A running engine tick ends before anything else happens.
    { QTimerLocker lock(QStringLiteral("HardwareOutputManager::writeShow")); }
    const OutputManagerBusy busy(this);
    if (devices.isEmpty())
        return false;

    struct Target
    {
        const CSADevice *device;
        std::shared_ptr<ShowGroupViews> views;
    };
    struct DhcpEntry
    {
        QString name;
        Frlk_Device *hardware;
        std::shared_ptr<ShowGroupViews> views;
    };
    QMap<CSAControllerDevice *, QString> names;
    std::vector<Target> targets;
    std::vector<DhcpEntry> dhcp;
    bool clockOff = false;
    for (CSADevice *device : devices) {
        // Only controllers carry a show of their own.
        auto *controller = dynamic_cast<CSAControllerDevice *>(device);
        if (!controller || names.contains(controller))
            continue;
        auto views = std::make_shared<ShowGroupViews>(controller);
        Frlk_Device *hardware = findDevice(views->device());
        if (mode == 0 && !hardware)
            continue;
        if (hardware) {
            QDateTime deviceTime = QDateTime::currentDateTime();
            readDeviceClock(hardware, deviceTime);
            clockOff = clockOff || isClockOff(deviceTime, QDateTime::currentDateTime());
            for (int i = 0; i < controller->followerCount(); ++i) {
                auto *sub = dynamic_cast<CSADevice *>(controller->followerAt(i));
                if (!sub || sub->role() != CSADeviceInterface::SubDeviceRole)
                    continue;
                auto subViews = std::make_shared<ShowGroupViews>(sub);
                Frlk_Device *subHardware = findDevice(subViews->device());
                if (subHardware && isDhcp(subHardware))
                    dhcp.push_back({sub->name(), subHardware, subViews});
            }
        }
        names.insert(controller, hardware ? QString::fromStdString(hardware->getPathUid()) : QString());
        targets.push_back({controller, views});
    }

    if (names.isEmpty())
        return refuseShowOperation(showsTr("Write memory"),
                                   showsTr("Impossible to write the memory!\nNo target device."));

    const QString warning = showsTr("Warning");
    if (clockOff
        && QDialogMessage::question(warning, showsTr("Device clock doesn't match the system's clock")
                                                 + QStringLiteral(".\n") + showsTr("Do you want to update the device")
                                                 + QStringLiteral("?"))) {
        for (const Target &target : targets)
            syncDeviceClock(target.views->device());
        // The device views warn of clocks that are off: they read them again.
        emit updateDevices();
    }

    if (!dhcp.empty()) {
        QStringList dhcpNames;
        QVector<bool> counts;
        for (const DhcpEntry &entry : dhcp) {
            dhcpNames << entry.name;
            counts << isDhcp(entry.hardware);
        }
        const QString sentence = (dhcp.size() == 1 ? showsTr("Is seems the device %1 is set to work in DHCP")
                                                   : showsTr("Is seems the devices %1 are set to work in DHCP"))
                                     .arg(dhcpNamesText(dhcpNames, counts));
        const QString text = sentence + QStringLiteral(". ")
                             + showsTr("In order to insure the stability of your standalone project, we recommend to "
                                       "switch sub devices to a fixed IP setting")
                             + QStringLiteral(".\n") + showsTr("Do you want to apply this setting") + QStringLiteral("?");
        if (QDialogMessage::question(warning, text)) {
            for (const DhcpEntry &entry : dhcp)
                setFixedIp(entry.hardware, entry.views->device(), false);
        }
    }

    return hostObject && hostObject->writeStandAloneShow(names, mode, path);
}

Frlk_Device *HardwareOutputManager::testTargetOf(const CSADevice *device)
{
    if (!device)
        return nullptr;
    if (device->currentIdType() == OutputConfigDevice::ByNetwork)
        return findDeviceByAddress(device->address());
    return findDeviceBySerial(device->serial().toLongLong(), 1);
}

Frlk_Device *HardwareOutputManager::readTargetOf(const CSADevice *device)
{
    if (!device)
        return nullptr;
    if (device->currentIdType() == OutputConfigDevice::ByNetwork) {
        if (device->address().isEmpty())
            return findDeviceBySerial(device->serial().toLongLong(), 2);
        return findDeviceByAddress(device->address());
    }
    return findDeviceBySerial(device->serial().toLongLong(), 1);
}

bool HardwareOutputManager::testShow(CSADevice *device)
{
    const QString title = showsTr("Test memory");
    const QString cannot = showsTr("Impossible to test the memory") + QStringLiteral("!\n");
    if (!device)
        return refuseShowOperation(title, cannot + showsTr("No target device"));
    const QString busyText = busyReason();
    if (!busyText.isEmpty())
        return refuseShowOperation(title, cannot + busyText);
    const OutputManagerBusy busy(this);
    Frlk_Device *hardware = testTargetOf(device);
    if (!hardware)
        return refuseShowOperation(title, cannot + showsTr("No target device"));
    if (!hardware->isOpen())
        return refuseShowOperation(title, cannot + showsTr("Device not activated"));
    return hostObject && hostObject->testDeviceMemory(device, hardware);
}

bool HardwareOutputManager::readShow(CSADevice *device)
{
    // The reading's own words, not the memory test's.
    const QString title = showsTr("Read memory");
    const QString cannot = showsTr("Impossible to read the memory") + QStringLiteral("!\n");
    if (!device)
        return refuseShowOperation(title, cannot + showsTr("No target device") + QStringLiteral("."));
    const QString busyText = busyReason();
    if (!busyText.isEmpty())
        return refuseShowOperation(title, cannot + busyText);
    const OutputManagerBusy busy(this);
    Frlk_Device *hardware = readTargetOf(device);
    if (!hardware)
        return refuseShowOperation(title, cannot + showsTr("No target device") + QStringLiteral("."));
    return hostObject && hostObject->readDeviceProject(device, hardware);
}

void HardwareOutputManager::importDevices(bool forced)
{
    if (!hostObject)
        return;
    bool doNotDetect = false;
    bool autoConnect = false;
    {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        doNotDetect = settings.value(QStringLiteral("devices/skipAskImport"), false).toBool();
        autoConnect = settings.value(QStringLiteral("devices/autoOpenDevices"), false).toBool();
    }
    const bool open = hostObject->isDeviceWizardOpen();
    if (doNotDetect && !open && !forced)
        return;
    // Devices are not imported while a show is written, tested or read:
    // a forced call is told why, a detection waits for the next one.
    if (!open && isBusy()) {
        if (forced)
            QDialogMessage::information(showsTr("Device import"),
                                        showsTr("The devices cannot be imported now") + QStringLiteral(".\n")
                                            + busyReason());
        return;
    }
    if (open) {
        hostObject->refreshDeviceWizard();
    } else {
        const int entries = hostObject->createDeviceWizard(doNotDetect, autoConnect);
        if (entries < 0)
            return;
        if (!forced && entries == 0) {
            hostObject->discardDeviceWizard();
            return;
        }
    }
    hostObject->showDeviceWizard();
}

void HardwareOutputManager::onAskImportCheckBox(bool checked)
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("devices/skipAskImport"), checked);
}

void HardwareOutputManager::onAutoOpenCheckBox(bool checked)
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("devices/autoOpenDevices"), checked);
}
