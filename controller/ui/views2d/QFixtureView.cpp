/*
 * Builds and runs the editor for a show's 2D plan: a canvas with tool bars and, beside it or
 * docked elsewhere, a tabbed list of the same objects. The current tab decides which plan items
 * can be picked, which list and tool bar show, and what Delete and the context menus act on.
 * Selection travels both ways, from the canvas through OnSelection2DItemChanged and from the list
 * through OnListSelectionChanged, and the show's own selection is the state that updateView puts
 * back after a rebuild. Most edits become undo commands that carry this view as the one to
 * refresh, grouped in a macro where one user action needs several. Tool handlers identify an
 * action by its position in its group or menu, so the order in which buildActions creates actions
 * is part of the logic.
 */
#include "QFixtureView.h"

#include "AddBlockCommand.h"
#include "AddDaliBlockToDaliSceneCommand.h"
#include "AddDaliFixtureCommand.h"
#include "AddDmxFixtureCommand.h"
#include "AddFixtureCommand.h"
#include "AddTP2FixtureCommand.h"
#include "AddTP2LedPixelFixtureCommand.h"
#include "AddDaliGroupCommand.h"
#include "AddFrameItemCommand.h"
#include "AddMappingItemCommand.h"
#include "AddLedPixelFixtureCommand.h"
#include "AddTLBeamGroupCommand.h"
#include "AddTimeLineCommand.h"
#include "C2DFrameItem.h"
#include "CPerformanceTimeProbe.h"
#include "C2DFrameItemSettings.h"
#include "CArea.h"
#include "CBlockRack.h"
#include "CBlockRackWithDALI.h"
#include "CBlockRackWithFeature.h"
#include "CBlockRackWithEffect.h"
#include "CDaliAction.h"
#include "CEffect.h"
#include "CEffectValue.h"
#include "CFixture.h"
#include "CFXLFixture.h"
#include "CFixtureAddr.h"
#include "CFixtureBeam.h"
#include "CFixtureBeamSelections.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CSceneRackWithTimelineArchi.h"
#include "CDaliFixture.h"
#include "CDaliFixtureBeamSelections.h"
#include "CDaliGroup.h"
#include "CTrovaPro2Project.h"
#include "CMappingItem.h"
#include "CSceneArchi.h"
#include "CShowArchi.h"
#include "CShowWithScene.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "ChangeFixtureAreaCommand.h"
#include "DeleteDaliFixtureCommand.h"
#include "DeleteFrameItemCommand.h"
#include "DeleteMappingItemCommand.h"
#include "DeleteTP2FixtureCommand.h"
#include "EditDaliGroupCommand.h"
#include "EditMappingCommand.h"
#include "EditTLBeamGroupCommand.h"
#include "EffectCatalogue.h"
#include "KVLTime.h"
#include "ModifyFramePathCommand.h"
#include "KvlUndoStack.h"
#include "QDialogAdvancedPositioning.h"
#include "QDialogGetText.h"
#include "QDialogGetTextWithPatchButton.h"
#include "QFixtureViewTabBar.h"
#include "QGlobalIni.h"
#include "QKvlUndoCommand.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "QView2DItemFixture.h"
#include "QView2DItemFixtureBeam.h"
#include "QView2DItemFrame.h"
#include "QView2DItemMapping.h"
#include "QTrovaPro2ProgramHost.h"
#include "QView2DPlanHost.h"
#include "QView2DWidgetTrovaPro2.h"
#include "RefreshViewCommand.h"
#include "QWidgetFixtureList.h"
#include "QCustomSortFilterProxyModel.h"
#include "QMappingsItemModel.h"
#include "RemoveDaliGroupCommand.h"
#include "RemoveTLBeamGroupCommand.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTreeView>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QSet>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

// The list rows carry their object here (column 0).
constexpr int FIXTUREVIEW_ObjectRole = Qt::UserRole;

// Reads the object pointer kept in column 0, whichever column of the row the index points at. The
// result is untyped and null for a row without an object, so the caller must know from the tab and
// the row's level which class to cast it to. On the selections list, for instance, a top-level row
// is a named selection and a child row is a beam.
void *fixtureViewRowObject(const QModelIndex &index)
{
    return index.sibling(index.row(), 0).data(FIXTUREVIEW_ObjectRole).value<void *>();
}
// The most fixtures one add command creates: more are split over several
// commands of the same undo step.
constexpr int FIXTUREVIEW_Chunk = AddFixtureCommand::MaxCount;

// Creates an action with the group as its parent, which also makes QAction insert itself into the
// group. Actions therefore stand in the group in the order of these calls, and the handlers find
// out what was pressed with indexOf(). Inserting a new action in the middle shifts the meaning of
// those after it.
QAction *fixtureViewAction(QActionGroup *group, const QString &text, bool checkable = false)
{
    auto *action = new QAction(text, group);
    action->setCheckable(checkable);
    return action;
}

} // namespace

