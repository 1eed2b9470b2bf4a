// QtKvlDeviceTree: rows, selection, activation, clock and location updates,
// the context menu and the drag highlight of the device tree.

#include "QtKvlDeviceTree.h"

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSADeviceHardware.h"
#include "EditConfigDeviceCommand.h"
#include "KvlUndoStack.h"
#include "QDialogMessage.h"
#include "QDialogSerial.h"
#include "QKvlAction.h"
#include "QKvlDeviceTreeDelegate.h"
#include "QKvlMenu.h"
#include "QKvlStyle.h"
#include "QtKvlDeviceTreeItemModel.h"
#include "QtKvlGeoLocationDialog.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"
#include "sStandAloneModelInfo.h"

#include <QContextMenuEvent>
#include <climits>
#include <QDateTime>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>

namespace {

// Shows leaders as top-level rows with their followers one level below, and turns clicks, menu
// entries and drags into signals or undoable edits. A rebuild calls clearDevices and then
// addDevice, leaders before their followers. buildContextMenu stores the device in
// m_contextDevice, and the menu handlers work on that. Selection passes through
// setSelectedDevices, which cuts the internal connections while it changes the view. Device
// settings change only through commands sent by pushDeviceEdit; changes to the leader structure
// and the device order are left to the receivers of the signals.
QString treeWord(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text));
}

// In a menu text the tab starts the shortcut column; nothing follows it here, so that column stays
// empty.
QString tabbed(const char *text)
{
    return treeWord(text) + QLatin1Char('\t');
}

// Rounds to whole pixels, so a scaled 1.4 gives 1 and 1.5 gives 2.
int treeScaled(float value)
{
    return qRound(QKvlStyle::scaledValue(value, true));
}

// Falls back when there is no style or its table is too short: index 49 needs at least 50 colours.
// A negative index is not expected.
QColor treeStyleColor(int index, const QColor &fallback)
{
    QKvlStyle *style = QKvlStyle::instance();
    return style && index < style->colorCount() ? style->color(index) : fallback;
}

// Null gives false, so the handlers use this one test both as their null check and as the
// condition for casting to CSAControllerDevice.
bool isController(const CSADeviceInterface *device)
{
    return device && device->role() == CSADeviceInterface::ControllerRole;
}

// The device must not be null. Without a manager or a model entry the answer is no, and the menu
// offers no sub-devices.
bool supportsSubDevices(const CSADevice *device)
{
    const QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    const sStandAloneModelInfo *info = manager ? manager->modelInfo(device->deviceType()) : nullptr;
    return info && (info->artNetSubUniverses > 0 || info->sacnSubUniverses > 0);
}

} // namespace

QtKvlDeviceTree::QtKvlDeviceTree(QWidget *parent) : QTreeView(parent)
{
    setObjectName(QStringLiteral("QtKvlDeviceTree"));
    // The row colour decides the shade of the three line colours below. The fallback #252525 has
    // lightness 37, under 128, and so picks the dark set.
    m_rowColor = treeStyleColor(49, QColor(QStringLiteral("#252525")));
    m_selectedRowColor = treeStyleColor(51, QColor(QStringLiteral("#3A3A3A")));
    const bool dark = m_rowColor.lightness() < 128;
    m_colorA = QColor(dark ? QStringLiteral("#2A2A2A") : QStringLiteral("#F8F8F8"));
    m_colorB = QColor(dark ? QStringLiteral("#1E1E1E") : QStringLiteral("#DFDFDF"));
    m_colorC = QColor(dark ? QStringLiteral("#1A1A1A") : QStringLiteral("#CCCCCC"));

    setDragEnabled(true);
    setAcceptDrops(true);
    // Qt's own indicator stays off; dragMoveEvent switches it on briefly to learn the drop
    // position, and paintEvent draws the frame.
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setMouseTracking(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);

    // Both are children of the tree and are deleted with it, so the destructor has nothing to do.
    m_delegate = new QKvlDeviceTreeDelegate(this);
    m_model = new QtKvlDeviceTreeItemModel(this);
    setItemDelegate(m_delegate);
    // The model comes before the header setup and connectInternal: column 0 must exist to get its
    // own resize mode, and setModel installs the selection model that is connected.
    setModel(m_model);

    header()->hide();
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);

    // The handlers open their dialogs through these three callables and see only the answer.
    askQuestion = [](const QString &title, const QString &text) { return QDialogMessage::question(title, text); };
    enterSerial = [this](qint64 current) -> qint64 {
        // The dialog takes an int, so the number is clamped first: 3000000000 is offered as
        // 2147483647, a negative one as 0.
        auto *dialog = new QDialogSerial(this, int(qBound<qint64>(0, current, INT_MAX)));
        const bool accepted = dialog->exec() == QDialog::Accepted;
        // Cancel gives -1, which onEditSerial treats like any other number that is not positive:
        // nothing is assigned.
        const qint64 entered = accepted ? dialog->serialNumber() : -1;
        dialog->deleteLater();
        return entered;
    };
    chooseSiteLocation = [this]() {
        auto *dialog = new QtKvlGeoLocationDialog(window());
        dialog->setModal(true);
        const bool accepted = dialog->exec() == QDialog::Accepted;
        dialog->hide();
        dialog->deleteLater();
        return accepted;
    };
    connectInternal();
}

QtKvlDeviceTree::~QtKvlDeviceTree() = default;

