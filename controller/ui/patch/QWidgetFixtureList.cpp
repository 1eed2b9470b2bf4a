/*
 * Shows the show's objects in two tree views: an upper one that setTab switches between lights,
 * canvas, selections and mappings, and a lower one for the DALI groups. Each view sits on a proxy,
 * and setTab exchanges the upper proxy's source model, so the models keep their rows whichever tab
 * is shown. The build methods append rows and the clear methods empty them without relaying
 * selection changes. Edits in a row arrive through itemChanged, where the handlers compare them
 * with the row's object and push an undo command.
 */
#include "QWidgetFixtureList.h"

#include "BoldItemDelegate.h"
#include "C2DFrameItem.h"
#include "CDaliFixture.h"
#include "CDaliFixtureBeamSelections.h"
#include "CDaliGroup.h"
#include "CFixture.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CMappingItem.h"
#include "ChangeFixtureParamCommand.h"
#include "EditDaliGroupCommand.h"
#include "EditFrameItemCommand.h"
#include "EditTLBeamGroupCommand.h"
#include "FixtureListRows.h"
#include "KvlUndoStack.h"
#include "PatchStyle.h"
#include "QBuilderItemModel.h"
#include "QCanvasItemModel.h"
#include "QCustomSortFilterProxyModel.h"
#include "QDaliGroupsItemModel.h"
#include "QFixtureViewCheckboxItemDelegate.h"
#include "QKvlUndoCommand.h"
#include "QMappingsItemModel.h"
#include "QTrovaPro2MainWindow.h"
#include "QSelectionsItemModel.h"
#include "QtKvlWord.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// A name typed over a row: without stray blanks. Blank, or the name the
// object has, it names nothing (empty answer) and the row shows the
// object's name again.
QString fixtureListTypedName(QStandardItem *item, const QString &typed, const QString &current)
{
    // simplified() trims the ends and folds inner runs of blanks: "  Front   wash " gives "Front
    // wash".
    const QString name = typed.simplified();
    if (!name.isEmpty() && name != current)
        return name;
    // setText signals itemChanged, which brings the handler back here; the test leaves the text
    // alone when it is already right, so this does not go round again.
    if (item->text() != current)
        item->setText(current);
    return QString();
}

// A renamed DALI gear or group is named by the DALI scene editor and the
// timeline editor too (a DALI block's targets).
void fixtureListConnectDaliViews(QKvlUndoCommand *command, const QWidget *list)
{
    QTrovaPro2MainWindow *window = QTrovaPro2MainWindow::containing(list);
    if (!window)
        return;
    for (QWidget *view : {window->daliWidget(), window->timeLineWidget()}) {
        if (view)
            connectUpdateView(command, view);
    }
}

// A view given another model makes itself a new selection model and leaves
// the old one to the view: it goes here, once nothing refers to it.
void fixtureListSetModel(QAbstractItemView *view, QAbstractItemModel *model)
{
    QItemSelectionModel *old = view->selectionModel();
    view->setModel(model);
    // Giving a view the model it already has changes nothing, and its selection model is still in
    // use; only one that was really replaced is deleted.
    if (old && old != view->selectionModel())
        delete old;
}

QString fixtureListTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text));
}

// The label comes back through the pointer so the caller can change the title later; the bar has
// no parent until a layout takes it.
QWidget *fixtureListTitleBar(QLabel **label)
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("DockTitleWidget"));
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(PatchStyle::scaled(10), 0, 0, 0);
    *label = new QLabel;
    layout->addWidget(*label, 1);
    return bar;
}

QWidget *fixtureListToolRow()
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("DockToolBar"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(PatchStyle::scaled(8), 0, PatchStyle::scaled(8), 0);
    layout->setSpacing(0);
    // The stretch comes first, so tool bars added afterwards are pushed to the right.
    layout->addStretch();
    return row;
}

QToolBar *fixtureListToolBar()
{
    auto *bar = new QToolBar;
    bar->setIconSize(QSize(PatchStyle::scaled(12), PatchStyle::scaled(12)));
    bar->setContentsMargins(0, 0, 0, 0);
    if (bar->layout())
        bar->layout()->setSpacing(0);
    return bar;
}

