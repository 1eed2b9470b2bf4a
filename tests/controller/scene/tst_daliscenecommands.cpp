/*
 * Runs, undoes and redoes the commands that edit a DALI sequence and the action of a DALI rack,
 * and compares the saved XML before and after. A stage object builds a fresh show with numbered
 * blocks for the sequence tests, while the rack tests number their entries by value, so an order
 * reads as a list of integers. Ownership is checked with static counters of living blocks and
 * actions, read once a command is out of scope: a command deletes what it holds outside the scene
 * or rack and leaves the rest. The counters outlive the single tests, so each test has to bring
 * them back to zero.
 */
#include "AddDaliBlockToDaliSceneCommand.h"
#include "AddDaliCommandCommand.h"
#include "EditDaliCommandCommand.h"
#include "MoveDaliCommandCommand.h"
#include "RemoveDaliCommandCommand.h"
#include "CArea.h"
#include "CBlockRack.h"
#include "CBlockRackKinds.h"
#include "CBlockRackWithDALI.h"
#include "CDaliAction_NoPreset.h"
#include "EditDaliPresetCommand.h"
#include "EditDaliRackTargetCommand.h"
#include "ReplaceDaliActionCommand.h"
#include "CSceneArchiDali.h"
#include "CShowArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "MoveDaliBlockInDaliSceneCommand.h"
#include "RemoveDaliBlockFromDaliSceneCommand.h"
#include "RenameDaliBlockInDaliSceneCommand.h"

#include <QUndoStack>
#include <QXmlStreamWriter>
#include <QtTest>

#include <memory>

namespace {

// DALI blocks that count how many of them are alive, so that the tests see
// who deleted what. The label is the block's name.
class DaliSceneCommandsBlock : public CTimeLineBlockArchi
{
public:
    // Rack type 9 is the DALI rack, so the kinds must be registered first. Without a time line the
    // block belongs to no scene, which is how blocks are handed to the add command.
    explicit DaliSceneCommandsBlock(int label, CTimeLine *timeLine = nullptr)
        : CTimeLineBlockArchi(timeLine, 9)
    {
        ++alive;
        setName(QString::number(label));
        // Not at 0, so that the tests see the commands line them up.
        setStartTime(KVLTime(label + 3));
        setDuration(KVLTime(1));
    }
    // Overrides a virtual destructor, so the count is right when a scene or a command deletes the
    // block through a base pointer.
    ~DaliSceneCommandsBlock() override { --alive; }

    // Shared by the whole program run; cleanup() expects it at 0 after each test.
    static int alive;
};

int DaliSceneCommandsBlock::alive = 0;

// A show with one area and a DALI sequence holding blocks labelled
// 0 .. count - 1 on its first timeline.
struct DaliSceneCommandsStage
{
    CShowArchi *show = nullptr;
    CArea *area = nullptr;
    std::unique_ptr<CSceneArchiDali> scene;

    // Builds the show first, then the area, the scene and its first time line, since each takes a
    // pointer to what came before. A count of 0 still gives one empty time line.
    explicit DaliSceneCommandsStage(int count)
    {
        // The current show is global state. It is cleared here and again in the destructor, so
        // that no test works on the show of another.
        CShow::destroyCurrent();
        show = new CShowArchi;
        area = new CArea(show, QStringLiteral("Stage"), QColor(0, 128, 255));
        show->addArea(area);
        scene.reset(new CSceneArchiDali(show, area));
        auto *line = new CTimeLineArchi(scene.get(), QStringLiteral("Timeline"));
        scene->insertTimeLine(line, -1);
        for (int i = 0; i < count; ++i) {
            auto *block = new DaliSceneCommandsBlock(i, line);
            // Replaces the constructor's label + 3 by 0, the start the commands give to blocks.
            // The XML taken before a command is then already lined up, and undo can match it
            // exactly.
            block->setStartTime(KVLTime(0));
            // setBlocks() takes the complete list, so the new block is added to a copy of the
            // current one. Each block's label equals its index at the start.
            line->setBlocks(line->blocks() + QList<CTimeLineBlock *>{block});
        }
    }
    ~DaliSceneCommandsStage()
    {
        // The scene holds pointers to the show and the area, so it goes first. Left to the
        // member's own destruction it would outlive the show, because members are destroyed after
        // this body.
        scene.reset();
        CShow::destroyCurrent();
    }

