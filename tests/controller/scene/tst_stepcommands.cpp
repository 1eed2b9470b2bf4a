/*
 * Tests the undo commands that add, move, remove and replace the steps of a rack. Helpers build
 * racks of labelled steps and read them back as a list of labels or as XML, so a test can compare
 * the state before a command, after redo and after undo. The labelled steps also count how many of
 * them are alive, which shows whether the rack, the command or the caller deleted a step. Most
 * tests use a rack without a block; StepCommandsSequence adds a scene, a timeline and a block to
 * check that their lengths follow.
 */
#include "StageTestSupport.h"

#include "AddStepCommand.h"
#include "CBlockRackWithPaint.h"
#include "CDmxFixture.h"
#include "CFixtureBeam.h"
#include "CSceneArchiSteps.h"
#include "CStep.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "KvlUndoStack.h"
#include "ModifyStepCommand.h"
#include "MoveStepCommand.h"
#include "RemoveStepCommand.h"

#include <QUndoStack>
#include <QXmlStreamWriter>
#include <QtTest>

#include <memory>

namespace {

// Steps that count how many of them are alive, so that the tests see who
// deleted what.
class StepCommandsStep : public CStep
{
public:
    // This constructor is the one place that adds to the count, so labelled steps have to be made
    // through it and not by copying another.
    explicit StepCommandsStep(int label)
        : label(label)
    {
        ++alive;
        // Each label has its own times, so the saved rack tells the order.
        setWaitTime(KVLTime(0, 0, 40 * (label + 1)));
        // In ticks the wait is label + 1 and the fade is label % 3: label 5 waits 6 ticks and
        // fades for 2. The wait differs for each label, so no two labels look alike in the XML.
        setFadeTime(KVLTime(0, 0, 40 * (label % 3)));
    }
    ~StepCommandsStep() override { --alive; }

    int label;
    // Shared by all tests of the program; cleanup() expects it to be back at 0 after each of them.
    static int alive;
};

int StepCommandsStep::alive = 0;

// A paint rack without block holding steps labelled 0 .. count - 1.
std::unique_ptr<CBlockRackWithPaint> stepCommandsRack(int count)
{
    std::unique_ptr<CBlockRackWithPaint> rack(new CBlockRackWithPaint(nullptr));
    // A new paint rack already holds one step. removeStepAt() hands it over to the caller, so it
    // is deleted here and the rack starts empty.
    delete rack->removeStepAt(0);
    for (int i = 0; i < count; ++i)
        rack->insertStep(new StepCommandsStep(i), -1);
    return rack;
}

QList<int> stepCommandsOrder(const CBlockRackWithSteps &rack)
{
    QList<int> labels;
    for (const CStep *step : rack.steps()) {
        const auto *counted = dynamic_cast<const StepCommandsStep *>(step);
        // A step of another class shows up as -1, so it cannot pass for a labelled one.
        labels << (counted ? counted->label : -1);
    }
    return labels;
}

QByteArray stepCommandsXml(CBlockRackWithSteps &rack)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    // The content is written inside an element opened here, which gives saveContent() a place for
    // attributes and children.
    writer.writeStartElement(QStringLiteral("KVLRACK"));
    rack.saveContent(writer);
    writer.writeEndElement();
    return xml;
}

// Undo gives back the state before the command, redo the state after it.
void stepCommandsUndoRedo(QUndoCommand &command, CBlockRackWithSteps &rack, const QByteArray &before)
{
    // The command must have been done once before this helper is called, and it is done again on
    // return. A failed comparison leaves this helper only; the calling test goes on.
    const QByteArray done = stepCommandsXml(rack);
    command.undo();
    QCOMPARE(stepCommandsXml(rack), before);
    command.redo();
    QCOMPARE(stepCommandsXml(rack), done);
}

// Returns the steps in the order of the indices and not of the rack. The indices refer to the rack
// as it is now, so call this before a command changes it.
QList<CStep *> stepCommandsPick(const CBlockRackWithSteps &rack, const QList<int> &indices)
{
    QList<CStep *> steps;
    for (int i : indices)
        steps << rack.step(i);
    return steps;
}

// The steps belong to the caller until a command takes them over.
QList<CStep *> stepCommandsNew(const QList<int> &labels)
{
    QList<CStep *> steps;
    for (int label : labels)
        steps << new StepCommandsStep(label);
    return steps;
}

