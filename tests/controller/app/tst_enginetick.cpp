// One engine tick on the demo project: the playing scene advances and its
// colours and positions reach the universe buffers; stand-alone mode leaves
// everything alone; the Builder tab pauses playback; a scene without loop
// ends and leaves the playing list; only the first playing scene advances;
// every stage is timed on its line of the performance dialog.

#include "CDemoScene.h"
#include "CFixture.h"
#include "CFixtures.h"
#include "CTrovaPro2Project.h"
#include "QDialogPerformanceInfo.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "QWidgetPerformanceInfo.h"
#include "TrovaPro2.h"
#include "TrovaPro2DemoProject.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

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

CDemoScene *engineTickScene(const QString &name, int lengthTicks)
{
    auto *scene = new CDemoScene;
    scene->setName(name);
    CDemoScene::Block colour;
    colour.lengthTicks = lengthTicks;
    scene->addBlock(colour);
    return scene;
}

} // namespace

class TestEngineTick : public QObject
{
    Q_OBJECT

    QTrovaPro2MainWindow *window = nullptr;
    CTrovaPro2Project *project = nullptr;
    CDemoScene *scene = nullptr;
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
        // First fixture, a moving head at 1.1: full dimmer, pure red at the
        // start of the colour block, pan right of centre, tilt at centre.
        const QByteArray u0 = engineTickUniverse(project, 0);
        QCOMPARE(quint8(u0.at(4)), quint8(255));
        QCOMPARE(quint8(u0.at(5)), quint8(255));
        QCOMPARE(quint8(u0.at(6)), quint8(0));
        QCOMPARE(quint8(u0.at(7)), quint8(0));
        QVERIFY(quint8(u0.at(0)) > 128);
        QCOMPARE(quint8(u0.at(2)), quint8(127));
        // The second universe starts with a moving head as well (the 7th fixture).
        const QByteArray u1 = engineTickUniverse(project, 1);
        QCOMPARE(quint8(u1.at(4)), quint8(255));
        QVERIFY(u1.mid(5, 3) != QByteArray(3, '\0'));

        engineTickRun(5);
        QCOMPARE(scene->getCurrentTime().toTicks(), 6);
        QVERIFY(engineTickUniverse(project, 0) != u0);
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
        QTest::newRow("loop on") << true << true << 1;
    }
    void aSceneWithoutLoopEndsAndLeavesThePlayingList()
    {
        QFETCH(bool, loop);
        QFETCH(bool, playingAfter);
        QFETCH(int, timeAfter);
        window->setLoopEnabled(loop);
        project->stopScene(scene);
        CDemoScene *shortScene = engineTickScene(QStringLiteral("Short"), 3);
        project->InsertScene(shortScene, -1);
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
        CDemoScene *first = engineTickScene(QStringLiteral("First"), 2);
        CDemoScene *second = engineTickScene(QStringLiteral("Second"), 5);
        project->InsertScene(first, -1);
        project->InsertScene(second, -1);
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
