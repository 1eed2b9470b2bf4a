/*
 * Checks the undo commands for automation sub-lines: swapping a whole key point list, adding a
 * sub-line, and editing its mute, lock and link state. A typical test builds a
 * KeyPointCommandsStage, takes a sub-line from its block or makes one, runs redo and undo, and
 * compares the state before and after. Key points go in and come out as plain (value, position)
 * pairs, so whole lists can be compared at once. Ownership is followed through a static count of
 * live sub-lines. The merge test works on the shared undo stack, which it has to clear before its
 * stage goes away.
 */
#include "StageTestSupport.h"

#include "AddSubLineCommand.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTimeLineKeyPoint.h"
#include "EditSubLineCommand.h"
#include "KvlUndoStack.h"
#include "ReplaceKeyPointsCommand.h"

#include <QUndoStack>
#include <QtTest>

namespace {

// A sub-line that counts how many of its kind are alive.
class KeyPointCommandsSubLine : public CTimeLineAutomationArchi
{
public:
    explicit KeyPointCommandsSubLine(CTimeLineBlock *owner)
        : CTimeLineAutomationArchi(owner, 1)
    {
        ++alive;
    }
    ~KeyPointCommandsSubLine() override { --alive; }
    static int alive;
};

// Shared by the tests and not reset between them: addSubLine expects exactly 0, so a sub-line left
// over from an earlier data row would fail it.
int KeyPointCommandsSubLine::alive = 0;

// (value, position) pairs, in list order.
using KeyPointCommandsPairs = QList<QPair<float, float>>;

QList<CTimeLineKeyPoint> keyPointCommandsPoints(const KeyPointCommandsPairs &pairs)
{
    QList<CTimeLineKeyPoint> points;
    for (const auto &pair : pairs)
        points << CTimeLineKeyPoint(pair.first, pair.second, 0);
    return points;
}

KeyPointCommandsPairs keyPointCommandsRead(const CTimeLineAutomation &subLine)
{
    // Copies values and positions out, so the result can still be compared after a command has
    // replaced the points it was read from.
    KeyPointCommandsPairs pairs;
    for (const CTimeLineKeyPoint *point : subLine.keyPoints())
        pairs << qMakePair(point->firstValue(), point->position());
    return pairs;
}

// A scenario scene with one timeline holding one block of the basic kind.
struct KeyPointCommandsStage
{
    Stage stage;
    CTLScenario *scene;
    CTimeLineArchi *line;
    CTimeLineBlockArchi *block;

    KeyPointCommandsStage()
    {
        scene = new CTLScenario(stage.show, stage.area, true);
        stage.area->addScene(scene);
        stage.show->InsertScene(scene, -1);
        line = scene->timeLine(0);
        block = new CTimeLineBlockArchi(line, 1);
        // The block spans 4000 ms, so the positions used by the tests, 0 to 4000, lie within it.
        block->setDuration(KVLTime(0, 0, 4000));
        scene->addBlock(line, block);
    }
    CTimeLineAutomationArchi *opacity() const { return block->automationOfKind(1); }
};

} // namespace

// Lets the pair list be a QTest data column, so it has to stand before the first addColumn. The
// alias is needed here: written out, the comma in the type would split the macro's argument.
Q_DECLARE_METATYPE(KeyPointCommandsPairs)

class TestKeyPointCommands : public QObject
{
    Q_OBJECT

private slots:
    void replace_data();
    void replace();
    void replaceRefreshesAutomation();
    void replaceNeverMerges();
    void replaceWithoutSubLine();
    void addSubLine_data();
    void addSubLine();
    void addSubLineListedByBlock();
    void editSubLine_data();
    void editSubLine();
    void texts();
};

void TestKeyPointCommands::replace_data()
{
    QTest::addColumn<KeyPointCommandsPairs>("before");
    QTest::addColumn<KeyPointCommandsPairs>("replacement");
    QTest::addColumn<KeyPointCommandsPairs>("expected");

    const KeyPointCommandsPairs three{{10, 0}, {50, 1000}, {90, 2000}};
    QTest::newRow("three by none") << three << KeyPointCommandsPairs{} << KeyPointCommandsPairs{};
    QTest::newRow("none by two") << KeyPointCommandsPairs{} << KeyPointCommandsPairs{{20, 0}, {80, 3000}}
                                 << KeyPointCommandsPairs{{20, 0}, {80, 3000}};
    // Both points sit at 500, so the order by position has to be stable: 70 stays before 30.
    QTest::newRow("same position keeps list order")
        << three << KeyPointCommandsPairs{{70, 500}, {30, 500}} << KeyPointCommandsPairs{{70, 500}, {30, 500}};
    QTest::newRow("unordered list is sorted by position")
        << three << KeyPointCommandsPairs{{5, 3000}, {6, 1000}, {7, 2000}}
        << KeyPointCommandsPairs{{6, 1000}, {7, 2000}, {5, 3000}};
    QTest::newRow("one value changed") << three << KeyPointCommandsPairs{{10, 0}, {60, 1000}, {90, 2000}}
                                       << KeyPointCommandsPairs{{10, 0}, {60, 1000}, {90, 2000}};
}

