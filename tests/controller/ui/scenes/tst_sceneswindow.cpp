// The scene list and the fader view as a user meets them: the main window in
// the program's frame, shown maximised on a display with a window manager,
// driven with the mouse and the keys (a row dragged through the window
// system's own drag, a fader's handle dragged, Ctrl+Z pressed).
#include "ScenesTestSupport.h"

#include "AddStepCommand.h"
#include "CBlockRackWithSteps.h"
#include "CSceneArchi.h"
#include "CStepRecorded.h"
#include "QFader.h"
#include "QFaderBoardWidget.h"
#include "QFixtureView.h"
#include "QPreset.h"
#include "QSliderCustom.h"
#include "QWidgetFixtureList.h"
#include "QView2DWidgetTrovaPro2.h"
#include "QView2DItemFixtureBeam.h"
#include "QView2DItemFixture.h"
#include "TrovaPro2PlanEditor.h"
#include "OwnDisplay.h"
#include "QKvlComboBox.h"
#include "QMainWindowBorderless.h"
#include "TestScreenshots.h"
#include "TrovaPro2StartUp.h"

#include <QApplication>
#include <QDrag>
#include <QScreen>
#include <QMenu>
#include <QTabBar>
#include <QTreeView>
#include <QPointer>
#include <QUndoStack>
#include <QtTest>

using scenestest::SceneWindow;

class tst_sceneswindow : public QObject
{
    Q_OBJECT
public:
    explicit tst_sceneswindow(bool windowManaged)
        : m_windowManaged(windowManaged)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rowsDraggedReorderTheZone_data();
    void rowsDraggedReorderTheZone();
    void fadersWaitForAStep();
    void presetMenuOnTheRightButton();
    void newSequenceShowsItsList_data();
    void newSequenceShowsItsList();

private:
    CSceneArchi *sceneOfRow(int row) const { return QSceneListItem::sceneOf(sw.model()->index(row, 0)); }
    QPoint cellCentre(int row) const;
    // Drags the row onto the target row with the mouse, as the display runs
    // a drag: the press and the first moves start it, the moves and the
    // release over the target row end it (the drag runs its own loop, so
    // they come from a timer that fires inside it).
    void dragRow(int row, int target);
    void mouse(QWidget *widget, QEvent::Type type, const QPoint &at, Qt::MouseButton button,
               Qt::MouseButtons buttons);

    // A new DMX sequence made with the plus button, the first fixture
    // clicked on the plan: its faders show in the fader view.
    CSceneArchi *openSequenceOfTheFirstFixture();
    CBlockRackWithSteps *rackOf(CSceneArchi *sequence) const
    {
        return sequence ? dynamic_cast<CBlockRackWithSteps *>(sequence->recordedDmxRack()) : nullptr;
    }
    // The engine's refresh of the window, hurried.
    void tick();
    // The handle of the fader's slider dragged to the value with the mouse.
    void dragFader(QFader *fader, int value);
    // The byte of the first fixture's first channel while the sequence plays.
    int played(CSceneArchi *sequence);

    bool m_windowManaged = false;
    SceneWindow sw;
    QPointer<QMainWindowBorderless> m_frame;
};

void tst_sceneswindow::initTestCase()
{
    QVERIFY2(m_windowManaged, "needs Xvfb and openbox (scripts/packages.txt)");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void tst_sceneswindow::init()
{
    QVERIFY(sw.setUp());
    m_frame = TrovaPro2StartUp::createFrame(sw.w.window, *static_cast<QKvlStyle *>(QKvlStyle::instance()));
    TrovaPro2StartUp::showFrame(m_frame);
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.data()));
    QTRY_VERIFY_WITH_TIMEOUT(m_frame->isMaximized(), 10000);
    QTRY_VERIFY(sw.table()->isVisible());
    QApplication::setActiveWindow(m_frame);
}

void tst_sceneswindow::cleanup()
{
    sw.tearDown();
    delete m_frame.data();
}

QPoint tst_sceneswindow::cellCentre(int row) const
{
    return sw.table()->visualRect(sw.model()->index(row, 2)).center();
}

