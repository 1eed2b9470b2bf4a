/*
 * Fills the Mappings list and turns a drag within it into a new order of the current show's
 * mapping items. Each row keeps its item's pointer under Qt::UserRole of column 0, and
 * applyRowOrder reads those pointers back to rebuild the show's list. For a drop, rememberOrder
 * has to store the old order before pushMove hands it to the undo command.
 */
#include "QMappingsItemModel.h"

#include "CMappingItem.h"
#include "CShowWithScene.h"
#include "FixtureListRows.h"
#include "KvlUndoStack.h"
#include "MoveMappingItemCommand.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

namespace {
CShowWithScene *mappingsModelShow()
{
    return dynamic_cast<CShowWithScene *>(CShow::currentShow());
}
} // namespace

QMappingsItemModel::QMappingsItemModel(QObject *parent)
    : QCustomItemModel(parent, 2)
{
    setHorizontalHeaderLabels({QtKvlWord::tr(QStringLiteral("#")), QtKvlWord::tr(QStringLiteral("Name"))});
}

void QMappingsItemModel::appendMappings(const QList<CMappingItem *> &mappings)
{
    for (CMappingItem *mapping : mappings) {
        // Null entries get no row, so a row number can be lower than the position in the list
        // passed in.
        if (!mapping)
            continue;
        auto *object = new QStandardItem;
        object->setCheckable(true);
        object->setCheckState(mapping->isLocked() ? Qt::Checked : Qt::Unchecked);
        FixtureListRows::setObject(object, mapping);
        appendRow({object, new QStandardItem(mapping->getName())});
    }
}

QVariant QMappingsItemModel::data(const QModelIndex &index, int role) const
{
    // The tick column answers only for its check state and the object pointer; other roles, text
    // included, come back empty.
    if (index.column() == 0 && role != Qt::CheckStateRole && role != Qt::UserRole)
        return QVariant();
    return QCustomItemModel::data(index, role);
}

QStringList QMappingsItemModel::mimeTypes() const
{
    return {QLatin1String(mimeKey())};
}

bool QMappingsItemModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int,
                                      const QModelIndex &)
{
    return dropRows(data, action, row);
}

Qt::DropActions QMappingsItemModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

Qt::ItemFlags QMappingsItemModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    if (!index.parent().isValid() && index.column() == 1)
        flags |= Qt::ItemIsEditable;
    return flags;
}

void QMappingsItemModel::applyRowOrder(QAbstractItemModel *model)
{
    CShowWithScene *show = mappingsModelShow();
    if (!show || !model)
        return;
    QTimerLocker locker(QStringLiteral("QMappingsItemModel::applyRowOrder"));
    // A copy taken before the removals: it says which items belong to the show and finds those the
    // model lacks. With A, B, C, D in the show and rows C, A, B, the inserts give C, A, B and the
    // last loop adds D.
    const QList<CMappingItem *> listed = show->getMappingItems();
    for (int i = listed.size() - 1; i >= 0; --i)
        show->removeMapping(listed.at(i));
    for (int i = 0; i < model->rowCount(); ++i) {
        auto *item = static_cast<CMappingItem *>(model->index(i, 0).data(Qt::UserRole).value<void *>());
        if (item && listed.contains(item))
            show->insertMapping(i, item);
    }
    // Whatever the model did not show keeps its place at the end.
    for (CMappingItem *item : listed) {
        if (!show->getMappingItems().contains(item))
            show->addMapping(item);
    }
}

void QMappingsItemModel::rememberOrder()
{
    CShowWithScene *show = mappingsModelShow();
    // Without a show the remembered order is emptied, so none is left from an earlier one.
    m_oldOrder = show ? show->getMappingItems() : QList<CMappingItem *>();
}

void QMappingsItemModel::pushMove(const QList<int> &rows, int target)
{
    CShowWithScene *show = mappingsModelShow();
    if (!show)
        return;
    pushUndoCommand(new MoveMappingItemCommand(m_oldOrder, rows, target, nullptr, undoReceiver()));
}

int QMappingsItemModel::showListSize() const
{
    CShowWithScene *show = mappingsModelShow();
    return show ? show->getMappingItems().size() : 0;
}
