// The fixture list's commands: reorders of the show's own lists after a
// drop (rows outside the list ignored), and frame renames with a unique
// displayed name.

#include <QtTest>

#include "PatchTestSupport.h"

#include "C2DFrameItem.h"
#include "CDaliGroup.h"
#include "CMappingItem.h"
#include "EditFrameItemCommand.h"
#include "KvlUndoStack.h"
#include "ListReorder.h"
#include "MoveDaliGroupItemCommand.h"
#include "MoveMappingItemCommand.h"
#include "MoveSelectionItemCommand.h"

#include <QPainterPath>

using PatchTest::Rig;

namespace {

// The names in list order, so that a reorder can be compared as a list of strings. There is one
// overload for each list type the reorder test moves.
QStringList listUndoNames(const QList<CFixtureBeamSelectionsShowArchi *> &list)
{
    QStringList names;
    for (auto *s : list)
        names << s->getName();
    return names;
}

QStringList listUndoNames(const QList<CMappingItem *> &list)
{
    QStringList names;
    for (auto *s : list)
        names << s->getName();
    return names;
}

QStringList listUndoNames(const QList<CDaliGroup *> &list)
{
    QStringList names;
    for (auto *s : list)
        names << s->getName();
    return names;
}

} // namespace

// Each test fills a Rig of its own, pushes real commands and reads the project back. The undo
// stack is shared by the whole program and outlives the Rig, so init() and cleanup() empty it
// around every data row; a leftover command would otherwise be the one that undoLast() meets.
class TestListUndoCommands : public QObject
{
    Q_OBJECT

private slots:
    void init() { clearUndoStack(); }
    void cleanup() { clearUndoStack(); }

