#pragma once

// Helpers shared by the source files of CDmxFixtureData (construction and
// maps, setters, fades, DMX output, storage). Included only by those files;
// the names stay file-local to the library's one translation unit per batch.

#include "CDmxFixtureData.h"

#include "QKvlApplication.h"

#include "CFXLBeam.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFXLMode.h"
#include "CFXLPreset.h"
#include "CFixture.h"
#include "CFixtureBeam.h"

#include <QLatin1String>
#include <QXmlStreamReader>
#include <QtMath>

#include <cmath>
#include <cstring>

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
inline bool isEmitterColorPreset(int type)
{
    return (type >= Red && type <= Blue) || (type >= Cyan && type <= Yellow) || (type >= White && type <= UltraViolet);
}

// Component set by a red, green or blue preset or its subtractive twin, or -1.
inline int rgbComponentOfPresetType(int type)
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
inline int whiteComponentOfPresetType(int type)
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
inline int componentOfPresetType(int type)
{
    const int component = rgbComponentOfPresetType(type);
    return component >= 0 ? component : whiteComponentOfPresetType(type);
}

// Presets whose channel follows the beam values when it drives one beam only.
inline bool followsBeamValues(int type)
{
    return isEmitterColorPreset(type) || type == Pan || type == Tilt || type == Dimmer;
}

// Pan and tilt presets on their own axis's channel: the stored form keeps
// the level such a channel puts out (within the fixture's range, turned
// round when the fixture inverts the axis), so that the bytes come back
// exactly; the show keeps the axis position itself.
inline int dmxDataStoredAxisOf(const CFXLPreset *preset)
{
    if (!preset || !preset->channel)
        return 0;
    if (preset->type == Pan && preset->channel->type == 1)
        return 1;
    if (preset->type == Tilt && preset->channel->type == 2)
        return 2;
    return 0;
}

inline double dmxDataStoredAxisLevel(const CFixture *fixture, int axis, double position)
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

inline double dmxDataAxisPositionOfStored(const CFixture *fixture, int axis, double level)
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
inline bool hasFinePartner(const CFXLChannel *channel)
{
    return channel && channel->isLsb() && channel->partner && channel->partnerIndex >= 0;
}

// The colour component a white-type channel takes for itself, or -1.
inline int whiteComponentOfChannelType(int type)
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

inline bool drivesSeveralBeams(const CFXLChannel *channel)
{
    // A channel listing a single beam is assigned to that beam only; this
    // spares the count over every beam of large pixel fixtures each tick.
    if (channel->beamIndexes.size() == 1)
        return false;
    return channel->drivesSeveralBeams();
}

inline int truncateToByte(double v)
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

inline const CFXLMode *currentModeOf(const CFixture *fixture)
{
    if (!fixture)
        return nullptr;
    const CFXLFixture *profile = fixture->getFXLFixture();
    return profile ? profile->getMode() : nullptr;
}

inline CFXLBeam *profileBeamOf(const CFixture *fixture, int beam)
{
    if (!fixture || beam < 0 || beam >= fixture->getNumberOfBeams())
        return nullptr;
    const CFixtureBeam *fixtureBeam = fixture->getBeams().at(beam);
    return fixtureBeam ? fixtureBeam->getFXLBeam() : nullptr;
}

const QLatin1String FixtureDatasElement("FIXTUREDATAS");
const QLatin1String FixtureDataElement("FIXTUREDATA");

inline float sanitizedLevel(float v)
{
    return std::isfinite(v) ? v : -1.0f;
}

// The DMX level (0-255 scale) of a preset entry: its default when the value is
// "default", else its position inside the preset's range.
inline double presetLevel(const CFXLPreset *p, float value)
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
inline void forTargetBeams(CDmxFixtureData &data, int beam, SetOne setOne)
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
inline void readListItems(QXmlStreamReader &reader, QLatin1String listName, QLatin1String itemName, ReadItem readItem)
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

inline void CDmxFixtureData::BeamValues::setResetState(bool ledPixel)
{
    color.setAllOff();
    dimmer = ledPixel ? 1.0f : 0.0f;
    pan = 0.0;
    tilt = 0.0;
    iris = 1.0f;
    shutter = 2;
}

inline void CDmxFixtureData::setColorPlanned(int beam, const FadeBeam &program, const FadeStore *stores, BeamMix *keptMix,
                                             RememberedColour *remember, bool storedAsCopy)
{
    // setColorOne with the beam's own colour and the plan's stores.
    if (keptMix)
        keptMix->valid = false;
    if (remember) {
        remember->count = 0;
        remember->mixMade = false;
    }
    if (!updatesPresets || !program.valid)
        return;
    const QKvlColor &color = beams.at(beam).color;
    // getComponent255(Intensity) == 0: a set intensity below one step.
    if (color.isComponentSet(QKvlColor::Intensity)
        && !(color.getComponent(QKvlColor::Intensity) * 255.0f >= 1.0f))
        return;
    if (remember && (program.picksSlot || program.whiteStores + program.rgbStores > RememberedColour::MaxStores)) {
        remember->count = -1;
        remember = nullptr;
    }
    // The colour's components as a copy holds them: the stored ones when
    // they are held so and no white-type store takes one out, else a copy
    // that those stores take theirs out of.
    float copied[QKvlColor::ComponentCount];
    bool copiedSet[QKvlColor::ComponentCount];
    const float *w = color.storedComponents();
    const bool *wSet = color.storedFlags();
    if (!storedAsCopy || program.whiteStores > 0) {
        color.copyComponentsTo(copied, copiedSet);
        w = copied;
        wSet = copiedSet;
    }
    const FadeStore *store = stores + program.firstStore;
    const FadeStore *const whiteEnd = store + program.whiteStores;
    const FadeStore *const rgbEnd = whiteEnd + program.rgbStores;
    for (; store != whiteEnd; ++store) {
        const int component = store->component;
        const float value = copiedSet[component] ? copied[component] : -1.0f;
        storeAt(*store, value);
        if (remember) {
            remember->values[remember->count] = value;
            remember->stored[remember->count++] = true;
        }
        copiedSet[component] = false;
        copied[component] = 0.0f;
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
                if (keptMix->keyed && program.whiteStores == 0) {
                    // No white-type store took a component: w and wSet
                    // are still the colour's components as a copy holds
                    // them (copied, or read in place).
                    std::memcpy(keptMix->key, w, sizeof(float) * QKvlColor::ComponentCount);
                    std::memcpy(keptMix->keySet, wSet, sizeof(bool) * QKvlColor::ComponentCount);
                } else if (keptMix->keyed) {
                    color.copyComponentsTo(keptMix->key, keptMix->keySet);
                }
                if (remember)
                    remember->mixMade = true;
            }
        }
    }
    for (; store != rgbEnd; ++store) {
        const int component = store->component;
        const bool stored = extra || wSet[component];
        const float value = extra ? float(mixed[component]) : w[component];
        if (stored)
            storeAt(*store, value);
        if (remember) {
            remember->values[remember->count] = value;
            remember->stored[remember->count++] = stored;
        }
    }
    if (program.picksSlot) {
        QKvlColor mix(color);
        for (const FadeStore *white = stores + program.firstStore; white != whiteEnd; ++white)
            mix.setComponent(white->component, -1.0f);
        pickColorSlot(mix.mixToQColor(), beam);
    }
}
