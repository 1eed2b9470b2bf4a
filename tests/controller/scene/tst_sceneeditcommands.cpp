/*
 * Runs the undo commands that edit a scene's cues, beam groups, parameters and duration, and
 * checks the state after redo, undo and a second redo. Most tests build a fresh stage on the
 * stack, run a command on it by hand and compare either single values or the saved XML taken
 * before and after. Live-object counters in the test cue, block and group types show who owns an
 * object once a command is gone. For that reason the add and remove tests put the command in an
 * inner scope that ends before the stage does, and the counters must be back at zero after each
 * test.
 */
#include "SceneCommandTestSupport.h"

#include "AddCueCommand.h"
#include "AddTLBeamGroupCommand.h"
#include "CBlockRack.h"
#include "CDmxFixture.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CSceneParams.h"
#include "CTLSequence.h"
#include "ChangeSceneDurationCommand.h"
#include "EditCueCommand.h"
#include "EditTLBeamGroupCommand.h"
#include "EditTLSceneCommand.h"
#include "KvlUndoStack.h"
#include "RemoveCueCommand.h"
#include "RemoveTLBeamGroupCommand.h"

#include <QStandardPaths>
#include <QtTest>

namespace {

// Counts its live instances, so that a test can tell whether a command deleted a group or left it
// to the show. The count rises in this constructor only and falls in the destructor.
class SceneEditCommandsGroup : public CFixtureBeamSelectionsShowArchi
{
public:
    explicit SceneEditCommandsGroup(const QString &name)
        : CFixtureBeamSelectionsShowArchi(name)
    {
        ++alive;
    }
    ~SceneEditCommandsGroup() override { --alive; }
    static inline int alive = 0;
};

// Returns the names in the scene's cue order, so one comparison covers content, count and
// position.
QStringList sceneEditCommandsCueNames(const CSceneArchi *scene)
{
    QStringList names;
    for (int i = 0; i < scene->cueCount(); ++i)
        names << scene->cue(i)->getName();
    return names;
}

// Returns the names in the order the show lists its groups, which lets the add and remove tests
// check the insert position too.
QStringList sceneEditCommandsGroupNames(CShow *show)
{
    QStringList names;
    for (CFixtureBeamSelectionsShowArchi *group : show->getBeamSelections())
        names << group->getName();
    return names;
}

// A scene with cues "A", "B", "C" and a fixture of four beams whose first
// two beams make the group "Front" of the stage's area, listed in the show
// after the group "Back"; one block of the scene follows "Front".
struct SceneEditCommandsStage : SceneCommandStage
{
    CDmxFixture *fixture;
    SceneEditCommandsGroup *back;
    SceneEditCommandsGroup *front;
    SceneCommandBlock *follower;
    // Holds its own beams and follows no group, as a contrast to the follower: removing a group
    // must leave its source null.
    SceneCommandBlock *own;

    SceneEditCommandsStage()
    {
        // Index -1 appends, so the cues end up in the order A, B, C. Each lies at 1000 ms, the
        // time that editCue expects for "A".
        for (const char *name : {"A", "B", "C"})
            scene->insertCue(new SceneCommandCue(1000, QString::fromLatin1(name)), -1);
        fixture = stage.fixture(1);
        back = new SceneEditCommandsGroup("Back");
        back->setArea(stage.area);
        front = new SceneEditCommandsGroup("Front");
        front->setArea(stage.area);
        front->addBeam(fixture->getBeam(0), 0);
        front->addBeam(fixture->getBeam(1), 0);
        // With both groups appended, "Back" has index 0 and "Front" index 1. The tests for insert
        // position and for editing in place rely on this order.
        stage.show->insertBeamSelection(back, -1);
        stage.show->insertBeamSelection(front, -1);
        follower = block(0, 0, 10);
        // Setting the source makes the block take its beams from "Front", so an edit of the group
        // must reach this block as well.
        follower->rack()->setSource(front);
        own = block(1, 0, 10);
        own->rack()->setSelection(CFixtureBeamSelections({fixture->getBeam(3)}));
    }
    // Runs before the base part of the stage is destroyed, so the show can still be used here. A
    // group that a command has taken out is no longer listed and is therefore not deleted a second
    // time.
    ~SceneEditCommandsStage()
    {
        // Groups the show still lists are the test's to delete.
        const QList<CFixtureBeamSelectionsShowArchi *> groups = stage.show->getBeamSelections();
        // The loop walks a copy of the list, because each pass takes an entry out of the show's
        // own list.
        for (CFixtureBeamSelectionsShowArchi *group : groups) {
            stage.show->removeBeamSelection(group);
            delete group;
        }
    }
};

} // namespace

