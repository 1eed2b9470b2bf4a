/*
 * Labels the four columns of the variable table and chooses the font and alignment of its cells.
 * Text and icons come from the items its owner appends, and the roles not handled here fall
 * through to QStandardItemModel.
 */
#include "QKvlVariableModel.h"

#include "QtKvlWord.h"

#include <QItemSelectionModel>
#include <QTableView>

QKvlVariableModel::QKvlVariableModel(QTableView *view)
    : QStandardItemModel(0, 4, view)
    , m_view(view)
{
    setHorizontalHeaderLabels({QString(), QtKvlWord::tr(QStringLiteral("Expression")),
                               QtKvlWord::tr(QStringLiteral("Cache")), QtKvlWord::tr(QStringLiteral("Storage"))});
}

QVariant QKvlVariableModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::FontRole && (index.column() == 0 || index.column() == 1)) {
        QFont font = m_view ? m_view->font() : QFont();
        // Selection is read from the view on each call, so the view must repaint when it changes;
        // a view without a selection model counts as unselected.
        const bool selected = m_view && m_view->selectionModel() && m_view->selectionModel()->isSelected(index);
        font.setWeight(selected ? QFont::DemiBold : QFont::Normal);
        return font;
    }
    if (role == Qt::TextAlignmentRole) {
        if (index.column() == 0)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return int(Qt::AlignCenter);
    }
    return QStandardItemModel::data(index, role);
}