void tst_sceneswindow::mouse(QWidget *widget, QEvent::Type type, const QPoint &at, Qt::MouseButton button,
                             Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void tst_sceneswindow::dragRow(int row, int target)
{
    QWidget *viewport = sw.table()->viewport();
    const QPoint from = cellCentre(row);
    const QPoint to = cellCentre(target);
    bool ran = false;
    QTimer::singleShot(0, viewport, [&] {
        ran = true;
        const QPoint step = (to - from) / 4;
        for (int i = 1; i <= 4; ++i)
            mouse(viewport, QEvent::MouseMove, i == 4 ? to : from + step * i, Qt::NoButton, Qt::LeftButton);
        mouse(viewport, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    });
    mouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    const int far = QApplication::startDragDistance() + 4;
    for (int i = 1; i <= 3; ++i)
        mouse(viewport, QEvent::MouseMove, from + QPoint(0, (to.y() > from.y() ? 1 : -1) * far * i / 3),
              Qt::NoButton, Qt::LeftButton);
    // The drag ended where it ran; a drag that did not start leaves the
    // button to be released here.
    if (!ran)
        mouse(viewport, QEvent::MouseButtonRelease, from, Qt::LeftButton, Qt::NoButton);
    QVERIFY2(ran, "the drag did not start");
    // The display tells the drag it is finished (the drop's answer comes
    // back through the X server); only then can the next drag start.
    QTRY_VERIFY(sw.table()->findChildren<QDrag *>().isEmpty());
}

void tst_sceneswindow::rowsDraggedReorderTheZone_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("expected");
    QTest::newRow("down onto the third") << 0 << 2 << "A demo B C";
    QTest::newRow("last up to the top") << 3 << 0 << "C demo A B";
}

// A row dragged onto another puts its scene before that one, in the zone
// and in the list, as one undo step; Ctrl+Z puts it back. A scene deleted
// after such moves comes back where it was.
void tst_sceneswindow::rowsDraggedReorderTheZone()
{
    QFETCH(int, row);
    QFETCH(int, target);
    QFETCH(QString, expected);
    QVERIFY(sw.table()->applySceneName(sceneOfRow(0), QStringLiteral("demo")));
    QVERIFY(scenestest::addNamed(sw, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    const QString before = scenestest::zoneNames(sw.zone());
    QCOMPARE(before, QStringLiteral("demo A B C"));
    const int steps = undoStack()->count();

    dragRow(row, target);
    QCOMPARE(scenestest::zoneNames(sw.zone()), expected);
    QCOMPARE(sw.rowNames(), expected.split(QLatin1Char(' ')).join(QLatin1Char('|')));
    QCOMPARE(undoStack()->count(), steps + 1);
    testsupport::TestScreenshots::keep(m_frame->grab().toImage(),
                                       QStringLiteral("sceneswindow-dragged-%1.png").arg(row));

    // Ctrl+Z where the user is: in the list.
    QTest::keySequence(QApplication::focusWidget() ? QApplication::focusWidget() : sw.table(), QKeySequence::Undo);
    QCOMPARE(scenestest::zoneNames(sw.zone()), before);
    QCOMPARE(sw.rowNames(), before.split(QLatin1Char(' ')).join(QLatin1Char('|')));

    // Three moves, then the second scene deleted and the delete undone: it
    // is back in its place.
    dragRow(1, 3);
    dragRow(2, 0);
    dragRow(3, 1);
    const QString moved = scenestest::zoneNames(sw.zone());
    QVERIFY(moved != before);
    QCOMPARE(sw.rowNames(), moved.split(QLatin1Char(' ')).join(QLatin1Char('|')));
    QTest::mouseClick(sw.table()->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(1));
    QTest::keyClick(sw.table(), Qt::Key_Delete);
    QCOMPARE(sw.model()->rowCount(), 3);
    QTest::keySequence(sw.table(), QKeySequence::Undo);
    QCOMPARE(scenestest::zoneNames(sw.zone()), moved);
    QCOMPARE(sw.rowNames(), moved.split(QLatin1Char(' ')).join(QLatin1Char('|')));
}

void tst_sceneswindow::tick()
{
    emit sw.w.window->periodicUpdate();
    QCoreApplication::sendPostedEvents(sw.faders(), QEvent::MetaCall);
    QCoreApplication::processEvents();
}

CSceneArchi *tst_sceneswindow::openSequenceOfTheFirstFixture()
{
    QFixtureView *plan = TrovaPro2PlanEditor::install(sw.w.window);
    if (!plan)
        return nullptr;
    sw.view->kindCombo()->setCurrentIndex(1);
    QTest::mouseClick(sw.view->plusButton(), Qt::LeftButton);
    CSceneArchi *sequence = sw.view->currentScene();
    if (!sequence || sequence->kind() != 3 || !rackOf(sequence))
        return nullptr;
    sw.table()->applySceneName(sequence, QStringLiteral("Faders"));
    // The new sequence shows the plan's Selections tab: the first fixture
    // is picked there on the plan, by a click on its beam.
    if (plan->currentTab() != QFixtureView::SelectionsTab)
        return nullptr;
    QView2DWidget *canvas = plan->canvas();
    if (!QTest::qWaitFor([canvas] { return canvas->isVisible() && !canvas->beamItems().isEmpty(); }, 5000))
        return nullptr;
    QView2DItemFixtureBeam *beam = nullptr;
    for (QView2DItemFixtureBeam *item : canvas->beamItems()) {
        auto *fixture = static_cast<QView2DItemFixture *>(item->parentItem());
        if (fixture && sw.demo && fixture->fixture() == sw.demo->getFixtures()->toList().first()) {
            beam = item;
            break;
        }
    }
    if (!beam)
        return nullptr;
    const QPoint at = canvas->viewTransform().map(beam->shape().boundingRect().center()).toPoint();
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
    if (!sw.demo || sw.demo->getSelectedFixtures().isEmpty())
        return nullptr;
    tick();
    return sw.faders()->isVisible() && sw.faders()->board()->faderCount() > 0 ? sequence : nullptr;
}

void tst_sceneswindow::dragFader(QFader *fader, int value)
{
    QSliderCustom *slider = fader->slider();
    const QPoint from = slider->handleRect().center();
    // Values grow upwards along the groove.
    const QRect groove = slider->rect();
    const int span = qMax(1, groove.height() - slider->handleRect().height());
    const int y = groove.bottom() - slider->handleRect().height() / 2 - span * value / slider->maximum();
    const QPoint to(from.x(), y);
    // As the display gives them: the press takes the focus.
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 4; ++i)
        mouse(slider, QEvent::MouseMove, from + (to - from) * i / 4, Qt::NoButton, Qt::LeftButton);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, to);
}

int tst_sceneswindow::played(CSceneArchi *sequence)
{
    const QList<CFixture *> selected = sw.demo->getSelectedFixtures();
    if (selected.isEmpty() || !sequence)
        return -1;
    const int channel = int(selected.first()->getAddress()->getAbsoluteChannel());
    const QByteArray bytes = scenestest::dmxOfScene(sw.demo, sequence->getName(), 3);
    return channel < bytes.size() ? quint8(bytes.at(channel)) : -1;
}

// A sequence without a step has nothing a fader could write into: its
// faders wait, and the board says why, until a step is added; then a fader
// dragged with the mouse drives the output, and Ctrl+Z right after the drag
// (the slider still holding the focus) takes it back.
void tst_sceneswindow::fadersWaitForAStep()
{
    CSceneArchi *sequence = openSequenceOfTheFirstFixture();
    QVERIFY(sequence);
    CBlockRackWithSteps *steps = rackOf(sequence);
    QCOMPARE(steps->stepCount(), 0);
    QFaderBoardWidget *board = sw.faders()->board();
    QVERIFY(!board->faders().isEmpty());
    for (QFader *fader : board->faders())
        QVERIFY2(!fader->isVisible() || !fader->isEnabled(), "a fader can be moved without a step to keep its value");
    testsupport::TestScreenshots::keep(sw.faders()->grab().toImage(), QStringLiteral("sceneswindow-nostep.png"));
    // Where the first fader's handle would be, a drag changes nothing.
    QFader *first = board->faders().first();
    const int undoSteps = undoStack()->count();
    dragFader(first, 200);
    QCOMPARE(steps->stepCount(), 0);
    QCOMPARE(undoStack()->count(), undoSteps);
    QCOMPARE(played(sequence), 0);

    // The first step, as the step table adds one: the faders come.
    pushUndoCommand(new AddStepCommand(steps, new CStepRecorded, -1, sw.faders()));
    tick();
    QTRY_VERIFY(first->isVisible());
    QVERIFY(first->isEnabled());
    dragFader(first, 200);
    const int value = qRound(first->value());
    QVERIFY2(value > 150, qPrintable(QString::number(value)));
    QCOMPARE(played(sequence), value);
    testsupport::TestScreenshots::keep(sw.faders()->grab().toImage(), QStringLiteral("sceneswindow-fader.png"));

    // Ctrl+Z where the focus is now: on the fader just dragged.
    QWidget *focus = m_frame->focusWidget();
    QCOMPARE(focus, static_cast<QWidget *>(first->slider()));
    QTest::keySequence(focus, QKeySequence::Undo);
    QCOMPARE(played(sequence), 0);
    tick();
    QCOMPARE(qRound(first->value()), 0);
    QTest::keySequence(m_frame->focusWidget() ? m_frame->focusWidget() : focus, QKeySequence::Redo);
    QCOMPARE(played(sequence), value);
}

// A new DMX sequence is edited from the plan's named selections, a new
// DALI sequence from its DALI groups: the plan's list shows that tab when
// the plus button makes one; a new timeline scene leaves the tab alone.
void tst_sceneswindow::newSequenceShowsItsList_data()
{
    QTest::addColumn<int>("kind"); // the kind box's entry
    QTest::addColumn<int>("tab");
    QTest::newRow("scene") << 0 << int(QFixtureView::CanvasTab);
    QTest::newRow("DMX sequence") << 1 << int(QFixtureView::SelectionsTab);
    QTest::newRow("DALI sequence") << 2 << int(QFixtureView::DaliTab);
}

void tst_sceneswindow::newSequenceShowsItsList()
{
    QFETCH(int, kind);
    QFETCH(int, tab);
    QFixtureView *plan = TrovaPro2PlanEditor::install(sw.w.window);
    QVERIFY(plan);
    plan->switchTab(QFixtureView::CanvasTab);
    QCOMPARE(plan->tabBar()->currentIndex(), int(QFixtureView::CanvasTab));
    sw.view->kindCombo()->setCurrentIndex(kind);
    QTest::mouseClick(sw.view->plusButton(), Qt::LeftButton);
    QVERIFY(sw.view->currentScene());
    QCOMPARE(plan->currentTab(), tab);
    QCOMPARE(plan->tabBar()->currentIndex(), tab);
    // The new scene stays the one chosen.
    QCOMPARE(sw.view->selectedScenes(), QList<CSceneArchi *>{sw.view->currentScene()});
}

// The preset button's menu opens on the right button, as a context menu;
// the left button opens none. A preset chosen moves the fader.
void tst_sceneswindow::presetMenuOnTheRightButton()
{
    CSceneArchi *sequence = openSequenceOfTheFirstFixture();
    QVERIFY(sequence);
    pushUndoCommand(new AddStepCommand(rackOf(sequence), new CStepRecorded, -1, sw.faders()));
    tick();
    QFader *withPresets = nullptr;
    for (QFader *fader : sw.faders()->board()->faders())
        if (!withPresets && fader->isVisible() && !fader->presetMenu()->actions().isEmpty())
            withPresets = fader;
    QVERIFY(withPresets);
    QPreset *button = withPresets->presetButton();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    QVERIFY(!withPresets->presetMenu()->isVisible());
    QTest::mouseClick(button, Qt::RightButton, Qt::NoModifier, button->rect().center());
    QMenu *menu = withPresets->presetMenu();
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    testsupport::TestScreenshots::keep(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                                       QStringLiteral("sceneswindow-presetmenu.png"));
    QAction *last = menu->actions().last();
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(last).center());
    QTRY_VERIFY(!menu->isVisible());
    QVERIFY(withPresets->presetButton()->toolTip() == last->text());
}

int main(int argc, char **argv)
{
    // The windows run on a display of their own with a window manager.
    testsupport::OwnDisplay display;
    display.startForThisProcess(true, QSize(1600, 1000));
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_sceneswindow test(display.windowManaged());
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sceneswindow.moc"
