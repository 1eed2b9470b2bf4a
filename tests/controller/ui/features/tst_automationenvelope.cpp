/*
 * Sends synthetic mouse, key and context menu events to a QtAutomation envelope and checks its
 * points, its selection, what it paints and what it reports to its host. Each test builds its own
 * AutomationTestHost and then its envelope, in that order, so the host outlives the envelope that
 * points to it. Mouse events carry host coordinates, while pointAt, segmentAt, curveYAt and
 * pointPos work in local ones, so tests add rect().topLeft() to turn a point's position into a
 * click. The manager is one member shared by the tests, so a test that changes one of its modes
 * sets it back.
 */
#include "AutomationTestSupport.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QtTest>

// Envelope 200 x 100 at (10, 20) of its host: a point (p, v) sits at local
// (200 p, 100 (1 - v)), host (10 + 200 p, 120 - 100 v).
class TestAutomationEnvelope : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs the private slots in the order of their declaration. A slot ending in _data is
    // not a test itself: it fills the table for the slot of the same name, which then runs once
    // per row and reads its columns with QFETCH.
    void pointHits_data();
    void pointHits();
    void segmentHits_data();
    void segmentHits();
    void insertKeepsOrderAndRange();
    void removeShiftsSelection();
    void dragStopsAtNeighbourAndRange_data();
    void dragStopsAtNeighbourAndRange();
    void dragWithNarrowedRangeClamps();
    void fineDragMovesAHundredth();
    void altOnlyHovers();
    void doubleClicks_data();
    void doubleClicks();
    void pressSelection();
    void spreadRuns();
    void keys_data();
    void keys();
    void transitionOfSelectedSegments();
    void menuMarksCurrentTransition();
    void menuHidesUnavailableCodes();
    void menuDeletesAndLinks();
    void valueText_data();
    void valueText();
    void drawsWithoutDivisionByZero_data();
    void drawsWithoutDivisionByZero();
    void drawsFlatLineWithoutPoints();
    void drawnCurveFollowsTransition_data();
    void drawnCurveFollowsTransition();
    void cacheOnlyWhenDirty();

private:
    // Lives as long as the test object, so percent mode or forced repaint left on here would reach
    // the tests that follow.
    AutomationTestManager m_manager;
};

// With "column" set only the horizontal distance to a point counts; without it the pixel must lie
// in the square marker. A miss is -1.
void TestAutomationEnvelope::pointHits_data()
{
    QTest::addColumn<QPointF>("pixel");
    QTest::addColumn<bool>("column");
    QTest::addColumn<int>("hit");
    // Points at local (50, 50) and (150, 0); marker 8: half 4.
    QTest::newRow("centre") << QPointF(50, 50) << false << 0;
    // The edge belongs to the marker: 54 is 50 + 4 and 46 is 50 - 4, so both distances are exactly
    // the half size. One pixel further, at 55, misses.
    QTest::newRow("corner inside") << QPointF(54, 46) << false << 0;
    QTest::newRow("just outside") << QPointF(55, 50) << false << -1;
    // Pixels are rounded before the test: 54.4 becomes 54 and hits, although 4.4 is more than the
    // half size of 4.
    QTest::newRow("rounded in") << QPointF(54.4, 50) << false << 0;
    QTest::newRow("second") << QPointF(150, 3) << false << 1;
    // The same pixel is asked twice. It is 45 pixels below point 0, which the column search
    // ignores and the square search does not.
    QTest::newRow("column below") << QPointF(50, 95) << true << 0;
    QTest::newRow("column not square") << QPointF(50, 95) << false << -1;
    QTest::newRow("nothing") << QPointF(100, 90) << false << -1;
}

void TestAutomationEnvelope::pointHits()
{
    QFETCH(QPointF, pixel);
    QFETCH(bool, column);
    QFETCH(int, hit);
    AutomationTestHost host;
    AutomationTestEnvelope envelope(&m_manager, &host);
    envelope.fill({{0.25, 0.5}, {0.75, 1.0}});
    QCOMPARE(envelope.pointAt(pixel, column), hit);
}

