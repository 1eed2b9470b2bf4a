/*
 * Shows the current project's objects as a tree and turns clicks, drops and menu actions into undo
 * commands or direct calls on the project. Node events keep the rows in step: onNodeEvent adds,
 * removes or refreshes a row, and onProjectEvent rebuilds the tree when another project becomes
 * current. Selection runs in a loop: a click goes through CSelectionModel::select to the objects,
 * and a SelectionChanged event then marks the row through mirror(). Copied objects are kept as ids
 * and looked up again at each use, so a deleted object drops out of a paste.
 */
#include "CSceneTreeView.h"

#include "AddFixtureObjectCommand.h"
#include "AddFolderObjectCommand.h"
#include "AddObjectCommand.h"
#include "CFXLFixture.h"
#include "CFixtureDragData.h"
#include "CShow.h"
#include "QTimerLocker.h"
#include "CUpdateLocker.h"
#include "CVscaFixture.h"
#include "CVscaObject.h"
#include "CVscaProject.h"
#include "DeleteObjectCommand.h"
#include "GroupObjectCommand.h"
#include "IVscaHost.h"
#include "KvlUndoStack.h"
#include "MoveObjectCommand.h"
#include "QtKvlWord.h"
#include "Vsca2_Style.h"
#include "VscaWidgets.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDropEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QFileDialog>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Shared by all panels of the process. While it is empty, onAddFixture does nothing and a panel
// built meanwhile has its action disabled.
CSceneTreeView::AddFixtureDialogFactory sceneTreeAddFixtureFactory;
// Also shared by all panels. Its absence disables the profile settings entry, and
// onLibraryProperties tests it again before the call.
CSceneTreeView::ProfileSettingsDialog sceneTreeProfileSettings;
// Guards updateItemAppearance against calls from its own changes.
int sceneTreeAppearanceDepth = 0;

QString sceneTreeTr(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text), 0, -1, false);
}

// Gives an empty icon when there is no style instance or the style has none for the glyph, so
// callers can use the result without a test.
QIcon sceneTreeIcon(int glyph)
{
    Vsca2_Style *style = Vsca2_Style::instance();
    QIcon *icon = style ? style->icon(glyph) : nullptr;
    return icon ? *icon : QIcon();
}

// Picks the row's icon. The cast to CVscaFixture relies on getType() returning Fixture for that
// class alone. Groups, and fixture families outside 0 to 11, share the fallback glyph 0xE9A7.
int sceneTreeGlyphOf(const CVscaObject *o)
{
    switch (o->getType()) {
    case CVscaObject::Object3D:
        return 0xE93E;
    case CVscaObject::Motor:
        return 0xE957;
    case CVscaObject::Light:
        return 0xE929;
    case CVscaObject::Fixture:
        switch (static_cast<const CVscaFixture *>(o)->libraryFamily()) {
        case 0:
            return 0xE968;
        case 1:
        case 5:
            return 0xE971;
        case 2:
            return 0xE96A;
        case 4:
            return 0xE96E;
        case 8:
            return 0xE963;
        case 9:
            return 0xE962;
        case 3:
        case 6:
        case 7:
        case 10:
        case 11:
            return 0xE964;
        default:
            return 0xE9A7;
        }
    default:
        return 0xE9A7;
    }
}

// Accepts null, which lets callers pass the result of objectOf() or getParent() straight in. An
// object with an ownerFixture belongs to that fixture and does not count, even when its type is
// Group.
bool sceneTreeIsPlainGroup(const CVscaObject *o)
{
    return o && o->getType() == CVscaObject::Group && !o->ownerFixture;
}

// The clipboard's objects that still exist and are still in the scene: an
// entry of a deleted object drops out.
QList<CVscaObject *> sceneTreeLiving(const QList<quint64> &ids)
{
    // The order of the ids is kept. Without a current project the list stays empty, and an object
    // that is alive but not in the project's list is left out.
    QList<CVscaObject *> list;
    CVscaProject *project = CVscaProject::current();
    for (quint64 id : ids) {
        CVscaObject *o = CVscaObject::objectById(id);
        if (o && project && project->objects.contains(o))
            list.append(o);
    }
    return list;
}

} // namespace

// --- items -------------------------------------------------------------------

CSceneTreeView::CItem::CItem(CVscaObject *shown, QTreeWidget *treeWidget)
    : QTreeWidgetItem(QTreeWidgetItem::UserType)
    , object(shown)
    , tree(treeWidget)
{
}

CSceneTreeView::CItem::~CItem() = default;

