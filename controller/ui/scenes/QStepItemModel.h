#pragma once

#include "CStep.h"

#include <QStandardItemModel>

// The step table's model: step number, fade time and wait time, every cell
// centred. The time cells hold KVLTime values.
class QStepItemModel : public QStandardItemModel
{
    Q_OBJECT
public:
    explicit QStepItemModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

Q_DECLARE_METATYPE(CStep *)
