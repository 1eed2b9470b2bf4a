// The main window's docks, views, zone row, view switch, busy state and
// command console, and a picture of the window on the demo project.
#include "MainWindowTestSupport.h"

#include "ColorKindInfo.h"
#include "MenuByMouse.h"
#include "QDockWidgetCustom.h"
#include "QLicenceDialog.h"
#include "QLicenceWidget.h"
#include "QTrovaPro2BusyIndicator.h"
#include "QTrovaPro2Style.h"
#include "QTrovaPro2ViewTable.h"
#include "QTrovaPro2ZoneBar.h"
#include "QWidgetSwitchView.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>

#include <memory>

using namespace mainwindowtest;

namespace {
// Where the pictures of the window are written (the build folder).
QString mainWindowViewsShotPath(const QString &name)
{
    // TEST_BINARY_DIR has to be defined by the build as a string literal, or QStringLiteral does
    // not compile. filePath joins the two parts without creating anything, so the folder must
    // exist before a picture is saved.
    return QDir(QStringLiteral(TEST_BINARY_DIR)).filePath(name);
}

// A view that counts its refreshes into a shared log.
class MainWindowViewsProbe : public QLabel
{
    Q_OBJECT
public:
    // The name serves twice, as the label's text and as the entry written to the log. The log is
    // borrowed and must be alive whenever OnUpdateView runs.
    MainWindowViewsProbe(const QString &name, QStringList *log)
        : QLabel(name)
        , name(name)
        , log(log)
    {
    }
public slots:
    // Appending the name rather than raising a number keeps the order in which several probes
    // sharing one log were refreshed.
    void OnUpdateView() { log->append(name); }

private:
    QString name;
    QStringList *log;
};
// A live view refreshed at every tick.
class MainWindowViewsLive : public QLabel
{
    Q_OBJECT
signals:
    // Nothing in this class emits the signal, so an emission a spy counts was caused from outside,
    // by the window that was given the view.
    void periodicUpdate();
};

// Sees the queued calls delivered to an object.
class MainWindowViewsQueuedCalls : public QObject
{
public:
    // Qt delivers a queued slot call as a MetaCall event, so counting those shows whether another
    // thread posted a call to the watched object.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++calls;
        // Returning false lets the event go on to its receiver; true would swallow it and change
        // the behaviour under test.
        return false;
    }
    // A plain int is enough: Qt runs an event filter in the thread of the watched object, here the
    // GUI thread, which also reads the count.
    int calls = 0;
};

// A tree that draws part of its branches itself.
class MainWindowViewsTree : public QTreeWidget
{
    Q_OBJECT
public:
    // The type is local to this test, so the style can reach this method only through the
    // meta-object, and Q_INVOKABLE puts it there. Its name and parameters are therefore part of
    // the contract: a change here can leave calls at 0.
    Q_INVOKABLE void drawTreeBranch(QPainter *, const QStyleOption *) { ++calls; }
    int calls = 0;
};
} // namespace

// Qt Test runs each private slot as a test, with init and cleanup around every data row, so each
// row starts on a new window and an empty undo history is expected. The single Window member
// carries the window and its settings through all tests; two tests tear it down and set it up
// again halfway to imitate a second start of the program.
class TestMainWindowViews : public QObject
{
    Q_OBJECT
    Window w;

private slots:
    // Runs once before the first init, so the settings member has to be usable before setUp has
    // been called.
    void initTestCase() { installProgramStyle(&w.settings); }
    // With true the docks and views exist on return, as docksAsNamed relies on. With false the
    // test calls createDocksAndViews itself, which leaves room to write settings first.
    void init() { w.setUp(true); }
    // Qt Test calls this after a failed check too, so a test that returns early still has its
    // window taken down.
    void cleanup() { w.tearDown(); }

