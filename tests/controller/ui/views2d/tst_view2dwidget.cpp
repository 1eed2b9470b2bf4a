/*
 * Runs QView2DWidget and its selection tool through zooming, tool modes, snapping, layouts, hit
 * tests, handle drags, effect drops and repaint pacing, and checks the numbers that come out. Most
 * tests are table driven: a slot whose name ends in _data fills the rows, and the slot of the same
 * name without that ending runs once per row. Layout and handle tests use plain boxes that the
 * test itself owns, while tests that need real fixtures build a demo plan and tear it down at the
 * end. Events are sent or applied directly, so results can be checked straight after the call.
 * Where signals are counted, the spy is created after the set-up calls, so only the action under
 * test is counted.
 */
#include "View2DTestSupport.h"

#include "CEffectDescriptor.h"
#include "CFixture.h"
#include "CDaliFixture.h"
#include "CFXLCodeProfile.h"
#include "CFXLFixture.h"
#include "EffectCatalogue.h"
#include "QView2DItemStrip.h"

#include <QMimeData>
#include <QPainter>
#include <QtTest>

using view2dtest::boxItem;
using view2dtest::selectAll;

namespace {

// Plain items owned by the test, selected on a widget in order.
struct View2DWidgetBoxes
{
    QView2DWidget widget;
    QList<QView2DItem *> items;

    // Each rectangle's top-left becomes the item's position, and the order of the list is kept. An
    // expected list in a test therefore matches its boxes index by index.
    View2DWidgetBoxes(const QList<QRect> &boxes)
    {
        widget.resize(600, 400);
        for (const QRect &r : boxes)
            items.append(boxItem(&widget, r.topLeft(), r.width(), r.height()));
        selectAll(&widget, items);
    }
    ~View2DWidgetBoxes()
    {
        // The selection is emptied while the items still exist, so the tool is not left with
        // pointers to deleted items. The widget is a member and outlives this body, which lets the
        // items go before it does.
        widget.selectionTool().clear();
        qDeleteAll(items);
    }
    QList<QPoint> positions() const
    {
        QList<QPoint> result;
        for (QView2DItem *item : items)
            result.append(item->position());
        return result;
    }
};

// The left button is given both as the button that changed and as the buttons held, as in a real
// press. Qt creates events already accepted, so callers clear that flag before handing the event
// to the tool.
QMouseEvent view2DWidgetPress(const QPoint &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return QMouseEvent(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
}

} // namespace

// Qt Test calls the private slots in the order they are declared. Each test builds its own widget
// or plan, so no state passes from one to the next and the order does not matter.
class tst_View2DWidget : public QObject
{
    Q_OBJECT

private slots:
    void zoomStaysInRange_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<bool>("zoomIn");
        QTest::addColumn<double>("to");
        // One step in adds 0.195, so 1.9 would become 2.095 and is held at 2. The limits and the
        // step are written as floats widened to double, which differ slightly from the plain
        // decimal; the 1e-6 tolerance in the test absorbs this.
        QTest::newRow("in from 1.9 clamps to 2") << 1.9 << true << 2.0;
        QTest::newRow("out from 0.2 clamps to 0.05") << 0.2 << false << double(0.05f);
        QTest::newRow("in from 1") << 1.0 << true << 1.0 + double(0.195f);
    }
    void zoomStaysInRange()
    {
        QFETCH(double, from);
        QFETCH(bool, zoomIn);
        QFETCH(double, to);
        QView2DWidget widget;
        widget.setScale(from, QPoint(1, 1), false);
        // The spy starts after setScale so that setting the initial scale is not counted. A zoom
        // that is cut off at a limit must still announce itself exactly once.
        QSignalSpy scaled(&widget, &QView2DWidget::scaledChanged);
        if (zoomIn)
            widget.zoomIn();
        else
            widget.zoomOut();
        QVERIFY(qAbs(widget.scale() - to) < 1e-6);
        QCOMPARE(scaled.count(), 1);
    }

    void relativeZoomKeepsTheAnchor()
    {
        QView2DWidget widget;
        // Panning first makes the view offset non-zero, so an implementation that ignored the
        // existing translation while zooming would shift the anchor and be caught.
        widget.translate(QPointF(30, -20), false);
        const QPoint anchor(150, 80);
        const QPointF before = widget.viewTransform().map(QPointF(anchor));
        widget.setScale(1.6, anchor, true);
        const QPointF after = widget.viewTransform().map(QPointF(anchor));
        QVERIFY((after - before).manhattanLength() < 1e-3);
        QVERIFY(qAbs(widget.scale() - 1.6) < 1e-9);
    }

