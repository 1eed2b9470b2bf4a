#pragma once

#include <QList>
#include <QItemSelection>
#include <QPainterPath>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

class C2DFrameItem;
class C2DFrameItemSettings;
class CArea;
class CFixture;
class CFixtureBeam;
class CMappingItem;
class CFixtureBeamSelectionsShowArchi;
class CSceneArchi;
class CShowArchi;
class CTimeLineBlockArchi;
class QAction;
class QActionGroup;
class QMenu;
class QModelIndex;
class QStandardItem;
class QTabBar;
class QTimer;
class QToolBar;
class QTrovaPro2MainWindow;
class QView2DItemFrame;
class QView2DItemMapping;
class QView2DPlanHost;
class QView2DWidgetTrovaPro2;
#include "QView2DWidget.h"
#include "QWidgetFixtureList.h"

// The plan editor: five tabs (Canvas, Builder, Selections, Mappings, Dali)
// over the plan canvas, with the list panel the main window docks in its
// "Fixture list" dock. The selection is mirrored between the list, the
// canvas and the show; every change of the show is an undo command.
class QFixtureView : public QWidget
{
    Q_OBJECT
public:
    // The most frames the user may draw; a project holding more keeps them.
    static constexpr int FrameLimit = 50;
    enum Tab { CanvasTab = 0, BuilderTab = 1, SelectionsTab = 2, MappingsTab = 3, DaliTab = 4 };

    // listBeside: the list panel sits beside the plan in a splitter; without
    // it the host docks listPanel().
    explicit QFixtureView(QTrovaPro2MainWindow *window, bool listBeside = false, QWidget *parent = nullptr);
    ~QFixtureView() override;

    QWidget *listPanel() const { return m_listPanel; }
    QView2DWidgetTrovaPro2 *canvas() const { return m_canvas; }
    QTabBar *tabBar() const { return m_tabBar; }
    QWidgetFixtureList *fixtureList() const { return m_fixtureList; }
    // The fixture list's tab shown for a plan tab.
    static int listTabOf(int tab);
    int currentTab() const { return m_currentTab; }
    QToolBar *toolBar(int index) const { return m_bars[index]; }
    QAction *listAction(int tab, int index) const;
    QMenu *zoneMenu() const { return m_zoneMenu; }

    // Invokable: the scene list, which does not link the plan, shows the
    // tab a new sequence is edited from.
    Q_INVOKABLE void switchTab(int tab);
    int defaultToolsMode() const;
    bool isNavigating() const;
    void setGridSnap(bool on);
    void setPlayingState(bool playing);
    // Tells relay fixtures apart (the relay kind lives with the program).
    void setRelayTest(std::function<bool(CFixture *)> test);
    // Lights beams up whatever the scenes do (an empty list: none); the
    // program gives it, the project holds the forced-on beams.
    void setForcedOnHandler(std::function<void(const QList<CFixtureBeam *> &)> handler);
    bool isLightUpOn() const;
    // Lights the selected fixtures again when "Light up selected fixtures"
    // is on and the Builder tab shown (after a dialog that lit its own).
    void relightSelection();
    // Asks for a name (title, proposed text); empty: cancelled. A dialog by
    // default.
    void setNameAsker(std::function<QString(const QString &, const QString &)> asker);
    QString askSelectionName(const QString &initial);
    // Asks for the grid cells (column, row) of count items, in filling
    // order; empty: cancelled. The "Advanced positioning" dialog by default.
    void setMatrixAsker(std::function<QList<QPoint>(int)> asker);
    // The blocks whose mapping effects the Mappings tab previews on their
    // outlines: those the properties panel shows (none by default).
    void setPreviewBlocks(std::function<QList<CTimeLineBlockArchi *>()> source);
    void customMatrix();
    // withPatch in: offer "Open patch window"; out: whether it was ticked.
    QString askDaliGroupName(const QString &initial, bool *withPatch = nullptr);
    // Selections tab: a named selection of the selected beams, or the
    // selected beams added to the selected one; the selected ones deleted.
    void addToSelections();
    void deleteSelections();
    // Dali tab: a DALI group of the selected gears, or the selected gears
    // added to the selected group; the selected groups deleted, or the
    // selected gears taken out of their groups.
    void addToDaliGroup();
    // Mappings tab, on the mapping items selected on the plan: the first
    // renamed, all locked or unlocked alike, all deleted; each one step.
    void renameMapping();
    void toggleMappingLocks();
    void deleteMappings(bool ask = true);
    void deleteFromDaliGroups();
    // The patch dialog belongs to the patch subsystem: the request goes out
    // through patchDialogRequested.
    void openPatchDialog(int tab);

