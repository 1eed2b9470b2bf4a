/*
 * Wraps a library group as a target with one row per short address, showing which gears belong to
 * it. Membership flows from the library group into the rows through refreshGearItems; choices made
 * on the page flow back through updateGearsFromUi. The bus actions copy the needed row state and
 * the group pointer first, then queue a job that talks to the library and posts the row refresh to
 * this object's own thread. Until setFrlkGroup attaches a library group, the actions return
 * without doing anything.
 */
#include "GW_DaliGroup.h"

#include "GW_DaliGear.h"

#include <QPointer>
#include <QQmlEngine>
#include <QSignalBlocker>

#include <vector>

QSharedPointer<GW_DaliGroup> GW_DaliGroup::create(GW_ApplicationManager *manager,
                                                  const std::shared_ptr<Frlk_DaliGroup> &group,
                                                  const QWeakPointer<GW_DaliUniverse> &universe)
{
    QSharedPointer<GW_DaliGroup> result(new GW_DaliGroup(manager), &GW_DaliTarget::deleteTarget);
    // The shared pointer decides the lifetime; without this the QML engine could take ownership of
    // the object and delete it too.
    QQmlEngine::setObjectOwnership(result.data(), QQmlEngine::CppOwnership);
    result->setFrlkGroup(group, universe);
    return result;
}

GW_DaliGroup::GW_DaliGroup(GW_ApplicationManager *manager) : GW_DaliTarget(manager)
{
    // Group 0 is a placeholder here; refreshGearItems puts in the real address once a group is
    // attached.
    getSequenceListModel()->setDefaultDestination(Frlk_DaliDestination(Frlk_DaliDestination::Group, 0), false);
    // The list is a member of this object, so the QML engine must never delete it.
    QQmlEngine::setObjectOwnership(&m_gearList, QQmlEngine::CppOwnership);
    for (int address = 0; address < Frlk_DaliTypeAndConstant::daliMaxGearOnBus(); ++address)
        m_gearList.append(new GW_DaliGroupGearItem(address, false, false, this));
    getDaliCommandsForTarget()->setTargetFilter(TT_Group, QVariantList());
    // Address and count notify through gearsCountChanged, so attaching a group has to raise it as
    // well. With a null group refreshGearItems returns early, and this connection is then what
    // announces the change.
    connect(this, &GW_DaliGroup::groupChanged, this, &GW_DaliGroup::gearsCountChanged);
    resetName();
}

GW_DaliGroup::~GW_DaliGroup()
{
    // Nobody hears a target that is going.
    const QSignalBlocker quiet(this);
    clearFrlkGroup();
}

// Gives "Group 3" for address 3. The other text applies while no library group is attached, as
// during construction.
QString GW_DaliGroup::getDefaultName() const
{
    return m_group ? QStringLiteral("Group %1").arg(int(m_group->getGroupAddress()))
                   : QStringLiteral("Group [uninitialized]");
}

void GW_DaliGroup::setFrlkGroup(const std::shared_ptr<Frlk_DaliGroup> &group,
                                const QWeakPointer<GW_DaliUniverse> &universe)
{
    if (m_group)
        clearFrlkGroup();
    // Set before the calls below, since the default name, the address and the membership are read
    // through m_group.
    m_group = group;
    setFrlkTarget(group, universe);
    resetNameAndColorCapabilities();
    refreshGearItems();
    emit groupChanged();
}

// Emits nothing and leaves the rows as they were; a caller that wants listeners to know must tell
// them.
void GW_DaliGroup::clearFrlkGroup()
{
    m_group.reset();
    clearFrlkTarget();
}

int GW_DaliGroup::getGroupAddress() const
{
    // 0 is also a valid group address, so it does not show whether a group is attached.
    return m_group ? int(m_group->getGroupAddress()) : 0;
}

quint8 GW_DaliGroup::getGearsCount() const
{
    return m_group ? quint8(m_group->getGearCount()) : 0;
}

// Changes the library group only. The rows keep their old state until refreshGearItems runs, and
// the same holds for sendRemoveGear.
bool GW_DaliGroup::sendAddGear(int shortAddress)
{
    return m_group && m_group->addGear(shortAddress);
}

bool GW_DaliGroup::sendRemoveGear(int shortAddress)
{
    return m_group && m_group->removeGear(shortAddress);
}

bool GW_DaliGroup::containGear(quint8 shortAddress) const
{
    return m_group && m_group->containsGear(shortAddress);
}

// The colour answers of a group are fixed: they do not look at the member gears and are the same
// with no group attached.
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