// Paints one beam of the fixture; other beams of the fixture stay empty.
void stepCommandsPaint(CStep *step, CFixture *fixture, int beam)
{
    CDmxFixtureData *data = CDmxFixtureData::getMapEntry(step->getFixtureDatas(), fixture);
    // An entry that is not yet set up for this fixture is replaced first, since the beam index
    // below refers to the fixture's beams.
    if (data->getFixture() != fixture)
        *data = CDmxFixtureData(fixture);
    data->updatesPresets = false;
    data->setColor(QKvlColor(1.0f, 0.0f, 0.0f, 1.0f), beam);
}

// A DMX sequence with one timeline and one paint block.
struct StepCommandsSequence
{
    // Declares the surroundings that the raw pointers below live in. The struct itself deletes
    // none of them.
    Stage stage;
    CSceneArchiSteps *scene;
    CTimeLineArchi *line;
    CTimeLineBlockArchi *block;

    StepCommandsSequence()
    {
        scene = new CSceneArchiSteps(stage.show, stage.area);
        stage.area->addScene(scene);
        stage.show->InsertScene(scene, -1);
        line = new CTimeLineArchi(scene);
        scene->insertTimeLine(line, -1);
        block = new CTimeLineBlockArchi(line, 7);
        block->setRack(new CBlockRackWithPaint(block));
        scene->addBlock(line, block);
        auto *paint = rack();
        // The step that comes with the new rack is replaced by labels 0 and 1, which last 1 tick
        // (0 + 1) and 3 ticks (1 + 2).
        delete paint->removeStepAt(0);
        paint->insertStep(new StepCommandsStep(0), -1);
        paint->insertStep(new StepCommandsStep(1), -1);
        // Brings the block and the key times in line with the rack by hand, so that later changes
        // can be put down to the commands.
        block->setDuration(paint->durationTime());
        line->keyTimes();
        scene->updateKeyTimes(false);
    }
    // Gives null if the block has no rack with steps, which is why the test checks the result
    // before using it.
    CBlockRackWithSteps *rack() const { return dynamic_cast<CBlockRackWithSteps *>(block->rack()); }
};

} // namespace

class TestStepCommands : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test and each data row, when the local racks and commands are gone. A step
    // that nobody deleted, or one deleted twice, leaves the count off 0.
    void cleanup() { QCOMPARE(StepCommandsStep::alive, 0); }

    void addSteps_data();
    void addSteps();
    void addStepOwnership_data();
    void addStepOwnership();
    void moveSteps_data();
    void moveSteps();
    void removeSteps_data();
    void removeSteps();
    void removeIgnoresForeignSteps();
    void modifySingle();
    void modifyList();
    void modifyOwnership_data();
    void modifyOwnership();
    void modifyPaintClearsBeam();
    void sequenceBlockFollowsSteps();
    void oneUndoStepPerAction();
    void texts();
};

void TestStepCommands::addSteps_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("added");
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("expected");

    // The added steps stay together in their given order, and the first of them lands on the
    // index. An index of -1 or beyond the end appends.
    QTest::newRow("three at 1 of four") << 4 << QList<int>{10, 11, 12} << 1 << QList<int>{0, 10, 11, 12, 1, 2, 3};
    QTest::newRow("one at 0") << 2 << QList<int>{10} << 0 << QList<int>{10, 0, 1};
    QTest::newRow("two appended") << 2 << QList<int>{10, 11} << -1 << QList<int>{0, 1, 10, 11};
    QTest::newRow("index past the end appends") << 2 << QList<int>{10, 11} << 7 << QList<int>{0, 1, 10, 11};
    QTest::newRow("into an empty rack") << 0 << QList<int>{10, 11} << 0 << QList<int>{10, 11};
}

void TestStepCommands::addSteps()
{
    QFETCH(int, count);
    QFETCH(QList<int>, added);
    QFETCH(int, index);
    auto rack = stepCommandsRack(count);
    const QByteArray before = stepCommandsXml(*rack);
    const QList<int> orderBefore = stepCommandsOrder(*rack);
    {
        AddStepCommand command(rack.get(), stepCommandsNew(added), index);
        command.redo();
        QTEST(stepCommandsOrder(*rack), "expected");
        const QByteArray done = stepCommandsXml(*rack);
        command.undo();
        QCOMPARE(stepCommandsOrder(*rack), orderBefore);
        QCOMPARE(stepCommandsXml(*rack), before);
        command.redo();
        QCOMPARE(stepCommandsXml(*rack), done);
        // Ends in the undone state on purpose: the command now owns the added steps and deletes
        // them when the block closes.
        command.undo();
    }
    // Undone: the command took its steps with it.
    QCOMPARE(StepCommandsStep::alive, count);
}

