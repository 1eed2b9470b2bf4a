#include "CDmxOutputPlan.h"

#include "CChannel.h"
#include "CDmxSceneSpares.h"
#include "CFXLBeam.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFXLMode.h"
#include "CFixture.h"
#include "CFixtureAddr.h"
#include "CFixtureBeam.h"
#include "UniverseBufferList.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

namespace {

// The prefetch reads a value array's block address from the array itself.
static_assert(sizeof(CDmxValueArray<CDmxFixtureData::PresetValue>) == sizeof(void *), "an array holds one pointer");
static_assert(sizeof(CDmxValueArray<CDmxFixtureData::BeamValues>) == sizeof(void *), "an array holds one pointer");
static_assert(sizeof(QList<CFixtureBeam *>) == sizeof(void *), "a list holds one pointer");

// Room for at least count, with some to spare when it grows.
template <typename T>
void reserveWithRoom(std::vector<T> &v, size_t count)
{
    if (count > v.capacity())
        v.reserve(count + count / 8 + 16);
}

// Unpatched fixtures sort after every universe.
const int CDmxOutputPlanUnpatched = std::numeric_limits<int>::max();

// As the fade decides it: a channel listing one beam drives that one only.
bool CDmxOutputPlanDrivesSeveralBeams(const CFXLChannel *channel)
{
    if (channel->beamIndexes.size() == 1)
        return false;
    return channel->drivesSeveralBeams();
}

// Whether the fixture still has the profile, mode and beam count it was laid
// out for (profile not null).
inline bool CDmxOutputPlanLaidOutAsIs(const CFixture *fixture, const CFXLFixture *profile, const CFXLMode *mode,
                                      int beams)
{
    return fixture->getFXLFixture() == profile && profile->getMode() == mode && fixture->getNumberOfBeams() == beams;
}

} // namespace

CDmxOutputPlan::~CDmxOutputPlan()
{
    // Objects left for a merge are cleared while the records surely hold
    // them (the maps may be gone otherwise).
    if (pendingClears > 0
        && CDmxFixtureData::plannedDeletions.load(std::memory_order_relaxed) == pendingDeletions)
        finishPendingClears();
    releaseSceneSpares();
    // No lookup of an open pass may reach this plan once it is gone.
    if (CDmxFixtureData::passLookup.plan == this)
        CDmxFixtureData::passLookup = CDmxFixtureData::PassLookup();
    if (!recordScopes.empty())
        CDmxFixtureData::revokeTrust();
}

void CDmxOutputPlan::clear()
{
    ++generation;
    finishPendingClears();
    // Data trusted with this plan's tables must not keep them.
    CDmxFixtureData::revokeTrust();
    recordScopes.clear();
    recordScopes.shrink_to_fit();
    recordChecked.clear();
    recordChecked.shrink_to_fit();
    passMixes.clear();
    passMixes.shrink_to_fit();
    sceneOrder.clear();
    sceneOrder.shrink_to_fit();
    scenelessRecords.clear();
    scenelessRecords.shrink_to_fit();
    sceneCursor = 0;
    sceneOrderStale = false;
    releaseSceneSpares();
    sceneSpares.shrink_to_fit();
    builtLive = nullptr;
    builtScene = nullptr;
    liveEntered = false;
    builtLiveCount = 0;
    builtSceneCount = 0;
    records.clear();
    records.shrink_to_fit();
    sortKeys.clear();
    sortKeys.shrink_to_fit();
    lastKeys.clear();
    lastKeys.shrink_to_fit();
    flags.clear();
    flags.shrink_to_fit();
    profileBeams.clear();
    profileBeams.shrink_to_fit();
    beamPrograms.clear();
    beamPrograms.shrink_to_fit();
    outputOps.clear();
    outputOps.shrink_to_fit();
    modeTable.clear();
    modeTable.shrink_to_fit();
    modeSingleBeam.clear();
    modeSingleBeam.shrink_to_fit();
    recordSlots.clear();
    recordSlots.shrink_to_fit();
    fadeBeams.clear();
    fadeBeams.shrink_to_fit();
    fadeStores.clear();
    fadeStores.shrink_to_fit();
    beamMixes.clear();
    beamMixes.shrink_to_fit();
}

void CDmxOutputPlan::build(CFixtureDataMap &live, CFixtureDataMap *scene)
{
    buildRecords(live, scene, nullptr);
}

void CDmxOutputPlan::build(CFixtureDataMap &live, CFixtureDataMap &scene, const CFixtureDataMap &target)
{
    buildRecords(live, &scene, &target);
}

void CDmxOutputPlan::buildRecords(CFixtureDataMap &live, CFixtureDataMap *scene, const CFixtureDataMap *target,
                                  bool walkLive)
{
    // While the plan covers the live map and entered nothing into it since
    // it was laid out, its records hold every entry of the map, in address
    // order (ties in the order of the map's walk, which no insertion
    // changed since): the live entries are taken from them rather than
    // from a walk of the map, which reaches every entry's node in turn.
    bool liveKept = !walkLive && !target && !liveEntered && coversLive(live) && sortKeys.size() == records.size();
    ++generation;
    // The records about to go may hold live data left for their merge.
    finishPendingClears();
    CDmxFixtureData::revokeTrust();
    releaseSceneSpares();
    changedLayout = false;
    recordScopes.clear();
    // The keys of the last build stay with lastKeys, each with its record;
    // the two tables take turns, so both keep their room from build to
    // build.
    sortKeys.swap(lastKeys);
    size_t keptCount = 0;
    if (liveKept) {
        // In place: a record and its key move back over records without
        // live data.
        for (size_t at = 0; at < records.size(); ++at) {
            const Record &r = records[at];
            if (!r.live)
                continue;
            Record kept;
            kept.fixture = r.fixture;
            kept.live = r.live;
            lastKeys[keptCount] = lastKeys[at];
            records[keptCount++] = kept;
        }
        records.resize(keptCount);
        liveKept = keptCount == size_t(live.size());
    }
    if (!liveKept) {
        records.clear();
        keptCount = 0;
    }
    // Each fixture's record, found through an open-addressing table kept
    // from build to build (linear probing, at most half full).
    // A scene's map mostly fills up to the live map's size at its first
    // tick: the table has room for that from the start.
    const size_t entries = size_t(live.size()) + size_t(scene ? std::max(scene->size(), live.size()) : 0)
                           + size_t(target ? target->size() : 0);
    size_t slotCount = 16;
    while (slotCount < 2 * entries)
        slotCount *= 2;
    recordSlots.assign(slotCount, RecordSlot());
    auto recordOf = [&](CFixture *fixture) -> Record & {
        const size_t at = slotOf(fixture);
        if (recordSlots[at].fixture)
            return records[size_t(recordSlots[at].record)];
        recordSlots[at] = {fixture, int(records.size())};
        Record r;
        r.fixture = fixture;
        records.push_back(r);
        return records.back();
    };
    // The tables keep their room from build to build (a plan is laid out
    // again after every edit): one record more than last time must not
    // take fresh memory, whose first touch costs more than the build.
    reserveWithRoom(records, size_t(std::max({live.size(), scene ? scene->size() : 0, target ? target->size() : 0})));
    if (liveKept) {
        for (size_t at = 0; at < keptCount; ++at)
            recordSlots[slotOf(records[at].fixture)] = {records[at].fixture, int(at)};
    } else {
        for (auto it = live.constBegin(); it != live.constEnd(); ++it) {
            if (it.key() && it.value())
                recordOf(it.key()).live = it.value();
        }
    }
    if (scene) {
        for (auto it = scene->constBegin(); it != scene->constEnd(); ++it) {
            if (it.key() && it.value())
                recordOf(it.key()).scene = it.value();
        }
    }
    if (target) {
        for (auto it = target->constBegin(); it != target->constEnd(); ++it) {
            if (it.key() && it.value())
                recordOf(it.key()).target = it.value();
        }
    }
    if (!layOutRecords(liveKept, keptCount)) {
        buildRecords(live, scene, target, true);
        return;
    }
    finishBuild(live, scene);
}