QTreeView *fixtureListView()
{
    auto *view = new QTreeView;
    view->setSortingEnabled(true);
    view->setMinimumWidth(PatchStyle::scaled(300));
    // Editing stays off until setTab or setUpLower allows it by double click.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(false);
    view->setItemDelegate(new BoldItemDelegate(view));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->header()->setVisible(true);
    view->header()->setStretchLastSection(false);
    view->header()->setMinimumSectionSize(PatchStyle::scaled(5));
    view->setIndentation(PatchStyle::scaled(15));
    return view;
}

// Leads from whichever cell changed to the object of its row: the pointer is read from column 0
// under the same parent. An item that is null or in no model gives null.
void *fixtureListRowObject(QStandardItem *item)
{
    if (!item || !item->model())
        return nullptr;
    const QModelIndex first = item->index().sibling(item->row(), 0);
    return first.data(Qt::UserRole).value<void *>();
}

} // namespace

// Builds the widgets and models once. The proxies are given no source model here; setTab does
// that, so a tab has to be set before rows appear.
QWidgetFixtureList::QWidgetFixtureList(QWidget *parent)
    : QWidget(parent)
{
    m_upperTitleBar = fixtureListTitleBar(&m_upperTitle);
    m_upperTitle->setText(fixtureListTr("Lights"));
    m_lowerTitleBar = fixtureListTitleBar(&m_lowerTitle);
    m_lowerTitle->setText(fixtureListTr("Lights"));

    listView = fixtureListView();
    listProxy = new QCustomSortFilterProxyModel(this);
    listProxy->setView(listView);
    daliGroupsView = fixtureListView();
    daliGroupsProxy = new QCustomSortFilterProxyModel(this);
    daliGroupsProxy->setView(daliGroupsView);

    lightsToolBar = fixtureListToolBar();
    canvasToolBar = fixtureListToolBar();
    selectionsToolBar = fixtureListToolBar();
    mappingsToolBar = fixtureListToolBar();
    daliGroupsToolBar = fixtureListToolBar();
    selectionsToolBar->hide();
    mappingsToolBar->hide();

    lightsModel = new QBuilderItemModel(this);
    canvasModel = new QCanvasItemModel(this);
    selectionsModel = new QSelectionsItemModel(this);
    mappingsModel = new QMappingsItemModel(this);
    daliGroupsModel = new QDaliGroupsItemModel(this);
    connect(lightsModel, &QStandardItemModel::itemChanged, this, &QWidgetFixtureList::onBuilderItemChanged);
    connect(canvasModel, &QStandardItemModel::itemChanged, this, &QWidgetFixtureList::onCanvasItemChanged);
    connect(selectionsModel, &QStandardItemModel::itemChanged, this, &QWidgetFixtureList::onSelectionItemChanged);
    connect(mappingsModel, &QStandardItemModel::itemChanged, this, &QWidgetFixtureList::onMappingItemChanged);
    connect(daliGroupsModel, &QStandardItemModel::itemChanged, this, &QWidgetFixtureList::onDaliItemChanged);
    // Owned by this widget: a view does not take over its delegate, and this one serves the whole
    // view or a single column.
    m_checkDelegate = new QFixtureViewCheckboxItemDelegate(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_upperTitleBar);
    layout->addWidget(listView, 2);
    m_upperToolRow = fixtureListToolRow();
    for (QToolBar *bar : {lightsToolBar, canvasToolBar, selectionsToolBar, mappingsToolBar})
        m_upperToolRow->layout()->addWidget(bar);
    layout->addWidget(m_upperToolRow);
    m_separator = new QFrame;
    m_separator->setObjectName(QStringLiteral("HLine"));
    m_separator->setFrameShape(QFrame::HLine);
    m_separator->setFrameShadow(QFrame::Plain);
    layout->addWidget(m_separator, 1);
    layout->addWidget(m_lowerTitleBar);
    layout->addWidget(daliGroupsView, 1);
    m_lowerToolRow = fixtureListToolRow();
    m_lowerToolRow->layout()->addWidget(daliGroupsToolBar);
    m_lowerToolRow->hide();
    layout->addWidget(m_lowerToolRow);
}

