#include "View2DTestSupport.h"
#include "TestScreenshots.h"
#include "WindowPictureTestSupport.h"

#include "C2DFrameItemSettings.h"
#include "CFixtureBeam.h"
#include "QView2DItemFrame.h"
#include "QView2DItemMapping.h"
#include "QControlLevelsGrid.h"
#include "QDialogLevelsGrid.h"
#include "QProcessLockWatch.h"
#include "QWidgetLevels.h"

#include <QElapsedTimer>
#include <QtConcurrent>

#include <QDir>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QtTest>

using view2dtest::drag;
using view2dtest::mouse;

// The demo project's plan in a window while its scene plays: the beams
// follow the engine's colours, and the user selects, moves, turns and draws.
class tst_View2DDemoPlan : public QObject
{
    Q_OBJECT

    view2dtest::DemoPlan plan;

    QPoint onScreen(const QPointF &planPoint) const
    {
        return plan.widget->viewTransform().map(planPoint).toPoint();
    }

private slots:
    void init()
    {
        QVERIFY(plan.setUp(12, true));
        plan.widget->resize(900, 600);
        plan.widget->setWindowTitle(QStringLiteral("Plan"));
        plan.widget->setStyleSheet(QStringLiteral("QWidget { background: #333333; }"));
        plan.widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(plan.widget));
        plan.widget->fitToView();
    }
    void cleanup()
    {
        plan.tearDown();
    }

    QList<QColor> liveColours() const
    {
        QList<QColor> colours;
        for (QView2DItemFixtureBeam *beam : plan.widget->beamItems())
            colours.append(beam->liveColor());
        return colours;
    }
    QList<QColor> modelColours() const
    {
        QList<QColor> colours;
        for (QView2DItemFixtureBeam *beam : plan.widget->beamItems())
            colours.append(beam->beam()->getColor());
        return colours;
    }

    void beamGroundFollowsThePainter_data()
    {
        QTest::addColumn<QTransform>("first");
        QTest::addColumn<QTransform>("second");
        QTest::newRow("moved") << QTransform::fromTranslate(10, 10) << QTransform::fromTranslate(70, 40);
        QTest::newRow("zoomed") << QTransform::fromTranslate(10, 10) << QTransform(2, 0, 0, 2, 100, 100);
        QTest::newRow("turned") << QTransform::fromTranslate(10, 10)
                                << QTransform().translate(90, 10).rotate(90);
    }
    void beamGroundFollowsThePainter()
    {
        // The black ground under a beam's picture is kept between paints:
        // each paint shows it where that painter puts the beam.
        QFETCH(QTransform, first);
        QFETCH(QTransform, second);
        QView2DItemFixtureBeam *beam = plan.widget->beamItems().first();
        QImage clear(8, 8, QImage::Format_ARGB32_Premultiplied);
        clear.fill(Qt::transparent);
        beam->setLiveLook(clear, QColor(Qt::transparent));
        const QRectF box = beam->beamOutlinePath().boundingRect();
        const QPointF centre = box.center();
        const auto paint = [&](const QTransform &transform) {
            QImage target(400, 400, QImage::Format_ARGB32_Premultiplied);
            target.fill(Qt::transparent);
            QPainter painter(&target);
            painter.setTransform(QTransform::fromTranslate(-box.left(), -box.top()) * transform);
            beam->draw(&painter);
            return target;
        };
        const auto at = [&](const QTransform &transform) {
            return (QTransform::fromTranslate(-box.left(), -box.top()) * transform).map(centre).toPoint();
        };
        const QImage once = paint(first);
        QCOMPARE(once.pixelColor(at(first)), QColor(Qt::black));
        const QImage twice = paint(second);
        QCOMPARE(twice.pixelColor(at(second)), QColor(Qt::black));
        QCOMPARE(twice.pixelColor(at(first)).alpha(), 0);
    }

    void beamGroundFollowsTheBeamInItsFixture()
    {
        // The same painter, the beam moved inside its fixture (as a strip
        // lays its beams along a new curve): the ground moves with it.
        QView2DItemFixtureBeam *beam = plan.widget->beamItems().first();
        QImage clear(8, 8, QImage::Format_ARGB32_Premultiplied);
        clear.fill(Qt::transparent);
        beam->setLiveLook(clear, QColor(Qt::transparent));
        const QPoint home = beam->localPosition();
        const QRectF box = beam->beamOutlinePath().boundingRect();
        const QPoint step(int(box.width()) + 40, 0);
        const QTransform transform = QTransform::fromTranslate(20 - box.left(), 20 - box.top());
        const auto paint = [&] {
            QImage target(400, 400, QImage::Format_ARGB32_Premultiplied);
            target.fill(Qt::transparent);
            QPainter painter(&target);
            painter.setTransform(transform);
            beam->draw(&painter);
            return target;
        };
        const QPoint before = transform.map(box.center()).toPoint();
        QCOMPARE(paint().pixelColor(before), QColor(Qt::black));
        beam->setPosition(home + step);
        const QImage moved = paint();
        beam->setPosition(home);
        QCOMPARE(moved.pixelColor(before + step), QColor(Qt::black));
        QCOMPARE(moved.pixelColor(before).alpha(), 0);
    }

    void liveViewsDrawWithoutHoldingTheLock()
    {
        // A show large enough for the beams to be drawn on the thread pool:
        // the plan and the levels monitor draw what the engine published at
        // the end of its tick, run here on another thread as the timer's
        // worker runs it. The GUI thread's holds of the process lock are
        // timed: none spans a refresh's drawing.
        plan.tearDown();
        TrovaPro2DemoProject::Layout layout;
        layout.universes = 8;
        layout.fixtures = 8 * 170;
        layout.rgbPars = true;
        plan.window = new QTrovaPro2MainWindow;
        plan.project = TrovaPro2DemoProject::create(layout);
        QVERIFY(plan.project);
        QVERIFY(plan.project->getNumberOfFixtures() > CShow::kRenderInParallelFrom);
        plan.window->setLoopEnabled(true);
        QKvlApplication::setMainWindow(plan.window);
        TrovaPro2::setEngineWindow(plan.window);
        TrovaPro2::setEngineProject(plan.project);
        plan.widget = new QView2DWidgetTrovaPro2;
        plan.widget->resize(900, 600);
        plan.host = new QView2DPlanHost(plan.widget, plan.widget);
        plan.host->rebuild(plan.project);
        plan.widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(plan.widget));
        plan.widget->fitToView();
        QDialogLevelsGrid levels(nullptr, QControlLevelsGrid::DmxKind);
        levels.levels()->setUniverseCount(layout.universes);
        levels.levels()->setUniverse(3);
        const auto engineTick = [] {
            QtConcurrent::run([] {
                QTimerLocker lock(QStringLiteral("test engine tick"));
                TrovaPro2::processTask();
            }).waitForFinished();
        };
        // The first refreshes ask for frames (the engine publishes only
        // while views take them).
        plan.host->periodicUpdate();
        levels.onPeriodicUpdate();
        for (int round = 0; round < 4; ++round) {
            engineTick();
            const quint64 published = plan.project->liveSnapshot().published();
            QVERIFY(published > 0);
            QProcessLockWatch::reset();
            QElapsedTimer refresh;
            refresh.start();
            plan.host->periodicUpdate();
            const qint64 planNs = refresh.nsecsElapsed();
            const qint64 planHold = QProcessLockWatch::longestGuiHoldNs();
            const QString planHolder = QProcessLockWatch::longestGuiHoldLabel();
            QProcessLockWatch::reset();
            refresh.restart();
            levels.onPeriodicUpdate();
            const qint64 levelsNs = refresh.nsecsElapsed();
            const qint64 levelsHold = QProcessLockWatch::longestGuiHoldNs();
            // The views made no frame of their own: they drew the engine's.
            QCOMPARE(plan.project->liveSnapshot().published(), published);
            // Drawing the beams is the bulk of a refresh: a hold across it
            // would take most of the refresh's time.
            QVERIFY2(2 * planHold < planNs, qPrintable(QStringLiteral("the plan held the lock %1 ns of its %2 ns (%3)")
                                                       .arg(planHold)
                                                       .arg(planNs)
                                                       .arg(planHolder)));
            QVERIFY(levelsHold <= levelsNs);
            QVERIFY(QProcessLockWatch::guiHolds() <= 1);
            // What they show is what the engine computed.
            QList<QColor> shown;
            QList<QColor> computed;
            for (QView2DItemFixtureBeam *beam : plan.widget->beamItems()) {
                shown.append(beam->liveColor());
                computed.append(beam->beam()->getColor());
            }
            QCOMPARE(shown, computed);
            QVERIFY(plan.widget->beamItems().first()->liveColor().isValid());
            QByteArray output(512, '\0');
            {
                QTimerLocker lock(QStringLiteral("test read"));
                std::memcpy(output.data(), plan.project->getDmxOutputs().buffer(2), 512);
            }
            QByteArray grid(512, '\0');
            for (int i = 0; i < 512; ++i)
                grid[i] = char(levels.levels()->grid()->value(i));
            QCOMPARE(grid, output);
        }
        // The beams take a new colour as the scene plays.
        const QColor before = plan.widget->beamItems().first()->liveColor();
        bool changed = false;
        for (int i = 0; i < 40 && !changed; ++i) {
            engineTick();
            plan.host->periodicUpdate();
            changed = plan.widget->beamItems().first()->liveColor() != before;
        }
        QVERIFY(changed);
        // Every beam whose look changed lies in the region the canvas paints
        // again (past a few dozen beams the region is made of tiles).
        QList<QColor> looks;
        for (QView2DItemFixtureBeam *beam : plan.widget->beamItems())
            looks.append(beam->liveColor());
        engineTick();
        quint64 seen = 0;
        const CLiveSnapshot::Frame *frame = plan.project->takeLiveFrame(&seen);
        QVERIFY(frame);
        CLiveSnapshot::renderBeams(*frame);
        plan.project->liveSnapshot().release(frame);
        const QRegion region = plan.widget->refreshLiveColours();
        const QRect inside = plan.widget->rect();
        const QTransform view = plan.widget->viewTransform();
        int moved = 0;
        for (int i = 0; i < plan.widget->beamItems().size(); ++i) {
            QView2DItemFixtureBeam *beam = plan.widget->beamItems().at(i);
            if (beam->liveColor() == looks.at(i))
                continue;
            ++moved;
            const QRect area =
                view.mapRect(beam->fixtureItem()->itemTransform().mapRect(beam->liveArea())).toAlignedRect() & inside;
            QVERIFY(area.isEmpty() || region.intersected(area) == QRegion(area));
        }
        QVERIFY(moved > 64);
        QVERIFY(inside.contains(region.boundingRect()));
    }

    void beamsFollowTheScene()
    {
        const quint64 before = plan.window->periodicUpdateCount();
        plan.tick(3);
        QTRY_VERIFY(plan.window->periodicUpdateCount() > before);
        // The refresh is queued to the GUI thread and reads under the lock.
        QTRY_VERIFY(plan.widget->beamItems().first()->liveColor().isValid());
        QCOMPARE(liveColours(), modelColours());
        // Each refresh takes the beams' pictures anew.
        QView2DItemFixtureBeam *beam = plan.widget->beamItems().first();
        const qint64 picture = beam->liveImage().cacheKey();
        const quint64 later = plan.window->periodicUpdateCount();
        plan.tick(40);
        QTRY_VERIFY(plan.window->periodicUpdateCount() > later);
        QTRY_VERIFY(beam->liveImage().cacheKey() != picture);
        QCOMPARE(liveColours(), modelColours());
        QCOMPARE(beam->liveImage(), beam->beam()->getImage());
        // While the scene plays mappings are hidden.
        QVERIFY(!plan.widget->mappingsVisible());
    }

    // While the scene plays a refresh paints the plan again only where
    // beams changed, and the screen shows what composing all of it shows;
    // a refresh with nothing changed paints nothing.
    void playingRepaintsOnlyTheChangedBeams()
    {
        View2DPaintRecorder paints;
        plan.widget->installEventFilter(&paints);
        const auto refresh = [this](int ticks) {
            plan.widget->setLastPaintMilliseconds(0);
            const quint64 before = plan.window->periodicUpdateCount();
            if (ticks > 0)
                plan.tick(ticks);
            else
                plan.window->timerUpdate();
            QTRY_VERIFY(plan.window->periodicUpdateCount() > before);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        };
        // The beams' looks as the plan last took them.
        const auto looks = [this] {
            QList<QPair<QColor, qint64>> taken;
            for (QView2DItemFixtureBeam *beam : plan.widget->beamItems())
                taken.append({beam->liveColor(), beam->liveImage().cacheKey()});
            return taken;
        };
        refresh(2); // playing starts: all of it
        for (int i = 0; i < 3; ++i) {
            // A refresh the window's own timer ran meanwhile (on a slow
            // machine) paints now: what is painted from here on follows
            // the looks taken next.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            paints.regions.clear();
            const QList<QPair<QColor, qint64>> before = looks();
            refresh(1);
            QVERIFY(!paints.regions.isEmpty());
            // Only the squares of the beams whose look changed are painted
            // (with two pixels round them for the smoothing at the edges),
            // or the one rectangle round them when they lie side by side:
            // not their fixtures' outlines or the unchanged beams round them.
            const QList<QPair<QColor, qint64>> after = looks();
            const QList<QView2DItemFixtureBeam *> beams = plan.widget->beamItems();
            QRegion changed;
            for (int b = 0; b < beams.size(); ++b) {
                if (after.at(b) == before.at(b))
                    continue;
                const QRectF square = beams.at(b)->shape().boundingRect();
                changed += plan.widget->viewTransform().mapRect(square).toAlignedRect().adjusted(-3, -3, 3, 3);
            }
            QVERIFY(!changed.isEmpty());
            const auto pixels = [](const QRegion &region) {
                qint64 count = 0;
                for (const QRect &r : region)
                    count += qint64(r.width()) * r.height();
                return count;
            };
            for (const QRegion &region : qAsConst(paints.regions)) {
                QVERIFY(!(QRegion(plan.widget->rect()) - region).isEmpty());
                QVERIFY2((region - changed.boundingRect()).isEmpty(),
                         qPrintable(QStringLiteral("painted %1 rectangles outside the changed beams")
                                        .arg((region - changed.boundingRect()).rectCount())));
                QVERIFY2(pixels(region) <= 2 * pixels(changed),
                         qPrintable(QStringLiteral("%1 pixels painted for %2").arg(pixels(region)).arg(pixels(changed))));
            }
            // A slow machine may have run the window's refresh timer once
            // more (wheels turn with time): its paint is done before the
            // window's picture is read, and no timer runs from here to the
            // compare.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            const QImage shown = windowPicture(plan.widget);
            QVERIFY(!shown.isNull());
            plan.widget->setLastPaintMilliseconds(0);
            const QImage whole = plan.widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(shown.size(), whole.size());
            QVERIFY(shown == whole);
            // Most of the plan shows the widget's own background.
            int background = 0;
            for (int y = 0; y < whole.height(); y += 4) {
                for (int x = 0; x < whole.width(); x += 4)
                    background += whole.pixel(x, y) == qRgb(0x33, 0x33, 0x33) ? 1 : 0;
            }
            QVERIFY2(background * 16 > whole.width() * whole.height() / 2, qPrintable(QString::number(background)));
        }
        paints.regions.clear();
        refresh(0);
        QCOMPARE(paints.regions.size(), 0);
        plan.widget->removeEventFilter(&paints);
    }

    // The widget's style background and the background picture are composed
    // once and copied at each paint: the plan shows what composing them anew
    // shows, for styles with and without (translucent) backgrounds, a plan
    // picture under or over the grid, playing or not, and after each change
    // of style.
    void backgroundCopyMatchesFreshComposition()
    {
        QImage picture(120, 80, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter draw(&picture);
            draw.setRenderHint(QPainter::Antialiasing);
            draw.setBrush(QColor(200, 120, 30, 140));
            draw.drawEllipse(QRectF(5.5, 3.25, 100, 70));
        }
        const QStringList styles{
            QString(),
            QStringLiteral("QWidget { background: #333333; }"),
            QStringLiteral("QWidget { background: rgba(200, 40, 90, 120); }"),
            QStringLiteral("QWidget { background: rgba(20, 20, 200, 60); border: 3px solid rgba(0, 200, 0, 150);"
                           " border-radius: 9px; }"),
        };
        // The beams show the scene; no refresh runs between the grabs.
        const quint64 before = plan.window->periodicUpdateCount();
        plan.tick(3);
        QTRY_VERIFY(plan.window->periodicUpdateCount() > before);
        const auto grabbed = [this] {
            plan.widget->setLastPaintMilliseconds(0);
            return plan.widget->grab().toImage();
        };
        int compared = 0;
        for (const bool playing : {false, true}) {
            plan.widget->setPlaying(playing);
            for (const bool above : {false, true}) {
                plan.widget->setPlanPicture(picture, 150, above);
                for (const QString &style : styles) {
                    plan.widget->setStyleSheet(style);
                    const QImage copied = grabbed();
                    const QImage again = grabbed();
                    QView2DWidget::setBackgroundCopiesUsed(false);
                    const QImage fresh = grabbed();
                    QView2DWidget::setBackgroundCopiesUsed(true);
                    const QString row = QStringLiteral("%1 %2 %3").arg(playing).arg(above).arg(style);
                    QVERIFY2(copied == fresh, qPrintable(row));
                    QVERIFY2(again == fresh, qPrintable(row));
                    ++compared;
                }
            }
        }
        QCOMPARE(compared, 16);
        plan.widget->setPlaying(false);
        // Frames: one on the lowest layer (drawn between the two while the
        // frames are edited, else into the background picture) and one above.
        plan.widget->setStyleSheet(styles.at(2));
        const QRect items = plan.widget->itemsBoundingRect({1, 2}, false);
        for (const int layer : {0, 1}) {
            C2DFrameItemSettings params;
            params.layer = layer;
            params.position = QPointF(items.topLeft()) + QPointF(10.0 + 30 * layer, 15.5);
            params.size = QSize(150, 90);
            params.backColor = QColor(30, 160, 90, 110);
            params.borderColor = QColor(250, 250, 20, 200);
            plan.widget->addFrame(params);
        }
        QCOMPARE(plan.widget->frameItems().size(), 2);
        for (const bool editing : {true, false}) {
            plan.widget->setFrameEditing(editing);
            const QImage copied = grabbed();
            QView2DWidget::setBackgroundCopiesUsed(false);
            const QImage fresh = grabbed();
            QView2DWidget::setBackgroundCopiesUsed(true);
            QVERIFY2(copied == fresh, editing ? "frames edited" : "frames in the background");
        }
    }

    void userWorksOnThePlan()
    {
        plan.tick(10);
        QTRY_VERIFY(plan.widget->beamItems().first()->liveColor().isValid());
        // Band-select everything.
        const QRect all = plan.widget->itemsBoundingRect({1, 2}, false);
        drag(plan.widget, onScreen(QPointF(all.topLeft()) - QPointF(15, 15)),
             onScreen(QPointF(all.bottomRight()) + QPointF(15, 15)));
        QCOMPARE(plan.widget->selectionTool().count(), 12);
        // Move the whole selection right.
        QView2DItemFixture *first = plan.widget->fixtureItems().first();
        const QPoint was = first->position();
        const QPoint grip = onScreen(first->shape().boundingRect().center());
        drag(plan.widget, grip, grip + QPoint(80, 0));
        QVERIFY(first->position().x() > was.x() + 20);
        QCOMPARE(first->fixture()->getPosition(), first->position());
        // Select one fixture and turn it with Shift.
        QView2DItemFixture *turned = plan.widget->fixtureItems().at(4);
        const QPoint centre = onScreen(turned->shape().boundingRect().center());
        mouse(plan.widget, QEvent::MouseButtonPress, onScreen(QPointF(all.bottomRight()) + QPointF(300, 300)),
              Qt::LeftButton, Qt::LeftButton);
        mouse(plan.widget, QEvent::MouseButtonRelease, onScreen(QPointF(all.bottomRight()) + QPointF(300, 300)),
              Qt::LeftButton, Qt::NoButton);
        mouse(plan.widget, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
        mouse(plan.widget, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(plan.widget->selectionTool().count(), 1);
        const QRectF r = turned->boundingRect();
        drag(plan.widget, onScreen(r.topLeft() - QPointF(8, 8)), onScreen(QPointF(r.right() + 8, r.top() - 8)),
             Qt::ShiftModifier, 8);
        QCOMPARE(int(turned->rotation()), 90);
        // A frame, a label and a mapping.
        plan.widget->setToolsMode(QView2DWidget::ModeFrameRect);
        const QPoint frameAt = onScreen(QPointF(all.left() - 10, all.bottom() + 30));
        drag(plan.widget, frameAt, frameAt + QPoint(160, 60));
        QCOMPARE(plan.widget->frameItems().size(), 1);
        plan.widget->placeFrame(QView2DWidget::ModeLabel);
        QCOMPARE(plan.widget->frameItems().size(), 2);
        plan.widget->setToolsMode(QView2DWidget::ModeMappingRect);
        const QPoint mappingAt = onScreen(QPointF(all.right() + 40, all.top()));
        drag(plan.widget, mappingAt, mappingAt + QPoint(90, 120));
        QCOMPARE(plan.widget->mappingItems().size(), 1);
        // Back to the fixtures: the turned one selected again.
        plan.widget->setToolsMode(QView2DWidget::ModeBuilder);
        const QPoint turnedCentre = onScreen(turned->shape().boundingRect().center());
        mouse(plan.widget, QEvent::MouseButtonPress, turnedCentre, Qt::LeftButton, Qt::LeftButton);
        mouse(plan.widget, QEvent::MouseButtonRelease, turnedCentre, Qt::LeftButton, Qt::NoButton);
        QVERIFY(plan.widget->selectionTool().contains(turned));
        const quint64 before = plan.window->periodicUpdateCount();
        plan.tick(20);
        QTRY_VERIFY(plan.window->periodicUpdateCount() > before);
        plan.widget->setLastPaintMilliseconds(0);
        const QImage shot = plan.widget->grab().toImage();
        QVERIFY(testsupport::TestScreenshots::keep(shot, QStringLiteral("view2d-demo-plan.png")));
        // Something other than the background was drawn.
        QVERIFY(shot.pixelColor(turnedCentre) != shot.pixelColor(5, 5));
    }
};

QTEST_MAIN(tst_View2DDemoPlan)
#include "tst_view2ddemoplan.moc"