    // The target is an insertion point counted in the list before anything is taken out. In
    // "CABD", A and B leave ABCD and land before the old row 3, which is D, giving C, A, B, D.
    void reorder_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two rows down") << 4 << QList<int>{0, 1} << 3 << "CABD";
        QTest::newRow("two rows up") << 5 << QList<int>{3, 4} << 1 << "ADEBC";
        QTest::newRow("from both ends") << 5 << QList<int>{0, 4} << 2 << "BAECD";
        // The moved rows keep the order in which they are given, not their order in the list: {2,
        // 0} puts C before A at the end.
        QTest::newRow("to the end, payload order") << 4 << QList<int>{2, 0} << 4 << "BDCA";
        // The target row 1 is B. A stood before it and is moved as well, so the insertion point
        // has to shift down by one: C and A land at the front, then B.
        QTest::newRow("third and first onto the second") << 3 << QList<int>{2, 0} << 1 << "CAB";
        // Rows -1 and 9 drop out, which leaves row 1: B goes to the front.
        QTest::newRow("rows outside the list ignored") << 4 << QList<int>{-1, 9, 1} << 0 << "BACD";
        QTest::newRow("a row given twice counts once") << 4 << QList<int>{3, 3} << 0 << "DABC";
        QTest::newRow("only foreign rows: unchanged") << 4 << QList<int>{4, 100, -7} << 1 << "ABCD";
        // A target beyond the length means the end of the list, so A goes last.
        QTest::newRow("target past the end") << 4 << QList<int>{0} << 50 << "BCDA";
    }

    // Runs the same move on three lists of the project, so the three commands must agree on every
    // row of the table.
    void reorder()
    {
        QFETCH(int, length);
        QFETCH(QList<int>, rows);
        QFETCH(int, target);
        QFETCH(QString, expected);
        Rig rig;
        for (int i = 0; i < length; ++i) {
            // Letters from A upwards, so a length of 4 gives A, B, C, D, the starting order that
            // the expected words count on.
            const QString name(QChar('A' + i));
            rig.project->insertBeamSelection(new CFixtureBeamSelectionsShowArchi(name), -1);
            auto *mapping = new CMappingItem;
            mapping->setName(name);
            rig.project->addMapping(mapping);
            rig.project->addDaliGroup(new CDaliGroup(name));
        }
        const QStringList before = listUndoNames(rig.project->getBeamSelections());
        const QStringList after = expected.split(QString(), Qt::SkipEmptyParts);

        // Pushing a command also carries it out, as the comparisons right after rely on. Three
        // pushes make three steps, hence the loops of three below.
        pushUndoCommand(new MoveSelectionItemCommand(rig.project->getBeamSelections(), rows, target));
        pushUndoCommand(new MoveMappingItemCommand(rig.project->getMappingItems(), rows, target));
        pushUndoCommand(new MoveDaliGroupItemCommand(rig.project->getDaliGroups(), rows, target));
        QCOMPARE(listUndoNames(rig.project->getBeamSelections()), after);
        QCOMPARE(listUndoNames(rig.project->getMappingItems()), after);
        QCOMPARE(listUndoNames(rig.project->getDaliGroups()), after);
        for (int i = 0; i < 3; ++i)
            undoLast();
        QCOMPARE(listUndoNames(rig.project->getBeamSelections()), before);
        QCOMPARE(listUndoNames(rig.project->getMappingItems()), before);
        QCOMPARE(listUndoNames(rig.project->getDaliGroups()), before);
        for (int i = 0; i < 3; ++i)
            redoLast();
        QCOMPARE(listUndoNames(rig.project->getBeamSelections()), after);
        QCOMPARE(listUndoNames(rig.project->getDaliGroups()), after);
    }

    // The move must be done under the timer lock, and updateView, sent while the command runs, is
    // the moment at which the test can look.
    void reorderHoldsTheLock()
    {
        Rig rig;
        rig.project->insertBeamSelection(new CFixtureBeamSelectionsShowArchi(QStringLiteral("A")), -1);
        rig.project->insertBeamSelection(new CFixtureBeamSelectionsShowArchi(QStringLiteral("B")), -1);
        auto *command = new MoveSelectionItemCommand(rig.project->getBeamSelections(), {1}, 0);
        bool locked = false;
        // Connected before the push, since the signal comes during it. If it never came, locked
        // would stay false and the test would fail too.
        connect(command, &QKvlUndoCommand::updateView, this,
                [&] { locked = QTimerLocker::isHeldByCurrentThread(); });
        pushUndoCommand(command);
        QVERIFY(locked);
    }

    void frameDisplayedNameIsMadeUnique_data()
    {
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("free name") << QStringList{"Stage"} << "Logo" << "Logo";
        QTest::newRow("taken twice") << QStringList{"Logo", "Logo (2)"} << "Logo" << "Logo (3)";
        QTest::newRow("case counts") << QStringList{"logo"} << "Logo" << "Logo";
        // Another frame already shows "Frame", yet the edited one keeps it: a suffix is added only
        // when the displayed name changes.
        QTest::newRow("unchanged name") << QStringList{"Frame"} << "Frame" << "Frame";
    }

    // Only the displayed name is made unique; the plain name is stored as typed, even when another
    // frame has it.
    void frameDisplayedNameIsMadeUnique()
    {
        QFETCH(QStringList, others);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Rig rig;
        QList<C2DFrameItem *> frames;
        for (const QString &name : others) {
            auto *frame = new C2DFrameItem;
            frame->setDisplayedName(name);
            frames << frame;
        }
        auto *edited = new C2DFrameItem;
        edited->setName(QStringLiteral("Frame"));
        edited->setDisplayedName(QStringLiteral("Frame"));
        frames << edited;
        rig.project->addFrames(frames);
        const C2DFrameItemSettings old = edited->settings();
        // Starts as a copy of the old settings, so the two names are the only difference the
        // command sees.
        C2DFrameItemSettings record = old;
        record.name = typed;
        record.displayedName = typed;
        pushUndoCommand(new EditFrameItemCommand(edited, old, record));
        QCOMPARE(edited->displayedName(), shown);
        QCOMPARE(edited->name(), typed);
        undoLast();
        QCOMPARE(edited->displayedName(), QStringLiteral("Frame"));
        QCOMPARE(edited->name(), QStringLiteral("Frame"));
    }
};

QTEST_MAIN(TestListUndoCommands)
#include "tst_listundocommands.moc"