QWidgetFixtureList::~QWidgetFixtureList() = default;

// The edit handlers name both objects in the commands they create, so this has to come before the
// first edit; a null properties view is passed over.
void QWidgetFixtureList::setUndoReceivers(QObject *planView, QObject *propertiesView)
{
    m_planView = planView;
    m_propertiesView = propertiesView;
    for (QCustomItemModel *model : std::initializer_list<QCustomItemModel *>{
             lightsModel, canvasModel, selectionsModel, mappingsModel, daliGroupsModel})
        model->setUndoReceiver(planView);
}

// Switched off before setTab changes the models and on again after. The pair matters: a replaced
// selection model needs a new connection, while one that was kept would otherwise be connected
// twice and report each change twice.
void QWidgetFixtureList::relaySelections(bool on)
{
    for (QTreeView *view : {listView, daliGroupsView}) {
        if (!view->selectionModel())
            continue;
        if (on)
            connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                    &QWidgetFixtureList::selectionChanged);
        else
            disconnect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                       &QWidgetFixtureList::selectionChanged);
    }
}

void QWidgetFixtureList::setUpLower()
{
    daliGroupsView->setDragDropMode(QAbstractItemView::InternalMove);
    // Section -1 clears the sort column, so an order chosen by a header click does not carry over.
    daliGroupsView->header()->setSortIndicator(-1, Qt::AscendingOrder);
    daliGroupsView->show();
    daliGroupsProxy->setTabKind(QCustomSortFilterProxyModel::DaliGroups);
    daliGroupsProxy->setSourceModel(daliGroupsModel);
    daliGroupsModel->setProxy(daliGroupsProxy);
    // The proxy gets its source first, so the view finds the columns in place when the header is
    // set up below.
    fixtureListSetModel(daliGroupsView, daliGroupsProxy);
    m_lowerTitleBar->show();
    m_lowerTitle->setText(fixtureListTr("Dali groups"));
    m_lowerToolRow->show();
    daliGroupsToolBar->show();
    daliGroupsView->header()->setSectionResizeMode(QHeaderView::Stretch);
    daliGroupsView->setRootIsDecorated(true);
    daliGroupsView->setEditTriggers(QAbstractItemView::DoubleClicked);
}

void QWidgetFixtureList::setTab(int tab)
{
    relaySelections(false);
    if (tab >= LightsTab && tab <= MappingsTab) {
        // The three tables are indexed by the tab value, so their order has to follow LightsTab to
        // MappingsTab, counted from 0.
        static const char *const titles[] = {"Lights", "Canvas", "Selections", "Mappings"};
        QCustomItemModel *models[] = {lightsModel, canvasModel, selectionsModel, mappingsModel};
        QToolBar *bars[] = {lightsToolBar, canvasToolBar, selectionsToolBar, mappingsToolBar};
        listView->setDragDropMode(tab == LightsTab ? QAbstractItemView::NoDragDrop
                                                   : QAbstractItemView::InternalMove);
        listView->header()->setSortIndicator(-1, Qt::AscendingOrder);
        listView->show();
        listProxy->setTabKind(tab);
        // One proxy serves four models, so from the second switch on the view keeps its model and
        // only the source changes.
        listProxy->setSourceModel(models[tab]);
        models[tab]->setProxy(listProxy);
        fixtureListSetModel(listView, listProxy);
        m_upperTitleBar->show();
        m_upperTitle->setText(fixtureListTr(titles[tab]));
        m_upperToolRow->show();
        for (int i = 0; i < 4; ++i)
            bars[i]->setVisible(i == tab);
        listView->header()->setSectionResizeMode(QHeaderView::Stretch);
        if (tab == CanvasTab)
            listView->header()->setStretchLastSection(true);
        // Column 0 holds the name only for the selections; elsewhere it is hidden but still
        // carries the row's object, which the handlers read.
        listView->header()->setSectionHidden(0, tab != SelectionsTab);
        listView->setRootIsDecorated(tab == SelectionsTab);
        if (tab == LightsTab || tab == SelectionsTab)
            listView->setItemDelegate(m_checkDelegate);
        else
            listView->setItemDelegateForColumn(0, m_checkDelegate);
        listView->setEditTriggers(QAbstractItemView::DoubleClicked);
    } else {
        listView->hide();
        m_upperTitleBar->hide();
        m_upperToolRow->hide();
        lightsToolBar->hide();
    }
    // The lights tab shows both halves, with the separator between them; the DALI groups tab shows
    // the lower one alone.
    m_separator->setVisible(tab == LightsTab);
    if (tab == LightsTab || tab == DaliGroupsTab) {
        setUpLower();
    } else {
        daliGroupsView->hide();
        m_lowerTitleBar->hide();
        m_lowerToolRow->hide();
        daliGroupsToolBar->hide();
    }
    relaySelections(true);
}