class TestSceneEditCommands : public QObject
{
    Q_OBJECT

private slots:
    // Sends Qt's standard paths to test locations, so the run stays away from the user's real
    // files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Qt Test calls this after every test function, and after each data row of one. The stage and
    // commands on the test's stack are gone by then, so any count above zero is a leaked object.
    // The undo stack is emptied first, since commands held there could still keep objects alive.
    void cleanup()
    {
        clearUndoStack();
        QCOMPARE(SceneCommandBlock::alive, 0);
        QCOMPARE(SceneCommandCue::alive, 0);
        QCOMPARE(SceneEditCommandsGroup::alive, 0);
    }

    void addCue_data();
    void addCue();
    void removeCue_data();
    void removeCue();
    void editCue_data();
    void editCue();
    void addGroup_data();
    void addGroup();
    void removeGroup_data();
    void removeGroup();
    void editGroup();
    void editScene();
    void editSequenceSlots();
    void changeDuration_data();
    void changeDuration();
    void texts();
};

void TestSceneEditCommands::addCue_data()
{
    QTest::addColumn<int>("rounds");
    QTest::addColumn<int>("cuesLeft");

    // The rounds alternate redo and undo: 1 is redo, 2 adds an undo, 3 a second redo. An odd
    // number thus ends in the done state. Three cues belong to the stage, so 4 means the new one
    // survived the command.
    QTest::newRow("never done") << 0 << 3;
    QTest::newRow("added") << 1 << 4;
    QTest::newRow("undone") << 2 << 3;
    QTest::newRow("added again") << 3 << 4;
}

void TestSceneEditCommands::addCue()
{
    QFETCH(int, rounds);
    SceneEditCommandsStage stage;
    auto *cue = new SceneCommandCue(500, "New");
    {
        SceneCommandDock dock(ScenePropertiesDock::CueSelection, cue);
        // The command owns the cue as long as the scene does not hold it. It is destroyed at the
        // end of this scope, before the count is read.
        AddCueCommand command(stage.scene, cue);
        sceneCommandRounds(command, rounds);
        QCOMPARE(command.isAdded(), rounds % 2 == 1);
        QCOMPARE(sceneEditCommandsCueNames(stage.scene).size(), rounds % 2 == 1 ? 4 : 3);
        if (rounds % 2 == 1)
            QCOMPARE(stage.scene->cue(3), cue);
        // Undo clears the dock that shows the cue.
        QCOMPARE(dock.clears, rounds >= 2 ? 1 : 0);
    }
    // The stage still lives here. After an even number of rounds the command has deleted the cue,
    // leaving 3; after an odd number the scene keeps it, leaving 4.
    QTEST(SceneCommandCue::alive, "cuesLeft");
}

void TestSceneEditCommands::removeCue_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("first") << 0 << QStringList{"B", "C"};
    QTest::newRow("middle") << 1 << QStringList{"A", "C"};
    QTest::newRow("last") << 2 << QStringList{"A", "B"};
}

void TestSceneEditCommands::removeCue()
{
    QFETCH(int, index);
    SceneEditCommandsStage stage;
    CTimeLineCue *cue = stage.scene->cue(index);
    const QStringList before = stage.xml();
    {
        // The dock shows the cue that is about to go, and redo must clear it so that it does not
        // keep showing a removed cue.
        SceneCommandDock dock(ScenePropertiesDock::CueSelection, cue);
        RemoveCueCommand command(stage.scene, cue);
        command.redo();
        QVERIFY(command.isRemoved());
        QCOMPARE(dock.clears, 1);
        QTEST(sceneEditCommandsCueNames(stage.scene), "expected");
        // Taken after the first redo, so that the second one can be shown to give exactly the same
        // scene.
        const QStringList done = stage.xml();
        command.undo();
        // Back where it stood: the saved scene is as before.
        QCOMPARE(stage.xml(), before);
        command.redo();
        QCOMPARE(stage.xml(), done);
    }
    // The removed cue went with the command.
    QCOMPARE(SceneCommandCue::alive, 2);
    {
        RemoveCueCommand foreign(stage.scene, cue == stage.scene->cue(0) ? nullptr : stage.scene->cue(0));
        foreign.redo();
        foreign.undo();
    }
    QCOMPARE(SceneCommandCue::alive, 2);
}

