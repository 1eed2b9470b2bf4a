#include "CDmxFixtureData.h"
#include "CDmxOutputPlan.h"

#include "QKvlApplication.h"

#include "CChannel.h"
#include "CFXLBeam.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFXLMode.h"
#include "CFXLPreset.h"
#include "CFixture.h"
#include "CFixtureAddr.h"
#include "CFixtureBeam.h"
#include "QKvlUuidManager.h"
#include "UniverseBufferList.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtMath>
#include <qfloat16.h>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Preset types used by the channel data.
enum PresetType {
    ColorSlot = 1,
    HalfColor = 2,
    ColorRotation = 3,
    Dimmer = 4,
    FixedDimmer = 5,
    DimmerPulse = 6,
    Iris = 12,
    ShutterOpen = 19,
    ShutterClosed = 20,
    Strobe = 21,
    TriColor = 43,
    QuadColor = 44,
    Pan = 63,
    Tilt = 64,
    Red = 65,
    Green = 66,
    Blue = 67,
    Cyan = 69,
    Magenta = 70,
    Yellow = 71,
    White = 78,
    WarmWhite = 79,
    ColdWhite = 80,
    Amber = 81,
    UltraViolet = 82
};

// Colour presets that set a beam colour component (red to UV, without 68).
bool isEmitterColorPreset(int type)
{
    return (type >= Red && type <= Blue) || (type >= Cyan && type <= Yellow) || (type >= White && type <= UltraViolet);
}

// Component set by a red, green or blue preset or its subtractive twin, or -1.
int rgbComponentOfPresetType(int type)
{
    switch (type) {
    case Red: case Cyan: return QKvlColor::Red;
    case Green: case Magenta: return QKvlColor::Green;
    case Blue: case Yellow: return QKvlColor::Blue;
    default: return -1;
    }
}

// Component set by a white-type preset (white to UV, emitters of their own
// rather than mixed from RGB), or -1.
int whiteComponentOfPresetType(int type)
{
    switch (type) {
    case White: return QKvlColor::White;
    case WarmWhite: return QKvlColor::WarmWhite;
    case ColdWhite: return QKvlColor::ColdWhite;
    case Amber: return QKvlColor::Amber;
    case UltraViolet: return QKvlColor::UltraViolet;
    default: return -1;
    }
}

// Component of the beam colour that a colour preset type sets, or -1.
int componentOfPresetType(int type)
{
    const int component = rgbComponentOfPresetType(type);
    return component >= 0 ? component : whiteComponentOfPresetType(type);
}

// Presets whose channel follows the beam values when it drives one beam only.
bool followsBeamValues(int type)
{
    return isEmitterColorPreset(type) || type == Pan || type == Tilt || type == Dimmer;
}

// Pan and tilt presets on their own axis's channel: the stored form keeps
// the level such a channel puts out (within the fixture's range, turned
// round when the fixture inverts the axis), so that the bytes come back
// exactly; the show keeps the axis position itself.
int dmxDataStoredAxisOf(const CFXLPreset *preset)
{
    if (!preset || !preset->channel)
        return 0;
    if (preset->type == Pan && preset->channel->type == 1)
        return 1;
    if (preset->type == Tilt && preset->channel->type == 2)
        return 2;
    return 0;
}

double dmxDataStoredAxisLevel(const CFixture *fixture, int axis, double position)
{
    if (!fixture || axis == 0)
        return position;
    const bool pan = axis == 1;
    const double low = pan ? fixture->getMinPan() : fixture->getMinTilt();
    const double high = pan ? fixture->getMaxPan() : fixture->getMaxTilt();
    const double e = low + (high - low) * qMax(0.0, position);
    const bool inverted = pan ? fixture->isPanInverted() : fixture->isTiltInverted();
    return qBound(0.0, inverted ? 1.0 - e : e, 1.0);
}

double dmxDataAxisPositionOfStored(const CFixture *fixture, int axis, double level)
{
    if (!fixture || axis == 0)
        return level;
    const bool pan = axis == 1;
    const double low = pan ? fixture->getMinPan() : fixture->getMinTilt();
    const double high = pan ? fixture->getMaxPan() : fixture->getMaxTilt();
    const bool inverted = pan ? fixture->isPanInverted() : fixture->isTiltInverted();
    const double e = inverted ? 1.0 - level : level;
    if (!(high > low))
        return 0.0;
    return qBound(0.0, (e - low) / (high - low), 1.0);
}

// The fine byte of a 16-bit pair with a resolved partner.
bool hasFinePartner(const CFXLChannel *channel)
{
    return channel && channel->isLsb() && channel->partner && channel->partnerIndex >= 0;
}

// The colour component a white-type channel takes for itself, or -1.
int whiteComponentOfChannelType(int type)
{
    switch (type) {
    case 31: return QKvlColor::White;
    case 43: return QKvlColor::WarmWhite;
    case 44: return QKvlColor::ColdWhite;
    case 45: return QKvlColor::Amber;
    case 46: return QKvlColor::UltraViolet;
    default: return -1;
    }
}

bool drivesSeveralBeams(const CFXLChannel *channel)
{
    // A channel listing a single beam is assigned to that beam only; this
    // spares the count over every beam of large pixel fixtures each tick.
    if (channel->beamIndexes.size() == 1)
        return false;
    return channel->drivesSeveralBeams();
}

int truncateToByte(double v)
{
    if (!(v > 0.0))
        return 0;
    if (v >= 255.0)
        return 255;
    return int(v);
}

// Positions are stored as float, so a level that stands for a whole byte or
// word may come back a hair below it (a float keeps about 7 digits: a word
// near 65535 may read 0.004 below itself). The tolerance, in byte or word
// units, keeps such values exact; real fractions (0.25, 0.5) are far from it.
const double LevelEpsilon = 1e-2;

const CFXLMode *currentModeOf(const CFixture *fixture)
{
    if (!fixture)
        return nullptr;
    const CFXLFixture *profile = fixture->getFXLFixture();
    return profile ? profile->getMode() : nullptr;
}

CFXLBeam *profileBeamOf(const CFixture *fixture, int beam)
{
    if (!fixture || beam < 0 || beam >= fixture->getNumberOfBeams())
        return nullptr;
    const CFixtureBeam *fixtureBeam = fixture->getBeams().at(beam);
    return fixtureBeam ? fixtureBeam->getFXLBeam() : nullptr;
}

const QLatin1String FixtureDatasElement("FIXTUREDATAS");
const QLatin1String FixtureDataElement("FIXTUREDATA");

float sanitizedLevel(float v)
{
    return std::isfinite(v) ? v : -1.0f;
}

// The DMX level (0-255 scale) of a preset entry: its default when the value is
// "default", else its position inside the preset's range.
double presetLevel(const CFXLPreset *p, float value)
{
    if (value < 0.0f)
        return p->dmxDefault;
    if (CDmxFixtureData::isReversed(p))
        return p->dmxStart + (int(p->dmxEnd) - int(p->dmxStart)) * (1.0 - value);
    return p->dmxStart + (int(p->dmxEnd) - int(p->dmxStart)) * double(value);
}

// Runs setOne for one beam, or for every beam when beam is negative, once the
// data follows the fixture's mode.
template <typename SetOne>
void forTargetBeams(CDmxFixtureData &data, int beam, SetOne setOne)
{
    data.syncToFixture();
    if (beam >= 0) {
        setOne(beam);
        return;
    }
    for (int j = 0; j < data.getNumberOfBeams(); ++j)
        setOne(j);
}

