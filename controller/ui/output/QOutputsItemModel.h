#pragma once

#include "QRoutingItemModel.h"

// The rows of the outputs table: "Name" (user role: the universe's position
// in the device's list), "Index" (the node port, 1-based) and "Target"
// (user role: the target text, "-1" none, "-2" used as input).
class QOutputsItemModel : public QRoutingItemModel
{
    Q_OBJECT
public:
    explicit QOutputsItemModel(QObject *parent = nullptr);
};
