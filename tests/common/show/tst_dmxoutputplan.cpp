/*
 * Checks that a laid-out output plan gives the same fixture records and the same DMX and pixel
 * bytes as the plain map functions, or as a plan laid out afresh. A named case fills fixtures and
 * their live, scene and target maps; the maps are then copied, and the two sets go down different
 * paths over the very same fixtures. Order counts within a path: a plan is built before it clears,
 * merges or writes, and once a fixture's mode has changed it is built again before its bytes are
 * compared. The last two tests leave the plan and check the colour type it writes from.
 */
#include "DataTestSupport.h"

#include "CChannel.h"
#include "CDmxOutputPlan.h"
#include "CShow.h"
#include "UniverseBufferList.h"

#include <QtTest>

#include <algorithm>
#include <vector>

using namespace DataTest;

namespace {

// A patch of several fixtures with their live, scene and target data; two
// copies of the maps let the staged map functions and the plan run side by
// side from the same start.
struct PlanCase
{
    // Owns the fixtures that the maps use as keys. The destructor's body runs before members are
    // destroyed, so the records below are deleted while their fixtures still exist.
    std::vector<Rig> rigs;
    CFixtureDataMap live;
    CFixtureDataMap scene;
    CFixtureDataMap target;

    // Has to be spelled out, because declaring the move constructor takes the implicit default
    // constructor away. It takes copying away as well, which matters here: two cases with the same
    // record pointers would both delete them.
    PlanCase() = default;
    PlanCase(PlanCase &&) = default;
    ~PlanCase()
    {
        CDmxFixtureData::deleteMap(live);
        CDmxFixtureData::deleteMap(scene);
        CDmxFixtureData::deleteMap(target);
    }

