#include "GW_DeviceListModel.h"

#include "GW_Device.h"

GW_DeviceListModel::GW_DeviceListModel(GW_ApplicationManager *manager, QObject *parent)
    : ListModel(new GW_Device(manager, nullptr, nullptr), parent), m_manager(manager)
{
}
