/*
 * Models one stand-alone controller: its pages of scene entries, trigger rules and follower
 * devices, their loading and saving, and the simulated playback. startEntry and stopEntry keep the
 * list of playing entries; on a tick advancePlayingEntries orders them by the zone merge type,
 * applies and advances them, and merges their scenes into the output. The zone list is built from
 * the pages and its positions index the zones' last outputs, so it has to be rebuilt when the
 * pages change. prepareAutomaticTriggers turns a rule that dims while a port is held into four
 * generated rules.
 */
#include "CSAControllerDevice.h"

#include "ISAProjectScenes.h"
#include "KVLTime.h"

#include <QVarLengthArray>

#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSADevicePage.h"
#include "CSADeviceUniverse.h"
#include "CSAModelLimits.h"
#include "CSASubDevice.h"
#include "CSATouchDevice.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "CSAVariable.h"
#include "sDaliCommand.h"
#include "CSAXml.h"
#include "CScene.h"
#include "QtKvlWord.h"
#include "sStandAloneModelInfo.h"

#include <QByteArray>
#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <exception>

namespace {

QString controllerTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}

// The part of an "IP/mask" address before the slash.
QString controllerHostOf(const QString &address)
{
    return address.section(QLatin1Char('/'), 0, 0);
}

} // namespace

CSAControllerDevice::CSAControllerDevice(CSAConfig *owner, const QString &name, const QString &uidText)
    : CSADevice(owner, name, uidText)
{
}

CSAControllerDevice::~CSAControllerDevice()
{
    for (CFixtureDataMap &map : m_zoneOutputs)
        CDmxFixtureData::deleteMap(map);
    // These lists point to entries the pages own, and destroying an entry runs the destroy hook.
    // They are emptied first, so that they hold no dangling pointer while the pages go.
    m_playingEntries.clear();
    m_appliedEntries.clear();
    m_tickEntries.clear();
    qDeleteAll(m_pages);
    qDeleteAll(m_triggers);
    // The generated rules go before the variables that their actions and conditions point to.
    qDeleteAll(m_generatedTriggers);
    qDeleteAll(m_generatedVariables);
    m_subDeviceUniverses.clear();
}

// Rebuilds the flat list of the sub devices' universes. The pointers are borrowed from the
// followers, so this has to run again when a follower comes or goes or its universes change.
// Followers of another kind add nothing.
void CSAControllerDevice::followersChanged()
{
    m_subDeviceUniverses.clear();
    for (int i = 0; i < followerCount(); ++i) {
        auto *sub = dynamic_cast<CSASubDevice *>(followerAt(i));
        if (!sub)
            continue;
        for (int u = 0; u < sub->universeCount(true); ++u)
            m_subDeviceUniverses.append(sub->universeAt(u));
    }
}

int CSAControllerDevice::universeCount(bool ownOnly) const
{
    // Called with the class name, as the plain call would end up in this method again without end.
    const int own = CSADevice::universeCount(true);
    return ownOnly ? own : own + m_subDeviceUniverses.size();
}

// The controller's own universes come first, then those of the sub devices in follower order. With
// 2 own ones, the second universe of the sub devices has index 1 + 2 = 3, and universeAt(3) takes
// the 2 off again.
int CSAControllerDevice::indexOfUniverse(const CSADeviceUniverse *universe) const
{
    const int own = CSADevice::indexOfUniverse(universe);
    if (own >= 0)
        return own;
    const int sub = m_subDeviceUniverses.indexOf(const_cast<CSADeviceUniverse *>(universe));
    return sub < 0 ? -1 : sub + CSADevice::universeCount(true);
}

CSADeviceUniverse *CSAControllerDevice::universeAt(int index) const
{
    const int own = CSADevice::universeCount(true);
    if (index < own)
        return CSADevice::universeAt(index);
    index -= own;
    return index < m_subDeviceUniverses.size() ? m_subDeviceUniverses.at(index) : nullptr;
}

void CSAControllerDevice::getSettings(CSAControllerDeviceSettings &settings) const
{
    CSADevice::getSettings(settings);
    settings.folded = m_folded;
    settings.broadcast = m_broadcast;
    settings.zoneMergeType = m_zoneMergeType;
    settings.keypadMode = m_keypadMode;
    settings.portRefresh = m_portRefresh;
    settings.simulateTimeTrigger = m_simulateTimeTrigger;
    settings.project = m_project;
    settings.eDmxRefresh = m_eDmxRefresh;
    settings.priority = m_priority;
    settings.rgbwMode = m_rgbwMode;
}

void CSAControllerDevice::applySettings(const CSAControllerDeviceSettings &settings, bool withFollowers)
{
    CSADevice::applySettings(settings, withFollowers);
    m_folded = settings.folded;
    m_broadcast = settings.broadcast;
    m_zoneMergeType = settings.zoneMergeType;
    m_keypadMode = settings.keypadMode;
    // Goes through the setter: a refresh time outside the bounds, which load takes as it is, is
    // brought into range here.
    setPortRefresh(settings.portRefresh);
    m_simulateTimeTrigger = settings.simulateTimeTrigger;
    m_project = settings.project;
    m_eDmxRefresh = settings.eDmxRefresh;
    m_priority = settings.priority;
    m_rgbwMode = settings.rgbwMode;
}

void CSAControllerDevice::setPortRefresh(int msecs)
{
    // In milliseconds: 10 becomes 40 and 5000 becomes 3000.
    m_portRefresh = qBound(40, msecs, 3000);
}

void CSAControllerDevice::setModelTextCount(int count)
{
    // Texts below the new count stay as they are; shrinking drops texts from the end and growing
    // adds empty ones. A negative count empties the list.
    count = qBound(0, count, 1024);
    while (m_modelTexts.size() > count)
        m_modelTexts.removeLast();
    while (m_modelTexts.size() < count)
        m_modelTexts.append(QString());
}

// Setting a text does not grow the list: setModelTextCount has to make room first, and an index
// outside the list is ignored.
void CSAControllerDevice::setModelText(int index, const QString &text)
{
    if (index >= 0 && index < m_modelTexts.size())
        m_modelTexts[index] = text;
}

CSADevicePage *CSAControllerDevice::pageAt(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages.at(index) : nullptr;
}

int CSAControllerDevice::indexOfPage(const CSADevicePage *page) const
{
    return m_pages.indexOf(const_cast<CSADevicePage *>(page));
}

void CSAControllerDevice::insertPage(CSADevicePage *page, int index)
{
    // A page listed twice would be deleted twice by the destructor.
    if (!page || m_pages.contains(page))
        return;
    if (index < 0 || index > m_pages.size())
        index = m_pages.size();
    m_pages.insert(index, page);
    rebuildZones();
}