// A segment is hit when the pixel is at most 4 pixels above or below the curve, measured at the
// pixel's x. It is named by its left point, so the only segment here is 0.
void TestAutomationEnvelope::segmentHits_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QPointF>("pixel");
    QTest::addColumn<int>("hit");
    QTest::addColumn<double>("curveY");
    // Segment from (50, 50) to (150, 0): linear height 25 at x 100, band
    // 21 to 29.
    QTest::newRow("linear on") << 0 << QPointF(100, 25) << 0 << 25.0;
    QTest::newRow("linear band low") << 0 << QPointF(100, 29) << 0 << 25.0;
    QTest::newRow("linear below band") << 0 << QPointF(100, 30) << -1 << 25.0;
    QTest::newRow("linear above band") << 0 << QPointF(100, 20) << -1 << 25.0;
    // Right of the last point the curve keeps that point's height, so curveYAt gives 0 at x 160,
    // but no segment is there to be hit.
    QTest::newRow("right of segment") << 0 << QPointF(160, 0) << -1 << 0.0;
    // Code 50 holds the start value until the end point: the height is still 50 at x 149, one
    // pixel before the jump, and a pixel at 52 is within its band. Code 51 jumps at the start, so
    // the height is already 0 at x 100.
    QTest::newRow("cut in horizontal") << 50 << QPointF(100, 50) << 0 << 50.0;
    QTest::newRow("cut in late") << 50 << QPointF(149, 52) << 0 << 50.0;
    QTest::newRow("cut out") << 51 << QPointF(100, 0) << 0 << 0.0;
    // InQuad: -50 x 0.25 = -12.5, up to -12: height 38, band 34 to 42.
    QTest::newRow("in quad") << 1 << QPointF(100, 38) << 0 << 38.0;
    QTest::newRow("in quad off") << 1 << QPointF(100, 33) << -1 << 38.0;
    // Codes without a curve of their own, in a gap of the table (47) or far beyond it (900), are
    // computed as linear.
    QTest::newRow("unknown code linear") << 47 << QPointF(100, 25) << 0 << 25.0;
    QTest::newRow("unknown high linear") << 900 << QPointF(100, 25) << 0 << 25.0;
}

void TestAutomationEnvelope::segmentHits()
{
    QFETCH(int, code);
    QFETCH(QPointF, pixel);
    QFETCH(int, hit);
    QFETCH(double, curveY);
    AutomationTestHost host;
    AutomationTestEnvelope envelope(&m_manager, &host);
    envelope.fill({{0.25, 0.5}, {0.75, 1.0}});
    // The transition of a segment is stored in its right point, while segmentAt names the segment
    // by its left one. The code goes to point 1 and the hit is reported as 0.
    envelope.setPointTransition(1, code);
    QCOMPARE(envelope.segmentAt(pixel), hit);
    QCOMPARE(envelope.curveYAt(pixel.x()), curveY);
    // The code is kept as it was given.
    QCOMPARE(envelope.point(1).style.transition, code);
}

// Inserting clamps the value to the range and sorts by position. The three calls end as (0.1,
// 0.2), (0.5, 0.5), (0.5, 0.8): 1.0 is lowered to 0.8, 0.0 is raised to 0.2, and the point
// inserted last moves the other two up by one.
void TestAutomationEnvelope::insertKeepsOrderAndRange()
{
    AutomationTestHost host;
    AutomationTestEnvelope envelope(&m_manager, &host);
    envelope.setValueRange(0.2, 0.8);
    QCOMPARE(envelope.insertPoint(0.5, 0.5), 0);
    QCOMPARE(envelope.insertPoint(0.5, 1.0), 1); // after the point at the same position
    QCOMPARE(envelope.insertPoint(0.1, 0.0), 0);
    QCOMPARE(envelope.point(2).value, 0.8);
    QCOMPARE(envelope.point(0).value, 0.2);
    // Each point carries its own index, which has to be renumbered when an insertion shifts the
    // points behind it.
    for (int i = 0; i < envelope.pointCount(); ++i)
        QCOMPARE(envelope.point(i).index, i);
    // Indexes outside the list are ignored.
    envelope.setPointValue(7, 0.3);
    envelope.setPointSelected(-1, true);
    QVERIFY(envelope.selection().isEmpty());
}

// The selection is a list of indexes in the order of selecting, here 4, 1, 2, not a sorted set.
// Removing point 1 drops its entry and lowers the higher ones by one while the order stays.
void TestAutomationEnvelope::removeShiftsSelection()
{
    AutomationTestHost host;
    AutomationTestEnvelope envelope(&m_manager, &host);
    envelope.fill({{0.1, 0.1}, {0.2, 0.2}, {0.3, 0.3}, {0.4, 0.4}, {0.5, 0.5}});
    envelope.setPointSelected(4, true);
    envelope.setPointSelected(1, true);
    envelope.setPointSelected(2, true);
    envelope.removePoint(1);
    // 4 and 2 name the same points as before: now 3 and 1.
    QCOMPARE(envelope.selection(), QList<int>({3, 1}));
    QCOMPARE(envelope.point(3).position, 0.5);
    QVERIFY(envelope.point(3).selected);
    // An index outside the list removes nothing.
    envelope.removePoint(9);
    QCOMPARE(envelope.pointCount(), 4);
}