    // One table holds the three numbers of each view.
    void viewNumberings_data()
    {
        // The rows below must give their values in the order and with the types of these columns;
        // QFETCH then finds them by name.
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("viewMode");
        QTest::addColumn<int>("switchId");
        QTest::addColumn<int>("viewIndex");
        QTest::newRow("editor") << int(QTrovaPro2ViewTable::Editor) << 0 << 1 << 0;
        QTest::newRow("stand-alone") << int(QTrovaPro2ViewTable::StandAlone) << 1 << 2 << 1;
        // The simulator has no view index, which -1 stands for. The three numberings differ: the
        // simulator is mode 2 but switch id 0, so one number cannot be used in place of another.
        QTest::newRow("simulator") << int(QTrovaPro2ViewTable::Simulator) << 2 << 0 << -1;
    }
    void viewNumberings()
    {
        QFETCH(int, view);
        QFETCH(int, viewMode);
        QFETCH(int, switchId);
        QFETCH(int, viewIndex);
        // The column holds a plain int, which needs no metatype registration for the enum; it is
        // cast back here.
        const auto v = QTrovaPro2ViewTable::View(view);
        const QTrovaPro2ViewTable::Row &row = QTrovaPro2ViewTable::row(v);
        QCOMPARE(row.viewMode, viewMode);
        QCOMPARE(row.switchId, switchId);
        QCOMPARE(row.viewIndex, viewIndex);
        // The lookups must invert the row: for the stand-alone view, mode 1, switch id 2 and view
        // index 1 all lead back to the same view.
        QCOMPARE(QTrovaPro2ViewTable::fromViewMode(viewMode), v);
        QCOMPARE(QTrovaPro2ViewTable::fromSwitchId(switchId), v);
        // The simulator's -1 is not an index to look up, so the reverse check is left out for it.
        if (viewIndex >= 0)
            QCOMPARE(QTrovaPro2ViewTable::fromViewIndex(viewIndex), v);
        // The switch's button gives the view, which the tick reads as its mode.
        w.window->show();
        // Id 0, the simulator's, is selected by a call on the switch instead of a click. The
        // checks afterwards are the same, so its button has to end up checked as well.
        if (switchId == 0)
            w.window->switchView()->switchView(0);
        else
            w.window->switchView()->button(switchId)->click();
        QCOMPARE(w.window->currentView(), v);
        QCOMPARE(w.window->viewMode(), viewMode);
        QCOMPARE(w.window->viewIndex(), viewIndex);
        QVERIFY(w.window->switchView()->button(switchId)->isChecked());
    }

    void docksAsNamed()
    {
        // The expected areas are those of the default layout, so they hold only while no stored
        // layout has been applied.
        const struct
        {
            QTrovaPro2MainWindow::Dock dock;
            const char *title;
            bool detachable;
            Qt::DockWidgetArea area;
        } docks[] = {
            {QTrovaPro2MainWindow::ProjectDock, "My project", true, Qt::LeftDockWidgetArea},
            {QTrovaPro2MainWindow::FixtureListDock, "Fixture list", false, Qt::LeftDockWidgetArea},
            {QTrovaPro2MainWindow::DevicesDock, "Devices", true, Qt::LeftDockWidgetArea},
            {QTrovaPro2MainWindow::PropertiesDock, "Properties", true, Qt::RightDockWidgetArea},
            {QTrovaPro2MainWindow::SelectedSceneDock, "Selected scene", true, Qt::RightDockWidgetArea},
            {QTrovaPro2MainWindow::ShortcutsDock, "Shortcuts", false, Qt::RightDockWidgetArea},
            {QTrovaPro2MainWindow::TriggerDock, "Trigger", false, Qt::RightDockWidgetArea},
        };
        for (const auto &d : docks) {
            QDockWidgetCustom *dock = w.window->dock(d.dock);
            QVERIFY(dock);
            QCOMPARE(dock->windowTitle(), QString::fromLatin1(d.title));
            // A dock that cannot be detached is recognised by a null detachAction, so callers have
            // to test the pointer before using it.
            QCOMPARE(dock->detachAction() != nullptr, d.detachable);
            QCOMPARE(w.window->dockWidgetArea(dock), d.area);
        }
        // Every view has its place.
        for (int v = 0; v < QTrovaPro2MainWindow::ViewCount; ++v)
            QVERIFY2(w.window->placeOf(QTrovaPro2MainWindow::View(v)), qPrintable(QString::number(v)));
    }