bool CDmxOutputPlan::layOutRecords(bool liveKept, size_t keptCount, size_t from)
{
    // Sorted by universe, address and fixture index; the record's place in
    // the maps' walk breaks ties (a total order: the sort needs no room of
    // its own and gives what a stable sort gives).
    std::vector<SortKey> &keys = sortKeys;
    if (from == 0) {
        flags.clear();
        profileBeams.clear();
        beamPrograms.clear();
        outputOps.clear();
        modeTable.clear();
        modeSingleBeam.clear();
        fadeBeams.clear();
        fadeStores.clear();
        beamMixes.clear();
        keys.clear();
    }
    reserveWithRoom(keys, records.size());
    QHash<const CFXLMode *, int> modeTableAt;
    size_t largestFixture = beamMixes.size();
    for (size_t at = from; at < records.size(); ++at) {
        prefetchFixture(at + 8, 1);
        prefetchFixture(at + 4, 2);
        Record &r = records[at];
        const CFixtureAddr *addr = r.fixture->getAddress();
        const bool patched = addr && addr->getAddress() != 0;
        keys.push_back({patched ? int(addr->getUniverse()) : CDmxOutputPlanUnpatched,
                        patched ? int(addr->getAddress()) : 0, r.fixture->getIndex(), int(at)});
        const CFXLFixture *profile = r.fixture->getFXLFixture();
        r.mode = profile ? profile->getMode() : nullptr;
        r.modeChannels = r.mode ? r.mode->getNumberOfChannels() : 0;
        r.beams = r.fixture->getNumberOfBeams();
        r.channels = r.fixture->getNumberOfChannels();
        r.kind = qint8(r.fixture->getKind());
        r.ledPixel = r.kind == 2;
        r.profile = r.mode ? profile : nullptr;
        r.masterDimmer = profile && profile->masterDimmerPreset;
        largestFixture = std::max(largestFixture, size_t(std::max(0, r.beams)));
        if (r.mode) {
            auto it = modeTableAt.constFind(r.mode);
            if (it == modeTableAt.constEnd()) {
                it = modeTableAt.insert(r.mode, int(modeTable.size()));
                for (int k = 0; k < r.modeChannels; ++k) {
                    const CFXLChannel *channel = r.mode->getChannel(k);
                    modeTable.push_back(channel);
                    modeSingleBeam.push_back(channel && !CDmxOutputPlanDrivesSeveralBeams(channel));
                }
            }
            r.modeTableOffset = it.value();
        }
    }
    const auto keyLess = [](const SortKey &a, const SortKey &b) {
        if (a.universe != b.universe)
            return a.universe < b.universe;
        if (a.address != b.address)
            return a.address < b.address;
        if (a.index != b.index)
            return a.index < b.index;
        return a.at < b.at;
    };
    if (from == 0) {
        std::sort(keys.begin(), keys.end(), keyLess);
    } else {
        // The records before from are in order already: the others are
        // laid out where they are and merged in.
        layOutTables(from);
        std::sort(keys.begin() + std::ptrdiff_t(from), keys.end(), keyLess);
        std::inplace_merge(keys.begin(), keys.begin() + std::ptrdiff_t(from), keys.end(), keyLess);
    }
    // Records tied on universe, address and index go in the order of the
    // maps' walk. Those taken from the last plan are in that order where
    // they were tied then too (those of the other maps follow every live
    // one, as in the walk); else the walk decides.
    for (size_t i = 1; liveKept && i < keys.size(); ++i) {
        const SortKey &a = keys[i - 1];
        const SortKey &b = keys[i];
        if (a.universe != b.universe || a.address != b.address || a.index != b.index || size_t(b.at) >= keptCount)
            continue;
        const SortKey &wasA = lastKeys[size_t(a.at)];
        const SortKey &wasB = lastKeys[size_t(b.at)];
        if (wasA.universe != wasB.universe || wasA.address != wasB.address || wasA.index != wasB.index)
            return false;
    }
    // The records move to their places in the tables they are in, cycle
    // by cycle (keys[i].at names the record that goes to i; a placed
    // record's key is marked with its own place).
    for (size_t i = 0; i < keys.size(); ++i) {
        if (size_t(keys[i].at) == i)
            continue;
        const Record first = records[i];
        size_t to = i;
        for (;;) {
            const size_t from = size_t(keys[to].at);
            keys[to].at = int(to);
            if (from == i) {
                records[to] = first;
                break;
            }
            records[to] = records[from];
            to = from;
        }
    }
    // The table points at the sorted records (adoptSceneEntries finds them
    // there).
    std::fill(recordSlots.begin(), recordSlots.end(), RecordSlot());
    for (size_t at = 0; at < records.size(); ++at)
        recordSlots[slotOf(records[at].fixture)] = {records[at].fixture, int(at)};
    beamMixes.resize(largestFixture);
    if (from == 0)
        layOutTables(0);
    return true;
}

