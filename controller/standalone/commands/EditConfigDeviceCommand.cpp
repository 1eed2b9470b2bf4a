/*
 * Switches a device between two settings records, the one passed in and the one read at
 * construction, then brings its outputs into line. The constructor used fixes whether the
 * controller record or the plain device record applies, and apply() serves both redo and undo.
 */
#include "EditConfigDeviceCommand.h"

#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

EditConfigDeviceCommand::EditConfigDeviceCommand(CSAControllerDevice *controller,
                                                 const CSAControllerDeviceSettings &settings, QUndoCommand *parent,
                                                 QObject *view)
    : QKvlUndoCommand(view, parent), m_device(controller), m_controllerForm(true), m_newController(settings)
{
    setText(QtKvlWord::tr(QStringLiteral("Edit device")));
    // Taken now because the first redo overwrites these values; the command must be built before
    // the device is edited.
    if (controller)
        controller->getSettings(m_oldController);
}

EditConfigDeviceCommand::EditConfigDeviceCommand(CSADevice *device, const CSADeviceSettings &settings,
                                                 QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_device(device), m_controllerForm(false), m_newDevice(settings)
{
    setText(QtKvlWord::tr(QStringLiteral("Edit device")));
    // The qualified call runs CSADevice's own version, even for a device whose class overrides it,
    // and so matches the plain record; apply() writes it back the same way.
    if (device)
        device->CSADevice::getSettings(m_oldDevice);
}

void EditConfigDeviceCommand::apply(bool useNew)
{
    if (!m_device)
        return;
    ISAOutputRefresh *refresh = ISAOutputRefresh::current();
    // Asked before the settings change, since the edit can alter the answer and the old state is
    // needed below. Without a refresh object both answers are false and just the settings are
    // applied.
    const bool before = refresh && refresh->hasHardware(m_device);
    if (m_controllerForm) {
        if (auto *c = dynamic_cast<CSAControllerDevice *>(m_device))
            c->applySettings(useNew ? m_newController : m_oldController, true);
    } else {
        m_device->CSADevice::applySettings(useNew ? m_newDevice : m_oldDevice, true);
    }
    // The output's view of the device takes the edit (a serial number just
    // given, the active flag) before its hardware is looked for.
    if (refresh)
        refresh->configurationChanged();
    // Hardware present now updates this device's outputs; hardware present before but gone now
    // passes null for all devices; none before or after updates nothing.
    const bool after = refresh && refresh->hasHardware(m_device);
    // A device that lost its hardware rebuilds the outputs of every device.
    if (after)
        refresh->updateOutputs(m_device);
    else if (before)
        refresh->updateOutputs(nullptr);
}

void EditConfigDeviceCommand::redo()
{
    QTimerLocker lock(QStringLiteral("EditConfigDeviceCommand::redo"));
    apply(true);
    emit updateView();
    QKvlUndoCommand::redo();
}

void EditConfigDeviceCommand::undo()
{
    QTimerLocker lock(QStringLiteral("EditConfigDeviceCommand::undo"));
    apply(false);
    emit updateView();
    QKvlUndoCommand::undo();
}