void QWidgetFixtureList::fillLightsModel(QBuilderItemModel *model, const QList<CFixture *> &fixtures)
{
    model->appendFixtures(fixtures);
}

void QWidgetFixtureList::buildLightsList(const QList<CFixture *> &fixtures)
{
    // Filling the rows must not look like an edit: a change signalled during it would reach
    // onBuilderItemChanged and could push an undo command.
    disconnect(lightsModel, &QStandardItemModel::itemChanged, this, &QWidgetFixtureList::onBuilderItemChanged);
    fillLightsModel(lightsModel, fixtures);
    connect(lightsModel, &QStandardItemModel::itemChanged, this, &QWidgetFixtureList::onBuilderItemChanged);
}

void QWidgetFixtureList::buildCanvasList(const QList<C2DFrameItem *> &frames)
{
    canvasModel->appendFrames(frames);
}

void QWidgetFixtureList::buildSelectionsList(const QList<CFixtureBeamSelectionsShowArchi *> &selections)
{
    // Rows are added below those already there, so the list is cleared first, or a selection would
    // appear twice.
    selectionsModel->append(selections);
}

void QWidgetFixtureList::buildMappingsList(const QList<CMappingItem *> &mappings)
{
    mappingsModel->appendMappings(mappings);
}

void QWidgetFixtureList::buildDaliGroupsList(const QList<CDaliGroup *> &groups)
{
    daliGroupsModel->append(groups);
}

// Removing rows changes the selection; with the selection models blocked, nobody is told of
// objects that are on their way out.
void QWidgetFixtureList::clearLists()
{
    // blockSignals returns the former state, which is put back at the end, so a caller's own block
    // survives. Without a selection model the value is just false and goes unused.
    const bool upper = listView->selectionModel() && listView->selectionModel()->blockSignals(true);
    const bool lower = daliGroupsView->selectionModel() && daliGroupsView->selectionModel()->blockSignals(true);
    for (QStandardItemModel *model : std::initializer_list<QStandardItemModel *>{
             lightsModel, canvasModel, selectionsModel, mappingsModel, daliGroupsModel})
        model->removeRows(0, model->rowCount());
    if (listView->selectionModel())
        listView->selectionModel()->blockSignals(upper);
    if (daliGroupsView->selectionModel())
        daliGroupsView->selectionModel()->blockSignals(lower);
}

void QWidgetFixtureList::clearCanvasList()
{
    // The canvas rows are shown in listView, so only its selection model is silenced.
    const bool was = listView->selectionModel() && listView->selectionModel()->blockSignals(true);
    canvasModel->removeRows(0, canvasModel->rowCount());
    if (listView->selectionModel())
        listView->selectionModel()->blockSignals(was);
}

void QWidgetFixtureList::clearMappingsList()
{
    const bool was = listView->selectionModel() && listView->selectionModel()->blockSignals(true);
    mappingsModel->removeRows(0, mappingsModel->rowCount());
    if (listView->selectionModel())
        listView->selectionModel()->blockSignals(was);
}

