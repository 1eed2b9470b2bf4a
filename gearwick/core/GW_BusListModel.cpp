/*
 * Builds the list model around one GW_Bus of unknown type.
 */
#include "GW_BusListModel.h"

#include "GW_Bus.h"

GW_BusListModel::GW_BusListModel(QObject *parent) : ListModel(new GW_Bus(nullptr, Frlk_BT_Unknown), parent)
{
}
