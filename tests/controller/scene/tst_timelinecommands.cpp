/*
 * Drives the undo commands that add, edit, move and remove timelines against a small scene built
 * for each test, and checks both the scene's content and who owns the timelines afterwards. The
 * shared round helper snapshots the scene as XML around redo, undo and redo, while the ownership
 * tests let the command go out of scope and then look at what is still alive. A timeline belongs
 * to the scene while it is in it and to the command while it is out, so destroying a command must
 * free just what its last step left outside. Live-object counters are compared with zero after
 * every test, so a leak in one cannot pass unnoticed.
 */
#include "SceneCommandTestSupport.h"

#include "AddTimeLineCommand.h"
#include "CBlockRackWithDmxRec.h"
#include "CRessourceManager.h"
#include "EditTimeLineCommand.h"
#include "KvlUndoStack.h"
#include "MoveTimeLineCommand.h"
#include "QKvlUuidManager.h"
#include "RemoveTimeLineCommand.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

namespace {

// Resolves positions to pointers before a command runs, because positions shift once timelines
// move. The order of the indices is kept, which lets a row hand over its timelines backwards, such
// as 3 before 1.
QList<CTimeLineArchi *> timeLineCommandsPick(const SceneCommandStage &stage, const QList<int> &indices)
{
    QList<CTimeLineArchi *> lines;
    for (int i : indices)
        lines << stage.line(i);
    return lines;
}

// Runs redo, undo, redo and checks that undo gives back the scene as it was
// and the second redo the scene of the first.
void timeLineCommandsRound(QUndoCommand &command, SceneCommandStage &stage, QStringList *done = nullptr)
{
    // The snapshot must precede the first redo, as it is the only record of the untouched scene.
    // The checks below return from this helper alone when they fail: the calling test carries on,
    // and done may stay empty.
    const QStringList before = stage.xml();
    stage.plantStepFile();
    command.redo();
    QVERIFY(!stage.hasStepFile());
    const QStringList first = stage.xml();
    // The redo has just removed the step file, so it is planted again; without that, the check
    // after the undo would pass even if undo left a stale file in place.
    stage.plantStepFile();
    command.undo();
    QVERIFY(!stage.hasStepFile());
    QCOMPARE(stage.xml(), before);
    // The round ends with the command done, and callers rely on that when they check the result or
    // call undo next.
    command.redo();
    QCOMPARE(stage.xml(), first);
    if (done)
        *done = first;
}

} // namespace

// QtTest pairs a slot with the one of the same name plus _data and runs it once per row, so the
// names must stay in step. Each run builds its own stage as a local, which is gone by the time
// cleanup() counts objects.
class TestTimeLineCommands : public QObject
{
    Q_OBJECT

private slots:
    // Test mode sends the standard paths to separate directories, so the user's own data is not
    // touched.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs after every test and every data row. The undo stack is emptied before counting, since
    // commands kept on it could still own timelines and blocks.
    void cleanup()
    {
        clearUndoStack();
        QCOMPARE(SceneCommandBlock::alive, 0);
        QCOMPARE(SceneCommandLine::alive, 0);
    }

    void addTimeLines_data();
    void addTimeLines();
    void addTimeLinesOwnership_data();
    void addTimeLinesOwnership();
    void editTimeLine_data();
    void editTimeLine();
    void editTimeLineComparesRecordsOnly();
    void muteRefreshesKeyTimes();
    void moveTimeLines_data();
    void moveTimeLines();
    void moveSpareOwnership_data();
    void moveSpareOwnership();
    void removeTimeLines_data();
    void removeTimeLines();
    void removeOwnership_data();
    void removeOwnership();
    void removeIgnoresForeignTimeLines();
    void removedBlocksLetGoOfTheirFiles_data();
    void removedBlocksLetGoOfTheirFiles();
    void dockClearedForGoneTimeLines_data();
    void dockClearedForGoneTimeLines();
    void texts();
};