// Runs again after each silent selection change. The unique connections keep a repeated call from
// making a slot run twice for one signal.
void QtKvlDeviceTree::connectInternal()
{
    connect(m_model, &QtKvlDeviceTreeItemModel::moveDevices, this, &QtKvlDeviceTree::onMoveDevices,
            Qt::UniqueConnection);
    connect(this, &QAbstractItemView::clicked, this, &QtKvlDeviceTree::onItemClicked, Qt::UniqueConnection);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &QtKvlDeviceTree::onSelectionChanged,
            Qt::UniqueConnection);
}

// Must name the same three connections as connectInternal; one missing here would stay live while
// setSelectedDevices rebuilds the selection.
void QtKvlDeviceTree::disconnectInternal()
{
    disconnect(m_model, &QtKvlDeviceTreeItemModel::moveDevices, this, &QtKvlDeviceTree::onMoveDevices);
    disconnect(this, &QAbstractItemView::clicked, this, &QtKvlDeviceTree::onItemClicked);
    disconnect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &QtKvlDeviceTree::onSelectionChanged);
}

// ------------------------------------------------------------------- rows

void QtKvlDeviceTree::addDevice(CSADeviceInterface *device, CSADeviceInterface *leader)
{
    if (!m_model || !device)
        return;
    // A leader that has no row yet gives an invalid index and no item, so the device lands on the
    // top level. Leaders therefore have to be added first.
    QStandardItem *parentItem = m_model->invisibleRootItem();
    if (leader) {
        const QModelIndex leaderIndex = indexOfDevice(leader);
        if (QStandardItem *item = m_model->itemFromIndex(leaderIndex))
            parentItem = item;
    }
    parentItem->appendRow(m_model->createRowItems(device));
    // Brings back the open state noted by clearDevices. It is matched by device, so it holds only
    // if the same device object is added again.
    if (m_expandedLeaders.contains(device))
        expand(indexOfDevice(device));
}

void QtKvlDeviceTree::clearDevices()
{
    // The open top-level rows are noted before they are removed, since the view forgets their
    // state together with the rows.
    m_expandedLeaders.clear();
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const QModelIndex index = m_model->index(r, 0);
        if (isExpanded(index)) {
            if (CSADeviceInterface *device = deviceAt(index))
                m_expandedLeaders << device;
        }
    }
    // Removing selected rows would otherwise reach onSelectionChanged and empty m_selectedDevices.
    // Kept apart, the list outlives the rebuild and no selectionChanged is sent.
    disconnect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &QtKvlDeviceTree::onSelectionChanged);
    m_model->removeRows(0, m_model->rowCount());
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &QtKvlDeviceTree::onSelectionChanged,
            Qt::UniqueConnection);
    // The site is read once for the rows that follow.
    m_model->refreshSite();
}

CSADeviceInterface *QtKvlDeviceTree::deviceAt(const QModelIndex &index) const
{
    return QtKvlDeviceTreeItemModel::deviceOfIndex(index);
}

// Searches the top level and one level below it, comparing pointers, and returns the index in
// column 0. Null or a device without a row gives an invalid index. The index is good only until
// the rows change.
QModelIndex QtKvlDeviceTree::indexOfDevice(const CSADeviceInterface *device) const
{
    if (!device)
        return QModelIndex();
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const QModelIndex top = m_model->index(r, 0);
        if (deviceAt(top) == device)
            return top;
        for (int c = 0; c < m_model->rowCount(top); ++c) {
            const QModelIndex child = m_model->index(c, 0, top);
            if (deviceAt(child) == device)
                return child;
        }
    }
    return QModelIndex();
}

// -------------------------------------------------------------- selection

QList<CSADeviceInterface *> QtKvlDeviceTree::distinctDevices(const QModelIndexList &indexes)
{
    // Row selection yields one index per column, so a row can name its device several times. Each
    // device is kept once, at the place where it first appears.
    QList<CSADeviceInterface *> devices;
    for (const QModelIndex &index : indexes) {
        CSADeviceInterface *device = QtKvlDeviceTreeItemModel::deviceOfIndex(index);
        if (device && !devices.contains(device))
            devices << device;
    }
    return devices;
}

QList<CSADeviceInterface *> QtKvlDeviceTree::selectedDevices() const
{
    return distinctDevices(selectionModel()->selectedIndexes());
}

void QtKvlDeviceTree::onSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    // The view's selection is read back as devices and applied again as whole rows, so
    // m_selectedDevices and the view agree.
    setSelectedDevices(distinctDevices(selectionModel()->selectedIndexes()));
}

void QtKvlDeviceTree::setSelectedDevices(const QList<CSADeviceInterface *> &devices)
{
    // Clearing and selecting below would each call onSelectionChanged and enter this method again
    // with a half-built selection.
    disconnectInternal();
    selectionModel()->clearSelection();
    QList<CSADeviceInterface *> shown;
    for (CSADeviceInterface *device : devices) {
        const QModelIndex index = indexOfDevice(device);
        // Devices without a row are dropped here and do not get into m_selectedDevices.
        if (!index.isValid())
            continue;
        selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (!shown.contains(device))
            shown << device;
    }
    connectInternal();
    // The lists are compared in order: choosing the same devices in the same order is silent,
    // while A, B changed to B, A is reported. The member is set before the signal, so receivers
    // read the new selection.
    if (shown != m_selectedDevices) {
        m_selectedDevices = shown;
        emit selectionChanged();
    }
}