void TestStepCommands::addStepOwnership_data()
{
    QTest::addColumn<int>("redos");
    QTest::addColumn<int>("undos");
    QTest::addColumn<int>("aliveAfterCommand");

    // Never done: the steps are still their creator's.
    QTest::newRow("never done") << 0 << 0 << 3;
    QTest::newRow("done") << 1 << 0 << 3;
    QTest::newRow("undone") << 1 << 1 << 2;
}

void TestStepCommands::addStepOwnership()
{
    QFETCH(int, redos);
    QFETCH(int, undos);
    auto rack = stepCommandsRack(2);
    auto *step = new StepCommandsStep(9);
    auto *command = new AddStepCommand(rack.get(), step, 1);
    // Merely building the command does not hand the step over; that happens with redo().
    QVERIFY(!command->ownsSteps());
    if (redos)
        command->redo();
    if (undos)
        command->undo();
    delete command;
    // Without a redo the step is still the test's own and has to be deleted here. In the other
    // cases the rack or the command has taken care of it.
    QTEST(StepCommandsStep::alive, "aliveAfterCommand");
    if (!redos)
        delete step;
}

void TestStepCommands::moveSteps_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("moved");
    QTest::addColumn<int>("target");
    QTest::addColumn<QList<int>>("expected");

    // The target is an index in the order before the move. Moving up, the steps land in front of
    // the step that stood there; moving down, they land behind it, so 1 and 2 with target 4 follow
    // step 4.
    QTest::newRow("3 and 4 up to 1") << 6 << QList<int>{3, 4} << 1 << QList<int>{0, 3, 4, 1, 2, 5};
    QTest::newRow("1 and 2 down to 4") << 6 << QList<int>{1, 2} << 4 << QList<int>{0, 3, 4, 1, 2, 5};
    // The selection order decides the new order, and not the order in the rack.
    QTest::newRow("selected in reverse") << 6 << QList<int>{4, 3} << 1 << QList<int>{0, 4, 3, 1, 2, 5};
    QTest::newRow("1 to the end") << 4 << QList<int>{1} << -1 << QList<int>{0, 2, 3, 1};
    QTest::newRow("last to the front") << 4 << QList<int>{3} << 0 << QList<int>{3, 0, 1, 2};
    // Steps that were apart end up side by side behind step 5.
    QTest::newRow("scattered down") << 6 << QList<int>{0, 2} << 5 << QList<int>{1, 3, 4, 5, 0, 2};
}

void TestStepCommands::moveSteps()
{
    QFETCH(int, count);
    QFETCH(QList<int>, moved);
    QFETCH(int, target);
    auto rack = stepCommandsRack(count);
    const QByteArray before = stepCommandsXml(*rack);
    // The steps are picked by index before the move, while index and label still agree.
    MoveStepCommand command(rack.get(), stepCommandsPick(*rack, moved), target);
    command.redo();
    QTEST(stepCommandsOrder(*rack), "expected");
    stepCommandsUndoRedo(command, *rack, before);
    command.undo();
    QCOMPARE(stepCommandsXml(*rack), before);
}

void TestStepCommands::removeSteps_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("removed");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("1 and 3 of five") << 5 << QList<int>{1, 3} << QList<int>{0, 2, 4};
    // Unlike a move, a removal does not depend on the order of the selection.
    QTest::newRow("3 and 1 of five") << 5 << QList<int>{3, 1} << QList<int>{0, 2, 4};
    QTest::newRow("first and last") << 4 << QList<int>{3, 0} << QList<int>{1, 2};
    QTest::newRow("all") << 3 << QList<int>{2, 0, 1} << QList<int>{};
}

void TestStepCommands::removeSteps()
{
    QFETCH(int, count);
    QFETCH(QList<int>, removed);
    auto rack = stepCommandsRack(count);
    const QByteArray before = stepCommandsXml(*rack);
    {
        RemoveStepCommand command(rack.get(), stepCommandsPick(*rack, removed));
        command.redo();
        QVERIFY(command.isRemoved());
        QTEST(stepCommandsOrder(*rack), "expected");
        // With several steps removed, the undo has to put each one back at its own place for the
        // XML to match.
        stepCommandsUndoRedo(command, *rack, before);
    }
    // Destroyed while done: the removed steps went with the command.
    QCOMPARE(StepCommandsStep::alive, count - removed.size());
}