void TestKeyPointCommands::replace()
{
    QFETCH(KeyPointCommandsPairs, before);
    QFETCH(KeyPointCommandsPairs, replacement);
    KeyPointCommandsStage stage;
    CTimeLineAutomationArchi *subLine = stage.opacity();
    QVERIFY(subLine);
    for (const CTimeLineKeyPoint &point : keyPointCommandsPoints(before))
        subLine->insertKeyPoint(point);
    // Read back instead of fetched from the column, so undo is compared with what the sub-line
    // really held.
    const KeyPointCommandsPairs original = keyPointCommandsRead(*subLine);

    ReplaceKeyPointsCommand command(subLine, keyPointCommandsPoints(replacement));
    command.redo();
    QTEST(keyPointCommandsRead(*subLine), "expected");
    command.undo();
    QCOMPARE(keyPointCommandsRead(*subLine), original);
    // The second round shows that an undo leaves the command usable: it must still hold the
    // replacement and the old list.
    command.redo();
    QTEST(keyPointCommandsRead(*subLine), "expected");
    command.undo();
    QCOMPARE(keyPointCommandsRead(*subLine), original);
}

void TestKeyPointCommands::replaceRefreshesAutomation()
{
    KeyPointCommandsStage stage;
    CTimeLineAutomationArchi *subLine = stage.opacity();
    // Without key points the block reports -1. Asking before the redo also gives it the chance to
    // cache that value, so a missing refresh would show as -1 below.
    QCOMPARE(stage.block->automationValue(1, 0), -1.0f);
    // Equal values at both ends of the block make a flat curve, so 40 is expected without any
    // interpolation.
    ReplaceKeyPointsCommand command(subLine, keyPointCommandsPoints({{40, 0}, {40, 4000}}));
    command.redo();
    // The block's cached value follows the new curve at once.
    QCOMPARE(stage.block->automationValue(1, 0), 40.0f);
    command.undo();
    QCOMPARE(stage.block->automationValue(1, 0), -1.0f);
}

void TestKeyPointCommands::replaceNeverMerges()
{
    KeyPointCommandsStage stage;
    CTimeLineAutomationArchi *subLine = stage.opacity();
    clearUndoStack();
    pushUndoCommand(new ReplaceKeyPointsCommand(subLine, keyPointCommandsPoints({{10, 0}})));
    pushUndoCommand(new ReplaceKeyPointsCommand(subLine, keyPointCommandsPoints({{20, 0}})));
    // Merged commands would leave a count of 1, and a single undo would go from 20 straight to the
    // empty list instead of stopping at 10.
    QCOMPARE(undoStack()->count(), 2);
    QCOMPARE(keyPointCommandsRead(*subLine), (KeyPointCommandsPairs{{20, 0}}));
    undoLast();
    QCOMPARE(keyPointCommandsRead(*subLine), (KeyPointCommandsPairs{{10, 0}}));
    undoLast();
    QCOMPARE(keyPointCommandsRead(*subLine), KeyPointCommandsPairs{});
    // Has to run while the stage is alive: undone commands stay on the stack for a redo and still
    // refer to this sub-line.
    clearUndoStack();
}

void TestKeyPointCommands::replaceWithoutSubLine()
{
    ReplaceKeyPointsCommand command(nullptr, keyPointCommandsPoints({{10, 0}}));
    command.redo();
    command.undo();
    // The result is the index of the new point, so -1 means that nothing was added and the first
    // point of an empty sub-line gives 0.
    QCOMPARE(ReplaceKeyPointsCommand::addKeyPoint(nullptr, CTimeLineKeyPoint(1.0f, 0.0f)), -1);
    KeyPointCommandsStage stage;
    CTimeLineAutomationArchi *subLine = stage.opacity();
    QCOMPARE(ReplaceKeyPointsCommand::addKeyPoint(subLine, CTimeLineKeyPoint(1.0f, 0.0f)), 0);
    // With one point only index 0 exists. 5 and -1 must be ignored, not moved to the nearest
    // index, or the count would drop to 0.
    ReplaceKeyPointsCommand::removeKeyPoint(subLine, 5);
    ReplaceKeyPointsCommand::removeKeyPoint(subLine, -1);
    QCOMPARE(subLine->getNumberOfKeyPoints(), 1);
}

void TestKeyPointCommands::addSubLine_data()
{
    QTest::addColumn<bool>("undone");
    QTest::addColumn<int>("aliveAfterCommand");

    QTest::newRow("never done") << false << 0;
    QTest::newRow("undone") << true << 0;
}

void TestKeyPointCommands::addSubLine()
{
    QFETCH(bool, undone);
    KeyPointCommandsStage stage;
    stage.line->setFolded(true);
    // Naming the block as owner does not list the sub-line in it. Until a redo adds it, the
    // command is the one to delete it.
    auto *subLine = new KeyPointCommandsSubLine(stage.block);
    {
        // The inner scope ends the command while the stage still lives, so a count of 0 afterwards
        // is the work of the command and not of the block.
        AddSubLineCommand command(stage.block, subLine);
        QVERIFY(!command.isAdded());
        if (undone) {
            command.redo();
            QVERIFY(command.isAdded());
            QVERIFY(!stage.line->isFolded());
            // Folded again because redo has just opened the timeline, and undo must open it by
            // itself.
            stage.line->setFolded(true);
            command.undo();
            QVERIFY(!command.isAdded());
            QVERIFY(!stage.line->isFolded());
        }
    }
    QTEST(KeyPointCommandsSubLine::alive, "aliveAfterCommand");
}