// Draws rows of locked or hidden objects with marks at the right edge and the name cut short to
// make room for them. Other rows go to the standard painting unchanged.
void CSceneTreeView::CItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    auto *view = qobject_cast<QTreeWidget *>(parent());
    auto *item = view ? dynamic_cast<CItem *>(static_cast<CTreeWidget *>(view)->itemFromIndex(index)) : nullptr;
    // Only living objects are read: an item can outlive its object for the
    // moment between the object's destruction and its "Deleted" event.
    CVscaObject *object = item ? CVscaObject::objectById(item->object ? item->object->objectId() : 0) : nullptr;
    if (!object || (!object->locked && object->visible)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The option is copied and initialised here because the text rectangle and the font metrics
    // are needed before the standard painting runs.
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
    int room = textRect.width();
    // Each mark takes half the text height from the name. With a text area 100 wide and 20 high, a
    // locked and hidden object leaves 100 - 10 - 10 - 2 = 78 pixels.
    const int half = textRect.height() / 2;
    if (object->locked)
        room -= half;
    if (!object->visible)
        room -= half;
    room -= 2;
    // The cut starts from the object's full name and not from the item's text, so repeated
    // painting does not shorten an already shortened name. qMax keeps a very narrow column from
    // passing a negative width.
    item->setText(0, opt.fontMetrics.elidedText(object->name, Qt::ElideRight, qMax(0, room)));
    QStyledItemDelegate::paint(painter, option, index);

    const QRect row = option.rect;
    const int h = row.height();
    // The marks sit in the middle half of the row: a row 20 high gives a band that starts 5 below
    // its top and is 10 high.
    QRect band(row.left(), row.top() + h / 4, row.width(), h / 2);
    const QIcon::Mode mode = object->isSelected() ? QIcon::Selected : QIcon::Normal;
    if (object->locked) {
        sceneTreeIcon(0xE9B1).paint(painter, band, Qt::AlignRight | Qt::AlignVCenter, mode, QIcon::Off);
        // Moves the right edge in by one mark, so that the mark of a hidden object lands left of
        // the lock instead of on top of it.
        band.setRight(band.right() - h / 2);
    }
    if (!object->visible)
        sceneTreeIcon(0xE950).paint(painter, band, Qt::AlignRight | Qt::AlignVCenter, mode, QIcon::Off);
}

// --- selection model ----------------------------------------------------------

CSceneTreeView::CSelectionModel::CSelectionModel(QAbstractItemModel *model, CSceneTreeView *owner)
    : QItemSelectionModel(model)
    , panel(owner)
{
}

// Passes the view's request on to the objects and leaves the model's own marks alone. A row is
// marked later, when the object's SelectionChanged event leads to mirror(). Without a current
// project the request is dropped.
void CSceneTreeView::CSelectionModel::select(const QItemSelection &selection,
                                             QItemSelectionModel::SelectionFlags flags)
{
    CVscaProject *project = CVscaProject::current();
    if (!project)
        return;
    // Clear has to come before Select, because Qt combines both flags when a plain click replaces
    // the selection. In the other order the new objects would be cleared again.
    if (flags & QItemSelectionModel::Clear)
        project->clearSelection();
    const QModelIndexList indexes = selection.indexes();
    if (flags & QItemSelectionModel::Select) {
        for (const QModelIndex &index : indexes) {
            if (CVscaObject *o = panel->objectOf(index))
                o->setSelected(true, true);
        }
    }
    if (flags & QItemSelectionModel::Deselect) {
        for (const QModelIndex &index : indexes) {
            if (CVscaObject *o = panel->objectOf(index))
                o->setSelected(false, true);
        }
    }
}

// Marks or unmarks one row in the view itself. The call names the base class on purpose: the
// override would send the change back to the object that has just reported it.
void CSceneTreeView::CSelectionModel::mirror(const QModelIndex &index, bool on)
{
    QItemSelectionModel::select(QItemSelection(index, index),
                                (on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                                    | QItemSelectionModel::Rows);
}

// --- tree widget --------------------------------------------------------------

CSceneTreeView::CTreeWidget::CTreeWidget(CSceneTreeView *owner, QWidget *parent)
    : QTreeWidget(parent)
    , panel(owner)
{
}

// A profile dragged from the fixture library is patched where it is dropped;
// the drag data is taken only from a drag of this process that names one of
// the show's loaded profiles.
void CSceneTreeView::CTreeWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(CFixtureDragData::mimeType())) {
        if (CFixtureDragData::profile(event->mimeData(), event->source()))
            event->acceptProposedAction();
        else
            event->ignore();
        return;
    }
    QTreeWidget::dragEnterEvent(event);
}

// Repeats the test of dragEnterEvent, since each move event gets its own answer. Without this
// branch Qt would judge a fixture drag by the drop flags of the row under the cursor.
void CSceneTreeView::CTreeWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasFormat(CFixtureDragData::mimeType())) {
        if (CFixtureDragData::profile(event->mimeData(), event->source()))
            event->acceptProposedAction();
        else
            event->ignore();
        return;
    }
    QTreeWidget::dragMoveEvent(event);
}

// The base class is not called, so Qt moves no rows itself; the scene changes through a command
// and the tree follows the node events. The event starts out ignored and is accepted once a
// command has been pushed.
void CSceneTreeView::CTreeWidget::dropEvent(QDropEvent *event)
{
    event->ignore();
    if (event->mimeData()->hasFormat(CFixtureDragData::mimeType())) {
        if (CFXLFixture *profile = CFixtureDragData::profile(event->mimeData(), event->source()))
            panel->dropProfileOn(itemAt(event->pos()), profile, event);
        return;
    }
    panel->dropSelectionOn(itemAt(event->pos()), event);
}

