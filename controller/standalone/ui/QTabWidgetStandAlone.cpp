// QTabWidgetStandAlone: the zone column and scene table of the stand-alone
// page view.

#include "QTabWidgetStandAlone.h"

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "KvlUndoStack.h"
#include "MoveSAAreaItemCommand.h"
#include "QKvlStyle.h"
#include "QStandAloneTableView.h"
#include "QZoneItemModel.h"
#include "QZoneListView.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"
#include "RemoveSASceneCommand.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Rounds the scaled size to whole pixels, since the margin, width and icon size setters used below
// take int.
int tabScaled(float value)
{
    return qRound(QKvlStyle::scaledValue(value, true));
}

} // namespace

// Builds the two columns by hand: title and zone list on the left, scene table over a tool bar on
// the right. No signal is connected here; refresh() at the end does that through connectWidgets().
QTabWidgetStandAlone::QTabWidgetStandAlone(QWidget *parent) : QWidget(parent)
{
    m_zoneModel = new QZoneItemModel(this);
    m_zoneList = new QZoneListView(this);
    m_zoneList->setModel(m_zoneModel);
    m_zoneList->setAcceptDrops(true);
    m_zoneList->setDragEnabled(true);
    m_zoneList->setDragDropMode(QAbstractItemView::DragDrop);
    m_zoneList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_zoneList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_zoneList->setDefaultDropAction(Qt::MoveAction);
    // The title above the list takes the same 120 as its minimum width, so the header and the list
    // line up. Change both together.
    m_zoneList->setMaximumWidth(tabScaled(120));
    m_zoneList->setSpacing(0);
    m_zoneList->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_sceneTable = new QStandAloneTableView(this);
    m_sceneTable->setContentsMargins(0, 0, 0, 0);
    m_sceneTable->setFrameShape(QFrame::NoFrame);

    auto *left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    auto *title = new QWidget(this);
    title->setObjectName(QStringLiteral("StandardListTitle"));
    title->setMinimumWidth(tabScaled(120));
    auto *titleLayout = new QVBoxLayout(title);
    titleLayout->setContentsMargins(tabScaled(10), 0, 0, 0);
    titleLayout->addWidget(new QLabel(QtKvlWord::tr(QStringLiteral("Zones")), title));
    left->addWidget(title);
    left->addWidget(m_zoneList, 1);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("VLine"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);

    auto *right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    right->addWidget(m_sceneTable, 1);
    // The table has stretch 1 and takes the free height while it is shown. refresh() hides it when
    // there are no pages, and this spacer then fills the gap and keeps the tool bar at the bottom.
    right->addStretch();
    auto *barWidget = new QWidget(this);
    barWidget->setObjectName(QStringLiteral("DockToolBar"));
    auto *barLayout = new QHBoxLayout(barWidget);
    barLayout->setContentsMargins(tabScaled(8), 0, tabScaled(8), 0);
    barLayout->setSpacing(0);
    barLayout->addStretch();
    m_toolBar = new QToolBar(barWidget);
    m_toolBar->setIconSize(QSize(tabScaled(12), tabScaled(12)));
    barLayout->addWidget(m_toolBar);
    // The group gathers the tool bar's actions behind one triggered signal, which
    // onToolbarTriggered() sorts out by action.
    m_actions = new QActionGroup(this);
    m_actions->setExclusive(false);
    QKvlStyle *style = QKvlStyle::instance();
    // An action created with a group as its parent joins that group by itself, so the addActions()
    // call below finds it there. deleteAction() returns the group's first action, so Delete has to
    // stay the first one created.
    auto *remove = new QAction(style ? style->icon(88, false) : QIcon(), QtKvlWord::tr(QStringLiteral("Delete")),
                               m_actions);
    remove->setObjectName(QStringLiteral("DeleteSceneEntries"));
    m_toolBar->addActions(m_actions->actions());
    right->addWidget(barWidget);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(left);
    layout->addWidget(line);
    layout->addLayout(right, 1);

    // The member is null already, so this returns at its equality test. The refresh() below does
    // the first fill.
    setDevice(nullptr);
    refresh();
}

QAction *QTabWidgetStandAlone::deleteAction() const
{
    const QList<QAction *> actions = m_actions->actions();
    return actions.isEmpty() ? nullptr : actions.first();
}

bool QTabWidgetStandAlone::eventFilter(QObject *watched, QEvent *event)
{
    return QWidget::eventFilter(watched, event);
}

