#include "GW_DaliUniverseListModel.h"

#include "GW_DaliUniverse.h"

GW_DaliUniverseListModel::GW_DaliUniverseListModel(GW_ApplicationManager *manager, QObject *parent)
    : SharedPtr_ListModel(GW_DaliUniverse::create(manager, nullptr), parent), m_manager(manager)
{
    connect(this, &QAbstractItemModel::dataChanged, this, &GW_DaliUniverseListModel::onDataChanged);
}

bool GW_DaliUniverseListModel::discoveryRunningOnAUniverse() const
{
    return !findItemByRoleValue(true, GW_DaliUniverse::DiscoveryRunningRole).isNull();
}

QSharedPointer<GW_DaliUniverse> GW_DaliUniverseListModel::universeAt(int row) const
{
    return itemAt(row).objectCast<GW_DaliUniverse>();
}

QSharedPointer<GW_DaliUniverse> GW_DaliUniverseListModel::findUniverseByRoleValue(int role, const QVariant &value) const
{
    return findItemByRoleValue(value, role).objectCast<GW_DaliUniverse>();
}

void GW_DaliUniverseListModel::onDataChanged(const QModelIndex &, const QModelIndex &, const QList<int> &roles)
{
    if (roles.contains(GW_DaliUniverse::DiscoveryRunningRole))
        emit discoveryRunningChange();
}
