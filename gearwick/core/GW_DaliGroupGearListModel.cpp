/*
 * Hands the base list model a placeholder item; the 64 real rows are appended by the group.
 */
#include "GW_DaliGroupGearListModel.h"

GW_DaliGroupGearListModel::GW_DaliGroupGearListModel(QObject *parent)
    : ListModel(new GW_DaliGroupGearItem(0, false, false), parent)
{
}
