// The demo's timeline by mouse on a display of the test's own, its scene
// stopped with Space: a click beside the blocks puts the play cursor there
// (the wire then carries what the cursor dragged there gives), chooses the
// timeline clicked and records no edit; a click on a block or past the
// scene's end leaves the cursor. A band dragged from below the rows across
// the timelines chooses the blocks it covers and moves no cursor. Rows
// unfolded past the list's height bring a scroll bar whose handle, dragged,
// scrolls them. The DALI scene's commands, a tick or two long, show their
// names.

#include "NewProjectTestSupport.h"

#include "DragByMouse.h"
#include "OwnDisplay.h"
#include "QtTimeLine.h"
#include "QtTimeLineBlock.h"
#include "TrovaPro2DemoProject.h"
#include "QtTimeLineList.h"

using namespace newprojecttest;

class TestTimelineClicks : public QObject, private NewProjectWindow
{
    Q_OBJECT

public:
    bool onOwnDisplay = false;

private:
    // The demo, its scene stopped where it was.
    CSceneArchi *stoppedDemo()
    {
        CSceneArchi *scene = startDemo();
        if (!scene)
            return nullptr;
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return nullptr;
        QTest::keyClick(window, Qt::Key_Space);
        return isPlaying(scene) ? nullptr : scene;
    }

    // The play cursor's handle dragged to a time of the scene.
    void dragCursorTo(CSceneArchi *scene, int msecs)
    {
        const QPoint handle = timeline->view()->cursorRect().center().toPoint();
        const QPoint to(onTimeline(scene, 0, msecs).x(), handle.y());
        testsupport::pressMoveRelease(timeline->view(), handle, to);
    }

    int cursorTime(CSceneArchi *scene) const { return timeline->manager()->targetCurrentTime().totalMsecs() % qMax(1, scene->getDuration().totalMsecs()); }

    // The view's x of the play cursor's line.
    double cursorX() const { return timeline->view()->cursorRect().center().x(); }

private slots:
    void initTestCase()
    {
        if (!onOwnDisplay)
            QSKIP("Xvfb is not installed: the timeline is clicked on a display of the test's own");
        setUpNodes();
    }

    void cleanup()
    {
        if (window)
            drop();
    }

    void cleanupTestCase() { tearDownNodes(); }

    void clickPutsTheCursor_data()
    {
        QTest::addColumn<int>("where"); // 0 an empty timeline, 1 below the timelines, 2 a block
        QTest::addColumn<int>("msecs");
        QTest::addColumn<bool>("moves");
        QTest::newRow("empty timeline at 3 s") << 0 << 3000 << true;
        QTest::newRow("below the timelines at 3 s") << 1 << 3000 << true;
        QTest::newRow("on a block at 3 s") << 2 << 3000 << false;
        QTest::newRow("empty timeline past the end") << 0 << 10100 << false;
    }

