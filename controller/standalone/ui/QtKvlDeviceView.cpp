// QtKvlDeviceView: the device tree in its bars, and the undoable edits of
// the devices the tree asks for.

#include "QtKvlDeviceView.h"

#include "AddConfigDeviceCommand.h"
#include "AddSubDeviceCommand.h"
#include "AddTouchDeviceCommand.h"
#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSASubDevice.h"
#include "CSATouchDevice.h"
#include "EditConfigDeviceCommand.h"
#include "EditTouchDeviceCommand.h"
#include "KvlUndoStack.h"
#include "MoveConfigDeviceCommand.h"
#include "QDialogAddSubDevice.h"
#include "QDialogComboBox.h"
#include "QDialogDeviceWizard.h"
#include "QDialogGetText.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QKvlStyle.h"
#include "QtKvlDeviceTree.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"
#include "RemoveConfigDeviceCommand.h"
#include "RemoveSubDeviceCommand.h"
#include "RemoveTouchDeviceCommand.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Lays out the device panel, a tree between two bars, and turns what the user asks for there into
// undo commands. Buttons and tree signals arrive at slots that build a command, pass it through
// prepare and push it; edits of several devices are wrapped in one undo macro. refillTree rebuilds
// the rows from m_config, which is why slots refuse to edit while it is null. The selection lives
// in the tree and is read back from it, and updateRemoteApp keeps the remote show in step with its
// last device.
QString viewWord(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text));
}

int viewScaled(float value)
{
    return qRound(QKvlStyle::scaledValue(value, true));
}

bool hasGlyph(int glyph)
{
    QKvlStyle *style = QKvlStyle::instance();
    return style && !style->glyphResource(glyph).isEmpty();
}

// No icon where the style's icon set lacks the glyph: the tool bar then
// shows the action's text instead of a blank button.
QIcon viewIcon(int glyph)
{
    // hasGlyph is true only when a style exists, so instance() can be dereferenced here without
    // another check.
    return hasGlyph(glyph) ? QKvlStyle::instance()->icon(glyph, false) : QIcon();
}

// The model types the combo box offers; -1 is a separator.
const int kOfferedModels[] = {12, 14, 15, 16, 19, 13, -1, 7, 8, 9, 10, 17, -1, 0, 1, 2, 3, 4, 5, 6};

// Null both for a null device and for one of another role, so callers need a single test before
// using the result.
CSAControllerDevice *asController(CSADeviceInterface *device)
{
    return device && device->role() == CSADeviceInterface::ControllerRole ? static_cast<CSAControllerDevice *>(device)
                                                                           : nullptr;
}

// A glyph button; where the icon set lacks the glyph, the fallback glyph.
QImageButton *barButton(int glyph, int fallback, QWidget *parent)
{
    // With glyph 108 and fallback 37, 37 is used only if 108 is lacking and 37 is there; if both
    // are lacking, 108 stays.
    auto *button = new QImageButton(hasGlyph(glyph) || !hasGlyph(fallback) ? glyph : fallback, parent);
    const QSize size(viewScaled(16), viewScaled(16));
    button->setFixedSize(size);
    button->setIconSize(size);
    button->setCheckable(false);
    return button;
}

} // namespace