// Calls readItem with the attributes of each itemName child of the list
// element the reader stands on, up to the end of that element.
template <typename ReadItem>
void readListItems(QXmlStreamReader &reader, QLatin1String listName, QLatin1String itemName, ReadItem readItem)
{
    while (!reader.atEnd()) {
        reader.readNext();
        QKvlApplication::processPendingEvents();
        if (reader.isEndElement() && reader.name() == listName)
            break;
        if (!reader.isStartElement() || reader.name() != itemName)
            continue;
        readItem(reader.attributes());
        reader.skipCurrentElement();
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Beam value states

CDmxFixtureData::BeamValues::BeamValues()
    : color(0.0f, 0.0f, 0.0f, 1.0f)
{
}

void CDmxFixtureData::BeamValues::setFullState()
{
    color.setAllOff();
    dimmer = 1.0f;
    pan = 0.0;
    tilt = 0.0;
    iris = 1.0f;
    shutter = 2;
}

void CDmxFixtureData::BeamValues::setUnsetState()
{
    color.clear();
    dimmer = -1.0f;
    pan = -1.0;
    tilt = -1.0;
    iris = -1.0f;
    shutter = 0;
}

inline void CDmxFixtureData::BeamValues::setResetState(bool ledPixel)
{
    color.setAllOff();
    dimmer = ledPixel ? 1.0f : 0.0f;
    pan = 0.0;
    tilt = 0.0;
    iris = 1.0f;
    shutter = 2;
}

// ---------------------------------------------------------------------------
// Construction

CDmxFixtureData::CDmxFixtureData() = default;

CDmxFixtureData::CDmxFixtureData(CFixture *fixture)
    : fixture(fixture)
{
    if (!fixture)
        return;
    layoutMode = currentModeOf(fixture);
    channels.resize(qMax(0, fixture->getNumberOfChannels()));
    beams.resize(fixture->getNumberOfBeams());
    const bool ledPixel = isLedPixel();
    for (BeamValues &b : beams) {
        if (ledPixel)
            b.setFullState();
        else
            b.setUnsetState();
    }
}

CDmxFixtureData::CDmxFixtureData(const CDmxFixtureData &other)
{
    copyValues(*this, other);
}

CDmxFixtureData &CDmxFixtureData::operator=(const CDmxFixtureData &other)
{
    if (this != &other)
        copyValues(*this, other);
    return *this;
}

CDmxFixtureData::~CDmxFixtureData()
{
    if (planned)
        plannedDeletions.fetch_add(1, std::memory_order_relaxed);
}

// ---------------------------------------------------------------------------
// Trusted passes

// A tick streams thousands of these objects: they stay within one
// allocation bin of 64 bytes.
static_assert(sizeof(CDmxFixtureData) <= 56, "a fixture data object stays small");

// Starts above the "never trusted" stamp of new objects (0).
std::atomic<quint64> CDmxFixtureData::trustEpoch{2};
std::atomic<quint64> CDmxFixtureData::plannedDeletions{0};
CDmxFixtureData::PassLookup CDmxFixtureData::passLookup;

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

void CDmxFixtureData::revokeTrust()
{
    trustEpoch.fetch_add(2, std::memory_order_relaxed);
}

void CDmxFixtureData::trustInPass(const PlanScope *scope)
{
    const quint64 epoch = trustEpoch.load(std::memory_order_relaxed);
    if (epoch & 1) {
        trustedEpoch = quint32(epoch);
        passScope = scope;
    }
}

void CDmxFixtureData::assign(const CDmxFixtureData &other)
{
    if (this != &other)
        copyValues(*this, other);
}

void CDmxFixtureData::layOutValuesIn(CDmxValueArena &arena) const
{
    // Data objects are created by new and never const themselves: moving
    // the values leaves every value as it was.
    auto *self = const_cast<CDmxFixtureData *>(this);
    self->channels.layOutIn(arena);
    self->beams.layOutIn(arena);
}

void CDmxFixtureData::copyValues(CDmxFixtureData &target, const CDmxFixtureData &source)
{
    target.updatesPresets = true;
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
    target.layoutMode = source.layoutMode;
    // The copy follows the fixture's mode as it is now.
    target.syncToFixture();
}

bool CDmxFixtureData::isLedPixel() const
{
    return fixture && fixture->getKind() == 2;
}

const CFXLChannel *CDmxFixtureData::modeChannel(int index) const
{
    const CFXLMode *mode = currentModeOf(fixture);
    return mode ? mode->getChannel(index) : nullptr;
}

void CDmxFixtureData::syncToFixtureChecked()
{
    if (fixture) {
        const CFXLMode *mode = currentModeOf(fixture);
        const int channelCount = mode ? mode->getNumberOfChannels() : 0;
        const int beamCount = fixture->getNumberOfBeams();
        if (mode != layoutMode || channels.size() != channelCount || beams.size() != beamCount) {
            if (mode != layoutMode)
                remapToMode(mode);
            if (channels.size() != channelCount)
                channels.resize(channelCount);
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
            const QList<CFXLPreset *> presets = preset->channel->getPresets();
            const int position = presets.indexOf(preset);
            CFXLPreset *candidate = target->getPreset(position);
            if (position >= 0 && candidate && candidate->type == preset->type)
                replacement = candidate;
        }
        entry = replacement ? PresetValue(replacement, entry.value) : PresetValue();
    }
}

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
    if (scope && scope->modeChannels)
        return scope->modeChannels[index] == preset->channel ? index : -1;
    if (layoutMode && layoutMode->getChannel(index) != preset->channel)
        return -1;
    return index;
}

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

float CDmxFixtureData::getIris(int beam) const
{
    return beam >= 0 && beam < beams.size() ? beams.at(beam).iris : -1.0f;
}

int CDmxFixtureData::getShutter(int beam) const
{
    return beam >= 0 && beam < beams.size() ? beams.at(beam).shutter : 0;
}

bool CDmxFixtureData::isReversed(const CFXLPreset *preset)
{
    return preset && preset->paramMax < preset->paramMin;
}

bool CDmxFixtureData::isInverted(const CFXLPreset *preset)
{
    return preset && (preset->type == Cyan || preset->type == Magenta || preset->type == Yellow);
}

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
    const int entryIndex = c->isMsb() ? c->partnerIndex : channel;
    if (entryIndex < 0 || entryIndex >= channels.size())
        return 0;
    const PresetValue &entry = channels.at(entryIndex);
    const CFXLPreset *p = entry.preset;
    if (!p || !std::isfinite(entry.value))
        return 0;
    double e = entry.value;
    if (isReversed(p))
        e = 1.0 - e;
    if (isInverted(p))
        e = 1.0 - e;
    if (c->isMsb() || c->isLsb()) {
        const double s = p->dmxStart * 256.0;
        const double g = (p->dmxEnd * 256.0 - s + 255.0) * e + s;
        const int v = g <= 0.0 ? 0 : (g >= 65535.0 ? 65535 : int(g + LevelEpsilon));
        return quint8(c->isMsb() ? (v >> 8) & 0xFF : v & 0xFF);
    }
    const double level = p->dmxStart + (int(p->dmxEnd) - int(p->dmxStart)) * e;
    return quint8(truncateToByte(level + LevelEpsilon));
}

// ---------------------------------------------------------------------------
// Preset values

void CDmxFixtureData::setChannelValue(int channel, quint8 value)
{
    syncToFixture();
    const CFXLChannel *c = modeChannel(channel);
    if (!c)
        return;
    const int b = value;
    CFXLPreset *p = nullptr;
    double d = 0.0;
    if (c->isMsb()) {
        // Coarse byte: the fine partner holds the pair's preset.
        if (!c->partner)
            return;
        p = c->partner->getPresetForValue(b);
        if (!p || c->partnerIndex < 0 || c->partnerIndex >= channels.size())
            return;
        const PresetValue &q = channels.at(c->partnerIndex);
        const double s = p->dmxStart * 256.0;
        const double g = p->dmxEnd * 256.0 - s + 255.0;
        const double cur = g * (isReversed(p) ? 1.0 - q.value : q.value) + s;
        double x = b * 256.0;
        if (q.preset == p)
            x += int(cur + LevelEpsilon) & 0xFF;
        d = g != 0.0 ? (x - s) / g : 0.0;
        if (isInverted(p))
            d = 1.0 - d;
        if (isReversed(p))
            d = 1.0 - d;
    } else if (c->isLsb()) {
        if (channel >= channels.size())
            return;
        const PresetValue &q = channels.at(channel);
        p = q.preset ? q.preset : c->getPresetForValue(0);
        if (!p)
            return;
        const double s = p->dmxStart * 256.0;
        const double g = p->dmxEnd * 256.0 - s + 255.0;
        const double cur = g * (isReversed(p) ? 1.0 - q.value : q.value) + s;
        const int high = (int(cur + LevelEpsilon) >> 8) & 0xFF;
        if (g == 0.0)
            return;
        if (isInverted(p)) {
            const int h = 255 - b;
            d = q.preset == p ? ((high << 8 | h) - s) / g : (h + 65280 - s) / g;
        } else {
            d = q.preset == p ? ((high << 8 | b) - s) / g : (b - s) / g;
        }
        if (isReversed(p))
            d = 1.0 - d;
    } else {
        p = c->getPresetForValue(b);
        if (!p)
            return;
        d = p->dmxStart == p->dmxEnd ? 0.0 : double(b - p->dmxStart) / double(p->dmxEnd - p->dmxStart);
        if (isReversed(p))
            d = 1.0 - d;
        if (isInverted(p))
            d = 1.0 - d;
    }
    if (isEmitterColorPreset(p->type) && fixture) {
        // A colour channel set by hand lights a beam that has no dimmer of its own.
        const QList<CFixtureBeam *> &fixtureBeams = fixture->getBeams();
        for (int j = 0; j < fixtureBeams.size() && j < beams.size(); ++j) {
            const CFXLBeam *pb = fixtureBeams.at(j) ? fixtureBeams.at(j)->getFXLBeam() : nullptr;
            if (pb && pb->hasChannel(c) && !pb->dimmerPreset)
                setIntensityOne(1.0f, j);
        }
    }
    setPresetValueNoSync(p, float(d));
}

void CDmxFixtureData::setPresetValue(const PresetValue &value)
{
    setPresetValue(value.preset, value.value);
}

void CDmxFixtureData::setPresetValue(CFXLPreset *preset, float value)
{
    syncToFixture();
    setPresetValueNoSync(preset, value);
}

void CDmxFixtureData::setPresetValueNoSync(CFXLPreset *preset, float value)
{
    if (!preset)
        return;
    const int index = entryIndexOf(preset);
    if (index < 0)
        return;
    if (!(value >= 0.0f)) {
        value = preset->dmxStart == preset->dmxEnd
                    ? 0.0f
                    : float(int(preset->dmxDefault) - int(preset->dmxStart))
                          / float(int(preset->dmxEnd) - int(preset->dmxStart));
    }
    applyPresetToBeams(preset, value);
    channels[index] = PresetValue(preset, value);
}