    // Takes the default layout as a reference, starts again with unreadable stored values, and
    // expects the same bytes and the editor view.
    void damagedLayoutKeepsDefault()
    {
        // The version passed to saveState becomes part of the saved bytes, so the comparison at
        // the end has to pass the same number.
        const QByteArray good = w.window->saveState(2);
        w.tearDown();
        w.setUp(false);
        {
            auto settings = w.settings.settings();
            // The length is needed because the text starts with zero bytes: without it the array
            // would end at the first one and be empty. It counts 4 bytes plus the 7 letters of
            // "garbage", which makes 11.
            settings->setValue(QStringLiteral("windowState/state"), QByteArray("\x00\x00\x00\xffgarbage", 11));
            // This is no number, so the window has to fall back to the editor instead of an
            // arbitrary view.
            settings->setValue(QStringLiteral("windowState/viewIndex"), QStringLiteral("x"));
        }
        // The damaged values must be in place before this call, since the layout and view compared
        // below are the ones it leaves.
        w.window->createDocksAndViews();
        QCOMPARE(w.window->saveState(2), good);
        QCOMPARE(w.window->currentView(), QTrovaPro2ViewTable::Editor);
    }

    // Saves the window in the stand-alone view, builds a new one from the stored layout and
    // expects that view again, in both its enum and its mode.
    void layoutAndViewAreRestored()
    {
        w.window->show();
        w.window->showView(QTrovaPro2ViewTable::StandAlone);
        w.window->saveWindowState();
        w.tearDown();
        // setUp would clear the settings: keep them for this run.
        auto settings = w.settings.settings();
        // The value is copied into a QVariant, so it survives the clearing and can be written back
        // for the second window.
        const QVariant state = settings->value(QStringLiteral("windowState/state"));
        w.setUp(false);
        w.settings.settings()->setValue(QStringLiteral("windowState/state"), state);
        // 1 is the stand-alone view's index in the numbering table above; the editor would be 0.
        w.settings.settings()->setValue(QStringLiteral("windowState/viewIndex"), 1);
        w.window->createDocksAndViews();
        QCOMPARE(w.window->currentView(), QTrovaPro2ViewTable::StandAlone);
        QCOMPARE(w.window->viewMode(), 1);
    }

    // Each zone edit is one undo step; the row follows.
    void zonesOneUndoStepEach()
    {
        CShowArchi *project = w.window->project();
        // The counts below start from a project with exactly one zone, for which the row shows one
        // button.
        QCOMPARE(project->getNumberOfAreas(), 1);
        QCOMPARE(w.window->zoneBar()->zoneCount(), 1);
        QCOMPARE(w.window->currentArea(), project->getArea(0));

        // The history grows by one for each accepted edit: adding makes 1, renaming 2, removing 3.
        // The three undos at the end walk back through them in reverse.
        w.window->zoneBar()->addButton()->click();
        QCOMPARE(undoStack()->count(), 1);
        QCOMPARE(project->getNumberOfAreas(), 2);
        QCOMPARE(w.window->zoneBar()->zoneCount(), 2);
        // The pointer is kept for the whole test, across the removal and its undo.
        CArea *added = project->getArea(1);
        QCOMPARE(w.window->currentArea(), added);
        QVERIFY(w.window->isWindowModified());

        QVERIFY(w.window->editArea(added, QStringLiteral("Stage"), QColor(Qt::red)));
        QCOMPARE(undoStack()->count(), 2);
        QCOMPARE(added->getName(), QStringLiteral("Stage"));
        QCOMPARE(w.window->zoneBar()->buttonOf(added)->text(), QStringLiteral("Stage"));

        // The first zone cannot be removed. The refusal returns false and must leave no undo step,
        // which the count of 3 after the next removal confirms.
        QVERIFY(!w.window->removeArea(project->getArea(0)));
        QVERIFY(w.window->removeArea(added));
        QCOMPARE(undoStack()->count(), 3);
        QCOMPARE(project->getNumberOfAreas(), 1);
        QCOMPARE(w.window->zoneBar()->zoneCount(), 1);
        // The removed zone was the current one, so the window has to move to a remaining zone
        // rather than keep pointing at it.
        QCOMPARE(w.window->currentArea(), project->getArea(0));

        undoStack()->undo();
        QCOMPARE(project->getNumberOfAreas(), 2);
        // The pointers are compared, not the names: undo must bring back the very same object, so
        // a removed zone has to stay alive while the history can restore it.
        QCOMPARE(project->getArea(1), added);
        QCOMPARE(w.window->zoneBar()->zoneCount(), 2);
        undoStack()->undo();
        // Undoing the edit restores the name the zone was given when it was added.
        QCOMPARE(added->getName(), QStringLiteral("Zone 2"));
        undoStack()->undo();
        QCOMPARE(project->getNumberOfAreas(), 1);
        QCOMPARE(w.window->zoneBar()->zoneCount(), 1);
    }

