#include <QtTest>

#include "TimeLineViewTestSupport.h"
#include "WindowPictureTestSupport.h"

#include "QtCustomScrollBar.h"
#include "QtTimeLineTimeControl.h"

#include <QImage>
#include <QPicture>
#include <QNativeGestureEvent>

class tst_timelineview : public QObject
{
    Q_OBJECT
private slots:
    void layout();
    void autoScrollIntervals_data();
    void autoScrollIntervals();
    void autoScrollStepsTheWindow();
    void wheelZoom_data();
    void wheelZoom();
    void pinchZoom_data();
    void pinchZoom();
    void endMarkerDragChangesDuration();
    void rulerPressMovesCurrentTime();
    void cuePressSelectsCue();
    void cueDrag();
    void navBarDragMovesWindow();
    void pressWithoutTarget();
    void contentPressReachesHook();
    void forceRepaintFlag();
    void drawing();
    void cursorMovesRepaintLikeAWholeRepaint();
    void markersAwayFromThePaintAreLeftOut();
    void userZoomsAndDragsTheEnd();
};

void tst_timelineview::layout()
{
    TimeLineViewStage stage;
    // Navigation bar 4 px in from the top and the sides, 12 high; the time
    // bar from the header's right at 20, 20 high; content below.
    QCOMPARE(stage.view.navBar()->rect(), QRectF(4, 4, 1117, 12));
    QCOMPARE(stage.view.timeControl()->rect(), QRectF(125, 20, 1000, 20));
    QCOMPARE(stage.view.contentRect(), QRectF(0, 40, 1125, 260));
    QCOMPARE(stage.view.timeControl()->listHeight(), 260.0);
    // A new target fits: 1.1 x 10 s.
    QCOMPARE(stage.manager.visibleStart().totalMsecs(), 0);
    QCOMPARE(stage.manager.visibleEnd().totalMsecs(), 11000);
    QCOMPARE(stage.view.navBar()->windowStart(), 0.0);
    QCOMPARE(stage.view.navBar()->windowEnd(), 1.0);
}

void tst_timelineview::autoScrollIntervals_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("direction");
    // View 600 px wide, margin 60 px.
    QTest::newRow("left of the view") << -20 << true << 16 << -1;
    QTest::newRow("left edge") << 0 << true << 16 << -1;
    QTest::newRow("half the margin") << 30 << true << 33 << -1;
    QTest::newRow("inside the margin by 1") << 59 << true << 1000 << -1;
    QTest::newRow("margin's end") << 60 << false << 0 << 0;
    QTest::newRow("middle") << 300 << false << 0 << 0;
    QTest::newRow("right margin's start") << 540 << false << 0 << 0;
    QTest::newRow("right, 1 px in") << 541 << true << 1000 << 1;
    QTest::newRow("right, half") << 570 << true << 33 << 1;
    QTest::newRow("right edge") << 600 << true << 16 << 1;
    QTest::newRow("right of the view") << 700 << true << 16 << 1;
}

