#pragma once

#include <QStandardItemModel>

class QCustomSortFilterProxyModel;

// Base of the fixture list's models: knows the proxy that shows it, can
// write the order of its rows back to the show's list, and hands the
// commands its drops make to a receiver view.
class QCustomItemModel : public QStandardItemModel
{
public:
    QCustomItemModel(QObject *parent, int columns);

    QCustomSortFilterProxyModel *proxy() const { return m_proxy; }
    void setProxy(QCustomSortFilterProxyModel *proxy) { m_proxy = proxy; }
    // The view whose OnUpdateView the reorder commands call.
    QObject *undoReceiver() const { return m_receiver; }
    void setUndoReceiver(QObject *receiver) { m_receiver = receiver; }

    // Rebuilds the show's list in the order of the given model's top-level
    // rows; nothing in this base.
    virtual void applyRowOrder(QAbstractItemModel *model);

    // The drag payload of the list: one signed 32-bit big-endian row each.
    static const char *mimeKey() { return "drop_encoded_data"; }
    static QByteArray encodeRows(const QList<int> &rows);
    // At most limit rows are read.
    static QList<int> decodeRows(const QByteArray &data, int limit);

protected:
    // The drop handling of the drop-capable lists: the show's list takes the
    // order the user sees, the proxy goes back to model order, and the move
    // becomes a command (pushMove) from the order noted by rememberOrder.
    bool dropRows(const QMimeData *data, Qt::DropAction action, int target);
    virtual void rememberOrder();
    virtual void pushMove(const QList<int> &rows, int target);
    virtual int showListSize() const;

private:
    QCustomSortFilterProxyModel *m_proxy = nullptr;
    QObject *m_receiver = nullptr;
};

// Calls applyRowOrder of the proxy's source model with the proxy.
void applyProxyRowOrder(QCustomSortFilterProxyModel *proxy);