void QtKvlDeviceTree::selectDevice(CSADeviceInterface *device)
{
    // Null stands for an empty selection and is reported if something was selected before.
    setSelectedDevices(device ? QList<CSADeviceInterface *>{device} : QList<CSADeviceInterface *>{});
}

// Unlike selectDevice(nullptr), this sends no selectionChanged; a caller that needs others to know
// has to tell them.
void QtKvlDeviceTree::clearSelectedDevices()
{
    m_selectedDevices.clear();
    disconnectInternal();
    selectionModel()->clearSelection();
    connectInternal();
}

// ------------------------------------------------------- keys and clicks

void QtKvlDeviceTree::keyPressEvent(QKeyEvent *event)
{
    // The last test also takes Backspace with modifiers that the two standard bindings do not
    // cover.
    const bool deleteKey = event->matches(QKeySequence::Delete) || event->matches(QKeySequence::Backspace)
                           || event->key() == Qt::Key_Backspace;
    if (deleteKey && !m_selectedDevices.isEmpty()) {
        emit deleteSelectedDevice();
        event->accept();
    }
    QTreeView::keyPressEvent(event);
}

void QtKvlDeviceTree::onItemClicked(const QModelIndex &index)
{
    // Sent before the device is looked up, so listeners hear of clicks on rows without a device
    // too.
    emit itemClicked();
    CSADeviceInterface *device = deviceAt(index);
    if (!device)
        return;
    if (index.column() == 1) {
        // Column 1 acts only on a row with a warning, and only the mismatches found are offered
        // for update.
        const sDeviceRowInfo info = m_model->rowInfo(device);
        if (info.hasWarning()) {
            onUpdateActionTriggered(device, info.clockMismatch, info.locationMismatch);
            // The clock and location go to the device's whole group, the
            // site chosen to every row's comparison.
            m_model->refreshRows();
        }
    } else if (index.column() == 3) {
        // Column 3 is the on/off switch: a connected device is asked to go inactive, any other to
        // go active. Without hardware the click does nothing.
        const sDeviceRowInfo info = m_model->rowInfo(device);
        if (info.hardwarePresent)
            onActivateDevice(device, !info.connected);
    }
}

void QtKvlDeviceTree::onUpdateActionTriggered(CSADeviceInterface *pDeviceInterface, bool bUpdateTime,
                                              bool bUpdateLocation)
{
    if (!isController(pDeviceInterface))
        return;
    auto *device = static_cast<CSADevice *>(pDeviceInterface);
    // The location dialog opens only when the location is to be updated. Cancelling it skips that
    // write alone; the clock question below still follows.
    if (bUpdateLocation && chooseSiteLocation())
        CSADeviceHardware::writeSiteLocation(device);
    if (bUpdateTime) {
        const QString text = treeWord("You're about to update the device's clock to")
                             + QStringLiteral(":\n %1\n\n").arg(QDateTime::currentDateTime().toString(Qt::TextDate))
                             + treeWord("Proceed with the update") + QStringLiteral(" ?");
        if (askQuestion(treeWord("Device"), text))
            CSADeviceHardware::writeComputerClock(device);
    }
}

// ------------------------------------------------------------- activation

void QtKvlDeviceTree::pushDeviceEdit(QKvlUndoCommand *command, bool silent)
{
    // The views are connected before the push, so they also hear what the command signals while it
    // is being pushed. Empty entries are skipped.
    for (QObject *view : m_connectedViews) {
        if (view)
            connectUpdateView(command, view);
    }
    // The block is not lifted here, so the connected views hear nothing from this command later
    // either, for example on undo.
    if (silent)
        command->blockSignals(true);
    pushUndoCommand(command);
}

void QtKvlDeviceTree::onActivateDeviceContext(bool bActive)
{
    // The menu's toggle carries only the new state; the device is the one buildContextMenu stored.
    onActivateDevice(m_contextDevice, bActive);
}

void QtKvlDeviceTree::onActivateDevice(CSADeviceInterface *device, bool bActive)
{
    if (!isController(device))
        return;
    auto *controller = static_cast<CSAControllerDevice *>(device);
    // A request for the state the device already has pushes nothing, so the undo stack gets no
    // empty step.
    if (controller->isActive() == bActive)
        return;
    if (bActive && m_config) {
        // Two project devices bound to the same hardware are never active
        // together; an unknown serial (0) binds nothing.
        const qint64 serial = CSADeviceHardware::serial(controller);
        if (serial != 0) {
            for (int i = 0; i < m_config->deviceCount(); ++i) {
                CSADeviceInterface *other = m_config->deviceAt(i);
                // The device itself is skipped, as are entries that are not controllers, which
                // keeps the cast below valid.
                if (other == device || !isController(other))
                    continue;
                auto *otherDevice = static_cast<CSADevice *>(other);
                if (!otherDevice->isActive() || CSADeviceHardware::serial(otherDevice) != serial)
                    continue;
                // The current settings are read first and one field is changed, since the command
                // is given the whole set.
                CSADeviceSettings settings;
                otherDevice->getSettings(settings);
                settings.active = false;
                // Pushed silently and ahead of the device's own edit: with one active rival two
                // commands go out, first its deactivation without signals, then the activation
                // with them.
                pushDeviceEdit(new EditConfigDeviceCommand(otherDevice, settings, nullptr, m_commandView), true);
            }
        }
    }
    CSAControllerDeviceSettings settings;
    controller->getSettings(settings);
    settings.active = bActive;
    pushDeviceEdit(new EditConfigDeviceCommand(controller, settings, nullptr, m_commandView), false);
}

