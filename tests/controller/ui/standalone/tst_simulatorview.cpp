// The simulator view: one card per controller of the current configuration
// with the pages and scene buttons it shows (a follower shows its leader),
// clicks that start and stop entries in the simulation, "Stop All", entries
// and devices that go while shown, and the view in the main window playing
// the demo's controller into the engine's output.
#include "../mainwindow/MainWindowTestSupport.h"
#include "../scenes/SceneGridTestSupport.h"
#include "../scenes/ScenesTestSupport.h"

#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSADeviceUniverse.h"
#include "QSceneGrid.h"
#include "QSceneGridItem.h"
#include "QtKvlSimDeviceItemWidget.h"
#include "QtKvlSimDeviceListWidget.h"
#include "QtKvlSimulatorView.h"
#include "QtKvlStandAloneManager.h"
#include "QWidgetSwitchView.h"
#include "TriggerViewServices.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

#include <memory>

using scenegridtest::SceneSet;

namespace {

// A manager with one current configuration; controllers, pages and entries
// are added by the tests.
struct Rig
{
    // Declared before the scenes, so it is destroyed after them. The destructor body runs ahead of
    // both and clears the configurations while the scenes that the entries were built on still
    // exist.
    QtKvlStandAloneManager manager;
    CSAConfig *config = nullptr;
    SceneSet scenes;

    Rig()
    {
        // Clearing first gives each rig an empty manager, so the controller numbers and card
        // counts checked later depend on nothing but what the test adds.
        manager.clearConfigurations();
        config = manager.newConfig(QStringLiteral("C"), -1);
        manager.setCurrentConfig(config);
    }
    ~Rig() { manager.clearConfigurations(); }

    // Builds a controller whose names tell where everything sits: name "A" with 2 pages and 1
    // entry a page gives pages "A P1" and "A P2" with entries "A 1.1" and "A 2.1". An index of -1
    // appends, so the order of calls is the order shown in the cards.
    CSAControllerDevice *controller(const QString &name, int pages, int entriesPerPage)
    {
        auto *c = new CSAControllerDevice(nullptr, name, QString());
        // The controller joins the configuration while still empty, so its pages and entries are
        // added through the manager to a device that is already part of it.
        manager.insertDeviceIntoConfig(config, c, -1);
        for (int p = 0; p < pages; ++p) {
            auto *page = new CSADevicePage(nullptr, QStringLiteral("%1 P%2").arg(name).arg(p + 1), 0);
            manager.insertPageIntoDevice(c, page, -1);
            for (int e = 0; e < entriesPerPage; ++e)
                entry(page, QStringLiteral("%1 %2.%3").arg(name).arg(p + 1).arg(e + 1));
        }
        return c;
    }
    // Returns the entry once the page has taken it, or null when the manager refuses it. The
    // defaults give a 50 tick scene without fade, which is 2 seconds at 25 ticks a second.
    CSAConfigScene *entry(CSADevicePage *page, const QString &name, int ticks = 50, int fadeInMsecs = 0)
    {
        auto *e = new CSAConfigScene(scenes.scene(name, ticks, fadeInMsecs), 0);
        // A refused entry belongs to no page, so it has to be deleted here or it would leak.
        if (!manager.addSceneToPage(e, page, -1)) {
            delete e;
            return nullptr;
        }
        return e;
    }
    // One engine tick of the simulation, then the view's refresh as the
    // window raises it.
    void tick(QtKvlSimulatorView &view)
    {
        // The order matters: the manager handles the waiting requests and moves the scenes on
        // first, so that the refresh that follows shows the state of this tick and not of the one
        // before.
        manager.advance();
        emit view.periodicUpdate();
        // Delivers the calls queued for the view right away. Without it a queued refresh would
        // wait for the event loop, which the tests do not run between a tick and its checks.
        QCoreApplication::sendPostedEvents(&view, QEvent::MetaCall);
    }
};

// Names in grid order. A cell without an item gives "?", so a hole keeps its place and fails the
// comparison instead of crashing the test.
QStringList gridNames(const QSceneGrid *grid)
{
    QStringList names;
    for (int i = 0; i < grid->count(); ++i)
        names << (grid->itemAt(i) ? grid->itemAt(i)->nameText() : QStringLiteral("?"));
    return names;
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

} // namespace

// Qt Test runs the private slots one after the other in the order declared. The tests keep no
// members here: each builds its own manager and view, so they can be run singly.
class tst_simulatorview : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once, ahead of the first test.
    void initTestCase() { scenestest::setUpEnvironment(); }
    void placeholderUntilAController();
    void cardsFollowTheControllers();
    void aFollowerShowsItsLeader();
    void pagesSelectTheGrid();
    void clicksStartAndStopScenes();
    void stopAllEndsEveryScene();
    void entriesAndDevicesThatGoAreDropped();
    void theWindowPlaysTheDemoController();
    // Qt Test pairs this with the test of the same name by the "_data" ending and runs that test
    // once for each row.
    void theSwitchEntersTheSimulator_data();
    void theSwitchEntersTheSimulator();
};

