/*
 * Checks the timeline manager's arithmetic and state: time against pixels, ruler steps, snapping,
 * scrolling, zooming, selection, block placement and the tables of metrics, colours and pixmaps.
 * Functions ending in _data supply rows of input and expected result to the function of the same
 * name. The pure window arithmetic runs on a bare QtTimeLineGenericManager, which needs a view
 * size and a visible range before its scale means anything. Tests that need blocks use a
 * TimeLineViewStage, whose manager takes a fixed grid step through its step field. The controller
 * tests use the shared instance or a QtTimeLineManagerArchi with a test style, and the shared
 * instance is destroyed before and after its test.
 */
#include <QtTest>

#include "TimeLineViewTestSupport.h"

#include "QtTimeLineGenericManager.h"
#include "QtTimeLineManager.h"
#include "QtTimeLineManagerArchi.h"
#include "QKvlStyle.h"

#include <QAction>
#include <QMenu>
#include <QThread>

#include <memory>

// Qt Test runs the private slots in the order declared here. Each test makes its own manager or
// stage, so a row starts without the window or selection of the row before.
class tst_timelinemanager : public QObject
{
    Q_OBJECT
private slots:
    void conversions_data();
    void conversions();
    void positionToTimeCutsMilliseconds();
    void rulerSteps_data();
    void rulerSteps();
    void snapToGrid_data();
    void snapToGrid();
    void roundToTick_data();
    void roundToTick();
    void snapTime_data();
    void snapTime();
    void snappedTimeTakesCuesAndTicks();
    void scrollBy_data();
    void scrollBy();
    void zoomToFit_data();
    void zoomToFit();
    void resetZoomSelectsLevel();
    void zoomByKeepsAnchor_data();
    void zoomByKeepsAnchor();
    void targetAccess();
    void selections();
    void placeBlock_data();
    void placeBlock();
    void tablesAndTransitions();
    void controllerManager();
    void controllerStyleTables_data();
    void controllerStyleTables();
    void loopFlagReadFromAnotherThread();
};

// The scale is the width without the header divided by the window's span. A relative time is
// measured from the window's start, a length is not: with 2 s to 12 s on 1000 px the scale is 0.1,
// so 5000 ms lies at (5000 - 2000) * 0.1 = 300, while a length of 5000 ms is 500 px.
void tst_timelinemanager::conversions_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("time");
    QTest::addColumn<bool>("relative");
    QTest::addColumn<double>("position");
    // Header 125 px: a width of 1125 leaves 1000 px of blocks.
    QTest::newRow("10 s on 1000 px") << 1125 << 0 << 10000 << 5000 << true << 500.0;
    QTest::newRow("10 s from 2 s") << 1125 << 2000 << 12000 << 5000 << true << 300.0;
    QTest::newRow("length at 10 s") << 1125 << 2000 << 12000 << 5000 << false << 500.0;
    QTest::newRow("1 s on 1000 px") << 1125 << 4000 << 5000 << 4250 << true << 250.0;
    QTest::newRow("20 s on 500 px") << 625 << 0 << 20000 << 10000 << false << 250.0;
    QTest::newRow("2 min on 300 px") << 425 << 60000 << 180000 << 120000 << true << 150.0;
    QTest::newRow("before the window") << 1125 << 2000 << 12000 << 1000 << true << -100.0;
    // From here on there is no span or no room beside the header, so the scale is 0 and each
    // position comes out as 0 instead of a division by zero.
    QTest::newRow("empty window") << 1125 << 3000 << 3000 << 5000 << true << 0.0;
    QTest::newRow("view narrower than header") << 100 << 0 << 10000 << 5000 << true << 0.0;
    QTest::newRow("view as wide as header") << 125 << 0 << 10000 << 5000 << false << 0.0;
}

// Converts a time to a position and back again, with the same relative flag both ways.
void tst_timelinemanager::conversions()
{
    QFETCH(int, width);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, time);
    QFETCH(bool, relative);
    QFETCH(double, position);
    QtTimeLineGenericManager manager;
    manager.setViewSize(QSize(width, 200));
    manager.setVisibleRange(KVLTime(0, 0, start), KVLTime(0, 0, end));
    QCOMPARE(manager.timeToPosition(KVLTime(0, 0, time), relative), position);
    const KVLTime back = manager.positionToTime(position, relative);
    // With a scale of 0 the position says nothing about the time. The way back then gives the
    // window's start for a relative position and 0 for a length.
    if (manager.pixelsPerMsec() > 0.0)
        QCOMPARE(back.totalMsecs(), time);
    else
        QCOMPARE(back.totalMsecs(), relative ? start : 0);
}

void tst_timelinemanager::positionToTimeCutsMilliseconds()
{
    QtTimeLineGenericManager manager;
    manager.setViewSize(QSize(125 + 300, 100));
    manager.setVisibleRange(KVLTime(0, 0, 1000), KVLTime(0, 0, 2000));
    // 0.3 px per ms: 100 px is 333.33 ms, cut to 333.
    QCOMPARE(manager.positionToTime(100.0, false).totalMsecs(), 333);
    QCOMPARE(manager.positionToTime(100.0, true).totalMsecs(), 1333);
    // The cut goes towards zero on the negative side too: -333.33 becomes -333, giving 667.
    // Rounding down would give 666.
    QCOMPARE(manager.positionToTime(-100.0, true).totalMsecs(), 1000 - 333);
}