// ------------------------------------------------------- serial and address

QMenu *QtKvlDeviceTree::buildSerialMenu(CSAControllerDevice *device, QMenu *parent)
{
    // Each entry carries its choice as data: a USB device its serial number, a network device its
    // address text, the custom entry -1. onEditSerial tells the three apart by that value alone.
    auto *serialMenu = new QKvlMenu(tabbed("Serial"), parent);
    auto *edit = new QKvlMenu(tabbed("Edit"), serialMenu);
    const int type = device->deviceType();
    for (quint32 number : CSADeviceHardware::connectedSerials(type, true)) {
        // The serial the device already has is not offered again.
        if (QString::number(number) == device->serial())
            continue;
        QAction *a = edit->addAction(QStringLiteral("SN%1 (%2)").arg(number).arg(QStringLiteral("USB")));
        a->setData(qint64(number));
    }
    const QList<quint32> networkSerials = CSADeviceHardware::connectedSerials(type, false);
    const QStringList addresses = CSADeviceHardware::connectedAddresses(type);
    // The two lists are matched by position, and the shorter one sets the limit: three serials
    // with two addresses give two entries.
    for (int i = 0; i < qMin(networkSerials.size(), addresses.size()); ++i) {
        const QString address = addresses.at(i);
        // The label shows only the part before the first slash, while the data keeps the full text
        // that onEditSerial assigns and compares.
        QAction *a = edit->addAction(QStringLiteral("SN%1 (%2 %3)")
                                         .arg(networkSerials.at(i))
                                         .arg(QStringLiteral("IP"), address.section(QLatin1Char('/'), 0, 0)));
        a->setData(address);
    }
    edit->addAction(tabbed("Custom..."))->setData(-1);
    connect(edit, &QMenu::triggered, this, &QtKvlDeviceTree::onEditSerial);
    serialMenu->addMenu(edit);
    // Without a serial there is nothing to clear, so the entry is left out.
    if (!device->serial().isEmpty()) {
        QAction *clear = serialMenu->addAction(tabbed("Clear"));
        connect(clear, &QAction::triggered, this, &QtKvlDeviceTree::onClearSerial);
    }
    return serialMenu;
}

bool QtKvlDeviceTree::releaseOtherDevice(CSADevice *other, const char *conflict, bool &macroOpen)
{
    // True means the assignment may go on, also when no other device holds the identity. False
    // means the user declined, and then no macro has been opened.
    if (!other)
        return true;
    const QString text = treeWord(conflict) + QStringLiteral(".\n") + treeWord("Assign to this device anyway")
                         + QStringLiteral(" ?");
    if (!askQuestion(treeWord("Device"), text))
        return false;
    // Opened here and left open, so that the release and the assignment that follows are undone in
    // one step. macroOpen tells the caller to close it.
    beginUndoMacro(treeWord("Assign device serial"));
    macroOpen = true;
    CSADeviceSettings settings;
    other->getSettings(settings);
    if (!CSADeviceHardware::assignedSerial(other, -1, settings).isEmpty())
        return true;
    // The other device gives up its address along with its serial, whichever of the two was in
    // conflict.
    CSADeviceHardware::assignedAddress(other, QString(), settings);
    pushDeviceEdit(new EditConfigDeviceCommand(other, settings, nullptr, m_commandView), false);
    return true;
}

void QtKvlDeviceTree::onEditSerial(QAction *pAction)
{
    CSAControllerDevice *device = isController(m_contextDevice) ? static_cast<CSAControllerDevice *>(m_contextDevice)
                                                                : nullptr;
    if (!device || !pAction)
        return;
    const QVariant data = pAction->data();
    bool numeric = false;
    const qint64 n = data.toLongLong(&numeric);
    const QString text = data.toString();
    // Text that is not a number, or that holds a slash, is an address. The number -1 from the
    // custom entry is neither and goes to the input dialog.
    const bool isAddress = !numeric || text.contains(QLatin1Char('/'));
    bool macroOpen = false;
    // Another device of the configuration that holds the identity.
    auto otherHolder = [this, device](auto matches) -> CSADevice * {
        // Returns the first other device that matches. Without a configuration nobody counts as
        // holder, and the cast passes over entries that are not a CSADevice.
        if (!m_config)
            return nullptr;
        for (int i = 0; i < m_config->deviceCount(); ++i) {
            auto *other = dynamic_cast<CSADevice *>(m_config->deviceAt(i));
            if (other && other != device && matches(other))
                return other;
        }
        return nullptr;
    };
    CSAControllerDeviceSettings settings;
    device->getSettings(settings);
    if (!isAddress && n < 0) {
        // A serial that is empty or not a number reads as 0, so the dialog starts at 0.
        const qint64 entered = enterSerial(device->serial().toLongLong());
        if (entered <= 0)
            return;
        // A typed serial leaves the id type as it was, even if assignedSerial changes it in the
        // settings. The list entries below set it instead.
        const int idType = settings.currentIdType;
        if (!CSADeviceHardware::assignedSerial(device, entered, settings).isEmpty())
            return;
        settings.currentIdType = idType;
        pushDeviceEdit(new EditConfigDeviceCommand(device, settings, nullptr, m_commandView), false);
        return;
    }
    if (isAddress) {
        if (text.isEmpty())
            return;
        CSADevice *other = otherHolder([&text](CSADevice *d) { return d->address() == text; });
        if (!releaseOtherDevice(other, "IP address already assigned to another interface", macroOpen))
            return;
        // releaseOtherDevice may have opened the macro already. A second one would stay open,
        // because only one endUndoMacro follows.
        if (!macroOpen) {
            beginUndoMacro(treeWord("Assign device serial"));
            macroOpen = true;
        }
        // An empty result means success here; with any error text the settings are dropped and no
        // command is pushed.
        if (CSADeviceHardware::assignedAddress(device, text, settings).isEmpty()) {
            // The id type follows the kind of entry chosen: 1 for an address, 0 for a serial in
            // the branch below.
            settings.currentIdType = 1;
            pushDeviceEdit(new EditConfigDeviceCommand(device, settings, nullptr, m_commandView), false);
        }
    } else {
        const QString serialText = QString::number(n);
        CSADevice *other = otherHolder([&serialText](CSADevice *d) { return d->serial() == serialText; });
        if (!releaseOtherDevice(other, "Serial already assigned to another interface", macroOpen))
            return;
        if (CSADeviceHardware::assignedSerial(device, n, settings).isEmpty()) {
            settings.currentIdType = 0;
            pushDeviceEdit(new EditConfigDeviceCommand(device, settings, nullptr, m_commandView), false);
        }
    }
    // The early returns above all happen before a macro is opened, so this one place is enough to
    // close it. A serial without a conflict is a single command and needs none.
    if (macroOpen)
        endUndoMacro();
}