// Sets up widgets first, then actions, then the stored settings, and lastly switches to the
// Builder tab, which does the first refresh. Several later steps use what earlier ones made: the
// list's tool bars get their actions in buildActions, and switchTab needs the actions that
// buildActions creates.
QFixtureView::QFixtureView(QTrovaPro2MainWindow *window, bool listBeside, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
{
    m_planArea = new QWidget(this);
    m_planArea->setObjectName(QStringLiteral("TabBarParent"));
    m_tabBar = new QFixtureViewTabBar;
    m_fixtureList = new QWidgetFixtureList(this);
    m_fixtureList->setObjectName(QStringLiteral("FixtureList"));
    m_canvas = new QView2DWidgetTrovaPro2(m_planArea);
    m_host = new QView2DPlanHost(m_canvas, this);
    m_host->setMoveReceiver(this);
    // The canvas is watched for Show and Resize events, because a newly opened project can only be
    // brought into sight once the canvas has a real size; see eventFilter.
    m_canvas->installEventFilter(this);
    for (int i = 0; i < 5; ++i) {
        m_bars[i] = new QToolBar(m_planArea);
        m_bars[i]->setObjectName(QStringLiteral("StandardToolBar"));
    }

    auto *planLayout = new QVBoxLayout(m_planArea);
    planLayout->setContentsMargins(0, 0, 0, 0);
    planLayout->setSpacing(1);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The first four bars share one place in the row and switchTab shows one of them at a time.
    // The fifth holds the zoom tools, takes no stretch and is left out of the hiding loops, so it
    // stays in view on each tab.
    for (int i = 0; i < 4; ++i)
        row->addWidget(m_bars[i], 1);
    row->addWidget(m_bars[4], 0);
    planLayout->addLayout(row);
    planLayout->addWidget(m_canvas, 1);
    m_canvas->setMinimumSize(200, 200);
    m_canvas->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    // The list panel is made without a parent. With listBeside the splitter takes it over below;
    // otherwise it stays parentless until somebody docks it, and the destructor deletes it if that
    // has not happened by then.
    m_listPanel = new QWidget;
    auto *listLayout = new QVBoxLayout(m_listPanel);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    listLayout->addWidget(m_tabBar);
    listLayout->addWidget(m_fixtureList, 1);

    auto *own = new QVBoxLayout(this);
    own->setContentsMargins(0, 0, 0, 0);
    own->setSpacing(0);
    if (listBeside) {
        auto *splitter = new QSplitter(Qt::Horizontal, this);
        splitter->addWidget(m_listPanel);
        splitter->addWidget(m_planArea);
        splitter->setChildrenCollapsible(false);
        splitter->setHandleWidth(1);
        splitter->setStretchFactor(0, 0);
        splitter->setStretchFactor(1, 1);
        own->addWidget(splitter);
    } else {
        own->addWidget(m_planArea);
    }

    m_tabBar->setDrawBase(false);
    m_tabBar->setExpanding(false);
    m_tabBar->addTab(tr("Canvas"));
    m_tabBar->addTab(tr("Builder"));
    m_tabBar->addTab(tr("Selections"));
    m_tabBar->addTab(tr("Mappings"));
    m_tabBar->addTab(tr("Dali"));
    // The tab is chosen before currentChanged is connected. Otherwise OnTabChanged would run here,
    // before buildActions has made the actions that switchTab uses.
    m_tabBar->setCurrentIndex(BuilderTab);
    connect(m_tabBar, &QTabBar::currentChanged, this, &QFixtureView::OnTabChanged);

    connect(m_canvas, &QView2DWidget::selectionChanged, this, &QFixtureView::OnSelection2DItemChanged);
    connect(m_canvas, &QView2DWidget::selectionRefocus, this, &QFixtureView::OnSelection2DItemChanged);
    connect(m_canvas, QOverload<QView2DItemMapping *, int, int>::of(&QView2DWidget::dropEffect), this,
            &QFixtureView::OnAddEffect);
    // Frames drawn on the canvas become show frames here, as undo steps.
    disconnect(m_canvas, &QView2DWidget::frameAdded, m_host, nullptr);
    connect(m_canvas, &QView2DWidget::frameAdded, this, &QFixtureView::OnAddFrame);
    // So do the mapping outlines.
    disconnect(m_canvas, &QView2DWidget::mappingAdded, m_host, nullptr);
    connect(m_canvas, &QView2DWidget::mappingAdded, this, &QFixtureView::OnAddMapping);
    connect(m_canvas, &QView2DWidget::framePathModified, this, &QFixtureView::OnFramePathModified);
    connect(m_canvas, &QView2DWidget::frameCancelled, this, &QFixtureView::OnAddCancelled);
    // Must come before setGridSnap and switchTab further down: the first sets the check mark of
    // the snap action, the second unchecks the navigate action and resets the frame and mapping
    // tool groups.
    buildActions();
    connect(m_fixtureList, &QWidgetFixtureList::selectionChanged, this, &QFixtureView::OnListSelectionChanged);
    m_fixtureList->setUndoReceivers(this, m_window ? m_window->propertiesView() : nullptr);
    // Edits typed or ticked directly in the mappings list arrive through the model's itemChanged
    // signal and are turned into undo commands by onMappingRowChanged.
    connect(m_fixtureList->mappingsModel, &QStandardItemModel::itemChanged, this, &QFixtureView::onMappingRowChanged);
    m_fixtureList->setTab(QWidgetFixtureList::LightsTab);
    m_fixtureList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A few rows stay in sight however the dock is shared.
    m_fixtureList->listView->setMinimumHeight(160);
    connect(this, &QFixtureView::periodicUpdate, this, &QFixtureView::onPeriodicUpdate);
    if (m_window) {
        connect(m_window, &QTrovaPro2MainWindow::currentAreaChanged, this, [this]() { updateView(); });
        // The window's refresh after a project change has built the plan and
        // the lists for the new project already: they are built once.
        connect(m_window, &QTrovaPro2MainWindow::projectReleasing, this, &QFixtureView::letGoOfProject);
        // Compares what is on screen with what the window now holds. If an earlier refresh has
        // already built this show and this area, a second rebuild of plan and lists is skipped; if
        // either differs, updateView runs.
        connect(m_window, &QTrovaPro2MainWindow::projectReplaced, this, [this]() {
            if (show() != m_builtShow || !m_window || m_window->currentArea() != m_builtArea)
                updateView();
        });
    }

    QGlobalIni ini;
    m_showAddress = ini.value(QStringLiteral("2DView/ShowAddr"), true).toBool();
    // Goes through setGridSnap so that canvas and action agree from the start. That call also
    // writes the value back to the settings, which changes nothing, as it has just been read from
    // there.
    setGridSnap(ini.value(QStringLiteral("2DView/GridSnap"), false).toBool());
    m_canvas->setGridShape(ini.value(QStringLiteral("2DView/GridShape"), 2).toInt());
    for (int i = 0; i < 4; ++i)
        m_bars[i]->setVisible(i == 0);
    // The explicit call is needed although the tab bar already stands on Builder: it sets the
    // canvas mode, the list tab and the visible bar, and runs the first updateView.
    switchTab(BuilderTab);
}

// In the splitter the panel has a parent and goes with it. Docked, it belongs to the dock.
// Deleting it by hand in either case would free it twice, hence the test on parent().
QFixtureView::~QFixtureView()
{
    // The list panel may live in the host's dock.
    // The list panel lives in the host's dock once docked; not docked, it
    // goes with the editor.
    if (m_listPanel && !m_listPanel->parent())
        delete m_listPanel.data();
}

// Creates the tools and menus and connects them to their handlers. A handler gets the QAction and
// looks up its index, so each group's order here must match the switch or table in its handler.
// Some actions appear in more than one place, such as the snap action on two bars and the
// selection menu on two others; these are the same objects, so their checked state is shared.
void QFixtureView::buildActions()
{
    m_zoomGroup = new QActionGroup(this);
    // QActionGroup is exclusive by default. This group mixes plain commands with the checkable
    // "Navigate", which must be able to go off again when pressed a second time, so exclusivity is
    // turned off.
    m_zoomGroup->setExclusive(false);
    fixtureViewAction(m_zoomGroup, tr("Zoom out"));
    fixtureViewAction(m_zoomGroup, tr("Zoom in"));
    fixtureViewAction(m_zoomGroup, tr("Scale to fit"));
    m_navigateAction = fixtureViewAction(m_zoomGroup, tr("Navigate"), true);
    connect(m_zoomGroup, &QActionGroup::triggered, this, &QFixtureView::OnToolZoom);
    m_bars[4]->addActions(m_zoomGroup->actions());

    m_alignGroup = new QActionGroup(this);
    m_alignGroup->setExclusive(false);
    // The order of these texts is the order of the cases in OnToolAlign: "Auto H line" is 0,
    // "Custom matrix" is 4 and "Align center horizontally" is 12. A new tool goes at the end, or
    // the cases there must be renumbered with it.
    for (const char *text : {"Auto H line", "Auto V line", "Auto circle", "Auto matrix", "Custom matrix",
                             "Distribute vertically",
                             "Distribute horizontally", "Align top", "Align bottom", "Align left", "Align right",
                             "Align center vertically", "Align center horizontally"})
        fixtureViewAction(m_alignGroup, tr(text));
    connect(m_alignGroup, &QActionGroup::triggered, this, &QFixtureView::OnToolAlign);

    m_selectGroup = new QActionGroup(this);
    m_selectGroup->setExclusive(false);
    // Positions 0 to 3 are commands and 4 to 6 are the three selection shapes, as OnToolSelect
    // expects. The group is not exclusive because it mixes both sorts, so OnToolSelect itself
    // keeps just one shape checked.
    fixtureViewAction(m_selectGroup, tr("Select all"));
    fixtureViewAction(m_selectGroup, tr("Invert Selection Order"));
    fixtureViewAction(m_selectGroup, tr("Select 1/2"));
    fixtureViewAction(m_selectGroup, tr("Invert Selection"));
    fixtureViewAction(m_selectGroup, tr("Rectangle selection"), true);
    fixtureViewAction(m_selectGroup, tr("Lasso selection"), true);
    fixtureViewAction(m_selectGroup, tr("Drag over selection"), true)->setChecked(true);
    // Pressed again within 2 s, "Select 1/2" selects one in three, four ...
    m_stepTimer = new QTimer(this);
    m_stepTimer->setInterval(2000);
    m_stepTimer->setSingleShot(true);
    // When two seconds pass without another press, the divisor returns to 2, and the next press
    // starts again with every second beam.
    connect(m_stepTimer, &QTimer::timeout, this, [this]() { m_stepDivisor = 2; });
    connect(m_selectGroup, &QActionGroup::triggered, this, &QFixtureView::OnToolSelect);

    m_snapAction = new QAction(tr("Snap"), this);
    m_snapAction->setCheckable(true);
    // Connected to triggered, which Qt emits for a user's click but not for setChecked().
    // setGridSnap can therefore update the check mark without calling itself again through this
    // connection.
    connect(m_snapAction, &QAction::triggered, this, &QFixtureView::onSnapActionTriggered);

    // Bar A: Builder. Without icons the tools take words: the selection
    // tools sit in a menu of their own, as the alignment tools do.
    auto *selectMenu = new QMenu(tr("Select"), this);
    selectMenu->addActions(m_selectGroup->actions());
    m_bars[0]->addAction(selectMenu->menuAction());
    m_bars[0]->addSeparator();
    auto *alignMenu = new QMenu(tr("Align"), this);
    alignMenu->addActions(m_alignGroup->actions());
    m_bars[0]->addAction(alignMenu->menuAction());
    m_bars[0]->addSeparator();
    m_bars[0]->addAction(m_snapAction);
    m_lightUpAction = new QAction(tr("Light up selected fixtures"), this);
    m_lightUpAction->setCheckable(true);
    // Restores the user's last choice. setChecked() does not emit triggered, so nothing is lit
    // from here; the selection is lit later by switchTab or a selection change, once a handler has
    // been given to setForcedOnHandler.
    m_lightUpAction->setChecked(QGlobalIni().value(QStringLiteral("2DView/ForceLightOn"), false).toBool());
    connect(m_lightUpAction, &QAction::triggered, this, &QFixtureView::onForceLightOnActionTriggered);
    m_bars[0]->addAction(m_lightUpAction);

    // This group keeps the default exclusive behaviour: checking the first action, "Selection",
    // releases whichever drawing tool was pressed. Several methods rely on that to return to the
    // neutral tool with a single setChecked(true).
    m_frameTools = new QActionGroup(this);
    for (const char *text : {"Selection", "Add Rectangle frame", "Add Circle frame", "Add Polygon frame",
                             "Add Label", "Add Image"})
        fixtureViewAction(m_frameTools, tr(text), true);
    m_frameTools->actions().first()->setChecked(true);
    connect(m_frameTools, &QActionGroup::triggered, this, &QFixtureView::OnToolsFrame);
    m_bars[1]->addActions(m_frameTools->actions());
    m_bars[1]->addSeparator();
    m_bars[1]->addAction(m_snapAction);

    m_bars[2]->addAction(selectMenu->menuAction());

    m_mappingTools = new QActionGroup(this);
    for (const char *text : {"Selection", "Add Rectangle mapping", "Add Circle mapping", "Add Polygon mapping"})
        fixtureViewAction(m_mappingTools, tr(text), true);
    m_mappingTools->actions().first()->setChecked(true);
    connect(m_mappingTools, &QActionGroup::triggered, this, &QFixtureView::OnToolsMapping);
    m_bars[3]->addActions(m_mappingTools->actions());

    // The list's tool bars, one per list tab (plan tab order).
    const QList<QStringList> listTexts = {{tr("Duplicate"), tr("Lock/unlock"), tr("Delete")},
                                          {tr("Duplicate"), tr("Delete")},
                                          {tr("Add"), tr("Delete")},
                                          {tr("Rename"), tr("Lock/unlock"), tr("Delete")},
                                          {tr("Add"), tr("Delete")}};
    QToolBar *const listBars[5] = {m_fixtureList->canvasToolBar, m_fixtureList->lightsToolBar,
                                   m_fixtureList->selectionsToolBar, m_fixtureList->mappingsToolBar,
                                   m_fixtureList->daliGroupsToolBar};
    // The loop index is the plan's tab number, and both listTexts and listBars are laid out by it.
    // The tab constants can therefore be used below to index m_listGroups when the handlers are
    // connected.
    for (int tab = 0; tab < 5; ++tab) {
        m_listGroups[tab] = new QActionGroup(this);
        m_listGroups[tab]->setExclusive(false);
        for (const QString &text : listTexts.at(tab))
            fixtureViewAction(m_listGroups[tab], text);
        listBars[tab]->addActions(m_listGroups[tab]->actions());
    }
    connect(m_listGroups[BuilderTab], &QActionGroup::triggered, this, &QFixtureView::OnToolListBuilder);
    connect(m_listGroups[CanvasTab], &QActionGroup::triggered, this, &QFixtureView::OnToolListCanvas);
    connect(m_listGroups[SelectionsTab], &QActionGroup::triggered, this, &QFixtureView::OnToolListSelection);
    connect(m_listGroups[DaliTab], &QActionGroup::triggered, this, &QFixtureView::OnToolDaliGroup);
    connect(m_listGroups[MappingsTab], &QActionGroup::triggered, this, &QFixtureView::OnToolListMappingMenu);

    // The first two entries stand at the same positions as in the Builder list's tool bar, so
    // OnToolListBuilder serves both. "Remove from current Zone" at position 2 exists in this menu
    // alone, and updateZoneActions also fetches it by that position.
    m_builderMenu = new QMenu(this);
    m_builderMenu->addAction(tr("Duplicate"));
    m_builderMenu->addAction(tr("Delete"));
    m_builderMenu->addAction(tr("Remove from current Zone"));
    m_zoneMenu = m_builderMenu->addMenu(tr("Set Zone"));
    // A QMenu also emits triggered for entries of its sub-menus, so choosing a zone reaches both
    // handlers. OnToolListBuilder finds no index for a zone entry and does nothing;
    // OnSetAreaAction does the work.
    connect(m_builderMenu, &QMenu::triggered, this, &QFixtureView::OnToolListBuilder);
    connect(m_zoneMenu, &QMenu::triggered, this, &QFixtureView::OnSetAreaAction);
    buildContextMenus();
}

// Creates the context menus once; contextMenuAt picks one and brings its entries up to date before
// it opens. Entries whose state depends on the item under the mouse are kept in members or given
// an object name so that they can be found again then.
void QFixtureView::buildContextMenus()
{
    // Canvas tab, on a frame.
    m_frameMenu = new QMenu(this);
    connect(m_frameMenu->addAction(tr("Duplicate")), &QAction::triggered, this, &QFixtureView::duplicateFrames);
    connect(m_frameMenu->addAction(tr("Delete")), &QAction::triggered, this, &QFixtureView::deleteFrames);
    m_framePointsSeparator = m_frameMenu->addSeparator();
    m_removePointAction = m_frameMenu->addAction(tr("Remove point"));
    m_addPointAction = m_frameMenu->addAction(tr("Add point"));
    // Shared by the two point entries. It works on m_menuPoint, the plan position that
    // contextMenuAt stored when the menu was opened, not on the mouse position at the time of the
    // click. With no frame or several selected it does nothing, since the point would not belong
    // to one certain frame.
    auto pointEdit = [this](bool add) {
        const QList<QView2DItemFrame *> frames = m_canvas->selectedFrames();
        if (frames.size() != 1)
            return;
        if (add)
            frames.first()->insertPoint(m_menuPoint);
        else
            frames.first()->removePoint(m_menuPoint);
    };
    connect(m_removePointAction, &QAction::triggered, this, [pointEdit]() { pointEdit(false); });
    connect(m_addPointAction, &QAction::triggered, this, [pointEdit]() { pointEdit(true); });

    // Builder tab, on empty space.
    m_planMenu = new QMenu(this);
    m_gridMenu = m_planMenu->addMenu(tr("Grid"));
    // Each pair holds the menu text and the grid shape number given to the canvas and saved in the
    // settings. The number is also stored as the action's data, so that contextMenuAt can check
    // the entry that matches the canvas.
    const QList<QPair<QString, int>> shapes = {{tr("Lines"), 1}, {tr("Dots"), 2}, {tr("None"), 0}};
    for (const auto &shape : shapes) {
        QAction *action = m_gridMenu->addAction(shape.first);
        action->setCheckable(true);
        action->setData(shape.second);
        // The pair is captured by value: the lambda runs long after the loop variable and the
        // local list are gone.
        connect(action, &QAction::triggered, this, [this, shape]() {
            m_canvas->setGridShape(shape.second);
            m_canvas->update();
            QGlobalIni().setValue(QStringLiteral("2DView/GridShape"), shape.second);
        });
    }
    QAction *address = m_planMenu->addAction(tr("Show fixture address"));
    address->setCheckable(true);
    // contextMenuAt looks this entry up by its object name to set the check mark, so the name must
    // stay the same in both places. The same goes for "SnapToGrid" below.
    address->setObjectName(QStringLiteral("ShowAddress"));
    connect(address, &QAction::triggered, this, [this]() {
        // The member is flipped rather than read from the action's check mark, which is set from
        // the member each time the menu opens. updateView then writes the beam labels again in the
        // new mode.
        m_showAddress = !m_showAddress;
        QGlobalIni().setValue(QStringLiteral("2DView/ShowAddr"), m_showAddress);
        updateView();
    });
    QAction *snap = m_planMenu->addAction(tr("Snap to grid"));
    snap->setCheckable(true);
    snap->setObjectName(QStringLiteral("SnapToGrid"));
    // Asks the canvas for its present state and requests the opposite, so the entry is right even
    // when snap was last changed with the tool bar button.
    connect(snap, &QAction::triggered, this, [this]() { onSnapActionTriggered(!m_canvas->gridSnap()); });
    m_planMenu->addSeparator();
    // Moves the tab bar and leaves the rest to its currentChanged signal, so that the selections
    // are cleared just as if the user had clicked the tab.
    connect(m_planMenu->addAction(tr("Edit background")), &QAction::triggered, this,
            [this]() { m_tabBar->setCurrentIndex(CanvasTab); });

    // Selections tab, on a beam.
    m_selectionMenu = new QMenu(this);
    m_selectionMenu->addAction(tr("Create selection"));
    // The entries of these three sub-menus are not fixed: contextMenuAt fills them with the area's
    // named selections on each opening, and selectionOfEntry turns a chosen entry back into its
    // selection.
    m_selectionAddMenu = m_selectionMenu->addMenu(tr("Add to..."));
    m_selectionRemoveMenu = m_selectionMenu->addMenu(tr("Remove from..."));
    m_selectionUpdateMenu = m_selectionMenu->addMenu(tr("Update..."));
    connect(m_selectionMenu, &QMenu::triggered, this, &QFixtureView::onSelectionCreateTriggered);
    connect(m_selectionAddMenu, &QMenu::triggered, this, &QFixtureView::onSelectionAddToTriggered);
    connect(m_selectionRemoveMenu, &QMenu::triggered, this, &QFixtureView::onSelectionRemoveTriggered);
    connect(m_selectionUpdateMenu, &QMenu::triggered, this, &QFixtureView::onSelectionUpdateTriggered);

    // Mappings tab, on a mapping outline: the list's own actions.
    m_mappingMenu = new QMenu(this);
    // These are the very actions of the list's tool bar. Their group already sends them to
    // OnToolListMappingMenu, so the menu needs no connection of its own; with one, each choice
    // would be carried out twice.
    m_mappingMenu->addActions(m_listGroups[MappingsTab]->actions());
}

// Translates a plan tab number into the list's numbering. Both sides count the same five subjects
// in a different order, so passing a plan number straight to the list would open the wrong one. A
// number outside 0 to 4 gives the Lights tab.
int QFixtureView::listTabOf(int tab)
{
    // The list numbers its tabs Lights, Canvas, ...; the plan Canvas, Builder, ...
    static const int tabs[5] = {QWidgetFixtureList::CanvasTab, QWidgetFixtureList::LightsTab,
                                QWidgetFixtureList::SelectionsTab, QWidgetFixtureList::MappingsTab,
                                QWidgetFixtureList::DaliGroupsTab};
    return tab >= 0 && tab < 5 ? tabs[tab] : QWidgetFixtureList::LightsTab;
}

// Gives the action at a position of a list tool bar, or null when the tab or the position does not
// exist. Callers must be ready for null.
QAction *QFixtureView::listAction(int tab, int index) const
{
    if (tab < 0 || tab >= 5)
        return nullptr;
    return m_listGroups[tab]->actions().value(index, nullptr);
}

// The project is asked from the window at each call and not kept, so the methods here work on the
// current one. Null means no window or no project, and the methods that need a show test for it
// first.
CShowArchi *QFixtureView::show() const
{
    return m_window ? m_window->project() : nullptr;
}

// Adds the timeline, DALI and properties widgets to the views a command refreshes, leaving out
// those the window does not have. The callers do this before they push the command, because
// QUndoStack runs redo() during the push and a view connected afterwards would miss that first
// change.
void QFixtureView::connectDaliViews(QKvlUndoCommand *command) const
{
    if (!m_window || !command)
        return;
    for (QWidget *view : {m_window->timeLineWidget(), m_window->daliWidget(), m_window->propertiesView()}) {
        if (view)
            connectUpdateView(command, view);
    }
}

// Takes the function that is given the beams to be lit. It is empty until this is called, and
// applyForcedOn does nothing as long as that is so.
void QFixtureView::setForcedOnHandler(std::function<void(const QList<CFixtureBeam *> &)> handler)
{
    m_forcedOn = std::move(handler);
}

bool QFixtureView::isLightUpOn() const
{
    return m_lightUpAction && m_lightUpAction->isChecked();
}

// Lights the current selection again after it changed, but just on the Builder tab and with the
// option on. On another tab a changed selection leaves the forced lights as they are.
void QFixtureView::relightSelection()
{
    if (m_currentTab == BuilderTab && isLightUpOn())
        applyForcedOn(true);
}

// Hands the handler the complete set of beams to be lit, not a difference to the last one: the
// show's selected beams, or an empty list to end the lighting. It takes its own QTimerLocker, and
// the callers here run it outside their locked blocks.
void QFixtureView::applyForcedOn(bool lightSelection)
{
    CShowArchi *target = show();
    if (!m_forcedOn || !target)
        return;
    QTimerLocker lock(QStringLiteral("QFixtureView::applyForcedOn"));
    m_forcedOn(lightSelection ? target->getSelectedBeams().getBeams() : QList<CFixtureBeam *>());
}

// The action's checked state has already changed when triggered arrives, so it is the new value
// that gets saved and applied. Switching off passes false, which sends the empty list.
void QFixtureView::onForceLightOnActionTriggered()
{
    const bool on = isLightUpOn();
    QGlobalIni ini;
    ini.setValue(QStringLiteral("2DView/ForceLightOn"), on);
    applyForcedOn(on);
    updateView();
}

void QFixtureView::setRelayTest(std::function<bool(CFixture *)> test)
{
    // The test is copied for addEffect before it is moved into the host. In the other order the
    // copy would be taken from a moved-from function and the relay check here could be lost.
    m_isRelay = test;
    m_host->setRelayTest(std::move(test));
}

// --- tabs ------------------------------------------------------------------

void QFixtureView::OnTabChanged(int tab)
{
    // Leaving a tab drops the selection of both sides before the new list is shown. The list's
    // signals are blocked meanwhile, so the cleared rows do not come back through
    // OnListSelectionChanged while the old tab is still the current one.
    if (m_fixtureList) {
        const QSignalBlocker blocker(m_fixtureList);
        if (QItemSelectionModel *model = m_fixtureList->listView->selectionModel())
            model->clearSelection();
    }
    m_canvas->clearSelection();
    switchTab(tab);
}

// Brings the whole editor into the state of one tab: bar, list, canvas mode, item flags and
// properties panel. It works as well when called directly as through the tab bar, because it moves
// the bar itself. A tab outside 0 to 4 is ignored. The steps are ordered: m_currentTab is set
// first, since defaultToolsMode and updateView read it.
void QFixtureView::switchTab(int tab)
{
    if (tab < 0 || tab > DaliTab)
        return;
    {
        QTimerLocker lock(QStringLiteral("QFixtureView::OnTabChanged"));
        // Without the block, setCurrentIndex would emit currentChanged and enter OnTabChanged, and
        // with it this method, a second time.
        const QSignalBlocker blocker(m_tabBar);
        m_tabBar->setCurrentIndex(tab);
        m_currentTab = tab;
        m_navigateAction->setChecked(false);
        for (int i = 0; i < 4; ++i)
            m_bars[i]->hide();
        m_canvas->setTransformSubMode(0);
        // Gives the bar for each plan tab. Builder (1) shows bar 0 and Canvas (0) shows bar 1;
        // Selections (2) and Dali (4) share bar 2, which holds just the selection tools.
        static const int bars[5] = {1, 0, 2, 3, 2};
        m_bars[bars[tab]]->show();
        if (m_fixtureList) {
            const QSignalBlocker blocker(m_fixtureList);
            m_fixtureList->setTab(listTabOf(tab));
        }
        if (tab != MappingsTab)
            m_canvas->clearMappings();
        // Frames can be edited on the Canvas tab alone. The tools mode that follows falls back to
        // the new tab's default, so a drawing tool left pressed on the former tab does not stay
        // active.
        m_canvas->setFrameEditing(tab == CanvasTab);
        m_canvas->setToolsMode(defaultToolsMode());
        if (tab == MappingsTab)
            m_mappingTools->actions().first()->setChecked(true);
        if (tab == CanvasTab)
            m_frameTools->actions().first()->setChecked(true);
    }
    // Runs after the locked block has closed, since updateView takes its own locks. It rebuilds
    // the items and gives them the flags of the new tab.
    updateView();
    // Going to Builder lights the selection; going to Selections, Mappings or Dali sends the empty
    // list and so ends the forced light. The Canvas tab is left out: lights forced before stay as
    // they were while the background is edited.
    if (isLightUpOn() && tab != CanvasTab)
        applyForcedOn(tab == BuilderTab);
    // The properties panel keeps what this tab selects (frames, fixtures,
    // named selections, mappings); the Dali tab leaves it alone.
    static const int keptKinds[4] = {14, 2, 15, 13};
    // The test for DaliTab has to stand before the array access: keptKinds has four entries and
    // DaliTab is 4.
    if (m_window && tab != DaliTab && m_window->selectionType() != keptKinds[tab])
        m_window->clearSelection();
    emit currentModeChanged(tab);
}

// The mode the canvas falls back to when no special tool is active, also used when "Navigate" is
// switched off. It depends on m_currentTab, so that must be up to date before the call.
int QFixtureView::defaultToolsMode() const
{
    switch (m_currentTab) {
    case CanvasTab:
        return QView2DWidget::ModeCanvas;
    case BuilderTab:
        return QView2DWidget::ModeBuilder;
    case MappingsTab:
        return QView2DWidget::ModeMappings;
    case SelectionsTab:
    case DaliTab:
        // The mode the tab switch gives both tabs.
        return QView2DWidget::ModeSelection;
    default:
        return 0;
    }
}

bool QFixtureView::isNavigating() const
{
    return m_navigateAction && m_navigateAction->isChecked();
}

// The one place where grid snap changes, so that canvas, check mark and saved setting cannot drift
// apart. The button, the context menu entry and the constructor all come through here.
void QFixtureView::setGridSnap(bool on)
{
    m_canvas->setGridSnap(on);
    if (m_snapAction)
        m_snapAction->setChecked(on);
    QGlobalIni ini;
    ini.setValue(QStringLiteral("2DView/GridSnap"), on);
}

void QFixtureView::onSnapActionTriggered(bool on)
{
    setGridSnap(on);
    updateView();
}

// While the show plays, the tool bars are greyed out and the canvas is told, so that it can behave
// accordingly. The list's own tool bars are not touched here.
void QFixtureView::setPlayingState(bool playing)
{
    m_canvas->setPlaying(playing);
    for (QToolBar *bar : m_bars)
        bar->setEnabled(!playing);
}

// Dialogs already open are asked to close before the patch is requested. The view does not open
// the patch itself; whoever is connected to patchDialogRequested does.
void QFixtureView::openPatchDialog(int tab)
{
    if (m_window)
        emit m_window->forceCloseDialog();
    emit patchDialogRequested(tab);
}

// --- refresh -----------------------------------------------------------------

void QFixtureView::OnUpdateViewFixtureMoved()
{
    // A move takes this lighter path instead of updateView: the items take over the positions from
    // the show, while lists, zone menu and selection are left alone. The program host then
    // publishes the new positions.
    m_host->syncFixtureItems();
    refreshPropertiesAfterMove();
    if (QTrovaPro2ProgramHost *host = m_window ? m_window->programHost() : nullptr)
        host->publishFixturePositions();
}

void QFixtureView::OnUpdateViewFrameMoved()
{
    m_host->syncFrameItems();
    refreshPropertiesAfterMove();
}

void QFixtureView::OnUpdateViewFrameScaled()
{
    OnUpdateViewFrameMoved();
}

void QFixtureView::OnUpdateViewFrameRotated()
{
    OnUpdateViewFrameMoved();
}

void QFixtureView::OnUpdateViewMappingMoved()
{
    m_host->syncMappingItems();
    refreshPropertiesAfterMove();
}

void QFixtureView::refreshPropertiesAfterMove()
{
    // The panel shows the moved objects' new values.
    if (QTrovaPro2PropertiesHost *properties = m_window ? m_window->propertiesHost() : nullptr)
        properties->refreshProperties();
}

void QFixtureView::OnUpdateView()
{
    updateView();
}

// Called before a project goes away. Plan items and list rows hold plain pointers to its fixtures,
// frames and mappings, so they must be gone before those objects are. The lists are cleared with
// signals blocked, as their handlers would otherwise work on the project that is leaving.
void QFixtureView::letGoOfProject()
{
    // Forgetting the built show also makes the next project count as new in updateView, even if it
    // happened to be created at the same memory address.
    m_builtShow = nullptr;
    m_builtArea = nullptr;
    m_host->rebuild(nullptr);
    {
        QTimerLocker lock(QStringLiteral("QFixtureView::letGoOfProject"));
        m_canvas->clearMappings();
    }
    if (m_fixtureList) {
        const QSignalBlocker blocker(m_fixtureList);
        m_fixtureList->clearLists();
    }
}

// Rebuilds the picture from the show: plan items, labels, flags, zone menu and lists, in that
// order. Commands and handlers call it after a change instead of patching single items. The
// selection comes last, because updateListSelection needs both the new items and the new rows to
// mark.
void QFixtureView::updateView()
{
    // A refresh asked for while one is running is dropped, not queued. The running one reads the
    // current show anyway, and a nested rebuild would delete the items it is still working on.
    if (m_refreshing)
        return;
    CPerformanceTimeProbe probe(QStringLiteral("View update"), 4, 2);
    m_refreshing = true;
    CShowArchi *target = show();
    // A project opened (or made): its fixtures are shown, wherever the
    // plan's view was left by the one before and whatever the window's size.
    if (target && target != m_builtShow)
        m_fixturesToBringIntoSight = true;
    // Records what the screen now shows; the projectReplaced handler compares against these two to
    // decide whether a refresh is still needed.
    m_builtShow = target;
    m_builtArea = m_window ? m_window->currentArea() : nullptr;
    m_host->rebuild(target);
    {
        QTimerLocker lock(QStringLiteral("QFixtureView::updateView"));
        // Mapping items exist on the Mappings tab alone. They are made afresh from the current
        // area's mappings and start with an empty preview, which onPeriodicUpdate fills while an
        // effect runs.
        if (m_currentTab == MappingsTab && target && m_window) {
            m_canvas->clearMappings();
            for (CMappingItem *mapping : target->getMappingsOfArea(m_window->currentArea())) {
                auto *item = new QView2DItemMapping(mapping, m_canvas);
                m_canvas->addMappingItem(item);
                item->setPreviewImage(QImage());
            }
        }
        // Labels and flags belong to the items, and rebuild() leaves these to this view, so both
        // have to be set again after it.
        relabelBeams();
        applyItemStates();
    }
    rebuildZoneMenu();
    rebuildList();
    // Called with false so that restoring the rows is not reported as a choice by the user, which
    // would send the selection back to the canvas and the show.
    updateListSelection(false);
    // Cleared before the last two steps, so a receiver of viewUpdated may ask for another refresh.
    m_refreshing = false;
    bringFixturesIntoSight();
    emit viewUpdated();
}

// Looks at Show and Resize of the canvas as long as a new project still waits to be brought into
// sight. The event is passed on unchanged; the zero timer moves the work to after the event has
// been handled, when the canvas has its new size.
bool QFixtureView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_canvas && m_fixturesToBringIntoSight
        && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
        QTimer::singleShot(0, this, &QFixtureView::bringFixturesIntoSight);
    return QWidget::eventFilter(watched, event);
}