void tst_timelineview::autoScrollIntervals()
{
    QFETCH(int, x);
    QFETCH(bool, active);
    QFETCH(int, interval);
    QFETCH(int, direction);
    TimeLineViewStage stage(QSize(600, 300));
    QMouseEvent event(QEvent::MouseMove, QPointF(x, 100), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCOMPARE(stage.view.autoScroll(&event), active);
    QCOMPARE(stage.view.scrollTimer()->isActive(), active);
    if (active) {
        QCOMPARE(stage.view.scrollTimer()->interval(), interval);
        QCOMPARE(stage.view.scrollDirection(), direction);
    }
    // Leaving the margin stops it.
    QMouseEvent middle(QEvent::MouseMove, QPointF(300, 100), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!stage.view.autoScroll(&middle));
    QVERIFY(!stage.view.scrollTimer()->isActive());
}

void tst_timelineview::autoScrollStepsTheWindow()
{
    TimeLineViewStage stage(QSize(600, 300));
    stage.manager.setVisibleRange(KVLTime(0, 2, 0), KVLTime(0, 6, 0));
    QMouseEvent right(QEvent::MouseMove, QPointF(590, 100), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    // The start runs one step at once: forwards by at least a tick.
    QVERIFY(stage.view.autoScroll(&right));
    QVERIFY(stage.manager.visibleStart().totalMsecs() >= 2040);
    QCOMPARE(stage.manager.visibleSpanMsecs(), 4000);
    QVERIFY(!stage.manager.isForceRepaint());
    // The timer keeps stepping until the end of the scene.
    QTRY_COMPARE(stage.manager.visibleEnd().totalMsecs(), 10000);
    stage.view.stopAutoScroll();
}

void tst_timelineview::wheelZoom_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("expectedSpan");
    // 11 s shown: zoom level 14.
    QTest::newRow("Ctrl+wheel up zooms in") << int(Qt::ControlModifier) << false << 120
                                            << QtTimeLineGenericManager::spanOfLevel(13);
    QTest::newRow("Ctrl+wheel down zooms out") << int(Qt::ControlModifier) << false << -120
                                               << QtTimeLineGenericManager::spanOfLevel(15);
    QTest::newRow("inverted") << int(Qt::ControlModifier) << true << 120 << QtTimeLineGenericManager::spanOfLevel(15);
    QTest::newRow("two notches") << int(Qt::ControlModifier) << false << 240
                                 << QtTimeLineGenericManager::spanOfLevel(12);
    QTest::newRow("half a notch waits") << int(Qt::ControlModifier) << false << 60 << 11000;
    QTest::newRow("plain wheel") << int(Qt::NoModifier) << false << 120 << 11000;
    QTest::newRow("Ctrl+Shift is not a zoom") << int(Qt::ControlModifier | Qt::ShiftModifier) << false << 120
                                               << 11000;
}

void tst_timelineview::wheelZoom()
{
    QFETCH(int, modifiers);
    QFETCH(bool, inverted);
    QFETCH(int, angle);
    QFETCH(int, expectedSpan);
    TimeLineViewStage stage;
    stage.manager.setZoomInverted(inverted);
    // Away from 0, so that zooming out keeps the anchor in place.
    stage.manager.setVisibleRange(KVLTime(0, 3, 0), KVLTime(0, 14, 0));
    const QPoint at(125 + 500, 150);
    const KVLTime anchor = stage.manager.positionToTime(500, true);
    stage.wheel(at, angle, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(stage.manager.visibleSpanMsecs(), expectedSpan);
    // The time under the pointer stays there.
    QVERIFY(qAbs(stage.manager.timeToPosition(anchor, true) - 500.0) <= 1.0);
}

void tst_timelineview::pinchZoom_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<int>("expectedSpan");
    // 11 s shown: zoom level 14; a fifth of magnification is one level.
    QTest::newRow("spread") << QList<double>{0.1, 0.1} << QtTimeLineGenericManager::spanOfLevel(13);
    QTest::newRow("pinch") << QList<double>{-0.25} << QtTimeLineGenericManager::spanOfLevel(15);
    QTest::newRow("too little") << QList<double>{0.15} << 11000;
}

void tst_timelineview::pinchZoom()
{
    QFETCH(QList<double>, values);
    QFETCH(int, expectedSpan);
    TimeLineViewStage stage;
    stage.manager.setVisibleRange(KVLTime(0, 3, 0), KVLTime(0, 14, 0));
    const QPointF at(625, 150);
    for (double v : values) {
        QNativeGestureEvent gesture(Qt::ZoomNativeGesture, nullptr, at, at, stage.view.mapToGlobal(at.toPoint()), v,
                                    0, 0);
        QApplication::sendEvent(&stage.view, &gesture);
    }
    QCOMPARE(stage.manager.visibleSpanMsecs(), expectedSpan);
}

void tst_timelineview::endMarkerDragChangesDuration()
{
    TimeLineViewStage stage;
    // 1000 px for 11 s: the end (10 s) is at x 125 + 909.
    const QRectF marker = stage.view.endMarkerRect();
    QVERIFY(marker.contains(QPointF(1034, 30)));
    QTest::mousePress(&stage.view, Qt::LeftButton, Qt::NoModifier, QPoint(1034, 30));
    QVERIFY(stage.view.isEndMarkerDragging());
    // 9 s is at x 943; the ruler's 200 ms grid snaps the time to 9000.
    QMouseEvent move(QEvent::MouseMove, QPointF(943, 30), QPointF(stage.view.mapToGlobal(QPoint(943, 30))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&stage.view, &move);
    QCOMPARE(stage.manager.targetDuration().totalMsecs(), 9000);
    QCOMPARE(stage.manager.pointerTime().totalMsecs(), 9000);
    QVERIFY(!stage.view.scrollTimer()->isActive());
    QTest::mouseRelease(&stage.view, Qt::LeftButton, Qt::NoModifier, QPoint(943, 30));
    QVERIFY(!stage.view.isEndMarkerDragging());
    QCOMPARE(stage.view.editedDurations, QList<int>{9000});
    // The live duration was given back before the edit came.
    QCOMPARE(stage.view.durationsBeforeEdit, QList<int>{10000});
    QCOMPARE(stage.manager.targetDuration().totalMsecs(), 9000);
    QVERIFY(QtTimeLineGenericManager::isNoTime(stage.manager.pointerTime()));
    // A click on the marker, or a move shorter than the drag distance,
    // changes nothing.
    const int nineX = int(stage.view.positionOf(KVLTime(0, 9, 0)));
    stage.drag(QPoint(nineX, 30), {QPoint(nineX - 3, 30)});
    QCOMPARE(stage.view.editedDurations, QList<int>{9000});
    QCOMPARE(stage.manager.targetDuration().totalMsecs(), 9000);
}

void tst_timelineview::rulerPressMovesCurrentTime()
{
    TimeLineViewStage stage;
    QSignalSpy times(&stage.view, &QtTimeLineGenericView::currentTimeChanged);
    // 2 s is at x 125 + 181.8.
    stage.drag(QPoint(307, 30), {QPoint(489, 30)});
    QVERIFY(times.count() >= 2);
    QCOMPARE(times.first().at(0).toInt(), 2000);
    QCOMPARE(times.last().at(0).toInt(), 4000);
    QCOMPARE(stage.manager.targetCurrentTime().totalMsecs(), 4000);
    // Not editable: the ruler does not move it.
    stage.manager.setEditable(false);
    stage.drag(QPoint(307, 30), {});
    QCOMPARE(stage.manager.targetCurrentTime().totalMsecs(), 4000);
}

void tst_timelineview::cuePressSelectsCue()
{
    TimeLineViewStage stage;
    QSignalSpy selected(&stage.view, &QtTimeLineGenericView::cueSelected);
    const QRectF flag = stage.view.timeControl()->cueRect(0);
    QVERIFY(!flag.isEmpty());
    stage.drag(flag.center().toPoint(), {});
    QCOMPARE(selected.count(), 1);
    QCOMPARE(stage.view.timeControl()->currentCue(), 0);
}

void tst_timelineview::cueDrag()
{
    TimeLineViewStage stage;
    stage.manager.setSnapping(false);
    QSignalSpy selected(&stage.view, &QtTimeLineGenericView::cueSelected);
    const QPoint from = stage.view.timeControl()->cueRect(0).center().toPoint();
    // 1000 px for 11 s: 100 px later is 1100 ms later.
    stage.drag(from, {from + QPoint(20, 0), from + QPoint(100, 0)});
    QCOMPARE(stage.view.editedCues.size(), 1);
    QCOMPARE(stage.view.editedCues.first().first, 0);
    QVERIFY(qAbs(stage.view.editedCues.first().second - 5100) <= 1);
    QCOMPARE(selected.count(), 1);
    QVERIFY(!stage.view.timeControl()->isCueDragging());
    // Not editable: the cue is selected, not moved.
    stage.manager.setEditable(false);
    const QPoint again = stage.view.timeControl()->cueRect(0).center().toPoint();
    stage.drag(again, {again + QPoint(100, 0)});
    QCOMPARE(stage.view.editedCues.size(), 1);
    QCOMPARE(selected.count(), 2);
}

void tst_timelineview::navBarDragMovesWindow()
{
    TimeLineViewStage stage;
    stage.manager.setVisibleRange(KVLTime(0), KVLTime(0, 5, 0));
    stage.view.updateControl(false);
    // Window 0 to 0.5 of 10 s on a bar of 1117 px from x 4.
    QCOMPARE(stage.view.navBar()->windowEnd(), 0.5);
    stage.drag(QPoint(280, 10), {QPoint(391, 10)});
    const int start = stage.manager.visibleStart().totalMsecs();
    QVERIFY2(qAbs(start - 994) <= 1, qPrintable(QString::number(start)));
    QCOMPARE(stage.manager.visibleSpanMsecs(), 5000);
    // A drag past the end stops at the end.
    stage.drag(QPoint(560, 10), {QPoint(1500, 10)});
    QCOMPARE(stage.manager.visibleEnd().totalMsecs(), 10000);
    // The end grip zooms out.
    stage.manager.setVisibleRange(KVLTime(0), KVLTime(0, 5, 0));
    stage.view.updateControl(false);
    const QRectF grip = stage.view.navBar()->zoneRect(QtCustomScrollBar::EndGripZone);
    stage.drag(grip.center().toPoint(), {grip.center().toPoint() + QPoint(279, 0)});
    QVERIFY(stage.manager.visibleSpanMsecs() > 7000);
    QCOMPARE(stage.manager.visibleStart().totalMsecs(), 0);
}

void tst_timelineview::pressWithoutTarget()
{
    TimeLineViewStage stage;
    stage.manager.setTargetScene(nullptr);
    QSignalSpy pressed(&stage.view, &QtTimeLineGenericView::viewPressed);
    stage.drag(QPoint(400, 120), {});
    QCOMPARE(pressed.count(), 1);
    QVERIFY(!stage.view.isEndMarkerDragging());
    QVERIFY(!stage.view.isCursorDragging());
}

void tst_timelineview::contentPressReachesHook()
{
    TimeLineViewStage stage;
    stage.drag(QPoint(400, 120), {});
    QCOMPARE(stage.view.contentPresses, 1);
    QVERIFY(!stage.view.isPressInContent());
}

void tst_timelineview::forceRepaintFlag()
{
    TimeLineViewStage stage;
    stage.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stage.view));
    stage.view.onForceRepaint();
    QVERIFY(!stage.manager.isForceRepaint());
}

