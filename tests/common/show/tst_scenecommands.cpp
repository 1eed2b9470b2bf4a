/*
 * Runs the undoable scene commands for adding, deleting, changing and moving scenes against a live
 * show, and checks the show, the window's modified flag and view updates after push, undo and
 * redo. Every test gets a fresh show, and its commands go on one shared undo stack, which outlives
 * the test and has to be emptied afterwards. Ownership of a scene passes between show and command
 * as it enters or leaves the list, so the tests count destroyed scenes to prove that one side, and
 * not both, frees it. Table-driven tests take their rows from the function of the same name ending
 * in _data.
 */
#include "AddSceneCommand.h"
#include "CScene.h"
#include "CShowWithScene.h"
#include "ChangePositionSceneCommand.h"
#include "ChangeSceneAttributeValueCommand.h"
#include "ChangeSceneCommand.h"
#include "DeleteSceneCommand.h"
#include "QKvlApplication.h"
#include "SceneTestSupport.h"
#include "UndoTestSupport.h"

#include <QUndoStack>
#include <QWidget>
#include <QtTest>

#include <functional>

using CommandFactory = std::function<QKvlUndoCommand *(CShowWithScene *, QObject *)>;
// Test data columns are stored by meta type, so without this addColumn and QFETCH could not carry
// a CommandFactory.
Q_DECLARE_METATYPE(CommandFactory)

class TestSceneCommands : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before all tests, while init and cleanup run around each test and
    // around each data row.
    void initTestCase();
    void init();
    void cleanup();

    void addMakesNameUnique_data();
    void addMakesNameUnique();
    void addRedoUndo_data();
    void addRedoUndo();
    void addOwnership();
    void deleteText();
    void deleteRedoUndo_data();
    void deleteRedoUndo();
    void deleteOwnership();
    void addThenDeleteOwnedOnce();
    void changeSceneTexts();
    void changeSceneApplies();
    void changeSceneByPosition();
    void changePosition_data();
    void changePosition();
    void attributeValue();

    void redoUndoRedoRestoresState_data();
    void redoUndoRedoRestoresState();
    void consecutiveCommandsNeverMerge_data();
    void consecutiveCommandsNeverMerge();

private:
    // Puts a scene straight into the show, bypassing the undo stack, so it is starting state that
    // undoLast cannot take away. The returned pointer is only borrowed: the show frees the scene.
    CountedScene *addScene(const QString &name);
    QStringList sceneNames() const;
    QStringList snapshot() const;

    // Stands in for the application's main window; the tests read its modified flag to see whether
    // a command marked the show as changed.
    QWidget m_window;
    // Set by init and null between tests. It is not deleted through this pointer but by
    // CShow::destroyCurrent in cleanup.
    CShowWithScene *m_show = nullptr;
};

void TestSceneCommands::initTestCase()
{
    QKvlApplication::setMainWindow(&m_window);
}

void TestSceneCommands::init()
{
    // The tests compare destroyed with absolute totals such as 1, 2 and 3, so a count left from an
    // earlier row would break them.
    CountedScene::resetCounters();
    m_show = new CShowWithScene;
    // Cleanup destroys whichever show is current without naming it, so the new show must have
    // become the current one.
    QVERIFY(CShow::currentShow() == m_show);
    // The window is shared by all tests, and an earlier one may have left the flag set.
    m_window.setWindowModified(false);
}

void TestSceneCommands::cleanup()
{
    // The stack goes before the show: a command frees its scene depending on whether the show
    // still holds it, so the show has to exist at that point. Scenes still in the show then go
    // with it.
    clearUndoStack();
    CShow::destroyCurrent();
    m_show = nullptr;
    // Every scene went exactly once, whoever held it at the end.
    QCOMPARE(CountedScene::alive, 0);
}

CountedScene *TestSceneCommands::addScene(const QString &name)
{
    auto *scene = new CountedScene(name);
    // Position -1 appends, so scenes stand in the order in which a test adds them.
    m_show->InsertScene(scene, -1);
    return scene;
}

QStringList TestSceneCommands::sceneNames() const
{
    QStringList names;
    for (int i = 0; i < m_show->GetNumberofScene(); ++i)
        names.append(m_show->GetScene(i)->getName());
    return names;
}

