// CDmxFixtureData: writing the DMX frame, checked and planned.

#include "CDmxFixtureData.h"
#include "CDmxFixtureDataPrivate.h"

#include "CFixtureAddr.h"
#include "UniverseBufferList.h"

#include <QtMath>

#include <algorithm>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// ---------------------------------------------------------------------------
// DMX output

void CDmxFixtureData::writeDmx(UniverseBufferList &list)
{
    if (!fixture)
        return;
    // This has to come before the layout: the ops index channels and beams by the fixture's
    // current mode, and writeDmxLaidOut does not bring them up to date itself.
    syncToFixture();
    writeDmxLaidOut(list);
}

// Appends one beam's ops to the vector shared by the fixture's beams and returns where they lie:
// white-type ops first, then the rest, in one unbroken run. The run is kept as an index because a
// push_back may move the vector's storage.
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
        // Decided once here so that the writers need no bounds check: an op without an entry is
        // written from an empty PresetValue instead of reading outside channels.
        op.hasEntry = c->index >= 0 && c->index < entryCount;
        op.fine = hasFinePartner(c);
        op.partnerIndex = c->partnerIndex;
        return op;
    };
    const QList<CFXLChannel *> &profileChannels = profileBeam->getChannels();
    // White-type channels take their own colour component first.
    for (const CFXLChannel *c : profileChannels) {
        const int component = c ? whiteComponentOfChannelType(c->type) : -1;
        // The coarse byte of a pair gets no op of its own; the op of its fine byte writes both
        // through partnerIndex.
        if (component < 0 || c->isMsb())
            continue;
        OutputOp op = opFor(c);
        op.kind = OutputOp::White;
        op.component = quint8(component);
        ops.push_back(op);
    }
    program.whiteOps = int(ops.size()) - program.firstOp;
    for (const CFXLChannel *c : profileChannels) {
        // The same component test as in the first pass, turned round, so that no channel gets an
        // op in both.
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
            // Types 25, 26 and 27 become 0, 1 and 2, the places of red, green and blue in the
            // writers' mix array.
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
    // Each set holds one bit per component, so order and repeats do not matter. If the presets
    // take white but the channels take white and amber, the masks differ and the output makes its
    // own mix.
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

// Builds the plan anew at each call and writes it at once. The data must follow the fixture's mode
// already, as after syncToFixture.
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
    // Values and fixture beams are read by the same number, so only beams present in both lists
    // are written.
    const int beamCount = qMin(beams.size(), fixtureBeams.size());
    for (int b = 0; b < beamCount; ++b) {
        const CFixtureBeam *r = fixtureBeams.at(b);
        // A missing beam still adds a program, which keeps programs[b] in step with beams[b]; the
        // writers pass over it by its valid flag.
        programs.push_back(appendOutputBeam(r ? r->getFXLBeam() : nullptr, channels.size(), ops));
    }
    writeDmxPlanned(list, programs.data(), ops.data(), beamCount, profile->masterDimmerPreset != nullptr);
}

// Finds the fixture's universe buffer, or returns null when the fixture has no address, has
// address 0 or names a universe the list lacks. The three out values may be used only when the
// result is not null.
inline quint8 *CDmxFixtureData::outputBuffer(UniverseBufferList &list, int &address, int &universe,
                                             int &size) const
{
    const CFixtureAddr *addr = fixture->getAddress();
    if (!addr || addr->getAddress() == 0)
        return nullptr;
    address = addr->getAddress();
    universe = addr->getUniverse();
    // Universes count from 1 and buffers from 0: with four universes 1 to 4 are accepted, and
    // universe 1 is buffer 0.
    if (universe < 1 || universe > list.count())
        return nullptr;
    size = list.getChannels();
    return list.buffer(universe - 1);
}

// The factor by which a beam's colour channels are scaled. A dimmer preset in the profile makes it
// 1, since the dimmer channel then does the dimming and scaling here too would dim twice. Without
// one or a master dimmer, the fixture's range applies: 0.2 to 0.8 with a dimmer of 0.25 gives
// 0.35.
inline double CDmxFixtureData::outputLevel(const OutputBeam &program, const BeamValues &values, bool masterDimmer,
                                           double dimMin, double dimMax)
{
    // The comparison is false for NaN as well as for negative values, so both count as 0.
    const double dimmer = values.dimmer > 0.0f ? double(values.dimmer) : 0.0;
    if (program.hasDimmerPreset)
        return 1.0;
    if (masterDimmer)
        return dimmer;
    return dimMin + (dimMax - dimMin) * dimmer;
}

// Fills mix from the kept mix if there is one, else from the colour. When neither applies, mix
// keeps what the caller put there, so callers must start it at zero to get dark channels.
inline void CDmxFixtureData::outputMix(const OutputBeam &program, const QKvlColor &colour, const BeamMix *&kept,
                                       double mix[3])
{
    // A keyed mix counts only for the colour it was made from. The caller's pointer is cleared
    // too, as it is passed by reference; a mix without a key is taken as it is.
    if (kept && kept->keyed && !kept->keyIsColour(colour))
        kept = nullptr;
    if (kept) {
        mix[0] = kept->red;
        mix[1] = kept->green;
        mix[2] = kept->blue;
    } else if (program.needsMix && colour.isValid()) {
        colour.mixToRgbF(mix[0], mix[1], mix[2]);
    }
}

