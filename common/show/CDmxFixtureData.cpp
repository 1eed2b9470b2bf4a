// CDmxFixtureData: beam value states, construction, trusted passes, reading and
// the map functions. The setters, fades, DMX output and storage have files of
// their own (CDmxFixtureDataSetters.cpp, ...Fades.cpp, ...Output.cpp,
// ...Storage.cpp); their shared helpers live in CDmxFixtureDataPrivate.h.

#include "CDmxFixtureData.h"
#include "CDmxFixtureDataPrivate.h"
#include "CDmxOutputPlan.h"

#include <QtMath>

#include <atomic>
#include <cmath>

// ---------------------------------------------------------------------------
// Beam value states

CDmxFixtureData::BeamValues::BeamValues()
    : color(0.0f, 0.0f, 0.0f, 1.0f)
{
}

// Pan and tilt of 0 count as set here, since only negative numbers mean "not set"; shutter 2 is
// open.
void CDmxFixtureData::BeamValues::setFullState()
{
    color.setAllOff();
    dimmer = 1.0f;
    pan = 0.0;
    tilt = 0.0;
    iris = 1.0f;
    shutter = 2;
}



// ---------------------------------------------------------------------------
// Construction

CDmxFixtureData::CDmxFixtureData() = default;

// A null fixture leaves the object empty, with no channels, beams or mode. Otherwise the vectors
// are sized at once and layoutMode records the mode they belong to, which later syncs compare
// with.
CDmxFixtureData::CDmxFixtureData(CFixture *fixture)
    : fixture(fixture)
{
    if (!fixture)
        return;
    layoutMode = currentModeOf(fixture);
    channels.resize(qMax(0, fixture->getNumberOfChannels()));
    beams.resize(fixture->getNumberOfBeams());
    // LED pixels start with dimmer and iris at 1 and the shutter open, while beams of other
    // fixtures start as "not set".
    const bool ledPixel = isLedPixel();
    for (BeamValues &b : beams) {
        if (ledPixel)
            b.setFullState();
        else
            b.setUnsetState();
    }
}

// Only fixture, values and mode come over. The plan pointers, the planned mark, the pass stamp and
// a pending clear stay with the other object.
CDmxFixtureData::CDmxFixtureData(const CDmxFixtureData &other)
{
    copyValues(*this, other);
}

CDmxFixtureData &CDmxFixtureData::operator=(const CDmxFixtureData &other)
{
    // Copying onto itself would not be harmless: copyValues drops clearPending first, so values
    // still waiting to be cleared would count as current.
    if (this != &other)
        copyValues(*this, other);
    return *this;
}

// Relaxed order is enough for a bare count; no other data is published through it.
CDmxFixtureData::~CDmxFixtureData()
{
    if (planned)
        plannedDeletions.fetch_add(1, std::memory_order_relaxed);
}

// ---------------------------------------------------------------------------
// Trusted passes

// A tick streams thousands of these objects: each stays within the cache
// line it is aligned to.
static_assert(sizeof(CDmxFixtureData) == 64, "a fixture data object stays within one line");

// Starts above the "never trusted" stamp of new objects (0).
std::atomic<quint64> CDmxFixtureData::trustEpoch{2};
std::atomic<quint64> CDmxFixtureData::plannedDeletions{0};
CDmxFixtureData::PassLookup CDmxFixtureData::passLookup;

// An odd epoch means a pass is open. From the start value 2, begin gives 3 and end gives 4, so an
// object stamped 3 no longer matches once the pass ends. Beginning while a pass is open changes
// nothing.
void CDmxFixtureData::beginTrustedPass()
{
    const quint64 epoch = trustEpoch.load(std::memory_order_relaxed);
    if (!(epoch & 1))
        trustEpoch.store(epoch + 1, std::memory_order_relaxed);
}

void CDmxFixtureData::endTrustedPass()
{
    const quint64 epoch = trustEpoch.load(std::memory_order_relaxed);
    if (epoch & 1)
        trustEpoch.store(epoch + 1, std::memory_order_relaxed);
}

// Adding 2 keeps the parity: an open pass at 3 goes on as 5, but objects stamped 3 lose their
// trust and are checked against their fixture again on next use.
void CDmxFixtureData::revokeTrust()
{
    trustEpoch.fetch_add(2, std::memory_order_relaxed);
}

void CDmxFixtureData::assign(const CDmxFixtureData &other)
{
    if (this != &other)
        copyValues(*this, other);
}

