#include "TimelineWindowTestSupport.h"
#include "ShowReloadTestSupport.h"
#include "../services/TempoTestSupport.h"
#include "TestScreenshots.h"

#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QUndoStack>

#include "AddTimeLineCommand.h"
#include "CBlockRackWithDALI.h"
#include "CSceneRackWithTimelineArchi.h"
#include "CSceneArchiDali.h"
#include "CShowArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"

#include "AudioFileObject.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "TestScreenshots.h"
#include "QtTimeLineBlockMedia.h"
#include "QtAutomation.h"
#include "QTooltipLabel.h"

// The timeline editor in the main window on the demo project, as the
// program builds it: in its place under the plan, showing the demo scene,
// started and stopped by the window's play key, its loop switch read by the
// tick through the window, its edits one undo step each.
class TestTimelineEditorWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsTheDemoScene();
    void followsTheCurrentZone();
    void playKeyTogglesTheScene();
    void playKeyWorksFromTheView();
    void playKeyStartsANewSceneWithItsRecords();
    void textFieldKeepsTheSpace();
    void playKeyReplaysFromTheEnd_data();
    void playKeyReplaysFromTheEnd();
    void loopSwitchReachesTheTick_data();
    void loopSwitchReachesTheTick();
    void followsPlaybackOnTheViewTick();
    void cursorStaysInTheLoopingScene();
    void movedBlockIsOneUndoStep();
    void undoKeysFromTheViewWhilePlaying();
    void ctrlDragCopiesOntoTheRowBelow_data();
    void ctrlDragCopiesOntoTheRowBelow();
    void endMarkerDragFollowsTheLastBlock_data();
    void endMarkerDragFollowsTheLastBlock();
    void sceneListShowsTheEditorOfTheKind();
    void blockMakesASequence();
    void selectAllKey_data();
    void selectAllKey();
    void audioBlockShowsItsClicksAfterReopen();
    void envelopeTipFollowsThePoint_data();
    void envelopeTipFollowsThePoint();

private:
    // The demo saved, then opened again with File > Open (after File > New
    // when asked), all by keyboard; the stage then holds that project.
    void openAgain(bool fileNew);

    TimelineWindow m_stage;
};

void TestTimelineEditorWindow::init()
{
    QVERIFY(m_stage.setUp());
}

void TestTimelineEditorWindow::cleanup()
{
    m_stage.tearDown();
}

void TestTimelineEditorWindow::showsTheDemoScene()
{
    QTrovaPro2MainWindow *window = m_stage.window;
    QtTimeLineArchiWidget *editor = m_stage.editor;
    QVERIFY(m_stage.scene);
    QCOMPARE(window->timeLineWidget(), editor);
    QCOMPARE(window->shownSceneEditor(), int(QTrovaPro2MainWindow::TimeLineEditor));
    QVERIFY(window->placeOf(QTrovaPro2MainWindow::TimeLineWidget)->isAncestorOf(editor));
    QVERIFY(editor->isVisible());
    // The time bar and the rows in view, not squeezed under the plan.
    QVERIFY(editor->height() > 150);
    QCOMPARE(editor->scene(), m_stage.scene);
    QCOMPARE(window->editedScene(), m_stage.scene);
    QtTimeLineList *list = editor->view()->list();
    QCOMPARE(list->rows().size(), m_stage.scene->timeLineCount());
    for (int i = 0; i < m_stage.scene->timeLineCount(); ++i) {
        QtTimeLine *row = list->rowOf(m_stage.scene->timeLine(i));
        QVERIFY(row);
        QCOMPARE(row->blockWidgets().size(), m_stage.scene->timeLine(i)->getNumberOfBlocks());
    }
    // The plan above the editor.
    QWidget *plan = window->fixtureView();
    QVERIFY(plan && plan->isVisible());
    QVERIFY(plan->mapTo(window, QPoint(0, 0)).y() < editor->mapTo(window, QPoint(0, 0)).y());
}

void TestTimelineEditorWindow::followsTheCurrentZone()
{
    QTrovaPro2MainWindow *window = m_stage.window;
    CArea *demoZone = window->currentArea();
    QVERIFY(demoZone);
    // A new zone holds no scene: the editor shows none.
    window->addArea();
    QVERIFY(window->currentArea() != demoZone);
    QCOMPARE(m_stage.editor->scene(), nullptr);
    QVERIFY(m_stage.editor->view()->list()->rows().isEmpty());
    // Back in the demo's zone, its scene again.
    window->zoneBar()->setCurrentArea(demoZone);
    QCOMPARE(m_stage.editor->scene(), m_stage.scene);
    QCOMPARE(m_stage.editor->view()->list()->rows().size(), m_stage.scene->timeLineCount());
    // The scene chosen elsewhere (the scene list) is shown; none leaves the
    // editor empty.
    window->setEditedScene(nullptr);
    QCOMPARE(m_stage.editor->scene(), nullptr);
    window->setEditedScene(m_stage.scene);
    QCOMPARE(m_stage.editor->scene(), m_stage.scene);
}