void CDmxOutputPlan::layOutTables(size_t from)
{
    // The channel flags and profile beams, laid out in the records' order.
    // What the fade and the write resolve for a fixture's beams follows from
    // its profile, mode and profile beams alone, and its flags from their
    // bytes: fixtures alike share one block of each, so that a tick streams
    // little more than the records.
    std::map<std::vector<const void *>, std::pair<int, int>> beamBlocks;
    std::map<std::vector<quint8>, int> flagBlocks;
    std::vector<const void *> beamKey;
    std::vector<quint8> flagKey;
    // The keys of the record before.
    std::vector<const void *> lastBeamKey;
    std::vector<quint8> lastFlagKey;
    for (size_t at = from; at < records.size(); ++at) {
        prefetchFixture(at + 8, 1);
        prefetchFixture(at + 4, 3);
        prefetchFixture(at + 2, 4);
        Record &r = records[at];
        const CFXLFixture *fixtureProfile = r.fixture->getFXLFixture();
        beamKey.clear();
        beamKey.push_back(fixtureProfile);
        beamKey.push_back(r.mode);
        for (const CFixtureBeam *beam : r.fixture->getBeams())
            beamKey.push_back(beam ? beam->getFXLBeam() : nullptr);
        // Fixtures alike mostly follow each other in address order.
        const bool asBefore = at > from && beamKey == lastBeamKey;
        const auto block = asBefore ? beamBlocks.end() : beamBlocks.find(beamKey);
        if (asBefore) {
            r.beamOffset = records[at - 1].beamOffset;
            r.programOffset = records[at - 1].programOffset;
            r.mixAndDimmerOnly = records[at - 1].mixAndDimmerOnly;
        } else if (block != beamBlocks.end()) {
            r.beamOffset = block->second.first;
            r.programOffset = block->second.second;
            r.mixAndDimmerOnly = writesMixAndDimmerOnly(r);
        } else {
            r.beamOffset = int(profileBeams.size());
            const CFXLChannel *const *channelsByIndex =
                r.mode && !modeTable.empty() ? modeTable.data() + r.modeTableOffset : nullptr;
            for (size_t b = 2; b < beamKey.size(); ++b) {
                const CFXLBeam *pb = static_cast<const CFXLBeam *>(beamKey[b]);
                profileBeams.push_back(pb);
                fadeBeams.push_back(CDmxFixtureData::appendFadeBeam(pb, channelsByIndex, r.modeChannels,
                                                                    fixtureProfile, fadeStores));
            }
            addOutputPrograms(r);
            r.mixAndDimmerOnly = writesMixAndDimmerOnly(r);
            beamBlocks.emplace(beamKey, std::make_pair(r.beamOffset, r.programOffset));
        }
        if (!asBefore)
            lastBeamKey.swap(beamKey);
        flagKey.clear();
        for (int k = 0; k < r.channels; ++k) {
            quint8 f = 0;
            const CChannel *patched = r.fixture->getChannel(k);
            if (patched && patched->isFade())
                f |= CDmxFixtureData::ChannelFades;
            if (r.mode && k < r.modeChannels) {
                if (modeSingleBeam[size_t(r.modeTableOffset + k)])
                    f |= CDmxFixtureData::ChannelSingleBeam;
            } else {
                const CFXLChannel *profileChannel = r.mode ? r.mode->getChannel(k) : nullptr;
                if (profileChannel && !CDmxOutputPlanDrivesSeveralBeams(profileChannel))
                    f |= CDmxFixtureData::ChannelSingleBeam;
            }
            flagKey.push_back(f);
        }
        if (at > from && flagKey == lastFlagKey) {
            r.flagOffset = records[at - 1].flagOffset;
            continue;
        }
        lastFlagKey = flagKey;
        const auto flagBlock = flagBlocks.find(flagKey);
        if (flagBlock != flagBlocks.end()) {
            r.flagOffset = flagBlock->second;
        } else {
            r.flagOffset = int(flags.size());
            flags.insert(flags.end(), flagKey.begin(), flagKey.end());
            flagBlocks.emplace(flagKey, r.flagOffset);
        }
    }
}

void CDmxOutputPlan::finishBuild(CFixtureDataMap &live, CFixtureDataMap *scene, bool valuesToo)
{
    if (valuesToo)
        layOutValues();
    // The tables are complete: the records' scopes may point into them.
    reserveWithRoom(recordChecked, records.size());
    recordChecked.assign(records.size(), 0);
    sceneOrder.clear();
    // Room for every record: the order is made again in a tick after the
    // scene takes spares (clearScene), without allocating.
    reserveWithRoom(sceneOrder, records.size());
    sceneCursor = 0;
    sceneOrderStale = false;
    scenelessRecords.clear();
    reserveWithRoom(scenelessRecords, records.size());
    for (size_t at = 0; at < records.size(); ++at) {
        const Record &r = records[at];
        if (r.scene)
            sceneOrder.push_back({r.fixture, r.scene, quint32(at)});
        else
            scenelessRecords.push_back(quint32(at));
    }
    // Each record's beams keep the colour mixes their setters make, for
    // the write of the same colours.
    size_t mixCount = 0;
    for (const Record &r : records) {
        if (r.profile)
            mixCount += size_t(std::max(0, r.beams));
    }
    CDmxFixtureData::BeamMix keyedMix;
    keyedMix.keyed = true;
    reserveWithRoom(passMixes, mixCount);
    passMixes.assign(mixCount, keyedMix);
    reserveWithRoom(recordScopes, records.size());
    size_t mixAt = 0;
    for (Record &r : records) {
        CDmxFixtureData::PlanScope scope = scopeOf(r);
        scope.mixes = nullptr;
        // What a fade of another data object of the fixture takes from
        // the record's trust (CDmxFixtureData::fadeToward with a like).
        if (r.profile && !flags.empty()) {
            scope.flags = flags.data() + r.flagOffset;
            scope.flagCount = r.channels;
        }
        if (r.profile && r.beams > 0) {
            scope.mixes = passMixes.data() + mixAt;
            mixAt += size_t(r.beams);
        }
        recordScopes.push_back(scope);
        if (r.live)
            r.live->planned = true;
        if (r.scene)
            r.scene->planned = true;
    }
    builtLive = &live;
    builtScene = scene;
    builtLiveCount = live.size();
    builtSceneCount = scene ? scene->size() : 0;
    liveEntered = false;
    builtDeletions = CDmxFixtureData::plannedDeletions.load(std::memory_order_relaxed);
}

void CDmxOutputPlan::prepare(const QList<CFixture *> &fixtures)
{
    // Nothing here touches what the engine's passes share (no trust, no
    // pending clears, no map): a plan being prepared is seen by nobody else.
    prepared = false;
    records.clear();
    lastKeys.clear();
    size_t slotCount = 16;
    while (slotCount < 2 * size_t(fixtures.size()))
        slotCount *= 2;
    recordSlots.assign(slotCount, RecordSlot());
    reserveWithRoom(records, size_t(fixtures.size()));
    for (CFixture *fixture : fixtures) {
        if (!fixture)
            continue;
        const size_t at = slotOf(fixture);
        if (recordSlots[at].fixture)
            continue;
        recordSlots[at] = {fixture, int(records.size())};
        Record r;
        r.fixture = fixture;
        records.push_back(r);
    }
    layOutRecords(false, 0);
    // Fixtures tied on universe, address and index go in the order of the
    // maps' walk, which only a build sees.
    for (size_t i = 1; i < sortKeys.size(); ++i) {
        const SortKey &a = sortKeys[i - 1];
        const SortKey &b = sortKeys[i];
        if (a.universe == b.universe && a.address == b.address && a.index == b.index)
            return;
    }
    prepared = true;
}