    // Looks up the present position, not the label, so the answer changes as commands run. An
    // index out of range gives null.
    CTimeLineBlockArchi *block(int index) const { return scene->daliBlocks().value(index); }
    // Keeps order and duplicates: {1, 1} gives the same pointer twice, which one row of the
    // removal test relies on.
    QList<CTimeLineBlockArchi *> blocks(const QList<int> &indices) const
    {
        QList<CTimeLineBlockArchi *> result;
        for (int i : indices)
            result << block(i);
        return result;
    }
};

// Reads the blocks of the whole scene, including those on later time lines, which follow those of
// the first.
QStringList daliSceneCommandsOrder(const CSceneArchi &scene)
{
    QStringList names;
    for (CTimeLineBlockArchi *block : scene.daliBlocks())
        names << block->name();
    return names;
}

QStringList daliSceneCommandsNames(const QList<int> &labels)
{
    QStringList names;
    for (int label : labels)
        names << QString::number(label);
    return names;
}

// Also true for a scene without DALI blocks.
bool daliSceneCommandsAllStartAtZero(const CSceneArchi &scene)
{
    for (CTimeLineBlockArchi *block : scene.daliBlocks()) {
        if (block->startTime() != KVLTime(0))
            return false;
    }
    return true;
}

QByteArray daliSceneCommandsXml(const CSceneArchi &scene)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    scene.save(writer);
    return xml;
}

// The blocks have no parent and no time line. The command that receives them is responsible for
// them from then on.
QList<CTimeLineBlockArchi *> daliSceneCommandsNew(const QList<int> &labels)
{
    QList<CTimeLineBlockArchi *> blocks;
    for (int label : labels)
        blocks << new DaliSceneCommandsBlock(label);
    return blocks;
}

// Redo gives the state after the command, undo the state before it, and
// again, byte for byte in the saved scene.
void daliSceneCommandsCycle(QUndoCommand &command, const CSceneArchi &scene, const QByteArray &before)
{
    // The caller must have run redo() once, so this is the state after the command. The function
    // ends with the command done again, and callers that need the earlier state undo it
    // themselves.
    const QByteArray done = daliSceneCommandsXml(scene);
    command.undo();
    // A failed QCOMPARE returns from this helper only; the calling test goes on, although it is
    // already marked as failed.
    QCOMPARE(daliSceneCommandsXml(scene), before);
    command.redo();
    QCOMPARE(daliSceneCommandsXml(scene), done);
    // A second round catches a redo that restores the right state but spoils what the next undo
    // needs, such as a stored index.
    command.undo();
    QCOMPARE(daliSceneCommandsXml(scene), before);
    command.redo();
    QCOMPARE(daliSceneCommandsXml(scene), done);
}

// DALI actions that count how many of them are alive.
class DaliSceneCommandsAction : public CDaliAction_NoPreset
{
public:
    // The rack may be null, as for an action that waits in a command before it is put into a rack.
    explicit DaliSceneCommandsAction(CBlockRackWithDALI *rack)
        : CDaliAction_NoPreset(rack)
    {
        ++alive;
    }
    ~DaliSceneCommandsAction() override { --alive; }

    // Not covered by cleanup(); replaceAction() checks it itself, at the end of each row.
    static int alive;
};

int DaliSceneCommandsAction::alive = 0;

// Leaves out RACKTYPE, since the result is compared just with other results of this function and
// not loaded.
QByteArray daliSceneCommandsRackXml(CBlockRackWithDALI &rack)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartElement(QStringLiteral("KVLRACK"));
    rack.saveContent(writer);
    writer.writeEndElement();
    return xml;
}

// Unlike the scene version, this one expects a command that is not done, takes the starting state
// itself and leaves the command undone. Callers run redo() again to look at the result.
void daliSceneCommandsRackCycle(QUndoCommand &command, CBlockRackWithDALI &rack)
{
    const QByteArray before = daliSceneCommandsRackXml(rack);
    command.redo();
    const QByteArray done = daliSceneCommandsRackXml(rack);
    // Without this check a command that does nothing would pass the rest.
    QVERIFY(done != before);
    command.undo();
    QCOMPARE(daliSceneCommandsRackXml(rack), before);
    command.redo();
    QCOMPARE(daliSceneCommandsRackXml(rack), done);
    command.undo();
    QCOMPARE(daliSceneCommandsRackXml(rack), before);
}

// An action holding entries whose values are their labels.
QList<int> daliSceneCommandsEntries(const CDaliAction &action)
{
    // Gives the values in list order, so {0, 1, 2} means that the first three entries stand where
    // they were filled in.
    QList<int> values;
    for (int i = 0; i < action.commandCount(); ++i)
        values << action.commandAt(i)->value;
    return values;
}

