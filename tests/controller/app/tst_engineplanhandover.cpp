// The DMX output plan laid out between engine ticks: the first ticks of a
// project handed to the engine (the demo, and a small show with a relay and
// LED pixels), and the ticks after a patch edit whose plan the editor's
// event loop lays out, put out the same bytes as ticks that lay the plan
// out themselves (deleting, adding, readdressing and unpatching a fixture,
// starting another scene); an edited
// show plays the same after a save and reload; the engine ticking on its
// own thread while the editor patches and lays the plan out keeps writing
// the patch it holds.

#include "ShowReloadTestSupport.h"

#include "CDmxAddr.h"
#include "CDmxFixtureData.h"
#include "CFixture.h"
#include "CFixtures.h"
#include "CScene.h"
#include "CTLScenario.h"
#include "CTrovaPro2DmxFixture.h"
#include "CTrovaPro2Project.h"
#include "QKvlTimer.h"
#include "QTimerLocker.h"
#include "TrovaPro2.h"
#include "TrovaPro2DemoProject.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace showreloadtest;

namespace {

const int planHandoverTicks = 3;

// One edit of the demo's patch, as the editors make it (under the process
// lock). The fixture an edit takes out of the patch is handed to removed.
void planHandoverEdit(CTrovaPro2Project *project, const QString &edit, std::unique_ptr<CFixture> &removed)
{
    QTimerLocker lock(QStringLiteral("plan handover test edit"));
    CFixtures *fixtures = project->getFixtures();
    CFixture *last = fixtures->at(fixtures->count() - 1);
    if (edit == QLatin1String("delete fixture")) {
        QVERIFY(project->DeleteFixtures({last}));
        removed.reset(last);
    } else if (edit == QLatin1String("add fixture")) {
        auto *added = new CTrovaPro2DmxFixture(last->getFXLFixture());
        const CDmxAddr at{400, 2};
        added->setAddress(&at);
        QVERIFY(project->AddFixture(added));
    } else if (edit == QLatin1String("readdress")) {
        const CDmxAddr at{300, 1};
        QVERIFY(project->ChangeAddress(fixtures->at(0), &at, true));
    } else if (edit == QLatin1String("unpatch")) {
        const CDmxAddr at{0, 1};
        project->ChangeAddress(fixtures->at(0), &at, true);
        QVERIFY(!fixtures->at(0)->isPatched());
    } else if (edit == QLatin1String("another scene starts")) {
        CTLScenario *demo = TrovaPro2DemoProject::demoScene(project);
        auto *copy = new CTLScenario(*demo);
        project->addSceneToArea(demo->area(), copy, -1);
        project->stopScene(demo);
        project->startScene(copy);
    }
}

} // namespace