void tst_simulatorview::placeholderUntilAController()
{
    Rig rig;
    // Declared after the rig, so the view is destroyed first, while the controllers its cards
    // refer to still exist.
    QtKvlSimulatorView view;
    view.refresh();
    QtKvlSimDeviceListWidget *list = view.deviceListWidget();
    QCOMPARE(list->cardCount(), 0);
    // This view is not shown, so isVisible() would be false for all its children. isVisibleTo()
    // tells whether the placeholder would appear if the view were.
    QVERIFY(list->placeholder()->isVisibleTo(&view));
    QCOMPARE(list->placeholderLabel()->text(),
             QStringLiteral("No device found.\n\nYou need to add at least one device and add scenes to it in order "
                            "to use this section."));
    QCOMPARE(view.stopAllButton()->text(), QStringLiteral("Stop All"));
    QVERIFY(!view.stopAllButton()->isEnabled());

    rig.controller(QStringLiteral("A"), 1, 2);
    view.refresh();
    QCOMPARE(list->cardCount(), 1);
    QVERIFY(!list->placeholder()->isVisibleTo(&view));
    // The configuration still holds controller "A" here: the placeholder goes by the cards
    // present, not by the configuration.
    view.clearDevices();
    QCOMPARE(list->cardCount(), 0);
    QVERIFY(list->placeholder()->isVisibleTo(&view));
}