    // Plan actions, each one undo step (Builder and Canvas tabs).
    void duplicateFixtures();
    void deleteFixtures(bool ask = true);
    void setZoneOfSelection(CArea *zone);
    void toggleFrameLocks();
    void duplicateFrames();
    void deleteFrames();
    void addEffect(CSceneArchi *scene, QView2DItemMapping *mapping, int id, int category);
    // The scene blocks are added to: the edited scene of the main window.
    CSceneArchi *targetScene() const;
    void updateListSelection(bool notify = false);
    // The fixtures selected on the plan (whole fixtures, then those of the
    // selected beams), each once, in selection order.
    QList<CFixture *> selectedPlanFixtures() const;
    // The named selections chosen in the list (Selections tab), else none.
    QList<CFixtureBeamSelectionsShowArchi *> selectedNamedSelections() const;
    // The context menu for a point of the canvas (widget pixels), ready to
    // run: the item under the point is selected first. Null: no menu there.
    QMenu *contextMenuAt(const QPoint &canvasPoint);
    void updateZoneActions();
    // A new frame's name and displayed name: its name, "#" and the smallest
    // number from 1 that no frame of the show carries ("Rectangle#1").
    void makeUniqueFrameName(C2DFrameItem *frame) const;

public slots:
    void OnUpdateView();
    // After a move command's redo or undo: the canvas items take their
    // model's place, the properties view shows the new values, and fixture
    // moves reach the visualizer.
    void OnUpdateViewFixtureMoved();
    void OnUpdateViewFrameMoved();
    void OnUpdateViewFrameScaled();
    void OnUpdateViewFrameRotated();
    void OnUpdateViewMappingMoved();
    void updateView();
    void OnTabChanged(int tab);
    void OnSelection2DItemChanged();
    // After an undo or a redo of one of its steps, with the properties
    // dock empty: what the current tab has selected shows there, as a
    // selection on the canvas or in the list shows it.
    void showSelectionProperties();
    void OnListSelectionChanged(const QItemSelection &selected = QItemSelection(),
                                const QItemSelection &deselected = QItemSelection());
    void OnAddEffect(QView2DItemMapping *mapping, int id, int category);
    void onPeriodicUpdate();
    void OnToolListBuilder(QAction *action);
    void OnToolListCanvas(QAction *action);
    void OnSetAreaAction(QAction *action);
    void OnToolAlign(QAction *action);
    void OnToolSelect(QAction *action);
    void OnToolZoom(QAction *action);
    void OnToolsFrame(QAction *action);
    void OnToolsMapping(QAction *action);
    void onSnapActionTriggered(bool on);
    void onForceLightOnActionTriggered();
    void OnToolListSelection(QAction *action);
    void OnToolDaliGroup(QAction *action);
    void OnToolListMappingMenu(QAction *action);
    void onSelectionCreateTriggered(QAction *action);
    void onSelectionAddToTriggered(QAction *action);
    void onSelectionRemoveTriggered(QAction *action);
    void onSelectionUpdateTriggered(QAction *action);
    void OnAddMapping(QPainterPath &path, QPoint &point);
    void OnFramePathModified(QView2DItemFrame *item);
    // A mapping row renamed or its lock ticked in the list.
    void onMappingRowChanged(QStandardItem *item);
    void OnAddFrame(QPainterPath &path, const C2DFrameItemSettings &params);
    // A frame given up on the canvas (Escape, a picture not chosen): the
    // canvas goes on with the mode it names.
    void OnAddCancelled(QView2DWidget::ToolsMode current, QView2DWidget::ToolsMode next);

signals:
    void periodicUpdate();
    void blockCreated(CTimeLineBlockArchi *block);
    void currentModeChanged(int tab);
    void patchDialogRequested(int tab);
    // The user changed the selection of the plan or of the list.
    void selectionShown();
    // The plan and its lists were built again (a command's redo or undo,
    // a project or zone shown): a patch dialog open meanwhile follows it.
    void viewUpdated();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // The plan's showing and resizing, for bringing the fixtures of a
    // project just opened into sight.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The project is about to go: the plan, its shapes and the lists drop
    // every item of it; the refresh after the replacement builds them anew.
    void letGoOfProject();
    void refreshPropertiesAfterMove();
    // After a project opened: once the plan is shown at its size, when a
    // fixture would lie outside it, the plan is fitted to them all.
    void bringFixturesIntoSight();
    // The main window's properties panel after a selection on the canvas.
    void showCanvasSelectionProperties(const QList<CFixture *> &fixtures);
    CShowArchi *show() const;
    // A command that adds, deletes or changes DALI gear or groups also
    // reaches the views that name them: the timeline editor, the DALI scene
    // editor and the properties dock (a block's target list).
    void connectDaliViews(class QKvlUndoCommand *command) const;
    void buildActions();
    void rebuildList();
    void applyItemStates();
    void relabelBeams();
    void rebuildZoneMenu();
    QList<CFixture *> selectedFixtures() const;
    QList<CMappingItem *> selectedMappingItems() const;
    void buildContextMenus();
    // The current zone's named selection of a sub-menu entry (null: none).
    CFixtureBeamSelectionsShowArchi *selectionOfEntry(QMenu *menu, QAction *action) const;
    void pushSelectionEdit(CFixtureBeamSelectionsShowArchi *selection, const CFixtureBeamSelectionsShowArchi &edited);
    void selectListRows(const QVector<bool> &rows);
    QList<void *> selectedListObjects() const;
    QList<QModelIndex> selectedListIndexes() const;
    QList<CFixture *> listedFixtures() const;
    void warn(const QString &title, const QString &text);
    void applyForcedOn(bool lightSelection);

