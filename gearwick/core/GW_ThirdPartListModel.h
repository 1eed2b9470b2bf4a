#pragma once

#include "ListModel.h"

#include <QObject>

// The components of the tool with their licences (about box).
class GW_ThirdPartListModel : public Vantor::Datamodels::ListModel
{
    Q_OBJECT

public:
    explicit GW_ThirdPartListModel(QObject *parent = nullptr);
};