void tst_simulatorview::cardsFollowTheControllers()
{
    Rig rig;
    CSAControllerDevice *a = rig.controller(QStringLiteral("A"), 2, 1);
    CSAControllerDevice *b = rig.controller(QStringLiteral("B"), 1, 3);
    b->setDeviceType(0);
    b->setSerial(QStringLiteral("4711"));
    // The last arguments of the two universes, 0 and 2, count from zero; the card shows them one
    // higher, as "1| 3".
    b->insertUniverse(new CSADeviceUniverse(0, 1, CSADeviceUniverse::Dmx, 0), -1);
    b->insertUniverse(new CSADeviceUniverse(1, 1, CSADeviceUniverse::Dmx, 2), -1);
    QtKvlSimulatorView view;
    view.refresh();
    QtKvlSimDeviceListWidget *list = view.deviceListWidget();
    QCOMPARE(list->cardCount(), 2);
    QtKvlSimDeviceItemWidget *first = list->cardAt(0);
    QtKvlSimDeviceItemWidget *second = list->cardAt(1);
    QCOMPARE(first->device(), a);
    // The number before the name is the controller's place in the configuration, counted from 1,
    // so it changes when an earlier controller goes.
    QCOMPARE(first->nameLabel()->text(), QStringLiteral("1. A"));
    QCOMPARE(second->nameLabel()->text(), QStringLiteral("2. B"));
    QCOMPARE(second->serialLabel()->text(), QStringLiteral("4711"));
    QCOMPARE(second->modelLabel()->text(), b->modelName());
    // Guards the comparison above, which two empty strings would pass as well.
    QVERIFY(!b->modelName().isEmpty());
    QCOMPARE(second->universeLabel()->text(), QStringLiteral("1| 3"));
    // A page with entries plays in their zone: its name and colour.
    QCOMPARE(second->pageButton(0)->text(), QStringLiteral("  Zone"));
    QCOMPARE(second->pageButton(0)->styleSheet(), QStringLiteral("QWidget { border-left: 4px solid #00ffff; };"));
    // Without entries there is no zone to take a name and colour from, so the button falls back to
    // the page's own name and a transparent border. The card pointer from before stays in use
    // after the refresh, as cards are kept.
    auto *empty = new CSADevicePage(nullptr, QStringLiteral("Empty"), 0);
    rig.manager.insertPageIntoDevice(b, empty, -1);
    view.refresh();
    QCOMPARE(second->pageButton(1)->text(), QStringLiteral("  Empty"));
    QCOMPARE(second->pageButton(1)->styleSheet(), QStringLiteral("QWidget { border-left: 4px solid transparent; };"));
    QCOMPARE(second->sceneGrid()->objectName(), QStringLiteral("QSceneGrid"));
    // The three steps up are the widget holding the grid, the scroll area's viewport and the
    // scroll area itself.
    QVERIFY(qobject_cast<QScrollArea *>(second->sceneGrid()->parentWidget()->parentWidget()->parentWidget()));
    QCOMPARE(gridNames(second->sceneGrid()), (QStringList{"B 1.1", "B 1.2", "B 1.3"}));
    QCOMPARE(first->width(), 460);

    // A rename and a removal: the same cards follow.
    a->setName(QStringLiteral("A2"));
    rig.manager.removeDeviceFromConfig(rig.config, a);
    view.refresh();
    QCOMPARE(list->cardCount(), 1);
    // Cards are matched by position: the first widget is kept and now shows B, while the second
    // one is surplus. The pointer to the second card must not be used from here on.
    QCOMPARE(list->cardAt(0), first);
    QCOMPARE(first->device(), b);
    QCOMPARE(first->nameLabel()->text(), QStringLiteral("1. B"));
    QCOMPARE(gridNames(first->sceneGrid()), (QStringList{"B 1.1", "B 1.2", "B 1.3"}));
    // B's own page and the "Empty" page added above.
    QCOMPARE(first->pageButtonCount(), 2);
    // Removing a device from the configuration does not delete it, so the test has to.
    delete a;
}

void tst_simulatorview::aFollowerShowsItsLeader()
{
    Rig rig;
    CSAControllerDevice *leader = rig.controller(QStringLiteral("Lead"), 2, 2);
    CSAControllerDevice *follower = rig.controller(QStringLiteral("Follow"), 1, 1);
    // Different serials make it visible whose data the follower's card shows.
    leader->setSerial(QStringLiteral("1"));
    follower->setSerial(QStringLiteral("2"));
    leader->addFollower(follower, -1);
    QtKvlSimulatorView view;
    view.refresh();
    QtKvlSimDeviceItemWidget *card = view.deviceListWidget()->cardAt(1);
    // The card still belongs to the follower; what it displays is read from the leader. That
    // includes the number, "1." although the follower is second, and the leader's two pages
    // although the follower has one.
    QCOMPARE(card->device(), follower);
    QCOMPARE(card->nameLabel()->text(), QStringLiteral("1. Lead"));
    QCOMPARE(card->serialLabel()->text(), QStringLiteral("1"));
    QCOMPARE(card->pageButtonCount(), 2);
    QCOMPARE(gridNames(card->sceneGrid()), (QStringList{"Lead 1.1", "Lead 1.2"}));
}