// The views are held through QPointer, so one that is destroyed later reads as null and
// onDeleteKeyEvent() skips it. Each call replaces the earlier list.
void QTabWidgetStandAlone::setUpdateViews(const QList<QObject *> &views)
{
    m_updateViews.clear();
    for (QObject *view : views)
        m_updateViews << view;
    m_sceneTable->removalViews = views;
}

// Without a leader, or with a leader that is not a CSAControllerDevice, the cast gives null and
// the device's own pages are shown. The result is null only when no device is set.
CSAControllerDevice *QTabWidgetStandAlone::pageOwner() const
{
    if (!m_device)
        return nullptr;
    if (auto *leader = dynamic_cast<CSAControllerDevice *>(m_device->leaderDevice()))
        return leader;
    return m_device;
}

// Setting the same device again does nothing, not even a refresh; call refresh() when its pages
// have changed.
void QTabWidgetStandAlone::setDevice(CSAControllerDevice *device)
{
    if (device == m_device)
        return;
    // Forget the old selection before refreshing: an index of -1 makes refresh() start at page 0
    // of the new device, and a null page keeps it from looking up a page of the previous one.
    m_currentIndex = -1;
    m_currentPage = nullptr;
    m_device = device;
    refresh();
}

// Called at the end of every refresh(). The unique flag keeps a repeated call from doubling a
// connection, which would run a slot twice for one signal.
void QTabWidgetStandAlone::connectWidgets()
{
    connect(m_zoneList, &QZoneListView::selectItem, this, &QTabWidgetStandAlone::onSetCurrentIndex,
            Qt::UniqueConnection);
    connect(m_zoneList, &QZoneListView::reSelectItem, this, &QTabWidgetStandAlone::onReSelectItem,
            Qt::UniqueConnection);
    // Queued, so onZoneMoved() runs from the event loop after the model has returned from the code
    // that emitted the signal. The slot ends in refresh(), which rewrites and removes rows of that
    // same model.
    connect(m_zoneModel, &QZoneItemModel::zoneMoved, this, &QTabWidgetStandAlone::onZoneMoved,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(m_actions, &QActionGroup::triggered, this, &QTabWidgetStandAlone::onToolbarTriggered,
            Qt::UniqueConnection);
    connect(m_sceneTable, &QStandAloneTableView::selectionChanged, this, &QTabWidgetStandAlone::onSelectionChanged,
            Qt::UniqueConnection);
    connect(m_sceneTable, &QStandAloneTableView::deleteKeyEvent, this, &QTabWidgetStandAlone::onDeleteKeyEvent,
            Qt::UniqueConnection);
}

// Mirrors connectWidgets() pair by pair; a connection added there has to be added here too, or it
// stays live while refresh() changes the selection.
void QTabWidgetStandAlone::disconnectWidgets()
{
    disconnect(m_zoneList, &QZoneListView::selectItem, this, &QTabWidgetStandAlone::onSetCurrentIndex);
    disconnect(m_zoneList, &QZoneListView::reSelectItem, this, &QTabWidgetStandAlone::onReSelectItem);
    disconnect(m_zoneModel, &QZoneItemModel::zoneMoved, this, &QTabWidgetStandAlone::onZoneMoved);
    disconnect(m_actions, &QActionGroup::triggered, this, &QTabWidgetStandAlone::onToolbarTriggered);
    disconnect(m_sceneTable, &QStandAloneTableView::selectionChanged, this,
               &QTabWidgetStandAlone::onSelectionChanged);
    disconnect(m_sceneTable, &QStandAloneTableView::deleteKeyEvent, this, &QTabWidgetStandAlone::onDeleteKeyEvent);
}

// Brings list, selection and table in line with the owner's pages. It can be called at any time
// and emits no currentIndexChanged; setCurrentIndex() does that.
void QTabWidgetStandAlone::refresh()
{
    // The selection is changed by code below. With the connections live, that could come back
    // through onSetCurrentIndex() and setCurrentIndex() into another refresh().
    disconnectWidgets();
    CSAControllerDevice *owner = pageOwner();
    if (owner && m_currentIndex < 0) {
        m_currentIndex = 0;
        m_currentPage = owner->pageAt(0);
    }
    const int pages = owner ? owner->pageCount() : 0;
    for (int i = 0; i < pages; ++i)
        m_zoneModel->setPageRow(i, owner->pageAt(i));
    // Rows are rewritten in place and just the surplus is cut off: with 3 pages and 5 rows,
    // removeRows(3, 2) drops rows 3 and 4.
    if (m_zoneModel->rowCount() > pages)
        m_zoneModel->removeRows(pages, m_zoneModel->rowCount() - pages);
    // A moved page stays the current one.
    const int at = owner && m_currentPage ? owner->indexOfPage(m_currentPage) : -1;
    // The page pointer wins over the index. With pages A, B, C and B current at 1, moving B to the
    // end makes this index 2, so B stays selected.
    if (at >= 0)
        m_currentIndex = at;
    m_zoneList->selectionModel()->clearSelection();
    if (m_currentIndex >= 0 && m_currentIndex < pages) {
        const QModelIndex index = m_zoneModel->index(m_currentIndex, 0);
        m_zoneList->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }
    // There was no current page, or it has left the owner's list, so the page now at the same
    // index takes its place. If B is removed from A, B, C, index 1 then gives C.
    if (owner && at < 0)
        m_currentPage = owner->pageAt(m_currentIndex);
    if (!owner)
        m_currentPage = nullptr;
    m_sceneTable->setPage(m_currentPage);
    m_sceneTable->setVisible(pages > 0);
    m_zoneList->viewport()->update();
    connectWidgets();
}

// An index equal to the current one is not filtered out: properties, refresh and signal run again.
// The signal comes last, so that receivers find the list and table already switched.
void QTabWidgetStandAlone::setCurrentIndex(int index)
{
    m_currentIndex = index;
    CSAControllerDevice *owner = pageOwner();
    m_currentPage = owner && index >= 0 ? owner->pageAt(index) : nullptr;
    if (m_device)
        showPageProperties(m_currentPage);
    else
        clearSelection();
    refresh();
    emit currentIndexChanged(index);
}

void QTabWidgetStandAlone::OnUpdateView()
{
    refresh();
}

void QTabWidgetStandAlone::onSetCurrentIndex(const QModelIndex &index)
{
    if (index.isValid())
        setCurrentIndex(index.row());
    else
        clearSelection();
}

// The page stays the same, so its properties are shown again without a refresh or an index signal.
void QTabWidgetStandAlone::onReSelectItem()
{
    if (m_device && m_currentPage)
        showPageProperties(m_currentPage);
    else
        clearSelection();
}

void QTabWidgetStandAlone::onSelectionChanged()
{
    // With several entries selected, the first one's properties are shown. An empty selection
    // leaves the shown properties as they are.
    const QList<CSAConfigScene *> entries = m_sceneTable->selectedScenes();
    if (!entries.isEmpty())
        showSceneEntryProperties(entries.first());
}

void QTabWidgetStandAlone::onDeleteKeyEvent()
{
    // Taken before the selection is cleared, because the command needs the list that
    // clearSelection() empties.
    const QList<CSAConfigScene *> entries = m_sceneTable->selectedScenes();
    m_sceneTable->clearSelection();
    CSADevicePage *page = m_sceneTable->page();
    if (!page || entries.isEmpty())
        return;
    auto *command = new RemoveSASceneCommand(entries, page, nullptr, this);
    // Connected before the push, so that the views also hear of a change made while the command is
    // being pushed. This widget is skipped because it was already handed to the command's
    // constructor.
    for (const QPointer<QObject> &view : qAsConst(m_updateViews)) {
        if (view && view != this)
            connectUpdateView(command, view);
    }
    pushUndoCommand(command);
}

void QTabWidgetStandAlone::onToolbarTriggered(QAction *action)
{
    // The null test matters because deleteAction() returns null for an empty group, and a null
    // action would then compare equal to it.
    if (action && action == deleteAction())
        onDeleteKeyEvent();
}

// Runs after the model has reported a dragged row. The command works on the configuration by
// device index and page rows; k is -1 when there is no manager, configuration or device.
void QTabWidgetStandAlone::onZoneMoved(int iFrom, int iTo)
{
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    CSAConfig *config = manager ? manager->currentConfig() : nullptr;
    const int k = config && m_device ? config->indexOfDevice(m_device) : -1;
    auto *command = new MoveSAAreaItemCommand(k, iFrom, iTo);
    if (!command->owner()) {
        // No owner (a device outside the configuration) or rows outside
        // its pages: nothing to move, nothing to undo.
        delete command;
        // The list may still show the dragged order, so the rows are written again from the
        // unchanged pages.
        refresh();
        return;
    }
    if (m_moveReceiver)
        connectUpdateView(command, m_moveReceiver);
    // Signals are held back for the push alone, as this widget refreshes itself right after it.
    // Once they are released, a later undo or redo can reach m_moveReceiver.
    command->blockSignals(true);
    pushUndoCommand(command);
    command->blockSignals(false);
    refresh();
}