void TestTimelineEditorWindow::playKeyTogglesTheScene()
{
    // The demo starts playing its scene.
    QVERIFY(m_stage.isPlaying());
    QTest::keyClick(m_stage.window, Qt::Key_Space);
    QVERIFY(!m_stage.isPlaying());
    QTest::keyClick(m_stage.window, Qt::Key_Space);
    QVERIFY(m_stage.isPlaying());
    // Other keys and Space with a modifier leave it.
    QTest::keyClick(m_stage.window, Qt::Key_Space, Qt::ControlModifier);
    QTest::keyClick(m_stage.window, Qt::Key_P);
    QVERIFY(m_stage.isPlaying());
    // What the tick plays is the shown scene alone.
    QCOMPARE(m_stage.project->getPlayingScenes(), QList<CScene *>{m_stage.scene});
    QVERIFY(!m_stage.window->isWindowModified());
}

void TestTimelineEditorWindow::playKeyWorksFromTheView()
{
    // The editor's view has the focus: the scene plays, so it keeps other
    // keys, but not the play key.
    QtTimeLineViewArchi *view = m_stage.editor->view();
    view->setFocus();
    QVERIFY(m_stage.isPlaying());
    QTest::keyClick(view, Qt::Key_Space);
    QVERIFY(!m_stage.isPlaying());
    QTest::keyClick(view, Qt::Key_Space);
    QVERIFY(m_stage.isPlaying());
}

void TestTimelineEditorWindow::playKeyStartsANewSceneWithItsRecords()
{
    // A copy of the demo's scene, never played, shown in the editor: the
    // play key starts it with its records made (before the lock) and
    // entered, so that no tick computes it without them.
    CTLScenario *copy = nullptr;
    {
        QTimerLocker lock(QStringLiteral("timeline editor window test"));
        copy = new CTLScenario(*m_stage.scene);
        m_stage.project->addSceneToArea(m_stage.scene->area(), copy, -1);
    }
    m_stage.window->setEditedScene(copy);
    QCOMPARE(m_stage.editor->scene(), copy);
    QTest::keyClick(m_stage.window, Qt::Key_Space);
    QTimerLocker lock(QStringLiteral("timeline editor window test"));
    QCOMPARE(m_stage.project->getPlayingScenes(), QList<CScene *>{copy});
    QCOMPARE(m_stage.project->preparedRecordsTaken(), m_stage.project->getFixtures()->count());
    QCOMPARE(copy->getFixtureDatas().size(), m_stage.project->getFixtures()->count());
}

void TestTimelineEditorWindow::textFieldKeepsTheSpace()
{
    auto *field = new QLineEdit(m_stage.window->placeOf(QTrovaPro2MainWindow::PropertiesView));
    field->show();
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_Space);
    QCOMPARE(field->text(), QStringLiteral(" "));
    QVERIFY(m_stage.isPlaying());
}

void TestTimelineEditorWindow::playKeyReplaysFromTheEnd_data()
{
    QTest::addColumn<bool>("loop");
    // Where the stopped scene stands: -1 played to its end, -2 at its end.
    QTest::addColumn<int>("stoppedAt");
    // Where the play key starts it again.
    QTest::addColumn<int>("playsFrom");
    // How the project came after the demo: "" it is the demo (its loop as
    // the switch says), else the demo saved and opened again, by File >
    // Open alone or after File > New (its loop left as the window has it).
    QTest::addColumn<QString>("road");
    QTest::newRow("ended by itself") << false << -1 << 0 << QString();
    QTest::newRow("stopped at its end") << false << -2 << 0 << QString();
    QTest::newRow("stopped halfway") << false << 4000 << 4000 << QString();
    QTest::newRow("looping, stopped at its end") << true << -2 << 0 << QString();
    QTest::newRow("after File > New, ended by itself") << false << -1 << 0 << QStringLiteral("new");
    QTest::newRow("after File > Open, ended by itself") << false << -1 << 0 << QStringLiteral("open");
}

void TestTimelineEditorWindow::openAgain(bool fileNew)
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("demo.arc2"));
    QString why;
    QVERIFY2(m_stage.project->saveProjectFile(path, &why), qPrintable(why));
    QTrovaPro2MainWindow *window = m_stage.window;
    window->setFileDialogHandler([path](bool, const QString &, const QString &, const QString &) { return path; });
    // The engine follows the window's project, as the program's host makes
    // it follow.
    const auto follow = [this] {
        m_stage.project = dynamic_cast<CTrovaPro2Project *>(m_stage.window->project());
        TrovaPro2::setEngineProject(m_stage.project);
    };
    if (fileNew) {
        TrovaPro2::setEngineProject(nullptr);
        QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
        follow();
        QVERIFY(m_stage.project);
        QCOMPARE(m_stage.project->getNumberOfFixtures(), 0);
        // The switch shows the new project's: off.
        QVERIFY(!m_stage.editor->manager()->isLoopEnabled());
    }
    TrovaPro2::setEngineProject(nullptr);
    QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
    follow();
    QVERIFY(m_stage.project);
    m_stage.scene = TrovaPro2DemoProject::demoScene(m_stage.project);
    QVERIFY(m_stage.scene);
    QTRY_COMPARE(m_stage.editor->scene(), m_stage.scene);
    // The opened project's effects make their tables in the background: the
    // output compared below is the one they give once made.
    QVERIFY(showreloadtest::waitForEffects(m_stage.project));
}