void QtKvlDeviceTree::onClearSerial()
{
    // Touch devices are turned away before the cast to CSADevice.
    if (!m_contextDevice || m_contextDevice->role() == CSADeviceInterface::TouchRole)
        return;
    auto *device = static_cast<CSADevice *>(m_contextDevice);
    QKvlUndoCommand *command = nullptr;
    // A controller is read and written through its own settings type, other devices through the
    // plain one. In both branches -1 clears the serial, and an error text ends the method without
    // a command.
    if (isController(device)) {
        CSAControllerDeviceSettings settings;
        static_cast<CSAControllerDevice *>(device)->getSettings(settings);
        if (!CSADeviceHardware::assignedSerial(device, -1, settings).isEmpty())
            return;
        command = new EditConfigDeviceCommand(static_cast<CSAControllerDevice *>(device), settings, nullptr,
                                              m_commandView);
    } else {
        CSADeviceSettings settings;
        device->getSettings(settings);
        if (!CSADeviceHardware::assignedSerial(device, -1, settings).isEmpty())
            return;
        command = new EditConfigDeviceCommand(device, settings, nullptr, m_commandView);
    }
    pushDeviceEdit(command, false);
}

// ----------------------------------------------------------- context menu

QMenu *QtKvlDeviceTree::buildContextMenu(CSADeviceInterface *device)
{
    auto *menu = new QKvlMenu(this);
    // Null gives an empty menu and leaves m_contextDevice as it was.
    if (!device)
        return menu;
    // Has to be set before an entry can fire, because the handlers get only the action and take
    // the device from here.
    m_contextDevice = device;
    const int kind = device->role();
    if (kind == CSADeviceInterface::ControllerRole) {
        auto *controller = static_cast<CSAControllerDevice *>(device);
        const sDeviceRowInfo info = m_model->rowInfo(device);
        auto *active = new QKvlAction(treeWord("Active"), menu, true);
        // Checked before toggled is connected; the other way round, opening the menu on a
        // connected device would already call onActivateDeviceContext.
        active->setChecked(info.connected);
        active->setEnabled(info.hardwarePresent);
        connect(active, &QAction::toggled, this, &QtKvlDeviceTree::onActivateDeviceContext);
        menu->addAction(active);
        menu->addSeparator();
        menu->addMenu(buildSerialMenu(controller, menu));

        if (sStandAloneModelInfo::followsLeader(controller->deviceType()) && m_config) {
            auto *setLeader = new QKvlMenu(tabbed("Set leader"), menu);
            // Only other controllers of the same device type can lead. The data is the index in
            // the configuration, not the position in this menu: if entry 1 is skipped, the next
            // one still carries 2.
            for (int i = 0; i < m_config->deviceCount(); ++i) {
                CSADeviceInterface *other = m_config->deviceAt(i);
                if (other == device || !isController(other)
                    || static_cast<CSADevice *>(other)->deviceType() != controller->deviceType())
                    continue;
                QAction *a = setLeader->addAction(other->displayName());
                a->setData(i);
            }
            connect(setLeader, &QMenu::triggered, this, &QtKvlDeviceTree::onSetMasterDevice);
            menu->addMenu(setLeader);
            // A follower can only leave its leader. Any other device may take followers, and can
            // drop them once it has some.
            if (device->leaderDevice()) {
                QAction *a = menu->addAction(tabbed("Remove follower from leader"));
                a->setData(m_config->indexOfDevice(device));
                connect(a, &QAction::triggered, this, &QtKvlDeviceTree::onRemoveSlaveFromCurrentMaster);
            } else {
                auto *addFollower = new QKvlMenu(tabbed("Add follower"), menu);
                for (int i = 0; i < m_config->deviceCount(); ++i) {
                    CSADeviceInterface *other = m_config->deviceAt(i);
                    // Devices that already follow this one are left out, besides the device itself
                    // and other types.
                    if (other == device || !isController(other) || device->indexOfFollower(other) >= 0
                        || static_cast<CSADevice *>(other)->deviceType() != controller->deviceType())
                        continue;
                    QAction *a = addFollower->addAction(other->displayName());
                    a->setData(i);
                }
                connect(addFollower, &QMenu::triggered, this, &QtKvlDeviceTree::onAddSlaveDevice);
                menu->addMenu(addFollower);
                if (device->followerCount() > 0) {
                    auto *removeFollower = new QKvlMenu(tabbed("Remove follower"), menu);
                    // Here the data is the position among the followers, not the index in the
                    // configuration; onRemoveSlaveDevice checks it against followerCount().
                    for (int i = 0; i < device->followerCount(); ++i) {
                        QAction *a = removeFollower->addAction(device->followerAt(i)->displayName());
                        a->setData(i);
                    }
                    connect(removeFollower, &QMenu::triggered, this, &QtKvlDeviceTree::onRemoveSlaveDevice);
                    menu->addMenu(removeFollower);
                }
            }
        }
        if (controller->supportsTouchDevices()) {
            menu->addSeparator();
            auto *touch = new QKvlMenu(treeWord("Add Plexa Touch view"), menu);
            // The loop number is both the kind whose name is shown and the value
            // onAddCorvaneActionTriggered passes on.
            for (int k = 0; k < 3; ++k) {
                QAction *a = touch->addAction(CSATouchDevice::touchDeviceKindName(k));
                a->setData(k);
            }
            connect(touch, &QMenu::triggered, this, &QtKvlDeviceTree::onAddCorvaneActionTriggered);
            menu->addMenu(touch);
        }
        if (supportsSubDevices(controller)) {
            menu->addSeparator();
            auto *sub = new QKvlMenu(treeWord("Add sub-device"), menu);
            // The number in the data is what addSubDeviceTriggered delivers to its receiver, so a
            // new entry needs its own.
            sub->addAction(deviceModelNameAlt(26))->setData(26);
            sub->addAction(treeWord("ArtNet node"))->setData(21);
            sub->addAction(treeWord("sACN node"))->setData(22);
            connect(sub, &QMenu::triggered, this, &QtKvlDeviceTree::onAddSubDeviceActionTriggered);
            menu->addMenu(sub);
        }
    }
    menu->addSeparator();
    connect(menu->addAction(treeWord("Rename")), &QAction::triggered, this, &QtKvlDeviceTree::onRenameDeviceAction);
    connect(menu->addAction(treeWord("Duplicate")), &QAction::triggered, this,
            &QtKvlDeviceTree::onDuplicateDeviceAction);
    if (kind == CSADeviceInterface::TouchRole) {
        auto *to = new QKvlMenu(treeWord("Duplicate To"), menu);
        if (m_config) {
            // The index counts within leaderDevices(), not within the whole configuration, and
            // goes into a property of its own that onDuplicateTouchDeviceAction reads.
            const QList<CSADeviceInterface *> leaders = m_config->leaderDevices();
            for (int i = 0; i < leaders.size(); ++i) {
                CSADeviceInterface *leader = leaders.at(i);
                // The current leader is left out, since the plain Duplicate entry stands beside
                // this menu, and so are leaders that take no touch devices.
                if (leader == device->leaderDevice() || !isController(leader)
                    || !static_cast<CSAControllerDevice *>(leader)->supportsTouchDevices())
                    continue;
                QAction *a = to->addAction(leader->name());
                a->setProperty("DeviceIndex", i);
            }
        }
        // The disabled entry keeps the submenu from opening empty, and it cannot be triggered.
        if (to->actions().isEmpty())
            to->addAction(treeWord("No Device"))->setEnabled(false);
        connect(to, &QMenu::triggered, this, &QtKvlDeviceTree::onDuplicateTouchDeviceAction);
        menu->addMenu(to);
    }
    connect(menu->addAction(treeWord("Delete")), &QAction::triggered, this, &QtKvlDeviceTree::onDeleteDeviceAction);
    return menu;
}

