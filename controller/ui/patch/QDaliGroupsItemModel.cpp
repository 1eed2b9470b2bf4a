/*
 * Lists the project's DALI groups and carries a new row order back into the project. Rows hold
 * pointers to the group or gear they show, so they are matched to project objects without
 * comparing names. For a move, the current order is saved first and then handed to an undo command
 * together with the moved rows.
 */
#include "QDaliGroupsItemModel.h"

#include "CDaliGroup.h"
#include "CTrovaPro2Project.h"
#include "CDaliFixture.h"
#include "CFixtureAddr.h"
#include "CFXLFixture.h"
#include "FixtureListRows.h"
#include "KvlUndoStack.h"
#include "MoveDaliGroupItemCommand.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

namespace {
CTrovaPro2Project *daliGroupsModelShow()
{
    // Null both without a current show and for a show of another class, so callers need one test.
    return dynamic_cast<CTrovaPro2Project *>(CShow::currentShow());
}
} // namespace

QDaliGroupsItemModel::QDaliGroupsItemModel(QObject *parent)
    : QCustomItemModel(parent, 2)
{
    setHorizontalHeaderLabels({QtKvlWord::tr(QStringLiteral("Name")), QtKvlWord::tr(QStringLiteral("Library"))});
}

void QDaliGroupsItemModel::append(const QList<CDaliGroup *> &list)
{
    for (CDaliGroup *group : list) {
        if (!group)
            continue;
        auto *object = new QStandardItem(group->getName());
        FixtureListRows::setObject(object, group);
        for (CDaliFixture *gear : group->getMembers()) {
            if (!gear)
                continue;
            auto *label = new QStandardItem(gear->buildDisplayName());
            FixtureListRows::setObject(label, gear);
            auto *library =
                new QStandardItem(gear->getFXLFixture() ? gear->getFXLFixture()->getFileKey() : QString());
            object->appendRow(
                QList<QStandardItem *>{label, library, new QStandardItem(gear->getAddress()->toString())});
        }
        appendRow(object);
    }
}

QStringList QDaliGroupsItemModel::mimeTypes() const
{
    return {QLatin1String(mimeKey())};
}

bool QDaliGroupsItemModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int,
                                      const QModelIndex &)
{
    return dropRows(data, action, row);
}

Qt::DropActions QDaliGroupsItemModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

Qt::ItemFlags QDaliGroupsItemModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    // Only a group's name can be edited; gear rows have a valid parent and fail this test.
    if (!index.parent().isValid() && index.column() == 0)
        flags |= Qt::ItemIsEditable;
    return flags;
}

void QDaliGroupsItemModel::applyRowOrder(QAbstractItemModel *model)
{
    CTrovaPro2Project *show = daliGroupsModelShow();
    if (!show || !model)
        return;
    QTimerLocker locker(QStringLiteral("QDaliGroupsItemModel::applyRowOrder"));
    const QList<CDaliGroup *> listed = show->getDaliGroups();
    // Going from the last position down keeps the remaining indexes valid. The same pointers are
    // added again below, so removal must leave the groups alive.
    for (int i = listed.size() - 1; i >= 0; --i)
        show->removeDaliGroupAt(i);
    // With project order A, B, C and a model showing C, A, this loop adds C at 0 and A at 1; the
    // pass after it appends B.
    for (int i = 0; i < model->rowCount(); ++i) {
        auto *item = static_cast<CDaliGroup *>(model->index(i, 0).data(Qt::UserRole).value<void *>());
        // The pointer is looked up in the former project list before use, so a row whose group is
        // not in it is skipped.
        if (item && listed.contains(item))
            show->addDaliGroup(item, i);
    }
    // Whatever the model did not show keeps its place at the end.
    for (CDaliGroup *item : listed) {
        if (!show->getDaliGroups().contains(item))
            show->addDaliGroup(item, -1);
    }
}

// Has to run before the project's list changes, since pushMove passes this copy on as the old
// order.
void QDaliGroupsItemModel::rememberOrder()
{
    CTrovaPro2Project *show = daliGroupsModelShow();
    m_oldOrder = show ? show->getDaliGroups() : QList<CDaliGroup *>();
}

void QDaliGroupsItemModel::pushMove(const QList<int> &rows, int target)
{
    CTrovaPro2Project *show = daliGroupsModelShow();
    if (!show)
        return;
    pushUndoCommand(new MoveDaliGroupItemCommand(m_oldOrder, rows, target, nullptr, undoReceiver()));
}

int QDaliGroupsItemModel::showListSize() const
{
    CTrovaPro2Project *show = daliGroupsModelShow();
    return show ? show->getDaliGroups().size() : 0;
}