// A scene that does not loop ends at its end; the play key then plays it
// again from the start, the cursor running from there and the output that
// of the scene played from there. Stopped before its end, it goes on where
// it stood.
void TestTimelineEditorWindow::playKeyReplaysFromTheEnd()
{
    QFETCH(bool, loop);
    QFETCH(int, stoppedAt);
    QFETCH(int, playsFrom);
    QFETCH(QString, road);
    if (road.isEmpty())
        m_stage.editor->manager()->setLoopEnabled(loop);
    else
        openAgain(road == QLatin1String("new"));
    if (QTest::currentTestFailed())
        return;
    const int length = m_stage.scene->getDuration().totalMsecs();
    QVERIFY(length > 5000);
    auto output = [this] {
        QTimerLocker lock(QStringLiteral("replay test output"));
        UniverseBufferList &outputs = m_stage.project->getDmxOutputs();
        QByteArray bytes;
        for (int u = 0; u < outputs.count(); ++u)
            bytes += QByteArray(reinterpret_cast<const char *>(outputs.buffer(u)), outputs.getChannels());
        return bytes;
    };
    auto standAt = [this](int msecs) {
        QTimerLocker lock(QStringLiteral("replay test"));
        m_stage.scene->setCurrentTime(KVLTime(0, 0, msecs));
    };
    // What the scene played from there sends three ticks on.
    m_stage.stopAll();
    standAt(playsFrom);
    QTest::keyClick(m_stage.window, Qt::Key_Space);
    QVERIFY(m_stage.isPlaying());
    m_stage.tick(3);
    const QByteArray expected = output();
    QVERIFY(expected.count('\0') < expected.size());
    m_stage.stopAll();

    if (stoppedAt == -1) {
        QTest::keyClick(m_stage.window, Qt::Key_Space);
        QVERIFY(m_stage.isPlaying());
        standAt(length - 200);
        for (int i = 0; i < 10 && m_stage.isPlaying(); ++i)
            m_stage.tick();
        QVERIFY(!m_stage.isPlaying());
    } else {
        standAt(stoppedAt == -2 ? length : stoppedAt);
    }
    QTest::keyClick(m_stage.window, Qt::Key_Space);
    QVERIFY(m_stage.isPlaying());
    QCOMPARE(m_stage.editor->manager()->targetCurrentTime().totalMsecs(), playsFrom);
    m_stage.tick(3);
    QVERIFY(m_stage.isPlaying());
    QCOMPARE(m_stage.editor->manager()->targetCurrentTime().totalMsecs(), playsFrom + 3 * 40);
    QCOMPARE(output(), expected);
}

void TestTimelineEditorWindow::loopSwitchReachesTheTick_data()
{
    QTest::addColumn<bool>("loop");
    QTest::newRow("loop on") << true;
    QTest::newRow("loop off") << false;
}

void TestTimelineEditorWindow::loopSwitchReachesTheTick()
{
    QFETCH(bool, loop);
    QtTimeLineManagerArchi *manager = m_stage.editor->manager();
    // The demo loops: the switch shows the window's flag.
    QVERIFY(m_stage.window->isLoopEnabled());
    QVERIFY(manager->isLoopEnabled());
    manager->setLoopEnabled(!loop);
    manager->setLoopEnabled(loop);
    QCOMPARE(m_stage.window->isLoopEnabled(), loop);
    // The scene at its last tick: it goes round again only with the loop.
    {
        QTimerLocker lock(QStringLiteral("loop test"));
        m_stage.scene->setCurrentTime(KVLTime(0, 0, m_stage.scene->getDuration().totalMsecs() - 1));
    }
    m_stage.tick(2);
    QCOMPARE(m_stage.isPlaying(), loop);
}

namespace {
// Counts the paint events of a widget.
class TimelinePaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
} // namespace

void TestTimelineEditorWindow::followsPlaybackOnTheViewTick()
{
    QtTimeLineViewArchi *view = m_stage.editor->view();
    TimelinePaintCounter counter;
    view->installEventFilter(&counter);
    QSignalSpy refreshed(m_stage.window, &QTrovaPro2MainWindow::periodicUpdate);
    // Stopped, the scene's time stands: the view tick draws nothing.
    m_stage.stopAll();
    m_stage.tick();
    QVERIFY(refreshed.wait());
    QCoreApplication::processEvents();
    counter.paints = 0;
    m_stage.tick();
    QVERIFY(refreshed.wait());
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 0);
    // Playing, each view tick after the scene moved draws its cursor again.
    QTest::keyClick(m_stage.window, Qt::Key_Space);
    QVERIFY(m_stage.isPlaying());
    QCoreApplication::processEvents();
    counter.paints = 0;
    const int before = m_stage.editor->manager()->targetCurrentTime().totalMsecs();
    m_stage.tick(5);
    QVERIFY(m_stage.editor->manager()->targetCurrentTime().totalMsecs() != before);
    QVERIFY(refreshed.wait());
    QTRY_VERIFY(counter.paints > 0);
}