namespace {

// A dimmer channel's level: its entry within the fixture's range; an unset
// one stays dark.
inline double dimmerChannelLevel(const CDmxFixtureData::PresetValue &entry, double dimMin, double dimMax)
{
    const CFXLPreset *p = entry.preset;
    if (!p)
        return 0.0;
    // A negative value stands for the preset's default, which goes out as it is, not narrowed to
    // the fixture's dimmer range.
    if (entry.value < 0.0f)
        return p->dmxDefault / 255.0;
    const double position = dimMin + (dimMax - dimMin) * double(entry.value);
    // The difference is signed, so a range may run downwards: from 255 to 0, position 0.25 gives
    // 191.25 before the division.
    return (p->dmxStart + (int(p->dmxEnd) - int(p->dmxStart)) * position) / 255.0;
}

} // namespace

// Writes a laid-out plan. The fixture must be set, beamPrograms and beams must hold at least
// beamCount items, and mixes, if given, one per beam; none of this is checked here. The plan must
// match the present channels, because hasEntry was settled when it was made.
void CDmxFixtureData::writeDmxPlanned(UniverseBufferList &list, const OutputBeam *beamPrograms,
                                      const OutputOp *ops, int beamCount, bool masterDimmer,
                                      const BeamMix *mixes) const
{
    int address = 0;
    int universe = 0;
    int size = 0;
    quint8 *const buffer = outputBuffer(list, address, universe, size);
    if (!buffer)
        return;
    bool written = false;
    // Addresses past the universe are dropped, as the list does.
    auto put = [&](int index, int value) {
        // Addresses count from 1 and channel indexes from 0: address 10 with index 2 is slot 12,
        // stored in buffer[11].
        const int at = address + index;
        if (at < 1 || at > size)
            return;
        buffer[at - 1] = quint8(value);
        written = true;
    };
    auto writeOp = [&](const OutputOp &op, double level) {
        // Written as a negation so that NaN is dropped along with negative levels; the byte in the
        // buffer then stays as it was.
        if (!(level >= 0.0))
            return;
        if (level > 1.0)
            level = 1.0;
        if (op.fine) {
            // Level 0.5 gives the word 32767, or 0x7FFF: 0xFF goes to this channel and 0x7F to its
            // partner.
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
        const double level = outputLevel(program, bv, masterDimmer, dimMin, dimMax);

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
            // The key holds the whole colour, so it has to be compared before the loop below takes
            // components out of w.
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
                // Taking the component out keeps the mix below from adding it to red, green and
                // blue again. White 0.6 at level 0.5 puts 0.3, byte 76, on the white channel, and
                // the mix then sees white as unset.
                wSet[c] = false;
                w[c] = 0.0f;
                writeOp(*op, v);
            }
            // Must follow the loop, as it mixes only what the white-type channels have left.
            if (program.needsMix && !kept)
                QKvlColor::mixComponentsToRgbF(w, wSet, mix[0], mix[1], mix[2]);
        } else {
            outputMix(program, bv.color, kept, mix);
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
                // With the axes swapped, the pan channel carries the tilt position together with
                // tilt's own range and inversion, since these flags choose the block after the
                // switch.
                pan = !swapped;
                tilt = swapped;
                break;
            case OutputOp::TiltType:
                tilt = !swapped;
                pan = swapped;
                break;
            case OutputOp::Dimmer:
                e = dimmerChannelLevel(entry, dimMin, dimMax);
                break;
            case OutputOp::Mix:
                e = mix[op->component] * level;
                break;
            case OutputOp::Subtractive:
                // A subtractive channel moves towards full as the beam dims: a preset level of 255
                // gives 0 at beam level 1, 0.75 at 0.25 and 1 at 0. Without a preset it stays at
                // full.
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
                    // The range is worked out in words, and the added 255 lets it end on the last
                    // word of dmxEnd. From 128 to 255 the start is 32768 and the span 32767, so
                    // value 1 reaches 65535.
                    const double s = p->dmxStart * 256.0;
                    const double v = isReversed(p) ? 1.0 - entry.value : double(entry.value);
                    const double span = (p->dmxEnd * 256.0 - s + 255.0) * v;
                    e = (s + qMax(0, int(span + LevelEpsilon))) / 65535.0;
                } else {
                    // The offset is cut to a whole step before it is applied, so both directions
                    // move by equal steps: from 10 to 20, value 0.25 is offset 2, giving 12, or 18
                    // when reversed.
                    const int m = int(entry.value * double(int(p->dmxEnd) - int(p->dmxStart)) + LevelEpsilon) & 0xFF;
                    e = isReversed(p) ? (int(p->dmxEnd) - m) / 255.0 : (int(p->dmxStart) + m) / 255.0;
                }
                break;
            }
            if (pan) {
                // A negative position counts as 0. Inversion comes after the range and so mirrors
                // the full travel: range 0.1 to 0.9 with pan 0.25 gives 0.3, inverted 0.7.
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
    // Only a universe that received a byte is marked; a fixture whose channels all fall outside it
    // leaves the flag alone.
    if (written)
        list.setChanged(universe - 1, true);
}

