// The engine keeps its output while the show stands still, and each change
// a user makes reaches the wire as the full computation gives it. On the
// demo as the program opens it (its scene stopped with Space, its
// controller simulated), a scene is brought to rest in the editor: a DMX
// step sequence whose step is set with the faders, or a timeline scene for
// the recording. Once the engine keeps its output (TrovaPro2TickRest), a
// change is made from the window: a fader dragged, a value typed in a
// fader's field, the first of two steps deleted in the Steps list, the
// last fader undone with the keys, DMX received on the controller's input recorded
// into a block, the sequence played and paused from its Play button, the
// first head swapped for another profile from its panel. The frames the
// Art-Net node gets after it are those the engine gives when it computes
// every tick (the keeping switched off), they differ from the frames
// before the change, and at rest again the engine keeps those.

#include "FaderViewTestSupport.h"
#include "StandAloneDemoTestSupport.h"
#include "../../ferrolink/FrlkTestSupport.h"

#include "CBlockRackWithDmxIn.h"
#include "CBlockRackWithSteps.h"
#include "CFXLFixture.h"
#include "QFaderView.h"
#include "QKvlIntEdit.h"
#include "QPaintStepPanel.h"
#include "QPaintStepTableView.h"
#include "QSceneViews.h"
#include "QWidgetPropertiesFixture.h"
#include "QWidgetPropertiesTimeLine.h"
#include "QWidgetSwitchView.h"
#include "QtKvlRecorderManager.h"
#include "QtKvlProfileFinderDialog.h"
#include "TrovaPro2TickRest.h"

#include <QActionGroup>

using namespace newprojecttest;

namespace {

// The first head of the demo at 1:1: its dimmer, then red, green and blue.
constexpr int RestDimmer = 5;
constexpr int RestRed = 6;
constexpr int RestGreen = 7;

QString restHex(const QList<QByteArray> &universes)
{
    QStringList texts;
    for (const QByteArray &u : universes)
        texts << QString::fromLatin1(u.left(40).toHex(' '));
    return texts.join(QStringLiteral(" | "));
}

} // namespace

class TestRestingOutputWire : public QObject, private StandAloneDemoWindow
{
    Q_OBJECT

    QFaderView *faders() const { return QSceneViews::faderView(window); }

    // One engine tick as the engine's timer runs it (its own pass of the
    // process lock), then the window's refresh from its event loop, where
    // the views take the lock as they would.
    void engineTick()
    {
        const quint64 before = window->periodicUpdateCount();
        {
            QTimerLocker lock(QStringLiteral("resting output test"), QTimerLocker::EnginePass);
            TrovaPro2::processTask();
        }
        QTRY_VERIFY(window->periodicUpdateCount() > before);
    }

    // Every universe as the node got it after one more tick.
    QList<QByteArray> framesAfterATick()
    {
        engineTick();
        QList<QByteArray> universes;
        for (int u = 0; u < CShow::getNumberOfUniverses(); ++u)
            universes << wireFrame(u);
        return universes;
    }

    // Ticks until the engine keeps its output (a few ticks at most).
    bool settled()
    {
        const quint64 kept = TrovaPro2TickRest::keptTicks();
        for (int i = 0; i < 6 && TrovaPro2TickRest::keptTicks() == kept; ++i)
            engineTick();
        return TrovaPro2TickRest::keptTicks() > kept;
    }

    QFader *faderOf(int address) { return faderviewtest::faderOf(faders(), address); }
    static void drag(QFader *fader, int value) { faderviewtest::dragFader(fader, value); }