void CDmxFixtureData::applyPresetToBeams(CFXLPreset *preset, float value)
{
    if (!fixture)
        return;
    const QList<CFixtureBeam *> &fixtureBeams = fixture->getBeams();
    const int type = preset->type;
    const int component = componentOfPresetType(type);
    for (int j = 0; j < fixtureBeams.size() && j < beams.size(); ++j) {
        const CFXLBeam *pb = fixtureBeams.at(j) ? fixtureBeams.at(j)->getFXLBeam() : nullptr;
        if (!pb || !pb->hasChannel(preset->channel))
            continue;
        if (plan && plan->mixes && j < plan->beamCount)
            plan->mixes[j].valid = false;
        BeamValues &bv = beams[j];
        switch (type) {
        case ColorSlot:
            if (pb->colorPresets.isEmpty())
                bv.color = QKvlColor(preset->color);
            break;
        case HalfColor:
        case ColorRotation:
        case TriColor:
        case QuadColor:
            bv.color = QKvlColor(Qt::black);
            break;
        case Dimmer:
            if (preset == pb->dimmerPreset)
                bv.dimmer = value;
            break;
        case FixedDimmer:
        case DimmerPulse:
            bv.dimmer = -1.0f;
            break;
        case Iris:
            bv.iris = value;
            break;
        case ShutterOpen:
            bv.shutter = 2;
            break;
        case ShutterClosed:
            bv.shutter = 1;
            break;
        case Pan:
            bv.pan = value;
            break;
        case Tilt:
            bv.tilt = value;
            break;
        default:
            if (component >= 0)
                bv.color.setComponent(component, value);
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// Beam setters

template <typename T>
const CFXLBeam *CDmxFixtureData::setBeamField(int beam, T BeamValues::*field, const T &value)
{
    if (beam < 0 || beam >= beams.size())
        return nullptr;
    beams[beam].*field = value;
    return updatesPresets ? profileBeam(beam) : nullptr;
}

template <float CDmxFixtureData::BeamValues::*Field, CFXLPreset *CFXLBeam::*ServingPreset>
void CDmxFixtureData::setBeamLevel(int beam, float value)
{
    const CFXLBeam *pb = setBeamField(beam, Field, value);
    if (pb && pb->*ServingPreset)
        storeEntry(pb->*ServingPreset, value);
}

void CDmxFixtureData::setIntensityOne(float value, int beam)
{
    if (const FadeBeam *program = passProgram(beam)) {
        beams[beam].dimmer = value;
        if (updatesPresets && program->dimmerIndex >= 0) {
            FadeStore dimmer;
            dimmer.preset = program->dimmerPreset;
            dimmer.index = program->dimmerIndex;
            storeAt(dimmer, value);
        }
        return;
    }
    setBeamLevel<&BeamValues::dimmer, &CFXLBeam::dimmerPreset>(beam, value);
}

void CDmxFixtureData::setIntensity(float value, int beam)
{
    forTargetBeams(*this, beam, [&](int j) { setIntensityOne(value, j); });
}

void CDmxFixtureData::setIrisOne(float value, int beam)
{
    setBeamLevel<&BeamValues::iris, &CFXLBeam::irisPreset>(beam, value);
}

void CDmxFixtureData::setIris(float value, int beam)
{
    forTargetBeams(*this, beam, [&](int j) { setIrisOne(value, j); });
}

void CDmxFixtureData::setShutterOne(int state, int beam)
{
    const CFXLBeam *pb = setBeamField(beam, &BeamValues::shutter, state);
    if (!pb)
        return;
    CFXLPreset *preset = nullptr;
    if (state == 1)
        preset = pb->shutterClosedPreset;
    else if (state == 2)
        preset = pb->shutterOpenPreset;
    else if (state == 3)
        preset = pb->strobePreset;
    if (preset)
        storeEntry(preset, 1.0f);
}

void CDmxFixtureData::setShutter(int state, int beam)
{
    forTargetBeams(*this, beam, [&](int j) { setShutterOne(state, j); });
}

void CDmxFixtureData::setPanTiltOne(int beam, bool setPanValue, float pan, bool setTiltValue, float tilt)
{
    if (const FadeBeam *program = passProgram(beam)) {
        // The stores the plan resolved from the beam's pan/tilt presets.
        if (setPanValue)
            beams[beam].pan = pan;
        if (setTiltValue)
            beams[beam].tilt = tilt;
        if (!updatesPresets || !program->valid)
            return;
        if (program->panTiltStores > 0) {
            const FadeStore *store =
                passScope->fadeStores + program->firstStore + program->whiteStores + program->rgbStores;
            for (int k = 0; k < program->panTiltStores; ++k) {
                if (setPanValue && store[k].component == 0)
                    storeAt(store[k], pan);
                else if (setTiltValue && store[k].component == 1)
                    storeAt(store[k], tilt);
            }
            return;
        }
        if (program->globalPanTilt)
            setGlobalPanTiltOne(beam, setPanValue, pan, setTiltValue, tilt);
        return;
    }
    if (beam < 0 || beam >= beams.size())
        return;
    if (setPanValue)
        beams[beam].pan = pan;
    if (setTiltValue)
        beams[beam].tilt = tilt;
    if (!updatesPresets)
        return;
    const CFXLBeam *pb = profileBeam(beam);
    if (!pb)
        return;
    if (!pb->panTiltPresets.isEmpty()) {
        for (CFXLPreset *preset : pb->panTiltPresets) {
            if (setPanValue && preset->type == Pan)
                storeEntry(preset, pan);
            else if (setTiltValue && preset->type == Tilt)
                storeEntry(preset, tilt);
        }
        return;
    }
    setGlobalPanTiltOne(beam, setPanValue, pan, setTiltValue, tilt);
}

void CDmxFixtureData::setGlobalPanTiltOne(int beam, bool setPanValue, float pan, bool setTiltValue, float tilt)
{
    // No pan/tilt of its own: the profile's global pan and tilt channels that
    // drive this beam move every beam they drive.
    const CFXLFixture *profile = fixture->getFXLFixture();
    if (!profile)
        return;
    for (CFXLPreset *preset : profile->globalPresets) {
        const bool isPan = setPanValue && preset->type == Pan;
        const bool isTilt = setTiltValue && preset->type == Tilt;
        if ((!isPan && !isTilt) || !preset->channel)
            continue;
        const QVector<int> &driven = preset->channel->beamIndexes;
        if (!driven.isEmpty() && !driven.contains(beam))
            continue;
        const float v = isPan ? pan : tilt;
        if (driven.isEmpty()) {
            for (BeamValues &bv : beams) {
                if (isPan)
                    bv.pan = v;
                else
                    bv.tilt = v;
            }
        } else {
            for (int index : driven) {
                if (index < 0 || index >= beams.size())
                    continue;
                if (isPan)
                    beams[index].pan = v;
                else
                    beams[index].tilt = v;
            }
        }
        storeEntry(preset, v);
    }
}

void CDmxFixtureData::setPan(float value, int beam)
{
    forTargetBeams(*this, beam, [&](int j) { setPanTiltOne(j, true, value, false, 0.0f); });
}

void CDmxFixtureData::setTilt(float value, int beam)
{
    forTargetBeams(*this, beam, [&](int j) { setPanTiltOne(j, false, 0.0f, true, value); });
}

void CDmxFixtureData::setBeamPosition(const QPointF &point, int beam)
{
    const float x = float(point.x());
    const float y = float(point.y());
    forTargetBeams(*this, beam, [&](int j) { setPanTiltOne(j, true, x, true, y); });
}

void CDmxFixtureData::setColor(const QKvlColor &color, int beam)
{
    forTargetBeams(*this, beam, [&](int j) { setColorOne(color, j); });
}

void CDmxFixtureData::setColorOne(const QKvlColor &color, int beam)
{
    if (const FadeBeam *program = passProgram(beam)) {
        beams[beam].color = color;
        setColorPlanned(beam, *program, passScope->fadeStores, passScope->mixes ? passScope->mixes + beam : nullptr);
        return;
    }
    BeamMix *keptMix = plan && plan->mixes && beam >= 0 && beam < plan->beamCount ? plan->mixes + beam : nullptr;
    if (keptMix)
        keptMix->valid = false;
    const CFXLBeam *pb = setBeamField(beam, &BeamValues::color, color);
    if (!pb || color.getComponent255(QKvlColor::Intensity) == 0)
        return;
    // The colour's components as a copy holds them; white-type presets take
    // their own component out of them first.
    float w[QKvlColor::ComponentCount];
    bool wSet[QKvlColor::ComponentCount];
    color.copyComponentsTo(w, wSet);
    bool tookWhite = false;
    for (CFXLPreset *preset : pb->colorPresets) {
        const int component = whiteComponentOfPresetType(preset->type);
        if (component < 0)
            continue;
        storeEntry(preset, wSet[component] ? w[component] : -1.0f);
        wSet[component] = false;
        w[component] = 0.0f;
        tookWhite = true;
    }
    // A colour defined by its temperature mixes as that temperature while
    // no component was taken out of it.
    const bool byTemperature =
        !tookWhite && color.getRepresentation() == QKvlColor::RepresentationTemperature;
    bool extra = false;
    for (int k = QKvlColor::WarmWhite; k <= QKvlColor::UltraViolet; ++k)
        extra = extra || wSet[k];
    double mixRed = 0.0, mixGreen = 0.0, mixBlue = 0.0;
    if (extra) {
        if (byTemperature) {
            color.mixToRgbF(mixRed, mixGreen, mixBlue);
        } else {
            QKvlColor::mixComponentsToRgbF(w, wSet, mixRed, mixGreen, mixBlue);
            // What the output mixes from this colour once the white-type
            // channels took their components: kept for the write.
            if (keptMix) {
                keptMix->red = mixRed;
                keptMix->green = mixGreen;
                keptMix->blue = mixBlue;
                keptMix->valid = true;
            }
        }
    }
    // Red, green and blue (and their subtractive twins) take what is left,
    // emitters without a channel of their own mixed in.
    for (CFXLPreset *preset : pb->colorPresets) {
        const int component = rgbComponentOfPresetType(preset->type);
        if (component < 0)
            continue;
        if (extra) {
            const double mixed = component == QKvlColor::Red ? mixRed
                                 : component == QKvlColor::Green ? mixGreen
                                                                 : mixBlue;
            storeEntry(preset, float(mixed));
        } else if (wSet[component]) {
            storeEntry(preset, w[component]);
        }
    }
    if (pb->colorMixing == 0) {
        QKvlColor mix(color);
        for (CFXLPreset *preset : pb->colorPresets) {
            const int component = whiteComponentOfPresetType(preset->type);
            if (component >= 0)
                mix.setComponent(component, -1.0f);
        }
        pickColorSlot(mix.mixToQColor(), beam);
    }
}

void CDmxFixtureData::pickColorSlot(const QColor &mix, int beam)
{
    const CFXLBeam *pb = profileBeam(beam);
    if (!pb)
        return;
    qreal h = 0, s = 0, v = 0;
    mix.getHsvF(&h, &s, &v);
    if (!(v > 0.5))
        return;
    CFXLPreset *chosen = nullptr;
    CFXLPreset *best = nullptr;
    double bestDistance = 1.0;
    for (CFXLPreset *slot : pb->colorSlotPresets) {
        qreal g = 0, t = 0, sv = 0;
        slot->color.getHsvF(&g, &t, &sv);
        if (h < 0 || s < 0.5) {
            // Grey or pale: the first white-ish slot.
            if (!(g > 0) || t < 0.09) {
                chosen = slot;
                break;
            }
            continue;
        }
        if (g == -1)
            continue;
        const double d = std::fabs(h - g);
        if (d == 0.0) {
            chosen = slot;
            break;
        }
        if (d < bestDistance && t != 0) {
            bestDistance = d;
            best = slot;
        }
    }
    if (!chosen)
        chosen = best;
    if (chosen)
        storeEntry(chosen, 0.0f);
}

void CDmxFixtureData::clearColor(int beam)
{
    syncToFixture();
    const CFXLBeam *pb = setBeamField(beam, &BeamValues::color, QKvlColor());
    if (!pb)
        return;
    for (CFXLPreset *preset : pb->colorPresets) {
        const int type = preset->type;
        if ((type >= Red && type <= Blue) || (type >= Cyan && type <= Yellow) || (type >= White && type <= 89)) {
            const int index = entryIndexOf(preset);
            if (index >= 0)
                channels[index] = PresetValue();
        }
    }
}

void CDmxFixtureData::setFull(int beam)
{
    syncToFixture();
    if (beam < 0 || beam >= beams.size())
        return;
    setIntensityOne(1.0f, beam);
    setIrisOne(1.0f, beam);
    setShutterOne(2, beam);
    const CFixtureBeam *fixtureBeam = fixture ? fixture->getBeams().value(beam, nullptr) : nullptr;
    if (fixtureBeam && fixtureBeam->getEmitters().isValid()) {
        setColorOne(fixtureBeam->getEmitters(), beam);
    } else if (const CFXLBeam *pb = profileBeamOf(fixture, beam)) {
        for (CFXLPreset *preset : pb->colorPresets) {
            if (preset->type >= 84 && preset->type <= 89)
                storeEntry(preset, 1.0f);
        }
    }
    const CFXLFixture *profile = fixture ? fixture->getFXLFixture() : nullptr;
    if (profile && profile->masterDimmerPreset)
        storeEntry(profile->masterDimmerPreset, 1.0f);
}

void CDmxFixtureData::reset()
{
    syncToFixture();
    resetLaidOut(isLedPixel());
}

void CDmxFixtureData::resetLaidOut(bool ledPixel)
{
    for (PresetValue &entry : channels)
        entry = PresetValue();
    for (BeamValues &b : beams)
        b.setResetState(ledPixel);
}

void CDmxFixtureData::clear()
{
    syncToFixture();
    clearLaidOut();
}

void CDmxFixtureData::clearLaidOut()
{
    for (PresetValue &entry : channels)
        entry = PresetValue();
    for (BeamValues &b : beams)
        b.setUnsetState();
}

void CDmxFixtureData::merge(const CDmxFixtureData &other)
{
    syncToFixture();
    mergeLaidOut(other);
}

void CDmxFixtureData::mergeLaidOut(const CDmxFixtureData &other, const PlanScope *scope)
{
    const int beamCount = qMin(beams.size(), other.beams.size());
    BeamValues *const mineAll = beamCount > 0 ? beams.data() : nullptr;
    const BeamValues *const theirsAll = other.beams.constData();
    for (int j = 0; j < beamCount; ++j) {
        BeamValues &mine = mineAll[j];
        const BeamValues &theirs = theirsAll[j];
        mine.color.overlaySetComponents(theirs.color);
        if (theirs.dimmer >= 0.0f)
            mine.dimmer = theirs.dimmer;
        if (theirs.pan >= 0.0)
            mine.pan = theirs.pan;
        if (theirs.tilt >= 0.0)
            mine.tilt = theirs.tilt;
        if (theirs.iris >= 0.0f)
            mine.iris = theirs.iris;
        if (theirs.shutter != 0)
            mine.shutter = theirs.shutter;
    }
    const int channelCount = qMin(channels.size(), other.channels.size());
    if (channelCount <= 0)
        return;
    struct PlanScopeReset
    {
        CDmxFixtureData *data;
        ~PlanScopeReset() { data->plan = nullptr; }
    } planScopeReset{this};
    plan = scope;
    PresetValue *const mineEntries = channels.data();
    const PresetValue *const theirEntries = other.channels.constData();
    if (scope && scope->modeChannels) {
        // entryIndexOf against the plan's table, inline.
        const CFXLChannel *const *modeChannels = scope->modeChannels;
        const int entryCount = channels.size();
        for (int i = 0; i < channelCount; ++i) {
            const PresetValue &entry = theirEntries[i];
            const CFXLChannel *channel = entry.preset ? entry.preset->channel : nullptr;
            if (!channel)
                continue;
            const int index = channel->index;
            if (index >= 0 && index < entryCount && modeChannels[index] == channel)
                mineEntries[index] = entry;
        }
        return;
    }
    for (int i = 0; i < channelCount; ++i) {
        const PresetValue &entry = theirEntries[i];
        if (!entry.preset)
            continue;
        const int index = entryIndexOf(entry.preset);
        if (index >= 0)
            mineEntries[index] = entry;
    }
}

void CDmxFixtureData::resetMergeLaidOut(bool ledPixel, const CDmxFixtureData *other, const PlanScope &scope)
{
    const int beamTotal = beams.size();
    const int beamCount = other ? qMin(beamTotal, other->beams.size()) : 0;
    const BeamValues *const theirsAll = other ? other->beams.constData() : nullptr;
    if (beamTotal > 0) {
        BeamValues *const mineAll = beams.data();
        for (int j = 0; j < beamTotal; ++j) {
            BeamValues &mine = mineAll[j];
            const BeamValues *theirs = j < beamCount ? theirsAll + j : nullptr;
            mine.color.setAllOffOverlaid(theirs ? &theirs->color : nullptr);
            float dimmer = ledPixel ? 1.0f : 0.0f;
            double pan = 0.0;
            double tilt = 0.0;
            float iris = 1.0f;
            int shutter = 2;
            if (theirs) {
                if (theirs->dimmer >= 0.0f)
                    dimmer = theirs->dimmer;
                if (theirs->pan >= 0.0)
                    pan = theirs->pan;
                if (theirs->tilt >= 0.0)
                    tilt = theirs->tilt;
                if (theirs->iris >= 0.0f)
                    iris = theirs->iris;
                if (theirs->shutter != 0)
                    shutter = theirs->shutter;
            }
            mine.dimmer = dimmer;
            mine.pan = pan;
            mine.tilt = tilt;
            mine.iris = iris;
            mine.shutter = shutter;
        }
    }
    const int entryCount = channels.size();
    if (entryCount <= 0)
        return;
    PresetValue *const mineEntries = channels.data();
    const int channelCount = other && scope.modeChannels ? qMin(entryCount, other->channels.size()) : 0;
    const PresetValue *const theirEntries = other ? other->channels.constData() : nullptr;
    const CFXLChannel *const *modeChannels = scope.modeChannels;
    // Each entry of the other that is taken lands on its own index when both
    // follow the mode: then entry i becomes the other's entry i or empty.
    // Otherwise (or without the mode's channels) the entries are reset and
    // merged as mergeLaidOut does.
    bool ownIndexes = !other || modeChannels;
    for (int i = 0; ownIndexes && i < entryCount; ++i) {
        PresetValue value;
        if (i < channelCount) {
            const PresetValue &entry = theirEntries[i];
            const CFXLChannel *channel = entry.preset ? entry.preset->channel : nullptr;
            const int index = channel ? channel->index : -1;
            if (index >= 0 && index < entryCount && modeChannels[index] == channel) {
                ownIndexes = index == i;
                value = entry;
            }
        }
        mineEntries[i] = value;
    }
    if (!ownIndexes) {
        for (int i = 0; i < entryCount; ++i)
            mineEntries[i] = PresetValue();
        mergeLaidOut(*other, &scope);
    }
}

// ---------------------------------------------------------------------------
// Maps

CDmxFixtureData *CDmxFixtureData::getMapEntry(CFixtureDataMap &map, CFixture *fixture)
{
    // A scene asks for its fixtures' objects mostly in the plan's order.
    if (passLookup.map == &map && passLookup.epoch == trustEpoch.load(std::memory_order_relaxed)) {
        if (CDmxFixtureData *data = passLookup.plan->nextSceneData(map, fixture))
            return data;
    }
    CDmxFixtureData *&data = map[fixture];
    if (!data)
        data = new CDmxFixtureData(fixture);
    return data;
}

void CDmxFixtureData::setMapEntry(CFixtureDataMap &map, const CDmxFixtureData &data)
{
    if (!data.fixture)
        return;
    getMapEntry(map, data.fixture)->assign(data);
}

void CDmxFixtureData::mergeMap(CFixtureDataMap &target, const CFixtureDataMap &source)
{
    for (auto it = source.constBegin(); it != source.constEnd(); ++it) {
        if (!it.value())
            continue;
        CDmxFixtureData *existing = target.value(it.key(), nullptr);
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
    qDeleteAll(map);
    map.clear();
}

void CDmxFixtureData::replaceMap(CFixtureDataMap &map, const CFixtureDataMap &source)
{
    if (&map == &source)
        return;
    deleteMap(map);
    map = copyMap(source);
}

// ---------------------------------------------------------------------------
// Fades

void CDmxFixtureData::crossfadeMap(CFixtureDataMap &a, const CFixtureDataMap &b, float x, bool keep)
{
    if (!(x > 0.0f))
        x = 0.0f;
    else if (x > 1.0f)
        x = 1.0f;
    for (auto it = b.constBegin(); it != b.constEnd(); ++it) {
        CFixture *f = it.key();
        const CDmxFixtureData *db = it.value();
        if (!f || !db)
            continue;
        CDmxFixtureData *da = a.value(f, nullptr);
        if (!da) {
            da = new CDmxFixtureData(*db);
            da->reset();
            a.insert(f, da);
        }
        da->crossfadeToward(*db, x, keep);
    }
}

const CFXLBeam *CDmxFixtureData::profileBeam(int beam) const
{
    const PlanScope *scope = lookupScope();
    if (scope && scope->beams)
        return beam >= 0 && beam < scope->beamCount ? scope->beams[beam] : nullptr;
    return profileBeamOf(fixture, beam);
}

void CDmxFixtureData::crossfadeToward(const CDmxFixtureData &target, float x, bool keep, const quint8 *flags,
                                      int flagCount, const PlanScope *scope)
{
    // x is already held to 0-1; both objects belong to one fixture.
    CFixture *f = fixture;
    CDmxFixtureData *da = this;
    const CDmxFixtureData *db = &target;
    if (!f)
        return;
    int fixtureBeams;
    if (!flags) {
        da->syncToFixture();
        fixtureBeams = f->getNumberOfBeams();
        flagCount = f->getNumberOfChannels();
        scope = nullptr;
    } else {
        fixtureBeams = scope ? scope->beamCount : 0;
    }
    // What the plan resolved stands for the fixture's own lookups while fading.
    struct PlanScopeReset
    {
        CDmxFixtureData *data;
        ~PlanScopeReset() { data->plan = nullptr; }
    } planScopeReset{da};
    da->plan = scope;
    if (scope && scope->mixes) {
        for (int j = 0; j < fixtureBeams; ++j)
            scope->mixes[j].valid = false;
    }
    if (scope && scope->fadeBeams) {
        da->fadeBeamsPlanned(*db, x, qMin(fixtureBeams, qMin(da->beams.size(), db->beams.size())), *scope);
    } else {
        const int beamCount = qMin(fixtureBeams, qMin(da->beams.size(), db->beams.size()));
        for (int j = 0; j < beamCount; ++j) {
            const BeamValues &vb = db->beams.at(j);
            if (vb.color.isValid()) {
                // Faded where it stands (the vector is detached first, so
                // the colour stays where it is while it is stored).
                QKvlColor &current = da->beams[j].color;
                current.interpolateInPlace(vb.color, x, !current.isValid());
                da->setColorOne(current, j);
            }
            if (vb.dimmer >= 0.0f) {
                const float from = da->beams.at(j).dimmer >= 0.0f ? da->beams.at(j).dimmer : vb.dimmer;
                da->setIntensityOne(from + (vb.dimmer - from) * x, j);
            }
            if (vb.pan >= 0.0) {
                const float to = float(vb.pan);
                const float from = da->beams.at(j).pan >= 0.0 ? float(da->beams.at(j).pan) : to;
                da->setPanTiltOne(j, true, from + (to - from) * x, false, 0.0f);
            }
            if (vb.tilt >= 0.0) {
                const float to = float(vb.tilt);
                const float from = da->beams.at(j).tilt >= 0.0 ? float(da->beams.at(j).tilt) : to;
                da->setPanTiltOne(j, false, 0.0f, true, from + (to - from) * x);
            }
        }
    }
    {

        const CFXLMode *mode = da->layoutMode;
        const int channelCount = qMin(flagCount, qMin(da->channels.size(), db->channels.size()));
        for (int k = 0; k < channelCount; ++k) {
            const PresetValue pa = da->channels.at(k);
            const PresetValue &pb = db->channels.at(k);
            bool fades;
            if (flags) {
                fades = flags[k] & ChannelFades;
            } else {
                const CChannel *patched = f->getChannel(k);
                fades = patched && patched->isFade();
            }
            if (!fades) {
                if (x != 0.0f && pb.preset)
                    da->setPresetValueNoSync(pb.preset, pb.value);
                continue;
            }
            CFXLPreset *preset = pb.preset ? pb.preset : pa.preset;
            if (!preset)
                continue;
            // Single-beam colour, pan, tilt and dimmer channels follow the
            // beam values faded above.
            if (followsBeamValues(preset->type)) {
                bool singleBeam;
                if (flags) {
                    singleBeam = flags[k] & ChannelSingleBeam;
                } else {
                    const CFXLChannel *profileChannel = mode ? mode->getChannel(k) : nullptr;
                    singleBeam = profileChannel && !drivesSeveralBeams(profileChannel);
                }
                if (singleBeam)
                    continue;
            }
            if (pb.preset) {
                if (pa.preset == pb.preset && isAdjustable(pb.preset))
                    da->setPresetValueNoSync(pb.preset, pa.value + (pb.value - pa.value) * x);
                else
                    da->setPresetValueNoSync(pb.preset, x * pb.value);
            } else {
                da->setPresetValueNoSync(pa.preset, keep ? pa.value : (1.0f - x) * pa.value);
            }
        }
    }
}

CDmxFixtureData::FadeBeam CDmxFixtureData::appendFadeBeam(const CFXLBeam *profileBeam,
                                                          const CFXLChannel *const *modeChannels, int entryCount,
                                                          const CFXLFixture *profile, std::vector<FadeStore> &stores)
{
    FadeBeam program;
    program.firstStore = int(stores.size());
    if (!profileBeam)
        return program;
    program.valid = true;
    // The entry entryIndexOf finds for a preset in data laid out for the mode.
    auto storeOf = [&](CFXLPreset *preset, int component) {
        FadeStore store;
        store.preset = preset;
        store.component = component;
        const CFXLChannel *channel = preset ? preset->channel : nullptr;
        const int index = channel ? channel->index : -1;
        if (modeChannels && index >= 0 && index < entryCount && modeChannels[index] == channel)
            store.index = index;
        return store;
    };
    for (CFXLPreset *preset : profileBeam->colorPresets) {
        const int component = whiteComponentOfPresetType(preset->type);
        if (component >= 0)
            stores.push_back(storeOf(preset, component));
    }
    program.whiteStores = int(stores.size()) - program.firstStore;
    for (CFXLPreset *preset : profileBeam->colorPresets) {
        const int component = rgbComponentOfPresetType(preset->type);
        if (component >= 0)
            stores.push_back(storeOf(preset, component));
    }
    program.rgbStores = int(stores.size()) - program.firstStore - program.whiteStores;
    for (CFXLPreset *preset : profileBeam->panTiltPresets)
        stores.push_back(storeOf(preset, preset->type == Pan ? 0 : preset->type == Tilt ? 1 : -1));
    program.panTiltStores = int(stores.size()) - program.firstStore - program.whiteStores - program.rgbStores;
    program.globalPanTilt = profileBeam->panTiltPresets.isEmpty() && profile && !profile->globalPresets.isEmpty();
    program.picksSlot = profileBeam->colorMixing == 0;
    if (profileBeam->dimmerPreset) {
        program.dimmerPreset = profileBeam->dimmerPreset;
        program.dimmerIndex = storeOf(profileBeam->dimmerPreset, -1).index;
    }
    return program;
}

bool CDmxFixtureData::BeamMix::keyIs(const float *components, const bool *set) const
{
    return std::memcmp(set, keySet, sizeof(keySet)) == 0 && std::memcmp(components, key, sizeof(key)) == 0;
}

bool CDmxFixtureData::BeamMix::keyIsColour(const QKvlColor &color) const
{
    if (!color.isValid() || color.getRepresentation() == QKvlColor::RepresentationTemperature)
        return false;
    for (int k = 0; k < QKvlColor::ComponentCount; ++k) {
        const bool set = color.isComponentSet(k);
        if (set != keySet[k])
            return false;
        if (!set)
            continue;
        const float value = color.getComponent(k);
        if (std::memcmp(&value, &key[k], sizeof(float)) != 0)
            return false;
    }
    return true;
}

inline void CDmxFixtureData::setColorPlanned(int beam, const FadeBeam &program, const FadeStore *stores, BeamMix *keptMix)
{
    // setColorOne with the beam's own colour and the plan's stores.
    if (keptMix)
        keptMix->valid = false;
    if (!updatesPresets || !program.valid)
        return;
    const QKvlColor &color = beams.at(beam).color;
    // getComponent255(Intensity) == 0: a set intensity below one step.
    if (color.isComponentSet(QKvlColor::Intensity)
        && !(color.getComponent(QKvlColor::Intensity) * 255.0f >= 1.0f))
        return;
    float w[QKvlColor::ComponentCount];
    bool wSet[QKvlColor::ComponentCount];
    color.copyComponentsTo(w, wSet);
    const FadeStore *store = stores + program.firstStore;
    const FadeStore *const whiteEnd = store + program.whiteStores;
    const FadeStore *const rgbEnd = whiteEnd + program.rgbStores;
    for (; store != whiteEnd; ++store) {
        const int component = store->component;
        storeAt(*store, wSet[component] ? w[component] : -1.0f);
        wSet[component] = false;
        w[component] = 0.0f;
    }
    const bool byTemperature =
        program.whiteStores == 0 && color.getRepresentation() == QKvlColor::RepresentationTemperature;
    bool extra = false;
    for (int k = QKvlColor::WarmWhite; k <= QKvlColor::UltraViolet; ++k)
        extra = extra || wSet[k];
    double mixed[3] = {0.0, 0.0, 0.0};
    if (extra) {
        if (byTemperature) {
            color.mixToRgbF(mixed[0], mixed[1], mixed[2]);
        } else {
            QKvlColor::mixComponentsToRgbF(w, wSet, mixed[0], mixed[1], mixed[2]);
            if (keptMix) {
                keptMix->red = mixed[0];
                keptMix->green = mixed[1];
                keptMix->blue = mixed[2];
                keptMix->valid = true;
                if (keptMix->keyed)
                    color.copyComponentsTo(keptMix->key, keptMix->keySet);
            }
        }
    }
    for (; store != rgbEnd; ++store) {
        const int component = store->component;
        if (extra)
            storeAt(*store, float(mixed[component]));
        else if (wSet[component])
            storeAt(*store, w[component]);
    }
    if (program.picksSlot) {
        QKvlColor mix(color);
        for (const FadeStore *white = stores + program.firstStore; white != whiteEnd; ++white)
            mix.setComponent(white->component, -1.0f);
        pickColorSlot(mix.mixToQColor(), beam);
    }
}

inline void CDmxFixtureData::fadeBeamsPlanned(const CDmxFixtureData &target, float x, int beamCount,
                                       const PlanScope &scope)
{
    // The beam loop of crossfadeToward with the setters' stores resolved.
    if (beamCount <= 0)
        return;
    BeamValues *const mine = beams.data();
    const BeamValues *const theirs = target.beams.constData();
    for (int j = 0; j < beamCount; ++j) {
        const BeamValues &vb = theirs[j];
        const FadeBeam &program = scope.fadeBeams[j];
        if (vb.color.isValid()) {
            QKvlColor &current = mine[j].color;
            current.interpolateInPlace(vb.color, x, !current.isValid());
            setColorPlanned(j, program, scope.fadeStores, scope.mixes ? scope.mixes + j : nullptr);
        }
        if (vb.dimmer >= 0.0f) {
            const float from = mine[j].dimmer >= 0.0f ? mine[j].dimmer : vb.dimmer;
            const float value = from + (vb.dimmer - from) * x;
            mine[j].dimmer = value;
            if (updatesPresets && program.dimmerIndex >= 0) {
                FadeStore dimmer;
                dimmer.preset = program.dimmerPreset;
                dimmer.index = program.dimmerIndex;
                storeAt(dimmer, value);
            }
        }
        const bool pans = vb.pan >= 0.0;
        const bool tilts = vb.tilt >= 0.0;
        if (!pans && !tilts)
            continue;
        const FadeStore *const panTilt = scope.fadeStores + program.firstStore + program.whiteStores + program.rgbStores;
        for (int axis = 0; axis < 2; ++axis) {
            if (!(axis == 0 ? pans : tilts))
                continue;
            const double toValue = axis == 0 ? vb.pan : vb.tilt;
            const double fromValue = axis == 0 ? mine[j].pan : mine[j].tilt;
            const float to = float(toValue);
            const float from = fromValue >= 0.0 ? float(fromValue) : to;
            const float value = from + (to - from) * x;
            if (program.globalPanTilt) {
                setPanTiltOne(j, axis == 0, axis == 0 ? value : 0.0f, axis == 1, axis == 1 ? value : 0.0f);
                continue;
            }
            if (axis == 0)
                mine[j].pan = value;
            else
                mine[j].tilt = value;
            if (!updatesPresets || !program.valid)
                continue;
            for (int k = 0; k < program.panTiltStores; ++k) {
                if (panTilt[k].component == axis)
                    storeAt(panTilt[k], value);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// DMX output

void CDmxFixtureData::writeDmx(UniverseBufferList &list)
{
    if (!fixture)
        return;
    syncToFixture();
    writeDmxLaidOut(list);
}

CDmxFixtureData::OutputBeam CDmxFixtureData::appendOutputBeam(const CFXLBeam *profileBeam, int entryCount,
                                                              std::vector<OutputOp> &ops)
{
    OutputBeam program;
    program.firstOp = int(ops.size());
    if (!profileBeam)
        return program;
    program.valid = true;
    program.hasDimmerPreset = profileBeam->dimmerPreset != nullptr;
    auto opFor = [entryCount](const CFXLChannel *c) {
        OutputOp op;
        op.index = c->index;
        op.hasEntry = c->index >= 0 && c->index < entryCount;
        op.fine = hasFinePartner(c);
        op.partnerIndex = c->partnerIndex;
        return op;
    };
    const QList<CFXLChannel *> &profileChannels = profileBeam->getChannels();
    // White-type channels take their own colour component first.
    for (const CFXLChannel *c : profileChannels) {
        const int component = c ? whiteComponentOfChannelType(c->type) : -1;
        if (component < 0 || c->isMsb())
            continue;
        OutputOp op = opFor(c);
        op.kind = OutputOp::White;
        op.component = quint8(component);
        ops.push_back(op);
    }
    program.whiteOps = int(ops.size()) - program.firstOp;
    for (const CFXLChannel *c : profileChannels) {
        if (!c || c->isMsb() || whiteComponentOfChannelType(c->type) >= 0)
            continue;
        OutputOp op = opFor(c);
        const int type = c->type;
        if (type == 1) {
            op.kind = OutputOp::PanType;
        } else if (type == 2) {
            op.kind = OutputOp::TiltType;
        } else if (type == 7) {
            op.kind = OutputOp::Dimmer;
        } else if (type >= 25 && type <= 27) {
            op.kind = OutputOp::Mix;
            op.component = quint8(type - 25);
            program.needsMix = true;
        } else if (type >= 28 && type <= 30) {
            op.kind = OutputOp::Subtractive;
        } else if (type >= 47 && type <= 53) {
            op.kind = OutputOp::ScaledPreset;
        } else {
            op.kind = OutputOp::Preset;
        }
        ops.push_back(op);
    }
    program.ops = int(ops.size()) - program.firstOp;
    // The fade mixes what its white-type presets leave of the colour, the
    // output what its white-type channels leave: one mix serves both when
    // they take the same components.
    unsigned fadeTakes = 0;
    for (const CFXLPreset *preset : profileBeam->colorPresets) {
        const int component = preset ? whiteComponentOfPresetType(preset->type) : -1;
        if (component >= 0)
            fadeTakes |= 1u << component;
    }
    unsigned outputTakes = 0;
    for (int k = program.firstOp; k < program.firstOp + program.whiteOps; ++k)
        outputTakes |= 1u << ops[size_t(k)].component;
    program.mixFromFade = fadeTakes == outputTakes;
    return program;
}

void CDmxFixtureData::writeDmxLaidOut(UniverseBufferList &list)
{
    if (!fixture)
        return;
    const CFXLFixture *profile = fixture->getFXLFixture();
    if (!profile)
        return;
    // The fixture's channels resolved as an output plan does, then written
    // the same way; the buffers are kept per thread so that a tick does not
    // allocate once they have grown.
    thread_local std::vector<OutputOp> ops;
    thread_local std::vector<OutputBeam> programs;
    ops.clear();
    programs.clear();
    const QList<CFixtureBeam *> &fixtureBeams = fixture->getBeams();
    const int beamCount = qMin(beams.size(), fixtureBeams.size());
    for (int b = 0; b < beamCount; ++b) {
        const CFixtureBeam *r = fixtureBeams.at(b);
        programs.push_back(appendOutputBeam(r ? r->getFXLBeam() : nullptr, channels.size(), ops));
    }
    writeDmxPlanned(list, programs.data(), ops.data(), beamCount, profile->masterDimmerPreset != nullptr);
}

void CDmxFixtureData::writeDmxPlanned(UniverseBufferList &list, const OutputBeam *beamPrograms,
                                      const OutputOp *ops, int beamCount, bool masterDimmer,
                                      const BeamMix *mixes) const
{
    const CFixtureAddr *addr = fixture->getAddress();
    if (!addr || addr->getAddress() == 0)
        return;
    const int address = addr->getAddress();
    const int universe = addr->getUniverse();
    if (universe < 1 || universe > list.count())
        return;
    quint8 *const buffer = list.buffer(universe - 1);
    if (!buffer)
        return;
    const int size = list.getChannels();
    bool written = false;
    // Addresses past the universe are dropped, as the list does.
    auto put = [&](int index, int value) {
        const int at = address + index;
        if (at < 1 || at > size)
            return;
        buffer[at - 1] = quint8(value);
        written = true;
    };
    auto writeOp = [&](const OutputOp &op, double level) {
        if (!(level >= 0.0))
            return;
        if (level > 1.0)
            level = 1.0;
        if (op.fine) {
            const int w = qMin(65535, int(level * 65535.0 + LevelEpsilon));
            put(op.index, w & 0xFF);
            put(op.partnerIndex, (w >> 8) & 0xFF);
        } else {
            put(op.index, truncateToByte(level * 255.0 + LevelEpsilon));
        }
    };

    const double dimMin = fixture->getMinDimmer();
    const double dimMax = fixture->getMaxDimmer();
    const double panMin = fixture->getMinPan();
    const double panMax = fixture->getMaxPan();
    const double tiltMin = fixture->getMinTilt();
    const double tiltMax = fixture->getMaxTilt();
    const bool swapped = fixture->isPanTiltSwapped();
    const bool panInverted = fixture->isPanInverted();
    const bool tiltInverted = fixture->isTiltInverted();
    const PresetValue *entries = channels.constData();
    const BeamValues *beamValues = beams.constData();

    for (int b = 0; b < beamCount; ++b) {
        const OutputBeam &program = beamPrograms[b];
        if (!program.valid)
            continue;
        const BeamValues &bv = beamValues[b];
        const double dimmer = bv.dimmer > 0.0f ? double(bv.dimmer) : 0.0;
        double level;
        if (program.hasDimmerPreset)
            level = 1.0;
        else if (masterDimmer)
            level = dimmer;
        else
            level = dimMin + (dimMax - dimMin) * dimmer;

        const OutputOp *op = ops + program.firstOp;
        const OutputOp *const whiteEnd = op + program.whiteOps;
        const OutputOp *const end = op + program.ops;
        double mix[3] = {0.0, 0.0, 0.0};
        // The fade of this tick mixed this colour already.
        const BeamMix *kept = mixes && program.mixFromFade && mixes[b].valid ? mixes + b : nullptr;
        if (op != whiteEnd) {
            // White-type channels take their own component first (an unset
            // colour counts as the default, every component unset).
            float w[QKvlColor::ComponentCount];
            bool wSet[QKvlColor::ComponentCount];
            if (bv.color.isValid()) {
                bv.color.copyComponentsTo(w, wSet);
            } else {
                std::fill(w, w + QKvlColor::ComponentCount, 0.0f);
                std::fill(wSet, wSet + QKvlColor::ComponentCount, false);
            }
            if (kept && kept->keyed && !kept->keyIs(w, wSet))
                kept = nullptr;
            if (kept) {
                mix[0] = kept->red;
                mix[1] = kept->green;
                mix[2] = kept->blue;
            }
            for (; op != whiteEnd; ++op) {
                const int c = op->component;
                const double v = double(c == QKvlColor::Intensity && !wSet[c] ? 1.0f : w[c]) * level;
                wSet[c] = false;
                w[c] = 0.0f;
                writeOp(*op, v);
            }
            if (program.needsMix && !kept)
                QKvlColor::mixComponentsToRgbF(w, wSet, mix[0], mix[1], mix[2]);
        } else {
            if (kept && kept->keyed && !kept->keyIsColour(bv.color))
                kept = nullptr;
            if (kept) {
                mix[0] = kept->red;
                mix[1] = kept->green;
                mix[2] = kept->blue;
            } else if (program.needsMix && bv.color.isValid()) {
                bv.color.mixToRgbF(mix[0], mix[1], mix[2]);
            }
        }
        for (; op != end; ++op) {
            if (op->kind == OutputOp::Mix) {
                writeOp(*op, mix[op->component] * level);
                continue;
            }
            const PresetValue entry = op->hasEntry ? entries[op->index] : PresetValue();
            const CFXLPreset *p = entry.preset;
            double e = -1.0;
            bool pan = false;
            bool tilt = false;
            switch (op->kind) {
            case OutputOp::PanType:
                pan = !swapped;
                tilt = swapped;
                break;
            case OutputOp::TiltType:
                tilt = !swapped;
                pan = swapped;
                break;
            case OutputOp::Dimmer:
                if (!p) {
                    // An unset dimmer channel stays dark.
                    e = 0.0;
                } else if (entry.value < 0.0f) {
                    e = p->dmxDefault / 255.0;
                } else {
                    const double position = dimMin + (dimMax - dimMin) * double(entry.value);
                    e = (p->dmxStart + (int(p->dmxEnd) - int(p->dmxStart)) * position) / 255.0;
                }
                break;
            case OutputOp::Mix:
                e = mix[op->component] * level;
                break;
            case OutputOp::Subtractive:
                e = p ? 1.0 - (presetLevel(p, entry.value) / 255.0) * level : 1.0;
                break;
            case OutputOp::ScaledPreset:
                e = p ? (presetLevel(p, entry.value) / 255.0) * level : 0.0;
                break;
            default:
                if (!p) {
                    e = 0.0;
                } else if (entry.value < 0.0f) {
                    e = p->dmxDefault / 255.0;
                } else if (op->fine) {
                    const double s = p->dmxStart * 256.0;
                    const double v = isReversed(p) ? 1.0 - entry.value : double(entry.value);
                    const double span = (p->dmxEnd * 256.0 - s + 255.0) * v;
                    e = (s + qMax(0, int(span + LevelEpsilon))) / 65535.0;
                } else {
                    const int m = int(entry.value * double(int(p->dmxEnd) - int(p->dmxStart)) + LevelEpsilon) & 0xFF;
                    e = isReversed(p) ? (int(p->dmxEnd) - m) / 255.0 : (int(p->dmxStart) + m) / 255.0;
                }
                break;
            }
            if (pan) {
                e = panMin + (panMax - panMin) * qMax(0.0, bv.pan);
                if (panInverted)
                    e = 1.0 - e;
            } else if (tilt) {
                e = tiltMin + (tiltMax - tiltMin) * qMax(0.0, bv.tilt);
                if (tiltInverted)
                    e = 1.0 - e;
            }
            writeOp(*op, e);
        }
    }
    if (written)
        list.setChanged(universe - 1, true);
}

// ---------------------------------------------------------------------------
// Storage

QByteArray CDmxFixtureData::toBinary() const
{
    const int n = qMin(channels.size(), 65535);
    QVector<qint16> values(n, qint16(-1));
    for (int i = 0; i < n; ++i) {
        const CFXLChannel *c = modeChannel(i);
        // The coarse byte is written during its fine partner's turn.
        if (c && c->isMsb())
            continue;
        const PresetValue &entry = channels.at(i);
        const CFXLPreset *p = entry.preset;
        if (!p) {
            values[i] = -1;
            continue;
        }
        const double v =
            dmxDataStoredAxisLevel(fixture, dmxDataStoredAxisOf(p), std::isfinite(entry.value) ? double(entry.value) : 0.0);
        if (hasFinePartner(p->channel)) {
            const double w = ((int(p->dmxEnd) - int(p->dmxStart)) * 256.0 + 255.0) * v + p->dmxStart * 256.0;
            const int word = qBound(0, int(w + LevelEpsilon), 65535);
            values[i] = qint16(word & 0xFF);
            const int partner = p->channel->partnerIndex;
            if (partner >= 0 && partner < n)
                values[partner] = qint16((word >> 8) & 0xFF);
        } else {
            const double w = (int(p->dmxEnd) - int(p->dmxStart)) * double(v) + p->dmxStart;
            values[i] = qint16(qBound(0, int(w + LevelEpsilon), 255));
        }
    }

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << quint16(n);
    for (qint16 v : values)
        out << v;
    out << qint32(beams.size());
    for (const BeamValues &b : beams) {
        for (int k = 0; k < QKvlColor::ComponentCount; ++k)
            out << qfloat16(b.color.isComponentSet(k) ? b.color.getComponent(k) : -1.0f);
        out << qfloat16(float(b.pan)) << qfloat16(float(b.tilt)) << qfloat16(b.dimmer) << qfloat16(b.iris);
        out << qint8(b.shutter);
    }
    return bytes;
}

bool CDmxFixtureData::fromBinary(const QByteArray &bytes)
{
    trustedEpoch = 0;
    passScope = nullptr;
    QDataStream in(bytes);
    quint16 n = 0;
    in >> n;
    if (in.status() != QDataStream::Ok)
        return false;
    // Values past the end of a short stream read as 0.
    QVector<qint16> values(n, 0);
    for (int i = 0; i < n; ++i) {
        qint16 v = 0;
        in >> v;
        values[i] = in.status() == QDataStream::Ok ? v : 0;
    }

    const CFXLMode *mode = currentModeOf(fixture);
    const int modeCount = mode ? mode->getNumberOfChannels() : 0;
    channels.clear();
    const int count = qMin(int(n), modeCount);
    channels.reserve(count);
    for (int i = 0; i < count; ++i) {
        const CFXLChannel *c = mode->getChannel(i);
        const int value = values.at(i);
        if (!c || c->isMsb() || value < 0) {
            channels.append(PresetValue());
            continue;
        }
        if (hasFinePartner(c)) {
            const int partner = c->partnerIndex;
            if (partner >= n) {
                channels.append(PresetValue());
                continue;
            }
            const int m = values.at(partner);
            CFXLPreset *p = c->getPresetForValue(m);
            if (!p) {
                channels.append(PresetValue());
                continue;
            }
            const double span = (int(p->dmxEnd) - int(p->dmxStart)) * 256.0 + 255.0;
            const double position = (value + m * 256.0 - p->dmxStart * 256.0) / span;
            channels.append(
                PresetValue(p, float(dmxDataAxisPositionOfStored(fixture, dmxDataStoredAxisOf(p), qBound(0.0, position, 1.0)))));
        } else {
            CFXLPreset *p = c->getPresetForValue(value);
            if (!p) {
                channels.append(PresetValue());
                continue;
            }
            int d = int(p->dmxEnd) - int(p->dmxStart);
            if (d < 2)
                d = 1;
            const double position = double(value - p->dmxStart) / d;
            channels.append(
                PresetValue(p, float(dmxDataAxisPositionOfStored(fixture, dmxDataStoredAxisOf(p), qBound(0.0, position, 1.0)))));
        }
    }
    layoutMode = mode;

    beams.clear();
    qint32 beamCount = 0;
    in >> beamCount;
    const qint64 recordSize = 27;
    if (in.status() != QDataStream::Ok || beamCount < 0
        || qint64(beamCount) * recordSize > qint64(bytes.size()))
        return true;
    beams.reserve(beamCount);
    for (qint32 j = 0; j < beamCount; ++j) {
        BeamValues b;
        b.color = QKvlColor();
        for (int k = 0; k < QKvlColor::ComponentCount; ++k) {
            qfloat16 v;
            in >> v;
            const float f = float(v);
            // Components are levels from 0 to 1; a record may hold any half.
            if (f >= 0.0f && std::isfinite(f))
                b.color.setComponent(k, qMin(f, 1.0f));
        }
        qfloat16 pan, tilt, dimmer, iris;
        qint8 shutter = 0;
        in >> pan >> tilt >> dimmer >> iris >> shutter;
        if (in.status() != QDataStream::Ok) {
            beams.clear();
            break;
        }
        b.pan = sanitizedLevel(float(pan));
        b.tilt = sanitizedLevel(float(tilt));
        b.dimmer = sanitizedLevel(float(dimmer));
        b.iris = sanitizedLevel(float(iris));
        b.shutter = shutter;
        beams.append(b);
    }
    restoreExactBeamValues();
    return true;
}

namespace {

// A half float keeps 11 significant bits: a stored level lies within one
// step of that precision (a 1024th of the value, or the smallest step near
// zero) of what was saved, below it when the conversion truncates.
bool CDmxFixtureDataHalfMatches(double stored, double exact)
{
    return std::fabs(stored - exact) <= std::fabs(exact) * (1.0 / 1024.0) + 1.0 / 16777216.0;
}

// Beam levels that no channel carries exactly (a dimmer without a dimmer
// channel, a colour component without a channel of its own) come back as
// the nearest 8-bit step when the half float lies that close to one, so that
// a level saved as a whole byte reloads as that byte.
double CDmxFixtureDataSnappedLevel(double stored)
{
    if (!(stored > 0.0) || stored > 1.0)
        return stored;
    const double step = std::round(stored * 255.0) / 255.0;
    return CDmxFixtureDataHalfMatches(stored, step) ? step : stored;
}

} // namespace

void CDmxFixtureData::restoreExactBeamValues()
{
    // Beam values are stored as half floats, too coarse for the bytes and
    // words they drive; the channel entries beside them hold those bytes
    // exactly. Where a channel follows a beam value and agrees with it to
    // the half float's precision, the beam takes the channel's value, so
    // that a reloaded show writes the same DMX as before it was saved.
    if (!fixture)
        return;
    const QList<CFixtureBeam *> &fixtureBeams = fixture->getBeams();
    const CFXLFixture *profile = fixture->getFXLFixture();
    auto exactOf = [this](const CFXLPreset *preset, double stored, double &exact) {
        const int index = entryIndexOf(preset);
        if (index < 0 || stored < 0.0)
            return false;
        const PresetValue &entry = channels.at(index);
        if (entry.preset != preset || !(entry.value >= 0.0f) || !CDmxFixtureDataHalfMatches(stored, entry.value))
            return false;
        exact = entry.value;
        return true;
    };
    // A pan or tilt channel keeps the word (or byte) it put out, and the
    // beam the position as a half float: the position taken is one that
    // gives both again, so that the reloaded show writes the same bytes
    // and a second save the same data. Several positions give one word, and
    // which of them the show had matters where the word is worked out the
    // other way round (an inverted axis, a pan or tilt range).
    auto axisExactOf = [this, &exactOf](const CFXLPreset *preset, double stored, double &exact) {
        const int axis = dmxDataStoredAxisOf(preset);
        if (axis == 0)
            return exactOf(preset, stored, exact);
        const int index = entryIndexOf(preset);
        if (index < 0 || stored < 0.0)
            return false;
        const PresetValue &entry = channels.at(index);
        if (entry.preset != preset || !(entry.value >= 0.0f))
            return false;
        const bool fine = hasFinePartner(preset->channel);
        const double scale = fine ? (int(preset->dmxEnd) - int(preset->dmxStart)) * 256.0 + 255.0
                                  : double(int(preset->dmxEnd) - int(preset->dmxStart));
        const double offset = fine ? preset->dmxStart * 256.0 : double(preset->dmxStart);
        if (!(scale > 0.0))
            return exactOf(preset, stored, exact);
        auto word = [&](double position) {
            return int(dmxDataStoredAxisLevel(fixture, axis, position) * scale + offset + LevelEpsilon);
        };
        auto half = [](double position) { return float(qfloat16(float(position))); };
        const int target = word(entry.value);
        const float storedHalf = half(stored);
        if (word(stored) == target) {
            exact = stored;
            return true;
        }
        // The positions that give the word, as far as the half float of
        // the position allows.
        const double a = dmxDataAxisPositionOfStored(fixture, axis, (target - offset - LevelEpsilon) / scale);
        const double b = dmxDataAxisPositionOfStored(fixture, axis, (target + 1 - offset - LevelEpsilon) / scale);
        const double halfStep = stored > 0.0 ? std::ldexp(1.0, std::ilogb(stored) - 10) : std::ldexp(1.0, -24);
        const double low = qMax(qMin(a, b), stored);
        const double high = qMin(qMax(a, b), stored + halfStep);
        for (double x : {(low + high) / 2.0, low, high, double(entry.value)}) {
            if (x >= 0.0 && x <= 1.0 && word(x) == target && half(x) == storedHalf) {
                exact = x;
                return true;
            }
        }
        // No such position (a data of an older form): the channel's when the
        // two agree, else the beam's own.
        if (std::fabs(stored - entry.value) <= halfStep + qAbs(a - b)) {
            exact = entry.value;
            return true;
        }
        return false;
    };
    for (int j = 0; j < beams.size(); ++j) {
        BeamValues &bv = beams[j];
        const CFXLBeam *pb = j < fixtureBeams.size() && fixtureBeams.at(j) ? fixtureBeams.at(j)->getFXLBeam() : nullptr;
        double exact = 0.0;

        bool dimmerDone = false;
        if (pb && pb->dimmerPreset && exactOf(pb->dimmerPreset, bv.dimmer, exact)) {
            bv.dimmer = float(exact);
            dimmerDone = true;
        }
        if (!dimmerDone)
            bv.dimmer = float(CDmxFixtureDataSnappedLevel(bv.dimmer));
        if (pb && pb->irisPreset && exactOf(pb->irisPreset, bv.iris, exact))
            bv.iris = float(exact);

        QList<CFXLPreset *> positionPresets;
        if (pb)
            positionPresets = pb->panTiltPresets;
        if (positionPresets.isEmpty() && profile) {
            for (CFXLPreset *preset : profile->globalPresets) {
                if (!preset->channel || (preset->type != Pan && preset->type != Tilt))
                    continue;
                const QVector<int> &driven = preset->channel->beamIndexes;
                if (driven.isEmpty() || driven.contains(j))
                    positionPresets.append(preset);
            }
        }
        for (const CFXLPreset *preset : qAsConst(positionPresets)) {
            if (preset->type == Pan && axisExactOf(preset, bv.pan, exact))
                bv.pan = exact;
            else if (preset->type == Tilt && axisExactOf(preset, bv.tilt, exact))
                bv.tilt = exact;
        }

        bool componentDone[QKvlColor::ComponentCount] = {};
        if (pb && !bv.color.hasExtraEmitters()) {
            for (const CFXLPreset *preset : pb->colorPresets) {
                const int component = componentOfPresetType(preset->type);
                if (component < 0 || component >= QKvlColor::ComponentCount || !bv.color.isComponentSet(component))
                    continue;
                if (exactOf(preset, bv.color.getComponent(component), exact)) {
                    bv.color.setComponent(component, float(exact));
                    componentDone[component] = true;
                }
            }
        }
        for (int k = 0; k < QKvlColor::ComponentCount; ++k) {
            if (!componentDone[k] && bv.color.isComponentSet(k))
                bv.color.setComponent(k, float(CDmxFixtureDataSnappedLevel(bv.color.getComponent(k))));
        }
    }
}

QByteArray CDmxFixtureData::deflateSync(const QByteArray &bytes)
{
    z_stream stream {};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK)
        return QByteArray();
    QByteArray out;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    char chunk[4096];
    do {
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = sizeof(chunk);
        const int ret = deflate(&stream, Z_SYNC_FLUSH);
        if (ret != Z_OK && ret != Z_BUF_ERROR)
            break;
        out.append(chunk, int(sizeof(chunk) - stream.avail_out));
    } while (stream.avail_out == 0);
    deflateEnd(&stream);
    return out;
}

QByteArray CDmxFixtureData::inflateSync(const QByteArray &bytes, int maxSize)
{
    if (bytes.isEmpty())
        return QByteArray();
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return QByteArray();
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    QByteArray out;
    bool ok = true;
    static const int ChunkSize = 32768;
    QByteArray chunk(ChunkSize, Qt::Uninitialized);
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk.data());
        stream.avail_out = ChunkSize;
        const uInt inBefore = stream.avail_in;
        const int ret = inflate(&stream, Z_SYNC_FLUSH);
        const int produced = ChunkSize - int(stream.avail_out);
        if (ret != Z_OK && ret != Z_STREAM_END && ret != Z_BUF_ERROR) {
            ok = false;
            break;
        }
        if (out.size() + produced > maxSize) {
            ok = false;
            break;
        }
        out.append(chunk.constData(), produced);
        if (ret == Z_STREAM_END)
            break;
        // More output may be pending while the buffer came back full.
        if (stream.avail_out == 0)
            continue;
        if (stream.avail_in == 0)
            break;
        if (produced == 0 && stream.avail_in == inBefore) {
            // No progress: a damaged stream.
            ok = false;
            break;
        }
    }
    inflateEnd(&stream);
    return ok ? out : QByteArray();
}

bool CDmxFixtureData::save(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(FixtureDataElement);
    writer.writeAttribute(QStringLiteral("FIXTURE"), fixture ? fixture->getUuid() : QString());
    writer.writeAttribute(QStringLiteral("DATA"), QString::fromLatin1(deflateSync(toBinary()).toBase64()));
    writer.writeEndElement();
    return true;
}

bool CDmxFixtureData::saveMap(const CFixtureDataMap &map, QXmlStreamWriter &writer)
{
    // Written in patch order (fixture index, then UUID), so that saving the
    // same project twice gives the same file.
    QVector<CDmxFixtureData *> datas;
    datas.reserve(map.size());
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        if (it.value())
            datas.append(it.value());
    std::sort(datas.begin(), datas.end(), [](const CDmxFixtureData *a, const CDmxFixtureData *b) {
        const CFixture *fa = a->getFixture();
        const CFixture *fb = b->getFixture();
        const quint32 ia = fa ? fa->getIndex() : 0;
        const quint32 ib = fb ? fb->getIndex() : 0;
        if (ia != ib)
            return ia < ib;
        return (fa ? fa->getUuid() : QString()) < (fb ? fb->getUuid() : QString());
    });
    writer.writeStartElement(FixtureDatasElement);
    writer.writeAttribute(QStringLiteral("NB"), QString::number(datas.size()));
    for (int n = 0; n < datas.size(); ++n) {
        datas[n]->save(writer);
        if (n % 20 == 0)
            QKvlApplication::processPendingEvents();
    }
    writer.writeEndElement();
    return true;
}

bool CDmxFixtureData::load(QXmlStreamReader &reader)
{
    trustedEpoch = 0;
    passScope = nullptr;
    const QXmlStreamAttributes attributes = reader.attributes();
    const QString uuid = attributes.value(QStringLiteral("FIXTURE")).toString();
    fixture = dynamic_cast<CFixture *>(QKvlUuidManager::findObject(uuid));
    if (!fixture) {
        qDebug() << "CDmxFixtureData::load fixture not found";
        reader.skipCurrentElement();
        return true;
    }
    layoutMode = currentModeOf(fixture);
    channels.clear();
    beams.clear();

    if (attributes.hasAttribute(QStringLiteral("DATA"))) {
        const QByteArray packed = QByteArray::fromBase64(attributes.value(QStringLiteral("DATA")).toUtf8());
        const QByteArray bytes = inflateSync(packed);
        reader.skipCurrentElement();
        if (bytes.isEmpty()) {
            qWarning() << "CDmxFixtureData::load damaged channel data of fixture" << uuid;
            return false;
        }
        fromBinary(bytes);
        syncToFixture();
        return true;
    }

    // Older form: one "PRESET" per channel and one "BEAM" per beam.
    const int channelLimit = qMax(0, fixture->getNumberOfChannels());
    const int beamLimit = fixture->getNumberOfBeams();
    while (!reader.atEnd()) {
        reader.readNext();
        QKvlApplication::processPendingEvents();
        if (reader.isEndElement() && reader.name() == FixtureDataElement)
            break;
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("PRESETS")) {
            readListItems(reader, QLatin1String("PRESETS"), QLatin1String("PRESET"), [&](const QXmlStreamAttributes &a) {
                CFXLPreset *preset = nullptr;
                auto *profile = dynamic_cast<CFXLFixture *>(
                    QKvlUuidManager::findObject(a.value(QStringLiteral("FXLFIXTURE")).toString()));
                if (profile) {
                    const CFXLChannel *c = profile->getChannel(a.value(QStringLiteral("FXLCHANNEL")).toInt());
                    if (c)
                        preset = c->getPreset(a.value(QStringLiteral("FXLPRESET")).toInt());
                }
                float value = a.value(QStringLiteral("VAL")).toFloat();
                if (!std::isfinite(value))
                    value = 0.0f;
                if (channels.size() < channelLimit) {
                    // An entry holds a preset of its own channel only.
                    const int i = channels.size();
                    const CFXLMode *mode = layoutMode;
                    if (preset && (!mode || mode->getChannel(i) != preset->channel))
                        preset = nullptr;
                    channels.append(preset ? PresetValue(preset, qBound(0.0f, value, 1.0f)) : PresetValue());
                }
            });
        } else if (reader.name() == QLatin1String("BEAMS")) {
            readListItems(reader, QLatin1String("BEAMS"), QLatin1String("BEAM"), [&](const QXmlStreamAttributes &a) {
                if (beams.size() < beamLimit) {
                    BeamValues b;
                    b.color = QKvlColor(a.value(QStringLiteral("COLOR")).toString());
                    // Components are levels from 0 to 1, whatever the text says.
                    for (int k = 0; k < QKvlColor::ComponentCount; ++k) {
                        if (!b.color.isComponentSet(k))
                            continue;
                        const float f = b.color.getComponent(k);
                        if (!(f >= 0.0f) || !std::isfinite(f))
                            b.color.setComponent(k, -1.0f);
                        else if (f > 1.0f)
                            b.color.setComponent(k, 1.0f);
                    }
                    b.dimmer = sanitizedLevel(a.value(QStringLiteral("DIMMER")).toFloat());
                    b.pan = sanitizedLevel(a.value(QStringLiteral("PAN")).toFloat());
                    b.tilt = sanitizedLevel(a.value(QStringLiteral("TILT")).toFloat());
                    b.shutter = a.value(QStringLiteral("SHUTTER")).toInt();
                    b.iris = sanitizedLevel(a.value(QStringLiteral("IRIS")).toFloat());
                    beams.append(b);
                }
            });
        } else {
            reader.skipCurrentElement();
        }
    }
    syncToFixture();
    return true;
}

bool CDmxFixtureData::loadMap(CFixtureDataMap &map, QXmlStreamReader &reader)
{
    reader.attributes().value(QStringLiteral("NB"));
    int tokens = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (++tokens % 20 == 0)
            QKvlApplication::processPendingEvents();
        if (reader.hasError())
            break;
        if (reader.isEndElement() && reader.name() == FixtureDatasElement)
            break;
        if (!reader.isStartElement())
            continue;
        if (reader.name() != FixtureDataElement) {
            reader.skipCurrentElement();
            continue;
        }
        auto *data = new CDmxFixtureData();
        const bool ok = data->load(reader);
        if (ok && data->fixture) {
            CDmxFixtureData *&slot = map[data->fixture];
            delete slot;
            slot = data;
        } else {
            delete data;
        }
    }
    return true;
}
