#pragma once

#include "QCustomItemModel.h"

#include <QList>

class CDaliGroup;

// The DALI groups list: one row per group with its gears as child rows;
// its drop handling reorders the project's groups.
class QDaliGroupsItemModel : public QCustomItemModel
{
public:
    explicit QDaliGroupsItemModel(QObject *parent = nullptr);

    void append(const QList<CDaliGroup *> &list);

    QStringList mimeTypes() const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    Qt::DropActions supportedDropActions() const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void applyRowOrder(QAbstractItemModel *model) override;

protected:
    void rememberOrder() override;
    void pushMove(const QList<int> &rows, int target) override;
    int showListSize() const override;

private:
    QList<CDaliGroup *> m_oldOrder;
};