// The minor step grows as the scale shrinks. At 0.1 px per ms, 80 ms is 8 px; at 1 px per ms, 40
// ms is 40 px; with 10 minutes on 1000 px, 5000 ms is about 8.3 px.
void tst_timelinemanager::rulerSteps_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("span");
    QTest::addColumn<double>("minor");
    QTest::addColumn<bool>("exactLabel");
    QTest::newRow("10 s on 1000 px") << 1125 << 10000 << 80.0 << true;
    QTest::newRow("1 s on 1000 px") << 1125 << 1000 << 40.0 << true;
    QTest::newRow("10 min on 1000 px") << 1125 << 600000 << 5000.0 << true;
    QTest::newRow("10 s on 100 px") << 225 << 10000 << 1000.0 << true;
    // The step is one day, yet a day covers only about 0.04 px here, so the label spacing is not
    // checked. The span of 2000000000 ms still fits an int, whose limit is 2147483647.
    QTest::newRow("24 days on 1 px") << 126 << 2000000000 << 86400000.0 << false;
}

void tst_timelinemanager::rulerSteps()
{
    QFETCH(int, width);
    QFETCH(int, span);
    QFETCH(double, minor);
    QFETCH(bool, exactLabel);
    QtTimeLineGenericManager manager;
    manager.setViewSize(QSize(width, 100));
    manager.setVisibleRange(KVLTime(0), KVLTime(0, 0, span));
    QCOMPARE(manager.zoomStep(), minor);
    QVERIFY(manager.labelStep() >= int(minor));
    // Labels stand on ruler lines, so their step has to be a whole multiple of the minor one.
    QCOMPARE(manager.labelStep() % int(minor), 0);
    // Labels need room to be read: neighbouring ones must lie at least eight times metric(0)
    // apart.
    if (exactLabel)
        QVERIFY(manager.labelStep() * manager.pixelsPerMsec() >= 8.0 * manager.metric(0));
}

// Grid times are the origin plus whole steps, and a bound of -1 means there is none. A bound shuts
// out grid times beyond it even if they are nearer: 1400 with a lower bound of 1500 goes up to
// 2000.
void tst_timelinemanager::snapToGrid_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("origin");
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("expected");
    QTest::newRow("down") << 1000.0 << 0 << 1400 << -1 << -1 << 1000;
    QTest::newRow("up") << 1000.0 << 0 << 1600 << -1 << -1 << 2000;
    QTest::newRow("lower bound") << 1000.0 << 0 << 1400 << 1500 << -1 << 2000;
    QTest::newRow("upper bound") << 1000.0 << 0 << 1600 << -1 << 1200 << 1000;
    // Between 1100 and 1900 a grid of 1000 has no line, so the time is only clamped: 1400 stays as
    // it is and 2400 in the next row becomes 1900.
    QTest::newRow("no grid time within") << 1000.0 << 0 << 1400 << 1100 << 1900 << 1400;
    QTest::newRow("no grid time, clamped") << 1000.0 << 0 << 2400 << 1100 << 1900 << 1900;
    // With an origin of 250 the lines are at 250, 1250 and 2250, so 1400 goes to 1250.
    QTest::newRow("origin") << 1000.0 << 250 << 1400 << -1 << -1 << 1250;
    // The third line lies at 3 * 333.5 = 1000.5 and is rounded to 1001. A step cut to 333 before
    // multiplying would give 999.
    QTest::newRow("fractional step") << 333.5 << 0 << 1000 << -1 << -1 << 1001;
    // A step of zero or less means no grid, and the time comes back untouched.
    QTest::newRow("zero step") << 0.0 << 0 << 1417 << -1 << -1 << 1417;
    QTest::newRow("negative step") << -40.0 << 0 << 1417 << -1 << -1 << 1417;
}

void tst_timelinemanager::snapToGrid()
{
    QFETCH(double, step);
    QFETCH(int, origin);
    QFETCH(int, time);
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(int, expected);
    const KVLTime t = QtTimeLineGenericManager::snapToGrid(KVLTime(0, 0, time), step, origin, lower, upper);
    QCOMPARE(t.totalMsecs(), expected);
}

// Ticks are 40 ms apart and a time halfway between two goes to the earlier one, also below zero:
// 20 becomes 0 and -20 becomes -40. A plain integer division cuts towards zero and would get the
// negative rows wrong.
void tst_timelinemanager::roundToTick_data()
{
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("expected");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("20 down") << 20 << 0;
    QTest::newRow("21 up") << 21 << 40;
    QTest::newRow("39") << 39 << 40;
    QTest::newRow("41") << 41 << 40;
    QTest::newRow("1020") << 1020 << 1000;
    QTest::newRow("-10") << -10 << 0;
    QTest::newRow("-19") << -19 << 0;
    QTest::newRow("-20 down") << -20 << -40;
    QTest::newRow("-30") << -30 << -40;
    QTest::newRow("-40") << -40 << -40;
    QTest::newRow("-50") << -50 << -40;
    QTest::newRow("-61") << -61 << -80;
}