    void clickPutsTheCursor()
    {
        QFETCH(int, where);
        QFETCH(int, msecs);
        QFETCH(bool, moves);
        CSceneArchi *scene = stoppedDemo();
        QVERIFY(scene);
        QCOMPARE(scene->getDuration().totalMsecs(), 10000);
        // What the wire carries with the cursor dragged to the time, then
        // the cursor dragged elsewhere.
        dragCursorTo(scene, 3000);
        QTRY_VERIFY(qAbs(cursorTime(scene) - 3000) <= 40);
        const QList<QByteArray> atThree = nextWireFrames();
        dragCursorTo(scene, 7000);
        QTRY_VERIFY(qAbs(cursorTime(scene) - 7000) <= 40);
        const QList<QByteArray> atSeven = nextWireFrames();
        QVERIFY(atThree != atSeven);
        const int before = cursorTime(scene);
        const int steps = undoStack()->count();

        const int last = scene->timeLineCount() - 1;
        QVERIFY(scene->timeLine(last)->blocks().isEmpty());
        QPoint at = onTimeline(scene, where == 2 ? 0 : last, msecs);
        if (where == 1)
            at.setY(timeline->view()->height() - 20);
        QVERIFY(timeline->view()->rect().contains(at));
        QTest::mouseClick(timeline->view(), Qt::LeftButton, Qt::NoModifier, at);
        shot(QStringLiteral("timeline-click-%1.png").arg(QString(QTest::currentDataTag()).replace(' ', '-')));
        QCOMPARE(undoStack()->count(), steps);
        if (!moves) {
            QCOMPARE(cursorTime(scene), before);
            return;
        }
        QVERIFY2(qAbs(cursorTime(scene) - msecs) <= 40, qPrintable(QString::number(cursorTime(scene))));
        QVERIFY(qAbs(cursorX() - at.x()) <= 3.0);
        QCOMPARE(nextWireFrames(), atThree);
        // The timeline clicked is the one chosen (the panel shows it).
        if (where == 0) {
            QCOMPARE(timeline->manager()->selectedTimeLines(), QList<CTimeLine *>({scene->timeLine(last)}));
            QVERIFY(timeline->manager()->selectedBlocks().isEmpty());
            QTRY_COMPARE(window->selectionType(), 5);
        } else {
            QVERIFY(timeline->manager()->selectedTimeLines().isEmpty());
        }
    }

