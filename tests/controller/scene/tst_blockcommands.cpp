/*
 * Tests the undo commands that add, remove and edit blocks and their sub-lines. The pattern is to
 * take the scene's XML text, redo, undo and redo again, and to compare the text and key times at
 * each stop. Counters of living objects and uuid lookups show who owns a block, timeline or
 * feature group once a command is gone: what is in the scene stays, what the command holds is
 * deleted with it. Commands that change the scene must also delete its step file on both redo and
 * undo, so a file is planted before each step where this is checked.
 */
#include "SceneCommandTestSupport.h"

#include "AddBlockCommand.h"
#include "AddSubLineCommand.h"
#include "CBlockRackWithFeature.h"
#include "CDmxFixture.h"
#include "CFeatureGroup.h"
#include "CTimeLineAutomationArchi.h"
#include "EditBlockCommand.h"
#include "EditSubLineCommand.h"
#include "KvlUndoStack.h"
#include "QKvlUuidManager.h"
#include "RemoveBlockCommand.h"

#include <QStandardPaths>
#include <QUndoStack>
#include <QtTest>

namespace {

// Turns the scene's key times into plain ticks, so they can be compared with the lists in the test
// data.
QList<int> blockCommandsKeyTicks(const CSceneArchi *scene)
{
    QList<int> ticks;
    for (const KVLTime &time : scene->keyTimes())
        ticks << time.toTicks();
    return ticks;
}

// Block counts of the scene's timelines, in order.
QList<int> blockCommandsCounts(const SceneCommandStage &stage)
{
    QList<int> counts;
    for (int i = 0; i < stage.scene->timeLineCount(); ++i)
        counts << stage.line(i)->getNumberOfBlocks();
    return counts;
}

} // namespace

class TestBlockCommands : public QObject
{
    Q_OBJECT

private slots:
    // Sends writable standard paths to test folders, away from the user's real data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs after each test and each data row, when the stage is already gone. The history is
    // cleared first because commands in it may still own blocks; after that no test block or line
    // may be left.
    void cleanup()
    {
        clearUndoStack();
        QCOMPARE(SceneCommandBlock::alive, 0);
        QCOMPARE(SceneCommandLine::alive, 0);
    }

    void addBlock_data();
    void addBlock();
    void addBlockOwnership_data();
    void addBlockOwnership();
    void addBlockKeepsFoldedFlag();
    void removeBlock_data();
    void removeBlock();
    void removeBlockOwnership_data();
    void removeBlockOwnership();
    void removeBlockIgnoresLooseBlocks();
    void editBlock_data();
    void editBlock();
    void editBlockOwnership_data();
    void editBlockOwnership();
    void editSeveralBlocks();
    void editFeatureGroups_data();
    void editFeatureGroups();
    void dockClearedForGoneBlocks();
    void historyHandsBlocksBack();
    void subLineCommandsDropStepFile();
    void texts();
};

void TestBlockCommands::addBlock_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QStringList>("linesAfter");
    QTest::addColumn<QList<int>>("keyTicks");

    // The scene holds one block on L0 from tick 0 to 25.
    QTest::newRow("last timeline gets an empty one after it")
        << 1 << QStringList{"L0", "L1", "Timeline"} << QList<int>{0, 10, 25, 40};
    // L0 has a timeline after it, so no spare one is needed. The key ticks are the same in both
    // rows: 0 and 25 from the first block, 10 and 10 + 30 = 40 from the new one.
    QTest::newRow("inner timeline adds none") << 0 << QStringList{"L0", "L1"} << QList<int>{0, 10, 25, 40};
}

