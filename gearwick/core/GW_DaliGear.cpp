#include "GW_DaliGear.h"

#include "Frlk_DaliTypeAndConstant.h"
#include "Frlk_Object.h"

#include "GW_ApplicationManager.h"

#include <QPointer>
#include <QQmlEngine>
#include <QSignalBlocker>

#include <vector>

QSharedPointer<GW_DaliGear> GW_DaliGear::create(GW_ApplicationManager *manager,
                                                const std::shared_ptr<Frlk_DaliFixture> &fixture,
                                                const QWeakPointer<GW_DaliUniverse> &universe)
{
    QSharedPointer<GW_DaliGear> gear(new GW_DaliGear(manager), &GW_DaliTarget::deleteTarget);
    QQmlEngine::setObjectOwnership(gear.data(), QQmlEngine::CppOwnership);
    gear->setFixture(fixture, universe);
    return gear;
}

GW_DaliGear::GW_DaliGear(GW_ApplicationManager *manager) : GW_DaliTarget(manager), m_fadesModel(manager, this), m_scenesModel(manager, this)
{
    QQmlEngine::setObjectOwnership(&m_fadesModel, QQmlEngine::CppOwnership);
    connect(this, &GW_DaliGear::gearChanged, &m_fadesModel, &GW_FadesModel::cacheChanged);
    connect(this, &GW_DaliGear::gearChanged, &m_levelsModel, &GW_GearLevelsModel::cacheChanged);
    QQmlEngine::setObjectOwnership(&m_levelsModel, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(&m_scenesModel, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(&m_groupListModel, QQmlEngine::CppOwnership);
    for (int group = 0; group < Frlk_DaliTypeAndConstant::daliMaxGroupsOnBus(); ++group)
        m_groupListModel.append(new GW_DaliGearGroupItem(group, false, this));
    connect(this, &GW_DaliGear::gearChanged, this, &GW_DaliGear::operatingModeChanged);
    connect(this, &GW_DaliGear::gearChanged, this, &GW_DaliGear::dimmingCurveChanged);
    connect(this, &GW_DaliGear::shortAddressChanged, this, &GW_DaliGear::pOnShortAddressChanged,
            Qt::QueuedConnection);
    for (int scene = 0; scene < Frlk_DaliTypeAndConstant::daliMaxScenesInGear(); ++scene)
        m_scenesModel.append(new GW_DaliGearSceneListItem(manager, scene, QString(), this));
    // Unattached, a gear offers no colour.
    resetNameAndColorCapabilities();
}

GW_DaliGear::~GW_DaliGear()
{
    // Nobody hears a target that is going.
    const QSignalBlocker quiet(this);
    clearFixture();
}

QString GW_DaliGear::getDefaultName() const
{
    const int address = getShortAddress();
    return address < 0 ? QStringLiteral("Gear [uninitialized]") : QStringLiteral("Gear %1").arg(address);
}

void GW_DaliGear::setFixture(const std::shared_ptr<Frlk_DaliFixture> &fixture,
                             const QWeakPointer<GW_DaliUniverse> &universe)
{
    if (fixture == getFixture())
        return;
    if (getFixture())
        clearFixture();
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
    refreshGroups();
    m_scenesModel.refreshItemsFromGear();
    emit gearChanged();
}

void GW_DaliGear::clearFixture()
{
    {
        std::lock_guard<std::mutex> lock(m_fixtureMutex);
        m_fixture.reset();
    }
    clearFrlkTarget();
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

QString GW_DaliGear::deviceTypeString() const
{
    const std::shared_ptr<Frlk_DaliFixture> f = getFixture();
    return f ? QString::fromStdString(f->getFixtureTypeToString()) : QString();
}

int GW_DaliGear::daliVersionRaw() const
{
    const std::shared_ptr<Frlk_DaliFixture> f = getFixture();
    return f ? int(f->getFixtureVersionNumber()) : 0;
}

int GW_DaliGear::daliVersionMajor() const
{
    const std::shared_ptr<Frlk_DaliFixture> f = getFixture();
    return f ? int(Frlk_DaliTypeAndConstant::getDaliVersion(f->getFixtureVersionNumber()).getMajorVersion()) : 0;
}

int GW_DaliGear::daliVersionMinor() const
{
    const std::shared_ptr<Frlk_DaliFixture> f = getFixture();
    return f ? int(Frlk_DaliTypeAndConstant::getDaliVersion(f->getFixtureVersionNumber()).getMinorVersion()) : 0;
}

int GW_DaliGear::randomAddress() const
{
    const std::shared_ptr<Frlk_DaliFixture> f = getFixture();
    return f ? int(f->getRandomAddress()) : 0;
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

void GW_DaliGear::refreshGroups()
{
    const std::shared_ptr<Frlk_DaliFixture> fixture = getFixture();
    if (!fixture)
        return;
    for (int row = 0; row < m_groupListModel.rowCount(); ++row) {
        if (GW_DaliGearGroupItem *item = m_groupListModel.groupAt(row))
            item->setIsIn(fixture->isFixtureInGroup(item->getGroupIndex()));
    }
}

void GW_DaliGear::refreshFromFixture()
{
    refreshGroups();
    m_scenesModel.refreshItemsFromGear();
    emit gearChanged();
}

void GW_DaliGear::refreshGroupsLater(bool groupsChanged)
{
    // The rows belong to this thread; a job only asks for the read-back.
    QPointer<GW_DaliGear> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, groupsChanged] {
            if (!self)
                return;
            self->refreshGroups();
            const QSharedPointer<GW_DaliUniverse> universe = self->getParentUniverse();
            if (groupsChanged && universe)
                emit universe->performUpdateGroupConfig();
        },
        Qt::QueuedConnection);
}

void GW_DaliGear::refreshGearInfos()
{
    if (!getFixture())
        return;
    QPointer<GW_DaliGear> self(this);
    queueGearJob([self](GW_DaliGear &gear) {
        const std::shared_ptr<Frlk_DaliFixture> fixture = gear.getFixture();
        if (!fixture)
            return false;
        gear.logProgressLine(QStringLiteral("Refresh informations from BUS..."));
        const bool ok = fixture->refreshInformations();
        if (ok)
            gear.logProgressLine(QStringLiteral("Informations up to date"));
        else
            gear.logFailureLine(QStringLiteral("Failed to refresh informations"));
        QMetaObject::invokeMethod(
            self, [self] { if (self) self->refreshFromFixture(); }, Qt::QueuedConnection);
        return ok;
    });
}

void GW_DaliGear::resetGroups()
{
    if (!getFixture())
        return;
    std::vector<int> members;
    for (int row = 0; row < m_groupListModel.rowCount(); ++row) {
        const GW_DaliGearGroupItem *item = m_groupListModel.groupAt(row);
        if (item && item->isIn())
            members.push_back(item->getGroupIndex());
    }
    queueGearJob([members](GW_DaliGear &gear) {
        const std::shared_ptr<Frlk_DaliFixture> fixture = gear.getFixture();
        if (!fixture)
            return false;
        gear.logProgressLine(QStringLiteral("Reset groups..."));
        bool ok = true;
        for (int group : members) {
            gear.logProgressLine(QStringLiteral("Remove from Group %1").arg(group));
            if (!fixture->removeFromGroup(group)) {
                gear.logFailureLine(QStringLiteral("Failed to Remove from Group %1").arg(group));
                ok = false;
            }
        }
        gear.logProgressLine(QStringLiteral("Gear is no longer part of any group"));
        gear.refreshGroupsLater(!members.empty());
        return ok;
    });
}

void GW_DaliGear::sendGroups()
{
    if (!getFixture())
        return;
    // The pending choices as they are now.
    std::vector<std::pair<int, bool>> changes;
    for (int row = 0; row < m_groupListModel.rowCount(); ++row) {
        const GW_DaliGearGroupItem *item = m_groupListModel.groupAt(row);
        if (item && item->isIn_ui() != item->isIn())
            changes.emplace_back(item->getGroupIndex(), item->isIn_ui());
    }
    queueGearJob([changes](GW_DaliGear &gear) {
        const std::shared_ptr<Frlk_DaliFixture> fixture = gear.getFixture();
        if (!fixture)
            return false;
        gear.logProgressLine(QStringLiteral("Update groups..."));
        bool ok = true;
        for (const auto &[group, add] : changes) {
            if (add) {
                gear.logProgressLine(QStringLiteral("Add to Group %1").arg(group));
                if (!fixture->addToGroup(group)) {
                    gear.logFailureLine(QStringLiteral("Failed to add to Group %1").arg(group));
                    ok = false;
                }
            } else {
                gear.logProgressLine(QStringLiteral("Remove from Group %1").arg(group));
                if (!fixture->removeFromGroup(group)) {
                    gear.logFailureLine(QStringLiteral("Failed to remove from Group %1").arg(group));
                    ok = false;
                }
            }
        }
        gear.logProgressLine(QStringLiteral("Groups updated"));
        // The page then shows the membership the gear really has, a
        // refused write included.
        gear.refreshGroupsLater(!changes.empty());
        return ok;
    });
}

int GW_DaliGear::operatingMode() const
{
    const std::shared_ptr<Frlk_DaliFixture> f = getFixture();
    return f ? int(f->getOperatingMode()) : 0;
}

GW_DaliGear::DimmingCurve GW_DaliGear::dimmingCurve() const
{
    const std::shared_ptr<Frlk_DaliFixture> f = getFixture();
    return f ? DimmingCurve(f->getFixtureType().dimmingCurve) : DC_Logarithmic;
}

QString GW_DaliGear::dimmingCurveName(DimmingCurve aDimmingCurve) const
{
    switch (aDimmingCurve) {
    case DC_Logarithmic:
        return QStringLiteral("logarithmic");
    case DC_Linear:
        return QStringLiteral("linear");
    }
    return QString();
}

void GW_DaliGear::emitLater(void (GW_DaliGear::*signal)())
{
    QPointer<GW_DaliGear> self(this);
    QMetaObject::invokeMethod(
        this, [self, signal] { if (self) emit(self.data()->*signal)(); }, Qt::QueuedConnection);
}

void GW_DaliGear::pOnShortAddressChanged()
{
    resetName();
    getSequenceListModel()->setDefaultDestination(
        Frlk_DaliDestination(Frlk_DaliDestination::ShortAddress, uint8_t(getShortAddress())), true);
}

namespace {
void setMissingFixtureError()
{
    Frlk_Object::setErrorD(Frlk_ErrorCode(70),
                           "There is an internal error in application (encapsulated object is not available).", true,
                           __FILE__, __LINE__);
}
} // namespace

void GW_DaliGear::queueOperatingMode(int mode, bool reset)
{
    queueGearJob([mode, reset](GW_DaliGear &gear) {
        if (reset)
            gear.logProgressLine(QStringLiteral("Reset operating mode to factory..."));
        const std::shared_ptr<Frlk_DaliFixture> fixture = gear.getFixture();
        if (!fixture) {
            setMissingFixtureError();
            return false;
        }
        gear.logProgressLine(QStringLiteral("Change operating mode to %1...").arg(mode));
        const bool ok = fixture->changeOperatingMode(mode);
        if (ok)
            gear.logProgressLine(QStringLiteral("Operating mode is now %1").arg(mode));
        else
            gear.logFailureLine(QStringLiteral("Failed to change operating mode"));
        gear.emitLater(&GW_DaliGear::operatingModeChanged);
        return ok;
    });
}

void GW_DaliGear::sendOperatingMode(int aMode)
{
    queueOperatingMode(aMode, false);
}

void GW_DaliGear::resetOperatingMode()
{
    queueOperatingMode(0, true);
}

void GW_DaliGear::sendShortAddress(int aAddress)
{
    // The old name as the page shows it now.
    const QString oldName = getName();
    queueGearJob([aAddress, oldName](GW_DaliGear &gear) {
        const std::shared_ptr<Frlk_DaliFixture> fixture = gear.getFixture();
        if (!fixture) {
            setMissingFixtureError();
            return false;
        }
        gear.logProgressLine(QStringLiteral("Change short address to %1...").arg(aAddress));
        const bool ok = fixture->changeShortAddress(aAddress);
        if (ok)
            gear.logProgressLine(oldName + QStringLiteral(" is now ") + gear.getDefaultName());
        else
            gear.logFailureLine(QStringLiteral("Failed to change short address"));
        gear.emitLater(&GW_DaliGear::shortAddressChanged);
        return ok;
    });
}

void GW_DaliGear::resetShortAddress()
{
    const QString name = getName();
    queueGearJob([name](GW_DaliGear &gear) {
        const std::shared_ptr<Frlk_DaliFixture> fixture = gear.getFixture();
        if (!fixture) {
            setMissingFixtureError();
            return false;
        }
        gear.logProgressLine(QStringLiteral("Unaddress %1...").arg(name));
        const bool ok = fixture->resetShortAddress();
        if (ok)
            gear.logProgressLine(QStringLiteral("Gear is now unaddressed"));
        else
            gear.logFailureLine(QStringLiteral("Failed to unaddress Gear"));
        gear.emitLater(&GW_DaliGear::shortAddressChanged);
        return ok;
    });
}

void GW_DaliGear::queueDimmingCurve(int curve, bool reset)
{
    queueGearJob([curve, reset](GW_DaliGear &gear) {
        if (reset)
            gear.logProgressLine(QStringLiteral("Reset dimming curve to logarithmic..."));
        const std::shared_ptr<Frlk_DaliFixture> fixture = gear.getFixture();
        if (!fixture) {
            setMissingFixtureError();
            return false;
        }
        const QString name = gear.dimmingCurveName(DimmingCurve(curve));
        gear.logProgressLine(QStringLiteral("Change dimming curve to %1(%2)...").arg(name).arg(curve));
        const bool ok = fixture->changeDimmingCurve(curve);
        if (ok)
            gear.logProgressLine(QStringLiteral("Dimming curve is now %1(%2)").arg(name).arg(curve));
        else
            gear.logFailureLine(QStringLiteral("Failed to change dimming curve"));
        gear.emitLater(&GW_DaliGear::dimmingCurveChanged);
        return ok;
    });
}

void GW_DaliGear::changeDimmingCurve(DimmingCurve aDimmingCurve)
{
    queueDimmingCurve(int(aDimmingCurve), false);
}

void GW_DaliGear::resetDimmingCurve()
{
    queueDimmingCurve(DC_Logarithmic, true);
}