// Stage timelines are named L0, L1 and so on. Both -1 and an index beyond the end append, and
// appending reverses the list: A, B ends up as B, A. A valid index keeps the list order.
void TestTimeLineCommands::addTimeLines_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("appended: reverse list order at the end") << -1 << QStringList{"L0", "L1", "B", "A"};
    QTest::newRow("first, in list order") << 0 << QStringList{"A", "B", "L0", "L1"};
    QTest::newRow("between") << 1 << QStringList{"L0", "A", "B", "L1"};
    QTest::newRow("past the end appends") << 9 << QStringList{"L0", "L1", "B", "A"};
}

void TestTimeLineCommands::addTimeLines()
{
    QFETCH(int, index);
    SceneCommandStage stage;
    stage.block(0, 0, 10);
    // Allocated on the heap because the command takes them over at construction and deletes them
    // if it dies without being done.
    const QList<CTimeLineArchi *> added{new SceneCommandLine("A"), new SceneCommandLine("B")};
    AddTimeLineCommand command(added, stage.rack(), index);
    QVERIFY(command.ownsTimeLines());
    timeLineCommandsRound(command, stage);
    QVERIFY(!command.ownsTimeLines());
    QTEST(stage.lineNames(), "expected");
    command.undo();
    QVERIFY(command.ownsTimeLines());
    QCOMPARE(stage.lineNames(), (QStringList{"L0", "L1"}));
    // Ends in the done state, so the scene holds A and B when the command is destroyed and frees
    // them itself.
    command.redo();
}

// The stage brings two timelines and the command two more. An odd number of rounds leaves the
// addition standing, giving 2 + 2 = 4; an even number leaves A and B with the command, which
// deletes them and leaves 2.
void TestTimeLineCommands::addTimeLinesOwnership_data()
{
    QTest::addColumn<int>("rounds");
    QTest::addColumn<int>("linesLeft");

    QTest::newRow("never done") << 0 << 2;
    QTest::newRow("done") << 1 << 4;
    QTest::newRow("undone") << 2 << 2;
}

void TestTimeLineCommands::addTimeLinesOwnership()
{
    QFETCH(int, rounds);
    SceneCommandStage stage;
    auto *a = new SceneCommandLine("A");
    // A block on the timeline shows that deletion reaches its contents too, not just the timeline.
    a->addBlock(new SceneCommandBlock(a, 0, 10));
    {
        AddTimeLineCommand command({a, new SceneCommandLine("B")}, stage.rack(), 0);
        sceneCommandRounds(command, rounds);
    }
    // Counted after the inner scope, when the command is destroyed but the stage still lives.
    QTEST(SceneCommandLine::alive, "linesLeft");
    // The block on the added timeline goes with it.
    QCOMPARE(SceneCommandBlock::alive, rounds % 2 == 1 ? 1 : 0);
}

void TestTimeLineCommands::editTimeLine_data()
{
    QTest::addColumn<QString>("field");

    QTest::newRow("name") << "name";
    QTest::newRow("muted") << "muted";
    QTest::newRow("folded") << "folded";
    QTest::newRow("locked") << "locked";
    QTest::newRow("blending") << "blending";
    QTest::newRow("input mode") << "inputMode";
    QTest::newRow("device") << "device";
    QTest::newRow("configuration") << "config";
}