void TestBlockCommands::addBlock()
{
    QFETCH(int, target);
    SceneCommandStage stage;
    stage.block(0, 0, 25);
    stage.line(0)->keyTimes();
    // Brings the scene's key times up to date with the first block, so that the list saved below
    // is a valid one to return to.
    stage.scene->updateKeyTimes(false);
    const QStringList before = stage.xml();
    const QList<int> keysBefore = blockCommandsKeyTicks(stage.scene);
    const QStringList linesBefore = stage.lineNames();
    // Made for the target timeline but not yet on it; redo does the adding.
    auto *block = new SceneCommandBlock(stage.line(target), 10, 30);
    {
        // The inner scope ends the command while it is done, so that the count after it shows
        // whether the block was left to the scene.
        AddBlockCommand command(stage.line(target), block);
        stage.plantStepFile();
        command.redo();
        QVERIFY(command.isDone());
        QVERIFY(!stage.hasStepFile());
        QTEST(stage.lineNames(), "linesAfter");
        // The new block goes behind those already on the timeline.
        QCOMPARE(stage.line(target)->indexOfBlock(block), stage.line(target)->getNumberOfBlocks() - 1);
        QTEST(blockCommandsKeyTicks(stage.scene), "keyTicks");
        const QStringList done = stage.xml();

        // Planted again because redo deleted the first one; undo has to do the same by itself.
        stage.plantStepFile();
        command.undo();
        QVERIFY(!stage.hasStepFile());
        QCOMPARE(stage.xml(), before);
        QCOMPARE(stage.lineNames(), linesBefore);
        QCOMPARE(blockCommandsKeyTicks(stage.scene), keysBefore);
        // An undone block belongs to no timeline, as the command holds it until the next redo.
        QCOMPARE(block->timeLine(), nullptr);

        // A second redo must lead to exactly the state of the first one, not just to a similar
        // one.
        command.redo();
        QCOMPARE(stage.xml(), done);
        QTEST(blockCommandsKeyTicks(stage.scene), "keyTicks");
    }
    // Done: the block and the new timeline are the scene's.
    QCOMPARE(SceneCommandBlock::alive, 2);
}

void TestBlockCommands::addBlockOwnership_data()
{
    // rounds counts the steps run in turn, starting with redo: 1 is redo, 2 adds undo, 3 redoes
    // again. An odd number therefore leaves the command done.
    QTest::addColumn<int>("rounds");
    QTest::addColumn<int>("blocksLeft");

    QTest::newRow("never done") << 0 << 0;
    QTest::newRow("done") << 1 << 1;
    QTest::newRow("undone") << 2 << 0;
    QTest::newRow("redone") << 3 << 1;
}

void TestBlockCommands::addBlockOwnership()
{
    QFETCH(int, rounds);
    SceneCommandStage stage;
    auto *block = new SceneCommandBlock(stage.line(1), 0, 10);
    QString spareId;
    {
        AddBlockCommand command(stage.line(1), block);
        // The spare timeline is made with the command and not at redo, so there is one to delete
        // even if the command is never done.
        QCOMPARE(command.newTimeLines().size(), 1);
        // The uuid is kept instead of the pointer, since the timeline may be deleted together with
        // the command.
        spareId = command.newTimeLines().first()->getUuid();
        sceneCommandRounds(command, rounds);
    }
    QTEST(SceneCommandBlock::alive, "blocksLeft");
    // The new timeline lives exactly when it is in the scene.
    QCOMPARE(QKvlUuidManager::findObject(spareId) != nullptr, rounds % 2 == 1);
    QCOMPARE(stage.scene->timeLineCount(), rounds % 2 == 1 ? 3 : 2);
}

void TestBlockCommands::addBlockKeepsFoldedFlag()
{
    SceneCommandStage stage;
    // Opened by hand while still empty, so a fold flag touched by the command would show.
    stage.line(0)->setFolded(false);
    auto *block = new SceneCommandBlock(stage.line(0), 0, 10);
    AddBlockCommand command(stage.line(0), block);
    command.redo();
    const QStringList done = stage.xml();
    command.undo();
    // Undo empties the timeline again but must not fold it, unlike the removal of a last block.
    QVERIFY(!stage.line(0)->isFolded());
    command.redo();
    QCOMPARE(stage.xml(), done);
}

void TestBlockCommands::removeBlock_data()
{
    QTest::addColumn<QList<int>>("removed");
    QTest::addColumn<QList<int>>("countsAfter");
    QTest::addColumn<QList<bool>>("foldedAfter");
    QTest::addColumn<QList<int>>("keyTicks");

    // Blocks: 0 on L0 (0..10), 1 on L0 (20..30), 2 on L1 (5..15); L2 empty.
    QTest::newRow("one of two") << QList<int>{1} << QList<int>{1, 1, 0} << QList<bool>{false, false, true}
                                << QList<int>{0, 5, 10, 15};
    QTest::newRow("last of a timeline folds it")
        << QList<int>{2} << QList<int>{2, 0, 0} << QList<bool>{false, true, true} << QList<int>{0, 10, 20, 30};
    // Only the block from 20 to 30 is left, yet tick 0 is still listed: it is a key time even when
    // no block starts there.
    QTest::newRow("from two timelines") << QList<int>{0, 2} << QList<int>{1, 0, 0} << QList<bool>{false, true, true}
                                        << QList<int>{0, 20, 30};
}