namespace {
// Copies element by element into the target's own storage, so that nothing is shared with the
// source. The pointer is taken after the resize, which may move the storage.
template <typename T>
void setArrayValues(CDmxValueArray<T> &target, const T *values, int n)
{
    target.resize(n);
    if (n <= 0)
        return;
    T *to = target.data();
    for (int i = 0; i < n; ++i)
        to[i] = values[i];
}
} // namespace

// Both lists grow at their end, so one pair of lists can hold many fixtures' values one after
// another. The caller needs getNumberOfChannels and getNumberOfBeams to find this object's part
// again.
const CFXLMode *CDmxFixtureData::appendValuesTo(std::vector<PresetValue> &channelList,
                                                std::vector<BeamValues> &beamList) const
{
    if (clearPending) {
        // What the plan's clear leaves (clearLaidOut).
        channelList.resize(channelList.size() + size_t(channels.size()));
        // Appended beams start with the defaults, dimmer 0 and shutter 1, which count as set, so
        // each one must be turned to "not set". An index is kept because the resize may move the
        // elements.
        const size_t first = beamList.size();
        beamList.resize(first + size_t(beams.size()));
        for (size_t j = first; j < beamList.size(); ++j)
            beamList[j].setUnsetState();
        return layoutMode;
    }
    channelList.insert(channelList.end(), channels.begin(), channels.end());
    beamList.insert(beamList.end(), beams.begin(), beams.end());
    return layoutMode;
}

// The caller's mode is believed without a look at the fixture. As the stamp is reset as well, the
// next setter compares the layout with the fixture and remaps if needed.
void CDmxFixtureData::setValues(CFixture *owner, const CFXLMode *mode, const PresetValue *channelValues,
                                int channelCount, const BeamValues *beamValues, int beamCount)
{
    updatesPresets = true;
    clearPending = false;
    // 0 is even and open passes have odd epochs, so this stamp never matches and the object counts
    // as unchecked.
    trustedEpoch = 0;
    passScope = nullptr;
    fixture = owner;
    layoutMode = mode;
    setArrayValues(channels, channelValues, channelCount);
    setArrayValues(beams, beamValues, beamCount);
}

void CDmxFixtureData::layOutValuesIn(CDmxValueArena &arena) const
{
    // Data objects are created by new and never const themselves: moving
    // the values leaves every value as it was.
    auto *self = const_cast<CDmxFixtureData *>(this);
    self->channels.layOutIn(arena);
    self->beams.layOutIn(arena);
}

// Target and source must be different objects, because the target's flags are reset before the
// source is read.
void CDmxFixtureData::copyValues(CDmxFixtureData &target, const CDmxFixtureData &source)
{
    target.updatesPresets = true;
    // Values assigned are not cleared by a merge after them.
    target.clearPending = false;
    target.trustedEpoch = 0;
    target.passScope = nullptr;
    target.fixture = source.fixture;
    if (!source.fixture) {
        target.channels.clear();
        target.beams.clear();
        target.layoutMode = nullptr;
        return;
    }
    target.channels = source.channels;
    target.beams = source.beams;
    // The source's mode has to come along before the sync: it tells which mode the entries were
    // made for. With the fixture's current mode here instead, stale entries would pass as current
    // and not be remapped.
    target.layoutMode = source.layoutMode;
    // The copy follows the fixture's mode as it is now.
    target.syncToFixture();
}

void CDmxFixtureData::copyOwned(const CDmxFixtureData &other)
{
    // As copyValues, the values copied rather than shared.
    updatesPresets = true;
    clearPending = false;
    trustedEpoch = 0;
    passScope = nullptr;
    fixture = other.fixture;
    if (!other.fixture) {
        channels.clear();
        beams.clear();
        layoutMode = nullptr;
        return;
    }
    setArrayValues(channels, other.channels.constData(), other.channels.size());
    setArrayValues(beams, other.beams.constData(), other.beams.size());
    layoutMode = other.layoutMode;
}

// Without a fixture there is no mode to follow, so the emptied object is left unsynced and
// untrusted.
void CDmxFixtureData::assignOwned(const CDmxFixtureData &other)
{
    if (this == &other)
        return;
    copyOwned(other);
    if (fixture)
        syncToFixture();
}

void CDmxFixtureData::assignOwned(const CDmxFixtureData &other, const CDmxFixtureData *like)
{
    // When like vouches for the other data, copying the values is enough. The copy is then stamped
    // without plan tables, so its setters take the general path rather than the planned one.
    if (this == &other || !vouchesFor(like, other)) {
        assignOwned(other);
        return;
    }
    copyOwned(other);
    // The look at the fixture like's check stands for: the copy follows the
    // fixture for the pass.
    trustInPass(nullptr);
}