class TestEnginePlanHandover : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // The demo played a few ticks, edited, then played on: the bytes of the
    // ticks after the edit. With editorLoop, the editor's event loop runs
    // between the edit and the next tick (the plan is laid out there);
    // without, the tick finds the plan out of date and lays it out itself.
    QByteArray playEdited(const QString &edit, bool editorLoop)
    {
        EngineRun run;
        CTrovaPro2Project *demo = TrovaPro2DemoProject::create();
        if (!demo || !waitForEffects(demo))
            return QByteArray();
        run.attach(demo);
        engineBytes(run.project, planHandoverTicks);
        std::unique_ptr<CFixture> removed;
        planHandoverEdit(run.project, edit, removed);
        // A started scene's effect tables are ready before it plays on.
        if (!waitForEffects(run.project))
            return QByteArray();
        if (editorLoop)
            QCoreApplication::sendPostedEvents();
        const QByteArray bytes = engineBytes(run.project, planHandoverTicks);
        run.close();
        return bytes;
    }

    // The demo's first ticks: with the plan (and the records the scene's
    // first tick enters) laid out when the project is handed to the
    // engine, or, with outOfDate, laid out by the first tick itself.
    QByteArray playFirstTicks(bool outOfDate)
    {
        EngineRun run;
        CTrovaPro2Project *demo = TrovaPro2DemoProject::create();
        if (!demo || !waitForEffects(demo))
            return QByteArray();
        run.attach(demo);
        if (outOfDate) {
            QTimerLocker lock(QStringLiteral("plan handover test"));
            run.project->invalidateDmxPlan();
        }
        const QByteArray bytes = engineBytes(run.project, planHandoverTicks);
        const int sceneRecords = TrovaPro2DemoProject::demoScene(run.project)->getFixtureDatas().size();
        run.close();
        // The scene entered a record for each of its twelve fixtures, no more.
        return sceneRecords == 12 ? bytes : QByteArray();
    }

    // A small show's first ticks (heads, a wash, a relay and an LED-pixel
    // fixture under a colour effect and a position effect), started
    // after it was handed to the engine: with the editor's event loop
    // laying the plan out before the first tick, or without.
    QByteArray playSmallShow(bool editorLoop)
    {
        SmallShow show;
        show.build(Plain, true, 2);
        show.addEffect(0, TrovaPro2DemoProject::ColourEffectKind, 3000);
        show.addEffect(1, TrovaPro2DemoProject::PositionEffectKind, 2000);
        if (!waitForEffects(show.project))
            return QByteArray();
        EngineRun run;
        run.attach(show.project);
        run.startAll();
        if (editorLoop)
            QCoreApplication::sendPostedEvents();
        const QByteArray bytes = engineBytes(run.project, planHandoverTicks);
        run.close();
        return bytes;
    }

    // The first ticks of a show whose scene has not computed yet: with the
    // plan, the scene's first records and what its first tick reads made
    // ready between ticks (the demo handed to the engine, a small show's
    // scene started after the handover, then the editor's event loop), or
    // with the plan out of date and no records so that the first tick lays
    // everything out itself. ahead: the scene's records before its first tick;
    // entered: after it.
    QByteArray playFirstTicksOf(const QString &show, bool prepared, int &ahead, int &entered)
    {
        ahead = -1;
        entered = -1;
        EngineRun run;
        CScene *scene = nullptr;
        if (show == QLatin1String("demo")) {
            CTrovaPro2Project *demo = TrovaPro2DemoProject::create();
            if (!demo || !waitForEffects(demo))
                return QByteArray();
            run.attach(demo);
            scene = TrovaPro2DemoProject::demoScene(run.project);
        } else {
            SmallShow small;
            small.build(Plain, show.contains(QLatin1String("pixels")), 2);
            // The blocks start at the scene's first tick, or at its third.
            const int start = show.contains(QLatin1String("later")) ? 2 : 0;
            small.addEffect(0, TrovaPro2DemoProject::ColourEffectKind, 3000, start);
            small.addEffect(1, TrovaPro2DemoProject::PositionEffectKind, 2000, start);
            if (!waitForEffects(small.project))
                return QByteArray();
            run.attach(small.project);
            run.startAll();
            scene = small.scene;
        }
        if (prepared) {
            QCoreApplication::sendPostedEvents();
        } else {
            // The records the handover entered for the scene go, as if it
            // had never been prepared.
            QTimerLocker lock(QStringLiteral("plan handover test"));
            CDmxFixtureData::deleteMap(scene->getFixtureDatas());
            run.project->invalidateDmxPlan();
        }
        ahead = scene->getFixtureDatas().size();
        const QByteArray first = engineBytes(run.project, 1);
        entered = scene->getFixtureDatas().size();
        const QByteArray bytes = first + engineBytes(run.project, planHandoverTicks - 1);
        run.close();
        return bytes;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        builder();
    }

    void cleanup()
    {
        TrovaPro2::setEngineWindow(nullptr);
        TrovaPro2::setEngineProject(nullptr);
    }

    void theTickAfterAnEditPutsOutWhatATickLayingThePlanOutWould_data()
    {
        QTest::addColumn<QString>("edit");
        for (const char *edit : {"nothing", "delete fixture", "add fixture", "readdress", "unpatch",
                                 "another scene starts"})
            QTest::newRow(edit) << QString::fromLatin1(edit);
    }

    void theTickAfterAnEditPutsOutWhatATickLayingThePlanOutWould()
    {
        QFETCH(QString, edit);
        const QByteArray inTheTick = playEdited(edit, false);
        if (QTest::currentTestFailed())
            return;
        const QByteArray beforeTheTick = playEdited(edit, true);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!inTheTick.isEmpty());
        QVERIFY(inTheTick.count('\0') < inTheTick.size());
        const QString difference = engineBytesDifference(beforeTheTick, inTheTick, planHandoverTicks);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void theFirstTickPutsOutWhatATickLayingThePlanOutWould()
    {
        const QByteArray inTheTick = playFirstTicks(true);
        const QByteArray beforeTheTick = playFirstTicks(false);
        QVERIFY(!inTheTick.isEmpty());
        QVERIFY(inTheTick.count('\0') < inTheTick.size());
        const QString difference = engineBytesDifference(beforeTheTick, inTheTick, planHandoverTicks);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void aPreparedFirstTickPutsOutWhatATickLayingItOutWould_data()
    {
        QTest::addColumn<QString>("show");
        QTest::addColumn<int>("ahead");
        QTest::addColumn<int>("entered");
        // The demo's scene drives its twelve fixtures. The small show's
        // scene drives two heads, a wash and a relay, and its LED-pixel
        // fixture, whose new data starts full on rather than cleared: that
        // one is left for the first tick to enter. A scene whose blocks
        // start later enters nothing at its first tick.
        QTest::newRow("demo") << "demo" << 12 << 12;
        QTest::newRow("small show") << "small show" << 4 << 4;
        QTest::newRow("small show with LED pixels") << "small show with pixels" << 4 << 5;
        QTest::newRow("small show, blocks start later") << "small show with pixels, blocks later" << 0 << 0;
    }

    void aPreparedFirstTickPutsOutWhatATickLayingItOutWould()
    {
        QFETCH(QString, show);
        QFETCH(int, ahead);
        QFETCH(int, entered);
        int inTheTickAhead = 0;
        int inTheTickEntered = 0;
        const QByteArray inTheTick = playFirstTicksOf(show, false, inTheTickAhead, inTheTickEntered);
        int preparedAhead = 0;
        int preparedEntered = 0;
        const QByteArray prepared = playFirstTicksOf(show, true, preparedAhead, preparedEntered);
        QVERIFY(!inTheTick.isEmpty());
        QVERIFY(inTheTick.count('\0') < inTheTick.size());
        const QString difference = engineBytesDifference(prepared, inTheTick, planHandoverTicks);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QCOMPARE(inTheTickAhead, 0);
        QCOMPARE(inTheTickEntered, entered);
        QCOMPARE(preparedAhead, ahead);
        QCOMPARE(preparedEntered, entered);
    }

    void aSmallShowsFirstTicksMatchWithLedPixelsAndRelays()
    {
        const QByteArray inTheTick = playSmallShow(false);
        const QByteArray beforeTheTick = playSmallShow(true);
        QVERIFY(!inTheTick.isEmpty());
        QVERIFY(inTheTick.count('\0') < inTheTick.size());
        const QString difference = engineBytesDifference(beforeTheTick, inTheTick, planHandoverTicks);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void theEditTakesEffectAtTheNextTick_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("universe");
        QTest::addColumn<int>("address");
        QTest::addColumn<bool>("lit");
        // The first fixture (a moving head at 1.1, its dimmer at 1.5 held
        // at full by the scene) moved to 1.300, or unpatched.
        QTest::newRow("readdress: lit at the new address") << "readdress" << 1 << 300 + 4 << true;
        QTest::newRow("readdress: dark at the old one") << "readdress" << 1 << 1 + 4 << false;
        QTest::newRow("unpatch: dark") << "unpatch" << 1 << 1 + 4 << false;
    }

    void theEditTakesEffectAtTheNextTick()
    {
        QFETCH(QString, edit);
        QFETCH(int, universe);
        QFETCH(int, address);
        QFETCH(bool, lit);
        EngineRun run;
        CTrovaPro2Project *demo = TrovaPro2DemoProject::create();
        QVERIFY(demo);
        run.attach(demo);
        engineBytes(run.project, planHandoverTicks);
        std::unique_ptr<CFixture> removed;
        planHandoverEdit(run.project, edit, removed);
        QCoreApplication::sendPostedEvents();
        engineBytes(run.project, 1);
        const quint8 level = run.project->getUniverseBuffer(universe - 1)[address - 1];
        run.close();
        QCOMPARE(level != 0, lit);
    }

    void anEditedShowPlaysTheSameAfterASaveAndReload_data()
    {
        QTest::addColumn<QString>("edit");
        for (const char *edit : {"add fixture", "readdress", "unpatch"})
            QTest::newRow(edit) << QString::fromLatin1(edit);
    }

    void anEditedShowPlaysTheSameAfterASaveAndReload()
    {
        QFETCH(QString, edit);
        const QString path =
            dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))
                         + QStringLiteral(".arc2"));
        EngineRun run;
        CTrovaPro2Project *demo = TrovaPro2DemoProject::create();
        QVERIFY(demo);
        run.attach(demo);
        std::unique_ptr<CFixture> removed;
        planHandoverEdit(run.project, edit, removed);
        QCoreApplication::sendPostedEvents();
        QVERIFY(run.project->saveProjectFile(path));
        const QByteArray edited = engineBytes(run.project, planHandoverTicks);
        run.close();

        QVERIFY(run.open(path));
        QVERIFY(waitForEffects(run.project));
        run.startAll();
        QCoreApplication::sendPostedEvents();
        const QByteArray reloaded = engineBytes(run.project, planHandoverTicks);
        run.close();
        QVERIFY(edited.count('\0') < edited.size());
        const QString difference = engineBytesDifference(reloaded, edited, planHandoverTicks);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void theEngineTicksOnWhileTheEditorPatchesAndLaysThePlanOut()
    {
        // The engine on its own thread, as the controller runs it; the
        // editor deletes and adds fixtures back between its ticks and its
        // event loop lays the plan out under the process lock.
        EngineRun run;
        CTrovaPro2Project *demo = TrovaPro2DemoProject::create();
        QVERIFY(demo);
        run.attach(demo);
        QList<CFixture *> taken;
        {
            QKvlTimer timer(&TrovaPro2::processTask, 5);
            for (int round = 0; round < 20; ++round) {
                quint64 ticks = TrovaPro2::tickCount();
                {
                    QTimerLocker lock(QStringLiteral("plan handover test edit"));
                    CFixtures *fixtures = run.project->getFixtures();
                    if (round % 2 == 0) {
                        CFixture *fixture = fixtures->at(round % fixtures->count());
                        QVERIFY(run.project->DeleteFixtures({fixture}));
                        taken.append(fixture);
                    } else {
                        QVERIFY(run.project->AddFixture(taken.takeLast()));
                    }
                }
                QCoreApplication::processEvents();
                QTRY_VERIFY(TrovaPro2::tickCount() >= ticks + 2);
            }
            timer.stop();
        }
        // Every fixture is back: a tick puts the whole patch out as a tick
        // laying the plan out again does.
        QCOMPARE(run.project->getFixtures()->count(), 12);
        const QByteArray prepared = engineBytes(run.project, 1);
        run.close();
        QVERIFY(prepared.count('\0') < prepared.size());
    }
};

QTEST_MAIN(TestEnginePlanHandover)
#include "tst_engineplanhandover.moc"