QtKvlDeviceView::QtKvlDeviceView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QtKvlDeviceView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("StandardToolBar"));
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(viewScaled(5), viewScaled(4), viewScaled(5), viewScaled(4));
    topLayout->setSpacing(viewScaled(5));
    m_modelBox = new QKvlComboBox(top);
    m_modelBox->setItemDelegate(new QStyledItemDelegate(m_modelBox));
    m_modelBox->setFixedHeight(viewScaled(23));
    // The model type travels as the item's data, which onPlusButtonClicked reads back. Type 0 is a
    // real model, so only negative values may mean a separator.
    for (int type : kOfferedModels) {
        if (type < 0)
            m_modelBox->insertSeparator(m_modelBox->count());
        else
            m_modelBox->addItem(deviceModelName(type), type);
    }
    m_addButton = barButton(2, 2, top);
    m_addButton->setToolTip(viewWord("Add device"));
    m_importButton = barButton(108, 37, top);
    m_importButton->setToolTip(viewWord("Import devices"));
    m_addTouchButton = barButton(5, 2, top);
    m_addTouchButton->setToolTip(viewWord("Add touch device"));
    // Stays hidden until updateRemoteApp finds a selected controller that supports touch devices.
    m_addTouchButton->hide();
    topLayout->addWidget(m_modelBox);
    topLayout->addWidget(m_addButton);
    topLayout->addWidget(m_importButton);
    topLayout->addStretch(1);
    topLayout->addWidget(m_addTouchButton);
    layout->addWidget(top);

    m_scroll = new QScrollArea(this);
    m_scroll->setContentsMargins(0, 0, 0, 0);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_tree = new QtKvlDeviceTree(m_scroll);
    m_tree->setCommandView(this);
    m_scroll->setWidget(m_tree);
    layout->addWidget(m_scroll, 1);

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("DockToolBar"));
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(viewScaled(8), 0, viewScaled(8), 0);
    bottomLayout->setSpacing(0);
    bottomLayout->addStretch(1);
    m_toolBar = new QToolBar(bottom);
    m_toolBar->setIconSize(QSize(viewScaled(12), viewScaled(12)));
    m_actions = new QActionGroup(this);
    m_actions->setExclusive(false);
    // The order of these two calls matters: duplicateAction, deleteAction and onToolbarTriggered
    // find the actions by position, 0 for duplicate and 1 for delete. An action added before them
    // would shift both.
    QAction *duplicate = m_actions->addAction(viewIcon(49), viewWord("Duplicate"));
    QAction *remove = m_actions->addAction(viewIcon(88), viewWord("Delete"));
    // Nothing is selected yet; onSelectionChanged enables it with the first selected device.
    duplicate->setEnabled(false);
    m_toolBar->addAction(duplicate);
    m_toolBar->addAction(remove);
    bottomLayout->addWidget(m_toolBar);
    layout->addWidget(bottom);

    setMinimumWidth(viewScaled(300));

    // The default answers to the view's questions are set as replaceable functions, so the slots
    // can run without a dialog. This one returns the position of the chosen text in items, or -1
    // when cancelled; of two equal texts the first would be returned.
    chooseItem = [this](const QStringList &items, const QString &label, const QString &title) {
        auto *dialog = new QDialogComboBox(this, items, label);
        dialog->setTitle(title);
        const bool accepted = dialog->exec() == QDialog::Accepted;
        const int chosen = accepted ? items.indexOf(dialog->currentText()) : -1;
        dialog->deleteLater();
        return chosen;
    };
    // Cancelling and accepting an empty text both return an empty string, so callers treat empty
    // as "do nothing".
    enterText = [this](const QString &label, const QString &text, const QString &title) {
        auto *dialog = new QDialogGetText(this, label, text);
        dialog->setTitle(title);
        const bool accepted = dialog->exec() == QDialog::Accepted;
        // The text is read before deleteLater, while the dialog is certain to exist; the dialog
        // has the view as parent and would otherwise stay until the view is destroyed.
        const QString entered = accepted ? dialog->text() : QString();
        dialog->deleteLater();
        return entered;
    };
    runAddSubDevice = [this](CSAControllerDevice *controller, int type) {
        auto *dialog = new QDialogAddSubDevice(this, controller);
        dialog->setType(type);
        dialog->setTitle(viewWord("Add sub-device"));
        dialog->exec();
        dialog->deleteLater();
    };
    openDeviceWizard = [this] { defaultOpenDeviceWizard(); };

    connect(m_addButton, &QAbstractButton::clicked, this, &QtKvlDeviceView::onPlusButtonClicked);
    connect(m_importButton, &QAbstractButton::clicked, this, &QtKvlDeviceView::onImportButtonClicked);
    connect(m_addTouchButton, &QAbstractButton::clicked, this, &QtKvlDeviceView::onAddTouchButtonClicked);
    connect(m_tree, &QtKvlDeviceTree::duplicateSelectedDevice, this, &QtKvlDeviceView::onDuplicateSelectedDevice);
    connect(m_tree, &QtKvlDeviceTree::duplicateToDevice, this, &QtKvlDeviceView::onDuplicateToDevice);
    connect(m_tree, &QtKvlDeviceTree::deleteSelectedDevice, this, &QtKvlDeviceView::onDeleteSelectedDevice);
    connect(m_tree, &QtKvlDeviceTree::renameSelectedDevice, this, &QtKvlDeviceView::onRenameSelectedDevice);
    connect(m_tree, &QtKvlDeviceTree::addSlaveActionTriggered, this,
            &QtKvlDeviceView::onLineAddSlaveActionTriggered);
    connect(m_tree, &QtKvlDeviceTree::removeSlaveActionTriggered, this,
            &QtKvlDeviceView::onLineRemoveSlaveActionTriggered);
    connect(m_tree, &QtKvlDeviceTree::setMasterActionTriggered, this,
            &QtKvlDeviceView::onLineSetMasterActionTriggered);
    connect(m_tree, &QtKvlDeviceTree::addTouchDeviceTriggered, this,
            &QtKvlDeviceView::onLineAddTouchActionTriggered);
    connect(m_tree, &QtKvlDeviceTree::addSubDeviceTriggered, this,
            &QtKvlDeviceView::onLineAddSubDeviceActionTriggered);
    // refillTree takes off exactly this connection while it rebuilds and makes it again, so a
    // change of slot here has to be repeated there.
    connect(m_tree, &QtKvlDeviceTree::selectionChanged, this, &QtKvlDeviceView::onSelectionChanged);
    connect(m_tree, &QtKvlDeviceTree::itemClicked, this, &QtKvlDeviceView::onLineClicked);
    connect(m_tree, &QtKvlDeviceTree::moveDevices, this, &QtKvlDeviceView::onMoveDevices);
    connect(m_actions, &QActionGroup::triggered, this, &QtKvlDeviceView::onToolbarTriggered);
}