void tst_timelinemanager::roundToTick()
{
    QFETCH(int, time);
    QFETCH(int, expected);
    QCOMPARE(QtTimeLineGenericManager::roundToTick(KVLTime(0, 0, time)).totalMsecs(), expected);
}

// The step of 700 puts the grid off the block edges, so it shows which of the two won: 4980 lies
// 80 from the grid's 4900 but 20 from Chase's start at 5000.
void tst_timelinemanager::snapTime_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<bool>("selectWash");
    QTest::addColumn<int>("expected");
    // Blocks: Wash 1000-3000 and Chase 5000-8000 on L0, Position 2000-6000
    // on L1.
    QTest::newRow("grid nearer") << 1000.0 << 1400 << -1 << -1 << false << 1000;
    QTest::newRow("block end nearer") << 1000.0 << 2940 << -1 << -1 << false << 3000;
    QTest::newRow("block start nearer") << 700.0 << 4980 << -1 << -1 << false << 5000;
    QTest::newRow("other timeline's block") << 700.0 << 5950 << -1 << -1 << false << 6000;
    // Wash is selected, so its end at 3000 no longer attracts and the grid's 2800 is left,
    // although it is 140 ms away. Without this a dragged block would stick to its own edges.
    QTest::newRow("selected block ignored") << 700.0 << 2940 << -1 << -1 << true << 2800;
    // Chase's start at 5000 is nearer but lies beyond the bound of 4950, so the grid's 4900 is
    // taken.
    QTest::newRow("edge beyond upper bound") << 700.0 << 4980 << -1 << 4950 << false << 4900;
    QTest::newRow("negative lower bound is 0") << 1000.0 << -300 << -5 << -1 << false << 0;
    QTest::newRow("zero step leaves the time") << 0.0 << 1417 << -1 << -1 << false << 1417;
    // Wash ends only 50 ms away, yet the time stays: a step of zero or less turns off the block
    // edges along with the grid.
    QTest::newRow("negative step leaves the time") << -1.0 << 2950 << -1 << -1 << false << 2950;
}

// Snaps one time on a stage with the given step, then asks again with the target taken away.
void tst_timelinemanager::snapTime()
{
    QFETCH(double, step);
    QFETCH(int, time);
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(bool, selectWash);
    QFETCH(int, expected);
    TimeLineViewStage stage;
    stage.manager.step = step;
    if (selectWash)
        stage.manager.selectBlock(stage.blockAt(0, 0), true);
    QCOMPARE(stage.manager.snapTime(KVLTime(0, 0, time), lower, upper).totalMsecs(), expected);
    stage.manager.setTargetScene(nullptr);
    // Without a target the answer is one tick below zero, a time no valid position can have,
    // rather than the unsnapped time.
    QCOMPARE(stage.manager.snapTime(KVLTime(0, 0, time), lower, upper).totalMsecs(), -KVLTime::TickMsecs);
}

// Goes from a pixel position to a time, first with snapping, then without it, then with rounding
// to ticks.
void tst_timelinemanager::snappedTimeTakesCuesAndTicks()
{
    TimeLineViewStage stage;
    stage.manager.step = 1000.0;
    stage.manager.setVisibleRange(KVLTime(0), KVLTime(0, 10, 0));
    // 0.1 px per ms: x 433 is 4330 ms; the grid's 4000 and the cue at
    // 4000 ms are the nearest.
    QCOMPARE(stage.manager.snappedTime(433.0, true).totalMsecs(), 4000);
    // With a step of 1000 the grid and the cue both gave 4000. At 3000 only the cue does: it is
    // 330 ms from 4330, the block start at 5000 is 670 away and the grid's 3000 is 1330 away.
    stage.manager.step = 3000.0;
    // Grid 3000, Chase's start 5000, the cue at 4000 nearest.
    QCOMPARE(stage.manager.snappedTime(433.0, true).totalMsecs(), 4000);
    stage.manager.setSnapping(false);
    QCOMPARE(stage.manager.snappedTime(433.0, true).totalMsecs(), 4330);
    // Rounding is tried with snapping still off, so only the ticks act. Position 434 is 4340 ms,
    // halfway between 4320 and 4360, and goes to the earlier tick; 435 is 4350 ms and goes to
    // 4360.
    stage.manager.setRoundsToTicks(true);
    QCOMPARE(stage.manager.snappedTime(433.0, true).totalMsecs(), 4320);
    QCOMPARE(stage.manager.snappedTime(433.1, true).totalMsecs(), 4320);
    QCOMPARE(stage.manager.snappedTime(434.0, true).totalMsecs(), 4320);
    QCOMPARE(stage.manager.snappedTime(435.0, true).totalMsecs(), 4360);
}