// The label goes into the target's index as well as into the value. The caller owns the entry
// until an action or a command takes it.
sDaliCommand *daliSceneCommandsEntry(int label)
{
    return new sDaliCommand({sDaliTarget(1, label, 0)}, 5, 0, label);
}

void daliSceneCommandsFill(CDaliAction &action, int count)
{
    // Index -1 appends, so after filling an empty action the entry at index i has the value i.
    for (int i = 0; i < count; ++i)
        action.insertCommand(daliSceneCommandsEntry(i), -1);
}

} // namespace

class TestDaliSceneCommands : public QObject
{
    Q_OBJECT

private slots:
    // The blocks and racks of this test are of type 9; registering the kinds once at the start
    // covers every test.
    void initTestCase() { CBlockRackKinds::registerAll(); }
    // QtTest calls this after each test function and each data row. The stages are locals and gone
    // by then, so a count other than 0 is a leaked block or one deleted twice.
    void cleanup() { QCOMPARE(DaliSceneCommandsBlock::alive, 0); }

    void addBlocks_data();
    void addBlocks();
    void addOwnership_data();
    void addOwnership();
    void addToSceneWithoutTimeLine();
    void removeBlocks_data();
    void removeBlocks();
    void removeOwnership_data();
    void removeOwnership();
    void moveBlock_data();
    void moveBlock();
    void blocksOfOtherTimeLinesJoinTheFirst();
    void renameBlock();
    void throughUndoStack();
    void editRackTargets();
    void editPresetParameters();
    void replaceAction_data();
    void replaceAction();
    void addEntry_data();
    void addEntry();
    void removeEntries_data();
    void removeEntries();
    void moveEntry_data();
    void moveEntry();
    void editEntry();
};

void TestDaliSceneCommands::addBlocks_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("added");
    QTest::addColumn<int>("position");
    QTest::addColumn<QList<int>>("expected");

    // Position 10 lies past the three blocks. It is taken as the end, the same as a negative
    // position.
    QTest::newRow("position 10 of three appends") << 3 << QList<int>{10} << 10 << QList<int>{0, 1, 2, 10};
    QTest::newRow("position 0 goes first") << 3 << QList<int>{10} << 0 << QList<int>{10, 0, 1, 2};
    QTest::newRow("negative appends in order") << 2 << QList<int>{10, 11} << -1 << QList<int>{0, 1, 10, 11};
    // Both blocks go in at position 1 as a group: 0, then 10 and 11, then 1 and 2. Inserting each
    // at 1 in turn would give 11 before 10.
    QTest::newRow("two at 1 keep their order") << 3 << QList<int>{10, 11} << 1 << QList<int>{0, 10, 11, 1, 2};
    QTest::newRow("into an empty sequence") << 0 << QList<int>{10, 11} << 4 << QList<int>{10, 11};
}

void TestDaliSceneCommands::addBlocks()
{
    QFETCH(int, count);
    QFETCH(QList<int>, added);
    QFETCH(int, position);
    QFETCH(QList<int>, expected);
    DaliSceneCommandsStage stage(count);
    const QByteArray before = daliSceneCommandsXml(*stage.scene);
    {
        // The command lives in an inner scope, so its destructor has run before the living blocks
        // are counted.
        AddDaliBlockToDaliSceneCommand command(stage.scene.get(), daliSceneCommandsNew(added), position);
        command.redo();
        QCOMPARE(daliSceneCommandsOrder(*stage.scene), daliSceneCommandsNames(expected));
        // The new blocks arrived with starts such as 13 for label 10, so this holds only if the
        // command has set them to 0.
        QVERIFY(daliSceneCommandsAllStartAtZero(*stage.scene));
        QCOMPARE(stage.scene->timeLine(0)->getNumberOfBlocks(), expected.size());
        daliSceneCommandsCycle(command, *stage.scene, before);
        // The cycle leaves the command done. Undoing it here makes the command the owner of the
        // added blocks when it is destroyed.
        command.undo();
        QList<int> labels;
        for (int i = 0; i < count; ++i)
            labels << i;
        QCOMPARE(daliSceneCommandsOrder(*stage.scene), daliSceneCommandsNames(labels));
    }
    // The undone command deleted its blocks.
    QCOMPARE(DaliSceneCommandsBlock::alive, count);
}