void TestAutomationEnvelope::dragStopsAtNeighbourAndRange_data()
{
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("value");
    // Points (0.25, 0.5) (0.5, 0.5) (0.75, 0.5); point 1 (host (110, 70))
    // is dragged.
    QTest::newRow("free") << QPointF(120, 60) << 0.55 << 0.6;
    // The cursor moves 90 pixels left, which is 0.45 of the width and would give 0.05. The point
    // stops at its neighbour's 0.25 and may share that position, but not pass it.
    QTest::newRow("left neighbour") << QPointF(20, 70) << 0.25 << 0.5;
    QTest::newRow("right neighbour") << QPointF(205, 70) << 0.75 << 0.5;
    // 110 pixels up would add 1.1 to the value 0.5; the range ends it at 1.0. The position is
    // unaffected, as the two axes are limited separately.
    QTest::newRow("above range") << QPointF(110, -40) << 0.5 << 1.0;
    QTest::newRow("below range") << QPointF(110, 300) << 0.5 << 0.0;
}

// A whole drag is press, move and release. The press selects the point and makes it the anchor,
// the move changes it, and the release sends the single PointsMoved report, with direct false, and
// resets the anchor to -1. The host's snapPoint returns the point unchanged, so the results come
// from the limits alone.
void TestAutomationEnvelope::dragStopsAtNeighbourAndRange()
{
    QFETCH(QPointF, to);
    QFETCH(double, position);
    QFETCH(double, value);
    AutomationTestHost host;
    AutomationTestEnvelope envelope(&m_manager, &host);
    envelope.fill({{0.25, 0.5}, {0.5, 0.5}, {0.75, 0.5}});
    QMouseEvent press = automationMouse(QEvent::MouseButtonPress, QPointF(110, 70));
    QVERIFY(envelope.mousePressEvent(&press));
    QCOMPARE(envelope.selection(), QList<int>({1}));
    QMouseEvent move = automationMouse(QEvent::MouseMove, to);
    envelope.mouseMoveEvent(&move);
    QMouseEvent release = automationMouse(QEvent::MouseButtonRelease, to);
    const bool moved = envelope.mouseReleaseEvent(&release);
    QCOMPARE(envelope.point(1).position, position);
    QCOMPARE(envelope.point(1).value, value);
    QVERIFY(moved);
    QCOMPARE(host.reports.size(), 1);
    QCOMPARE(host.reports.first().kind, int(QtAutomation::PointsMoved));
    QCOMPARE(host.reports.first().indices, QList<int>({1}));
    QVERIFY(!host.reports.first().direct);
    QCOMPARE(envelope.dragAnchor(), -1);
}

void TestAutomationEnvelope::dragWithNarrowedRangeClamps()
{
    // Two selected values 0.1 and 0.9 cannot both lie within [0.3, 0.7]:
    // the placement gives up after its passes and clamps each value.
    AutomationTestHost host;
    AutomationTestEnvelope envelope(&m_manager, &host);
    // The points are filled in before the range is narrowed, because insertPoint clamps to the
    // range and would store 0.3 and 0.7 from the start.
    envelope.fill({{0.25, 0.1}, {0.5, 0.9}});
    envelope.setValueRange(0.3, 0.7);
    envelope.setPointSelected(0, true);
    envelope.setPointSelected(1, true);
    const QPointF p0 = envelope.pointPos(0) + envelope.rect().topLeft();
    // The press falls on a point that is already selected and leaves the selection as it is, so
    // the move carries both points.
    QMouseEvent press = automationMouse(QEvent::MouseButtonPress, p0);
    envelope.mousePressEvent(&press);
    QMouseEvent move = automationMouse(QEvent::MouseMove, p0 + QPointF(10, 0));
    QVERIFY(envelope.mouseMoveEvent(&move));
    QCOMPARE(envelope.point(0).value, 0.3);
    QCOMPARE(envelope.point(1).value, 0.7);
    // The clamping concerns the values only. The horizontal move still applies: 10 of 200 pixels
    // is 0.05, added to 0.25.
    QCOMPARE(envelope.point(0).position, 0.3);
}

// Shift makes a drag fine. The 100 pixels of the move are half the width, so a hundredth of them
// is 0.005; counted twice, that gives 0.5 + 0.01 = 0.51.
void TestAutomationEnvelope::fineDragMovesAHundredth()
{
    AutomationTestHost host;
    AutomationTestEnvelope envelope(&m_manager, &host);
    envelope.fill({{0.5, 0.5}});
    envelope.setPointSelected(0, true);
    QMouseEvent press = automationMouse(QEvent::MouseButtonPress, QPointF(110, 70), Qt::LeftButton,
                                        Qt::ShiftModifier);
    envelope.mousePressEvent(&press);
    QMouseEvent move = automationMouse(QEvent::MouseMove, QPointF(210, 70), Qt::LeftButton, Qt::ShiftModifier);
    QVERIFY(envelope.mouseMoveEvent(&move));
    // The cursor goes back to the press; the 100 pixels count once as the
    // move and once as the accumulated offset, each at a hundredth.
    QCOMPARE(envelope.point(0).position, 0.51);
    QCOMPARE(envelope.point(0).value, 0.5);
}