    // The views refresh in their order; views not built are skipped.
    void updateViewOrder()
    {
        QStringList log;
        // The views are listed in another order than the one expected below, so a refresh that
        // merely followed the order of registration would fail.
        const QList<QPair<QTrovaPro2MainWindow::View, QString>> views = {
            {QTrovaPro2MainWindow::FixtureView, QStringLiteral("fixture")},
            {QTrovaPro2MainWindow::DeviceView, QStringLiteral("device")},
            {QTrovaPro2MainWindow::SceneView, QStringLiteral("scene")},
            {QTrovaPro2MainWindow::TouchDesignerView, QStringLiteral("touch")},
            {QTrovaPro2MainWindow::StandAloneSceneView, QStringLiteral("standalone scene")},
        };
        for (const auto &v : views)
            w.window->setView(v.first, new MainWindowViewsProbe(v.second, &log));
        QSignalSpy spy(w.window, &QTrovaPro2MainWindow::updateView);
        w.window->OnUpdateView();
        // Five views are refreshed, but the window announces the update once.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(log, (QStringList{"standalone scene", "scene", "touch", "device", "fixture"}));
        // setView makes the view a child of its place, so Qt's parent ownership deletes it and the
        // test does not.
        QCOMPARE(w.window->view(QTrovaPro2MainWindow::SceneView)->parentWidget(),
                 w.window->placeOf(QTrovaPro2MainWindow::SceneView));
    }

    // The tick's refresh reaches the live views shown.
    void liveViewsFollowTheTick()
    {
        auto *plan = new MainWindowViewsLive;
        auto *faders = new MainWindowViewsLive;
        w.window->setView(QTrovaPro2MainWindow::FixtureView, plan);
        // The fixture view is no scene editor, so setting it leaves the answer at NoSceneEditor;
        // the fader view changes it.
        QCOMPARE(w.window->shownSceneEditor(), int(QTrovaPro2MainWindow::NoSceneEditor));
        w.window->setView(QTrovaPro2MainWindow::FaderView, faders);
        QCOMPARE(w.window->shownSceneEditor(), int(QTrovaPro2MainWindow::FaderEditor));
        w.window->show();
        QSignalSpy planTicks(plan, &MainWindowViewsLive::periodicUpdate);
        QSignalSpy faderTicks(faders, &MainWindowViewsLive::periodicUpdate);
        QSignalSpy windowTicks(w.window, &QTrovaPro2MainWindow::periodicUpdate);
        // Both ticks arrive before the event loop runs again, so they have to merge into one
        // refresh.
        w.window->timerUpdate();
        w.window->timerUpdate();
        // wait runs the event loop and needs an emission that comes after it starts; a refresh
        // emitted straight from timerUpdate would already be over and make it fail.
        QVERIFY(windowTicks.wait(2000));
        QCOMPARE(windowTicks.count(), 1);
        QCOMPARE(planTicks.count(), 1);
        QCOMPARE(faderTicks.count(), 1);
    }