// The page is taken out but not deleted, and belongs to the caller afterwards.
void CSAControllerDevice::removePage(CSADevicePage *page)
{
    if (!page || !m_pages.contains(page))
        return;
    m_pages.removeAll(page);
    rebuildZones();
}

// The first page in the device's order wins when the scene stands on several.
CSADevicePage *CSAControllerDevice::pageOfScene(const CScene *scene) const
{
    for (CSADevicePage *p : m_pages) {
        if (p->entryOfScene(scene))
            return p;
    }
    return nullptr;
}

QList<CSADevicePage *> CSAControllerDevice::pagesOfObject(const CArea *zone) const
{
    QList<CSADevicePage *> result;
    if (!zone)
        return result;
    for (CSADevicePage *p : m_pages) {
        if (p->zone() == zone)
            result.append(p);
    }
    return result;
}

// The order, pages as the device lists them and slots within each page, is the one
// CSAConfigScene::indexInZone counts in. Changing it changes the entries' positions.
QList<CSAConfigScene *> CSAControllerDevice::entriesOfZone(const CArea *zone) const
{
    QList<CSAConfigScene *> result;
    for (CSADevicePage *p : pagesOfObject(zone)) {
        for (int i = 0; i < p->sceneCount(); ++i)
            result.append(p->sceneAt(i));
    }
    return result;
}

bool CSAControllerDevice::isZoneSynchronised(const CArea *zone) const
{
    const QList<CSADevicePage *> pages = pagesOfObject(zone);
    // all_of is true for an empty list, but a zone without pages is not to count as synchronised.
    if (pages.isEmpty())
        return false;
    return std::all_of(pages.begin(), pages.end(), [](const CSADevicePage *p) { return p->isSync(); });
}

int CSAControllerDevice::entryCount() const
{
    int n = 0;
    for (const CSADevicePage *p : m_pages)
        n += p->sceneCount();
    return n;
}

int CSAControllerDevice::totalTimeTriggers() const
{
    int n = 0;
    for (const CSADevicePage *p : m_pages) {
        for (int i = 0; i < p->sceneCount(); ++i)
            n += p->sceneAt(i)->triggerCount();
    }
    return n;
}

// For types with a zone per page this counts the pages with scenes among the first ones: with
// pages of 3, 0 and 5 scenes, a count of 3 gives 2. Other types get the count back unchanged.
int CSAControllerDevice::zonePageCount(int count) const
{
    if (!sStandAloneModelInfo::hasZonePerPage(deviceType()))
        return count;
    int n = 0;
    for (int i = 0; i < count && i < m_pages.size(); ++i)
        n += m_pages.at(i)->sceneCount() > 0 ? 1 : 0;
    return n;
}

// Lists each zone once, in the order of its first page. The position in this list is the index
// into m_zoneOutputs and also decides which zone wins under merge type 0, so the order of the
// pages matters.
void CSAControllerDevice::rebuildZones()
{
    m_zones.clear();
    for (const CSADevicePage *p : qAsConst(m_pages)) {
        if (p->zone() && !m_zones.contains(p->zone()))
            m_zones.append(p->zone());
    }
}

// If the page can reach the project's scenes, their answer counts and not the page's zone, even
// when that answer is null.
CArea *CSAControllerDevice::zoneOfEntry(const CSAConfigScene *entry) const
{
    if (!entry || !entry->scene())
        return nullptr;
    CSADevicePage *page = entry->page();
    if (ISAProjectScenes *scenes = page ? page->projectScenes() : nullptr)
        return scenes->zoneOfScene(entry->scene());
    return page ? page->zone() : nullptr;
}

// Starts the entry at time 0. One that is already playing starts over but keeps its place in the
// list, whose order decides what is merged over what.
void CSAControllerDevice::startEntry(CSAConfigScene *entry)
{
    if (!entry)
        return;
    if (!m_playingEntries.contains(entry))
        m_playingEntries.append(entry);
    // The zone's last output becomes what the fade-in blends from. The outputs are set up by the
    // first tick, so before that, or for a zone outside the list, no start values are handed over.
    const int at = m_zones.indexOf(zoneOfEntry(entry));
    if (at >= 0 && at < m_zoneOutputs.size())
        entry->setStartValues(m_zoneOutputs.at(at));
    entry->start(KVLTime(0));
}

void CSAControllerDevice::stopEntry(CSAConfigScene *entry)
{
    if (!entry)
        return;
    // stop also frees the start values, so a later start without new ones has nothing to blend
    // from.
    entry->stop();
    m_playingEntries.removeAll(entry);
}

void CSAControllerDevice::stopAllEntries()
{
    // The loop ends because stopEntry takes the entry off the list, and startEntry lets no null
    // into it.
    while (!m_playingEntries.isEmpty())
        stopEntry(m_playingEntries.last());
}