QtKvlDeviceView::~QtKvlDeviceView() = default;

QAction *QtKvlDeviceView::duplicateAction() const
{
    return m_actions->actions().value(0);
}

QAction *QtKvlDeviceView::deleteAction() const
{
    return m_actions->actions().value(1);
}

void QtKvlDeviceView::showEvent(QShowEvent *event)
{
    // The flag limits this to the first show; later shows leave the box at the size it has.
    if (!m_sizedToContents) {
        m_sizedToContents = true;
        m_modelBox->adjustSize();
    }
    QWidget::showEvent(event);
}

// ------------------------------------------------------------ contents

void QtKvlDeviceView::setCurrentDevice(CSAConfig *config)
{
    m_config = config;
    // Without a configuration the selection is dropped first, the refill leaves an empty tree, and
    // updateRemoteApp then follows its empty-selection path.
    if (!config)
        m_tree->clearSelectedDevices();
    refillTree();
    updateRemoteApp();
}

// Takes the configuration from the manager anew, so this one call serves both an edit of the
// current configuration and a change to another one.
void QtKvlDeviceView::OnUpdateView()
{
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    setCurrentDevice(manager ? manager->currentConfig() : nullptr);
}

void QtKvlDeviceView::refillTree()
{
    // Copied before clearDevices, which removes the rows the selection refers to.
    QList<CSADeviceInterface *> selected = m_tree->selectedDevices();
    // While the rows are being rebuilt a selection change says nothing about the user's choice,
    // and onSelectionChanged would update properties and remote show from a half-filled tree.
    disconnect(m_tree, &QtKvlDeviceTree::selectionChanged, this, &QtKvlDeviceView::onSelectionChanged);
    m_tree->clearDevices();
    if (m_config) {
        // A leader's row is added before its followers, since each follower is added with that
        // leader as its parent.
        for (CSADeviceInterface *leader : m_config->leaderDevices()) {
            m_tree->addDevice(leader, nullptr);
            for (int i = 0; i < leader->followerCount(); ++i)
                m_tree->addDevice(leader->followerAt(i), leader);
        }
    }
    m_tree->setConfig(m_config);
    // Devices without a row after the rebuild leave the selection. Running from the end keeps the
    // lower positions valid while entries are removed: taking out entry 1 of 3 moves only entry 2,
    // which has already been checked.
    for (int i = selected.size() - 1; i >= 0; --i) {
        if (!m_tree->indexOfDevice(selected.at(i)).isValid())
            selected.removeAt(i);
    }
    // Connected again before the selection is put back, so that a change reported by
    // setSelectedDevices reaches the properties and the remote show.
    connect(m_tree, &QtKvlDeviceTree::selectionChanged, this, &QtKvlDeviceView::onSelectionChanged);
    m_tree->setSelectedDevices(selected);
}

