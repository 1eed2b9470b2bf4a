// Timeline scenes and controller timelines: the per-tick computation of
// every beam's output, block order, fades, feature channels, playing and
// the scene kinds, the timeline type and key times.

#include "StageTestSupport.h"

#include "CBlockRack.h"
#include "CBlockRackKinds.h"
#include "CBlockRackRegistry.h"
#include "CBlockRackWithPaint.h"
#include "CDmxFixture.h"
#include "CDmxFixtureData.h"
#include "CFeatureGroup.h"
#include "CFXLChannel.h"
#include "CSceneArchiDali.h"
#include "CSceneArchiSteps.h"
#include "CSceneRackWithTimelineArchi.h"
#include "CStep.h"
#include "CTimeLineCue.h"
#include "CTLScenario.h"
#include "CTLSequence.h"
#include "CTimeLineArchi.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineKeyPoint.h"

#include "CBlockRackWithDmxIn.h"
#include "CChannel.h"
#include "CStep.h"

#include <QtTest>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Switches the tally in the replaced operator new on and off, so that only the stretch of code
// between the two stores is counted. Being atomic, it can be read from whatever thread happens to
// allocate, and its constant initial value is in place before static constructors that allocate
// have run.
std::atomic<bool> timelineSceneCounting{false};
// Grows by one for each call to operator new while the flag is set. It isn't reset by the flag, so
// a test zeroes it before it starts counting.
std::atomic<long> timelineSceneAllocations{0};

} // namespace

// Replaces the allocation function for the whole test program, libraries' C++ allocations included
// where the platform resolves them to this definition. The standard array form forwards here too.
// Memory taken straight from malloc doesn't pass through and isn't counted.
void *operator new(std::size_t size)
{
    if (timelineSceneCounting.load())
        ++timelineSceneAllocations;
    // A request for zero bytes must still give a non-null pointer, while malloc(0) may return
    // null; asking for one byte keeps an empty request from being taken for a failure.
    if (void *p = std::malloc(size ? size : 1))
        return p;
    // Callers of plain new never test for null, so failure has to be reported by the exception.
    throw std::bad_alloc();
}

// Must stay paired with the malloc above: memory from the replaced operator new may only go back
// through free.
void operator delete(void *p) noexcept
{
    std::free(p);
}

// The sized form, which compilers may call when the type's size is known. It needs the same
// replacement as the unsized one; the size is ignored because free doesn't need it.
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

using namespace ShowTest;

// Colour content: red and blue fixed by the rack, green from the slot; a
// level for the generic dimmer.
class TimelineSceneColourRack : public CBlockRack
{
public:
    // The defaults give red 0.2 and level 0.8. A negative level makes valueAt answer below zero
    // for the dimmer too, which is how a test builds a colour block that gives no level.
    explicit TimelineSceneColourRack(CTimeLineBlockArchi *block, float red = 0.2f, float level = 0.8f)
        : CBlockRack(block)
        , red(red)
        , level(level)
    {
    }
    int rackType() const override { return 2; }
    QString displayName() const override { return QStringLiteral("PIXEL FX"); }
    bool isEffect() const override { return true; }
    // The same length twice: 100 ticks here and 4000 ms in duration(), at 40 ms a tick. The two
    // have to be changed together.
    KVLTime durationTime() const override { return KVLTime(100); }
    int duration() const override { return 4000; }
    // Green depends on the slot alone, 0 for even slots and 1 for odd ones, so a test can read
    // from a beam's green which slot it was played at. The intensity isn't set here; the level
    // comes separately through valueAt.
    QKvlColor colorAt(int, CFixtureBeam *, int slot) const override
    {
        QKvlColor c;
        c.clear();
        c.setComponent(QKvlColor::Red, red);
        c.setComponent(QKvlColor::Green, slot % 2 ? 1.0f : 0.0f);
        c.setComponent(QKvlColor::Blue, 0.5f);
        return c;
    }
    // Answers for a single pair, group -1 and feature 2, which is the generic dimmer. Everything
    // else gets -1, meaning that this rack has no value for it.
    float valueAt(int group, int feature, int) const override
    {
        return group == -1 && feature == 2 ? level : -1.0f;
    }
    float red;
    float level;
};

// Pan/tilt content: each slot a little further right.
class TimelineScenePositionRack : public CBlockRack
{
public:
    // Takes no parameters beyond the block, since positions depend on the slot only.
    explicit TimelineScenePositionRack(CTimeLineBlockArchi *block)
        : CBlockRack(block)
    {
    }
    int rackType() const override { return 4; }
    QString displayName() const override { return QStringLiteral("POSITION FX"); }
    bool isEffect() const override { return true; }
    KVLTime durationTime() const override { return KVLTime(100); }
    int duration() const override { return 4000; }
    // Pan grows by 0.1 a slot and tilt stays put: slot 0 is at (0.5, 0.25), slot 1 at (0.6, 0.25).
    // Pan would leave the 0 to 1 range after slot 5.
    QPointF positionAt(int, int slot) const override { return QPointF(0.5 + 0.1 * slot, 0.25); }
};

// Feature content: one group for the fixtures' profile whose lines answer
// the first preset of their channel at a fixed fraction.
class TimelineSceneFeatureRack : public CBlockRack, public CFeatureGroupSource
{
public:
    // Builds one automation line per channel of the profile, numbered like the channels. presetAt
    // depends on this, as it uses the line number directly as a channel index. The lines start
    // without key points, so a test decides which of them play by inserting some.
    TimelineSceneFeatureRack(CTimeLineBlockArchi *block, CFXLFixture *profile, float fraction)
        : CBlockRack(block)
        , group(profile)
        , profile(profile)
        , fraction(fraction)
    {
        // Group number 0 is the one that presetAt, valueAt and featureGroup answer for.
        group.setIndex(0);
        for (int i = 0; i < profile->getChannels().size(); ++i) {
            auto *line = new CTimeLineAutomationArchi(block, 3);
            line->setLineNumber(i);
            group.appendLine(line);
        }
    }
    int rackType() const override { return 1; }
    QString displayName() const override { return QStringLiteral("BASIC"); }
    KVLTime durationTime() const override { return KVLTime(125); }
    int duration() const override { return 5000; }
    // Matches by pointer, so only fixtures sharing this very profile object get the group. The
    // cast is needed because the method is const while its callers receive a group they may
    // change.
    CFeatureGroup *featureGroupForMode(const CFXLFixture *p) const override
    {
        return p == profile ? const_cast<CFeatureGroup *>(&group) : nullptr;
    }
    int featureGroupCount() const override { return 1; }
    CFeatureGroup *featureGroup(int index) const override
    {
        return index == 0 ? const_cast<CFeatureGroup *>(&group) : nullptr;
    }
    // Returns null for another group or for a line past the last channel: value() on a list gives
    // a null pointer when the index is out of range, where at() would assert.
    CFXLPreset *presetAt(int g, int line, int) const override
    {
        CFXLChannel *c = g == 0 ? profile->getChannels().value(line) : nullptr;
        return c ? c->getPreset(0) : nullptr;
    }
    // Every line of group 0 gets the same fraction, whatever the feature or the time, so the
    // expected byte follows from the constructor argument alone.
    float valueAt(int g, int, int) const override { return g == 0 ? fraction : -1.0f; }