// With Alt held a move does not drag, even after a press on point 0 at host (60, 70). It returns
// false, leaves the point alone and only updates the hovered point, here point 1 at host (160,
// 20).
void TestAutomationEnvelope::altOnlyHovers()
{
    AutomationTestHost host;
    AutomationTestEnvelope envelope(&m_manager, &host);
    envelope.fill({{0.25, 0.5}, {0.75, 1.0}});
    QMouseEvent press = automationMouse(QEvent::MouseButtonPress, QPointF(60, 70));
    envelope.mousePressEvent(&press);
    QMouseEvent move = automationMouse(QEvent::MouseMove, QPointF(160, 20), Qt::LeftButton, Qt::AltModifier);
    QVERIFY(!envelope.mouseMoveEvent(&move));
    QCOMPARE(envelope.point(0).position, 0.25);
    QCOMPARE(envelope.hoveredPoint(), 1);
}

// What a double click does depends on what is under it: a marker, the column of a point, the curve
// or free space. "index" is the point in the report and "newPoint" is what that point holds
// afterwards.
void TestAutomationEnvelope::doubleClicks_data()
{
    QTest::addColumn<bool>("deletes");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<QPointF>("newPoint");
    // Points (0.25, 0.5) at local (50, 50), (0.75, 1.0) at (150, 0).
    QTest::newRow("on curve") << true << QPointF(110, 47) << int(QtAutomation::PointAdded) << 1 << 3
                              << QPointF(0.5, 0.75);
    // Local (180, 80) is away from the curve, so the point takes the cursor's own place: 180 / 200
    // = 0.9 and 1 - 80 / 100 = 0.2. It lies behind both points and gets index 2.
    QTest::newRow("free space") << true << QPointF(190, 100) << int(QtAutomation::PointAdded) << 2 << 3
                                << QPointF(0.9, 0.2);
    // Local (50, 90) is in the column of point 0 but off its marker. Instead of a second point at
    // the same position, the existing one gets the value 0.1, so the count stays at 2.
    QTest::newRow("column replaces") << true << QPointF(60, 110) << int(QtAutomation::PointsMoved) << 0 << 2
                                     << QPointF(0.25, 0.1);
    // The envelope only reports the deletion. The point is still there when the call returns,
    // hence the count of 2 and the unchanged position and value.
    QTest::newRow("point deletes") << true << QPointF(60, 70) << int(QtAutomation::PointsDeleted) << 0 << 2
                                   << QPointF(0.25, 0.5);
    QTest::newRow("point edits") << false << QPointF(60, 70) << int(QtAutomation::EditRequested) << 0 << 2
                                 << QPointF(0.25, 0.5);
}

void TestAutomationEnvelope::doubleClicks()
{
    QFETCH(bool, deletes);
    QFETCH(QPointF, at);
    QFETCH(int, kind);
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(QPointF, newPoint);
    AutomationTestHost host;
    AutomationTestEnvelope envelope(&m_manager, &host);
    envelope.fill({{0.25, 0.5}, {0.75, 1.0}});
    // Decides between the last two rows: the same double click on a marker is reported as
    // PointsDeleted when set and as EditRequested when not.
    envelope.setDoubleClickDeletes(deletes);
    QMouseEvent click = automationMouse(QEvent::MouseButtonDblClick, at);
    QVERIFY(envelope.mouseDoubleClickEvent(&click));
    QCOMPARE(host.reports.size(), 1);
    QCOMPARE(host.reports.first().kind, kind);
    QCOMPARE(host.reports.first().indices, QList<int>({index}));
    QVERIFY(host.reports.first().direct);
    QCOMPARE(envelope.pointCount(), count);
    QCOMPARE(envelope.point(index).position, newPoint.x());
    QCOMPARE(envelope.point(index).value, newPoint.y());
}

void TestAutomationEnvelope::pressSelection()
{
    AutomationTestHost host;
    AutomationTestEnvelope envelope(&m_manager, &host);
    QList<QPointF> points;
    // Nine points, 20 pixels apart, at one height. That leaves room between the 8 pixel markers
    // for a click that hits a segment and no point.
    for (int i = 0; i < 9; ++i)
        points << QPointF(0.1 * (i + 1), 0.5);
    envelope.fill(points);
    auto press = [&](int index, Qt::KeyboardModifiers modifiers) {
        QMouseEvent e = automationMouse(QEvent::MouseButtonPress,
                                        envelope.pointPos(index) + envelope.rect().topLeft(), Qt::LeftButton,
                                        modifiers);
        envelope.mousePressEvent(&e);
        QMouseEvent r = automationMouse(QEvent::MouseButtonRelease,
                                        envelope.pointPos(index) + envelope.rect().topLeft(), Qt::LeftButton,
                                        modifiers);
        envelope.mouseReleaseEvent(&r);
    };
    // A plain click selects one point; a click with Shift extends the selection from there to the
    // clicked point, both ends included.
    press(3, Qt::NoModifier);
    press(7, Qt::ShiftModifier);
    QCOMPARE(envelope.selection(), QList<int>({3, 4, 5, 6, 7}));
    // A press on a selected point of many and a release narrow it.
    press(5, Qt::NoModifier);
    QCOMPARE(envelope.selection(), QList<int>({5}));
    // Ctrl adds the clicked point to the selection and keeps what was selected.
    press(6, Qt::ControlModifier);
    QCOMPARE(envelope.selection(), QList<int>({5, 6}));
    // Ctrl on a segment whose ends are both selected deselects both.
    const QPointF middle = (envelope.pointPos(5) + envelope.pointPos(6)) / 2 + envelope.rect().topLeft();
    QMouseEvent e = automationMouse(QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::ControlModifier);
    envelope.mousePressEvent(&e);
    QVERIFY(envelope.selection().isEmpty());
    // Selecting is not an edit: clicks that move nothing send no report to the host.
    QVERIFY(host.reports.isEmpty());
}

