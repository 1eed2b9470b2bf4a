#include "GW_DaliGroup.h"

#include <QQmlEngine>

QSharedPointer<GW_DaliGroup> GW_DaliGroup::create(GW_ApplicationManager *manager,
                                                  const std::shared_ptr<Frlk_DaliGroup> &group,
                                                  const QWeakPointer<GW_DaliUniverse> &universe)
{
    QSharedPointer<GW_DaliGroup> result(new GW_DaliGroup(manager), &GW_DaliTarget::deleteTarget);
    QQmlEngine::setObjectOwnership(result.data(), QQmlEngine::CppOwnership);
    result->setFrlkGroup(group, universe);
    return result;
}

GW_DaliGroup::GW_DaliGroup(GW_ApplicationManager *manager) : GW_DaliTarget(manager)
{
    getSequenceListModel()->setDefaultDestination(Frlk_DaliDestination(Frlk_DaliDestination::Group, 0), false);
    getDaliCommandsForTarget()->setTargetFilter(TT_Group, QVariantList());
    resetName();
}

QString GW_DaliGroup::getDefaultName() const
{
    return m_group ? QStringLiteral("Group %1").arg(int(m_group->getGroupAddress()))
                   : QStringLiteral("Group [uninitialized]");
}

void GW_DaliGroup::setFrlkGroup(const std::shared_ptr<Frlk_DaliGroup> &group,
                                const QWeakPointer<GW_DaliUniverse> &universe)
{
    m_group = group;
    setFrlkTarget(group, universe);
    if (group)
        getSequenceListModel()->setDefaultDestination(
            Frlk_DaliDestination(Frlk_DaliDestination::Group, uint8_t(group->getGroupAddress())), true);
    resetNameAndColorCapabilities();
    emit gearsCountChanged();
}

int GW_DaliGroup::getGroupAddress() const
{
    return m_group ? int(m_group->getGroupAddress()) : 0;
}

int GW_DaliGroup::gearsCount() const
{
    return m_group ? int(m_group->getGearCount()) : 0;
}

bool GW_DaliGroup::containGear(quint8 shortAddress) const
{
    return m_group && m_group->containsGear(shortAddress);
}

void GW_DaliGroup::refreshCachedInfos()
{
    if (!m_group)
        return;
    emit gearsCountChanged();
}

bool GW_DaliGroup::supportColourControl() const
{
    return true;
}

bool GW_DaliGroup::isColorTypeSupported(DaliColor::DaliColorModes) const
{
    return true;
}

int GW_DaliGroup::getNumberOfPrimaries() const
{
    return 6;
}

int GW_DaliGroup::getNumberOfRgbwafChannels() const
{
    return 6;
}