QList<CSADeviceInterface *> QtKvlDeviceView::selectedDevices() const
{
    return m_tree->selectedDevices();
}

CSADeviceInterface *QtKvlDeviceView::selectedDevice() const
{
    const QList<CSADeviceInterface *> devices = selectedDevices();
    return devices.isEmpty() ? nullptr : devices.last();
}

// Goes by the first selected device, whereas selectedDevice and updateRemoteApp go by the last.
// With controllers A and B selected in that order, this returns A and selectedDevice returns B.
CSAControllerDevice *QtKvlDeviceView::currentControllerDevice() const
{
    const QList<CSADeviceInterface *> devices = selectedDevices();
    if (devices.isEmpty())
        return nullptr;
    CSADeviceInterface *first = devices.first();
    if (CSAControllerDevice *controller = asController(first))
        return controller;
    // A touch device or sub-device stands for the controller it follows; without a leader the
    // result is null. A controller that follows another one has already been returned as itself.
    return asController(first->leaderDevice());
}

void QtKvlDeviceView::selectDevices(const QList<CSADeviceInterface *> &devices)
{
    m_tree->setSelectedDevices(devices);
    updateRemoteApp();
}

void QtKvlDeviceView::selectDevice(CSADeviceInterface *device)
{
    m_tree->selectDevice(device);
    updateRemoteApp();
}

// Compares the last selected device with what the remote show was built for and does the smallest
// update that is needed. It may be called repeatedly: with nothing changed, only the touch button
// is set again.
void QtKvlDeviceView::updateRemoteApp()
{
    const QList<CSADeviceInterface *> devices = selectedDevices();
    CSAControllerDevice *known = remoteController();
    if (devices.isEmpty()) {
        // Nothing to tear down when no remote show was built, so the empty case does not rebuild
        // each time.
        if (known)
            rebuildRemoteShow(nullptr, nullptr);
        m_addTouchButton->hide();
        m_addTouchButton->setEnabled(false);
        return;
    }
    CSADeviceInterface *d = devices.last();
    CSAControllerDevice *controller = nullptr;
    CSATouchDevice *touch = nullptr;
    if (CSAControllerDevice *c = asController(d)) {
        controller = c;
        const QList<CSATouchDevice *> touches = c->touchDevices();
        // Selecting a controller shows its first touch device, or none if it has none.
        touch = touches.isEmpty() ? nullptr : touches.first();
        m_addTouchButton->setVisible(c->supportsTouchDevices());
    } else {
        // A follower brings up its leader's show. For a sub-device touch stays null, so a touch
        // device shown before is taken away.
        controller = asController(d->leaderDevice());
        if (d->role() == CSADeviceInterface::TouchRole)
            touch = static_cast<CSATouchDevice *>(d);
        m_addTouchButton->hide();
    }
    // A rebuild already receives the touch device, so the second branch serves an unchanged
    // controller: going from one touch device to another under the same leader exchanges just the
    // touch part.
    if (controller != known)
        rebuildRemoteShow(controller, touch);
    else if (touch != remoteTouchDevice())
        updateRemoteTouch(touch);
    m_addTouchButton->setEnabled(true);
}