void TestDaliSceneCommands::addOwnership_data()
{
    QTest::addColumn<int>("undos");
    QTest::addColumn<int>("aliveAfterCommand");

    // With two blocks in the scene and two handed to the command, four are alive at first. The
    // count stays at 4 only if the scene holds the new blocks when the command goes.
    QTest::newRow("never run: the command deletes") << -1 << 2;
    QTest::newRow("done: the scene keeps them") << 0 << 4;
    QTest::newRow("undone: the command deletes") << 1 << 2;
}

void TestDaliSceneCommands::addOwnership()
{
    QFETCH(int, undos);
    DaliSceneCommandsStage stage(2);
    {
        AddDaliBlockToDaliSceneCommand command(stage.scene.get(), daliSceneCommandsNew({7, 8}), 1);
        // A value of -1 skips both calls, 0 runs redo() alone, and 1 runs redo() and then undo().
        if (undos >= 0)
            command.redo();
        // A command that has not run reports false, the same as an undone one, so the flag tells
        // where the blocks are now.
        QCOMPARE(command.isAdded(), undos >= 0);
        if (undos > 0)
            command.undo();
        QCOMPARE(command.isAdded(), undos == 0);
    }
    // Compares with the row's column of that name, after the command has been destroyed.
    QTEST(DaliSceneCommandsBlock::alive, "aliveAfterCommand");
}

void TestDaliSceneCommands::addToSceneWithoutTimeLine()
{
    DaliSceneCommandsStage stage(0);
    // A second scene in the same show, left without a time line, so the command has to create one
    // before it can place the block.
    CSceneArchiDali scene(stage.show, stage.area);
    QCOMPARE(scene.timeLineCount(), 0);
    AddDaliBlockToDaliSceneCommand command(&scene, daliSceneCommandsNew({5}), -1);
    command.redo();
    QCOMPARE(scene.timeLineCount(), 1);
    QCOMPARE(scene.timeLine(0)->getName(), QStringLiteral("Timeline"));
    QCOMPARE(daliSceneCommandsOrder(scene), daliSceneCommandsNames({5}));
    command.undo();
    // Undo takes the block out again; the test makes no demand on the time line that was created.
    // The undone command is destroyed before the scene and deletes the block.
    QVERIFY(scene.daliBlocks().isEmpty());
}

void TestDaliSceneCommands::removeBlocks_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("removed");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("first and third of four") << 4 << QList<int>{0, 2} << QList<int>{1, 3};
    // The blocks are listed against their order in the scene, so undo cannot rely on the order of
    // the list to put them back.
    QTest::newRow("given in reverse order") << 4 << QList<int>{3, 0} << QList<int>{1, 2};
    QTest::newRow("every block") << 3 << QList<int>{0, 1, 2} << QList<int>{};
    // The same block twice must count once; otherwise undo would insert it twice, or the
    // destructor would delete it twice.
    QTest::newRow("one listed twice") << 3 << QList<int>{1, 1} << QList<int>{0, 2};
}

void TestDaliSceneCommands::removeBlocks()
{
    QFETCH(int, count);
    QFETCH(QList<int>, removed);
    QFETCH(QList<int>, expected);
    DaliSceneCommandsStage stage(count);
    const QByteArray before = daliSceneCommandsXml(*stage.scene);
    const QStringList orderBefore = daliSceneCommandsOrder(*stage.scene);
    {
        RemoveDaliBlockFromDaliSceneCommand command(stage.scene.get(), stage.blocks(removed));
        command.redo();
        QCOMPARE(daliSceneCommandsOrder(*stage.scene), daliSceneCommandsNames(expected));
        daliSceneCommandsCycle(command, *stage.scene, before);
        // Left undone on purpose: the blocks are back in the scene, so destroying the command must
        // not delete any of them.
        command.undo();
        QCOMPARE(daliSceneCommandsOrder(*stage.scene), orderBefore);
        QVERIFY(daliSceneCommandsAllStartAtZero(*stage.scene));
    }
    QCOMPARE(DaliSceneCommandsBlock::alive, count);
}

// The reverse of adding: here the done command holds the blocks. Two of four are removed, so 2
// remain if it is destroyed done, and 4 if it was undone or did not run.
void TestDaliSceneCommands::removeOwnership_data()
{
    QTest::addColumn<int>("undos");
    QTest::addColumn<int>("aliveAfterCommand");

    QTest::newRow("never run: the scene keeps them") << -1 << 4;
    QTest::newRow("done: the command deletes") << 0 << 2;
    QTest::newRow("undone: the scene keeps them") << 1 << 4;
}