void TestSceneEditCommands::editCue_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("msecs");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("expectName");
    QTest::addColumn<int>("expectMsecs");
    QTest::addColumn<QColor>("expectColor");

    QTest::newRow("all three") << "Drop" << 2500 << QColor(Qt::red) << "Drop" << 2500 << QColor(Qt::red);
    // Each field is judged on its own: an empty name and a negative time are skipped while the
    // valid colour is still applied, so "A" and 1000 ms stay.
    QTest::newRow("empty name and negative time: colour only")
        << "" << -40 << QColor(Qt::blue) << "A" << 1000 << QColor(Qt::blue);
    // Zero is a valid time, unlike a negative one, so the cue moves to 0 ms. The invalid colour
    // leaves the green that the test sets beforehand.
    QTest::newRow("invalid colour kept") << "Drop" << 0 << QColor() << "Drop" << 0 << QColor(Qt::green);
}

void TestSceneEditCommands::editCue()
{
    QFETCH(QString, name);
    QFETCH(int, msecs);
    QFETCH(QColor, color);
    SceneEditCommandsStage stage;
    CTimeLineCue *cue = stage.scene->cue(0);
    // Set before the command is built, since this is the colour that undo must bring back.
    cue->setColor(Qt::green);
    EditCueCommand command(cue, name, KVLTime(0, 0, msecs), color);
    // The second pass shows that undo leaves the command able to apply the same values again.
    for (int round = 0; round < 2; ++round) {
        command.redo();
        QTEST(cue->getName(), "expectName");
        QTEST(cue->getTime().totalMsecs(), "expectMsecs");
        QTEST(cue->getColor(), "expectColor");
        // Undo writes back all three old values, also those left alone.
        cue->setName("Changed");
        command.undo();
        QCOMPARE(cue->getName(), QStringLiteral("A"));
        QCOMPARE(cue->getTime().totalMsecs(), 1000);
        QCOMPARE(cue->getColor(), QColor(Qt::green));
    }
}

void TestSceneEditCommands::addGroup_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("rounds");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("groupsLeft");

    // Index -1 appends, while 0 and 1 insert before the group now at that place. The count is the
    // stage's two groups plus the new one, if the show has it when the command is destroyed.
    QTest::newRow("at the end") << -1 << 1 << QStringList{"Back", "Front", "New"} << 3;
    QTest::newRow("first") << 0 << 1 << QStringList{"New", "Back", "Front"} << 3;
    QTest::newRow("never done") << 0 << 0 << QStringList{"Back", "Front"} << 2;
    QTest::newRow("undone") << 1 << 2 << QStringList{"Back", "Front"} << 2;
    // Redo uses the same index again: 1 puts "New" between "Back" and "Front", not at the end.
    QTest::newRow("redone") << 1 << 3 << QStringList{"Back", "New", "Front"} << 3;
}

void TestSceneEditCommands::addGroup()
{
    QFETCH(int, index);
    QFETCH(int, rounds);
    SceneEditCommandsStage stage;
    {
        // The new group has no other owner than the command until redo lists it in the show; from
        // then on the stage's destructor deletes it.
        AddTLBeamGroupCommand command(new SceneEditCommandsGroup("New"), index);
        sceneCommandRounds(command, rounds);
        QTEST(sceneEditCommandsGroupNames(stage.stage.show), "expected");
    }
    QTEST(SceneEditCommandsGroup::alive, "groupsLeft");
}

void TestSceneEditCommands::removeGroup_data()
{
    QTest::addColumn<int>("rounds");
    QTest::addColumn<int>("groupsLeft");

    // An undone or never executed command leaves both groups to the show. A command destroyed in
    // the removed state deletes "Front", and only "Back" remains.
    QTest::newRow("never done") << 0 << 2;
    QTest::newRow("removed") << 1 << 1;
    QTest::newRow("undone") << 2 << 2;
    QTest::newRow("removed again") << 3 << 1;
}

void TestSceneEditCommands::removeGroup()
{
    QFETCH(int, rounds);
    SceneEditCommandsStage stage;
    QCOMPARE(stage.follower->rack()->source(), stage.front);
    // A copy taken while the block still follows the group, to compare with after the group is
    // gone. The cast selects const access to the rack's selection.
    const CFixtureBeamSelections beams = static_cast<const CRack *>(stage.follower->rack())->selection();
    const QStringList before = stage.xml();
    {
        RemoveTLBeamGroupCommand command(stage.front);
        // Planted after the command is built, so that its absence later is due to running the
        // command and not to constructing it.
        stage.plantStepFile();
        sceneCommandRounds(command, rounds);
        if (rounds % 2 == 1) {
            QVERIFY(!stage.hasStepFile());
            QCOMPARE(sceneEditCommandsGroupNames(stage.stage.show), QStringList{"Back"});
            // The block keeps its beams but follows nothing.
            QCOMPARE(stage.follower->rack()->source(), nullptr);
            QCOMPARE(static_cast<const CRack *>(stage.follower->rack())->selection(), beams);
        } else {
            QCOMPARE(sceneEditCommandsGroupNames(stage.stage.show), (QStringList{"Back", "Front"}));
            QCOMPARE(stage.follower->rack()->source(), stage.front);
            QCOMPARE(stage.xml(), before);
        }
        QCOMPARE(stage.own->rack()->source(), nullptr);
    }
    QTEST(SceneEditCommandsGroup::alive, "groupsLeft");
}