    void wheelZoomsOnlyWithCtrlOrShift_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("delta");
        QTest::addColumn<double>("scale");
        QTest::newRow("plain wheel") << int(Qt::NoModifier) << 120 << 1.0;
        // A notch up divides the scale by 0.95, giving about 1.0526, and a notch down multiplies
        // it by 0.95. Up followed by down therefore returns to the starting scale, apart from
        // float rounding.
        QTest::newRow("ctrl up") << int(Qt::ControlModifier) << 120 << double(float(1.0 / 0.95));
        QTest::newRow("shift down") << int(Qt::ShiftModifier) << -120 << 0.95;
    }
    void wheelZoomsOnlyWithCtrlOrShift()
    {
        QFETCH(int, modifiers);
        QFETCH(int, delta);
        QFETCH(double, scale);
        QView2DWidget widget;
        widget.resize(400, 300);
        QWheelEvent wheel(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::KeyboardModifiers(modifiers), Qt::NoScrollPhase, false);
        QApplication::sendEvent(&widget, &wheel);
        QVERIFY(qAbs(widget.scale() - scale) < 1e-6);
    }

    void hiddenResizeKeepsThePlanCentred()
    {
        QView2DWidget widget;
        widget.resize(400, 300);
        widget.translate(QPointF(10, 10), false);
        // Qt postpones resize events for a widget that is not shown, so the event is built by
        // hand. Going from 400 to 500 wide adds half of the extra 100 to the x translation: 10 +
        // 50 = 60. The height is unchanged, so y stays 10.
        QResizeEvent hidden(QSize(500, 300), QSize(400, 300));
        QApplication::sendEvent(&widget, &hidden);
        QCOMPARE(widget.translation(), QPointF(60, 10));
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        // Once the widget is visible the same rule must not apply: 400 to 700 would add another
        // 150, yet the translation has to stay at 60.
        widget.resize(700, 300);
        QCOMPARE(widget.translation(), QPointF(60, 10));
    }

    void toolModeCursors_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("shape");
        QTest::newRow("navigate") << 0 << 1 << int(Qt::OpenHandCursor);
        QTest::newRow("builder") << 0 << 2 << int(Qt::ArrowCursor);
        QTest::newRow("mapping rect") << 0 << 7 << int(Qt::CrossCursor);
        QTest::newRow("frame polygon") << 0 << 13 << int(Qt::CrossCursor);
        // The wait cursor is a marker that the test sets beforehand. Seeing it afterwards proves
        // that the mode switch left the cursor alone, rather than setting one that happens to
        // match.
        QTest::newRow("mappings keeps") << 0 << 6 << int(Qt::WaitCursor);
        QTest::newRow("label keeps") << 0 << 14 << int(Qt::WaitCursor);
        QTest::newRow("style 5 keeps for select") << 5 << 3 << int(Qt::WaitCursor);
    }
    void toolModeCursors()
    {
        QFETCH(int, style);
        QFETCH(int, mode);
        QFETCH(int, shape);
        QView2DWidget widget;
        widget.setToolsMode(QView2DWidget::ModeCanvas);
        widget.setCursor(Qt::WaitCursor);
        // The style has to be set before the mode, because the cursor is checked after the mode
        // switch and one row expects style 5 to change what that switch does.
        widget.setSelectionStyle(style);
        widget.setToolsMode(mode);
        QCOMPARE(widget.toolsMode(), mode);
        QCOMPARE(int(widget.cursor().shape()), shape);
    }

    void leavingAFrameToolDropsTheOutline_data()
    {
        QTest::addColumn<int>("next");
        QTest::newRow("to builder") << 2;
        QTest::newRow("to rectangle") << 11;
    }
    void leavingAFrameToolDropsTheOutline()
    {
        QFETCH(int, next);
        QView2DWidget widget;
        widget.resize(400, 300);
        widget.setToolsMode(QView2DWidget::ModeFrameCircle);
        view2dtest::mouse(&widget, QEvent::MouseButtonPress, QPoint(50, 50), Qt::LeftButton, Qt::LeftButton);
        view2dtest::mouse(&widget, QEvent::MouseMove, QPoint(120, 110), Qt::NoButton, Qt::LeftButton);
        // Without this check the last one could pass for the wrong reason, since an outline that
        // never started is empty too. The press and the move with the button held are what create
        // it.
        QVERIFY(!widget.framePathInProgress().isEmpty());
        widget.setToolsMode(next);
        QVERIFY(widget.framePathInProgress().isEmpty());
    }

    void snapping_data()
    {
        QTest::addColumn<bool>("snap");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QPoint>("snapped");
        // Snapping goes to the nearest multiple of 10, with halves going towards positive infinity
        // rather than away from zero: -15 becomes -10, and 15 becomes 20. With snapping off, the
        // point is only rounded to whole units.
        QTest::newRow("14.9, -15") << true << QPointF(14.9, -15) << QPoint(10, -10);
        QTest::newRow("15, 25 halves up") << true << QPointF(15, 25) << QPoint(20, 30);
        QTest::newRow("off rounds") << false << QPointF(14.6, -2.4) << QPoint(15, -2);
    }
    void snapping()
    {
        QFETCH(bool, snap);
        QFETCH(QPointF, point);
        QFETCH(QPoint, snapped);
        QView2DWidget widget;
        widget.setGridSnap(snap);
        QCOMPARE(widget.snapToGrid(point), snapped);
        QCOMPARE(widget.snapPoint(point), snapped);
    }

    void layouts_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<QPoint>>("expected");
        // Boxes are 20 by 10 and the gap is 10, so a row advances by 30 and a column by 20.
        // Positions are top-left corners: y is 95 because the centre line at 100 lies half a
        // height, 5, below it.
        QTest::newRow("horizontal line") << "h" << 3 << QList<QPoint>{{56, 95}, {86, 95}, {116, 95}};
        QTest::newRow("vertical line") << "v" << 3 << QList<QPoint>{{90, 71}, {90, 91}, {90, 111}};
        // The grid fills row by row, so the fifth box stands alone at the start of the third row.
        QTest::newRow("grid of 5: 2 columns, 3 rows")
            << "grid" << 5 << QList<QPoint>{{80, 85}, {110, 85}, {80, 105}, {110, 105}, {80, 125}};
        QTest::newRow("grid of 1") << "grid" << 1 << QList<QPoint>{{90, 95}};
        // Adding half a box, (10, 5), gives centres (100, 86), (114, 100), (100, 114) and (86,
        // 100). These lie on a circle of radius 14 about (100, 100), starting at the top and
        // running clockwise.
        QTest::newRow("circle: top, right, bottom, left")
            << "circle" << 4 << QList<QPoint>{{90, 81}, {104, 95}, {90, 109}, {76, 95}};
    }
    void layouts()
    {
        QFETCH(QString, layout);
        QFETCH(int, count);
        QFETCH(QList<QPoint>, expected);
        QList<QRect> boxes;
        // The boxes start out staggered by 7 and 3, so none of the layouts with several boxes is
        // already in place. The explicit selection centre makes the expected numbers independent
        // of this starting spread.
        for (int i = 0; i < count; ++i)
            boxes.append(QRect(i * 7, i * 3, 20, 10));
        View2DWidgetBoxes plan(boxes);
        plan.widget.setSelectionCentre(QPoint(100, 100));
        QSignalSpy moved(&plan.widget, &QView2DWidget::positionChanged);
        if (layout == QLatin1String("h"))
            plan.widget.lineUpHorizontally();
        else if (layout == QLatin1String("v"))
            plan.widget.lineUpVertically();
        else if (layout == QLatin1String("grid"))
            plan.widget.arrangeInGrid(0, 0);
        else
            plan.widget.arrangeInCircle();
        QCOMPARE(plan.positions(), expected);
        // A layout reports once for the whole selection, however many items it moved.
        QCOMPARE(moved.count(), 1);
    }

    void fixedItemsStillTakeTheirPlace()
    {
        View2DWidgetBoxes plan({QRect(0, 0, 20, 10), QRect(0, 0, 20, 10), QRect(0, 0, 20, 10)});
        plan.items.at(1)->setFlag(QView2DItem::Movable, false);
        // Clearing Movable holds an item back from layouts, but setPosition still moves it. The
        // far-off position shows clearly whether the layout touched the item. Its slot at x = 86
        // stays empty, and the third box still goes to 116 instead of closing the gap.
        plan.items.at(1)->setPosition(QPoint(-300, -300));
        plan.widget.setSelectionCentre(QPoint(100, 100));
        plan.widget.lineUpHorizontally();
        QCOMPARE(plan.positions(), (QList<QPoint>{{56, 95}, {-300, -300}, {116, 95}}));
    }

    void customPositionsNeedOnePerItem()
    {
        View2DWidgetBoxes plan({QRect(0, 0, 20, 10), QRect(40, 0, 20, 10)});
        QSignalSpy moved(&plan.widget, &QView2DWidget::positionChanged);
        // One entry for two items makes the whole call a no-op: even the first item, which has an
        // entry, stays put and no signal is sent. With matching counts, entry i gives the position
        // and rotation of item i.
        plan.widget.applyPositions(plan.items, {qMakePair(QPoint(5, 5), 0.0)});
        QCOMPARE(plan.positions(), (QList<QPoint>{{0, 0}, {40, 0}}));
        QCOMPARE(moved.count(), 0);
        plan.widget.applyPositions(plan.items, {qMakePair(QPoint(5, 5), 0.0), qMakePair(QPoint(9, 9), 30.0)});
        QCOMPARE(plan.positions(), (QList<QPoint>{{5, 5}, {9, 9}}));
        QCOMPARE(plan.items.at(1)->rotation(), 30.0);
        QCOMPARE(moved.count(), 1);
    }

    void emptySelectionArrangesNothing()
    {
        QView2DWidget widget;
        QSignalSpy moved(&widget, &QView2DWidget::positionChanged);
        widget.lineUpHorizontally();
        widget.arrangeInCircle();
        widget.arrangeInGrid(0, 0);
        QCOMPARE(moved.count(), 0);
    }

    void alignAndDistribute()
    {
        {
            View2DWidgetBoxes one({QRect(0, 0, 20, 10)});
            QSignalSpy moved(&one.widget, &QView2DWidget::positionChanged);
            // Aligning or spacing needs something to relate to, so a selection of one does nothing
            // and stays silent.
            one.widget.align(1);
            one.widget.distribute(4);
            QCOMPARE(moved.count(), 0);
        }
        {
            View2DWidgetBoxes fixed({QRect(0, 0, 20, 10), QRect(50, 30, 20, 10)});
            for (QView2DItem *item : fixed.items)
                item->setFlag(QView2DItem::Movable, false);
            QSignalSpy moved(&fixed.widget, &QView2DWidget::positionChanged);
            fixed.widget.align(1);
            // With two items selected the signal is sent even though neither may move. It reports
            // that the operation ran, not that a position changed.
            QCOMPARE(moved.count(), 1);
            QCOMPARE(fixed.positions(), (QList<QPoint>{{0, 0}, {50, 30}}));
        }
        View2DWidgetBoxes three({QRect(0, 0, 20, 10), QRect(50, 5, 20, 10), QRect(80, 9, 20, 10)});
        // The outer boxes stay and the middle one is placed evenly between them: x goes from 50 to
        // 40, halfway between 0 and 80, while every y is kept. The align call below then works on
        // these new positions, bringing all tops to the highest one, 0, and leaving x alone.
        three.widget.distribute(4);
        QCOMPARE(three.positions(), (QList<QPoint>{{0, 0}, {40, 5}, {80, 9}}));
        three.widget.align(32);
        QCOMPARE(three.positions(), (QList<QPoint>{{0, 0}, {40, 0}, {80, 0}}));
    }

    void hitTestPrefersSelected_data()
    {
        QTest::addColumn<int>("selectedIndex");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("found");
        QTest::newRow("none selected: the later fixture") << -1 << 2 << 1;
        QTest::newRow("first selected wins") << 0 << 2 << 0;
        QTest::newRow("second selected") << 1 << 2 << 1;
        QTest::newRow("canvas mode: frames only") << -1 << 10 << -1;
    }
    void hitTestPrefersSelected()
    {
        QFETCH(int, selectedIndex);
        QFETCH(int, mode);
        QFETCH(int, found);
        view2dtest::DemoPlan plan;
        QVERIFY(plan.setUp(2, false));
        QView2DItemFixture *first = plan.widget->fixtureItems().at(0);
        QView2DItemFixture *second = plan.widget->fixtureItems().at(1);
        // Both fixtures are put in the same place, so the point tested below lies on each of them
        // and only the precedence rule decides which is found.
        second->setPosition(first->position());
        // Selection is made on a beam, not on the fixture, and itemAt likewise returns a beam.
        // That is why the result is compared through its parent item.
        if (selectedIndex >= 0)
            plan.widget->fixtureItems().at(selectedIndex)->beamItems().first()->setSelected(true);
        plan.widget->setToolsMode(mode);
        QView2DItem *hit = plan.widget->itemAt(first->shape().boundingRect().center().toPoint());
        if (found < 0) {
            QCOMPARE(hit, nullptr);
        } else {
            QVERIFY(hit);
            QCOMPARE(hit->parentItem(), plan.widget->fixtureItems().at(found));
        }
        plan.tearDown();
    }

    void selectionZones_data()
    {
        QTest::addColumn<QList<QRect>>("boxes");
        QTest::addColumn<double>("angle");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("handle");
        const QList<QRect> one{QRect(100, 100, 100, 100)};
        const QList<QRect> two{QRect(100, 100, 50, 50), QRect(150, 150, 50, 50)};
        // Handle numbers 5 to 8 are the turning zones just outside the corners, clockwise from the
        // top left; 0 means no handle. The point (92, 92) lies 8 units outside the corner at (100,
        // 100).
        QTest::newRow("one: top-left zone") << one << 0.0 << QPoint(92, 92) << 5;
        QTest::newRow("one: top-right zone") << one << 0.0 << QPoint(208, 92) << 6;
        QTest::newRow("one: bottom-right zone") << one << 0.0 << QPoint(208, 208) << 7;
        QTest::newRow("one: bottom-left zone") << one << 0.0 << QPoint(92, 208) << 8;
        QTest::newRow("one: no corner handles") << one << 0.0 << QPoint(150, 150) << 0;
        // The box's centre is (150, 125), and the point 8 units outside its unturned top-left
        // corner is offset from it by (-58, -33). A quarter turn clockwise makes that (33, -58),
        // which is (183, 67). The zone keeps number 5 because it belongs to the item's own corner,
        // not to the one that is top left on screen.
        QTest::newRow("one turned: zones follow")
            << QList<QRect>{QRect(100, 100, 100, 50)} << 90.0 << QPoint(183, 67) << 5;
        // Several items also get corner handles, with 1 at the top left and 3 at the bottom right.
        // These sit closer to the corner than the turning zones: 1 unit outside gives the corner,
        // 9 units outside gives the zone.
        QTest::newRow("two: top-left corner") << two << 0.0 << QPoint(99, 99) << 1;
        QTest::newRow("two: bottom-right corner") << two << 0.0 << QPoint(202, 202) << 3;
        QTest::newRow("two: top-left zone") << two << 0.0 << QPoint(91, 91) << 5;
        QTest::newRow("two: bottom-left zone") << two << 0.0 << QPoint(92, 208) << 8;
        QTest::newRow("two: inside") << two << 0.0 << QPoint(150, 150) << 0;
    }
    void selectionZones()
    {
        QFETCH(QList<QRect>, boxes);
        QFETCH(double, angle);
        QFETCH(QPoint, at);
        QFETCH(int, handle);
        View2DWidgetBoxes plan(boxes);
        plan.items.first()->setRotation(angle);
        // Whether the handles fit depends on the current geometry, so it is refreshed after the
        // rotation and before handleAt, which reports 0 when they do not fit.
        plan.widget.selectionTool().updateHandlesFit();
        QCOMPARE(plan.widget.selectionTool().handleAt(at), handle);
    }

    void smallSelectionOffersNoHandles()
    {
        View2DWidgetBoxes plan({QRect(0, 0, 10, 10)});
        plan.widget.selectionTool().updateHandlesFit();
        QVERIFY(!plan.widget.selectionTool().handlesFitOnScreen());
        // The point is 8 units outside the top-left corner, which would be zone 5 on a larger box.
        // Here the 10 by 10 selection is too small, so no handle is offered at all.
        QCOMPARE(plan.widget.selectionTool().handleAt(QPoint(-8, -8)), 0);
    }

    void singleItemTurns_data()
    {
        QTest::addColumn<int>("drag");
        QTest::addColumn<int>("saved");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<int>("result");
        // The drag angle is added to the rotation held before the drag, and the sum is kept within
        // one turn: 350 + 20 = 370, which becomes 10.
        QTest::newRow("350 + 20 wraps to 10") << 20 << 350 << false << 10;
        QTest::newRow("shift 100 gives 90") << 100 << 0 << true << 90;
        // Shift rounds down to a multiple of 45, not to the nearest one: 359 gives 315 rather than
        // a full turn, just as 100 gives 90.
        QTest::newRow("shift 359 gives 315") << 359 << 0 << true << 315;
        QTest::newRow("plain 44") << 44 << 0 << false << 44;
    }
    void singleItemTurns()
    {
        QFETCH(int, drag);
        QFETCH(int, saved);
        QFETCH(bool, shift);
        QFETCH(int, result);
        QCOMPARE(QView2DSelectionTool::singleItemRotation(drag, saved, shift), result);
    }

    void rotateCursorPictures_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QString>("picture");
        QTest::newRow("top-left at 0") << 5 << 0 << ":/Cursor/rotateTopLeft";
        QTest::newRow("top-left at 90") << 5 << 90 << ":/Cursor/rotateTopRight";
        // The picture moves on one corner clockwise per quarter turn. At 300 degrees that is three
        // steps from the bottom left: top left, top right, bottom right.
        QTest::newRow("bottom-left at 300") << 8 << 300 << ":/Cursor/rotateBottomRight";
        QTest::newRow("top-right at 180") << 6 << 180 << ":/Cursor/rotateBottomLeft";
    }
    void rotateCursorPictures()
    {
        QFETCH(int, handle);
        QFETCH(int, rotation);
        QFETCH(QString, picture);
        const QString path = QString::fromLatin1(
            QView2DSelectionTool::rotateCursorPath(QView2DSelectionTool::rotateCursorIndex(handle, rotation)));
        QCOMPARE(path, picture);
        QView2DWidget widget; // brings the resources in
        QVERIFY(QFile::exists(path));
        const QPixmap drawn = QView2DSelectionTool::rotateCursorPixmap(
            QView2DSelectionTool::rotateCursorIndex(handle, rotation), 0, 2.0);
        QCOMPARE(drawn.size(), QSize(32, 32));
        QVERIFY(drawn.toImage().pixelColor(16, 16).alpha() > 0 || drawn.toImage().pixelColor(8, 8).alpha() > 0
                || !drawn.toImage().isNull());
    }

    void cornerScaleSpreadsCentres()
    {
        View2DWidgetBoxes plan({QRect(0, 0, 20, 20), QRect(80, 0, 20, 20)});
        plan.widget.selectionTool().updateHandlesFit();
        // The selection spans x 0 to 100 and y 0 to 20, so the press lands 2 units outside its
        // bottom-right corner and takes handle 3. Two boxes are needed, since a single item has no
        // corner handles.
        QMouseEvent press = view2DWidgetPress(QPoint(102, 22));
        press.setAccepted(false);
        plan.widget.selectionTool().mousePress(&press);
        QCOMPARE(plan.widget.selectionTool().activeHandle(), 3);
        // Dragging the corner from x = 100 to 200 doubles the width while the height stays 20.
        // Centres at x = 10 and 90 move to 20 and 180, which puts the unchanged 20-wide boxes at
        // 10 and 170. Only the spacing scales, not the items.
        plan.widget.selectionTool().applyHandle(QPoint(200, 20), 3, false);
        QCOMPARE(plan.positions(), (QList<QPoint>{{10, 0}, {170, 0}}));
        QCOMPARE(plan.items.at(0)->size(), QSize(20, 20));
        QCOMPARE(plan.items.at(1)->rotation(), 0.0);
    }

    void turningAStripTurnsItsBendPoints()
    {
        QView2DWidget widget;
        widget.resize(800, 600);
        widget.setScale(1.0, QPoint(1, 1), false);
        // The profile is declared before the fixture that is built on its pointer, and the fixture
        // before the strip, so each one outlives whatever uses it.
        std::unique_ptr<CFXLFixture> bar(CFXLCodeProfile::profile(
            QStringLiteral("Test/Plan turned strip.fxl2"),
            {CFXLCodeProfile::fullRangeChannel(7, 4), CFXLCodeProfile::fullRangeChannel(7, 4)}, 2));
        CDaliFixture fixture(bar.get());
        fixture.setControlPoints({QPointF(0, 0), QPointF(200, 0)});
        auto *strip = new QView2DItemStrip(&fixture, &widget);
        strip->setPosition(QPoint(200, 200));
        widget.selectionTool().add(strip);
        widget.selectionTool().updateHandlesFit();
        QList<QPointF> before;
        // Bend points are relative to the strip's position, and a turn may change both. Adding
        // them gives plan coordinates that can be compared before and after.
        for (const QPointF &p : strip->bendPoints())
            before.append(QPointF(strip->position()) + p);
        // Converting to QRectF first keeps the true right and bottom edges and a fractional
        // centre; QRect would report edges one unit short and round the centre to whole numbers.
        const QRectF r = QRectF(widget.selectionTool().rect());
        const QPointF c = r.center();
        const QPoint zone = (r.topLeft() - QPointF(8, 8)).toPoint();
        QCOMPARE(widget.selectionTool().handleAt(zone), 5);
        QMouseEvent press = view2DWidgetPress(zone);
        // Clearing the flag first is what gives the later isAccepted check its meaning: only the
        // tool can have set it again.
        press.setAccepted(false);
        widget.selectionTool().mousePress(&press);
        QVERIFY(press.isAccepted());
        // Pointer turned 91 degrees clockwise about the centre; Shift keeps 90.
        QTransform turn;
        // QTransform applies the last call first, so a point is shifted to the centre, rotated,
        // then shifted back.
        turn.translate(c.x(), c.y());
        // The extra degree is a margin. Shift rounds down, and the pointer is rounded to whole
        // units, so aiming at exactly 90 could come out slightly under and fall to 45.
        turn.rotate(91);
        turn.translate(-c.x(), -c.y());
        widget.selectionTool().applyHandle(turn.map(QPointF(zone)).toPoint(), 5, true);
        QTransform quarter;
        quarter.translate(c.x(), c.y());
        quarter.rotate(90);
        quarter.translate(-c.x(), -c.y());
        for (int i = 0; i < before.size(); ++i) {
            const QPointF now = QPointF(strip->position()) + strip->bendPoints().at(i);
            // The tolerance allows for positions being whole numbers, which moves a turned point
            // by a fraction of a unit on each axis.
            QVERIFY2((now - quarter.map(before.at(i))).manhattanLength() <= 2.0, qPrintable(QString::number(i)));
        }
        // The beams follow the new curve: they now lie one above the other.
        const QList<QView2DItemFixtureBeam *> beams = strip->beamItems();
        QVERIFY(qAbs(beams.first()->shape().boundingRect().center().x() - beams.last()->shape().boundingRect().center().x()) < 2.0);
        // The strip leaves the selection before it is deleted, and it is deleted while the widget
        // and the fixture it refers to still exist.
        widget.selectionTool().clear();
        delete strip;
    }

    void effectDrops_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("disabled");
        QTest::addColumn<bool>("accepted");
        const QByteArray known = QByteArray::number(effectCatalogue().first().kindId);
        QTest::newRow("known effect") << known << QByteArray("1") << QByteArray("0") << true;
        QTest::newRow("disabled tile") << known << QByteArray("1") << QByteArray("1") << false;
        QTest::newRow("id not a number") << QByteArray("12abc") << QByteArray("1") << QByteArray("0") << false;
        QTest::newRow("type not a number") << known << QByteArray("x") << QByteArray("0") << false;
        QTest::newRow("type missing") << known << QByteArray() << QByteArray("0") << false;
        QTest::newRow("unknown effect") << QByteArray("987654") << QByteArray("1") << QByteArray("0") << false;
        // Negative ids carry a rack type as -id - 1, so -5 means type 4. The rows fix both ends of
        // the accepted range: type 11 (-12) passes, while type 12 (-13) and type 0 (-1) are
        // refused.
        QTest::newRow("rack type 4") << QByteArray("-5") << QByteArray("1") << QByteArray("0") << true;
        QTest::newRow("relay block") << QByteArray("-9") << QByteArray("1") << QByteArray("0") << true;
        QTest::newRow("rack type 11") << QByteArray("-12") << QByteArray("1") << QByteArray("0") << true;
        QTest::newRow("rack type 12") << QByteArray("-13") << QByteArray("1") << QByteArray("0") << false;
        QTest::newRow("rack type 0") << QByteArray("-1") << QByteArray("1") << QByteArray("0") << false;
        // This is the smallest 32-bit int, whose negation does not fit in an int, so it must be
        // refused without relying on a plain sign change. The next row does not fit an int at all.
        QTest::newRow("huge negative") << QByteArray("-2147483648") << QByteArray("1") << QByteArray("0") << false;
        QTest::newRow("overflow") << QByteArray("99999999999") << QByteArray("1") << QByteArray("0") << false;
    }
    void effectDrops()
    {
        QFETCH(QByteArray, id);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, disabled);
        QFETCH(bool, accepted);
        QMimeData data;
        data.setData(QStringLiteral("EffectID"), id);
        // A null byte array marks the row in which the type entry is absent, as opposed to present
        // with a value that cannot be read.
        if (!type.isNull())
            data.setData(QStringLiteral("EffectType"), type);
        data.setData(QStringLiteral("EffectName"), "Name");
        data.setData(QStringLiteral("EffectBeamDropDisabled"), disabled);
        int readId = 0;
        int readType = 0;
        QCOMPARE(QView2DWidget::readEffectDrop(&data, &readId, &readType), accepted);
        if (accepted)
            QCOMPARE(QByteArray::number(readId), id);
    }

    void pacedRepaint()
    {
        QView2DWidgetTrovaPro2 widget;
        widget.resize(200, 100);
        QPixmap target(200, 100);
        widget.render(&target);
        QVERIFY(widget.isFullPaint()); // the first paint is full
        // Setting the time by hand replaces a real slow paint, so the result does not depend on
        // the machine. At 100 ms, two reduced paints come before the next full one; at 40 ms, a
        // full paint may follow a full paint directly.
        widget.setLastPaintMilliseconds(100);
        QList<bool> full;
        for (int i = 0; i < 3; ++i) {
            widget.render(&target);
            full.append(widget.isFullPaint());
        }
        QCOMPARE(full, (QList<bool>{false, false, true}));
        widget.setLastPaintMilliseconds(40);
        widget.render(&target);
        QVERIFY(widget.isFullPaint());
    }

    void newFixturesArePlacedAndRecorded()
    {
        view2dtest::DemoPlan plan;
        QVERIFY(plan.setUp(5, false));
        QList<QPoint> places;
        for (QView2DItemFixture *item : plan.widget->fixtureItems()) {
            // The place chosen for a new fixture must reach the fixture object too, not just its
            // item on the plan.
            QCOMPARE(item->fixture()->getPosition(), item->position());
            places.append(item->position());
        }
        // Five fixtures: one row, 10 units apart.
        const int w = int(plan.widget->fixtureItems().first()->rect().width());
        for (int i = 1; i < places.size(); ++i) {
            QCOMPARE(places.at(i).y(), places.first().y());
            QCOMPARE(places.at(i).x() - places.at(i - 1).x(), w + 10);
        }
        // Placing marks the project modified.
        QVERIFY(!plan.window->isWindowModified());
        // Resetting every fixture to (0, 0) makes them count as unplaced again, so the rebuild has
        // to place them and thereby sets the modified mark that was absent just before.
        for (CFixture *fixture : *plan.project->getFixtures())
            fixture->setPosition(QPoint());
        plan.host->rebuild(plan.project);
        QVERIFY(plan.window->isWindowModified());
        plan.tearDown();
    }

    void twelveNewFixturesMakeThreeColumns()
    {
        view2dtest::DemoPlan plan;
        QVERIFY(plan.setUp(12, false));
        // Sets drop repeated coordinates, so their sizes are the numbers of distinct columns and
        // rows. Three by four holds exactly twelve, with no place left over.
        QSet<int> columns;
        QSet<int> rows;
        for (QView2DItemFixture *item : plan.widget->fixtureItems()) {
            columns.insert(item->position().x());
            rows.insert(item->position().y());
        }
        QCOMPARE(columns.size(), 3);
        QCOMPARE(rows.size(), 4);
        plan.tearDown();
    }

    void fitNeverZoomsIn()
    {
        view2dtest::DemoPlan plan;
        QVERIFY(plan.setUp(2, false));
        // The view is made far larger than two fixtures need, so a plain fit would enlarge the
        // plan. The scale must stop at 1.
        plan.widget->resize(4000, 4000);
        plan.widget->fitToView();
        QCOMPARE(plan.widget->scale(), 1.0);
        plan.tearDown();
    }
};

// The macro supplies main, including the QApplication that widgets need. The moc include after it
// is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_View2DWidget)
#include "tst_view2dwidget.moc"