bool CDmxFixtureData::followsFixtureMode(const CDmxFixtureData *like) const
{
    // vouchesFor compares only the layout, so a pending clear has to be ruled out separately: the
    // values held are not yet the ones a reader should get.
    if (!clearPending && vouchesFor(like, *this))
        return true;
    return followsFixtureMode();
}

// Works by transitivity: like was checked against the fixture in the open pass, so data with the
// same fixture, mode and sizes needs no check of its own. Outside a pass like is never synced and
// the answer is false.
bool CDmxFixtureData::vouchesFor(const CDmxFixtureData *like, const CDmxFixtureData &data)
{
    return like && data.fixture && like->fixture == data.fixture && like->isSyncedInPass()
           && data.isLaidOutFor(like->layoutMode, like->channels.size(), like->beams.size());
}

// A fixture without a mode is followed by data with a null layoutMode and no channels.
bool CDmxFixtureData::followsFixtureMode() const
{
    if (!fixture || clearPending)
        return false;
    const CFXLMode *mode = currentModeOf(fixture);
    return isLaidOutFor(mode, mode ? mode->getNumberOfChannels() : 0, fixture->getNumberOfBeams());
}

bool CDmxFixtureData::isLedPixel() const
{
    return fixture && fixture->getKind() == 2;
}

// Asks the fixture for its mode as it is now, not layoutMode, which may lag behind until the next
// sync.
const CFXLChannel *CDmxFixtureData::modeChannel(int index) const
{
    const CFXLMode *mode = currentModeOf(fixture);
    return mode ? mode->getChannel(index) : nullptr;
}

// Entries are remapped before the resize, and layoutMode moves on last, so that remapToMode still
// sees the old entries at their old places. Outside a pass the closing trustInPass does nothing,
// and every later call checks again.
void CDmxFixtureData::syncToFixtureChecked()
{
    if (fixture) {
        const CFXLMode *mode = currentModeOf(fixture);
        const int channelCount = mode ? mode->getNumberOfChannels() : 0;
        const int beamCount = fixture->getNumberOfBeams();
        // The sizes are compared as well as the mode, because the number of beams comes from the
        // fixture and not from the mode.
        if (mode != layoutMode || channels.size() != channelCount || beams.size() != beamCount) {
            if (mode != layoutMode)
                remapToMode(mode);
            if (channels.size() != channelCount)
                channels.resize(channelCount);
            // Beam values survive a mode change by index. Added beams get the BeamValues defaults:
            // dimmer 0, shutter closed.
            if (beams.size() != beamCount)
                beams.resize(beamCount);
            layoutMode = mode;
        }
    }
    trustInPass(nullptr);
}

void CDmxFixtureData::remapToMode(const CFXLMode *mode)
{
    // Entries hold presets of the mode they were made for. In the new mode,
    // the preset at the same place of the same channel takes over when it is
    // of the same kind (another copy of the same profile, or a mode sharing
    // the channel); otherwise the entry is emptied.
    for (int i = 0; i < channels.size(); ++i) {
        PresetValue &entry = channels[i];
        CFXLPreset *preset = entry.preset;
        if (!preset)
            continue;
        const CFXLChannel *target = mode ? mode->getChannel(i) : nullptr;
        if (preset->channel && preset->channel == target)
            continue;
        CFXLPreset *replacement = nullptr;
        if (target && preset->channel) {
            // The place is searched in the preset's own channel, then looked up in the new one:
            // the third preset there can only be replaced by the third preset here.
            const QList<CFXLPreset *> presets = preset->channel->getPresets();
            const int position = presets.indexOf(preset);
            CFXLPreset *candidate = target->getPreset(position);
            if (position >= 0 && candidate && candidate->type == preset->type)
                replacement = candidate;
        }
        // The position is carried over, not the DMX value: 0.5 in a range of 0-100 becomes 0.5 in
        // a range of 0-200, so the output moves from about 50 to about 100.
        entry = replacement ? PresetValue(replacement, entry.value) : PresetValue();
    }
}

