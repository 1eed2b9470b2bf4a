#pragma once

#include "QUnpatchListItemModel.h"

// The model of the list of unpatched DMX fixtures.
class QUnpatchDmxListItemModel : public QUnpatchListItemModel
{
public:
    using QUnpatchListItemModel::QUnpatchListItemModel;
};