void TestStepCommands::removeIgnoresForeignSteps()
{
    auto rack = stepCommandsRack(3);
    // Lives on the stack, so the command must neither put it into the rack nor delete it.
    StepCommandsStep foreign(7);
    {
        RemoveStepCommand command(rack.get(), {&foreign, rack->step(1)});
        command.redo();
        QCOMPARE(stepCommandsOrder(*rack), (QList<int>{0, 2}));
        command.undo();
        // The foreign step does not join the rack.
        QCOMPARE(stepCommandsOrder(*rack), (QList<int>{0, 1, 2}));
        command.redo();
    }
    // Two steps are left in the rack and the foreign one makes three. The removed step was deleted
    // along with the command, which was destroyed while done.
    QCOMPARE(StepCommandsStep::alive, 3);
}

void TestStepCommands::modifySingle()
{
    auto rack = stepCommandsRack(3);
    const QByteArray before = stepCommandsXml(*rack);
    CStep *old = rack->step(1);
    ModifyStepCommand command(rack.get(), old, new StepCommandsStep(5), 1);
    command.redo();
    QVERIFY(command.isApplied());
    QCOMPARE(stepCommandsOrder(*rack), (QList<int>{0, 5, 2}));
    const QByteArray done = stepCommandsXml(*rack);
    QVERIFY(done != before);
    command.undo();
    // Compares the pointers: undo has to bring back the same object and not an equal copy, because
    // other commands may hold on to it.
    QCOMPARE(rack->step(1), old);
    QCOMPARE(stepCommandsXml(*rack), before);
    command.redo();
    QCOMPARE(stepCommandsXml(*rack), done);
}

void TestStepCommands::modifyList()
{
    auto rack = stepCommandsRack(4);
    const QByteArray before = stepCommandsXml(*rack);
    // Given in any order: each old step is replaced where it stands.
    ModifyStepCommand command(rack.get(), stepCommandsPick(*rack, {3, 0}), stepCommandsNew({13, 10}));
    command.redo();
    QCOMPARE(stepCommandsOrder(*rack), (QList<int>{10, 1, 2, 13}));
    stepCommandsUndoRedo(command, *rack, before);
}

void TestStepCommands::modifyOwnership_data()
{
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QList<int>>("expected");

    // The command deletes whichever step is out of the rack when it is destroyed, so two steps
    // remain in both rows.
    QTest::newRow("applied keeps the new step") << true << QList<int>{0, 5};
    QTest::newRow("undone keeps the old step") << false << QList<int>{0, 1};
}

void TestStepCommands::modifyOwnership()
{
    QFETCH(bool, applied);
    auto rack = stepCommandsRack(2);
    {
        ModifyStepCommand command(rack.get(), rack->step(1), new StepCommandsStep(5), 1);
        command.redo();
        if (!applied)
            command.undo();
    }
    QTEST(stepCommandsOrder(*rack), "expected");
    QCOMPARE(StepCommandsStep::alive, 2);
}

void TestStepCommands::modifyPaintClearsBeam()
{
    Stage stage;
    CDmxFixture *a = stage.fixture(1);
    CDmxFixture *b = stage.fixture(20);
    // This rack keeps the step it was created with, and the test paints that one.
    CBlockRackWithPaint rack(nullptr);
    stepCommandsPaint(rack.step(0), a, 1);
    stepCommandsPaint(rack.step(0), b, 2);
    rack.update();
    QVERIFY(rack.selection().contains(b->getBeams().at(2)));

    // The edited step paints only the first fixture.
    auto *edited = new CStep(*rack.step(0));
    // Takes the second fixture's entry out of the copy and deletes it. The original step must keep
    // its own data, as the undo below shows that beam again.
    delete edited->getFixtureDatas().take(b);
    ModifyStepCommand command(&rack, rack.step(0), edited, 0);
    // No update() follows here: the command itself has to refresh the selection, both when done
    // and when undone.
    command.redo();
    QVERIFY(rack.selection().contains(a->getBeams().at(1)));
    QVERIFY(!rack.selection().contains(b->getBeams().at(2)));
    command.undo();
    QVERIFY(rack.selection().contains(b->getBeams().at(2)));
    command.redo();
    QVERIFY(!rack.selection().contains(b->getBeams().at(2)));
}

