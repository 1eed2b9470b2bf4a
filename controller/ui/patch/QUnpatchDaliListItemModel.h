#pragma once

#include "QUnpatchListItemModel.h"

// The model of the list of unpatched DALI gears.
class QUnpatchDaliListItemModel : public QUnpatchListItemModel
{
public:
    using QUnpatchListItemModel::QUnpatchListItemModel;
};