namespace {

// The levels of a record that another one's merge may only raise.
void mergeHighestLevel(CDmxFixtureData &target, const CDmxFixtureData &source)
{
    // A beam that stood at 0.8 and comes out of merge at 0.3 is put back to 0.8; one that goes
    // from 0.2 to 0.6 stays at 0.6. Beams that just one of the two records has, and values other
    // than the level, are left as merge makes them.
    const int beams = qMin(target.getNumberOfBeams(), source.getNumberOfBeams());
    // The levels have to be noted before merge changes them. Up to 16 beams need no heap
    // allocation.
    QVarLengthArray<float, 16> before(beams);
    for (int b = 0; b < beams; ++b)
        before[b] = target.getIntensity(b);
    target.merge(source);
    for (int b = 0; b < beams; ++b) {
        if (before[b] > target.getIntensity(b))
            target.setIntensity(before[b], b);
    }
}

// Adds one scene's output to the common one. With highestLevel the records are merged one by one
// to hold the levels. A fixture new to the target gets a copy, so that target and scene do not
// share a record that both would free.
void mergeOutput(CFixtureDataMap &target, const CFixtureDataMap &source, bool highestLevel)
{
    if (!highestLevel) {
        CDmxFixtureData::mergeMap(target, source);
        return;
    }
    for (auto it = source.constBegin(); it != source.constEnd(); ++it) {
        if (!it.value())
            continue;
        CDmxFixtureData *existing = target.value(it.key(), nullptr);
        if (existing)
            mergeHighestLevel(*existing, *it.value());
        else
            target.insert(it.key(), new CDmxFixtureData(*it.value()));
    }
}

// target becomes a copy of source, reusing the records it has.
void copyOutput(CFixtureDataMap &target, const CFixtureDataMap &source)
{
    // A fixture without a record in source leaves the target and its record is freed. erase
    // already returns the next position, so the loop steps on by itself just when it keeps a
    // record.
    for (auto it = target.begin(); it != target.end();) {
        if (!source.value(it.key(), nullptr)) {
            delete it.value();
            it = target.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = source.constBegin(); it != source.constEnd(); ++it) {
        if (!it.value())
            continue;
        CDmxFixtureData *existing = target.value(it.key(), nullptr);
        if (existing)
            *existing = *it.value();
        else
            target.insert(it.key(), new CDmxFixtureData(*it.value()));
    }
}

} // namespace

// Frees the records held for the given fixtures, in the zones' last outputs and in the start
// values of the entries on the pages, playing or not. take gives null for an unknown fixture,
// which delete ignores.
void CSAControllerDevice::releaseFixtures(const QList<CFixture *> &fixtures)
{
    for (CFixtureDataMap &map : m_zoneOutputs) {
        for (CFixture *fixture : fixtures)
            delete map.take(fixture);
    }
    for (int p = 0; p < pageCount(); ++p) {
        CSADevicePage *page = pageAt(p);
        for (int e = 0; page && e < page->sceneCount(); ++e) {
            if (CSAConfigScene *entry = page->sceneAt(e))
                entry->releaseFixtures(fixtures);
        }
    }
}

// One tick of the simulation: the playing entries are put in merge order, those that give output
// are picked, and these are applied, advanced and merged in that order. With a merge type other
// than 0, 1 or 2 nothing is played. The result is merged into output, which is not emptied here.
void CSAControllerDevice::advancePlayingEntries(CFixtureDataMap &output)
{
    m_tickEntries.clear();
    m_appliedEntries.clear();
    if (m_zoneMergeType == 1 || m_zoneMergeType == 2) {
        // Types 1 and 2 keep the order of m_playingEntries, so an entry started later is merged
        // over an earlier one. Type 2 then also holds the highest level.
        m_tickEntries = m_playingEntries;
    } else if (m_zoneMergeType == 0) {
        // Each zone's entries go in front: the first zone's come last and
        // win.
        for (CArea *zone : qAsConst(m_zones)) {
            // With zones A and B and the entries a1, b1, a2 playing, zone A gives a1, a2 and zone
            // B then makes it b1, a1, a2. Within a zone the order of starting stays. An entry
            // whose zone is not in m_zones is left out of the tick.
            int at = 0;
            for (CSAConfigScene *entry : qAsConst(m_playingEntries)) {
                if (zoneOfEntry(entry) == zone)
                    m_tickEntries.insert(at++, entry);
            }
        }
    }
    // Last tick's records are emptied, not freed, while the zones stay.
    if (m_zoneOutputs.size() != m_zones.size()) {
        // The maps hold plain pointers, so their records have to be deleted before the vector is
        // replaced.
        for (CFixtureDataMap &map : m_zoneOutputs)
            CDmxFixtureData::deleteMap(map);
        m_zoneOutputs = QVector<CFixtureDataMap>(m_zones.size());
    } else {
        for (CFixtureDataMap &map : m_zoneOutputs)
            CDmxFixtureData::clearMap(map);
    }
    // The entries that give output, with their zones' positions; a zone
    // keeps the output of the last of its entries.
    m_tickZones.clear();
    // The -1 marks a zone without an entry in this tick, whose output stays emptied.
    m_zoneLastEntry.fill(-1, m_zones.size());
    for (CSAConfigScene *entry : qAsConst(m_tickEntries)) {
        // An entry without a scene has a duration of 0 and drops out here too, which is why its
        // scene can be used below without a test.
        if (entry->sceneDuration().toTicks() <= 0 || !entry->isPlaying())
            continue;
        const int at = m_zones.indexOf(zoneOfEntry(entry));
        if (at >= 0)
            m_zoneLastEntry[at] = m_appliedEntries.size();
        m_appliedEntries.append(entry);
        // Appended for an entry without a listed zone as well, as -1, so that position i means the
        // same entry in both lists.
        m_tickZones.append(at);
    }
    const bool highestLevel = m_zoneMergeType == 2;
    for (int i = 0; i < m_appliedEntries.size(); ++i) {
        CSAConfigScene *entry = m_appliedEntries.at(i);
        // The stop comes before apply and advance: the start values are gone by then and advance
        // leaves the time alone. stopEntry changes m_playingEntries, so the loop has to run over a
        // list of its own.
        if (entry->sceneKind() == 2 && entry->currentTime().toTicks() >= entry->sceneDuration().toTicks()
            && entry->releaseMode()) {
            // Its last tick still gives its output below.
            stopEntry(entry);
        }
        // apply goes first, so that the start of the scene is given out before the time moves on.
        entry->apply();
        entry->advance();
        // The records belong to the scene, and two entries of the same scene fill the same ones.
        // They are merged and copied here, before the next entry is applied.
        const CFixtureDataMap &sceneOutput = entry->scene()->getFixtureDatas();
        mergeOutput(output, sceneOutput, highestLevel);
        const int at = m_tickZones.at(i);
        if (at >= 0 && m_zoneLastEntry.at(at) == i)
            copyOutput(m_zoneOutputs[at], sceneOutput);
    }
}

int CSAControllerDevice::firstSceneNumber() const
{
    return sStandAloneModelInfo::numbersScenesFromOne(deviceType()) ? 1 : 0;
}

// Pages without scenes take up no zone number: with 3, 0 and 5 scenes on the pages, page index 2
// gets zone number 1. Types without a zone per page use the page index itself.
int CSAControllerDevice::zoneNumber(int pageIndex) const
{
    if (!sStandAloneModelInfo::hasZonePerPage(deviceType()))
        return pageIndex;
    int before = 0;
    for (int i = 0; i < pageIndex && i < m_pages.size(); ++i)
        before += m_pages.at(i)->sceneCount() > 0 ? 1 : 0;
    return before;
}

// Numbers an entry as its device type does: in blocks of 8 per page, in blocks of 50 per page with
// scenes, or counted through the pages without gaps. An entry that is not found gives -1.
int CSAControllerDevice::sceneNumber(const CSAConfigScene *entry) const
{
    if (!entry)
        return -1;
    CSADevicePage *page = entry->page();
    const int pageIndex = indexOfPage(page);
    const int slot = page ? page->indexOfEntry(entry) : -1;
    const int t = deviceType();
    if (sStandAloneModelInfo::hasEightScenesPerPage(t)) {
        if (pageIndex < 0 || slot < 0)
            return -1;
        // Slot 3 on page 2 gives 3 + 16 = 19, or 20 where scenes are numbered from 1. Pages
        // without scenes take up their 8 numbers too.
        return slot + 8 * pageIndex + firstSceneNumber();
    }
    if (sStandAloneModelInfo::hasZonePerPage(t)) {
        if (pageIndex < 0 || slot < 0)
            return -1;
        // Counts pages with scenes the way zoneNumber does, and the two have to agree. Slot 4 on
        // page 2, with scenes on page 0 and none on page 1, gives 4 + 50 = 54 plus the first
        // number.
        int before = 0;
        for (int i = 0; i < pageIndex; ++i)
            before += m_pages.at(i)->sceneCount() > 0 ? 1 : 0;
        return slot + firstSceneNumber() + 50 * before;
    }
    // Here an entry's number depends on how full the pages before it are: with 3 scenes on page 0,
    // slot 1 of page 1 gets 3 + 1 = 4 plus the first number.
    int number = firstSceneNumber();
    for (const CSADevicePage *p : m_pages) {
        for (int i = 0; i < p->sceneCount(); ++i, ++number) {
            if (p->sceneAt(i) == entry)
                return number;
        }
    }
    return -1;
}

int CSAControllerDevice::triggerCount(bool activeOnly) const
{
    if (!activeOnly)
        return m_triggers.size();
    return int(std::count_if(m_triggers.begin(), m_triggers.end(), [](const CSATrigger *t) { return t->isActive(); }));
}

CSATrigger *CSAControllerDevice::triggerAt(int index) const
{
    return index >= 0 && index < m_triggers.size() ? m_triggers.at(index) : nullptr;
}

int CSAControllerDevice::indexOfTrigger(const CSATrigger *trigger) const
{
    return m_triggers.indexOf(const_cast<CSATrigger *>(trigger));
}

void CSAControllerDevice::insertTrigger(CSATrigger *trigger, int index)
{
    // A rule listed twice would be deleted twice by the destructor.
    if (!trigger || m_triggers.contains(trigger))
        return;
    trigger->setDevice(this);
    if (index < 0 || index > m_triggers.size())
        index = m_triggers.size();
    m_triggers.insert(index, trigger);
}

void CSAControllerDevice::removeTrigger(CSATrigger *trigger)
{
    if (!trigger || !m_triggers.contains(trigger))
        return;
    // The rule is not deleted. It loses its link to the device and belongs to the caller.
    m_triggers.removeAll(trigger);
    trigger->setDevice(nullptr);
}

void CSAControllerDevice::moveTrigger(CSATrigger *trigger, int index)
{
    const int from = m_triggers.indexOf(trigger);
    if (from < 0)
        return;
    // A position outside the list becomes the nearest end. The last valid target is size - 1, as
    // the rule already takes up a place, while insertTrigger may use the size itself.
    m_triggers.move(from, qBound(0, index, m_triggers.size() - 1));
}

QList<CSATouchDevice *> CSAControllerDevice::touchDevices() const
{
    QList<CSATouchDevice *> result;
    for (int i = 0; i < followerCount(); ++i) {
        if (auto *t = dynamic_cast<CSATouchDevice *>(followerAt(i)))
            result.append(t);
    }
    return result;
}

bool CSAControllerDevice::supportsTouchDevices() const
{
    switch (deviceType()) {
    case sStandAloneModelInfo::ShowBox:
    case sStandAloneModelInfo::TouchCore:
    case sStandAloneModelInfo::TouchCore8:
    case sStandAloneModelInfo::TouchCoreRack:
    case sStandAloneModelInfo::PixelBox:
    case sStandAloneModelInfo::NodeDuo:
    case sStandAloneModelInfo::PixelBox8: return true;
    default: return false;
    }
}

// Translates a project address into the device's own universe numbers. Several outputs may carry
// the same project universe, and each of them adds an address. Project universes count from 1 and
// targets from 0, hence the - 1; outputs from Relay upwards are passed over.
QList<CDmxAddr> CSAControllerDevice::deviceDmxAddresses(const CFixtureAddr &address) const
{
    QList<CDmxAddr> result;
    int n = 0;
    const int count = universeCount(false);
    for (int i = 0; i < count; ++i) {
        const CSADeviceUniverse *u = universeAt(i);
        if (!u || u->output() >= CSADeviceUniverse::Relay)
            continue;
        if (u->target() == int(address.getUniverse()) - 1)
            result.append(CDmxAddr(address.getAddress(), quint8(n + 1)));
        // An output without a target takes up no number: with targets 0, -1 and 2, project
        // universe 3 is found at the third output but becomes device universe 2.
        if (u->target() >= 0)
            ++n;
    }
    return result;
}

QList<CLedPixelAddr> CSAControllerDevice::deviceLedPixelAddresses(const CFixtureAddr &address) const
{
    QList<CLedPixelAddr> result;
    int n = 0;
    const int count = universeCount(true);
    for (int i = 0; i < count; ++i) {
        const CSADeviceUniverse *u = universeAt(i);
        if (!u || u->output() != CSADeviceUniverse::LedPixel)
            continue;
        if (u->target() == int(address.getUniverse()) - 1)
            result.append(CLedPixelAddr(address.getAddress(), quint8(n + 1)));
        // Counted with or without a target, unlike in deviceDmxAddresses: with LED pixel outputs
        // of targets 0, -1 and 2, project universe 3 becomes pixel output 3. Outputs of another
        // kind are not counted.
        ++n;
    }
    return result;
}

QString CSAControllerDevice::infoText() const
{
    QStringList lines;
    lines << QStringLiteral("%1: %2").arg(controllerTr("Name"), name());
    lines << QStringLiteral("%1: %2").arg(controllerTr("Serial"), serial());
    lines << QStringLiteral("%1: %2").arg(controllerTr("State"),
                                          isActive() ? controllerTr("Active") : controllerTr("Inactive"));
    lines << QStringLiteral("%1: %2").arg(controllerTr("Triggers")).arg(triggerCount(false));
    return lines.join(QLatin1Char('\n'));
}

// Gives the type's eight-character code as hex bytes with spaces between them: "TRSTGPAD" becomes
// "54 52 53 54 47 50 41 44". A type without a code gets an empty text.
QString CSAControllerDevice::defaultHardwareUid(int deviceType)
{
    const char *code = nullptr;
    switch (deviceType) {
    case 0:
    case 1: code = "TRSTGPAD"; break;
    case 4: code = "TRSHWBOX"; break;
    case 6: code = "TRSHWRCK"; break;
    case 7: code = "TRPCKDMX"; break;
    case 10: code = "TRWALLPN"; break;
    case 12:
    case 14:
    case 15: code = "TRTCHCOR"; break;
    case 16:
    case 19: code = "TRPIXBOX"; break;
    case 17: code = "TRNODDUO"; break;
    case 18: code = "TRNODDU4"; break;
    case 20: code = "TRNODQUA"; break;
    case 25: code = "TRTCHMIN"; break;
    default: return QString();
    }
    QStringList bytes;
    for (const char *c = code; *c; ++c)
        bytes << QStringLiteral("%1").arg(int(uchar(*c)), 2, 16, QLatin1Char('0')).toUpper();
    return bytes.join(QLatin1Char(' '));
}

// Turns the hex text of defaultHardwareUid back into characters, so both forms come from one
// table. A type without a code gives an empty text here too.
QString CSAControllerDevice::hardwareUidText(int deviceType)
{
    const QByteArray hex = defaultHardwareUid(deviceType).remove(QLatin1Char(' ')).toLatin1();
    return QString::fromLocal8Bit(QByteArray::fromHex(hex));
}

// Reads the attributes, then the child elements in the order in which they come. A part that fails
// makes the result false but does not end the reading, and what was read stays in the device even
// after an exception.
bool CSAControllerDevice::load(QXmlStreamReader &reader)
{
    try {
        const QXmlStreamAttributes a = reader.attributes();
        setName(CSAXml::text(a, "KVLTLNAME"));
        setUuid(CSAXml::text(a, "KVLUID"));
        setDeviceType(CSAXml::number(a, "KVLTLTYPE", -1));
        // An absent type reads as -1 and brings no warning.
        if (CSAXml::has(a, "KVLTLTYPE") && deviceType() != -1 && (deviceType() < 0 || deviceType() > HighestType))
            qWarning().noquote() << QStringLiteral("CSAConfigDevice::load: controller \"%1\" has the unknown type "
                                                   "\"%2\"; it is kept as it is")
                                        .arg(name(), CSAXml::text(a, "KVLTLTYPE"));
        setActive(CSAXml::isTrue(a, "KVLTLACTIVE"));
        m_broadcast = CSAXml::isTrue(a, "KVLTLBROADCAST");
        m_zoneMergeType = CSAXml::number(a, "KVLTLZONEMERGETYPE", 0);
        setCurrentIdType(CSAXml::number(a, "KVLTLCURRENTIDTYPE"));
        setSerial(CSAXml::text(a, "KVLSERIAL"));
        setAddress(CSAXml::text(a, "ADDRESS"));
        // Assigned just when the attribute is there, so that the member's default survives a file
        // without it.
        if (CSAXml::has(a, "KVLPROJECT"))
            m_project = CSAXml::text(a, "KVLPROJECT");
        if (CSAXml::has(a, "KVLPRIORITY"))
            m_priority = CSAXml::number(a, "KVLPRIORITY");
        if (CSAXml::has(a, "KVLRGBW"))
            m_rgbwMode = CSAXml::number(a, "KVLRGBW");
        convertOldAddress(CSAXml::has(a, "ADDRESS"));
        if (CSAXml::has(a, "KVLTLKEYPADMODE"))
            m_keypadMode = CSAXml::number(a, "KVLTLKEYPADMODE");
        m_simulateTimeTrigger = CSAXml::isTrue(a, "KVLSIMULATETIMETRIGGER");
        m_nativeTsa = CSAXml::isTrue(a, "KVLNATIVETSA");
        m_maxZones = CSAXml::number(a, "KVLTLMAX", -1);
        m_maxScenes = CSAXml::number(a, "SCENES_MAX", -1);
        m_portCount = CSAXml::number(a, "PORT", 8);
        // Stored as read: the setter's bounds are for edits.
        m_portRefresh = CSAXml::number(a, "KVLPORTREFRESH", 100);
        m_eDmxRefresh = CSAXml::number(a, "KVLEDMXTREFRESH", 40);
        m_folded = CSAXml::isTrue(a, "KVLTLFOLDED");
        bool result = true;
        while (CSAXml::next(reader) && !CSAXml::isEnd(reader, "KVLTLDEVICE")) {
            if (!reader.isStartElement())
                continue;
            if (reader.name() == QLatin1String("KVLTLUNIVERSES")) {
                // The loader stands to the left of &&: with an earlier failure in front, it would
                // not be called, and the loop would walk into the children of an element nobody
                // has read.
                result = loadUniverses(reader) && result;
                convertOldNetworkOutputs();
            } else if (reader.name() == QLatin1String("KVLTLPAGES")) {
                result = loadPages(reader) && result;
            } else if (reader.name() == QLatin1String("SLAVE_DEVICES")) {
                result = loadFollowerDevices(reader) && result;
            } else if (reader.name() == QLatin1String("KVLTLTRIGGERS")) {
                // Without its own rule engine the device's rules are made
                // by the program before each write: none is read.
                if (m_nativeTsa)
                    result = loadTriggers(reader) && result;
                else
                    reader.skipCurrentElement();
            } else {
                CSAXml::keepUnknown(reader, keptChildren());
            }
        }
        // Both steps need the finished pages: a jump may lead to a later page, and loadPages
        // appends pages without the zone rebuild that insertPage does.
        resolveJumpTargets();
        rebuildZones();
        return result;
    } catch (const std::exception &) {
        qWarning() << "CSAConfigDevice::load";
        return false;
    }
}

// Moves the controller's own Art-Net and sACN universes to sub devices, one for each host they are
// sent to. Two universes with the same part before the slash end up at the same node, whether that
// node was there before or was made for the first of them.
void CSAControllerDevice::convertOldNetworkOutputs()
{
    // Collected first, since removeUniverse shifts the positions that universeAt counts in.
    QList<CSADeviceUniverse *> network;
    for (int i = 0; i < CSADevice::universeCount(true); ++i) {
        CSADeviceUniverse *u = CSADevice::universeAt(i);
        if (u->output() == CSADeviceUniverse::ArtNet || u->output() == CSADeviceUniverse::Sacn)
            network.append(u);
    }
    for (CSADeviceUniverse *u : qAsConst(network)) {
        const QString ip = controllerHostOf(u->address());
        CSASubDevice *node = nullptr;
        for (int i = 0; i < followerCount() && !node; ++i) {
            auto *sub = dynamic_cast<CSASubDevice *>(followerAt(i));
            if (sub && !sub->address().isEmpty() && controllerHostOf(sub->address()) == ip)
                node = sub;
        }
        if (!node) {
            // At the follower limit the conversion ends, and the universes not yet moved stay with
            // the controller.
            if (followerCount() >= CSAModelLimits::MaxFollowers)
                break;
            node = new CSASubDevice(this, QString(), QString());
            node->setCurrentIdType(1);
            node->setAddress(u->address());
            const bool artNet = u->output() == CSADeviceUniverse::ArtNet;
            // Type 21 is the node for Art-Net and 22 the one for sACN, the other output collected
            // above.
            node->setDeviceType(artNet ? 21 : 22);
            node->setName(CSASubDevice::addressName(node->deviceType(), ip));
            addFollower(node, -1);
        }
        // Taken out of the controller before the node gets it, so that the universe is not in two
        // lists at once.
        removeUniverse(u);
        node->insertUniverse(u, -1);
    }
    // A new node was still empty when addFollower took it in, so the flat universe list has to be
    // built again now that the universes have moved.
    if (!network.isEmpty())
        followersChanged();
}

// Turns the jump targets that the entries kept as UUID text into pointers, looking through the
// pages of this device. A target that is not found stays pending, and CSAConfigScene::save writes
// it back.
void CSAControllerDevice::resolveJumpTargets()
{
    for (CSADevicePage *p : qAsConst(m_pages)) {
        for (int i = 0; i < p->sceneCount(); ++i) {
            CSAConfigScene *e = p->sceneAt(i);
            if (e->pendingJumpScene().isEmpty())
                continue;
            for (CSADevicePage *other : qAsConst(m_pages)) {
                for (int j = 0; j < other->sceneCount(); ++j) {
                    CSAConfigScene *target = other->sceneAt(j);
                    if (target->getUuid() == e->pendingJumpScene()) {
                        e->setJumpScene(target);
                        e->clearPendingJumpScene();
                        // Leaves the slots of this page; the cleared text then ends the loop over
                        // the pages as well.
                        break;
                    }
                }
                if (e->pendingJumpScene().isEmpty())
                    break;
            }
        }
    }
}

bool CSAControllerDevice::loadPages(QXmlStreamReader &reader)
{
    try {
        CSAXml::CountedList list(reader, "KVLTLPAGES", "KVLTLPAGE", "pages");
        if (list.skipIfNoneAnnounced())
            return true;
        int read = 0;
        while (list.nextElement()) {
            // Pages beyond the limit are counted too, as the announced number covers them.
            // Otherwise a file that is merely too long would also be reported as miscounted.
            ++read;
            if (m_pages.size() >= CSAModelLimits::MaxPages) {
                qWarning() << "CSAConfigDevice::loadPages: more than" << CSAModelLimits::MaxPages
                           << "pages, the rest is left out";
                // The page has to be read past even when it is dropped, or the loop would not get
                // to the next one.
                reader.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes a = reader.attributes();
            auto *page = new CSADevicePage(this, CSAXml::text(a, "KVLTLNAME"), -1);
            page->setUuid(CSAXml::text(a, "KVLUID"));
            // The result is not used: a page that reports a failure is still added with what it
            // could read.
            page->load(reader);
            m_pages.append(page);
        }
        return list.agrees(read);
    } catch (const std::exception &) {
        qWarning() << "CSAConfigDevice::loadPages";
        return false;
    }
}

bool CSAControllerDevice::loadTriggers(QXmlStreamReader &reader)
{
    try {
        CSAXml::CountedList list(reader, "KVLTLTRIGGERS", "KVLTLTRIGGER", "triggers");
        if (list.skipIfNoneAnnounced())
            return true;
        int read = 0;
        // One warning stands for the whole device instead of one for each rule left out.
        bool toldTooMany = false;
        while (list.nextElement()) {
            ++read;
            if (m_triggers.size() >= CSAModelLimits::MaxTriggers) {
                if (!toldTooMany)
                    qWarning().noquote() << QStringLiteral("CSAConfigDevice::loadTriggers: \"%1\" has more than %2 "
                                                       "trigger rules; the rest is left out")
                                            .arg(name())
                                            .arg(CSAModelLimits::MaxTriggers);
                toldTooMany = true;
                reader.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes a = reader.attributes();
            auto *trigger = new CSATrigger(CSAXml::text(a, "KVLTLNAME"), CSAXml::text(a, "KVLUID"));
            trigger->setDevice(this);
            trigger->load(reader);
            m_triggers.append(trigger);
        }
        return list.agrees(read);
    } catch (const std::exception &) {
        qWarning() << "CSAConfigDevice::loadTriggers";
        return false;
    }
}

bool CSAControllerDevice::loadFollowerDevices(QXmlStreamReader &reader)
{
    try {
        while (CSAXml::next(reader) && !CSAXml::isEnd(reader, "SLAVE_DEVICES")) {
            if (!reader.isStartElement())
                continue;
            if (reader.name() != QLatin1String("KVLTLDEVICE")) {
                reader.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes a = reader.attributes();
            // KVLTLROLE decides if it is there. Without it ISCSACONFIGDEVICE tells a controller
            // from a touch device, and with neither the follower is taken for a controller.
            int role = ControllerRole;
            if (CSAXml::has(a, "KVLTLROLE"))
                role = CSAXml::number(a, "KVLTLROLE");
            else if (CSAXml::has(a, "ISCSACONFIGDEVICE"))
                role = CSAXml::number(a, "ISCSACONFIGDEVICE") != 0 ? ControllerRole : TouchRole;
            // Nodes made by convertOldNetworkOutputs are in this list already if the universes
            // came first, as save writes them, and use up places.
            if (followerList().size() >= CSAModelLimits::MaxFollowers) {
                qWarning() << "CSAConfigDevice::loadFollowerDevices: more than" << CSAModelLimits::MaxFollowers
                           << "followers, the rest is left out";
                reader.skipCurrentElement();
                continue;
            }
            CSADeviceInterface *device = nullptr;
            if (role == ControllerRole)
                device = new CSAControllerDevice(owner(), QString(), QString());
            else if (role == TouchRole)
                device = new CSATouchDevice(0, QString());
            else if (role == SubDeviceRole)
                device = new CSASubDevice(this, QString(), QString());
            if (!device) {
                qWarning().noquote() << QStringLiteral("CSAConfigDevice::loadFollowerDevices: a follower of \"%1\" has "
                                                       "the unknown role \"%2\"; it is kept as it is")
                                            .arg(name(), CSAXml::text(a, "KVLTLROLE"));
                // The whole element is recorded, which also moves the reader past it. It does not
                // count as a follower, and saveFollowerDevices writes it back.
                CXmlElementRecord kept;
                kept.read(reader);
                m_keptFollowers.append(kept);
                continue;
            }
            device->load(reader);
            // A device that is led leads nothing: what a led controller
            // brought along is released, and what it owned goes with it.
            QList<CSADeviceInterface *> released;
            // Listed before setLeaderDevice lets these followers go, and deleted after it, when
            // the device no longer holds them.
            for (int i = 0; i < device->followerCount(); ++i)
                released.append(device->followerAt(i));
            device->setLeaderDevice(this);
            for (CSADeviceInterface *r : qAsConst(released)) {
                qWarning().noquote() << QStringLiteral("CSAConfigDevice::loadFollowerDevices: \"%1\" follows \"%2\" "
                                                       "and cannot lead \"%3\"; it is left out")
                                            .arg(device->name(), name(), r->name());
                delete r;
            }
            followerList().append(device);
        }
        // The devices were appended straight to the list, so the universe list is brought up to
        // date once at the end.
        followersChanged();
        return true;
    } catch (const std::exception &) {
        qWarning() << "CSAConfigDevice::loadFollowerDevices";
        // Devices read before the exception stay in the list, so their universes have to be
        // counted in.
        followersChanged();
        return false;
    }
}

// Writes what load reads, attributes first, since QXmlStreamWriter accepts none once a child is
// written. The first part that fails ends the save with false, before the closing element is
// written.
bool CSAControllerDevice::save(QXmlStreamWriter &writer)
{
    writer.writeStartElement(QStringLiteral("KVLTLDEVICE"));
    writer.writeAttribute(QStringLiteral("KVLUID"), getUuid());
    writer.writeAttribute(QStringLiteral("KVLTLNAME"), name());
    // The role is written in both forms that loadFollowerDevices understands.
    writer.writeAttribute(QStringLiteral("KVLTLROLE"), QStringLiteral("0"));
    writer.writeAttribute(QStringLiteral("ISCSACONFIGDEVICE"), QStringLiteral("1"));
    writer.writeAttribute(QStringLiteral("KVLTLTYPE"), QString::number(deviceType()));
    writer.writeAttribute(QStringLiteral("KVLPROJECT"), m_project);
    writer.writeAttribute(QStringLiteral("KVLTLACTIVE"), CSAXml::flag(isActive()));
    writer.writeAttribute(QStringLiteral("KVLTLCURRENTIDTYPE"), QString::number(currentIdType()));
    writer.writeAttribute(QStringLiteral("KVLTLZONEMERGETYPE"), QString::number(m_zoneMergeType));
    writer.writeAttribute(QStringLiteral("KVLTLKEYPADMODE"), QString::number(m_keypadMode));
    writer.writeAttribute(QStringLiteral("KVLSIMULATETIMETRIGGER"), CSAXml::flag(m_simulateTimeTrigger));
    writer.writeAttribute(QStringLiteral("KVLNATIVETSA"), CSAXml::flag(m_nativeTsa));
    writer.writeAttribute(QStringLiteral("KVLTLBROADCAST"), CSAXml::flag(m_broadcast));
    writer.writeAttribute(QStringLiteral("KVLTLFOLDED"), CSAXml::flag(m_folded));
    writer.writeAttribute(QStringLiteral("KVLSERIAL"), serial());
    writer.writeAttribute(QStringLiteral("ADDRESS"), address());
    writer.writeAttribute(QStringLiteral("PORT"), QString::number(m_portCount));
    writer.writeAttribute(QStringLiteral("KVLPORTREFRESH"), QString::number(m_portRefresh));
    writer.writeAttribute(QStringLiteral("KVLTLMAX"), QString::number(m_maxZones));
    writer.writeAttribute(QStringLiteral("SCENES_MAX"), QString::number(m_maxScenes));
    writer.writeAttribute(QStringLiteral("KVLEDMXTREFRESH"), QString::number(m_eDmxRefresh));
    writer.writeAttribute(QStringLiteral("KVLPRIORITY"), QString::number(m_priority));
    writer.writeAttribute(QStringLiteral("KVLRGBW"), QString::number(m_rgbwMode));
    if (!saveUniverses(writer) || !savePages(writer) || !saveFollowerDevices(writer))
        return false;
    // Matches load, which skips the rules of a device without its own rule engine.
    if (m_nativeTsa && !saveTriggers(writer))
        return false;
    if (!CSAXml::writeKept(writer, keptChildren()))
        return false;
    writer.writeEndElement();
    return true;
}

bool CSAControllerDevice::savePages(QXmlStreamWriter &writer)
{
    return CSAXml::writeCountedList(writer, "KVLTLPAGES", m_pages.size(), m_pages,
                                    [&writer](CSADevicePage *p) { return p->save(writer); });
}

bool CSAControllerDevice::saveTriggers(QXmlStreamWriter &writer)
{
    return CSAXml::writeCountedList(writer, "KVLTLTRIGGERS", m_triggers.size(), m_triggers,
                                    [&writer](CSATrigger *t) { return t->save(writer); });
}

bool CSAControllerDevice::saveFollowerDevices(QXmlStreamWriter &writer)
{
    writer.writeStartElement(QStringLiteral("SLAVE_DEVICES"));
    for (int i = 0; i < followerCount(); ++i) {
        if (!followerAt(i)->save(writer))
            return false;
    }
    // The recorded elements go behind the known followers, whatever their place was when they were
    // read.
    for (const CXmlElementRecord &kept : qAsConst(m_keptFollowers)) {
        if (!kept.write(writer))
            return false;
    }
    writer.writeEndElement();
    return true;
}

// --- rules that dim by a held port -----------------------------------------

namespace {

// Positions in the variable list of a dimmer-variation action.
enum eDimmerVariable {
    // The positions have to match the order of the definitions that deviceExpression gives. A
    // shift there would bring up no error: the helpers below would take another variable, or null
    // past the end of the list.
    DimValue = 0,
    DimState = 1,
    DimMoved = 9,
    DimPress = 15,
    DimHold = 16,
    DimReleaseOn = 17,
    DimReleaseOff = 18,
    DimHoldAdvance = 19
};

// Evaluates the variable (a function) at the position.
CSATriggerAction *dimValueAction(const QList<CSAVariable *> &variables, int position)
{
    // The new action belongs to the rule it is added to. A position past the end of the list
    // leaves it without a variable.
    auto *action = new CSATriggerAction(CSATriggerAction::EvaluateExpression);
    action->setValueSource(CSATriggerAction::Variable);
    action->setValueVariable(variables.value(position, nullptr));
    return action;
}

// Sends the dimming value: a dimmer level for DMX, the first DALI command
// with its value from the value variable for DALI.
CSATriggerAction *dimOutputAction(const CSATriggerAction *dimming, const QList<CSAVariable *> &variables)
{
    CSAVariable *value = variables.value(DimValue, nullptr);
    if (dimming->type() == CSATriggerAction::DmxDimmerVariations) {
        auto *action = new CSATriggerAction(CSATriggerAction::DimmerSet);
        action->setValueSource(CSATriggerAction::Variable);
        action->setValueVariable(value);
        return action;
    }
    auto *action = new CSATriggerAction(CSATriggerAction::DaliCommand);
    // A copy of the dimming action's command, in which just the source of the value changes:
    // valueType 1 goes with the variable named by its UUID. Without a value variable the UUID is
    // empty.
    sDaliCommand command = dimming->daliCommand();
    command.valueType = 1;
    command.variable = value ? value->getUuid() : QString();
    action->setDaliCommand(command);
    return action;
}

CSATriggerCondition *dimVariableCondition(const QList<CSAVariable *> &variables, int position, bool negated)
{
    auto *condition = new CSATriggerCondition(CSATriggerCondition::VariableValue);
    condition->setVariable(variables.value(position, nullptr));
    condition->setNegated(negated);
    return condition;
}

void removeAllActions(CSATrigger *rule)
{
    while (rule->actionCount() > 0) {
        // removeActionAt takes the action out without freeing it, so it is deleted here, once the
        // rule no longer holds it.
        CSATriggerAction *action = rule->actionAt(0);
        rule->removeActionAt(0);
        delete action;
    }
}

} // namespace

// Builds the generated rules and variables anew, so repeated calls leave no doubles. A dimming
// action in a rule whose event is a held port yields four rules: one for holding, one for pressing
// and two for releasing. The rules in m_triggers keep their content and are merely marked.
void CSAControllerDevice::prepareAutomaticTriggers()
{
    // Rules first, as their actions and conditions point to the variables freed next.
    qDeleteAll(m_generatedTriggers);
    m_generatedTriggers.clear();
    qDeleteAll(m_generatedVariables);
    m_generatedVariables.clear();

    // Copies a rule, gives it a new name and ties it to this device. The copy does not enter
    // m_triggers; m_generatedTriggers takes it over below.
    const auto ownedCopy = [this](const CSATrigger *source, const QString &name) {
        auto *copy = new CSATrigger(*source);
        copy->setDevice(this);
        copy->setName(name);
        return copy;
    };
    const QString autoText = controllerTr("Auto");

    for (CSATrigger *rule : qAsConst(m_triggers)) {
        // Taken back first, so that a rule that no longer dims by a held port does not stay marked
        // from an earlier call.
        rule->setSuperseded(false);
        QList<CSAVariable *> ruleVariables;
        for (int a = 0; a < rule->actionCount(); ++a) {
            const CSATriggerAction *dimming = rule->actionAt(a);
            if (!CSATriggerAction::isDimmerVariations(dimming->type()))
                continue;
            // This action's own variables: a second dimming action of the
            // rule works on its own set, not on the first one's.
            QList<CSAVariable *> variables;
            const QList<sVariableDefinition> definitions =
                dimming->deviceExpression(dimming->dimmerVariationSuffix());
            // The order of the definitions is kept, as the helpers find the variables by position.
            for (const sVariableDefinition &definition : definitions) {
                auto *variable = new CSAVariable(definition.name, CSAVariable::Expression);
                CSAVariableSettings settings;
                settings.name = definition.name;
                settings.value = definition.value;
                settings.storage = definition.storage;
                settings.cache = definition.cache;
                variable->applySettings(settings);
                variables.append(variable);
            }
            ruleVariables.append(variables);
            // The variables are made for other events too, but just a held port needs the split
            // into four rules; otherwise the rule stays as it is.
            if (!rule->event() || rule->event()->type() != CSATriggerCondition::PortHeld)
                continue;

            // Held: the rule without this dimming action, advancing the
            // level while the port stays held and the level has moved.
            CSATrigger *held = ownedCopy(rule, rule->name());
            // The copy has its actions at the same positions, so a finds the dimming action in it
            // as well. Its other actions stay.
            if (CSATriggerAction *own = held->actionAt(a)) {
                held->removeActionAt(a);
                delete own;
            }
            // Evaluated first and sent second, so that the output carries the level just worked
            // out. The pairs of actions in the release rules keep the same order.
            held->addAction(dimValueAction(variables, DimHold));
            held->addAction(dimOutputAction(dimming, variables));
            held->addCondition(dimVariableCondition(variables, DimHoldAdvance, false));

            // Pressed: the port changes to the held pattern.
            const QString base = rule->name() + QStringLiteral(" (") + autoText + QLatin1Char('-');
            CSATrigger *pressed = ownedCopy(rule, base + controllerTr("Pressed") + QLatin1Char(')'));
            // The port pattern and the rule's own conditions stay; the type of the event changes
            // and the actions go.
            pressed->event()->setType(CSATriggerCondition::PortChanged);
            removeAllActions(pressed);

            // Released: the same ports, now all off.
            CSATrigger *released1 = ownedCopy(pressed, base + controllerTr("Released") + QStringLiteral("1)"));
            CSATriggerCondition *event = released1->event();
            event->setType(CSATriggerCondition::PortChanged);
            // Held as a copy, since setPort below replaces the port of this event. The new one has
            // the same mask with the value 0: a mask of 5 asks for both of its ports to be off.
            const CSAPortTrigger old = event->port();
            CSAPortTrigger port;
            port.setPortCount(8);
            port.setValueAndMask(0, old.mask());
            if (old.isMaskAll())
                port.selectAllPorts();
            event->setPort(port);
            CSATrigger *released2 = ownedCopy(released1, base + controllerTr("Released") + QStringLiteral("2)"));

            pressed->addAction(dimValueAction(variables, DimPress));

            // The two release rules share their event and differ in DimState: where it holds,
            // DimReleaseOn is evaluated, otherwise DimReleaseOff. Both add DimMoved negated, so
            // that a release after the level has moved is left to neither.
            released1->addCondition(dimVariableCondition(variables, DimState, false));
            released1->addCondition(dimVariableCondition(variables, DimMoved, true));
            released1->addAction(dimValueAction(variables, DimReleaseOn));
            released1->addAction(dimOutputAction(dimming, variables));

            released2->addCondition(dimVariableCondition(variables, DimState, true));
            released2->addCondition(dimVariableCondition(variables, DimMoved, true));
            released2->addAction(dimValueAction(variables, DimReleaseOff));
            released2->addAction(dimOutputAction(dimming, variables));

            m_generatedTriggers << held << pressed << released1 << released2;
            // The generated rules now stand in for this one. A second dimming action in the same
            // rule adds four more.
            rule->setSuperseded(true);
        }
        // Kept even when no rules were generated, so that the next call or the destructor frees
        // them.
        m_generatedVariables.append(ruleVariables);
    }
}