void TestSceneEditCommands::editGroup()
{
    SceneEditCommandsStage stage;
    // A third counted group, on the test's stack. It only supplies the new name and beams and
    // never enters the show.
    SceneEditCommandsGroup value("Front wide");
    value.addBeam(stage.fixture->getBeam(2), 0);
    value.addBeam(stage.fixture->getBeam(3), 0);
    const QStringList before = stage.xml();
    // Copies just the beam part of the group. It has to be taken before redo, because the command
    // changes the group object itself.
    const CFixtureBeamSelections oldBeams = *stage.front;
    {
        EditTLBeamGroupCommand command(stage.front, value);
        QCOMPARE(command.text(), QStringLiteral("Edit selection"));
        stage.plantStepFile();
        command.redo();
        QVERIFY(!stage.hasStepFile());
        QCOMPARE(stage.front->getName(), QStringLiteral("Front wide"));
        QCOMPARE(static_cast<const CFixtureBeamSelections &>(*stage.front),
                 static_cast<const CFixtureBeamSelections &>(value));
        // The following block took the new beams.
        QCOMPARE(static_cast<const CRack *>(stage.follower->rack())->selection(),
                 static_cast<const CFixtureBeamSelections &>(value));
        // The beams' group links follow the group's beams.
        QVERIFY(!stage.fixture->getBeam(0)->getSelections().contains(stage.front));
        QVERIFY(stage.fixture->getBeam(2)->getSelections().contains(stage.front));
        // The group is edited in place, so it keeps its position after "Back".
        QCOMPARE(stage.stage.show->getBeamSelections().indexOf(stage.front), 1);
        const QStringList done = stage.xml();
        command.undo();
        QCOMPARE(stage.front->getName(), QStringLiteral("Front"));
        QCOMPARE(static_cast<const CFixtureBeamSelections &>(*stage.front), oldBeams);
        QVERIFY(stage.fixture->getBeam(0)->getSelections().contains(stage.front));
        QVERIFY(!stage.fixture->getBeam(2)->getSelections().contains(stage.front));
        QCOMPARE(stage.xml(), before);
        command.redo();
        QCOMPARE(stage.xml(), done);
    }
    // Value copies only: the group stays the show's.
    QCOMPARE(SceneEditCommandsGroup::alive, 3);
}

void TestSceneEditCommands::editScene()
{
    SceneEditCommandsStage stage;
    // Starts from the scene's current values, so only the fields changed below differ and the rest
    // must pass through the command unaltered.
    CSceneParams params = CSceneParams::read(stage.scene);
    params.generic.name = "Finale";
    params.generic.color = Qt::magenta;
    params.generic.fadeIn = KVLTime(0, 0, 1200);
    params.generic.fadeOut = KVLTime(0, 0, 800);
    params.locked = true;
    params.selectionFlag = false;
    const QStringList before = stage.xml();
    EditTLSceneCommand command(stage.scene, params);
    // The text carries the name the scene has before the edit, not the new name "Finale".
    QCOMPARE(command.text(), QStringLiteral("Edit scene : New Scene"));
    stage.plantStepFile();
    command.redo();
    QVERIFY(!stage.hasStepFile());
    // Reads all parameters back from the scene and compares them as a whole, which covers the
    // changed and the untouched ones.
    QVERIFY(CSceneParams::read(stage.scene) == params);
    const QStringList done = stage.xml();
    command.undo();
    QCOMPARE(stage.xml(), before);
    QCOMPARE(stage.scene->getName(), QStringLiteral("New Scene"));
    command.redo();
    QCOMPARE(stage.xml(), done);
}