// Gives one string per scene in list order, so a single comparison covers count, order and the
// listed values. It does not see object identity: a different scene with equal values would pass,
// which is why deleteRedoUndo compares pointers as well.
QStringList TestSceneCommands::snapshot() const
{
    QStringList state;
    for (int i = 0; i < m_show->GetNumberofScene(); ++i) {
        const CScene *s = m_show->GetScene(i);
        state.append(QStringLiteral("%1|%2|%3|%4|%5|%6")
                         .arg(s->getName())
                         .arg(s->isEnabled())
                         .arg(s->getColor().name())
                         .arg(s->getFadeIn().totalMsecs())
                         .arg(s->getFadeOut().totalMsecs())
                         .arg(s->getAttributeValue()));
    }
    return state;
}

void TestSceneCommands::addMakesNameUnique_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("free name") << QStringList{"Other"} << "Scene" << "Scene";
    QTest::newRow("empty show") << QStringList{} << "Scene" << "Scene";
    QTest::newRow("taken once") << QStringList{"Scene"} << "Scene" << "Scene (2)";
    QTest::newRow("taken twice") << QStringList{"Scene", "Scene (2)"} << "Scene" << "Scene (3)";
    // The search starts at 2 and takes the first free number: "Scene" is taken, "Scene (2)" is
    // free, so the existing "Scene (3)" does not matter.
    QTest::newRow("gap is reused") << QStringList{"Scene", "Scene (3)"} << "Scene" << "Scene (2)";
    QTest::newRow("case counts") << QStringList{"scene"} << "Scene" << "Scene";
    // A counter already in the name is not parsed but treated as part of it. "Scene (2)" and
    // "Scene (2) (2)" are taken, so the next candidate is "Scene (2) (3)", not "Scene (3)".
    QTest::newRow("counter on the own name") << QStringList{"Scene (2)", "Scene (2) (2)"} << "Scene (2)"
                                             << "Scene (2) (3)";
}

void TestSceneCommands::addMakesNameUnique()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, name);
    QFETCH(QString, expected);

    for (const QString &n : existing)
        addScene(n);
    // A disabled scene holds its name as well.
    if (!existing.isEmpty())
        m_show->GetScene(0)->setEnabled(false);

    auto *scene = new CountedScene(name);
    auto *command = new AddSceneCommand(scene, -1);
    // Renamed before anything is pushed.
    QCOMPARE(scene->getName(), expected);
    // The text must carry the final name, so it has to be set after the renaming.
    QCOMPARE(command->text(), QStringLiteral("Add ") + expected);
    pushUndoCommand(command);
    QCOMPARE(sceneNames().last(), expected);
    // Undo keeps the new name.
    undoLast();
    // Reading the scene is still valid here, because the undone command stays on the stack and
    // keeps it alive.
    QCOMPARE(scene->getName(), expected);
}

void TestSceneCommands::addRedoUndo_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("append") << -1 << QStringList{"A", "B", "New"};
    QTest::newRow("front") << 0 << QStringList{"New", "A", "B"};
    QTest::newRow("middle") << 1 << QStringList{"A", "New", "B"};
}

void TestSceneCommands::addRedoUndo()
{
    QFETCH(int, position);
    QFETCH(QStringList, after);

    addScene(QStringLiteral("A"));
    addScene(QStringLiteral("B"));
    CountingView view;
    auto *scene = new CountedScene(QStringLiteral("New"));
    pushUndoCommand(new AddSceneCommand(scene, position, nullptr, &view));
    QCOMPARE(sceneNames(), after);
    QVERIFY(scene->getShow() == m_show);
    QVERIFY(m_window.isWindowModified());
    // Pushing runs the first redo, which counts as one update; the undo below makes it two and the
    // redo three.
    QCOMPARE(view.updates, 1);

    // Cleared by hand, otherwise the flag set by the push would hide what the undo does to it.
    m_window.setWindowModified(false);
    undoLast();
    QCOMPARE(sceneNames(), (QStringList{"A", "B"}));
    QVERIFY(scene->getShow() == nullptr);
    // Taking back an addition leaves nothing unsaved.
    QVERIFY(!m_window.isWindowModified());
    QCOMPARE(view.updates, 2);

    redoLast();
    QCOMPARE(sceneNames(), after);
    QVERIFY(m_window.isWindowModified());
    QCOMPARE(view.updates, 3);
    QCOMPARE(view.unlocked, 0);
}

