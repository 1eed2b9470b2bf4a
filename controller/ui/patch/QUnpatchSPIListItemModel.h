#pragma once

#include "QUnpatchListItemModel.h"

// The model of the list of unpatched LED-pixel fixtures.
class QUnpatchSPIListItemModel : public QUnpatchListItemModel
{
public:
    using QUnpatchListItemModel::QUnpatchListItemModel;
};
