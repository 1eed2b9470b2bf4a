// CDmxFixtureData: crossfades, with the fade programs of the output plan.

#include "CDmxFixtureData.h"
#include "CDmxFixtureDataPrivate.h"

#include "CChannel.h"

#include <QtMath>

#include <cstring>
#include <vector>

// ---------------------------------------------------------------------------
// Fades

void CDmxFixtureData::crossfadeMap(CFixtureDataMap &a, const CFixtureDataMap &b, float x, bool keep)
{
    // Written as a negated test so that NaN, which fails every comparison, also ends up as 0.
    if (!(x > 0.0f))
        x = 0.0f;
    else if (x > 1.0f)
        x = 1.0f;
    // Only fixtures found in b are faded; entries that a alone holds stay as they are.
    for (auto it = b.constBegin(); it != b.constEnd(); ++it) {
        CFixture *f = it.key();
        const CDmxFixtureData *db = it.value();
        if (!f || !db)
            continue;
        CDmxFixtureData *da = a.value(f, nullptr);
        if (!da) {
            // A fixture new to a starts from a reset copy, so it fades in from there instead of
            // jumping to b's values. The new object is left in a, and nothing here deletes it.
            da = new CDmxFixtureData(*db);
            da->reset();
            a.insert(f, da);
        }
        da->crossfadeToward(*db, x, keep);
    }
}

void CDmxFixtureData::fadeToward(const CDmxFixtureData &target, float x, bool keep)
{
    if (!(x > 0.0f))
        x = 0.0f;
    else if (x > 1.0f)
        x = 1.0f;
    crossfadeToward(target, x, keep);
}

// Same fade, but run on the plan that like holds, which spares the per-channel fixture lookups.
// The plan is borrowed only if all three objects belong to one fixture, like is trusted and the
// plan has both beam programs and channel flags; otherwise the plain fade runs.
void CDmxFixtureData::fadeToward(const CDmxFixtureData &target, float x, bool keep, const CDmxFixtureData *like)
{
    const PlanScope *lent = like && like->fixture && like->fixture == fixture && target.fixture == fixture
                                    && like->isTrusted()
                                ? like->passScope
                                : nullptr;
    if (!lent || !lent->fadeBeams || !lent->flags) {
        fadeToward(target, x, keep);
        return;
    }
    const int channelCount = like->channels.size();
    const int beamCount = like->beams.size();
    // The plan addresses channels and beams by index, so both sides must have like's mode and
    // counts before those indices may be used.
    if (!isLaidOutFor(like->layoutMode, channelCount, beamCount)
        || !target.isLaidOutFor(like->layoutMode, channelCount, beamCount)) {
        fadeToward(target, x, keep);
        return;
    }
    if (!(x > 0.0f))
        x = 0.0f;
    else if (x > 1.0f)
        x = 1.0f;
    // The like's colour mixes serve its own write: none kept here.
    PlanScope scope = *lent;
    // Cleared in the local copy only, so like's own scope keeps its mixes. The other arrays are
    // still shared with like and must outlive the call.
    scope.mixes = nullptr;
    crossfadeToward(target, x, keep, lent->flags, lent->flagCount, &scope);
}

// With a planned beam table, an index outside it gives null; without one, the beam is looked up
// through the fixture.
const CFXLBeam *CDmxFixtureData::profileBeam(int beam) const
{
    const PlanScope *scope = lookupScope();
    if (scope && scope->beams)
        return beam >= 0 && beam < scope->beamCount ? scope->beams[beam] : nullptr;
    return profileBeamOf(fixture, beam);
}