// Fits the view once for a newly opened show if a fixture lies outside it. As long as the canvas
// is hidden or narrower than two pixels, the flag stays set and eventFilter tries again. Once the
// canvas is usable, the flag goes down even if nothing had to move, so the user's own zoom is not
// disturbed later.
void QFixtureView::bringFixturesIntoSight()
{
    if (!m_fixturesToBringIntoSight || !m_canvas->isVisible() || m_canvas->width() < 2 || m_canvas->height() < 2)
        return;
    m_fixturesToBringIntoSight = false;
    const QList<QView2DItemFixture *> items = m_canvas->fixtureItems();
    if (items.isEmpty())
        return;
    // The inverse of the view transform turns the canvas rectangle into plan coordinates, in which
    // the fixtures' shapes can be compared. Partly visible counts as out of sight, and the first
    // such fixture ends the loop, as one fit covers them all.
    const QRectF inSight = m_canvas->viewTransform().inverted().mapRect(QRectF(m_canvas->rect()));
    for (QView2DItemFixture *item : items) {
        if (!inSight.contains(item->shape().boundingRect())) {
            m_canvas->fitToView();
            return;
        }
    }
}

// The first beam of a fixture carries the address when there is one, the others their number
// within the fixture. A patched fixture with three beams thus reads its address, then 2 and 3;
// without an address it reads 1, 2, 3. The label mode differs on the Builder tab with addresses
// shown, and that is what the "Show fixture address" entry changes.
void QFixtureView::relabelBeams()
{
    const int mode = (m_currentTab == BuilderTab && m_showAddress) ? 2 : 1;
    for (QView2DItemFixture *item : m_canvas->fixtureItems()) {
        CFixture *fixture = item->fixture();
        const QList<QView2DItemFixtureBeam *> beams = item->beamItems();
        for (int i = 0; i < beams.size(); ++i) {
            QString label;
            if (i == 0 && fixture && fixture->getAddress())
                label = fixture->getAddress()->toString();
            else
                label = QString::number(i + 1);
            beams.at(i)->setLabelText(label);
            beams.at(i)->setLabelMode(mode);
        }
    }
}

// Sets which items react on the current tab. Builder takes the fixtures of the zone, Selections
// those that are not DALI, Dali those that are, and on Canvas and Mappings no fixture responds.
// The first zone counts as the whole plan. The flags sit on the fixture items, and OnToolSelect
// reads them from a beam's parent, so the selection tools obey the same rules.
void QFixtureView::applyItemStates()
{
    CShowArchi *target = show();
    CArea *zone = m_window ? m_window->currentArea() : nullptr;
    const bool firstZone = target && zone && target->indexOfArea(zone) == 0;
    for (QView2DItemFixture *item : m_canvas->fixtureItems()) {
        CFixture *fixture = item->fixture();
        const bool inZone = firstZone || (fixture && fixture->getArea() == zone);
        const bool dali = fixture && fixture->getKind() == 1;
        bool allowed = false;
        if (m_currentTab == BuilderTab)
            allowed = inZone;
        else if (m_currentTab == SelectionsTab)
            allowed = inZone && !dali;
        else if (m_currentTab == DaliTab)
            allowed = inZone && dali;
        item->setActive(m_currentTab != CanvasTab && allowed);
        item->setFlag(QView2DItem::Movable, m_currentTab == BuilderTab && allowed);
        item->setFlag(QView2DItem::Selectable, m_currentTab != CanvasTab && allowed);
    }
    for (QView2DItemMapping *item : m_canvas->mappingItems()) {
        // A locked mapping can be neither moved nor transformed. Its Selectable flag is not
        // changed here, since it must still be possible to pick it in order to unlock it.
        const bool on = m_currentTab == MappingsTab && !(item->mapping() && item->mapping()->isLocked());
        item->setFlag(QView2DItem::Movable, on);
        item->setFlag(QView2DItem::Transformable, on);
    }
    for (QView2DItemFrame *item : m_canvas->frameItems()) {
        const bool on = m_currentTab == CanvasTab;
        const bool locked = item->frame() && (item->frame()->settings().transformFlags & C2DFrameItemSettings::MoveLocked);
        // The lock of a frame stops moving but not selecting, for the same reason: the lock tool
        // works on the selected frames.
        item->setFlag(QView2DItem::Movable, on && !locked);
        item->setFlag(QView2DItem::Selectable, on);
        item->setActive(on);
    }
}

QList<CFixture *> QFixtureView::listedFixtures() const
{
    // The zone's fixtures (all of them on the first zone, and those without
    // a zone), then every DALI gear, whatever its zone.
    QList<CFixture *> out;
    CShowArchi *target = show();
    if (!target)
        return out;
    CArea *zone = m_window ? m_window->currentArea() : nullptr;
    const bool firstZone = zone && target->indexOfArea(zone) == 0;
    // DALI gears are left out of this pass and come from the project's own gear list below, so a
    // gear cannot appear twice. With zone 0 current the zone test passes for each fixture; with
    // another zone it takes that zone's fixtures and those without one.
    for (CFixture *fixture : *target->getFixtures()) {
        if (fixture->getKind() != 1 && (firstZone || !fixture->getArea() || fixture->getArea() == zone))
            out.append(fixture);
    }
    if (auto *project = dynamic_cast<CTrovaPro2Project *>(target)) {
        for (CDaliFixture *gear : project->getDaliFixtures())
            out.append(gear);
    }
    return out;
}

// Fills the five lists anew from the show. The method works with the list's signals blocked
// throughout, so neither clearing nor filling reaches OnListSelectionChanged. Without a show or a
// current area the lists are left empty. The selection is not restored here; updateListSelection
// has to follow, as it does in updateView.
void QFixtureView::rebuildList()
{
    if (!m_fixtureList)
        return;
    // The lists are built again from the show; what the user opened and
    // where the list stood stay.
    const int scroll = m_fixtureList->scrollValue();
    const QList<CDaliGroup *> openGroups = m_fixtureList->getExpandedDaliGroups();
    const QList<CFixtureBeamSelectionsShowArchi *> openSelections = m_fixtureList->getExpandedSelections();
    const QSignalBlocker blocker(m_fixtureList);
    m_fixtureList->clearLists();
    CShowArchi *target = show();
    CArea *zone = m_window ? m_window->currentArea() : nullptr;
    if (!target || !zone)
        return;
    QTimerLocker lock(QStringLiteral("QFixtureView::rebuildList"));
    m_fixtureList->buildLightsList(listedFixtures());
    m_fixtureList->buildSelectionsList(target->getBeamSelectionsOfArea(zone));
    // Frames exist only in a show with scenes, and DALI groups only in this project type. For
    // another kind of show the casts give null and those lists stay empty.
    if (auto *withScenes = dynamic_cast<CShowWithScene *>(target))
        m_fixtureList->buildCanvasList(withScenes->getFrames());
    m_fixtureList->buildMappingsList(target->getMappingsOfArea(zone));
    if (auto *project = dynamic_cast<CTrovaPro2Project *>(target))
        m_fixtureList->buildDaliGroupsList(project->getDaliGroups());
    m_fixtureList->setExpandedSelections(openSelections);
    m_fixtureList->setExpandedDaliGroups(openGroups);
    m_fixtureList->listView->viewport()->update();
    m_fixtureList->daliGroupsView->viewport()->update();
    // Set last: the scroll range depends on how many rows are open, so the old position could be
    // cut off if it were set before the groups are expanded again.
    m_fixtureList->setScrollValue(scroll);
}

// Lists the zones from index 1 on. Zone 0 is missing because "Remove from current Zone" stands for
// it. Each entry carries its area index as data, which OnSetAreaAction and updateZoneActions read,
// so they do not depend on the entry's place in the menu.
void QFixtureView::rebuildZoneMenu()
{
    m_zoneMenu->clear();
    CShowArchi *target = show();
    if (!target)
        return;
    for (int i = 1; i < target->getNumberOfAreas(); ++i) {
        CArea *zone = target->getArea(i);
        QAction *action = m_zoneMenu->addAction(zone->getName());
        action->setData(i);
    }
}

// --- selection -------------------------------------------------------------

void QFixtureView::updateListSelection(bool notify)
{
    // Carries the show's selection to the canvas and the list, the opposite direction to
    // OnSelection2DItemChanged. The selections are copied and the chosen frames noted before the
    // canvas is cleared, and then everything is marked again from those copies. On the Selections
    // and Dali tabs no row of the main list is marked, as its rows do not stand for what is
    // selected on the plan.
    if (!m_fixtureList)
        return;
    CShowArchi *target = show();
    if (!target)
        return;
    CPerformanceTimeProbe probe(QStringLiteral("List update"), 3, 2);
    QTimerLocker lock(QStringLiteral("QFixtureView::updateListSelection"));
    const CFixtureBeamSelections selection = target->getSelectedBeams();
    auto *project = dynamic_cast<CTrovaPro2Project *>(target);
    const CFixtureBeamSelections daliSelection = project ? project->getDaliSelection() : CFixtureBeamSelections();
    // Clearing the canvas clears the frames' own flags: keep them.
    QSet<C2DFrameItem *> chosenFrames;
    if (auto *withScenes = dynamic_cast<CShowWithScene *>(target)) {
        for (C2DFrameItem *frame : withScenes->getFrames())
            if (frame->isSelected())
                chosenFrames.insert(frame);
    }
    m_canvas->clearSelection();
    // Looking beams up in a hash keeps this to one pass over the items. Both selections enter it
    // with their own index from 0, so the DMX and the DALI beams are each numbered from 1: the
    // first beam of either shows 1.
    QHash<CFixtureBeam *, int> position;
    position.reserve(selection.count() + daliSelection.count());
    for (int i = 0; i < selection.count(); ++i)
        position.insert(selection.at(i).first, i);
    for (int i = 0; i < daliSelection.count(); ++i)
        position.insert(daliSelection.at(i).first, i);
    for (QView2DItemFixtureBeam *item : m_canvas->beamItems()) {
        const auto found = position.constFind(item->beam());
        if (found != position.constEnd()) {
            item->setSelected(true);
            item->setNumber(found.value() + 1);
        }
    }
    // The signals stay blocked until the method ends unless the caller asked for notification on
    // the Mappings tab. In that one case marking the rows runs OnListSelectionChanged and with it
    // the properties panel.
    std::unique_ptr<QSignalBlocker> blocker;
    if (!notify || m_currentTab != MappingsTab)
        blocker.reset(new QSignalBlocker(m_fixtureList));
    if (QItemSelectionModel *model = m_fixtureList->listView->selectionModel())
        model->clearSelection();
    QAbstractItemModel *rows = m_fixtureList->listProxy->sourceModel();
    const int count = rows ? rows->rowCount() : 0;
    // One flag per row of the source model, so the rows can be marked in whole runs by
    // selectListRows. The index is the source row, not the row as sorted or filtered on screen.
    QVector<bool> chosen(count, false);
    if (m_currentTab == BuilderTab) {
        for (int r = 0; r < count; ++r) {
            // A fixture's row is marked as soon as one of its beams is selected, whether or not
            // the others are.
            auto *fixture = static_cast<CFixture *>(fixtureViewRowObject(rows->index(r, 0)));
            for (CFixtureBeam *beam : fixture->getBeams())
                chosen[r] = chosen[r] || position.contains(beam);
        }
    } else if (m_currentTab == CanvasTab) {
        for (int r = 0; r < count; ++r)
            chosen[r] = chosenFrames.contains(static_cast<C2DFrameItem *>(fixtureViewRowObject(rows->index(r, 0))));
        for (QView2DItemFrame *item : m_canvas->frameItems()) {
            if (chosenFrames.contains(item->frame()) && (item->flags() & QView2DItem::Selectable)) {
                // Clearing the canvas took the frame's own flag away, so it is set again along
                // with the item's. The canvas also keeps a separate list of selected frames, which
                // must be told as well, because the frame tools work from that list.
                item->frame()->setSelected(true);
                item->setSelected(true);
                m_canvas->addSelectedFrame(item);
            }
        }
    } else if (m_currentTab == MappingsTab) {
        for (int r = 0; r < count; ++r)
            chosen[r] = static_cast<CMappingItem *>(fixtureViewRowObject(rows->index(r, 0)))->isSelected();
        for (QView2DItemMapping *item : m_canvas->mappingItems()) {
            if (item->mapping()->isSelected()) {
                item->setSelected(true);
                m_canvas->addSelectedMapping(item);
            }
        }
    }
    selectListRows(chosen);
    m_canvas->update();
}

