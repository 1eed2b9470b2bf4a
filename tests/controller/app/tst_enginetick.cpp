// One engine tick on the demo project: the playing scene advances and its
// colours, positions and levels reach the universe buffers; stand-alone
// mode leaves everything alone; the Builder tab pauses playback; a scene
// without loop ends and leaves the playing list; only the first playing
// scene advances; every stage is timed on its line of the performance
// dialog.

#include "CFixture.h"
#include "CFixtures.h"
#include "CTLScenario.h"
#include "CArea.h"
#include "CBlockRack.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTrovaPro2Project.h"
#include "QDialogDebugInfo.h"
#include "QDialogPerformanceInfo.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "QWidgetPerformanceInfo.h"
#include "TrovaPro2.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2KvlCoreBuilder.h"

#include <QPointer>
#include <QThread>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

void engineTickRun(int ticks)
{
    QTimerLocker lock(QStringLiteral("test engine tick"));
    for (int i = 0; i < ticks; ++i)
        TrovaPro2::processTask();
}

QByteArray engineTickUniverse(CTrovaPro2Project *project, int index)
{
    return QByteArray(reinterpret_cast<const char *>(project->getUniverseBuffer(index)), 512);
}

// A timeline scene of the demo zone with one basic block over its length.
CTLScenario *engineTickScene(CTrovaPro2Project *project, const QString &name, int lengthTicks)
{
    CArea *area = TrovaPro2DemoProject::demoScene(project)->area();
    TrovaPro2KvlCoreBuilder builder;
    auto *scene = static_cast<CTLScenario *>(builder.createSceneArchi(project, area, 0, true));
    scene->setName(name);
    project->addSceneToArea(area, scene, -1);
    auto *block = new CTimeLineBlockArchi(scene->timeLine(0), 1);
    block->setDuration(KVLTime(lengthTicks));
    scene->addBlock(scene->timeLine(0), block);
    scene->setDuration(KVLTime(lengthTicks));
    return scene;
}

// Counts the events the GUI thread is handed (every receiver).
class EngineTickEventCounter : public QObject
{
public:
    QList<int> types;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        types.append(int(event->type()));
        return false;
    }
};

} // namespace

class TestEngineTick : public QObject
{
    Q_OBJECT

    QTrovaPro2MainWindow *window = nullptr;
    CTrovaPro2Project *project = nullptr;
    CTLScenario *scene = nullptr;
    QPointer<QDialogPerformanceInfo> performance;

private slots:
    void init()
    {
        window = new QTrovaPro2MainWindow;
        project = TrovaPro2DemoProject::create();
        QVERIFY(project);
        scene = TrovaPro2DemoProject::demoScene(project);
        QVERIFY(scene);
        window->setLoopEnabled(true);
        TrovaPro2::setEngineWindow(window);
        TrovaPro2::setEngineProject(project);
    }
    void cleanup()
    {
        delete performance;
        TrovaPro2::setEngineWindow(nullptr);
        TrovaPro2::setEngineProject(nullptr);
        delete window; // releases the project
        window = nullptr;
        project = nullptr;
    }

    void nothingRunsWithoutWindowOrProject()
    {
        TrovaPro2::setEngineProject(nullptr);
        const quint64 before = TrovaPro2::tickCount();
        engineTickRun(1);
        TrovaPro2::setEngineProject(project);
        TrovaPro2::setEngineWindow(nullptr);
        engineTickRun(1);
        QCOMPARE(TrovaPro2::tickCount(), before);
        QCOMPARE(scene->getCurrentTime().toTicks(), 0);
        QCOMPARE(engineTickUniverse(project, 0), QByteArray(512, '\0'));
    }

