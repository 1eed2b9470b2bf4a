// CDmxFixtureData: preset value and beam setters (checked, and the planned
// forms a trusted pass takes), reset, clear and merge.

#include "CDmxFixtureData.h"
#include "CDmxFixtureDataPrivate.h"

#include <QColor>
#include <QPointF>
#include <QtMath>

#include <cmath>
#include <cstring>
#include <type_traits>

// ---------------------------------------------------------------------------
// Preset values

void CDmxFixtureData::setChannelValue(int channel, quint8 value)
{
    // The raw byte becomes a level within the range of the preset it falls in, by one of three
    // routes: coarse byte, fine byte or single channel. That level then goes through
    // setPresetValueNoSync, so beams and entries change together. The sync comes first because the
    // routes read channels and beams by index.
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
        // The level of a pair is kept in the entry of its fine channel, so without a valid index
        // for that entry the coarse byte has nothing to change.
        if (!p || c->partnerIndex < 0 || c->partnerIndex >= channels.size())
            return;
        const PresetValue &q = channels.at(c->partnerIndex);
        // A pair works on a 16-bit scale: s is the first step of the preset and g the distance to
        // its last. A preset from 10 to 19 gives s = 2560 and g = 4864 - 2560 + 255 = 2559, so the
        // top step is 5119, which is coarse 19 with fine 255.
        const double s = p->dmxStart * 256.0;
        const double g = p->dmxEnd * 256.0 - s + 255.0;
        const double cur = g * (isReversed(p) ? 1.0 - q.value : q.value) + s;
        // Moving the coarse byte keeps the fine byte already stored, as long as the entry still
        // holds the same preset. With the range 10 to 19, byte 15 and a stored fine byte of 128, x
        // is 3840 + 128 = 3968 and the level (3968 - 2560) / 2559, about 0.55. Under another
        // preset the fine byte starts at 0.
        double x = b * 256.0;
        if (q.preset == p)
            x += int(cur + LevelEpsilon) & 0xFF;
        d = g != 0.0 ? (x - s) / g : 0.0;
        // Inversion and reversal each flip the level once, so a preset with both ends up with the
        // unflipped level.
        if (isInverted(p))
            d = 1.0 - d;
        if (isReversed(p))
            d = 1.0 - d;
    } else if (c->isLsb()) {
        if (channel >= channels.size())
            return;
        const PresetValue &q = channels.at(channel);
        // A fine byte says nothing about which preset is meant, so the stored one is kept; an
        // empty entry falls back to the preset found for byte 0.
        p = q.preset ? q.preset : c->getPresetForValue(0);
        if (!p)
            return;
        const double s = p->dmxStart * 256.0;
        const double g = p->dmxEnd * 256.0 - s + 255.0;
        const double cur = g * (isReversed(p) ? 1.0 - q.value : q.value) + s;
        // The coarse half of the stored level is recovered here so that setting the fine byte
        // leaves it in place.
        const int high = (int(cur + LevelEpsilon) >> 8) & 0xFF;
        if (g == 0.0)
            return;
        // An inverted preset counts its fine byte down from 255. With no stored level of this
        // preset the coarse byte is taken as 255 (65280 is 255 * 256), against 0 for one that is
        // not inverted. For a range of 0 to 255, byte 10 becomes 245 and the level 65525 / 65535.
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
        // A preset covering a single DMX value has no span to divide by, so its level is 0.
        // Otherwise the level is the position in the range: byte 192 in 128 to 255 gives 64 / 127,
        // about 0.504.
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
            // The lack of a dimmer preset also means that setBeamLevel finds no entry to store:
            // raising such a beam to full changes its dimmer field without touching a channel.
            if (pb && pb->hasChannel(c) && !pb->dimmerPreset)
                setIntensityOne(1.0f, j);
        }
    }
    // The data was synced on entry and the level worked out from that layout, so the variant
    // without a further sync is used. A negative level is replaced there by the preset's default.
    setPresetValueNoSync(p, float(d));
}

void CDmxFixtureData::setPresetValue(const PresetValue &value)
{
    setPresetValue(value.preset, value.value);
}