void TestTimelineEditorWindow::cursorStaysInTheLoopingScene()
{
    // The looping scene's time runs on past its end; the cursor shows where
    // it is in the pass.
    const int length = m_stage.scene->getDuration().totalMsecs();
    {
        QTimerLocker lock(QStringLiteral("cursor test"));
        m_stage.scene->setCurrentTime(KVLTime(0, 0, 2 * length + 1000));
    }
    QtTimeLineArchiWidget *editor = m_stage.editor;
    QCOMPARE(editor->manager()->targetCurrentTime().totalMsecs(), 1000);
    const QRectF cursor = editor->view()->cursorRect();
    QVERIFY(editor->view()->rect().contains(cursor.center().toPoint()));
    QVERIFY(std::abs(cursor.center().x() - m_stage.at(0, 1000, 0).x()) <= 2);
}

void TestTimelineEditorWindow::movedBlockIsOneUndoStep()
{
    m_stage.stopAll();
    m_stage.editor->updateView(true);
    CTimeLineBlock *block = m_stage.scene->timeLine(0)->getBlock(0);
    QVERIFY(block);
    const int start = block->startTime().totalMsecs();
    const int steps = undoStack()->count();
    m_stage.drag(m_stage.at(0, start + 2000, 10), m_stage.at(0, start + 3000, 10));
    QCOMPARE(block->startTime().totalMsecs(), start + 1000);
    QCOMPARE(undoStack()->count(), steps + 1);
    QVERIFY(m_stage.window->isWindowModified());
    // The editor shows the block where it went.
    QtTimeLine *row = m_stage.editor->view()->list()->rowOf(m_stage.scene->timeLine(0));
    const double left = row->widgetOf(block)->zoneRect(QtTimeLineBlock::ZoneFull).left();
    QVERIFY(std::abs(left - m_stage.at(0, start + 1000, 0).x()) <= 2);
    undoStack()->undo();
    QCOMPARE(block->startTime().totalMsecs(), start);
}

// While the scene plays the view keeps its editing keys to itself, but the
// window's undo and redo keys typed there still undo and redo: a block
// moved by mouse during playback goes back with Ctrl+Z and comes again with
// Ctrl+Shift+Z; Delete on it changes nothing.
void TestTimelineEditorWindow::undoKeysFromTheViewWhilePlaying()
{
    QTRY_VERIFY(m_stage.isPlaying());
    m_stage.editor->updateView(true);
    CTimeLineBlock *block = m_stage.scene->timeLine(0)->getBlock(0);
    QVERIFY(block);
    const int start = block->startTime().totalMsecs();
    const int steps = undoStack()->count();
    m_stage.drag(m_stage.at(0, start + 2000, 10), m_stage.at(0, start + 3000, 10));
    QCOMPARE(block->startTime().totalMsecs(), start + 1000);
    QCOMPARE(undoStack()->count(), steps + 1);
    QtTimeLineViewArchi *view = m_stage.editor->view();
    view->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(m_stage.scene->timeLine(0)->getBlock(0), block);
    QCOMPARE(undoStack()->count(), steps + 1);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(block->startTime().totalMsecs(), start);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(block->startTime().totalMsecs(), start + 1000);
    QVERIFY(m_stage.isPlaying());
    undoStack()->undo();
}

void TestTimelineEditorWindow::ctrlDragCopiesOntoTheRowBelow_data()
{
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("selectedFirst");
    QTest::newRow("stopped") << false << false;
    QTest::newRow("playing") << true << false;
    QTest::newRow("playing, block selected first") << true << true;
}