void TestDaliSceneCommands::removeOwnership()
{
    QFETCH(int, undos);
    DaliSceneCommandsStage stage(4);
    // A block of no scene is ignored and never deleted by the command.
    std::unique_ptr<CTimeLineBlockArchi> foreign(new DaliSceneCommandsBlock(9));
    {
        // The list holds the blocks at positions 1 and 3 plus the foreign one, so the command has
        // to sort out what really belongs to the scene.
        RemoveDaliBlockFromDaliSceneCommand command(stage.scene.get(),
                                                    stage.blocks({1, 3}) << foreign.get());
        if (undos >= 0)
            command.redo();
        if (undos > 0)
            command.undo();
        QCOMPARE(command.isRemoved(), undos == 0);
    }
    // The block of no scene is still alive.
    QCOMPARE(foreign->name(), QStringLiteral("9"));
    // Deleted before the count, as it would otherwise add one to each expected number.
    foreign.reset();
    QTEST(DaliSceneCommandsBlock::alive, "aliveAfterCommand");
}

void TestDaliSceneCommands::moveBlock_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("expected");

    // The target is the index the block has afterwards, counted with the block already taken out:
    // 0 to 3 leaves 1, 2, 3 and puts 0 behind them.
    QTest::newRow("first to last") << 0 << 3 << QList<int>{1, 2, 3, 0};
    QTest::newRow("last to first") << 3 << 0 << QList<int>{3, 0, 1, 2};
    QTest::newRow("past the end appends") << 1 << 9 << QList<int>{0, 2, 3, 1};
    // A move to the same place changes nothing, and the scene cycle accepts that, since it does
    // not ask for a difference.
    QTest::newRow("onto itself") << 2 << 2 << QList<int>{0, 1, 2, 3};
}

void TestDaliSceneCommands::moveBlock()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, expected);
    DaliSceneCommandsStage stage(4);
    const QByteArray before = daliSceneCommandsXml(*stage.scene);
    MoveDaliBlockInDaliSceneCommand command(stage.scene.get(), stage.block(from), to);
    command.redo();
    QCOMPARE(daliSceneCommandsOrder(*stage.scene), daliSceneCommandsNames(expected));
    daliSceneCommandsCycle(command, *stage.scene, before);
    command.undo();
    QCOMPARE(daliSceneCommandsOrder(*stage.scene), daliSceneCommandsNames({0, 1, 2, 3}));
}

void TestDaliSceneCommands::blocksOfOtherTimeLinesJoinTheFirst()
{
    // A DALI block standing on a second timeline ends on the first one only,
    // so that it has one owner whatever the commands do with it.
    DaliSceneCommandsStage stage(2);
    auto *second = new CTimeLineArchi(stage.scene.get(), QStringLiteral("Second"));
    stage.scene->insertTimeLine(second, -1);
    auto *stray = new DaliSceneCommandsBlock(5, second);
    // Put on the second time line without any command, so the stray block stays there, starting at
    // 8, until a command touches the sequence.
    second->addBlock(stray);
    QCOMPARE(daliSceneCommandsOrder(*stage.scene), daliSceneCommandsNames({0, 1, 5}));
    {
        MoveDaliBlockInDaliSceneCommand command(stage.scene.get(), stray, 0);
        command.redo();
        QCOMPARE(daliSceneCommandsOrder(*stage.scene), daliSceneCommandsNames({5, 0, 1}));
        // The stray block must have left its old time line. Listed on both, it would have two
        // owners and could be deleted twice.
        QCOMPARE(second->getNumberOfBlocks(), 0);
        QCOMPARE(stage.scene->timeLine(0)->getNumberOfBlocks(), 3);
        QVERIFY(daliSceneCommandsAllStartAtZero(*stage.scene));
    }
    {
        // Removed from the second timeline as well, deleted once.
        auto *other = new DaliSceneCommandsBlock(6, second);
        second->addBlock(other);
        // Destroyed while done, so it deletes the removed block at the end of this scope.
        RemoveDaliBlockFromDaliSceneCommand command(stage.scene.get(), {other});
        command.redo();
        QCOMPARE(second->getNumberOfBlocks(), 0);
        QCOMPARE(daliSceneCommandsOrder(*stage.scene), daliSceneCommandsNames({5, 0, 1}));
    }
    // Blocks 0, 1 and 5 are left. The moving command deleted nothing, and the removing one deleted
    // just block 6.
    QCOMPARE(DaliSceneCommandsBlock::alive, 3);
    // A block outside the sequence is not moved into it.
    DaliSceneCommandsBlock outsider(8);
    // The outsider lives on the stack, so a scene that took it over would later delete memory that
    // was not allocated with new.
    MoveDaliBlockInDaliSceneCommand command(stage.scene.get(), &outsider, 0);
    command.redo();
    QCOMPARE(daliSceneCommandsOrder(*stage.scene), daliSceneCommandsNames({5, 0, 1}));
    QCOMPARE(outsider.timeLine(), nullptr);
}