void TestTimeLineCommands::editTimeLine()
{
    QFETCH(QString, field);
    SceneCommandStage stage;
    stage.block(0, 0, 10);
    CTimeLineArchi *line = stage.line(0);
    CTimeLineArchi::Params params;
    // Starting from the timeline's current values makes the chosen field the only difference
    // between the record and the timeline.
    line->readParams(params);
    if (field == "name")
        params.generic.name = "Wash";
    else if (field == "muted")
        params.generic.muted = !params.generic.muted;
    else if (field == "folded")
        params.generic.folded = !params.generic.folded;
    else if (field == "locked")
        params.generic.locked = !params.generic.locked;
    else if (field == "blending")
        params.blending = 3;
    else if (field == "inputMode")
        params.generic.inputMode = !params.generic.inputMode;
    else if (field == "device")
        params.generic.device = "Desk 2";
    else
        params.generic.config = "port=2";
    EditTimeLineCommand command(line, params);
    QStringList done;
    timeLineCommandsRound(command, stage, &done);
    // Reads every field back, not just the edited one, so an edit that spills over into a
    // neighbouring field is caught.
    CTimeLineArchi::Params now;
    line->readParams(now);
    QCOMPARE(now.generic.name, params.generic.name);
    QCOMPARE(now.generic.muted, params.generic.muted);
    QCOMPARE(now.generic.folded, params.generic.folded);
    QCOMPARE(now.generic.locked, params.generic.locked);
    QCOMPARE(now.blending, params.blending);
    QCOMPARE(now.generic.inputMode, params.generic.inputMode);
    QCOMPARE(now.generic.device, params.generic.device);
    QCOMPARE(now.generic.config, params.generic.config);
    // The record also carries the scene pointer, which an edit must leave as it was.
    QCOMPARE(now.scene, stage.scene);
}

// The command may write only fields that differed when it was built. Here that is the device; its
// record still holds the old name, so writing the whole record back would undo the renaming made
// in between.
void TestTimeLineCommands::editTimeLineComparesRecordsOnly()
{
    SceneCommandStage stage;
    CTimeLineArchi *line = stage.line(0);
    CTimeLineArchi::Params params;
    line->readParams(params);
    params.generic.device = "Desk 2";
    EditTimeLineCommand command(line, params);
    // Changed behind the command's back: only the device is the command's.
    line->setName("Renamed");
    line->setBlending(5);
    stage.plantStepFile();
    command.redo();
    QVERIFY(!stage.hasStepFile());
    QCOMPARE(line->getDevice(), QStringLiteral("Desk 2"));
    QCOMPARE(line->getName(), QStringLiteral("Renamed"));
    QCOMPARE(line->blending(), 5);
    command.undo();
    // The device was empty before the edit, so undo has to restore an empty string and not skip it
    // as having no value.
    QCOMPARE(line->getDevice(), QString());
    QCOMPARE(line->getName(), QStringLiteral("Renamed"));
}

// Key times are zero plus the start and end of each block on unmuted timelines. The blocks span 0
// to 10 and 20 to 30, so muting the second timeline drops 20 and 30 and pulls the end time from 30
// back to 10; undo must recompute both.
void TestTimeLineCommands::muteRefreshesKeyTimes()
{
    SceneCommandStage stage;
    stage.block(0, 0, 10);
    stage.block(1, 20, 10);
    CTimeLineArchi::Params params;
    stage.line(1)->readParams(params);
    params.generic.muted = true;
    EditTimeLineCommand command(stage.line(1), params);
    command.redo();
    QCOMPARE(stage.scene->keyTimes(), (QList<KVLTime>{KVLTime(), KVLTime(10)}));
    QCOMPARE(stage.scene->endTime(), KVLTime(10));
    command.undo();
    QCOMPARE(stage.scene->keyTimes(), (QList<KVLTime>{KVLTime(), KVLTime(10), KVLTime(20), KVLTime(30)}));
    QCOMPARE(stage.scene->endTime(), KVLTime(30));
}