void TestBlockCommands::removeBlock()
{
    QFETCH(QList<int>, removed);
    SceneCommandStage stage(3);
    QList<SceneCommandBlock *> blocks{stage.block(0, 0, 10), stage.block(0, 20, 10), stage.block(1, 5, 10)};
    for (int i = 0; i < 3; ++i)
        stage.line(i)->setFolded(false);
    // L2 is empty from the start and stays folded throughout, so a true for it in the results says
    // nothing about the command.
    stage.line(2)->setFolded(true);
    const QStringList before = stage.xml();
    QList<CTimeLineBlockArchi *> picked;
    for (int i : removed)
        picked << blocks.at(i);
    // Takes blocks from several timelines at once; a single undo brings all of them back.
    RemoveBlockCommand command(picked);
    stage.plantStepFile();
    command.redo();
    QVERIFY(command.isRemoved());
    QVERIFY(!stage.hasStepFile());
    QTEST(blockCommandsCounts(stage), "countsAfter");
    QList<bool> folded;
    for (int i = 0; i < 3; ++i)
        folded << stage.line(i)->isFolded();
    QTEST(folded, "foldedAfter");
    QTEST(blockCommandsKeyTicks(stage.scene), "keyTicks");
    const QStringList done = stage.xml();

    stage.plantStepFile();
    command.undo();
    QVERIFY(!stage.hasStepFile());
    QCOMPARE(blockCommandsCounts(stage), (QList<int>{2, 1, 0}));
    // Undo does not unfold: beside the folded flags the scene is as before.
    QList<bool> stillFolded;
    for (int i = 0; i < 3; ++i)
        stillFolded << stage.line(i)->isFolded();
    QTEST(stillFolded, "foldedAfter");
    // The flags are set back by hand, so that the rest of the text can be compared with the state
    // before.
    stage.line(0)->setFolded(false);
    stage.line(1)->setFolded(false);
    QCOMPARE(stage.xml(), before);
    command.redo();
    QCOMPARE(stage.xml(), done);
    // Leaves the blocks in the scene, which then deletes them with the stage.
    command.undo();
}

void TestBlockCommands::removeBlockOwnership_data()
{
    // Here an odd number of rounds means removed: the command then owns both blocks and deletes
    // them when it ends.
    QTest::addColumn<int>("rounds");
    QTest::addColumn<int>("blocksLeft");

    QTest::newRow("never done") << 0 << 2;
    QTest::newRow("removed") << 1 << 0;
    QTest::newRow("undone") << 2 << 2;
    QTest::newRow("removed again") << 3 << 0;
}

void TestBlockCommands::removeBlockOwnership()
{
    QFETCH(int, rounds);
    SceneCommandStage stage;
    QList<CTimeLineBlockArchi *> blocks{stage.block(0, 0, 10), stage.block(1, 0, 10)};
    {
        RemoveBlockCommand command(blocks);
        sceneCommandRounds(command, rounds);
    }
    QTEST(SceneCommandBlock::alive, "blocksLeft");
}

void TestBlockCommands::removeBlockIgnoresLooseBlocks()
{
    SceneCommandStage stage;
    // Knows L0 as its timeline but was never added to it. It lives on the stack, so a command that
    // took it over would delete it wrongly.
    SceneCommandBlock loose(stage.line(0), 0, 10);
    SceneCommandBlock *placed = stage.block(0, 0, 10);
    {
        // The list also holds a null entry, which must be passed over like the loose block.
        RemoveBlockCommand command(QList<CTimeLineBlockArchi *>{&loose, placed, nullptr});
        command.redo();
        QCOMPARE(stage.line(0)->getNumberOfBlocks(), 0);
    }
    // The loose block was never the command's: it is still alive here.
    QCOMPARE(SceneCommandBlock::alive, 1);
}