void tst_timelineview::drawing()
{
    TimeLineViewStage stage;
    stage.manager.selectBlock(stage.blockAt(0, 1), true);
    stage.manager.setTargetCurrentTime(KVLTime(0, 2, 500));
    stage.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stage.view));
    const QImage image = stage.view.grab().toImage();
    const QString path = qEnvironmentVariable("TIMELINE_SCREENSHOT");
    if (!path.isEmpty())
        image.save(path);
    // Header band left of the time bar.
    QCOMPARE(image.pixelColor(60, 30).rgb(), stage.manager.color(2).rgb());
    // The time bar's own colour between graduations.
    QCOMPARE(image.pixelColor(int(stage.view.positionOf(KVLTime(0, 0, 1050))), 22).rgb(),
             stage.manager.color(13).rgb());
    // The end marker's line and the play cursor's line through the rows.
    const int endX = int(stage.view.positionOf(KVLTime(0, 10, 0)));
    QCOMPARE(image.pixelColor(endX, 200).rgb(), stage.manager.color(17).rgb());
    const int cursorX = int(stage.view.positionOf(KVLTime(0, 2, 500)));
    QCOMPARE(image.pixelColor(cursorX, 200).rgb(), stage.manager.color(16).rgb());
    // The area past the end is shaded.
    QVERIFY(image.pixelColor(endX + 20, 250).rgb() != stage.manager.color(12).rgb());
}

