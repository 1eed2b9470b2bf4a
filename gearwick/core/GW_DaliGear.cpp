#include "GW_DaliGear.h"

#include "Frlk_DaliTypeAndConstant.h"

#include "GW_ApplicationManager.h"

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

GW_DaliGear::GW_DaliGear(GW_ApplicationManager *manager) : GW_DaliTarget(manager), m_scenesModel(manager, this)
{
    QQmlEngine::setObjectOwnership(&m_levelsModel, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(&m_scenesModel, QQmlEngine::CppOwnership);
    for (int scene = 0; scene < Frlk_DaliTypeAndConstant::daliMaxScenesInGear(); ++scene)
        m_scenesModel.append(new GW_DaliGearSceneListItem(manager, scene, QString(), this));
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
    setFrlkTarget(fixture, universe);
    if (fixture)
        getSequenceListModel()->setDefaultDestination(
            Frlk_DaliDestination(Frlk_DaliDestination::ShortAddress, uint8_t(fixture->getShortAddress())), true);
    getDaliCommandsForTarget()->setTargetFilter(TT_Gear, deviceTypesList());
    resetNameAndColorCapabilities();
    m_scenesModel.refreshItemsFromGear();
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

bool GW_DaliGear::supportColourControl() const
{
    const std::shared_ptr<Frlk_DaliFixture> f = getFixture();
    return f && f->isFixtureType(8);
}

int GW_DaliGear::colourTypeFeatures() const
{
    const std::shared_ptr<Frlk_DaliFixture> f = getFixture();
    return f && f->isFixtureType(8) ? int(f->getFixtureType().colourTypeFeatures) : -1;
}

bool GW_DaliGear::isColorTypeSupported(DaliColor::DaliColorModes aMode) const
{
    const int features = colourTypeFeatures();
    if (features < 0)
        return false;
    switch (aMode) {
    case DaliColor::CM_UNKNOWN:
    case DaliColor::CM_MASK:
    case DaliColor::CM_NO_COLOR:
        return true;
    case DaliColor::CM_CCT:
        return (features & 0x02) != 0;
    case DaliColor::CM_RGBWAF:
        return features >= 32;
    case DaliColor::CM_XY:
        return (features & 0x01) != 0;
    case DaliColor::CM_PRIMARY_N:
        return (features & 0x1C) != 0;
    }
    return false;
}

int GW_DaliGear::getNumberOfPrimaries() const
{
    return isColorTypeSupported(DaliColor::CM_PRIMARY_N) ? (colourTypeFeatures() >> 2) & 0x07 : 0;
}

int GW_DaliGear::getNumberOfRgbwafChannels() const
{
    return isColorTypeSupported(DaliColor::CM_RGBWAF) ? (colourTypeFeatures() >> 5) & 0x07 : 0;
}

void GW_DaliGear::logErrorLine(const QString &text, Frlk_ErrorCode code) const
{
    if (m_manager)
        m_manager->consoleManager()->errorLogFromTarget(this, text, code, QString());
}

void GW_DaliGear::queueGearJob(std::function<bool(GW_DaliGear &)> job)
{
    queueJob([job = std::move(job)](GW_DaliTarget &target) { return job(static_cast<GW_DaliGear &>(target)); });
}
