#pragma once

#include "QWidgetProperties.h"

#include <QList>
#include <QPointer>

#include <functional>

class CSAControllerDevice;
class CSADevice;
class CSADeviceInterface;
class CSATrigger;
class QClearableButton;
class QDialog;
class QImageButton;
class QKvlComboBox;
class QKvlIntEdit;
class QKvlUndoCommand;
class QLineEdit;
class QPushButton;
class QTabBar;
class QWidgetPropertiesListItem;
class QWidgetPropertiesView;

// The panel of a stand-alone controller or network node: its identity and
// addressing (name, model, product, USB serial or IP address, open state),
// the connected hardware's memory and firmware with a firmware update, and
// the controller's stand-alone options, on the tabs "General" and
// "Advanced". A row shows only for the models that support it. Each edit is
// one undo step; addresses and serial numbers the hardware refuses, or that
// another device of the configuration uses, are told and change nothing.
class QWidgetPropertiesDevice : public QWidgetProperties
{
    Q_OBJECT
public:
    QWidgetPropertiesDevice(CSADeviceInterface *device, QWidgetPropertiesView *dock, int tab);
    ~QWidgetPropertiesDevice() override;

    // The rows, in the order they are added.
    enum Row { NameRow, TypeRow, ProductRow, ConnectionRow, SerialRow, AddressRow, StoreRow, ActiveRow, ProjectRow,
               MemoryRow, FirmwareRow, TriggersRow, VariablesRow, PriorityRow, RgbwRow, ZoneMergeRow, SyncRow,
               PortRefreshRow, EDmxRefreshRow, KeypadRow, StartSceneRow, RowCount };

    CSADeviceInterface *shownObject() const { return m_device; }
    int currentTab() const { return m_tab; }
    QTabBar *tabBar() const { return m_tabBar; }
    QWidgetPropertiesListItem *row(Row which) const { return m_rows[which]; }
    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *typeEdit() const { return m_type; }
    QLineEdit *productEdit() const { return m_product; }
    QKvlComboBox *connectionCombo() const { return m_connection; }
    QClearableButton *serialButton() const { return m_serial; }
    QClearableButton *addressButton() const { return m_address; }
    QPushButton *storeButton() const { return m_store; }
    QImageButton *activeButton() const { return m_active; }
    QLineEdit *projectEdit() const { return m_project; }
    QLineEdit *memoryEdit() const { return m_memory; }
    QLineEdit *firmwareEdit() const { return m_firmware; }
    QImageButton *firmwareButton() const { return m_firmwareButton; }
    QClearableButton *triggersButton() const { return m_triggers; }
    QClearableButton *variablesButton() const { return m_variables; }
    QImageButton *priorityLock() const { return m_priorityLock; }
    QKvlComboBox *priorityCombo() const { return m_priority; }
    QKvlComboBox *rgbwCombo() const { return m_rgbw; }
    QKvlComboBox *zoneMergeCombo() const { return m_zoneMerge; }
    QImageButton *syncButton() const { return m_sync; }
    QKvlIntEdit *portRefreshEdit() const { return m_portRefresh; }
    QKvlIntEdit *eDmxRefreshEdit() const { return m_eDmxRefresh; }
    QKvlComboBox *keypadCombo() const { return m_keypad; }
    QKvlComboBox *startSceneCombo() const { return m_startScene; }
    // The count of the trigger rules the scene entries generate, as this
    // refresh made them.
    int generatedTriggerCount() const { return m_generated.size(); }

    // The memory text of a file manager's size in bytes ("%1 KB", "%1 MB").
    static QString memoryText(quint64 bytes);

    // Opens the controller's trigger rule editor; the application must set
    // it (a Debug build stops at a Triggers click without one).
    using TriggerDialogOpener = std::function<void(CSAControllerDevice *controller, QWidget *parent)>;
    static void setTriggerDialogOpener(TriggerDialogOpener opener);
    // Asks for a serial number (by default the serial dialog); false cancels.
    using SerialChooser = std::function<bool(int initial, int &chosen)>;
    void setSerialChooser(SerialChooser chooser) { m_serialChooser = std::move(chooser); }
    // Asks for an "address/mask" text (by default the IP dialog); false cancels.
    using AddressChooser = std::function<bool(const QString &current, QString &chosen)>;
    void setAddressChooser(AddressChooser chooser) { m_addressChooser = std::move(chooser); }

