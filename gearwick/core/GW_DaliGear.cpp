#include "GW_DaliGear.h"

#include "Frlk_DaliTypeAndConstant.h"
#include "Frlk_Object.h"

#include "GW_ApplicationManager.h"

#include <QPointer>
#include <QQmlEngine>
#include <QSignalBlocker>

#include <vector>

namespace {
// A job of a gear that lost its library object: the internal error is
// recorded and the job's failure line explains it.
void logMissingFixture(const GW_DaliGear &gear, const QString &failure)
{
    Frlk_Object::setErrorD(Frlk_Error_Internal,
                           "There is an internal error in application (encapsulated object is not available).", true,
                           __FILE__, __LINE__);
    gear.logFailureLine(failure);
}
} // namespace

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
    QPointer<GW_DaliGear> self(this);
    queueGearJob([self](GW_DaliGear &gear) {
        const std::shared_ptr<Frlk_DaliFixture> fixture = gear.getFixture();
        if (!fixture) {
            logMissingFixture(gear, QStringLiteral("Failed to refresh informations"));
            return false;
        }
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
    std::vector<int> members;
    for (int row = 0; row < m_groupListModel.rowCount(); ++row) {
        const GW_DaliGearGroupItem *item = m_groupListModel.groupAt(row);
        if (item && item->isIn())
            members.push_back(item->getGroupIndex());
    }
    queueGearJob([members](GW_DaliGear &gear) {
        const std::shared_ptr<Frlk_DaliFixture> fixture = gear.getFixture();
        if (!fixture) {
            logMissingFixture(gear, QStringLiteral("Failed to reset groups"));
            return false;
        }
        gear.logProgressLine(QStringLiteral("Reset groups..."));
        bool ok = true;
        for (int group : members) {
            gear.logProgressLine(QStringLiteral("Remove from Group %1").arg(group));
            if (!fixture->removeFromGroup(group)) {
                gear.logFailureLine(QStringLiteral("Failed to Remove from Group %1").arg(group));
                ok = false;
            }
        }
        // Only a gear that left every group is told to have done so.
        if (ok)
            gear.logProgressLine(QStringLiteral("Gear is no longer part of any group"));
        else
            gear.logFailureLine(QStringLiteral("Failed to reset groups"));
        gear.refreshGroupsLater(!members.empty());
        return ok;
    });
}

void GW_DaliGear::sendGroups()
{
    // The pending choices as they are now.
    std::vector<std::pair<int, bool>> changes;
    for (int row = 0; row < m_groupListModel.rowCount(); ++row) {
        const GW_DaliGearGroupItem *item = m_groupListModel.groupAt(row);
        if (item && item->isIn_ui() != item->isIn())
            changes.emplace_back(item->getGroupIndex(), item->isIn_ui());
    }
    queueGearJob([changes](GW_DaliGear &gear) {
        const std::shared_ptr<Frlk_DaliFixture> fixture = gear.getFixture();
        if (!fixture) {
            logMissingFixture(gear, QStringLiteral("Failed to update groups"));
            return false;
        }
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

void GW_DaliGear::queueOperatingMode(int mode, bool reset)
{
    queueGearJob([mode, reset](GW_DaliGear &gear) {
        if (reset)
            gear.logProgressLine(QStringLiteral("Reset operating mode to factory..."));
        const std::shared_ptr<Frlk_DaliFixture> fixture = gear.getFixture();
        if (!fixture) {
            logMissingFixture(gear, QStringLiteral("Failed to change operating mode"));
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
    // The old name as the page shows it now, and the gear that holds the
    // address asked for, whose own view follows a swap.
    const QString oldName = getName();
    QWeakPointer<GW_DaliGear> holder;
    if (const QSharedPointer<GW_DaliUniverse> universe = getParentUniverse()) {
        const QSharedPointer<GW_DaliGear> other = universe->getGear(aAddress);
        if (other && other.data() != this)
            holder = other;
    }
    queueGearJob([aAddress, oldName, holder](GW_DaliGear &gear) {
        const std::shared_ptr<Frlk_DaliFixture> fixture = gear.getFixture();
        if (!fixture) {
            logMissingFixture(gear, QStringLiteral("Failed to change short address"));
            return false;
        }
        gear.logProgressLine(QStringLiteral("Change short address to %1...").arg(aAddress));
        const std::shared_ptr<Frlk_DaliUniverse> bus = fixture->getParentUniverse();
        std::shared_ptr<Frlk_DaliFixture> other =
            bus && aAddress >= 0 && aAddress <= 63 ? bus->getFixture(aAddress) : nullptr;
        if (other == fixture)
            other.reset();
        bool ok = false;
        if (!other) {
            ok = fixture->changeShortAddress(aAddress);
            if (ok)
                gear.logProgressLine(oldName + QStringLiteral(" is now ") + gear.getDefaultName());
            else
                gear.logFailureLine(QStringLiteral("Failed to change short address"));
        } else {
            ok = gear.swapShortAddress(*bus, fixture, other, aAddress, oldName);
        }
        gear.emitLater(&GW_DaliGear::shortAddressChanged);
        if (const QSharedPointer<GW_DaliGear> held = holder.toStrongRef())
            held->emitLater(&GW_DaliGear::shortAddressChanged);
        return ok;
    });
}

bool GW_DaliGear::swapShortAddress(const Frlk_DaliUniverse &bus, const std::shared_ptr<Frlk_DaliFixture> &fixture,
                                   const std::shared_ptr<Frlk_DaliFixture> &other, int aAddress,
                                   const QString &oldName) const
{
    // The other gear goes through a free address to this gear's old one,
    // so no two gear ever answer to the same short address.
    const int old = int(fixture->getShortAddress());
    const QString otherName = QStringLiteral("Gear %1").arg(aAddress);
    int temporary = -1;
    for (int a = 0; a < 64 && temporary < 0 && old <= 63; ++a) {
        if (a != old && a != aAddress && !bus.getFixture(a))
            temporary = a;
    }
    if (temporary < 0) {
        Frlk_Object::setErrorD(Frlk_Error_InvalidParameter,
                               old <= 63 ? "No free short address on the BUS to swap through"
                                         : "An unaddressed gear cannot swap short addresses",
                               false, __FILE__, __LINE__);
        logFailureLine(QStringLiteral("Failed to swap short address with ") + otherName);
        return false;
    }
    const QString temporaryName = QStringLiteral("Gear %1").arg(temporary);
    logProgressLine(QStringLiteral("Swap with %1 through free short address %2...").arg(otherName).arg(temporary));
    if (!other->changeShortAddress(temporary)) {
        logFailureLine(QStringLiteral("Failed to move %1 to short address %2").arg(otherName).arg(temporary));
        return false;
    }
    logProgressLine(otherName + QStringLiteral(" is now ") + temporaryName);
    if (!fixture->changeShortAddress(aAddress)) {
        logFailureLine(QStringLiteral("Failed to change short address"));
        return false;
    }
    logProgressLine(oldName + QStringLiteral(" is now ") + getDefaultName());
    if (!other->changeShortAddress(old)) {
        logFailureLine(QStringLiteral("Failed to move %1 to short address %2").arg(temporaryName).arg(old));
        return false;
    }
    logProgressLine(temporaryName + QStringLiteral(" is now Gear %1").arg(old));
    return true;
}

void GW_DaliGear::resetShortAddress()
{
    const QString name = getName();
    queueGearJob([name](GW_DaliGear &gear) {
        const std::shared_ptr<Frlk_DaliFixture> fixture = gear.getFixture();
        if (!fixture) {
            logMissingFixture(gear, QStringLiteral("Failed to unaddress Gear"));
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
            logMissingFixture(gear, QStringLiteral("Failed to change dimming curve"));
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