void QtKvlDeviceTree::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    QTreeView::contextMenuEvent(event);
    const QModelIndex index = indexAt(event->pos());
    CSADeviceInterface *device = deviceAt(index);
    // The menu opens only on a selected row. Rename, Duplicate and Delete depend on this, because
    // their signals speak of the selection and not of m_contextDevice.
    if (!device || !selectionModel()->selectedIndexes().contains(index))
        return;
    QMenu *menu = buildContextMenu(device);
    // exec returns once the menu is closed and the chosen entry's handler has run; the menu is
    // then released.
    menu->exec(event->globalPos());
    menu->deleteLater();
}

void QtKvlDeviceTree::onSetMasterDevice(QAction *pAction)
{
    if (!m_contextDevice || !m_config || !pAction)
        return;
    // The configuration may have changed since the menu was built, so the index is checked again.
    const int i = pAction->data().toInt();
    if (i < 0 || i >= m_config->deviceCount())
        return;
    CSADeviceInterface *leader = m_config->deviceAt(i);
    emit setMasterActionTriggered(leader, m_contextDevice);
    // The index is looked up after the signal, because a receiver may have rebuilt the rows and an
    // earlier index would be stale. The leader is opened to show its new follower.
    expand(indexOfDevice(leader));
}

void QtKvlDeviceTree::onAddSlaveDevice(QAction *pAction)
{
    if (!m_contextDevice || !m_config || !pAction)
        return;
    const int i = pAction->data().toInt();
    if (i < 0 || i >= m_config->deviceCount())
        return;
    // The leader goes first and the follower second, as in the other leader signals; here the
    // menu's device is the leader.
    emit addSlaveActionTriggered(m_contextDevice, m_config->deviceAt(i));
    expand(indexOfDevice(m_contextDevice));
}