// A view that keeps its content as a picture: as the play time moves, only
// the cursor's strips are painted again (the rows are not drawn again), and
// what the window shows is what a whole repaint draws.
void tst_timelineview::cursorMovesRepaintLikeAWholeRepaint()
{
    TimeLineViewStage stage;
    stage.view.layered = true;
    stage.manager.setTargetCurrentTime(KVLTime(0, 2, 500));
    stage.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stage.view));
    stage.view.onTimerUpdate();
    QCoreApplication::processEvents();
    for (const KVLTime &t : {KVLTime(0, 2, 540), KVLTime(0, 3, 0), KVLTime(0, 7, 200), KVLTime(0, 0, 0)}) {
        const int drawn = stage.view.contentDraws;
        stage.manager.setTargetCurrentTime(t);
        stage.view.onTimerUpdate();
        QCoreApplication::processEvents();
        QCOMPARE(stage.view.contentDraws, drawn);
        const QImage shown = windowPicture(&stage.view);
        const QImage whole = stage.view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), whole.size());
        QVERIFY2(shown == whole, qPrintable(QStringLiteral("at %1 ms").arg(t.totalMsecs())));
        // The cursor is where the time says.
        QCOMPARE(shown.pixelColor(int(stage.view.positionOf(t)), 200).rgb(), stage.manager.color(16).rgb());
    }
}

