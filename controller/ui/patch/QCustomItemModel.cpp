/*
 * Gives list models a shared way to reorder rows by drag and drop. dropRows runs the sequence and
 * calls virtual hooks for the parts that depend on the list; the hooks do nothing here, so a model
 * without reordering can leave them alone.
 */
#include "QCustomItemModel.h"

#include "QCustomSortFilterProxyModel.h"

#include <QDataStream>
#include <QHeaderView>
#include <QMimeData>
#include <QTreeView>

QCustomItemModel::QCustomItemModel(QObject *parent, int columns)
    : QStandardItemModel(0, columns, parent)
{
}

void QCustomItemModel::applyRowOrder(QAbstractItemModel *)
{
}

QByteArray QCustomItemModel::encodeRows(const QList<int> &rows)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    for (int row : rows)
        stream << qint32(row);
    return data;
}

QList<int> QCustomItemModel::decodeRows(const QByteArray &data, int limit)
{
    QList<int> rows;
    QDataStream stream(data);
    // A cut-off last number is dropped: 10 bytes give two rows, and the 2 bytes left over end the
    // loop.
    while (!stream.atEnd() && rows.size() < limit) {
        qint32 row = 0;
        stream >> row;
        if (stream.status() != QDataStream::Ok)
            break;
        rows.append(row);
    }
    return rows;
}

void QCustomItemModel::rememberOrder()
{
}

void QCustomItemModel::pushMove(const QList<int> &, int)
{
}

int QCustomItemModel::showListSize() const
{
    return 0;
}

bool QCustomItemModel::dropRows(const QMimeData *data, Qt::DropAction action, int target)
{
    if (!data || action != Qt::MoveAction || !data->hasFormat(QLatin1String(mimeKey())))
        return false;
    // The order matters: the old order is noted before the list is rewritten, and the list is
    // rewritten while the proxy is still sorted as the user sees it.
    rememberOrder();
    if (m_proxy) {
        applyProxyRowOrder(m_proxy);
        m_proxy->sort(-1);
        if (QTreeView *view = m_proxy->view())
            view->header()->setSortIndicator(-1, Qt::AscendingOrder);
    }
    const int size = showListSize();
    const QList<int> rows = decodeRows(data->data(QLatin1String(mimeKey())), size + 1);
    // The target may equal the size, meaning the end: with 4 entries, 9 becomes 4.
    pushMove(rows, qBound(0, target, size));
    return true;
}

void applyProxyRowOrder(QCustomSortFilterProxyModel *proxy)
{
    if (auto *model = proxy ? dynamic_cast<QCustomItemModel *>(proxy->sourceModel()) : nullptr)
        model->applyRowOrder(proxy);
}
