/*
 * Shows one stand-alone device on two tabs and turns edits of it into undo commands or hardware
 * actions. updateProperties is the hub: it checks that the device still exists, regenerates the
 * scene triggers, picks the visible rows and fills them, with the editors disconnected meanwhile.
 * Slots check the device, compare the new value with the stored one, push a command built from a
 * full copy of the settings and refresh. Controllers have more rows than other devices, so code
 * for those rows first asks controller(), which is null for the rest.
 */
#include "QWidgetPropertiesDevice.h"

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSATrigger.h"
#include "CShow.h"
#include "DevicePanelHardware.h"
#include "EditConfigDeviceCommand.h"
#include "EditConfigDevicePageCommand.h"
#include "KvlHook.h"
#include "KvlUndoStack.h"
#include "QBorderlessMessageBox.h"
#include "QClearableButton.h"
#include "QDialogDeviceWizard.h"
#include "QDialogSerial.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QKvlStyle.h"
#include "QThreadDeviceFirmwareUpdate.h"
#include "QTrovaPro2MainWindow.h"
#include "QWidgetPropertiesListItem.h"
#include "QWidgetPropertiesView.h"
#include "QtKvlIPChoiceWidget.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlVariableListDialog.h"
#include "QtKvlWord.h"
#include "StandAlonePanelKit.h"
#include "StandAlonePanelLookup.h"
#include "sStandAloneModelInfo.h"

#include <QDebug>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// The program installs it at start and takes it away at exit: a Triggers
// button that opens nothing is a wiring fault.
KvlHook<void(CSAControllerDevice *, QWidget *)> &triggerDialogOpener()
{
    // Built on first use, so the hook exists even if it is set during start-up. The reference lets
    // setTriggerDialogOpener assign to the same object that onTriggerButtonClicked calls.
    static KvlHook<void(CSAControllerDevice *, QWidget *)> opener("QWidgetPropertiesDevice::triggerDialogOpener");
    return opener;
}

// The tab of each row: 0 "General", 1 "Advanced".
constexpr int rowTabs[QWidgetPropertiesDevice::RowCount] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1,
                                                            0, 0, 1, 1, 0, 1, 1, 1, 1, 0};

} // namespace

void QWidgetPropertiesDevice::setTriggerDialogOpener(TriggerDialogOpener opener)
{
    triggerDialogOpener() = std::move(opener);
}

// Units are decimal and fractions are cut off. The switch lies just above 10000 KB: 10000999 bytes
// read "10000 KB", 10001000 bytes read "10 MB", and 999 bytes read "0 KB".
QString QWidgetPropertiesDevice::memoryText(quint64 bytes)
{
    if (bytes < 10001000ULL)
        return QStringLiteral("%1 %2").arg(bytes / 1000).arg(StandAlonePanelKit::tr("KB"));
    return QStringLiteral("%1 %2").arg(bytes / 1000000).arg(StandAlonePanelKit::tr("MB"));
}