int QWidgetFixtureList::scrollValue() const
{
    return listView->verticalScrollBar() ? listView->verticalScrollBar()->value() : 0;
}

// The bar limits the value to its present range, so the rows have to be back before an old
// position is restored.
void QWidgetFixtureList::setScrollValue(int value)
{
    if (listView->verticalScrollBar())
        listView->verticalScrollBar()->setValue(value);
}

// Pointers are returned instead of indexes, since they still identify the selections after the
// rows were removed and built again: read this before clearLists and give the result to
// setExpandedSelections afterwards. Another tab in the view gives an empty list.
QList<CFixtureBeamSelectionsShowArchi *> QWidgetFixtureList::getExpandedSelections() const
{
    QList<CFixtureBeamSelectionsShowArchi *> list;
    if (listView->model() != listProxy || listProxy->sourceModel() != selectionsModel)
        return list;
    for (int row = 0; row < selectionsModel->rowCount(); ++row) {
        const QModelIndex index = selectionsModel->index(row, 0);
        // The view knows only proxy indexes, so the model's index is mapped first.
        if (listView->isExpanded(listProxy->mapFromSource(index)))
            list.append(static_cast<CFixtureBeamSelectionsShowArchi *>(index.data(Qt::UserRole).value<void *>()));
    }
    return list;
}

QList<CDaliGroup *> QWidgetFixtureList::getExpandedDaliGroups() const
{
    QList<CDaliGroup *> list;
    if (daliGroupsView->model() != daliGroupsProxy)
        return list;
    for (int row = 0; row < daliGroupsModel->rowCount(); ++row) {
        const QModelIndex index = daliGroupsModel->index(row, 0);
        if (daliGroupsView->isExpanded(daliGroupsProxy->mapFromSource(index)))
            list.append(static_cast<CDaliGroup *>(index.data(Qt::UserRole).value<void *>()));
    }
    return list;
}

// Only opens rows; one missing from the list keeps its state. The pointers in the list are
// compared, not followed.
void QWidgetFixtureList::setExpandedSelections(const QList<CFixtureBeamSelectionsShowArchi *> &list)
{
    if (listView->model() != listProxy || listProxy->sourceModel() != selectionsModel)
        return;
    for (int row = 0; row < selectionsModel->rowCount(); ++row) {
        const QModelIndex index = selectionsModel->index(row, 0);
        if (list.contains(static_cast<CFixtureBeamSelectionsShowArchi *>(index.data(Qt::UserRole).value<void *>())))
            listView->expand(listProxy->mapFromSource(index));
    }
}

// Works as setExpandedSelections does, on the lower view: run it after buildDaliGroupsList, as a
// group without a row yet is passed over.
void QWidgetFixtureList::setExpandedDaliGroups(const QList<CDaliGroup *> &list)
{
    if (daliGroupsView->model() != daliGroupsProxy)
        return;
    for (int row = 0; row < daliGroupsModel->rowCount(); ++row) {
        const QModelIndex index = daliGroupsModel->index(row, 0);
        if (list.contains(static_cast<CDaliGroup *>(index.data(Qt::UserRole).value<void *>())))
            daliGroupsView->expand(daliGroupsProxy->mapFromSource(index));
    }
}

// Gives one index per selected row, at column 0. They belong to the view's proxy, not to the model
// under it.
QList<QModelIndex> QWidgetFixtureList::selectedListRows() const
{
    return listView->selectionModel() ? listView->selectionModel()->selectedRows(0) : QList<QModelIndex>();
}

QList<QModelIndex> QWidgetFixtureList::selectedDaliGroupRows() const
{
    return daliGroupsView->selectionModel() ? daliGroupsView->selectionModel()->selectedRows(0)
                                            : QList<QModelIndex>();
}

