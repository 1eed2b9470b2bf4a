#pragma once

#include "QDialogBorderless.h"

#include <QList>
#include <QMutex>

class CSAConfig;
class CSAControllerDevice;
class CSADevice;
class Frlk_Device;
class QButtonCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTabBar;
class QTimer;
class QVBoxLayout;
class QWidgetDeviceWizardItem;

// The dialog through which the user connects the hardware: one column of
// cards for the project's stand-alone devices and the detected devices that
// belong to none. Every change to the project goes through undo commands.
// At most one wizard exists; instance() reads it under a process-wide mutex.
// Made by create() it deletes itself when it closes; made by the constructor
// it never does.
class QDialogDeviceWizard : public QDialogBorderless
{
    Q_OBJECT

public:
    explicit QDialogDeviceWizard(QWidget *parent = nullptr);
    ~QDialogDeviceWizard() override;
    // On the heap, deleted when it closes.
    static QDialogDeviceWizard *create(QWidget *parent = nullptr);

    static QDialogDeviceWizard *instance();

    void updateDeviceItems();
    void setDoNotDetectChecked(bool checked);
    void setAutoConnectChecked(bool checked);

    // For tests and the opener.
    const QList<CSADevice *> &shownDevices() const { return m_shown; }
    const QList<QWidgetDeviceWizardItem *> &items() const { return m_items; }
    QPushButton *refreshButton() const { return m_refresh; }
    QPushButton *updateButton() const { return m_update; }
    QPushButton *connectAllButton() const { return m_connectAll; }
    QPushButton *disconnectAllButton() const { return m_disconnectAll; }
    QPushButton *addManualButton() const { return m_addManual; }
    QTabBar *tabBar() const { return m_tabBar; }
    bool isShowingProgress() const;
    // Runs the "Add device manually" flow with given values (the dialog's).
    void addManualDevice(const QString &addressText, int port, const QString &password);

signals:
    void askImportChecked(bool checked);
    void autoOpenChecked(bool checked);

public slots:
    void onAddVPNDeviceClicked();
    void onConnectAllClicked();
    void onDisconnectAllClicked();
    void onRefreshClicked();
    void onUpdateClicked();
    void onTabChanged(int index);
    void onFirmwareUpdateFinished();
    void onProgressBarUpdateTimerTimeOut();
    void onRequestAttach(CSADevice *device, CSAControllerDevice *controller);
    void onRequestConnect(CSADevice *device, int bus);
    void onRequestDisconnect(CSADevice *device);
    void onRequestImport(CSADevice *device);
    void onRequestMatch(CSADevice *device, CSAControllerDevice *controller);
    void onRequestRemove(CSADevice *device);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuildDeviceList();
    void showProgress(bool busy, const QString &text);
    void setButtonsEnabled(bool enabled);
    void setItemsEnabled(bool enabled);
    CSADevice *connectDevice(CSADevice *device, int bus);
    void disconnectDevice(CSADevice *device);
    // Hands the hardware of a temporary device to the project.
    // The configuration the wizard shows and imports into: the current one.
    static CSAConfig *shownConfig();
    CSADevice *importHardware(CSADevice *temporary, bool active);
    CSADevice *temporaryDeviceFor(const QList<Frlk_Device *> &group);

    QList<CSADevice *> m_shown;
    QList<CSADevice *> m_owned;
    QList<Frlk_Device *> m_matched;
    int m_currentTab = 0;
    QTabBar *m_tabBar = nullptr;
    QPushButton *m_addManual = nullptr;
    QPushButton *m_connectAll = nullptr;
    QPushButton *m_disconnectAll = nullptr;
    QPushButton *m_refresh = nullptr;
    QPushButton *m_update = nullptr;
    QWidget *m_progress = nullptr;
    QLabel *m_progressLabel = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QTimer *m_timer = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_itemLayout = nullptr;
    QList<QWidgetDeviceWizardItem *> m_items;
    QButtonCheckBox *m_doNotDetect = nullptr;
    QButtonCheckBox *m_autoConnect = nullptr;
};