bool CDmxOutputPlan::adopt(CDmxOutputPlan &laidOut, CFixtureDataMap &live, CFixtureDataMap *scene)
{
    if (!laidOut.prepared || &laidOut == this)
        return false;
    ++generation;
    laidOut.prepared = false;
    // Each record takes its fixture's data; records of fixtures without
    // any go.
    std::vector<Record> &taken = laidOut.records;
    std::vector<SortKey> &takenKeys = laidOut.sortKeys;
    int liveFound = 0;
    int sceneFound = 0;
    size_t kept = 0;
    for (size_t at = 0; at < taken.size(); ++at) {
        Record &r = taken[at];
        r.live = live.value(r.fixture, nullptr);
        r.scene = scene ? scene->value(r.fixture, nullptr) : nullptr;
        liveFound += r.live ? 1 : 0;
        sceneFound += r.scene ? 1 : 0;
        if (!r.live && !r.scene)
            continue;
        takenKeys[kept] = takenKeys[at];
        takenKeys[kept].at = int(kept);
        taken[kept++] = r;
    }
    taken.resize(kept);
    takenKeys.resize(kept);
    if (liveFound != live.size() || (scene && sceneFound != scene->size())) {
        // The maps hold data of fixtures that were not given (a scene keeps
        // the records of a fixture taken out of the patch): a few are laid
        // out here and merged into the order, more are left to a build.
        constexpr size_t kMostLaidOutHere = 256;
        std::vector<CFixture *> others;
        // Mostly fixtures of this plan's records: those are looked at first
        // (their pointers only, as keys; the maps are walked when they are
        // not all).
        int liveOthers = 0;
        int sceneOthers = 0;
        for (const Record &r : records) {
            if (laidOut.recordSlots[laidOut.slotOf(r.fixture)].fixture)
                continue;
            const bool inLive = live.value(r.fixture, nullptr) != nullptr;
            const bool inScene = scene && scene->value(r.fixture, nullptr) != nullptr;
            if (!inLive && !inScene)
                continue;
            liveOthers += inLive ? 1 : 0;
            sceneOthers += inScene ? 1 : 0;
            others.push_back(r.fixture);
            if (others.size() > kMostLaidOutHere)
                return false;
        }
        const bool allFound =
            liveFound + liveOthers == live.size() && (!scene || sceneFound + sceneOthers == scene->size());
        const auto gather = [&](const CFixtureDataMap &map) {
            for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
                if (!it.key() || !it.value() || laidOut.recordSlots[laidOut.slotOf(it.key())].fixture)
                    continue;
                if (std::find(others.begin(), others.end(), it.key()) == others.end())
                    others.push_back(it.key());
                if (others.size() > kMostLaidOutHere)
                    return false;
            }
            return true;
        };
        if (!allFound && (!gather(live) || (scene && !gather(*scene))))
            return false;
        size_t slotCount = 16;
        while (slotCount < 2 * (kept + others.size()))
            slotCount *= 2;
        laidOut.recordSlots.assign(slotCount, RecordSlot());
        for (CFixture *fixture : others) {
            Record r;
            r.fixture = fixture;
            r.live = live.value(fixture, nullptr);
            r.scene = scene ? scene->value(fixture, nullptr) : nullptr;
            taken.push_back(r);
        }
        laidOut.layOutRecords(false, 0, kept);
        for (size_t i = 1; i < takenKeys.size(); ++i) {
            const SortKey &a = takenKeys[i - 1];
            const SortKey &b = takenKeys[i];
            if (a.universe == b.universe && a.address == b.address && a.index == b.index)
                return false;
        }
    }
    finishPendingClears();
    CDmxFixtureData::revokeTrust();
    releaseSceneSpares();
    changedLayout = false;
    recordScopes.clear();
    records.swap(taken);
    sortKeys.swap(takenKeys);
    flags.swap(laidOut.flags);
    profileBeams.swap(laidOut.profileBeams);
    beamPrograms.swap(laidOut.beamPrograms);
    outputOps.swap(laidOut.outputOps);
    modeTable.swap(laidOut.modeTable);
    modeSingleBeam.swap(laidOut.modeSingleBeam);
    fadeBeams.swap(laidOut.fadeBeams);
    fadeStores.swap(laidOut.fadeStores);
    beamMixes.swap(laidOut.beamMixes);
    // The table from fixture to record, with room for a scene's first tick
    // as a build leaves it.
    const size_t entries = size_t(live.size()) + size_t(scene ? std::max(scene->size(), live.size()) : 0);
    size_t slotCount = 16;
    while (slotCount < 2 * std::max(entries, records.size()))
        slotCount *= 2;
    recordSlots.assign(slotCount, RecordSlot());
    for (size_t at = 0; at < records.size(); ++at)
        recordSlots[slotOf(records[at].fixture)] = {records[at].fixture, int(at)};
    // The values stay where they lie: those laid out by the last build
    // are in address order still, the few made since follow at the next
    // build (the walk over every object would cost the lock most of the
    // handover).
    finishBuild(live, scene, false);
    return true;
}

void CDmxOutputPlan::prefetchFixture(size_t at, int stage) const
{
    // A build reads a few scattered objects of every fixture: asked for
    // early, in stages, each stage reading what the one before fetched.
    if (at >= records.size())
        return;
    const CFixture *fixture = records[at].fixture;
    switch (stage) {
    case 1: {
        const char *object = reinterpret_cast<const char *>(fixture);
        prefetchLine(object);
        prefetchLine(object + 64);
        prefetchLine(object + 128);
        break;
    }
    case 2:
        prefetchLine(fixture->getAddress());
        prefetchLine(fixture->getFXLFixture());
        prefetchLine(*reinterpret_cast<const char *const *>(&fixture->getBeams()));
        break;
    case 3:
        prefetchLine(fixture->getChannels().constData());
        prefetchLine(*reinterpret_cast<const char *const *>(&fixture->getBeams()));
        break;
    default:
        for (const CChannel *channel : fixture->getChannels())
            prefetchLine(channel);
        for (const CFixtureBeam *beam : fixture->getBeams())
            prefetchLine(beam);
        break;
    }
}

size_t CDmxOutputPlan::slotOf(const CFixture *fixture) const
{
    const size_t slotMask = recordSlots.size() - 1;
    size_t at = (quintptr(fixture) >> 4) * 0x9E3779B97F4A7C15ull & slotMask;
    while (recordSlots[at].fixture && recordSlots[at].fixture != fixture)
        at = (at + 1) & slotMask;
    return at;
}

bool CDmxOutputPlan::adoptSceneEntries(const CFixtureDataMap &live, CFixtureDataMap &scene)
{
    if (builtScene != &scene || changedLayout || !coversLive(live) || scene.size() <= builtSceneCount
        || CDmxFixtureData::plannedDeletions.load(std::memory_order_relaxed) != builtDeletions)
        return false;
    // The map kept the objects the plan holds (no deletion, the count it
    // had): each entry it gained must belong to a record without scene
    // data. Only those records are looked up (after a scene's first tick
    // and a patch of one fixture, one or none).
    const int added = scene.size() - builtSceneCount;
    int found = 0;
    for (const quint32 at : scenelessRecords) {
        const Record &r = records[at];
        if (r.scene)
            continue;
        const auto it = scene.constFind(r.fixture);
        if (it == scene.constEnd())
            continue;
        if (!it.value())
            return false;
        ++found;
    }
    if (found != added)
        return false;
    quint32 kept = 0;
    for (const quint32 at : scenelessRecords) {
        Record &r = records[at];
        if (!r.scene) {
            r.scene = scene.value(r.fixture, nullptr);
            if (r.scene)
                r.scene->planned = true;
        }
        if (!r.scene)
            scenelessRecords[kept++] = at;
    }
    scenelessRecords.resize(kept);
    rebuildSceneOrder();
    builtSceneCount = scene.size();
    return true;
}

void CDmxOutputPlan::rebuildSceneOrder()
{
    sceneOrder.clear();
    sceneCursor = 0;
    sceneOrderStale = false;
    for (size_t at = 0; at < records.size(); ++at) {
        const Record &r = records[at];
        if (r.scene)
            sceneOrder.push_back({r.fixture, r.scene, quint32(at)});
    }
}

int CDmxOutputPlan::makeSceneSpares(CFixtureDataMap &scene, CDmxSceneSpares *made)
{
    if (builtScene != &scene || !coversScene(scene))
        return 0;
    sceneSpares.resize(records.size(), nullptr);
    bool added = false;
    int taken = 0;
    for (size_t at = 0; at < records.size(); ++at) {
        const Record &r = records[at];
        if (r.scene || !r.live || sceneSpares[at] || !fixtureFollows(at))
            continue;
        // An object made ahead is the one made here while its fixture has
        // the mode, counts and kind it was made for.
        CDmxFixtureData *spare = made ? made->take(r.fixture, r.ledPixel) : nullptr;
        if (spare && !spare->isLaidOutFor(r.mode, r.modeChannels, r.beams)) {
            delete spare;
            spare = nullptr;
        }
        if (spare) {
            ++taken;
        } else {
            spare = new CDmxFixtureData(r.fixture);
            if (!spare->isLaidOutFor(r.mode, r.modeChannels, r.beams)) {
                delete spare;
                continue;
            }
        }
        sceneSpares[at] = spare;
        ++sparesLeft;
        added = true;
    }
    if (!added)
        return taken;
    // Those made here are laid out with the records' values, in their order
    // (those made ahead lie in their own block already); the scene's map
    // takes them without growing step by step in the tick.
    layOutValues();
    if (scene.isEmpty())
        scene.reserve(int(sparesLeft));
    return taken;
}

