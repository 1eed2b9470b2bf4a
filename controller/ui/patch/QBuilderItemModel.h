#pragma once

#include "QCustomItemModel.h"

#include <QList>

class CFixture;

// The Lights list: one row per fixture, "#007.Name", profile and address.
class QBuilderItemModel : public QCustomItemModel
{
public:
    explicit QBuilderItemModel(QObject *parent = nullptr);

    // Appends the rows of the fixtures, in list order.
    void appendFixtures(const QList<CFixture *> &fixtures);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
};
