// Fixtures, beams and DALI gear leaving the project while the demo's scene
// plays, through every command that takes them out (the undo of each add
// command, the delete commands): once the command has run, nothing the
// engine tick reads names them any more (live records, scene records, the
// output plan), so that the undo stack may free them at once; the engine
// then plays on and puts out what it would have without them.

#include "ShowReloadTestSupport.h"

#include "AddDaliFixtureCommand.h"
#include "AddDmxFixtureCommand.h"
#include "AddFixtureCommand.h"
#include "AddRDMFixtureCommand.h"
#include "AddTP2FixtureCommand.h"
#include "CDaliFixture.h"
#include "CDmxAddr.h"
#include "CFixture.h"
#include "CFixtureAddr.h"
#include "CFixtures.h"
#include "CTrovaPro2Project.h"
#include "DeleteDaliFixtureCommand.h"
#include "DeleteTP2FixtureCommand.h"
#include "KvlUndoStack.h"
#include "QTimerLocker.h"
#include "TrovaPro2DemoProject.h"

#include <QCoreApplication>
#include <QUndoStack>
#include <QtTest>

using namespace showreloadtest;

namespace {

constexpr int removalTicksBefore = 3;
constexpr int removalTicksWith = 5;
constexpr int removalTicksAfter = 30;

// The demo with its DALI part, on the engine, effects computed.
CTrovaPro2Project *removalDemo(EngineRun &run)
{
    CTrovaPro2Project *demo = TrovaPro2DemoProject::create();
    if (!demo || !TrovaPro2DemoProject::addDali(demo) || !waitForEffects(demo))
        return nullptr;
    run.attach(demo);
    return demo;
}

// The command of a row; for a delete, the fixtures it takes out.
QKvlUndoCommand *removalCommand(const QString &kind, CTrovaPro2Project *project, QList<CFixture *> &removed)
{
    CFixtures *patch = project->getFixtures();
    CFXLFixture *profile = patch->at(0)->getFXLFixture();
    if (kind == QLatin1String("fixture add"))
        return new AddDmxFixtureCommand(profile, CFixtureAddr(200, 1, 512, CFixtureAddr::Dmx), 20, 2);
    if (kind == QLatin1String("duplicate"))
        return new AddTP2FixtureCommand({patch->at(0), patch->at(1)}, CFixtureAddr(), 30, 1);
    if (kind == QLatin1String("RDM import")) {
        auto *command = new AddRDMFixtureCommand;
        if (!command->addFixture(profile, CDmxAddr(101, 1), project->getArea(0))
            || !command->addFixture(profile, CDmxAddr(109, 1), project->getArea(0))) {
            delete command;
            return nullptr;
        }
        return command;
    }
    if (kind == QLatin1String("DALI gear add"))
        return new AddDaliFixtureCommand(project, {project->getDaliFixtures().at(0)}, 10);
    if (kind == QLatin1String("fixture delete")) {
        removed = {patch->at(0), patch->at(1)};
        return new DeleteTP2FixtureCommand(project, removed);
    }
    if (kind == QLatin1String("DALI gear delete")) {
        CDaliFixture *gear = project->getDaliFixtures().at(2);
        removed = {gear};
        return new DeleteDaliFixtureCommand(project, {gear});
    }
    return nullptr;
}

// What an add command put into the project.
QList<CFixture *> removalAdded(QKvlUndoCommand *command)
{
    if (auto *fixtures = dynamic_cast<AddFixtureCommand *>(command))
        return fixtures->getFixtures();
    QList<CFixture *> gear;
    if (auto *dali = dynamic_cast<AddDaliFixtureCommand *>(command)) {
        for (CDaliFixture *fixture : dali->getFixtures())
            gear << fixture;
    }
    return gear;
}

} // namespace

class TestRemovalWhilePlaying : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { builder(); }
    void init() { clearUndoStack(); }
    void cleanup() { clearUndoStack(); }

    void theEngineLetsGoBeforeTheyAreFreed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("undone"); // the add command is undone
        QTest::addColumn<bool>("held");   // the engine holds what was added (gear without an address: no)
        QTest::newRow("fixture add undone") << QStringLiteral("fixture add") << true << true;
        QTest::newRow("duplicate undone") << QStringLiteral("duplicate") << true << true;
        QTest::newRow("RDM import undone") << QStringLiteral("RDM import") << true << true;
        QTest::newRow("DALI gear add undone") << QStringLiteral("DALI gear add") << true << false;
        QTest::newRow("fixture delete") << QStringLiteral("fixture delete") << false << true;
        QTest::newRow("DALI gear delete") << QStringLiteral("DALI gear delete") << false << false;
    }
    void theEngineLetsGoBeforeTheyAreFreed()
    {
        QFETCH(QString, kind);
        QFETCH(bool, undone);
        QFETCH(bool, held);

        // What the engine puts out without the command, for comparison.
        QByteArray expected;
        {
            EngineRun run;
            QVERIFY(removalDemo(run));
            engineBytes(run.project, removalTicksBefore + removalTicksWith);
            expected = engineBytes(run.project, removalTicksAfter);
            run.close();
        }

        EngineRun run;
        CTrovaPro2Project *project = removalDemo(run);
        QVERIFY(project);
        engineBytes(project, removalTicksBefore);
        QList<CFixture *> removed;
        QKvlUndoCommand *command = removalCommand(kind, project, removed);
        QVERIFY(command);
        for (CFixture *fixture : qAsConst(removed))
            QVERIFY2(project->engineHolds(fixture) == held, qPrintable(kind));
        pushUndoCommand(command);
        // The scene plays with the fixtures added (their records made).
        engineBytes(project, removalTicksWith);
        if (undone) {
            removed = removalAdded(command);
            for (CFixture *fixture : qAsConst(removed))
                QVERIFY2(project->engineHolds(fixture) == held, qPrintable(kind));
            undoStack()->undo();
        }
        QVERIFY(!removed.isEmpty());
        // Straight after the command, with no tick and no editor loop in
        // between: nothing the engine reads names them.
        for (CFixture *fixture : qAsConst(removed))
            QVERIFY2(!project->engineHolds(fixture), qPrintable(kind));
        // The stack lets go of the command: the fixtures are freed.
        clearUndoStack();
        QCoreApplication::sendPostedEvents();
        const QByteArray bytes = engineBytes(project, removalTicksAfter);
        // Undone, the show is the demo again, and plays as the demo does.
        if (undone)
            QVERIFY2(bytes == expected, qPrintable(engineBytesDifference(bytes, expected, removalTicksAfter)));
        run.close();
    }
};

QTEST_MAIN(TestRemovalWhilePlaying)
#include "tst_removalwhileplaying.moc"