// One fixture of the profile, filed in the group it was dropped on (else as
// the add-fixture dialog files it), patched right after the last patched
// channel (universe 1, channel 1 when that leaves the show's universes) with
// the next index number.
void CSceneTreeView::dropProfileOn(QTreeWidgetItem *target, CFXLFixture *profile, QDropEvent *event)
{
    CVscaProject *project = CVscaProject::current();
    if (!project || !profile)
        return;
    auto *targetItem = dynamic_cast<CItem *>(target);
    CVscaObject *group = targetItem ? targetItem->object : nullptr;
    // Climbs from the row under the cursor to the nearest plain group, so a drop on a fixture
    // inside a group files the new one in the same group. A drop on empty space leaves group null.
    while (group && !sceneTreeIsPlainGroup(group))
        group = group->getParent();
    // A profile that reports no channels still takes one, so the fixture gets a valid place.
    const int channels = qMax(1, profile->getNumberOfChannels());
    // Counts channels from 0 across all universes, so universe 1 channel 1 is 0 and universe 2
    // channel 1 is 512.
    int next = 0;
    for (CFixture *fixture : *project->getFixtures()) {
        // Fixtures without an address, or with a universe or channel below 1, are unpatched and do
        // not push the new one further.
        const CFixtureAddr *at = fixture ? fixture->getAddress() : nullptr;
        if (!at || at->getUniverse() < 1 || at->getAddress() < 1)
            continue;
        // The first channel behind the fixture. Universe 2, channel 10 with 5 channels gives 512 +
        // 9 + 5 = 526.
        const int end = (at->getUniverse() - 1) * 512 + at->getAddress() - 1 + qMax(1, fixture->getNumberOfChannels());
        next = qMax(next, end);
    }
    // The fixture starts in the universe it ends in.
    if (next % 512 + channels > 512)
        next = (next / 512 + 1) * 512;
    // Tested after the step to the next universe, which can itself leave the range. In a show of
    // one universe, 4 channels at 510 do not fit, move to 512, and then start again at 0.
    if (next + channels > CShow::getNumberOfUniverses() * 512)
        next = 0;
    // Turns the running count back into a channel and a universe that both start at 1: 526 becomes
    // channel 526 % 512 + 1 = 15 in universe 526 / 512 + 1 = 2.
    const CDmxAddr first(quint16(next % 512 + 1), quint8(next / 512 + 1));
    auto *command = new AddFixtureObjectCommand(profile, first, project->getNumberOfFixtures() + 1, 1);
    command->setParentObject(group);
    {
        // The braces end the locker's life right after the push, before the drag gets its answer.
        QTimerLocker locker(QStringLiteral("CSceneTreeView::dropProfileOn"));
        pushUndoCommand(command);
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// Moves the selected objects into the group under the cursor. Unlike dropProfileOn it does not
// climb: the row itself must be a plain group, otherwise the event stays ignored. The event may be
// null, in which case just the move is made.
void CSceneTreeView::dropSelectionOn(QTreeWidgetItem *target, QDropEvent *event)
{
    auto *targetItem = dynamic_cast<CItem *>(target);
    const QModelIndexList indexes = m_selection->selectedIndexes();
    if (indexes.isEmpty() || !targetItem || !sceneTreeIsPlainGroup(targetItem->object))
        return;
    QList<CVscaObject *> objects;
    for (const QModelIndex &index : indexes) {
        if (CVscaObject *o = objectOf(index))
            objects.append(o);
    }
    if (objects.isEmpty())
        return;
    pushUndoCommand(new MoveObjectCommand(objects, targetItem->object));
    if (event) {
        // Qt's startDrag removes the dragged rows when a drag ends as a move. Reporting
        // IgnoreAction prevents that, because the node events already take care of the rows.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
    }
}

// --- the panel ----------------------------------------------------------------

void CSceneTreeView::setAddFixtureDialogFactory(AddFixtureDialogFactory factory)
{
    // Set this before the first panel is built. The constructor alone decides from it whether the
    // add-fixture action is enabled.
    sceneTreeAddFixtureFactory = std::move(factory);
}

// May also be set later: retranslate() and buildContextMenu() look at it again when they set the
// state of the entry.
void CSceneTreeView::setProfileSettingsDialog(ProfileSettingsDialog dialog)
{
    sceneTreeProfileSettings = std::move(dialog);
}

CSceneTreeView::CSceneTreeView(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 10, 2, 5);
    m_toolBar = new QToolBar(this);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setFixedHeight(28);
    m_tree = new CTreeWidget(this, this);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_tree);

    m_tree->setColumnCount(1);
    m_tree->setHeaderLabel(sceneTreeTr("Scene"));
    m_tree->setHeaderHidden(true);
    m_tree->setIconSize(QSize(16, 16));
    m_tree->setRootIsDecorated(true);
    m_tree->setAutoScroll(true);
    m_tree->setAutoExpandDelay(-1);
    m_tree->setAnimated(true);
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setDragEnabled(true);
    m_tree->setDragDropMode(QAbstractItemView::InternalMove);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // Without the drop flag on the root, Qt refuses to drop dragged rows on empty space or between
    // top-level rows. Drags from the fixture library are answered earlier and still work there.
    m_tree->invisibleRootItem()->setFlags(m_tree->invisibleRootItem()->flags() & ~Qt::ItemIsDropEnabled);
    m_delegate = new CItemDelegate(m_tree);
    m_tree->setItemDelegate(m_delegate);
    m_selection = new CSelectionModel(m_tree->model(), this);
    // setSelectionModel() does not delete the model it replaces, so the old one is kept here and
    // freed after the swap.
    QItemSelectionModel *old = m_tree->selectionModel();
    m_tree->setSelectionModel(m_selection);
    delete old;

    // Each action is owned by the panel and tied to one slot without parameters, so the checked
    // state that triggered() carries is dropped.
    auto make = [this](void (CSceneTreeView::*slot)()) {
        auto *action = new QAction(this);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_addObject = make(&CSceneTreeView::onAddObject);
    m_addFixture = make(&CSceneTreeView::onAddFixture);
    m_importFixture = make(&CSceneTreeView::onImportFixture);
    m_addGroup = make(&CSceneTreeView::onAddGroup);
    m_groupSelected = make(&CSceneTreeView::onGroupSelected);
    m_delete = make(&CSceneTreeView::onDeleteNode);
    m_copy = make(&CSceneTreeView::onCopyNode);
    m_paste = make(&CSceneTreeView::onPasteNode);
    m_librarySettings = make(&CSceneTreeView::onLibraryProperties);
    m_libraryReload = make(&CSceneTreeView::onLibraryReload);
    m_sortIndex = make(&CSceneTreeView::onSortByIndex);
    m_sortAddress = make(&CSceneTreeView::onSortByAddress);
    m_sortName = make(&CSceneTreeView::onSortByName);
    // These two keep the texts of the language active at construction.
    m_addFixture->setText(sceneTreeTr("Add fixture..."));
    m_addFixture->setIcon(sceneTreeIcon(0xE935));
    m_addFixture->setEnabled(bool(sceneTreeAddFixtureFactory));
    m_importFixture->setText(sceneTreeTr("Import fixture(s) from the controller"));
    m_importFixture->setIcon(sceneTreeIcon(0xE9AE));

    // Just these six appear in the tool bar. The remaining actions are reached through the context
    // menu.
    for (QAction *a : {m_addObject, m_addFixture, m_importFixture, m_addGroup, m_groupSelected, m_delete})
        m_toolBar->addAction(a);

    connect(m_tree, &QWidget::customContextMenuRequested, this, &CSceneTreeView::onShowContextMenu);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &CSceneTreeView::slot_doubleClick);
    connect(m_tree, &QTreeWidget::itemCollapsed, this, &CSceneTreeView::onCollapseExpand);
    connect(m_tree, &QTreeWidget::itemExpanded, this, &CSceneTreeView::onCollapseExpand);
    retranslate();
    // A panel built while a project is already open has missed its Current event, so it is
    // replayed here to fill the tree.
    if (CVscaProject::current())
        onProjectEvent(CVscaProject::current(), IProjectObserver::Current);
}