void CDmxFixtureData::setPresetValue(CFXLPreset *preset, float value)
{
    // The sync must come before the index lookup and the beam loop, as both depend on the arrays
    // matching the fixture. Callers that have synced already go straight to setPresetValueNoSync.
    syncToFixture();
    setPresetValueNoSync(preset, value);
}

void CDmxFixtureData::setPresetValueNoSync(CFXLPreset *preset, float value)
{
    if (!preset)
        return;
    // A preset with no entry in this layout changes nothing at all, not even the beam fields,
    // because this test comes before applyPresetToBeams.
    const int index = entryIndexOf(preset);
    if (index < 0)
        return;
    // A negative level asks for the preset's default. The test is written as a negation so that
    // NaN, which fails each comparison, takes the same path. A default of 128 in a range of 0 to
    // 255 gives 128 / 255, about 0.502.
    if (!(value >= 0.0f)) {
        value = preset->dmxStart == preset->dmxEnd
                    ? 0.0f
                    : float(int(preset->dmxDefault) - int(preset->dmxStart))
                          / float(int(preset->dmxEnd) - int(preset->dmxStart));
    }
    // The beams get the level after the default was filled in, so beam fields and channel entry
    // agree on the same number.
    applyPresetToBeams(preset, value);
    channels[index] = PresetValue(preset, value);
}

// Carries a channel level back into the beam fields, the opposite direction to the beam setters
// below. A preset affects those beams whose profile beam has the preset's channel, so one shared
// channel can update several beams.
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
        // A mix kept for the beam was made from its earlier colour. It is dropped for any preset
        // type, which costs at most a new mix and spares a list of the types that alter colour.
        if (plan && plan->mixes && j < plan->beamCount)
            plan->mixes[j].valid = false;
        BeamValues &bv = beams[j];
        switch (type) {
        case ColorSlot:
            // A slot colours the beam when the beam has no mixing channels. With such channels the
            // colour comes from their components, and the slot must not overwrite it.
            if (pb->colorPresets.isEmpty())
                bv.color = QKvlColor(preset->color);
            break;
        case HalfColor:
        case ColorRotation:
        case TriColor:
        case QuadColor:
            // These types have no single colour to show, so the beam's colour is set to black
            // whatever the level.
            bv.color = QKvlColor(Qt::black);
            break;
        case Dimmer:
            // A beam may have the channel of a dimmer that is not its own dimmerPreset; such a
            // dimmer leaves the field alone.
            if (preset == pb->dimmerPreset)
                bv.dimmer = value;
            break;
        case FixedDimmer:
        case DimmerPulse:
            // -1 marks the dimmer as not set, so a later merge from this data leaves the target's
            // dimmer as it is.
            bv.dimmer = -1.0f;
            break;
        case Iris:
            bv.iris = value;
            break;
        case ShutterOpen:
            // The shutter field holds a state, not a level: 0 is not set, 1 closed, 2 open and 3
            // strobe, as setShutterOne and the merges read it.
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
            // Types that stand for a colour component set just that component and keep the others;
            // a negative component means the type has no bearing on the beam fields.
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
    // Null means that no channel entry is to be stored, and has more than one cause: the beam is
    // out of range and nothing was written, or updatesPresets is off and the field was written
    // alone. Callers just stop on null and need not tell these apart.
    if (beam < 0 || beam >= beams.size())
        return nullptr;
    beams[beam].*field = value;
    return updatesPresets ? profileBeam(beam) : nullptr;
}

// Shared by dimmer and iris: the field and the preset that serves it are template arguments, so
// both follow the same order, field first and then the entry if the beam has such a preset.
template <float CDmxFixtureData::BeamValues::*Field, CFXLPreset *CFXLBeam::*ServingPreset>
void CDmxFixtureData::setBeamLevel(int beam, float value)
{
    const CFXLBeam *pb = setBeamField(beam, Field, value);
    if (pb && pb->*ServingPreset)
        storeEntry(pb->*ServingPreset, value);
}