// Runs when the user changed the selection on the canvas, and by direct call after a tool did. It
// rewrites the show's selection from the canvas, lights the beams if asked, updates the properties
// panel and then marks the matching list rows. The list's signals are blocked for the last part,
// or marking the rows would start OnListSelectionChanged and write the selection back.
void QFixtureView::OnSelection2DItemChanged()
{
    if (!m_fixtureList)
        return;
    CShowArchi *target = show();
    if (!target)
        return;
    // The set answers quickly whether a fixture was seen already; the list keeps the order in
    // which they were selected, for the properties panel.
    QSet<CFixture *> fixtures;
    QList<CFixture *> fixtureOrder;
    {
        QTimerLocker lock(QStringLiteral("QFixtureView::OnSelection2DItemChanged"));
        target->clearSelection();
        // The beams in the order they were selected, numbered 1, 2, 3 ...;
        // DALI beams go to the DALI selection.
        CFixtureBeamSelections chosen;
        CFixtureBeamSelections chosenDali;
        // One counter serves both selections, so the numbers show the order of picking across
        // them. Picking a DMX beam, a DALI beam and another DMX beam gives 1 and 3 in the show's
        // selection and 2 in the DALI selection.
        quint16 number = 0;
        for (QView2DItemFixtureBeam *item : m_canvas->selectedBeams()) {
            CFixture *fixture = item->beam()->getFixture();
            if (fixture && fixture->getKind() == 1)
                chosenDali.addBeam(item->beam(), ++number);
            else
                chosen.addBeam(item->beam(), ++number);
            if (fixture && !fixtures.contains(fixture))
                fixtureOrder.append(fixture);
            fixtures.insert(fixture);
        }
        target->selectBeams(&chosen);
        if (auto *project = dynamic_cast<CTrovaPro2Project *>(target))
            project->setDaliSelection(chosenDali);
        if (auto *withScenes = dynamic_cast<CShowWithScene *>(target)) {
            for (C2DFrameItem *frame : withScenes->getFrames())
                frame->setSelected(false);
        }
        for (QView2DItemFrame *item : m_canvas->selectedFrames())
            item->frame()->setSelected(true);
        // The flags of the area's mappings are first all taken off and then set for the selected
        // items. Setting alone would leave mappings marked that the user has just deselected.
        for (CMappingItem *mapping : target->getMappingsOfArea(m_window ? m_window->currentArea() : nullptr))
            mapping->setSelected(false);
        for (QView2DItemMapping *item : m_canvas->selectedMappings())
            item->mapping()->setSelected(true);
    }
    if (m_currentTab == BuilderTab && isLightUpOn())
        applyForcedOn(true);
    showCanvasSelectionProperties(fixtureOrder);
    const QSignalBlocker blocker(m_fixtureList);
    // A named selection or DALI group chosen in the list stays chosen
    // while beams are added to the plan's selection with Ctrl held, so that
    // "Add" puts them into it.
    const bool keepRow = (m_currentTab == SelectionsTab || m_currentTab == DaliTab) && m_canvas->isExtendingSelection();
    for (QTreeView *view : {m_fixtureList->listView, m_fixtureList->daliGroupsView}) {
        if (view->selectionModel() && !keepRow)
            view->selectionModel()->clearSelection();
    }
    // On these tabs the lists hold named selections or DALI groups, not the picked objects, so
    // there is no row to mark for a beam. The signal is still sent, as on the other tabs.
    if (m_currentTab == SelectionsTab || m_currentTab == DaliTab) {
        emit selectionShown();
        return;
    }
    QAbstractItemModel *rows = m_fixtureList->listProxy->sourceModel();
    const int count = rows ? rows->rowCount() : 0;
    QVector<bool> chosen(count, false);
    // The last marked row is scrolled into view after the marking. It is a source row and has to
    // be mapped through the proxy before the view can use it.
    int last = -1;
    for (int r = 0; r < count; ++r) {
        void *object = fixtureViewRowObject(rows->index(r, 0));
        bool on = false;
        if (m_currentTab == BuilderTab)
            on = fixtures.contains(static_cast<CFixture *>(object));
        else if (m_currentTab == CanvasTab)
            on = static_cast<C2DFrameItem *>(object)->isSelected();
        else if (m_currentTab == MappingsTab)
            on = static_cast<CMappingItem *>(object)->isSelected();
        chosen[r] = on;
        if (on)
            last = r;
    }
    selectListRows(chosen);
    if (last >= 0)
        m_fixtureList->listView->scrollTo(m_fixtureList->listProxy->mapFromSource(rows->index(last, 0)));
    emit selectionShown();
}

// Decides what the properties panel shows after a selection on the canvas. Fixtures are shown on
// the Builder tab alone. A panel that still shows fixtures or frames which are no longer selected
// is cleared, while other contents are left in place.
void QFixtureView::showCanvasSelectionProperties(const QList<CFixture *> &fixtures)
{
    if (!m_window)
        return;
    // Fixtures chosen on the Builder tab show in the properties panel; a
    // fixture panel elsewhere, or a frame panel without frames, goes.
    if (!fixtures.isEmpty() && m_currentTab == BuilderTab)
        m_window->showFixtures(fixtures, -1);
    else if (m_window->selectionType() == 2)
        m_window->clearSelection();
    QList<C2DFrameItem *> frames;
    for (QView2DItemFrame *item : m_canvas->selectedFrames()) {
        if (item->frame())
            frames.append(item->frame());
    }
    if (frames.isEmpty() && m_window->selectionType() == 14)
        m_window->clearSelection();
    if (m_currentTab == CanvasTab && !frames.isEmpty())
        m_window->showFrames(frames);
    // The panel shows one mapping at a time, so with several selected it is the last one.
    const QList<QView2DItemMapping *> mappings = m_canvas->selectedMappings();
    if (m_currentTab == MappingsTab && !mappings.isEmpty() && mappings.last()->mapping())
        m_window->showMapping(mappings.last()->mapping());
}

// Fills an empty properties panel from the present selection. It does nothing when the panel
// already shows something, when there is no show or when this view is hidden, so it cannot push
// aside what another view put there.
void QFixtureView::showSelectionProperties()
{
    if (!m_window || m_window->selectionType() != 0 || !show() || !isVisible())
        return;
    if (m_currentTab == SelectionsTab) {
        // The first top-level row with an object counts. Child rows are beams of a selection and
        // have no panel of their own here.
        for (const QModelIndex &index : selectedListIndexes()) {
            if (!index.parent().isValid() && fixtureViewRowObject(index)) {
                m_window->showGroup(static_cast<CFixtureBeamSelectionsShowArchi *>(fixtureViewRowObject(index)));
                return;
            }
        }
        return;
    }
    QList<CFixture *> fixtures;
    for (QView2DItemFixtureBeam *item : m_canvas->selectedBeams()) {
        CFixture *fixture = item->beam()->getFixture();
        if (fixture && !fixtures.contains(fixture))
            fixtures.append(fixture);
    }
    showCanvasSelectionProperties(fixtures);
}

// Runs when the user chose rows: the rows become the selection of the canvas and of the show, and
// then of the properties panel. Both sides are cleared first, so the rows replace the former
// selection instead of adding to it. The two parameters hold just the change; the complete choice
// is read from the list.
void QFixtureView::OnListSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    Q_UNUSED(selected)
    Q_UNUSED(deselected)
    if (!m_fixtureList)
        return;
    CShowArchi *target = show();
    if (!target)
        return;
    QList<CFixture *> listFixtures;
    QList<C2DFrameItem *> listFrames;
    CFixtureBeamSelectionsShowArchi *listGroup = nullptr;
    CMappingItem *listMapping = nullptr;
    {
        QTimerLocker lock(QStringLiteral("QFixtureView::OnListSelectionChanged"));
        m_canvas->clearSelection();
        target->clearSelection();
        const QList<void *> objects = selectedListObjects();
        // The row pointers are compared with the objects behind the plan items by address, so a
        // set of untyped pointers is enough for fixtures, frames and mappings alike.
        const QSet<void *> chosen(objects.cbegin(), objects.cend());
        // DALI rows: a group stands for its gears.
        QSet<CFixture *> daliChosen;
        if (m_currentTab == BuilderTab || m_currentTab == DaliTab) {
            // DALI rows come on two levels: a child row gives its gear, a group row all its
            // members. The set removes duplicates, so a gear chosen both alone and through its
            // group is taken once.
            for (const QModelIndex &index : m_fixtureList->selectedDaliGroupRows()) {
                void *object = fixtureViewRowObject(index);
                if (!object)
                    break;
                if (index.parent().isValid()) {
                    daliChosen.insert(static_cast<CDaliFixture *>(object));
                } else {
                    for (CDaliFixture *gear : static_cast<CDaliGroup *>(object)->getMembers())
                        daliChosen.insert(gear);
                }
            }
        }
        switch (m_currentTab) {
        case BuilderTab:
        case DaliTab:
        {
            if (m_currentTab == BuilderTab) {
                for (void *object : objects) {
                    if (object && !listFixtures.contains(static_cast<CFixture *>(object)))
                        listFixtures.append(static_cast<CFixture *>(object));
                }
            }
            CFixtureBeamSelections beams;
            CFixtureBeamSelections daliBeams;
            // Goes over the plan's items rather than the rows, because the items must be marked
            // too. A chosen fixture brings in all its beams, and its kind decides which of the two
            // selections they go to. On the Dali tab the fixture list plays no part.
            for (QView2DItemFixture *item : m_canvas->fixtureItems()) {
                CFixture *fixture = item->fixture();
                const bool fromList = m_currentTab == BuilderTab && chosen.contains(fixture);
                if (!fromList && !daliChosen.contains(fixture))
                    continue;
                for (CFixtureBeam *beam : fixture->getBeams())
                    (fixture->getKind() == 1 ? daliBeams : beams).addBeam(beam, 0);
                item->setSelected(true);
            }
            target->selectBeams(&beams);
            if (auto *project = dynamic_cast<CTrovaPro2Project *>(target))
                project->setDaliSelection(daliBeams);
            break;
        }
        case SelectionsTab:
            // Several rows may be chosen together: their beams are added to the show's selection
            // one row after the other. The properties panel can take just one, and listGroup ends
            // up as the last named selection.
            for (const QModelIndex &index : selectedListIndexes()) {
                void *object = fixtureViewRowObject(index);
                if (!object)
                    break;
                if (index.parent().isValid()) {
                    // A beam of a named selection.
                    auto *beam = static_cast<CFixtureBeam *>(object);
                    target->selectBeam(beam);
                    for (QView2DItemFixtureBeam *item : m_canvas->beamItems())
                        if (item->beam() == beam)
                            item->setSelected(true);
                    continue;
                }
                auto *selection = static_cast<CFixtureBeamSelectionsShowArchi *>(object);
                listGroup = selection;
                target->selectBeams(selection);
                // The beams show the numbers they have within the named selection and not their
                // order on the canvas, so the user sees the stored sequence.
                QHash<CFixtureBeam *, quint16> numbers;
                for (const auto &entry : selection->getEntries())
                    numbers.insert(entry.first, entry.second);
                for (QView2DItemFixtureBeam *item : m_canvas->beamItems()) {
                    const auto found = numbers.constFind(item->beam());
                    if (found != numbers.constEnd()) {
                        item->setSelected(true);
                        item->setNumber(found.value());
                    }
                }
            }
            break;
        case CanvasTab:
            for (QView2DItemFrame *item : m_canvas->frameItems()) {
                const bool on = chosen.contains(item->frame());
                // The flag is written for chosen and unchosen frames alike, so the frames of the
                // former choice lose theirs.
                item->frame()->setSelected(on);
                if (on) {
                    item->setSelected(true);
                    m_canvas->addSelectedFrame(item);
                    listFrames.append(item->frame());
                }
            }
            break;
        case MappingsTab:
            for (CMappingItem *mapping : target->getMappingsOfArea(m_window ? m_window->currentArea() : nullptr))
                mapping->setSelected(chosen.contains(mapping));
            for (QView2DItemMapping *item : m_canvas->mappingItems()) {
                if (chosen.contains(item->mapping())) {
                    item->setSelected(true);
                    m_canvas->addSelectedMapping(item);
                    listMapping = item->mapping();
                }
            }
            break;
        default:
            break;
        }
    }
    // From here on the lock is released. Lighting and the properties panel follow after the
    // selection is complete, so they see the final state.
    m_canvas->update();
    // With "Light up selected fixtures" on, what the list chose is lit.
    relightSelection();
    // The properties panel shows what the list chose.
    if (m_window) {
        if (!listFrames.isEmpty())
            m_window->showFrames(listFrames);
        if (listGroup)
            m_window->showGroup(listGroup);
        if (listMapping)
            m_window->showMapping(listMapping);
        if (!listFixtures.isEmpty() && m_currentTab == BuilderTab)
            m_window->showFixtures(listFixtures, -1);
    }
    emit selectionShown();
}

// Gives the chosen rows in a fixed order: by their place in the list's source model, each parent
// before its children. Hidden, the list counts as having nothing chosen, so rows left over in it
// are not acted upon.
QList<QModelIndex> QFixtureView::selectedListIndexes() const
{
    QList<QModelIndex> out;
    if (!m_fixtureList || m_fixtureList->listView->isHidden())
        return out;
    // In the list's order, whatever order the user picked them in.
    out = m_fixtureList->selectedListRows();
    std::sort(out.begin(), out.end(), [this](const QModelIndex &a, const QModelIndex &b) {
        const QModelIndex sa = m_fixtureList->listProxy->mapToSource(a);
        const QModelIndex sb = m_fixtureList->listProxy->mapToSource(b);
        // Different parents: compare the top-level rows the two belong to. With row 2, row 1 and
        // the first child of row 1 chosen, the child counts as 1 and comes before row 2. Against
        // its own parent both values are 1, and the last test puts the row without a parent first.
        // The order is then row 1, its child, row 2.
        if (sa.parent().row() != sb.parent().row()) {
            const int pa = sa.parent().isValid() ? sa.parent().row() : sa.row();
            const int pb = sb.parent().isValid() ? sb.parent().row() : sb.row();
            if (pa != pb)
                return pa < pb;
            return !sa.parent().isValid();
        }
        return sa.row() < sb.row();
    });
    return out;
}

QList<void *> QFixtureView::selectedListObjects() const
{
    QList<void *> out;
    for (const QModelIndex &index : selectedListIndexes()) {
        if (void *object = fixtureViewRowObject(index))
            out.append(object);
    }
    return out;
}

// Marks rows given by source row number. It adds to what is selected, so the callers clear the
// selection first. Numbers beyond the model's rows are ignored.
void QFixtureView::selectListRows(const QVector<bool> &rows)
{
    // Rows of the shown list's own model; whole runs at once, as selecting
    // row by row costs a merge per row.
    QAbstractItemModel *model = m_fixtureList->listProxy->sourceModel();
    QItemSelectionModel *selection = m_fixtureList->listView->selectionModel();
    if (!model || !selection)
        return;
    const int lastColumn = model->columnCount() - 1;
    QItemSelection chosen;
    for (int r = 0; r < rows.size() && r < model->rowCount(); ++r) {
        if (!rows.at(r))
            continue;
        int end = r;
        // Extends the run as long as the next row is wanted too. The flags yes, yes, no, yes give
        // the two ranges 0 to 1 and 3 to 3; setting r to the end makes the loop go on behind the
        // run.
        while (end + 1 < rows.size() && rows.at(end + 1))
            ++end;
        chosen.append(QItemSelectionRange(model->index(r, 0), model->index(end, lastColumn)));
        r = end;
    }
    // The ranges are made on the source model and translated for the view, as the proxy may show
    // the rows sorted. Rows that the filter hides drop out in this step.
    selection->select(m_fixtureList->listProxy->mapSelectionFromSource(chosen), QItemSelectionModel::Select);
    m_fixtureList->listView->viewport()->update();
}

// Takes the fixtures whose item is selected, in the order of the plan's items. Fixtures of which
// just single beams were picked are covered by selectedPlanFixtures below.
QList<CFixture *> QFixtureView::selectedFixtures() const
{
    QList<CFixture *> out;
    for (QView2DItemFixture *item : m_canvas->fixtureItems()) {
        if (item->isSelected() && item->fixture())
            out.append(item->fixture());
    }
    return out;
}

QList<CFixtureBeamSelectionsShowArchi *> QFixtureView::selectedNamedSelections() const
{
    QList<CFixtureBeamSelectionsShowArchi *> out;
    if (m_currentTab != SelectionsTab || !m_fixtureList)
        return out;
    // Top-level rows are the named selections; their children are beams.
    for (const QModelIndex &index : selectedListIndexes()) {
        if (index.parent().isValid())
            continue;
        if (auto *selection = static_cast<CFixtureBeamSelectionsShowArchi *>(fixtureViewRowObject(index))) {
            if (!out.contains(selection))
                out.append(selection);
        }
    }
    return out;
}

// Joins the fixtures selected as a whole with those that have a selected beam, without duplicates.
// The whole ones come first, so this is not the order of picking.
QList<CFixture *> QFixtureView::selectedPlanFixtures() const
{
    QList<CFixture *> out = selectedFixtures();
    for (QView2DItemFixtureBeam *item : m_canvas->selectedBeams()) {
        CFixture *fixture = item->beam() ? item->beam()->getFixture() : nullptr;
        if (fixture && !out.contains(fixture))
            out.append(fixture);
    }
    return out;
}

// --- list actions -----------------------------------------------------------

