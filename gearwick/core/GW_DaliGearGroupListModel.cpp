/*
 * Hands the base list model a placeholder item for group 0, not a member.
 */
#include "GW_DaliGearGroupListModel.h"

GW_DaliGearGroupListModel::GW_DaliGearGroupListModel(QObject *parent)
    : ListModel(new GW_DaliGearGroupItem(0, false), parent)
{
}