// The tree is a child widget and is destroyed after this body, when the panel's own members are
// gone. It therefore gets a plain selection model first, so that nothing reaches the panel through
// m_selection during the teardown.
CSceneTreeView::~CSceneTreeView()
{
    m_tree->setSelectionModel(new QItemSelectionModel(m_tree->model(), m_tree));
    delete m_selection;
}

QList<QAction *> CSceneTreeView::actions13() const
{
    return {m_addObject,  m_addFixture,      m_importFixture,  m_addGroup,  m_groupSelected,
            m_delete,     m_copy,            m_paste,          m_librarySettings, m_libraryReload,
            m_sortIndex,  m_sortAddress,     m_sortName};
}

void CSceneTreeView::retranslate()
{
    applyActionLook(m_addObject, 0xE98D, sceneTreeTr("Add object..."),
                    sceneTreeTr("Import 3D object from an external file."));
    applyActionLook(m_addGroup, 0xE9A8, sceneTreeTr("Add group"),
                    sceneTreeTr("Add a group as a child of the selected node."));
    applyActionLook(m_groupSelected, 0xE9A7, sceneTreeTr("Group selected"), sceneTreeTr("Group selected node(s)."));
    applyActionLook(m_delete, 0xE9C5, sceneTreeTr("Delete"), sceneTreeTr("Delete the selected node and its children."));
    applyActionLook(m_sortIndex, 0xE98A, sceneTreeTr("Index"), sceneTreeTr("Sort by index."));
    applyActionLook(m_sortAddress, 0xE98A, sceneTreeTr("Address"), sceneTreeTr("Sort by address."));
    applyActionLook(m_sortName, 0xE98A, sceneTreeTr("Name"), sceneTreeTr("Sort by name."));
    applyActionLook(m_copy, 0xE99F, sceneTreeTr("Copy"), sceneTreeTr("Copy the selected node(s)."));
    applyActionLook(m_paste, 0xE9B8, sceneTreeTr("Paste..."), sceneTreeTr("Paste the selected node(s)."));
    applyActionLook(m_librarySettings, 0xE9CC, sceneTreeTr("Profile settings..."),
                    sceneTreeTr("Settings of the profile."));
    applyActionLook(m_libraryReload, 0xE9CC, sceneTreeTr("Update profile library"),
                    sceneTreeTr("Update the FLX library."));
    m_librarySettings->setEnabled(bool(sceneTreeProfileSettings));
    if (m_tree)
        m_tree->setHeaderLabel(sceneTreeTr("Scene"));
}