void TestDaliSceneCommands::renameBlock()
{
    DaliSceneCommandsStage stage(2);
    const QByteArray before = daliSceneCommandsXml(*stage.scene);
    // Takes the block alone. Renaming leaves the order and the owner as they are, so the scene is
    // not needed.
    RenameDaliBlockInDaliSceneCommand command(stage.block(1), QStringLiteral("Foyer on"));
    command.redo();
    QCOMPARE(daliSceneCommandsOrder(*stage.scene), QStringList({QStringLiteral("0"), QStringLiteral("Foyer on")}));
    daliSceneCommandsCycle(command, *stage.scene, before);
    command.undo();
    QCOMPARE(stage.block(1)->name(), QStringLiteral("1"));
}

void TestDaliSceneCommands::throughUndoStack()
{
    DaliSceneCommandsStage stage(3);
    const QByteArray start = daliSceneCommandsXml(*stage.scene);
    QList<QByteArray> states{start};
    {
        // push() runs redo() at once, so each state is saved right after its push. The stack owns
        // the commands and deletes them at the end of this scope.
        QUndoStack stack;
        stack.push(new AddDaliBlockToDaliSceneCommand(stage.scene.get(), daliSceneCommandsNew({10}), 1));
        states << daliSceneCommandsXml(*stage.scene);
        // Positions are looked up at the moment of each push. The order goes from 0, 10, 1, 2 to
        // 10, 1, 2, 0 here; then positions 0 and 2 are removed, which leaves 1 and 0, and block 1
        // becomes "Hall".
        stack.push(new MoveDaliBlockInDaliSceneCommand(stage.scene.get(), stage.block(0), 3));
        states << daliSceneCommandsXml(*stage.scene);
        stack.push(new RemoveDaliBlockFromDaliSceneCommand(stage.scene.get(), stage.blocks({0, 2})));
        states << daliSceneCommandsXml(*stage.scene);
        stack.push(new RenameDaliBlockInDaliSceneCommand(stage.block(0), QStringLiteral("Hall")));
        states << daliSceneCommandsXml(*stage.scene);
        QCOMPARE(daliSceneCommandsOrder(*stage.scene),
                 QStringList({QStringLiteral("Hall"), QStringLiteral("0")}));
        // Five states were saved, the last being the present one. The walk therefore starts at
        // index 3 and undoes four times, down to the start.
        for (int i = states.size() - 2; i >= 0; --i) {
            stack.undo();
            QCOMPARE(daliSceneCommandsXml(*stage.scene), states.at(i));
        }
        for (int i = 1; i < states.size(); ++i) {
            stack.redo();
            QCOMPARE(daliSceneCommandsXml(*stage.scene), states.at(i));
        }
        // Undo the removal and the rename, then drop the history: the
        // removal's blocks are back in the scene, only the added block
        // stays in the scene as well.
        stack.undo();
        // This undoes the removal, so the order is 10, 1, 2, 0 again. The stack is destroyed with
        // two commands done and two undone, and none of them may delete a block.
        stack.undo();
    }
    QCOMPARE(DaliSceneCommandsBlock::alive, 4);
    QCOMPARE(stage.scene->daliBlocks().size(), 4);
}

void TestDaliSceneCommands::editRackTargets()
{
    CBlockRackWithDALI rack(nullptr);
    // Two targets replace the single default one, so undo has to restore a list of a different
    // length.
    EditDaliRackTargetCommand command(&rack, {sDaliTarget(1, 5, 0), sDaliTarget(1, 6, 1)});
    daliSceneCommandsRackCycle(command, rack);
    command.redo();
    QCOMPARE(rack.targets().size(), 2);
    QCOMPARE(rack.targetCount(), 2);
}