void QFixtureView::OnToolListBuilder(QAction *action)
{
    // The action may come from the list's tool bar or from the context menu. They are different
    // objects, so both are searched, and the first two positions mean the same in each. A zone
    // entry from the sub-menu is in neither and gives -1, which matches no branch.
    int index = m_listGroups[BuilderTab]->actions().indexOf(action);
    if (index < 0)
        index = m_builderMenu->actions().indexOf(action);
    if (index == 0)
        duplicateFixtures();
    else if (index == 1)
        deleteFixtures(true);
    else if (index == 2 && show())
        setZoneOfSelection(show()->getArea(0));
}

void QFixtureView::OnSetAreaAction(QAction *action)
{
    // The menu entry must be one of the present zone entries, since its data is taken as an area
    // index.
    if (!show() || !m_zoneMenu->actions().contains(action))
        return;
    setZoneOfSelection(show()->getArea(action->data().toInt()));
}

// Copies the selected fixtures in one undo step, sorted by kind because each kind has its own
// command, and then selects the copies. All commands must succeed in full; otherwise the step is
// undone and the user is told. The copies of DMX and pixel fixtures get a default address and so
// start unpatched.
void QFixtureView::duplicateFixtures()
{
    CShowArchi *target = show();
    const QList<CFixture *> selectedList = selectedFixtures();
    const QSet<CFixture *> selected(selectedList.cbegin(), selectedList.cend());
    if (!target || selected.isEmpty())
        return;
    QList<CFixture *> dmx;
    QList<CFixture *> pixel;
    // Going through the show's list, not the selection, makes the copies follow the show's order.
    // The membership test uses the set, which keeps this quick for large shows.
    for (CFixture *fixture : *target->getFixtures()) {
        if (!selected.contains(fixture))
            continue;
        if (fixture->getKind() == 0)
            dmx.append(fixture);
        else if (fixture->getKind() == 2)
            pixel.append(fixture);
    }
    auto *project = dynamic_cast<CTrovaPro2Project *>(target);
    QList<CDaliFixture *> dali;
    if (project) {
        for (CDaliFixture *gear : project->getDaliFixtures())
            if (selected.contains(gear))
                dali.append(gear);
    }
    if (dmx.isEmpty() && pixel.isEmpty() && dali.isEmpty())
        return;
    {
        QTimerLocker lock(QStringLiteral("QFixtureView::duplicateFixtures"));
        target->clearSelection();
    }
    if (m_window)
        m_window->beginBusy(tr("Adding light ..."));
    // Numbering goes on after the existing fixtures: with 10 in the show the first copy gets 11.
    // Each further command starts at this number plus the copies made so far, so after a first
    // command of 4 the next begins with 15.
    const quint32 first = quint32(target->getNumberOfFixtures() + 1);
    QList<CFixture *> created;
    bool complete = true;
    beginUndoMacro(tr("Duplicate fixtures"));
    // Copies are made unpatched, to be placed later; large selections are
    // split over several commands of this one step, which refreshes the
    // plan once: after the last command when redone, the first when undone.
    const bool split = dmx.size() + pixel.size() > FIXTUREVIEW_Chunk;
    // When the work is split, the single commands get no view, or the plan would be rebuilt after
    // each one. The two RefreshViewCommands around them carry the view instead.
    QObject *commandView = split ? nullptr : this;
    if (split)
        pushUndoCommand(new RefreshViewCommand(RefreshViewCommand::First, this));
    // The kinds are handled one after the other because a command takes sources of a single kind.
    // Each list is cut into pieces of at most FIXTUREVIEW_Chunk; an empty list makes no command.
    for (int kind : {0, 2}) {
        const QList<CFixture *> &sources = kind == 0 ? dmx : pixel;
        for (int from = 0; from < sources.size(); from += FIXTUREVIEW_Chunk) {
            const QList<CFixture *> part = sources.mid(from, FIXTUREVIEW_Chunk);
            AddFixtureCommand *command = nullptr;
            const quint32 index = first + quint32(created.size());
            if (kind == 0)
                command = new AddTP2FixtureCommand(part, CFixtureAddr(), index, 1, nullptr, commandView);
            else
                command = new AddTP2LedPixelFixtureCommand(part, CFixtureAddr(0, 0, 0, CFixtureAddr::LedPixel), index,
                                                           1, nullptr, commandView);
            pushUndoCommand(command);
            // Checked after the push, when redo() has run. A command that made fewer copies than
            // it had sources, or that still owns its fixtures because the show did not take them,
            // makes the whole step count as failed.
            complete = complete && command->getFixtures().size() == part.size() && !command->ownsFixtures();
            created += command->getFixtures();
        }
    }
    if (!dali.isEmpty()) {
        auto *command = new AddDaliFixtureCommand(project, dali, first, nullptr, commandView);
        connectDaliViews(command);
        pushUndoCommand(command);
        complete = complete && command->getFixtures().size() == dali.size() && !command->ownsFixtures();
        for (CDaliFixture *gear : command->getFixtures())
            created.append(gear);
    }
    if (split)
        pushUndoCommand(new RefreshViewCommand(RefreshViewCommand::Last, this));
    endUndoMacro();
    // The macro has to be closed before this point: QUndoStack does not carry out undo() while a
    // macro is being composed. As the macro is one step, a single undo() takes back what the
    // commands in it did.
    if (!complete) {
        // Nothing is half-added: the step goes back and away.
        undoStack()->undo();
        const int at = undoStack()->index();
        undoStack()->setIndex(at);
        warn(tr("Duplicate fixtures"), tr("The show cannot take all these fixtures: nothing was added."));
        // The undone copies are no longer part of the show, so the selection and the properties
        // panel below must not get them.
        created.clear();
    }
    {
        QTimerLocker lock(QStringLiteral("QFixtureView::duplicateFixtures"));
        CFixtureBeamSelections beams;
        CFixtureBeamSelections daliBeams;
        for (CFixture *fixture : qAsConst(created)) {
            for (CFixtureBeam *beam : fixture->getBeams())
                (fixture->getKind() == 1 ? daliBeams : beams).addBeam(beam, 0);
        }
        target->selectBeams(&beams);
        if (project)
            project->setDaliSelection(daliBeams);
    }
    if (m_window && !created.isEmpty())
        m_window->showFixtures(created, -1);
    // The commands refreshed the view before the copies were selected. This second refresh brings
    // the new selection onto the canvas and into the list.
    updateView();
    if (m_window)
        m_window->endBusy();
}

// Removes the selected fixtures, DALI gears and others through their own commands, in one undo
// step. The selected fixtures are gathered first, because clearing the canvas selection below
// would leave nothing to read.
void QFixtureView::deleteFixtures(bool ask)
{
    CShowArchi *target = show();
    auto *project = dynamic_cast<CTrovaPro2Project *>(target);
    QList<CFixture *> others;
    QList<CDaliFixture *> dali;
    for (CFixture *fixture : selectedFixtures()) {
        if (fixture->getKind() != 1)
            others.append(fixture);
        else if (auto *gear = dynamic_cast<CDaliFixture *>(fixture))
            dali.append(gear);
    }
    if (!target || (others.isEmpty() && dali.isEmpty()))
        return;
    // question() returning 0 means yes; another answer ends the method before anything is changed.
    // Without a window the question is skipped.
    if (ask && m_window
        && m_window->question(tr("Delete lights"), tr("Do you really want to delete these fixtures") + QLatin1Char('?'))
               != 0)
        return;
    if (m_window)
        m_window->beginBusy(tr("Deleting lights ..."));
    // Cleared before the commands run, so the canvas does not keep fixtures selected that are
    // about to leave the show.
    m_canvas->clearSelection();
    beginUndoMacro(tr("Delete fixtures"));
    if (!dali.isEmpty() && project) {
        auto *command = new DeleteDaliFixtureCommand(project, dali, nullptr, this);
        connectDaliViews(command);
        pushUndoCommand(command);
    }
    if (!others.isEmpty()) {
        auto *command = new DeleteTP2FixtureCommand(target, others, nullptr, this);
        if (m_window)
            connectUpdateView(command, m_window->timeLineWidget());
        pushUndoCommand(command);
    }
    endUndoMacro();
    if (m_window)
        m_window->endBusy();
}

// Moves the chosen fixtures to a zone with one command. Fixtures with a selected beam are taken in
// the order of picking; if there are none, those selected as a whole are used. DALI gears are
// skipped in both cases, and with nothing left no command is made.
void QFixtureView::setZoneOfSelection(CArea *zone)
{
    CShowArchi *target = show();
    if (!target)
        return;
    QList<CFixture *> fixtures;
    QSet<CFixture *> taken;
    for (QView2DItemFixtureBeam *item : m_canvas->selectedBeams()) {
        CFixture *fixture = item->beam()->getFixture();
        if (fixture && fixture->getKind() != 1 && !taken.contains(fixture)) {
            taken.insert(fixture);
            fixtures.append(fixture);
        }
    }
    if (fixtures.isEmpty())
        for (CFixture *fixture : selectedFixtures())
            if (fixture->getKind() != 1)
                fixtures.append(fixture);
    if (fixtures.isEmpty())
        return;
    if (m_window)
        m_window->beginBusy(tr("Changing zone ..."));
    pushUndoCommand(new ChangeFixtureAreaCommand(target, fixtures, zone, nullptr, this));
    if (m_window)
        m_window->endBusy();
}

// Installs a function that answers in place of the name dialogs. It gets the title and the
// suggested name, and an empty answer has the same effect as a cancelled dialog.
void QFixtureView::setNameAsker(std::function<QString(const QString &, const QString &)> asker)
{
    m_askName = std::move(asker);
}

// An empty result tells the caller to stop. simplified() trims the installed function's answer and
// turns runs of blanks into one, so a name made of blanks alone also comes out empty.
QString QFixtureView::askSelectionName(const QString &initial)
{
    const QString title = tr("Selection");
    if (m_askName)
        return m_askName(title, initial).simplified();
    return QDialogGetText::getText(this, title, tr("Name") + QLatin1Char(':'), initial);
}

void QFixtureView::OnToolListSelection(QAction *action)
{
    const int index = m_listGroups[SelectionsTab]->actions().indexOf(action);
    if (index == 0)
        addToSelections();
    else if (index == 1)
        deleteSelections();
}

// With a named selection chosen in the list, the canvas's beams are added to it; with none, a new
// selection is made from them after asking for a name. This is why OnSelection2DItemChanged keeps
// the chosen row while beams are picked with Ctrl held: otherwise the row would be gone before
// "Add" is pressed.
void QFixtureView::addToSelections()
{
    CShowArchi *target = show();
    if (!target)
        return;
    const QList<QView2DItemFixtureBeam *> beams = m_canvas->selectedBeams();
    QList<CFixtureBeamSelectionsShowArchi *> rows;
    for (const QModelIndex &index : selectedListIndexes()) {
        if (!index.parent().isValid() && fixtureViewRowObject(index))
            rows.append(static_cast<CFixtureBeamSelectionsShowArchi *>(fixtureViewRowObject(index)));
    }
    if (rows.isEmpty()) {
        if (beams.isEmpty())
            return;
        // The suggested number is the count of named selections in the whole show plus one, so
        // with three of them the suggestion ends in 4.
        const QString name = askSelectionName(
            QStringLiteral("%1 %2").arg(tr("Selection")).arg(target->getNumberOfBeamSelections() + 1));
        if (name.isEmpty())
            return;
        auto *selection = new CFixtureBeamSelectionsShowArchi(name);
        selection->setArea(m_window ? m_window->currentArea() : nullptr);
        for (QView2DItemFixtureBeam *item : beams)
            selection->addBeam(item->beam(), quint16(item->getNumber()));
        pushUndoCommand(new AddTLBeamGroupCommand(selection, -1, nullptr, this));
        return;
    }
    CFixtureBeamSelectionsShowArchi *selection = rows.first();
    // The change is made on a copy. The command receives the original together with the finished
    // copy, and until the push the show is untouched. Beams already in it keep their number and
    // are not added twice.
    CFixtureBeamSelectionsShowArchi edited(*selection);
    for (QView2DItemFixtureBeam *item : beams) {
        if (!edited.contains(item->beam()))
            edited.addBeam(item->beam(), quint16(item->getNumber()));
    }
    pushUndoCommand(new EditTLBeamGroupCommand(selection, edited, nullptr, this));
}

void QFixtureView::deleteSelections()
{
    QList<CFixtureBeamSelectionsShowArchi *> chosen;
    for (const QModelIndex &index : selectedListIndexes()) {
        if (!index.parent().isValid() && fixtureViewRowObject(index))
            chosen.append(static_cast<CFixtureBeamSelectionsShowArchi *>(fixtureViewRowObject(index)));
    }
    if (chosen.isEmpty())
        return;
    // One step for what the user deleted at once.
    beginUndoMacro(tr("Delete selections"));
    for (CFixtureBeamSelectionsShowArchi *selection : qAsConst(chosen)) {
        // Named selections can be used by blocks on the timeline, so that widget is refreshed
        // along with this view.
        auto *command = new RemoveTLBeamGroupCommand(selection, nullptr, this);
        if (m_window)
            connectUpdateView(command, m_window->timeLineWidget());
        pushUndoCommand(command);
    }
    endUndoMacro();
}

void QFixtureView::OnToolDaliGroup(QAction *action)
{
    const int index = m_listGroups[DaliTab]->actions().indexOf(action);
    if (index == 0)
        addToDaliGroup();
    else if (index == 1)
        deleteFromDaliGroups();
}

// Adds the selected DALI beams to the chosen group, or makes a new group of their gears when no
// row is chosen. Other beams in the canvas selection are left out. For an existing group a copy of
// its contents is edited and given to the command, which keeps the group itself unchanged until
// the push.
void QFixtureView::addToDaliGroup()
{
    auto *project = dynamic_cast<CTrovaPro2Project *>(show());
    if (!project)
        return;
    // The canvas's DALI beams, in selection order.
    QList<QView2DItemFixtureBeam *> beams;
    for (QView2DItemFixtureBeam *item : m_canvas->selectedBeams()) {
        CFixture *fixture = item->beam()->getFixture();
        if (fixture && fixture->getKind() == 1)
            beams.append(item);
    }
    const QList<QModelIndex> rows = m_fixtureList->selectedDaliGroupRows();
    if (!rows.isEmpty()) {
        // Only the first row counts, and only a group's.
        if (rows.first().parent().isValid() || !fixtureViewRowObject(rows.first()))
            return;
        auto *group = static_cast<CDaliGroup *>(fixtureViewRowObject(rows.first()));
        CDaliFixtureBeamSelections edited = CDaliFixtureBeamSelections::fromGroup(group);
        for (QView2DItemFixtureBeam *item : qAsConst(beams)) {
            if (!edited.contains(item->beam()))
                edited.addBeam(item->beam(), quint16(item->getNumber()));
        }
        auto *command = new EditDaliGroupCommand(group, edited, nullptr, this);
        connectDaliViews(command);
        pushUndoCommand(command);
        return;
    }
    // Passed in as true to offer the patch option and read back as the user's answer. With the
    // installed name function it comes back false, so the patch is not opened then.
    bool withPatch = true;
    const QString name = askDaliGroupName(
        QStringLiteral("%1 %2").arg(tr("Group")).arg(project->getDaliGroups().size() + 1), &withPatch);
    if (name.isEmpty())
        return;
    auto *group = new CDaliGroup(name);
    for (QView2DItemFixtureBeam *item : qAsConst(beams)) {
        if (auto *gear = dynamic_cast<CDaliFixture *>(item->beam()->getFixture()))
            group->addMember(gear);
    }
    auto *added = new AddDaliGroupCommand(group, -1, nullptr, this);
    connectDaliViews(added);
    pushUndoCommand(added);
    // The user asked to go on in the patch, on its DALI side.
    if (withPatch)
        openPatchDialog(1);
}

// What is deleted depends on the row: a group row removes the group, a gear row takes beams out of
// its group. For the latter the DALI beams selected on the canvas count, and they are taken out of
// each group of which a gear row is chosen.
void QFixtureView::deleteFromDaliGroups()
{
    auto *project = dynamic_cast<CTrovaPro2Project *>(show());
    if (!project)
        return;
    QList<CDaliGroup *> removed;
    QList<CDaliGroup *> edited;
    for (const QModelIndex &index : m_fixtureList->selectedDaliGroupRows()) {
        if (!fixtureViewRowObject(index))
            break;
        if (!index.parent().isValid()) {
            auto *group = static_cast<CDaliGroup *>(fixtureViewRowObject(index));
            if (!removed.contains(group))
                removed.append(group);
        } else {
            auto *group = static_cast<CDaliGroup *>(fixtureViewRowObject(index.parent()));
            if (group && !edited.contains(group))
                edited.append(group);
        }
    }
    if (removed.isEmpty() && edited.isEmpty())
        return;
    QSet<CFixtureBeam *> chosen;
    for (QView2DItemFixtureBeam *item : m_canvas->selectedBeams()) {
        CFixture *fixture = item->beam()->getFixture();
        if (fixture && fixture->getKind() == 1)
            chosen.insert(item->beam());
    }
    // What the user deleted at once is one step.
    beginUndoMacro(tr("Delete Dali groups"));
    for (CDaliGroup *group : qAsConst(edited)) {
        // A group chosen both by its own row and by one of its gears is simply removed; editing it
        // first would be wasted work within the same step.
        if (removed.contains(group))
            continue;
        CDaliFixtureBeamSelections kept = CDaliFixtureBeamSelections::fromGroup(group);
        for (CFixtureBeam *beam : qAsConst(chosen))
            kept.removeBeam(beam);
        // After beams were taken out the numbering is made new, so that the remaining ones do not
        // keep gaps.
        kept.renumberGroups();
        auto *command = new EditDaliGroupCommand(group, kept, nullptr, this);
        connectDaliViews(command);
        pushUndoCommand(command);
    }
    for (CDaliGroup *group : qAsConst(removed)) {
        auto *command = new RemoveDaliGroupCommand(group, nullptr, this);
        connectDaliViews(command);
        pushUndoCommand(command);
    }
    endUndoMacro();
}