    // Public so that tests can reach its lines. It is declared before the profile member and is
    // therefore built first; its initialiser reads the constructor's parameter, not that member.
    CFeatureGroup group;
    CFXLFixture *profile;
    float fraction;
};

// A show with one area of fixtures (pan, tilt, dimmer, red, green, blue)
// and a timeline scene of two timelines listed by the area and the show.
struct TimelineSceneStage : ScenarioStage
{
    // The order of the steps counts: the fixtures are patched from the profile, and the second
    // timeline needs the scene that addScene makes. Index -1 puts the new timeline at the end, so
    // index 0 is the scene's own "Timeline" and index 1 is "Second".
    explicit TimelineSceneStage(int fixtureCount = 4)
    {
        profile.reset(scenarioSpotProfile());
        patchRow(fixtureCount, 1);
        addScene();
        scene->insertTimeLine(new CTimeLineArchi(scene, QStringLiteral("Second")), -1);
    }

    // A block of the rack on a timeline, over every beam of the area.
    template <typename Rack, typename... Args>
    CTimeLineBlockArchi *block(int timeLine, int startTicks, int lengthTicks, Args... args)
    {
        // Index 0 is the scene's own timeline and 1 the one added by the constructor; the lower
        // index lies on top when beams are computed.
        CTimeLineArchi *line = scene->timeLine(timeLine);
        auto *b = new CTimeLineBlockArchi(line, 1);
        // The block is created with type 1 and its rack is then exchanged for the test's. Whatever
        // is set on the rack, such as the selection below, has to come after this line or it would
        // go to the rack being replaced.
        b->setRack(new Rack(b, args...));
        b->setStartTime(KVLTime(startTicks));
        b->setDuration(KVLTime(lengthTicks));
        b->rack()->setSelection(CFixtureBeamSelections(area->getBeams()));
        // Added last, so the scene receives a block whose rack, span and beams are already
        // settled.
        scene->addBlock(line, b);
        return b;
    }

    // The output that compute() leaves for one fixture, looked up in the scene's records. Tests
    // read beams from it, or DMX bytes through dmx().
    CDmxFixtureData *record(int fixture)
    {
        return CDmxFixtureData::getMapEntry(scene->getFixtureDatas(), fixtures.at(fixture));
    }
    // Channels count from 0 in the profile's order: pan 0, tilt 1, dimmer 2, red 3, green 4, blue
    // 5.
    int dmx(int fixture, int channel) { return record(fixture)->getChannelDmxValue(channel); }
};

// Values are held as float and compared with double literals, so 0.2f and 0.2 already differ
// slightly. The tolerance is far below one DMX step (1/255, about 0.004).
bool timelineSceneNear(double a, double b)
{
    return qAbs(a - b) < 1e-4;
}

} // namespace