void TestSceneEditCommands::editSequenceSlots()
{
    Stage base;
    auto *sequence = new CTLSequence(base.show, base.area, true);
    base.area->addScene(sequence);
    base.show->InsertScene(sequence, -1);
    sequence->setSlotTicks({0, 25, 50});
    auto *block = new SceneCommandBlock(sequence->timeLine(0), 0, 25);
    // Ties the block to the slot marks 1 and 2. With marks at 0, 25 and 50 it starts at tick 25
    // and lasts 25 ticks.
    block->setSlots(1, 2);
    sequence->addBlock(sequence->timeLine(0), block);
    QCOMPARE(block->startTime().toTicks(), 25);
    CSceneParams params = CSceneParams::read(sequence);
    // Moves mark 1 from 25 to 10 and mark 2 from 50 to 70, so the block must start at 10 and last
    // 70 - 10 = 60 ticks, with a key time at its end, 70.
    params.slotTicks = {0, 10, 70};
    EditTLSceneCommand command(sequence, params);
    command.redo();
    // The block follows its slots, and the key times follow the block.
    QCOMPARE(block->startTime().toTicks(), 10);
    QCOMPARE(block->duration().toTicks(), 60);
    QVERIFY(sequence->keyTimes().contains(KVLTime(70)));
    command.undo();
    QCOMPARE(sequence->slotTicks(), (QList<qint32>{0, 25, 50}));
    QCOMPARE(block->startTime().toTicks(), 25);
    QCOMPARE(block->duration().toTicks(), 25);
    QVERIFY(sequence->keyTimes().contains(KVLTime(50)));
    QVERIFY(!sequence->keyTimes().contains(KVLTime(70)));
}

void TestSceneEditCommands::changeDuration_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("expectPosition");

    QTest::newRow("inside") << 1000 << 3000 << 1000;
    // A position beyond the new end wraps around instead of stopping at the end: 5000 modulo 3000
    // is 2000.
    QTest::newRow("wraps") << 5000 << 3000 << 2000;
    // One tick is 40 ms, and the wrap never uses less than that: for 20 ms the position becomes
    // 130 modulo 40, which is 10.
    QTest::newRow("below one tick wraps modulo 40 ms") << 130 << 20 << 10;
    // The same lower bound serves a length of zero, where a modulo by the duration itself would be
    // undefined.
    QTest::newRow("zero length") << 130 << 0 << 10;
}

void TestSceneEditCommands::changeDuration()
{
    QFETCH(int, position);
    QFETCH(int, duration);
    SceneEditCommandsStage stage;
    // The scene is made 6000 ms long first, so that each start position, up to 5000, lies inside
    // it.
    stage.scene->setDuration(KVLTime(0, 0, 6000));
    stage.scene->setCurrentTime(KVLTime(0, 0, position));
    const KVLTime limitBefore = stage.rack()->timeLimit();
    const QStringList before = stage.xml();
    ChangeSceneDurationCommand command(stage.scene, KVLTime(0, 0, duration));
    stage.plantStepFile();
    command.redo();
    QVERIFY(!stage.hasStepFile());
    // The limit is stored exactly as given, even for 20 or 0 ms; the one-tick minimum applies to
    // the position alone.
    QCOMPARE(stage.rack()->timeLimit().totalMsecs(), duration);
    QTEST(stage.scene->getCurrentTime().totalMsecs(), "expectPosition");
    const QStringList done = stage.xml();
    command.undo();
    // The limit the scene was given comes back, not the longer content.
    QCOMPARE(stage.rack()->timeLimit(), limitBefore);
    QCOMPARE(stage.xml(), before);
    command.redo();
    QCOMPARE(stage.xml(), done);
}

void TestSceneEditCommands::texts()
{
    SceneEditCommandsStage stage;
    CTimeLineCue *cue = stage.scene->cue(0);
    // None of the commands here is executed. The add commands accept null, which spares the test
    // an object that something would have to own.
    QCOMPARE(AddCueCommand(stage.scene, nullptr).text(), QStringLiteral("Add cue"));
    // A remove command that was never done leaves its cue to the scene, so the next line can still
    // use it.
    QCOMPARE(RemoveCueCommand(stage.scene, cue).text(), QStringLiteral("Delete cue"));
    QCOMPARE(EditCueCommand(cue, QString(), KVLTime(), QColor()).text(), QStringLiteral("Edit cue"));
    QCOMPARE(AddTLBeamGroupCommand(nullptr, 0).text(), QStringLiteral("Add group"));
    QCOMPARE(RemoveTLBeamGroupCommand(stage.front).text(), QStringLiteral("Delete group"));
    QCOMPARE(ChangeSceneDurationCommand(stage.scene, KVLTime()).text(), QStringLiteral("Change scene duration"));
}

// Supplies main(), which runs the private slots, once per row where a matching _data slot exists.
// As the Q_OBJECT class is defined in this source file, its moc output must be included after it.
QTEST_MAIN(TestSceneEditCommands)
#include "tst_sceneeditcommands.moc"
