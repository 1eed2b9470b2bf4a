// A cue of a new scene's time bar, by mouse on a display of the test's own
// with its window manager: added at 2 s with "Add cue" of the timeline's
// menu. Its label right-clicked, "Play from cue" chosen or the menu closed
// with Escape, the pointer moved with no button held and a click made in
// the empty area: the cue stays at 2 s and no edit is recorded. Dragged
// with the left button held, it moves, one "Edit cue" step that undo takes
// back. A click on its label under the play cursor's handle chooses the cue
// (the properties dock shows it), where it moved the cursor before.

#include "NewProjectTestSupport.h"

#include "CRackForSceneWithTimeline.h"
#include "CTimeLineCue.h"
#include "DragByMouse.h"
#include "MenuByMouse.h"
#include "OwnDisplay.h"
#include "QWidgetPropertiesCue.h"
#include "QtTimeLineTimeControl.h"


using namespace newprojecttest;

class TestTimelineCues : public QObject, private NewProjectWindow
{
    Q_OBJECT

public:
    bool onOwnDisplay = false;

private:
    QtTimeLineTimeControl *bar() const { return timeline->view()->timeControl(); }

    // A point of the view over the cue's label.
    QPoint onLabel(int cue) const { return bar()->cueRect(cue).center().toPoint(); }

    // The empty area below the scene's timelines at a time.
    QPoint inEmptyArea(CSceneArchi *scene, int msecs) const
    {
        QPoint at = onTimeline(scene, scene->timeLineCount() - 1, msecs);
        at.setY(timeline->view()->height() - 20);
        return at;
    }

    // The pointer as the user moves it, no button held, in steps.
    void movePointer(const QPoint &from, const QPoint &to)
    {
        QWindow *handle = window->windowHandle();
        QWidget *view = timeline->view();
        for (int i = 0; i <= 6; ++i)
            QTest::mouseMove(handle, view->mapTo(window, from + (to - from) * i / 6));
    }

    // A new scene with one cue at 2 s, added by the timeline's menu.
    CSceneArchi *sceneWithACue()
    {
        start(false);
        CSceneArchi *scene = addScene();
        if (!scene)
            return nullptr;
        timeline->view()->setFocus();
        if (!testsupport::chooseInContextMenu(timeline->view(), inEmptyArea(scene, 2000), QStringLiteral("Add cue")))
            return nullptr;
        timeline->updateView(true);
        if (scene->cueCount() != 1 || bar()->cueCount() != 1)
            return nullptr;
        return scene;
    }

private slots:
    void initTestCase()
    {
        if (!onOwnDisplay)
            QSKIP("Xvfb is not installed: the cues are clicked on a display of the test's own");
        setUpNodes();
    }

    void cleanup()
    {
        if (window)
            drop();
    }

    void cleanupTestCase() { tearDownNodes(); }

    void cueMovesOnlyWhenDragged_data()
    {
        QTest::addColumn<QString>("road"); // "play", "escape" or "drag"
        QTest::newRow("Play from cue, then the pointer moved") << "play";
        QTest::newRow("menu closed with Escape, then the pointer moved") << "escape";
        QTest::newRow("dragged with the left button") << "drag";
    }