// A typed name counts only in column 1 and when not blank. The edit goes into a copy of the
// fixture's parameters, and the fixture itself is left to the command.
void QWidgetFixtureList::onBuilderItemChanged(QStandardItem *item)
{
    auto *fixture = static_cast<CFixture *>(fixtureListRowObject(item));
    if (!fixture)
        return;
    const bool on = item->data(Qt::CheckStateRole).toInt() == Qt::Checked;
    const QString text = FixtureListRows::nameFromLabel(item->text());
    CFixtureParams params = fixture->getParams();
    if (!text.isEmpty() && item->column() == 1)
        params.name = text;
    params.listChecked = on;
    if (item->column() == 0)
        params.listChecked = item->checkState() == Qt::Checked;
    // Signals that change neither name nor tick end here, so they leave no empty step to undo.
    if (params.name == fixture->getName() && params.listChecked == fixture->isListChecked())
        return;
    auto *command = new ChangeFixtureParamCommand(QList<CFixture *>{fixture}, QList<CFixtureParams>{params}, nullptr,
                                                  m_planView);
    if (m_propertiesView)
        connectUpdateView(command, m_propertiesView);
    if (fixture->getKind() == 1)
        fixtureListConnectDaliViews(command, this);
    pushUndoCommand(command);
}

void QWidgetFixtureList::onCanvasItemChanged(QStandardItem *item)
{
    auto *frame = static_cast<C2DFrameItem *>(fixtureListRowObject(item));
    if (!frame || item->column() != 1)
        return;
    const QString text = fixtureListTypedName(item, FixtureListRows::nameFromLabel(item->text()), frame->displayedName());
    if (text.isEmpty())
        return;
    // The command gets the settings from before and after the edit. name and displayedName change
    // together, the latter being what the typed text was compared with.
    const C2DFrameItemSettings old = frame->settings();
    C2DFrameItemSettings record = old;
    record.name = text;
    record.displayedName = text;
    auto *command = new EditFrameItemCommand(frame, old, record, nullptr, m_planView);
    if (m_propertiesView)
        connectUpdateView(command, m_propertiesView);
    pushUndoCommand(command);
}

void QWidgetFixtureList::onMappingItemChanged(QStandardItem *)
{
    // Mapping renames and locks go through the plan editor's mapping
    // command, which the editor brings.
}

void QWidgetFixtureList::onSelectionItemChanged(QStandardItem *item)
{
    // Beam rows have a parent and are not renamed, so their changes are dropped.
    if (!item || item->parent())
        return;
    auto *selection = static_cast<CFixtureBeamSelectionsShowArchi *>(FixtureListRows::objectOf(item));
    if (!selection)
        return;
    const QString name = fixtureListTypedName(item, item->text(), selection->getName());
    if (name.isEmpty())
        return;
    // The name is set on a copy; the live selection and the copy both go to the command.
    CFixtureBeamSelectionsShowArchi copy(*selection);
    copy.setName(name);
    pushUndoCommand(new EditTLBeamGroupCommand(selection, copy, nullptr, m_planView));
}

void QWidgetFixtureList::onDaliItemChanged(QStandardItem *item)
{
    if (!item || item->parent())
        return;
    auto *group = static_cast<CDaliGroup *>(FixtureListRows::objectOf(item));
    if (!group)
        return;
    const QString name = fixtureListTypedName(item, item->text(), group->getName());
    if (name.isEmpty())
        return;
    // The value starts empty, so the beams of each member gear are gathered again: with the name
    // alone it would describe a group without members. Two gears of one beam each give two beams.
    CDaliFixtureBeamSelections value;
    for (CDaliFixture *gear : group->getMembers()) {
        for (CFixtureBeam *beam : gear->getBeams())
            value.addBeam(beam, 0);
    }
    value.setName(name);
    auto *command = new EditDaliGroupCommand(group, value, nullptr, m_planView);
    if (m_propertiesView)
        connectUpdateView(command, m_propertiesView);
    fixtureListConnectDaliViews(command, this);
    pushUndoCommand(command);
}

// A plain QWidget subclass does not draw its style sheet background by itself; asking the style
// for PE_Widget makes a background or border set there appear.
void QWidgetFixtureList::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