void tst_simulatorview::pagesSelectTheGrid()
{
    Rig rig;
    CSAControllerDevice *c = rig.controller(QStringLiteral("A"), 2, 2);
    // A third entry makes the second page's grid longer than the first, so switching has to add a
    // button and switching back has to remove one.
    rig.entry(c->pageAt(1), QStringLiteral("A 2.3"));
    QtKvlSimulatorView view;
    view.resize(900, 500);
    view.show();
    // The clicks below need a window that is really on screen with its layout done.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.refresh();
    QtKvlSimDeviceItemWidget *card = view.deviceListWidget()->cardAt(0);
    QCOMPARE(card->currentPage(), 0);
    QVERIFY(card->pageButton(0)->isChecked());
    // Kept for its address: later checks compare pointers, not names, to show that the buttons are
    // reused. A button rebuilt on a refresh could lose a mouse press halfway through a click.
    const QSceneGridItem *firstButton = card->sceneGrid()->itemAt(0);
    click(card->pageButton(1));
    QCOMPARE(card->currentPage(), 1);
    QVERIFY(card->pageButton(1)->isChecked());
    QCOMPARE(gridNames(card->sceneGrid()), (QStringList{"A 2.1", "A 2.2", "A 2.3"}));
    click(card->pageButton(0));
    QCOMPARE(gridNames(card->sceneGrid()), (QStringList{"A 1.1", "A 1.2"}));
    // Reopened, and refreshed at every tick: the same buttons.
    QCOMPARE(card->sceneGrid()->itemAt(0), firstButton);
    rig.tick(view);
    rig.tick(view);
    QCOMPARE(card->sceneGrid()->itemAt(0), firstButton);

    // The last page goes: no page buttons, an empty grid.
    click(card->pageButton(1));
    CSADevicePage *last = c->pageAt(1);
    rig.manager.removePageFromDevice(c, last);
    view.refresh();
    QCOMPARE(card->pageButtonCount(), 1);
    QCOMPARE(card->currentPage(), 0);
    QCOMPARE(gridNames(card->sceneGrid()), (QStringList{"A 1.1", "A 1.2"}));
    CSADevicePage *only = c->pageAt(0);
    rig.manager.removePageFromDevice(c, only);
    // The periodic refresh has to notice the missing page too, not just the direct call used
    // above.
    rig.tick(view);
    QCOMPARE(card->pageButtonCount(), 0);
    QCOMPARE(card->sceneGrid()->count(), 0);
    // Removed pages belong to the test. They are deleted after the refreshes, once the card has
    // moved off them.
    delete last;
    delete only;
}

void tst_simulatorview::clicksStartAndStopScenes()
{
    Rig rig;
    CSAControllerDevice *c = rig.controller(QStringLiteral("A"), 2, 0);
    // 20 ticks of 40 ms are 800 ms, of which the fade takes 400 ms, that is 10 ticks. The tick
    // counts below are chosen to fall inside and then after this fade.
    CSAConfigScene *first = rig.entry(c->pageAt(0), QStringLiteral("Fade"), 20, 400);
    rig.entry(c->pageAt(0), QStringLiteral("Other"), 20);
    QtKvlSimulatorView view;
    view.resize(900, 500);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.refresh();
    QSceneGrid *grid = view.deviceListWidget()->cardAt(0)->sceneGrid();
    QSceneGridItem *button = grid->itemAt(0);

    click(button);
    // A click just leaves a request with the manager. The entry starts when the next tick takes
    // it, which is why nothing plays yet.
    QCOMPARE(rig.manager.pendingRequestCount(), 1);
    QVERIFY(!first->isPlaying());
    QVERIFY(!view.stopAllButton()->isEnabled());
    // Within one tick the entry plays, its button and "Stop All" show it.
    rig.tick(view);
    QVERIFY(first->isPlaying());
    QVERIFY(button->isChecked());
    QVERIFY(view.stopAllButton()->isEnabled());
    QVERIFY(button->isFadeIn());
    const float early = button->progress();
    // Five ticks in all, about 200 of the 400 ms: still fading in.
    for (int i = 0; i < 4; ++i)
        rig.tick(view);
    QVERIFY(button->isFadeIn());
    QVERIFY(button->progress() > early);
    // Fifteen ticks in all, about 600 ms: past the fade, but before the scene's 20 ticks are over.
    for (int i = 0; i < 10; ++i)
        rig.tick(view);
    QVERIFY(!button->isFadeIn());
    QVERIFY(button->progress() > 0.0f);

    // A second click stops it.
    click(button);
    rig.tick(view);
    QVERIFY(!first->isPlaying());
    QVERIFY(!button->isChecked());
    QVERIFY(!view.stopAllButton()->isEnabled());
    QVERIFY(rig.manager.getPlayingScenes(nullptr).isEmpty());
}