// The rows fit a shift of a twentieth of the minor step per unit, but at least 40 ms: with 80 ms
// an amount of 40 moves 160 ms and 500 moves 2000, while 1 would move 4 and is raised to 40.
void tst_timelinemanager::scrollBy_data()
{
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("expected");
    // 1000 px for 10 s: the ruler's minor step is 80 ms.
    QTest::newRow("one step is at least 40 ms") << 60000 << 1000 << 10000 << 1 << 1040;
    QTest::newRow("one step back") << 60000 << 1000 << 10000 << -1 << 960;
    QTest::newRow("auto-scroll step") << 60000 << 1000 << 10000 << 40 << 1160;
    QTest::newRow("auto-scroll step back") << 60000 << 1000 << 10000 << -40 << 840;
    QTest::newRow("large amount") << 60000 << 1000 << 10000 << 500 << 3000;
    QTest::newRow("stops at 0") << 60000 << 100 << 10000 << -40 << 0;
    QTest::newRow("at 0 stays") << 60000 << 0 << 10000 << -1 << 0;
    // The last start allowed is the duration less the span, 12000 - 10000 = 2000. Moving 160 ms
    // from 1900 would give 2060, so the window stops at 2000.
    QTest::newRow("stops at the end") << 12000 << 1900 << 10000 << 40 << 2000;
    QTest::newRow("at the end stays") << 12000 << 2000 << 10000 << 1 << 2000;
    // The target is shorter than the window, which would make the last start negative, so the
    // window stays at 0.
    QTest::newRow("window longer than the target") << 8000 << 0 << 10000 << 40 << 0;
    QTest::newRow("zero amount") << 60000 << 1000 << 10000 << 0 << 1000;
}

void tst_timelinemanager::scrollBy()
{
    QFETCH(int, duration);
    QFETCH(int, start);
    QFETCH(int, span);
    QFETCH(int, amount);
    QFETCH(int, expected);
    QtTimeLineGenericManager manager;
    manager.setViewSize(QSize(1125, 200));
    manager.setTargetDuration(KVLTime(0, 0, duration));
    manager.setVisibleRange(KVLTime(0, 0, start), KVLTime(0, 0, start + span));
    // The expected starts are worked out for a step of 80 ms. If the ruler's choice changes, the
    // test stops here rather than at a puzzling start time.
    QCOMPARE(manager.zoomStep(), 80.0);
    manager.scrollBy(amount);
    QCOMPARE(manager.visibleStart().totalMsecs(), expected);
    // Scrolling moves both ends alike, also where the window is stopped at a limit.
    QCOMPARE(manager.visibleSpanMsecs(), span);
}

// The fitted span is the target's length plus a tenth, but at least 5500 ms, and the scroll length
// is twice that: 10000 gives 11000 and 22000, while 2000 would give 2200 and is raised to 5500.
// Without reset, a window already wider than the fit is left alone.
void tst_timelinemanager::zoomToFit_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("fitStart");
    QTest::addColumn<int>("fitEnd");
    QTest::addColumn<int>("scrollLength");
    QTest::newRow("empty target, reset") << 0 << true << 3000 << 4000 << 0 << 5500 << 11000;
    QTest::newRow("short target keeps 5.5 s") << 2000 << true << 3000 << 4000 << 0 << 5500 << 11000;
    QTest::newRow("10 s target, reset") << 10000 << true << 3000 << 4000 << 0 << 11000 << 22000;
    QTest::newRow("wider window kept") << 10000 << false << 1000 << 21000 << 1000 << 21000 << 22000;
    QTest::newRow("narrow window widened") << 10000 << false << 1000 << 4000 << 1000 << 12000 << 22000;
    // Widening from 15000 would end at 26000, past the scroll length of 22000, so the window moves
    // back to 11000 to 22000.
    QTest::newRow("end kept within scroll length") << 10000 << false << 15000 << 18000 << 11000 << 22000 << 22000;
}

// The window is set before the fit, because without reset its start and span decide the result.
void tst_timelinemanager::zoomToFit()
{
    QFETCH(int, length);
    QFETCH(bool, reset);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, fitStart);
    QFETCH(int, fitEnd);
    QFETCH(int, scrollLength);
    QtTimeLineGenericManager manager;
    manager.setViewSize(QSize(1125, 200));
    manager.setTargetDuration(KVLTime(0, 0, length));
    manager.setVisibleRange(KVLTime(0, 0, start), KVLTime(0, 0, end));
    manager.zoomToFit(reset);
    QCOMPARE(manager.visibleStart().totalMsecs(), fitStart);
    QCOMPARE(manager.visibleEnd().totalMsecs(), fitEnd);
    QCOMPARE(manager.scrollLength().totalMsecs(), scrollLength);
}

// A reset on a target of 40 s shows 40000 * 1.1 = 44000 ms from 0, whatever the window was, and
// the zoom level has to follow the new span.
void tst_timelinemanager::resetZoomSelectsLevel()
{
    QtTimeLineGenericManager manager;
    manager.setViewSize(QSize(1125, 200));
    manager.setTargetDuration(KVLTime(0, 40, 0));
    manager.setVisibleRange(KVLTime(0, 3, 0), KVLTime(0, 4, 0));
    manager.resetZoom();
    QCOMPARE(manager.visibleStart().totalMsecs(), 0);
    QCOMPARE(manager.visibleEnd().totalMsecs(), 44000);
    const int level = manager.zoomLevel();
    QCOMPARE(level, QtTimeLineGenericManager::levelForSpan(44000));
    // The level's span is the nearest to the window's.
    const double ratio = double(QtTimeLineGenericManager::spanOfLevel(level)) / 44000.0;
    // Neighbouring levels differ by a factor of 1.25, so the nearest is off by at most its square
    // root, about 1.118. Here level 20 is about 43368 ms, a ratio of 0.986.
    QVERIFY(ratio > 1.0 / 1.12 && ratio < 1.12);
}