// A block dragged with Ctrl held onto the row below is copied there: the
// original stays, the copy is one undo step that undo takes away again.
void TestTimelineEditorWindow::ctrlDragCopiesOntoTheRowBelow()
{
    QFETCH(bool, playing);
    QFETCH(bool, selectedFirst);
    if (!playing)
        m_stage.stopAll();
    else
        QTRY_VERIFY(m_stage.isPlaying());
    CTLScenario *scene = m_stage.scene;
    const int last = scene->timeLineCount() - 1;
    QVERIFY(last >= 1);
    QCOMPARE(scene->timeLine(last)->getNumberOfBlocks(), 0);
    CTimeLineBlock *block = scene->timeLine(last - 1)->getBlock(0);
    QVERIFY(block);
    m_stage.editor->updateView(true);
    const int start = block->startTime().totalMsecs();
    const int steps = undoStack()->count();
    const QPoint grip = m_stage.at(last - 1, start + 2000, 10);
    if (selectedFirst)
        QTest::mouseClick(m_stage.editor->view(), Qt::LeftButton, Qt::NoModifier, grip);
    m_stage.drag(grip, m_stage.at(last, start + 3000, 10), Qt::ControlModifier);
    QCOMPARE(scene->timeLine(last - 1)->getNumberOfBlocks(), 1);
    QCOMPARE(scene->timeLine(last - 1)->getBlock(0), block);
    QCOMPARE(block->startTime().totalMsecs(), start);
    QCOMPARE(scene->timeLine(last)->getNumberOfBlocks(), 1);
    CTimeLineBlock *copy = scene->timeLine(last)->getBlock(0);
    QVERIFY(copy != block);
    QCOMPARE(copy->rackType(), block->rackType());
    QCOMPARE(copy->startTime().totalMsecs(), start + 1000);
    QCOMPARE(undoStack()->count(), steps + 1);
    undoStack()->undo();
    QCOMPARE(scene->timeLine(last)->getNumberOfBlocks(), 0);
    QCOMPARE(scene->timeLine(last - 1)->getNumberOfBlocks(), 1);
}

void TestTimelineEditorWindow::endMarkerDragFollowsTheLastBlock_data()
{
    QTest::addColumn<bool>("playing");
    QTest::newRow("stopped") << false;
    QTest::newRow("playing") << true;
}

// The scene's end marker, dragged by mouse: out to 12 s the scene is 12 s
// long; dragged back towards 8 s it stops at the end of the last block
// (10 s), which the scene never plays short of. Each drag is one undo step.
void TestTimelineEditorWindow::endMarkerDragFollowsTheLastBlock()
{
    QFETCH(bool, playing);
    if (!playing)
        m_stage.stopAll();
    else
        QTRY_VERIFY(m_stage.isPlaying());
    CTLScenario *scene = m_stage.scene;
    m_stage.editor->updateView(true);
    QtTimeLineView *view = m_stage.editor->view();
    QCOMPARE(scene->getDuration().totalMsecs(), 10000);
    QCOMPARE(scene->endTime().totalMsecs(), 10000);
    const int steps = undoStack()->count();
    auto dragMarkerTo = [&](int msecs) {
        const QPoint from = view->endMarkerRect().center().toPoint();
        m_stage.drag(from, QPoint(m_stage.at(0, msecs, 0).x(), from.y()));
    };
    dragMarkerTo(12000);
    QCOMPARE(scene->getDuration().totalMsecs(), 12000);
    QCOMPARE(undoStack()->count(), steps + 1);
    dragMarkerTo(8000);
    QCOMPARE(scene->getDuration().totalMsecs(), 10000);
    QCOMPARE(undoStack()->count(), steps + 2);
    // The marker shows the scene's end.
    QVERIFY(std::abs(view->endMarkerRect().center().x() - m_stage.at(0, 10000, 0).x()) <= 2);
    undoStack()->undo();
    QCOMPARE(scene->getDuration().totalMsecs(), 12000);
    undoStack()->undo();
    QCOMPARE(scene->getDuration().totalMsecs(), 10000);
}

// Selecting a scene in the scene list shows the editor of its kind under the
// plan: the timeline editor for the demo's scene, the faders for a DMX step
// sequence, and the timeline editor again when the demo is chosen back.
void TestTimelineEditorWindow::sceneListShowsTheEditorOfTheKind()
{
    QTrovaPro2MainWindow *window = m_stage.window;
    m_stage.sceneView->setCurrentScene(m_stage.scene);
    QCOMPARE(window->shownSceneEditor(), int(QTrovaPro2MainWindow::TimeLineEditor));
    QVERIFY(m_stage.editor->isVisible());
    m_stage.sceneView->kindCombo()->setCurrentIndex(1);
    QTest::mouseClick(m_stage.sceneView->plusButton(), Qt::LeftButton);
    CSceneArchi *steps = m_stage.sceneView->currentScene();
    QVERIFY(steps);
    QCOMPARE(int(steps->kind()), 3);
    QCOMPARE(window->shownSceneEditor(), int(QTrovaPro2MainWindow::FaderEditor));
    QVERIFY(window->faderView()->isVisible());
    QVERIFY(!m_stage.editor->isVisible());
    m_stage.sceneView->setCurrentScene(m_stage.scene);
    QCOMPARE(window->shownSceneEditor(), int(QTrovaPro2MainWindow::TimeLineEditor));
    QVERIFY(m_stage.editor->isVisible());
}