// Each run of neighbouring selected points is spread on its own, with its first and last point
// fixed. Points 1 to 3 run from 0.1 to 0.3, so point 2 goes from 0.15 to 0.2. Points 5 and 6 have
// nothing between them and point 8 is alone, so they stay. The host gets one report for all runs
// together.
void TestAutomationEnvelope::spreadRuns()
{
    AutomationTestHost host;
    AutomationTestEnvelope envelope(&m_manager, &host);
    envelope.fill({{0.0, 0.5}, {0.1, 0.5}, {0.15, 0.5}, {0.3, 0.5}, {0.4, 0.5}, {0.5, 0.5}, {0.55, 0.5},
                   {0.7, 0.5}, {0.9, 0.5}});
    for (int i : {1, 2, 3, 5, 6, 8})
        envelope.setPointSelected(i, true);
    envelope.spreadSelectedPoints();
    QCOMPARE(envelope.point(2).position, 0.2);
    QCOMPARE(envelope.point(5).position, 0.5);
    QCOMPARE(envelope.point(6).position, 0.55);
    QCOMPARE(envelope.point(8).position, 0.9);
    QCOMPARE(host.reports.size(), 1);
    QCOMPARE(host.reports.first().kind, int(QtAutomation::PointsMoved));
}

// Up and Down move the value by one raw step, or by 0.01 in percent mode or when the point has no
// raw range. With raw values 0 to 255 a step is 1 / 255. Home goes to the top of the range and End
// to the bottom.
void TestAutomationEnvelope::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rawMax");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<double>("result");
    QTest::newRow("up raw") << int(Qt::Key_Up) << 0.0 << 255 << false << 1.0 / 255;
    QTest::newRow("up percent") << int(Qt::Key_Up) << 0.5 << 255 << true << 0.51;
    QTest::newRow("up no raw range") << int(Qt::Key_Up) << 0.5 << 0 << false << 0.51;
    // At a limit the value stays, but the key still counts as handled and is still reported as
    // ValuesNudged, as in the other rows.
    QTest::newRow("down at zero") << int(Qt::Key_Down) << 0.0 << 0 << false << 0.0;
    QTest::newRow("up at top") << int(Qt::Key_Up) << 1.0 << 0 << false << 1.0;
    QTest::newRow("home") << int(Qt::Key_Home) << 0.2 << 0 << false << 1.0;
    QTest::newRow("end") << int(Qt::Key_End) << 0.2 << 0 << false << 0.0;
}

void TestAutomationEnvelope::keys()
{
    QFETCH(int, key);
    QFETCH(double, value);
    QFETCH(int, rawMax);
    QFETCH(bool, percent);
    QFETCH(double, result);
    AutomationTestHost host;
    AutomationTestEnvelope envelope(&m_manager, &host);
    m_manager.setValuesInPercent(percent);
    envelope.fill({{0.5, value}});
    envelope.setPointRawRange(0, 0, rawMax);
    // Without a selection the key is refused and nothing is reported, so the one report counted at
    // the end comes from the second key press.
    QKeyEvent none(QEvent::KeyPress, key, Qt::NoModifier);
    QVERIFY(!envelope.keyPressEvent(&none)); // nothing selected
    envelope.setPointSelected(0, true);
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QVERIFY(envelope.keyPressEvent(&e));
    // Set back before the result is checked, because a failing QVERIFY leaves the function at once
    // and the manager is shared.
    m_manager.setValuesInPercent(false);
    QVERIFY(qAbs(envelope.point(0).value - result) < 1e-12);
    QCOMPARE(host.reports.size(), 1);
    QCOMPARE(host.reports.first().kind, int(QtAutomation::ValuesNudged));
}