// Positive steps zoom in, negative ones out. Counting starts at the level nearest the present span
// and not at the span itself: one step in from 10000 ms goes from level 13 to level 12, about 7276
// ms, and not to 10000 / 1.25 = 8000.
void tst_timelinemanager::zoomByKeepsAnchor_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("expectedSpan");
    // The span of the level nearest 10 s is 500 x 1.25^13 = 9095 ms.
    QTest::newRow("in") << 0 << 10000 << 5000 << 1 << QtTimeLineGenericManager::spanOfLevel(12);
    QTest::newRow("out") << 20000 << 10000 << 25000 << -1 << QtTimeLineGenericManager::spanOfLevel(14);
    // Zooming out near 0 stops the window there (the anchor moves).
    QTest::newRow("out at 0") << 0 << 10000 << 5000 << -1 << QtTimeLineGenericManager::spanOfLevel(14);
    QTest::newRow("in twice") << 20000 << 10000 << 22000 << 2 << QtTimeLineGenericManager::spanOfLevel(11);
    // Five steps in from 600 ms would pass the lowest level, so the span stops at the minimum. In
    // the next row ten steps out stop at the scroll length of 60 s set by the test.
    QTest::newRow("deepest") << 0 << 600 << 300 << 5 << QtTimeLineGenericManager::MinimumSpanMsecs;
    QTest::newRow("out to the scroll length") << 0 << 50000 << 0 << -10 << 60000;
}

// Notes where the anchor lies on screen, zooms around it and expects it in the same place.
void tst_timelinemanager::zoomByKeepsAnchor()
{
    QFETCH(int, start);
    QFETCH(int, span);
    QFETCH(int, anchor);
    QFETCH(int, steps);
    QFETCH(int, expectedSpan);
    QtTimeLineGenericManager manager;
    manager.setViewSize(QSize(1125, 200));
    manager.setScrollLength(KVLTime(0, 60, 0));
    manager.setVisibleRange(KVLTime(0, 0, start), KVLTime(0, 0, start + span));
    const double before = manager.timeToPosition(KVLTime(0, 0, anchor), true);
    manager.zoomBy(steps, KVLTime(0, 0, anchor));
    QCOMPARE(manager.visibleSpanMsecs(), expectedSpan);
    QVERIFY(manager.visibleStart().totalMsecs() >= 0);
    // A window stopped at 0 cannot keep the anchor in place, so only windows that start later are
    // checked. One pixel of play is allowed because the window starts on a whole millisecond.
    if (manager.visibleStart().totalMsecs() > 0)
        QVERIFY(qAbs(manager.timeToPosition(KVLTime(0, 0, anchor), true) - before) <= 1.0);
}

// Goes through the manager's view of its scene: rack, duration, current time, playing state and
// the widget to refresh, and last what these give without a scene.
void tst_timelinemanager::targetAccess()
{
    TimeLineViewStage stage;
    QtTimeLineManager &m = stage.manager;
    QVERIFY(m.hasTarget());
    QCOMPARE(m.targetRack(), stage.scene.rack());
    QCOMPARE(m.targetDuration().totalMsecs(), 10000);
    // The scene never lasts less than its blocks nor less than a tick.
    m.setTargetDuration(KVLTime(0, 0, 20));
    // Chase ends at 8000 ms, so that is what a request for 20 ms gives.
    QCOMPARE(m.targetDuration().totalMsecs(), 8000);
    m.setTargetCurrentTime(KVLTime(0, 0, -500));
    QCOMPARE(m.targetCurrentTime().totalMsecs(), 0);
    m.setTargetCurrentTime(KVLTime(0, 3, 0));
    QCOMPARE(stage.scene.scene->getCurrentTime().totalMsecs(), 3000);
    // The scene is started and stopped directly, which shows that the manager asks the scene
    // instead of keeping a playing state of its own.
    QVERIFY(!m.isTargetPlaying());
    stage.scene.scene->start();
    QVERIFY(m.isTargetPlaying());
    stage.scene.scene->stop();
    // The registered editor widget is refreshed with the rebuild flag.
    QWidget editor;
    QList<bool> refreshes;
    m.setTimeLineWidget(&editor, [&refreshes](bool rebuild) { refreshes.append(rebuild); });
    m.updateWidget();
    m.refreshView(true);
    // updateWidget passes false and refreshView passes on its argument, so the callback sees the
    // two calls in this order.
    QCOMPARE(refreshes, (QList<bool>{false, true}));
    QCOMPARE(m.targetWidget(), &editor);
    // Clearing the target is allowed at any time here. The questions that follow must then answer
    // with false, zero or null instead of reaching for a scene.
    m.setTargetScene(nullptr);
    QVERIFY(!m.hasTarget());
    QVERIFY(!m.isEditable());
    QCOMPARE(m.targetDuration().totalMsecs(), 0);
    QVERIFY(!m.targetRack());
}