void TestDaliSceneCommands::editPresetParameters()
{
    CBlockRackWithDALI rack(nullptr, 3);
    QVERIFY(rack.action());
    const QVector<qint32> before = rack.action()->params();
    // Two values longer than the original, so undo must bring back the old length and not just the
    // old values.
    QVector<qint32> changed = before;
    changed.append(7);
    changed.append(120);
    EditDaliPresetCommand command(rack.action(), changed);
    daliSceneCommandsRackCycle(command, rack);
    // The cycle ends with the command undone, so the action holds its first parameters here.
    QCOMPARE(rack.action()->params(), before);
    command.redo();
    QCOMPARE(rack.action()->params(), changed);
}

void TestDaliSceneCommands::replaceAction_data()
{
    QTest::addColumn<int>("runs");
    QTest::addColumn<bool>("newActionStays");

    // Runs: 0 never run, 1 done, 2 done and undone, 3 redone.
    QTest::newRow("never run: the new action is deleted") << 0 << false;
    QTest::newRow("edit stands: the old action is deleted") << 1 << true;
    QTest::newRow("undone: the new action is deleted") << 2 << false;
    QTest::newRow("redone: the old action is deleted") << 3 << true;
}

void TestDaliSceneCommands::replaceAction()
{
    QFETCH(int, runs);
    QFETCH(bool, newActionStays);
    {
        // The rack is in a scope of its own, so the last count is taken after it has deleted the
        // action it held.
        CBlockRackWithDALI rack(nullptr);
        auto *oldAction = new DaliSceneCommandsAction(&rack);
        rack.setAction(oldAction);
        // Made without a rack; at this point neither the rack nor a command owns it. The command
        // takes it over below.
        auto *newAction = new DaliSceneCommandsAction(nullptr);
        // The old action is empty, so this one entry makes the two differ in the saved XML.
        newAction->insertCommand(new sDaliCommand({sDaliTarget(4, 0, 0)}, 1, 0, 254));
        QCOMPARE(DaliSceneCommandsAction::alive, 2);
        const QByteArray before = daliSceneCommandsRackXml(rack);
        {
            ReplaceDaliActionCommand command(&rack, newAction);
            // Even steps redo and odd steps undo, so 3 runs mean redo, undo, redo. Both 1 and 3
            // leave the new action in the rack.
            for (int i = 0; i < runs; ++i) {
                if (i % 2 == 0)
                    command.redo();
                else
                    command.undo();
            }
            QCOMPARE(command.isApplied(), newActionStays);
            // The cast brings both pointers to the type that action() returns, as QCOMPARE needs
            // equal types.
            QCOMPARE(rack.action(), newActionStays ? static_cast<CDaliAction *>(newAction) : oldAction);
            if (!newActionStays)
                QCOMPARE(daliSceneCommandsRackXml(rack), before);
        }
        // The command deleted the action that was not in the rack.
        QCOMPARE(DaliSceneCommandsAction::alive, 1);
        QCOMPARE(rack.action(), newActionStays ? static_cast<CDaliAction *>(newAction) : oldAction);
    }
    // The rack deleted its own.
    QCOMPARE(DaliSceneCommandsAction::alive, 0);
}

void TestDaliSceneCommands::addEntry_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("expected");

    // With three entries, 3 is the first free index; 8 and -1 end in the same place.
    QTest::newRow("the count appends as the fourth") << 3 << QList<int>{0, 1, 2, 9};
    QTest::newRow("negative appends") << -1 << QList<int>{0, 1, 2, 9};
    QTest::newRow("first") << 0 << QList<int>{9, 0, 1, 2};
    QTest::newRow("past the end appends") << 8 << QList<int>{0, 1, 2, 9};
}

void TestDaliSceneCommands::addEntry()
{
    QFETCH(int, index);
    CBlockRackWithDALI rack(nullptr, -1);
    daliSceneCommandsFill(*rack.action(), 3);
    // The pointer is kept to check at the end that the action holds this very entry and not a
    // copy.
    sDaliCommand *entry = daliSceneCommandsEntry(9);
    {
        AddDaliCommandCommand command(entry, rack.action(), index);
        QVERIFY(command.ownsEntries());
        daliSceneCommandsRackCycle(command, rack);
        // Undo removed only that entry.
        QCOMPARE(daliSceneCommandsEntries(*rack.action()), (QList<int>{0, 1, 2}));
        command.redo();
        QTEST(daliSceneCommandsEntries(*rack.action()), "expected");
        // Ownership has moved to the action. Before the first redo the command owned the entry,
        // and had it been destroyed then, it would have had to delete it.
        QVERIFY(!command.ownsEntries());
    }
    // Done: the action keeps and later deletes the entry.
    QCOMPARE(rack.action()->indexOfCommand(entry) >= 0, true);
}