// Gives -1 for a null preset, one without a channel, an index outside the vector, or a channel
// that is not the one at that place in the mode. Callers must treat -1 as "no entry here".
int CDmxFixtureData::entryIndexOf(const CFXLPreset *preset) const
{
    if (!preset || !preset->channel)
        return -1;
    const int index = preset->channel->index;
    if (index < 0 || index >= channels.size())
        return -1;
    // Only a preset of the channel at that place of the current mode counts
    // (a plan lends the mode's channels as a table).
    const PlanScope *scope = lookupScope();
    // The index was checked against channels.size() only, so a lent table must have at least that
    // many channels.
    if (scope && scope->modeChannels)
        return scope->modeChannels[index] == preset->channel ? index : -1;
    // Without a layoutMode there is nothing to compare with, and the index alone decides.
    if (layoutMode && layoutMode->getChannel(index) != preset->channel)
        return -1;
    return index;
}

// A negative value empties the entry, preset included; a preset that has no place in this mode is
// ignored.
void CDmxFixtureData::storeEntry(CFXLPreset *preset, float value)
{
    const int index = entryIndexOf(preset);
    if (index < 0)
        return;
    channels[index] = value >= 0.0f ? PresetValue(preset, value) : PresetValue();
}

// ---------------------------------------------------------------------------
// Reading

CDmxFixtureData::PresetValue CDmxFixtureData::getPresetValue(int channel) const
{
    return channel >= 0 && channel < channels.size() ? channels.at(channel) : PresetValue();
}

// Outside the vector this gives the defaults (dimmer 0, iris 1, shutter 1), whereas getIris and
// getShutter report "not set" there.
CDmxFixtureData::BeamValues CDmxFixtureData::getBeamValue(int beam) const
{
    return beam >= 0 && beam < beams.size() ? beams.at(beam) : BeamValues();
}

QKvlColor CDmxFixtureData::getColor(int beam) const
{
    if (beam < 0 || beam >= beams.size() || !beams.at(beam).color.isValid())
        return QKvlColor();
    return beams.at(beam).color;
}

// "Not set" (-1) reads as 0 here, as it does for pan and tilt below, so a caller cannot tell it
// from a real 0 and must look at getBeamValue for that.
float CDmxFixtureData::getIntensity(int beam) const
{
    if (beam < 0 || beam >= beams.size())
        return 0.0f;
    return qMax(0.0f, beams.at(beam).dimmer);
}

float CDmxFixtureData::getPan(int beam) const
{
    if (beam < 0 || beam >= beams.size())
        return 0.0f;
    return qMax(0.0f, float(beams.at(beam).pan));
}

float CDmxFixtureData::getTilt(int beam) const
{
    if (beam < 0 || beam >= beams.size())
        return 0.0f;
    return qMax(0.0f, float(beams.at(beam).tilt));
}

// Passes a negative "not set" through, and gives -1 for a beam that does not exist.
float CDmxFixtureData::getIris(int beam) const
{
    return beam >= 0 && beam < beams.size() ? beams.at(beam).iris : -1.0f;
}

int CDmxFixtureData::getShutter(int beam) const
{
    return beam >= 0 && beam < beams.size() ? beams.at(beam).shutter : 0;
}

// Equal limits count as not reversed.
bool CDmxFixtureData::isReversed(const CFXLPreset *preset)
{
    return preset && preset->paramMax < preset->paramMin;
}

bool CDmxFixtureData::isInverted(const CFXLPreset *preset)
{
    return preset && (preset->type == Cyan || preset->type == Magenta || preset->type == Yellow);
}

// For presets with showDimmer the DMX range alone decides, as a range of one value leaves nothing
// to fade between; for the others the type decides.
bool CDmxFixtureData::isAdjustable(const CFXLPreset *preset)
{
    if (!preset)
        return false;
    if (preset->showDimmer)
        return preset->dmxStart < preset->dmxEnd;
    switch (preset->type) {
    case 3: case 4: case 6: case 8: case 9: case 10: case 11: case 12: case 14: case 15:
    case 21: case 22: case 24: case 26: case 28: case 29: case 32: case 33: case 34:
    case 36: case 37: case 39: case 45: case 46: case 61:
        return true;
    default:
        return false;
    }
}