void TestBlockCommands::editBlock_data()
{
    QTest::addColumn<int>("toLine");
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("linesAfter");
    QTest::addColumn<QList<int>>("countsAfter");
    QTest::addColumn<QList<int>>("keyTicks");

    // The block lies on L0 from 0 to 10; another one on L0 from 40 to 50.
    QTest::newRow("later on the same timeline")
        << 0 << 15 << QStringList{"L0", "L1"} << QList<int>{2, 0} << QList<int>{0, 15, 25, 40, 50};
    // The move fills L1, the last timeline, so an empty one is added behind it, just as when a
    // block is added there.
    QTest::newRow("onto the last timeline adds an empty one")
        << 1 << 0 << QStringList{"L0", "L1", "Timeline"} << QList<int>{1, 1, 0} << QList<int>{0, 10, 40, 50};
}

void TestBlockCommands::editBlock()
{
    QFETCH(int, toLine);
    QFETCH(int, start);
    SceneCommandStage stage;
    SceneCommandBlock *block = stage.block(0, 0, 10);
    stage.block(0, 40, 10);
    // L1 is opened while empty, so the comparison after undo also shows whether moving the block
    // in and out changed its fold flag.
    stage.line(1)->setFolded(false);
    const QStringList before = stage.xml();
    CTimeLineBlockParams oldParams;
    block->readParams(oldParams);
    // Starts from the old values, so that the edit differs in timeline and start alone.
    CTimeLineBlockParams newParams = oldParams;
    newParams.timeLine = stage.line(toLine);
    newParams.startTime = KVLTime(start);
    {
        EditBlockCommand command(block, oldParams, newParams);
        stage.plantStepFile();
        command.redo();
        QVERIFY(command.isDone());
        QVERIFY(!stage.hasStepFile());
        QTEST(stage.lineNames(), "linesAfter");
        QTEST(blockCommandsCounts(stage), "countsAfter");
        QCOMPARE(block->timeLine(), stage.line(toLine));
        QCOMPARE(block->startTime().toTicks(), start);
        QTEST(blockCommandsKeyTicks(stage.scene), "keyTicks");
        const QStringList done = stage.xml();

        stage.plantStepFile();
        command.undo();
        QVERIFY(!stage.hasStepFile());
        QCOMPARE(stage.xml(), before);
        QCOMPARE(blockCommandsKeyTicks(stage.scene), (QList<int>{0, 10, 40, 50}));
        command.redo();
        QCOMPARE(stage.xml(), done);
        QTEST(blockCommandsKeyTicks(stage.scene), "keyTicks");
    }
    // The command never owned the blocks: both are still there after it has ended.
    QCOMPARE(SceneCommandBlock::alive, 2);
}

void TestBlockCommands::editBlockOwnership_data()
{
    QTest::addColumn<int>("rounds");

    QTest::newRow("never done") << 0;
    QTest::newRow("done") << 1;
    QTest::newRow("undone") << 2;
}

void TestBlockCommands::editBlockOwnership()
{
    QFETCH(int, rounds);
    SceneCommandStage stage;
    SceneCommandBlock *block = stage.block(0, 0, 10);
    CTimeLineBlockParams oldParams;
    block->readParams(oldParams);
    CTimeLineBlockParams newParams = oldParams;
    // Moving to the last timeline is what makes the command prepare a spare one, whose life is
    // followed below.
    newParams.timeLine = stage.line(1);
    QString spareId;
    {
        EditBlockCommand command(block, oldParams, newParams);
        QCOMPARE(command.newTimeLines().size(), 1);
        spareId = command.newTimeLines().first()->getUuid();
        sceneCommandRounds(command, rounds);
    }
    // The spare timeline is kept only if the command ended done, while the edited block stays in
    // all three cases.
    QCOMPARE(QKvlUuidManager::findObject(spareId) != nullptr, rounds % 2 == 1);
    QCOMPARE(SceneCommandBlock::alive, 1);
}