void QtKvlDeviceView::onSelectionChanged()
{
    const QList<CSADeviceInterface *> devices = selectedDevices();
    showSelectedDevices(devices);
    if (devices.isEmpty())
        clearMainSelection();
    else
        showDeviceProperties(devices.last());
    clearTouchSelection();
    duplicateAction()->setEnabled(!devices.isEmpty());
    updateRemoteApp();
    CSADeviceInterface *current = devices.isEmpty() ? nullptr : devices.last();
    // Listeners hear of a change of the last device, not of each change of the list: going from A,
    // B to C, B updates the panel but emits nothing.
    if (current != m_lastSelected) {
        m_lastSelected = current;
        emit selectedDeviceChanged(current);
    }
}

// Shows the properties again after a click, for instance when something else has taken their
// place, and leaves remote show, actions and m_lastSelected alone.
void QtKvlDeviceView::onLineClicked()
{
    const QList<CSADeviceInterface *> devices = selectedDevices();
    if (devices.isEmpty())
        clearMainSelection();
    else
        showDeviceProperties(devices.last());
}

// ------------------------------------------------------------ commands

void QtKvlDeviceView::prepare(QKvlUndoCommand *command, bool notify)
{
    if (!notify)
        return;
    // The commands of this file receive this view through their constructor, so it is left out
    // here to keep it from being connected twice. Callers run prepare before pushUndoCommand, so
    // the other views are already connected when the command is pushed.
    for (QObject *view : notifiedViews()) {
        if (view && view != this)
            connectUpdateView(command, view);
    }
}

void QtKvlDeviceView::onPlusButtonClicked(bool)
{
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    // A current item without data counts as -1 and ends the slot below, as does a negative type.
    const int type = m_modelBox->currentData().isValid() ? m_modelBox->currentData().toInt() : -1;
    if (!m_config || !manager || type < 0)
        return;
    CSAControllerDevice *device = manager->newControllerDevice(type, -1, -1);
    if (!device)
        return;
    // The new device enters the configuration through the command and not directly, which lets
    // undo take it out again.
    auto *command = new AddConfigDeviceCommand(device, m_config, -1, nullptr, this);
    command->setText(viewWord("Add device"));
    prepare(command, true);
    pushUndoCommand(command);
    // Clearing first leaves the new device as the only one selected, however selectDevice treats
    // an existing selection.
    m_tree->clearSelectedDevices();
    selectDevice(device);
}

void QtKvlDeviceView::onImportButtonClicked(bool)
{
    openDeviceWizard();
}

// Returns true when a wizard was already open; its device list is brought up to date before it
// comes to the front. defaultOpenDeviceWizard relies on this to create a new wizard only when
// there is none.
bool QtKvlDeviceView::raiseOpenDeviceWizard()
{
    QDialogDeviceWizard *open = QDialogDeviceWizard::instance();
    if (!open)
        return false;
    open->updateDeviceItems();
    open->show();
    open->raise();
    open->activateWindow();
    return true;
}

void QtKvlDeviceView::defaultOpenDeviceWizard()
{
    if (raiseOpenDeviceWizard())
        return;
    QDialogDeviceWizard::create()->show();
}

void QtKvlDeviceView::onAddTouchButtonClicked(bool)
{
    const QList<CSADeviceInterface *> devices = selectedDevices();
    if (!m_config || devices.isEmpty())
        return;
    // The last selected device must itself be a controller; with a touch device or sub-device
    // last, the slot ends without a question.
    CSAControllerDevice *leader = asController(devices.last());
    if (!leader)
        return;
    // Names are listed in order of their kind, so the position chooseItem returns is the size
    // itself: the second name gives 1, which goes unchanged to the new CSATouchDevice.
    QStringList names;
    for (int k = 0; k < 3; ++k)
        names << CSATouchDevice::touchDeviceKindName(k);
    const int size =
        chooseItem(names, viewWord("Choose a touch device to add") + QStringLiteral(" :"), viewWord("Add touch device"));
    if (size < 0)
        return;
    onLineAddTouchActionTriggered(leader, size);
    // The leader is opened so that the new row can be seen, and the last follower is taken as the
    // one just added.
    m_tree->expand(m_tree->indexOfDevice(leader));
    if (leader->followerCount() > 0)
        selectDevice(leader->followerAt(leader->followerCount() - 1));
}