    void theDemoScenePlaysIntoBothUniverses()
    {
        QCOMPARE(project->getFixtures()->count(), 12);
        QCOMPARE(project->getPlayingScenes().size(), 1);
        engineTickRun(1);
        QCOMPARE(scene->getCurrentTime().toTicks(), 1);
        // The effect tables were ready at load: the first frame is lit.
        // First fixture, a moving head at 1.1, and the wash after it at 1.9:
        // each a colour of the rainbow spread over the fixtures.
        const QByteArray u0 = engineTickUniverse(project, 0);
        QVERIFY(u0.mid(5, 3) != QByteArray(3, '\0'));
        QVERIFY(u0.mid(9, 3) != QByteArray(3, '\0'));
        QVERIFY(u0.mid(5, 3) != u0.mid(9, 3));
        // The feature block holds every dimmer at full: the head's at 1.5
        // and the wash's at 1.9.
        QCOMPARE(quint8(u0.at(4)), quint8(255));
        QCOMPARE(quint8(u0.at(8)), quint8(255));
        // Pan and tilt (16 bits) on the circle, every head at the same point.
        const QByteArray position = u0.mid(0, 4);
        QVERIFY(position != QByteArray(4, '\0'));
        QCOMPARE(u0.mid(12, 4), position);
        // The second universe starts with a moving head as well (the 7th fixture).
        const QByteArray u1 = engineTickUniverse(project, 1);
        QVERIFY(u1.mid(5, 3) != QByteArray(3, '\0'));
        QCOMPARE(u1.mid(0, 4), position);
        QCOMPARE(quint8(u1.at(4)), quint8(255));

        engineTickRun(5);
        QCOMPARE(scene->getCurrentTime().toTicks(), 6);
        const QByteArray later = engineTickUniverse(project, 0);
        QVERIFY(later.mid(5, 3) != u0.mid(5, 3));
        QVERIFY(later.mid(0, 4) != position);
    }

    void theDemoSceneIsALoopingTimelineScene()
    {
        QCOMPARE(scene->kind(), quint32(0));
        QCOMPARE(scene->area()->getBeams().size(), 12);
        // Three timelines with a block each, then the empty one a scene ends with.
        QCOMPARE(scene->timeLineCount(), 4);
        QCOMPARE(scene->timeLine(3)->getNumberOfBlocks(), 0);
        QCOMPARE(scene->durationTime(), KVLTime(TrovaPro2DemoProject::LengthTicks));
        const QList<int> rackTypes = {2, 4, 1};
        for (int i = 0; i < rackTypes.size(); ++i) {
            auto *block = static_cast<CTimeLineBlockArchi *>(scene->timeLine(i)->getBlockAtMsecs(0));
            QVERIFY(block);
            QCOMPARE(block->rackType(), rackTypes.at(i));
            QCOMPARE(block->duration(), KVLTime(TrovaPro2DemoProject::LengthTicks));
            QCOMPARE(block->rack()->slotMap().size(), 12);
        }
        // Both effect cycles fit the scene's length: one length on, looping,
        // the scene plays its first frame again.
        engineTickRun(1);
        const QByteArray first = engineTickUniverse(project, 0);
        engineTickRun(TrovaPro2DemoProject::LengthTicks / 2);
        QVERIFY(engineTickUniverse(project, 0) != first);
        engineTickRun(TrovaPro2DemoProject::LengthTicks - TrovaPro2DemoProject::LengthTicks / 2);
        QVERIFY(project->getPlayingScenes().contains(scene));
        QCOMPARE(engineTickUniverse(project, 0), first);
    }

    void standAloneModeComputesAndSendsNothing()
    {
        window->setViewMode(QTrovaPro2MainWindow::StandAloneMode);
        QSignalSpy refreshed(window, &QTrovaPro2MainWindow::periodicUpdate);
        engineTickRun(3);
        QCOMPARE(scene->getCurrentTime().toTicks(), 0);
        QCOMPARE(engineTickUniverse(project, 0), QByteArray(512, '\0'));
        // The window still refreshes, once for the ticks that came together.
        QVERIFY(refreshed.wait(10000));
        QCOMPARE(refreshed.count(), 1);
    }

    void theBuilderTabPausesPlaybackButForcedBeamsStayOn()
    {
        window->setBuilderTabShown(true);
        CFixture *wash = project->getFixtures()->at(1);
        project->SetFixturesForcedOn({wash->getBeam(0)});
        engineTickRun(2);
        QCOMPARE(scene->getCurrentTime().toTicks(), 0);
        const QByteArray u0 = engineTickUniverse(project, 0);
        // The wash at 1.9: dimmer full.
        QCOMPARE(quint8(u0.at(8)), quint8(255));
        QCOMPARE(quint8(u0.at(4)), quint8(0));
    }