void TestBlockCommands::editSeveralBlocks()
{
    // Three timelines, so that neither block lies on the last one and no spare is called for.
    SceneCommandStage stage(3);
    QList<CTimeLineBlockArchi *> blocks{stage.block(0, 0, 10), stage.block(1, 0, 10)};
    const QStringList before = stage.xml();
    QList<CTimeLineBlockParams> olds;
    QList<CTimeLineBlockParams> news;
    for (CTimeLineBlockArchi *block : blocks) {
        CTimeLineBlockParams p;
        block->readParams(p);
        olds << p;
        p.duration = KVLTime(20);
        p.fadeIn = KVLTime(0, 0, 200);
        news << p;
    }
    // The three lists belong together by index: the old and new values at place i are those of
    // block i.
    EditBlockCommand command(blocks, olds, news);
    QCOMPARE(command.text(), QStringLiteral("Edit blocks"));
    // Nothing ends up on the last timeline: no new one.
    QVERIFY(command.newTimeLines().isEmpty());
    command.redo();
    for (CTimeLineBlockArchi *block : blocks) {
        QCOMPARE(block->duration().toTicks(), 20);
        QCOMPARE(block->fadeIn().totalMsecs(), 200);
    }
    const QStringList done = stage.xml();
    command.undo();
    QCOMPARE(stage.xml(), before);
    command.redo();
    QCOMPARE(stage.xml(), done);
}

void TestBlockCommands::editFeatureGroups_data()
{
    QTest::addColumn<int>("rounds");

    QTest::newRow("never done") << 0;
    QTest::newRow("done") << 1;
    QTest::newRow("undone") << 2;
    QTest::newRow("redone") << 3;
}

void TestBlockCommands::editFeatureGroups()
{
    // Selecting a beam of another profile must swap the rack's feature groups, and undo must bring
    // back the same group, not an equal new one.
    QFETCH(int, rounds);
    SceneCommandStage stage;
    // The test owns this profile, and the fixture and feature groups made from it point to it. It
    // is deleted before the stage, which is why they are taken down by hand at the end.
    std::unique_ptr<CFXLFixture> otherProfile(ShowTest::dimmerProfile(QStringLiteral("Other.fxl2"), 2, 1));
    CDmxFixture *bar = stage.stage.fixture(1);
    auto *other = new CDmxFixture(otherProfile.get());
    const CDmxAddr at{quint16(100), 1};
    other->setAddress(&at);
    other->setArea(stage.stage.area);
    stage.stage.show->AddFixture(other);

    SceneCommandBlock *block = stage.block(0, 0, 10);
    auto *rack = new CBlockRackWithFeature(block);
    block->setRack(rack);
    rack->setSelection(CFixtureBeamSelections({bar->getBeam(0)}));
    // Gives the rack a group for the profile of its one selected beam, the state the edit starts
    // from.
    rack->insertFeatureGroup(new CFeatureGroup(bar->getFXLFixture(), rack), -1);
    CFeatureGroup *barGroup = rack->profileGroups().first();
    const QString barId = barGroup->getUuid();
    CTimeLineBlockParams oldParams;
    block->readParams(oldParams);
    // The loop count answered for the new rack's length is the stored one.
    block->applyParams(oldParams);
    // Taken after the parameters were applied once, so that undo, which applies the same ones, can
    // reach this text again.
    const QStringList before = stage.xml();

    CTimeLineBlockParams newParams = oldParams;
    // The new beam comes from a fixture with a different profile, so the existing group no longer
    // fits the selection.
    newParams.selection = CFixtureBeamSelections({other->getBeam(0)});
    QString otherId;
    {
        EditBlockCommand command(block, oldParams, newParams);
        QVERIFY(command.newEntries().first().featureGroupsChanged);
        // The new group exists as soon as the command does, before any redo, so its uuid can be
        // noted here.
        QCOMPARE(command.newEntries().first().featureGroupIds.size(), 1);
        otherId = command.newEntries().first().featureGroupIds.first();
        QVERIFY(otherId != barId);
        sceneCommandRounds(command, rounds);
        const bool done = rounds % 2 == 1;
        QCOMPARE(rack->profileGroups().size(), 1);
        QCOMPARE(rack->profileGroups().first()->getUuid(), done ? otherId : barId);
        // Comparing the profile as well makes sure that the right group is in the rack, not just a
        // known uuid.
        QCOMPARE(rack->profileGroups().first()->profile(), done ? otherProfile.get() : bar->getFXLFixture());
        if (rounds == 2)
            QCOMPARE(stage.xml(), before);
    }
    // The group that is out of the rack went with the command.
    const bool done = rounds % 2 == 1;
    QCOMPARE(QKvlUuidManager::findObject(barId) != nullptr, !done);
    QCOMPARE(QKvlUuidManager::findObject(otherId) != nullptr, done);
    // The order matters: first the rack goes with its groups, then the fixture leaves the show and
    // is deleted, and last the profile is freed at the end of the function.
    block->setRack(nullptr);
    stage.stage.show->DeleteFixture(other);
    delete other;
}

