#pragma once

// A project made from nothing in the main window as main() builds it, its
// output read where a user's nodes get it: the Art-Net and sACN nodes the
// settings name are two sockets of the test. A plain start, or File > New
// after it, or the demo as --demo opens it; fixtures from the palette's RGB
// tile, a scene from the scene list's plus button, played from the
// timeline's menu or with Space; a mapping drawn on the plan.

#include "ProgramWindowTestSupport.h"

#include "CArea.h"
#include "CDmxAddr.h"
#include "CFixture.h"
#include "CFixtures.h"
#include "CSceneArchi.h"
#include "CShowArchi.h"
#include "CSceneRackWithTimelineArchi.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTrovaPro2Project.h"
#include "FileDialogByKeys.h"
#include "FrlkSim.h"
#include "HardwareOutputManager.h"
#include "KvlUndoStack.h"
#include "ModalAnswerer.h"
#include "NextModal.h"
#include "QRessourceMediaRegistry.h"
#include "QControlMediaParameter.h"
#include "QDialogControlEffect.h"
#include "QFixtureViewTabBar.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QTimerLocker.h"
#include "QView2DItemFixture.h"
#include "QView2DWidget.h"
#include "QView2DWidgetTrovaPro2.h"
#include "QWidgetFixtureList.h"
#include "QtTimeLine.h"
#include "QtTimeLineList.h"
#include "QtTimeLineManagerArchi.h"
#include "QtTimeLineViewArchi.h"
#include "TestScreenshots.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2ProgramHost.h"
#include "TrovaPro2StartUp.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QHash>
#include <QHostAddress>
#include <QImage>
#include <QLineEdit>
#include <QMargins>
#include <QObject>
#include <QPainter>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUdpSocket>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace newprojecttest {

// Answers the next file dialog with the path, as a user who knows it
// (testsupport::enterInFileDialog).
inline testsupport::NextModal fileDialogAnswer(const QString &path)
{
    return testsupport::NextModal::watch<QFileDialog>(
        [path](QFileDialog *dialog) { testsupport::enterInFileDialog(dialog, path); });
}

// The last frame each node received per Art-Net port address and per sACN
// universe.
struct NodeFrames
{
    QHash<int, QByteArray> artNet;
    QHash<int, QByteArray> sacn;
};

inline void readNodes(QUdpSocket &artNet, QUdpSocket &sacn, NodeFrames &frames)
{
    while (artNet.hasPendingDatagrams()) {
        QByteArray d(int(artNet.pendingDatagramSize()), '\0');
        artNet.readDatagram(d.data(), d.size());
        // ArtDmx (op code 0x5000) with a full universe.
        if (d.startsWith(QByteArray("Art-Net\0", 8)) && d.size() >= 18 + 512 && quint8(d.at(8)) == 0
            && quint8(d.at(9)) == 0x50)
            frames.artNet[quint8(d.at(14)) | (quint8(d.at(15)) << 8)] = d.mid(18, 512);
    }
    while (sacn.hasPendingDatagrams()) {
        QByteArray d(int(sacn.pendingDatagramSize()), '\0');
        sacn.readDatagram(d.data(), d.size());
        // A data packet of 512 slots, not the stream's end.
        if (d.size() == 638 && !(quint8(d.at(112)) & 0x40))
            frames.sacn[(quint8(d.at(113)) << 8) | quint8(d.at(114))] = d.mid(126);
    }
}

// The three bytes of a fixture patched at that address.
inline QByteArray rgbAt(const QByteArray &universe, int address)
{
    return universe.mid(address - 1, 3);
}

// The scenes of every zone of the open project.
inline QList<CScene *> projectScenes()
{
    auto *show = dynamic_cast<CShowArchi *>(CShow::currentShow());
    QList<CScene *> scenes;
    for (int a = 0; show && a < show->getNumberOfAreas(); ++a)
        scenes += show->getArea(a)->getScenes();
    return scenes;
}

struct NewProjectWindow : ProgramWindow
{
    QUdpSocket artNetNode;
    QUdpSocket sacnNode;
    NodeFrames frames;

    CTrovaPro2Project *project() const { return dynamic_cast<CTrovaPro2Project *>(window->project()); }
    static HardwareOutputManager *output() { return HardwareOutputManager::instance(); }