// A paint of the play cursor's strip draws the cursor and leaves out the
// end marker far from it (its antialiased line is made before the clip
// drops it); a paint that reaches the end marker draws both.
void tst_timelineview::markersAwayFromThePaintAreLeftOut()
{
    TimeLineViewStage stage;
    stage.view.layered = true;
    const KVLTime now(0, 2, 500);
    stage.manager.setTargetCurrentTime(now);
    stage.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stage.view));
    const QRect strip = stage.view.playCursorStrip(now);
    const int endX = int(stage.view.positionOf(KVLTime(0, 10, 0)));
    QVERIFY(endX > strip.right() + 3 * strip.width());
    // The same clip, one rectangle of one size, over the cursor, over the
    // end marker and between them (where neither reaches).
    const auto recorded = [&stage, &strip](int x) {
        QPicture picture;
        QPainter painter(&picture);
        painter.setClipRect(strip.translated(x - strip.center().x(), 0));
        stage.view.drawLiveOnly(&painter);
        painter.end();
        return picture.size();
    };
    const int cursorX = strip.center().x();
    const uint cursor = recorded(cursorX);
    const uint end = recorded(endX);
    const uint neither = recorded((cursorX + endX) / 2);
    QVERIFY2(neither < cursor && neither < end,
             qPrintable(QStringLiteral("%1 %2 %3").arg(cursor).arg(end).arg(neither)));
    // What the window shows of the cursor's strip is still what a whole
    // repaint draws (the end marker included).
    stage.view.onTimerUpdate();
    QCoreApplication::processEvents();
    stage.manager.setTargetCurrentTime(KVLTime(0, 2, 540));
    stage.view.onTimerUpdate();
    QCoreApplication::processEvents();
    const QImage shown = windowPicture(&stage.view);
    const QImage whole = stage.view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(shown == whole);
    QCOMPARE(shown.pixelColor(endX, 200).rgb(), stage.manager.color(17).rgb());
}

void tst_timelineview::userZoomsAndDragsTheEnd()
{
    TimeLineViewStage stage;
    stage.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stage.view));
    // Two notches of Ctrl+wheel over 9.5 s, then the end marker dragged from
    // 10 s to 9 s.
    const int spanBefore = stage.manager.visibleSpanMsecs();
    stage.wheel(QPoint(int(stage.view.positionOf(KVLTime(0, 9, 500))), 150), 240, Qt::ControlModifier);
    QVERIFY(stage.manager.visibleSpanMsecs() < spanBefore);
    const int endX = int(stage.view.positionOf(KVLTime(0, 10, 0)));
    const int nineX = int(stage.view.positionOf(KVLTime(0, 9, 0))) + 1;
    QVERIFY(endX < stage.view.width() - 60);
    // The time under the pointer, on the ruler's grid.
    const int dropped = stage.manager.snappedTime(nineX - 125, true).totalMsecs();
    QVERIFY(qAbs(dropped - 9000) <= 80);
    stage.drag(QPoint(endX, 30), {QPoint(endX - 20, 30), QPoint(nineX, 30)});
    QCOMPARE(stage.manager.targetDuration().totalMsecs(), dropped);
    QCOMPARE(stage.view.editedDurations, QList<int>{dropped});
    QTRY_VERIFY(!stage.view.scrollTimer()->isActive());
    const QString path = qEnvironmentVariable("TIMELINE_SCREENSHOT");
    if (!path.isEmpty())
        stage.view.grab().save(QString(path).replace(QStringLiteral(".png"), QStringLiteral("-zoomed.png")));
}

QTEST_MAIN(tst_timelineview)
#include "tst_timelineview.moc"
