#pragma once

#include <QSet>
#include <QStandardItemModel>
#include <QStringList>

// The base of the routing tables' models: fixed columns with their headers;
// the rows of the selected universes are shown semi-bold.
class QRoutingItemModel : public QStandardItemModel
{
    Q_OBJECT
public:
    QRoutingItemModel(const QStringList &headers, QObject *parent);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    void setSelectedRows(const QSet<int> &rows) { m_selected = rows; }

private:
    QSet<int> m_selected;
};