// withPatch works in both directions: true on entry asks for the dialog with the patch option, and
// on return it tells whether the option was chosen. It is set to false at once, so each early
// return, a cancelled dialog included, leaves false behind.
QString QFixtureView::askDaliGroupName(const QString &initial, bool *withPatch)
{
    const QString title = tr("Dali group");
    const bool offerPatch = withPatch && *withPatch;
    if (withPatch)
        *withPatch = false;
    if (m_askName)
        return m_askName(title, initial).simplified();
    if (!offerPatch)
        return QDialogGetText::getText(this, title, tr("Name") + QLatin1Char(':'), initial);
    QDialogGetTextWithPatchButton dialog(this, tr("Name") + QLatin1Char(':'), initial);
    // The borderless frame draws its own title.
    dialog.setTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    *withPatch = dialog.isOpenPatchChecked();
    return dialog.text().simplified();
}

QList<CMappingItem *> QFixtureView::selectedMappingItems() const
{
    QList<CMappingItem *> out;
    for (QView2DItemMapping *item : m_canvas->selectedMappings()) {
        if (item->mapping() && !out.contains(item->mapping()))
            out.append(item->mapping());
    }
    return out;
}

void QFixtureView::OnToolListMappingMenu(QAction *action)
{
    const int index = m_listGroups[MappingsTab]->actions().indexOf(action);
    if (index == 0)
        renameMapping();
    else if (index == 1)
        toggleMappingLocks();
    else if (index == 2)
        deleteMappings(true);
}

// Renames the first selected mapping alone, as one name for several would make them look alike.
// The present lock state is passed along, because the command sets name and lock together. An
// empty name or a cancelled dialog changes nothing.
void QFixtureView::renameMapping()
{
    const QList<CMappingItem *> items = selectedMappingItems();
    if (items.isEmpty())
        return;
    const QString title = tr("Mapping");
    QString name;
    if (m_askName) {
        name = m_askName(title, items.first()->getName());
    } else {
        name = QDialogGetText::getText(this, title, tr("Name") + QLatin1Char(':'), items.first()->getName());
    }
    name = name.simplified();
    if (name.isEmpty())
        return;
    pushUndoCommand(new EditMappingCommand({items.first()}, {name, items.first()->isLocked()}, nullptr, this));
}

void QFixtureView::toggleMappingLocks()
{
    // The empty name makes the command leave the names as they are. If the first mapping is locked
    // and the second is not, both are unlocked; pressing again locks both.
    const QList<CMappingItem *> items = selectedMappingItems();
    if (items.isEmpty())
        return;
    // All end in the state opposite to the first one's.
    pushUndoCommand(new EditMappingCommand(items, {QString(), !items.first()->isLocked()}, nullptr, this));
}

// Deletes the selected mappings in one command after asking. The list of mappings is taken before
// the show's and the canvas's selections are cleared, since it is read from the canvas. The
// timeline is refreshed too, as blocks there can be aimed at a mapping.
void QFixtureView::deleteMappings(bool ask)
{
    auto *target = dynamic_cast<CShowWithScene *>(show());
    const QList<CMappingItem *> items = selectedMappingItems();
    if (!target || items.isEmpty())
        return;
    if (ask && m_window
        && m_window->question(tr("Delete mappings"), tr("Do you really want to delete these mappings") + QLatin1Char('?'))
               != 0)
        return;
    {
        QTimerLocker lock(QStringLiteral("QFixtureView::deleteMappings"));
        target->clearSelection();
    }
    if (m_window)
        m_window->beginBusy(tr("Deleting mappings ..."));
    m_canvas->clearSelection();
    auto *command = new DeleteMappingItemCommand(target, items, nullptr, this);
    if (m_window)
        connectUpdateView(command, m_window->timeLineWidget());
    pushUndoCommand(command);
    if (m_window)
        m_window->endBusy();
}

// Turns an edit in the mappings list into an undo command. The check box in column 0 is the lock,
// another column's text the name. The mapping itself is not changed here: its values are copied,
// altered and given to the command.
void QFixtureView::onMappingRowChanged(QStandardItem *item)
{
    if (!item || !item->model())
        return;
    const QModelIndex first = item->index().sibling(item->row(), 0);
    auto *mapping = static_cast<CMappingItem *>(fixtureViewRowObject(first));
    if (!mapping)
        return;
    CMappingItemProperties value = mapping->getProperties();
    if (item->column() == 0) {
        value.locked = first.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    } else {
        const QString text = item->text().simplified();
        if (!text.isEmpty())
            value.name = text;
    }
    // Nothing differs from the mapping, so no undo step is made. This also catches itemChanged
    // signals that come from filling the row with the mapping's own values.
    if (value.name == mapping->getName() && value.locked == mapping->isLocked())
        return;
    // Only the name when it changed: the command leaves names alone for an
    // empty one.
    if (value.name == mapping->getName())
        value.name.clear();
    pushUndoCommand(new EditMappingCommand({mapping}, value, nullptr, this));
}

// Makes a mapping from an outline drawn on the canvas and places it in the current area. The kind
// follows the drawing tool, so the tool mode has to be read before it is set back at the end.
// Without a current area the outline is dropped.
void QFixtureView::OnAddMapping(QPainterPath &path, QPoint &point)
{
    Q_UNUSED(point)
    auto *target = dynamic_cast<CShowWithScene *>(show());
    if (!target || !m_window || !m_window->currentArea())
        return;
    int kind = 0;
    if (m_canvas->toolsMode() == QView2DWidget::ModeMappingCircle)
        kind = 1;
    else if (m_canvas->toolsMode() == QView2DWidget::ModeMappingPolygon)
        kind = 2;
    auto *mapping = new CMappingItem(path, kind);
    mapping->setArea(m_window->currentArea());
    // The number is the show's mapping count plus one: with four mappings the new one ends in #5.
    mapping->setName(QStringLiteral("%1#%2").arg(mapping->getName()).arg(target->getMappingItems().size() + 1));
    // Position and size are whole pixels, so the smallest whole rectangle around the path is used.
    // A path at (10.4, 20.6), 30 wide and 40 high, gives position (10, 20) and size 31 by 41. The
    // outline is then stored relative to that corner and begins at about (0.4, 0.6), so position
    // plus outline is still the place where it was drawn.
    const QRect bounds = path.boundingRect().toAlignedRect();
    mapping->setPosition(bounds.topLeft());
    mapping->setSize(bounds.size());
    mapping->setOutline(path.translated(-bounds.topLeft()));
    pushUndoCommand(new AddMappingItemCommand(target, mapping, nullptr, this));
    m_canvas->setToolsMode(QView2DWidget::ModeMappings);
    m_mappingTools->actions().first()->setChecked(true);
}

void QFixtureView::OnFramePathModified(QView2DItemFrame *item)
{
    C2DFrameItem *frame = item ? item->frame() : nullptr;
    if (!frame)
        return;
    // The frame still has its old outline here; the edited one is in the item. The command gets
    // both, each with the matching settings, so it can go either way.
    const QPainterPath formerPath = frame->outline();
    // The item has already written its new size into the frame; undo
    // gives back the size it had before the edit.
    C2DFrameItemSettings former = frame->settings();
    former.size = item->refreshedSize();
    C2DFrameItemSettings changed = frame->settings();
    changed.position = item->position();
    changed.size = item->boxSize();
    auto *command = new ModifyFramePathCommand(frame, formerPath, former, item->outlinePath(false), changed, nullptr,
                                               this);
    if (m_window)
        connectUpdateView(command, m_window->propertiesView());
    pushUndoCommand(command);
}

void QFixtureView::OnToolListCanvas(QAction *action)
{
    const int index = m_listGroups[CanvasTab]->actions().indexOf(action);
    if (index == 0)
        duplicateFrames();
    else if (index == 1)
        toggleFrameLocks();
    else if (index == 2)
        deleteFrames();
}

// Copies the selected frames unless that would pass the limit, in which case nothing at all is
// copied. The copies are selected in place of their sources.
void QFixtureView::duplicateFrames()
{
    auto *target = dynamic_cast<CShowWithScene *>(show());
    if (!target)
        return;
    QList<C2DFrameItem *> sources;
    for (QView2DItemFrame *item : m_canvas->selectedFrames()) {
        if (item->frame() && !sources.contains(item->frame()))
            sources.append(item->frame());
    }
    // The limit counts the frames on the canvas plus the new ones. If it were 20, with 18 frames
    // present and 5 chosen, the message would ask to remove 18 + 5 - 20 = 3. When the limit has
    // already been reached, a shorter message says so.
    const int n = m_canvas->frameItems().size();
    const int k = sources.size();
    if (n + k > FrameLimit) {
        const QString limit = QString::number(FrameLimit);
        if (n < FrameLimit)
            warn(tr("Limit reached"),
                 tr("Duplicating %1 frame(s) will exceed the frame limit (%2)").arg(k).arg(limit)
                     + QStringLiteral(". \n")
                     + tr("Please remove %1 frame(s) before duplicating").arg(n + k - FrameLimit)
                     + QLatin1Char('.'));
        else
            warn(tr("Limit reached"), tr("The frame limit (%1) has already been reached").arg(limit)
                                          + QStringLiteral(". ") + tr("Please remove a frame before duplicating")
                                          + QLatin1Char('.'));
        return;
    }
    if (m_window)
        m_window->beginBusy(tr("Adding frames ..."));
    if (k > 0) {
        // Copies beside their sources, each shown as "name (n)" with the
        // first n no frame shows yet.
        QSet<QString> shown;
        for (C2DFrameItem *frame : target->getFrames())
            shown.insert(frame->displayedName());
        QList<C2DFrameItem *> copies;
        for (C2DFrameItem *source : qAsConst(sources)) {
            auto *copy = new C2DFrameItem(*source);
            copy->setPosition(source->position() + QPointF(20, 20));
            QString name;
            // Counting starts at 2, the source being the first. If "Bar" and "Bar (2)" are shown,
            // the copy becomes "Bar (3)". The text is built from the source's name(), not from the
            // name it shows, so copying a copy does not have to pile up brackets.
            for (int number = 2;; ++number) {
                name = QStringLiteral("%1 (%2)").arg(source->name()).arg(number);
                if (!shown.contains(name))
                    break;
            }
            // The new name joins the set at once, so two sources with the same name do not get the
            // same number within one action.
            shown.insert(name);
            copy->setDisplayedName(name);
            copy->setSelected(true);
            copies.append(copy);
        }
        beginUndoMacro(tr("Duplicate frames"));
        // The old frames lose their flag before the command adds the copies. Done afterwards, the
        // loop would meet the copies as well and deselect them.
        for (C2DFrameItem *frame : target->getFrames())
            frame->setSelected(false);
        pushUndoCommand(new AddFrameItemCommand(target, copies, -1, nullptr, this));
        endUndoMacro();
    }
    updateView();
    if (m_window)
        m_window->endBusy();
}

// Flips the lock of each selected frame by itself: with one locked and one free frame the two
// change places, unlike the mapping locks. The change is not an undo step, so the project has to
// be marked as modified by hand, and the flags and rows are refreshed here because no command does
// it.
void QFixtureView::toggleFrameLocks()
{
    const QList<QView2DItemFrame *> frames = m_canvas->selectedFrames();
    if (frames.isEmpty())
        return;
    {
        QTimerLocker lock(QStringLiteral("QFixtureView::toggleFrameLocks"));
        for (QView2DItemFrame *item : frames) {
            C2DFrameItem *frame = item->frame();
            frame->setTransformFlags(frame->settings().transformFlags ^ C2DFrameItemSettings::MoveLocked);
        }
    }
    QKvlUndoCommand::markProjectModified();
    applyItemStates();
    rebuildList();
    updateListSelection(false);
}

// Collects the frames, asks, and deletes them with one command. The canvas selection is cleared
// after the frames have been gathered and before the push, so no deleted frame stays selected
// there.
void QFixtureView::deleteFrames()
{
    auto *withScenes = dynamic_cast<CShowWithScene *>(show());
    QList<C2DFrameItem *> frames;
    for (QView2DItemFrame *item : m_canvas->selectedFrames())
        frames.append(item->frame());
    if (!withScenes || frames.isEmpty())
        return;
    const bool one = frames.size() == 1;
    if (m_window
        && m_window->question(one ? tr("Delete frame") : tr("Delete frames"),
                              (one ? tr("Do you really want to delete this frame")
                                   : tr("Do you really want to delete these frames"))
                                  + QLatin1Char('?'))
               != 0)
        return;
    beginUndoMacro(tr("Delete frame(s)"));
    m_canvas->clearSelection();
    pushUndoCommand(new DeleteFrameItemCommand(withScenes, frames, nullptr, this));
    endUndoMacro();
}

// Appends # and the lowest free number to the frame's name. With "Rectangle#1" and "Rectangle#3"
// present, a new "Rectangle" becomes "Rectangle#2". The comparison uses name(), not the displayed
// one, and the result is written to both. It is called before the frame joins the show.
void QFixtureView::makeUniqueFrameName(C2DFrameItem *frame) const
{
    auto *withScenes = dynamic_cast<CShowWithScene *>(show());
    if (!frame || !withScenes)
        return;
    QSet<QString> taken;
    for (C2DFrameItem *other : withScenes->getFrames())
        taken.insert(other->name());
    const QString base = frame->name();
    int n = 1;
    while (taken.contains(base + QLatin1Char('#') + QString::number(n)))
        ++n;
    const QString name = base + QLatin1Char('#') + QString::number(n);
    frame->setName(name);
    frame->setDisplayedName(name);
}

// Turns an outline from the canvas into a frame of the show: kind from the tool, fonts for a
// label, position and size from the outline, then a unique name and the undo command. An empty
// outline or a show without frames ends it early, and at the limit the user is told why nothing
// appears.
void QFixtureView::OnAddFrame(QPainterPath &path, const C2DFrameItemSettings &params)
{
    auto *withScenes = dynamic_cast<CShowWithScene *>(show());
    if (!withScenes || path.isEmpty())
        return;
    // Only new frames are refused: a project holding more keeps them all.
    if (m_canvas->frameItems().size() >= FrameLimit) {
        warn(tr("Limit reached"), tr("The frame limit (") + QString::number(FrameLimit)
                                      + tr(") has already been reached. Please remove a frame before creating another one."));
        return;
    }
    // The tool decides the kind. For the rectangle tool there is no case, so the kind that came
    // with the parameters stays.
    const int mode = m_canvas->toolsMode();
    int kind = params.kind;
    if (mode == QView2DWidget::ModeFrameCircle)
        kind = C2DFrameItem::Circle;
    else if (mode == QView2DWidget::ModeFramePolygon)
        kind = C2DFrameItem::Custom;
    else if (mode == QView2DWidget::ModeLabel)
        kind = C2DFrameItem::Label;
    else if (mode == QView2DWidget::ModeImage)
        kind = C2DFrameItem::Image;
    C2DFrameItemSettings settings = params;
    settings.kind = kind;
    if (kind == C2DFrameItem::Label) {
        // A new label starts with the font last chosen for a label.
        const QGlobalIni defaults;
        const QString family = defaults.value(QStringLiteral("frames/defaultTextFamily")).toString();
        const QString style = defaults.value(QStringLiteral("frames/defaultTextStyle")).toString();
        // -1 stands for no saved size. The size that came with the parameters is then kept,
        // whereas family and style fall back to fixed names.
        const int size = defaults.value(QStringLiteral("frames/defaultTextSize"), -1).toInt();
        settings.fontFamily = family.isEmpty() ? QStringLiteral("Open Sans") : family;
        settings.fontStyle = style.isEmpty() ? QStringLiteral("Regular") : style;
        if (size != -1)
            settings.fontSize = size;
        // Both font bits are cleared first and set again from the saved choice, so nothing of them
        // is left from the parameters, while the other bits stay.
        quint8 flags = quint8(settings.fontFlags & ~(C2DFrameItemSettings::Underline | C2DFrameItemSettings::StrikeOut));
        if (defaults.value(QStringLiteral("frames/defaultTextUnderline"), false).toBool())
            flags |= C2DFrameItemSettings::Underline;
        if (defaults.value(QStringLiteral("frames/defaultTextStrikeout"), false).toBool())
            flags |= C2DFrameItemSettings::StrikeOut;
        settings.fontFlags = flags;
    }
    const QRectF box = path.boundingRect();
    // The outline is stored relative to its own top left corner, and the position holds that
    // corner in the plan. Moving the frame later changes the position alone.
    settings.position = box.topLeft();
    settings.size = box.toAlignedRect().size();
    auto *frame = new C2DFrameItem(path.translated(-box.topLeft()), kind, settings);
    makeUniqueFrameName(frame);
    pushUndoCommand(new AddFrameItemCommand(withScenes, {frame}, -1, nullptr, this));
    // Label and picture are placed at once instead of being drawn, so their tool has done its work
    // and the selection tool returns. The shape tools stay active for the next frame.
    if (kind == C2DFrameItem::Label || kind == C2DFrameItem::Image) {
        m_canvas->setToolsMode(QView2DWidget::ModeCanvas);
        m_frameTools->actions().first()->setChecked(true);
    }
    // The new frame alone is selected, and its properties show, as a click
    // on it would show them.
    m_canvas->clearSelection();
    // The push has refreshed the plan, so the new frame has an item by now and can be found by its
    // pointer. The call after the loop then brings list, show and properties panel in line, as
    // selecting the items here does not do that by itself.
    for (QView2DItemFrame *item : m_canvas->frameItems()) {
        if (item->frame() == frame) {
            item->setSelected(true);
            m_canvas->addSelectedFrame(item);
        }
    }
    OnSelection2DItemChanged();
}

