#pragma once

#include "QRoutingItemModel.h"

// The rows of the inputs table: "Project" (user role: the 0-based project
// universe receiving the input, "-1" none) and "Input" (the input's name).
class QInputsItemModel : public QRoutingItemModel
{
    Q_OBJECT
public:
    explicit QInputsItemModel(QObject *parent = nullptr);
};
