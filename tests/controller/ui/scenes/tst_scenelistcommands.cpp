/*
 * Checks the undoable commands that add, move and delete scenes in a zone's list, together with
 * the name helper that additions rely on. A test stages a fresh zone in an open demo project,
 * pushes a command on the shared undo stack, then compares the zone's names as one space-separated
 * string before and after undo. The project's own scene count, its copied scenes and the number of
 * living CountedScenario objects are read as well, since a command can get the zone right and
 * still leave those wrong.
 */
#include "ScenesTestSupport.h"

#include "AddTLSceneCommand.h"
#include "DeleteTLSceneCommand.h"
#include "MoveSceneCommand.h"
#include "SceneZoneNames.h"

#include <QUndoStack>
#include <QtTest>

using scenestest::CountedScenario;

class tst_scenelistcommands : public QObject
{
    Q_OBJECT

    scenestest::Demo demo;
    // Not reset by cleanup(), so a test has to assign it, through stage() or directly, before
    // reading it.
    CArea *zone = nullptr;

    // A zone of its own holding scenes of these names.
    QList<CSceneArchi *> stage(const QString &names)
    {
        // Names are split at spaces, so a staged name can't contain one; uniqueName() fills its
        // zone itself for that reason.
        zone = scenestest::newZone(QStringLiteral("Test zone"));
        return scenestest::addZoneScenes(zone, names.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    }

private slots:
    // Qt Test runs this before every test function and every data row, so no row sees scenes left
    // by another.
    void init()
    {
        scenestest::setUpEnvironment(false);
        QVERIFY(demo.open());
    }
    void cleanup() { demo.close(); }

    void uniqueName_data()
    {
        QTest::addColumn<QString>("zoneScenes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free") << "" << "New Scene" << "New Scene";
        QTest::newRow("third") << "New|New(2)" << "New" << "New(3)";
        QTest::newRow("spaced name") << "New Scene|New Scene(2)" << "New Scene" << "New Scene(3)";
        // The number is counted on from the base name: Intro and Intro(2) are taken, which gives
        // Intro(3) and not Intro(2)(2).
        QTest::newRow("copy of numbered") << "Intro|Intro(2)" << "Intro(2)" << "Intro(3)";
        QTest::newRow("numbered, gap") << "Intro" << "Intro(2)" << "Intro(2)";
        // Only the parenthesis goes; the space before it stays, so the expected text ends in a
        // blank.
        QTest::newRow("word dropped, space kept") << "" << "Show (live)" << "Show ";
        QTest::newRow("number dropped") << "" << "Show(7)" << "Show";
        QTest::newRow("case counts") << "intro" << "Intro" << "Intro";
        QTest::newRow("empty") << "A" << "" << "";
        // Without an opening parenthesis there is no suffix to strip, so the whole text serves as
        // the base.
        QTest::newRow("lone parenthesis") << "A)" << "A)" << "A)(2)";
    }
    void uniqueName()
    {
        QFETCH(QString, zoneScenes);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        zone = scenestest::newZone(QStringLiteral("Names"));
        // Skipping empty parts turns "" into a zone without scenes instead of one scene with an
        // empty name.
        scenestest::addZoneScenes(zone, zoneScenes.split(QLatin1Char('|'), Qt::SkipEmptyParts));
        QCOMPARE(SceneZoneNames::uniqueName(text, zone), expected);
    }

    // An added scene gets the unique name, and undo takes it out again.
    void addNamesAndUndoes()
    {
        stage(QStringLiteral("A B"));
        const int showCount = demo.project->GetNumberofScene();
        auto *scene = new CountedScenario(demo.project, zone, QStringLiteral("A"));
        // Index 1 puts the scene between A and B; its requested name is taken, so it arrives as
        // A(2).
        pushUndoCommand(new AddTLSceneCommand(scene, 1));
        QCOMPARE(scenestest::zoneNames(zone), QStringLiteral("A A(2) B"));
        QCOMPARE(undoStack()->undoText(), QStringLiteral("Add A(2)"));
        QCOMPARE(demo.project->GetNumberofScene(), showCount + 1);
        undoLast();
        QCOMPARE(scenestest::zoneNames(zone), QStringLiteral("A B"));
        QCOMPARE(demo.project->GetNumberofScene(), showCount);
        // The undone command still holds the scene, so the pointer stays valid and redo can insert
        // the same object.
        QVERIFY(!demo.project->containsScene(scene));
        redoLast();
        QCOMPARE(scenestest::zoneNames(zone), QStringLiteral("A A(2) B"));
        QVERIFY(demo.project->containsScene(scene));
    }

    void move_data()
    {
        QTest::addColumn<QString>("names");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("expected");
        // The target is a row of the list before the move: 4 means in front of E, wherever the
        // removal of A and B shifts it.
        QTest::newRow("two down") << "A B C D E" << QList<int>{0, 1} << 4 << "C D A B E";
        QTest::newRow("two up") << "A B C D E" << QList<int>{3, 4} << 1 << "A D E B C";
        QTest::newRow("to the top") << "A B C D" << QList<int>{1, 3} << 0 << "B D A C";
        QTest::newRow("onto itself") << "A B C D" << QList<int>{2} << 2 << "A B C D";
        // A target equal to the row count has no scene to stand before and means the end.
        QTest::newRow("past the end") << "A B C" << QList<int>{0} << 3 << "B C A";
        QTest::newRow("no rows") << "A B C" << QList<int>{} << 1 << "A B C";
        // Row 7 doesn't exist among three scenes and is ignored.
        QTest::newRow("row outside") << "A B C" << QList<int>{7} << 0 << "A B C";
    }
    // The zone takes the new order; undo gives back the old one exactly.
    void move()
    {
        QFETCH(QString, names);
        QFETCH(QList<int>, rows);
        QFETCH(int, target);
        QFETCH(QString, expected);
        const QList<CSceneArchi *> scenes = stage(names);
        pushUndoCommand(new MoveSceneCommand(scenes, rows, target));
        QCOMPARE(scenestest::zoneNames(zone), expected);
        // The zone's scenes close the show's list in the new order.
        const int count = demo.project->GetNumberofScene();
        QCOMPARE(demo.project->GetScene(count - 1)->getName(), expected.split(QLatin1Char(' ')).last());
        // The one extra is the scene the demo project brings along.
        QCOMPARE(count, scenes.size() + 1);
        undoLast();
        QCOMPARE(scenestest::zoneNames(zone), names);
    }

    // Scenes of the zone go; undo brings each back to its index in the zone
    // and in the show; the copied scenes are forgotten both ways.
    void deleteAndUndo()
    {
        const QList<CSceneArchi *> scenes = stage(QStringLiteral("A B C D"));
        // A scene of another zone in the list is left where it is.
        QList<CSceneArchi *> doomed{scenes.at(1), scenes.at(3), demo.scene};
        // A is copied but not deleted, which shows that the whole clipboard is emptied, not just
        // the deleted scenes.
        demo.project->setSceneClipboard({scenes.at(0)});
        pushUndoCommand(new DeleteTLSceneCommand(doomed));
        QCOMPARE(scenestest::zoneNames(zone), QStringLiteral("A C"));
        QVERIFY(demo.project->containsScene(demo.scene));
        QVERIFY(!demo.project->containsScene(scenes.at(1)));
        QVERIFY(demo.project->getSceneClipboard().isEmpty());
        QCOMPARE(undoStack()->undoText(), QStringLiteral("Delete scenes"));
        // Filled again so that the check after the undo tests the undo's own clearing.
        demo.project->setSceneClipboard({scenes.at(0)});
        undoLast();
        QCOMPARE(scenestest::zoneNames(zone), QStringLiteral("A B C D"));
        QVERIFY(demo.project->containsScene(scenes.at(1)));
        QVERIFY(demo.project->containsScene(scenes.at(3)));
        QVERIFY(demo.project->getSceneClipboard().isEmpty());
        // The four staged scenes are the whole count: deletion and undo moved the same objects
        // without destroying or duplicating them.
        QCOMPARE(CountedScenario::alive, 4);
    }

    // Who deletes a scene when the redo history is cut off: an undone
    // addition takes its scene with it, an undone deletion leaves the show's.
    void ownership_data()
    {
        QTest::addColumn<bool>("addition");
        QTest::addColumn<int>("aliveAfter");
        // A, B and the added C make three; dropping the command deletes C and leaves two. In the
        // other row B is back in the show, so dropping its command must not delete it.
        QTest::newRow("undone addition") << true << 2;
        QTest::newRow("undone deletion") << false << 2;
    }
    void ownership()
    {
        QFETCH(bool, addition);
        QFETCH(int, aliveAfter);
        const QList<CSceneArchi *> scenes = stage(QStringLiteral("A B"));
        if (addition)
            pushUndoCommand(new AddTLSceneCommand(new CountedScenario(demo.project, zone, QStringLiteral("C")), 9));
        else
            pushUndoCommand(new DeleteTLSceneCommand({scenes.at(1)}));
        // The undo must come first: only an undone command lies in the redo history that the next
        // push cuts off.
        undoLast();
        // A new push drops the undone command.
        pushUndoCommand(new MoveSceneCommand(scenes, {0}, 2));
        QCOMPARE(CountedScenario::alive, aliveAfter);
        QCOMPARE(scenestest::zoneNames(zone), QStringLiteral("B A"));
    }

    // An empty deletion changes nothing but the copied scenes.
    void emptyDeletion()
    {
        stage(QStringLiteral("A B"));
        demo.project->setSceneClipboard({demo.scene});
        pushUndoCommand(new DeleteTLSceneCommand({}));
        QCOMPARE(scenestest::zoneNames(zone), QStringLiteral("A B"));
        QVERIFY(demo.project->getSceneClipboard().isEmpty());
        undoLast();
        QCOMPARE(scenestest::zoneNames(zone), QStringLiteral("A B"));
    }
};

// The moc include has to follow the class, because its Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(tst_scenelistcommands)
#include "tst_scenelistcommands.moc"