// Shared by the tool bar button and the tree's signal, so both ways of adding a touch device leave
// the same undo step.
void QtKvlDeviceView::onLineAddTouchActionTriggered(CSAControllerDevice *pLeader, int size)
{
    if (!m_config || !pLeader)
        return;
    auto *touch = new CSATouchDevice(size, QString());
    auto *command = new AddTouchDeviceCommand(touch, pLeader, -1, nullptr, this);
    command->setText(viewWord("Add Plexa Touch view"));
    prepare(command, true);
    pushUndoCommand(command);
}

void QtKvlDeviceView::onLineAddSubDeviceActionTriggered(CSAControllerDevice *device, int type)
{
    if (!m_config || !device)
        return;
    // No command is pushed in this slot; the type only presets the dialog, which is given the
    // controller to work on.
    runAddSubDevice(device, type);
}

// Edits a copy of the leader's settings and pushes it as one command, leaving the leader itself
// untouched until then. Removing X from followers X, Y pushes settings that list only Y.
void QtKvlDeviceView::editFollowers(CSADeviceInterface *leader, CSADeviceInterface *follower, bool add)
{
    CSAControllerDevice *controller = asController(leader);
    if (!m_config || !controller || !follower)
        return;
    CSAControllerDeviceSettings settings;
    controller->getSettings(settings);
    if (add) {
        // A device cannot follow itself.
        if (follower == leader)
            return;
        // Unfolds the leader so that the follower just added is not hidden below a closed row.
        settings.folded = false;
        settings.followers.append(follower);
    } else {
        const int at = settings.followers.indexOf(follower);
        // Returning here avoids an undo step that changes nothing.
        if (at < 0)
            return;
        settings.followers.removeAt(at);
    }
    auto *command = new EditConfigDeviceCommand(controller, settings, nullptr, this);
    prepare(command, true);
    pushUndoCommand(command);
}

void QtKvlDeviceView::onLineAddSlaveActionTriggered(CSADeviceInterface *pMaster, CSADeviceInterface *pSlave)
{
    editFollowers(pMaster, pSlave, true);
}

void QtKvlDeviceView::onLineSetMasterActionTriggered(CSADeviceInterface *pMaster, CSADeviceInterface *pSlave)
{
    // Choosing a master is the same edit as adding a follower, seen from the other device: pSlave
    // is appended to the followers of pMaster.
    editFollowers(pMaster, pSlave, true);
}

void QtKvlDeviceView::onLineRemoveSlaveActionTriggered(CSADeviceInterface *pMaster, CSADeviceInterface *pSlave)
{
    editFollowers(pMaster, pSlave, false);
}

// The rows are top-level positions in the tree as reported by a drop. An empty list pushes
// nothing, so no idle undo step appears.
void QtKvlDeviceView::onMoveDevices(QList<int> movedRows, int dest)
{
    if (!m_config || movedRows.isEmpty())
        return;
    auto *command = new MoveConfigDeviceCommand(m_config, movedRows, dest, nullptr, this);
    prepare(command, true);
    pushUndoCommand(command);
}

void QtKvlDeviceView::onToolbarTriggered(QAction *pAction)
{
    // Depends on the order in which the constructor added the actions; an action not in the group
    // gives -1 and does nothing.
    const int position = m_actions->actions().indexOf(pAction);
    if (position == 0)
        onDuplicateSelectedDevice();
    else if (position == 1)
        onDeleteSelectedDevice();
}

