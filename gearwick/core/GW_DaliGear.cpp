#include "GW_DaliGear.h"

#include "Frlk_DaliTypeAndConstant.h"

#include <QQmlEngine>

QSharedPointer<GW_DaliGear> GW_DaliGear::create(GW_ApplicationManager *manager,
                                                const std::shared_ptr<Frlk_DaliFixture> &fixture,
                                                const QWeakPointer<GW_DaliUniverse> &universe)
{
    QSharedPointer<GW_DaliGear> gear(new GW_DaliGear(manager), &GW_DaliTarget::deleteTarget);
    QQmlEngine::setObjectOwnership(gear.data(), QQmlEngine::CppOwnership);
    gear->setFixture(fixture, universe);
    return gear;
}

GW_DaliGear::GW_DaliGear(GW_ApplicationManager *manager) : GW_DaliTarget(manager)
{
    resetName();
}

QString GW_DaliGear::getDefaultName() const
{
    const int address = getShortAddress();
    return address < 0 ? QStringLiteral("Gear [uninitialized]") : QStringLiteral("Gear %1").arg(address);
}

void GW_DaliGear::setFixture(const std::shared_ptr<Frlk_DaliFixture> &fixture,
                             const QWeakPointer<GW_DaliUniverse> &universe)
{
    {
        std::lock_guard<std::mutex> lock(m_fixtureMutex);
        m_fixture = fixture;
    }
    setParentUniverse(universe);
    getDaliCommandsForTarget()->setTargetFilter(TT_Gear, deviceTypesList());
    resetName();
    emit gearChanged();
}

std::shared_ptr<Frlk_DaliFixture> GW_DaliGear::getFixture() const
{
    std::lock_guard<std::mutex> lock(m_fixtureMutex);
    return m_fixture;
}

int GW_DaliGear::getShortAddress() const
{
    const std::shared_ptr<Frlk_DaliFixture> f = getFixture();
    return f ? int(f->getShortAddress()) : -1;
}

bool GW_DaliGear::isFixtureInGroup(int group) const
{
    const std::shared_ptr<Frlk_DaliFixture> f = getFixture();
    return f && f->isFixtureInGroup(group);
}

QVariantList GW_DaliGear::deviceTypesList() const
{
    QVariantList list;
    if (const std::shared_ptr<Frlk_DaliFixture> f = getFixture()) {
        for (uint8_t type : f->getFixtureType().deviceTypes)
            list << int(type);
    }
    return list;
}

int GW_DaliGear::daliVersionMajor() const
{
    const std::shared_ptr<Frlk_DaliFixture> f = getFixture();
    return f ? int(Frlk_DaliTypeAndConstant::getDaliVersion(f->getFixtureVersionNumber()).getMajorVersion()) : 0;
}

void GW_DaliGear::refreshCachedInfos()
{
    emit gearChanged();
}
