/*
 * Lists unpatched items of one kind and serves as the source of their drags. The type given at
 * construction picks the model, the selection mode and the MIME key. Rows carry their object as a
 * pointer in column 0, from which both the selection getters and the rename handler work. A drag
 * carries only a key and a token payload, so the selection has to last until the drop target has
 * read it. Edits to DMX rows become undo commands.
 */
#include "QControlUnpatchFixtureList.h"

#include "CFXLFixture.h"
#include "CFixture.h"
#include "ChangeFixtureParamCommand.h"
#include "FixtureListRows.h"
#include "KvlUndoStack.h"
#include "PatchStyle.h"
#include "QUnpatchDaliGroupListItemModel.h"
#include "QUnpatchDaliListItemModel.h"
#include "QUnpatchDmxListItemModel.h"
#include "QUnpatchSPIListItemModel.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QScrollBar>

#include <algorithm>

// A type outside 0 to 3 is clamped, so 7 gives the LED-pixel list and -1 the DMX list.
QControlUnpatchFixtureList::QControlUnpatchFixtureList(int type, QWidget *parent)
    : QTreeView(parent)
    , m_type(qBound(0, type, 3))
    , m_model(nullptr)
{
    setAnimated(false);
    setAlternatingRowColors(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(m_type == DaliGears || m_type == DaliGroups ? QAbstractItemView::SingleSelection
                                                                 : QAbstractItemView::ExtendedSelection);
    setUniformRowHeights(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    switch (m_type) {
    case DmxFixtures:
        m_model = new QUnpatchDmxListItemModel(this);
        break;
    case DaliGears:
        m_model = new QUnpatchDaliListItemModel(this);
        break;
    case DaliGroups:
        m_model = new QUnpatchDaliGroupListItemModel(this);
        break;
    default:
        m_model = new QUnpatchSPIListItemModel(this);
        break;
    }
    setModel(m_model);
    // The header has sections only once the model is set, so the sizing follows setModel.
    header()->resizeSection(0, PatchStyle::scaled(100));
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(QHeaderView::Fixed);
    setRootIsDecorated(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Item changes lead to undo commands in the DMX list only; the other kinds never reach
    // onBuilderItemChanged through this connection.
    if (m_type == DmxFixtures)
        connect(m_model, &QStandardItemModel::itemChanged, this, &QControlUnpatchFixtureList::onBuilderItemChanged);
}

QString QControlUnpatchFixtureList::mimeKey() const
{
    return m_type == DaliGroups ? QStringLiteral("UnPatchedGroup") : QStringLiteral("UnPatchedFixture");
}

QList<void *> QControlUnpatchFixtureList::selectedObjects() const
{
    QList<void *> objects;
    if (!selectionModel())
        return objects;
    QModelIndexList rows = selectionModel()->selectedRows(0);
    // The selection model does not promise row order: rows picked as 5, 2, 3 are returned as 2, 3,
    // 5.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    for (const QModelIndex &index : rows) {
        if (void *object = index.data(Qt::UserRole).value<void *>())
            objects.append(object);
    }
    return objects;
}

QList<CFixture *> QControlUnpatchFixtureList::selectedFixtures() const
{
    QList<CFixture *> fixtures;
    // Group rows do not hold fixtures, so the cast below must not see them; a group list gives an
    // empty result.
    if (m_type == DaliGroups)
        return fixtures;
    for (void *object : selectedObjects())
        fixtures.append(static_cast<CFixture *>(object));
    return fixtures;
}

void QControlUnpatchFixtureList::appendFixture(CFixture *fixture, const QPixmap &dot)
{
    if (!fixture)
        return;
    auto *name = new QStandardItem(fixture->buildDisplayName());
    FixtureListRows::setObject(name, fixture);
    if (!dot.isNull())
        name->setData(dot, Qt::DecorationRole);
    name->setDragEnabled(true);
    name->setEditable(false);
    auto *library = new QStandardItem;
    library->setData(fixture->getFXLFixture() ? fixture->getFXLFixture()->getFileKey() : QString(), Qt::EditRole);
    // The items join the model last. Until then they belong to no model, so filling them emits no
    // itemChanged and starts no rename command.
    m_model->appendRow({name, library});
}

void QControlUnpatchFixtureList::setUndoReceivers(QObject *planView, QObject *propertiesView)
{
    m_planView = planView;
    m_propertiesView = propertiesView;
}

void QControlUnpatchFixtureList::onBuilderItemChanged(QStandardItem *item)
{
    if (!item)
        return;
    // The changed item may be in another column, but the fixture pointer is kept in column 0 of
    // its row.
    QStandardItem *first = m_model->item(item->row(), 0);
    auto *fixture = static_cast<CFixture *>(FixtureListRows::objectOf(first));
    if (!fixture)
        return;
    const bool state = item->data(Qt::CheckStateRole).toBool();
    const QString text = FixtureListRows::nameFromLabel(item->text());
    CFixtureParams params = fixture->getParams();
    // An empty label keeps the fixture's current name, while the check state is still taken over.
    if (!text.isEmpty())
        params.name = text;
    params.listChecked = state;
    // itemChanged also fires for changes of other roles, such as the icon; without a new name or
    // check state no command is made.
    if (params.name == fixture->getName() && state == fixture->isListChecked())
        return;
    auto *command = new ChangeFixtureParamCommand(QList<CFixture *>{fixture}, QList<CFixtureParams>{params}, nullptr,
                                                  m_planView);
    // The plan view goes in through the constructor, the properties view through this connection,
    // made before the command is handed over. The latter is skipped if that view is unset or
    // already destroyed.
    if (m_propertiesView)
        connectUpdateView(command, m_propertiesView);
    pushUndoCommand(command);
}

void QControlUnpatchFixtureList::startDrag(Qt::DropActions)
{
    // The payload names the selection model, as every list of this program
    // writes it; receivers read the selection from this list itself.
    QItemSelectionModel *selection = selectionModel();
    // Copies the bytes of the pointer itself, 8 on a 64-bit build, not the object behind it, so
    // they mean nothing outside this process.
    QByteArray payload(reinterpret_cast<const char *>(&selection), sizeof(selection));
    auto *data = new QMimeData;
    data->setData(mimeKey(), payload);
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    // Blocks until the drag ends. Unlike the base class's startDrag, nothing is removed from the
    // model after a move.
    drag->exec(Qt::MoveAction);
}

void QControlUnpatchFixtureList::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    // The group list takes both keys, the other lists only the fixture key: a group dragged over
    // the DMX list is ignored.
    if ((m_type == DaliGroups && data->hasFormat(QStringLiteral("UnPatchedGroup")))
        || data->hasFormat(QStringLiteral("UnPatchedFixture")))
        event->accept();
    else
        event->ignore();
}

void QControlUnpatchFixtureList::dragMoveEvent(QDragMoveEvent *event)
{
    // Accepts every position, where the base class would ask the model about the row under the
    // mouse.
    event->accept();
}

void QControlUnpatchFixtureList::dropEvent(QDropEvent *event)
{
    // A drop on the list itself changes nothing.
    event->ignore();
}

void QControlUnpatchFixtureList::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    // Clearing emits a change of its own, with nothing selected either.
    if (selected.isEmpty() && selectionModel() && selectionModel()->hasSelection())
        clearSelection();
    QTreeView::selectionChanged(selected, deselected);
}