int CDmxOutputPlan::enterSceneSpares(CFixtureDataMap &scene, const std::vector<CFixture *> &fixtures)
{
    if (sparesLeft == 0 || recordSlots.empty() || !coversScene(scene))
        return 0;
    int entered = 0;
    for (CFixture *fixture : fixtures) {
        const RecordSlot &slot = recordSlots[slotOf(fixture)];
        if (!slot.fixture || records[size_t(slot.record)].ledPixel)
            continue;
        if (takeSceneSpare(scene, fixture))
            ++entered;
    }
    if (entered == 0)
        return 0;
    quint32 kept = 0;
    for (const quint32 at : scenelessRecords) {
        if (!records[at].scene)
            scenelessRecords[kept++] = at;
    }
    scenelessRecords.resize(kept);
    rebuildSceneOrder();
    return entered;
}

CDmxOutputPlan::SceneSwitch::~SceneSwitch()
{
    // Never entered into a map a tick knows: their deletion stales no plan.
    for (const std::vector<CDmxFixtureData *> *list : {&objects, &spares, &leftovers}) {
        for (CDmxFixtureData *object : *list) {
            if (object) {
                object->planned = false;
                delete object;
            }
        }
    }
}

std::vector<CDmxOutputPlan::RecordLayout> CDmxOutputPlan::recordLayouts() const
{
    std::vector<RecordLayout> layouts;
    layouts.reserve(records.size());
    for (size_t at = 0; at < records.size(); ++at) {
        const Record &r = records[at];
        RecordLayout layout;
        layout.fixture = r.fixture;
        layout.profile = r.profile;
        layout.mode = r.mode;
        layout.modeChannels = r.modeChannels;
        layout.beams = r.beams;
        layout.ledPixel = r.ledPixel;
        layout.live = r.live != nullptr;
        layouts.push_back(layout);
    }
    return layouts;
}

std::unique_ptr<CDmxOutputPlan::SceneSwitch>
CDmxOutputPlan::prepareSceneSwitch(const std::vector<RecordLayout> &layouts, quint64 generation, CDmxSceneSpares &made,
                                   const std::vector<CFixture *> &entered)
{
    auto prepared = std::make_unique<SceneSwitch>();
    prepared->generation = generation;
    prepared->objects.assign(layouts.size(), nullptr);
    prepared->spares.assign(layouts.size(), nullptr);
    QSet<const CFixture *> enters;
    enters.reserve(int(entered.size()));
    for (const CFixture *fixture : entered)
        enters.insert(fixture);
    prepared->map.reserve(int(entered.size()));
    for (size_t at = 0; at < layouts.size(); ++at) {
        const RecordLayout &layout = layouts[at];
        // As fixtureFollows, read here off the lock: fixtures and profiles
        // change only on the thread that prepares.
        if (!layout.live || !layout.profile
            || !CDmxOutputPlanLaidOutAsIs(layout.fixture, layout.profile, layout.mode, layout.beams))
            continue;
        // As makeSceneSpares takes an object made ahead: while it is laid
        // out for the record's mode, counts and kind.
        CDmxFixtureData *object = made.take(layout.fixture, layout.ledPixel);
        if (object && !object->isLaidOutFor(layout.mode, layout.modeChannels, layout.beams)) {
            delete object;
            object = nullptr;
        }
        if (!object)
            continue;
        if (!layout.ledPixel && enters.contains(layout.fixture) && !prepared->map.contains(layout.fixture)) {
            // Entered as takeSceneSpare enters a spare.
            object->planned = true;
            prepared->objects[at] = object;
            prepared->map.insert(layout.fixture, object);
        } else {
            prepared->spares[at] = object;
            ++prepared->spareCount;
        }
    }
    return prepared;
}

bool CDmxOutputPlan::switchScene(CFixtureDataMap &scene, SceneSwitch &prepared)
{
    if (prepared.generation != generation || prepared.objects.size() != records.size()
        || prepared.spares.size() != records.size() || !scene.isEmpty() || pendingClears != 0)
        return false;
    // Every record given an object still has live data, and its profile
    // still shows the mode the record was laid out for (a change behind the
    // show's back; any other change of a fixture is a patch edit, which the
    // caller compares): else a build lays the plan out for the scene.
    for (size_t at = 0; at < records.size(); ++at) {
        const Record &r = records[at];
        if ((prepared.objects[at] || prepared.spares[at]) && (!r.live || !r.profile || r.profile->getMode() != r.mode))
            return false;
    }
    ++generation;
    // The spares laid out ahead take the place of the scene's before, which
    // go with the switch (freed off the lock).
    sceneSpares.swap(prepared.spares);
    sparesLeft = size_t(prepared.spareCount);
    sceneOrder.clear();
    scenelessRecords.clear();
    sceneCursor = 0;
    sceneOrderStale = false;
    int handed = prepared.spareCount;
    for (size_t at = 0; at < records.size(); ++at) {
        Record &r = records[at];
        CDmxFixtureData *object = prepared.objects[at];
        prepared.objects[at] = nullptr;
        r.scene = object;
        if (object) {
            sceneOrder.push_back({r.fixture, object, quint32(at)});
            ++handed;
        } else {
            scenelessRecords.push_back(quint32(at));
        }
    }
    scene.swap(prepared.map);
    prepared.handedOver = handed;
    builtScene = &scene;
    builtSceneCount = scene.size();
    builtDeletions = CDmxFixtureData::plannedDeletions.load(std::memory_order_relaxed);
    return true;
}

void CDmxOutputPlan::SceneSwitch::giveBack(CDmxSceneSpares &made)
{
    for (std::vector<CDmxFixtureData *> *list : {&objects, &spares}) {
        for (CDmxFixtureData *&object : *list) {
            if (object) {
                object->planned = false;
                if (!made.giveBack(object))
                    delete object;
                object = nullptr;
            }
        }
    }
    map.clear();
    spareCount = 0;
}

void CDmxOutputPlan::releaseSceneSpares()
{
    // Never entered into a map nor planned: their deletion stales nothing.
    for (CDmxFixtureData *&spare : sceneSpares) {
        delete spare;
        spare = nullptr;
    }
    sceneSpares.clear();
    sparesLeft = 0;
}