    QString title() const override { return QStringLiteral("Device"); }
    void disconnectEditors() override;
    void updateProperties() override;
    bool isEmpty() const override { return !m_device; }

public slots:
    void onTabChanged(int index);
    void onNameEdited();
    void onProjectEdited();
    void onActiveStateEdited();
    void onSyncStateEdited();
    void onIDTypeChanged(int index);
    void onIPMaskClicked();
    void onIPMaskClickedClear();
    void onSerialClicked();
    void onSerialClickedClear();
    void onStoreSettingsClicked();
    void onTriggerButtonClicked();
    void onVariableButtonClicked();
    void onZoneMergeTypeChanged(int index);
    void onKeypadModeChanged(int index);
    void onPortRefreshTimeChanged(int msecs);
    void oneDMXRefreshTimeChanged(int msecs);
    void onScenePriorityTypeChanged(int index);
    void onRGBWModeChanged(int index);
    void onStartSceneTypeChanged(int index);
    void onFirmwareUpdateClicked();
    void onFirmwareUpdateFinished();
    void onPriorityLockButtonClicked();

private:
    void connectEditors();
    // False (and the device forgotten) when the device left its configuration.
    bool checkDevice();
    CSADevice *device() const;
    CSAControllerDevice *controller() const;
    void clearGenerated();
    void updateVisibility();
    void updateStateValues();
    void updateGeneralValues();
    void updateControllerValues();
    QObject *commandView() const;
    void push(QKvlUndoCommand *command, const QList<QObject *> &views = {}, bool blockSignals = false);
    void pushController(const std::function<void(struct CSAControllerDeviceSettings &)> &change, QObject *view);
    // Applies an address ("" clears it) or a serial (-1 clears it) as the
    // hardware output manager checks it; false with the message told.
    bool assignAddress(const QString &text, bool thenUsb = false);
    bool assignSerial(qint64 serial);
    void switchIdType(int index);
    void tell(const QString &title, const QString &text);
    void showLockState();
    QLineEdit *makeLineEdit(bool readOnly);
    QClearableButton *makeClearable();
    QKvlComboBox *makeCombo();

    QWidgetPropertiesView *m_dock;
    int m_tab;
    CSADeviceInterface *m_device;
    bool m_isController = false;
    QList<CSATrigger *> m_generated;
    QString m_projectPlaceholder;
    QTabBar *m_tabBar = nullptr;
    QWidgetPropertiesListItem *m_rows[RowCount] = {};
    QLineEdit *m_name = nullptr;
    QLineEdit *m_type = nullptr;
    QLineEdit *m_product = nullptr;
    QKvlComboBox *m_connection = nullptr;
    QClearableButton *m_serial = nullptr;
    QClearableButton *m_address = nullptr;
    QPushButton *m_store = nullptr;
    QImageButton *m_active = nullptr;
    QLineEdit *m_project = nullptr;
    QLineEdit *m_memory = nullptr;
    QLineEdit *m_firmware = nullptr;
    QImageButton *m_firmwareButton = nullptr;
    QClearableButton *m_triggers = nullptr;
    QClearableButton *m_variables = nullptr;
    QImageButton *m_priorityLock = nullptr;
    QKvlComboBox *m_priority = nullptr;
    QKvlComboBox *m_rgbw = nullptr;
    QKvlComboBox *m_zoneMerge = nullptr;
    QImageButton *m_sync = nullptr;
    QKvlIntEdit *m_portRefresh = nullptr;
    QKvlIntEdit *m_eDmxRefresh = nullptr;
    QKvlComboBox *m_keypad = nullptr;
    QKvlComboBox *m_startScene = nullptr;
    bool m_updating = false;
    SerialChooser m_serialChooser;
    AddressChooser m_addressChooser;
};
