#pragma once

#include "QUnpatchListItemModel.h"

// The model of the list of unpatched DALI groups.
class QUnpatchDaliGroupListItemModel : public QUnpatchListItemModel
{
public:
    using QUnpatchListItemModel::QUnpatchListItemModel;

    void setGroups(const QList<CDaliGroup *> &groups) override;
};