void tst_simulatorview::stopAllEndsEveryScene()
{
    Rig rig;
    rig.controller(QStringLiteral("A"), 1, 1);
    rig.controller(QStringLiteral("B"), 1, 1);
    QtKvlSimulatorView view;
    view.resize(1000, 500);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.refresh();
    QtKvlSimDeviceListWidget *list = view.deviceListWidget();
    // Both clicks come before the tick, so one tick has to take more than one waiting request.
    click(list->cardAt(0)->sceneGrid()->itemAt(0));
    click(list->cardAt(1)->sceneGrid()->itemAt(0));
    rig.tick(view);
    // A null argument asks for the playing entries of all controllers; here there is one on each
    // of the two.
    QCOMPARE(rig.manager.getPlayingScenes(nullptr).size(), 2);
    QVERIFY(view.stopAllButton()->isEnabled());
    click(view.stopAllButton());
    // Unlike a click on a scene button, "Stop All" takes effect without a tick. The buttons follow
    // at the next refresh.
    QVERIFY(rig.manager.getPlayingScenes(nullptr).isEmpty());
    rig.tick(view);
    QVERIFY(!view.stopAllButton()->isEnabled());
    QVERIFY(!list->cardAt(0)->sceneGrid()->itemAt(0)->isChecked());
    QVERIFY(!list->cardAt(1)->sceneGrid()->itemAt(0)->isChecked());
}

void tst_simulatorview::entriesAndDevicesThatGoAreDropped()
{
    Rig rig;
    CSAControllerDevice *a = rig.controller(QStringLiteral("A"), 1, 3);
    rig.controller(QStringLiteral("B"), 1, 1);
    QtKvlSimulatorView view;
    view.resize(1000, 500);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.refresh();
    QtKvlSimDeviceListWidget *list = view.deviceListWidget();
    QSceneGrid *grid = list->cardAt(0)->sceneGrid();
    CSAConfigScene *middle = a->pageAt(0)->sceneAt(1);
    // The button keeps standing for the entry after that entry is deleted, until a refresh
    // rebuilds the grid.
    QSceneGridItem *stale = grid->itemAt(1);
    rig.manager.removeSceneFromPage(middle, a->pageAt(0));
    delete middle;
    // Its button until the next refresh starts nothing.
    click(stale);
    // The click must find out that the entry is gone without reading it, as its memory has been
    // freed already.
    QCOMPARE(rig.manager.pendingRequestCount(), 0);
    rig.tick(view);
    QCOMPARE(gridNames(grid), (QStringList{"A 1.1", "A 1.3"}));

    // A controller that leaves the configuration loses its card at the
    // next refresh, before anything is read from it.
    rig.manager.removeDeviceFromConfig(rig.config, a);
    // Deleted before the refresh on purpose: the card still refers to the controller at this
    // point, so the refresh has to compare with the configuration before it touches the device.
    delete a;
    rig.tick(view);
    QCOMPARE(list->cardCount(), 1);
    QCOMPARE(list->cardAt(0)->nameLabel()->text(), QStringLiteral("1. B"));
    QCOMPARE(gridNames(list->cardAt(0)->sceneGrid()), (QStringList{"B 1.1"}));
}

