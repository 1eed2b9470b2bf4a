/*
 * Answers the font role from the set of selected rows instead of from the items; setSelectedRows
 * emits no signal, so its caller must repaint the view.
 */
#include "QRoutingItemModel.h"

#include "StyleLookup.h"

QRoutingItemModel::QRoutingItemModel(const QStringList &headers, QObject *parent)
    : QStandardItemModel(0, headers.size(), parent)
{
    setHorizontalHeaderLabels(headers);
}

QVariant QRoutingItemModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::FontRole && index.isValid())
        return m_selected.contains(index.row()) ? StyleLookup::semiBoldFont() : StyleLookup::regularFont();
    return QStandardItemModel::data(index, role);
}
