/*
 * Answers the bus dialog from the output manager's list of connected devices, which is read anew
 * on each call, so an index holds only while that list stays unchanged. A reading is checked step
 * by step and then handed to the manager; its outcome arrives later through daliBusRefreshed, not
 * through the return value. The manager is held by a QPointer: once it is destroyed there are no
 * devices and every reading is refused.
 */
#include "PatchDaliBusAccess.h"

#include "Frlk_DaliInterface.h"
#include "Frlk_Device.h"
#include "HardwareOutputManager.h"
#include "QBorderlessMessageBox.h"
#include "QKvlApplication.h"
#include "QtKvlWord.h"

#include <QMetaObject>

PatchDaliBusAccess::PatchDaliBusAccess(HardwareOutputManager *manager, QObject *parent)
    : QDaliBusAccess(parent)
    , m_manager(manager)
{
    if (manager)
        connect(manager, &HardwareOutputManager::daliBusRefreshed, this, &QDaliBusAccess::daliBusRefreshed);
}

int PatchDaliBusAccess::deviceCount() const
{
    return m_manager ? m_manager->connectedDeviceList().size() : 0;
}

QDaliBusAccess::Device PatchDaliBusAccess::deviceAt(int index) const
{
    Device device;
    // A bad index or a null entry gives a default Device, not an error.
    if (!m_manager || index < 0 || index >= m_manager->connectedDeviceList().size())
        return device;
    Frlk_Device *hardware = m_manager->connectedDeviceList().at(index);
    if (!hardware)
        return device;
    device.name = QString::fromStdString(hardware->getName().toUtf8());
    const QString uid = QString::fromStdString(hardware->getPathUid());
    // Takes the part after the last colon: "x:y:42" gives "42", and a path without a colon is
    // taken whole.
    device.serial = uid.section(QLatin1Char(':'), -1);
    device.active = hardware->isOpen();
    if (Frlk_DaliInterface *dali = m_manager->daliInterface(hardware)) {
        // Lines are numbered from 0, the range startReading accepts for its universe argument.
        for (int line = 0; line < dali->getDaliUniverseCount(); ++line)
            device.universes.append(qMakePair(4, line));
    }
    return device;
}

QDaliBusAccess::ReadStart PatchDaliBusAccess::startReading(int device, int universe, int targetBus)
{
    if (!m_manager || device < 0 || device >= m_manager->connectedDeviceList().size())
        return DeviceNotOpen;
    Frlk_Device *hardware = m_manager->connectedDeviceList().at(device);
    if (!hardware || !hardware->isOpen())
        return DeviceNotOpen;
    Frlk_DaliInterface *dali = m_manager->daliInterface(hardware);
    if (!dali)
        return NoDaliInterface;
    // With two lines, 0 and 1 pass and 2 is answered with LineMissing.
    if (universe < 0 || universe >= dali->getDaliUniverseCount())
        return LineMissing;
    // The manager reads the line on a worker and answers with
    // daliBusRefreshed (queued to this thread).
    if (!m_manager->refreshDaliBusAsync(hardware, universe, qMax(0, targetBus)))
        return NoDaliInterface;
    return ReadStarted;
}

void PatchDaliBusAccess::showMessage(const QString &title, const QString &text)
{
    // Goes out as the manager's signal, so without a manager the text is dropped; showInformation
    // opens its box itself and does not depend on one.
    if (m_manager)
        emit m_manager->showMessage(title, text);
}

void PatchDaliBusAccess::showInformation(const QString &title, const QString &text)
{
    QBorderlessMessageBox::showInformation(QKvlApplication::mainWindow(), title, text, QDialogButtonBox::Ok,
                                           QDialogButtonBox::Ok);
}
