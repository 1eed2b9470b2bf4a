#pragma once

#include "ListModel.h"

// The catalogue of DALI commands, one GW_DaliCommandInfos row per command.
class GW_DaliCommandsListModel : public Vantor::Datamodels::ListModel
{
    Q_OBJECT

public:
    explicit GW_DaliCommandsListModel(QObject *parent = nullptr);
};
