/*
 * Sets up the generic list model with a default-built GW_ThirdPartItem.
 */
#include "GW_ThirdPartListModel.h"

#include "GW_ThirdPartItem.h"

GW_ThirdPartListModel::GW_ThirdPartListModel(QObject *parent) : ListModel(new GW_ThirdPartItem(), parent)
{
}