    // The pointer returned stays good while further rigs are added, since a growing vector moves
    // the Rig but not the fixture its smart pointer owns. A reference to the Rig itself would not
    // survive the next add.
    CFixture *add(Rig r)
    {
        rigs.push_back(std::move(r));
        return rigs.back().fixture.get();
    }
    // Enters a record on the first call for a fixture and gives the same one back after that, so a
    // bare call such as c.in(c.live, f) is enough to put blank data in a map.
    CDmxFixtureData *in(CFixtureDataMap &map, CFixture *f) { return CDmxFixtureData::getMapEntry(map, f); }
};

// White is left unset unless the caller passes 0 or more. Unset and 0.0 are different states of
// the colour, so the default has to be a negative number rather than zero.
QKvlColor planTestColor(float r, float g, float b, float white = -1.0f)
{
    QKvlColor c(r, g, b, 1.0f);
    if (white >= 0.0f)
        c.setComponent(QKvlColor::White, white);
    return c;
}

// Gives five channels: a pan pair at 0 and 1, a tilt pair at 2 and 3 and a dimmer at 4. Callers
// place such fixtures at least five addresses apart.
std::unique_ptr<CFXLFixture> planTestPanTilt16()
{
    // The second pair comes after two other channels, so its two halves are tied together again
    // below with their places in the joined list.
    QList<CFXLChannel *> channels = sixteenBitPair(1, 63);
    channels += sixteenBitPair(2, 64);
    // The tilt pair sits at 2 and 3.
    pair(channels[2], 2, channels[3], 3);
    channels << channel(7, {preset(4, 0, 255, true)});
    return profile(channels);
}

// Four pixels of red, green and blue.
std::unique_ptr<CFXLFixture> planTestPixels()
{
    // Twelve channels, three to a beam: pixel 0 has places 0 to 2, pixel 3 has places 9 to 11. The
    // list holding i ties a channel to that one beam, and the 4 passed to profile is the number of
    // beams.
    QList<CFXLChannel *> channels;
    for (int i = 0; i < 4; ++i) {
        channels << channel(25, {preset(65, 0, 255)}, {i}) << channel(26, {preset(66, 0, 255)}, {i})
                 << channel(27, {preset(67, 0, 255)}, {i});
    }
    return profile(channels, 4);
}

// Adds the fixtures and records of one named case to c. It does not clear c first, so two cases
// can be put into one PlanCase if their addresses keep apart. A name that matches no branch adds
// nothing and reports nothing, which is why callers check that rigs came out.
void planTestFill(PlanCase &c, const QString &name)
{
    if (name == QLatin1String("rgb pars, one with a dimmer range")) {
        // Four pars of three channels at addresses 1, 4, 7 and 10. The universe is 1 + i / 2, so
        // the first two are in universe 1 and the others in universe 2; the dimmer range belongs
        // to the second par only.
        for (int i = 0; i < 4; ++i) {
            CFixture *f = c.add(rig(rgbProfile(), 1 + 3 * i, 1 + i / 2));
            if (i == 1)
                f->setDimmerRange(0.2f, 0.8f);
            c.in(c.live, f);
            // The -1 stands where other cases give a beam number: the value is meant for the
            // fixture as a whole and not for a single beam.
            c.in(c.scene, f)->setColor(planTestColor(1.0f, 0.2f, 0.1f * i), -1);
            c.in(c.scene, f)->setIntensity(0.3f, -1);
            // The target has a white part that the scene lacks and that these pars have no channel
            // for, so the fade also has to deal with a component set on one side only.
            c.in(c.target, f)->setColor(planTestColor(0.1f, 0.9f, 0.5f, 0.4f), -1);
            c.in(c.target, f)->setIntensity(1.0f, -1);
        }
    } else if (name == QLatin1String("pars sharing addresses")) {
        // Two fixtures at each address, alike but for their colours: the
        // later one's bytes are the ones sent.
        for (int i = 0; i < 6; ++i) {
            // Whole-number division pairs the fixtures: i = 0 and 1 get address 1, 2 and 3 get
            // address 4, 4 and 5 get address 7. Since the colours within a pair differ, writing a
            // pair in the wrong order changes the bytes.
            CFixture *f = c.add(rig(rgbProfile(), 1 + 3 * (i / 2)));
            c.in(c.live, f);
            c.in(c.scene, f)->setColor(planTestColor(0.1f + 0.15f * i, 0.9f - 0.1f * i, 0.05f * i), -1);
            c.in(c.scene, f)->setIntensity(0.4f + 0.1f * i, -1);
        }
    } else if (name == QLatin1String("pars sharing addresses, most only in the scene")) {
        // As above, the live data entered by the first merge (the live
        // map grows, its walk may change order).
        for (int i = 0; i < 24; ++i) {
            // Twelve pairs at addresses 1 to 34, with live data for the first fixture alone. The
            // formulas below run out of the 0 to 1 range on purpose of nothing but their index:
            // red is already 1.15 at i = 7, so both paths also have to agree on such levels.
            CFixture *f = c.add(rig(rgbProfile(), 1 + 3 * (i / 2)));
            if (i == 0)
                c.in(c.live, f);
            c.in(c.scene, f)->setColor(planTestColor(0.1f + 0.15f * i, 0.9f - 0.1f * i, 0.05f * i), -1);
            c.in(c.scene, f)->setIntensity(0.4f + 0.1f * i, -1);
        }
    } else if (name == QLatin1String("inverted and swapped pan and tilt")) {
        // Three different settings: i = 0 inverts pan only, i = 1 swaps pan and tilt without
        // inverting, i = 2 inverts both and swaps. The last shows whether swapping and inverting
        // are applied in the same order by both paths.
        for (int i = 0; i < 3; ++i) {
            CFixture *f = c.add(rig(profile({channel(1, {preset(63, 0, 255)}), channel(2, {preset(64, 0, 255)})}),
                                    20 + 2 * i));
            f->setInvertPan(i != 1);
            f->setInvertTilt(i == 2);
            f->setSwapPanTilt(i >= 1);
            c.in(c.live, f);
            c.in(c.scene, f)->setBeamPosition(QPointF(0.1 * i, 0.9), -1);
            c.in(c.target, f)->setBeamPosition(QPointF(0.7, 0.2 + 0.1 * i), -1);
        }
    } else if (name == QLatin1String("16-bit pan and tilt with ranges")) {
        // Five channels each at 100 and 105 in universe 2. The tilt range ends at 0.9 for the
        // first fixture and at 0.7 for the second, while pan and dimmer ranges are alike.
        for (int i = 0; i < 2; ++i) {
            CFixture *f = c.add(rig(planTestPanTilt16(), 100 + 5 * i, 2));
            f->setPanRange(0.25f, 0.75f);
            f->setTiltRange(0.1f, 0.9f - 0.2f * i);
            f->setDimmerRange(0.0f, 0.5f);
            c.in(c.live, f);
            c.in(c.scene, f)->setBeamPosition(QPointF(0.33, 0.66), -1);
            c.in(c.scene, f)->setIntensity(0.25f, -1);
            c.in(c.target, f)->setBeamPosition(QPointF(0.9, 0.05), -1);
            c.in(c.target, f)->setIntensity(0.75f, -1);
        }
    } else if (name == QLatin1String("channels driving several beams")) {
        // The dimmer and the first colour channel name no beam, so in this two-beam profile they
        // serve both; the two channels after them belong to beam 0 and beam 1.
        CFXLChannel *master = channel(7, {preset(4, 0, 255, true)});
        CFXLChannel *shared = channel(25, {preset(65, 0, 255)});
        CFixture *f = c.add(rig(profile({master, shared, channel(26, {preset(66, 0, 255)}, {0}),
                                         channel(26, {preset(66, 0, 255)}, {1})},
                                        2),
                                7));
        f->setDimmerRange(0.5f, 1.0f);
        c.in(c.live, f);
        c.in(c.scene, f)->setColor(planTestColor(1.0f, 0.0f, 0.0f), -1);
        c.in(c.scene, f)->setIntensity(0.5f, -1);
        // The beams ask the shared channel for different levels, 0.0 from beam 0 and 0.5 from beam
        // 1. Only one byte can be sent, so the plan has to settle on the same one as the map
        // functions.
        c.in(c.target, f)->setColor(planTestColor(0.0f, 1.0f, 0.5f), 0);
        c.in(c.target, f)->setColor(planTestColor(0.5f, 0.5f, 1.0f), 1);
        c.in(c.target, f)->setIntensity(1.0f, -1);
    } else if (name == QLatin1String("pixel fixtures")) {
        for (int i = 0; i < 2; ++i) {
            // Twelve channels each, so the two fixtures fill addresses 1 to 12 and 13 to 24 of
            // universe 3 without a gap.
            CFixture *f = c.add(ledRig(planTestPixels(), 1 + 12 * i, 3));
            c.in(c.live, f);
            for (int p = 0; p < 4; ++p) {
                // Gives each pixel a colour of its own, so that data written to the wrong beam
                // shows. Pixel 3, for example, goes from 0.75, 0.5, 0.25 to 1.0, 0.3, 0.0.
                c.in(c.scene, f)->setColor(planTestColor(0.25f * p, 0.5f, 1.0f - 0.25f * p), p);
                c.in(c.target, f)->setColor(planTestColor(1.0f, 0.1f * p, 0.0f), p);
            }
        }
    } else if (name == QLatin1String("wheels, slots and channels that do not fade")) {
        for (int i = 0; i < 2; ++i) {
            CFixture *f = c.add(rig(profile({channel(11, {preset(7, 10, 19), preset(7, 20, 29), preset(8, 30, 255)}),
                                             channel(11, {reversed(preset(7, 10, 19))}),
                                             channel(12, {preset(9, 0, 255)}), channel(7, {preset(4, 0, 255, true)}),
                                             channel(28), channel(29, {preset(70, 0, 255)})}),
                                    300 + 8 * i));
            // The first fixture fades its even channels and the second its odd ones, so a given
            // channel is tried both fading and not fading within one case.
            for (int k = 0; k < f->getNumberOfChannels(); ++k)
                f->getChannel(k)->setFade(k % 2 == i);
            c.in(c.live, f);
            CDmxFixtureData *s = c.in(c.scene, f);
            // The scene picks the first preset of channel 0 and the target below picks the third,
            // so the fade has to go from one preset to another on a single channel. Channel 2 is
            // set on both sides, channel 5 only in the scene and channel 1 only in the target.
            s->setPresetValue(c.rigs.back().preset(0, 0), 0.5f);
            s->setPresetValue(c.rigs.back().preset(2), 0.2f);
            s->setPresetValue(c.rigs.back().preset(5), 0.7f);
            s->setIntensity(0.4f, -1);
            CDmxFixtureData *t = c.in(c.target, f);
            t->setPresetValue(c.rigs.back().preset(0, 2), 0.25f);
            t->setPresetValue(c.rigs.back().preset(1), 0.5f);
            t->setPresetValue(c.rigs.back().preset(2), 0.9f);
            t->setIntensity(1.0f, -1);
        }
    } else if (name == QLatin1String("white and amber channels, white preset without a white channel")) {
        // Red, green, blue, white and amber channels: the fade's colour
        // presets and the output's channels take the same components.
        CFixture *rgbwa = c.add(rig(profile({channel(25, {preset(65, 0, 255)}), channel(26, {preset(66, 0, 255)}),
                                             channel(27, {preset(67, 0, 255)}), channel(31, {preset(78, 0, 255)}),
                                             channel(45, {preset(81, 0, 255)})}),
                                    60));
        // A white preset on a channel of another type: the fade takes the
        // white component, the output mixes it in.
        CFixture *odd = c.add(rig(profile({channel(25, {preset(65, 0, 255)}), channel(26, {preset(66, 0, 255)}),
                                           channel(27, {preset(67, 0, 255)}), channel(40, {preset(78, 0, 255)})}),
                                  70));
        // Both fixtures get the same colours, so only their channels differ. Ultraviolet is set at
        // the start alone, amber and warm white at the end alone; a fade between them has to cope
        // with parts missing on either side.
        for (CFixture *f : {rgbwa, odd}) {
            c.in(c.live, f);
            QKvlColor from = planTestColor(0.9f, 0.1f, 0.3f, 0.2f);
            from.setComponent(QKvlColor::UltraViolet, 0.4f);
            c.in(c.scene, f)->setColor(from, -1);
            c.in(c.scene, f)->setIntensity(0.5f, -1);
            QKvlColor to = planTestColor(0.2f, 0.7f, 0.6f, 0.8f);
            to.setComponent(QKvlColor::Amber, 0.55f);
            to.setComponent(QKvlColor::WarmWhite, 0.3f);
            c.in(c.target, f)->setColor(to, -1);
            c.in(c.target, f)->setIntensity(1.0f, -1);
        }
    } else if (name == QLatin1String("shared colour channel over extra emitters")) {
        // The red channel drives both beams, so the fade sets it channel by
        // channel after the beams were mixed.
        CFixture *f = c.add(rig(profile({channel(25, {preset(65, 0, 255)}), channel(26, {preset(66, 0, 255)}, {0}),
                                         channel(27, {preset(67, 0, 255)}, {0}), channel(26, {preset(66, 0, 255)}, {1}),
                                         channel(27, {preset(67, 0, 255)}, {1})},
                                        2),
                                200, 2));
        c.in(c.live, f);
        c.in(c.scene, f)->setColor(planTestColor(0.3f, 0.6f, 0.9f, 0.5f), -1);
        c.in(c.scene, f)->setIntensity(0.4f, -1);
        // Beam 0 wants full red and beam 1 none, and they share the one red channel. White is set
        // in both colours although the profile has no channel for it.
        c.in(c.target, f)->setColor(planTestColor(1.0f, 0.25f, 0.0f, 0.7f), 0);
        c.in(c.target, f)->setColor(planTestColor(0.0f, 0.5f, 1.0f, 0.1f), 1);
        c.in(c.target, f)->setIntensity(1.0f, -1);
    } else if (name == QLatin1String("colour wheel picked from the colour")) {
        for (int i = 0; i < 2; ++i) {
            // The scene colour lies at or near the red slot and the target near the blue one, so
            // the slot chosen has to change during the fade. Most of these colours match no slot
            // exactly: the target has 0.1 green beside full blue.
            CFixture *f = c.add(rig(profile({channel(7, {preset(4, 0, 255, true)}),
                                             channel(10, {colored(preset(1, 0, 9), Qt::white),
                                                          colored(preset(1, 10, 19), Qt::red),
                                                          colored(preset(1, 20, 29), Qt::blue)})}),
                                    400 + 4 * i));
            c.in(c.live, f);
            c.in(c.scene, f)->setColor(planTestColor(1.0f, 0.0f, 0.1f * i), -1);
            c.in(c.scene, f)->setIntensity(0.2f, -1);
            c.in(c.target, f)->setColor(planTestColor(0.0f, 0.1f, 1.0f), -1);
            c.in(c.target, f)->setIntensity(0.9f, -1);
        }
    } else if (name == QLatin1String("one profile, fixtures fading different channels")) {
        // Fixtures of one profile share what the plan resolves for their
        // beams, but each keeps its own channel settings; a fixture of
        // another profile sits between them. The fixtures go before the
        // profile's own rig, which is destroyed last.
        Rig owner = rig(rgbProfile(), 500, 4);
        c.add(rig(planTestPanTilt16(), 505, 4));
        for (int i = 0; i < 4; ++i) {
            // Gets a fixture but no profile of its own. An edit that goes through a rig's fxl,
            // such as a change of mode, therefore needs another case.
            Rig sharing;
            auto *f = new CDmxFixture(owner.fxl.get());
            const CDmxAddr a{quint16(510 + 3 * i), quint8(4)};
            f->setAddress(&a);
            sharing.fixture.reset(f);
            c.add(std::move(sharing));
        }
        // Added last, yet first by address: 500 comes before the other profile at 505 and the four
        // fixtures at 510, 513, 516 and 519. Patch order and address order thus differ in this
        // case.
        CFixture *last = c.add(std::move(owner));
        for (size_t r = 0; r < c.rigs.size(); ++r) {
            CFixture *f = c.rigs[r].fixture.get();
            // Shifts the channels that do not fade from rig to rig. Rig 0 holds back channels 0
            // and 3, rig 1 channel 2, rig 2 channel 1 and rig 3 channel 0, so settings kept per
            // profile and not per fixture would give wrong bytes.
            for (int k = 0; k < f->getNumberOfChannels(); ++k)
                f->getChannel(k)->setFade((k + int(r)) % 3 != 0);
            c.in(c.live, f);
            c.in(c.scene, f)->setColor(planTestColor(0.9f, 0.3f, 0.1f * float(r)), -1);
            c.in(c.scene, f)->setBeamPosition(QPointF(0.2, 0.4), -1);
            c.in(c.target, f)->setColor(planTestColor(0.1f * float(r), 0.8f, 0.6f), -1);
            c.in(c.target, f)->setBeamPosition(QPointF(0.6, 0.1), -1);
            c.in(c.target, f)->setIntensity(f == last ? 0.5f : 1.0f, -1);
        }
    } else if (name == QLatin1String("rgb pars in two modes")) {
        // The second mode puts a dimmer in front of red, green and blue.
        for (int i = 0; i < 4; ++i) {
            // Called once for each mode, so that the two modes are given channel objects from
            // separate calls and do not share pointers.
            auto rgb = [] {
                return QList<CFXLChannel *>{channel(25, {preset(65, 0, 255)}), channel(26, {preset(66, 0, 255)}),
                                            channel(27, {preset(67, 0, 255)})};
            };
            // The pars stand four addresses apart although the first mode takes three, which
            // leaves room for the dimmer: after a change of mode, a par at 5 covers 5 to 8 and
            // still does not reach the next one at 9.
            CFixture *f =
                c.add(rig(profileModes({rgb(), QList<CFXLChannel *>{channel(7, {preset(4, 0, 255, true)})} + rgb()}),
                          1 + 4 * i));
            c.in(c.live, f);
            c.in(c.scene, f)->setColor(planTestColor(0.9f, 0.3f, 0.2f * i), -1);
            c.in(c.scene, f)->setIntensity(0.7f, -1);
        }
    } else if (name == QLatin1String("rgb pars with odd colours and addresses")) {
        // Colours past the range, partly set, by temperature, intensity
        // alone, with emitters the par lacks, or none; pars at the end of
        // the universe (the last one's blue falls past it) and one
        // unpatched.
        QKvlColor greenOnly;
        greenOnly.setComponent(QKvlColor::Green, 0.4f);
        QKvlColor intensityOnly;
        intensityOnly.setComponent(QKvlColor::Intensity, 0.5f);
        QKvlColor extra = planTestColor(0.2f, 0.3f, 0.4f, 0.6f);
        extra.setComponent(QKvlColor::Amber, 0.5f);
        // Goes by index with the addresses below. The empty colour at index 5 is the one that the
        // isValid test in the loop is there for; that par gets an intensity but no colour.
        const QKvlColor colours[] = {QKvlColor(1.7f, -0.2f, 0.5f, 1.0f), greenOnly, QKvlColor(3200), intensityOnly,
                                     extra, QKvlColor(), planTestColor(0.9f, 0.5f, 0.1f),
                                     planTestColor(0.3f, 0.6f, 0.9f), planTestColor(1.0f, 1.0f, 1.0f)};
        const int addresses[] = {1, 4, 7, 10, 13, 16, 508, 511, 0};
        // The intensity follows i % 3: pars 0, 3 and 6 get 1.0, pars 2, 5 and 8 get 0.35, and pars
        // 1, 4 and 7 get none. Setting and not setting it are both tried with several kinds of
        // colour.
        for (int i = 0; i < 9; ++i) {
            CFixture *f = c.add(rig(rgbProfile(), addresses[i], 2));
            if (i == 2)
                f->setDimmerRange(0.1f, 0.7f);
            c.in(c.live, f);
            CDmxFixtureData *s = c.in(c.scene, f);
            if (colours[i].isValid())
                s->setColor(colours[i], -1);
            if (i % 3 != 1)
                s->setIntensity(i % 3 == 0 ? 1.0f : 0.35f, -1);
        }
    } else if (name == QLatin1String("dimmer and rgb washes, one with a 16-bit dimmer")) {
        // Dimmer channels of a partial range, within a fixture's dimmer
        // range, at the preset's default and unset; a wash whose dimmer has
        // a fine byte beside them.
        auto wash = [](CFXLPreset *dimmer) {
            return profile({channel(7, {dimmer}), channel(25, {preset(65, 0, 255)}), channel(26, {preset(66, 0, 255)}),
                            channel(27, {preset(67, 0, 255)})});
        };
        for (int i = 0; i < 4; ++i) {
            // One special dimmer per wash: i = 1 has a preset over 10 to 200 only, i = 2 a fixture
            // dimmer range, i = 3 no intensity at all, and i = 0 has its dimmer preset set to -1
            // further down.
            CFixture *f = c.add(rig(wash(preset(4, i == 1 ? 10 : 0, i == 1 ? 200 : 255, true, 77)), 1 + 4 * i, 4));
            if (i == 2)
                f->setDimmerRange(0.25f, 0.75f);
            c.in(c.live, f);
            CDmxFixtureData *s = c.in(c.scene, f);
            s->setColor(planTestColor(0.7f, 0.2f * i, 0.9f, i == 3 ? 0.4f : -1.0f), -1);
            if (i != 3)
                s->setIntensity(0.3f + 0.2f * i, -1);
            if (i == 0)
                s->setPresetValue(c.rigs.back().preset(0), -1.0f);
        }
        QList<CFXLChannel *> fineDimmer = sixteenBitPair(7, 4);
        fineDimmer << channel(25, {preset(65, 0, 255)}) << channel(26, {preset(66, 0, 255)})
                   << channel(27, {preset(67, 0, 255)});
        // Five channels from address 20 on, clear of the four washes, which end at 16.
        CFixture *fine = c.add(rig(profile(fineDimmer), 20, 4));
        c.in(c.live, fine);
        c.in(c.scene, fine)->setColor(planTestColor(0.4f, 0.5f, 0.6f), -1);
        c.in(c.scene, fine)->setIntensity(0.55f, -1);
    } else if (name == QLatin1String("16-bit red and a white channel beside rgb pars")) {
        QList<CFXLChannel *> fineRed = sixteenBitPair(25, 65);
        fineRed << channel(26, {preset(66, 0, 255)}) << channel(27, {preset(67, 0, 255)});
        // The three fixtures follow one another without a gap: four channels from 1, three from 5,
        // four from 8. A write that is one byte too long would hit its neighbour.
        CFixture *fine = c.add(rig(profile(fineRed), 1, 3));
        CFixture *plain = c.add(rig(rgbProfile(), 5, 3));
        CFixture *rgbw = c.add(rig(profile({channel(25, {preset(65, 0, 255)}), channel(26, {preset(66, 0, 255)}),
                                            channel(27, {preset(67, 0, 255)}), channel(31, {preset(78, 0, 255)})}),
                                   8, 3));
        int n = 0;
        // The counter makes the levels differ: green is 0.45, 0.35 and 0.25, intensity 0.9, 0.7
        // and 0.5. The plain par in the middle gets no white.
        for (CFixture *f : {fine, plain, rgbw}) {
            c.in(c.live, f);
            c.in(c.scene, f)->setColor(planTestColor(0.8f, 0.45f - 0.1f * n, 0.2f, n == 1 ? -1.0f : 0.3f), -1);
            c.in(c.scene, f)->setIntensity(0.9f - 0.2f * n, -1);
            ++n;
        }
    } else if (name == QLatin1String("fixtures missing from the live data or the scene")) {
        // Three fixtures with data in one map each, at 40, 43 and 46, and an unpatched one with
        // data in all three maps. A test that passes no target to the plan does not see the first
        // of them unless the target was merged into the live data before.
        CFixture *onlyTarget = c.add(rig(rgbProfile(), 40));
        c.in(c.target, onlyTarget)->setColor(planTestColor(0.5f, 0.25f, 1.0f), -1);
        c.in(c.target, onlyTarget)->setIntensity(1.0f, -1);
        CFixture *onlyScene = c.add(rig(rgbProfile(), 43));
        c.in(c.scene, onlyScene)->setColor(planTestColor(1.0f, 1.0f, 0.0f), -1);
        c.in(c.scene, onlyScene)->setIntensity(0.6f, -1);
        CFixture *onlyLive = c.add(rig(rgbProfile(), 46));
        c.in(c.live, onlyLive)->setColor(planTestColor(1.0f, 0.0f, 1.0f), -1);
        CFixture *unpatched = c.add(rig(rgbProfile(), 0));
        c.in(c.live, unpatched);
        c.in(c.scene, unpatched)->setColor(planTestColor(1.0f, 1.0f, 1.0f), -1);
        c.in(c.target, unpatched)->setIntensity(1.0f, -1);
    }
}

// A failed check returns from this helper only, not from the test that called it. Callers with
// more work to do have to ask QTest::currentTestFailed.
void planTestCompareData(const CDmxFixtureData *a, const CDmxFixtureData *b)
{
    QVERIFY(a && b);
    QCOMPARE(a->getPresetValues(), b->getPresetValues());
    QCOMPARE(a->getNumberOfBeams(), b->getNumberOfBeams());
    // The number of beams was compared first, so j is also a valid index for the second record.
    for (int j = 0; j < a->getNumberOfBeams(); ++j) {
        const CDmxFixtureData::BeamValues va = a->getBeamValues().at(j);
        const CDmxFixtureData::BeamValues vb = b->getBeamValues().at(j);
        QCOMPARE(va.color, vb.color);
        QCOMPARE(va.dimmer, vb.dimmer);
        QCOMPARE(va.pan, vb.pan);
        QCOMPARE(va.tilt, vb.tilt);
        QCOMPARE(va.iris, vb.iris);
        QCOMPARE(va.shutter, vb.shutter);
    }
}

// Equal sizes, and each key of the first map found in the second, together prove that both hold
// the same fixtures. The order of the entries is not compared.
void planTestCompareMaps(const CFixtureDataMap &a, const CFixtureDataMap &b)
{
    QCOMPARE(a.size(), b.size());
    for (auto it = a.constBegin(); it != a.constEnd(); ++it) {
        QVERIFY(b.contains(it.key()));
        planTestCompareData(it.value(), b.value(it.key()));
        // Leaves at the first record that differs, so that one fault does not produce a failure
        // for each fixture after it.
        if (QTest::currentTestFailed())
            return;
    }
}

// Two copies of a case's live and scene maps, each with a plan built over
// it: one to run through the separate passes, one through the joined walk.
struct PlanTwins
{
    // The order of the members matters. The guards are made over maps that already exist, and
    // destruction runs backwards: the plans go first, then the guards, then the maps.
    CFixtureDataMap liveA;
    CFixtureDataMap sceneA;
    CFixtureDataMap liveB;
    CFixtureDataMap sceneB;
    MapGuard guards[4] = {MapGuard(liveA), MapGuard(sceneA), MapGuard(liveB), MapGuard(sceneB)};
    CDmxOutputPlan passes;
    CDmxOutputPlan walk;

