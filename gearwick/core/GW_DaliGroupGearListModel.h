#pragma once

#include "GW_DaliGroupGearItem.h"
#include "ListModel.h"

// The 64 short addresses of a group's bus with their membership.
class GW_DaliGroupGearListModel : public Vantor::Datamodels::ListModel
{
    Q_OBJECT

public:
    explicit GW_DaliGroupGearListModel(QObject *parent = nullptr);

    GW_DaliGroupGearItem *gearAt(int row) const
    {
        return row >= 0 && row < rowCount() ? qobject_cast<GW_DaliGroupGearItem *>(items().at(row)) : nullptr;
    }
};
