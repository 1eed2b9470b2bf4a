/*
 * Wraps the library's broadcast object as a target of one bus. Objects come from create, which
 * sets up deletion and ownership before attaching. Attaching stores the library object, hands it
 * to the base target and subscribes to the bus's list changes; detaching undoes this in reverse
 * order. The gear count is read from the bus on each request, so nothing here has to be kept in
 * step.
 */
#include "GW_DaliBroadcast.h"

#include <QQmlEngine>
#include <QSignalBlocker>

QSharedPointer<GW_DaliBroadcast> GW_DaliBroadcast::create(GW_ApplicationManager *manager,
                                                          const std::shared_ptr<Frlk_DaliBroadcast> &broadcast,
                                                          const QWeakPointer<GW_DaliUniverse> &universe)
{
    // The shared pointer frees the object through deleteTarget instead of a plain delete.
    QSharedPointer<GW_DaliBroadcast> result(new GW_DaliBroadcast(manager), &GW_DaliTarget::deleteTarget);
    // The object has no parent, so the QML engine could otherwise claim it and delete it while
    // shared pointers still hold it.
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

GW_DaliBroadcast::~GW_DaliBroadcast()
{
    // Nobody hears a target that is going.
    const QSignalBlocker quiet(this);
    clearFrlkBroadcast();
}

void GW_DaliBroadcast::setFrlkBroadcast(const std::shared_ptr<Frlk_DaliBroadcast> &broadcast,
                                        const QWeakPointer<GW_DaliUniverse> &universe)
{
    if (broadcast == m_broadcast)
        return;
    // The old bus must be disconnected before the new one is stored, or its rebuilds would still
    // signal a gear count change here.
    if (m_broadcast)
        clearFrlkBroadcast();
    m_broadcast = broadcast;
    setFrlkTarget(broadcast, universe);
    if (broadcast) {
        // If the bus is already gone there is nothing to follow, and getGearsCount returns 0.
        if (const QSharedPointer<GW_DaliUniverse> bus = universe.toStrongRef())
            connect(bus.data(), &GW_DaliUniverse::targetListChanged, this, &GW_DaliBroadcast::gearsCountChanged);
    }
    resetNameAndColorCapabilities();
}

void GW_DaliBroadcast::clearFrlkBroadcast()
{
    // The bus is looked up while the base target is still attached, hence before clearFrlkTarget.
    // The disconnect removes every connection from the bus to this object, not only the gear count
    // one.
    if (m_broadcast) {
        if (const QSharedPointer<GW_DaliUniverse> bus = getParentUniverse())
            disconnect(bus.data(), nullptr, this, nullptr);
        m_broadcast.reset();
    }
    clearFrlkTarget();
}

int GW_DaliBroadcast::getGearsCount() const
{
    const QSharedPointer<GW_DaliUniverse> bus = getParentUniverse();
    return bus ? bus->gearCount() : 0;
}

// The colour answers are constants: they do not depend on which gears are on the bus, so every
// colour mode and all six channels are offered.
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