quint8 CDmxFixtureData::getChannelDmxValue(int channel) const
{
    const CFXLChannel *c = modeChannel(channel);
    if (!c)
        return 0;
    // A coarse and fine pair shares one entry, held at the fine channel. The coarse channel
    // therefore reads its partner's entry, and outputs 0 when the partner lies outside the vector.
    const int entryIndex = c->isMsb() ? c->partnerIndex : channel;
    if (entryIndex < 0 || entryIndex >= channels.size())
        return 0;
    const PresetValue &entry = channels.at(entryIndex);
    const CFXLPreset *p = entry.preset;
    // An empty entry gives 0, and so does an infinite or NaN value, whose conversion to an integer
    // would be undefined.
    if (!p || !std::isfinite(entry.value))
        return 0;
    double e = entry.value;
    // The two flips are independent and cancel out: a reversed cyan preset at 0.25 goes to 0.75
    // and back to 0.25, while a plain cyan preset at 1 ends at 0.
    if (isReversed(p))
        e = 1.0 - e;
    if (isInverted(p))
        e = 1.0 - e;
    if (c->isMsb() || c->isLsb()) {
        // Works in 16 bits. The added 255 lets position 1 reach the last fine step of dmxEnd: for
        // the range 0-255, g is 65280 + 255 = 65535, so both bytes are 255. Without it the fine
        // byte would end at 0.
        const double s = p->dmxStart * 256.0;
        const double g = (p->dmxEnd * 256.0 - s + 255.0) * e + s;
        // The conversion truncates, so LevelEpsilon keeps a result that rounding left just below a
        // whole number from dropping a step. Clamping first keeps the value within two bytes.
        const int v = g <= 0.0 ? 0 : (g >= 65535.0 ? 65535 : int(g + LevelEpsilon));
        return quint8(c->isMsb() ? (v >> 8) & 0xFF : v & 0xFF);
    }
    // One byte needs no extra fine steps: the range 10-20 at position 0.5 gives 15, and position 1
    // gives dmxEnd itself.
    const double level = p->dmxStart + (int(p->dmxEnd) - int(p->dmxStart)) * e;
    return quint8(truncateToByte(level + LevelEpsilon));
}

// ---------------------------------------------------------------------------
// Maps

CDmxFixtureData *CDmxFixtureData::getMapEntry(CFixtureDataMap &map, CFixture *fixture)
{
    // A scene asks for its fixtures' objects mostly in the plan's order.
    if (passLookup.map == &map && passLookup.epoch == trustEpoch.load(std::memory_order_relaxed)) {
        // The epoch must match too, so a lookup left from an earlier or revoked pass is not used.
        // When the plan has no answer, the hash lookup below decides.
        if (CDmxFixtureData *data = passLookup.plan->nextSceneData(map, fixture))
            return data;
    }
    // The [] operator enters a null pointer for a missing fixture, and the reference lets the new
    // object be stored without a second lookup. The map then owns it.
    CDmxFixtureData *&data = map[fixture];
    if (!data)
        data = new CDmxFixtureData(fixture);
    else if (data->clearPending)
        // Left uncleared by an output plan's clear for its first use.
        data->clear();
    return data;
}

void CDmxFixtureData::setMapEntry(CFixtureDataMap &map, const CDmxFixtureData &data)
{
    if (!data.fixture)
        return;
    // An object already in the map is overwritten in place, so pointers to it stay valid.
    getMapEntry(map, data.fixture)->assign(data);
}

void CDmxFixtureData::mergeMap(CFixtureDataMap &target, const CFixtureDataMap &source)
{
    for (auto it = source.constBegin(); it != source.constEnd(); ++it) {
        if (!it.value())
            continue;
        CDmxFixtureData *existing = target.value(it.key(), nullptr);
        // Only a fixture new to the target gets a copy; the source keeps its own objects, so both
        // maps can be freed separately.
        if (existing)
            existing->merge(*it.value());
        else
            target.insert(it.key(), new CDmxFixtureData(*it.value()));
    }
}

void CDmxFixtureData::resetMap(CFixtureDataMap &map)
{
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it.value())
            it.value()->reset();
    }
}

void CDmxFixtureData::clearMap(CFixtureDataMap &map)
{
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it.value())
            it.value()->clear();
    }
}

// Copying the hash alone would leave two maps owning the same objects and deleting them twice.
// Null entries are left out, and the caller must free the result with deleteMap.
CFixtureDataMap CDmxFixtureData::copyMap(const CFixtureDataMap &map)
{
    CFixtureDataMap copy;
    copy.reserve(map.size());
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (it.value())
            copy.insert(it.key(), new CDmxFixtureData(*it.value()));
    }
    return copy;
}

void CDmxFixtureData::deleteMap(CFixtureDataMap &map)
{
    // qDeleteAll frees the objects but leaves their pointers in the map, so the map must be
    // emptied right after.
    qDeleteAll(map);
    map.clear();
}

void CDmxFixtureData::replaceMap(CFixtureDataMap &map, const CFixtureDataMap &source)
{
    // For one and the same map, deleteMap would destroy the source before it could be copied.
    if (&map == &source)
        return;
    deleteMap(map);
    map = copyMap(source);
}