void CDmxOutputPlan::layOutValues()
{
    // Whatever the heap's history, a tick then streams the values it reads
    // in the order it reads them: each record's live, scene and target
    // entries and beams in turn, in one block. Values that move later (a
    // mode change, a copy written to) leave the block for the heap and are
    // laid out by the next build; values in a block stay there (plans built
    // by turns for two scenes copy nothing again). A block goes when its
    // last values leave it.
    // A record's scene spare (if any) stands where its scene data will.
    const bool spares = !sceneSpares.empty();
    size_t bytes = 0;
    for (size_t at = 0; at < records.size(); ++at) {
        const Record &r = records[at];
        const CDmxFixtureData *scene = r.scene ? r.scene : spares ? sceneSpares[at] : nullptr;
        for (const CDmxFixtureData *d : {static_cast<const CDmxFixtureData *>(r.live), scene, r.target}) {
            if (d)
                bytes += d->valueArenaBytes();
        }
    }
    if (bytes == 0)
        return;
    CDmxValueArena *arena = CDmxValueArena::create(bytes);
    if (!arena)
        return;
    for (size_t at = 0; at < records.size(); ++at) {
        const Record &r = records[at];
        const CDmxFixtureData *scene = r.scene ? r.scene : spares ? sceneSpares[at] : nullptr;
        for (const CDmxFixtureData *d : {static_cast<const CDmxFixtureData *>(r.live), scene, r.target}) {
            if (d)
                d->layOutValuesIn(*arena);
        }
    }
    arena->deref();
}

bool CDmxOutputPlan::coversLive(const CFixtureDataMap &live) const
{
    return builtLive == &live && live.size() == builtLiveCount
           && CDmxFixtureData::plannedDeletions.load(std::memory_order_relaxed) == builtDeletions;
}

template <int Parts>
Q_ALWAYS_INLINE void CDmxOutputPlan::prefetch(size_t at) const
{
    // Records lie in address order and the data objects were mostly made in
    // patch order: asking early for the next fixtures' objects keeps the
    // memory busy while this one is computed.
    if (at + 8 < records.size()) {
        const Record &far = records[at + 8];
        if ((Parts & PrefetchLive) && far.live)
            prefetchDataObject(far.live);
        if ((Parts & PrefetchScene) && far.scene)
            prefetchDataObject(far.scene);
        if ((Parts & PrefetchTarget) && far.target)
            prefetchDataObject(far.target);
        if (Parts & PrefetchFixture) {
            // What a tick reads of the fixture (address, profile, beam list,
            // inversions and ranges) lies in its first 136 bytes.
            const char *fixture = reinterpret_cast<const char *>(far.fixture);
            prefetchLine(fixture);
            prefetchLine(fixture + 64);
            prefetchLine(fixture + 128);
        }
    }
    if (at + 4 < records.size()) {
        const Record &near = records[at + 4];
        if ((Parts & PrefetchLive) && near.live)
            prefetchDataValues(near.live);
        if ((Parts & PrefetchScene) && near.scene)
            prefetchDataValues(near.scene);
        if ((Parts & PrefetchTarget) && near.target)
            prefetchDataValues(near.target);
        if (Parts & PrefetchFixture)
            prefetchLine(near.fixture->getAddress());
        // The fixture's beam list (its count is checked before the write).
        if (Parts & PrefetchBeamList)
            prefetchLine(*reinterpret_cast<const char *const *>(&near.fixture->getBeams()));
    }
}

inline bool CDmxOutputPlan::fixtureFollows(size_t at) const
{
    const Record &r = records[at];
    if (!r.profile)
        return false;
    // Fixtures keep their profile, mode and beams while a trusted pass is
    // open: one look per record and pass.
    const quint64 epoch = CDmxFixtureData::trustEpoch.load(std::memory_order_relaxed);
    if ((epoch & 1) && recordChecked[at] == epoch)
        return true;
    const bool follows = CDmxOutputPlanLaidOutAsIs(r.fixture, r.profile, r.mode, r.beams);
    if (follows && (epoch & 1))
        recordChecked[at] = epoch;
    return follows;
}

inline bool CDmxOutputPlan::followsRecord(size_t at, const CDmxFixtureData &data) const
{
    const Record &r = records[at];
    if (!r.profile)
        return false;
    if (data.isTrustedInPass(&recordScopes[at]))
        return true;
    return fixtureFollows(at) && data.getFixture() == r.fixture && data.isLaidOutFor(r.mode, r.modeChannels, r.beams);
}

inline bool CDmxOutputPlan::clearRecordData(size_t at, CDmxFixtureData &data)
{
    if (followsRecord(at, data)) {
        data.clearLaidOut();
        data.trustInPass(&recordScopes[at]);
        return true;
    }
    // Through the data's own check (it follows the fixture afterwards);
    // the plan no longer matches that fixture.
    data.clear();
    if (!records[at].profile)
        return true;
    changedLayout = true;
    return false;
}

template <bool ScenePart>
void CDmxOutputPlan::clearPart()
{
    // The live records come first in a tick: they look at the fixtures.
    constexpr int Parts = ScenePart ? PrefetchScene : PrefetchLive | PrefetchFixture | PrefetchBeamList;
    for (size_t i = 0; i < records.size(); ++i) {
        prefetch<Parts>(i);
        const Record &r = records[i];
        CDmxFixtureData *data = ScenePart ? r.scene : r.live;
        if (data)
            clearRecordData(i, *data);
    }
}

void CDmxOutputPlan::clearLive()
{
    finishPendingClears();
    clearPart<false>();
}

void CDmxOutputPlan::clearScene()
{
    finishPendingClears();
    clearPart<true>();
    startSceneHandOut();
}

bool CDmxOutputPlan::clearLiveAndScene()
{
    finishPendingClears();
    return clearBoth<false>();
}

bool CDmxOutputPlan::clearLiveAndSceneForMerge()
{
    finishPendingClears();
    pendingDeletions = CDmxFixtureData::plannedDeletions.load(std::memory_order_relaxed);
    return clearBoth<true>();
}

template <bool LeaveMerged>
bool CDmxOutputPlan::clearBoth()
{
    // A record's clears touch only its own data and look at its own
    // fixture: clearing its scene data before the next record's live data
    // gives what the two walks give. The data of a record with live and
    // scene data left for later is only marked: its check against the
    // record (and its clear through its own check when it fails) comes
    // with its clear, where the values and the fixture are read anyway,
    // and gives the same data (a live record that no longer follows is
    // then met by the merge, which stops as it would have after this
    // walk).
    constexpr int Parts = PrefetchLive | PrefetchScene | PrefetchFixture | PrefetchBeamList;
    // Marking takes a few instructions a record: the objects are asked
    // for further ahead than the other walks ask.
    constexpr size_t MarkAhead = 24;
    for (size_t i = 0; i < records.size(); ++i) {
        if (LeaveMerged) {
            if (i + MarkAhead < records.size()) {
                const Record &ahead = records[i + MarkAhead];
                if (ahead.live)
                    prefetchDataObject(ahead.live);
                if (ahead.scene)
                    prefetchDataObject(ahead.scene);
            }
        } else {
            prefetch<Parts>(i);
        }
        const Record &r = records[i];
        bool cleared = true;
        if (r.live) {
            if (LeaveMerged && r.scene) {
                CDmxFixtureData &live = *r.live;
                if (!live.clearPending) {
                    live.clearPending = true;
                    ++pendingClears;
                }
                CDmxFixtureData &scene = *r.scene;
                if (!scene.clearPending) {
                    scene.clearPending = true;
                    ++pendingClears;
                }
                continue;
            } else {
                cleared = clearRecordData(i, *r.live);
            }
        }
        if (!cleared) {
            // The two walks would clear the scene's records through their
            // own checks: those cleared here lose the plan's trust, and the
            // live records are cleared alone (those left, now).
            finishPendingClears();
            for (size_t k = 0; k < i; ++k) {
                if (records[k].scene)
                    records[k].scene->trustedEpoch = 0;
            }
            for (++i; i < records.size(); ++i) {
                prefetch<PrefetchLive | PrefetchFixture | PrefetchBeamList>(i);
                if (CDmxFixtureData *live = records[i].live)
                    clearRecordData(i, *live);
            }
            return false;
        }
        if (r.scene)
            clearRecordData(i, *r.scene);
    }
    startSceneHandOut();
    return true;
}

