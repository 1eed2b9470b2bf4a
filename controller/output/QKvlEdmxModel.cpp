#include "QKvlEdmxModel.h"

#include "QtKvlWord.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QWidget>

QKvlEdmxModel::QKvlEdmxModel(QObject *parent) : QStandardItemModel(0, 3, parent)
{
    setHorizontalHeaderLabels({QtKvlWord::tr(QStringLiteral("Name")), QtKvlWord::tr(QStringLiteral("Address")),
                               QtKvlWord::tr(QStringLiteral("Target index"))});
}

void QKvlEdmxModel::resetTicks()
{
    m_ticks.fill(0, rowCount());
}

bool QKvlEdmxModel::isTicked(int row) const
{
    return row >= 0 && row < m_ticks.size() && m_ticks.at(row) != 0;
}

QVariant QKvlEdmxModel::data(const QModelIndex &index, int role) const
{
    switch (role) {
    case Qt::FontRole: {
        // The view's font is the style's (its style sheet sets it).
        const auto *view = qobject_cast<const QWidget *>(QObject::parent());
        return view ? view->font() : QApplication::font();
    }
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    case Qt::CheckStateRole:
        if (index.column() == 0)
            return isTicked(index.row()) ? Qt::Checked : Qt::Unchecked;
        break;
    default:
        break;
    }
    return QStandardItemModel::data(index, role);
}

bool QKvlEdmxModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role == Qt::CheckStateRole && index.isValid() && index.column() == 0) {
        const int row = index.row();
        if (row >= m_ticks.size())
            m_ticks.resize(rowCount());
        m_ticks[row] = value.toInt() == Qt::Checked ? 1 : 0;
        {
            // One change signal per tick, whether the item's value changed or not.
            const QSignalBlocker blocker(this);
            QStandardItemModel::setData(index, value, role);
        }
        emit dataChanged(index, index, {role});
        return true;
    }
    return QStandardItemModel::setData(index, value, role) && index.isValid();
}

Qt::ItemFlags QKvlEdmxModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == 0)
        return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
    return Qt::ItemIsEnabled;
}
