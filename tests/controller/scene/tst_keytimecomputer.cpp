// The key-time computer: key ticks and device step counts of timeline
// scenes, and the tick and fade of each step.

#include "StageTestSupport.h"

#include "CBlockRack.h"
#include "CTLSceneKeyTimeComputer.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineKeyPoint.h"

#include <QtTest>

namespace {

// Effect content of a fixed length.
class KeyTimeEffectRack : public CBlockRack
{
public:
    explicit KeyTimeEffectRack(CTimeLineBlockArchi *block)
        : CBlockRack(block)
    {
    }
    int rackType() const override { return 2; }
    QString displayName() const override { return QStringLiteral("PIXEL FX"); }
    // Marks the content as changing all the time, for which the computer gives a span with one
    // step per tick instead of single frame keys.
    bool isEffect() const override { return true; }
    KVLTime durationTime() const override { return KVLTime(100); }
    // The length of durationTime in milliseconds: 100 ticks of 40 ms are 4000 ms. The two have to
    // be changed together.
    int duration() const override { return 4000; }
};

// A timeline scene of a fixed length with blocks placed by ticks.
struct KeyTimeScene
{
    CTLScenario scene{nullptr, nullptr, true};

    explicit KeyTimeScene(int lengthTicks) { scene.setDuration(KVLTime(lengthTicks)); }

    CTimeLineBlockArchi *effect(int start, int length, int timeLine = 0)
    {
        // Adds timelines until the asked index exists: with one timeline and index 2, two are
        // added.
        while (scene.timeLineCount() <= timeLine)
            scene.insertTimeLine(new CTimeLineArchi(&scene), -1);
        CTimeLineArchi *line = scene.timeLine(timeLine);
        auto *b = new CTimeLineBlockArchi(line, 1);
        b->setRack(new KeyTimeEffectRack(b));
        b->setStartTime(KVLTime(start));
        b->setDuration(KVLTime(length));
        scene.addBlock(line, b);
        return b;
    }
};

using KeyList = QVector<CTLSceneKeyTime>;

} // namespace

// Needed for the KeyList column, and before the class, whose inline test functions already use it.
Q_DECLARE_METATYPE(KeyList)

