#pragma once

#include "INodeObserver.h"
#include "IProjectObserver.h"
#include "ITranslatable.h"

#include <QItemSelectionModel>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QWidget>
#include <QtGlobal>

#include <functional>

class CFXLFixture;
class CVscaObject;
class CVscaProject;
class QAction;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMenu;
class QToolBar;

// The "Objects" panel of build view: the scene as a tree of groups, 3D
// objects and fixtures (a fixture's own parts are not shown), kept in step
// with the scene through the node and project events. The tree's selection
// is the scene objects' selection; every structural edit is an undo command.
// Items point at the objects they show and are made and removed only in
// answer to node events (and when a group is sorted).
class CSceneTreeView : public QWidget, public IProjectObserver, public INodeObserver, public ITranslatable
{
    Q_OBJECT

public:
    class CTreeWidget;

    class CItem : public QTreeWidgetItem
    {
    public:
        CItem(CVscaObject *shown, QTreeWidget *treeWidget);
        ~CItem() override;

        CVscaObject *object;
        QTreeWidget *tree;
    };

    class CItemDelegate : public QStyledItemDelegate
    {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
        void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    };

    class CSelectionModel : public QItemSelectionModel
    {
    public:
        CSelectionModel(QAbstractItemModel *model, CSceneTreeView *panel);
        using QItemSelectionModel::select;
        void select(const QItemSelection &selection, QItemSelectionModel::SelectionFlags flags) override;
        // The base selection, for mirroring the objects' flags.
        void mirror(const QModelIndex &index, bool on);

    private:
        CSceneTreeView *panel;
    };

    class CTreeWidget : public QTreeWidget
    {
    public:
        CTreeWidget(CSceneTreeView *panel, QWidget *parent);
        using QTreeWidget::indexFromItem;
        using QTreeWidget::itemFromIndex;

    protected:
        void dragEnterEvent(QDragEnterEvent *event) override;
        void dragMoveEvent(QDragMoveEvent *event) override;
        void dropEvent(QDropEvent *event) override;

    private:
        CSceneTreeView *panel;
    };

    // Opens the add-fixture dialog (parent: the main window) and the 3D
    // settings of a profile (modal; true when accepted). Installed by the
    // fixtures' panels; without them the two actions are disabled.
    using AddFixtureDialogFactory = std::function<QWidget *(QWidget *parent)>;
    using ProfileSettingsDialog = std::function<bool(CVscaObject *fixture, QWidget *parent)>;
    static void setAddFixtureDialogFactory(AddFixtureDialogFactory factory);
    static void setProfileSettingsDialog(ProfileSettingsDialog dialog);

    explicit CSceneTreeView(QWidget *parent = nullptr);
    ~CSceneTreeView() override;

    void onNodeEvent(CVscaObject *node, int event) override;
    void onProjectEvent(CVscaProject *project, int event) override;
    void retranslate() override;

    CTreeWidget *treeWidget() const { return m_tree; }
    QToolBar *toolBar() const { return m_toolBar; }
    // The actions in this order: import 3D object, add fixture, import
    // fixtures, add group, group selected, delete, copy, paste, profile
    // settings, update profile library, sort by index, address and name.
    QList<QAction *> actions13() const;
    QTreeWidgetItem *findTreeItem(const CVscaObject *object, QTreeWidgetItem *start = nullptr) const;
    // The living objects of the clipboard: groups, 3D objects, fixtures.
    QList<CVscaObject *> clipboard() const;
    // The objects of the selection's indexes, in selection order.
    QList<CVscaObject *> selectedObjects() const;
    // The context menu (a child of the tree) with the enabled states of
    // delete, copy and paste set from the selection and the clipboard.
    QMenu *buildContextMenu();

public slots:
    void onAddObject();
    void onAddGroup();
    void onGroupSelected();
    void onAddFixture();
    void onImportFixture();
    void onCollapseExpand();
    void onDeleteNode();
    void onSortByIndex();
    void onSortByAddress();
    void onSortByName();
    void onCopyNode();
    void onPasteNode();
    void onLibraryProperties();
    void onLibraryReload();
    void onShowContextMenu(const QPoint &point);
    void slot_doubleClick(QTreeWidgetItem *item, int column);

private:
    friend class CSelectionModel;
    friend class CTreeWidget;

    QTreeWidgetItem *addTreeItem(CVscaObject *object, bool withChildren, QTreeWidgetItem *parentItem);
    bool removeTreeItem(const CVscaObject *object);
    void updateItemAppearance(QTreeWidgetItem *item);
    void onSelectionChanged(CVscaObject *node);
    void sortSelectedGroup(bool (*less)(const CVscaObject *, const CVscaObject *));
    CVscaObject *objectOf(const QModelIndex &index) const;
    void dropSelectionOn(QTreeWidgetItem *target, QDropEvent *event);
    void dropProfileOn(QTreeWidgetItem *target, CFXLFixture *profile, QDropEvent *event);

    QAction *m_addObject = nullptr;
    QAction *m_addFixture = nullptr;
    QAction *m_importFixture = nullptr;
    QAction *m_addGroup = nullptr;
    QAction *m_groupSelected = nullptr;
    QAction *m_delete = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_paste = nullptr;
    QAction *m_librarySettings = nullptr;
    QAction *m_libraryReload = nullptr;
    QAction *m_sortIndex = nullptr;
    QAction *m_sortAddress = nullptr;
    QAction *m_sortName = nullptr;
    QToolBar *m_toolBar = nullptr;
    CTreeWidget *m_tree = nullptr;
    CItemDelegate *m_delegate = nullptr;
    CSelectionModel *m_selection = nullptr;
    QPointer<QWidget> m_addFixtureDialog;
    // The clipboard keeps identities: an object destroyed before the paste
    // drops out of it.
    QList<quint64> m_copiedObjects;
    QList<quint64> m_copiedFixtures;
    QList<quint64> m_copiedGroups;
};