    // The engine thread hands the refresh over without touching the GUI
    // thread's event queue; the GUI thread still refreshes once for the
    // ticks that came together.
    void theTickPostsNothingToTheWindow()
    {
        MainWindowViewsQueuedCalls queued;
        w.window->installEventFilter(&queued);
        QSignalSpy windowTicks(w.window, &QTrovaPro2MainWindow::periodicUpdate);
        // The caller owns a thread made by QThread::create, hence the unique_ptr. The function
        // does nothing but tick twice and ends without an event loop.
        std::unique_ptr<QThread> engine(QThread::create([this] {
            w.window->timerUpdate();
            w.window->timerUpdate();
        }));
        engine->start();
        // This blocks the GUI thread, so no refresh can run between the two ticks, and both are
        // pending when the event loop starts below. It also ensures that the thread has ended
        // before it is destroyed.
        QVERIFY(engine->wait(5000));
        QVERIFY(windowTicks.wait(2000));
        QCOMPARE(windowTicks.count(), 1);
        w.window->removeEventFilter(&queued);
        // Checked after the event loop has run, when a call posted by the engine thread would have
        // been delivered and counted.
        QCOMPARE(queued.calls, 0);
    }

    void registeredTreesDrawTheirBranches()
    {
        auto *style = qobject_cast<QTrovaPro2Style *>(QKvlStyle::instance());
        QVERIFY(style);
        MainWindowViewsTree tree;
        // A top item with a child gives the tree a branch to draw.
        auto *top = new QTreeWidgetItem(&tree, {QStringLiteral("Device")});
        new QTreeWidgetItem(top, {QStringLiteral("Port")});
        tree.resize(200, 100);
        // grab paints the tree without showing it. The first picture is taken before the tree is
        // registered, so it proves that the calls counted later come from the registration.
        tree.grab();
        QCOMPARE(tree.calls, 0);
        style->setDeviceTree(&tree);
        tree.grab();
        QVERIFY(tree.calls > 0);
        // The tree is a local and is destroyed on return, while the style lives on, so it is
        // unregistered first.
        style->setDeviceTree(nullptr);
    }

    void floatingWidgetsWaitUntilAllowed()
    {
        // The label starts without a parent and the window takes it over, as the last check shows.
        // QPointer becomes null if the label is deleted.
        QPointer<QLabel> tool = new QLabel(QStringLiteral("tool"));
        w.window->showFloatingWidget(tool);
        // The window is not shown yet: the tool waits, and comes up once the
        // window shows on the screen.
        QVERIFY(!tool->isVisible());
        w.window->show();
        // Polled, because the tool may come up only after some events have run. The switches below
        // are checked directly, so they have to act at once.
        QTRY_VERIFY(tool->isVisible());
        w.window->setFloatingWidgetsAllowed(false);
        QVERIFY(!tool->isVisible());
        w.window->setFloatingWidgetsAllowed(true);
        QVERIFY(tool->isVisible());
        QCOMPARE(tool->parentWidget(), static_cast<QWidget *>(w.window));
    }

    void toolsMenuShowsWithItsFirstEntry()
    {
        // A menu's entry in the menu bar is its menuAction, so that is what must be hidden while
        // there are no tools.
        QVERIFY(!w.window->toolsMenu()->menuAction()->isVisible());
        w.window->addToolAction(new QAction(QStringLiteral("DMX Levels"), w.window));
        QVERIFY(w.window->toolsMenu()->menuAction()->isVisible());
    }

    // Help > Legal notices, chosen by mouse, names every library the
    // program loads, the two of its audio and video plug-ins among them.
    void legalNoticesNameTheLoadedLibraries()
    {
        QAction *entry = nullptr;
        for (QAction *action : w.window->findChildren<QAction *>()) {
            // text returns a copy, so removing the mnemonic's mark leaves the action itself
            // unchanged.
            if (action->text().remove(QLatin1Char('&')) == QLatin1String("Legal notices..."))
                entry = action;
        }
        QVERIFY(entry);
        // The entry is reached by mouse, so the window needs room for its menu bar and has to be
        // on the screen first.
        w.window->resize(1000, 700);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        QVERIFY(testsupport::chooseInMenuBar(w.window->menuBar(), entry));
        QLicenceDialog *dialog = nullptr;
        // The macro evaluates the expression repeatedly, so the assignment looks for the dialog
        // anew on each try until it exists and is visible.
        QTRY_VERIFY((dialog = w.window->findChild<QLicenceDialog *>()) && dialog->isVisible());
        auto *notices = dialog->findChild<QLicenceWidget *>();
        QVERIFY(notices);
        QStringList names;
        for (int i = 0; i < notices->comboBox()->count(); ++i)
            names << notices->comboBox()->itemText(i);
        for (const QString &library : {QStringLiteral("Qt 5"), QStringLiteral("zlib"), QStringLiteral("OpenSSL"),
                                       QStringLiteral("FFmpeg"), QStringLiteral("OpenCV")})
            QVERIFY2(names.contains(library), qPrintable(library + QStringLiteral(" not in ") + names.join(", ")));
        dialog->close();
    }