    QTrovaPro2MainWindow *m_window;
    QWidget *m_planArea = nullptr;
    QTabBar *m_tabBar = nullptr;
    QPointer<QWidget> m_listPanel;
    QPointer<QWidgetFixtureList> m_fixtureList;
    QToolBar *m_bars[5] = {};
    QView2DWidgetTrovaPro2 *m_canvas = nullptr;
    QView2DPlanHost *m_host = nullptr;
    QActionGroup *m_zoomGroup = nullptr;
    QActionGroup *m_alignGroup = nullptr;
    QActionGroup *m_selectGroup = nullptr;
    QActionGroup *m_frameTools = nullptr;
    QActionGroup *m_mappingTools = nullptr;
    QActionGroup *m_listGroups[5] = {};
    QMenu *m_zoneMenu = nullptr;
    QMenu *m_builderMenu = nullptr;
    QMenu *m_frameMenu = nullptr;
    QAction *m_framePointsSeparator = nullptr;
    QAction *m_removePointAction = nullptr;
    QAction *m_addPointAction = nullptr;
    // The plan point a polygon frame's menu was opened at.
    QPoint m_menuPoint;
    QMenu *m_planMenu = nullptr;
    QMenu *m_gridMenu = nullptr;
    QMenu *m_selectionMenu = nullptr;
    QMenu *m_selectionAddMenu = nullptr;
    QMenu *m_selectionRemoveMenu = nullptr;
    QMenu *m_selectionUpdateMenu = nullptr;
    QMenu *m_mappingMenu = nullptr;
    QAction *m_snapAction = nullptr;
    QAction *m_navigateAction = nullptr;
    QAction *m_lightUpAction = nullptr;
    std::function<void(const QList<CFixtureBeam *> &)> m_forcedOn;
    std::function<QString(const QString &, const QString &)> m_askName;
    std::function<QList<QPoint>(int)> m_askMatrix;
    std::function<QList<CTimeLineBlockArchi *>()> m_previewBlocks;
    QTimer *m_stepTimer = nullptr;
    int m_stepDivisor = 2;
    int m_currentTab = 1;
    bool m_showAddress = true;
    bool m_refreshing = false;
    // What updateView built last (compared, never read).
    const CShowArchi *m_builtShow = nullptr;
    const CArea *m_builtArea = nullptr;
    bool m_fixturesToBringIntoSight = false;
    std::function<bool(CFixture *)> m_isRelay;
};