// Gives null for an invalid index and for a row that is not a CItem, so callers test the result
// alone.
CVscaObject *CSceneTreeView::objectOf(const QModelIndex &index) const
{
    if (!index.isValid())
        return nullptr;
    auto *item = dynamic_cast<CItem *>(m_tree->itemFromIndex(index));
    return item ? item->object : nullptr;
}

// Reads the rows marked in the tree, not the project's own selection list. With a single column
// each selected row yields one index, so no object appears twice.
QList<CVscaObject *> CSceneTreeView::selectedObjects() const
{
    QList<CVscaObject *> list;
    for (const QModelIndex &index : m_selection->selectedIndexes()) {
        if (CVscaObject *o = objectOf(index))
            list.append(o);
    }
    return list;
}

// Groups come first, then 3D objects, then fixtures. The ids are looked up on each call, so the
// result can shrink between two calls.
QList<CVscaObject *> CSceneTreeView::clipboard() const
{
    return sceneTreeLiving(m_copiedGroups) + sceneTreeLiving(m_copiedObjects) + sceneTreeLiving(m_copiedFixtures);
}

// --- mirroring the scene --------------------------------------------------------

QTreeWidgetItem *CSceneTreeView::addTreeItem(CVscaObject *object, bool withChildren, QTreeWidgetItem *parentItem)
{
    // Objects that belong to a fixture get no row, and callers receive null for them.
    if (!m_tree || !object || object->ownerFixture)
        return nullptr;
    CVscaObject *parentObject = object->getParent();
    // A parent without a row is added first, and through the recursion its own ancestors too. It
    // is added without children, as listing them would already create this object's row and the
    // code below would add a second one.
    if (!parentItem && parentObject) {
        parentItem = findTreeItem(parentObject);
        if (!parentItem)
            parentItem = addTreeItem(parentObject, false, nullptr);
    }
    // Does not look for an existing row; callers check with findTreeItem() or remove the old row
    // first. Rows must be CItems, because the search functions cast them without a test.
    auto *item = new CItem(object, m_tree);
    if (parentItem) {
        item->tree = static_cast<CItem *>(parentItem)->tree;
        parentItem->addChild(item);
    } else {
        m_tree->addTopLevelItem(item);
    }
    updateItemAppearance(item);
    // A fixture is a leaf in the tree, so its children are not visited.
    if (withChildren && object->getType() != CVscaObject::Fixture) {
        for (CVscaObject *child : object->getChildren())
            addTreeItem(child, true, item);
    }
    return item;
}

QTreeWidgetItem *CSceneTreeView::findTreeItem(const CVscaObject *object, QTreeWidgetItem *start) const
{
    if (!object || !m_tree)
        return nullptr;
    // Searches below one row: first its direct children, then the one child that is an ancestor of
    // the object. Following the parent chain avoids a walk through the whole tree, but works only
    // while the rows are nested like the objects.
    if (start) {
        for (int i = 0; i < start->childCount(); ++i) {
            auto *child = static_cast<CItem *>(start->child(i));
            if (child->object == object)
                return child;
        }
        for (int i = 0; i < start->childCount(); ++i) {
            auto *child = static_cast<CItem *>(start->child(i));
            if (object->isDescendantOf(child->object))
                return findTreeItem(object, child);
        }
        return nullptr;
    }
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        auto *top = static_cast<CItem *>(m_tree->topLevelItem(i));
        if (top->object == object)
            return top;
        if (object->isDescendantOf(top->object)) {
            if (QTreeWidgetItem *found = findTreeItem(object, top))
                return found;
        }
    }
    return nullptr;
}

// Returns false when the object has no row, for instance because the row of its parent has already
// been removed with everything below it.
bool CSceneTreeView::removeTreeItem(const CVscaObject *object)
{
    QTreeWidgetItem *item = findTreeItem(object);
    if (!item) {
        // A detached object is no longer below its former ancestors: look
        // through every item.
        for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
            if (static_cast<CItem *>(*it)->object == object) {
                item = *it;
                break;
            }
        }
    }
    if (!item)
        return false;
    if (QTreeWidgetItem *parent = item->parent())
        parent->removeChild(item);
    // Deleting an item also deletes the rows below it, so the whole branch disappears.
    delete item;
    return true;
}

void CSceneTreeView::updateItemAppearance(QTreeWidgetItem *treeItem)
{
    auto *item = dynamic_cast<CItem *>(treeItem);
    if (!item || !item->object || sceneTreeAppearanceDepth > 0)
        return;
    ++sceneTreeAppearanceDepth;
    CVscaObject *o = item->object;
    // Puts the full name back over a shortened one that the delegate may have left in the item.
    item->setText(0, o->name);
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
    // Only groups accept dragged rows. Qt reads this flag while the drag moves, before
    // dropSelectionOn makes its own test.
    if (o->getType() == CVscaObject::Group)
        flags |= Qt::ItemIsDropEnabled;
    item->setFlags(flags);
    item->setIcon(0, sceneTreeIcon(sceneTreeGlyphOf(o)));
    --sceneTreeAppearanceDepth;
}

