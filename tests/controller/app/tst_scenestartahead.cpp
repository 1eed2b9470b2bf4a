// A scene that has not played yet, started during the show: its first
// records are made without the process lock before the start (laid out for
// the plan, when it takes the playing scene's place), then the start hands
// them to the plan under it. The ticks after the start put out the
// same bytes as when the plan makes those records itself, also when the
// engine ticks and the show is edited between the making and the start (the
// plan then makes what no longer fits); records made for a scene that is
// deleted, or for another scene than the one started, are not taken.

#include "ShowReloadTestSupport.h"

#include "CArea.h"
#include "CFXLChannel.h"
#include "CFXLPreset.h"
#include "CFXLCodeProfile.h"
#include "CFXLFixture.h"
#include "CFXLMode.h"
#include "CFixtures.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTrovaPro2DmxFixture.h"
#include "CTrovaPro2Project.h"
#include "QTimerLocker.h"
#include "TrovaPro2.h"
#include "TrovaPro2DemoProject.h"

#include <QCoreApplication>
#include <QtTest>

#include <memory>

using namespace showreloadtest;

namespace {

const int startAheadTicks = 4;

// What one run of the start gave.
struct StartAheadRun
{
    QByteArray bytes;
    // Records made ahead, and taken by the plan.
    int made = -1;
    int taken = -1;
    // The started scene's records after the ticks (-1: it was deleted),
    // and as the start left them, before any tick or the editor's loop.
    int records = -1;
    int recordsAtStart = -1;
};

// Gives the first fixture's profile a second mode of as many channels of the
// same kinds (full-range channels of each channel's first preset) and
// selects it, behind the project's back: the fixtures keep their channels
// and beams, but the plan meets their data laid out for another mode.
void startAheadChangeMode(CTrovaPro2Project *project)
{
    CFixtures *fixtures = project->getFixtures();
    CFXLFixture *profile = fixtures->at(0)->getFXLFixture();
    QVERIFY(profile);
    const CFXLMode *current = profile->getMode();
    QVERIFY(current);
    auto *mode = new CFXLMode();
    mode->index = qint8(profile->modes.size());
    for (int k = 0; k < current->getNumberOfChannels(); ++k) {
        const CFXLChannel *old = current->getChannel(k);
        const CFXLPreset *first = old ? old->getPreset(0) : nullptr;
        CFXLChannel *channel = CFXLCodeProfile::fullRangeChannel(old ? old->type : 0, first ? first->type : 0);
        if (old) {
            channel->beamIndexes = old->beamIndexes;
            channel->msb = old->msb;
            channel->lsb = old->lsb;
            channel->partnerIndex = old->partnerIndex;
        }
        mode->appendChannel(channel);
    }
    mode->setFixture(profile);
    profile->modes.append(mode);
    QVERIFY(profile->setMode(mode->index));
    QCOMPARE(profile->getMode(), mode);
}

// One edit between the making and the start, under the process lock as
// the editors make it. The fixture or scene an edit takes out goes to the
// guards.
void startAheadEdit(CTrovaPro2Project *project, CTLScenario *&started, const QString &edit,
                    std::unique_ptr<CFixture> &removedFixture, std::unique_ptr<CScene> &removedScene)
{
    QTimerLocker lock(QStringLiteral("scene start ahead test edit"));
    CFixtures *fixtures = project->getFixtures();
    CFixture *last = fixtures->at(fixtures->count() - 1);
    if (edit == QLatin1String("fixture deleted")) {
        QVERIFY(project->DeleteFixtures({last}));
        removedFixture.reset(last);
    } else if (edit == QLatin1String("fixture added")) {
        auto *added = new CTrovaPro2DmxFixture(last->getFXLFixture());
        const CDmxAddr at{400, 2};
        added->setAddress(&at);
        QVERIFY(project->AddFixture(added));
    } else if (edit == QLatin1String("mode changed")) {
        startAheadChangeMode(project);
    } else if (edit == QLatin1String("scene edited")) {
        QVERIFY(started->timeLineCount() > 1);
        started->timeLine(0)->setMuted(true);
    } else if (edit == QLatin1String("scene deleted")) {
        started->area()->removeScene(started);
        QVERIFY(project->DeleteScene(started));
        removedScene.reset(started);
        started = nullptr;
    }
}

// The demo played a few ticks; a copy of its scene is added and, with
// ahead, its first records made without the lock; two ticks of the demo;
// the edit; then the copy started in the demo's place under the lock (or
// another copy, or none when the copy was deleted); then the ticks. Without
// ahead the start leaves the plan to the editor's loop, as before.
StartAheadRun startAheadPlay(const QString &edit, bool ahead)
{
    StartAheadRun result;
    EngineRun run;
    CTrovaPro2Project *demo = TrovaPro2DemoProject::create();
    if (!demo || !waitForEffects(demo))
        return result;
    run.attach(demo);
    engineBytes(run.project, startAheadTicks);
    CTLScenario *first = TrovaPro2DemoProject::demoScene(run.project);
    CTLScenario *started = nullptr;
    CTLScenario *other = nullptr;
    {
        QTimerLocker lock(QStringLiteral("scene start ahead test"));
        started = new CTLScenario(*first);
        run.project->addSceneToArea(first->area(), started, -1);
        if (edit == QLatin1String("another scene started")) {
            other = new CTLScenario(*first);
            run.project->addSceneToArea(first->area(), other, -1);
        }
    }
    if (!waitForEffects(run.project))
        return result;
    result.made = ahead ? run.project->prepareSceneStart(started, true) : 0;
    const QByteArray between = engineBytes(run.project, 2);
    std::unique_ptr<CFixture> removedFixture;
    std::unique_ptr<CScene> removedScene;
    startAheadEdit(run.project, started, edit, removedFixture, removedScene);
    if (QTest::currentTestFailed())
        return result;
    if (CTLScenario *starting = other ? other : started) {
        QTimerLocker lock(QStringLiteral("scene start ahead test"));
        run.project->stopScene(first);
        run.project->startScene(starting);
        result.recordsAtStart = starting->getFixtureDatas().size();
    }
    // The editor's loop: the plan laid out (without ahead), what the plan
    // did not take freed.
    QCoreApplication::sendPostedEvents();
    result.taken = run.project->preparedRecordsTaken();
    result.bytes = between + engineBytes(run.project, startAheadTicks);
    CTLScenario *playing = other ? other : started;
    result.records = playing ? playing->getFixtureDatas().size() : -1;
    run.close();
    return result;
}

} // namespace