// The block selection keeps the order in which blocks were added, and the timeline selection
// follows along as blocks are selected.
void tst_timelinemanager::selections()
{
    TimeLineViewStage stage;
    QtTimeLineManager &m = stage.manager;
    CTimeLineBlock *wash = stage.blockAt(0, 0);
    CTimeLineBlock *chase = stage.blockAt(0, 1);
    CTimeLineBlock *position = stage.blockAt(1, 0);
    m.selectBlock(chase, true);
    m.selectBlock(position, true);
    // Selecting Chase a second time neither adds it again nor moves it behind Position.
    m.selectBlock(chase, true);
    QCOMPARE(m.selectedBlocks(), (QList<CTimeLineBlock *>{chase, position}));
    QCOMPARE(m.selectedTimeLines(), (QList<CTimeLine *>{stage.scene.line(0), stage.scene.line(1)}));
    // Index 0 puts Wash in front, ahead of the blocks selected earlier.
    m.insertSelectedBlock(wash, 0);
    QCOMPARE(m.selectedBlocks(), (QList<CTimeLineBlock *>{wash, chase, position}));
    QCOMPARE(m.selectedBlocksOf(stage.scene.line(0)), (QList<CTimeLineBlock *>{wash, chase}));
    // Removing a block keeps its timeline selected.
    m.selectBlock(wash, false);
    QCOMPARE(m.selectedBlocks(), (QList<CTimeLineBlock *>{chase, position}));
    QCOMPARE(m.selectedTimeLines().size(), 2);
    m.selectTimeLine(stage.scene.line(0), false);
    QCOMPARE(m.selectedTimeLines(), (QList<CTimeLine *>{stage.scene.line(1)}));
    // Both lists are emptied first, so the counts after selectAllBlocks come from that call alone:
    // three blocks on two timelines.
    m.clearBlockSelection();
    m.clearTimeLineSelection();
    m.selectAllBlocks();
    QCOMPARE(m.selectedBlocks().size(), 3);
    QCOMPARE(m.selectedTimeLines().size(), 2);
    // A new target starts with nothing selected.
    m.setTargetScene(stage.scene.scene);
    QVERIFY(m.selectedBlocks().isEmpty());
    QVERIFY(m.selectedTimeLines().isEmpty());
}

// The free room on L0 is 0 to 1000, 3000 to 5000 and everything from 8000. A placed start of -1
// means the block is refused, and its duration is then not compared.
void tst_timelinemanager::placeBlock_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("duration");
    QTest::addColumn<bool>("snap");
    QTest::addColumn<bool>("allowOverlap");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("placedStart");
    QTest::addColumn<int>("placedDuration");
    // L0 holds Wash 1000-3000 and Chase 5000-8000. Modes: 2 move, 3 end,
    // 4 start.
    QTest::newRow("move into free space") << 2 << 3200 << 1000 << false << false << false << 3200 << 1000;
    // From 4500 the block would run to 5500, into Chase. The latest start that fits the gap is
    // 5000 - 1000 = 4000.
    QTest::newRow("move onto Chase: nearest room") << 2 << 4500 << 1000 << false << false << false << 4000 << 1000;
    QTest::newRow("move onto Wash: after it") << 2 << 2600 << 1000 << false << false << false << 3000 << 1000;
    // Only 1000 ms are free before Wash, too few for 1500, so the block goes into the gap after
    // it.
    QTest::newRow("no room before 0: after Wash") << 2 << 500 << 1500 << false << false << false << 3000 << 1500;
    // The gap between Wash and Chase is 2000 ms long and cannot take 2500, so the search goes on
    // behind Chase, at 8000.
    QTest::newRow("too long for the gap: after Chase") << 2 << 3500 << 2500 << false << false << false << 8000
                                                       << 2500;
    QTest::newRow("overlap allowed") << 2 << 4500 << 1000 << false << true << false << 4500 << 1000;
    QTest::newRow("negative start") << 2 << -700 << 600 << false << false << false << 0 << 600;
    QTest::newRow("snapped to the grid") << 2 << 3150 << 1000 << true << false << false << 3000 << 1000;
    // When the end is dragged the start stays and the length gives way: from 3500 to Chase's start
    // at 5000 leaves 1500.
    QTest::newRow("end stops at Chase") << 3 << 3500 << 3000 << false << false << false << 3500 << 1500;
    // When the start is dragged the end stays at 4000, so a start held back to 3000 leaves 1000.
    QTest::newRow("start stops at Wash") << 4 << 2000 << 2000 << false << false << false << 3000 << 1000;
    // The end is what snaps here: 3200 + 1150 = 4350 goes to 4000, and 4000 - 3200 leaves 800.
    QTest::newRow("end snapped") << 3 << 3200 << 1150 << true << false << false << 3200 << 800;
    QTest::newRow("shorter than a tick") << 3 << 3200 << 20 << false << false << false << -1 << 20;
    QTest::newRow("locked timeline") << 2 << 3200 << 1000 << false << false << true << -1 << 1000;
}