void GW_DaliGroup::refreshGearItems()
{
    if (!m_group)
        return;
    getSequenceListModel()->setDefaultDestination(
        Frlk_DaliDestination(Frlk_DaliDestination::Group, uint8_t(getGroupAddress())), true);
    const QSharedPointer<GW_DaliUniverse> universe = getParentUniverse();
    for (int row = 0; row < m_gearList.rowCount(); ++row) {
        GW_DaliGroupGearItem *item = m_gearList.gearAt(row);
        if (!item)
            continue;
        // Also resets the pending choice, even where membership did not change: a gear ticked on
        // the page but not in the group is unticked by this.
        item->setIsIn(containGear(quint8(item->getGearAddress())));
        // Without a parent bus every row becomes unavailable, while membership is still shown.
        item->setIsAvailable(universe && universe->getGear(item->getGearAddress()));
    }
    emit gearsCountChanged();
}

// Lets a job have the rows refreshed on this object's thread. With changed set, the bus is told
// first, if it still exists. A caller passing changed must also pass a text, because the second
// branch uses the bus without testing it and is kept from a null one only by the first.
void GW_DaliGroup::refreshGearItemsLater(bool changed, const QString &busGoneText)
{
    QPointer<GW_DaliGroup> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, changed, busGoneText] {
            if (!self)
                return;
            const QSharedPointer<GW_DaliUniverse> universe = self->getParentUniverse();
            if (!universe && !busGoneText.isEmpty())
                self->logProgressLine(busGoneText);
            else if (changed)
                emit universe->performUpdateGroupConfig();
            self->refreshGearItems();
        },
        Qt::QueuedConnection);
}

void GW_DaliGroup::updateGearsFromUi()
{
    if (!m_group)
        return;
    // Differences are collected before the job starts, so later clicks do not alter it. Address 5
    // with isIn false and isIn_ui true gives the pair (5, true), and the job adds gear 5.
    std::vector<std::pair<int, bool>> changes;
    for (int row = 0; row < m_gearList.rowCount(); ++row) {
        const GW_DaliGroupGearItem *item = m_gearList.gearAt(row);
        if (item && item->isIn_ui() != item->isIn())
            changes.emplace_back(item->getGearAddress(), item->isIn_ui());
    }
    // The job's own reference keeps the library group alive even if clearFrlkGroup runs before the
    // job does.
    const std::shared_ptr<Frlk_DaliGroup> group = m_group;
    queueJob([changes, group](GW_DaliTarget &target) {
        auto &self = static_cast<GW_DaliGroup &>(target);
        self.logProgressLine(QStringLiteral("Update Gears in Group..."));
        bool ok = true;
        for (const auto &[address, add] : changes) {
            if (add) {
                self.logProgressLine(QStringLiteral("Add Gear %1").arg(address));
                if (!group->addGear(address)) {
                    self.logFailureLine(QStringLiteral("Failed to add Gear %1").arg(address));
                    // A refused gear does not stop the loop; the other changes are still written
                    // and the job reports failure at the end.
                    ok = false;
                }
            } else {
                self.logProgressLine(QStringLiteral("Remove Gear %1").arg(address));
                if (!group->removeGear(address)) {
                    self.logFailureLine(QStringLiteral("Failed to remove Gear %1").arg(address));
                    ok = false;
                }
            }
        }
        self.logProgressLine(QStringLiteral("Group has been updated"));
        // The rows then show what the gear really hold.
        self.refreshGearItemsLater(!changes.empty(), QStringLiteral("FAIL to update structure after Group changes"));
        return ok;
    });
}

void GW_DaliGroup::resetGroup()
{
    if (!m_group)
        return;
    // Members are taken from the rows' isIn, so the reset covers what the last refresh showed.
    // Pending choices play no part.
    std::vector<int> members;
    for (int row = 0; row < m_gearList.rowCount(); ++row) {
        const GW_DaliGroupGearItem *item = m_gearList.gearAt(row);
        if (item && item->isIn())
            members.push_back(item->getGearAddress());
    }
    const std::shared_ptr<Frlk_DaliGroup> group = m_group;
    queueJob([members, group](GW_DaliTarget &target) {
        auto &self = static_cast<GW_DaliGroup &>(target);
        self.logProgressLine(QStringLiteral("Clear Group..."));
        bool ok = true;
        for (int address : members) {
            self.logProgressLine(QStringLiteral("Remove Gear %1").arg(address));
            if (!group->removeGear(address)) {
                self.logFailureLine(QStringLiteral("Failed to remove Gear %1").arg(address));
                ok = false;
            }
        }
        self.logProgressLine(QStringLiteral("Group is empty"));
        self.refreshGearItemsLater(!members.empty(), QStringLiteral("FAIL to update structure after Group clear"));
        return ok;
    });
}

void GW_DaliGroup::refreshGroupInfos()
{
    if (!m_group)
        return;
    const std::shared_ptr<Frlk_DaliGroup> group = m_group;
    queueJob([group](GW_DaliTarget &target) {
        auto &self = static_cast<GW_DaliGroup &>(target);
        const bool ok = group->refreshInformations();
        if (!ok)
            self.logFailureLine(QStringLiteral("Failed to refresh group informations"));
        // Passing false re-reads the rows without telling the bus of a group change, as nothing
        // was written. This happens after a failed refresh too.
        self.refreshGearItemsLater(false, QString());
        return ok;
    });
}