    // From below the timelines at 1 s up across the demo's three blocks to
    // their top at 5 s.
    void bandChoosesTheBlocks()
    {
        CSceneArchi *scene = stoppedDemo();
        QVERIFY(scene);
        const int before = cursorTime(scene);
        const int steps = undoStack()->count();
        QPoint from = onTimeline(scene, 0, 1000);
        from.setY(timeline->view()->height() - 20);
        QPoint to = onTimeline(scene, 0, 5000);
        to.setY(int(timeline->view()->list()->rows().first()->rect().top()) + 4);
        QWidget *view = timeline->view();
        const auto mouse = [view](QEvent::Type type, const QPoint &p, Qt::MouseButton button, Qt::MouseButtons buttons) {
            QMouseEvent event(type, p, view->mapToGlobal(p), button, buttons, Qt::NoModifier);
            QApplication::sendEvent(view, &event);
        };
        const QImage idle = view->grab().toImage();
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 6; ++i)
            mouse(QEvent::MouseMove, from + (to - from) * i / 6, Qt::NoButton, Qt::LeftButton);
        // The band is drawn where it was dragged (below the rows: over the
        // empty area), not beside it.
        const QImage dragged = view->grab().toImage();
        testsupport::TestScreenshots::keep(view->grab(), QStringLiteral("timeline-band.png"));
        const QPoint inside((from.x() + to.x()) / 2, from.y() - 8);
        const QPoint outside(to.x() + 40, from.y() - 8);
        QVERIFY(dragged.pixel(inside) != idle.pixel(inside));
        QCOMPARE(dragged.pixel(outside), idle.pixel(outside));
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        QList<CTimeLineBlock *> expected;
        for (int i = 0; i < scene->timeLineCount(); ++i)
            expected += scene->timeLine(i)->blocks();
        QCOMPARE(expected.size(), 3);
        QList<CTimeLineBlock *> chosen = timeline->manager()->selectedBlocks();
        std::sort(chosen.begin(), chosen.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(chosen, expected);
        QTRY_COMPARE(window->selectionType(), 6);
        QCOMPARE(cursorTime(scene), before);
        QCOMPARE(undoStack()->count(), steps);
        // A click beside them chooses none again.
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, from);
        QVERIFY(timeline->manager()->selectedBlocks().isEmpty());
    }

    void scrollBarScrollsTheRows()
    {
        CSceneArchi *scene = stoppedDemo();
        QVERIFY(scene);
        QWidget *view = timeline->view();
        QtTimeLineList *list = timeline->view()->list();
        // The bar's column at the list's right, and a point of it near the
        // top, where the handle lies while the rows are not scrolled.
        const double width = timeline->manager()->metric(37);
        const QRectF column(list->rect().right() - width, list->rect().top(), width, list->rect().height());
        const QPoint handle(int(column.center().x()), int(column.top() + 12));
        const QImage before = view->grab().toImage();
        // The first two rows unfolded by their fold buttons.
        for (int i = 0; i < 2; ++i) {
            QtTimeLine *row = list->rowOf(scene->timeLine(i));
            QVERIFY(row && row->subLineCount() > 0);
            // Where the rows lie now (laid out as they are drawn).
            view->repaint();
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, row->zoneRect(QtTimeLine::ZoneFold).center().toPoint());
            QTRY_VERIFY(!row->isFolded());
        }
        QVERIFY(list->contentHeight() > list->rect().height());
        view->repaint();
        const QImage shown = view->grab().toImage();
        shot(QStringLiteral("timeline-scroll-bar.png"));
        // The handle is drawn.
        QVERIFY(shown.pixel(handle) != before.pixel(handle));
        // Dragged to the bottom: the last row comes into sight.
        QtTimeLine *last = list->rowOf(scene->timeLine(scene->timeLineCount() - 1));
        QVERIFY(last->rect().bottom() > list->rect().bottom());
        testsupport::pressMoveRelease(view, handle, QPoint(handle.x(), int(column.bottom()) + 40));
        QTRY_VERIFY(qAbs(list->scrollOffset() - (list->contentHeight() - list->rect().height())) < 0.5);
        QVERIFY(last->rect().bottom() <= list->rect().bottom() + 1);
        // The handle went down with them.
        view->repaint();
        QVERIFY(view->grab().toImage().pixel(handle) != shown.pixel(handle));
        shot(QStringLiteral("timeline-scrolled.png"));
    }

    // Each command block is drawn over its name in capitals, a text inset
    // either side, and reads its name.
    void daliCommandsShowTheirNames()
    {
        QVERIFY(stoppedDemo());
        auto *dali = dynamic_cast<CSceneArchi *>(
            project()->GetScene(project()->findScene(TrovaPro2DemoProject::daliSceneName(), false)));
        QVERIFY(dali);
        CSceneArchi *scene = editScene(dali);
        QVERIFY(scene);
        timeline->updateView(true);
        QWidget *view = timeline->view();
        view->repaint();
        const QImage drawn = view->grab().toImage();
        shot(QStringLiteral("timeline-dali-commands.png"));
        QtTimeLine *row = timeline->view()->list()->rowOf(scene->timeLine(0));
        QVERIFY(row);
        QCOMPARE(row->blockWidgets().size(), 3);
        QFont font = timeline->manager()->font();
        font.setPixelSize(int(timeline->manager()->metric(13)));
        const QFontMetrics metrics(font);
        // The lane's own colour, past the last command.
        const int y = int(row->rect().top()) + 6;
        const QRgb lane = drawn.pixel(onTimeline(scene, 0, 2700).x(), y);
        for (QtTimeLineBlock *widget : row->blockWidgets()) {
            const QString name = widget->block()->name();
            QCOMPARE(widget->nameText(), name.toUpper());
            const int left = onTimeline(scene, 0, widget->block()->startTime().totalMsecs()).x();
            const int text = metrics.horizontalAdvance(name.toUpper());
            // Far past its 80 ms, up to the end of its name.
            QVERIFY(timeline->manager()->timeToPosition(widget->block()->duration(), false) < 30);
            QVERIFY2(drawn.pixel(left + text + 4, y) != lane, qPrintable(name));
        }
    }
};

int main(int argc, char **argv)
{
    // The display comes before the application, which connects to it.
    testsupport::OwnDisplay display;
    const bool own = display.startForThisProcess(true, QSize(1700, 1100));
    return runNewProjectTest<TestTimelineClicks>(argc, argv, [own](TestTimelineClicks &test) { test.onOwnDisplay = own; });
}

#include "tst_timelineclicks.moc"