// Start and duration are passed by pointer and hold the result after the call.
void tst_timelinemanager::placeBlock()
{
    QFETCH(int, mode);
    QFETCH(int, start);
    QFETCH(int, duration);
    QFETCH(bool, snap);
    QFETCH(bool, allowOverlap);
    QFETCH(bool, locked);
    QFETCH(int, placedStart);
    QFETCH(int, placedDuration);
    TimeLineViewStage stage;
    stage.manager.step = 1000.0;
    CTimeLine *line = stage.scene.line(0);
    line->setLocked(locked);
    // The edited block, on the other timeline, selected (so it is part of
    // the moving set wherever it goes).
    CTimeLineBlock *edited = stage.blockAt(1, 0);
    stage.manager.selectBlock(edited, true);
    int s = start;
    int d = duration;
    // The three flags say whether the start moves, the length changes and the end moves. Move
    // gives true, false, true; dragging the end gives false, true, true; dragging the start gives
    // true, true, false.
    const bool placed = stage.manager.placeBlock(edited, line, &s, &d, mode == 2 || mode == 4, mode != 2,
                                                 mode == 2 || mode == 3, snap, allowOverlap);
    QCOMPARE(s, placedStart);
    // The return value and the start must agree: a refusal gives false and leaves -1 in the start.
    QCOMPARE(placed, placedStart >= 0);
    if (placed)
        QCOMPARE(d, placedDuration);
}

// Looks at the edges of the lookup tables, the state a new manager starts in and the small helpers
// for actions, menus and pointer positions.
void tst_timelinemanager::tablesAndTransitions()
{
    QtTimeLineGenericManager manager;
    QCOMPARE(manager.metric(1), 125.0);
    QCOMPARE(manager.metric(48), 60.0);
    QCOMPARE(manager.metric(49), manager.metric(21));
    // An index below or past the table gives 0 instead of reading outside it, and colours and
    // pixmaps answer with an invalid or null value in the same way.
    QCOMPARE(manager.metric(-1), 0.0);
    QCOMPARE(manager.metric(QtTimeLineGenericManager::MetricCount), 0.0);
    QVERIFY(!manager.color(QtTimeLineGenericManager::ColorCount).isValid());
    QVERIFY(manager.color(12).isValid());
    QCOMPARE(manager.color(45).alpha(), 0);
    QVERIFY(!manager.pixmap(16).isNull());
    QVERIFY(!manager.pixmap(21).isNull());
    QVERIFY(manager.pixmap(22).isNull());
    QCOMPARE(manager.availableTransitions().size(), 52);
    QCOMPARE(manager.availableTransitions().first().first, 0);
    // With 52 entries, a first number of 0 and a last of 51 show that the numbering has no offset.
    QCOMPARE(manager.availableTransitions().last().first, 51);
    QVERIFY(manager.availableTransitions().at(10).second.isNull());
    QVERIFY(manager.isSnapping());
    QVERIFY(!manager.roundsToTicks());
    QVERIFY(!manager.isZoomInverted());
    QVERIFY(!manager.valuesInPercent());
    manager.setValuesInPercent(true);
    QVERIFY(manager.isPercentMode());
    QCOMPARE(manager.translate(QStringLiteral("Reset zoom")), QStringLiteral("Reset zoom"));
    // The pointer has not been over a view yet, so its time is the special value for no time.
    QVERIFY(QtTimeLineGenericManager::isNoTime(manager.pointerTime()));
    // Made without a parent, so nothing else deletes the action; the unique_ptr does it here, as
    // it does for the menu below.
    std::unique_ptr<QAction> plain(manager.createIconAction(QIcon(), QStringLiteral("Snap"), nullptr, true));
    QCOMPARE(plain->text(), QStringLiteral("Snap"));
    std::unique_ptr<QMenu> menu(manager.createMenu(QStringLiteral("Zoom"), nullptr));
    QCOMPARE(menu->title(), QStringLiteral("Zoom"));
    QWidget view;
    view.setGeometry(100, 100, 200, 100);
    manager.setWidget(&view);
    const QPoint origin = view.mapToGlobal(QPoint(0, 0));
    // Positions are global. The view is 200 px wide, so its last column is 199: 500 is pulled back
    // to 199, and -50 up to 0.
    QCOMPARE(manager.clampToView(origin + QPoint(500, -50)), origin + QPoint(199, 0));
    QCOMPARE(manager.clampToView(origin + QPoint(20, 30)), origin + QPoint(20, 30));
}