// The expected totals run on through the whole test: 1 after the unpushed command, still 1 for the
// kept scene, then 2 and 3 for the undone ones.
void TestSceneCommands::addOwnership()
{
    // Never pushed: the command's to delete.
    delete new AddSceneCommand(new CountedScene(QStringLiteral("Lost")), -1);
    QCOMPARE(CountedScene::destroyed, 1);

    // Added, then the stack goes: the show keeps the scene.
    auto *kept = new CountedScene(QStringLiteral("Kept"));
    pushUndoCommand(new AddSceneCommand(kept, -1));
    clearUndoStack();
    QCOMPARE(CountedScene::destroyed, 1);
    QVERIFY(m_show->containsScene(kept));

    // Undone, then the stack goes: the command deletes it.
    auto *undone = new CountedScene(QStringLiteral("Undone"));
    pushUndoCommand(new AddSceneCommand(undone, -1));
    undoLast();
    clearUndoStack();
    QCOMPARE(CountedScene::destroyed, 2);

    // Undone, then discarded by a new push.
    pushUndoCommand(new AddSceneCommand(new CountedScene(QStringLiteral("Discarded")), -1));
    undoLast();
    // QUndoStack deletes undone commands when a new one is pushed, so the discarded scene dies
    // here without the stack being cleared.
    pushUndoCommand(new ChangeSceneAttributeValueCommand(kept, 3));
    QCOMPARE(CountedScene::destroyed, 3);
    QCOMPARE(sceneNames(), QStringList{"Kept"});
}

void TestSceneCommands::deleteText()
{
    CountedScene *scene = addScene(QStringLiteral("Intro"));
    // Never pushed or redone, so the scene stays in the show and is freed with it in cleanup.
    DeleteSceneCommand command(scene, 0);
    QCOMPARE(command.text(), QStringLiteral("DeleteIntro"));
}

void TestSceneCommands::deleteRedoUndo_data()
{
    // The shared helper has to supply an int column named "index" with positions valid for three
    // scenes, since that is what the test fetches.
    addFirstMiddleLastRows();
}

void TestSceneCommands::deleteRedoUndo()
{
    QFETCH(int, index);

    addScene(QStringLiteral("A"));
    addScene(QStringLiteral("B"));
    addScene(QStringLiteral("C"));
    const QStringList before = sceneNames();
    CScene *scene = m_show->GetScene(index);
    CountingView view;
    pushUndoCommand(new DeleteSceneCommand(scene, index, nullptr, &view));
    // The expected list is derived from the row: index 1 turns A, B, C into A, C.
    QStringList after = before;
    after.removeAt(index);
    QCOMPARE(sceneNames(), after);
    QVERIFY(scene->getShow() == nullptr);
    QVERIFY(m_window.isWindowModified());

    m_window.setWindowModified(false);
    undoLast();
    QCOMPARE(sceneNames(), before);
    // Undo has to put back the very same object, not an equal copy, since other commands may still
    // point to it.
    QVERIFY(m_show->GetScene(index) == scene);
    QVERIFY(scene->getShow() == m_show);
    // Unlike undoing an addition, undoing a deletion marks the window as modified.
    QVERIFY(m_window.isWindowModified());

    redoLast();
    QCOMPARE(sceneNames(), after);
    QCOMPARE(view.updates, 3);
    QCOMPARE(view.unlocked, 0);
}

void TestSceneCommands::deleteOwnership()
{
    CountedScene *gone = addScene(QStringLiteral("Gone"));
    CountedScene *back = addScene(QStringLiteral("Back"));

    pushUndoCommand(new DeleteSceneCommand(gone, 0));
    clearUndoStack();
    // Out of the show when the command went: the command deleted it.
    QCOMPARE(CountedScene::destroyed, 1);

    // Index 0 again, because "Back" moved up when "Gone" left the list.
    pushUndoCommand(new DeleteSceneCommand(back, 0));
    undoLast();
    clearUndoStack();
    // Back in the show: not the command's.
    QCOMPARE(CountedScene::destroyed, 1);
    QVERIFY(m_show->containsScene(back));

    // A scene that is not in the show is never the command's.
    CountedScene stranger;
    {
        DeleteSceneCommand command(&stranger, 0);
        // Called directly, so the command is tested without the undo stack owning it.
        command.redo();
        QVERIFY(!command.ownsScene());
    }
    QCOMPARE(CountedScene::destroyed, 1);
}