class TestSceneStartAhead : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { builder(); }

    void cleanup()
    {
        TrovaPro2::setEngineWindow(nullptr);
        TrovaPro2::setEngineProject(nullptr);
    }

    void theTicksAfterTheStartPutOutWhatThePlanMakingItsRecordsWould_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("taken");
        QTest::addColumn<int>("records");
        // The demo patches twelve fixtures: a record made for each, all
        // taken. A patch edit leaves them all to the plan. The mode change
        // leaves the fixtures of that profile to it. The scene drives every
        // fixture of its zone (eleven left, or a thirteenth). Records made
        // for a scene that was deleted, or for another scene than the one
        // started, are not taken (the demo plays on, or the other scene
        // makes its own).
        QTest::newRow("nothing") << "nothing" << 12 << 12;
        QTest::newRow("fixture deleted") << "fixture deleted" << 0 << 11;
        QTest::newRow("fixture added") << "fixture added" << 0 << 13;
        QTest::newRow("mode changed") << "mode changed" << -1 << 12;
        QTest::newRow("scene edited") << "scene edited" << 12 << 12;
        QTest::newRow("scene deleted") << "scene deleted" << 0 << -1;
        QTest::newRow("another scene started") << "another scene started" << 0 << 12;
    }

    void theTicksAfterTheStartPutOutWhatThePlanMakingItsRecordsWould()
    {
        QFETCH(QString, edit);
        QFETCH(int, taken);
        QFETCH(int, records);
        const StartAheadRun before = startAheadPlay(edit, false);
        if (QTest::currentTestFailed())
            return;
        const StartAheadRun ahead = startAheadPlay(edit, true);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(before.made, 0);
        QCOMPARE(before.taken, 0);
        QCOMPARE(ahead.made, 12);
        if (taken >= 0) {
            QCOMPARE(ahead.taken, taken);
        } else {
            // Some, not all.
            QVERIFY2(ahead.taken > 0 && ahead.taken < 12, qPrintable(QString::number(ahead.taken)));
        }
        QCOMPARE(before.records, records);
        QCOMPARE(ahead.records, records);
        // A start made ready enters the scene's records before any tick can
        // compute it; otherwise the editor's loop lays the plan out later.
        const bool started = records >= 0;
        const bool madeFor = started && edit != QLatin1String("another scene started");
        QCOMPARE(before.recordsAtStart, started ? 0 : -1);
        QCOMPARE(ahead.recordsAtStart, madeFor ? records : started ? 0 : -1);
        QVERIFY(!before.bytes.isEmpty());
        const QString difference = engineBytesDifference(ahead.bytes, before.bytes, startAheadTicks + 2);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // What plays is lit.
        if (records > 0)
            QVERIFY(ahead.bytes.count('\0') < ahead.bytes.size());
    }

    void aSceneJoiningAPlayingOneIsNotMadeReady()
    {
        // The tick computes the first playing scene: a start that joins the
        // playing demo gets nothing made ahead, one that stops it does, and
        // so does a join once nothing plays.
        std::unique_ptr<CTrovaPro2Project> project(TrovaPro2DemoProject::create());
        QVERIFY(project);
        CTLScenario *demo = TrovaPro2DemoProject::demoScene(project.get());
        QCOMPARE(project->getPlayingScenes(), QList<CScene *>{demo});
        CTLScenario *copy = nullptr;
        {
            QTimerLocker lock(QStringLiteral("scene start ahead test"));
            copy = new CTLScenario(*demo);
            project->addSceneToArea(demo->area(), copy, -1);
        }
        const int fixtures = project->getFixtures()->count();
        QCOMPARE(project->prepareSceneStart(copy, false), 0);
        QCOMPARE(project->prepareSceneStart(copy, true), fixtures);
        {
            QTimerLocker lock(QStringLiteral("scene start ahead test"));
            project->StopAllScenes();
        }
        QCOMPARE(project->prepareSceneStart(copy, false), fixtures);
        {
            QTimerLocker lock(QStringLiteral("scene start ahead test"));
            project->startScene(copy);
        }
        QCOMPARE(project->preparedRecordsTaken(), fixtures);
        QCOMPARE(copy->getFixtureDatas().size(), fixtures);
    }
};

QTEST_MAIN(TestSceneStartAhead)
#include "tst_scenestartahead.moc"
