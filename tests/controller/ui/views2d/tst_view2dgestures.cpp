/*
 * Plays mouse, key and drag events to a plan widget holding twelve fixtures and checks what comes
 * back: signals, selection, item geometry and the values recorded in the show. Before a test
 * function runs, init() builds and fits a new plan, and cleanup() takes it down, so a selection or
 * tool mode doesn't carry over. Event positions are found in plan coordinates and mapped to widget
 * pixels through the current view transform, so they hold only while the zoom and offset stay put.
 * Signal counters are attached just before the gesture they measure, after any clicks that prepare
 * it.
 */
#include "View2DTestSupport.h"

#include "C2DFrameItem.h"
#include "CFixture.h"
#include "EffectCatalogue.h"
#include "CDaliFixture.h"
#include "CFXLCodeProfile.h"
#include "CFXLFixture.h"
#include "QView2DItemFrame.h"
#include "QView2DItemGear.h"
#include "QView2DItemMapping.h"

#include <QDragMoveEvent>
#include <QMimeData>
#include <QtTest>

using view2dtest::drag;
using view2dtest::mouse;

class tst_View2DGestures : public QObject
{
    Q_OBJECT

    view2dtest::DemoPlan plan;

    // Rounds to the nearest pixel, so a position sent through it and read back from the plan can
    // be slightly off; tests that compare distances need a tolerance.
    QPoint onScreen(const QPointF &planPoint) const
    {
        return plan.widget->viewTransform().map(planPoint).toPoint();
    }
    // The index is the place in fixtureItems(), 0 to 11 here. The shape is read again at each
    // call, so the result follows a fixture that has moved.
    QPoint centreOf(int fixture) const
    {
        return onScreen(plan.widget->fixtureItems().at(fixture)->shape().boundingRect().center());
    }
    void click(const QPoint &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // As in real Qt events, the held buttons include the left one on the press but are empty
        // on the release, because they give the state after the event.
        mouse(plan.widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
        mouse(plan.widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    // A point 40 plan units right of and below the bounds of the items of types 1 and 2. It is
    // worked out anew at each call, so adding such an item or moving the view can shift it.
    QPoint emptySpot() const
    {
        const QRect all = plan.widget->itemsBoundingRect({1, 2}, false);
        return onScreen(QPointF(all.right() + 40, all.bottom() + 40));
    }

private slots:
    // A failed check here keeps the test function from running. The fit comes after the window is
    // exposed, so that it works with the size the widget has on screen.
    void init()
    {
        QVERIFY(plan.setUp(12, false));
        plan.widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(plan.widget));
        plan.widget->fitToView();
        // The small plan offsets used below must still be several pixels apart: at 0.3 the 40
        // units of emptySpot() are 12 pixels, and the 8 units of the turn test just 2.4.
        QVERIFY(plan.widget->scale() > 0.3);
    }
    void cleanup()
    {
        plan.tearDown();
    }

    // The first click selects and numbers from 1. The second one, on a fixture already selected,
    // announces a refocus and must leave selectionChanged at one.
    void clickSelectsAFixtureAndNumbersItsBeams()
    {
        QSignalSpy changed(plan.widget, &QView2DWidget::selectionChanged);
        click(centreOf(0));
        QCOMPARE(changed.count(), 1);
        QView2DItemFixture *fixture = plan.widget->fixtureItems().at(0);
        QVERIFY(plan.widget->selectionTool().contains(fixture));
        QVERIFY(!plan.widget->selectedBeams().isEmpty());
        QCOMPARE(plan.widget->selectedBeams().first()->parentItem(), fixture);
        QCOMPARE(plan.widget->selectedBeams().first()->getNumber(), 1);
        QSignalSpy refocus(plan.widget, &QView2DWidget::selectionRefocus);
        click(centreOf(0));
        QCOMPARE(refocus.count(), 1);
        QCOMPARE(changed.count(), 1);
    }

    void clickOnEmptySpotClears_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("plain") << int(Qt::NoModifier) << true;
        QTest::newRow("ctrl keeps") << int(Qt::ControlModifier) << false;
    }
    void clickOnEmptySpotClears()
    {
        QFETCH(int, modifiers);
        QFETCH(bool, cleared);
        // Gives the next click something to clear. The spy is made afterwards, so this selection
        // isn't counted.
        click(centreOf(1));
        QSignalSpy changed(plan.widget, &QView2DWidget::selectionChanged);
        click(emptySpot(), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(plan.widget->selectionTool().isEmpty(), cleared);
        // With Ctrl held the selection stays, and no signal may claim that it changed.
        QCOMPARE(changed.count(), cleared ? 1 : 0);
    }

    // Traces the numbers by fixture: 0 gets 1 and 1 gets 2; with 1 taken out, 2 gets the free 2;
    // then 3, added with Ctrl+Alt, shares that 2. selectedBeams() keeps the order of the clicks,
    // which the indices here rely on.
    void ctrlClicksNumberBeams()
    {
        click(centreOf(0));
        click(centreOf(1), Qt::ControlModifier);
        QCOMPARE(plan.widget->selectedBeams().size(), 2);
        QCOMPARE(plan.widget->selectedBeams().at(1)->getNumber(), 2);
        // Taking the second out lets the next one reuse its number.
        click(centreOf(1), Qt::ControlModifier);
        QCOMPARE(plan.widget->selectedBeams().size(), 1);
        click(centreOf(2), Qt::ControlModifier);
        QCOMPARE(plan.widget->selectedBeams().at(1)->getNumber(), 2);
        // Ctrl+Alt shares the previous number.
        click(centreOf(3), Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(plan.widget->selectedBeams().at(2)->getNumber(), 2);
    }

    void bandSelects_data()
    {
        QTest::addColumn<bool>("upLeft");
        QTest::newRow("down and right: rows top to bottom") << false;
        QTest::newRow("up and left: rows bottom to top, right to left") << true;
    }
    void bandSelects()
    {
        QFETCH(bool, upLeft);
        const QRect all = plan.widget->itemsBoundingRect({1, 2}, false);
        // The 20 unit margin starts the press off the fixtures, so the drag opens a band instead
        // of moving an item. It also covers QRect::bottomRight() lying one unit inside the true
        // edge.
        const QPoint topLeft = onScreen(QPointF(all.topLeft()) - QPointF(20, 20));
        const QPoint bottomRight = onScreen(QPointF(all.bottomRight()) + QPointF(20, 20));
        QSignalSpy changed(plan.widget, &QView2DWidget::selectionChanged);
        if (upLeft)
            drag(plan.widget, bottomRight, topLeft);
        else
            drag(plan.widget, topLeft, bottomRight);
        // The whole drag reports one change, however many moves it was made of.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(plan.widget->selectionTool().count(), 12);
        const QList<QView2DItemFixtureBeam *> beams = plan.widget->selectedBeams();
        QCOMPARE(beams.first()->getNumber(), 1);
        const QPoint first = beams.first()->parentItem()->position();
        const QPoint last = beams.last()->parentItem()->position();
        // Rows decide first, and x counts only between beams of the same row. The drag's direction
        // reverses both, so beam 1 lies nearest to where the drag began.
        if (upLeft)
            QVERIFY(first.y() > last.y() || (first.y() == last.y() && first.x() > last.x()));
        else
            QVERIFY(first.y() < last.y() || (first.y() == last.y() && first.x() < last.x()));
    }

    // A band of 2 x 1 pixels counts as an unsteady click. Nothing was selected before, so there
    // must be no signal either.
    void tinyBandSelectsNothing()
    {
        const QPoint from = emptySpot();
        QSignalSpy changed(plan.widget, &QView2DWidget::selectionChanged);
        drag(plan.widget, from, from + QPoint(2, 1));
        QCOMPARE(changed.count(), 0);
        QVERIFY(plan.widget->selectedBeams().isEmpty());
    }

    void dragMovesTheSelectionAndRecordsIt()
    {
        click(centreOf(4));
        QView2DItemFixture *fixture = plan.widget->fixtureItems().at(4);
        const QPoint before = fixture->position();
        const QPointF planDelta(60, 30);
        const QPoint from = centreOf(4);
        // Mapping two points and subtracting removes the view's offset and leaves the scaled
        // distance: at scale 0.5, 60 x 30 units become 30 x 15 pixels.
        const QPoint to = from + (onScreen(planDelta) - onScreen(QPointF(0, 0)));
        QSignalSpy moved(plan.widget, &QView2DWidget::positionChanged);
        drag(plan.widget, from, to);
        QCOMPARE(moved.count(), 1);
        const QPoint shift = fixture->position() - before;
        // Two units of slack take up the rounding to whole pixels on the way in and to whole plan
        // units on the way back.
        QVERIFY(qAbs(shift.x() - 60) <= 2);
        QVERIFY(qAbs(shift.y() - 30) <= 2);
        // The host recorded it in the show with an undoable command.
        QCOMPARE(fixture->fixture()->getPosition(), fixture->position());
        QVERIFY(plan.window->isWindowModified());
        // Undo is checked on the fixture in the show, which must have the position read before the
        // drag.
        undoLast();
        QCOMPARE(fixture->fixture()->getPosition(), before);
    }

    void shiftTurnsInStepsOf45()
    {
        click(centreOf(5));
        QView2DItemFixture *fixture = plan.widget->fixtureItems().at(5);
        const QRectF r = fixture->boundingRect();
        const QPoint zone = onScreen(r.topLeft() - QPointF(8, 8));
        plan.widget->selectionTool().updateHandlesFit();
        // The selection tool calls the turning zone outside the top-left corner 5. Frame items
        // number theirs differently: handleAt() gives 6 there, as frameHandleZones in the item
        // tests shows.
        QCOMPARE(plan.widget->selectionTool().handleAt(zone), 5);
        // Drag the top-left zone round to the top-right: about 90 degrees.
        const QPoint target = onScreen(QPointF(r.right() + 8, r.top() - 8));
        QSignalSpy moved(plan.widget, &QView2DWidget::positionChanged);
        drag(plan.widget, zone, target, Qt::ShiftModifier, 8);
        QCOMPARE(moved.count(), 1);
        const int angle = int(fixture->rotation());
        QCOMPARE(angle % 45, 0);
        // The mouse path gives only roughly a quarter turn, so exactly 90 shows the snapping.
        // int() would hide a fraction; the compare below, on the recorded angle as a double,
        // doesn't.
        QCOMPARE(angle, 90);
        QCOMPARE(double(fixture->fixture()->getAngle()), 90.0);
    }

    // The light is on only between press and release while F is held. The last click, made after
    // the key is let go, must not light a beam, so the count stays at 1.
    void fKeyLightsABeam()
    {
        QSignalSpy on(plan.widget, &QView2DWidget::beamLightOn);
        QSignalSpy off(plan.widget, &QView2DWidget::beamLightOff);
        QTest::keyPress(plan.widget, Qt::Key_F);
        mouse(plan.widget, QEvent::MouseButtonPress, centreOf(6), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(on.count(), 1);
        QCOMPARE(off.count(), 0);
        mouse(plan.widget, QEvent::MouseButtonRelease, centreOf(6), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(off.count(), 1);
        QTest::keyRelease(plan.widget, Qt::Key_F);
        click(centreOf(7));
        QCOMPARE(on.count(), 1);
    }

    void frameTools_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QSize>("size");
        QTest::newRow("click: 12 x 12 rectangle") << 11 << 0 << QSize(12, 12);
        QTest::newRow("click: small circle") << 12 << 1 << QSize(12, 12);
    }
    // A click without a drag gives a frame of the fixed size 12 x 12, whatever the zoom. Mode 12
    // is ModeFrameCircle, as escapeCancelsAFrame compares.
    void frameTools()
    {
        QFETCH(int, mode);
        QFETCH(int, kind);
        QFETCH(QSize, size);
        plan.widget->setToolsMode(mode);
        int added = 0;
        // Sender and receiver live in the same thread, so the lambda runs during the click and the
        // count is final when click() returns.
        connect(plan.widget, &QView2DWidget::frameAdded, this, [&added]() { ++added; });
        click(emptySpot());
        QCOMPARE(added, 1);
        QCOMPARE(plan.widget->frameItems().size(), 1);
        QView2DItemFrame *frame = plan.widget->frameItems().first();
        QCOMPARE(frame->frameKind(), kind);
        QCOMPARE(frame->boxSize(), size);
        QCOMPARE(frame->layer(), 1);
    }

    void drawnRectangleFrame()
    {
        plan.widget->setToolsMode(QView2DWidget::ModeFrameRect);
        const QPoint from = emptySpot();
        drag(plan.widget, from, from + QPoint(120, 80));
        QCOMPARE(plan.widget->frameItems().size(), 1);
        const QSize size = plan.widget->frameItems().first()->boxSize();
        // The drag is given in pixels, so the box varies with the fitted zoom. The test asks only
        // that it outgrew the 12 x 12 of a plain click.
        QVERIFY(size.width() > 12 && size.height() > 12);
    }

    void polygonFrameClosesNearItsStart()
    {
        plan.widget->setToolsMode(QView2DWidget::ModeFramePolygon);
        int added = 0;
        connect(plan.widget, &QView2DWidget::frameAdded, this, [&added]() { ++added; });
        const QPoint start = emptySpot();
        click(start);
        // With only the start point, a click near it adds a vertex.
        click(start + QPoint(100, 0));
        click(start + QPoint(100, 100));
        QCOMPARE(added, 0);
        // Some 4 pixels from the start, this click closes the outline instead of adding a fourth
        // vertex, and only now is the frame announced.
        click(start + QPoint(3, 3));
        QCOMPARE(added, 1);
        QCOMPARE(plan.widget->frameItems().size(), 1);
        QCOMPARE(plan.widget->frameItems().first()->frameKind(), int(C2DFrameItem::Custom));
    }

    // One point makes no outline, so the double click gives up the frame. The signal carries the
    // mode that was cancelled and then the one that follows.
    void polygonDoubleClickWithOnePointCancels()
    {
        plan.widget->setToolsMode(QView2DWidget::ModeFramePolygon);
        QSignalSpy cancelled(plan.widget, &QView2DWidget::frameCancelled);
        click(emptySpot());
        mouse(plan.widget, QEvent::MouseButtonDblClick, emptySpot(), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(cancelled.first().at(0).value<QView2DWidget::ToolsMode>(), QView2DWidget::ModeFramePolygon);
        QCOMPARE(cancelled.first().at(1).value<QView2DWidget::ToolsMode>(), QView2DWidget::ModeCanvas);
    }

    void escapeCancelsAFrame_data()
    {
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("next");
        QTest::newRow("before pressing") << false << 10;
        QTest::newRow("after starting") << true << 12;
    }
    // Escape before the press leaves the tool and goes to mode 10. Once a circle is begun, it
    // drops only the circle and stays in mode 12 for another try.
    void escapeCancelsAFrame()
    {
        QFETCH(bool, started);
        QFETCH(int, next);
        plan.widget->setToolsMode(QView2DWidget::ModeFrameCircle);
        if (started) {
            mouse(plan.widget, QEvent::MouseButtonPress, emptySpot(), Qt::LeftButton, Qt::LeftButton);
            // No release follows, so the circle is still being drawn when Escape arrives. A move
            // names no button of its own and reports the left one as held.
            mouse(plan.widget, QEvent::MouseMove, emptySpot() + QPoint(50, 50), Qt::NoButton, Qt::LeftButton);
        }
        QSignalSpy cancelled(plan.widget, &QView2DWidget::frameCancelled);
        QTest::keyClick(plan.widget, Qt::Key_Escape);
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(int(cancelled.first().at(0).value<QView2DWidget::ToolsMode>()), 12);
        QCOMPARE(int(cancelled.first().at(1).value<QView2DWidget::ToolsMode>()), next);
    }

    // placeFrame() needs no mouse event. Labels go to layer 2, while frames drawn with the tools
    // go to layer 1.
    void labelIsPlacedInTheMiddle()
    {
        QList<int> layers;
        connect(plan.widget, &QView2DWidget::frameAdded, this,
                [&layers](QPainterPath &, const C2DFrameItemSettings &params) { layers.append(params.layer); });
        plan.widget->placeFrame(QView2DWidget::ModeLabel);
        QCOMPARE(layers, QList<int>{2});
        QCOMPARE(plan.widget->frameItems().size(), 1);
        QView2DItemFrame *label = plan.widget->frameItems().first();
        QCOMPARE(label->frameKind(), int(C2DFrameItem::Label));
        QVERIFY(label->displayText().startsWith(QStringLiteral("Label: ")));
    }

    void mappingClickMakesA100Square()
    {
        plan.widget->setToolsMode(QView2DWidget::ModeMappingRect);
        QList<QPainterPath> paths;
        QList<QPoint> corners;
        connect(plan.widget, &QView2DWidget::mappingAdded, this, [&](QPainterPath &path, QPoint &corner) {
            paths.append(path);
            corners.append(corner);
        });
        const QPoint at = emptySpot();
        click(at);
        QCOMPARE(paths.size(), 1);
        QCOMPARE(paths.first().boundingRect().size(), QSizeF(100, 100));
        // The clicked point becomes the corner of the square, not its centre.
        QCOMPARE(corners.first(), plan.widget->mapToScene(at));
        QCOMPARE(plan.widget->mappingItems().size(), 1);
        QCOMPARE(plan.widget->mappingItems().first()->boxSize(), QSize(100, 100));
    }

    void effectDragOverBeams_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<bool>("selectFirst");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("basic over a selected beam") << 1 << true << 3 << true;
        QTest::newRow("mapping effect over a selected beam") << 3 << true << 3 << false;
        QTest::newRow("over an unselected DMX beam") << 1 << false << 3 << false;
        QTest::newRow("builder mode refuses") << 1 << true << 2 << false;
    }
    // Acceptance depends on three things together: the effect's category, whether the beam is
    // selected, and the tool mode. The rows that refuse each change just one of them against the
    // first row.
    void effectDragOverBeams()
    {
        QFETCH(int, category);
        QFETCH(bool, selectFirst);
        QFETCH(int, mode);
        QFETCH(bool, accepted);
        plan.widget->setToolsMode(mode);
        if (selectFirst)
            click(centreOf(8));
        QMimeData data;
        data.setData(QStringLiteral("EffectID"), QByteArray::number(effectCatalogue().first().kindId));
        data.setData(QStringLiteral("EffectType"), QByteArray::number(category));
        data.setData(QStringLiteral("EffectBeamDropDisabled"), "0");
        QDragMoveEvent move(centreOf(8), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Cleared first, so that an accepted event can only be the handler's doing.
        move.setAccepted(false);
        // Straight to the handler: a drag move outside a running drag goes nowhere.
        static_cast<QObject *>(plan.widget)->event(&move);
        QCOMPARE(move.isAccepted(), accepted);
    }

    void pickerReportsTheButton_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("type");
        QTest::newRow("left applies") << int(Qt::LeftButton) << 0;
        QTest::newRow("right picks") << int(Qt::RightButton) << 1;
    }
    void pickerReportsTheButton()
    {
        QFETCH(int, button);
        QFETCH(int, type);
        plan.widget->setToolsMode(QView2DWidget::ModePicker);
        QList<int> types;
        QList<QView2DItem *> picked;
        connect(plan.widget, &QView2DWidget::presetChangedWithPaintTools, this,
                [&](QList<QView2DItem *> items, uchar kind) {
                    picked = items;
                    types.append(kind);
                });
        // The press alone triggers the picker; no release is sent.
        mouse(plan.widget, QEvent::MouseButtonPress, centreOf(2), Qt::MouseButton(button), Qt::MouseButton(button));
        QCOMPARE(types, QList<int>{type});
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked.first()->parentItem(), plan.widget->fixtureItems().at(2));
    }

    void brushStrokesBeams()
    {
        plan.widget->setToolsMode(QView2DWidget::ModeBrush);
        QList<QView2DItem *> painted;
        connect(plan.widget, &QView2DWidget::presetChangedWithPenTools, this,
                [&](QList<QView2DItem *> items, uchar) { painted.append(items); });
        drag(plan.widget, centreOf(0), centreOf(2), Qt::NoModifier, 6);
        QSet<QView2DItem *> fixtures;
        // The signal can bring the same beam more than once during a stroke, so the beams are
        // reduced to the set of their fixtures. Only the two ends of the stroke are checked.
        for (QView2DItem *item : painted)
            fixtures.insert(item->parentItem());
        QVERIFY(fixtures.contains(plan.widget->fixtureItems().at(0)));
        QVERIFY(fixtures.contains(plan.widget->fixtureItems().at(2)));
    }

    void middleButtonPansForAWhile()
    {
        int panned = 0;
        connect(plan.widget, &QView2DWidget::translatedChanged, this, [&panned]() { ++panned; });
        const QPointF before = plan.widget->translation();
        // Kept in a variable because emptySpot() maps through the view transform and would give
        // another pixel once the view has moved.
        const QPoint from = emptySpot();
        mouse(plan.widget, QEvent::MouseButtonPress, from, Qt::MiddleButton, Qt::MiddleButton);
        QCOMPARE(plan.widget->toolsMode(), int(QView2DWidget::ModeNavigate));
        mouse(plan.widget, QEvent::MouseMove, from + QPoint(30, 20), Qt::NoButton, Qt::MiddleButton);
        mouse(plan.widget, QEvent::MouseButtonRelease, from + QPoint(30, 20), Qt::MiddleButton, Qt::NoButton);
        // The offset follows the mouse in screen pixels, independent of the zoom.
        QCOMPARE(plan.widget->translation(), before + QPointF(30, 20));
        QVERIFY(panned >= 1);
        QCOMPARE(plan.widget->toolsMode(), int(QView2DWidget::ModeBuilder));
    }

    // Category 3 is refused over the DMX beams of effectDragOverBeams. Here it is accepted, and
    // the beam under the pointer replaces fixture 0 as the whole selection.
    void effectOverAnUnselectedDaliBeamSelectsIt()
    {
        // The gear gets a plain pointer to this profile. Locals are destroyed in reverse order, so
        // the profile must be declared first to outlive it.
        std::unique_ptr<CFXLFixture> dimmer(
            CFXLCodeProfile::profile(QStringLiteral("Test/Plan drop gear.fxl2"), {CFXLCodeProfile::fullRangeChannel(7, 4)}, 1));
        CDaliFixture gear(dimmer.get());
        auto *item = new QView2DItemGear(&gear, plan.widget);
        const QRect all = plan.widget->itemsBoundingRect({1, 2}, false);
        // Thirty units to the right of the other items, so that the pointer can't meet one of them
        // instead.
        item->setPosition(QPoint(all.right() + 30, all.top()));
        plan.widget->addFixtureItem(item);
        plan.widget->setToolsMode(QView2DWidget::ModeSelection);
        click(centreOf(0));
        QMimeData data;
        data.setData(QStringLiteral("EffectID"), QByteArray::number(effectCatalogue().first().kindId));
        data.setData(QStringLiteral("EffectType"), "3");
        const QPoint at = onScreen(item->shape().boundingRect().center());
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        move.setAccepted(false);
        static_cast<QObject *>(plan.widget)->event(&move);
        QVERIFY(move.isAccepted());
        QCOMPARE(plan.widget->selectedBeams().size(), 1);
        QCOMPARE(plan.widget->selectedBeams().first()->parentItem(), item);
        // The item refers to the local gear, so it has to leave the plan before this function
        // returns.
        plan.widget->clearItems();
    }
};

// Supplies main(), which makes this source a program of its own. The moc file is included at the
// end because the Q_OBJECT class is declared here and not in a header.
QTEST_MAIN(tst_View2DGestures)
#include "tst_view2dgestures.moc"
