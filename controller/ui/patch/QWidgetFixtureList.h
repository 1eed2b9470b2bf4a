#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class C2DFrameItem;
class CDaliGroup;
class CFixture;
class CFixtureBeamSelectionsShowArchi;
class CMappingItem;
class QBuilderItemModel;
class QCanvasItemModel;
class QCustomSortFilterProxyModel;
class QDaliGroupsItemModel;
class QFixtureViewCheckboxItemDelegate;
class QFrame;
class QItemSelection;
class QLabel;
class QMappingsItemModel;
class QModelIndex;
class QSelectionsItemModel;
class QStandardItem;
class QToolBar;
class QTreeView;

// The list dock beside the 2D plan: the patched fixtures ("Lights"), the
// 2D frames ("Canvas"), the named beam selections, the pixel-mapping items
// and the DALI groups of the show, one list at a time above the DALI
// groups. Rows are renamed in place, each rename one undo command; the
// Selections rows are reordered by dragging.
class QWidgetFixtureList : public QWidget
{
    Q_OBJECT
public:
    enum Tab { LightsTab = 0, CanvasTab = 1, SelectionsTab = 2, MappingsTab = 3, DaliGroupsTab = 4 };

    explicit QWidgetFixtureList(QWidget *parent = nullptr);
    ~QWidgetFixtureList() override;

    // The views the commands refresh: the plan editor, and the properties
    // view for renames.
    void setUndoReceivers(QObject *planView, QObject *propertiesView);

    void setTab(int tab);
    void buildLightsList(const QList<CFixture *> &fixtures);
    void buildCanvasList(const QList<C2DFrameItem *> &frames);
    void buildSelectionsList(const QList<CFixtureBeamSelectionsShowArchi *> &selections);
    void buildMappingsList(const QList<CMappingItem *> &mappings);
    void buildDaliGroupsList(const QList<CDaliGroup *> &groups);
    void clearLists();
    void clearCanvasList();
    void clearMappingsList();
    // The Lights rows of the fixtures, appended.
    static void fillLightsModel(QBuilderItemModel *model, const QList<CFixture *> &fixtures);

    int scrollValue() const;
    void setScrollValue(int value);
    QList<CFixtureBeamSelectionsShowArchi *> getExpandedSelections() const;
    QList<CDaliGroup *> getExpandedDaliGroups() const;
    void setExpandedSelections(const QList<CFixtureBeamSelectionsShowArchi *> &list);
    void setExpandedDaliGroups(const QList<CDaliGroup *> &list);
    QList<QModelIndex> selectedListRows() const;
    QList<QModelIndex> selectedDaliGroupRows() const;

    QTreeView *listView = nullptr;
    QTreeView *daliGroupsView = nullptr;
    QCustomSortFilterProxyModel *listProxy = nullptr;
    QCustomSortFilterProxyModel *daliGroupsProxy = nullptr;
    QBuilderItemModel *lightsModel = nullptr;
    QCanvasItemModel *canvasModel = nullptr;
    QSelectionsItemModel *selectionsModel = nullptr;
    QMappingsItemModel *mappingsModel = nullptr;
    QDaliGroupsItemModel *daliGroupsModel = nullptr;
    QToolBar *lightsToolBar = nullptr;
    QToolBar *canvasToolBar = nullptr;
    QToolBar *selectionsToolBar = nullptr;
    QToolBar *mappingsToolBar = nullptr;
    QToolBar *daliGroupsToolBar = nullptr;

    QLabel *upperTitle() const { return m_upperTitle; }
    QWidget *upperTitleBar() const { return m_upperTitleBar; }
    QWidget *lowerTitleBar() const { return m_lowerTitleBar; }
    QFrame *separator() const { return m_separator; }

signals:
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

public slots:
    void onBuilderItemChanged(QStandardItem *item);
    void onCanvasItemChanged(QStandardItem *item);
    void onDaliItemChanged(QStandardItem *item);
    void onMappingItemChanged(QStandardItem *item);
    void onSelectionItemChanged(QStandardItem *item);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void relaySelections(bool on);
    void setUpLower();

    QWidget *m_upperTitleBar = nullptr;
    QLabel *m_upperTitle = nullptr;
    QWidget *m_lowerTitleBar = nullptr;
    QLabel *m_lowerTitle = nullptr;
    QWidget *m_upperToolRow = nullptr;
    QWidget *m_lowerToolRow = nullptr;
    QFrame *m_separator = nullptr;
    QFixtureViewCheckboxItemDelegate *m_checkDelegate = nullptr;
    QPointer<QObject> m_planView;
    QPointer<QObject> m_propertiesView;
};