// The target counts positions with the moved timelines already taken out: moving L1 to 2 leaves
// L0, L2 and puts L1 behind them. A target past the end, such as 5, means the end. Moved timelines
// land in the order given, so {2, 1} yields L2 before L1.
void TestTimeLineCommands::moveTimeLines_data()
{
    QTest::addColumn<QList<int>>("moved");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("lastBlocks");
    QTest::addColumn<QStringList>("expected");

    // L0 holds a block; L2 holds lastBlocks blocks.
    QTest::newRow("an empty one to the end") << QList<int>{1} << 2 << 0 << QStringList{"L0", "L2", "L1"};
    QTest::newRow("two after the first") << QList<int>{2, 1} << 1 << 0 << QStringList{"L0", "L2", "L1"};
    QTest::newRow("last holding blocks to the front brings a spare")
        << QList<int>{2} << 0 << 1 << QStringList{"L2", "L0", "L1", "Timeline"};
    QTest::newRow("a timeline with blocks to the end brings a spare")
        << QList<int>{0} << 5 << 0 << QStringList{"L1", "L2", "L0", "Timeline"};
}

void TestTimeLineCommands::moveTimeLines()
{
    QFETCH(QList<int>, moved);
    QFETCH(int, target);
    QFETCH(int, lastBlocks);
    SceneCommandStage stage(3);
    stage.block(0, 0, 10);
    for (int i = 0; i < lastBlocks; ++i)
        stage.block(2, 20 * i, 10);
    MoveTimeLineCommand command(timeLineCommandsPick(stage, moved), stage.rack(), target);
    timeLineCommandsRound(command, stage);
    QTEST(stage.lineNames(), "expected");
    // Null in the rows that bring no spare, and the comparison after the redo then checks that
    // none appears later either.
    CTimeLineArchi *spare = command.spareTimeLine();
    command.undo();
    QCOMPARE(stage.lineNames(), (QStringList{"L0", "L1", "L2"}));
    command.redo();
    // The same spare comes back.
    QCOMPARE(command.spareTimeLine(), spare);
    // A spare is only useful behind everything else, so its index must be the last one.
    if (spare)
        QCOMPARE(stage.rack()->indexOfTimeLine(spare), stage.scene->timeLineCount() - 1);
}

void TestTimeLineCommands::moveSpareOwnership_data()
{
    QTest::addColumn<int>("rounds");

    QTest::newRow("never done") << 0;
    QTest::newRow("done") << 1;
    QTest::newRow("undone") << 2;
    QTest::newRow("redone") << 3;
}

// The spare exists as soon as the command is built, before any redo. It follows the same ownership
// rule as an added timeline: the scene keeps it after an odd number of rounds, otherwise it dies
// with the command.
void TestTimeLineCommands::moveSpareOwnership()
{
    QFETCH(int, rounds);
    SceneCommandStage stage;
    stage.block(1, 0, 10);
    QString spareId;
    {
        MoveTimeLineCommand command({stage.line(1)}, stage.rack(), 0);
        QVERIFY(command.spareTimeLine());
        // The id is kept instead of the pointer, which would dangle once the command has deleted
        // the spare. Looking the id up afterwards tells whether the object still exists.
        spareId = command.spareTimeLine()->getUuid();
        sceneCommandRounds(command, rounds);
    }
    QCOMPARE(QKvlUuidManager::findObject(spareId) != nullptr, rounds % 2 == 1);
}

// The order of the list must not matter, and the remaining timelines keep their own order.
// Removing everything leaves an empty scene; no spare is brought in as it is for a move.
void TestTimeLineCommands::removeTimeLines_data()
{
    QTest::addColumn<QList<int>>("removed");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("one") << QList<int>{1} << QStringList{"L0", "L2", "L3"};
    QTest::newRow("not adjacent") << QList<int>{0, 2} << QStringList{"L1", "L3"};
    QTest::newRow("listed backwards") << QList<int>{3, 1} << QStringList{"L0", "L2"};
    QTest::newRow("all") << QList<int>{2, 0, 3, 1} << QStringList{};
}