// Fades the beam values first, then the channels. The order matters: the channel loop skips
// channels that the beam setters have already served. Callers that pass flags must have checked
// the layout of both objects, because syncToFixture runs only without flags.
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
        // Flags without a scope give no beams, so only the channels are faded.
        fixtureBeams = scope ? scope->beamCount : 0;
    }
    // What the plan resolved stands for the fixture's own lookups while fading.
    struct PlanScopeReset
    {
        CDmxFixtureData *data;
        // Runs on every way out, so plan never keeps pointing at a scope that lives on the
        // caller's stack.
        ~PlanScopeReset() { data->plan = nullptr; }
    } planScopeReset{da};
    da->plan = scope;
    // A mix left from an earlier use must not pass for the result of this fade.
    if (scope && scope->mixes) {
        for (int j = 0; j < fixtureBeams; ++j)
            scope->mixes[j].valid = false;
    }
    if (scope && scope->fadeBeams) {
        da->fadeBeamsPlanned(*db, x, qMin(fixtureBeams, qMin(da->beams.size(), db->beams.size())), *scope);
    } else {
        // The smallest of the three counts keeps j inside both beam vectors and the fixture's own
        // beams.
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
            // A negative dimmer means unset: an unset target leaves this beam alone, and an unset
            // own value starts at the target, so the result is the target at any x. Otherwise, 0.2
            // towards 1.0 at x 0.25 gives 0.2 + 0.8 * 0.25 = 0.4.
            if (vb.dimmer >= 0.0f) {
                const float from = da->beams.at(j).dimmer >= 0.0f ? da->beams.at(j).dimmer : vb.dimmer;
                da->setIntensityOne(from + (vb.dimmer - from) * x, j);
            }
            if (vb.pan >= 0.0) {
                const float to = float(vb.pan);
                const float from = da->beams.at(j).pan >= 0.0 ? float(da->beams.at(j).pan) : to;
                // Pan and tilt go in separate calls because the target may have set just one of
                // them.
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
            // Copied, so the formulas below use the value held before their own store.
            const PresetValue pa = da->channels.at(k);
            const PresetValue &pb = db->channels.at(k);
            bool fades;
            if (flags) {
                fades = flags[k] & ChannelFades;
            } else {
                const CChannel *patched = f->getChannel(k);
                fades = patched && patched->isFade();
            }
            // Channels that don't fade switch over as soon as x leaves 0: at x 0.01 the target's
            // full value is already stored. If the target has no preset, the channel is left alone
            // whatever keep says.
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
                // Fading here as well would apply x twice: going from 0 to 1 at x 0.5, a channel
                // already at 0.5 would move on to 0.75.
                if (singleBeam)
                    continue;
            }
            // The same adjustable preset moves from value to value: 0.2 to 0.8 at x 0.5 gives 0.5.
            // In other cases the target's preset takes over at once and rises from zero: 0.8 at x
            // 0.25 gives 0.2.
            if (pb.preset) {
                if (pa.preset == pb.preset && isAdjustable(pb.preset))
                    da->setPresetValueNoSync(pb.preset, pa.value + (pb.value - pa.value) * x);
                else
                    da->setPresetValueNoSync(pb.preset, x * pb.value);
            } else {
                // The target has nothing here, so the old preset either holds its value or sinks
                // to zero: 0.8 at x 0.25 gives 0.6.
                da->setPresetValueNoSync(pa.preset, keep ? pa.value : (1.0f - x) * pa.value);
            }
        }
    }
}