void QtKvlDeviceView::onDeleteSelectedDevice()
{
    // Runs before the checks, so the main selection is cleared even when there is no device to
    // delete.
    clearMainSelection();
    // The loop needs its own copy: each removal can refill the tree and shrink the selection it
    // keeps.
    const QList<CSADeviceInterface *> devices = selectedDevices();
    if (devices.isEmpty() || !m_config)
        return;
    // All removals become one undo step.
    beginUndoMacro(viewWord("Remove Device"));
    for (int i = 0; i < devices.size(); ++i) {
        CSADeviceInterface *device = devices.at(i);
        QKvlUndoCommand *command = nullptr;
        // Each role has its own removal command, and the role is what makes the cast valid.
        // Another role leaves command null and is skipped below.
        switch (device->role()) {
        case CSADeviceInterface::ControllerRole:
            command = new RemoveConfigDeviceCommand(static_cast<CSADevice *>(device), nullptr, this);
            break;
        case CSADeviceInterface::TouchRole:
            command = new RemoveTouchDeviceCommand(static_cast<CSATouchDevice *>(device), nullptr, this);
            break;
        case CSADeviceInterface::SubDeviceRole:
            command = new RemoveSubDeviceCommand(static_cast<CSASubDevice *>(device), nullptr, this);
            break;
        default:
            break;
        }
        if (!command)
            continue;
        prepare(command, true);
        // Of a batch only the first and the last removal refresh the views.
        if (i != 0 && i != devices.size() - 1)
            command->blockSignals(true);
        pushUndoCommand(command);
    }
    endUndoMacro();
}

void QtKvlDeviceView::onDuplicateSelectedDevice()
{
    // A copy again, because the pushes below can change the tree's selection while the loop runs.
    const QList<CSADeviceInterface *> devices = selectedDevices();
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    if (devices.isEmpty() || !m_config)
        return;
    QList<CSADeviceInterface *> created;
    beginUndoMacro(viewWord("Duplicate Device"));
    for (CSADeviceInterface *p : devices) {
        CSAControllerDevice *leader = asController(p->leaderDevice());
        if (p->role() == CSADeviceInterface::TouchRole) {
            if (!leader)
                continue;
            auto *copy = new CSATouchDevice(*static_cast<CSATouchDevice *>(p));
            created << copy;
            // The copy goes directly behind its original: a touch device at position 2 gets its
            // copy at 3. A device without a leader has no such place and is skipped above.
            auto *command = new AddTouchDeviceCommand(copy, leader, leader->indexOfFollower(p) + 1, nullptr, this);
            prepare(command, true);
            pushUndoCommand(command);
        } else if (p->role() == CSADeviceInterface::SubDeviceRole) {
            if (!leader)
                continue;
            auto *copy = new CSASubDevice(*static_cast<CSASubDevice *>(p));
            // Serial and address identify the hardware; a copy that kept them would claim the same
            // device as its original.
            copy->setSerial(QString());
            copy->setAddress(QString());
            auto *command = new AddSubDeviceCommand(copy, leader, leader->indexOfFollower(p) + 1, nullptr, this);
            prepare(command, true);
            pushUndoCommand(command);
        } else if (CSAControllerDevice *source = asController(p)) {
            if (!manager)
                continue;
            CSAControllerDevice *q = manager->duplicateDevice(source, -1, true);
            if (!q)
                continue;
            // The copy takes the source's settings except for what ties it to hardware or leader:
            // it is inactive, has no serial or address, and "Hall" becomes "Hall (Copy)" in
            // English.
            CSAControllerDeviceSettings settings;
            source->getSettings(settings);
            settings.active = false;
            settings.serial.clear();
            settings.address.clear();
            settings.name += QStringLiteral(" (%1)").arg(viewWord("Copy"));
            // The link to a leader is left to the command below, which is given the leader where
            // there is one.
            settings.leader = nullptr;
            // Touch devices and sub-devices are copied one by one, the latter without serial and
            // address. Followers that are controllers are not copied along.
            QList<CSADeviceInterface *> followers;
            for (int i = 0; i < source->followerCount(); ++i) {
                CSADeviceInterface *f = source->followerAt(i);
                if (f->role() == CSADeviceInterface::TouchRole) {
                    followers << new CSATouchDevice(*static_cast<CSATouchDevice *>(f));
                } else if (f->role() == CSADeviceInterface::SubDeviceRole) {
                    auto *sub = new CSASubDevice(*static_cast<CSASubDevice *>(f));
                    sub->setSerial(QString());
                    sub->setAddress(QString());
                    followers << sub;
                }
            }
            // Replaces the list read from the source. Left as it was, it would hand the source's
            // own followers to the copy.
            settings.followers = followers;
            // Applied directly and not as a command: the copy is not yet part of the
            // configuration, so undoing its addition covers this too.
            q->applySettings(settings, true);
            created << q;
            QKvlUndoCommand *command = nullptr;
            // The copy of a follower joins the same leader; the copy of a leader becomes a leader
            // of its own.
            if (p->leaderDevice()) {
                command = new AddConfigDeviceCommand(q, p->leaderDevice(), m_config, nullptr, this);
                command->setText(viewWord("Add follower device"));
            } else {
                command = new AddConfigDeviceCommand(q, m_config, -1, nullptr, this);
                command->setText(viewWord("Add device"));
            }
            prepare(command, true);
            pushUndoCommand(command);
            // Carries the open or closed state over. This has to follow the push, as the copy has
            // no row before it.
            if (m_tree->isExpanded(m_tree->indexOfDevice(p)))
                m_tree->expand(m_tree->indexOfDevice(q));
        }
    }
    endUndoMacro();
    selectDevices(created);
}

