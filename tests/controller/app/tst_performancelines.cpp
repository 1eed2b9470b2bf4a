// The performance dialog on the demo, as a user reads it: opened from the
// hidden console (Ctrl+Shift+F12, "PERF"), the demo's timeline played with
// the play key, the plan turned to another tab by the mouse. Every line the
// dialog lists is fed by the code it names: the engine's stages one sample
// per tick each, the plan's advance, paint, list and view refreshes, and
// the timeline view's painting. In the simulator the computation and the
// sends have a line each, one sample per tick, also while a stand-alone
// manager simulates its controllers.

#include "TimelineWindowTestSupport.h"

#include "NextModal.h"
#include "QDialogGetText.h"
#include "QDialogPerformanceInfo.h"
#include "QFixtureView.h"
#include "QTrovaPro2ViewTable.h"
#include "QWidgetPerformanceInfo.h"
#include "QtKvlStandAloneManager.h"

#include <QLineEdit>
#include <QPointer>
#include <QTabBar>

#include <memory>

class TestPerformanceLines : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyListedLineIsFedByItsCode();
    void theSimulatorTimesEachStageOnItsOwnLine();

private:
    // The dialog, opened as the user opens it.
    QWidgetPerformanceInfo *openDialogFromTheConsole();
    // n engine ticks, the window's events handled after each.
    void tickAndShow(int n);

    TimelineWindow m_stage;
    QPointer<QDialogPerformanceInfo> m_dialog;
};

void TestPerformanceLines::init()
{
    QVERIFY(m_stage.setUp());
}

void TestPerformanceLines::cleanup()
{
    delete m_dialog;
    m_stage.tearDown();
}

QWidgetPerformanceInfo *TestPerformanceLines::openDialogFromTheConsole()
{
    testsupport::NextModal::answer<QDialogGetText>([](QDialogGetText *console) {
        auto *field = console->findChild<QLineEdit *>();
        QVERIFY(field);
        QTest::keyClicks(field, QStringLiteral("PERF"));
        QTest::keyClick(field, Qt::Key_Return);
    });
    QTest::keyClick(m_stage.window, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    m_dialog = QDialogPerformanceInfo::instance();
    return m_dialog ? m_dialog->infoWidget() : nullptr;
}

void TestPerformanceLines::tickAndShow(int n)
{
    for (int i = 0; i < n; ++i) {
        m_stage.tick();
        QCoreApplication::processEvents();
    }
}

void TestPerformanceLines::everyListedLineIsFedByItsCode()
{
    // The demo plays as it opens; the user stops it first.
    QTest::keyClick(m_stage.window, Qt::Key_Space);
    QVERIFY(!m_stage.isPlaying());
    QWidgetPerformanceInfo *info = openDialogFromTheConsole();
    QVERIFY(info);
    QCOMPARE(info->groupCount(), 0);

    // Back in the main window (the dialog is a tool window of its own), the
    // play key plays the timeline.
    m_stage.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_stage.window));
    QTest::keyClick(m_stage.window, Qt::Key_Space);
    QVERIFY(m_stage.isPlaying());
    constexpr int ticks = 25;
    tickAndShow(ticks);
    // The engine's stages: one sample per tick each.
    const struct
    {
        int line;
        const char *name;
    } engine[] = {{1, "Main loop"}, {2, "Main loop - DMX computing"}, {3, "Main loop - Scene Advance"}};
    for (const auto &stage : engine) {
        QCOMPARE(info->sampleCount(0, stage.line), ticks);
        QVERIFY2(info->lineText(0, stage.line).startsWith(QLatin1String(stage.name) + QLatin1Char(' ')),
                 qPrintable(info->lineText(0, stage.line)));
    }
    // The timeline view is painted while the scene plays: its line moves
    // on with the play cursor.
    QTRY_VERIFY_WITH_TIMEOUT(info->sampleCount(3, 1) > 0, 20000);
    const int timelinePaints = info->sampleCount(3, 1);
    for (int i = 0; i < 4; ++i) {
        tickAndShow(1);
        QTRY_VERIFY_WITH_TIMEOUT(info->sampleCount(3, 1) > timelinePaints + i, 20000);
    }

    // The plan turned to its canvas by the mouse: rebuilt from the show and
    // its selection mirrored into the list.
    QTabBar *tabs = static_cast<QFixtureView *>(m_stage.window->fixtureView())->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(QFixtureView::CanvasTab).center());
    QCOMPARE(tabs->currentIndex(), int(QFixtureView::CanvasTab));
    tickAndShow(5);
    QVERIFY(m_stage.isPlaying());

    const struct
    {
        int group;
        int line;
        const char *name;
    } views[] = {{2, 1, "Advance"},      {2, 2, "Drawing"},          {2, 3, "List update"},
                 {2, 4, "View update"}, {3, 1, "Timelines drawing"}};
    for (const auto &view : views) {
        QTRY_VERIFY2_WITH_TIMEOUT(info->sampleCount(view.group, view.line) > 0, qPrintable(info->rows().join('\n')),
                                  20000);
        QVERIFY2(info->lineText(view.group, view.line).startsWith(QLatin1String(view.name) + QLatin1Char(' ')),
                 qPrintable(info->lineText(view.group, view.line)));
    }
    // Every group the dialog lists shows its title: the timeline view's too.
    const QStringList rows = info->rows();
    for (const char *title : {"Main process", "Fixture view", "Timeline view"})
        QVERIFY2(rows.contains(QLatin1String(title)), qPrintable(rows.join('\n')));
    // Still one sample per tick on each engine line.
    for (const auto &stage : engine)
        QCOMPARE(info->sampleCount(0, stage.line), ticks + 4 + 5);
}

void TestPerformanceLines::theSimulatorTimesEachStageOnItsOwnLine()
{
    // The stand-alone manager simulates the controllers of the project in
    // the simulator.
    QtKvlStandAloneManager standAlone;
    QVERIFY(QtKvlStandAloneManager::instance());
    QWidgetPerformanceInfo *info = openDialogFromTheConsole();
    QVERIFY(info);
    m_stage.window->showView(QTrovaPro2ViewTable::Simulator);
    QCOMPARE(m_stage.window->viewMode(), int(QTrovaPro2MainWindow::SimulatorMode));
    constexpr int ticks = 20;
    tickAndShow(ticks);
    const struct
    {
        int line;
        const char *name;
    } stages[] = {{1, "Main loop"}, {2, "Computing DMX"}, {4, "Sending Data"}};
    for (const auto &stage : stages) {
        QCOMPARE(info->sampleCount(0, stage.line), ticks);
        QVERIFY2(info->lineText(0, stage.line).startsWith(QLatin1String(stage.name) + QLatin1Char(' ')),
                 qPrintable(info->lineText(0, stage.line)));
    }
    // No scene advances there.
    QCOMPARE(info->sampleCount(0, 3), 0);
    m_stage.window->showView(QTrovaPro2ViewTable::Editor);
}

QTEST_MAIN(TestPerformanceLines)
#include "tst_performancelines.moc"
