// The engine tick collects the DALI blocks that fire at each tick: a block
// on a DALI timeline fires on the tick it starts, once per pass of the
// scene, never on a muted timeline; a playing DALI sequence sends all its
// blocks; several playing scenes are collected in their order; the
// controller's frame hands each collected block's rack to the output.

#include "CTLScenario.h"
#include "CArea.h"
#include "CBlockRack.h"
#include "CSceneArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTrovaPro2Project.h"
#include "CBlockRackWithDALI.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "TrovaPro2.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2FrameSource.h"
#include "TrovaPro2KvlCoreBuilder.h"

#include <QtTest>

namespace {

// A scene of the demo zone, `lengthTicks` long, with one DALI timeline
// holding a DALI block that starts at `startTick`.
CSceneArchi *engineDaliScene(CTrovaPro2Project *project, int kind, int lengthTicks, int startTick,
                             CTimeLineBlockArchi **blockOut = nullptr)
{
    CArea *area = TrovaPro2DemoProject::demoScene(project)->area();
    TrovaPro2KvlCoreBuilder builder;
    auto *scene = static_cast<CSceneArchi *>(builder.createSceneArchi(project, area, kind, true));
    project->addSceneToArea(area, scene, -1);
    CTimeLineArchi *timeLine = scene->timeLine(0);
    auto *block = new CTimeLineBlockArchi(timeLine, 9);
    block->setStartTime(KVLTime(startTick));
    block->setDuration(KVLTime(2));
    scene->addBlock(timeLine, block);
    timeLine->updateType();
    if (kind != 2)
        scene->setDuration(KVLTime(lengthTicks));
    if (blockOut)
        *blockOut = block;
    return scene;
}

// Runs ticks; returns the ticks (from 0) at which DALI blocks were collected
// and what was collected at each.
QList<QPair<int, QList<CBlockRack *>>> engineDaliRun(CTrovaPro2Project *project, int ticks)
{
    QList<QPair<int, QList<CBlockRack *>>> fired;
    QTimerLocker lock(QStringLiteral("test DALI engine tick"));
    for (int i = 0; i < ticks; ++i) {
        TrovaPro2::processTask();
        if (!project->getDaliBlocks().isEmpty())
            fired.append(qMakePair(i, project->getDaliBlocks()));
    }
    return fired;
}


} // namespace

class TestEngineTickDali : public QObject
{
    Q_OBJECT

    QTrovaPro2MainWindow *window = nullptr;
    CTrovaPro2Project *project = nullptr;

private slots:
    void init()
    {
        window = new QTrovaPro2MainWindow;
        project = TrovaPro2DemoProject::create();
        QVERIFY(project);
        // Only the scenes of each case play.
        while (!project->getPlayingScenes().isEmpty())
            project->stopScene(project->getPlayingScenes().first());
        window->setLoopEnabled(true);
        TrovaPro2::setEngineWindow(window);
        TrovaPro2::setEngineProject(project);
    }
    void cleanup()
    {
        TrovaPro2::setEngineWindow(nullptr);
        TrovaPro2::setEngineProject(nullptr);
        delete window; // releases the project
        window = nullptr;
        project = nullptr;
    }

    void aBlockFiresOnItsStartTickOncePerPass_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("muted");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("starts at 12") << 12 << false << QList<int>{12, 32};
        QTest::newRow("starts at 0") << 0 << false << QList<int>{0, 20, 40};
        QTest::newRow("muted timeline") << 12 << true << QList<int>{};
    }
    void aBlockFiresOnItsStartTickOncePerPass()
    {
        QFETCH(int, start);
        QFETCH(bool, muted);
        QFETCH(QList<int>, expected);
        CTimeLineBlockArchi *block = nullptr;
        CSceneArchi *scene = engineDaliScene(project, 0, 20, start, &block);
        scene->timeLine(0)->setMuted(muted);
        QCOMPARE(scene->timeLine(0)->getType(), 9);
        project->startScene(scene);

        QList<int> ticks;
        for (const auto &f : engineDaliRun(project, 45)) {
            ticks.append(f.first);
            QCOMPARE(f.second, QList<CBlockRack *>{block->rack()});
        }
        QCOMPARE(ticks, expected);
    }

    void playingDaliSequencesSendAllTheirBlocksFirstSceneFirst()
    {
        CTimeLineBlockArchi *first = nullptr;
        CTimeLineBlockArchi *second = nullptr;
        CSceneArchi *a = engineDaliScene(project, 2, 1, 0, &first);
        CSceneArchi *b = engineDaliScene(project, 2, 1, 0, &second);
        QCOMPARE(a->kind(), 2u);
        project->startScene(a);
        project->startScene(b);

        const auto fired = engineDaliRun(project, 1);
        QCOMPARE(fired.size(), 1);
        QCOMPARE(fired.at(0).second, (QList<CBlockRack *>{first->rack(), second->rack()}));
    }

    void theFrameHandsEachCollectedBlockToTheOutput()
    {
        CTimeLineBlockArchi *block = nullptr;
        project->startScene(engineDaliScene(project, 0, 20, 3, &block));
        TrovaPro2FrameSource frame(project);
        QVERIFY(frame.daliRacks().isEmpty());
        engineDaliRun(project, 4);
        QCOMPARE(project->getDaliBlocks().size(), 1);
        const QVector<const IDaliRack *> racks = frame.daliRacks();
        QCOMPARE(racks.size(), 1);
        QCOMPARE(racks.at(0), static_cast<const IDaliRack *>(dynamic_cast<CBlockRackWithDALI *>(block->rack())));
        engineDaliRun(project, 1);
        QVERIFY(frame.daliRacks().isEmpty());
    }
};

QTEST_MAIN(TestEngineTickDali)
#include "tst_enginetickdali.moc"