void CSceneTreeView::onNodeEvent(CVscaObject *node, int event)
{
    if (!m_tree || !node)
        return;
    switch (event) {
    case INodeObserver::ChildrenChanged:
    case INodeObserver::Renamed:
        if (QTreeWidgetItem *item = findTreeItem(node))
            updateItemAppearance(item);
        break;
    case INodeObserver::Created:
        // The row may exist already: adding a parent lists its children, and adding a child
        // creates the missing rows of its parents.
        if (!findTreeItem(node))
            addTreeItem(node, true, nullptr);
        break;
    case INodeObserver::Deleted:
        removeTreeItem(node);
        break;
    case INodeObserver::SelectionChanged:
        onSelectionChanged(node);
        break;
    default:
        break;
    }
}

// Brings the row in line with the object and keeps an object and its ancestor from being selected
// together. If a group is selected and then a fixture inside it, the fixture alone remains.
void CSceneTreeView::onSelectionChanged(CVscaObject *node)
{
    QTreeWidgetItem *item = findTreeItem(node);
    if (!item)
        return;
    updateItemAppearance(item);
    if (node->isSelected()) {
        bool related = node->hasSelectedDescendant();
        // Walks up to the top and stops at the first selected ancestor. An ancestor without a row
        // does not count, as the user could not see that it is selected.
        for (CVscaObject *p = node->getParent(); p && !related; p = p->getParent())
            related = p->isSelected() && findTreeItem(p);
        if (related) {
            if (CVscaProject *project = CVscaProject::current())
                project->clearSelection();
            // The selection is empty by now, so the object no longer has a selected relative when
            // this change is reported. Marking the row is left to that second event, hence the
            // return.
            node->setSelected(true, true);
            return;
        }
        m_selection->mirror(m_tree->indexFromItem(item), true);
        m_tree->scrollToItem(item);
    } else {
        m_selection->mirror(m_tree->indexFromItem(item), false);
    }
}

void CSceneTreeView::onProjectEvent(CVscaProject *project, int event)
{
    if (event != IProjectObserver::Current || !m_tree)
        return;
    if (!CVscaProject::current())
        return;
    m_tree->clear();
    // Works on a copy, because the events processed in the loop can change the project's own list.
    const QList<CVscaObject *> all = project->objects;
    for (CVscaObject *o : all) {
        vscaProcessEvents();
        // The project may change while events run.
        if (CVscaProject::current() != project)
            return;
        // Starts from the top-level objects, since addTreeItem brings in their children. The
        // search is needed because a Created event handled during the loop may have added the row
        // already.
        if (!o->getParent() && !findTreeItem(o))
            addTreeItem(o, true, nullptr);
    }
    m_tree->expandAll();
}

// --- actions -------------------------------------------------------------------

void CSceneTreeView::onAddObject()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/Library");
    const QString file = QFileDialog::getOpenFileName(this, sceneTreeTr("Add 3D Object"), folder,
                                                      sceneTreeTr("3D Objects Files (*.dae *.x)"));
    if (file.isEmpty())
        return;
    IVscaHost *host = IVscaHost::instance();
    // Begins after the file dialog, so a cancelled choice leaves no busy state behind. Each
    // beginBusy needs its endBusy, and the host may be null.
    if (host)
        host->beginBusy(sceneTreeTr("Adding object ..."));
    const QModelIndexList indexes = m_selection->selectedIndexes();
    // The new object goes into the first selected row if that is a plain group, otherwise to the
    // top level. The parent of a selected fixture or object is not considered here.
    CVscaObject *first = indexes.isEmpty() ? nullptr : objectOf(indexes.first());
    pushUndoCommand(new AddObjectCommand(file, sceneTreeIsPlainGroup(first) ? first : nullptr));
    if (host)
        host->endBusy();
}

void CSceneTreeView::onAddGroup()
{
    CVscaProject *project = CVscaProject::current();
    if (!project)
        return;
    auto *group = new CVscaObject();
    group->name = sceneTreeTr("New Group");
    // The parent is worked out before the selection is cleared below. A selected plain group
    // receives the new group as a child, an object inside a plain group gets it as a sibling, and
    // anything else leads to the top level.
    const QModelIndexList indexes = m_selection->selectedIndexes();
    CVscaObject *last = indexes.isEmpty() ? nullptr : objectOf(indexes.last());
    CVscaObject *parent = nullptr;
    if (sceneTreeIsPlainGroup(last))
        parent = last;
    else if (last && sceneTreeIsPlainGroup(last->getParent()))
        parent = last->getParent();
    project->clearSelection();
    // Empties the marks and the current row of the view itself, which the overridden select()
    // leaves alone.
    m_selection->QItemSelectionModel::clear();
    pushUndoCommand(new AddObjectCommand(group, parent));
}