void CDmxOutputPlan::finishPendingClears()
{
    if (pendingClears == 0)
        return;
    pendingClears = 0;
    // Each checked against its record now, as the clear walk would have.
    if (CDmxFixtureData::plannedDeletions.load(std::memory_order_relaxed) == pendingDeletions) {
        for (size_t at = 0; at < records.size(); ++at) {
            const Record &r = records[at];
            for (CDmxFixtureData *data : {r.live, r.scene}) {
                if (data && data->clearPending) {
                    data->clearPending = false;
                    clearRecordData(at, *data);
                }
            }
        }
        return;
    }
    // An object the plan held was deleted since: the records may point to
    // it, the maps hold the others (cleared through their own checks).
    for (const CFixtureDataMap *map : {builtLive, static_cast<const CFixtureDataMap *>(builtScene)}) {
        if (!map)
            continue;
        for (CDmxFixtureData *data : *map) {
            if (data && data->clearPending)
                data->clear();
        }
    }
}

void CDmxOutputPlan::prefetchSceneAhead(size_t cursor) const
{
    if (cursor + 6 < sceneOrder.size()) {
        const SceneSlot &far = sceneOrder[cursor + 6];
        prefetchDataObject(far.second);
        // The fixture's first line (profile) and the one holding its beam
        // list, which the nearer hint below reads.
        prefetchLine(far.first);
        prefetchLine(&far.first->getBeams());
    }
    if (cursor + 3 < sceneOrder.size()) {
        const SceneSlot &near = sceneOrder[cursor + 3];
        prefetchDataValues(near.second);
        // The fixture's beam list (its count is checked at the clear).
        if (near.second->clearPending)
            prefetchLine(*reinterpret_cast<const char *const *>(&near.first->getBeams()));
    }
}

void CDmxOutputPlan::finishSceneClear(size_t at)
{
    CDmxFixtureData &data = *records[at].scene;
    data.clearPending = false;
    if (pendingClears > 0)
        --pendingClears;
    clearRecordData(at, data);
}

void CDmxOutputPlan::startSceneHandOut()
{
    // The scene computes next: its fixtures' objects come from the records
    // (also those it took from the spares since the order was made).
    if (sceneOrderStale)
        rebuildSceneOrder();
    sceneCursor = 0;
    const quint64 epoch = CDmxFixtureData::trustEpoch.load(std::memory_order_relaxed);
    if (epoch & 1) {
        CDmxFixtureData::PassLookup &lookup = CDmxFixtureData::passLookup;
        lookup.map = builtScene;
        lookup.plan = this;
        lookup.epoch = epoch;
    }
}

CDmxFixtureData *CDmxOutputPlan::takeSceneSpare(CFixtureDataMap &scene, const CFixture *fixture)
{
    if (!coversScene(scene))
        return nullptr;
    // A fixture new to the scene: the spare made for its record, when the
    // fixture still follows the record (the object the scene would make).
    const RecordSlot &slot = recordSlots[slotOf(fixture)];
    if (!slot.fixture)
        return nullptr;
    const size_t at = size_t(slot.record);
    Record &r = records[at];
    CDmxFixtureData *spare = sceneSpares[at];
    if (!spare || r.scene || !fixtureFollows(at) || r.fixture->getNumberOfChannels() != spare->getNumberOfChannels()
        || scene.contains(r.fixture))
        return nullptr;
    sceneSpares[at] = nullptr;
    --sparesLeft;
    spare->planned = true;
    r.scene = spare;
    scene.insert(r.fixture, spare);
    builtSceneCount = scene.size();
    sceneOrderStale = true;
    return spare;
}

void CDmxOutputPlan::enterLiveCopy(Record &r, CFixtureDataMap &live)
{
    // As mergeMap: a fixture new to the live data takes a copy.
    r.live = new CDmxFixtureData(*r.scene);
    r.live->planned = true;
    delete live.value(r.fixture, nullptr);
    live.insert(r.fixture, r.live);
    liveEntered = true;
    if (builtLive == &live)
        builtLiveCount = live.size();
}

inline bool CDmxOutputPlan::mergeRecord(size_t at, CFixtureDataMap &live, bool *laidOut)
{
    Record &r = records[at];
    // Scene data the scene did not take since the clear walk.
    if (r.scene && r.scene->clearPending)
        finishSceneClear(at);
    // Live data whose clear the clear walk left to this merge.
    bool clearFirst = false;
    if (r.live && r.live->clearPending) {
        r.live->clearPending = false;
        if (pendingClears > 0)
            --pendingClears;
        clearFirst = true;
    }
    if (!r.scene) {
        if (clearFirst)
            clearRecordData(at, *r.live);
        return true;
    }
    if (!r.live) {
        enterLiveCopy(r, live);
        return true;
    }
    if (followsRecord(at, *r.live)) {
        if (laidOut)
            *laidOut = true;
        if (clearFirst) {
            // As the clear walk's clearRecordData, with the merge.
            r.live->trustInPass(&recordScopes[at]);
            r.live->clearMergeLaidOut(*r.scene, &recordScopes[at]);
        } else {
            r.live->mergeLaidOut(*r.scene, &recordScopes[at]);
        }
        return true;
    }
    if (clearFirst)
        clearRecordData(at, *r.live);
    r.live->merge(*r.scene);
    if (!r.profile)
        return true;
    changedLayout = true;
    return false;
}

void CDmxOutputPlan::mergeSceneIntoLive(CFixtureDataMap &live)
{
    for (size_t i = 0; i < records.size(); ++i) {
        prefetch<PrefetchLive | PrefetchScene>(i);
        mergeRecord(i, live);
    }
    // Every record was merged: none is left (unless the records changed).
    finishPendingClears();
}

bool CDmxOutputPlan::mergeSceneIntoLiveAndWrite(CFixtureDataMap &live, UniverseBufferList &dmxOutputs,
                                                UniverseBufferList &ledPixelOutputs)
{
    // A record's merge reads and writes its own data only, and its write
    // reads only its merged live data: merging record i + 1 after writing
    // record i gives the bytes of the two passes.
    dmxOutputs.resetChanged();
    ledPixelOutputs.resetChanged();
    // The records lie in address order: each list's universe buffer is
    // looked up and marked once per run of records in one universe.
    CDmxFixtureData::OutputRun dmxRun;
    CDmxFixtureData::OutputRun ledPixelRun;
    for (size_t i = 0; i < records.size(); ++i) {
        prefetch<PrefetchLive | PrefetchScene | PrefetchFixture | PrefetchBeamList>(i);
        bool laidOut = false;
        if (!mergeRecord(i, live, &laidOut)) {
            // The plan is laid out again before the write: the rest is
            // merged alone, as the merge pass would.
            for (++i; i < records.size(); ++i) {
                prefetch<PrefetchLive | PrefetchScene>(i);
                mergeRecord(i, live);
            }
            finishPendingClears();
            return false;
        }
        const Record &r = records[i];
        if (!r.live || (r.kind != 0 && r.kind != 2) || !r.fixture->isPatched())
            continue;
        const bool ledPixel = r.kind == 2;
        UniverseBufferList &outputs = ledPixel ? ledPixelOutputs : dmxOutputs;
        CDmxFixtureData::OutputRun *run = ledPixel ? &ledPixelRun : &dmxRun;
        // The merge found the live data laid out for the record in this
        // pass: the write needs no second look.
        if (laidOut)
            writeLaidOutRecord(r, *r.live, outputs, recordScopes[i].mixes, run);
        else
            writeRecord(i, outputs, recordScopes[i].mixes, run);
    }
    finishPendingClears();
    return true;
}

