#pragma once

#include "GW_DaliGearGroupItem.h"
#include "ListModel.h"

// The group membership of one gear, one row per DALI group.
class GW_DaliGearGroupListModel : public Vantor::Datamodels::ListModel
{
    Q_OBJECT

public:
    explicit GW_DaliGearGroupListModel(QObject *parent = nullptr);

    GW_DaliGearGroupItem *groupAt(int row) const
    {
        return row >= 0 && row < rowCount() ? qobject_cast<GW_DaliGearGroupItem *>(items().at(row)) : nullptr;
    }
};