void CSceneTreeView::onGroupSelected()
{
    CVscaProject *project = CVscaProject::current();
    if (!project || project->selection.isEmpty())
        return;
    auto *group = new CVscaObject();
    group->name = sceneTreeTr("New Group");
    // The centre and the list of objects must both be read before the selection is cleared further
    // down.
    group->position = project->selectionCenter(true);
    const QModelIndexList indexes = m_selection->selectedIndexes();
    CVscaObject *last = indexes.isEmpty() ? nullptr : objectOf(indexes.last());
    CVscaObject *parent = nullptr;
    // Unlike in onAddGroup, a selected group gives its own parent here. The group is about to move
    // into the new one and cannot contain it at the same time.
    if (sceneTreeIsPlainGroup(last))
        parent = last->getParent();
    else if (last && sceneTreeIsPlainGroup(last->getParent()))
        parent = last->getParent();
    const QList<CVscaObject *> objects = selectedObjects();
    project->clearSelection();
    m_selection->QItemSelectionModel::clear();
    pushUndoCommand(new GroupObjectCommand(objects, group, parent));
}

void CSceneTreeView::onAddFixture()
{
    if (!sceneTreeAddFixtureFactory)
        return;
    QWidget *dialog = sceneTreeAddFixtureFactory(window());
    if (!dialog)
        return;
    // The dialog is modeless, so show() returns at once. This attribute lets it free itself when
    // closed, and nothing here deletes it.
    dialog->setAttribute(Qt::WA_DeleteOnClose, true);
    m_addFixtureDialog = dialog;
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void CSceneTreeView::onImportFixture()
{
    if (CVscaProject *project = CVscaProject::current())
        project->ImportPatch();
}

void CSceneTreeView::onCollapseExpand() {}

void CSceneTreeView::onDeleteNode()
{
    const QList<CVscaObject *> objects = selectedObjects();
    if (objects.isEmpty())
        return;
    QMessageBox box(QMessageBox::Question, sceneTreeTr("Delete"),
                    sceneTreeTr("Would you like to delete the selected object?"), QMessageBox::Yes | QMessageBox::No,
                    this);
    // Pressing Enter without thinking keeps the objects.
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes)
        return;
    pushUndoCommand(new DeleteObjectCommand(objects));
    if (CVscaProject *project = CVscaProject::current())
        project->selection.clear();
}

// Works on exactly one selected row that is a plain group. The order is changed directly on the
// group and not through an undo command.
void CSceneTreeView::sortSelectedGroup(bool (*less)(const CVscaObject *, const CVscaObject *))
{
    const QModelIndexList indexes = m_selection->selectedIndexes();
    if (indexes.size() != 1)
        return;
    CVscaObject *group = objectOf(indexes.first());
    if (!sceneTreeIsPlainGroup(group))
        return;
    group->sortChildren(less);
    // The rows follow the order of getChildren(), so the branch is listed anew. Removal has to
    // come first, because addTreeItem would add a second row beside the old one.
    removeTreeItem(group);
    addTreeItem(group, true, nullptr);
}

void CSceneTreeView::onSortByIndex()
{
    sortSelectedGroup(&lessByIndex);
}

void CSceneTreeView::onSortByAddress()
{
    sortSelectedGroup(&lessByAddress);
}

void CSceneTreeView::onSortByName()
{
    sortSelectedGroup(&lessByName);
}

void CSceneTreeView::onCopyNode()
{
    // Emptied before the selection is looked at, so copying with nothing selected also clears the
    // clipboard.
    m_copiedObjects.clear();
    m_copiedFixtures.clear();
    m_copiedGroups.clear();
    const QList<CVscaObject *> objects = selectedObjects();
    if (objects.isEmpty())
        return;
    // A group is copied as a whole only when it is the single selected row, and an empty one
    // copies nothing. In a larger selection groups are skipped: a group, a motor and a 3D object
    // leave just the 3D object's id.
    if (m_selection->selectedIndexes().size() == 1 && objects.first()->getType() == CVscaObject::Group) {
        if (objects.first()->hasChildren())
            m_copiedGroups.append(objects.first()->objectId());
        return;
    }
    for (CVscaObject *o : objects) {
        if (!o->isSelected())
            continue;
        if (o->getType() == CVscaObject::Object3D)
            m_copiedObjects.append(o->objectId());
        else if (o->getType() == CVscaObject::Fixture)
            m_copiedFixtures.append(o->objectId());
    }
}

void CSceneTreeView::onPasteNode()
{
    CVscaProject *project = CVscaProject::current();
    const QList<CVscaObject *> groups = sceneTreeLiving(m_copiedGroups);
    const QList<CVscaObject *> objects = sceneTreeLiving(m_copiedObjects);
    const QList<CVscaObject *> fixtureObjects = sceneTreeLiving(m_copiedFixtures);
    if (!project || (groups.isEmpty() && objects.isEmpty() && fixtureObjects.isEmpty()))
        return;
    const QModelIndexList indexes = m_selection->selectedIndexes();
    // The target is the last selected row or its nearest ancestor of type Group, and null means
    // the top level. It is found before clearSelection() empties the selection.
    CVscaObject *target = indexes.isEmpty() ? nullptr : objectOf(indexes.last());
    while (target && target->getType() != CVscaObject::Group)
        target = target->getParent();
    IVscaHost *host = IVscaHost::instance();
    if (host)
        host->beginBusy(sceneTreeTr("Paste object(s) ..."));
    // Joins up to three commands into one undo step, so a single undo takes back the whole paste.
    beginUndoMacro(QStringLiteral("Paste object(s)"));
    project->clearSelection();
    if (!groups.isEmpty())
        pushUndoCommand(new AddFolderObjectCommand(groups, target));
    if (!objects.isEmpty()) {
        auto *command = new AddObjectCommand(objects, target);
        pushUndoCommand(command);
        // The command is asked for its objects after the push, so it must still exist then.
        // Selecting them makes the pasted objects the new selection; pasted groups are not
        // selected here.
        for (CVscaObject *o : command->addedObjects())
            o->setSelected(true, true);
    }
    if (!fixtureObjects.isEmpty()) {
        QList<CVscaFixture *> fixtures;
        // The cast holds because onCopyNode puts only objects of type Fixture into this list.
        for (CVscaObject *o : fixtureObjects)
            fixtures.append(static_cast<CVscaFixture *>(o));
        auto *command = new AddFixtureObjectCommand(fixtures, target);
        pushUndoCommand(command);
        for (CVscaFixture *f : command->createdFixtures())
            f->setSelected(true, true);
    }
    endUndoMacro();
    if (host)
        host->endBusy();
}