void TestTimeLineCommands::removeTimeLines()
{
    QFETCH(QList<int>, removed);
    SceneCommandStage stage(4);
    stage.block(0, 0, 10);
    stage.block(2, 20, 10);
    RemoveTimeLineCommand command(timeLineCommandsPick(stage, removed), stage.rack());
    timeLineCommandsRound(command, stage);
    QVERIFY(command.isRemoved());
    QTEST(stage.lineNames(), "expected");
    // The scene's key times hold only what is left.
    QList<KVLTime> keys{KVLTime()};
    // The block on L0 contributes 10 and the one on L2 contributes 20 and 30. Removing {0, 2}
    // therefore leaves just the zero key, while {3, 1} takes out only empty timelines and changes
    // no key.
    if (!removed.contains(0))
        keys << KVLTime(10);
    if (!removed.contains(2))
        keys << KVLTime(20) << KVLTime(30);
    QCOMPARE(stage.scene->keyTimes(), keys);
    command.undo();
    // Timelines must return to their old positions even when they were not adjacent or were listed
    // backwards.
    QCOMPARE(stage.lineNames(), (QStringList{"L0", "L1", "L2", "L3"}));
    QCOMPARE(stage.scene->keyTimes(), (QList<KVLTime>{KVLTime(), KVLTime(10), KVLTime(20), KVLTime(30)}));
}

// Three timelines, with one block on each of the two that are removed. With the removal standing,
// destroying the command deletes both along with their blocks, leaving 1 and 0; otherwise the
// scene still has 3 and 2.
void TestTimeLineCommands::removeOwnership_data()
{
    QTest::addColumn<int>("rounds");
    QTest::addColumn<int>("linesLeft");
    QTest::addColumn<int>("blocksLeft");

    QTest::newRow("never done") << 0 << 3 << 2;
    QTest::newRow("removed") << 1 << 1 << 0;
    QTest::newRow("undone") << 2 << 3 << 2;
    QTest::newRow("removed again") << 3 << 1 << 0;
}

void TestTimeLineCommands::removeOwnership()
{
    QFETCH(int, rounds);
    SceneCommandStage stage(3);
    stage.block(0, 0, 10);
    stage.block(1, 0, 10);
    {
        RemoveTimeLineCommand command({stage.line(0), stage.line(1)}, stage.rack());
        sceneCommandRounds(command, rounds);
    }
    QTEST(SceneCommandLine::alive, "linesLeft");
    QTEST(SceneCommandBlock::alive, "blocksLeft");
}

void TestTimeLineCommands::removeIgnoresForeignTimeLines()
{
    SceneCommandStage stage;
    // Lives on the stack, so a command that took it over and deleted it would corrupt memory. The
    // command has to drop it from its list because it is not in the scene.
    SceneCommandLine foreign("Elsewhere");
    {
        RemoveTimeLineCommand command({&foreign, stage.line(1)}, stage.rack());
        command.redo();
        QCOMPARE(stage.lineNames(), QStringList{"L0"});
        command.undo();
        QCOMPARE(stage.lineNames(), (QStringList{"L0", "L1"}));
        command.redo();
    }
    // Only the removed scene timeline was the command's to delete.
    QCOMPARE(SceneCommandLine::alive, 2);
}

void TestTimeLineCommands::removedBlocksLetGoOfTheirFiles_data()
{
    QTest::addColumn<int>("rounds");
    // The file's use count in the media register (-1: not registered),
    // while the command is kept (a removed block's use is held: 0) and
    // after it is dropped.
    QTest::addColumn<int>("uses");
    QTest::addColumn<int>("usesAfter");

    QTest::newRow("removed") << 1 << 0 << -1;
    QTest::newRow("undone") << 2 << 1 << 1;
    QTest::newRow("removed again") << 3 << 0 << -1;
}