void CDmxFixtureData::setIntensityOne(float value, int beam)
{
    // During a pass the beam may have a program resolved beforehand, and the planned form then
    // does the whole job. Without one the checked path looks up the profile beam itself.
    if (const FadeBeam *program = passProgram(beam)) {
        setIntensityPlanned(value, beam, *program);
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
    // A state without a matching preset, including 0 for not set, still reaches the beam field but
    // leaves the channel entries as they are.
    CFXLPreset *preset = nullptr;
    if (state == 1)
        preset = pb->shutterClosedPreset;
    else if (state == 2)
        preset = pb->shutterOpenPreset;
    else if (state == 3)
        preset = pb->strobePreset;
    // The state is chosen by which preset is stored, not by its level, so each of the three goes
    // in at 1.0.
    if (preset)
        storeEntry(preset, 1.0f);
}

void CDmxFixtureData::setShutter(int state, int beam)
{
    forTargetBeams(*this, beam, [&](int j) { setShutterOne(state, j); });
}

void CDmxFixtureData::setPanTiltOne(int beam, bool setPanValue, float pan, bool setTiltValue, float tilt)
{
    // The two flags let one axis change while the other keeps its field and entries. The beam's
    // own pan and tilt presets take precedence; the global channels are tried when it has none.
    // Both the planned and the checked branch keep this order.
    if (const FadeBeam *program = passProgram(beam)) {
        // The stores the plan resolved from the beam's pan/tilt presets.
        if (setPanValue)
            beams[beam].pan = pan;
        if (setTiltValue)
            beams[beam].tilt = tilt;
        // The fields are already written here: with updatesPresets off the position is held in the
        // beam and the entries stay untouched.
        if (!updatesPresets || !program->valid)
            return;
        if (program->panTiltStores > 0) {
            // A beam's stores lie in one run: white-type first, then red, green and blue, then pan
            // and tilt. With firstStore 10, whiteStores 2 and rgbStores 3 the pan and tilt stores
            // begin at 15. In this last group component 0 is pan and 1 is tilt.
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
    // Having presets of its own ends the search even when none matches the axis being set, so a
    // beam with just a pan preset does not fall back to a global tilt.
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
    // The fixture pointer is used above without a test, so callers must have established that
    // there is one. The beam's own fields were written by setPanTiltOne; this adds the other beams
    // that move along and the global entry.
    if (!profile)
        return;
    for (CFXLPreset *preset : profile->globalPresets) {
        const bool isPan = setPanValue && preset->type == Pan;
        const bool isTilt = setTiltValue && preset->type == Tilt;
        if ((!isPan && !isTilt) || !preset->channel)
            continue;
        // An empty list means the channel drives all beams. A filled list must name this beam, or
        // else the channel belongs to others and is passed over.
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
                // The indexes come from the profile and may exceed the beams laid out here, so
                // each one is checked before use.
                if (index < 0 || index >= beams.size())
                    continue;
                if (isPan)
                    beams[index].pan = v;
                else
                    beams[index].tilt = v;
            }
        }
        // One entry serves all the beams driven, so it is stored once per preset, after the
        // fields.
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
    // Both axes go in one call, x as pan and y as tilt, so the presets are searched once per beam
    // instead of once per axis.
    forTargetBeams(*this, beam, [&](int j) { setPanTiltOne(j, true, x, true, y); });
}

void CDmxFixtureData::setColor(const QKvlColor &color, int beam)
{
    forTargetBeams(*this, beam, [&](int j) { setColorOne(color, j); });
}

inline const CDmxFixtureData::FadeBeam *CDmxFixtureData::storeColorRemembering(const QKvlColor &color, int beam,
                                                                              RememberedColour &memo)
{
    // Stores a colour and records in the memo what was done, so that storeRememberedColor can
    // repeat it for the same beam program without mixing again. The returned program lets the
    // caller set the level without a second lookup; null means that the ordinary path was taken.
    syncToFixture();
    const FadeBeam *program = beam >= 0 ? passProgram(beam) : nullptr;
    if (!program) {
        // Clearing the program marks the memo as unusable: storeRememberedColor refuses a memo
        // without one, and the caller has to store the colour in full.
        memo.program = nullptr;
        setColor(color, beam);
        return nullptr;
    }
    BeamMix *keptMix = passScope->mixes ? passScope->mixes + beam : nullptr;
    QKvlColor &stored = beams[beam].color;
    stored = color;
    // The assignment of another colour leaves the stored one as a copy
    // (one's assignment to itself leaves it as it was).
    setColorPlanned(beam, *program, passScope->fadeStores, keptMix, &memo, &color != &stored);
    // A negative count says the stores could not be recorded. The colour has been applied all the
    // same, so the program is still returned while the memo is made unusable.
    if (memo.count < 0) {
        memo.program = nullptr;
        return program;
    }
    // From here on the memo records the conditions it was made under: program, store table, trust
    // epoch, updatesPresets and the kind of kept mix. A replay compares each of them, so a new
    // input to setColorPlanned has to be added both here and there.
    memo.program = program;
    memo.stores = passScope->fadeStores;
    memo.epoch = trustEpoch.load(std::memory_order_relaxed);
    memo.updatesPresets = updatesPresets;
    memo.hasMix = keptMix != nullptr;
    memo.mixKeyed = keptMix && keptMix->keyed;
    // A copy, unless the colour given was the stored one (which its
    // assignment to itself left as it was).
    if (&color != &stored)
        memo.colour.assignFromCopy(stored);
    else
        memo.colour = stored;
    if (memo.mixMade)
        std::memcpy(static_cast<void *>(&memo.mix), keptMix, sizeof(BeamMix));
    return program;
}

inline const CDmxFixtureData::FadeBeam *CDmxFixtureData::storeRememberedColor(int beam,
                                                                             const RememberedColour &memo)
{
    static_assert(std::is_trivially_copyable<BeamMix>::value, "a kept mix is copied as bytes");
    // Replays a memo. Each refusal comes before the first store, so after null the beam still has
    // its earlier colour and the caller can use the full path.
    syncToFixture();
    const FadeBeam *program = memo.program && beam >= 0 ? passProgram(beam) : nullptr;
    // The program fixes the beam and its stores, the epoch and table show that the plan is still
    // the same, and updatesPresets decides whether entries are written. A difference in one of
    // them could make the recorded stores wrong.
    if (!program || program != memo.program || passScope->fadeStores != memo.stores
        || memo.epoch != trustEpoch.load(std::memory_order_relaxed) || memo.updatesPresets != updatesPresets)
        return nullptr;
    BeamMix *keptMix = passScope->mixes ? passScope->mixes + beam : nullptr;
    // A keyed mix is restored as a whole with its key, an unkeyed one by its three values. The
    // memo must therefore come from the same kind, or the key would be lost or never filled in.
    if (memo.hasMix != (keptMix != nullptr) || (keptMix && memo.mixKeyed != keptMix->keyed))
        return nullptr;
    // What setColorPlanned makes of the colour with these tables (the
    // memo's colour is a copy).
    beams[beam].color.assignFromCopy(memo.colour);
    if (keptMix) {
        // When the colour gave no mix, the one kept from the previous colour must be marked
        // invalid, or the output would go on using it.
        if (!memo.mixMade) {
            keptMix->valid = false;
        } else if (keptMix->keyed) {
            // The mix and its key, as made.
            std::memcpy(static_cast<void *>(keptMix), &memo.mix, sizeof(BeamMix));
        } else {
            keptMix->red = memo.mix.red;
            keptMix->green = memo.mix.green;
            keptMix->blue = memo.mix.blue;
            keptMix->valid = true;
        }
    }
    // storeAt for each store made, the entries taken once.
    const int count = memo.count;
    const int entryCount = channels.size();
    if (count > 0 && entryCount > 0) {
        PresetValue *const entries = channels.data();
        // The recorded values run parallel to the stores from firstStore on: values[k] belongs to
        // store[k], so the order of the table must not change between recording and replay.
        const FadeStore *store = passScope->fadeStores + program->firstStore;
        for (int k = 0; k < count; ++k) {
            const int index = store[k].index;
            // stored[k] is false where the original run made no store; that entry keeps its
            // content, unlike a recorded negative value, which empties it.
            if (!memo.stored[k] || index < 0 || index >= entryCount)
                continue;
            const float value = memo.values[k];
            // A level of 0.0 is a real value and is stored with its preset; -1.0 stands for a
            // component that was not set and leaves an empty entry.
            entries[index] = value >= 0.0f ? PresetValue(store[k].preset, value) : PresetValue();
        }
    }
    return program;
}

void CDmxFixtureData::setColor(const QKvlColor &color, int beam, RememberedColour &memo)
{
    storeColorRemembering(color, beam, memo);
}

void CDmxFixtureData::setColor(const QKvlColor &color, int beam, RememberedColour &memo, float level)
{
    // The colour's tables serve the level as setBeamIntensity finds them:
    // the colour's stores leave the data synced and trusted.
    if (const FadeBeam *program = storeColorRemembering(color, beam, memo))
        setIntensityPlanned(level, beam, *program);
    else
        setBeamIntensity(level, beam);
}

bool CDmxFixtureData::setRememberedColor(int beam, const RememberedColour &memo)
{
    // False tells the caller that the colour was not stored and must be set in full, which also
    // makes a fresh memo.
    return storeRememberedColor(beam, memo) != nullptr;
}

bool CDmxFixtureData::setRememberedColor(int beam, const RememberedColour &memo, float level)
{
    const FadeBeam *program = storeRememberedColor(beam, memo);
    // The level is left alone too when the memo is refused, so colour and level are either both
    // applied here or both left to the caller.
    if (!program)
        return false;
    setIntensityPlanned(level, beam, *program);
    return true;
}

void CDmxFixtureData::setColorOne(const QKvlColor &color, int beam)
{
    if (const FadeBeam *program = passProgram(beam)) {
        QKvlColor &stored = beams[beam].color;
        stored = color;
        setColorPlanned(beam, *program, passScope->fadeStores, passScope->mixes ? passScope->mixes + beam : nullptr,
                        nullptr, &color != &stored);
        return;
    }
    BeamMix *keptMix = plan && plan->mixes && beam >= 0 && beam < plan->beamCount ? plan->mixes + beam : nullptr;
    // The old mix is dropped before the early returns below, so a colour that stops there cannot
    // leave a mix belonging to the previous colour.
    if (keptMix)
        keptMix->valid = false;
    const CFXLBeam *pb = setBeamField(beam, &BeamValues::color, color);
    // A colour whose intensity component is 0 is kept in the beam field, but its channel entries
    // stay as they were.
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
        // The component now has a channel of its own. Taking it out of the copy keeps the mix
        // below from adding the same light a second time through red, green and blue.
        wSet[component] = false;
        w[component] = 0.0f;
        tookWhite = true;
    }
    // A colour defined by its temperature mixes as that temperature while
    // no component was taken out of it.
    const bool byTemperature =
        !tookWhite && color.getRepresentation() == QKvlColor::RepresentationTemperature;
    // Looks for components that are set but found no channel of their own. These can reach the
    // output just by being mixed into red, green and blue.
    bool extra = false;
    for (int k = QKvlColor::WarmWhite; k <= QKvlColor::UltraViolet; ++k)
        extra = extra || wSet[k];
    double mixRed = 0.0, mixGreen = 0.0, mixBlue = 0.0;
    if (extra) {
        if (byTemperature) {
            // The temperature mix works from the whole colour, not from the reduced copy, which is
            // why it is allowed only when no white-type preset took a component. It is not kept in
            // the plan.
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
        // With extra emitters all three mixed values are stored, even for components the colour
        // did not set, since the mix can add light to each. Without them just the set components
        // are stored. Ultraviolet on a beam without such a channel thus changes red, green and
        // blue together.
        if (extra) {
            const double mixed = component == QKvlColor::Red ? mixRed
                                 : component == QKvlColor::Green ? mixGreen
                                                                 : mixBlue;
            storeEntry(preset, float(mixed));
        } else if (wSet[component]) {
            storeEntry(preset, w[component]);
        }
    }
    // Without colour mixing the nearest slot stands in. White-type components with their own
    // channel are removed first, so that the slot is chosen for the rest of the colour.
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
    // A dark colour gives no useful hue, so at a value of 0.5 or less the current slot stays.
    if (!(v > 0.5))
        return;
    CFXLPreset *chosen = nullptr;
    CFXLPreset *best = nullptr;
    // Qt gives hues from 0 to 1, and -1 for a colour without one. Starting at 1.0 lets a first
    // slot with a smaller distance win.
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
        // The nearest hue wins and an exact match ends the search. For a hue of 0.60, slots at
        // 0.33 and 0.67 are 0.27 and 0.07 away, so the second is taken. On a tie the earlier slot
        // stays, because the comparison is strict.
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
    // Level 0.0 is the start of the slot's DMX range. If no slot qualified, the entries are left
    // alone.
    if (chosen)
        storeEntry(chosen, 0.0f);
}

void CDmxFixtureData::clearColor(int beam)
{
    syncToFixture();
    const CFXLBeam *pb = setBeamField(beam, &BeamValues::color, QKvlColor());
    // The beam's colour is emptied in either case; with updatesPresets off the method ends here
    // and the channel entries survive.
    if (!pb)
        return;
    for (CFXLPreset *preset : pb->colorPresets) {
        const int type = preset->type;
        if ((type >= Red && type <= Blue) || (type >= Cyan && type <= Yellow) || (type >= White && type <= 89)) {
            const int index = entryIndexOf(preset);
            // The entry becomes empty rather than 0: an empty entry is skipped in a merge, while a
            // stored 0 would override the other side.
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
    // Emitters known for this beam give the colour to store, with its mixing handled by
    // setColorOne. Otherwise a fixed range of preset types is raised to full directly, without
    // changing the colour field.
    if (fixtureBeam && fixtureBeam->getEmitters().isValid()) {
        setColorOne(fixtureBeam->getEmitters(), beam);
    } else if (const CFXLBeam *pb = profileBeamOf(fixture, beam)) {
        for (CFXLPreset *preset : pb->colorPresets) {
            if (preset->type >= 84 && preset->type <= 89)
                storeEntry(preset, 1.0f);
        }
    }
    const CFXLFixture *profile = fixture ? fixture->getFXLFixture() : nullptr;
    // The master dimmer belongs to the profile, not to a beam: bringing one beam to full raises it
    // for the whole fixture.
    if (profile && profile->masterDimmerPreset)
        storeEntry(profile->masterDimmerPreset, 1.0f);
}

void CDmxFixtureData::reset()
{
    // A clear still waiting is dropped, since the reset overwrites each entry and beam anyway.
    clearPending = false;
    syncToFixture();
    resetLaidOut(isLedPixel());
}

void CDmxFixtureData::resetLaidOut(bool ledPixel)
{
    // Expects the arrays to match the fixture already and does not sync. Entries become empty,
    // while beams get definite reset values instead of "not set".
    for (PresetValue &entry : channels)
        entry = PresetValue();
    for (BeamValues &b : beams)
        b.setResetState(ledPixel);
}

void CDmxFixtureData::clear()
{
    // This call does the full clear itself, so a waiting one has become pointless.
    clearPending = false;
    syncToFixture();
    clearLaidOut();
}

void CDmxFixtureData::finishPendingClear()
{
    // The flag goes down together with the clear it announced; without that the clear would be
    // repeated later and wipe values set in between.
    clearPending = false;
    clearLaidOut();
}

void CDmxFixtureData::merge(const CDmxFixtureData &other)
{
    syncToFixture();
    mergeLaidOut(other);
}

void CDmxFixtureData::mergeLaidOut(const CDmxFixtureData &other, const PlanScope *scope)
{
    // Beams are merged by position as far as both sides have them; further beams of this data keep
    // their values. Fields the other side has set win, whatever their size: a dimmer of 0.4
    // becomes 0.0 if the other has 0.0, but stays 0.4 if the other has -1.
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
    mergeEntriesLaidOut(other, scope);
}

void CDmxFixtureData::clearMergeLaidOut(const CDmxFixtureData &other, const PlanScope *scope)
{
    // Each beam cleared as clearLaidOut does and, where the other has it,
    // merged as mergeLaidOut does: a field the other sets takes its value,
    // any other field stays "not set".
    const int beamTotal = beams.size();
    const int beamCount = qMin(beamTotal, other.beams.size());
    BeamValues *const mineAll = beamTotal > 0 ? beams.data() : nullptr;
    const BeamValues *const theirsAll = other.beams.constData();
    for (int j = 0; j < beamTotal; ++j) {
        BeamValues &mine = mineAll[j];
        // Beams the other data does not have still need the clear, so the loop covers all of this
        // data's beams rather than the common part.
        if (j >= beamCount) {
            mine.setUnsetState();
            continue;
        }
        const BeamValues &theirs = theirsAll[j];
        mine.color.clear();
        mine.color.overlaySetComponents(theirs.color);
        mine.dimmer = theirs.dimmer >= 0.0f ? theirs.dimmer : -1.0f;
        mine.pan = theirs.pan >= 0.0 ? theirs.pan : -1.0;
        mine.tilt = theirs.tilt >= 0.0 ? theirs.tilt : -1.0;
        mine.iris = theirs.iris >= 0.0f ? theirs.iris : -1.0f;
        // No test is needed here: 0 already means "not set" for the shutter, so copying it gives
        // the cleared state.
        mine.shutter = theirs.shutter;
    }
    const int entryCount = channels.size();
    if (entryCount <= 0)
        return;
    PresetValue *const entries = channels.data();
    const CFXLChannel *const *modeChannels = scope ? scope->modeChannels : nullptr;
    if (modeChannels) {
        // As resetMergeLaidOut: while each entry of the other that is taken
        // lands on its own index, entry i becomes the other's entry i or
        // empty, in one pass. Otherwise the entries are cleared and merged.
        const int channelCount = qMin(entryCount, other.channels.size());
        const PresetValue *const theirs = other.channels.constData();
        bool ownIndexes = true;
        for (int i = 0; i < entryCount; ++i) {
            PresetValue value;
            if (i < channelCount) {
                const PresetValue &entry = theirs[i];
                const CFXLChannel *channel = entry.preset ? entry.preset->channel : nullptr;
                const int index = channel ? channel->index : -1;
                if (index >= 0 && index < entryCount && modeChannels[index] == channel) {
                    // The entry belongs at another index, so a single pass could overwrite it
                    // again. Entry 3 holding a preset of channel 5 is such a case. What was
                    // written so far does no harm, as the loop after this block empties all
                    // entries before the merge.
                    if (index != i) {
                        ownIndexes = false;
                        break;
                    }
                    value = entry;
                }
            }
            entries[i] = value;
        }
        if (ownIndexes)
            return;
    }
    // Reached without a channel table or after the single pass gave up; both need a clean start,
    // because mergeEntriesLaidOut leaves an entry alone when the other has nothing for it.
    for (int i = 0; i < entryCount; ++i)
        entries[i] = PresetValue();
    mergeEntriesLaidOut(other, scope);
}

void CDmxFixtureData::mergeEntriesLaidOut(const CDmxFixtureData &other, const PlanScope *scope)
{
    const int channelCount = qMin(channels.size(), other.channels.size());
    if (channelCount <= 0)
        return;
    // Takes the plan away again on each way out. The scope belongs to the caller, and a pointer
    // left behind could be used after the scope has ended.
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
            // An entry is placed by its channel's index, not by its position in the other data.
            // The channel must also be the very one the mode has there, so presets of another mode
            // or profile are dropped even when their index fits.
            if (index >= 0 && index < entryCount && modeChannels[index] == channel)
                mineEntries[index] = entry;
        }
        return;
    }
    for (int i = 0; i < channelCount; ++i) {
        const PresetValue &entry = theirEntries[i];
        // An empty entry on the other side means "no opinion", so the entry here is kept.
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
    // A null other is allowed and gives a plain reset: no beam has a counterpart, and the entries
    // all become empty.
    const int beamCount = other ? qMin(beamTotal, other->beams.size()) : 0;
    const BeamValues *const theirsAll = other ? other->beams.constData() : nullptr;
    if (beamTotal > 0) {
        BeamValues *const mineAll = beams.data();
        for (int j = 0; j < beamTotal; ++j) {
            BeamValues &mine = mineAll[j];
            const BeamValues *theirs = j < beamCount ? theirsAll + j : nullptr;
            mine.color.setAllOffOverlaid(theirs ? &theirs->color : nullptr);
            // The defaults are those of a reset: dark unless the fixture is an LED pixel, position
            // 0, iris and shutter open. Each field is decided in a local first and written once,
            // so the beam does not pass through the reset state.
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
    // The single pass ends as soon as an entry belongs elsewhere. Without an other the values stay
    // empty and the loop serves as the plain reset.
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
    // ownIndexes can be false just when there is an other, so the dereference below is valid. The
    // merge goes over the beams a second time, which changes nothing, as they already hold the
    // other's set fields.
    if (!ownIndexes) {
        for (int i = 0; i < entryCount; ++i)
            mineEntries[i] = PresetValue();
        mergeLaidOut(*other, &scope);
    }
}