void QtKvlDeviceTree::onRemoveSlaveDevice(QAction *pAction)
{
    if (!m_contextDevice || !pAction)
        return;
    const int i = pAction->data().toInt();
    if (i < 0 || i >= m_contextDevice->followerCount())
        return;
    emit removeSlaveActionTriggered(m_contextDevice, m_contextDevice->followerAt(i));
}

void QtKvlDeviceTree::onRemoveSlaveFromCurrentMaster()
{
    // sender() finds the action only while the slot runs from its signal; a direct call gets null
    // and stops below.
    auto *action = qobject_cast<QAction *>(sender());
    if (!m_contextDevice || !m_contextDevice->leaderDevice() || !action || !m_config)
        return;
    const int i = action->data().toInt();
    if (i < 0 || i >= m_config->deviceCount())
        return;
    // The index stored in the action names the follower itself, and its current leader is passed
    // as the first argument.
    emit removeSlaveActionTriggered(m_contextDevice->leaderDevice(), m_config->deviceAt(i));
}

void QtKvlDeviceTree::onAddCorvaneActionTriggered(QAction *pAction)
{
    if (!isController(m_contextDevice) || !pAction)
        return;
    // A local copy keeps the steps after the signal on the same device, even if a receiver changes
    // m_contextDevice.
    CSADeviceInterface *device = m_contextDevice;
    emit addTouchDeviceTriggered(static_cast<CSAControllerDevice *>(device), pAction->data().toInt());
    expand(indexOfDevice(device));
    // A device appended by the receiver stands last among the followers, so the last one is
    // selected.
    if (device->followerCount() > 0)
        selectDevice(device->followerAt(device->followerCount() - 1));
}

void QtKvlDeviceTree::onAddSubDeviceActionTriggered(QAction *pAction)
{
    if (!isController(m_contextDevice))
        return;
    // Without an action the receiver gets -1 in place of a kind.
    emit addSubDeviceTriggered(static_cast<CSAControllerDevice *>(m_contextDevice),
                               pAction ? pAction->data().toInt() : -1);
}

void QtKvlDeviceTree::onDuplicateTouchDeviceAction(QAction *pAction)
{
    if (!m_contextDevice || !m_config || !pAction)
        return;
    bool ok = false;
    const int i = pAction->property("DeviceIndex").toInt(&ok);
    const QList<CSADeviceInterface *> leaders = m_config->leaderDevices();
    // The leader list is fetched anew, so a missing property, an index past its end or an entry
    // that is no controller is refused before the cast.
    if (!ok || i < 0 || i >= leaders.size() || !isController(leaders.at(i)))
        return;
    emit duplicateToDevice(static_cast<CSAControllerDevice *>(leaders.at(i)));
}

void QtKvlDeviceTree::onDuplicateDeviceAction()
{
    emit duplicateSelectedDevice();
}

void QtKvlDeviceTree::onDeleteDeviceAction()
{
    emit deleteSelectedDevice();
}

void QtKvlDeviceTree::onRenameDeviceAction()
{
    emit renameSelectedDevice();
}

void QtKvlDeviceTree::onMoveDevices(QList<int> movedRows, int dest)
{
    // The model's report is passed on unchanged; whoever receives it reorders the configuration.
    emit moveDevices(movedRows, dest);
}

// ------------------------------------------------------ drag and painting

void QtKvlDeviceTree::dragEnterEvent(QDragEnterEvent *event)
{
    // Device rows are taken only from this tree.
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QTreeView::dragEnterEvent(event);
}

void QtKvlDeviceTree::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    // Qt works out dropIndicatorPosition() only while its indicator is shown. It is on just for
    // the base call and off again before anything is painted.
    setDropIndicatorShown(true);
    QTreeView::dragMoveEvent(event);
    setDropIndicatorShown(false);
    const QModelIndex index = indexAt(event->pos());
    // A row of the dragged selection is no target, so no frame is shown on it.
    if (selectionModel()->isSelected(index)) {
        m_dropRect = QRect();
    } else if (index.isValid() && index.parent().isValid()) {
        // A follower row stands for its leader: the whole leader row is framed, and dropEvent
        // resolves the target the same way.
        const QModelIndex parent = index.parent();
        const QRect l = visualRect(parent.sibling(parent.row(), 0));
        const QRect r = visualRect(parent.sibling(parent.row(), m_model->columnCount() - 1));
        // From the first column's top left to the last column's bottom right, the frame spans the
        // full row.
        m_dropRect = QRect(l.topLeft(), r.bottomRight());
    } else {
        const int last = m_model->columnCount() - 1;
        switch (dropIndicatorPosition()) {
        case QAbstractItemView::OnItem: {
            const QRect l = visualRect(index.sibling(index.row(), 0));
            const QRect r = visualRect(index.sibling(index.row(), last));
            m_dropRect = QRect(l.topLeft(), r.bottomRight());
            break;
        }
        case QAbstractItemView::AboveItem: {
            const QRect l = visualRect(index.sibling(index.row(), 0));
            const QRect r = visualRect(index.sibling(index.row(), last));
            // Both corners lie on the top edge, which gives a rectangle one pixel high: it is not
            // empty, so paintEvent still draws it, as a line. BelowItem does the same on the
            // bottom edge.
            m_dropRect = QRect(l.topLeft(), r.topRight());
            break;
        }
        case QAbstractItemView::BelowItem: {
            const QRect l = visualRect(index.sibling(index.row(), 0));
            const QRect r = visualRect(index.sibling(index.row(), last));
            m_dropRect = QRect(l.bottomLeft(), r.bottomRight());
            break;
        }
        case QAbstractItemView::OnViewport: {
            const int row = m_model->rowCount() - 1;
            // Over free space the mark goes under the last top-level row. An empty tree has no row
            // to measure and leaves the mark unchanged.
            if (row >= 0) {
                const QRect l = visualRect(m_model->index(row, 0));
                const QRect r = visualRect(m_model->index(row, last));
                m_dropRect = QRect(l.bottomLeft(), r.bottomRight());
            }
            break;
        }
        }
    }
    viewport()->update();
}