// Qt Test runs the private slots as tests in the order they are declared, and a slot ending in
// _data supplies the rows for the slot of the same name. Each test builds its own stage, so scenes
// and patches don't carry over; the registered rack kinds and the allocation counters are what the
// tests share.
class TstTimelineScene : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. The tests that create blocks by type number, or racks
    // through the registry, need the kinds registered by then.
    void initTestCase() { CBlockRackKinds::registerAll(); }

    void newScenesOfEveryKind()
    {
        // One fixture is enough, as nothing is computed here; the tests below look at names, kinds
        // and lengths of fresh scenes.
        TimelineSceneStage stage(1);
        QCOMPARE(stage.scene->kind(), quint32(0));
        QCOMPARE(stage.scene->getName(), QStringLiteral("New Scene"));
        QCOMPARE(stage.scene->timeLineCount(), 2);
        QCOMPARE(stage.scene->timeLine(0)->getName(), QStringLiteral("Timeline"));
        QCOMPARE(stage.scene->keyTimes(), QList<KVLTime>{KVLTime()});
        // Without blocks the scene shows ten seconds.
        QCOMPARE(stage.scene->displayDuration(), KVLTime(0, 10, 0));
        QCOMPARE(stage.scene->recordedDmxRack(), nullptr);

        CTLSequence sequence(stage.show, stage.area);
        QCOMPARE(sequence.kind(), quint32(1));
        QCOMPARE(sequence.getName(), QStringLiteral("New Sequence"));
        // A new sequence already has one slot, at tick 0. Blocks add further ones, as
        // sequenceSlotsFollowBlocks shows.
        QCOMPARE(sequence.slotTicks(), QList<qint32>{0});
        // Unlike the timeline rules tested in timelineAcceptsRackTypes, this question is put to
        // the sequence as a whole: position racks (type 4) are refused and pixel racks (type 2)
        // are taken.
        QVERIFY(!sequence.acceptsRackType(6));
        QVERIFY(!sequence.acceptsRackType(4));
        QVERIFY(sequence.acceptsRackType(2));

        CSceneArchiDali dali(stage.show, stage.area);
        QCOMPARE(dali.kind(), quint32(2));
        QCOMPARE(dali.timeLineCount(), 0);
        // Even with no timeline at all the length is one tick, never zero.
        QCOMPARE(dali.durationTime(), KVLTime(1));

        CSceneArchiSteps steps(stage.show, stage.area);
        QCOMPARE(steps.kind(), quint32(3));
        QCOMPARE(steps.getName(), QStringLiteral("New DMX sequence"));
        QCOMPARE(steps.durationTime(), KVLTime(1));
        // One tick given in milliseconds, which fixes the 40 ms tick that the other expected
        // values rest on.
        QCOMPARE(steps.duration(), 40);
    }

    void colourBlockWritesEveryBeam()
    {
        TimelineSceneStage stage;
        stage.block<TimelineSceneColourRack>(0, 0, 100);
        // Tick 10 is inside the block's 0 to 100 span and the block has no fade, so the content
        // arrives unscaled.
        stage.scene->setCurrentTime(KVLTime(10));
        stage.scene->compute();
        for (int i = 0; i < stage.fixtures.size(); ++i) {
            const QKvlColor c = stage.record(i)->getColor(0);
            QVERIFY(timelineSceneNear(c.getComponent(QKvlColor::Red), 0.2));
            QCOMPARE(c.getComponent(QKvlColor::Green), i % 2 ? 1.0f : 0.0f);
            QVERIFY(timelineSceneNear(c.getComponent(QKvlColor::Blue), 0.5));
            // Level and colour are kept apart. The red byte checked next is 0.2 * 255 = 51, and
            // not the 41 or so it would be if the level of 0.8 had been multiplied in.
            QVERIFY(timelineSceneNear(stage.record(i)->getIntensity(0), 0.8));
            // Red, green and blue reach the fixture's channels.
            QCOMPARE(stage.dmx(i, 3), qRound(0.2 * 255));
            QCOMPARE(stage.dmx(i, 4), i % 2 ? 255 : 0);
        }
        // A stopped scene stays where it is.
        QCOMPARE(stage.scene->getCurrentTime(), KVLTime(10));
    }

    void fadeInScalesColourAndLevel()
    {
        TimelineSceneStage stage(1);
        CTimeLineBlockArchi *b = stage.block<TimelineSceneColourRack>(0, 0, 100);
        // Set after the block was added to the scene; the next compute() takes it into account. At
        // tick 5 of 10 the factor is 0.5, and 0.5 * 0.8 gives the 0.4 expected below.
        b->setFadeIn(KVLTime(10));
        stage.scene->setCurrentTime(KVLTime(5));
        stage.scene->compute();
        // Half-way through the fade: half the content's level.
        QVERIFY(timelineSceneNear(stage.record(0)->getIntensity(0), 0.4));
    }

    void colourWithoutLevel_data()
    {
        // The second timeline lies under the first, so a block placed there is computed before the
        // colour block and its level is what the colour block finds.
        QTest::addColumn<bool>("levelBelow"); // a block under it gives 0.3
        QTest::addColumn<double>("level");
        QTest::newRow("alone: full, as its own play") << false << 1.0;
        QTest::newRow("over a level: kept") << true << 0.3;
    }

    // A colour block whose rack gives no level (an effect's, a paint
    // block's) lights a beam no block gave a level at full, and keeps a
    // level given below.
    void colourWithoutLevel()
    {
        QFETCH(bool, levelBelow);
        QFETCH(double, level);
        TimelineSceneStage stage(1);
        // The level of -1 makes valueAt answer "no value", which leaves the block with a colour
        // only.
        stage.block<TimelineSceneColourRack>(0, 0, 100, 0.75f, -1.0f);
        if (levelBelow)
            stage.block<TimelineSceneColourRack>(1, 0, 100, 0.25f, 0.3f);
        stage.scene->setCurrentTime(KVLTime(10));
        stage.scene->compute();
        QVERIFY(timelineSceneNear(stage.record(0)->getColor(0).getComponent(QKvlColor::Red), 0.75));
        // The failure message prints the level found, since a bare QVERIFY would only say that the
        // comparison was false.
        QVERIFY2(timelineSceneNear(stage.record(0)->getIntensity(0), level),
                 qPrintable(QString::number(double(stage.record(0)->getIntensity(0)))));
        // Red comes from the upper block in both rows: 0.75 * 255 is 191.25, rounded to 191. The
        // level of 0.3 doesn't dim the colour byte.
        QCOMPARE(stage.dmx(0, 3), qRound(0.75 * 255));
    }

    void firstTimelineIsAppliedLast()
    {
        TimelineSceneStage stage(1);
        stage.block<TimelineSceneColourRack>(0, 0, 100, 0.75f, 1.0f);
        stage.block<TimelineSceneColourRack>(1, 0, 100, 0.25f, 0.5f);
        // The time was never set, so this computes tick 0. A block starting at 0 already plays
        // there: the start of a span belongs to it.
        stage.scene->compute();
        QVERIFY(timelineSceneNear(stage.record(0)->getColor(0).getComponent(QKvlColor::Red), 0.75));
        QVERIFY(timelineSceneNear(stage.record(0)->getIntensity(0), 1.0));

        // Muted, the first timeline plays nothing and adds no end.
        stage.scene->timeLine(0)->setMuted(true);
        // Muting takes the timeline's blocks out of the scene's length, so the end is worked out
        // again before the next tick.
        stage.scene->computeEndTime();
        stage.scene->compute();
        // The lower timeline shows now, with both its own red and its own level, where the upper
        // one had covered them at full opacity.
        QVERIFY(timelineSceneNear(stage.record(0)->getColor(0).getComponent(QKvlColor::Red), 0.25));
        QVERIFY(timelineSceneNear(stage.record(0)->getIntensity(0), 0.5));
    }

    void linkedBlocksCrossfade_data()
    {
        // The only difference between the rows is the link flag; blocks, times and fades are the
        // same.
        QTest::addColumn<bool>("linked");
        QTest::addColumn<double>("level");
        // Half-way through the first block's fade-out: linked, the second
        // block's level (0.4) lies under the first's (0.8) at half; alone,
        // the first fades toward nothing.
        QTest::newRow("linked") << true << 0.6;
        QTest::newRow("not linked") << false << 0.4;
    }

    void linkedBlocksCrossfade()
    {
        QFETCH(bool, linked);
        QFETCH(double, level);
        TimelineSceneStage stage(1);
        CTimeLineBlockArchi *first = stage.block<TimelineSceneColourRack>(0, 0, 50, 0.2f, 0.8f);
        // The fade-out takes the last ten ticks of the block, 40 to 50, so at tick 45 half of the
        // block is left.
        first->setFadeOut(KVLTime(10));
        // With the link, the following block is mixed in under the fading one: 0.4 + (0.8 - 0.4) *
        // 0.5 = 0.6. Without it there is nothing beneath, and 0.8 * 0.5 = 0.4 remains.
        first->setLink(linked);
        stage.block<TimelineSceneColourRack>(0, 50, 50, 0.6f, 0.4f);
        // The link concerns a block and its successor, so the order is refreshed once both blocks
        // are on the timeline and before the tick is computed.
        stage.scene->timeLine(0)->updateBlockOrder();
        stage.scene->setCurrentTime(KVLTime(45));
        stage.scene->compute();
        QVERIFY2(timelineSceneNear(stage.record(0)->getIntensity(0), level),
                 qPrintable(QString::number(double(stage.record(0)->getIntensity(0)))));
    }

    // During the crossfade a beam plays the next block at its own slot in
    // that block, whatever its slot in the fading one: here the two blocks
    // number the two beams the other way round, and green tells the slots
    // apart (odd slots green).
    void linkedBlockPlaysTheBeamAtItsOwnSlot_data()
    {
        // The fade runs from tick 40 to 50. The first and last rows stay one tick inside it, so
        // both blocks still contribute and neither green value reaches 0 or 1 exactly.
        QTest::addColumn<int>("tick");
        QTest::newRow("start of the fade") << 41;
        QTest::newRow("half way") << 45;
        QTest::newRow("end of the fade") << 49;
    }
    void linkedBlockPlaysTheBeamAtItsOwnSlot()
    {
        QFETCH(int, tick);
        TimelineSceneStage stage(2);
        CTimeLineBlockArchi *first = stage.block<TimelineSceneColourRack>(0, 0, 50, 0.2f, 0.8f);
        first->setFadeOut(KVLTime(10));
        first->setLink(true);
        CTimeLineBlockArchi *next = stage.block<TimelineSceneColourRack>(0, 50, 50, 0.6f, 0.4f);
        CFixtureBeamSelections reversed;
        // The selection numbers its beams from 1, whereas slots count from 0: the area's beam 1
        // gets slot 0 and beam 0 gets slot 1.
        reversed.addBeam(stage.area->getBeams().at(1), 1);
        reversed.addBeam(stage.area->getBeams().at(0), 2);
        next->rack()->setSelection(reversed);
        // The slot map is read right below, so the rack is brought up to date with its new
        // selection first.
        next->rack()->update();
        // The map is indexed by the beam's place in the area and holds its slot. These two checks
        // make sure the blocks really do number the beams in opposite ways; otherwise the test
        // would prove nothing.
        QCOMPARE(first->rack()->slotMap(), (QVector<qint32>{0, 1}));
        QCOMPARE(next->rack()->slotMap(), (QVector<qint32>{1, 0}));
        stage.scene->timeLine(0)->updateBlockOrder();
        stage.scene->setCurrentTime(KVLTime(tick));
        stage.scene->compute();
        // Beam 0: green only from the next block (its slot 1 there), beam 1
        // only from the fading one.
        const float green0 = stage.record(0)->getColor(0).getComponent(QKvlColor::Green);
        const float green1 = stage.record(1)->getColor(0).getComponent(QKvlColor::Green);
        // Beam 0 has slot 0 (no green) in the fading block and slot 1 (full green) in the next, so
        // some green must show. Had the next block been played at the fading block's slot, the
        // result would be exactly 0. Beam 1 is the mirror case and must fall below 1.
        QVERIFY2(green0 > 0.0f, qPrintable(QString::number(double(green0))));
        QVERIFY2(green1 < 1.0f, qPrintable(QString::number(double(green1))));
    }

    // The patched fixtures a scene's blocks drive, and the channels it
    // drives: every channel of every patched fixture of its area.
    void usesPatchedFixturesAndDrivenChannels()
    {
        TimelineSceneStage stage(3);
        QVERIFY(!stage.scene->usesPatchedFixtures());
        // drivenChannels() returns what the last collection found, so every change in this test is
        // followed by another collect before the list is read.
        stage.scene->collectDrivenChannels();
        QVERIFY(stage.scene->drivenChannels().isEmpty());

        CTimeLineBlockArchi *b = stage.block<TimelineSceneColourRack>(1, 0, 50);
        QVERIFY(stage.scene->usesPatchedFixtures());
        stage.scene->collectDrivenChannels();
        // Built fixture by fixture, then channel by channel. The comparison is between lists, so
        // the order is checked as well as the content.
        QList<CChannel *> expected;
        for (CDmxFixture *f : stage.fixtures) {
            for (int c = 0; c < f->getNumberOfChannels(); ++c)
                expected << f->getChannel(c);
        }
        QCOMPARE(stage.scene->drivenChannels(), expected);

        // A muted timeline drives nothing.
        stage.scene->timeLine(1)->setMuted(true);
        QVERIFY(!stage.scene->usesPatchedFixtures());
        stage.scene->collectDrivenChannels();
        QVERIFY(stage.scene->drivenChannels().isEmpty());
        // Unmuted again so that the answers that follow depend on the patch and the selection, not
        // on muting.
        stage.scene->timeLine(1)->setMuted(false);

        // Nor does a block of unpatched fixtures; patched ones of the area
        // not in the block count once one fixture of the block is patched.
        const CDmxAddr unpatched;
        // A default address stands for "not patched". Fixtures 0 and 1 lose theirs while fixture 2
        // keeps its own.
        stage.fixtures.at(0)->setAddress(&unpatched);
        stage.fixtures.at(1)->setAddress(&unpatched);
        CFixtureBeamSelections firstTwo;
        firstTwo.addBeam(stage.area->getBeams().at(0), 1);
        firstTwo.addBeam(stage.area->getBeams().at(1), 2);
        b->rack()->setSelection(firstTwo);
        // Fixture 2 is still patched and in the area, but it isn't in the block, and that alone
        // isn't enough to count as used.
        QVERIFY(!stage.scene->usesPatchedFixtures());
        firstTwo.addBeam(stage.area->getBeams().at(2), 3);
        b->rack()->setSelection(firstTwo);
        QVERIFY(stage.scene->usesPatchedFixtures());
        stage.scene->collectDrivenChannels();
        // Three fixtures are in the block and one of them is patched, so the list holds just the
        // channels of fixture 2.
        QCOMPARE(stage.scene->drivenChannels().size(), stage.fixtures.at(2)->getNumberOfChannels());
        QCOMPARE(stage.scene->drivenChannels().first(), stage.fixtures.at(2)->getChannel(0));
    }

    void recordedStepAtAScenesTime()
    {
        TimelineSceneStage stage(1);
        QCOMPARE(stage.scene->recordedStepAt(KVLTime()), nullptr);
        CTimeLineArchi *line = stage.scene->timeLine(0);
        // A block of type 10 comes with its own rack, so none is set here. The cast gives access
        // to the steps.
        auto *block = new CTimeLineBlockArchi(line, 10);
        auto *rack = dynamic_cast<CBlockRackWithDmxIn *>(block->rack());
        QVERIFY(rack);
        // Tops the rack up to two steps however many it starts with.
        while (rack->stepCount() < 2)
            rack->addStep(false);
        // With no fades and waits of ten ticks, the first step covers ticks 0 to 9 and the second
        // 10 to 19. Tick 3 therefore falls in the first and tick 12 in the second.
        rack->steps().at(0)->setFadeTime(KVLTime());
        rack->steps().at(0)->setWaitTime(KVLTime(10));
        rack->steps().at(1)->setFadeTime(KVLTime());
        rack->steps().at(1)->setWaitTime(KVLTime(10));
        stage.scene->addBlock(line, block);
        QCOMPARE(stage.scene->recordedDmxRack(), rack);
        QCOMPARE(stage.scene->recordedStepAt(KVLTime(3)), rack->steps().at(0));
        QCOMPARE(stage.scene->recordedStepAt(KVLTime(12)), rack->steps().at(1));
    }

    // A timeline scene made of a DMX step sequence: kind 0, its own copy
    // of the timeline, the block and the steps, the sequence's beams, and
    // the empty timeline a timeline scene ends with.
    void sceneFromStepSequence()
    {
        TimelineSceneStage stage(2);
        CSceneArchiSteps steps(stage.show, stage.area);
        auto *line = new CTimeLineArchi(&steps, QStringLiteral("Timeline"));
        steps.insertTimeLine(line, -1);
        auto *block = new CTimeLineBlockArchi(line, 10);
        auto *rack = dynamic_cast<CBlockRackWithDmxIn *>(block->rack());
        QVERIFY(rack);
        while (rack->stepCount() < 2)
            rack->addStep(false);
        // An unusual wait on the second step serves as a marker: finding 7 in the converted scene
        // shows that the steps' contents were copied, not just their number.
        rack->steps().at(1)->setWaitTime(KVLTime(7));
        steps.addBlock(line, block);
        CFixtureBeamSelections beams;
        // One of the two beams only, so a conversion that selected the whole area instead would be
        // noticed.
        beams.addBeam(stage.area->getBeams().first());
        rack->setSelection(beams);

        CTLScenario converted(steps);
        QCOMPARE(converted.kind(), quint32(0));
        QCOMPARE(converted.area(), stage.area);
        // One timeline copied from the sequence plus the empty one at the end.
        QCOMPARE(converted.timeLineCount(), 2);
        QVERIFY(converted.timeLine(0) != line);
        QCOMPARE(converted.timeLine(0)->getNumberOfBlocks(), 1);
        QCOMPARE(converted.timeLine(1)->getNumberOfBlocks(), 0);
        auto *copy = dynamic_cast<CBlockRackWithDmxIn *>(converted.recordedDmxRack());
        // Comparing pointers shows the copy is a deep one: the block's rack and, below, its steps
        // are separate objects, so editing or deleting the sequence leaves the scene as it is.
        QVERIFY(copy && copy != rack);
        QCOMPARE(copy->rackType(), rack->rackType());
        QCOMPARE(copy->stepCount(), 2);
        QVERIFY(copy->steps().at(0) != rack->steps().at(0));
        QCOMPARE(copy->steps().at(1)->getWaitTime(), KVLTime(7));
        QCOMPARE(copy->selection().getBeams(), beams.getBeams());
    }

    void blockOutsideItsSpanPlaysNothing()
    {
        TimelineSceneStage stage(1);
        stage.block<TimelineSceneColourRack>(0, 50, 50);
        // Tick 10 lies before the block's span of 50 to 100. Were it to play, the red byte would
        // be 51.
        stage.scene->setCurrentTime(KVLTime(10));
        stage.scene->compute();
        QCOMPARE(stage.dmx(0, 3), 0);
        // The length counts the block even though it isn't playing at the current time: 50 + 50 =
        // 100.
        QCOMPARE(stage.scene->endTime(), KVLTime(100));
    }

    void positionBlockMovesPanAndTilt()
    {
        TimelineSceneStage stage(2);
        CTimeLineBlockArchi *b = stage.block<TimelineScenePositionRack>(0, 0, 100);
        stage.scene->compute();
        QVERIFY(timelineSceneNear(stage.record(0)->getPan(0), 0.5));
        QVERIFY(timelineSceneNear(stage.record(0)->getTilt(0), 0.25));
        // Beam 1 has slot 1: 0.5 + 0.1 = 0.6, sent to the pan channel as 153.
        QVERIFY(timelineSceneNear(stage.record(1)->getPan(0), 0.6));
        QCOMPARE(stage.dmx(1, 0), qRound(0.6 * 255));

        // From a point below at (0, 50%) the beam starts over from (0, 0).
        b->setFadeIn(KVLTime(10));
        // A leftover position the fade must not start from. Mixed half-way from it, tilt would be
        // (0.5 + 0.25) / 2 = 0.375; the expected 0.125 is half of 0.25, counted from 0.
        stage.record(0)->setBeamPosition(QPointF(0.0, 0.5), 0);
        stage.scene->setCurrentTime(KVLTime(5));
        stage.scene->compute();
        QVERIFY(timelineSceneNear(stage.record(0)->getPan(0), 0.25));
        QVERIFY(timelineSceneNear(stage.record(0)->getTilt(0), 0.125));
    }

    void featureBlockWritesChannelBytes()
    {
        TimelineSceneStage stage(1);
        CTimeLineBlockArchi *b = stage.block<TimelineSceneFeatureRack>(0, 0, 100, stage.profile.get(), 0.5f);
        // A plain static_cast is enough because the helper has just installed a rack of exactly
        // this type.
        auto *rack = static_cast<TimelineSceneFeatureRack *>(b->rack());
        // Only lines with key points play: the dimmer line (channel 2).
        rack->group.line(2)->insertKeyPoint(CTimeLineKeyPoint(0.5f, 0.0f, 0));
        stage.scene->compute();
        // Feature values are cut to a whole byte, not rounded: 127.5 gives 127, where qRound, used
        // for the colour and pan channels above, would give 128. An expected value written with
        // qRound would fail here.
        QCOMPARE(stage.dmx(0, 2), int(255 * 0.5));
        // The red line belongs to the same group and would answer 0.5 as well, but without key
        // points it writes nothing.
        QCOMPARE(stage.dmx(0, 3), 0);

        // A muted line leaves its channel alone.
        rack->group.line(3)->insertKeyPoint(CTimeLineKeyPoint(0.5f, 0.0f, 0));
        // The line now has a key point, so muting is the one thing keeping channel 3 from becoming
        // 127.
        rack->group.line(3)->setMuted(true);
        stage.scene->compute();
        QCOMPARE(stage.dmx(0, 3), 0);
    }

    void playingAdvancesAndWraps()
    {
        TimelineSceneStage stage(1);
        stage.block<TimelineSceneColourRack>(0, 0, 4);
        // A length of four ticks lets the scene reach its end within a few calls to compute().
        stage.scene->setDuration(KVLTime(4));
        QCOMPARE(stage.scene->durationTime(), KVLTime(4));
        stage.scene->activate();
        QVERIFY(stage.scene->isPlaying());
        // Each compute() of a playing scene moves it on by one tick.
        for (int i = 0; i < 3; ++i)
            stage.scene->compute();
        QCOMPARE(stage.scene->getCurrentTime(), KVLTime(3));
        // Cleared first, so that the flag found after the next tick can only have been set by that
        // tick.
        stage.scene->timeLineRack()->setResync(false);
        stage.scene->compute();
        // At a whole number of scene lengths the rack resynchronises.
        QVERIFY(stage.scene->timeLineRack()->resync());
        // The scene's time runs on past its length, to 5 and not back to 1. Repeating is a matter
        // of the position within the length; the rack is asked to resynchronise whenever the time
        // is a multiple of it, here 4.
        stage.scene->compute();
        QCOMPARE(stage.scene->getCurrentTime(), KVLTime(5));
        // Moving the time of a playing scene asks for a resync too.
        stage.scene->timeLineRack()->setResync(false);
        // Done while the scene is still active, because the request for a resync is tied to
        // playing.
        stage.scene->setCurrentTime(KVLTime(1));
        QVERIFY(stage.scene->timeLineRack()->resync());
        stage.scene->deactivate();
        QVERIFY(!stage.scene->isPlaying());
    }

    void daliSequenceStopsAfterOneTick()
    {
        TimelineSceneStage stage(1);
        CSceneArchiDali dali(stage.show, stage.area);
        dali.activate();
        QVERIFY(dali.isPlaying());
        // The sequence is one tick long, so the first tick reaches its end and it stops by itself,
        // without deactivate(). Its time stays at 1, in contrast to the timeline scene above,
        // which plays on.
        dali.compute();
        QVERIFY(!dali.isPlaying());
        QCOMPARE(dali.getCurrentTime(), KVLTime(1));
    }

    void tickAllocatesNothing()
    {
        // Eight fixtures with a colour and a position block, so that more than one kind of content
        // is worked out for each tick.
        TimelineSceneStage stage(8);
        stage.block<TimelineSceneColourRack>(0, 0, 100);
        stage.block<TimelineScenePositionRack>(1, 0, 100);
        stage.scene->activate();
        // One tick before counting starts, so that buffers set up on first use aren't charged to
        // the steady state.
        stage.scene->compute();
        // Zeroed before the flag is raised; everything allocated while building the stage is left
        // out.
        timelineSceneAllocations = 0;
        timelineSceneCounting = true;
        // The counted ticks all lie inside the blocks' 100-tick spans, so both blocks play
        // throughout.
        for (int i = 0; i < 20; ++i)
            stage.scene->compute();
        // Lowered before the comparison, since Qt Test may allocate while it reports.
        timelineSceneCounting = false;
        // The literal is a long because QCOMPARE wants both sides to have the same type.
        QCOMPARE(timelineSceneAllocations.load(), 0L);
    }

    void sequenceSlotsFollowBlocks()
    {
        TimelineSceneStage stage(1);
        CTLSequence sequence(stage.show, stage.area);
        CTimeLineArchi *line = sequence.timeLine(0);
        auto *b = new CTimeLineBlockArchi(line, 1);
        b->setStartTime(KVLTime(10));
        b->setDuration(KVLTime(20));
        // Slots 3 and 4 don't exist in a sequence that has only slot 0. Adding the block creates
        // slots at its start and end, ticks 10 and 30, and renumbers the block to 1 and 2.
        b->setSlots(3, 4);
        sequence.addBlock(line, b);
        QCOMPARE(b->startSlot(), 1);
        QCOMPARE(b->endSlot(), 2);
        QCOMPARE(sequence.slotTicks(), (QList<qint32>{0, 10, 30}));

        auto *c = new CTimeLineBlockArchi(line, 1);
        c->setStartTime(KVLTime(40));
        c->setDuration(KVLTime(5));
        // A start slot of -1 means the block isn't tied to a slot. It stays at -1 with an end slot
        // of 0, and its ticks 40 and 45 aren't added, so the count remains 3.
        c->setSlots(-1, -1);
        sequence.addBlock(line, c);
        QCOMPARE(c->startSlot(), -1);
        QCOMPARE(c->endSlot(), 0);
        QCOMPARE(sequence.slotTicks().size(), 3);

        // Moving a slot moves the blocks on it.
        sequence.setSlotTicks({0, 12, 40});
        // The block sits on slots 1 and 2, which moved from 10 and 30 to 12 and 40. Its start
        // follows the first and its length becomes 40 - 12 = 28.
        QCOMPARE(b->startTime(), KVLTime(12));
        QCOMPARE(b->duration(), KVLTime(28));
        // The index is that of the last slot at or before the time: tick 11 still belongs to slot
        // 0, as slot 1 begins at 12, and tick 40 is exactly on slot 2.
        QCOMPARE(sequence.slotIndexAt(KVLTime(11)), 0);
        QCOMPARE(sequence.slotIndexAt(KVLTime(40)), 2);
    }

    void timelineTypeAndKinds_data()
    {
        QTest::addColumn<QList<int>>("blockTypes");
        QTest::addColumn<bool>("inputMode");
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("kinds");
        // An empty timeline has type 0 and offers no automation. Input mode alone, without any
        // block, is enough to make it type 10.
        QTest::newRow("empty") << QList<int>{} << false << 0 << QList<int>{};
        QTest::newRow("feature then pixel") << QList<int>{1, 2} << false << 2 << QList<int>{1, 0, 2};
        QTest::newRow("input mode") << QList<int>{} << true << 10 << QList<int>{1};
        QTest::newRow("paint") << QList<int>{7} << false << 7 << QList<int>{1, 0, 2};
    }

    void timelineTypeAndKinds()
    {
        QFETCH(QList<int>, blockTypes);
        QFETCH(bool, inputMode);
        QFETCH(int, type);
        QFETCH(QList<int>, kinds);
        TimelineSceneStage stage(1);
        CTimeLineArchi *line = stage.scene->timeLine(0);
        int start = 0;
        for (int t : blockTypes) {
            // Type 2 uses the test's own colour rack through the helper, which also adds the
            // block. The other types get the rack the block's constructor makes from the type
            // number.
            CTimeLineBlockArchi *b = t == 2 ? stage.block<TimelineSceneColourRack>(0, start, 10)
                                            : new CTimeLineBlockArchi(line, t);
            // The helper has already placed and added the type 2 block, so only the others are
            // handled here; otherwise that block would be added twice.
            if (t != 2) {
                b->setStartTime(KVLTime(start));
                b->setDuration(KVLTime(10));
                stage.scene->addBlock(line, b);
            }
            // Lays the blocks end to end, 0 to 10 and 10 to 20, so they never overlap.
            start += 10;
        }
        line->setInputMode(inputMode);
        QCOMPARE(line->getType(), type);
        QCOMPARE(line->automationKinds(), kinds);
        // The name is asked for by position in the list, not by kind number: position 0 holds kind
        // 1 in each row that has any, and that is the opacity.
        if (!kinds.isEmpty())
            QCOMPARE(line->automationKindName(0), QStringLiteral("Opacity"));
        // The position just past the end gives an empty name. For the empty timeline that is
        // position 0.
        QCOMPARE(line->automationKindName(kinds.size()), QString());
        line->setInputMode(false);
    }

    void timelineAcceptsRackTypes_data()
    {
        // The first column is the type the timeline is brought to, the second the rack type
        // offered to it. Type 0 on either side means "no type" and is accepted in these rows.
        QTest::addColumn<int>("timelineType");
        QTest::addColumn<int>("rackType");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("media on feature") << 1 << 6 << false;
        QTest::newRow("pixel on feature") << 1 << 2 << true;
        QTest::newRow("recorded on input") << 10 << 11 << true;
        QTest::newRow("paint on relay") << 8 << 7 << false;
        QTest::newRow("relay on relay") << 8 << 8 << true;
        QTest::newRow("anything on empty") << 0 << 9 << true;
        QTest::newRow("no type on media") << 6 << 0 << true;
    }

    void timelineAcceptsRackTypes()
    {
        QFETCH(int, timelineType);
        QFETCH(int, rackType);
        QFETCH(bool, accepted);
        TimelineSceneStage stage(1);
        CTimeLineArchi *line = stage.scene->timeLine(0);
        // Type 10 is reached by input mode; the other types need a block with a rack of that type.
        if (timelineType == 10) {
            line->setInputMode(true);
        } else if (timelineType != 0) {
            auto *b = new CTimeLineBlockArchi(line, 1);
            b->setDuration(KVLTime(10));
            line->addBlock(b);
            // The rack is exchanged after the block joined the timeline, so the type has to be
            // worked out again by the updateType() that follows.
            b->setRack(CBlockRackRegistry::create(timelineType, b));
            line->updateType();
        }
        // Checks the setup before the rule itself, so a row can't pass on a timeline of the wrong
        // type.
        QCOMPARE(line->getType(), timelineType);
        QCOMPARE(line->acceptsRackType(rackType), accepted);
    }

    void keyTimesOfBlocks()
    {
        TimelineSceneStage stage(1);
        CTimeLineArchi *line = stage.scene->timeLine(0);
        // A paint block at 10 s: steps fading 1 s, waiting 2 s, fading 1 s.
        auto *paint = new CTimeLineBlockArchi(line, 7);
        paint->setStartTime(KVLTime(0, 10, 0));
        paint->setDuration(KVLTime(0, 20, 0));
        auto *steps = dynamic_cast<CBlockRackWithSteps *>(paint->rack());
        QVERIFY(steps);
        // Removes the steps the new rack came with, so the key times depend only on the two added
        // below. removeStepAt hands the step over to the caller, hence the delete.
        while (steps->stepCount() > 0)
            delete steps->removeStepAt(0);
        auto *first = new CStep;
        first->setFadeTime(KVLTime(0, 1, 0));
        first->setWaitTime(KVLTime(0, 2, 0));
        auto *second = new CStep;
        second->setFadeTime(KVLTime(0, 1, 0));
        // The last wait is a single tick; it adds no key time of its own to the expected lists.
        second->setWaitTime(KVLTime(1));
        steps->insertStep(first, 0);
        steps->insertStep(second, 1);
        stage.scene->addBlock(line, paint);
        const QList<KVLTime> times = line->keyTimes();
        // Step times are the ends of the fades: 10 + 1 = 11 s, then 2 s of waiting and 1 s of
        // fading, 14 s. The timeline's own list isn't sorted: zero first, then the steps, then the
        // block's start at 10 s and end at 30 s.
        QCOMPARE(times, (QList<KVLTime>{KVLTime(), KVLTime(0, 11, 0), KVLTime(0, 14, 0), KVLTime(0, 10, 0),
                                        KVLTime(0, 30, 0)}));
        // The scene's list is refreshed on request. It holds the same times in ascending order.
        stage.scene->updateKeyTimes();
        QCOMPARE(stage.scene->keyTimes(), (QList<KVLTime>{KVLTime(), KVLTime(0, 10, 0), KVLTime(0, 11, 0),
                                                          KVLTime(0, 14, 0), KVLTime(0, 30, 0)}));

        // An effect block lists its start and end, not every tick of its span.
        CTimeLineArchi *second2 = stage.scene->timeLine(1);
        // Starts at tick 2 and lasts 3 ticks, so 2 and 5 are listed and 3 and 4 are not.
        CTimeLineBlockArchi *effect = stage.block<TimelineSceneColourRack>(1, 2, 3);
        QVERIFY(effect);
        QCOMPARE(second2->keyTimes(), (QList<KVLTime>{KVLTime(), KVLTime(2), KVLTime(5)}));

        // A muted timeline has no key times at all.
        line->setMuted(true);
        // Even the zero that an unmuted timeline begins its list with is gone, and the cached list
        // is empty as well.
        QVERIFY(line->keyTimes().isEmpty());
        QVERIFY(line->cachedKeyTimes().isEmpty());
    }

    void timelineRoundTrip()
    {
        TimelineSceneStage stage(1);
        CTimeLineArchi *line = stage.scene->timeLine(0);
        line->setBlending(3);
        line->setMuted(true);
        // Set while input mode is off, to show that such a device is kept out of the saved text.
        line->setDevice(QStringLiteral("dev"));
        auto *b = new CTimeLineBlockArchi(line, 7);
        b->setStartTime(KVLTime(4));
        b->setDuration(KVLTime(20));
        stage.scene->addBlock(line, b);
        QByteArray xml;
        {
            // The inner scope ends the writer before the text it filled is read.
            QXmlStreamWriter writer(&xml);
            QVERIFY(line->save(writer));
        }
        // Without input mode the device is not written.
        QVERIFY(!xml.contains("KVLTLDEVICE"));
        CTimeLineArchi copy(stage.scene);
        QXmlStreamReader reader(xml);
        // Moves the reader onto the root element, where load() expects to find it.
        reader.readNextStartElement();
        QVERIFY(copy.load(reader));
        // Loading takes over the stored identifier, so the copy has the same identity as the
        // timeline that was saved.
        QCOMPARE(copy.getUuid(), line->getUuid());
        QCOMPARE(copy.blending(), 3);
        QVERIFY(copy.isMuted());
        QCOMPARE(copy.getNumberOfBlocks(), 1);
        QCOMPARE(copy.getBlock(0)->startTime(), KVLTime(4));
        // The type follows from the block that was read, a paint block of type 7.
        QCOMPARE(copy.getType(), 7);
    }

    void sceneRoundTrip()
    {
        TimelineSceneStage stage(2);
        // This block goes on the second, last timeline, which is what makes the loaded scene add
        // an empty one after it.
        CTimeLineBlockArchi *b = stage.block<TimelineSceneColourRack>(1, 0, 30);
        QVERIFY(b);
        auto *paint = new CTimeLineBlockArchi(stage.scene->timeLine(0), 7);
        paint->setStartTime(KVLTime(5));
        paint->setDuration(KVLTime(20));
        stage.scene->addBlock(stage.scene->timeLine(0), paint);
        stage.scene->setLocked(true);
        stage.scene->setFadeIn(KVLTime(3));
        // The cue's time, like the fade and the lock, is given a distinct value so that a field
        // lost or swapped in the file would show up.
        stage.scene->insertCue(new CTimeLineCue(KVLTime(7), QStringLiteral("Go")));
        QByteArray xml;
        {
            QXmlStreamWriter writer(&xml);
            QVERIFY(stage.scene->save(writer));
        }
        CTLScenario copy(stage.show, stage.area, false);
        QXmlStreamReader reader(xml);
        reader.readNextStartElement();
        QVERIFY(copy.load(reader));
        QCOMPARE(copy.getName(), stage.scene->getName());
        QCOMPARE(copy.getUuid(), stage.scene->getUuid());
        QVERIFY(copy.isLocked());
        QCOMPARE(copy.getFadeIn(), KVLTime(3));
        // The last timeline held a block: one empty timeline is added.
        QCOMPARE(copy.timeLineCount(), 3);
        QCOMPARE(copy.timeLine(0)->getNumberOfBlocks(), 1);
        QCOMPARE(copy.timeLine(0)->getBlock(0)->startTime(), KVLTime(5));
        QCOMPARE(copy.cueCount(), 1);
        QCOMPARE(copy.cue(0)->getTime(), KVLTime(7));
        // Both ends come from the blocks: the colour block ends at tick 30, after the paint
        // block's 5 + 20 = 25.
        QCOMPARE(copy.endTime(), stage.scene->endTime());
        QCOMPARE(copy.keyTimes(), stage.scene->keyTimes());
        QByteArray again;
        {
            QXmlStreamWriter writer(&again);
            QVERIFY(copy.save(writer));
        }
        // The space after the tag name keeps the enclosing KVLTLBLOCKS elements out of the count.
        // Saving the loaded scene must write as many blocks as the first save did.
        QCOMPARE(again.count("<KVLTLBLOCK "), xml.count("<KVLTLBLOCK "));
    }

    void sceneReadingEdgeCases()
    {
        TimelineSceneStage stage(1);
        // The limit is stored in milliseconds: 25 * 40 = 1000, and the remaining 39 ms don't make
        // another tick.
        const QByteArray xml = "<KVLTLSCENE KVLTLNAME=\"S\" KVLTLTYPE=\"0\" KVLTLTIMELIMIT=\"1039\">"
                               "<KVLTLSLOTS KVLTLNB=\"0\"/><KVLTLTIMELINES VERSION=\"2\" KVLTLNB=\"0\"/>"
                               "<KVLTLCUES KVLTLNB=\"0\"/></KVLTLSCENE>";
        CTLScenario scene(stage.show, stage.area, false);
        QXmlStreamReader reader(xml);
        reader.readNextStartElement();
        QVERIFY(scene.load(reader));
        // No timeline read: the scene still ends with an empty one.
        QCOMPARE(scene.timeLineCount(), 1);
        QCOMPARE(scene.timeLine(0)->getNumberOfBlocks(), 0);
        // 1039 ms is 25 whole ticks.
        QCOMPARE(scene.timeLineRack()->timeLimit(), KVLTime(25));

        // A wrong cue count makes the read fail but keeps what was read.
        const QByteArray wrong = "<KVLTLSCENE KVLTLNAME=\"S\"><KVLTLCUES KVLTLNB=\"2\">"
                                 "<KVLTLCUE KVLTLNAME=\"A\" KVLTLSTARTTIME=\"400\"/></KVLTLCUES></KVLTLSCENE>";
        // A fresh scene, so that the single cue found afterwards can only have come from this
        // text.
        CTLScenario other(stage.show, stage.area, false);
        QXmlStreamReader r2(wrong);
        r2.readNextStartElement();
        // Two cues are announced and one follows. A caller that gets false must not assume the
        // scene is still empty.
        QVERIFY(!other.load(r2));
        QCOMPARE(other.cueCount(), 1);
    }

    // A scene runs 24 hours at most: a longer stored length is cut, with a
    // message.
    void sceneLengthIsBoundedOnReading()
    {
        TimelineSceneStage stage(1);
        // The stored limit is the largest signed 64-bit number, so arithmetic on it before it is
        // cut could overflow.
        const QByteArray xml = "<KVLTLSCENE KVLTLNAME=\"S\" KVLTLTYPE=\"0\" KVLTLTIMELIMIT=\"9223372036854775807\">"
                               "<KVLTLSLOTS KVLTLNB=\"0\"/><KVLTLTIMELINES VERSION=\"2\" KVLTLNB=\"0\"/>"
                               "<KVLTLCUES KVLTLNB=\"0\"/></KVLTLSCENE>";
        CTLScenario scene(stage.show, stage.area, false);
        QXmlStreamReader reader(xml);
        reader.readNextStartElement();
        // Has to come before load(), which prints the message. Qt Test also fails the test if the
        // announced message never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("longer than 24 hours")));
        QVERIFY(scene.load(reader));
        // The cast brings both sides to the same type for QCOMPARE; the limit is compared in
        // milliseconds, as it is stored.
        QCOMPARE(qint64(scene.timeLineRack()->timeLimit().totalMsecs()), CTimeLineBlockArchi::MaxTimeMsecs);
    }

    // A rack's colour mixed into a beam's gives what the plain mix of the
    // colour at the block's level gives, to the bit, also for a colour
    // carrying only a level (a feature block's), whose mix writes the
    // intensity alone.
    void rackColourMixMatchesThePlainMix_data()
    {
        // The columns are the beam's colour so far, the rack's colour and the block's opacity.
        QTest::addColumn<QKvlColor>("below");
        QTest::addColumn<QKvlColor>("colour");
        QTest::addColumn<float>("opacity");
        const QKvlColor full(0.2f, 0.4f, 0.6f, 1.0f);
        QKvlColor levelOnly;
        // Clearing leaves every component unset, so this colour has nothing of its own to show and
        // counts as full level.
        levelOnly.clear();
        QKvlColor half = full;
        half.setComponent(QKvlColor::Intensity, 0.5f);
        QKvlColor noIntensity = full;
        // A component of -1 is an unset one, which differs from an intensity of 0.
        noIntensity.setComponent(QKvlColor::Intensity, -1.0f);
        QKvlColor hueSaturation = full;
        hueSaturation.setComponent(QKvlColor::Intensity, 0.25f);
        hueSaturation.setHueSaturation(0.3, 0.8);
        QKvlColor quarterLevel;
        quarterLevel.clear();
        quarterLevel.setComponent(QKvlColor::Intensity, 0.25f);
        // An intensity of 0 is set but dark. Its mix comes to level 0, so the colour below has to
        // come through untouched.
        QKvlColor dark = quarterLevel;
        dark.setComponent(QKvlColor::Intensity, 0.0f);
        QKvlColor amber = quarterLevel;
        // Amber makes this more than a bare level, so it must not be treated as one that writes
        // the intensity alone.
        amber.setComponent(QKvlColor::Amber, 0.7f);
        QKvlColor cleared;
        cleared.clear();
        QTest::newRow("level only over a full intensity") << full << levelOnly << 1.0f;
        QTest::newRow("level only at half opacity over a full intensity") << full << levelOnly << 0.5f;
        // The opacity is negative here; the plain mix uses its absolute value, so -1 acts like 1.
        QTest::newRow("a quarter level over a full intensity") << full << quarterLevel << -1.0f;
        QTest::newRow("level only over half an intensity") << half << levelOnly << 1.0f;
        QTest::newRow("a quarter level at half opacity over half an intensity") << half << quarterLevel << 0.5f;
        QTest::newRow("level only over no intensity") << noIntensity << levelOnly << 1.0f;
        QTest::newRow("a quarter level over a cleared colour") << cleared << quarterLevel << 1.0f;
        QTest::newRow("level only over hue and saturation") << hueSaturation << levelOnly << 1.0f;
        QTest::newRow("a dark colour") << full << dark << 1.0f;
        QTest::newRow("an emitter with a level") << full << amber << 1.0f;
        QTest::newRow("red at half opacity") << half << QKvlColor(1.0f, 0.0f, 0.0f, 1.0f) << 0.5f;
    }
    void rackColourMixMatchesThePlainMix()
    {
        QFETCH(QKvlColor, below);
        QFETCH(QKvlColor, colour);
        QFETCH(float, opacity);
        TimelineSceneStage stage(1);
        CTimeLineArchi line(stage.scene);
        // The state is filled in by hand instead of coming from a playing block, which lets the
        // mix be tested by itself for any opacity.
        CTimeLineArchi::BlockState state;
        state.opacity = opacity;
        state.local = 3;
        state.fade = 1.0f;
        // A copy, because the mix changes the colour it is given and the original is needed again
        // for the expected result.
        QKvlColor mixed = below;
        line.mixRackColorInto(mixed, state, colour);
        // The plain mix: the colour at its level times the block's.
        QKvlColor expected = below;
        // A colour without an intensity counts as full. A bare colour at opacity 0.5 thus has
        // level 1 * 0.5 = 0.5.
        const float intensity =
            colour.isComponentSet(QKvlColor::Intensity) ? colour.getComponent(QKvlColor::Intensity) : 1.0f;
        const float level = std::fabs(intensity) * std::fabs(opacity);
        // At level 0 nothing is mixed and the expected colour stays as it was below.
        if (level > 0.0f) {
            QKvlColor scaled = colour;
            // At full level the colour is mixed as it is. Setting the intensity anyway would turn
            // an unset component into a set one.
            if (level < 1.0f)
                scaled.setComponent(QKvlColor::Intensity, intensity * level);
            expected.mixWith(scaled);
        }
        QCOMPARE(mixed.getRepresentation(), expected.getRepresentation());
        for (int k = 0; k < QKvlColor::ComponentCount; ++k) {
            const float x = mixed.getComponent(k);
            const float y = expected.getComponent(k);
            QCOMPARE(mixed.isComponentSet(k), expected.isComponentSet(k));
            // Compares the bytes of the two floats, as QCOMPARE allows floats a small difference
            // and == holds 0.0 and -0.0 to be equal. An unset component on both sides passes if
            // its stored value is the same.
            QVERIFY2(std::memcmp(&x, &y, sizeof(x)) == 0,
                     qPrintable(QStringLiteral("component %1: %2 instead of %3").arg(k).arg(double(x)).arg(double(y))));
        }
    }

    void zeroLengthBlocksAreDroppedOnReading()
    {
        TimelineSceneStage stage(1);
        // Two blocks are announced and both are present; the first has no duration. Dropping it
        // doesn't make the read fail, unlike a cue count that is wrong.
        const QByteArray xml = "<KVLTLTIMELINE KVLTLNAME=\"T\" KVLUID=\"{11111111-2222-3333-4444-555555555555}\">"
                               "<KVLTLBLOCKS KVLTLNB=\"2\">"
                               "<KVLTLBLOCK KVLTLDURATION=\"0\" KVLTLSTARTTIME=\"0\"/>"
                               "<KVLTLBLOCK KVLTLDURATION=\"400\" KVLTLSTARTTIME=\"0\"/>"
                               "</KVLTLBLOCKS></KVLTLTIMELINE>";
        // Belongs to the scene but isn't inserted in it, so the scene still has its two timelines,
        // which is the index expected at the end.
        CTimeLineArchi line(stage.scene);
        QXmlStreamReader reader(xml);
        reader.readNextStartElement();
        QVERIFY(line.load(reader));
        QCOMPARE(line.getNumberOfBlocks(), 1);
        // Without INDEX it takes the scene's timeline count.
        QCOMPARE(line.getIndex(), 2);
    }
};

// Supplies a main() with a core application only, so the tests run without a display. The moc
// output is included below because the class with Q_OBJECT is defined in a source file and not in
// a header.
QTEST_GUILESS_MAIN(TstTimelineScene)
#include "tst_timelinescene.moc"