void TestDaliSceneCommands::removeEntries_data()
{
    QTest::addColumn<QList<int>>("removed");
    QTest::addColumn<QList<int>>("expected");

    // Labels 3 and 1 are given against their order in the action. Undo has to put each back at its
    // own index, which goes wrong if the entries are simply inserted in the order given.
    QTest::newRow("two selected in reverse order") << QList<int>{3, 1} << QList<int>{0, 2, 4};
    QTest::newRow("first and last") << QList<int>{0, 4} << QList<int>{1, 2, 3};
    QTest::newRow("all") << QList<int>{4, 3, 2, 1, 0} << QList<int>{};
}

void TestDaliSceneCommands::removeEntries()
{
    QFETCH(QList<int>, removed);
    CBlockRackWithDALI rack(nullptr, -1);
    daliSceneCommandsFill(*rack.action(), 5);
    QList<sDaliCommand *> entries;
    // The pointers are collected before anything is removed, while index and label still agree.
    for (int i : removed)
        entries << rack.action()->commandAt(i);
    // An entry of no action is ignored.
    std::unique_ptr<sDaliCommand> foreign(daliSceneCommandsEntry(7));
    entries << foreign.get();
    RemoveDaliCommandCommand command(entries, rack.action());
    command.redo();
    QTEST(daliSceneCommandsEntries(*rack.action()), "expected");
    command.undo();
    // Each entry is back at its own index.
    QCOMPARE(daliSceneCommandsEntries(*rack.action()), (QList<int>{0, 1, 2, 3, 4}));
    daliSceneCommandsRackCycle(command, rack);
    // The cycle ended undone. This last redo lets the command be destroyed while it holds the
    // removed entries; the foreign one still belongs to its own pointer.
    command.redo();
    QVERIFY(command.isRemoved());
}

void TestDaliSceneCommands::moveEntry_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("target");
    QTest::addColumn<QList<int>>("expected");

    // The target counts with the entry taken out: from 0 to 2 gives 1, 2, 0, 3.
    QTest::newRow("first to 2") << 0 << 2 << QList<int>{1, 2, 0, 3};
    QTest::newRow("last to first") << 3 << 0 << QList<int>{3, 0, 1, 2};
    // With four entries, -1 stands for index 3, so entry 1 goes behind entry 3.
    QTest::newRow("-1 is the last index") << 1 << -1 << QList<int>{0, 2, 3, 1};
}

void TestDaliSceneCommands::moveEntry()
{
    QFETCH(int, from);
    QFETCH(int, target);
    CBlockRackWithDALI rack(nullptr, -1);
    daliSceneCommandsFill(*rack.action(), 4);
    MoveDaliCommandCommand command(rack.action()->commandAt(from), rack.action(), target);
    command.redo();
    QTEST(daliSceneCommandsEntries(*rack.action()), "expected");
    command.undo();
    QCOMPARE(daliSceneCommandsEntries(*rack.action()), (QList<int>{0, 1, 2, 3}));
    // The rack cycle demands that the XML changes, which a move onto its own index would not do.
    if (from != target)
        daliSceneCommandsRackCycle(command, rack);
    // An entry of no action moves nothing.
    sDaliCommand foreign({sDaliTarget(1, 9, 0)}, 5, 0, 9);
    // The entry is a local and not in the action. Neither redo nor undo may insert it, or the
    // action would later delete an object on the stack.
    MoveDaliCommandCommand stray(&foreign, rack.action(), 0);
    stray.redo();
    stray.undo();
    QCOMPARE(daliSceneCommandsEntries(*rack.action()), (QList<int>{0, 1, 2, 3}));
}

void TestDaliSceneCommands::editEntry()
{
    CBlockRackWithDALI rack(nullptr, -1);
    daliSceneCommandsFill(*rack.action(), 2);
    // Starts from a copy of the entry, so the edit differs in just the two fields set below and
    // the entry in the action is untouched until redo.
    sDaliCommand value = *rack.action()->commandAt(1);
    value.value = 200;
    value.variable = QStringLiteral("level");
    EditDaliCommandCommand command(rack.action()->commandAt(1), value);
    daliSceneCommandsRackCycle(command, rack);
    command.redo();
    QCOMPARE(rack.action()->commandAt(1)->value, 200);
    command.undo();
    // The entry at index 1 was filled with its label, so undo must bring back 1.
    QCOMPARE(rack.action()->commandAt(1)->value, 1);
}

QTEST_GUILESS_MAIN(TestDaliSceneCommands)
#include "tst_daliscenecommands.moc"