void TestSceneCommands::addThenDeleteOwnedOnce()
{
    // Added and then deleted: only one of the two commands may free it.
    auto *scene = new CountedScene(QStringLiteral("Twice"));
    pushUndoCommand(new AddSceneCommand(scene, -1));
    // The show was empty before the addition, so the appended scene stands at index 0. The same
    // holds for the two cases below, as each earlier scene has left the show.
    pushUndoCommand(new DeleteSceneCommand(scene, 0));
    clearUndoStack();
    QCOMPARE(CountedScene::destroyed, 1);

    // Both undone: the addition holds it.
    scene = new CountedScene(QStringLiteral("Twice"));
    pushUndoCommand(new AddSceneCommand(scene, -1));
    pushUndoCommand(new DeleteSceneCommand(scene, 0));
    // Undo runs backwards: the first call returns the scene to the show, the second takes it out
    // again.
    undoLast();
    undoLast();
    QVERIFY(!m_show->containsScene(scene));
    clearUndoStack();
    QCOMPARE(CountedScene::destroyed, 2);

    // Only the deletion undone: the show holds it.
    scene = new CountedScene(QStringLiteral("Twice"));
    pushUndoCommand(new AddSceneCommand(scene, -1));
    pushUndoCommand(new DeleteSceneCommand(scene, 0));
    undoLast();
    clearUndoStack();
    // The total stays at 2 because this scene is still in the show; cleanup accounts for it.
    QCOMPARE(CountedScene::destroyed, 2);
    QVERIFY(m_show->containsScene(scene));
}

void TestSceneCommands::changeSceneTexts()
{
    CountedScene *a = addScene(QStringLiteral("Intro"));
    CountedScene *b = addScene(QStringLiteral("Outro"));
    const CScene::Params p;

    // The same parameter record gives "Intro" here and "Outro" below, so the name in the text
    // comes from the scene and not from the new values. These commands are temporaries and are
    // never redone.
    QCOMPARE(ChangeSceneCommand(QList<CScene *>{a}, {p}).text(), QStringLiteral("Change parameters of Intro"));
    QCOMPARE(ChangeSceneCommand(QList<CScene *>{a, b}, {p, p}).text(),
             QStringLiteral("Change parameters of multiple scenes"));
    QCOMPARE(ChangeSceneCommand(1, p).text(), QStringLiteral("Change parameters of Outro"));
    QCOMPARE(ChangeSceneAttributeValueCommand(a, 1).text(), QStringLiteral("Change parameters of Intro"));
    QCOMPARE(ChangeSceneAttributeValueCommand(QList<CScene *>{a, b}, 1).text(),
             QStringLiteral("Change parameters of multiple scenes"));
    // The text names the scene at the source position, 1, not the one at the target.
    QCOMPARE(ChangePositionSceneCommand(1, 0).text(), QStringLiteral("Move Outro"));
}

void TestSceneCommands::changeSceneApplies()
{
    CountedScene *a = addScene(QStringLiteral("A"));
    CountedScene *b = addScene(QStringLiteral("B"));
    a->setColor(Qt::red);
    b->setFadeIn(KVLTime(5));
    // Taken after the colour and fade were set, so undo has to restore these values and not mere
    // defaults.
    const CScene::Params oldA = a->getParams();
    const CScene::Params oldB = b->getParams();

    CScene::Params newA;
    newA.name = QStringLiteral("A2");
    newA.enabled = false;
    newA.color = Qt::green;
    newA.fadeIn = KVLTime(0, 1, 0);
    newA.fadeOut = KVLTime(0, 2, 0);
    CScene::Params newB = oldB;
    newB.fadeOut = KVLTime(40);

    CountingView view;
    pushUndoCommand(new ChangeSceneCommand({a, b}, {newA, newB}, nullptr, &view));
    QVERIFY(a->getParams() == newA);
    QVERIFY(b->getParams() == newB);
    undoLast();
    QVERIFY(a->getParams() == oldA);
    QVERIFY(b->getParams() == oldB);
    // One update for the push and one for the undo, although each step touches two scenes.
    QCOMPARE(view.updates, 2);

    // Records missing for some scenes leave those scenes alone.
    pushUndoCommand(new ChangeSceneCommand({a, b}, {newA}));
    QVERIFY(a->getParams() == newA);
    QVERIFY(b->getParams() == oldB);
}