void TestTimelineEditorWindow::blockMakesASequence()
{
    // "Make Dali Sequence" of a DALI block: a DALI sequence scene in the
    // block's zone, one undo step; a basic block makes none.
    CTLScenario *scene = m_stage.scene;
    CTimeLineBlockArchi *dali = nullptr;
    CTimeLineBlockArchi *basic = nullptr;
    {
        QTimerLocker lock(QStringLiteral("blockMakesASequence"));
        auto *line = new CTimeLineArchi(scene, QStringLiteral("DALI"));
        scene->insertTimeLine(line, -1);
        dali = new CTimeLineBlockArchi(line, 9);
        dali->setRack(new CBlockRackWithDALI(dali, 3));
        dali->setName(QStringLiteral("Lights up"));
        scene->addBlock(line, dali);
        basic = static_cast<CTimeLineBlockArchi *>(scene->timeLine(0)->blocks().value(0));
    }
    QVERIFY(basic);
    auto *show = dynamic_cast<CShowArchi *>(CShow::currentShow());
    QVERIFY(show);
    const int scenes = show->GetNumberofScene();
    const int steps = undoStack()->count();
    QtTimeLineManagerArchi *manager = m_stage.editor->manager();
    QVERIFY(!manager->makeSequence(basic));
    QCOMPARE(show->GetNumberofScene(), scenes);
    QVERIFY(manager->makeSequence(dali));
    QCOMPARE(undoStack()->count(), steps + 1);
    QCOMPARE(show->GetNumberofScene(), scenes + 1);
    auto *made = dynamic_cast<CSceneArchiDali *>(show->GetScene(scenes));
    QVERIFY(made);
    QCOMPARE(made->area(), scene->area());
    QCOMPARE(made->timeLineCount(), 1);
    QCOMPARE(static_cast<CTimeLineBlockArchi *>(made->timeLine(0)->blocks().value(0))->rackType(), 9);
    undoStack()->undo();
    QCOMPARE(show->GetNumberofScene(), scenes);
}

// An audio block of a click track (a click every 500 ms) dropped on the
// demo scene, the project saved and opened again with File > Open: the
// block's band under its lane draws the clicks again, a line at each click
// and none between.
void TestTimelineEditorWindow::audioBlockShowsItsClicksAfterReopen()
{
    qputenv("TROVA_SILENT_AUDIO", "1");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString wav = folder.filePath(QStringLiteral("Clicks.wav"));
    const int rate = 8000;
    QVERIFY(TempoTest::writeFile(wav, TempoTest::wav16(TempoTest::clickTrack(120.0, rate, 6.0), rate, 1)));
    // On a new timeline of the scene, as the editor adds one.
    CSceneRackWithTimelineArchi *rack = m_stage.scene->timeLineRack();
    QVERIFY(rack);
    pushUndoCommand(new AddTimeLineCommand({new CTimeLineArchi(m_stage.scene, QStringLiteral("Sound"))}, rack, -1,
                                           nullptr, m_stage.editor));
    m_stage.editor->updateView(true);
    const int lineIndex = m_stage.scene->timeLineCount() - 1;
    CTimeLine *line = m_stage.scene->timeLine(lineIndex);
    int free = 0;
    for (int i = 0; i < line->getNumberOfBlocks(); ++i) {
        free = qMax(free, line->getBlock(i)->endTime().totalMsecs());
    }
    const int start = (free / 1000 + 1) * 1000;
    const int blocks = line->getNumberOfBlocks();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(wav)});
    QVERIFY(m_stage.editor->view()->dropBlockAt(m_stage.editor->view()->createDropBlock(&mime),
                                                m_stage.at(lineIndex, start, 10)));
    QCOMPARE(line->getNumberOfBlocks(), blocks + 1);
    // The project is saved to the file by openAgain: File > Open's save
    // question is answered with Discard.
    m_stage.window->setSaveQuestionHandler(
        [](const QString &, const QString &) { return QTrovaPro2MainWindow::AnswerDiscard; });
    openAgain(false);
    if (QTest::currentTestFailed())
        return;
    m_stage.stopAll();
    line = m_stage.scene->timeLine(lineIndex);
    line->setFolded(false);
    m_stage.editor->updateView(true);
    QtTimeLine *row = m_stage.editor->view()->list()->rowOf(line);
    QVERIFY(row && !row->isFolded() && row->subLineCount() > 0);
    QtTimeLineBlockMedia *media = nullptr;
    for (QtTimeLineBlock *b : row->blockWidgets()) {
        if (auto *m = dynamic_cast<QtTimeLineBlockMedia *>(b))
            media = m;
    }
    QVERIFY(media);
    QVERIFY(media->audio());
    const int y = int(row->rect().top() + row->laneHeight() + row->subLineCount() * row->subLineHeight() - 3);
    // Columns at the clicks (1 to 10; the first may touch the block's
    // edge) and halfway between them.
    auto shows = [&](QImage *picture) {
        *picture = m_stage.editor->view()->grab().toImage();
        const QRgb between = picture->pixel(m_stage.at(lineIndex, start + 250, 0).x(), y);
        for (int k = 1; k <= 10; ++k) {
            const int x = m_stage.at(lineIndex, start + k * 500, 0).x();
            bool line = false;
            for (int dx = -1; dx <= 1; ++dx)
                line = line || picture->pixel(x + dx, y) != between;
            if (!line || picture->pixel(m_stage.at(lineIndex, start + k * 500 + 250, 0).x(), y) != between)
                return false;
        }
        return true;
    };
    QImage picture;
    const bool shown = QTest::qWaitFor([&] { return shows(&picture); }, 20000);
    testsupport::TestScreenshots::keep(picture, QStringLiteral("audio_block_reopened.png"));
    QVERIFY(shown);
}