    void cueMovesOnlyWhenDragged()
    {
        QFETCH(QString, road);
        CSceneArchi *scene = sceneWithACue();
        QVERIFY(scene);
        CTimeLineCue *cue = scene->cue(0);
        const int placed = cue->getTime().totalMsecs();
        QVERIFY(qAbs(placed - 2000) <= 40);
        const int steps = undoStack()->count();
        const QPoint label = onLabel(0);
        const QPoint later = label + QPoint(int(timeline->manager()->timeToPosition(KVLTime(0, 1, 400), false)), 0);
        QVERIFY(timeline->view()->rect().contains(later));

        if (road == QLatin1String("drag")) {
            testsupport::pressMoveRelease(timeline->view(), label, later);
            QTRY_COMPARE(undoStack()->count(), steps + 1);
            QVERIFY(cue->getTime().totalMsecs() > placed + 1000);
            shot(QStringLiteral("cue-dragged.png"));
            QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), window->undoAction()));
            QCOMPARE(cue->getTime().totalMsecs(), placed);
            return;
        }
        if (road == QLatin1String("play")) {
            QVERIFY(testsupport::chooseInContextMenu(timeline->view(), label, QStringLiteral("Play from cue")));
            QVERIFY(isPlaying(scene));
            // Stopped again, from the keyboard.
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTest::keyClick(window, Qt::Key_Space);
            QVERIFY(!isPlaying(scene));
        } else {
            QVERIFY(testsupport::closeContextMenuWithEscape(timeline->view(), label));
        }
        // The pointer along the bar, no button held: the label stays.
        movePointer(label, later);
        timeline->view()->repaint();
        QCOMPARE(bar()->cue(0).time.totalMsecs(), placed);
        QVERIFY(!bar()->isCueDragging());
        shot(QStringLiteral("cue-after-%1.png").arg(road));
        // A click in the empty area stores nothing.
        const QPoint empty = inEmptyArea(scene, 4400);
        QVERIFY(timeline->view()->rect().contains(empty));
        movePointer(later, empty);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          timeline->view()->mapTo(window, empty));
        QApplication::processEvents();
        QCOMPARE(cue->getTime().totalMsecs(), placed);
        QCOMPARE(undoStack()->count(), steps);
    }

    // The play cursor put at the cue's time by a click on the ruler's
    // graduations, then a click on the cue's label where the handle covers
    // it: the cue is chosen and the dock shows it; the cursor stays.
    void clickOnALabelUnderTheCursorChoosesTheCue()
    {
        CSceneArchi *scene = sceneWithACue();
        QVERIFY(scene);
        const QRectF label = bar()->cueRect(0);
        const QRectF ruler = bar()->rect();
        // The lower half of the bar, where the labels are not.
        const QPoint graduations(int(label.left()) + 1, int(ruler.bottom()) - 2);
        QVERIFY(!label.contains(graduations));
        QTest::mouseClick(timeline->view(), Qt::LeftButton, Qt::NoModifier, graduations);
        const int cursor = timeline->manager()->targetCurrentTime().totalMsecs();
        QVERIFY(qAbs(cursor - scene->cue(0)->getTime().totalMsecs()) <= 80);
        timeline->view()->repaint();
        // Where the handle and the label's start overlap.
        const QRectF handle = timeline->view()->cursorRect();
        const QPoint onBoth(int(std::ceil(qMax(handle.left(), label.left()))) + 1, int(label.center().y()));
        QVERIFY(timeline->view()->cursorRect().contains(onBoth));
        QVERIFY(label.contains(onBoth));
        QTest::mouseClick(timeline->view(), Qt::LeftButton, Qt::NoModifier, onBoth);
        QTRY_VERIFY(qobject_cast<QWidgetPropertiesCue *>(dock->currentPanel()));
        QCOMPARE(bar()->currentCue(), 0);
        QCOMPARE(timeline->manager()->targetCurrentTime().totalMsecs(), cursor);
        shot(QStringLiteral("cue-chosen-under-cursor.png"));
        // A drag from there still moves the cursor.
        testsupport::pressMoveRelease(timeline->view(), onBoth, onBoth + QPoint(120, 0));
        QVERIFY(timeline->manager()->targetCurrentTime().totalMsecs() > cursor + 500);
        QCOMPARE(scene->cue(0)->getTime().totalMsecs(), bar()->cue(0).time.totalMsecs());
    }
};

int main(int argc, char **argv)
{
    // The display comes before the application, which connects to it.
    testsupport::OwnDisplay display;
    const bool own = display.startForThisProcess(true, QSize(1700, 1100));
    return runNewProjectTest<TestTimelineCues>(argc, argv, [own](TestTimelineCues &test) { test.onOwnDisplay = own; });
}

#include "tst_timelinecues.moc"