// A transition applies to segments whose two ends are both selected. Of the selected points 2, 3
// and 5 only 2 and 3 are neighbours, so the code is stored in point 3, the right end. Point 5
// keeps 0 because point 4 is not selected.
void TestAutomationEnvelope::transitionOfSelectedSegments()
{
    AutomationTestHost host;
    AutomationTestEnvelope envelope(&m_manager, &host);
    envelope.fill({{0.1, 0.1}, {0.2, 0.2}, {0.3, 0.3}, {0.4, 0.4}, {0.5, 0.5}, {0.6, 0.6}});
    for (int i : {2, 3, 5})
        envelope.setPointSelected(i, true);
    QPointF at = envelope.pointPos(3) + envelope.rect().topLeft();
    QMouseEvent press = automationMouse(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::ControlModifier);
    envelope.mousePressEvent(&press);
    envelope.setPointSelected(3, true); // the Ctrl press toggled it off
    envelope.choose = QStringLiteral("Transition/Elastic/Out");
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at.toPoint(), at.toPoint());
    envelope.contextMenuEvent(&menu);
    QCOMPARE(envelope.point(3).style.transition, 30);
    QCOMPARE(envelope.point(5).style.transition, 0);
    QCOMPARE(envelope.point(2).style.transition, 0);
    QCOMPARE(host.reports.size(), 1);
    QCOMPARE(host.reports.first().kind, int(QtAutomation::TransitionChanged));
    QCOMPARE(host.reports.first().indices, QList<int>({3}));
}

// The menu checks the entry of the transition under the click. Code 29 is stored in point 1, the
// right press lands on that point, and the checked entry is Elastic/In.
void TestAutomationEnvelope::menuMarksCurrentTransition()
{
    AutomationTestHost host;
    AutomationTestEnvelope envelope(&m_manager, &host);
    envelope.fill({{0.25, 0.5}, {0.75, 1.0}});
    envelope.setPointTransition(1, 29);
    envelope.setPointSelected(0, true);
    envelope.setPointSelected(1, true);
    const QPointF at = envelope.pointPos(1) + envelope.rect().topLeft();
    QMouseEvent press = automationMouse(QEvent::MouseButtonPress, at, Qt::RightButton);
    envelope.mousePressEvent(&press);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at.toPoint(), at.toPoint());
    envelope.contextMenuEvent(&menu);
    QCOMPARE(envelope.checkedPath, QStringLiteral("Transition/Elastic/In"));
    QVERIFY(envelope.offered.contains(QStringLiteral("Edit points")));
    QVERIFY(envelope.offered.contains(QStringLiteral("Transition/CutIn")));
    // Opening the menu without picking an entry changes nothing and reports nothing.
    QVERIFY(host.reports.isEmpty());
}

namespace {
// A manager offering only some transitions.
class AutomationNarrowManager : public QtTimeLineGenericManager
{
public:
    AutomationNarrowManager() { initialise(); }
    // Empty, so that a reset made through the virtual function cannot put the full list back in
    // place of the codes given to offer().
    void resetTransitions() override {}
    void offer(const QList<int> &codes)
    {
        // The qualified name runs the base version, which the empty override above would otherwise
        // hide. Its entries are then cleared and replaced.
        QtTimeLineGenericManager::resetTransitions();
        // availableTransitions() gives read access only; the cast lets the test write through that
        // reference into the list that the envelope's menu is built from. The icons stay empty, as
        // the test looks at the texts alone.
        auto &list = const_cast<QList<QPair<qint32, QIcon>> &>(availableTransitions());
        list.clear();
        for (int c : codes)
            list.append(qMakePair(qint32(c), QIcon()));
    }
};
} // namespace

// Codes 1 to 4 are the four quadratic modes, so that submenu appears while Cubic, with none of its
// codes offered, does not. CutIn and CutOut are shown although 50 and 51 are not in the list.
void TestAutomationEnvelope::menuHidesUnavailableCodes()
{
    AutomationNarrowManager manager;
    manager.offer({0, 1, 2, 3, 4, 45, 46, 47, 48, 49});
    AutomationTestHost host;
    AutomationTestEnvelope envelope(&manager, &host);
    envelope.fill({{0.25, 0.5}, {0.75, 1.0}});
    envelope.setPointSelected(0, true);
    envelope.setPointSelected(1, true);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(), QPoint());
    envelope.contextMenuEvent(&menu);
    QVERIFY(envelope.offered.contains(QStringLiteral("Transition/Quadratic/OutIn")));
    QVERIFY(!envelope.offered.contains(QStringLiteral("Transition/Cubic")));
    QVERIFY(envelope.offered.contains(QStringLiteral("Transition/CutOut")));
    // No checked entry: nothing under the click (52).
    QVERIFY(envelope.checkedPath.isEmpty());
    // The test envelope walks into hidden submenus too and records their visible entries. The
    // count therefore also shows that the modes inside a hidden family are hidden themselves.
    int transitionEntries = 0;
    for (const QString &path : qAsConst(envelope.offered))
        transitionEntries += path.startsWith(QLatin1String("Transition/")) ? 1 : 0;
    // Linear, Quadratic and its four modes, CutIn, CutOut: 45 to 49 never.
    QCOMPARE(transitionEntries, 8);
}