void CDmxOutputPlan::addOutputPrograms(Record &r)
{
    r.programOffset = int(beamPrograms.size());
    for (const CFixtureBeam *beam : r.fixture->getBeams()) {
        const CFXLBeam *pb = beam && r.profile ? beam->getFXLBeam() : nullptr;
        beamPrograms.push_back(CDmxFixtureData::appendOutputBeam(pb, r.modeChannels, outputOps));
    }
}

bool CDmxOutputPlan::writesMixAndDimmerOnly(const Record &r) const
{
    if (!r.profile || r.beams <= 0)
        return false;
    const CDmxFixtureData::OutputBeam *programs = beamPrograms.data() + r.programOffset;
    for (int b = 0; b < r.beams; ++b) {
        if (!CDmxFixtureData::writesMixAndDimmerOnly(programs[b], outputOps.data()))
            return false;
    }
    return true;
}

void CDmxOutputPlan::writeRecord(size_t at, UniverseBufferList &outputs, const CDmxFixtureData::BeamMix *mixes,
                                 CDmxFixtureData::OutputRun *run) const
{
    const Record &r = records[at];
    CDmxFixtureData *data = r.live;
    const bool sameLayout = r.profile && fixtureFollows(at) && data->getFixture() == r.fixture
                            && data->isLaidOutFor(r.mode, r.modeChannels, r.beams);
    if (sameLayout) {
        writeLaidOutRecord(r, *data, outputs, mixes, run);
        return;
    }
    if (r.profile)
        changedLayout = true;
    data->writeDmx(outputs);
}

inline void CDmxOutputPlan::writeLaidOutRecord(const Record &r, const CDmxFixtureData &data,
                                               UniverseBufferList &outputs,
                                               const CDmxFixtureData::BeamMix *mixes,
                                               CDmxFixtureData::OutputRun *run) const
{
    const CDmxFixtureData::OutputBeam *programs = beamPrograms.data() + r.programOffset;
    if (r.mixAndDimmerOnly)
        data.writeDmxMixPlanned(outputs, programs, outputOps.data(), r.beams, r.masterDimmer, mixes, run);
    else
        data.writeDmxPlanned(outputs, programs, outputOps.data(), r.beams, r.masterDimmer, mixes);
}

QVector<CFixture *> CDmxOutputPlan::fixtures() const
{
    QVector<CFixture *> list;
    list.reserve(int(records.size()));
    for (const Record &r : records)
        list.append(r.fixture);
    return list;
}

void CDmxOutputPlan::tick(CFixtureDataMap &live, CFixtureDataMap &scene, const CFixtureDataMap &, float x, bool keep,
                          UniverseBufferList &outputs)
{
    finishPendingClears();
    if (!(x > 0.0f))
        x = 0.0f;
    else if (x > 1.0f)
        x = 1.0f;
    outputs.resetChanged();
    for (size_t i = 0; i < records.size(); ++i) {
        prefetch<PrefetchAll>(i);
        Record &r = records[i];
        const CDmxFixtureData::PlanScope scope = scopeOf(r);
        // The reset of live data that follows the mode waits for the merge
        // (the fade does not read the live data): one pass over the live
        // values then resets them and lays the scene's over them.
        bool resetPending = false;
        if (r.live) {
            if (r.live->isLaidOutFor(r.mode, r.modeChannels, r.beams))
                resetPending = true;
            else
                r.live->reset();
        }
        bool faded = false;
        if (r.target) {
            if (!r.scene) {
                // As crossfadeMap: a fixture new to the scene starts from a
                // reset copy of its target.
                r.scene = new CDmxFixtureData(*r.target);
                r.scene->reset();
                r.scene->planned = true;
                delete scene.value(r.fixture, nullptr);
                scene.insert(r.fixture, r.scene);
                if (builtScene == &scene)
                    builtSceneCount = scene.size();
            }
            if (r.scene->isLaidOutFor(r.mode, r.modeChannels, r.beams)) {
                r.scene->crossfadeToward(*r.target, x, keep, flags.data() + r.flagOffset, r.channels, &scope);
                faded = true;
            } else {
                r.scene->crossfadeToward(*r.target, x, keep);
            }
        }
        // The live colours are the faded scene colours laid over reset ones:
        // the mixes the fade kept serve the write.
        bool mixesHold = false;
        if (r.scene) {
            if (r.live) {
                if (resetPending) {
                    r.live->resetMergeLaidOut(r.ledPixel, r.scene, scope);
                    resetPending = false;
                    mixesHold = faded;
                } else if (r.live->isLaidOutFor(r.mode, r.modeChannels, r.beams)) {
                    r.live->mergeLaidOut(*r.scene, &scope);
                } else {
                    r.live->merge(*r.scene);
                }
            } else {
                enterLiveCopy(r, live);
            }
        }
        if (resetPending)
            r.live->resetMergeLaidOut(r.ledPixel, nullptr, scope);
        if (r.live)
            writeRecord(i, outputs, mixesHold ? scope.mixes : nullptr);
    }
}

inline CDmxFixtureData::PlanScope CDmxOutputPlan::scopeOf(const Record &r)
{
    CDmxFixtureData::PlanScope scope;
    scope.beams = profileBeams.data() + r.beamOffset;
    scope.beamCount = r.beams;
    scope.modeChannels = r.mode && !modeTable.empty() ? modeTable.data() + r.modeTableOffset : nullptr;
    scope.mixes = beamMixes.empty() ? nullptr : beamMixes.data();
    scope.fadeBeams = fadeBeams.empty() ? nullptr : fadeBeams.data() + r.beamOffset;
    scope.fadeStores = fadeStores.data();
    return scope;
}

void CDmxOutputPlan::write(UniverseBufferList &outputs)
{
    finishPendingClears();
    outputs.resetChanged();
    for (size_t i = 0; i < records.size(); ++i) {
        prefetch<PrefetchLive | PrefetchFixture | PrefetchBeamList>(i);
        const Record &r = records[i];
        if (!r.live)
            continue;
        writeRecord(i, outputs, recordScopes[i].mixes);
    }
}

void CDmxOutputPlan::write(UniverseBufferList &dmxOutputs, UniverseBufferList &ledPixelOutputs)
{
    finishPendingClears();
    dmxOutputs.resetChanged();
    ledPixelOutputs.resetChanged();
    for (size_t i = 0; i < records.size(); ++i) {
        prefetch<PrefetchLive | PrefetchFixture | PrefetchBeamList>(i);
        const Record &r = records[i];
        if (!r.live || (r.kind != 0 && r.kind != 2) || !r.fixture->isPatched())
            continue;
        writeRecord(i, r.kind == 2 ? ledPixelOutputs : dmxOutputs, recordScopes[i].mixes);
    }
}
