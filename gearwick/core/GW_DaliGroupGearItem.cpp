/*
 * Holds the membership of one short address twice, as known from the library and as chosen on the
 * page. A difference between the two is a pending change; setting the library's value ends it,
 * since the page value is then made equal. Views hear of changes through the property signals,
 * which the constructor ties to dataChanged.
 */
#include "GW_DaliGroupGearItem.h"

GW_DaliGroupGearItem::GW_DaliGroupGearItem(int gearAddress, bool isIn, bool isAvailable, QObject *parent)
    : AbstractListItem(parent), m_isIn(isIn), m_gearAddress(gearAddress), m_isAvailable(isAvailable)
{
    connect(this, &GW_DaliGroupGearItem::isInChanged, this, [this] { emit dataChanged(IsInRole); });
    connect(this, &GW_DaliGroupGearItem::isIn_uiChanged, this, [this] { emit dataChanged(IsInUiRole); });
    connect(this, &GW_DaliGroupGearItem::isAvailableChanged, this, [this] { emit dataChanged(IsAvailableRole); });
    // The page value starts as false, so a gear created as a member needs this to avoid looking
    // like a pending removal.
    updateUi();
}

void GW_DaliGroupGearItem::setIsIn(bool isIn)
{
    if (isIn != m_isIn) {
        m_isIn = isIn;
        emit isInChanged();
    }
    // Outside the test on purpose: an unchanged membership must still discard a pending choice.
    updateUi();
}

void GW_DaliGroupGearItem::setIsIn_ui(bool isIn)
{
    if (isIn == m_isInUi)
        return;
    m_isInUi = isIn;
    emit isIn_uiChanged();
}

void GW_DaliGroupGearItem::setIsAvailable(bool available)
{
    if (available == m_isAvailable)
        return;
    m_isAvailable = available;
    emit isAvailableChanged();
}

QVariant GW_DaliGroupGearItem::data(int role) const
{
    switch (role) {
    case IsInRole:
        return m_isIn;
    case IsInUiRole:
        return m_isInUi;
    case GearAddressRole:
        return m_gearAddress;
    case IsAvailableRole:
        return m_isAvailable;
    default:
        return {};
    }
}

bool GW_DaliGroupGearItem::setData(const QVariant &value, int role)
{
    // Membership itself changes only through the library, so a view may write just the pending
    // value.
    if (role != IsInUiRole)
        return false;
    setIsIn_ui(value.toBool());
    return true;
}

QHash<int, QByteArray> GW_DaliGroupGearItem::roleNames() const
{
    return {{IsInRole, "isIn"}, {IsInUiRole, "isIn_ui"}, {GearAddressRole, "gearAddress"},
            {IsAvailableRole, "isAvailable"}};
}