// Resolves one beam's presets to channel indices ahead of time. The stores go to the end of a
// vector shared by the beams, in the order white, RGB, pan/tilt; the program records where its run
// starts and how long each group is. A null beam gives a program that isn't marked valid.
CDmxFixtureData::FadeBeam CDmxFixtureData::appendFadeBeam(const CFXLBeam *profileBeam,
                                                          const CFXLChannel *const *modeChannels, int entryCount,
                                                          const CFXLFixture *profile, std::vector<FadeStore> &stores)
{
    FadeBeam program;
    // Kept as an index, since a pointer would dangle when the vector grows.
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
        // The index alone proves nothing: the mode must hold this very channel at that place, or
        // the store keeps its default index.
        if (modeChannels && index >= 0 && index < entryCount && modeChannels[index] == channel)
            store.index = index;
        return store;
    };
    for (CFXLPreset *preset : profileBeam->colorPresets) {
        const int component = whiteComponentOfPresetType(preset->type);
        if (component >= 0)
            stores.push_back(storeOf(preset, component));
    }
    // Counts come from the growth of the vector. Starting at 10, one white store makes the size 11
    // and the count 1; three RGB stores then make it 14, and 14 - 10 - 1 = 3.
    program.whiteStores = int(stores.size()) - program.firstStore;
    for (CFXLPreset *preset : profileBeam->colorPresets) {
        const int component = rgbComponentOfPresetType(preset->type);
        if (component >= 0)
            stores.push_back(storeOf(preset, component));
    }
    program.rgbStores = int(stores.size()) - program.firstStore - program.whiteStores;
    // A preset that is neither pan nor tilt gets -1, which matches no axis when the beam is faded.
    for (CFXLPreset *preset : profileBeam->panTiltPresets)
        stores.push_back(storeOf(preset, preset->type == Pan ? 0 : preset->type == Tilt ? 1 : -1));
    program.panTiltStores = int(stores.size()) - program.firstStore - program.whiteStores - program.rgbStores;
    // Such a beam has no pan/tilt stores of its own, so the fade goes through setPanTiltOne
    // instead.
    program.globalPanTilt = profileBeam->panTiltPresets.isEmpty() && profile && !profile->globalPresets.isEmpty();
    program.picksSlot = profileBeam->colorMixing == 0;
    if (profileBeam->dimmerPreset) {
        program.dimmerPreset = profileBeam->dimmerPreset;
        program.dimmerIndex = storeOf(profileBeam->dimmerPreset, -1).index;
    }
    return program;
}

// Compares bytes, so 0.0 and -0.0 count as different. Both arguments must have at least as many
// entries as the stored key arrays.
bool CDmxFixtureData::BeamMix::keyIs(const float *components, const bool *set) const
{
    return std::memcmp(set, keySet, sizeof(keySet)) == 0 && std::memcmp(components, key, sizeof(key)) == 0;
}

// Has to stay in step with the unplanned beam loop, as both must give the same fade. The scope
// needs a program for each beam below beamCount.
inline void CDmxFixtureData::fadeBeamsPlanned(const CDmxFixtureData &target, float x, int beamCount,
                                       const PlanScope &scope)
{
    // The beam loop of crossfadeToward with the setters' stores resolved.
    if (beamCount <= 0)
        return;
    // data() detaches the vector once, up front; the pointer holds only while nothing in the loop
    // resizes or detaches beams.
    BeamValues *const mine = beams.data();
    const BeamValues *const theirs = target.beams.constData();
    for (int j = 0; j < beamCount; ++j) {
        const BeamValues &vb = theirs[j];
        const FadeBeam &program = scope.fadeBeams[j];
        if (vb.color.isValid()) {
            QKvlColor &current = mine[j].color;
            current.interpolateInPlace(vb.color, x, !current.isValid());
            // The colour isn't passed along, so it must already stand in the beam before this
            // call.
            setColorPlanned(j, program, scope.fadeStores, scope.mixes ? scope.mixes + j : nullptr);
        }
        if (vb.dimmer >= 0.0f) {
            const float from = mine[j].dimmer >= 0.0f ? mine[j].dimmer : vb.dimmer;
            const float value = from + (vb.dimmer - from) * x;
            setIntensityPlanned(value, j, program);
        }
        const bool pans = vb.pan >= 0.0;
        const bool tilts = vb.tilt >= 0.0;
        if (!pans && !tilts)
            continue;
        // Skips the white and RGB stores: with a start of 10, one white and three RGB, pan/tilt
        // begins at 14.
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
            // The beam keeps the faded position even when no preset is written below.
            if (axis == 0)
                mine[j].pan = value;
            else
                mine[j].tilt = value;
            if (!updatesPresets || !program.valid)
                continue;
            // No stop at the first match: if a beam has two presets for one axis, both receive the
            // value.
            for (int k = 0; k < program.panTiltStores; ++k) {
                if (panTilt[k].component == axis)
                    storeAt(panTilt[k], value);
            }
        }
    }
}