void TestTimelineEditorWindow::selectAllKey_data()
{
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("firstLocked");
    QTest::newRow("stopped") << false << false;
    QTest::newRow("playing") << true << false;
    QTest::newRow("stopped, first timeline locked") << false << true;
}

// Ctrl+A in the timeline selects every block of the scene, and Delete then
// takes them all in one undo step, but for the blocks of a timeline locked
// by its L button, which stay; while the scene plays the keys change
// nothing (the play key still stops it).
void TestTimelineEditorWindow::selectAllKey()
{
    QFETCH(bool, playing);
    QFETCH(bool, firstLocked);
    QtTimeLineViewArchi *view = m_stage.editor->view();
    QtTimeLineManagerArchi *manager = m_stage.editor->manager();
    // The demo plays; the play key stops it.
    QVERIFY(m_stage.isPlaying());
    if (!playing) {
        QTest::keyClick(m_stage.window, Qt::Key_Space);
        QVERIFY(!m_stage.isPlaying());
    }
    m_stage.editor->updateView(true);
    CTimeLineBlock *rainbow = m_stage.scene->timeLine(0)->getBlock(0);
    if (firstLocked) {
        QtTimeLine *first = view->list()->rowOf(m_stage.scene->timeLine(0));
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                          first->zoneRect(QtTimeLine::ZoneLock).center().toPoint());
        QVERIFY(m_stage.scene->timeLine(0)->isLocked());
    }
    CTimeLineBlock *circle = m_stage.scene->timeLine(1)->getBlock(0);
    QList<CTimeLineBlock *> all;
    for (int i = 0; i < m_stage.scene->timeLineCount(); ++i)
        all += m_stage.scene->timeLine(i)->blocks();
    QCOMPARE(all.size(), 3);
    QtTimeLine *row = view->list()->rowOf(m_stage.scene->timeLine(1));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, m_stage.at(1, 1000, row->laneHeight() / 2));
    QCOMPARE(manager->selectedBlocks(), QList<CTimeLineBlock *>{circle});
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    m_stage.editor->updateView(false);
    testsupport::TestScreenshots::keep(m_stage.window->grab(),
                                       QStringLiteral("timeline-select-all-%1.png").arg(playing ? "playing" : "stopped"));
    const QList<CTimeLineBlock *> expected = playing ? QList<CTimeLineBlock *>{circle} : all;
    QCOMPARE(manager->selectedBlocks().size(), expected.size());
    for (int i = 0; i < m_stage.scene->timeLineCount(); ++i) {
        QtTimeLine *r = view->list()->rowOf(m_stage.scene->timeLine(i));
        for (QtTimeLineBlock *widget : r->blockWidgets())
            QCOMPARE(widget->isSelected(), expected.contains(widget->block()));
    }
    const int steps = undoStack()->count();
    QTest::keyClick(view, Qt::Key_Delete);
    int left = 0;
    for (int i = 0; i < m_stage.scene->timeLineCount(); ++i)
        left += m_stage.scene->timeLine(i)->getNumberOfBlocks();
    QCOMPARE(left, playing ? 3 : firstLocked ? 1 : 0);
    QCOMPARE(undoStack()->count(), steps + (playing ? 0 : 1));
    if (firstLocked) {
        QTimerLocker lock(QStringLiteral("select all test"));
        QCOMPARE(m_stage.scene->timeLine(0)->getBlock(0), rainbow);
    }
    // The play key still works from the view.
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(m_stage.isPlaying(), !playing);
    if (!playing) {
        undoStack()->undo();
        QTimerLocker lock(QStringLiteral("select all test"));
        QCOMPARE(m_stage.scene->timeLine(1)->getBlock(0), circle);
    }
}

// A point of a sub-line's envelope hovered shows its value in the value
// tip; dragged by mouse, the tip follows it. When the pointer leaves the
// point for the row's header, the empty place under the rows or beyond the
// view, the tip goes: it does not stay up with a value that an undo then
// makes old. Hovered again, the point shows its value as it is.
void TestTimelineEditorWindow::envelopeTipFollowsThePoint_data()
{
    QTest::addColumn<QString>("leaveTo");
    QTest::newRow("row header") << QStringLiteral("header");
    QTest::newRow("under the rows") << QStringLiteral("under");
    QTest::newRow("out of the view") << QStringLiteral("out");
}