void tst_simulatorview::theWindowPlaysTheDemoController()
{
    QtKvlStandAloneManager manager;
    mainwindowtest::Window w;
    w.setUp(true);
    CTrovaPro2Project *demo = w.openDemo();
    QVERIFY(demo);
    // The ticks below run the engine, which has to work on the demo for its universe buffers to
    // change.
    TrovaPro2::setEngineProject(demo);
    QVERIFY(TrovaPro2DemoProject::addStandAloneConfiguration(demo, QStringLiteral("5151")));
    QtKvlSimulatorView *view = QtKvlSimulatorView::install(w.window);
    QVERIFY(view);
    QCOMPARE(w.window->simulatorView(), view);
    w.window->resize(1280, 900);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    {
        QTimerLocker lock(QStringLiteral("tst_simulatorview stop"));
        // Scenes already running in the demo would change the output by themselves; stopping them
        // gives a steady state to compare with.
        demo->StopAllScenes();
    }
    // The switch to the simulator shows the configuration made since.
    w.window->showView(QTrovaPro2ViewTable::Simulator);
    QCOMPARE(w.window->viewMode(), int(QTrovaPro2MainWindow::SimulatorMode));
    QTRY_VERIFY(view->isVisible());
    QCOMPARE(view->deviceListWidget()->cardCount(), 1);
    QtKvlSimDeviceItemWidget *card = view->deviceListWidget()->cardAt(0);
    QCOMPARE(card->pageButtonCount(), 2);

    // Copies all universes, 512 bytes each, into one array. It has to be a copy, as the buffers
    // change with the engine, and the explicit length keeps the zero bytes that would end a
    // string.
    const auto universes = [demo] {
        QByteArray bytes;
        for (int u = 0; u < CShow::getNumberOfUniverses(); ++u)
            bytes += QByteArray(reinterpret_cast<const char *>(demo->getUniverseBuffer(u)), 512);
        return bytes;
    };
    // Here the engine drives the simulation, where the other tests advance the manager directly.
    // The view is refreshed once after the last tick, however many were asked for.
    const auto engineTicks = [view](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            QTimerLocker lock(QStringLiteral("tst_simulatorview tick"));
            TrovaPro2::processTask();
        }
        emit view->periodicUpdate();
        QCoreApplication::sendPostedEvents(view, QEvent::MetaCall);
    };
    engineTicks(2);
    const QByteArray idle = universes();
    // Two scene buttons, one a page: both play, the output changes.
    click(card->sceneGrid()->itemAt(0));
    click(card->pageButton(1));
    // Item 0 now belongs to the second page. The entry started on the first page keeps its request
    // although its button is no longer shown, hence two playing entries.
    click(card->sceneGrid()->itemAt(0));
    engineTicks(1);
    QCOMPARE(manager.getPlayingScenes(nullptr).size(), 2);
    QVERIFY(card->sceneGrid()->itemAt(0)->isChecked());
    engineTicks(10);
    const QByteArray playing = universes();
    QVERIFY(playing != idle);
    QVERIFY(view->stopAllButton()->isEnabled());
    // The progress moves on: a second (25 ticks) later the bar is longer.
    const float before = card->sceneGrid()->itemAt(0)->progress();
    // With this variable set, two pictures of the window are saved, its value being the start of
    // their file names. Unset or empty, nothing is written.
    const QString shots = qEnvironmentVariable("TROVA_SIMULATOR_SHOTS");
    if (!shots.isEmpty())
        w.window->grab().save(shots + QStringLiteral("-1.png"));
    engineTicks(25);
    QVERIFY(card->sceneGrid()->itemAt(0)->progress() > before);
    QVERIFY(universes() != playing);
    if (!shots.isEmpty())
        w.window->grab().save(shots + QStringLiteral("-2.png"));

    click(view->stopAllButton());
    engineTicks(2);
    QVERIFY(manager.getPlayingScenes(nullptr).isEmpty());
    // The output has to return to exactly the bytes from before the clicks, so a stopped entry
    // leaves no value behind.
    QCOMPARE(universes(), idle);
    QVERIFY(!view->stopAllButton()->isEnabled());

    // Another project: the cards follow its configuration.
    w.window->createNewProject();
    // Compared with the controllers the list itself finds, so the check holds however many the new
    // project brings.
    QCOMPARE(view->deviceListWidget()->cardCount(), QtKvlSimDeviceListWidget::controllers().size());
    manager.clearConfigurations();
    w.tearDown();
}

void tst_simulatorview::theSwitchEntersTheSimulator_data()
{
    QTest::addColumn<bool>("withController");
    QTest::addColumn<bool>("chosen"); // the window has chosen the controller
    // This row ends early in the test, once the button is found hidden. No row combines "chosen"
    // with a missing controller, as there would be nothing to choose.
    QTest::newRow("no controller") << false << false;
    QTest::newRow("the demo controller") << true << false;
    QTest::newRow("the demo controller, chosen") << true << true;
}