void CSceneTreeView::onLibraryProperties()
{
    const QModelIndexList indexes = m_selection->selectedIndexes();
    CVscaObject *first = indexes.isEmpty() ? nullptr : objectOf(indexes.first());
    if (!first || first->getType() != CVscaObject::Fixture || !sceneTreeProfileSettings)
        return;
    auto *fixture = static_cast<CVscaFixture *>(first);
    // Taken before the dialog opens, because afterwards the pointer may no longer be valid and can
    // only be compared, not read.
    const quint64 id = fixture->objectId();
    if (!sceneTreeProfileSettings(fixture, this))
        return;
    // The dialog ran an event loop: the fixture may be gone.
    if (CVscaObject::objectById(id) != fixture)
        return;
    if (CVscaProject *project = CVscaProject::current())
        project->UpdateFixturesFXLData(fixture->getFXLFixture());
    // The selection itself has not changed. The event is sent again so that observers read the
    // fixture anew with its updated profile; in this panel it refreshes the row.
    INodeObserver::notifyAll(fixture, INodeObserver::SelectionChanged);
}

void CSceneTreeView::onLibraryReload()
{
    // Held until the function returns, so the reload, the update of the project and the
    // notification all happen under it.
    CUpdateLocker locker;
    const QModelIndexList indexes = m_selection->selectedIndexes();
    CVscaObject *first = indexes.isEmpty() ? nullptr : objectOf(indexes.first());
    if (!first || first->getType() != CVscaObject::Fixture)
        return;
    auto *fixture = static_cast<CVscaFixture *>(first);
    CFXLFixture *profile = fixture->getFXLFixture();
    if (!profile)
        return;
    // The profile is reloaded before the project is told, so that the update works with the new
    // data.
    profile->reload();
    if (CVscaProject *project = CVscaProject::current())
        project->UpdateFixturesFXLData(profile);
    INodeObserver::notifyAll(fixture, INodeObserver::SelectionChanged);
}

// The caller owns the returned menu. The actions belong to the panel and survive the menu's
// deletion, and their state is set from the selection at the moment of the call.
QMenu *CSceneTreeView::buildContextMenu()
{
    auto *menu = new QMenu(m_tree);
    menu->addAction(m_addObject);
    menu->addAction(m_addGroup);
    menu->addAction(m_groupSelected);
    menu->addAction(m_delete);
    QMenu *sort = menu->addMenu(sceneTreeTr("Sort by"));
    sort->addAction(m_sortIndex);
    sort->addAction(m_sortAddress);
    sort->addAction(m_sortName);
    menu->addSeparator();
    menu->addAction(m_copy);
    menu->addAction(m_paste);
    menu->addSeparator();
    menu->addAction(m_librarySettings);
    menu->addAction(m_libraryReload);
    const QModelIndexList indexes = m_selection->selectedIndexes();
    const bool any = !indexes.isEmpty();
    m_delete->setEnabled(any);
    m_copy->setEnabled(any);
    // Looks the ids up again, so Paste is disabled once all copied objects have left the scene.
    m_paste->setEnabled(!clipboard().isEmpty());
    // The profile entries act on the first selected object's profile: only
    // a fixture has one (a group of a profile's fixtures is a plain group).
    CVscaObject *first = any ? objectOf(indexes.first()) : nullptr;
    const bool onFixture = first && first->getType() == CVscaObject::Fixture;
    m_librarySettings->setEnabled(onFixture && bool(sceneTreeProfileSettings));
    m_libraryReload->setEnabled(onFixture);
    return menu;
}

void CSceneTreeView::onShowContextMenu(const QPoint &point)
{
    QMenu *menu = buildContextMenu();
    // The point is relative to the viewport and not to the tree widget, as Qt reports it for
    // scroll areas. exec() returns after the menu has closed, so it can be deleted right away.
    menu->exec(m_tree->viewport()->mapToGlobal(point));
    delete menu;
}

// Selects the object with false as second argument, where select() passes true. The constructor
// turns off expanding on double click, so the branch keeps its state.
void CSceneTreeView::slot_doubleClick(QTreeWidgetItem *item, int)
{
    auto *it = dynamic_cast<CItem *>(item);
    if (it && it->object)
        it->object->setSelected(true, false);
}