    // A tab of the properties dock clicked; false when it has none of that
    // text.
    bool clickDockTab(const QString &text)
    {
        QTabBar *tabs = dock->tabBar();
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == text) {
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
                return true;
            }
        }
        return false;
    }

    // An action of the Steps list's tool bar clicked (0 Add ... 4 Delete).
    bool clickStepsAction(int index)
    {
        QPaintStepPanel *panel = dock->stepsPanel();
        QAction *action = panel->actions()->actions().value(index);
        auto *bar = panel->findChild<QToolBar *>();
        QWidget *button = action && bar ? bar->widgetForAction(action) : nullptr;
        if (!button || !button->isVisible())
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }

    // A step row of the Steps list clicked: the scene stands at its start.
    bool clickStepRow(int row)
    {
        QPaintStepTableView *table = dock->stepsPanel()->table();
        const QModelIndex index = table->model()->index(row, 0);
        if (!index.isValid())
            return false;
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(index).center());
        return true;
    }

    // The demo as the program opens it, in the editor view, its scene
    // stopped with Space and the plan off its Builder tab (where the tick
    // computes the edited scene).
    void startStoppedDemo(bool firstPortToInput)
    {
        startDemo();
        // The port the recording reads, set to Input in the controller's
        // Outputs tab while the stand-alone view shows.
        if (firstPortToInput) {
            portToInputByMouse(0, QStringLiteral("DMX 1"));
            if (QTest::currentTestFailed())
                return;
        }
        auto *views = window->findChild<QWidgetSwitchView *>();
        QVERIFY(views);
        QPushButton *editor = views->button(QTrovaPro2ViewTable::row(QTrovaPro2ViewTable::Editor).switchId);
        QVERIFY(editor && editor->isVisible());
        QTest::mouseClick(editor, Qt::LeftButton);
        QTRY_COMPARE(window->currentView(), QTrovaPro2ViewTable::Editor);
        QVERIFY(editScene(TrovaPro2DemoProject::demoScene(project())));
        showPlanTab(QFixtureView::CanvasTab);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(isPlaying(TrovaPro2DemoProject::demoScene(project())));
        QTest::keyClick(window, Qt::Key_Space);
        QVERIFY(!isPlaying(TrovaPro2DemoProject::demoScene(project())));
    }

    // A DMX step sequence from the scene list's plus button, its step added
    // in the Steps list and set with the faders: the first head lit in a
    // colour. With a second step (dark blue) when asked; the sequence
    // stands at its first step.
    CSceneArchi *addLitSequence(bool secondStep)
    {
        scenes->kindCombo()->setCurrentIndex(1);
        QTest::mouseClick(scenes->plusButton(), Qt::LeftButton);
        CSceneArchi *scene = scenes->currentScene();
        if (!scene || scene->kind() != 3 || !faders()->isVisible() || window->editedScene() != scene)
            return nullptr;
        if (!clickDockTab(QStringLiteral("Steps list")) || !clickStepsAction(0))
            return nullptr;
        auto *rack = dynamic_cast<CBlockRackWithSteps *>(scene->recordedDmxRack());
        if (!rack || rack->stepCount() != 1)
            return nullptr;
        QTest::mouseClick(faders()->allFadersSwitch(), Qt::LeftButton);
        if (faders()->faderMode() != 0)
            return nullptr;
        const int first[] = {255, 200, 120, 40};
        for (int c = 0; c < 4; ++c)
            drag(faderOf(RestDimmer + c), first[c]);
        if (secondStep) {
            if (!clickStepsAction(0) || rack->stepCount() != 2 || !clickStepRow(1))
                return nullptr;
            refreshAfterATick();
            const int second[] = {180, 0, 0, 250};
            for (int c = 0; c < 4; ++c)
                drag(faderOf(RestDimmer + c), second[c]);
            if (!clickStepRow(0))
                return nullptr;
        }
        return scene;
    }

    // A timeline scene from the scene list's plus button, edited in the
    // timeline: its timeline clicked, made an input timeline of the demo's
    // controller in its panel, with the keyboard.
    CTimeLineArchi *addInputTimeline()
    {
        scenes->kindCombo()->setCurrentIndex(0);
        QTest::mouseClick(scenes->plusButton(), Qt::LeftButton);
        CSceneArchi *scene = scenes->currentScene();
        if (!scene || scene->kind() != 0 || scene->timeLineCount() == 0
            || !QTest::qWaitFor([&] { return timeline->scene() == scene; }))
            return nullptr;
        // Its header clicked (left of the lane).
        CTimeLineArchi *lane = scene->timeLine(0);
        QtTimeLine *row = timeline->view()->list()->rowOf(lane);
        if (!row)
            return nullptr;
        QTest::mouseClick(timeline->view(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(int(row->rect().left()) + 12, int(row->rect().center().y())));
        if (!QTest::qWaitFor([this] { return qobject_cast<QWidgetPropertiesTimeLine *>(dock->currentPanel()); }))
            return nullptr;
        auto *panel = qobject_cast<QWidgetPropertiesTimeLine *>(dock->currentPanel());
        panel->modeCombo()->setFocus();
        QTest::keyClick(panel->modeCombo(), Qt::Key_Down);
        CTimeLineArchi::Params params;
        lane->readParams(params);
        if (!params.generic.inputMode)
            return nullptr;
        return QTest::qWaitFor([this] { return dock->recordButton()->isVisible(); }) ? lane : nullptr;
    }

    // DMX received on the controller's first port while the record button
    // is down, recorded into a block of the lane.
    bool recordFromTheCable(CTimeLineArchi *lane)
    {
        QtKvlRecorderManager *recorder = QtKvlRecorderManager::instance();
        if (!recorder || !dock->recordButton()->isEnabled())
            return false;
        QTest::mouseClick(dock->recordButton(), Qt::LeftButton);
        if (!recorder->isRecording())
            return false;
        std::shared_ptr<ferrolink::sim::SimDevice> controller;
        for (const auto &sim : ferrolink::sim::pluggedDevices()) {
            if (sim->config().serial == TrovaPro2::kDemoSerial)
                controller = sim;
        }
        if (!controller)
            return false;
        std::vector<uint8_t> frame(512, 0);
        const int frameBytes[] = {90, 0, 130, 0, 255, 10, 220, 60};
        for (int c = 0; c < 8; ++c)
            frame[size_t(c)] = uint8_t(frameBytes[c]);
        if (!controller->injectDmxIn(0, frame) || !ferrolink::sim::waitForLibraryThreads(frlktest::kWaitMs))
            return false;
        QTest::mouseClick(dock->recordButton(), Qt::LeftButton);
        auto *block = dynamic_cast<CTimeLineBlockArchi *>(lane->blocks().value(0));
        auto *rack = block ? dynamic_cast<CBlockRackWithDmxIn *>(block->rack()) : nullptr;
        return !recorder->isRecording() && rack && rack->stepCount() >= 1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(artNetNode.bind(QHostAddress(QHostAddress::LocalHost), 0));
        QVERIFY(sacnNode.bind(QHostAddress(QHostAddress::LocalHost), 0));
        startDemoHardware(QStringLiteral("127.0.0.1:%1").arg(artNetNode.localPort()),
                          QStringLiteral("127.0.0.1:%1").arg(sacnNode.localPort()));
    }

    void cleanup()
    {
        TrovaPro2TickRest::setEnabled(true);
        QWidgetPropertiesFixture::setDialogRunner(nullptr);
        if (window)
            drop();
    }

    void cleanupTestCase()
    {
        TrovaPro2::instance()->setDemoMode(false);
        tearDownNodes();
    }

    void eachChangeReachesTheWire_data()
    {
        QTest::addColumn<QString>("change");
        for (const char *change : {"a fader", "a typed value", "an edit in the window", "undo",
                                   "DMX in through the cable", "playing and pausing", "a patch change"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }

    void eachChangeReachesTheWire()
    {
        QFETCH(QString, change);
        const bool recording = change == QLatin1String("DMX in through the cable");
        startStoppedDemo(recording);
        if (QTest::currentTestFailed())
            return;
        CTimeLineArchi *lane = nullptr;
        CSceneArchi *sequence = nullptr;
        if (recording) {
            lane = addInputTimeline();
            QVERIFY(lane);
        } else {
            sequence = addLitSequence(change == QLatin1String("playing and pausing")
                                      || change == QLatin1String("an edit in the window"));
            QVERIFY(sequence);
        }

        // At rest: the engine keeps what it computed.
        QVERIFY(settled());
        const QList<QByteArray> before = framesAfterATick();
        QVERIFY(!before.isEmpty() && before.first().size() == 512);

        if (change == QLatin1String("a fader")) {
            drag(faderOf(RestGreen), 10);
        } else if (change == QLatin1String("a typed value")) {
            QKvlIntEdit *field = faderOf(RestRed)->numberField();
            QTest::mouseClick(field, Qt::LeftButton);
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("33"));
            QTest::keyClick(field, Qt::Key_Return);
        } else if (change == QLatin1String("an edit in the window")) {
            // The first step deleted: the second one stands where it was.
            QVERIFY(clickStepRow(0));
            QVERIFY(clickStepsAction(4));
            QTRY_COMPARE(dynamic_cast<CBlockRackWithSteps *>(sequence->recordedDmxRack())->stepCount(), 1);
        } else if (change == QLatin1String("undo")) {
            QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        } else if (recording) {
            QVERIFY(recordFromTheCable(lane));
        } else if (change == QLatin1String("playing and pausing")) {
            // About a second and a half: into the second step.
            QTest::mouseClick(faders()->playButton(), Qt::LeftButton);
            QVERIFY(isPlaying(sequence));
            for (int i = 0; i < 38; ++i)
                engineTick();
            QTest::mouseClick(faders()->playButton(), Qt::LeftButton);
            QVERIFY(!isPlaying(sequence));
        } else {
            // The first head swapped for the wash's profile from its panel
            // on the plan's Builder tab, then the canvas again.
            const QList<CFixture *> all = project()->getFixtures()->toList();
            CFixture *head = all.at(0);
            const QString wash = all.at(1)->getFXLFixture()->fileName;
            showPlanTab(QFixtureView::BuilderTab);
            QVERIFY(clickInList(head));
            QTRY_VERIFY(qobject_cast<QWidgetPropertiesFixture *>(dock->currentPanel()));
            QWidgetPropertiesFixture::setDialogRunner([wash](QDialog *dialog) {
                auto *finder = qobject_cast<QtKvlProfileFinderDialog *>(dialog);
                if (!finder)
                    return int(QDialog::Rejected);
                finder->selectedPath = wash;
                return int(QDialog::Accepted);
            });
            QTest::mouseClick(qobject_cast<QWidgetPropertiesFixture *>(dock->currentPanel())->swapButton(),
                              Qt::LeftButton);
            QTRY_VERIFY(!project()->containsFixture(head));
            showPlanTab(QFixtureView::CanvasTab);
        }

        // The next frames, then those of the computation at every tick.
        const QList<QByteArray> next = framesAfterATick();
        TrovaPro2TickRest::setEnabled(false);
        const QList<QByteArray> computed = framesAfterATick();
        TrovaPro2TickRest::setEnabled(true);
        QVERIFY2(next == computed, qPrintable(QStringLiteral("kept %1, computed %2").arg(restHex(next), restHex(computed))));
        QVERIFY2(computed != before, qPrintable(restHex(before)));
        // At rest again, the engine keeps what the computation gives.
        QVERIFY(settled());
        const QList<QByteArray> rested = framesAfterATick();
        QVERIFY2(rested == computed, qPrintable(QStringLiteral("kept %1, computed %2").arg(restHex(rested), restHex(computed))));
        shot(QStringLiteral("resting-output-%1.png").arg(QString(change).replace(QLatin1Char(' '), QLatin1Char('-'))));
    }
};

int main(int argc, char **argv)
{
    return runNewProjectTest<TestRestingOutputWire>(argc, argv);
}

#include "tst_restingoutputwire.moc"