// The view switch offers the simulator where the configuration has a
// controller; its button enters it with the mouse, the controller's clock
// runs while it is shown, and a scene button plays into the output.
void tst_simulatorview::theSwitchEntersTheSimulator()
{
    QFETCH(bool, withController);
    QFETCH(bool, chosen);
    QtKvlStandAloneManager manager;
    mainwindowtest::Window w;
    w.setUp(true);
    CTrovaPro2Project *demo = w.openDemo();
    QVERIFY(demo);
    TrovaPro2::setEngineProject(demo);
    if (withController)
        QVERIFY(TrovaPro2DemoProject::addStandAloneConfiguration(demo, QStringLiteral("5152")));
    CSAControllerDevice *controller =
        withController ? dynamic_cast<CSAControllerDevice *>(manager.currentConfig()->deviceAt(0)) : nullptr;
    if (chosen)
        triggerViewServices().currentController = [controller] { return controller; };
    QtKvlSimulatorView *view = QtKvlSimulatorView::install(w.window);
    QVERIFY(view);
    w.window->resize(1280, 900);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    w.window->showView(QTrovaPro2ViewTable::StandAlone);
    QPushButton *simulation = w.window->switchView()->button(0);
    QVERIFY(simulation);
    // isVisible() needs the window and the stand-alone view to be showing already, so the order of
    // the steps above matters.
    QCOMPARE(simulation->isVisible(), withController);
    if (!withController) {
        manager.clearConfigurations();
        w.tearDown();
        return;
    }
    QVERIFY(!manager.isClockRunning());
    click(simulation);
    QCOMPARE(w.window->viewMode(), int(QTrovaPro2MainWindow::SimulatorMode));
    QTRY_VERIFY(view->isVisible());
    QVERIFY(manager.isClockRunning());
    // A card is selected on entering just when the window has chosen a controller; otherwise none
    // is, even with a single card.
    QCOMPARE(view->selectedCard() != nullptr, chosen);
    if (chosen)
        QCOMPARE(view->selectedCard()->device(), controller);

    const auto engineTicks = [view](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            QTimerLocker lock(QStringLiteral("tst_simulatorview tick"));
            TrovaPro2::processTask();
        }
        emit view->periodicUpdate();
        QCoreApplication::sendPostedEvents(view, QEvent::MetaCall);
    };
    const QDateTime started = manager.dateTime();
    engineTicks(25);
    // 25 ticks of 40 ms make exactly 1000 ms. The clock counts ticks, not real time, so the result
    // does not depend on how fast the loop runs.
    QCOMPARE(started.msecsTo(manager.dateTime()), qint64(1000));
    QVERIFY(!view->clockLabel()->text().isEmpty());
    QVERIFY(view->clockLabel()->isVisible());

    QtKvlSimDeviceItemWidget *card = view->deviceListWidget()->cardAt(0);
    QVERIFY(card);
    // Taken after the ticks above and right before the click, so the difference found later comes
    // from the scene button.
    const QByteArray idle = QByteArray(reinterpret_cast<const char *>(demo->getUniverseBuffer(0)), 512);
    click(card->sceneGrid()->itemAt(0));
    engineTicks(10);
    QCOMPARE(manager.getPlayingScenes(nullptr).size(), 1);
    QVERIFY(QByteArray(reinterpret_cast<const char *>(demo->getUniverseBuffer(0)), 512) != idle);

    // Back in the stand-alone view the clock stops; without a controller
    // the switch takes the simulator away.
    click(w.window->switchView()->button(2));
    QVERIFY(!manager.isClockRunning());
    click(simulation);
    QVERIFY(manager.isClockRunning());
    manager.stopAllScenes();
    // The cards go before the configurations, so none is left referring to a controller that is
    // being removed. The refresh afterwards finds no controller, hides the button and returns the
    // window to the stand-alone view.
    view->clearDevices();
    manager.clearConfigurations();
    view->refresh();
    QVERIFY(!simulation->isVisible());
    QCOMPARE(w.window->viewMode(), int(QTrovaPro2MainWindow::StandAloneMode));
    // Drops the function that still holds this row's controller, so the next user of the services
    // starts with the defaults.
    triggerViewServices() = TriggerViewServices();
    w.tearDown();
}

// Supplies main() with the application object that widgets need. The moc include below it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_simulatorview)
#include "tst_simulatorview.moc"
