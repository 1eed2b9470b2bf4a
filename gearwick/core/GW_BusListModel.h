#pragma once

#include "ListModel.h"

#include <QObject>

// The library's bus types, one GW_Bus row each.
class GW_BusListModel : public Vantor::Datamodels::ListModel
{
    Q_OBJECT

public:
    explicit GW_BusListModel(QObject *parent = nullptr);
};