// Follows the shared manager from its first use to its removal. existingInstance only looks, while
// timeLineManager creates the manager on first use and returns the same one afterwards.
void tst_timelinemanager::controllerManager()
{
    // Removes an instance that may exist already, so that the creation below is seen from the
    // start.
    QtTimeLineManager::destroyInstance();
    QVERIFY(!QtTimeLineManager::existingInstance());
    QtTimeLineManager *global = timeLineManager();
    QVERIFY(dynamic_cast<QtTimeLineManagerArchi *>(global));
    QCOMPARE(timeLineManager(), global);
    QCOMPARE(QtTimeLineManager::existingInstance(), global);
    QVERIFY(!global->editableWhilePlaying());
    // Editing needs a scene that is not locked.
    QVERIFY(!global->isEditable());
    {
        SceneCommandStage scene(1);
        global->setTargetScene(scene.scene);
        QVERIFY(global->isEditable());
        scene.scene->setLocked(true);
        QVERIFY(!global->isEditable());
        scene.scene->setLocked(false);
        // The manager has a switch of its own besides the scene's lock; with the scene unlocked
        // again, this alone makes it read-only.
        global->setEditable(false);
        QVERIFY(!global->isEditable());
        global->setEditable(true);
        // A copy of a block lies on no timeline and is not the block.
        CTimeLineBlock *block = scene.block(0, 10, 20);
        // The caller owns the copy, which lies on no timeline that would delete it.
        std::unique_ptr<CTimeLineBlock> copy(global->copyBlock(block));
        QVERIFY(copy);
        QVERIFY(copy.get() != block);
        QVERIFY(!copy->timeLine());
        QCOMPARE(copy->duration(), block->duration());
        // The scene dies at the end of this block but the shared manager lives on, so it has to
        // let go of the scene first.
        global->setTargetScene(nullptr);
    }
    // Display-scaled metrics are never below one pixel.
    QVERIFY(global->metric(1) >= 125.0);
    QCOMPARE(global->metric(49), global->metric(21));
    QtTimeLineManager::destroyInstance();
    QVERIFY(!QtTimeLineManager::existingInstance());
}

namespace {
// A style whose colour N is (N, 255 - N, 7) and whose scale factor is 2.
class TimeLineManagerTestStyle : public QKvlStyle
{
public:
    TimeLineManagerTestStyle()
    {
        // Inside a constructor a virtual call goes to the class being built, so this fills the
        // table with the colours below.
        initColors();
        setScaleFactor(2.0f);
    }
    void initColors() override
    {
        QVector<QColor> &table = colorTable();
        // The highest index the rows ask for is 91, so 93 entries cover them all. Each colour
        // differs from the others, so a wrong index cannot pass by chance: number 82 is (82, 173,
        // 7).
        table.resize(93);
        for (int i = 0; i < table.size(); ++i)
            table[i] = QColor(i, 255 - i, 7);
    }
};
} // namespace

// Pairs an entry of the manager's colour table with the style colour it has to show. Two entries
// may share one, as 48 and 49 do with 84.
void tst_timelinemanager::controllerStyleTables_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("styleIndex");
    QTest::newRow("header separator") << 3 << 82;
    QTest::newRow("disabled overlay") << 6 << 1;
    QTest::newRow("row separator") << 9 << 88;
    QTest::newRow("background") << 12 << 89;
    QTest::newRow("navigation handle") << 46 << 66;
    QTest::newRow("hovered handle") << 48 << 84;
    QTest::newRow("grips") << 49 << 84;
    QTest::newRow("hovered grip") << 51 << 31;
    QTest::newRow("rubber band fill") << 56 << 91;
    QTest::newRow("rubber band pen") << 57 << 90;
    QTest::newRow("drop line") << 58 << 85;
}

// The manager is not handed the style here; that the colours and the factor of 2 arrive shows that
// it finds the style by itself.
void tst_timelinemanager::controllerStyleTables()
{
    QFETCH(int, entry);
    QFETCH(int, styleIndex);
    // Declared before the manager, so the style is also destroyed after it.
    TimeLineManagerTestStyle style;
    QtTimeLineManagerArchi manager;
    QCOMPARE(manager.color(entry), style.color(styleIndex));
    // The navigation track stays transparent.
    QCOMPARE(manager.color(45).alpha(), 0);
    // Metrics pass through the display scale.
    QCOMPARE(manager.metric(1), 250.0);
    QCOMPARE(manager.metric(48), 120.0);
    QCOMPARE(manager.metric(39), 24.0);
    QCOMPARE(manager.metric(49), manager.metric(21));
    QCOMPARE(manager.translate(QStringLiteral("Reset zoom")), QStringLiteral("Reset zoom"));
}

// The loop flag and the target are set on this thread and read on another, as a player thread
// would need them.
void tst_timelinemanager::loopFlagReadFromAnotherThread()
{
    TimeLineViewStage stage;
    stage.manager.setLoopEnabled(true);
    bool seenLoop = false;
    CSceneWithRack *seenTarget = nullptr;
    // The lambda writes to locals of this function by reference, so they may be read only once the
    // thread has ended.
    QThread *reader = QThread::create([&]() {
        seenLoop = stage.manager.isLoopEnabled();
        seenTarget = stage.manager.targetScene();
    });
    reader->start();
    // wait returns false after five seconds, so a reader that hangs on a lock fails the test
    // instead of stopping the whole run. Its return also makes the two results visible to this
    // thread.
    QVERIFY(reader->wait(5000));
    delete reader;
    QVERIFY(seenLoop);
    QCOMPARE(seenTarget, static_cast<CSceneWithRack *>(stage.scene.scene));
}

QTEST_MAIN(tst_timelinemanager)
#include "tst_timelinemanager.moc"
