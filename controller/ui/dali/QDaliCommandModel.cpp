/*
 * Gives each cell its font and alignment on demand from the view's current selection, so a
 * selection change needs only a repaint; the other roles come from the items themselves.
 */
#include "QDaliCommandModel.h"

#include "StyleLookup.h"

#include <QItemSelectionModel>
#include <QTableView>

QDaliCommandModel::QDaliCommandModel(QTableView *view)
    : QStandardItemModel(0, 2, view)
    , m_view(view)
{
}

QVariant QDaliCommandModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::FontRole) {
        // A view may have no selection model yet, in which case the cell counts as unselected.
        const bool selected = m_view && m_view->selectionModel() && m_view->selectionModel()->isSelected(index);
        return selected ? StyleLookup::semiBoldFont() : StyleLookup::regularFont();
    }
    if (role == Qt::TextAlignmentRole)
        return index.column() == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    return QStandardItemModel::data(index, role);
}