namespace {

// The byte of a level from 0 up as the general write makes it (held to 1,
// then truncateToByte: the sum lies above 0), without branches on the
// level: colour levels at and below full alternate unpredictably.
inline int levelToByte(double level)
{
#if defined(__SSE2__)
    // The level must not be negative, which the caller sees to. Holding it to 1 comes before
    // scaling; the second minimum removes the tolerance at the top, where 255.01 would otherwise
    // go into the conversion.
    __m128d x = _mm_min_sd(_mm_set_sd(level), _mm_set_sd(1.0));
    x = _mm_add_sd(_mm_mul_sd(x, _mm_set_sd(255.0)), _mm_set_sd(LevelEpsilon));
    return _mm_cvttsd_si32(_mm_min_sd(x, _mm_set_sd(255.0)));
#else
    return truncateToByte((level > 1.0 ? 1.0 : level) * 255.0 + LevelEpsilon);
#endif
}

} // namespace

// Tells whether a beam fits writeDmxMixPlanned, which knows neither white-type channels nor 16-bit
// pairs. ops is the start of the whole vector, as firstOp is added here.
bool CDmxFixtureData::writesMixAndDimmerOnly(const OutputBeam &program, const OutputOp *ops)
{
    // Both writers skip such a beam, so it does not stand in the way of the shorter one.
    if (!program.valid)
        return true;
    if (program.whiteOps != 0)
        return false;
    for (const OutputOp *op = ops + program.firstOp, *end = op + program.ops; op != end; ++op) {
        if ((op->kind != OutputOp::Mix && op->kind != OutputOp::Dimmer) || op->fine)
            return false;
    }
    return true;
}

// Every beam must have passed writesMixAndDimmerOnly, because any op that is not Mix is written
// here as a single-byte dimmer. A run carries the buffer lookup and the changed mark from one
// fixture to the next, so it must be used with one list only and while its buffers stay in place.
void CDmxFixtureData::writeDmxMixPlanned(UniverseBufferList &list, const OutputBeam *beamPrograms,
                                         const OutputOp *ops, int beamCount, bool masterDimmer,
                                         const BeamMix *mixes, OutputRun *run) const
{
    // writeDmxPlanned's steps for beams without white-type channels whose
    // channels are all red, green or blue of the mix or dimmers, single
    // bytes.
    int address = 0;
    int universe = 0;
    int size = 0;
    quint8 *buffer = nullptr;
    const CFixtureAddr *addr = fixture->getAddress();
    if (run && addr && addr->getAddress() != 0 && addr->getUniverse() == run->universe) {
        // The run's universe, looked up for a fixture before this one.
        address = addr->getAddress();
        universe = run->universe;
        size = run->size;
        buffer = run->buffer;
    } else {
        buffer = outputBuffer(list, address, universe, size);
        if (!buffer)
            return;
        // Reached only after a successful lookup, so a fixture without a usable address leaves the
        // run as it was for the next one. Fixtures on universes 1, 1, 2, 1 need three lookups, as
        // the run remembers just the latest universe.
        if (run) {
            run->buffer = buffer;
            run->universe = universe;
            run->size = size;
            run->marked = false;
        }
    }
    bool written = false;
    const double dimMin = fixture->getMinDimmer();
    const double dimMax = fixture->getMaxDimmer();
    const PresetValue *entries = channels.constData();
    const BeamValues *beamValues = beams.constData();
    for (int b = 0; b < beamCount; ++b) {
        const OutputBeam &program = beamPrograms[b];
        if (!program.valid)
            continue;
        const BeamValues &bv = beamValues[b];
        const double level = outputLevel(program, bv, masterDimmer, dimMin, dimMax);
        double mix[3] = {0.0, 0.0, 0.0};
        const BeamMix *kept = mixes && program.mixFromFade && mixes[b].valid ? mixes + b : nullptr;
        outputMix(program, bv.color, kept, mix);
        for (const OutputOp *op = ops + program.firstOp, *end = op + program.ops; op != end; ++op) {
            double v;
            if (op->kind == OutputOp::Mix) {
                v = mix[op->component] * level;
            } else {
                v = dimmerChannelLevel(op->hasEntry ? entries[op->index] : PresetValue(), dimMin, dimMax);
            }
            // levelToByte takes levels from 0 up only, so negative ones and NaN have to be dropped
            // before it.
            if (!(v >= 0.0))
                continue;
            const int at = address + op->index;
            if (at < 1 || at > size)
                continue;
            buffer[at - 1] = quint8(levelToByte(v));
            written = true;
        }
    }
    if (!written)
        return;
    if (!run) {
        list.setChanged(universe - 1, true);
    } else if (!run->marked) {
        // One mark serves all fixtures of the run, which holds as long as the list's flag is not
        // cleared while the run is in use. A fixture that wrote nothing has returned above,
        // leaving the mark to a later one.
        list.setChanged(universe - 1, true);
        run->marked = true;
    }
}