void TestSceneCommands::changeSceneByPosition()
{
    addScene(QStringLiteral("A"));
    CountedScene *b = addScene(QStringLiteral("B"));
    CScene::Params params = b->getParams();
    params.name = QStringLiteral("Renamed");
    pushUndoCommand(new ChangeSceneCommand(1, params));
    QCOMPARE(b->getName(), QStringLiteral("Renamed"));
    undoLast();
    QCOMPARE(b->getName(), QStringLiteral("B"));

    // A position outside the list changes nothing and does not fail.
    pushUndoCommand(new ChangeSceneCommand(7, params));
    QCOMPARE(sceneNames(), (QStringList{"A", "B"}));
}

void TestSceneCommands::changePosition_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("after");

    // The target counts in the list after the scene has been taken out: without A it is B, C, and
    // inserting at 2 puts A last.
    QTest::newRow("0 to 2") << 0 << 2 << QStringList{"B", "C", "A"};
    QTest::newRow("2 to 0") << 2 << 0 << QStringList{"C", "A", "B"};
    QTest::newRow("1 to 1") << 1 << 1 << QStringList{"A", "B", "C"};
    QTest::newRow("from outside") << 5 << 0 << QStringList{"A", "B", "C"};
    // A target past the end appends, and so does a negative one: in the next row B leaves A, C and
    // lands behind C.
    QTest::newRow("to outside") << 0 << 9 << QStringList{"B", "C", "A"};
    QTest::newRow("to negative") << 1 << -1 << QStringList{"A", "C", "B"};
}

void TestSceneCommands::changePosition()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, after);

    addScene(QStringLiteral("A"));
    addScene(QStringLiteral("B"));
    addScene(QStringLiteral("C"));
    const QStringList before = sceneNames();
    CountingView view;
    pushUndoCommand(new ChangePositionSceneCommand(from, to, nullptr, &view));
    QCOMPARE(sceneNames(), after);
    // Undo must return to the real starting order even where the target was out of range, as with
    // 9 or -1.
    undoLast();
    QCOMPARE(sceneNames(), before);
    redoLast();
    QCOMPARE(sceneNames(), after);
    // Three updates are expected for every row, including those where nothing moves.
    QCOMPARE(view.updates, 3);
}

void TestSceneCommands::attributeValue()
{
    CountedScene *a = addScene(QStringLiteral("A"));
    CountedScene *b = addScene(QStringLiteral("B"));
    CountedScene *c = addScene(QStringLiteral("C"));
    // Three different starting values show that undo restores each scene's own value rather than
    // one common value.
    a->setAttributeValue(1);
    b->setAttributeValue(-2);
    c->setAttributeValue(3);

    pushUndoCommand(new ChangeSceneAttributeValueCommand({a, b, c}, 9));
    QCOMPARE(a->getAttributeValue(), 9);
    QCOMPARE(b->getAttributeValue(), 9);
    QCOMPARE(c->getAttributeValue(), 9);
    undoLast();
    QCOMPARE(a->getAttributeValue(), 1);
    QCOMPARE(b->getAttributeValue(), -2);
    QCOMPARE(c->getAttributeValue(), 3);

    // The largest 32-bit signed value must be stored unchanged. This form takes a single scene, so
    // the others keep their values.
    pushUndoCommand(new ChangeSceneAttributeValueCommand(b, 0x7fffffff));
    QCOMPARE(b->getAttributeValue(), 0x7fffffff);
    QCOMPARE(a->getAttributeValue(), 1);
}