void QtKvlDeviceView::onDuplicateToDevice(CSAControllerDevice *pLeader)
{
    if (!m_config || !pLeader)
        return;
    QList<CSATouchDevice *> copies;
    for (CSADeviceInterface *device : selectedDevices()) {
        // Only touch devices are copied, and those already under pLeader are passed over.
        if (device->role() != CSADeviceInterface::TouchRole || device->leaderDevice() == pLeader)
            continue;
        copies << new CSATouchDevice(*static_cast<CSATouchDevice *>(device));
    }
    // The copies are collected before the macro starts, so a selection with nothing to copy leaves
    // no empty undo step.
    if (copies.isEmpty())
        return;
    beginUndoMacro(viewWord("Duplicate Devices"));
    QList<CSADeviceInterface *> created;
    for (CSATouchDevice *copy : copies) {
        // The position is read anew for each copy, which keeps their order: with 2 followers at
        // the start, two copies go to 2 and 3.
        auto *command = new AddTouchDeviceCommand(copy, pLeader, pLeader->followerCount(), nullptr, this);
        prepare(command, true);
        pushUndoCommand(command);
        created << copy;
    }
    endUndoMacro();
    selectDevices(created);
}

void QtKvlDeviceView::onRenameSelectedDevice()
{
    const QList<CSADeviceInterface *> devices = selectedDevices();
    if (devices.isEmpty())
        return;
    // The dialog starts with the first device's name, yet the answer applies to all selected
    // devices. simplified() trims the ends and joins inner blanks, so "  Main   hall " becomes
    // "Main hall" and a text of blanks counts as empty.
    const QString entered =
        enterText(viewWord("Name") + QLatin1Char(':'), devices.first()->name(), viewWord("Device")).simplified();
    if (entered.isEmpty() || !m_config)
        return;
    beginUndoMacro(viewWord("Rename Device"));
    for (CSADeviceInterface *device : devices) {
        QKvlUndoCommand *command = nullptr;
        // Touch devices have a settings type and an edit command of their own; the other roles go
        // through CSADeviceSettings.
        if (device->role() == CSADeviceInterface::TouchRole) {
            auto *touch = static_cast<CSATouchDevice *>(device);
            CSATouchDeviceSettings settings;
            touch->getSettings(settings);
            settings.name = entered;
            command = new EditTouchDeviceCommand(touch, settings, nullptr, this);
        } else {
            auto *d = static_cast<CSADevice *>(device);
            CSADeviceSettings settings;
            // The current settings are read first so that the command changes the name and nothing
            // else.
            d->getSettings(settings);
            settings.name = entered;
            command = new EditConfigDeviceCommand(d, settings, nullptr, this);
        }
        prepare(command, true);
        pushUndoCommand(command);
    }
    endUndoMacro();
}