// A tab other than 1 is taken as 0, so m_tab is a valid tab index from the start.
QWidgetPropertiesDevice::QWidgetPropertiesDevice(CSADeviceInterface *device, QWidgetPropertiesView *dock, int tab)
    : QWidgetProperties(dock)
    , m_dock(dock)
    , m_tab(tab == 1 ? 1 : 0)
    , m_device(device)
{
    // Refuses a null device, a touch device, one that is not a CSADevice and one outside the
    // configuration. The cast test is what lets device() use a static_cast later. After a refusal
    // the editors stay null, and m_name tells the other methods so.
    if (!device || device->role() == CSADeviceInterface::TouchRole || !dynamic_cast<CSADevice *>(device)
        || !StandAlonePanelLookup::containsDevice(device)) {
        qDebug() << "QWidgetPropertiesDevice initialized with NULL device !";
        m_device = nullptr;
        return;
    }
    // Kept for the life of the panel; controller() relies on this flag before it casts.
    m_isController = device->role() == CSADeviceInterface::ControllerRole;
    if (CShow *show = currentShow()) {
        const QString file = QFileInfo(show->getFileName()).fileName();
        // Keeps the file name up to its first dot: "tour.v2.show" gives "tour". Without a show or
        // a file name it stays empty, and updateControllerValues then offers "default" as the
        // placeholder.
        m_projectPlaceholder = file.section(QLatin1Char('.'), 0, 0);
    }

    m_tabBar = new QTabBar(this);
    m_tabBar->setDrawBase(false);
    m_tabBar->setExpanding(false);
    m_tabBar->addTab(StandAlonePanelKit::tr("General"));
    m_tabBar->setTabData(0, 0);
    m_tabBar->addTab(StandAlonePanelKit::tr("Advanced"));
    m_tabBar->setTabData(1, 1);
    // Connected after both tabs were added, because adding the first tab selects it and would
    // overwrite m_tab with 0. This link is not part of connectEditors, so disconnectEditors leaves
    // it in place.
    connect(m_tabBar, &QTabBar::currentChanged, this, &QWidgetPropertiesDevice::onTabChanged);
    // Puts the tab bar above the rows that addItem appends.
    if (auto *own = qobject_cast<QVBoxLayout *>(layout()))
        own->insertWidget(0, m_tabBar);

    m_name = makeLineEdit(false);
    m_rows[NameRow] = addItem(StandAlonePanelKit::tr("Name"), m_name);
    m_type = makeLineEdit(true);
    m_rows[TypeRow] = addItem(StandAlonePanelKit::tr("Type"), m_type);
    m_product = makeLineEdit(true);
    m_rows[ProductRow] = addItem(StandAlonePanelKit::tr("Product"), m_product);
    // The row number is the stored id type, 0 for USB and 1 for IP address, and onIDTypeChanged
    // passes it on unchanged. The order of these two items must not change.
    m_connection = makeCombo();
    m_connection->addItem(StandAlonePanelKit::tr("USB"));
    m_connection->addItem(StandAlonePanelKit::tr("IP address"));
    m_rows[ConnectionRow] = addItem(StandAlonePanelKit::tr("Connection"), m_connection);
    m_rows[ConnectionRow]->setItemStyle(1);
    m_serial = makeClearable();
    m_rows[SerialRow] = addItem(StandAlonePanelKit::tr("Serial"), m_serial);
    m_rows[SerialRow]->setItemStyle(2);
    m_address = makeClearable();
    m_rows[AddressRow] = addItem(StandAlonePanelKit::tr("IP Address"), m_address);
    m_rows[AddressRow]->setItemStyle(3);
    m_store = new QPushButton(StandAlonePanelKit::tr("Store settings"), this);
    m_store->setObjectName(QStringLiteral("StandardButton"));
    m_store->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_rows[StoreRow] = addItem(StandAlonePanelKit::tr("Store fixed IP settings"), m_store);
    m_rows[StoreRow]->setItemStyle(1);
    m_active = StandAlonePanelKit::checkButton(this);
    m_rows[ActiveRow] = addItem(StandAlonePanelKit::tr("Active"), m_active);
    m_rows[ActiveRow]->setInfo(
        StandAlonePanelKit::tr("Tick this box to open the device") + QStringLiteral(".\n")
        + StandAlonePanelKit::tr("The device must be opened by the software before writing the project into the memory")
        + QStringLiteral("."));
    m_project = makeLineEdit(false);
    m_rows[ProjectRow] = addItem(StandAlonePanelKit::tr("Project name"), m_project);
    m_rows[ProjectRow]->setInfo(
        StandAlonePanelKit::tr("Project name which will be store into the device's memory") + QStringLiteral(".\n")
        + StandAlonePanelKit::tr("For some devices, it can be used to retrieve your project easily on your cloud account")
        + QStringLiteral("."));
    m_memory = makeLineEdit(true);
    m_rows[MemoryRow] = addItem(StandAlonePanelKit::tr("Memory"), m_memory);
    m_rows[MemoryRow]->setInfo(StandAlonePanelKit::tr("Memory space available on your device") + QStringLiteral("."));

    // Version text and update button share one container and so one row.
    auto *firmware = new QWidget(this);
    auto *firmwareLayout = new QHBoxLayout(firmware);
    firmwareLayout->setContentsMargins(0, 0, 0, 0);
    firmwareLayout->setSpacing(int(QKvlStyle::scaledValue(10)));
    m_firmware = new QLineEdit(firmware);
    m_firmware->setReadOnly(true);
    firmwareLayout->addWidget(m_firmware, 1);
    m_firmwareButton = new QImageButton(142, firmware, false);
    m_firmwareButton->setCheckable(false);
    firmwareLayout->addWidget(m_firmwareButton);
    m_rows[FirmwareRow] = addItem(StandAlonePanelKit::tr("Firmware"), firmware);
    m_rows[FirmwareRow]->setInfo(
        StandAlonePanelKit::tr("This is the version of the firmware currently installed on your device") + QStringLiteral(".\n")
        + StandAlonePanelKit::tr("Whenever a new version is available, it is recommenced to launch the update process by clicking on "
                "the arrowed icon on the right")
        + QStringLiteral("."));

    m_triggers = makeClearable();
    m_rows[TriggersRow] = addItem(StandAlonePanelKit::tr("Triggers"), m_triggers);
    m_rows[TriggersRow]->setInfo(StandAlonePanelKit::tr("Set T-C-A (Trigger-Condition-Action) triggers") + QStringLiteral("."));
    m_variables = makeClearable();
    m_rows[VariablesRow] = addItem(StandAlonePanelKit::tr("Variables"), m_variables);
    m_rows[VariablesRow]->setInfo(StandAlonePanelKit::tr("Create and assign variables for your triggers and controller")
                                  + QStringLiteral("."));

    auto *priority = new QWidget(this);
    auto *priorityLayout = new QHBoxLayout(priority);
    priorityLayout->setContentsMargins(0, 0, 0, 0);
    priorityLayout->setSpacing(int(QKvlStyle::scaledValue(5)));
    m_priorityLock = new QImageButton(90, 65, priority, false);
    m_priorityLock->setCheckable(true);
    // Starts locked. While the lock is checked, updateStateValues keeps the priority list
    // disabled, so a change of priority needs a click on the lock first.
    m_priorityLock->setChecked(true);
    m_priorityLock->setToolTip((StandAlonePanelKit::tr("Warning") + QStringLiteral(": ") + StandAlonePanelKit::tr("This is a critical property")
                                + QStringLiteral(". ") + StandAlonePanelKit::tr("Be sure to understand how it works before using it")
                                + QStringLiteral("."))
                                   .toUpper());
    priorityLayout->addWidget(m_priorityLock, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // Can run before the priority list exists, as it touches the lock button alone.
    showLockState();
    m_priority = makeCombo();
    // makeCombo gives the list the panel as parent; here it moves into the container it shares
    // with the lock.
    m_priority->setParent(priority);
    // The number in brackets is part of the text. What gets stored is the item data, 0, 1 or 2.
    // Rows and data must keep the same order, because updateStateValues selects the row by the
    // stored value.
    m_priority->addItem(StandAlonePanelKit::tr("Default") + QStringLiteral(" (100)"), 0);
    m_priority->addItem(StandAlonePanelKit::tr("Trigger takes priority") + QStringLiteral(" (0)"), 1);
    m_priority->addItem(StandAlonePanelKit::tr("User takes priority") + QStringLiteral(" (255)"), 2);
    // The long priority texts must not widen the panel past a narrow dock.
    m_priority->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_priority->setMinimumContentsLength(6);
    priorityLayout->addWidget(m_priority, 1);
    m_rows[PriorityRow] = addItem(StandAlonePanelKit::tr("Scene button priority"), priority);
    m_rows[PriorityRow]->setInfo(
        StandAlonePanelKit::tr("Set a priority to the scenes triggered via the physical buttons on your device") + QStringLiteral(".\n")
        + StandAlonePanelKit::tr("Default") + QStringLiteral(": ")
        + StandAlonePanelKit::tr("Button triggers will have the same priority as any other trigger") + QStringLiteral(".\n")
        + StandAlonePanelKit::tr("Trigger takes priority") + QStringLiteral(": ")
        + StandAlonePanelKit::tr("Button triggers will always have a lower priority than any other trigger") + QStringLiteral(".\n")
        + StandAlonePanelKit::tr("User takes priority") + QStringLiteral(": ")
        + StandAlonePanelKit::tr("Button triggers will always have a higher priority than any other trigger") + QStringLiteral(".\n")
        + StandAlonePanelKit::tr("Warning").toUpper() + QStringLiteral(": ")
        + StandAlonePanelKit::tr("By using this last option, you understand that only the device buttons will be able to switch "
                "between scenes while the device is running in standalone mode")
        + QStringLiteral("."));

    m_rgbw = makeCombo();
    // Here too the data equals the row number, and updateStateValues relies on that when it
    // selects the stored mode.
    m_rgbw->addItem(StandAlonePanelKit::tr("Optimize color quality"), 0);
    m_rgbw->addItem(StandAlonePanelKit::tr("Optimize lumen output"), 1);
    m_rgbw->addItem(StandAlonePanelKit::tr("Default"), 2);
    m_rows[RgbwRow] = addItem(StandAlonePanelKit::tr("RGBW Mode"), m_rgbw);
    m_rows[RgbwRow]->setInfo(
        StandAlonePanelKit::tr("Color mixing optimization mode") + QStringLiteral(".\n")
        + StandAlonePanelKit::tr("Determine a preferred algorithm for RGB and W color values computing in Standalone")
        + QStringLiteral(".\n") + StandAlonePanelKit::tr("Default") + QStringLiteral(": ")
        + StandAlonePanelKit::tr("No special calculations, only use RGB color values") + QStringLiteral(".\n")
        + StandAlonePanelKit::tr("Optimize color quality") + QStringLiteral(": ")
        + StandAlonePanelKit::tr("Color values will be calculated to optimize color quality") + QStringLiteral(".\n")
        + StandAlonePanelKit::tr("Optimize lumen output") + QStringLiteral(": ")
        + StandAlonePanelKit::tr("Color values will be calculated to optimize lumen output") + QStringLiteral("."));

    // Stays empty here: updateControllerValues fills it with the merge types the device's model
    // offers.
    m_zoneMerge = makeCombo();
    m_rows[ZoneMergeRow] = addItem(StandAlonePanelKit::tr("Zone merge"), m_zoneMerge);
    m_rows[ZoneMergeRow]->setInfo(
        StandAlonePanelKit::tr("Control how zones affect each other") + QStringLiteral(".\n")
        + StandAlonePanelKit::tr("When using the Global zone and a custom zone in the same project, it is possible to trigger 2 scenes "
                "in different zones which control the same fixture(s)")
        + QStringLiteral(".\n") + StandAlonePanelKit::manualHint());
    m_sync = StandAlonePanelKit::checkButton(this);
    m_rows[SyncRow] = addItem(StandAlonePanelKit::tr("Scene synchronization"), m_sync);
    m_portRefresh = new QKvlIntEdit(this);
    // The same limits as in onPortRefreshTimeChanged; the two have to change together.
    m_portRefresh->setRange(40, 3000);
    m_rows[PortRefreshRow] = addItem(StandAlonePanelKit::tr("Port sensitivity"), m_portRefresh);
    m_rows[PortRefreshRow]->setInfo(
        StandAlonePanelKit::tr("Port refresh rate") + QStringLiteral(".\n")
        + StandAlonePanelKit::tr("Changes how often the controller checks for behavior on the Dry Contact Ports on your device in "
                "milliseconds")
        + QStringLiteral(".\n") + StandAlonePanelKit::manualHint());
    m_eDmxRefresh = new QKvlIntEdit(this);
    // The same limits as in oneDMXRefreshTimeChanged; the two have to change together.
    m_eDmxRefresh->setRange(40, 3000);
    m_rows[EDmxRefreshRow] = addItem(StandAlonePanelKit::tr("eDMX refresh time"), m_eDmxRefresh);
    m_rows[EDmxRefreshRow]->setInfo(
        StandAlonePanelKit::tr("eDMX refresh rate") + QStringLiteral(".\n")
        + StandAlonePanelKit::tr("Adjust how many DMX frames per second your controller sends via ArtNet") + QStringLiteral(".\n")
        + StandAlonePanelKit::manualHint());
    // Its items are added in updateStateValues, when the Advanced tab is shown.
    m_keypad = makeCombo();
    m_rows[KeypadRow] = addItem(StandAlonePanelKit::tr("Keypad mode"), m_keypad);
    m_rows[KeypadRow]->setInfo(
        StandAlonePanelKit::tr("Use the keypad buttons as scene buttons, a trigger method with TCA triggers or disable the keypad "
              "entirely")
        + QStringLiteral(".\n") + StandAlonePanelKit::manualHint());
    // Its items are added in updateControllerValues, as the choices depend on the model.
    m_startScene = makeCombo();
    m_startScene->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_rows[StartSceneRow] = addItem(StandAlonePanelKit::tr("Starting scene"), m_startScene);

    m_triggers->setTexts(QString(), StandAlonePanelKit::tr("None set"));
    m_variables->setTexts(QString(), StandAlonePanelKit::tr("None set"));
    m_serial->setTexts(QString(), StandAlonePanelKit::tr("None set"));
    m_address->setTexts(QString(), StandAlonePanelKit::tr("None set"));
    // This must stay after the last editor was created. The connecting and filling code tests
    // m_name alone and then uses the other editors without a test.
    connectEditors();
    updateProperties();
}

QWidgetPropertiesDevice::~QWidgetPropertiesDevice()
{
    // The generated triggers belong to this panel, and nothing else here would free the last list.
    clearGenerated();
}

QLineEdit *QWidgetPropertiesDevice::makeLineEdit(bool readOnly)
{
    auto *edit = new QLineEdit(this);
    edit->setReadOnly(readOnly);
    edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    return edit;
}

QClearableButton *QWidgetPropertiesDevice::makeClearable()
{
    auto *button = new QClearableButton(this);
    button->setTexts(QString(), StandAlonePanelKit::tr("None set"));
    return button;
}

QKvlComboBox *QWidgetPropertiesDevice::makeCombo()
{
    return new QKvlComboBox(this);
}

// Links the editors to their slots. Except for the first call it has to follow disconnectEditors;
// otherwise an edit would run its slot twice and could push two commands.
void QWidgetPropertiesDevice::connectEditors()
{
    if (!m_name)
        return;
    connect(m_name, &QLineEdit::editingFinished, this, &QWidgetPropertiesDevice::onNameEdited);
    connect(m_project, &QLineEdit::editingFinished, this, &QWidgetPropertiesDevice::onProjectEdited);
    connect(m_active, &QImageButton::clicked, this, &QWidgetPropertiesDevice::onActiveStateEdited);
    connect(m_sync, &QImageButton::clicked, this, &QWidgetPropertiesDevice::onSyncStateEdited);
    connect(m_address, &QClearableButton::clicked, this, &QWidgetPropertiesDevice::onIPMaskClicked);
    connect(m_address, &QClearableButton::clickedClear, this, &QWidgetPropertiesDevice::onIPMaskClickedClear);
    connect(m_store, &QPushButton::clicked, this, &QWidgetPropertiesDevice::onStoreSettingsClicked);
    connect(m_serial, &QClearableButton::clicked, this, &QWidgetPropertiesDevice::onSerialClicked);
    connect(m_serial, &QClearableButton::clickedClear, this, &QWidgetPropertiesDevice::onSerialClickedClear);
    connect(m_connection, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QWidgetPropertiesDevice::onIDTypeChanged);
    connect(m_triggers, &QClearableButton::clicked, this, &QWidgetPropertiesDevice::onTriggerButtonClicked);
    connect(m_variables, &QClearableButton::clicked, this, &QWidgetPropertiesDevice::onVariableButtonClicked);
    connect(m_zoneMerge, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QWidgetPropertiesDevice::onZoneMergeTypeChanged);
    connect(m_keypad, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QWidgetPropertiesDevice::onKeypadModeChanged);
    connect(m_portRefresh, &QKvlIntEdit::valueChanged, this, &QWidgetPropertiesDevice::onPortRefreshTimeChanged);
    connect(m_eDmxRefresh, &QKvlIntEdit::valueChanged, this, &QWidgetPropertiesDevice::oneDMXRefreshTimeChanged);
    connect(m_priority, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QWidgetPropertiesDevice::onScenePriorityTypeChanged);
    connect(m_rgbw, qOverload<int>(&QComboBox::currentIndexChanged), this, &QWidgetPropertiesDevice::onRGBWModeChanged);
    connect(m_startScene, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QWidgetPropertiesDevice::onStartSceneTypeChanged);
    connect(m_firmwareButton, &QImageButton::clicked, this, &QWidgetPropertiesDevice::onFirmwareUpdateClicked);
    connect(m_priorityLock, &QImageButton::clicked, this, &QWidgetPropertiesDevice::onPriorityLockButtonClicked);
}

void QWidgetPropertiesDevice::disconnectEditors()
{
    if (!m_name)
        return;
    // Removes whatever links lead from these editors to the panel, while links to other receivers
    // stay. An editor that is added to connectEditors must be listed here too, or each refresh
    // would add one more connection.
    for (QObject *editor :
         std::initializer_list<QObject *>{m_name, m_project, m_active, m_sync, m_address, m_store, m_serial,
                                          m_connection, m_triggers, m_variables, m_zoneMerge, m_keypad, m_portRefresh,
                                          m_eDmxRefresh, m_priority, m_rgbw, m_startScene, m_firmwareButton,
                                          m_priorityLock})
        disconnect(editor, nullptr, this, nullptr);
}

// Called at the start of slots and again after a dialog has run, since events handled meanwhile
// may remove the device. The pointer is looked up before it is used, and once cleared it is not
// set again.
bool QWidgetPropertiesDevice::checkDevice()
{
    // An undo took the device out of its configuration: the panel empties.
    if (m_device && !StandAlonePanelLookup::containsDevice(m_device))
        m_device = nullptr;
    return m_device != nullptr;
}

// Valid without a check because the constructor accepted the device only after a dynamic_cast to
// CSADevice. A forgotten device gives null.
CSADevice *QWidgetPropertiesDevice::device() const
{
    return static_cast<CSADevice *>(m_device);
}

// Gives null for a device that is not a controller, and also once checkDevice has forgotten a
// controller. Slots that need one therefore call checkDevice first and then test this.
CSAControllerDevice *QWidgetPropertiesDevice::controller() const
{
    return m_isController ? static_cast<CSAControllerDevice *>(m_device) : nullptr;
}

// Deletes the triggers and empties the list, so that a second call does not delete them again.
void QWidgetPropertiesDevice::clearGenerated()
{
    qDeleteAll(m_generated);
    m_generated.clear();
}

// Gives the main window itself, not its device view, and does so only while a device view exists.
// Otherwise the command gets a null view.
QObject *QWidgetPropertiesDevice::commandView() const
{
    QTrovaPro2MainWindow *window = m_dock ? m_dock->mainWindow() : nullptr;
    return window && window->deviceView() ? window : nullptr;
}

// Writes the text to the log in each case. A message handler set on the window takes the place of
// the message box, so a caller must not count on a dialog having been shown.
void QWidgetPropertiesDevice::tell(const QString &title, const QString &text)
{
    QTrovaPro2MainWindow *window = m_dock ? m_dock->mainWindow() : nullptr;
    qInfo().noquote() << "QWidgetPropertiesDevice:" << text;
    if (window && window->messageHandler())
        window->messageHandler()(title, text);
    else
        QBorderlessMessageBox::information(window, title, text);
}

void QWidgetPropertiesDevice::updateProperties()
{
    // m_updating stops re-entry: if something below leads back here, the inner call asks for a
    // repaint and the outer one finishes the work. Without it the inner call would connect the
    // editors while the outer one is still filling them.
    if (!m_name || m_updating) {
        update();
        return;
    }
    // With the device gone the triggers generated from it go too. The editors keep their last
    // values and are not read from the device again.
    if (!checkDevice()) {
        clearGenerated();
        update();
        return;
    }
    m_updating = true;
    disconnectEditors();
    // The rules the scene entries generate, made anew before they are
    // counted; the old list goes first.
    clearGenerated();
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    // The panel takes over the returned triggers and frees them in clearGenerated.
    // updateStateValues counts them, so this has to come before it.
    if (controller() && manager)
        m_generated = manager->deviceSceneTriggers(controller(), false);
    updateVisibility();
    {
        // The tab bar stays connected during a refresh, so its signal is blocked here; otherwise
        // selecting the tab would call onTabChanged.
        const QSignalBlocker blocker(m_tabBar);
        m_tabBar->setCurrentIndex(m_tab);
    }
    updateStateValues();
    updateGeneralValues();
    updateControllerValues();
    connectEditors();
    m_updating = false;
    update();
}

// Works in two stages: the device and its model decide which rows make sense, then the current tab
// hides the rows of the other one. Rows without a rule of their own are shown for any device.
void QWidgetPropertiesDevice::updateVisibility()
{
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    CSAControllerDevice *c = controller();
    const bool native = c && c->nativeTsa();
    // Asks the manager one capability question, passed as a pointer to the member function.
    // Without a controller or a manager the answer is no, so rows tested through it stay hidden
    // for other devices.
    auto has = [manager, c](bool (QtKvlStandAloneManager::*test)(const CSADeviceInterface *) const) {
        return c && manager && (manager->*test)(c);
    };
    const sStandAloneModelInfo *model = manager && c ? manager->modelInfo(c->deviceType()) : nullptr;
    QTrovaPro2MainWindow *window = m_dock ? m_dock->mainWindow() : nullptr;
    const int type = c ? c->deviceType() : -1;

    bool visible[RowCount];
    for (bool &v : visible)
        v = true;
    // A controller has no use for this row: the fixed address is stored on a device that is led by
    // a controller.
    visible[StoreRow] = !c;
    visible[ActiveRow] = c != nullptr;
    visible[ProjectRow] = has(&QtKvlStandAloneManager::supportsCloud);
    visible[MemoryRow] = has(&QtKvlStandAloneManager::hasShowMemory);
    // Shown for every model that keeps a show: one without a rule engine
    // of its own says so there.
    visible[TriggersRow] = has(&QtKvlStandAloneManager::hasShowMemory);
    // On a device without its own rule engine these rows stay hidden whatever the manager reports.
    // updateStateValues relies on this when it returns early for such a device.
    visible[VariablesRow] = native && has(&QtKvlStandAloneManager::supportsVariables);
    visible[PriorityRow] = native && has(&QtKvlStandAloneManager::hasScenePriority);
    visible[RgbwRow] = native && has(&QtKvlStandAloneManager::hasRgbwMode);
    // With a single merge type there is nothing to choose, so the row appears from two types on.
    visible[ZoneMergeRow] = c && model && model->zoneMergeTypes.size() > 1;
    // Two conditions meet here: the model must be one of these three, and the main window must
    // have scene synchronization enabled.
    visible[SyncRow] = c
                       && (type == sStandAloneModelInfo::TouchCore || type == sStandAloneModelInfo::TouchCore8
                           || type == sStandAloneModelInfo::TouchCoreMini)
                       && window && window->isSceneSyncEnabled();
    visible[PortRefreshRow] = has(&QtKvlStandAloneManager::hasInputPorts) && has(&QtKvlStandAloneManager::hasShowMemory);
    visible[EDmxRefreshRow] = c != nullptr;
    visible[KeypadRow] = has(&QtKvlStandAloneManager::hasButtons);
    // Offered on devices that are not native and support at least one of the two start modes.
    // updateControllerValues fills the list with the supported ones.
    visible[StartSceneRow] = c && !native && manager
                             && (manager->supportsStartSceneMode(c, 0) || manager->supportsStartSceneMode(c, 1));
    for (int r = 0; r < RowCount; ++r)
        m_rows[r]->setVisible(visible[r] && rowTabs[r] == m_tab);
}

// Fills what depends on the hardware state, then the controller's own values. It fills the editors
// of the tab in view and leaves most of the others; a change of tab calls updateProperties, which
// catches up on them.
void QWidgetPropertiesDevice::updateStateValues()
{
    CSADevice *d = device();
    CSAControllerDevice *c = controller();
    Frlk_Device *hardware = DevicePanelHardware::find(d);
    // Counts as open when the hardware is found, is open and the device is active in the model.
    // Hardware that is open while the device is inactive leaves the box unticked.
    const bool open = hardware && DevicePanelHardware::isOpen(hardware) && d->isActive();
    m_product->setText(hardware ? DevicePanelHardware::productName(hardware) : QString());
    // The product name is the only value here that a device without the controller role has; the
    // rest reads controller settings.
    if (!c)
        return;
    const bool onAdvanced = m_tab == 1;
    if (onAdvanced) {
        m_portRefresh->setValue(c->portRefresh());
        m_eDmxRefresh->setValue(c->eDmxRefresh());
        m_memory->clear();
        m_keypad->clear();
        m_keypad->addItem(StandAlonePanelKit::tr("Scene button"));
        m_keypad->addItem(StandAlonePanelKit::tr("Trigger"));
        m_keypad->addItem(StandAlonePanelKit::tr("Disabled"));
        // The row number is the stored keypad mode, and onKeypadModeChanged stores it back the
        // same way. A stored value outside 0 to 2 is shown as the nearest row.
        m_keypad->setCurrentIndex(qBound(0, c->keypadMode(), 2));
        // The size is asked for when the hardware is open. If it is not, or if the query fails,
        // the field keeps the blank it got above.
        if (hardware && DevicePanelHardware::isOpen(hardware)) {
            quint64 bytes = 0;
            if (DevicePanelHardware::memorySize(hardware, bytes))
                m_memory->setText(memoryText(bytes));
        }
        // The first page stands for the whole controller here, while onSyncStateEdited writes the
        // choice to the pages that differ. Without a page the box is disabled.
        CSADevicePage *first = c->pageAt(0);
        m_sync->setChecked(first && first->isSync());
        m_sync->setEnabled(first != nullptr);
    }
    m_active->setChecked(open);
    // Needs hardware to open, and waits while devices are being enumerated.
    m_active->setEnabled(hardware && !DevicePanelHardware::isEnumerating());
    m_active->updateIcon(false);
    m_triggers->setEnabled(c->nativeTsa());
    // A device without a rule engine ends here. The values below belong to rows that
    // updateVisibility hides for it, and the trigger button explains why it is disabled.
    if (!c->nativeTsa()) {
        if (!onAdvanced) {
            m_triggers->setTexts(QString(), StandAlonePanelKit::tr("No rule editor"));
            m_triggers->setFilled(false);
            m_triggers->setToolTip(
                StandAlonePanelKit::tr("This model has no rule engine of its own: its scenes start from the clock "
                                       "and port triggers of their entries")
                + QStringLiteral("."));
        }
        return;
    }
    m_triggers->setToolTip(QString());
    if (onAdvanced) {
        m_priority->setCurrentIndex(qBound(0, c->priority(), 2));
        // The lock's check state is read at each refresh, which is how a click on the lock takes
        // effect.
        m_priority->setEnabled(!m_priorityLock->isChecked());
        showLockState();
        m_rgbw->setCurrentIndex(qBound(0, c->rgbwMode(), 2));
    } else {
        // The rules the entries generate, and the user's own active ones:
        // the controller's list also keeps the time rules derived from its
        // entries, which the generated list holds already.
        int count = m_generated.size();
        // Inactive rules and rules that are not the user's are left out. With 2 generated triggers
        // and 3 user rules, one of them inactive, the count is 2 + 2 and the button reads "4
        // triggers".
        for (int i = 0; i < c->triggerCount(false); ++i) {
            const CSATrigger *rule = c->triggerAt(i);
            if (rule && rule->isUserRule() && rule->isActive())
                ++count;
        }
        const QString triggers = count == 0 ? StandAlonePanelKit::tr("None set")
                                            : QStringLiteral("%1 %2").arg(count).arg(
                                                  count > 1 ? StandAlonePanelKit::tr("triggers") : StandAlonePanelKit::tr("trigger"));
        m_triggers->setTexts(QString(), triggers);
        // connectEditors links no clear slot for this button, so it is not marked as filled even
        // when there are triggers.
        m_triggers->setFilled(false);
        QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
        const int variables = manager ? manager->variableCount() : 0;
        m_variables->setTexts(QString(), variables == 0 ? StandAlonePanelKit::tr("None set")
                                                         : QStringLiteral("%1 %2").arg(variables).arg(
                                                               StandAlonePanelKit::tr("variables")));
        m_variables->setFilled(false);
    }
}

// Fills the rows that exist for controllers and other devices alike: names, firmware and the
// connection.
void QWidgetPropertiesDevice::updateGeneralValues()
{
    CSADevice *d = device();
    m_name->setText(d->name());
    m_type->setText(d->modelName());
    // The address is stored as address and mask with a slash between them, and the part before the
    // slash is shown. Text without a slash, or with nothing before it, counts as no address.
    const QStringList parts = d->address().split(QLatin1Char('/'));
    const QString ip = parts.size() >= 2 && !parts.first().isEmpty() ? parts.first() : QString();
    const QString serial = d->serial();
    Frlk_Device *hardware = DevicePanelHardware::find(d);
    QString current, available;
    // Without hardware both versions stay empty, so the firmware field is blank and the update
    // button disabled.
    if (hardware)
        DevicePanelHardware::firmwareVersions(hardware, current, available);
    m_firmware->setText(current);
    const bool canUpdate = hardware && DevicePanelHardware::isFirmwareUpdateAvailable(hardware)
                           && !DevicePanelHardware::isEnumerating();
    m_firmwareButton->setEnabled(canUpdate);
    m_firmwareButton->setToolTip(canUpdate ? StandAlonePanelKit::tr("Update Firmware") + QStringLiteral(": %1").arg(available)
                                           : StandAlonePanelKit::tr("Firmware already up to date") + QStringLiteral("."));
    // The row number is the id type; a stored value outside 0 and 1 is shown as the nearest one.
    m_connection->setCurrentIndex(qBound(0, d->currentIdType(), 1));
    const bool network = d->currentIdType() != 0;
    m_rows[AddressRow]->setEnabled(network);
    // The two branches differ in the text for an empty value: "None set" for the identifier the
    // connection uses, "-" for the other one. The serial row stays enabled over the network, while
    // the address row is disabled over USB.
    if (network) {
        m_address->setTexts(ip, StandAlonePanelKit::tr("None set"));
        m_address->setFilled(!ip.isEmpty());
        m_serial->setTexts(serial, QStringLiteral("-"));
        m_serial->setFilled(!serial.isEmpty());
    } else {
        m_address->setTexts(ip, QStringLiteral("-"));
        m_address->setFilled(!ip.isEmpty());
        m_serial->setTexts(serial, StandAlonePanelKit::tr("None set"));
        m_serial->setFilled(!serial.isEmpty());
    }
    // The store button is worked out for network connections. A controller cannot use it. A led
    // device can when its leader is an active controller and its own hardware is on DHCP; in the
    // other cases with a leader the tooltip says what is in the way.
    if (network) {
        if (controller()) {
            m_store->setEnabled(false);
        } else if (CSADeviceInterface *leader = d->leaderDevice()) {
            auto *leaderDevice = dynamic_cast<CSADevice *>(leader);
            if (leader->role() == CSADeviceInterface::ControllerRole && leaderDevice && leaderDevice->isActive()) {
                const bool dhcp = hardware && DevicePanelHardware::isDhcp(hardware);
                m_store->setEnabled(dhcp);
                m_store->setToolTip(dhcp ? QString() : StandAlonePanelKit::tr("This device is already in fixed IP mode")
                                                           + QStringLiteral("."));
            } else {
                m_store->setEnabled(false);
                m_store->setToolTip(StandAlonePanelKit::tr("The controller device isn't active") + QStringLiteral(".\n")
                                    + StandAlonePanelKit::tr("Please activate the controller in order to configure this device")
                                    + QStringLiteral("."));
            }
        }
    }
}

void QWidgetPropertiesDevice::updateControllerValues()
{
    CSAControllerDevice *c = controller();
    if (!c)
        return;
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    m_project->setText(c->project());
    // An empty project name is allowed, and the placeholder then shows the show's file name or
    // "default".
    m_project->setPlaceholderText(m_projectPlaceholder.isEmpty() ? QStringLiteral("default") : m_projectPlaceholder);
    const sStandAloneModelInfo *model = manager ? manager->modelInfo(c->deviceType()) : nullptr;
    if (m_tab == 0) {
        m_zoneMerge->clear();
        const QList<int> types = model ? model->zoneMergeTypes : QList<int>();
        // Rows follow the model's list, so row and type can differ: with the types 0 and 2, type 2
        // sits in row 1. The type therefore travels as item data, and onZoneMergeTypeChanged reads
        // it from there.
        for (int type : types) {
            const QString text = type == 0   ? StandAlonePanelKit::tr("Zone order")
                                 : type == 1 ? StandAlonePanelKit::tr("Latest takes priority")
                                 : type == 2 ? StandAlonePanelKit::tr("HTP")
                                             : QString();
            m_zoneMerge->addItem(text, type);
        }
        // A stored type the model does not offer gives -1, which qMax turns into the first row.
        // The stored value itself is not changed by that.
        m_zoneMerge->setCurrentIndex(qMax(types.indexOf(c->zoneMergeType()), 0));

        m_startScene->clear();
        // Only supported modes are added, so the row is not the mode: if a model supports just
        // mode 1, Blackout is row 0 with data 1. That is why findData is used below and itemData
        // in onStartSceneTypeChanged.
        if (manager && manager->supportsStartSceneMode(c, 0))
            m_startScene->addItem(StandAlonePanelKit::tr("Last played scene"), 0);
        if (manager && manager->supportsStartSceneMode(c, 1))
            m_startScene->addItem(StandAlonePanelKit::tr("Blackout"), 1);
        // The start scene is kept on the first page, not on the device, so the list is disabled
        // when there is no page.
        CSADevicePage *first = c->pageAt(0);
        if (m_startScene->count() > 0 && first)
            m_startScene->setCurrentIndex(qMax(m_startScene->findData(first->startScene()), 0));
        m_startScene->setEnabled(first != nullptr);
        m_startScene->adjustSize();
    }
}

// Puts the dock in front of the views a caller names, so this panel's dock gets updated without
// callers having to pass it.
void QWidgetPropertiesDevice::push(QKvlUndoCommand *command, const QList<QObject *> &views, bool blockSignals)
{
    StandAlonePanelKit::push(command, QList<QObject *>{m_dock} + views, blockSignals);
}

// Changes one controller setting as one undo step: it reads the full settings, lets the caller
// alter its field and pushes the result. The change runs before this returns, so a lambda may
// capture by reference. The controller is used without a test, so callers must check it first.
void QWidgetPropertiesDevice::pushController(const std::function<void(CSAControllerDeviceSettings &)> &change,
                                             QObject *view)
{
    CSAControllerDevice *c = controller();
    CSAControllerDeviceSettings settings;
    c->getSettings(settings);
    change(settings);
    push(new EditConfigDeviceCommand(c, settings, nullptr, view));
}

void QWidgetPropertiesDevice::onTabChanged(int index)
{
    // A tab bar can report -1 when it has no current tab, and m_tab must not take that over.
    if (index < 0 || index > 1)
        return;
    m_tab = index;
    updateProperties();
}

void QWidgetPropertiesDevice::onNameEdited()
{
    if (!checkDevice())
        return;
    const QString name = simplifiedName(m_name->text());
    // An empty name is refused, unlike an empty project name; the refresh below then shows the old
    // name again.
    if (!name.isEmpty() && name != m_device->name()) {
        CSADeviceSettings settings;
        // The qualified call fills the base settings even if the object is a controller, whose own
        // version works with the larger settings type. The plain settings are all that a change of
        // name needs.
        device()->CSADevice::getSettings(settings);
        settings.name = name;
        push(new EditConfigDeviceCommand(device(), settings, nullptr, commandView()));
    }
    if (m_name->hasFocus())
        m_name->clearFocus();
    updateProperties();
}

void QWidgetPropertiesDevice::onProjectEdited()
{
    if (!checkDevice() || !controller())
        return;
    const QString project = simplifiedName(m_project->text());
    // An empty text is accepted here and clears the project name.
    if (project != controller()->project())
        pushController([&project](CSAControllerDeviceSettings &s) { s.project = project; }, commandView());
    if (m_project->hasFocus())
        m_project->clearFocus();
    updateProperties();
}

void QWidgetPropertiesDevice::onScenePriorityTypeChanged(int index)
{
    if (!checkDevice() || !controller() || index < 0)
        return;
    // The stored value is the item data, not the number shown in the text. Selecting what is
    // already stored pushes nothing.
    const int value = m_priority->itemData(index).toInt();
    if (value != controller()->priority())
        pushController([value](CSAControllerDeviceSettings &s) { s.priority = value; }, commandView());
    updateProperties();
}

void QWidgetPropertiesDevice::onRGBWModeChanged(int index)
{
    if (!checkDevice() || !controller() || index < 0)
        return;
    const int value = m_rgbw->itemData(index).toInt();
    if (value != controller()->rgbwMode())
        pushController([value](CSAControllerDeviceSettings &s) { s.rgbwMode = value; }, commandView());
    updateProperties();
}

void QWidgetPropertiesDevice::onZoneMergeTypeChanged(int index)
{
    if (!checkDevice() || !controller() || index < 0)
        return;
    const int value = m_zoneMerge->itemData(index).toInt();
    if (value != controller()->zoneMergeType())
        pushController([value](CSAControllerDeviceSettings &s) { s.zoneMergeType = value; }, commandView());
    updateProperties();
}

void QWidgetPropertiesDevice::onKeypadModeChanged(int index)
{
    if (!checkDevice() || !controller() || index < 0)
        return;
    // Rows and modes are the same numbers, so the index is stored directly; updateStateValues adds
    // the items in that order.
    if (index != controller()->keypadMode())
        pushController([index](CSAControllerDeviceSettings &s) { s.keypadMode = index; }, m_dock);
    updateProperties();
}

void QWidgetPropertiesDevice::onPortRefreshTimeChanged(int msecs)
{
    if (!checkDevice() || !controller())
        return;
    // Keeps the stored time within 40 to 3000 ms: 20 becomes 40 and 5000 becomes 3000. The
    // comparison uses the bounded value, so typing below the limit when 40 is stored pushes
    // nothing.
    const int value = qBound(40, msecs, 3000);
    QTrovaPro2MainWindow *window = m_dock->mainWindow();
    if (value != controller()->portRefresh())
        pushController([value](CSAControllerDeviceSettings &s) { s.portRefresh = value; },
                       window ? window->propertiesView() : nullptr);
    updateProperties();
}

void QWidgetPropertiesDevice::oneDMXRefreshTimeChanged(int msecs)
{
    if (!checkDevice() || !controller())
        return;
    // Bounded before it is compared, like the port time, so a value outside the range cannot push
    // a step that changes nothing.
    const int value = qBound(40, msecs, 3000);
    QTrovaPro2MainWindow *window = m_dock->mainWindow();
    if (value != controller()->eDmxRefresh())
        pushController([value](CSAControllerDeviceSettings &s) { s.eDmxRefresh = value; },
                       window ? window->propertiesView() : nullptr);
    updateProperties();
}

void QWidgetPropertiesDevice::onStartSceneTypeChanged(int index)
{
    if (!checkDevice() || !controller() || index < 0)
        return;
    CSADevicePage *first = controller()->pageAt(0);
    const int value = m_startScene->itemData(index).toInt();
    // The setting belongs to the first page, which is why this goes through the page command
    // rather than pushController. Without a page nothing is pushed.
    if (first && value != first->startScene()) {
        CSADevicePageSettings settings;
        first->getSettings(settings);
        settings.startScene = value;
        push(new EditConfigDevicePageCommand(first, settings, nullptr, commandView()));
    }
    updateProperties();
}

void QWidgetPropertiesDevice::showLockState()
{
    // A style without the lock pictures: the button says what a click does.
    QKvlStyle *style = QKvlStyle::instance();
    // 90 and 65 are the pictures the lock button was built with. Both must be present, as one
    // stands for each state; if either is missing, the text takes over.
    if (style && !style->glyphResource(90).isEmpty() && !style->glyphResource(65).isEmpty())
        return;
    m_priorityLock->setText(m_priorityLock->isChecked() ? StandAlonePanelKit::tr("Unlock") : StandAlonePanelKit::tr("Lock"));
}

// The lock is a state of the button alone: it is not stored in the device and makes no undo step.
// The refresh reads the new check state and enables or disables the priority list.
void QWidgetPropertiesDevice::onPriorityLockButtonClicked()
{
    updateProperties();
}

void QWidgetPropertiesDevice::onSyncStateEdited()
{
    if (!checkDevice() || !controller())
        return;
    const bool on = m_sync->isChecked();
    CSAControllerDevice *c = controller();
    QList<CSADevicePage *> changed;
    // The pages that differ are collected first. If there are none, no macro is opened and the
    // undo list gets no empty step.
    for (int p = 0; p < c->pageCount(); ++p) {
        CSADevicePage *page = c->pageAt(p);
        if (page && page->isSync() != on)
            changed << page;
    }
    if (!changed.isEmpty()) {
        // One click may change several pages, and the macro makes them a single undo step. The
        // commands are pushed with signals blocked and without a view, so the panel refreshes once
        // at the end.
        beginUndoMacro(StandAlonePanelKit::tr("Edit page"));
        for (CSADevicePage *page : qAsConst(changed)) {
            CSADevicePageSettings settings;
            page->getSettings(settings);
            settings.sync = on;
            push(new EditConfigDevicePageCommand(page, settings, nullptr, nullptr), {}, true);
        }
        endUndoMacro();
    }
    updateProperties();
}

void QWidgetPropertiesDevice::onActiveStateEdited()
{
    if (!checkDevice())
        return;
    const bool on = m_active->isChecked();
    CSADevice *d = device();
    QTrovaPro2MainWindow *window = m_dock->mainWindow();
    // The request already matches the stored state, so there is nothing to push; the refresh sets
    // the box back to what the hardware shows. This return stands before beginBusy, which needs
    // its endBusy.
    if (on == d->isActive()) {
        updateProperties();
        return;
    }
    // From here on the method must run through to endUndoMacro and endBusy, so no early return may
    // be added in between.
    if (window)
        window->beginBusy(on ? StandAlonePanelKit::tr("Activating interface...") : StandAlonePanelKit::tr("Deactivating interface..."));
    QObject *deviceView = window ? window->deviceView() : nullptr;
    QObject *pageView = window ? window->standAlonePageView() : nullptr;
    // One user action, one undo step: the other devices of the same
    // serial number go inactive with it.
    beginUndoMacro(StandAlonePanelKit::tr("Edit device"));
    // Two entries of the configuration can name the same hardware. Activating one deactivates the
    // others with its serial number first; deactivating leaves the others alone.
    if (on && d->owner()) {
        const qint64 serial = DevicePanelHardware::deviceSerial(d);
        CSAConfig *config = d->owner();
        for (int i = 0; i < config->deviceCount(); ++i) {
            auto *other = dynamic_cast<CSADevice *>(config->deviceAt(i));
            // A serial of 0 or less means unknown and matches nothing, as otherwise devices
            // without a serial number would switch each other off.
            if (!other || other == d || !other->isActive() || serial <= 0
                || DevicePanelHardware::deviceSerial(other) != serial)
                continue;
            CSADeviceSettings settings;
            other->CSADevice::getSettings(settings);
            settings.active = false;
            // Pushed with signals blocked, unlike the last command of the macro, so the views are
            // not updated for each device on the way.
            push(new EditConfigDeviceCommand(other, settings, nullptr, deviceView), {pageView}, true);
        }
    }
    CSADeviceSettings settings;
    d->CSADevice::getSettings(settings);
    settings.active = on;
    push(new EditConfigDeviceCommand(d, settings, nullptr, deviceView), {pageView});
    endUndoMacro();
    if (window)
        window->endBusy();
    updateProperties();
}

// Switches between USB (0) and IP (1). It fills in an identifier that is missing, so that address,
// serial and id type change in one command and are undone together.
void QWidgetPropertiesDevice::switchIdType(int index)
{
    CSADevice *d = device();
    CSADeviceSettings settings;
    d->CSADevice::getSettings(settings);
    // Nothing was pushed up to here, so choosing the current type has no effect.
    if (index == d->currentIdType())
        return;
    // Looked up on a view of the device as it would be reached over the
    // network; the model itself changes only through the command.
    if (index == 1 && settings.address.isEmpty()) {
        const QString address = DevicePanelHardware::networkAddressOf(d);
        if (!address.isEmpty())
            settings.address = address;
    }
    // The serial is filled in for both directions. Switching a device without one to the network
    // records it from the hardware, which leaves a serial to switch back to USB with. An unknown
    // serial, 0 or less, leaves the field empty.
    if (settings.serial.isEmpty()) {
        if (Frlk_Device *hardware = DevicePanelHardware::find(d)) {
            const qint64 serial = DevicePanelHardware::hardwareSerial(hardware);
            if (serial > 0)
                settings.serial = QString::number(serial);
        }
    }
    settings.currentIdType = index;
    QTrovaPro2MainWindow *window = m_dock->mainWindow();
    push(new EditConfigDeviceCommand(d, settings, nullptr, window ? window->deviceView() : nullptr));
}

void QWidgetPropertiesDevice::onIDTypeChanged(int index)
{
    if (!checkDevice() || index < 0 || index > 1)
        return;
    switchIdType(index);
    updateProperties();
}

// Checks an address with its mask and stores it; an empty text clears it. It returns false after
// telling the user why the address was refused, and true once the command is pushed. With thenUsb
// the same command also moves the device to USB.
bool QWidgetPropertiesDevice::assignAddress(const QString &text, bool thenUsb)
{
    CSADevice *d = device();
    // Another device of the configuration at that address.
    const QString ip = text.section(QLatin1Char('/'), 0, 0).trimmed();
    // Clearing skips this test, as several devices may be without an address.
    if (!ip.isEmpty()) {
        const QList<CSADevice *> others = DevicePanelHardware::configuredDevices(d);
        for (CSADevice *other : others) {
            // The part before the slash decides, so the same address with a different mask is
            // still taken as a duplicate.
            if (other != d && other->address().section(QLatin1Char('/'), 0, 0).trimmed() == ip) {
                tell(StandAlonePanelKit::tr("IP address"),
                     StandAlonePanelKit::tr("There's already one device using IP address %1").arg(ip) + QStringLiteral("."));
                return false;
            }
        }
    }
    CSADeviceSettings settings;
    QString message;
    // Fills settings on success, so the id type may be changed only after it.
    if (!DevicePanelHardware::checkAddress(d, text, settings, message)) {
        tell(StandAlonePanelKit::tr("IP address"), message);
        return false;
    }
    // A device without a serial number stays on its current connection type, because USB would
    // have nothing to find it by.
    if (thenUsb && !settings.serial.isEmpty())
        settings.currentIdType = 0;
    QTrovaPro2MainWindow *window = m_dock->mainWindow();
    push(new EditConfigDeviceCommand(d, settings, nullptr, window ? window->deviceView() : nullptr));
    return true;
}

// Stores a serial number, or clears it when given -1. checkSerial prepares the settings; if it
// refuses, its message is shown and nothing is pushed. Duplicates are not looked for here, which
// onSerialClicked does beforehand.
bool QWidgetPropertiesDevice::assignSerial(qint64 serial)
{
    CSADevice *d = device();
    CSADeviceSettings settings;
    QString message;
    if (!DevicePanelHardware::checkSerial(d, serial, settings, message)) {
        tell(StandAlonePanelKit::tr("Serial"), message);
        return false;
    }
    QTrovaPro2MainWindow *window = m_dock->mainWindow();
    push(new EditConfigDeviceCommand(d, settings, nullptr, window ? window->deviceView() : nullptr));
    return true;
}

void QWidgetPropertiesDevice::onIPMaskClicked()
{
    if (!checkDevice())
        return;
    QString chosen;
    bool accepted = false;
    const QString current = device()->address();
    // A chooser that was set answers in place of the dialog, and it must give the text in the same
    // form, address and mask with a slash between.
    if (m_addressChooser) {
        accepted = m_addressChooser(current, chosen);
    } else {
        QtKvlIPChoiceWidget dialog(m_dock->mainWindow());
        const QStringList parts = current.split(QLatin1Char('/'));
        // An address without a mask is not passed on, and the dialog opens with its own defaults.
        if (parts.size() >= 2) {
            dialog.setAddress(QHostAddress(parts.at(0)));
            dialog.setMask(QHostAddress(parts.at(1)));
        }
        accepted = dialog.exec() == QDialog::Accepted;
        if (accepted)
            chosen = QStringLiteral("%1/%2").arg(dialog.address().toString(), dialog.mask().toString());
    }
    // The dialog ran events: look again.
    if (!checkDevice())
        return;
    // Accepting the dialog without a change pushes nothing.
    if (accepted && chosen != device()->address())
        assignAddress(chosen);
    updateProperties();
}

void QWidgetPropertiesDevice::onIPMaskClickedClear()
{
    if (!checkDevice())
        return;
    // Without an address a device with a serial number is reached by USB,
    // in the same step.
    if (!device()->address().isEmpty())
        assignAddress(QString(), !device()->serial().isEmpty());
    updateProperties();
}

void QWidgetPropertiesDevice::onSerialClicked()
{
    if (!checkDevice())
        return;
    // An empty serial, or one that is not a number, opens the dialog with 0.
    const int initial = device()->serial().toInt();
    int chosen = 0;
    bool accepted = false;
    if (m_serialChooser) {
        accepted = m_serialChooser(initial, chosen);
    } else {
        QDialogSerial dialog(m_dock->mainWindow(), initial);
        accepted = dialog.exec() == QDialog::Accepted;
        chosen = dialog.serialNumber();
    }
    // The dialog ran events, so the device may be gone by now.
    if (!checkDevice())
        return;
    if (accepted) {
        // An accepted number below 1 means no serial and takes the same path as the clear button.
        if (chosen < 1) {
            assignSerial(-1);
        } else {
            bool used = false;
            QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
            CSAConfig *config = manager ? manager->configAt(0) : nullptr;
            const QList<CSADevice *> others = DevicePanelHardware::devicesOfConfig(config);
            for (CSADevice *other : others) {
                bool ok = false;
                // Numbers are compared, not texts, so a stored "0042" matches 42. ok is read after
                // the conversion has set it, and a serial that is not a number does not count as
                // used.
                if (other != device() && other->serial().toInt(&ok) == chosen && ok)
                    used = true;
            }
            if (used)
                tell(StandAlonePanelKit::tr("Serial"),
                     StandAlonePanelKit::tr("There's already one device using serial number %1").arg(chosen) + QStringLiteral("."));
            else
                assignSerial(chosen);
        }
    }
    updateProperties();
}

void QWidgetPropertiesDevice::onSerialClickedClear()
{
    if (!checkDevice())
        return;
    // With no serial set there is nothing to clear, and no undo step is made.
    if (!device()->serial().isEmpty())
        assignSerial(-1);
    updateProperties();
}

void QWidgetPropertiesDevice::onStoreSettingsClicked()
{
    if (!checkDevice())
        return;
    // Acts on the device and pushes no command, so undo does not cover it. The button is brought
    // up to date by hand, as no refresh follows; on failure it stays as it was.
    if (DevicePanelHardware::storeFixedIp(device())) {
        m_store->setEnabled(false);
        m_store->setToolTip(StandAlonePanelKit::tr("This device is already in fixed IP mode") + QStringLiteral("."));
    }
}

void QWidgetPropertiesDevice::onTriggerButtonClicked()
{
    if (!checkDevice() || !controller())
        return;
    // Which dialog opens is decided by whatever setTriggerDialogOpener installed.
    triggerDialogOpener()(controller(), m_dock->mainWindow());
}

void QWidgetPropertiesDevice::onVariableButtonClicked()
{
    if (!checkDevice() || !controller())
        return;
    QtKvlVariableListDialog dialog(m_dock->mainWindow(), controller());
    dialog.exec();
    // The number of variables shown on the button may have changed. The refresh checks the device
    // itself, which matters because the dialog ran events.
    updateProperties();
}

void QWidgetPropertiesDevice::onFirmwareUpdateClicked()
{
    if (!checkDevice())
        return;
    Frlk_Device *hardware = DevicePanelHardware::find(device());
    // The button was enabled by an earlier refresh, and the hardware may have been unplugged
    // since.
    if (!hardware)
        return;
    // The thread deletes itself when it has run. The busy state ends with
    // it even when this panel is gone by then (another selection).
    auto *thread = new QThreadDeviceFirmwareUpdate(hardware);
    // The queued connection runs the slot in the panel's thread rather than in the worker, and Qt
    // drops it if the panel is deleted first.
    connect(thread, &QThreadDeviceFirmwareUpdate::updateFinished, this,
            &QWidgetPropertiesDevice::onFirmwareUpdateFinished, Qt::QueuedConnection);
    if (QTrovaPro2MainWindow *window = m_dock->mainWindow()) {
        window->beginBusy(StandAlonePanelKit::tr("Updating device firmware"));
        // A second connection with the window as its context, so that it outlives this panel and
        // the busy state started above is ended.
        connect(
            thread, &QThreadDeviceFirmwareUpdate::updateFinished, window,
            [window] {
                // While a device wizard exists the busy state is left on here.
                if (!QDialogDeviceWizard::instance())
                    window->endBusy();
            },
            Qt::QueuedConnection);
    }
    // Started after both connections are made, so that even a very short update cannot finish
    // unnoticed.
    thread->start(QThread::InheritPriority);
    updateProperties();
}

// Reads the firmware versions and the update button's state again.
void QWidgetPropertiesDevice::onFirmwareUpdateFinished()
{
    // The window's busy state ended on the same signal.
    updateProperties();
}