    // From the test's initTestCase: the nodes bound and named in the
    // settings, the model and the hardware output started as main() starts
    // them.
    void setUpNodes()
    {
        QVERIFY(artNetNode.bind(QHostAddress(QHostAddress::LocalHost), 0));
        QVERIFY(sacnNode.bind(QHostAddress(QHostAddress::LocalHost), 0));
        {
            const std::unique_ptr<QSettings> settings = TrovaPro2::globalSettings();
            settings->setValue(QStringLiteral("output/artNetNode"),
                               QStringLiteral("127.0.0.1:%1").arg(artNetNode.localPort()));
            settings->setValue(QStringLiteral("output/sacnNode"), QStringLiteral("127.0.0.1:%1").arg(sacnNode.localPort()));
            settings->setValue(QStringLiteral("output/artNetListenPort"), 0);
            settings->setValue(QStringLiteral("output/sacnListenPort"), 0);
            settings->setValue(QStringLiteral("devices/skipAskImport"), true);
        }
        TrovaPro2StartUp::installModel();
        TrovaPro2::instance()->initHardware();
        TrovaPro2::instance()->startHardware();
    }

    // From the test's cleanupTestCase.
    static void tearDownNodes()
    {
        HardwareOutputManager::deleteInstance();
        ferrolink::sim::unplugAll();
    }

    void tick(int count)
    {
        QTimerLocker lock(QStringLiteral("new project test"));
        for (int i = 0; i < count; ++i)
            TrovaPro2::processTask();
    }

    // Ticks as the engine's timer runs them: in its own pass of the process
    // lock, which counts as no change of the show (the engine may keep its
    // output at rest, as it does while the program runs).
    void engineTicks(int count)
    {
        QTimerLocker lock(QStringLiteral("new project test"), QTimerLocker::EnginePass);
        for (int i = 0; i < count; ++i)
            TrovaPro2::processTask();
    }

    // What the nodes received since the last read.
    void readFrames() { readNodes(artNetNode, sacnNode, frames); }