    // Follows the depth through 0, 1, 2, 1 and 0. Cursor, indicator, repainting and input change
    // with the first begin and come back only with the last end.
    void busyNests()
    {
        w.window->show();
        QTrovaPro2BusyIndicator *busy = w.window->busyIndicator();
        // An end without a begin must leave the depth at 0; at -1 the following begin would bring
        // it just to 0.
        w.window->endBusy();
        QCOMPARE(w.window->busyDepth(), 0);
        QVERIFY(!busy->isRunning());
        w.window->beginBusy(QStringLiteral("one"));
        QVERIFY(busy->isRunning());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QVERIFY(!w.window->mainView()->updatesEnabled());
        w.window->beginBusy(QStringLiteral("two"));
        QCOMPARE(busy->messages(), (QStringList{"one", "two"}));
        w.window->endBusy();
        QVERIFY(busy->isRunning());
        QCOMPARE(w.window->busyDepth(), 1);
        // Input is held back while busy.
        QSignalSpy spy(w.window->zoneBar(), &QTrovaPro2ZoneBar::addRequested);
        // The button's click would normally request a new zone; the spy staying at 0 shows that it
        // was stopped on the way.
        QTest::mouseClick(w.window->zoneBar()->addButton(), Qt::LeftButton);
        QCOMPARE(spy.count(), 0);
        // A dialog the work opens (a warning while reading) can be answered.
        QDialog dialog(w.window);
        auto *ok = new QPushButton(QStringLiteral("Ok"), &dialog);
        connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        dialog.show();
        QTest::mouseClick(ok, Qt::LeftButton);
        // The result becomes Accepted only if the click reached the button, so the block on input
        // must leave out dialogs opened meanwhile.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        w.window->endBusy();
        QVERIFY(!busy->isRunning());
        // Qt keeps override cursors on a stack and returns null once it is empty, so this also
        // catches a nested begin that pushed a cursor nobody popped.
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(w.window->mainView()->updatesEnabled());
        // The same click as before now gets through, which ties the earlier silence to the busy
        // state and not to the button.
        QTest::mouseClick(w.window->zoneBar()->addButton(), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
    }

    void progressLines_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("scene");
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("line");
        QTest::newRow("computing") << QStringLiteral("Global") << QStringLiteral("Intro") << 12 << 40 << QStringLiteral("Global: Intro (12/40 steps)");
        // A line is shown while done is below a total above zero: 12 of 40 and 0 of 7 give text,
        // 40 of 40 and 0 of 0 give an empty one.
        QTest::newRow("finished") << QStringLiteral("Global") << QStringLiteral("Intro") << 40 << 40 << QStringLiteral("");
        QTest::newRow("no total") << QStringLiteral("Global") << QStringLiteral("Intro") << 0 << 0 << QStringLiteral("");
        QTest::newRow("started") << QStringLiteral("Stage") << QStringLiteral("Finale") << 0 << 7 << QStringLiteral("Stage: Finale (0/7 steps)");
    }
    void progressLines()
    {
        QFETCH(QString, zone);
        QFETCH(QString, scene);
        QFETCH(int, done);
        QFETCH(int, total);
        QFETCH(QString, line);
        QCOMPARE(QTrovaPro2BusyIndicator::progressLine(zone, scene, done, total), line);
    }