    void aSceneWithoutLoopEndsAndLeavesThePlayingList_data()
    {
        QTest::addColumn<bool>("loop");
        QTest::addColumn<bool>("playingAfter");
        QTest::addColumn<int>("timeAfter");
        QTest::newRow("loop off") << false << false << 3;
        // Looping, the time runs on and the content starts over at every
        // multiple of the scene's length.
        QTest::newRow("loop on") << true << true << 4;
    }
    void aSceneWithoutLoopEndsAndLeavesThePlayingList()
    {
        QFETCH(bool, loop);
        QFETCH(bool, playingAfter);
        QFETCH(int, timeAfter);
        window->setLoopEnabled(loop);
        project->stopScene(scene);
        CTLScenario *shortScene = engineTickScene(project, QStringLiteral("Short"), 3);
        project->startScene(shortScene);
        engineTickRun(3);
        QCOMPARE(shortScene->getCurrentTime().toTicks(), 3);
        QVERIFY(project->getPlayingScenes().contains(shortScene));
        engineTickRun(1);
        QCOMPARE(project->getPlayingScenes().contains(shortScene), playingAfter);
        QCOMPARE(shortScene->getCurrentTime().toTicks(), timeAfter);
    }

    void onlyTheFirstPlayingSceneAdvances()
    {
        window->setLoopEnabled(false);
        project->stopScene(scene);
        CTLScenario *first = engineTickScene(project, QStringLiteral("First"), 2);
        CTLScenario *second = engineTickScene(project, QStringLiteral("Second"), 5);
        project->startScene(first);
        project->startScene(second);
        engineTickRun(2);
        QCOMPARE(first->getCurrentTime().toTicks(), 2);
        QCOMPARE(second->getCurrentTime().toTicks(), 0);
        engineTickRun(1); // the first ends
        QCOMPARE(project->getPlayingScenes(), QList<CScene *>{second});
        engineTickRun(1);
        QCOMPARE(second->getCurrentTime().toTicks(), 1);
    }

    // The tick on the engine's thread, with the performance dialog and the
    // debug overlay open (their probes report from the tick), posts no event
    // to the GUI thread: no queued signal, no call, no update request.
    void theTickPostsNothingToTheGuiThread()
    {
        performance = new QDialogPerformanceInfo;
        auto *overlay = new QDialogDebugInfo;
        QDialogDebugInfo::setCurrent(overlay);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        EngineTickEventCounter counter;
        qApp->installEventFilter(&counter);
        std::unique_ptr<QThread> engine(QThread::create([] { engineTickRun(5); }));
        engine->start();
        QVERIFY(engine->wait(20000));
        // Only what was posted meanwhile: no timers, no window system.
        QCoreApplication::sendPostedEvents();
        qApp->removeEventFilter(&counter);
        QDialogDebugInfo::setCurrent(nullptr);
        const QStringList overlayLines = overlay->lines();
        delete overlay;
        QCOMPARE(scene->getCurrentTime().toTicks(), 5);
        // The probes did report.
        QCOMPARE(performance->infoWidget()->sampleCount(0, 1), 5);
        QVERIFY(!overlayLines.join(QString()).isEmpty());
        QCOMPARE(counter.types, QList<int>());
    }

    void everyStageIsTimedOnItsLine()
    {
        performance = new QDialogPerformanceInfo;
        QWidgetPerformanceInfo *info = performance->infoWidget();
        engineTickRun(2);
        QCOMPARE(info->sampleCount(0, 1), 2);
        QVERIFY(info->lineText(0, 1).startsWith(QStringLiteral("Main loop ")));
        QCOMPARE(info->sampleCount(0, 2), 2);
        QVERIFY(info->lineText(0, 2).startsWith(QStringLiteral("Main loop - DMX computing")));
        QCOMPARE(info->sampleCount(0, 3), 2);
        QVERIFY(info->lineText(0, 3).startsWith(QStringLiteral("Main loop - Scene Advance")));
        QCOMPARE(info->sampleCount(0, 4), 0);

        window->setViewMode(QTrovaPro2MainWindow::SimulatorMode);
        engineTickRun(1);
        QVERIFY(info->lineText(0, 2).startsWith(QStringLiteral("Computing DMX")));
        QCOMPARE(info->sampleCount(0, 4), 1);
        QVERIFY(info->lineText(0, 4).startsWith(QStringLiteral("Sending Data")));
        QCOMPARE(info->sampleCount(0, 3), 2);
    }
};

QTEST_MAIN(TestEngineTick)
#include "tst_enginetick.moc"
