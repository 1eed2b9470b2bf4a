#include "GW_DaliGearGroupItem.h"

GW_DaliGearGroupItem::GW_DaliGearGroupItem(int groupIndex, bool isIn, QObject *parent)
    : AbstractListItem(parent), m_isIn(isIn), m_groupIndex(groupIndex)
{
    connect(this, &GW_DaliGearGroupItem::isInChanged, this, [this] { emit dataChanged(IsInRole); });
    connect(this, &GW_DaliGearGroupItem::isIn_uiChanged, this, [this] { emit dataChanged(IsInUiRole); });
    updateUi();
}

void GW_DaliGearGroupItem::setIsIn(bool isIn)
{
    if (isIn != m_isIn) {
        m_isIn = isIn;
        emit isInChanged();
    }
    updateUi();
}

void GW_DaliGearGroupItem::setIsIn_ui(bool isIn)
{
    if (isIn == m_isInUi)
        return;
    m_isInUi = isIn;
    emit isIn_uiChanged();
}

void GW_DaliGearGroupItem::updateUi()
{
    setIsIn_ui(m_isIn);
}

QVariant GW_DaliGearGroupItem::data(int role) const
{
    switch (role) {
    case IsInRole:
        return m_isIn;
    case IsInUiRole:
        return m_isInUi;
    case GroupIndexRole:
        return m_groupIndex;
    default:
        return {};
    }
}

bool GW_DaliGearGroupItem::setData(const QVariant &value, int role)
{
    if (role != IsInUiRole)
        return false;
    setIsIn_ui(value.toBool());
    return true;
}

QHash<int, QByteArray> GW_DaliGearGroupItem::roleNames() const
{
    return {{IsInRole, "isIn"}, {IsInUiRole, "isIn_ui"}, {GroupIndexRole, "groupIndex"}};
}