// --- tools -------------------------------------------------------------------

void QFixtureView::OnToolZoom(QAction *action)
{
    // The positions are those from buildActions: out, in, fit, navigate. "Navigate" is a switch:
    // when it goes off, the canvas returns to the mode of the current tab, not to the tool used
    // before.
    const int index = m_zoomGroup->actions().indexOf(action);
    if (index == 0)
        m_canvas->zoomOut();
    else if (index == 1)
        m_canvas->zoomIn();
    else if (index == 2)
        m_canvas->fitToView();
    else if (index == 3)
        m_canvas->setToolsMode(action->isChecked() ? int(QView2DWidget::ModeNavigate) : defaultToolsMode());
}

void QFixtureView::OnToolAlign(QAction *action)
{
    // Each canvas operation reports its move (positionChanged) once, which
    // makes the one undo step of the tool.
    switch (m_alignGroup->actions().indexOf(action)) {
    case 0:
        m_canvas->lineUpHorizontally();
        break;
    case 1:
        m_canvas->lineUpVertically();
        break;
    case 2:
        m_canvas->arrangeInCircle();
        break;
    case 3:
        m_canvas->arrangeInGrid(0, 0);
        break;
    case 4:
        // Moves through positionChanged when the user chose a grid.
        customMatrix();
        return;
    case 5:
        m_canvas->distribute(Qt::AlignVCenter);
        break;
    case 6:
        m_canvas->distribute(Qt::AlignHCenter);
        break;
    case 7:
        m_canvas->align(32);
        break;
    case 8:
        m_canvas->align(64);
        break;
    case 9:
        m_canvas->align(1);
        break;
    case 10:
        m_canvas->align(2);
        break;
    case 11:
        // The items' centres on one horizontal line.
        m_canvas->align(4);
        break;
    case 12:
        m_canvas->align(128);
        break;
    default:
        return;
    }
    // Repaints after the tools that fell out of the switch. The custom matrix has returned by then
    // and repaints for itself.
    m_canvas->update();
}

// Installs a function that supplies the cells of the custom matrix in place of the dialog. It is
// given the number of selected beams.
void QFixtureView::setMatrixAsker(std::function<QList<QPoint>(int)> asker)
{
    m_askMatrix = std::move(asker);
}

// Lays the selected fixtures out on cells chosen by the user. Items and cells are paired by
// position: the first item gets the first cell. The dialog is told the number of beams, whereas
// one cell per fixture is used, so there may be more cells than needed; too few cells stop the
// move.
void QFixtureView::customMatrix()
{
    QList<QView2DItem *> items;
    for (QView2DItem *item : m_canvas->selectionTool().items()) {
        if (dynamic_cast<QView2DItemFixture *>(item))
            items.append(item);
    }
    const int beams = m_canvas->selectedBeams().size();
    QList<QPoint> cells;
    if (m_askMatrix) {
        cells = m_askMatrix(beams);
    } else {
        QDialogAdvancedPositioning dialog(unsigned(qMax(1, beams)), this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        cells = dialog.positions();
    }
    // Nothing moves unless every selected fixture gets a cell.
    if (items.isEmpty() || cells.size() < items.size())
        return;
    const QPoint origin = m_canvas->selectionRect().topLeft();
    // The first fixture's size sets the pitch for all, with a gap of 10 between cells. For a
    // fixture 40 by 20 and a selection starting at (100, 50), cell (2, 1) lands at 100 + 2 * 50 =
    // 200 and 50 + 1 * 30 = 80.
    const QRect first = items.first()->shape().boundingRect().toAlignedRect();
    const int w = first.width();
    const int h = first.height();
    QList<QPair<QPoint, double>> targets;
    for (int i = 0; i < items.size(); ++i)
        targets.append(qMakePair(origin + QPoint(cells.at(i).x() * (w + 10), cells.at(i).y() * (h + 10)), 0.0));
    // One call moves all items together, so that the move can be reported once and become one undo
    // step.
    m_canvas->moveItems(items, targets);
    m_canvas->update();
}

// Runs the selection tools on the canvas's beams and then passes the result to the show, the list
// and the panel in one go at the end. The selection counter is set back to 1 before beams are
// selected anew and raised after each, so that the numbers run without gaps.
void QFixtureView::OnToolSelect(QAction *action)
{
    const int index = m_selectGroup->actions().indexOf(action);
    // Whether a beam may be picked is read from its fixture's item, where applyItemStates has set
    // it for the current tab and zone.
    auto selectable = [](QView2DItemFixtureBeam *beam) {
        return beam->parentItem() && (beam->parentItem()->flags() & QView2DItem::Selectable);
    };
    switch (index) {
    case 0:
    {
        // The beams are gathered before anything is cleared. If none can be selected on this tab,
        // the present selection stays as it is.
        QList<QView2DItemFixtureBeam *> beams;
        for (QView2DItemFixtureBeam *beam : m_canvas->selectableBeamItems(6))
            if (selectable(beam))
                beams.append(beam);
        if (beams.isEmpty())
            break;
        m_canvas->clearSelection();
        QView2DItem::setSelectionCounter(1);
        for (QView2DItemFixtureBeam *beam : qAsConst(beams)) {
            beam->setSelected(true);
            QView2DItem::raiseSelectionCounter();
        }
        break;
    }
    case 1:
    {
        // The numbers run the other way; the set stays. The show numbers
        // the beams in selection order, so they are selected again last
        // first, each taking the number its mirror had.
        const QList<QView2DItemFixtureBeam *> beams = m_canvas->selectedBeams();
        QList<int> numbers;
        for (QView2DItemFixtureBeam *beam : beams)
            numbers.append(beam->getNumber());
        m_canvas->clearSelection();
        // With beams A, B and C numbered 1, 2 and 3, C is selected first and gets 1, B keeps 2 and
        // A gets 3. The numbers were read beforehand, as clearing the selection comes in between.
        for (int i = beams.size() - 1; i >= 0; --i) {
            beams.at(i)->setSelected(true);
            beams.at(i)->setNumber(numbers.at(beams.size() - 1 - i));
        }
        break;
    }
    case 2:
    {
        // Works on the plan's ordered beams, not on the present selection, so repeated presses do
        // not shrink the result. With the divisor at 2 the beams at positions 1, 3, 5 and so on
        // are taken. The positions also count beams that cannot be selected here.
        const QList<QView2DItemFixtureBeam *> beams = m_canvas->orderedBeamItems(0);
        m_canvas->clearSelection();
        QView2DItem::setSelectionCounter(1);
        for (int i = 0; i < beams.size(); ++i) {
            if (selectable(beams.at(i)) && i % m_stepDivisor != 0) {
                beams.at(i)->setSelected(true);
                QView2DItem::raiseSelectionCounter();
            }
        }
        ++m_stepDivisor;
        // Starting a running timer begins the two seconds again, so the divisor keeps rising as
        // long as the presses follow quickly.
        m_stepTimer->start();
        break;
    }
    case 3:
    {
        // The unselected beams are noted before the selection is cleared; afterwards each beam
        // would look unselected and the tool would select them all.
        QList<QView2DItemFixtureBeam *> others;
        for (QView2DItemFixtureBeam *beam : m_canvas->orderedBeamItems(0))
            if (!beam->isSelected())
                others.append(beam);
        m_canvas->clearSelection();
        QView2DItem::setSelectionCounter(1);
        for (QView2DItemFixtureBeam *beam : qAsConst(others)) {
            if (selectable(beam)) {
                beam->setSelected(true);
                QView2DItem::raiseSelectionCounter();
            }
        }
        break;
    }
    case 4:
    case 5:
    case 6:
        // The shapes are one choice among three.
        for (int i = 4; i < 7; ++i)
            m_selectGroup->actions().at(i)->setChecked(i == index);
        // The actions at positions 4, 5 and 6 become the canvas's selection styles 0, 1 and 2.
        m_canvas->setSelectionStyle(index - 4);
        break;
    default:
        return;
    }
    // The beams were selected directly on their items, so the show's selection, the list rows and
    // the properties panel are brought up to date with this call.
    OnSelection2DItemChanged();
    m_canvas->update();
}

// Switches the canvas to the chosen frame tool. The table follows the order of the actions in
// buildActions. The selection is dropped first, so that a new shape does not start with another
// frame still selected.
void QFixtureView::OnToolsFrame(QAction *action)
{
    static const int modes[6] = {QView2DWidget::ModeCanvas, QView2DWidget::ModeFrameRect,
                                 QView2DWidget::ModeFrameCircle, QView2DWidget::ModeFramePolygon,
                                 QView2DWidget::ModeLabel, QView2DWidget::ModeImage};
    const int index = m_frameTools->actions().indexOf(action);
    if (index < 0)
        return;
    // The list and the properties follow the cleared selection.
    const bool framesWereSelected = !m_canvas->selectedFrames().isEmpty();
    m_canvas->clearSelection();
    // Called just when frames were selected before: with none, the list and the panel have nothing
    // to give up.
    if (framesWereSelected)
        OnSelection2DItemChanged();
    // The floating windows stay away while the tool switches: the picture's
    // file dialog is not to open under one of them.
    const bool floating = m_window && m_window->floatingWidgetsAllowed();
    if (m_window)
        m_window->setFloatingWidgetsAllowed(false);
    const int mode = modes[index];
    if (mode == QView2DWidget::ModeLabel || mode == QView2DWidget::ModeImage) {
        // Nothing to draw: the label goes to the middle of the plan at once,
        // the picture once its file is chosen.
        m_canvas->placeFrame(mode);
    } else if (mode == QView2DWidget::ModeCanvas && isNavigating()) {
        // "Selection" pressed while "Navigate" is on keeps navigating; the canvas goes to the
        // normal mode when that switch goes off.
        m_canvas->setToolsMode(QView2DWidget::ModeNavigate);
    } else {
        m_canvas->setToolsMode(mode);
    }
    if (m_window)
        m_window->setFloatingWidgetsAllowed(floating);
}

void QFixtureView::OnAddCancelled(QView2DWidget::ToolsMode, QView2DWidget::ToolsMode next)
{
    // The canvas names the mode to go on with. When that is the plain Canvas mode, the first tool
    // button is checked, so the bar does not show a drawing tool that is no longer active.
    m_canvas->setToolsMode(next);
    if (next == QView2DWidget::ModeCanvas)
        m_frameTools->actions().first()->setChecked(true);
}

void QFixtureView::OnToolsMapping(QAction *action)
{
    // The order matches the mapping actions made in buildActions. An action outside the group
    // gives -1 and is ignored.
    static const int modes[4] = {QView2DWidget::ModeMappings, QView2DWidget::ModeMappingRect,
                                 QView2DWidget::ModeMappingCircle, QView2DWidget::ModeMappingPolygon};
    const int index = m_mappingTools->actions().indexOf(action);
    if (index >= 0)
        m_canvas->setToolsMode(modes[index]);
}

// --- blocks --------------------------------------------------------------------

CSceneArchi *QFixtureView::targetScene() const
{
    // Null when there is no window, no current scene or a scene of another class, in which case a
    // dropped effect is ignored.
    return m_window ? dynamic_cast<CSceneArchi *>(m_window->currentScene()) : nullptr;
}

void QFixtureView::OnAddEffect(QView2DItemMapping *mapping, int id, int category)
{
    if (CSceneArchi *scene = targetScene())
        addEffect(scene, mapping, id, category);
}

// Makes a block for the scene from an id: negative ids stand for built-in block types, others for
// an effect of the catalogue. The block is built completely, with target and length, before
// anything reaches the show, so the early returns leave no undo step. A DALI scene takes the block
// directly; another scene gets a new timeline that holds it.
void QFixtureView::addEffect(CSceneArchi *scene, QView2DItemMapping *mapping, int id, int category)
{
    CShowArchi *target = show();
    if (!scene || !target)
        return;
    if (scene->isLocked()) {
        warn(tr("Add block"), tr("This scene is locked") + QLatin1Char('.'));
        return;
    }
    // A Dali scene holds Dali actions only, as its block list takes.
    if (scene->kind() == 2 && id != -10) {
        warn(tr("Add block"), tr("A Dali scene takes Dali actions only: nothing was added."));
        return;
    }
    const KVLTime fiveSeconds(0, 5, 0);
    // Gives the selected beams without those of relay fixtures, which a block for lights should
    // not drive. The numbers stay as they are, so the order is kept even where beams drop out. As
    // long as no relay test is set, nothing is left out.
    auto withoutRelays = [this, target]() {
        CFixtureBeamSelections set;
        for (const auto &entry : target->getSelectedBeams().getEntries()) {
            CFixture *fixture = entry.first ? entry.first->getFixture() : nullptr;
            if (fixture && fixture->getKind() == 0 && m_isRelay && m_isRelay(fixture))
                continue;
            set.addBeam(entry.first, entry.second);
        }
        return set;
    };
    CTimeLineBlockArchi *block = nullptr;
    CMappingItem *onMapping = nullptr;
    if (id < 0) {
        const int d = -id;
        if (d == 10) {
            // One gear target per selected DALI beam of the plan.
            QList<sDaliTarget> targets;
            QSet<CFixture *> taken;
            // A gear with several selected beams becomes a single target, as the set remembers the
            // fixtures already taken.
            for (QView2DItemFixtureBeam *item : m_canvas->selectedBeams()) {
                CFixture *fixture = item->beam() ? item->beam()->getFixture() : nullptr;
                if (!fixture || fixture->getKind() != 1 || taken.contains(fixture))
                    continue;
                taken.insert(fixture);
                const CFixtureAddr *address = fixture->getAddress();
                // The fixture's universe counts from 1 and the target's from 0: universe 3 becomes
                // 2. qMax keeps a universe of 0 from turning negative, and a gear without an
                // address gets 0 for both.
                sDaliTarget gear(1, address ? int(address->getAddress()) : 0,
                                 address ? qMax(0, int(address->getUniverse()) - 1) : 0);
                gear.setFixture(fixture);
                targets.append(gear);
            }
            if (targets.isEmpty()) {
                warn(tr("Dali block"), tr("You can only add a Dali block on Dali gears and groups."));
                return;
            }
            block = new CTimeLineBlockArchi(nullptr, 9);
            auto *rack = dynamic_cast<CBlockRackWithDALI *>(block->rack());
            if (!rack) {
                delete block;
                return;
            }
            // The tile's category is the DALI kind of the block.
            delete rack->setAction(rack->createAction(category));
            rack->setTargets(targets);
            // A DALI block gets the shortest length, one tick, unlike the five seconds of the
            // other blocks made here.
            const KVLTime oneTick(1);
            block->setDuration(oneTick);
            block->setContentDuration(oneTick);
        } else {
            // The block type follows from the id: -3 gives type 2 and -9 gives type 8, the relay
            // block. That one takes the selected relays alone, the others the selection without
            // them. With no relay test set, a relay block therefore starts with an empty target.
            block = new CTimeLineBlockArchi(nullptr, d == 9 ? 8 : d - 1);
            CFixtureBeamSelections set;
            if (d == 9) {
                for (const auto &entry : target->getSelectedBeams().getEntries()) {
                    CFixture *fixture = entry.first ? entry.first->getFixture() : nullptr;
                    if (fixture && m_isRelay && m_isRelay(fixture))
                        set.addBeam(entry.first, 0);
                }
            } else {
                set = withoutRelays();
            }
            block->setDuration(fiveSeconds);
            block->setContentDuration(fiveSeconds);
            if (block->rack())
                block->rack()->setSelection(set);
        }
    } else {
        // An id the catalogue does not know gives null, and the method ends without a block.
        CEffect *effect = createEffect(effectCatalogue(), id, true);
        if (!effect)
            return;
        effect->setDuration(5000);
        // A mapping effect that was not dropped on a certain mapping goes to the first selected
        // one. If there is none either, it is treated like other effects below and the user is
        // warned about the missing target.
        if (category == 3 && !mapping && !m_canvas->selectedMappings().isEmpty())
            mapping = m_canvas->selectedMappings().first();
        if (mapping && category == 3) {
            block = new CTimeLineBlockArchi(nullptr, effect);
            if (block->rackType() != 3) {
                delete block;
                return;
            }
            onMapping = mapping->mapping();
        } else {
            // For category 1 the effect only proves that the id exists. It is deleted and a block
            // of type 1 without an effect is made in its place. Setting the pointer to null
            // matters, because the end of this branch tests it.
            const bool basic = category == 1;
            if (basic) {
                delete effect;
                effect = nullptr;
                block = new CTimeLineBlockArchi(nullptr, 1);
            } else {
                block = new CTimeLineBlockArchi(nullptr, effect);
            }
            if (block->rack())
                block->rack()->setSelection(withoutRelays());
            // A basic block gets a feature group for each profile of its
            // beams, in the order they come.
            if (auto *features = basic ? dynamic_cast<CBlockRackWithFeature *>(block->rack()) : nullptr)
                features->addGroupsFor(features->selection());
        }
        block->setDuration(fiveSeconds);
        // Also a basic block: its content lasts as long as the block.
        block->setContentDuration(fiveSeconds);
        // The computation of the effect is let go last, when its block has its target and both
        // durations.
        if (effect)
            effect->setComputationSuspended(false);
    }
    // Blocks that light beams (basic, effect and paint blocks) are useless
    // without any: with nothing chosen (no mapping for a mapping effect) the
    // block still goes on, and the user is told to give it a target, as a
    // drop on a timeline does.
    auto *lit = dynamic_cast<CBlockRack *>(block->rack());
    const int type = block->rackType();
    // Just the types from 1 to 5 and 7 give the warning, so a relay block of type 8 or a DALI
    // block of type 9 passes without it. A mapping rack is checked for its mapping, another rack
    // for its beams. The block is added either way, and a setting lets the user turn the warning
    // off.
    if (lit && type >= 1 && (type <= 5 || type == 7)
        && (lit->isMapping() ? onMapping == nullptr : lit->selection().isEmpty())
        && !QSettings().value(QStringLiteral("Timeline/skipNoFixtureWarning"), false).toBool()) {
        warn(tr("Warning"),
             lit->isMapping() ? tr("You're adding a block without selected mapping") + QStringLiteral("\n\n")
                                    + tr("You will need to give this block a target")
                              : tr("You're adding a block without selected beams") + QStringLiteral("\n\n")
                                    + tr("You will need to give this block at least one beam to target."));
    }
    if (scene->kind() == 2) {
        // The scene itself takes the block here, without a timeline and without a macro, since one
        // command does it all.
        auto *command = new AddDaliBlockToDaliSceneCommand(scene, block, -1, nullptr, this);
        // The DALI scene editor shows the new block.
        if (m_window && m_window->daliWidget())
            connectUpdateView(command, m_window->daliWidget());
        pushUndoCommand(command);
        emit blockCreated(block);
        return;
    }
    beginUndoMacro(tr("Add Block"));
    // A new timeline goes to the top, at index 0, and the block into it. Both commands are in one
    // macro, so undo takes away the block together with the line made for it.
    auto *line = new CTimeLineArchi(scene, QStringLiteral("Timeline"));
    auto *addLine = new AddTimeLineCommand(QList<CTimeLineArchi *>{line}, scene->timeLineRack(), 0);
    if (m_window)
        connectUpdateView(addLine, m_window->timeLineWidget());
    pushUndoCommand(addLine);
    // The line is asked from the scene again by index 0, where the command just pushed has put it.
    // This works only after that push. The mapping is set after the block knows its line.
    block->setTimeLine(scene->timeLine(0));
    if (onMapping && block->rack())
        block->rack()->setMappingItem(onMapping);
    auto *addBlock = new AddBlockCommand(scene->timeLine(0), block);
    if (m_window)
        connectUpdateView(addBlock, m_window->timeLineWidget());
    pushUndoCommand(addBlock);
    endUndoMacro();
    emit blockCreated(block);
}

// --- periodic refresh and events -----------------------------------------------

void QFixtureView::setPreviewBlocks(std::function<QList<CTimeLineBlockArchi *>()> source)
{
    // The function given here names the blocks whose effects are drawn on the mappings. Without it
    // onPeriodicUpdate leaves the previews empty.
    m_previewBlocks = std::move(source);
}

// Called at intervals to draw the running effects into the mapping outlines and to let the host
// refresh. Shapes that got a picture are remembered in a set, and the others are emptied
// afterwards, so the picture of an effect that has ended does not stay.
void QFixtureView::onPeriodicUpdate()
{
    if (!updatesEnabled())
        return;
    {
        // Off the mapping previews nothing of the show is touched (an
        // effect asked for a frame may move on: that may change it).
        const bool previews = m_currentTab == MappingsTab && m_previewBlocks;
        QTimerLocker lock(QStringLiteral("QFixtureView::onPeriodicUpdate"),
                          previews ? QTimerLocker::MayChange : QTimerLocker::ReadOnly);
        QSet<QView2DItemMapping *> served;
        auto *scene = m_window ? dynamic_cast<CSceneArchi *>(m_window->currentScene()) : nullptr;
        if (scene && scene->kind() != 1 && m_currentTab == MappingsTab && m_previewBlocks) {
            for (CTimeLineBlockArchi *block : m_previewBlocks()) {
                auto *rack = block ? dynamic_cast<CBlockRackWithEffect *>(block->rack()) : nullptr;
                // Previews exist for racks of type 3 that have an effect and whose block is on a
                // timeline. Other blocks in the list are passed over.
                if (!rack || rack->rackType() != 3 || !rack->effect() || !block->timeLine())
                    continue;
                QView2DItemMapping *shape = nullptr;
                for (QView2DItemMapping *item : m_canvas->mappingItems())
                    if (item->mapping() && item->mapping() == rack->mappingItem())
                        shape = item;
                if (!shape)
                    continue;
                int step = 0;
                if (rack->isPlaying()) {
                    step = rack->currentTime().toTicks();
                } else {
                    // Only while the scene's time lies on the block; a
                    // looping scene's time counts on past its end, each
                    // pass read modulo the scene's length.
                    const int length = qMax(1, scene->getDuration().toTicks());
                    // With a scene of 100 ticks, a current time of 250 and a block from 40 to 60,
                    // the time within the pass is 50 and the offset 10, so the block is shown at
                    // that step. At 270 the offset would be 30, past the block's 20 ticks, and it
                    // is skipped. The minimum length of 1 avoids a division by zero for an empty
                    // scene.
                    const int offset = scene->getCurrentTime().toTicks() % length - block->startTime().toTicks();
                    if (offset < 0 || offset >= block->duration().toTicks())
                        continue;
                    step = block->rackStep(offset);
                }
                shape->setPreviewImage(rack->effect()->valueAtStep(step).frame);
                served.insert(shape);
            }
        }
        for (QView2DItemMapping *item : m_canvas->mappingItems()) {
            if (!served.contains(item))
                item->setPreviewImage(QImage());
        }
    }
    // The host's own refresh runs after the lock has been released and on each tab.
    m_host->periodicUpdate();
}

// Delete and Backspace remove what the current tab has selected. On the Selections and Dali tabs
// they do nothing, yet the key counts as handled, so a parent widget does not act on it either.
void QFixtureView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        if (m_currentTab == BuilderTab)
            deleteFixtures(true);
        else if (m_currentTab == CanvasTab)
            deleteFrames();
        else if (m_currentTab == MappingsTab)
            deleteMappings(true);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Releases are taken here so that they do not travel on to the parent widgets.
void QFixtureView::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
}

