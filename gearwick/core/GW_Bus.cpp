/*
 * Keeps no copy of the enabled state: reads ask the library each time, and writes through the
 * property or the model role both end in setEnabled. Its enableChanged signal is passed on as
 * dataChanged, so bindings and list views refresh together.
 */
#include "GW_Bus.h"

#include "Frlk_Ferrolink.h"

GW_Bus::GW_Bus(QObject *parent, int busType) : AbstractListItem(parent), m_busType(busType)
{
    connect(this, &GW_Bus::enableChanged, this, [this] { emit dataChanged(EnabledRole); });
}

bool GW_Bus::isEnabled() const
{
    return libFrw().isBusTypeEnabled(busType());
}

bool GW_Bus::setEnabled(bool enabled)
{
    // The library call below is not told the wanted state, so it is made only when the state
    // differs.
    if (enabled == isEnabled())
        return true;
    const bool result = libFrw().switchBusType(busType());
    emit enableChanged();
    return result;
}

QVariant GW_Bus::data(int role) const
{
    switch (role) {
    case BusTypeRole:
        return QVariant::fromValue(busType());
    case EnabledRole:
        return isEnabled();
    default:
        return QVariant();
    }
}

bool GW_Bus::setData(const QVariant &value, int role)
{
    if (role != EnabledRole)
        return false;
    return setEnabled(value.toBool());
}

QHash<int, QByteArray> GW_Bus::roleNames() const
{
    return {{BusTypeRole, "busType"}, {EnabledRole, "enabled"}};
}