void QtKvlDeviceTree::dragLeaveEvent(QDragLeaveEvent *event)
{
    QTreeView::dragLeaveEvent(event);
    // Without this the last frame would stay on screen after the drag has left the tree.
    m_dropRect = QRect();
    viewport()->update();
}

void QtKvlDeviceTree::dropEvent(QDropEvent *event)
{
    if (event->source() != this) {
        event->ignore();
        m_dropRect = QRect();
        return;
    }
    // The model reports the move; the rows themselves are rebuilt by the
    // view from the reordered configuration, so the drop moves nothing here.
    const QModelIndex index = indexAt(event->pos());
    // Row -1 with no parent is how a drop on free space reaches the model.
    int row = -1;
    QModelIndex parent;
    switch (dropIndicatorPosition()) {
    case QAbstractItemView::AboveItem:
        row = index.parent().isValid() ? index.parent().row() : index.row();
        break;
    case QAbstractItemView::BelowItem:
        // Below means the next gap: under top-level row 2 the target is 3. Under a follower of row
        // 2 it is also 3, because followers count as their leader.
        row = index.parent().isValid() ? index.parent().row() + 1 : index.row() + 1;
        break;
    case QAbstractItemView::OnItem:
        // A drop on a row goes out as a parent instead of a row number, and a follower again gives
        // way to its leader.
        parent = index.parent().isValid() ? index.parent() : index;
        break;
    case QAbstractItemView::OnViewport:
        break;
    }
    m_model->dropMimeData(event->mimeData(), Qt::MoveAction, row, 0, parent);
    // The view removes the dragged rows when a drag ends as a move. Reporting it as ignored
    // prevents that, while accept still marks the event as handled.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    m_dropRect = QRect();
    viewport()->update();
}

void QtKvlDeviceTree::paintEvent(QPaintEvent *event)
{
    // The rows are painted first, so that the frame lies on top of them.
    QTreeView::paintEvent(event);
    if (m_dropRect.isNull() || m_dropRect.isEmpty())
        return;
    QPainter painter(viewport());
    const int unit = treeScaled(1);
    // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width and
    // height. Taking a unit off keeps it inside: 100 wide becomes 99 and covers 100 pixels.
    painter.drawRect(m_dropRect.adjusted(0, 0, -unit, -unit));
}

void QtKvlDeviceTree::drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    QStyleOption option;
    option.rect = rect;
    // Only the area and the selected state are filled in, because drawTreeBranch reads nothing
    // else from the option.
    if (selectionModel()->isSelected(index))
        option.state |= QStyle::State_Selected;
    const_cast<QtKvlDeviceTree *>(this)->drawTreeBranch(painter, &option);
    // Comes second, so that Qt's branch marks are drawn over the background instead of being
    // covered by it.
    QTreeView::drawBranches(painter, rect, index);
}

void QtKvlDeviceTree::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool selected = selectionModel() && selectionModel()->isSelected(index);
    // Starts one scaled pixel below the row's top and leaves that strip unfilled. The base call
    // then paints the cells over the background.
    painter->fillRect(option.rect.adjusted(0, treeScaled(1), 0, 0), selected ? m_selectedRowColor : m_rowColor);
    QTreeView::drawRow(painter, option, index);
}

void QtKvlDeviceTree::drawTreeBranch(QPainter *painter, const QStyleOption *option)
{
    if (!painter || !option)
        return;
    const int s = treeScaled(1);
    const QRect r = option->rect;
    painter->save();
    // Same inset and same colours as in drawRow, so the branch area and the cells look like one
    // row.
    painter->fillRect(r.adjusted(0, s, 0, 0),
                      (option->state & QStyle::State_Selected) ? m_selectedRowColor : m_rowColor);
    // A pen of width 0 is always one pixel wide, whatever the scaling.
    QPen pen(m_colorA, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(pen);
    painter->drawLine(r.topLeft() + QPoint(0, s), r.topRight() + QPoint(0, s));
    pen.setColor(m_colorB);
    // The width is kept from going negative: a unit of 1 gives -1 and becomes 0, a one-pixel line,
    // while a unit of 4 gives 1.
    pen.setWidth(qMax(0, s / 2 - 1));
    painter->setPen(pen);
    painter->drawLine(r.bottomLeft() - QPoint(0, 1), r.bottomRight() - QPoint(0, 1));
    pen.setColor(m_colorC);
    pen.setWidth(s);
    painter->setPen(pen);
    // Drawn last and on the very bottom edge, one scaled unit thick, so it wins where it overlaps
    // the line just above it.
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    // Gives back the caller's pen, which drawBranches hands on to the base class with the same
    // painter.
    painter->restore();
}
