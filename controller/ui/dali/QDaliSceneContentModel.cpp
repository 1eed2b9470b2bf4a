/*
 * Supplies the fonts and alignment for a four-column block list by asking the view's selection
 * model, and leaves the other roles to the stored items.
 */
#include "QDaliSceneContentModel.h"

#include "QtKvlWord.h"
#include "StyleLookup.h"

#include <QItemSelectionModel>
#include <QTableView>

QDaliSceneContentModel::QDaliSceneContentModel(QTableView *view)
    : QStandardItemModel(0, 4, view)
    , m_view(view)
{
    const QStringList headers{QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Target"),
                              QStringLiteral("Description")};
    for (int c = 0; c < headers.size(); ++c)
        setHeaderData(c, Qt::Horizontal, QtKvlWord::tr(headers.at(c)), Qt::EditRole);
}

QVariant QDaliSceneContentModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::FontRole) {
        const bool selected = m_view && m_view->selectionModel()
                              && m_view->selectionModel()->isSelected(index);
        // Selected cells in columns 1 and 3 use whatever font their item holds, so the semi-bold
        // font is given to columns 0 and 2 alone. Unselected cells get the regular font in each
        // column.
        if (selected && (index.column() == 1 || index.column() == 3))
            return QStandardItemModel::data(index, role);
        return selected ? StyleLookup::semiBoldFont() : StyleLookup::regularFont();
    }
    if (role == Qt::TextAlignmentRole)
        return index.column() < 4 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    return QStandardItemModel::data(index, role);
}