    // A copy would hold the same record pointers as the original, and guards for both would then
    // stand over the same records.
    PlanTwins(const PlanTwins &) = delete;
    PlanTwins &operator=(const PlanTwins &) = delete;
    explicit PlanTwins(const PlanCase &c)
        : liveA(CDmxFixtureData::copyMap(c.live)), sceneA(CDmxFixtureData::copyMap(c.scene)),
          liveB(CDmxFixtureData::copyMap(c.live)), sceneB(CDmxFixtureData::copyMap(c.scene))
    {
        // Both plans are laid out here, before the test touches anything. A test that changes a
        // fixture after making the twins therefore meets plans that are out of date, which the
        // mode change rows rely on.
        passes.build(liveA, &sceneA);
        walk.build(liveB, &sceneB);
    }
};


// A case's live, scene and target maps, copied.
struct PlanMaps
{
    // Has no plans, unlike the twins above, because the tests that use it lay out several in turn.
    // They declare those plans after the maps, so the plans are gone before the records are.
    CFixtureDataMap live;
    CFixtureDataMap scene;
    CFixtureDataMap target;
    MapGuard guards[3] = {MapGuard(live), MapGuard(scene), MapGuard(target)};

    PlanMaps(const PlanMaps &) = delete;
    PlanMaps &operator=(const PlanMaps &) = delete;
    explicit PlanMaps(const PlanCase &c)
        : live(CDmxFixtureData::copyMap(c.live)), scene(CDmxFixtureData::copyMap(c.scene)),
          target(CDmxFixtureData::copyMap(c.target))
    {
    }
    // Takes the fixture's records out of the three maps and deletes them. A map without such a
    // record gives a null pointer, which delete accepts. The fixture itself stays in the case's
    // rigs.
    void forget(CFixture *fixture)
    {
        for (CFixtureDataMap *map : {&live, &scene, &target})
            delete map->take(fixture);
    }
};

// An edit between two ticks, made on the fixtures (once) and on two copies
// of the maps alike.
void planTestEdit(PlanCase &c, const QString &edit, PlanMaps &a, PlanMaps &b)
{
    // Enters a fixture in both sets of maps with the same values: blank live data, an intensity in
    // the scene, and a colour and full intensity in the target. Both sets have to be treated
    // alike, or the later comparison would show the edit and not the plan.
    auto enter = [&](CFixture *f, float level) {
        for (PlanMaps *m : {&a, &b}) {
            CDmxFixtureData::getMapEntry(m->live, f);
            CDmxFixtureData::getMapEntry(m->scene, f)->setIntensity(level, -1);
            CDmxFixtureData::getMapEntry(m->target, f)->setColor(planTestColor(level, 0.5f, 1.0f - level), -1);
            CDmxFixtureData::getMapEntry(m->target, f)->setIntensity(1.0f, -1);
        }
    };
    // The checks in these branches end only this function, as does the failure for a name that is
    // not known, so callers ask whether the test has failed before they go on.
    if (edit == QLatin1String("a fixture patched")) {
        enter(c.add(rig(rgbProfile(), 40)), 0.3f);
    } else if (edit == QLatin1String("many fixtures patched, last address first")) {
        // More records than the plan had room for.
        for (int i = 39; i >= 0; --i)
            enter(c.add(rig(rgbProfile(), 1 + 3 * i, 3)), 0.02f * float(i));
    } else if (edit == QLatin1String("a fixture deleted")) {
        // Only the records go; the fixture object lives on in the rigs. A plan can thus still be
        // given a fixture that no map has data for.
        for (PlanMaps *m : {&a, &b})
            m->forget(c.rigs[1].fixture.get());
    } else if (edit == QLatin1String("all fixtures but one deleted")) {
        // Starts at 1, so the first rig keeps its records and the plan shrinks to one fixture.
        for (size_t i = 1; i < c.rigs.size(); ++i) {
            for (PlanMaps *m : {&a, &b})
                m->forget(c.rigs[i].fixture.get());
        }
    } else if (edit == QLatin1String("a fixture changed mode")) {
        // Two steps are needed: the profile takes the new mode, then the fixture is rebuilt from
        // it. The records in the maps are left as they were, so they still have the old number of
        // channels when the plan meets them.
        QVERIFY(c.rigs[1].fxl->setMode(1));
        c.rigs[1].dmx()->rebuildFromProfile();
    } else if (edit == QLatin1String("a fixture moved ahead of the others")) {
        // Address 2 in universe 1 comes after fixtures at address 1 and before those at 4. A par
        // moved there covers 2 to 4 and overlaps both neighbours, so the order of writing decides
        // which bytes are sent.
        const CDmxAddr first{quint16(2), quint8(1)};
        c.rigs.back().fixture->setAddress(&first);
    } else if (edit == QLatin1String("nothing")) {
    } else if (edit == QLatin1String("every fixture moved onto one address")) {
        // With one address for all, the address no longer orders the fixtures, and the plan has to
        // break the ties in the same way however it was laid out.
        const CDmxAddr one{quint16(1), quint8(1)};
        for (const Rig &r : c.rigs)
            r.fixture->setAddress(&one);
    } else if (edit == QLatin1String("a scene started")) {
        // The scene's records go; its tick enters them again.
        for (PlanMaps *m : {&a, &b})
            CDmxFixtureData::deleteMap(m->scene);
    } else {
        QFAIL(qPrintable(QStringLiteral("no edit %1").arg(edit)));
    }
}

// Compares the number of universes, then the bytes and the changed flag of each. The expected
// buffers come first; swapping the arguments would turn the failure message round.
void planTestCompareBytes(const UniverseBufferList &expected, const UniverseBufferList &got, const QString &what)
{
    QCOMPARE(got.count(), expected.count());
    for (int u = 0; u < expected.count(); ++u) {
        // The length is given because zero is an ordinary channel value; without it the array
        // would end at the first zero.
        const QByteArray a(reinterpret_cast<const char *>(expected.buffer(u)), expected.getChannels());
        const QByteArray b(reinterpret_cast<const char *>(got.buffer(u)), got.getChannels());
        // The message shows the first 24 bytes only. If the buffers differ further on, it prints
        // two equal rows, and the bytes after them have to be looked at.
        QVERIFY2(a == b, qPrintable(QStringLiteral("%1, universe %2: %3 instead of %4")
                                        .arg(what)
                                        .arg(u + 1)
                                        .arg(QString::fromLatin1(b.left(24).toHex(' ')))
                                        .arg(QString::fromLatin1(a.left(24).toHex(' ')))));
        // The flag is checked apart from the bytes, since a universe can hold the right values and
        // still be marked wrongly.
        QCOMPARE(got.isChanged(u), expected.isChanged(u));
    }
}

// True when some channel of some universe is not at zero.
bool planTestLit(const UniverseBufferList &buffers)
{
    // Used as a guard beside the comparisons: two paths that both write nothing agree with each
    // other, and a test of them would prove nothing.
    for (int u = 0; u < buffers.count(); ++u)
        if (std::any_of(buffers.buffer(u), buffers.buffer(u) + buffers.getChannels(), [](quint8 v) { return v != 0; }))
            return true;
    return false;
}

// A trusted pass open for the scope, as the engine tick opens one.
struct PlanTrustedPass
{
    // The pass is opened by a static call, so it is not tied to one record or map. Ending it in
    // the destructor matters because a failed check returns from the test at once and would
    // otherwise leave it open for the tests after it.
    PlanTrustedPass() { CDmxFixtureData::beginTrustedPass(); }
    ~PlanTrustedPass() { CDmxFixtureData::endTrustedPass(); }
    // A copy would end the same pass a second time.
    Q_DISABLE_COPY(PlanTrustedPass)
};
} // namespace