// One envelope opens its menu three times. This works because the test host only records: after
// both delete reports the points and the selection are still there for the next menu.
void TestAutomationEnvelope::menuDeletesAndLinks()
{
    AutomationTestHost host;
    AutomationTestEnvelope envelope(&m_manager, &host);
    envelope.fill({{0.25, 0.5}, {0.5, 0.5}, {0.75, 1.0}});
    envelope.setLinkEntryExit(true, false);
    envelope.setPointSelected(2, true);
    envelope.setPointSelected(0, true);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(), QPoint());
    envelope.choose = QStringLiteral("Delete points");
    envelope.contextMenuEvent(&menu);
    // Points 2 and 0 are selected but not neighbours, so no segment has both ends selected and
    // there is no transition to choose.
    QVERIFY(!envelope.offered.contains(QStringLiteral("Transition")));
    envelope.choose = QStringLiteral("Delete all points");
    envelope.contextMenuEvent(&menu);
    envelope.choose = QStringLiteral("Link entry and exit");
    envelope.contextMenuEvent(&menu);
    QCOMPARE(host.reports.size(), 2);
    QCOMPARE(host.reports.at(0).kind, int(QtAutomation::PointsDeleted));
    // A deletion of the selected points lists them in the order of selecting, 2 before 0; deleting
    // all lists them in ascending order.
    QCOMPARE(host.reports.at(0).indices, QList<int>({2, 0}));
    QCOMPARE(host.reports.at(1).indices, QList<int>({0, 1, 2}));
    QCOMPARE(host.linkToggles, 1);
    // Deleting is the host's: the points are still there.
    QCOMPARE(envelope.pointCount(), 3);
}

// A raw value is shown when the point has a raw range and percent mode is off: minimum plus value
// times span, cut to an integer. For 0 to 255, 127.5 becomes 127; for 10 to 20, 10 + 0.5 x 10 is
// 15. Otherwise the text is a percentage with two decimals.
void TestAutomationEnvelope::valueText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rawMin");
    QTest::addColumn<int>("rawMax");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<QString>("text");
    QTest::newRow("no raw range") << 0.5 << 0 << 0 << false << QStringLiteral("50.00%");
    QTest::newRow("percent mode") << 0.5 << 0 << 255 << true << QStringLiteral("50.00%");
    QTest::newRow("raw") << 0.5 << 0 << 255 << false << QStringLiteral("127");
    QTest::newRow("raw offset") << 0.5 << 10 << 20 << false << QStringLiteral("15");
}

void TestAutomationEnvelope::valueText()
{
    QFETCH(double, value);
    QFETCH(int, rawMin);
    QFETCH(int, rawMax);
    QFETCH(bool, percent);
    QFETCH(QString, text);
    AutomationTestHost host;
    AutomationTestEnvelope envelope(&m_manager, &host);
    m_manager.setValuesInPercent(percent);
    envelope.fill({{0.5, value}});
    envelope.setPointRawRange(0, rawMin, rawMax);
    const QString shown = envelope.valueText(0);
    m_manager.setValuesInPercent(false);
    QCOMPARE(shown, text);
}

// Each row makes one divisor zero: the width, the height, the stretch between an edge and the
// point lying on it, or the time between two points.
void TestAutomationEnvelope::drawsWithoutDivisionByZero_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QList<QPointF>>("points");
    QTest::newRow("zero width") << QRectF(0, 0, 0, 40) << false << QList<QPointF>{{0.2, 0.5}, {0.8, 0.1}};
    QTest::newRow("no height") << QRectF(0, 0, 100, 0) << false << QList<QPointF>{{0.2, 0.5}, {0.8, 0.1}};
    QTest::newRow("linked at both edges") << QRectF(0, 0, 100, 40) << true
                                          << QList<QPointF>{{0.0, 0.5}, {1.0, 0.1}};
    QTest::newRow("equal times eased") << QRectF(0, 0, 100, 40) << false
                                       << QList<QPointF>{{0.5, 0.5}, {0.5, 0.1}};
}

