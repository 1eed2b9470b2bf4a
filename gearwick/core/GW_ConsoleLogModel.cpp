/*
 * Stores the console lines and announces each change as row operations, so attached views follow
 * without a reset. The begin and end calls must enclose the change to the list they describe.
 */
#include "GW_ConsoleLogModel.h"

GW_ConsoleLogModel::GW_ConsoleLogModel(QObject *parent) : QAbstractListModel(parent)
{
}

int GW_ConsoleLogModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant GW_ConsoleLogModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_lines.size())
        return QVariant();
    if (role == LineRole || role == Qt::DisplayRole)
        return m_lines.at(index.row());
    return QVariant();
}

QHash<int, QByteArray> GW_ConsoleLogModel::roleNames() const
{
    return {{LineRole, "line"}};
}

void GW_ConsoleLogModel::append(const QString &line)
{
    if (m_lines.size() >= lineLimit) {
        // At 10000 lines drop is 1: row 0 goes and the new line becomes row 9999.
        const int drop = int(m_lines.size()) - lineLimit + 1;
        beginRemoveRows(QModelIndex(), 0, drop - 1);
        m_lines.remove(0, drop);
        endRemoveRows();
    }
    const int row = int(m_lines.size());
    beginInsertRows(QModelIndex(), row, row);
    m_lines.append(line);
    endInsertRows();
    emit countChanged();
}

void GW_ConsoleLogModel::clear()
{
    // An empty list has no row to remove; the range below would run from 0 to -1.
    if (m_lines.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, int(m_lines.size()) - 1);
    m_lines.clear();
    endRemoveRows();
    emit countChanged();
}