// A timeline taken out with a block playing a recorded file: while the
// removal stands, the file counts no use, so the next archive leaves it out,
// but its content is held for the undo; undone, it counts again; the
// command dropped, nothing is held.
void TestTimeLineCommands::removedBlocksLetGoOfTheirFiles()
{
    QFETCH(int, rounds);
    // Not a recording inside: the block keeps the path all the same.
    QTemporaryDir dir;
    // The media register is one shared instance, so the path from a fresh temporary directory
    // keeps the use counts of one row apart from those of another.
    const QString path = dir.filePath(QStringLiteral("take.drec"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("no frames") == 9);
    file.close();
    CRessourceManager *media = CRessourceManager::instance();
    SceneCommandStage stage(2);
    SceneCommandBlock *block = stage.block(0, 0, 10);
    auto *rack = new CBlockRackWithDmxRec(block);
    block->setRack(rack);
    rack->setFile(path, true);
    // Fixes the starting count at one use, without which a 0 after the removal would prove
    // nothing.
    QCOMPARE(media->useCountOf(CRessourceManager::Other, path), 1);
    {
        RemoveTimeLineCommand command({stage.line(0)}, stage.rack());
        sceneCommandRounds(command, rounds);
        // Checked inside the scope, while the command still holds the removed block; the second
        // check follows its destruction.
        QTEST(media->useCountOf(CRessourceManager::Other, path), "uses");
    }
    QTEST(media->useCountOf(CRessourceManager::Other, path), "usesAfter");
}

// The dock must be cleared when it shows a removed timeline or a block on one. The cue row passes
// the same timeline pointer under another selection type, so matching the pointer alone is not
// enough.
void TestTimeLineCommands::dockClearedForGoneTimeLines_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("showBlock");
    QTest::addColumn<int>("clears");

    QTest::newRow("the timeline") << int(ScenePropertiesDock::TimeLineSelection) << false << 1;
    QTest::newRow("a block on it") << int(ScenePropertiesDock::BlockSelection) << true << 1;
    QTest::newRow("a cue") << int(ScenePropertiesDock::CueSelection) << false << 0;
}

void TestTimeLineCommands::dockClearedForGoneTimeLines()
{
    QFETCH(int, type);
    QFETCH(bool, showBlock);
    SceneCommandStage stage;
    SceneCommandBlock *block = stage.block(0, 0, 10);
    // The cast gives both branches a common base type, as a block and a timeline are unrelated to
    // the conditional operator.
    QKvlUuidManager *shown = showBlock ? static_cast<QKvlUuidManager *>(block) : stage.line(0);
    SceneCommandDock dock(type, shown);
    RemoveTimeLineCommand command({stage.line(0)}, stage.rack());
    command.redo();
    QTEST(dock.clears, "clears");
    command.undo();
    // Undoing an addition clears the same way.
    dock.shown = shown;
    // Reset so that the clear caused by the removal is not counted again for the undone addition.
    dock.clears = 0;
    auto *added = new SceneCommandLine("A");
    AddTimeLineCommand add({added}, stage.rack(), -1);
    add.redo();
    // Set only after the redo, once the timeline is in the scene. The added timeline has no
    // blocks, so the block row has nothing to show here and expects no clear, unlike in the first
    // half.
    dock.shown = type == ScenePropertiesDock::TimeLineSelection ? added : nullptr;
    add.undo();
    QCOMPARE(dock.clears, type == ScenePropertiesDock::TimeLineSelection ? 1 : 0);
}

// Only the edit command names itself; the other three leave their text empty. Building them with
// empty lists also requires their constructors to cope with having no timelines.
void TestTimeLineCommands::texts()
{
    SceneCommandStage stage;
    CTimeLineArchi::Params params;
    stage.line(0)->readParams(params);
    QCOMPARE(EditTimeLineCommand(stage.line(0), params).text(), QStringLiteral("Edit timeline"));
    QCOMPARE(AddTimeLineCommand({}, stage.rack(), 0).text(), QString());
    QCOMPARE(MoveTimeLineCommand({}, stage.rack(), 0).text(), QString());
    QCOMPARE(RemoveTimeLineCommand({}, stage.rack()).text(), QString());
}

QTEST_MAIN(TestTimeLineCommands)
#include "tst_timelinecommands.moc"