void TestStepCommands::sequenceBlockFollowsSteps()
{
    // Declared before the commands, so it is destroyed after them and the rack outlives the
    // commands that point to it.
    StepCommandsSequence sequence;
    CBlockRackWithSteps *rack = sequence.rack();
    QVERIFY(rack);
    const KVLTime before = sequence.block->duration();
    QCOMPARE(before, rack->durationTime());

    const QList<KVLTime> keyTimesBefore = sequence.scene->keyTimes();
    AddStepCommand add(rack, new StepCommandsStep(2), -1);
    add.redo();
    // Each paint step starts a key time of the scene.
    QVERIFY(sequence.scene->keyTimes().size() > keyTimesBefore.size());
    // The new step has label 2 and lasts 5 ticks, 2 of fade and 3 of wait. The block has to grow
    // with the rack without a call from the test.
    QCOMPARE(sequence.block->duration(), KVLTime(0, 0, int(CBlockRackWithSteps::sequenceMsecs(rack->steps()))));
    QVERIFY(before < sequence.block->duration());
    const KVLTime lengthened = sequence.block->duration();

    MoveStepCommand move(rack, {rack->step(2)}, 0);
    move.redo();
    // A move changes the order of the steps but not their times, so the length stays the same.
    QCOMPARE(sequence.block->duration(), lengthened);
    move.undo();

    RemoveStepCommand remove(rack, {rack->step(0)});
    remove.redo();
    QCOMPARE(sequence.block->duration(), rack->durationTime());
    remove.undo();
    QCOMPARE(sequence.block->duration(), lengthened);

    // The commands are undone in the reverse order of their redos, as each relies on the rack it
    // found.
    add.undo();
    QCOMPARE(sequence.block->duration(), before);
    QCOMPARE(sequence.scene->keyTimes(), keyTimesBefore);
    add.redo();
    QCOMPARE(sequence.block->duration(), lengthened);
}

void TestStepCommands::oneUndoStepPerAction()
{
    auto rack = stepCommandsRack(3);
    const QByteArray before = stepCommandsXml(*rack);
    // The undo stack is shared by the whole program, so commands from elsewhere would spoil the
    // count below.
    clearUndoStack();
    pushUndoCommand(new AddStepCommand(rack.get(), stepCommandsNew({10, 11}), 1));
    // Pushing runs the command at once, so the rack now holds 0, 10, 11, 1, 2. Indices 0 and 2
    // pick the labels 0 and 11, and 10, 1, 2 are left.
    pushUndoCommand(new RemoveStepCommand(rack.get(), stepCommandsPick(*rack, {0, 2})));
    QCOMPARE(undoStack()->count(), 2);
    QCOMPARE(stepCommandsOrder(*rack), (QList<int>{10, 1, 2}));
    undoLast();
    QCOMPARE(stepCommandsOrder(*rack), (QList<int>{0, 10, 11, 1, 2}));
    undoLast();
    QCOMPARE(stepCommandsXml(*rack), before);
    redoLast();
    QCOMPARE(stepCommandsOrder(*rack), (QList<int>{0, 10, 11, 1, 2}));
    // Clearing the history deletes the undone removal (it owns nothing) and
    // leaves the added steps to the rack.
    clearUndoStack();
    QCOMPARE(StepCommandsStep::alive, 5);
}

void TestStepCommands::texts()
{
    auto rack = stepCommandsRack(3);
    auto *single = new StepCommandsStep(5);
    // Both commands can be given the same step because neither is done, and a command that was
    // never done does not take it over. The test therefore deletes it itself.
    QCOMPARE(AddStepCommand(rack.get(), single, 0).text(), QStringLiteral("Add step"));
    QCOMPARE(AddStepCommand(rack.get(), QList<CStep *>{single}, 0).text(), QStringLiteral("Add steps"));
    delete single;
    // Here the new step is left to the command although it is never done; cleanup() would report
    // it if it stayed alive.
    QCOMPARE(ModifyStepCommand(rack.get(), rack->step(0), new StepCommandsStep(6), 0).text(),
             QStringLiteral("Modify step parameters"));
    QCOMPARE(MoveStepCommand(rack.get(), {rack->step(0)}, 2).text(), QStringLiteral("Move steps"));
    QCOMPARE(RemoveStepCommand(rack.get(), {rack->step(0)}).text(), QStringLiteral("Delete steps"));
}

// Creates an application object before the first test, so the commands and the undo stack run with
// one in place.
QTEST_MAIN(TestStepCommands)
#include "tst_stepcommands.moc"
