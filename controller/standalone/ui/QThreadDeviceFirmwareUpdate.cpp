/*
 * Runs one firmware update as a worker thread over a device list fixed at construction. run()
 * waits for the current detection, switches enumeration off for the update, switches it on again,
 * starts a new detection and then reports one result message. Messages go out through the output
 * manager's showMessage signal, and updateFinished is emitted last on every path through run().
 * Objects have to be created with new, because they delete themselves once the thread has
 * finished.
 */
#include "QThreadDeviceFirmwareUpdate.h"

#include "HardwareOutputManager.h"
#include "QtKvlWord.h"

#include "Frlk_Ferrolink.h"

#include <QDebug>

// The list is taken on the creating thread, before start(); devices detected later are not added.
// Without a manager it stays empty.
QThreadDeviceFirmwareUpdate::QThreadDeviceFirmwareUpdate()
{
    if (HardwareOutputManager *manager = HardwareOutputManager::instance())
        m_devices = manager->connectedDeviceList();
    // The thread object belongs to the thread that created it, so the deletion is carried out by
    // that thread's event loop and not by the worker.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

QThreadDeviceFirmwareUpdate::QThreadDeviceFirmwareUpdate(Frlk_Device *device)
{
    // A null device leaves the list empty instead of storing a null entry.
    if (device)
        m_devices << device;
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

// Success without lines means nothing had to be updated; success with lines gives a general text
// and does not show them. On failure all lines are listed, so "A" and "B" become "- A" and "- B"
// on separate lines.
void QThreadDeviceFirmwareUpdate::resultMessage(const QStringList &lines, bool allSucceeded, QString &title,
                                                QString &text)
{
    if (allSucceeded) {
        title = QtKvlWord::tr(QStringLiteral("Success"));
        text = lines.isEmpty() ? QtKvlWord::tr(QStringLiteral("No update needed: every device is up to date."))
                               : QtKvlWord::tr(QStringLiteral("Firmware updated successfully."));
        return;
    }
    QString list;
    for (int i = 0; i < lines.size(); ++i)
        list += (i == 0 ? QStringLiteral("- %1") : QStringLiteral("\n- %1")).arg(lines.at(i));
    title = QtKvlWord::tr(QStringLiteral("Error"));
    text = QtKvlWord::tr(QStringLiteral("Could not update device firmware:")) +
           QStringLiteral("\n\n%1\n\n").arg(list) +
           QtKvlWord::tr(QStringLiteral("Please try the update again with the separate device-management tool."));
}

// Blocks the calling thread until the library's wait returns. Without a manager, a failure reaches
// the debug log alone.
bool QThreadDeviceFirmwareUpdate::waitForDetection()
{
    if (libFrw().enumerateAssyncWaitFor())
        return true;
    const QString description = QString::fromStdString(libFrw().getLastErrorDescription());
    const int code = int(libFrw().getLastError());
    qDebug() << "Firmware update: device detection failed:" << description << code;
    if (HardwareOutputManager *manager = HardwareOutputManager::instance()) {
        emit manager->showMessage(QtKvlWord::tr(QStringLiteral("Error")),
                                  QtKvlWord::tr(QStringLiteral("The device detection failed: %1 (%2)."))
                                      .arg(description)
                                      .arg(code));
    }
    return false;
}

void QThreadDeviceFirmwareUpdate::run()
{
    HardwareOutputManager *manager = HardwareOutputManager::instance();
    // A failed wait has already told the user, so this path just signals the end. The null test
    // comes first, so no wait starts without a manager.
    if (!manager || !waitForDetection()) {
        emit updateFinished();
        return;
    }
    manager->setEnumerationEnabled(false, false);
    bool allSucceeded = true;
    QStringList lines = manager->updateFirmwares(m_devices, allSucceeded);
    // Switched on again on every path, so that restarted devices come back.
    manager->setEnumerationEnabled(true, false);
    if (manager->startEnumeration()) {
        // The result is not needed: a failure is reported inside, and the update's own message
        // follows in either case. The user can therefore get two messages.
        waitForDetection();
    } else {
        emit manager->showMessage(QtKvlWord::tr(QStringLiteral("Error")),
                                  QtKvlWord::tr(QStringLiteral("The device detection could not be started: %1."))
                                      .arg(QString::fromStdString(libFrw().getLastErrorDescription())));
    }
    // Results already collected are always told, even when the detection
    // afterwards failed.
    QString title;
    QString text;
    resultMessage(lines, allSucceeded, title, text);
    emit manager->showMessage(title, text);
    emit updateFinished();
}