// The output plan's fused tick against the map functions run stage by stage.
class TestDmxOutputPlan : public QObject
{
    Q_OBJECT

private:
    // Kept as a member because the value set in init has to be put back in cleanup, which is a
    // separate call.
    MaxUniverseSetting maxUniverse;

private slots:
    // Qt Test calls init before each row of a test and cleanup after it, also when the row failed,
    // so no row inherits the setting. The cases use universes 1 to 4, well within the 8 set here.
    void init() { maxUniverse.set(8); }
    void cleanup() { maxUniverse.restore(); }

    // Makes 22 rows, eleven cases with keep on and off. The names have to match the strings in
    // planTestFill letter for letter.
    void tickMatchesStagedMaps_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("keep");
        const QStringList names{QStringLiteral("rgb pars, one with a dimmer range"),
                                QStringLiteral("inverted and swapped pan and tilt"),
                                QStringLiteral("16-bit pan and tilt with ranges"),
                                QStringLiteral("channels driving several beams"),
                                QStringLiteral("pixel fixtures"),
                                QStringLiteral("wheels, slots and channels that do not fade"),
                                QStringLiteral("white and amber channels, white preset without a white channel"),
                                QStringLiteral("shared colour channel over extra emitters"),
                                QStringLiteral("colour wheel picked from the colour"),
                                QStringLiteral("one profile, fixtures fading different channels"),
                                QStringLiteral("fixtures missing from the live data or the scene")};
        for (const QString &name : names) {
            QTest::newRow(qPrintable(name + QStringLiteral(", keep"))) << name << true;
            QTest::newRow(qPrintable(name + QStringLiteral(", fade out"))) << name << false;
        }
    }
    // The case's own maps go through the stages one at a time, and the copies go through the
    // plan's single tick. Both start from equal data, and after each position the bytes, the live
    // records and the scene records have to agree.
    void tickMatchesStagedMaps()
    {
        QFETCH(QString, name);
        QFETCH(bool, keep);
        PlanCase c;
        planTestFill(c, name);
        // Catches a name that planTestFill does not know. Without it, empty maps would be compared
        // with empty maps and the row would pass.
        QVERIFY(!c.rigs.empty());

        CFixtureDataMap live = CDmxFixtureData::copyMap(c.live);
        CFixtureDataMap scene = CDmxFixtureData::copyMap(c.scene);
        CFixtureDataMap target = CDmxFixtureData::copyMap(c.target);
        MapGuard g1(live);
        MapGuard g2(scene);
        MapGuard g3(target);
        CDmxOutputPlan plan;
        plan.build(live, scene, target);
        // One plan record for each rig, including a fixture that has data in the target alone: the
        // plan covers the three maps together and counts no fixture twice.
        QCOMPARE(plan.count(), int(c.rigs.size()));

        // Both buffer lists live through all the positions, so a tick starts with the bytes of the
        // one before and has to replace what is no longer right.
        UniverseBufferList staged;
        UniverseBufferList planned;
        // Positions past 1 and below 0 are held to the range by both.
        const float positions[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.5f, -0.5f, 0.1f};
        // The maps are not put back between positions: the fade changes the scene, and the next
        // position starts from that result. The list also jumps back, from 1.5 to -0.5, so the
        // plan is not tried with a rising fade alone.
        for (float x : positions) {
            // The stages depend on this order: live data is reset, the scene is faded toward the
            // target, the scene is merged into the live data, and only then are the bytes written
            // from it.
            CDmxFixtureData::resetMap(c.live);
            CDmxFixtureData::crossfadeMap(c.scene, c.target, x, keep);
            CDmxFixtureData::mergeMap(c.live, c.scene);
            staged.resetChanged();
            for (CDmxFixtureData *data : qAsConst(c.live))
                data->writeDmx(staged);

            plan.tick(live, scene, target, x, keep, planned);

            for (int u = 0; u < staged.count(); ++u) {
                const QByteArray a(reinterpret_cast<const char *>(staged.buffer(u)), staged.getChannels());
                const QByteArray b(reinterpret_cast<const char *>(planned.buffer(u)), planned.getChannels());
                QVERIFY2(a == b, qPrintable(QStringLiteral("universe %1 at x=%2").arg(u + 1).arg(double(x))));
            }
            // Equal bytes are not enough here. A wrong value in a record may be hidden in this
            // tick, for example by another fixture at the same address, and show in a later one.
            planTestCompareMaps(c.live, live);
            planTestCompareMaps(c.scene, scene);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The merge and the write in one walk against the merge pass and the
    // write pass; a fixture whose mode changed behind the plan stops the
    // walk's write (the plan is laid out again, then written).
    void mergeAndWriteMatchesMergeThenWrite_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("modeChange");
        for (const char *name : {"rgb pars, one with a dimmer range", "16-bit pan and tilt with ranges",
                                 "channels driving several beams", "pixel fixtures",
                                 "white and amber channels, white preset without a white channel",
                                 "colour wheel picked from the colour",
                                 "fixtures missing from the live data or the scene", "rgb pars in two modes"})
            QTest::newRow(name) << QString::fromLatin1(name) << false;
        // The one row with a changed mode uses the case whose fixtures have a second mode to
        // change to.
        QTest::newRow("a par changed mode after the build") << QStringLiteral("rgb pars in two modes") << true;
    }
    // One twin merges and writes in two calls, the other in one walk. The walk's return value
    // tells whether it also wrote: after false the caller has to lay the plan out again and write
    // by itself.
    void mergeAndWriteMatchesMergeThenWrite()
    {
        QFETCH(QString, name);
        QFETCH(bool, modeChange);
        PlanCase c;
        planTestFill(c, name);
        QVERIFY(!c.rigs.empty());
        PlanTwins t(c);
        CFixtureDataMap &liveA = t.liveA, &sceneA = t.sceneA, &liveB = t.liveB, &sceneB = t.sceneB;
        CDmxOutputPlan &passes = t.passes, &walk = t.walk;
        // The twins share their fixtures, so one change reaches both, and both plans were laid out
        // for the par's three channels. The check for four channels makes sure that the edit took
        // hold.
        if (modeChange) {
            QVERIFY(c.rigs[1].fxl->setMode(1));
            c.rigs[1].dmx()->rebuildFromProfile();
            QCOMPARE(c.rigs[1].fixture->getNumberOfChannels(), 4);
        }

        UniverseBufferList dmxA;
        UniverseBufferList pixelsA;
        // The merge is what notices the changed layout, so the flag is read after it and before
        // the write. Writing first would use places laid out for the old mode.
        passes.mergeSceneIntoLive(liveA);
        QCOMPARE(passes.sawChangedLayout(), modeChange);
        if (passes.sawChangedLayout())
            passes.build(liveA, &sceneA);
        passes.write(dmxA, pixelsA);

        UniverseBufferList dmxB;
        UniverseBufferList pixelsB;
        // Written before the walk: the walk clears what it does not write.
        dmxB.setValue(1, 200, 99);
        // The stray 99 put in just before has no counterpart in the other buffers, so it shows in
        // the comparison if it is left standing.
        const bool walked = walk.mergeSceneIntoLiveAndWrite(liveB, dmxB, pixelsB);
        QCOMPARE(walked, !modeChange);
        // The test does not merge again after a refused write. The records still have to match
        // below, so the walk must have finished its merge even though it stopped writing.
        if (!walked) {
            QVERIFY(walk.sawChangedLayout());
            walk.build(liveB, &sceneB);
            walk.write(dmxB, pixelsB);
        }

        planTestCompareMaps(liveA, liveB);
        planTestCompareMaps(sceneA, sceneB);
        planTestCompareBytes(dmxA, dmxB, QStringLiteral("DMX"));
        planTestCompareBytes(pixelsA, pixelsB, QStringLiteral("pixels"));
        // Either list may stay dark by itself, depending on the kind of fixtures in the case, but
        // not both.
        QVERIFY(planTestLit(dmxA) || planTestLit(pixelsA));
    }

    // Both clears in one walk against the live walk and the scene walk, in
    // a trusted pass as the engine tick makes them; a fixture whose mode
    // changed behind the plan leaves the scene's records to clearMap.
    void clearBothMatchesClearLiveThenScene_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("modeChange");
        for (const char *name : {"rgb pars, one with a dimmer range", "pixel fixtures",
                                 "fixtures missing from the live data or the scene", "rgb pars in two modes"})
            QTest::newRow(name) << QString::fromLatin1(name) << false;
        QTest::newRow("a par changed mode after the build") << QStringLiteral("rgb pars in two modes") << true;
    }
    // One twin clears live data and scene in two walks, the other in one. When the layout has
    // changed, the joined walk returns false and leaves the scene's records to the caller, just as
    // the separate path does without clearScene.
    void clearBothMatchesClearLiveThenScene()
    {
        QFETCH(QString, name);
        QFETCH(bool, modeChange);
        PlanCase c;
        planTestFill(c, name);
        QVERIFY(!c.rigs.empty());
        // Gives the live data values to lose. It has to come before the twins are made, as they
        // copy the maps.
        CDmxFixtureData::mergeMap(c.live, c.target);
        PlanTwins t(c);
        CFixtureDataMap &liveA = t.liveA, &sceneA = t.sceneA, &liveB = t.liveB, &sceneB = t.sceneB;
        CDmxOutputPlan &walks = t.passes, &walk = t.walk;
        if (modeChange) {
            QVERIFY(c.rigs[1].fxl->setMode(1));
            c.rigs[1].dmx()->rebuildFromProfile();
        }
        // Declared after the twins, so the pass ends before their records are deleted.
        PlanTrustedPass pass;
        // The live walk goes first because it is the one that finds a changed layout; the scene
        // walk may only follow if it found none.
        walks.clearLive();
        const bool covered = !walks.sawChangedLayout();
        if (covered)
            walks.clearScene();
        else
            CDmxFixtureData::clearMap(sceneA);
        QCOMPARE(covered, !modeChange);
        const bool walked = walk.clearLiveAndScene();
        QCOMPARE(walked, covered);
        if (!walked)
            CDmxFixtureData::clearMap(sceneB);
        QCOMPARE(walk.sawChangedLayout(), walks.sawChangedLayout());
        planTestCompareMaps(liveA, liveB);
        planTestCompareMaps(sceneA, sceneB);
        // Both hand the scene's records out alike, in the plan's order.
        QCOMPARE(walk.fixtures(), walks.fixtures());
        int handedOut = 0;
        // Goes through the fixtures in the plan's order, the order in which the plan offers its
        // scene records. Fixtures without a scene record are skipped after checking that both maps
        // lack it.
        for (CFixture *fixture : walks.fixtures()) {
            CDmxFixtureData *a = sceneA.value(fixture, nullptr);
            CDmxFixtureData *b = sceneB.value(fixture, nullptr);
            QCOMPARE(bool(a), bool(b));
            if (!a)
                continue;
            // Also holds for the par whose mode changed: clearing has to bring its record to the
            // fixture's new number of channels.
            QCOMPARE(a->getNumberOfChannels(), fixture->getNumberOfChannels());
            // nextSceneData may decline and give nothing, so what is compared is whether both
            // plans hand out the right record at the same points.
            const bool fromA = walks.nextSceneData(sceneA, fixture) == a;
            QCOMPARE(walk.nextSceneData(sceneB, fixture) == b, fromA);
            handedOut += fromA ? 1 : 0;
        }
        // If both plans declined for each fixture, the comparisons above would still agree; at
        // least one record has to come from a plan.
        QVERIFY(handedOut > 0);
    }

    // The clear that leaves the live records with scene data to the merge
    // against the clear of every record, in a trusted pass as the engine
    // tick makes them: the scene writes its records, then whatever comes
    // between (nothing, another pass of the plan, a build, a deleted
    // record) and the merge; the records and the bytes are the same. Live
    // data starts with values of its own, which a clear left undone shows.
    void clearForMergeMatchesClearThenMerge_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("between");
        const char *names[] = {"rgb pars, one with a dimmer range", "16-bit pan and tilt with ranges",
                               "channels driving several beams", "pixel fixtures",
                               "white and amber channels, white preset without a white channel",
                               "fixtures missing from the live data or the scene", "rgb pars in two modes"};
        const char *events[] = {"nothing",
                                "merge walk, then write",
                                "plan laid out again",
                                "write first",
                                "clears finished first",
                                "live record deleted",
                                "scene enters a record",
                                "scene out of the plan's order",
                                "scene takes every other record",
                                "live record set before the merge"};
        // Seven cases with ten events each make 70 rows; the three rows after the loop need a
        // particular case or a particular damage and are added by hand.
        for (const char *name : names) {
            for (const char *event : events)
                QTest::newRow(qPrintable(QStringLiteral("%1; %2").arg(QLatin1String(name), QLatin1String(event))))
                    << QString::fromLatin1(name) << QString::fromLatin1(event);
        }
        QTest::newRow("rgb pars in two modes; mode change before the clear")
            << QStringLiteral("rgb pars in two modes") << QStringLiteral("mode change before the clear");
        QTest::newRow("rgb pars in two modes; mode change of a record without scene data")
            << QStringLiteral("rgb pars in two modes") << QStringLiteral("mode change of a record without scene data");
        // A scene entry whose preset names the channel of another place (as
        // a damaged profile may): the merge puts it on that place.
        QTest::newRow("rgb pars, one with a dimmer range; an entry in another channel's place")
            << QStringLiteral("rgb pars, one with a dimmer range") << QStringLiteral("an entry in another channel's place");
    }
    // One twin clears each record at once. The other leaves live records that have scene data
    // uncleared and counts on the merge to deal with them. Whatever happens in between must
    // neither lose such a pending clear nor show the old values.
    void clearForMergeMatchesClearThenMerge()
    {
        QFETCH(QString, name);
        QFETCH(QString, between);
        PlanCase c;
        planTestFill(c, name);
        QVERIFY(!c.rigs.empty());
        CDmxFixtureData::mergeMap(c.live, c.target);
        CFixture *entering = nullptr;
        // Needs a fixture that is in the live data and not in the scene. The loop has no break, so
        // the last one found is taken; if the case has none, one is made from the first rig by
        // giving it live data and deleting its scene record.
        if (between == QLatin1String("scene enters a record")) {
            // A fixture with live data and none in the scene yet.
            for (const Rig &r : c.rigs) {
                if (!c.scene.contains(r.fixture.get()) && c.live.contains(r.fixture.get()))
                    entering = r.fixture.get();
            }
            if (!entering) {
                entering = c.rigs.front().fixture.get();
                CDmxFixtureData::getMapEntry(c.live, entering)->setIntensity(0.6f, -1);
                delete c.scene.take(entering);
            }
        }
        const bool liveOnlyModeChange = between == QLatin1String("mode change of a record without scene data");
        // Has to happen before the twins are made, so that both plans are laid out with a record
        // that only the live data holds.
        if (liveOnlyModeChange)
            delete c.scene.take(c.rigs[1].fixture.get());
        // From here on c.live and c.scene are no longer used: the test works on the twins' copies,
        // while the fixtures are still those of the case.
        PlanTwins t(c);
        CFixtureDataMap &liveA = t.liveA, &sceneA = t.sceneA, &liveB = t.liveB, &sceneB = t.sceneB;
        CDmxOutputPlan &passes = t.passes, &walk = t.walk;
        const bool modeChange = liveOnlyModeChange || between == QLatin1String("mode change before the clear");
        if (modeChange) {
            QVERIFY(c.rigs[1].fxl->setMode(1));
            c.rigs[1].dmx()->rebuildFromProfile();
        }
        PlanTrustedPass pass;
        // This clear visits each record, so it notices a changed mode wherever it is, and the
        // scene is then cleared through the map instead.
        const bool clearedA = passes.clearLiveAndScene();
        if (!clearedA)
            CDmxFixtureData::clearMap(sceneA);
        const bool clearedB = walk.clearLiveAndSceneForMerge();
        if (!clearedB)
            CDmxFixtureData::clearMap(sceneB);
        QCOMPARE(clearedA, !modeChange);
        // The clear for the merge checks only the live data it clears
        // itself (of records without scene data); the merge meets the rest.
        QCOMPARE(clearedB, !liveOnlyModeChange);

        // The scene's tick, the same on both: in the plan's order (each
        // takes its records from its plan) or in the patch's (from the
        // map), every record or every other one.
        QVector<CFixture *> order = walk.fixtures();
        // Prepending turns the patch round, last fixture first. For pars patched by rising address
        // this is the reverse of the plan's order, so the plan cannot simply hand out its next
        // record each time.
        if (between == QLatin1String("scene out of the plan's order")) {
            order.clear();
            for (const Rig &r : c.rigs)
                order.prepend(r.fixture.get());
        }
        if (between == QLatin1String("scene takes every other record")) {
            // Of the records the scene holds, the first, third...
            QVector<CFixture *> taken;
            int held = 0;
            // The counter goes up only for fixtures that the scene holds, because the right side
            // of the and is skipped for the others. Without that, gaps in the scene would shift
            // which records are taken.
            for (CFixture *f : qAsConst(order)) {
                if (sceneB.contains(f) && held++ % 2 == 0)
                    taken.append(f);
            }
            order = taken;
        }
        int n = 0;
        // The counter n belongs to the fixture and not to the plan, so both scenes get the same
        // values. Fixture 1 gets red 0.1, white 0.5 and intensity 0.3; the white is left unset for
        // even n.
        for (CFixture *f : qAsConst(order)) {
            const bool enters = f == entering;
            // Each scene map is handed out by its own plan, else found in
            // the map, as getMapEntry does.
            for (CDmxOutputPlan *plan : {&passes, &walk}) {
                CFixtureDataMap *scene = plan == &passes ? &sceneA : &sceneB;
                // Passes over fixtures without scene data, as the loop would otherwise enter them
                // all. The one chosen to enter is let through and gets its record from getMapEntry
                // just below.
                if (!scene->contains(f) && !enters)
                    continue;
                CDmxFixtureData *data = plan->nextSceneData(*scene, f);
                if (!data)
                    data = CDmxFixtureData::getMapEntry(*scene, f);
                data->setColor(planTestColor(0.1f * float(n % 7), 0.9f, 0.3f, n % 2 ? 0.5f : -1.0f), -1);
                data->setIntensity(0.2f + 0.1f * float(n % 5), -1);
            }
            ++n;
        }

        // Put back before the profile goes.
        struct ChannelRestore
        {
            // Null means that nothing was changed, and the destructor then does nothing. Being a
            // local declared after the case, the object is destroyed before it, also when a check
            // fails halfway.
            CFXLPreset *preset = nullptr;
            CFXLChannel *channel = nullptr;
            ~ChannelRestore()
            {
                if (preset)
                    preset->channel = channel;
            }
        } restore;
        UniverseBufferList scratchA;
        UniverseBufferList scratchB;
        if (between == QLatin1String("an entry in another channel's place")) {
            const Rig &r = c.rigs.front();
            // Makes sure that place 1 of the record does refer to the preset about to be changed;
            // otherwise the row would test an ordinary merge.
            QVERIFY(sceneA.value(r.fixture.get())->getPresetValue(1).preset == r.preset(1));
            // The old channel is remembered before the preset is pointed at channel 0. The preset
            // belongs to the shared profile, so both twins see the change.
            restore.preset = r.preset(1);
            restore.channel = r.ch(1);
            r.preset(1)->channel = r.ch(0);
        } else if (between == QLatin1String("plan laid out again")) {
            // A build while clears are pending: the walk's plan has to carry them out or keep
            // them, because the merge after it is expected to give the same records as after a
            // full clear.
            passes.build(liveA, &sceneA);
            walk.build(liveB, &sceneB);
        } else if (between == QLatin1String("write first")) {
            // Nothing has been merged yet, so the bytes have to be those of cleared records, even
            // though some records of the second twin are still waiting for their clear.
            passes.write(scratchA);
            walk.write(scratchB);
            for (int u = 0; u < scratchA.count(); ++u)
                QVERIFY(std::equal(scratchA.buffer(u), scratchA.buffer(u) + scratchA.getChannels(), scratchB.buffer(u)));
        } else if (between == QLatin1String("clears finished first")) {
            // Called for one plan only, since the other cleared its live data in full.
            walk.finishPendingClears();
        } else if (between == QLatin1String("live record deleted")) {
            CFixture *gone = c.rigs.back().fixture.get();
            // The scene keeps its record of this fixture if it has one, so the merge may enter
            // live data for it anew. Both plans are laid out again because they were built with
            // the deleted record.
            delete liveA.take(gone);
            delete liveB.take(gone);
            passes.build(liveA, &sceneA);
            walk.build(liveB, &sceneB);
        } else if (between == QLatin1String("live record set before the merge")) {
            // A setter finds the record cleared, as the merge would.
            for (CFixtureDataMap *live : {&liveA, &liveB}) {
                // The records are reached through the map and not through the plan, so this also
                // shows that a pending clear is not carried out on top of a value set after it.
                for (CDmxFixtureData *data : qAsConst(*live))
                    data->setIris(0.5f, -1);
            }
        } else if (entering) {
            // Takes the newly entered scene record into the existing plan. A true result means
            // that no build is needed before the merge.
            QVERIFY(passes.adoptSceneEntries(liveA, sceneA));
            QVERIFY(walk.adoptSceneEntries(liveB, sceneB));
        }

        UniverseBufferList dmxA;
        UniverseBufferList pixelsA;
        // Two things call for a new layout: the walk stopped writing because a mode had changed,
        // or the merge left the live map with records the plan does not cover. The second is asked
        // only after a completed walk, and the new write goes over the same buffers.
        if (!passes.mergeSceneIntoLiveAndWrite(liveA, dmxA, pixelsA) || !passes.coversLive(liveA)) {
            passes.build(liveA, &sceneA);
            passes.write(dmxA, pixelsA);
        }
        UniverseBufferList dmxB;
        UniverseBufferList pixelsB;
        // Takes the merge and the write as separate calls, so that the merge without a write is
        // also seen to settle the pending clears.
        if (between == QLatin1String("merge walk, then write")) {
            walk.mergeSceneIntoLive(liveB);
            if (walk.sawChangedLayout() || !walk.coversLive(liveB))
                walk.build(liveB, &sceneB);
            walk.write(dmxB, pixelsB);
        } else if (!walk.mergeSceneIntoLiveAndWrite(liveB, dmxB, pixelsB) || !walk.coversLive(liveB)) {
            walk.build(liveB, &sceneB);
            walk.write(dmxB, pixelsB);
        }
        planTestCompareMaps(liveA, liveB);
        planTestCompareMaps(sceneA, sceneB);
        planTestCompareBytes(dmxA, dmxB, QStringLiteral("DMX"));
        planTestCompareBytes(pixelsA, pixelsB, QStringLiteral("pixels"));
        QVERIFY(planTestLit(dmxA) || planTestLit(pixelsA));
        // Nothing is left for a later merge: another tick's clear and merge
        // of both give the same again.
        walk.finishPendingClears();
        // The records were merged and compared already. A clear still pending at this point would
        // have wiped merged values, so the second comparison has to come out the same as the
        // first.
        planTestCompareMaps(liveA, liveB);
    }

    // Records whose beams write the colour mix and dimmers only take a
    // short write: the bytes of the data's own write and, through the merge
    // walk, of the map functions, beside records of other programs (a fine
    // byte, a white channel) that take the general one. The colours are merged
    // before the plan is laid out, set on the live data inside a pass
    // (its setters keep their mixes for the write), or set on the scene's
    // records handed out by the plan and merged in the walk.
    void shortWriteMatchesWriteDmx_data()
    {
        // Five cases with five ways each, two rows with moved pars and one with a changed mode: 28
        // rows in all.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("how");
        for (const char *name : {"rgb pars, one with a dimmer range", "pixel fixtures",
                                 "rgb pars with odd colours and addresses",
                                 "dimmer and rgb washes, one with a 16-bit dimmer",
                                 "16-bit red and a white channel beside rgb pars"}) {
            for (const char *how : {"merged before", "set in a pass", "merged in the walk",
                                    "walk, live data set before the merge", "walk, a live record deleted"})
                QTest::newRow(qPrintable(QStringLiteral("%1; %2").arg(QLatin1String(name), QLatin1String(how))))
                    << QString::fromLatin1(name) << QString::fromLatin1(how);
        }
        // The walk meets fixtures out of the address order they were laid
        // out in.
        for (const char *name : {"rgb pars, one with a dimmer range", "rgb pars with odd colours and addresses"})
            QTest::newRow(qPrintable(QStringLiteral("%1; walk, pars readdressed after the layout").arg(QLatin1String(name))))
                << QString::fromLatin1(name) << QStringLiteral("walk, pars readdressed after the layout");
        // The walk meets a record whose mode changed after the layout: it
        // stops writing, and the plan is laid out again and written.
        QTest::newRow("rgb pars in two modes; walk, a mode changed after the layout")
            << QStringLiteral("rgb pars in two modes") << QStringLiteral("walk, a mode changed after the layout");
    }
    // The expected side goes through the map functions and writeDmx, the other through the plan.
    // The three ways differ in how the colours reach the live records; the comparison at the end
    // is the same for them.
    void shortWriteMatchesWriteDmx()
    {
        QFETCH(QString, name);
        QFETCH(QString, how);
        PlanCase c;
        planTestFill(c, name);
        QVERIFY(c.rigs.size() >= 2);
        // Each fixture's colours and levels as the case's scene holds them.
        auto setLikeScene = [&c](CDmxFixtureData *data) {
            // Looks the source record up by fixture, so the same function can fill live or scene
            // records from any copy. A fixture that the case's scene lacks is left as it is.
            const CDmxFixtureData *from = c.scene.value(data->getFixture(), nullptr);
            if (!from)
                return;
            for (int b = 0; b < from->getNumberOfBeams(); ++b) {
                // A beam without a colour is passed over, so that it stays without one; the
                // intensity is handed on either way.
                if (from->getColor(b).isValid())
                    data->setColor(from->getColor(b), b);
                data->setIntensity(from->getIntensity(b), b);
            }
        };
        CFixtureDataMap live = CDmxFixtureData::copyMap(c.live);
        CFixtureDataMap scene = CDmxFixtureData::copyMap(c.scene);
        MapGuard liveGuard(live);
        MapGuard sceneGuard(scene);
        CFixtureDataMap &expected = c.live;
        UniverseBufferList dmx;
        UniverseBufferList pixels;
        CDmxOutputPlan plan;
        // Here the plan is given the live map alone: the scene is already merged, and nothing is
        // left for the plan but to write.
        if (how == QLatin1String("merged before")) {
            CDmxFixtureData::mergeMap(live, scene);
            CDmxFixtureData::mergeMap(expected, c.scene);
            plan.build(live);
            plan.write(dmx, pixels);
        } else if (how == QLatin1String("set in a pass")) {
            // The write comes before the end of the block on purpose, while the pass that the
            // setters ran in is still open.
            CDmxFixtureData::clearMap(expected);
            for (CDmxFixtureData *data : qAsConst(expected))
                setLikeScene(data);
            plan.build(live);
            PlanTrustedPass pass;
            plan.clearLive();
            for (CDmxFixtureData *data : qAsConst(live))
                setLikeScene(data);
            plan.write(dmx, pixels);
        } else {
            // The engine tick's steps against the map functions.
            const bool modeChange = how == QLatin1String("walk, a mode changed after the layout");
            const bool ownLive = how == QLatin1String("walk, live data set before the merge");
            CFixture *gone = how == QLatin1String("walk, a live record deleted") ? c.rigs[1].fixture.get() : nullptr;
            // Laid out before the mode or the addresses change, so those rows work with a plan
            // older than the fixtures' present state.
            plan.build(live, &scene);
            if (modeChange) {
                QVERIFY(c.rigs[1].fxl->setMode(1));
                c.rigs[1].dmx()->rebuildFromProfile();
            }
            if (how == QLatin1String("walk, pars readdressed after the layout")) {
                // The walk meets the universes out of the order it was laid
                // out in: one left behind, one taken up again, one past
                // the end of a universe that nothing else writes.
                QVERIFY(c.rigs.size() >= 3);
                // The first three pars now lie in universes 2, 3 and 1, and the rest are still in
                // universe 2, so the walk leaves that universe and returns to it. Address 600 is
                // past the 512 channels of a universe.
                const CDmxAddr moves[] = {{40, 2}, {600, 3}, {30, 1}};
                for (int k = 0; k < 3; ++k)
                    c.rigs[size_t(k)].fixture->setAddress(&moves[k]);
            }
            // A further copy is needed because setLikeScene reads from c.scene. Clearing that map
            // would lose the values to be set again.
            CFixtureDataMap expectedScene = CDmxFixtureData::copyMap(c.scene);
            MapGuard expectedSceneGuard(expectedScene);
            CDmxFixtureData::clearMap(expectedScene);
            for (CDmxFixtureData *data : qAsConst(expectedScene))
                setLikeScene(data);
            CDmxFixtureData::clearMap(expected);
            PlanTrustedPass pass;
            QVERIFY(plan.clearLiveAndSceneForMerge());
            // Follows the plan's order so that the plan can hand out its own records; the map is
            // asked only where it declines.
            for (CFixture *f : plan.fixtures()) {
                if (!scene.contains(f))
                    continue;
                CDmxFixtureData *data = plan.nextSceneData(scene, f);
                if (!data)
                    data = CDmxFixtureData::getMapEntry(scene, f);
                setLikeScene(data);
            }
            // Between the scene and the merge: live data set on its own (a
            // setter finds it cleared) or a live record deleted (the plan
            // is laid out again).
            for (CFixtureDataMap *map : {&expected, &live}) {
                // The expected map gets the same change as the plan's map. It was cleared in full
                // further up, so both should find the record empty at this point.
                if (ownLive) {
                    for (CDmxFixtureData *data : qAsConst(*map))
                        data->setIris(0.5f, -1);
                }
                if (gone)
                    delete map->take(gone);
            }
            if (gone) {
                // Checks that the plan itself notices the missing live record, since that is the
                // sign a caller has for laying it out again.
                QVERIFY(!plan.coversLive(live));
                plan.build(live, &scene);
            }
            // For the deleted live record this merge enters a new one from the scene, and the
            // plan's walk has to do the same.
            CDmxFixtureData::mergeMap(expected, expectedScene);
            const bool walked = plan.mergeSceneIntoLiveAndWrite(live, dmx, pixels);
            QCOMPARE(walked, !modeChange);
            if (!walked) {
                QVERIFY(plan.sawChangedLayout());
                plan.build(live, &scene);
                plan.write(dmx, pixels);
            }
            planTestCompareMaps(expectedScene, scene);
        }
        // The reference bytes are written last, from records that the map functions alone have
        // worked on.
        UniverseBufferList staged;
        UniverseBufferList stagedPixels;
        staged.resetChanged();
        stagedPixels.resetChanged();
        for (CDmxFixtureData *data : qAsConst(expected)) {
            // Unpatched fixtures are left out, and the kind of the fixture decides which of the
            // two lists gets the bytes, matching the plan's separate outputs.
            if (data->getFixture()->isPatched())
                data->writeDmx(data->getFixture()->getKind() == 2 ? stagedPixels : staged);
        }
        planTestCompareMaps(expected, live);
        planTestCompareBytes(staged, dmx, QStringLiteral("DMX"));
        planTestCompareBytes(stagedPixels, pixels, QStringLiteral("pixels"));
        QVERIFY(planTestLit(dmx) || planTestLit(pixels));
        // Holds for the row with a changed mode too: building again has to take the flag back, or
        // a caller would go on laying out the plan for nothing.
        QVERIFY(!plan.sawChangedLayout());
    }

    // The plan sorts by universe, then by address, and puts unpatched fixtures at the end. Address
    // 50 in universe 1 thus comes before address 1 in universe 2.
    void recordsFollowAddressOrder()
    {
        PlanCase c;
        CFixture *second = c.add(rig(rgbProfile(), 1, 2));
        CFixture *unpatched = c.add(rig(rgbProfile(), 0));
        CFixture *third = c.add(rig(rgbProfile(), 100, 2));
        CFixture *first = c.add(rig(rgbProfile(), 50, 1));
        for (const Rig &r : c.rigs)
            c.in(c.live, r.fixture.get());
        CDmxOutputPlan plan;
        plan.build(c.live);
        QCOMPARE(plan.fixtures(), (QVector<CFixture *>{first, second, third, unpatched}));
        plan.clear();
        QCOMPARE(plan.count(), 0);
    }

    // A plan laid out again after an edit (its tables keep what they held
    // and their room) ticks and writes as a plan laid out afresh over the
    // same maps.
    // A plan of the live map and a scene's, laid out again after an edit
    // (from its own records where it still covers the live map), against
    // one laid out afresh from copies of the maps: the same records in the
    // same order (fixtures at one address included), the same bytes.
    void liveAndSceneRebuildMatchesAFreshOne_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("edit");
        const QString pars = QStringLiteral("rgb pars, one with a dimmer range");
        const QString shared = QStringLiteral("pars sharing addresses");
        QTest::newRow("a scene started") << pars << QStringLiteral("a scene started");
        QTest::newRow("a scene started over pars sharing addresses") << shared << QStringLiteral("a scene started");
        QTest::newRow("a par moved ahead of pars sharing addresses")
            << shared << QStringLiteral("a fixture moved ahead of the others");
        QTest::newRow("pars moved onto one address") << pars << QStringLiteral("every fixture moved onto one address");
        QTest::newRow("pars sharing addresses moved onto one")
            << shared << QStringLiteral("every fixture moved onto one address");
        QTest::newRow("a fixture changed mode") << QStringLiteral("rgb pars in two modes")
                                                << QStringLiteral("a fixture changed mode");
        QTest::newRow("a fixture patched") << pars << QStringLiteral("a fixture patched");
        QTest::newRow("a fixture deleted") << QStringLiteral("16-bit pan and tilt with ranges")
                                           << QStringLiteral("a fixture deleted");
        // The first merge enters live data for the fixture only the scene
        // had.
        QTest::newRow("live data entered for pars sharing addresses")
            << QStringLiteral("pars sharing addresses, most only in the scene") << QStringLiteral("nothing");
        QTest::newRow("a scene started after live data was entered")
            << QStringLiteral("fixtures missing from the live data or the scene") << QStringLiteral("a scene started");
    }
    // The plan named kept lives through the edit and is built a second time, while fresh sees only
    // the maps after it. Anything left over from the first layout shows as a difference between
    // them.
    void liveAndSceneRebuildMatchesAFreshOne()
    {
        QFETCH(QString, name);
        QFETCH(QString, edit);
        PlanCase c;
        planTestFill(c, name);
        QVERIFY(c.rigs.size() >= 2);
        PlanMaps a(c);
        PlanMaps b(c);
        UniverseBufferList bytesA;
        UniverseBufferList bytesB;
        CDmxOutputPlan kept;
        kept.build(a.live, &a.scene);
        kept.mergeSceneIntoLive(a.live);
        kept.write(bytesA);
        {
            // The block ends this plan's life before the edit, so the second set of maps goes on
            // without a plan that remembers the earlier state.
            CDmxOutputPlan before;
            before.build(b.live, &b.scene);
            before.mergeSceneIntoLive(b.live);
            before.write(bytesB);
        }
        planTestCompareBytes(bytesB, bytesA, QStringLiteral("before the edit"));
        QVERIFY(planTestLit(bytesA));

        planTestEdit(c, edit, a, b);
        if (QTest::currentTestFailed())
            return;
        kept.build(a.live, &a.scene);
        CDmxOutputPlan fresh;
        fresh.build(b.live, &b.scene);
        // Compares the order as well as the members. Fixtures at one address have only this order
        // to decide whose bytes are sent.
        QCOMPARE(kept.fixtures(), fresh.fixtures());
        // Counts the fixtures that the scene adds to those in the live map. Together with the live
        // map's size that is the number of different fixtures, one plan record for each.
        const auto sceneOnly = std::count_if(a.scene.keyBegin(), a.scene.keyEnd(),
                                             [&](CFixture *f) { return !a.live.contains(f); });
        QCOMPARE(kept.count(), a.live.size() + int(sceneOnly));
        // Nothing is cleared between rounds, so the second merges onto the result of the first.
        // That is also why the lit check can hold when the scene was emptied: the live data still
        // has its earlier values.
        for (int round = 0; round < 2; ++round) {
            const QString what = QStringLiteral("round %1").arg(round);
            kept.mergeSceneIntoLive(a.live);
            kept.write(bytesA);
            fresh.mergeSceneIntoLive(b.live);
            fresh.write(bytesB);
            planTestCompareBytes(bytesB, bytesA, what);
            planTestCompareMaps(b.live, a.live);
            planTestCompareMaps(b.scene, a.scene);
            if (QTest::currentTestFailed())
                return;
            QVERIFY(planTestLit(bytesA));
        }
    }

    // A plan prepared from the fixtures alone and handed over to one built
    // before the edit writes what a plan built afresh writes; fixtures the
    // preparation was not given but the maps hold data of (a scene keeps
    // the records of a fixture taken out of the patch) are laid out in the
    // handover; fixtures tied on address and index are left to a build.
    void handedOverPlanMatchesABuild_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("edit");
        // The rig left out of the fixtures given (-1: none).
        QTest::addColumn<int>("leftOut");
        QTest::addColumn<bool>("indexesAlike");
        QTest::addColumn<bool>("handedOver");
        const QString pars = QStringLiteral("rgb pars, one with a dimmer range");
        const QString shared = QStringLiteral("pars sharing addresses");
        QTest::newRow("a fixture patched") << pars << QStringLiteral("a fixture patched") << -1 << false << true;
        QTest::newRow("many fixtures patched") << pars << QStringLiteral("many fixtures patched, last address first")
                                               << -1 << false << true;
        QTest::newRow("a fixture deleted") << QStringLiteral("16-bit pan and tilt with ranges")
                                           << QStringLiteral("a fixture deleted") << -1 << false << true;
        QTest::newRow("a fixture taken out of the patch, its records kept")
            << pars << QStringLiteral("nothing") << 0 << false << true;
        QTest::newRow("a fixture patched, another taken out") << pars << QStringLiteral("a fixture patched") << 2
                                                              << false << true;
        QTest::newRow("a fixture changed mode") << QStringLiteral("rgb pars in two modes")
                                                << QStringLiteral("a fixture changed mode") << -1 << false << true;
        QTest::newRow("a par moved ahead of pars sharing addresses")
            << shared << QStringLiteral("a fixture moved ahead of the others") << -1 << false << true;
        QTest::newRow("a scene started over pars sharing addresses")
            << shared << QStringLiteral("a scene started") << -1 << false << true;
        QTest::newRow("live data entered for pars sharing addresses")
            << QStringLiteral("pars sharing addresses, most only in the scene") << QStringLiteral("nothing") << 5
            << false << true;
        // The only row that expects a refusal. Equal addresses with equal indexes leave the
        // preparation nothing to order the fixtures by.
        QTest::newRow("pars sharing addresses and indexes")
            << shared << QStringLiteral("a fixture moved ahead of the others") << -1 << true << false;
        QTest::newRow("pixel fixtures") << QStringLiteral("pixel fixtures") << QStringLiteral("nothing") << 1 << false
                                        << true;
    }
    // The new layout is prepared from a list of fixtures without any maps, then handed to a plan
    // that is already in use together with the maps. The result has to equal a build over the
    // second set of maps.
    void handedOverPlanMatchesABuild()
    {
        QFETCH(QString, name);
        QFETCH(QString, edit);
        QFETCH(int, leftOut);
        QFETCH(bool, indexesAlike);
        QFETCH(bool, handedOver);
        PlanCase c;
        planTestFill(c, name);
        QVERIFY(c.rigs.size() >= 2);
        PlanMaps a(c);
        PlanMaps b(c);
        UniverseBufferList bytesA;
        UniverseBufferList bytesB;
        CDmxOutputPlan kept;
        kept.build(a.live, &a.scene);
        kept.mergeSceneIntoLive(a.live);
        kept.write(bytesA);
        {
            CDmxOutputPlan before;
            before.build(b.live, &b.scene);
            before.mergeSceneIntoLive(b.live);
            before.write(bytesB);
        }
        planTestCompareBytes(bytesB, bytesA, QStringLiteral("before the edit"));

        planTestEdit(c, edit, a, b);
        if (QTest::currentTestFailed())
            return;
        QList<CFixture *> given;
        for (size_t i = 0; i < c.rigs.size(); ++i) {
            // Different indexes let the preparation order fixtures that share an address. They
            // follow the order of patching, starting at 1.
            c.rigs[i].fixture->setIndex(indexesAlike ? 1 : quint32(i + 1));
            // The given list may differ from what the maps hold in both directions. The fixture
            // left out still has records, and in the row with a deleted fixture the list still
            // names one that has none.
            if (int(i) != leftOut)
                given.append(c.rigs[i].fixture.get());
        }
        CDmxOutputPlan laidOut;
        laidOut.prepare(given);
        // Taken before the handover, as the check below needs the order the plan had before it was
        // refused.
        const QVector<CFixture *> beforeHandover = kept.fixtures();
        QCOMPARE(kept.adopt(laidOut, a.live, &a.scene), handedOver);
        if (!handedOver) {
            // Left as it was; a second handover of the same preparation
            // is refused too.
            QCOMPARE(kept.fixtures(), beforeHandover);
            QVERIFY(!kept.adopt(laidOut, a.live, &a.scene));
            // The way out after a refusal: the plan still covers the old state and has to be built
            // from the maps.
            kept.build(a.live, &a.scene);
        }
        CDmxOutputPlan fresh;
        fresh.build(b.live, &b.scene);
        // This is where the order of fixtures sharing an address is checked; the rounds below give
        // the scene records equal colours, so the bytes would tell less about it.
        QCOMPARE(kept.fixtures(), fresh.fixtures());
        QVERIFY(kept.coversLive(a.live));
        QVERIFY(kept.coversScene(a.scene));
        for (int round = 0; round < 2; ++round) {
            const QString what = QStringLiteral("round %1").arg(round);
            {
                // The pass covers only the clears here, and the block ends it before values are
                // set through the maps.
                PlanTrustedPass pass;
                const bool keptCleared = kept.clearLiveAndScene();
                QCOMPARE(fresh.clearLiveAndScene(), keptCleared);
                // When the clear reports false, the scene's records are the caller's to clear. It
                // is done for both sets, which the line above has shown to be in the same state.
                if (!keptCleared) {
                    CDmxFixtureData::clearMap(a.scene);
                    CDmxFixtureData::clearMap(b.scene);
                }
            }
            planTestCompareMaps(b.scene, a.scene);
            // Goes through the maps and not through the plans, so the merge has to pick up values
            // that were set without the plan handing out the records. The second round uses blue
            // 0.2 and intensity 0.35 in place of 0.0 and 0.25.
            for (CFixtureDataMap *scene : {&a.scene, &b.scene}) {
                for (auto it = scene->constBegin(); it != scene->constEnd(); ++it) {
                    it.value()->setColor(planTestColor(1.0f, 0.5f, 0.2f * float(round)), -1);
                    it.value()->setIntensity(0.25f + 0.1f * float(round), -1);
                }
            }
            kept.mergeSceneIntoLive(a.live);
            kept.write(bytesA);
            fresh.mergeSceneIntoLive(b.live);
            fresh.write(bytesB);
            planTestCompareBytes(bytesB, bytesA, what);
            planTestCompareMaps(b.live, a.live);
            planTestCompareMaps(b.scene, a.scene);
            if (QTest::currentTestFailed())
                return;
            // The live data was cleared in this round, so with an empty scene dark buffers are the
            // right result, and the check makes room for that.
            QVERIFY(a.scene.isEmpty() || planTestLit(bytesA));
        }
    }

    void rebuiltPlanMatchesAFreshOne_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("edit");
        const QString pars = QStringLiteral("rgb pars, one with a dimmer range");
        QTest::newRow("a fixture patched") << pars << QStringLiteral("a fixture patched");
        QTest::newRow("many fixtures patched") << pars << QStringLiteral("many fixtures patched, last address first");
        QTest::newRow("a fixture deleted") << QStringLiteral("16-bit pan and tilt with ranges")
                                           << QStringLiteral("a fixture deleted");
        QTest::newRow("all fixtures but one deleted")
            << QStringLiteral("one profile, fixtures fading different channels")
            << QStringLiteral("all fixtures but one deleted");
        QTest::newRow("a fixture changed mode") << QStringLiteral("rgb pars in two modes")
                                                << QStringLiteral("a fixture changed mode");
        QTest::newRow("a fixture moved ahead") << pars << QStringLiteral("a fixture moved ahead of the others");
        QTest::newRow("a scene started") << QStringLiteral("pixel fixtures") << QStringLiteral("a scene started");
        QTest::newRow("a scene started over fixtures fading different channels")
            << QStringLiteral("one profile, fixtures fading different channels") << QStringLiteral("a scene started");
    }
    // The same idea as the rebuild with a scene, but for the layout with a target: the reused plan
    // and the new one have to agree tick by tick, in bytes and in records.
    void rebuiltPlanMatchesAFreshOne()
    {
        QFETCH(QString, name);
        QFETCH(QString, edit);
        PlanCase c;
        planTestFill(c, name);
        QVERIFY(c.rigs.size() >= 2);
        // Every fixture fades toward a target.
        for (const Rig &r : c.rigs) {
            // Entered before the maps are copied, so both sets have the targets and the later
            // ticks have something to fade toward.
            CDmxFixtureData *t = c.in(c.target, r.fixture.get());
            t->setIntensity(0.8f, -1);
            t->setColor(planTestColor(0.2f, 0.4f, 0.9f), -1);
        }
        PlanMaps a(c);
        PlanMaps b(c);
        UniverseBufferList bytesA;
        UniverseBufferList bytesB;
        CDmxOutputPlan kept;
        kept.build(a.live, a.scene, a.target);
        kept.tick(a.live, a.scene, a.target, 0.5f, true, bytesA);
        {
            CDmxOutputPlan before;
            before.build(b.live, b.scene, b.target);
            before.tick(b.live, b.scene, b.target, 0.5f, true, bytesB);
        }
        planTestCompareBytes(bytesB, bytesA, QStringLiteral("before the edit"));
        const int countBefore = kept.count();

        planTestEdit(c, edit, a, b);
        if (QTest::currentTestFailed())
            return;
        kept.build(a.live, a.scene, a.target);
        CDmxOutputPlan fresh;
        fresh.build(b.live, b.scene, b.target);
        QCOMPARE(kept.fixtures(), fresh.fixtures());
        // Makes sure the edit did change the plan's size. Changing a mode, moving fixtures or
        // emptying the scene keeps the number of fixtures, as their live records stay, so those
        // edits are let through by name.
        QVERIFY(kept.count() != countBefore || edit.contains(QLatin1String("mode"))
                || edit.contains(QLatin1String("moved")) || edit.contains(QLatin1String("scene")));

        bool lit = false;
        // The ticks build on one another, since each leaves its faded scene behind for the next.
        // The lit flag is gathered over the three, so a single dark tick is allowed.
        for (float x : {0.25f, 0.75f, 1.0f}) {
            const QString what = QStringLiteral("tick at x=%1").arg(double(x));
            fresh.tick(b.live, b.scene, b.target, x, true, bytesB);
            kept.tick(a.live, a.scene, a.target, x, true, bytesA);
            planTestCompareBytes(bytesB, bytesA, what);
            planTestCompareMaps(b.live, a.live);
            planTestCompareMaps(b.scene, a.scene);
            if (QTest::currentTestFailed())
                return;
            lit = lit || planTestLit(bytesB);
        }
        QVERIFY(lit);
        // The write alone, DMX and pixel buses apart.
        UniverseBufferList dmxA;
        UniverseBufferList pixelsA;
        UniverseBufferList dmxB;
        UniverseBufferList pixelsB;
        // Follows the last tick without a new merge, so it writes the records as that tick left
        // them, this time split into two lists.
        fresh.write(dmxB, pixelsB);
        kept.write(dmxA, pixelsA);
        planTestCompareBytes(dmxB, dmxA, QStringLiteral("write"));
        planTestCompareBytes(pixelsB, pixelsA, QStringLiteral("pixel write"));
    }

    // Writes two cases at once, one in universe 2 and one in universe 3, so their addresses cannot
    // meet. The plan gets one buffer list here, and pixel fixtures go into it with the others.
    void writeMatchesWriteDmx()
    {
        PlanCase c;
        planTestFill(c, QStringLiteral("16-bit pan and tilt with ranges"));
        planTestFill(c, QStringLiteral("pixel fixtures"));
        CDmxFixtureData::mergeMap(c.live, c.target);
        UniverseBufferList staged;
        staged.resetChanged();
        for (CDmxFixtureData *data : qAsConst(c.live))
            data->writeDmx(staged);
        UniverseBufferList planned;
        CDmxOutputPlan plan;
        plan.build(c.live);
        plan.write(planned);
        for (int u = 0; u < staged.count(); ++u) {
            QCOMPARE(planned.isChanged(u), staged.isChanged(u));
            QVERIFY(std::equal(staged.buffer(u), staged.buffer(u) + staged.getChannels(), planned.buffer(u)));
        }
        // Universes are counted from 0 here, so this is universe 2, where the 16-bit fixtures are.
        // It shows that the comparison was not made between untouched buffers.
        QVERIFY(planned.isChanged(1));
    }

    // The output's colour mix without a QColor gives what the QColor gave.
    void colorMixMatchesQColor_data()
    {
        QTest::addColumn<QKvlColor>("color");
        QTest::newRow("plain rgb") << QKvlColor(0.1f, 0.5f, 0.9f, 1.0f);
        QTest::newRow("thirds") << QKvlColor(1.0f / 3.0f, 2.0f / 3.0f, 0.001f, 0.5f);
        QKvlColor amber(0.2f, 0.0f, 0.0f, 1.0f);
        amber.setComponent(QKvlColor::Amber, 0.77f);
        QTest::newRow("amber mixed in") << amber;
        QKvlColor uv(0.9f, 0.9f, 0.9f, 1.0f);
        uv.setComponent(QKvlColor::UltraViolet, 0.6f);
        uv.setComponent(QKvlColor::WarmWhite, 0.3f);
        QTest::newRow("saturating emitters") << uv;
        QKvlColor unset;
        unset.setComponent(QKvlColor::Green, 0.4f);
        QTest::newRow("only green set") << unset;
        QTest::newRow("temperature") << QKvlColor(3200);
        QTest::newRow("above one") << QKvlColor(1.7f, -0.2f, 0.5f, 1.0f);
    }
    // Runs 65 steps for each colour: step 0 takes it as given, and the others set red from about
    // 0.016 up to 0.999. The temperature colour is left as it is throughout.
    void colorMixMatchesQColor()
    {
        QFETCH(QKvlColor, color);
        for (int step = 0; step <= 64; ++step) {
            QKvlColor c = color;
            if (step > 0 && color.getRepresentation() != QKvlColor::RepresentationTemperature)
                c.setComponent(QKvlColor::Red, float(step) / 64.0f * 0.999f);
            const QColor q = c.mixToQColor();
            // Starts outside the range that QColor returns, so a component that mixToRgbF fails to
            // set cannot pass by chance.
            double r = -1.0, g = -1.0, b = -1.0;
            c.mixToRgbF(r, g, b);
            // QColor's plain RGB form keeps its components as whole numbers of 16 bits, so redF
            // gives back a rounded value, and the mix without a QColor has to arrive at the same
            // rounding.
            QCOMPARE(r, q.redF());
            QCOMPARE(g, q.greenF());
            QCOMPARE(b, q.blueF());
        }
    }

    // The source is set, given a hue and saturation, cleared and set again before it is copied, so
    // that it has a past. The copy must show only the present state, in which blue alone is set.
    void colorCopyKeepsTheValue()
    {
        QKvlColor source(0.25f, 0.5f, 0.75f, 1.0f);
        source.setComponent(QKvlColor::White, 0.1f);
        source.setHueSaturation(0.3, 0.6);
        source.clear();
        source.setComponent(QKvlColor::Blue, 0.4f);
        const QKvlColor copy(source);
        QVERIFY(copy.isComponentSet(QKvlColor::Blue));
        QCOMPARE(copy.getComponent(QKvlColor::Blue), 0.4f);
        QCOMPARE(copy.getRepresentation(), source.getRepresentation());
        QCOMPARE(copy.getHue(), source.getHue());
        QCOMPARE(copy.getSaturation(), source.getSaturation());
        // A cleared component reads back as 0 in the copy.
        QVERIFY(!copy.isComponentSet(QKvlColor::Red));
        QCOMPARE(copy.getComponent(QKvlColor::Red), 0.0f);
        // Made first and assigned on a line of its own, so that the assignment operator is used;
        // writing both in one statement would call the copy constructor again.
        QKvlColor assigned;
        assigned = source;
        QCOMPARE(assigned, copy);
    }
};

// Runs the tests with a QCoreApplication and so without a display. The moc output is included
// below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestDmxOutputPlan)
#include "tst_dmxoutputplan.moc"
