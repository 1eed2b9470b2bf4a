/*
 * Fills a two-column list with one row per canvas frame, the check box and the frame object in
 * column 0 and the displayed name in column 1.
 */
#include "QCanvasItemModel.h"

#include "C2DFrameItem.h"
#include "FixtureListRows.h"
#include "QtKvlWord.h"

QCanvasItemModel::QCanvasItemModel(QObject *parent)
    : QCustomItemModel(parent, 2)
{
    setHorizontalHeaderLabels({QtKvlWord::tr(QStringLiteral("#")), QtKvlWord::tr(QStringLiteral("Name"))});
}

void QCanvasItemModel::appendFrames(const QList<C2DFrameItem *> &frames)
{
    for (C2DFrameItem *frame : frames) {
        if (!frame)
            continue;
        auto *object = new QStandardItem;
        object->setCheckable(true);
        object->setCheckState(Qt::Unchecked);
        FixtureListRows::setObject(object, frame);
        // The item holds its own text, so a later change of the frame's name does not reach the
        // row by itself.
        appendRow({object, new QStandardItem(frame->displayedName())});
    }
}

Qt::ItemFlags QCanvasItemModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    // Only names of top-level rows can be edited; child rows can still be selected and checked.
    if (!index.parent().isValid() && index.column() == 1)
        flags |= Qt::ItemIsEditable;
    return flags;
}
