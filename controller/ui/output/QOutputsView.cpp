/*
 * Shows the outputs of one device and turns the two tool bar actions into changes of its
 * universes. setDevice is the entry for a new device: it remembers the stamp of the target
 * choices, fills the table and sets up the tool bar, and OnUpdateView runs it again for the
 * current device. The universe count is changed through commands on the undo stack, connected to
 * the main window's device views and to this view when none of them contains it. Edits made
 * elsewhere are noticed through the stack's index and cause a reread when the stamp differs.
 */
#include "QOutputsView.h"

#include "AddConfigUniverseCommand.h"
#include "CSAControllerDevice.h"
#include "CSADevice.h"
#include "CSADeviceUniverse.h"
#include "KvlUndoStack.h"
#include "OutputRouting.h"
#include "QDialogAddSubDevice.h"
#include "QDialogSpinBox.h"
#include "QKvlApplication.h"
#include "QKvlFieldNote.h"
#include "QOutputsList.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"
#include "QTriggerTabView.h"
#include "QTrovaPro2MainWindow.h"
#include "RemoveConfigUniverseCommand.h"
#include "StyleLookup.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

QOutputsView::QOutputsView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QOutputsView"));
    // The default runner blocks in exec() until the dialog closes; setDialogRunner replaces it, so
    // callers rely on nothing but the returned result code.
    m_runDialog = [](QDialog *dialog) { return dialog->exec(); };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignTop);
    m_list = new QOutputsList(this);
    // Commands made by the table refresh this whole view, so the stamp and the tool bar are
    // renewed along with the rows.
    m_list->setUpdateTarget(this);
    layout->addWidget(m_list, 1);
    m_portNote = new QKvlFieldNote(this);
    m_portNote->setContentsMargins(StyleLookup::scaled(8), StyleLookup::scaled(4), StyleLookup::scaled(8),
                                   StyleLookup::scaled(4));
    layout->addWidget(m_portNote);
    connect(m_list, &QOutputsList::portNote, this, [this](const QString &text) {
        if (text.isEmpty())
            m_portNote->clearNote();
        else
            m_portNote->tell(text);
    });
    m_toolStrip = new QWidget(this);
    m_toolStrip->setObjectName(QStringLiteral("DockToolBar"));
    auto *strip = new QHBoxLayout(m_toolStrip);
    strip->setContentsMargins(StyleLookup::scaled(8), 0, StyleLookup::scaled(8), 0);
    strip->addStretch();
    m_toolBar = new QToolBar(m_toolStrip);
    m_toolBar->setIconSize(QSize(StyleLookup::scaled(12), StyleLookup::scaled(12)));
    m_actions = new QActionGroup(this);
    // The group serves to route both actions into one triggered signal; being non-exclusive, it
    // does not treat them as alternatives.
    m_actions->setExclusive(false);
    m_addAction = new QAction(StyleLookup::icon(2), QtKvlWord::tr(QStringLiteral("Add")), m_actions);
    m_editAction = new QAction(StyleLookup::icon(52), QtKvlWord::tr(QStringLiteral("Edit")), m_actions);
    m_toolBar->addAction(m_addAction);
    m_toolBar->addAction(m_editAction);
    strip->addWidget(m_toolBar);
    layout->addWidget(m_toolStrip);
    connect(m_actions, &QActionGroup::triggered, this, &QOutputsView::onToolbarTriggered);
    connect(m_list, &QOutputsList::selectionChanged, this, &QOutputsView::onSelectionChanged);
    // An edit elsewhere may change what the target lists offer (a relay
    // fixture deleted or renamed in the patch, a bus count): then the rows
    // are read again once the step is done, never under an editor.
    connect(undoStack(), &QUndoStack::indexChanged, this, [this] {
        // Index changes that come before the event loop runs again share one queued refresh, and
        // without a device there is nothing to reread.
        if (m_refreshQueued || !m_device)
            return;
        m_refreshQueued = true;
        // A zero timer fires after the current command has returned to the event loop. Passing
        // this as the context drops the call if the view is destroyed first.
        QTimer::singleShot(0, this, [this] {
            m_refreshQueued = false;
            // The device is tested again because it may have been cleared since the refresh was
            // queued. The stamp comparison keeps edits that leave the target choices alone from
            // rebuilding the table.
            if (m_device && OutputRouting::targetChoicesStamp() != m_choicesStamp)
                OnUpdateView();
        });
    });
    refreshToolBar();
}

QOutputsView *QOutputsView::install(QTrovaPro2MainWindow *window)
{
    // Without a window, or with a tab view of another type, nothing is created and the caller gets
    // null.
    auto *tabs = window ? qobject_cast<QTriggerTabView *>(window->triggerTabView()) : nullptr;
    if (!tabs)
        return nullptr;
    auto *view = new QOutputsView(tabs);
    tabs->setOutputsView(view);
    return view;
}

void QOutputsView::setDevice(CSADevice *device)
{
    // A refresh of the same device keeps the note, so the reason for a refused port is still
    // readable after the rows are rebuilt.
    if (device != m_device)
        m_portNote->clearNote();
    m_device = device;
    // Taken together with the rows, so a later mismatch means that their target lists are out of
    // date.
    m_choicesStamp = OutputRouting::targetChoicesStamp();
    m_list->setDevice(device);
    refreshToolBar();
}