    void followedScenesGiveProgressLines()
    {
        CTrovaPro2Project *demo = w.openDemo();
        QVERIFY(demo);
        // value gives a null pointer for an empty list, and dynamic_cast passes it on, so a
        // project without such scenes fails at the check below instead of crashing.
        auto *scene = dynamic_cast<CSceneArchi *>(demo->getScenesOfArea(nullptr).value(0));
        QVERIFY(scene);
        QTrovaPro2BusyIndicator *busy = w.window->busyIndicator();
        busy->setScenes({scene});
        // A scene with no total: the title only.
        QCOMPARE(busy->progressLines(), QStringList{QStringLiteral("Converting scenes...")});
        busy->addBusyMessage(QStringLiteral("Saving"));
        // A plain message replaces the followed scenes, so progress lines and messages are not
        // mixed.
        QVERIFY(busy->scenes().isEmpty());
        QCOMPARE(busy->messages().last(), QStringLiteral("Saving"));
    }

    void console_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("answers");
        // Lines and answers pair up by position and run in one window, so the second answer
        // depends on the first command. The lower-case spelling reaches the same command.
        QTest::newRow("scene sync") << QStringList{"GRUMBEX", "grumbex"}
                                    << QStringList{"TSA scene sync unlocked", "TSA scene sync already unlocked"};
        // The answer repeats the command in capitals, whereas the archive path in the next row
        // keeps its spelling.
        QTest::newRow("unknown") << QStringList{"nothing"} << QStringList{"Unknown command: NOTHING"};
        QTest::newRow("extract without archive") << QStringList{"EXTRACT /no/such.arcx"}
                                                 << QStringList{"No such archive: /no/such.arcx"};
    }
    void console()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, answers);
        // Each row has its own window, so the unlocking in one row must not carry over to the
        // next.
        QVERIFY(!w.window->isSceneSyncEnabled());
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(w.window->runConsoleCommand(lines.at(i)), answers.at(i));
    }

    void colorKinds_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QColor>("color");
        QTest::newRow("white") << 31 << QStringLiteral("White") << QStringLiteral("NW") << QColor(255, 255, 255);
        QTest::newRow("amber") << 45 << QStringLiteral("Amber") << QStringLiteral("A") << QColor(255, 190, 0);
        QTest::newRow("mint") << 53 << QStringLiteral("Mint") << QStringLiteral("M") << QColor(81, 255, 110);
        QTest::newRow("none") << 0 << QString() << QString() << QColor();
        // 47 lies between known ids but has no entry, so a range check would not be enough to tell
        // known ids from unknown ones.
        QTest::newRow("unknown") << 47 << QString() << QString() << QColor();
    }
    void colorKinds()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(QString, shortName);
        QFETCH(QColor, color);
        const ColorKindInfo info = colorKindInfo(id);
        // An invalid colour in the row marks an id without an entry. For 47 the expected id is
        // then 0, not 47, so callers can recognise an unknown kind by its id.
        QCOMPARE(info.id, color.isValid() ? id : 0);
        QCOMPARE(info.name, name);
        QCOMPARE(info.shortName, shortName);
        // For an unknown kind the colour is left unchecked; its id and empty names are what the
        // test fixes.
        if (color.isValid())
            QCOMPARE(info.color.toQColor(), color);
    }

    // A new user's first look: the demo project in the maximised window.
    void demoWindowPicture()
    {
        QVERIFY(w.openDemo());
        // This is the size before maximising; the picture takes the maximised size, which depends
        // on the screen.
        w.window->resize(1280, 800);
        w.window->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        const QImage picture = w.window->grab().toImage();
        QVERIFY(picture.save(mainWindowViewsShotPath(QStringLiteral("mainwindow-demo.png"))));
        // The row is compared with the project's own count, so the demo project can gain zones
        // without a change here.
        QCOMPARE(w.window->zoneBar()->zoneCount(), w.project()->getNumberOfAreas());
        QVERIFY(w.window->zoneBar()->buttonOf(w.project()->getArea(0))->isVisible());
        QVERIFY(w.window->dock(QTrovaPro2MainWindow::PropertiesDock)->isVisible());
    }
};

// QTEST_MAIN creates the application before the test object, which the widgets need. The moc
// output is included after it because the Q_OBJECT classes are defined in this source and not in a
// header.
QTEST_MAIN(TestMainWindowViews)
#include "tst_mainwindowviews.moc"
