#pragma once

#include "QCustomItemModel.h"

#include <QList>

class CMappingItem;

// The Mappings list: one row per pixel-mapping item, ticked when locked.
// Its drop handling reorders the show's mapping items.
class QMappingsItemModel : public QCustomItemModel
{
public:
    explicit QMappingsItemModel(QObject *parent = nullptr);

    void appendMappings(const QList<CMappingItem *> &mappings);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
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
    QList<CMappingItem *> m_oldOrder;
};
