#pragma once

#include "ListModel.h"

#include <QObject>

class GW_ApplicationManager;

// The devices QML offers for selection, GW_Device rows owned by the model.
class GW_DeviceListModel : public Vantor::Datamodels::ListModel
{
    Q_OBJECT

public:
    explicit GW_DeviceListModel(GW_ApplicationManager *manager, QObject *parent = nullptr);

private:
    GW_ApplicationManager *m_manager;
};