void TestTimelineEditorWindow::envelopeTipFollowsThePoint()
{
    QFETCH(QString, leaveTo);
    // The program's one value tip, as main() makes it.
    QTooltipLabel::createInstance(m_stage.window);
    struct TipGoes
    {
        ~TipGoes() { QTooltipLabel::destroyInstance(); }
    } tipGoes;
    m_stage.stopAll();
    QtTimeLineArchiWidget *editor = m_stage.editor;
    QWidget *view = editor->view();
    // Through the window, as the display delivers the mouse: the moves
    // carry the pressed button and the value tip knows it is a drag.
    QWindow *handle = m_stage.window->windowHandle();
    auto inWindow = [view, this](const QPoint &p) { return view->mapTo(m_stage.window, p); };
    CTimeLineBlock *colour = m_stage.scene->timeLine(0)->getBlock(0);
    QtTimeLine *row = editor->view()->list()->rowOf(m_stage.scene->timeLine(0));
    const QPoint fold = row->zoneRect(QtTimeLine::ZoneFold).center().toPoint();
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, inWindow(fold));
    QVERIFY(!row->isFolded());
    editor->updateView(true);
    const double lane = row->laneHeight();
    const double sub = row->subLineHeight();
    QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, inWindow(m_stage.at(0, 2000, lane + 8)));
    QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, inWindow(m_stage.at(0, 3000, lane + sub - 8)));
    auto *block = static_cast<CTimeLineBlockArchi *>(colour);
    CTimeLineAutomationArchi *line = block->automationOfKind(m_stage.scene->timeLine(0)->automationKinds().first());
    QVERIFY(line);
    QCOMPARE(line->getNumberOfKeyPoints(), 2);
    // The first point's level as the tip writes it.
    auto level = [line]() { return QString::number(line->getKeyPoint(0)->firstValue() * 100.0, 'f', 2) + QLatin1Char('%'); };
    auto firstPoint = [row, colour]() {
        QtAutomation *envelope = row->widgetOf(colour)->automations().first();
        return (envelope->pointPos(0) + envelope->rect().topLeft()).toPoint();
    };
    auto tip = []() { return QTooltipLabel::instance()->text(); };

    // Hovered: its value.
    const QPoint p0 = firstPoint();
    QTest::mouseMove(handle, inWindow(p0 + QPoint(-4, 0)));
    QTest::mouseMove(handle, inWindow(p0));
    QTRY_VERIFY(QTooltipLabel::isShown());
    QCOMPARE(tip(), level());
    const QString placed = level();

    // Dragged down: the tip follows while the button is held and after.
    const int steps = undoStack()->count();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, inWindow(p0));
    QString shownLast;
    for (int i = 1; i <= 4; ++i) {
        QTest::mouseMove(handle, inWindow(p0 + QPoint(0, 4 * i)));
        QVERIFY(QTooltipLabel::isShown());
        shownLast = tip();
    }
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, inWindow(p0 + QPoint(0, 16)));
    QCOMPARE(undoStack()->count(), steps + 1);
    const QString dragged = level();
    QVERIFY2(dragged != placed, qPrintable(dragged));
    QCOMPARE(shownLast, dragged);
    QCOMPARE(firstPoint().y(), p0.y() + 16);
    QTRY_VERIFY(QTooltipLabel::isShown());
    QCOMPARE(tip(), dragged);
    QVERIFY(testsupport::TestScreenshots::keep(m_stage.window->grab(), QStringLiteral("envelope-tip-dragged.png")));

    // The pointer leaves the point: the tip goes.
    QPoint away;
    if (leaveTo == QLatin1String("header"))
        away = fold;
    else if (leaveTo == QLatin1String("under"))
        away = QPoint(p0.x(), int(editor->view()->list()->rows().last()->rect().bottom()) + 20);
    else
        away = QPoint(p0.x(), -40); // the plan above the editor
    QCOMPARE(view->rect().contains(away), leaveTo != QLatin1String("out"));
    QVERIFY(m_stage.window->rect().contains(inWindow(away)));
    // Straight there, as a quick hand does (no move over the lane between).
    QTest::mouseMove(handle, inWindow(away));
    QTRY_VERIFY(!QTooltipLabel::isShown());

    // Undone from the Edit menu: the point is back, no tip with the old
    // value comes up.
    m_stage.window->undoAction()->trigger();
    QCOMPARE(level(), placed);
    editor->updateView(true);
    view->repaint();
    QVERIFY(!QTooltipLabel::isShown());
    QVERIFY(!(QTooltipLabel::instance()->isTimerActive() && QTooltipLabel::instance()->pendingShow()));

    // Hovered again: its value as it is now.
    const QPoint back = firstPoint();
    QCOMPARE(back, p0);
    QTest::mouseMove(handle, inWindow(back + QPoint(-4, 0)));
    QTest::mouseMove(handle, inWindow(back));
    QTRY_VERIFY(QTooltipLabel::isShown());
    QCOMPARE(tip(), placed);
}

#include "tst_timelineeditorwindow.moc"

QTEST_MAIN(TestTimelineEditorWindow)