void QFixtureView::contextMenuEvent(QContextMenuEvent *event)
{
    // The event's position is relative to this widget and is translated to the canvas. A click
    // outside the canvas, on a tool bar for instance, opens no menu. For a press at (100, 100), a
    // release at (102, 101) is 3 away and still counts as a click, while (102, 102) is 4 away and
    // counts as a drag.
    const QPoint at = m_canvas->mapFrom(this, event->pos());
    // A right-drag that moved the view opens nothing.
    if ((at - m_canvas->lastPressPosition()).manhattanLength() > 3 || !m_canvas->rect().contains(at)) {
        event->accept();
        return;
    }
    if (QMenu *menu = contextMenuAt(at))
        menu->popup(event->globalPos());
    event->accept();
}

// Chooses the menu for a point on the canvas and prepares it; it does not show it. An item under
// the mouse that is not yet selected is selected first, so the menu acts on what the user sees
// marked. Null means no menu, for example on empty space outside the Builder tab.
QMenu *QFixtureView::contextMenuAt(const QPoint &canvasPoint)
{
    QView2DItem *item = m_canvas->itemAt(m_canvas->mapToScene(canvasPoint));
    // An item that is already selected leaves the selection alone, so a menu can act on several
    // items. It uses the item without a null test, so the cases check the item before they call
    // it.
    auto selectBelow = [this, item]() {
        if (item->isSelected())
            return;
        m_canvas->clearSelection();
        item->setSelected(true);
        // The canvas keeps its own list of selected frames besides the items' flags. A frame goes
        // into it only when setSelected has taken effect.
        if (auto *frame = dynamic_cast<QView2DItemFrame *>(item)) {
            if (frame->isSelected())
                m_canvas->addSelectedFrame(frame);
        }
        emit m_canvas->selectionChanged();
    };
    switch (m_currentTab) {
    case CanvasTab:
    {
        if (!dynamic_cast<QView2DItemFrame *>(item))
            return nullptr;
        selectBelow();
        // A single polygon frame offers its point edits where they apply.
        m_menuPoint = m_canvas->mapToScene(canvasPoint);
        const QList<QView2DItemFrame *> frames = m_canvas->selectedFrames();
        QView2DItemFrame *polygon
            = frames.size() == 1 && frames.first()->frameKind() == C2DFrameItem::Custom ? frames.first() : nullptr;
        // "Remove point" appears on a corner and "Add point" on an edge of a single polygon. The
        // separator goes when neither applies, so it does not stand at the end of the menu.
        const bool vertex = polygon && polygon->vertexAt(m_menuPoint) >= 0;
        const bool segment = polygon && polygon->segmentAt(m_menuPoint).first >= 0;
        m_removePointAction->setVisible(vertex);
        m_addPointAction->setVisible(segment);
        m_framePointsSeparator->setVisible(vertex || segment);
        return m_frameMenu;
    }
    case BuilderTab:
        if (item && (dynamic_cast<QView2DItemFixture *>(item) || dynamic_cast<QView2DItemFixtureBeam *>(item))) {
            selectBelow();
            // The zone entries are made anew first and enabled afterwards: updateZoneActions works
            // on the entries present, and rebuilding later would lose its result.
            rebuildZoneMenu();
            updateZoneActions();
            return m_builderMenu;
        }
        // The check marks are set from the real state at each opening, since grid, snap and
        // address display can also change by other ways than this menu.
        for (QAction *action : m_gridMenu->actions())
            action->setChecked(action->data().toInt() == m_canvas->gridStyle());
        for (QAction *action : m_planMenu->actions()) {
            if (action->objectName() == QLatin1String("ShowAddress"))
                action->setChecked(m_showAddress);
            else if (action->objectName() == QLatin1String("SnapToGrid"))
                action->setChecked(m_canvas->gridSnap());
        }
        return m_planMenu;
    case SelectionsTab:
    {
        if (!item || !(dynamic_cast<QView2DItemFixture *>(item) || dynamic_cast<QView2DItemFixtureBeam *>(item)))
            return nullptr;
        selectBelow();
        // The entries follow the order of this list, and selectionOfEntry finds the selection
        // again by that position. Both must therefore ask for the selections of the same area.
        // With none, the three sub-menus are greyed out.
        const QList<CFixtureBeamSelectionsShowArchi *> named
            = show() ? show()->getBeamSelectionsOfArea(m_window ? m_window->currentArea() : nullptr)
                     : QList<CFixtureBeamSelectionsShowArchi *>();
        for (QMenu *menu : {m_selectionAddMenu, m_selectionRemoveMenu, m_selectionUpdateMenu}) {
            menu->clear();
            menu->setEnabled(!named.isEmpty());
            for (CFixtureBeamSelectionsShowArchi *selection : named)
                menu->addAction(selection->getName());
        }
        return m_selectionMenu;
    }
    case MappingsTab:
        if (!dynamic_cast<QView2DItemMapping *>(item))
            return nullptr;
        // Unlike the other tabs, the mapping under the mouse becomes the one selected even if
        // several were, so this menu works on a single mapping.
        m_canvas->clearSelection();
        item->setSelected(true);
        m_canvas->addSelectedMapping(static_cast<QView2DItemMapping *>(item));
        emit m_canvas->selectionChanged();
        return m_mappingMenu;
    default:
        return nullptr;
    }
}

// Everything starts disabled, and each selected fixture can then enable what makes sense for it.
// With one fixture in zone 1 and another in zone 2, both zone entries are enabled, as each is a
// change for one of them. "Remove from current Zone" needs a fixture outside zone 0. DALI gears
// enable nothing.
void QFixtureView::updateZoneActions()
{
    // An entry once enabled stays enabled.
    const QList<QAction *> entries = m_builderMenu->actions();
    QAction *removeFromZone = entries.value(2);
    removeFromZone->setEnabled(false);
    m_zoneMenu->setEnabled(false);
    for (QAction *zone : m_zoneMenu->actions())
        zone->setEnabled(false);
    CShowArchi *target = show();
    if (!target)
        return;
    for (QView2DItemFixtureBeam *item : m_canvas->selectedBeams()) {
        CFixture *fixture = item->beam() ? item->beam()->getFixture() : nullptr;
        if (!fixture || fixture->getKind() == 1)
            continue;
        if (fixture->getArea() && target->indexOfArea(fixture->getArea()) > 0)
            removeFromZone->setEnabled(true);
        m_zoneMenu->setEnabled(true);
        for (QAction *zone : m_zoneMenu->actions()) {
            if (target->getArea(zone->data().toInt()) != fixture->getArea())
                zone->setEnabled(true);
        }
    }
}

// Finds the named selection by the entry's position, because two selections may bear the same
// name. An entry of another menu or a position past the end gives null.
CFixtureBeamSelectionsShowArchi *QFixtureView::selectionOfEntry(QMenu *menu, QAction *action) const
{
    const int index = menu->actions().indexOf(action);
    if (index < 0 || !show())
        return nullptr;
    return show()->getBeamSelectionsOfArea(m_window ? m_window->currentArea() : nullptr).value(index, nullptr);
}

// Common end of the three sub-menu edits: the original and the edited copy go into one command,
// and the timeline is refreshed with this view.
void QFixtureView::pushSelectionEdit(CFixtureBeamSelectionsShowArchi *selection,
                                     const CFixtureBeamSelectionsShowArchi &edited)
{
    auto *command = new EditTLBeamGroupCommand(selection, edited, nullptr, this);
    if (m_window)
        connectUpdateView(command, m_window->timeLineWidget());
    pushUndoCommand(command);
}

void QFixtureView::onSelectionCreateTriggered(QAction *action)
{
    // Only the menu's own first entry; the sub-menus' entries pass here too.
    if (action != m_selectionMenu->actions().value(0))
        return;
    // Takes the suggested name without asking, unlike the list's "Add". The beams go in with the
    // numbers they show on the canvas.
    CShowArchi *target = show();
    const QList<QView2DItemFixtureBeam *> beams = m_canvas->selectedBeams();
    if (!target || beams.isEmpty())
        return;
    auto *selection = new CFixtureBeamSelectionsShowArchi(
        QStringLiteral("%1 %2").arg(tr("Selection")).arg(target->getNumberOfBeamSelections() + 1));
    selection->setArea(m_window ? m_window->currentArea() : nullptr);
    for (QView2DItemFixtureBeam *item : beams)
        selection->addBeam(item->beam(), quint16(item->getNumber()));
    pushUndoCommand(new AddTLBeamGroupCommand(selection, -1, nullptr, this));
}

void QFixtureView::onSelectionAddToTriggered(QAction *action)
{
    CFixtureBeamSelectionsShowArchi *selection = selectionOfEntry(m_selectionAddMenu, action);
    if (!selection)
        return;
    // The copy takes just beams that are not DALI and not yet in it. The existing ones keep their
    // numbers.
    CFixtureBeamSelectionsShowArchi edited(*selection);
    for (QView2DItemFixtureBeam *item : m_canvas->selectedBeams()) {
        CFixture *fixture = item->beam()->getFixture();
        if (fixture && fixture->getKind() != 1 && !edited.contains(item->beam()))
            edited.addBeam(item->beam(), quint16(item->getNumber()));
    }
    pushSelectionEdit(selection, edited);
}

void QFixtureView::onSelectionRemoveTriggered(QAction *action)
{
    CFixtureBeamSelectionsShowArchi *selection = selectionOfEntry(m_selectionRemoveMenu, action);
    if (!selection)
        return;
    // Beams selected on the canvas that are not in the selection have nothing to remove. The
    // numbering is made new afterwards, so that the remaining beams follow one another without
    // gaps.
    CFixtureBeamSelectionsShowArchi edited(*selection);
    for (QView2DItemFixtureBeam *item : m_canvas->selectedBeams())
        edited.removeBeam(item->beam());
    edited.renumberGroups();
    pushSelectionEdit(selection, edited);
}

void QFixtureView::onSelectionUpdateTriggered(QAction *action)
{
    CFixtureBeamSelectionsShowArchi *selection = selectionOfEntry(m_selectionUpdateMenu, action);
    if (!selection)
        return;
    // Starting from a copy keeps the name and the area; only the beams are replaced by those
    // selected on the canvas.
    CFixtureBeamSelectionsShowArchi edited(*selection);
    edited.clear();
    for (QView2DItemFixtureBeam *item : m_canvas->selectedBeams())
        edited.addBeam(item->beam(), 0);
    pushSelectionEdit(selection, edited);
}

// Shows the message without waiting for an answer: the caller goes on at once, and code after the
// call runs while the box is open. The box deletes itself when closed. It belongs to the main
// window if there is one, otherwise to this view.
void QFixtureView::warn(const QString &title, const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, m_window ? static_cast<QWidget *>(m_window) : this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}