void TestAutomationEnvelope::drawsWithoutDivisionByZero()
{
    QFETCH(QRectF, rect);
    QFETCH(bool, linked);
    QFETCH(QList<QPointF>, points);
    AutomationTestHost host;
    AutomationTestEnvelope envelope(&m_manager, &host);
    envelope.setRect(rect);
    envelope.setLinkEntryExit(linked, linked);
    envelope.fill(points);
    // An eased code makes the drawing compute progress within the segment, which divides by its
    // duration. In the last row that duration is 0.
    envelope.setPointTransition(1, 7);
    QImage image(120, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QVERIFY(envelope.draw(&painter, rect));
    const QPointF pixel = envelope.pixelToPoint(QPointF(10, 10));
    QVERIFY(qIsFinite(pixel.x()) && qIsFinite(pixel.y()));
    QVERIFY(qIsFinite(envelope.curveYAt(50)));
    // The result is not checked; the call only has to return for a degenerate rectangle.
    envelope.segmentAt(QPointF(50, 10));
    // A press and a move convert pixels back to positions and values, the direction that divides
    // by width and height. A NaN or an infinity stored in a point shows up in the loop below.
    QMouseEvent press = automationMouse(QEvent::MouseButtonPress, rect.center());
    envelope.mousePressEvent(&press);
    QMouseEvent move = automationMouse(QEvent::MouseMove, rect.center() + QPointF(5, 5));
    envelope.mouseMoveEvent(&move);
    for (int i = 0; i < envelope.pointCount(); ++i)
        QVERIFY(qIsFinite(envelope.point(i).position) && qIsFinite(envelope.point(i).value));
}

// Without points the envelope draws its default value across the width: 0.5 of a height of 40 is y
// 20. Nothing is painted above or below the line.
void TestAutomationEnvelope::drawsFlatLineWithoutPoints()
{
    AutomationTestHost host;
    AutomationTestEnvelope envelope(&m_manager, &host);
    envelope.setRect(QRectF(0, 0, 100, 40));
    envelope.setDefaultValue(0.5);
    QImage image(100, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        envelope.draw(&painter, QRectF(0, 0, 100, 40));
    }
    // A one-pixel line at y 20, antialiased over the rows 19 and 20.
    QVERIFY(qGreen(image.pixel(50, 20)) > 100);
    QCOMPARE(qRed(image.pixel(50, 20)), 0);
    QCOMPARE(qAlpha(image.pixel(50, 10)), 0);
    QCOMPARE(qAlpha(image.pixel(50, 30)), 0);
}

void TestAutomationEnvelope::drawnCurveFollowsTransition_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("linear") << 0;
    QTest::newRow("quadratic in") << 1;
    QTest::newRow("sinusoidal in-out") << 19;
    QTest::newRow("elastic in-out") << 31;
    QTest::newRow("back out") << 34;
    QTest::newRow("bounce out") << 38;
    QTest::newRow("cut in") << 50;
}

// Compares two results for the same transition, the painted pixels and curveYAt, so that drawing
// and hit testing cannot drift apart.
void TestAutomationEnvelope::drawnCurveFollowsTransition()
{
    // The curve's inner line passes over the transition's value at every
    // pixel between the two points (overshoots and bounces included).
    QFETCH(int, code);
    AutomationTestHost host;
    AutomationTestEnvelope envelope(&m_manager, &host);
    const QRectF rect(0, 0, 300, 100);
    envelope.setRect(rect);
    envelope.fill({{0.1, 0.2}, {0.9, 0.8}});
    envelope.setPointTransition(1, code);
    QImage image(rect.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        QVERIFY(envelope.draw(&painter, rect));
    }
    // Starts and ends 8 pixels from the points to keep clear of their markers, whose half size is
    // 4. With points at x 30 and 270 the columns 38 to 261 are checked.
    const double from = envelope.pointPos(0).x() + 8;
    const double to = envelope.pointPos(1).x() - 8;
    for (int x = int(from); x < to; ++x) {
        // The height is taken at the middle of the pixel column. The strongest green of three rows
        // counts, which allows for rounding and antialiasing. The outline is black, so green can
        // only come from the inner line.
        const double y = envelope.curveYAt(x + 0.5);
        int green = 0;
        for (int row = int(y) - 1; row <= int(y) + 1; ++row) {
            if (row >= 0 && row < image.height())
                green = qMax(green, qGreen(image.pixel(x, row)));
        }
        QVERIFY2(green > 100, qPrintable(QStringLiteral("x %1, y %2").arg(x).arg(y)));
    }
}

// The return value of draw tells whether the envelope was painted anew. The first call does so and
// clears the dirty flag, the second has nothing to do. Forced repaint overrides a clean state, and
// a changed value makes the envelope dirty again.
void TestAutomationEnvelope::cacheOnlyWhenDirty()
{
    AutomationTestHost host;
    AutomationTestEnvelope envelope(&m_manager, &host);
    envelope.fill({{0.25, 0.5}});
    // Large enough for the envelope in its place, which ends at (210, 120). The pixels are never
    // read, so the image is not filled first.
    QImage image(220, 140, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QVERIFY(envelope.draw(&painter, envelope.rect()));
    QVERIFY(!envelope.isDirty());
    QVERIFY(!envelope.draw(&painter, envelope.rect()));
    m_manager.setForceRepaint(true);
    QVERIFY(envelope.draw(&painter, envelope.rect()));
    m_manager.setForceRepaint(false);
    envelope.setPointValue(0, 0.7);
    QVERIFY(envelope.isDirty());
    QVERIFY(envelope.draw(&painter, envelope.rect()));
}

// Supplies main() with the application object that menus and painting need. The moc output is
// included below it because a class with Q_OBJECT defined in a source file needs its generated
// code in that same file.
QTEST_MAIN(TestAutomationEnvelope)
#include "tst_automationenvelope.moc"
