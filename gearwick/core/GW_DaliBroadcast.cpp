#include "GW_DaliBroadcast.h"

#include <QQmlEngine>

QSharedPointer<GW_DaliBroadcast> GW_DaliBroadcast::create(GW_ApplicationManager *manager,
                                                          const std::shared_ptr<Frlk_DaliBroadcast> &broadcast,
                                                          const QWeakPointer<GW_DaliUniverse> &universe)
{
    QSharedPointer<GW_DaliBroadcast> result(new GW_DaliBroadcast(manager), &GW_DaliTarget::deleteTarget);
    QQmlEngine::setObjectOwnership(result.data(), QQmlEngine::CppOwnership);
    result->setFrlkBroadcast(broadcast, universe);
    return result;
}

GW_DaliBroadcast::GW_DaliBroadcast(GW_ApplicationManager *manager) : GW_DaliTarget(manager)
{
    getSequenceListModel()->setDefaultDestination(Frlk_DaliDestination(Frlk_DaliDestination::Broadcast, 0), false);
    getDaliCommandsForTarget()->setTargetFilter(TT_Broadcast, QVariantList());
    resetName();
}

void GW_DaliBroadcast::setFrlkBroadcast(const std::shared_ptr<Frlk_DaliBroadcast> &broadcast,
                                        const QWeakPointer<GW_DaliUniverse> &universe)
{
    m_broadcast = broadcast;
    setFrlkTarget(broadcast, universe);
    resetNameAndColorCapabilities();
}

bool GW_DaliBroadcast::supportColourControl() const
{
    return true;
}

bool GW_DaliBroadcast::isColorTypeSupported(DaliColor::DaliColorModes) const
{
    return true;
}

int GW_DaliBroadcast::getNumberOfPrimaries() const
{
    return 6;
}

int GW_DaliBroadcast::getNumberOfRgbwafChannels() const
{
    return 6;
}