void QOutputsView::OnUpdateView()
{
    // The device may have left the configuration (an undone addition).
    setDevice(OutputRouting::isInConfiguration(m_device) ? m_device : nullptr);
}

void QOutputsView::refreshToolBar()
{
    if (!m_device) {
        m_toolBar->hide();
        return;
    }
    m_toolBar->show();
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    // Adding needs a controller that is not itself a sub-device and a manager that allows
    // sub-devices for it.
    m_addAction->setVisible(!OutputRouting::isSubDevice(m_device) && dynamic_cast<CSAControllerDevice *>(m_device)
                            && manager && manager->canHaveSubDevices(m_device));
    m_editAction->setVisible(OutputRouting::isNodeModel(m_device->deviceType()));
}

void QOutputsView::onSelectionChanged(QList<CSADeviceUniverse *>)
{
    refreshToolBar();
}

QList<QObject *> QOutputsView::refreshedViews()
{
    // The views that show devices; this one too when none of them holds it.
    QList<QObject *> views;
    // Tracks whether a device view contains this widget. Such a view is already in the list, and
    // adding this one as well would refresh it twice.
    bool held = false;
    if (QTrovaPro2MainWindow *window = qobject_cast<QTrovaPro2MainWindow *>(QKvlApplication::mainWindow())) {
        for (QWidget *view : window->deviceViews()) {
            views.append(view);
            held = held || view->isAncestorOf(this);
        }
    }
    if (!held)
        views.append(this);
    return views;
}

void QOutputsView::onToolbarTriggered(QAction *pAction)
{
    // The device can leave the configuration while it is still shown here, for example through an
    // undo, and must not be edited then.
    if (!m_device || !OutputRouting::isInConfiguration(m_device))
        return;
    if (pAction == m_addAction) {
        auto *controller = dynamic_cast<CSAControllerDevice *>(m_device);
        if (!controller)
            return;
        auto *dialog = new QDialogAddSubDevice(this, controller);
        dialog->setTitle(QtKvlWord::tr(QStringLiteral("Add sub-device")));
        m_runDialog(dialog);
        dialog->deleteLater();
        // The new node's universes join the table.
        OnUpdateView();
    } else if (pAction == m_editAction) {
        editUniverseCount();
    }
}

void QOutputsView::editUniverseCount()
{
    const int current = m_device->universeCount(true);
    QDialogSpinBox dialog(this, 1, 100, QtKvlWord::tr(QStringLiteral("Number of universes")));
    // The configuration is checked a second time because events are handled while the dialog is
    // open and may have removed the device.
    dialog.setValue(current);
    // A cancelled dialog changes nothing.
    if (m_runDialog(&dialog) != QDialog::Accepted || !OutputRouting::isInConfiguration(m_device))
        return;
    // The spin box limits are applied again, so the result stays within 1 to 100 whatever the
    // dialog returns.
    const int n = qBound(1, dialog.value(), 100);
    const CSADeviceUniverse *first = m_device->universeAt(0);
    // New universes take the output kind of the first one; a device without universes gets
    // Art-Net.
    const int kind = first ? first->output() : int(CSADeviceUniverse::ArtNet);
    QList<CSADeviceUniverse *> added;
    QList<CSADeviceUniverse *> removed;
    // Compares the old and new counts index by index. Going from 4 to 6 adds indexes 4 and 5,
    // going from 6 to 4 removes indexes 4 and 5, and equal counts leave both lists empty, so
    // nothing is pushed. The two lists are never both filled.
    for (int i = 0; i < qMax(n, current); ++i) {
        if (i >= n) {
            if (CSADeviceUniverse *u = m_device->universeAt(i))
                removed.append(u);
        } else if (i >= current) {
            auto *u = new CSADeviceUniverse(i, 1, kind, i);
            u->setAddress(m_device->address());
            added.append(u);
        }
    }
    const QList<QObject *> views = refreshedViews();
    if (!added.isEmpty()) {
        auto *command = new AddConfigUniverseCommand(m_device, added, nullptr, nullptr);
        for (QObject *view : views)
            connectUpdateView(command, view);
        pushUndoCommand(command);
    } else if (!removed.isEmpty()) {
        // The macro makes all the removals one undo step.
        beginUndoMacro(QtKvlWord::tr(QStringLiteral("Edit universe")));
        for (int i = 0; i < removed.size(); ++i) {
            auto *command = new RemoveConfigUniverseCommand(m_device, removed.at(i), nullptr, nullptr);
            // Redo runs the commands forwards and undo runs them backwards, so the last command
            // ends a redo and the first ends an undo. Connecting these two refreshes the views on
            // the final state in both directions; with five removals the middle three refresh
            // nothing.
            if (i == 0 || i == removed.size() - 1) {
                for (QObject *view : views)
                    connectUpdateView(command, view);
            }
            pushUndoCommand(command);
        }
        endUndoMacro();
    }
}

void QOutputsView::paintEvent(QPaintEvent *)
{
    // A QWidget subclass does not draw its style sheet background by itself; this primitive does
    // it.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