void TestBlockCommands::dockClearedForGoneBlocks()
{
    SceneCommandStage stage;
    auto *block = new SceneCommandBlock(stage.line(0), 0, 10);
    AddBlockCommand add(stage.line(0), block);
    add.redo();
    {
        // Shows the block that undo is about to take out of the scene; a dock that kept it would
        // point to a block no longer there.
        SceneCommandDock dock(ScenePropertiesDock::BlockSelection, block);
        add.undo();
        QCOMPARE(dock.clears, 1);
        QVERIFY(dock.rebuilt);
    }
    add.redo();
    {
        // A dock showing something else stays.
        SceneCommandDock dock(ScenePropertiesDock::TimeLineSelection, block);
        // Redone twice, first with the dock on a timeline selection and then on the block itself,
        // so only the second removal may clear it.
        RemoveBlockCommand remove(block);
        remove.redo();
        QCOMPARE(dock.clears, 0);
        remove.undo();
        dock.type = ScenePropertiesDock::BlockSelection;
        remove.redo();
        QCOMPARE(dock.clears, 1);
        // Undone once more, so that the command does not delete the block when it ends; add still
        // refers to it.
        remove.undo();
    }
}

void TestBlockCommands::historyHandsBlocksBack()
{
    SceneCommandStage stage;
    // Pushing a command onto the stack also runs its redo, so the block is on the timeline right
    // away.
    pushUndoCommand(new AddBlockCommand(stage.line(0), new SceneCommandBlock(stage.line(0), 0, 10)));
    pushUndoCommand(new AddBlockCommand(stage.line(1), new SceneCommandBlock(stage.line(1), 0, 10)));
    QCOMPARE(undoStack()->count(), 2);
    // The second block went onto L1, the last timeline, which added a third one.
    QCOMPARE(stage.scene->timeLineCount(), 3);
    undoLast();
    undoLast();
    QCOMPARE(blockCommandsCounts(stage), (QList<int>{0, 0}));
    // Clearing the history deletes what the undone commands held.
    clearUndoStack();
    QCOMPARE(SceneCommandBlock::alive, 0);
    // The two original timelines are left; the added one is gone with its command.
    QCOMPARE(SceneCommandLine::alive, 2);
}

void TestBlockCommands::subLineCommandsDropStepFile()
{
    SceneCommandStage stage;
    SceneCommandBlock *block = stage.block(0, 0, 10);
    auto *subLine = new CTimeLineAutomationArchi(block, 1);
    {
        // The command is undone before it ends, so the curve fetched afterwards is one the block
        // has without it.
        AddSubLineCommand add(block, subLine);
        stage.plantStepFile();
        add.redo();
        QVERIFY(!stage.hasStepFile());
        stage.plantStepFile();
        add.undo();
        QVERIFY(!stage.hasStepFile());
    }
    CTimeLineAutomationArchi *opacity = block->automationOfKind(1);
    QVERIFY(opacity);
    CTimeLineAutomationState oldState;
    opacity->readState(oldState);
    CTimeLineAutomationState newState = oldState;
    // The state must really differ, so that the edit has something to change.
    newState.linkPoints = !oldState.linkPoints;
    EditSubLineCommand edit(opacity, oldState, newState);
    stage.plantStepFile();
    edit.redo();
    QVERIFY(!stage.hasStepFile());
    stage.plantStepFile();
    edit.undo();
    QVERIFY(!stage.hasStepFile());
}

void TestBlockCommands::texts()
{
    SceneCommandStage stage;
    SceneCommandBlock *block = stage.block(0, 0, 10);
    CTimeLineBlockParams p;
    block->readParams(p);
    // The text does not depend on the block, so a null one will do. The plural form for several
    // blocks is checked in editSeveralBlocks.
    QCOMPARE(AddBlockCommand(stage.line(0), nullptr).text(), QStringLiteral("Add block"));
    QCOMPARE(EditBlockCommand(block, p, p).text(), QStringLiteral("Edit block"));
    // Removal has no text of its own.
    QCOMPARE(RemoveBlockCommand(block).text(), QString());
}

QTEST_MAIN(TestBlockCommands)
#include "tst_blockcommands.moc"
