#pragma once

#include <QList>
#include <QThread>

class Frlk_Device;

// Updates the firmware of the maker's devices away from the GUI thread and
// tells the user the outcome through the output manager's showMessage.
// It calls only the output manager and the hardware-access library; its
// results reach the GUI thread by queued signals. Deletes itself once
// finished (no caller keeps it), and must never be waited for from the GUI
// thread: the manager refreshes its device lists there during the update.
class QThreadDeviceFirmwareUpdate : public QThread
{
    Q_OBJECT

public:
    // Every device the output manager has detected at construction time.
    QThreadDeviceFirmwareUpdate();
    explicit QThreadDeviceFirmwareUpdate(Frlk_Device *device);

    const QList<Frlk_Device *> &devices() const { return m_devices; }

    // The user's message for these result lines (empty: nothing to report).
    static void resultMessage(const QStringList &lines, bool allSucceeded, QString &title, QString &text);

signals:
    void updateFinished();

protected:
    void run() override;

private:
    // Waits for the running detection; a failure is told to the user.
    bool waitForDetection();

    QList<Frlk_Device *> m_devices;
};