class TstKeyTimeComputer : public QObject
{
    Q_OBJECT

private slots:
    void keysAndSteps_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QList<QPoint>>("blocks");
        QTest::addColumn<KeyList>("keys");
        QTest::addColumn<int>("steps");
        // A key flagged true is reached by one fade from the key before it; one flagged false ends
        // a span with a step for each tick. An empty scene is one fade from 0 to 500.
        QTest::newRow("empty") << 500 << QList<QPoint>{} << KeyList{{0, true}, {500, true}} << 1;
        // One fade to 99, the last tick before the block, then ticks 100 to 200 as 101 steps, then
        // one fade to 500: 1 + 101 + 1 = 103.
        QTest::newRow("one effect") << 500 << QList<QPoint>{{100, 100}}
                                    << KeyList{{0, true}, {99, true}, {200, false}, {500, true}} << 103;
        // The spans meet at 200 and join, so no key falls there: ticks 100 to 300 are 201 steps.
        QTest::newRow("effects back to back")
            << 500 << QList<QPoint>{{100, 100}, {200, 100}}
            << KeyList{{0, true}, {99, true}, {300, false}, {500, true}} << 1 + 201 + 1;
        // Nothing lies before the block, so no key precedes it, and tick 0 is where the scene
        // starts, not a step: ticks 1 to 100 are 100 steps.
        QTest::newRow("effect from the start") << 500 << QList<QPoint>{{0, 100}}
                                               << KeyList{{0, true}, {100, false}, {500, true}} << 100 + 1;
        // The last key takes the false flag of the span that ends there, and no closing fade
        // follows.
        QTest::newRow("effect to the end") << 500 << QList<QPoint>{{400, 100}}
                                           << KeyList{{0, true}, {399, true}, {500, false}} << 1 + 101;
        // A key at 64500 cuts the long fade into two, of 64500 and 5500 ticks.
        QTest::newRow("long fade split") << 70000 << QList<QPoint>{}
                                         << KeyList{{0, true}, {64500, true}, {70000, true}} << 2;
    }

    void keysAndSteps()
    {
        QFETCH(int, length);
        QFETCH(QList<QPoint>, blocks);
        QFETCH(KeyList, keys);
        QFETCH(int, steps);
        KeyTimeScene s(length);
        // A point stands for a block: x is the start tick, y the length in ticks.
        for (const QPoint &b : blocks)
            s.effect(b.x(), b.y());
        CTLSceneKeyTimeComputer computer(&s.scene);
        QCOMPARE(computer.keys(), keys);
        QCOMPARE(computer.stepCount(), steps);
    }

    void stepToTick_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("tick");
        QTest::addColumn<int>("fade");
        // Keys {0, T}, {99, T}, {200, F}, {500, T}.
        QTest::newRow("fade to the block") << 0 << 99 << 99;
        // Step 0 is the fade to 99, so step n of the span is tick 99 + n: step 50 gives 149 and
        // step 101 gives 200.
        QTest::newRow("first tick of the span") << 1 << 100 << 1;
        QTest::newRow("inside the span") << 50 << 149 << 1;
        QTest::newRow("span end") << 101 << 200 << 1;
        QTest::newRow("fade to the end") << 102 << 500 << 300;
        // The last valid step is 102. Beyond it the tick stays at the scene's end, and the fade is
        // 1 instead of 300.
        QTest::newRow("past the steps") << 500 << 500 << 1;
    }

    void stepToTick()
    {
        QFETCH(int, step);
        QFETCH(int, tick);
        QFETCH(int, fade);
        KeyTimeScene s(500);
        s.effect(100, 100);
        CTLSceneKeyTimeComputer computer(&s.scene);
        // No row expects -1, so a fade that was never written would be noticed.
        int f = -1;
        QCOMPARE(computer.stepToTick(step, f), tick);
        QCOMPARE(f, fade);
    }

    void emptySceneStepIsItsEnd()
    {
        KeyTimeScene s(500);
        CTLSceneKeyTimeComputer computer(&s.scene);
        int fade = 0;
        QCOMPARE(computer.stepToTick(0, fade), 500);
        QCOMPARE(fade, 500);
    }

    void mutedTimelineAddsNoKeys()
    {
        KeyTimeScene s(500);
        s.effect(100, 100);
        s.scene.timeLine(0)->setMuted(true);
        CTLSceneKeyTimeComputer computer(&s.scene);
        // Unmuted, the same block would add the keys 99 and 200.
        QCOMPARE(computer.keys(), (KeyList{{0, true}, {500, true}}));
    }

    void phasingMakesAFeatureBlockDynamic()
    {
        KeyTimeScene s(500);
        CTimeLineArchi *line = s.scene.timeLine(0);
        auto *b = new CTimeLineBlockArchi(line, 1);
        b->setStartTime(KVLTime(100));
        b->setDuration(KVLTime(100));
        s.scene.addBlock(line, b);
        // No rack was set, so the block has content of type 1, which gives frame keys and no span
        // by itself.
        QCOMPARE(b->rackType(), 1);
        auto *phasing = b->automationOfKind(0);
        QVERIFY(phasing);
        phasing->insertKeyPoint(CTimeLineKeyPoint(0.5f, 0.0f, 0));
        CTLSceneKeyTimeComputer computer(&s.scene);
        // The frame keys inside the block give way to one dynamic span.
        QCOMPARE(computer.keys(), (KeyList{{0, true}, {99, true}, {100, true}, {200, false}, {500, true}}));
        // 0 to 99, 99 to 100, one step for each tick from 101 to 200, then 200 to 500.
        QCOMPARE(computer.stepCount(), 1 + 1 + 100 + 1);
    }

    void featureBlockFrameKeys()
    {
        KeyTimeScene s(500);
        CTimeLineArchi *line = s.scene.timeLine(0);
        auto *b = new CTimeLineBlockArchi(line, 1);
        b->setStartTime(KVLTime(100));
        b->setDuration(KVLTime(100));
        b->setFadeIn(KVLTime(10));
        b->setFadeOut(KVLTime(20));
        s.scene.addBlock(line, b);
        CTLSceneKeyTimeComputer computer(&s.scene);
        // 99 and 200 are the ticks just outside the block, 100 and 199 its first and last. The
        // fades add 100 + 10 = 110 and 200 - 20 = 180.
        QCOMPARE(computer.keys(), (KeyList{{0, true}, {99, true}, {100, true}, {110, true}, {180, true},
                                           {199, true}, {200, true}, {500, true}}));
        // Without a dynamic span one step leads from each key to the next, so 8 keys make 7 steps.
        QCOMPARE(computer.stepCount(), 7);
    }

    // A looped block's automation holds its last point's value up to the
    // next repetition: the tick after that point is a key of its own, in
    // every repetition; a block played once needs none.
    void loopedAutomationKeysTheTickAfterItsLastPoint_data()
    {
        QTest::addColumn<float>("loops");
        QTest::addColumn<KeyList>("keys");
        // Two repetitions share 100 ticks, 50 each, so the curve runs twice as fast: the point at
        // 1000 ms, 25 ticks, falls on 12.5 and is keyed at 112, with 113 after it. The second
        // repetition starts at 150 and gives 162 and 163.
        QTest::newRow("played twice") << 2.0f
                                      << KeyList{{0, true},   {99, true},  {100, true}, {112, true},
                                                 {113, true}, {150, true}, {162, true}, {163, true},
                                                 {199, true}, {200, true}, {500, true}};
        // At normal speed the last point falls on 100 + 25 = 125, and 126 gets no key.
        QTest::newRow("played once") << 1.0f
                                     << KeyList{{0, true}, {99, true}, {100, true}, {125, true},
                                                {199, true}, {200, true}, {500, true}};
    }
    void loopedAutomationKeysTheTickAfterItsLastPoint()
    {
        QFETCH(float, loops);
        QFETCH(KeyList, keys);
        KeyTimeScene s(500);
        CTimeLineArchi *line = s.scene.timeLine(0);
        auto *b = new CTimeLineBlockArchi(line, 1);
        b->setStartTime(KVLTime(100));
        b->setDuration(KVLTime(100));
        // Set in both rows, so the extra keys must come from the loop count and not from this flag
        // alone.
        b->setCustomLoop(true);
        b->setLoopCount(loops);
        s.scene.addBlock(line, b);
        CTimeLineAutomationArchi *opacity = b->automationOfKind(1);
        QVERIFY(opacity);
        opacity->insertKeyPoint(CTimeLineKeyPoint(100.0f, 0.0f, 0));
        opacity->insertKeyPoint(CTimeLineKeyPoint(20.0f, 1000.0f, 0));
        CTLSceneKeyTimeComputer computer(&s.scene);
        QCOMPARE(computer.keys(), keys);
    }
};

// Runs with a QCoreApplication only, so nothing in these tests may need a GUI, such as a widget or
// a pixmap.
QTEST_GUILESS_MAIN(TstKeyTimeComputer)
#include "tst_keytimecomputer.moc"