void TestKeyPointCommands::addSubLineListedByBlock()
{
    KeyPointCommandsStage stage;
    auto *subLine = new KeyPointCommandsSubLine(stage.block);
    stage.block->addAutomation(subLine);
    {
        AddSubLineCommand command(stage.block, subLine);
        command.redo();
        command.undo();
    }
    // The block lists it, so the block deletes it.
    QCOMPARE(KeyPointCommandsSubLine::alive, 1);
    // Removing only takes the sub-line off the list, so the delete has to follow. In the other
    // order the block would be left with a dangling pointer.
    stage.block->removeAutomation(subLine);
    delete subLine;
    QCOMPARE(KeyPointCommandsSubLine::alive, 0);
}

void TestKeyPointCommands::editSubLine_data()
{
    QTest::addColumn<bool>("timeLineMuted");
    QTest::addColumn<bool>("timeLineLocked");
    QTest::addColumn<bool>("newMuted");
    QTest::addColumn<bool>("newLocked");
    QTest::addColumn<bool>("newLink");
    QTest::addColumn<bool>("expectOwnMuted");
    QTest::addColumn<bool>("expectOwnLocked");

    QTest::newRow("link points only") << false << false << false << false << true << false << false;
    // The new record says muted because the timeline is, yet the sub-line's own flag must stay
    // false: an inherited mute is not stored in the sub-line.
    QTest::newRow("link points on a muted timeline") << true << false << false << false << true << false << false;
    QTest::newRow("mute") << false << false << true << false << false << true << false;
    QTest::newRow("mute on a muted timeline") << true << false << true << false << false << false << false;
    QTest::newRow("lock") << false << false << false << true << false << false << true;
    QTest::newRow("lock on a locked timeline") << false << true << false << true << false << false << false;
    QTest::newRow("all") << false << false << true << true << true << true << true;
}

void TestKeyPointCommands::editSubLine()
{
    QFETCH(bool, timeLineMuted);
    QFETCH(bool, timeLineLocked);
    QFETCH(bool, newMuted);
    QFETCH(bool, newLocked);
    QFETCH(bool, newLink);
    KeyPointCommandsStage stage;
    stage.line->setMuted(timeLineMuted);
    stage.line->setLocked(timeLineLocked);
    stage.line->setFolded(true);
    CTimeLineAutomationArchi *subLine = stage.opacity();
    subLine->setFolded(true);
    CTimeLineAutomationState oldState;
    subLine->readState(oldState);
    CTimeLineAutomationState newState = oldState;
    // The record holds the effective flag, the sub-line's own or the timeline's. With
    // timeLineMuted true and newMuted false it is true, although the sub-line itself is not to be
    // muted.
    newState.muted = newMuted || timeLineMuted;
    newState.locked = newLocked || timeLineLocked;
    newState.linkPoints = newLink;
    // Differs from the fold set on the sub-line above, so a command that applied this flag would
    // be noticed.
    newState.folded = false;

    EditSubLineCommand command(subLine, oldState, newState);
    for (int round = 0; round < 2; ++round) {
        command.redo();
        QTEST(subLine->ownMuted(), "expectOwnMuted");
        QTEST(subLine->ownLocked(), "expectOwnLocked");
        QCOMPARE(subLine->linkPoints(), newLink);
        QCOMPARE(subLine->isMuted(), newMuted || timeLineMuted);
        // The folded flag of the records is not applied; the timeline opens.
        QVERIFY(subLine->isFolded());
        QVERIFY(!stage.line->isFolded());
        command.undo();
        CTimeLineAutomationState back;
        subLine->readState(back);
        QCOMPARE(back.muted, oldState.muted);
        QCOMPARE(back.locked, oldState.locked);
        QCOMPARE(back.linkPoints, oldState.linkPoints);
        QCOMPARE(back.folded, oldState.folded);
    }
}

void TestKeyPointCommands::texts()
{
    KeyPointCommandsStage stage;
    CTimeLineAutomationArchi *subLine = stage.opacity();
    // These commands are temporaries that never run: an empty list, default states and a null
    // sub-line must be enough to build and destroy them.
    QCOMPARE(ReplaceKeyPointsCommand(subLine, {}).text(), QStringLiteral("Replace key point"));
    QCOMPARE(EditSubLineCommand(subLine, {}, {}).text(), QStringLiteral("Edit subline"));
    QCOMPARE(AddSubLineCommand(stage.block, nullptr).text(), QStringLiteral("Add subline"));
}

// The Q_OBJECT class is declared in a .cpp, so its moc output has to be included after it, or the
// meta-object code would be missing at link time.
QTEST_MAIN(TestKeyPointCommands)
#include "tst_keypointcommands.moc"