    // Ticks until both nodes received what the engine puts out for each
    // universe of the project, the engine's bytes being what the test
    // expects (each universe's bytes at an address, when given).
    bool wireShowsTheProject(const QHash<int, QPair<int, QByteArray>> &expected = {})
    {
        const int universes = CShow::getNumberOfUniverses();
        return QTest::qWaitFor([&] {
            tick(1);
            artNetNode.waitForReadyRead(20);
            readFrames();
            for (int u = 0; u < universes; ++u) {
                const QByteArray engine(reinterpret_cast<const char *>(project()->getUniverseBuffer(u)), 512);
                if (frames.artNet.value(u) != engine || frames.sacn.value(u + 1) != engine)
                    return false;
            }
            for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
                const QByteArray &bytes = it.value().second;
                if (frames.artNet.value(it.key()).mid(it.value().first - 1, bytes.size()) != bytes)
                    return false;
            }
            return true;
        });
    }

    // The window's picture kept under the name (in the folder
    // TROVA_SCREENSHOT_DIR names).
    void shot(const QString &name)
    {
        QApplication::processEvents();
        QVERIFY(testsupport::TestScreenshots::keep(window->grab(), name));
    }

    // A universe as the Art-Net node got it once it holds what the engine
    // put out at the last tick (empty when it never came).
    QByteArray wireFrame(int universe = 0)
    {
        const QByteArray engine(reinterpret_cast<const char *>(project()->getUniverseBuffer(universe)), 512);
        const bool sent = QTest::qWaitFor([&] {
            artNetNode.waitForReadyRead(20);
            readFrames();
            return frames.artNet.value(universe) == engine;
        });
        return sent ? frames.artNet.value(universe) : QByteArray();
    }

    // Every universe of the project as the node got it after one more tick
    // (an empty one when it never came).
    QList<QByteArray> nextWireFrames()
    {
        tick(1);
        QList<QByteArray> universes;
        for (int u = 0; u < CShow::getNumberOfUniverses(); ++u)
            universes.append(wireFrame(u));
        return universes;
    }

    // The demo as the program opens it with --demo, its scene edited in
    // the timeline (it plays, looping), the window at the size given.
    CSceneArchi *startDemo(const QSize &size = QSize(1600, 1000))
    {
        frames = NodeFrames();
        TrovaPro2::instance()->setDemoMode(true);
        build(new TrovaPro2ProgramHost, size);
        const bool exposed = QTest::qWaitForWindowExposed(window);
        TrovaPro2::instance()->handleArguments({QCoreApplication::applicationFilePath()});
        window->projectOpened();
        TrovaPro2::instance()->setDemoMode(false);
        if (!exposed || !project())
            return nullptr;
        auto *scene = dynamic_cast<CSceneArchi *>(TrovaPro2DemoProject::demoScene(project()));
        return scene ? editScene(scene) : nullptr;
    }

    // The project saved to a file and opened again from it, its first
    // scene edited.
    CSceneArchi *saveAndReopen(const QString &path)
    {
        if (!window->saveFile(path) || !window->openFile(path, false))
            return nullptr;
        auto *scene = dynamic_cast<CSceneArchi *>(projectScenes().value(0));
        return scene ? editScene(scene) : nullptr;
    }

    // The start the program makes: a plain start, and File > New after it
    // when asked for (over a first project with a fixture in it).
    void start(bool fileNew)
    {
        // What the nodes received in an earlier case does not count.
        NodeFrames earlier;
        readNodes(artNetNode, sacnNode, earlier);
        frames = NodeFrames();
        // The media rows register their files with the project's media
        // register, as in the program.
        QRessourceMediaRegistry::install();
        build(new TrovaPro2ProgramHost, QSize(1600, 1000));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        TrovaPro2::instance()->handleArguments({QCoreApplication::applicationFilePath()});
        window->projectOpened();
        QVERIFY(project());
        if (fileNew) {
            addRgb([](QDialogPatch *dialog) { QTest::mouseClick(dialog->autoPatchButton(), Qt::LeftButton); });
            QCOMPARE(project()->getNumberOfFixtures(), 1);
            auto *action = window->findChild<QAction *>(QStringLiteral("actionNew"));
            QVERIFY(action);
            action->trigger();
            QVERIFY(project());
            QCOMPARE(project()->getNumberOfFixtures(), 0);
        }
        QCOMPARE(CShow::getNumberOfUniverses(), 1);
        // The nodes are the settings' (routed once devices were looked for).
        QTRY_COMPARE(output()->createdNetworkNodeList().size(), 2);
    }

    // `count` fixtures of the palette's tile of the type (1 RGB, 3
    // matrix...), patched with the patch dialog's Automatic Patch.
    void addPatched(int type, int count)
    {
        addFromTile(type, [](QDialogPatch *dialog) { QTest::mouseClick(dialog->autoPatchButton(), Qt::LeftButton); },
                    count);
    }

    CFixture *fixtureOn(int universe) const
    {
        for (CFixture *fixture : project()->getFixtures()->toList()) {
            if (fixture->isPatched() && fixture->getAddress()->getUniverse() == universe)
                return fixture;
        }
        return nullptr;
    }

    // The blocks of the scene, first timeline first.
    static QList<CTimeLineBlockArchi *> blocksOf(CSceneArchi *scene)
    {
        QList<CTimeLineBlockArchi *> blocks;
        for (int i = 0; i < scene->timeLineCount(); ++i) {
            for (int k = 0; k < scene->timeLine(i)->getNumberOfBlocks(); ++k)
                blocks.append(static_cast<CTimeLineBlockArchi *>(scene->timeLine(i)->getBlock(k)));
        }
        return blocks;
    }

    // The timeline view's point at a time on one of the scene's timelines.
    QPoint onTimeline(CSceneArchi *scene, int line, int msecs) const
    {
        QtTimeLine *row = timeline->view()->list()->rowOf(scene->timeLine(line));
        if (!row)
            return QPoint(-1, -1);
        return QPoint(int(std::lround(timeline->manager()->metric(1)
                                      + timeline->manager()->timeToPosition(KVLTime(0, 0, msecs), true))),
                      int(row->rect().top() + row->rect().height() / 2));
    }

    // The block clicked on its timeline: the properties dock shows it.
    bool showByClick(CSceneArchi *scene, CTimeLineBlockArchi *block)
    {
        const int line = scene->timeLineRack()->timeLines().indexOf(block->timeLine());
        const QPoint at = onTimeline(scene, line, block->startTime().totalMsecs() + 1000);
        QTest::mouseClick(timeline->view(), Qt::LeftButton, Qt::NoModifier, at);
        return QTest::qWaitFor([this] { return dock->playButton()->isVisible(); });
    }

    // A rectangle mapping drawn by mouse around the fixtures on the plan's
    // Mappings tab, the margins (canvas pixels) around them; a canvas point
    // inside it, off the fixtures.
    QPoint drawMappingAround(const QList<CFixture *> &fixtures, const QMargins &margins = QMargins(20, 20, 20, 20))
    {
        showPlanTab(QFixtureView::MappingsTab);
        QToolButton *tool = nullptr;
        for (QToolBar *bar : plan->findChildren<QToolBar *>()) {
            for (QAction *action : bar->actions())
                if (action->text() == QStringLiteral("Add Rectangle mapping") && bar->isVisible())
                    tool = qobject_cast<QToolButton *>(bar->widgetForAction(action));
        }
        if (!tool)
            return QPoint(-1, -1);
        QTest::mouseClick(tool, Qt::LeftButton);
        QView2DWidget *canvas = plan->canvas();
        if (canvas->toolsMode() != QView2DWidget::ModeMappingRect)
            return QPoint(-1, -1);
        const QRect around = fixturesOnPlan(fixtures).marginsAdded(margins);
        dragOnPlan(around);
        if (canvas->mappingItems().size() != 1)
            return QPoint(-1, -1);
        // Off the fixtures, inside the mapping.
        return around.topLeft() + QPoint(8, 8);
    }

    // Space pressed in the window, made active as the user has it, the plan
    // on its Canvas tab (scenes do not play while it shows its Builder tab).
    void pressSpace()
    {
        showPlanTab(QFixtureView::CanvasTab);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Space);
    }

    bool isPlaying(CScene *scene)
    {
        QTimerLocker lock(QStringLiteral("new project test"));
        return project()->getPlayingScenes().contains(scene);
    }

    // One engine tick and the window's periodic refresh after it.
    void refreshAfterATick()
    {
        const quint64 before = window->periodicUpdateCount();
        tick(1);
        QTRY_VERIFY(window->periodicUpdateCount() > before);
    }

    // A picture of four quarters, red and green over blue and white, saved
    // in the folder; its path (empty when it could not be saved).
    static QString quartersPicture(const QString &folder)
    {
        QImage picture(200, 200, QImage::Format_RGB32);
        QPainter painter(&picture);
        painter.fillRect(0, 0, 100, 100, Qt::red);
        painter.fillRect(100, 0, 100, 100, Qt::green);
        painter.fillRect(0, 100, 100, 100, Qt::blue);
        painter.fillRect(100, 100, 100, 100, Qt::white);
        painter.end();
        const QString path = QDir(folder).filePath(QStringLiteral("quarters.png"));
        return picture.save(path) ? path : QString();
    }

    // The media file of the block's effect chosen as a user chooses it: the
    // block clicked on its timeline, its "Effect settings" tab, the media
    // row's button and the file named in the file dialog. False when a
    // step did not come.
    bool chooseMediaFile(CSceneArchi *scene, CTimeLineBlockArchi *block, const QString &path)
    {
        if (!showByClick(scene, block))
            return false;
        QTabBar *tabs = dock->tabBar();
        int effectTab = -1;
        for (int t = 0; t < tabs->count(); ++t)
            if (tabs->tabText(t) == QStringLiteral("Effect settings"))
                effectTab = t;
        if (effectTab < 0)
            return false;
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(effectTab).center());
        QControlMediaParameter *row = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            for (QControlMediaParameter *candidate : dock->effectEditor()->findChildren<QControlMediaParameter *>())
                if (candidate->isVisible())
                    row = candidate;
            return row != nullptr;
        });
        if (!shown)
            return false;
        const auto chooser = fileDialogAnswer(path);
        QTest::mouseClick(row->browseButton(), Qt::LeftButton);
        return QTest::qWaitFor([&chooser] { return chooser.fired(); });
    }

    // A scene from the scene list's plus button, edited in the timeline.
    CSceneArchi *addScene()
    {
        scenes->kindCombo()->setCurrentIndex(0);
        QTest::mouseClick(scenes->plusButton(), Qt::LeftButton);
        auto *scene = dynamic_cast<CSceneArchi *>(projectScenes().value(0));
        if (!scene || scene->timeLineCount() == 0)
            return nullptr;
        return editScene(scene);
    }

    // The scene edited in the timeline (null when the timeline does not
    // show it).
    CSceneArchi *editScene(CSceneArchi *scene)
    {
        window->setEditedScene(scene);
        if (!QTest::qWaitFor([&] { return timeline->scene() == scene; }))
            return nullptr;
        timeline->updateView(true);
        return scene;
    }

    // "Play from the beginning" of the timeline's menu, chosen by mouse.
    bool playFromTheStart()
    {
        QtTimeLineViewArchi *view = timeline->view();
        const QPoint at(view->width() / 2, view->height() - 20);
        testsupport::ModalAnswerer answers;
        answers.menuEntry = QStringLiteral("Play from the beginning");
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
        QApplication::sendEvent(view, &menu);
        QTimerLocker lock(QStringLiteral("new project test"));
        return answers.menuEntry.isEmpty() && answers.texts.isEmpty() && project()->getPlayingScenes().size() == 1;
    }

    // The fixture's row of the plan's Builder list, clicked.
    bool clickInList(CFixture *fixture)
    {
        QTreeView *list = plan->fixtureList()->listView;
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            if (list->model()->index(r, 0).data(Qt::UserRole).value<void *>() != fixture)
                continue;
            const QModelIndex row = list->model()->index(r, 1);
            list->scrollTo(row);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(row).center());
            return true;
        }
        return false;
    }

    // A tab of the plan clicked.
    void showPlanTab(int tab)
    {
        QTest::mouseClick(plan->tabBar(), Qt::LeftButton, Qt::NoModifier, plan->tabBar()->tabRect(tab).center());
    }

    // The canvas point at the middle of a fixture on the plan.
    QPoint fixtureOnPlan(CFixture *fixture) const
    {
        for (QView2DItemFixture *item : plan->canvas()->fixtureItems()) {
            if (item->fixture() == fixture)
                return plan->canvas()->viewTransform().map(item->shape().boundingRect().center()).toPoint();
        }
        return QPoint(-1, -1);
    }

    // The canvas rectangle around the fixtures on the plan.
    QRect fixturesOnPlan(const QList<CFixture *> &fixtures) const
    {
        QRect around;
        for (QView2DItemFixture *item : plan->canvas()->fixtureItems()) {
            if (fixtures.contains(item->fixture()))
                around |= plan->canvas()->viewTransform().mapRect(item->shape().boundingRect()).toAlignedRect();
        }
        return around;
    }

    // A band drawn by mouse around the fixtures on the plan's Selections
    // tab, the keys held: their beams selected.
    void selectOnPlan(const QList<CFixture *> &fixtures, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        showPlanTab(QFixtureView::SelectionsTab);
        QView2DWidget *canvas = plan->canvas();
        const QRect around = fixturesOnPlan(fixtures).adjusted(-8, -8, 8, 8);
        QVERIFY(canvas->rect().contains(around));
        dragOnPlan(around, modifiers);
    }
    // A press at the rectangle's top left corner of the plan, a drag to its
    // bottom right and the release there, as the mouse gives them.
    void dragOnPlan(const QRect &around, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QView2DWidget *canvas = plan->canvas();
        auto mouse = [canvas, modifiers](QEvent::Type type, const QPoint &at, Qt::MouseButton button,
                                         Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, canvas->mapToGlobal(at), button, buttons, modifiers);
            QApplication::sendEvent(canvas, &event);
        };
        mouse(QEvent::MouseButtonPress, around.topLeft(), Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i)
            mouse(QEvent::MouseMove, around.topLeft() + (around.bottomRight() - around.topLeft()) * i / 4,
                  Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, around.bottomRight(), Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
    }
};

// A test of a new project: the nodes bound and the program's hardware
// started before its first case, the window dropped after each case, the
// output let go after the last; a test with more to do there gives its own
// initTestCase or cleanup. A test file that derives from it includes
// "moc_NewProjectTestSupport.cpp".
class NewProjectTest : public QObject, protected NewProjectWindow
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpNodes(); }

    void cleanup()
    {
        if (window)
            drop();
    }

    void cleanupTestCase() { tearDownNodes(); }
};

// main() of a test of a new project: the program's settings in a folder of
// the test, the application as the program makes it; prepare gets the test
// object before it runs.
template <typename Test>
int runNewProjectTest(int argc, char **argv, const std::function<void(Test &)> &prepare = {})
{
    TrovaPro2::setCoreLimits();
    return runProgramWindowTest<Test>(argc, argv, prepare);
}

} // namespace newprojecttest