// Qt Test calls this before init, when m_show is still null, so a row cannot build its command
// yet. It stores a factory instead, which the test calls once the show and its scenes exist.
void TestSceneCommands::redoUndoRedoRestoresState_data()
{
    QTest::addColumn<CommandFactory>("factory");

    // Both tests that use this row already have a scene "B", so the new one becomes "B (2)", and a
    // second call gives "B (3)".
    QTest::newRow("add") << CommandFactory([](CShowWithScene *, QObject *view) -> QKvlUndoCommand * {
        return new AddSceneCommand(new CountedScene(QStringLiteral("B")), 1, nullptr, view);
    });
    // The scene is looked up when the factory runs, so a second call deletes whatever has moved to
    // index 1: with A, B, C, D first B, then C.
    QTest::newRow("delete") << CommandFactory([](CShowWithScene *show, QObject *view) -> QKvlUndoCommand * {
        return new DeleteSceneCommand(show->GetScene(1), 1, nullptr, view);
    });
    QTest::newRow("change") << CommandFactory([](CShowWithScene *show, QObject *view) -> QKvlUndoCommand * {
        CScene::Params p;
        p.name = QStringLiteral("Z");
        p.enabled = false;
        p.color = Qt::cyan;
        p.fadeIn = KVLTime(12);
        p.fadeOut = KVLTime(13);
        return new ChangeSceneCommand({show->GetScene(0), show->GetScene(2)}, {p, p}, nullptr, view);
    });
    // Each call moves the current first scene to index 2, so a second call moves a different
    // scene.
    QTest::newRow("move") << CommandFactory([](CShowWithScene *, QObject *view) -> QKvlUndoCommand * {
        return new ChangePositionSceneCommand(0, 2, nullptr, view);
    });
    QTest::newRow("attribute") << CommandFactory([](CShowWithScene *show, QObject *view) -> QKvlUndoCommand * {
        return new ChangeSceneAttributeValueCommand({show->GetScene(1), show->GetScene(2)}, 42, nullptr, view);
    });
}

void TestSceneCommands::redoUndoRedoRestoresState()
{
    QFETCH(CommandFactory, factory);

    // Each scene gets a different kind of non-default value, so the snapshot reveals a command
    // that loses or mixes up any of them.
    addScene(QStringLiteral("A"))->setAttributeValue(1);
    addScene(QStringLiteral("B"))->setColor(Qt::yellow);
    addScene(QStringLiteral("C"))->setFadeOut(KVLTime(3));

    CountingView view;
    // The state is passed as a callback so that the helper can read it afresh whenever it needs to
    // compare.
    checkRedoUndoRedo(factory(m_show, &view), [this] { return snapshot(); });
    // A failed check inside the helper only returns from the helper, so the test has to stop
    // itself here.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(view.updates, 4);
    QCOMPARE(view.unlocked, 0);
}

void TestSceneCommands::consecutiveCommandsNeverMerge_data()
{
    // Uses the same table, so a command added there is covered by both tests.
    redoUndoRedoRestoresState_data();
}

void TestSceneCommands::consecutiveCommandsNeverMerge()
{
    QFETCH(CommandFactory, factory);

    addScene(QStringLiteral("A"));
    addScene(QStringLiteral("B"));
    addScene(QStringLiteral("C"));
    addScene(QStringLiteral("D"));
    QUndoStack *stack = undoStack();
    // The count is compared relative to this start, so the check does not depend on an empty
    // stack.
    const int steps = stack->count();
    QKvlUndoCommand *first = factory(m_show, nullptr);
    pushUndoCommand(first);
    // Taken between the two pushes, as this is the state that a single undo must bring back.
    const QStringList afterFirst = snapshot();
    QKvlUndoCommand *second = factory(m_show, nullptr);
    pushUndoCommand(second);
    // Same class; the ids agree whenever the texts do, yet no merge happens.
    if (first->text() == second->text())
        QCOMPARE(first->id(), second->id());
    // A merge would leave only one more command than at the start, not two.
    QCOMPARE(stack->count(), steps + 2);
    undoLast();
    // Had the commands merged, this one undo would also have taken back the first.
    QCOMPARE(snapshot(), afterFirst);
}

// Creates the application object before the test object, which the QWidget member requires.
QTEST_MAIN(TestSceneCommands)
#include "moc_UndoTestSupport.cpp"
#include "tst_scenecommands.moc"
