// The patch dialog's DALI grids: patching from the unpatched lists,
// readdressing by dragging a grid's own item, unpatching, each one undo
// step whose undo gives the patch back; drops from anywhere else refused.

#include "CDaliFixture.h"
#include "CDaliGroup.h"
#include "CTrovaPro2Project.h"
#include "ChangeDaliFixtureAddressCommand.h"
#include "ChangeDaliGroupAddressCommand.h"
#include "DaliEditorsTestSupport.h"
#include "KvlUndoStack.h"
#include "QControlUnpatchFixtureList.h"
#include "QDaliGearPatchTableControl.h"
#include "QDaliGroupPatchTableControl.h"
#include "QDialogPatch.h"
#include "QTimerLocker.h"
#include "QUnpatchListItemModel.h"

#include <QMimeData>
#include <QPushButton>
#include <QUndoStack>
#include <QtTest>

namespace {

// A grid whose drops come from where the test says.
template <class Grid>
class SourcedGrid : public Grid
{
public:
    explicit SourcedGrid(QWidget *parent)
        : Grid(parent)
    {
    }
    QObject *source = nullptr;
    // Calls the two drop handlers directly with hand-built events, so no pointer or real drag is
    // involved. The row counts from 0 and the point is in the middle of it: with rows 20 high, row
    // 10 gives the header height plus 210. The enter event goes first, as in a real drag.
    // Afterwards accepted tells about this drop alone, since it is overwritten on each call.
    void dropAt(int row, QMimeData *data)
    {
        const QPoint pos(this->width() / 2, int(this->headerHeight() + (row + 0.5) * this->rowHeight()));
        QDragEnterEvent enter(pos, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        this->dragEnterEvent(&enter);
        QDropEvent drop(pos, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        this->dropEvent(&drop);
        accepted = drop.isAccepted();
    }
    bool accepted = false;

protected:
    // Replaces the grid's own answer about where a drop comes from, so a test can pose as the
    // dialog's list, as another list or, with null, as something outside the program.
    QObject *dropSource(const QDropEvent *) const override { return source; }
};

// Flattens the patch into one string, gear before groups, each as name@address in the project's
// list order. Two equal strings therefore mean the same items, order and addresses, which is how
// the tests prove that an undo restored everything or that a refused drop changed nothing.
QString patchText(CTrovaPro2Project *project)
{
    QStringList texts;
    // Stays in scope to the end of the function, so both loops read the project under the same
    // lock.
    QTimerLocker lock(QStringLiteral("dali grid test"));
    for (CDaliFixture *gear : project->getDaliFixtures())
        texts << gear->getName() + QLatin1Char('@') + gear->getAddress()->toString();
    for (CDaliGroup *group : project->getDaliGroups())
        texts << group->getName() + QLatin1Char('@') + group->getAddress().toString();
    return texts.join(QLatin1Char(' '));
}

// Selects through the selection model, so the list needs neither to be shown nor clicked.
// ClearAndSelect drops an earlier selection, which leaves a single row as the source of the drop.
void selectFirstRow(QControlUnpatchFixtureList *list)
{
    list->selectionModel()->select(list->model()->index(0, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

} // namespace

class TestDaliPatchGrids : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rowsAndTexts();
    void patchFromTheUnpatchedList_data();
    void patchFromTheUnpatchedList();
    void unpatchedDropOnlyFromTheDialogsList();
    void readdressByDraggingAnItem_data();
    void readdressByDraggingAnItem();
    void unpatchAndUnpatchAll();
    void groupDuplicatesInAFileStillShow();
    void outOfRangeListsAreRefusedWhole();
    void automaticPatchIsOneStep();
    void automaticPatchGoesOnToTheNextBus();

private:
    CDaliFixture *newGear(const QString &name);

    // Holds the main window and, through it, the project that the tests change. It has to outlive
    // the dialog, which is built on that window.
    std::unique_ptr<dalitest::DaliWindow> w;
    // Owned by the test from init() to cleanup(), hence the plain delete there.
    QDialogPatch *dialog = nullptr;
};

// Qt Test runs this before each test function and again before each data row, so every row starts
// with a new window and dialog and may count undo steps from 0.
void TestDaliPatchGrids::init()
{
    w.reset(new dalitest::DaliWindow);
    QVERIFY(w->setUp());
    dialog = new QDialogPatch(QDialogPatch::DaliTab, w->window);
    // The dialog is not shown here, so its lists and grids are filled by an explicit refresh
    // before a test reads them.
    dialog->OnUpdateView();
}

// Runs after failed tests too. The dialog goes before the window it was built on; the other order
// would leave the delete working on a dialog whose window is already gone.
void TestDaliPatchGrids::cleanup()
{
    delete dialog;
    dialog = nullptr;
    w.reset();
}

// Adds a gear that has no address yet, built from the same FXL fixture as the project's first
// gear, so the project must already hold one. The closing refresh puts it into the dialog's
// unpatched list, from which the tests drag it.
CDaliFixture *TestDaliPatchGrids::newGear(const QString &name)
{
    CDaliFixture *first = w->project->getDaliFixtures().first();
    auto *builder = dynamic_cast<TrovaPro2KvlCoreBuilder *>(QtKvlCore::instance()->getBuilder());
    CDaliFixture *gear = builder->createDaliFixture(first->getFXLFixture());
    gear->setName(name);
    {
        // The inner braces end the lock before the dialog is refreshed, so it covers just the
        // change to the project.
        QTimerLocker lock(QStringLiteral("dali grid test"));
        w->project->addDaliFixture(gear);
    }
    dialog->OnUpdateView();
    return gear;
}

void TestDaliPatchGrids::rowsAndTexts()
{
    QDaliGearPatchTableControl *gears = dialog->gearGrid();
    QDaliGroupPatchTableControl *groups = dialog->groupGrid();
    // A DALI bus has 64 short addresses and 16 groups, and the grids show one row for each, used
    // or not.
    QCOMPARE(gears->cellCount(), 64);
    QCOMPARE(groups->cellCount(), 16);
    // The grid counts buses from 0, while a stored address counts them from 1: bus index 0 is
    // universe 1.
    QCOMPARE(gears->busIndex(), 0);
    // The grid is as tall as its header and all its rows together, so every row has a place that a
    // drop can be aimed at.
    QCOMPARE(gears->height(), int(64 * gears->rowHeight() + gears->headerHeight()));
    // The demo's gear sits at short addresses 0.. (stored from 1).
    QCOMPARE(gears->itemText(0), w->project->getDaliFixtures().first()->buildDisplayName());
    QCOMPARE(groups->itemText(0), QStringLiteral("DALI LEDs"));
    QVERIFY(gears->itemText(63).isEmpty());
    // What the last discovery found.
    sDaliBusInfo info(0);
    // Fills up whatever the new info lacks, so that the entries 5 and 2 set below exist and the
    // lists have one entry per row.
    while (info.gears.size() < 64)
        info.gears << QString();
    while (info.groups.size() < 16)
        info.groups << QString();
    info.gears[5] = QStringLiteral("LED module");
    info.groups[2] = QStringLiteral("Detected group");
    daliCommandManager()->setBusInfo(info);
    dialog->OnUpdateView();
    QCOMPARE(gears->hardwareText(5), QStringLiteral("LED module"));
    QCOMPARE(groups->hardwareText(2), QStringLiteral("Detected group"));
    // One pixel above the header's lower edge is no row, given as -1; one pixel below it is row 0.
    QCOMPARE(gears->cellAt(QPointF(10, gears->headerHeight() - 1)), -1);
    QCOMPARE(gears->cellAt(QPointF(10, gears->headerHeight() + 1)), 0);
    // Takes back the info for bus 0 that was set above, as the command manager is shared and not
    // rebuilt by init().
    daliCommandManager()->removeBusInfo(0);
    dialog->show();
    dalitest::shot(dialog, QStringLiteral("dali-patch-grids.png"));
}

void TestDaliPatchGrids::patchFromTheUnpatchedList_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("changes");
    QTest::newRow("free row 10") << 10 << true;
    QTest::newRow("row held by other gear") << 0 << false;
}

// Both data rows expect the drop event to be accepted. The difference is in the result: on a row
// held by other gear no command is pushed and the patch text stays the same.
void TestDaliPatchGrids::patchFromTheUnpatchedList()
{
    QFETCH(int, row);
    QFETCH(bool, changes);
    CDaliFixture *gear = newGear(QStringLiteral("New gear"));
    QControlUnpatchFixtureList *list = dialog->daliList();
    QCOMPARE(list->model()->rowCount(), 1);
    selectFirstRow(list);
    const QString before = patchText(w->project);
    SourcedGrid<QDaliGearPatchTableControl> grid(dialog);
    grid.setUnpatchedList(list);
    grid.setBus(0);
    // The drop has to come from the very list given to setUnpatchedList().
    grid.source = list;
    QMimeData data;
    // The payload does not name the gear: the one that gets patched is the one selected in the
    // list.
    data.setData(QStringLiteral("UnPatchedFixture"), QByteArray(8, '\x7f'));
    grid.dropAt(row, &data);
    QVERIFY(grid.accepted);
    if (!changes) {
        QCOMPARE(undoStack()->count(), 0);
        QCOMPARE(patchText(w->project), before);
        return;
    }
    // Rows count from 0 and stored addresses from 1, so a drop on row 10 gives address 11, on
    // universe 1 for bus index 0.
    QCOMPARE(gear->getAddress()->getAddress(), quint16(row + 1));
    QCOMPARE(gear->getAddress()->getUniverse(), quint16(1));
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(undoStack()->text(0), QStringLiteral("Change Fixtures Address"));
    // The dialog (the grids' owner) was refreshed: the gear shows, and the
    // unpatched list lost it.
    QCOMPARE(dialog->gearGrid()->cell(row), gear);
    QCOMPARE(list->model()->rowCount(), 0);
    // The test makes no refresh of its own here or after the redo, so the dialog's grid must be up
    // to date as soon as the call returns.
    undoLast();
    QCOMPARE(patchText(w->project), before);
    QVERIFY(!dialog->gearGrid()->cell(row));
    redoLast();
    QCOMPARE(dialog->gearGrid()->cell(row), gear);
}

// All four drops aim at row 20, which is free in the demo project, so an occupied row cannot be
// the reason for the refusal.
void TestDaliPatchGrids::unpatchedDropOnlyFromTheDialogsList()
{
    newGear(QStringLiteral("New gear"));
    selectFirstRow(dialog->daliList());
    const QString before = patchText(w->project);
    SourcedGrid<QDaliGearPatchTableControl> grid(dialog);
    grid.setUnpatchedList(dialog->daliList());
    grid.setBus(0);
    QMimeData data;
    data.setData(QStringLiteral("UnPatchedFixture"), QByteArray(8, '\x7f'));
    // From another program or another list: nothing is read.
    grid.source = nullptr;
    grid.dropAt(20, &data);
    // The same kind of list as the dialog's, so it differs just in being another object.
    QControlUnpatchFixtureList other(QControlUnpatchFixtureList::DaliGears);
    grid.source = &other;
    grid.dropAt(20, &data);
    // A group list's drag on the gear grid, a "Fixture" naming a group.
    QMimeData group;
    group.setData(QStringLiteral("Fixture"), w->project->getDaliGroups().first()->getUuid().toUtf8());
    grid.dropAt(20, &group);
    QMimeData junk;
    junk.setData(QStringLiteral("Fixture"), QByteArray(4096, 'x'));
    grid.dropAt(20, &junk);
    // One check covers the four drops, since a single one taken would have left a step on the
    // stack.
    QCOMPARE(undoStack()->count(), 0);
    QCOMPARE(patchText(w->project), before);
}

// The dragged item is the first gear or group, which sits on row 0. Row 0 is therefore its own
// place, and row 1 belongs to the second gear.
void TestDaliPatchGrids::readdressByDraggingAnItem_data()
{
    QTest::addColumn<bool>("groups");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("changes");
    QTest::newRow("gear to a free row") << false << 30 << true;
    QTest::newRow("gear on its own row") << false << 0 << false;
    QTest::newRow("gear on another gear") << false << 1 << false;
    QTest::newRow("group to a free row") << true << 7 << true;
    QTest::newRow("group on its own row") << true << 0 << false;
}

void TestDaliPatchGrids::readdressByDraggingAnItem()
{
    QFETCH(bool, groups);
    QFETCH(int, row);
    QFETCH(bool, changes);
    const QString before = patchText(w->project);
    QMimeData data;
    // Owns the grid whichever branch makes it and deletes it at the end of the test, before
    // cleanup() deletes the dialog that is its parent.
    std::unique_ptr<QDaliPatchTableControl> grid;
    if (groups) {
        auto *g = new SourcedGrid<QDaliGroupPatchTableControl>(dialog);
        grid.reset(g);
        // The uuid in the mime data names the item to move, so no list selection is needed here.
        data.setData(QStringLiteral("Group"), w->project->getDaliGroups().first()->getUuid().toUtf8());
        g->setBus(0);
        g->dropAt(row, &data);
    } else {
        auto *g = new SourcedGrid<QDaliGearPatchTableControl>(dialog);
        grid.reset(g);
        data.setData(QStringLiteral("Fixture"), w->project->getDaliFixtures().first()->getUuid().toUtf8());
        g->setBus(0);
        g->dropAt(row, &data);
    }
    // A refused drop pushes nothing at all, not even an empty step.
    QCOMPARE(undoStack()->count(), changes ? 1 : 0);
    if (!changes)
        return;
    QCOMPARE(undoStack()->text(0),
             groups ? QStringLiteral("Change Groups Address") : QStringLiteral("Change Fixtures Address"));
    if (groups)
        QCOMPARE(dialog->groupGrid()->cell(row), w->project->getDaliGroups().first());
    else
        QCOMPARE(dialog->gearGrid()->cell(row), w->project->getDaliFixtures().first());
    undoLast();
    QCOMPARE(patchText(w->project), before);
}

// Pushes four steps in this order: the first gear, all gear, all gear again, the groups. The later
// index 3 and the number of undos rest on that order.
void TestDaliPatchGrids::unpatchAndUnpatchAll()
{
    const QString before = patchText(w->project);
    QDaliGearPatchTableControl *gears = dialog->gearGrid();
    CDaliFixture *first = gears->cell(0);
    QVERIFY(first);
    gears->unpatchRow(0);
    QVERIFY(!first->isPatched());
    QCOMPARE(undoStack()->count(), 1);
    gears->unpatchAll();
    for (CDaliFixture *gear : w->project->getDaliFixtures())
        QVERIFY(!gear->isPatched());
    QCOMPARE(undoStack()->count(), 2);
    // Nothing left: still an undo step, changing nothing.
    gears->unpatchAll();
    QCOMPARE(undoStack()->count(), 3);
    dialog->groupGrid()->unpatchAll();
    QVERIFY(!w->project->getDaliGroups().first()->isPatched());
    QCOMPARE(undoStack()->text(3), QStringLiteral("Change Groups Address"));
    // Unpatch All comes back in one step.
    undoLast();
    undoLast();
    undoLast();
    // The three undos took back the groups, the empty step and Unpatch All. Just the unpatching of
    // row 0 still holds, so the second gear has its address again and the first has none.
    QVERIFY(w->project->getDaliFixtures().at(1)->isPatched());
    QVERIFY(!first->isPatched());
    undoLast();
    QCOMPARE(patchText(w->project), before);
}

void TestDaliPatchGrids::groupDuplicatesInAFileStillShow()
{
    auto *second = new CDaliGroup(QStringLiteral("Second"));
    {
        QTimerLocker lock(QStringLiteral("dali grid test"));
        // Set directly and not by a command, which gives two groups with one address, as a loaded
        // file may hold, and leaves the undo stack empty.
        second->setAddress(w->project->getDaliGroups().first()->getAddress());
        w->project->addDaliGroup(second);
    }
    dialog->OnUpdateView();
    // The later group of the list shows; dropping the first on it is
    // refused, so no new pair is made.
    QCOMPARE(dialog->groupGrid()->cell(0), second);
    SourcedGrid<QDaliGroupPatchTableControl> grid(dialog);
    grid.setBus(0);
    QMimeData data;
    data.setData(QStringLiteral("Group"), w->project->getDaliGroups().first()->getUuid().toUtf8());
    // Row 3 is free, so the first group moves there and makes the one step counted below.
    grid.dropAt(3, &data);
    QCOMPARE(undoStack()->count(), 1);
    // Lets this grid, which is not the dialog's own, take in the move before the next drop. Row 3
    // now belongs to the first group, so the second is refused and the count stays 1.
    grid.OnUpdateView();
    data.setData(QStringLiteral("Group"), second->getUuid().toUtf8());
    grid.dropAt(3, &data);
    QCOMPARE(undoStack()->count(), 1);
}

// Stored gear addresses run from 1 to 64 and group addresses from 1 to 16, so 65 and 17 are each
// one too high. The valid address 40 in the same list must not be applied either: a list is taken
// as a whole or not at all.
void TestDaliPatchGrids::outOfRangeListsAreRefusedWhole()
{
    const QString before = patchText(w->project);
    QList<CDaliFixture *> gear = {w->project->getDaliFixtures().at(0), w->project->getDaliFixtures().at(1)};
    auto *command = new ChangeDaliFixtureAddressCommand(gear, {CDaliAddr(40, 1), CDaliAddr(65, 1)});
    pushUndoCommand(command);
    QCOMPARE(patchText(w->project), before);
    auto *groups = new ChangeDaliGroupAddressCommand(w->project->getDaliGroups(), {CDaliGroupAddr(17, 1)});
    pushUndoCommand(groups);
    QCOMPARE(patchText(w->project), before);
    // Undoing after the refused lists must not write any address either.
    undoLast();
    undoLast();
    QCOMPARE(patchText(w->project), before);
}

// Free addresses are given out from the lowest up, in the order the gear was added. The text form
// shows the bus from 1 and the short address from 0, so stored address 5 on bus 1 reads 1:4.
void TestDaliPatchGrids::automaticPatchIsOneStep()
{
    CDaliFixture *a = newGear(QStringLiteral("A"));
    CDaliFixture *b = newGear(QStringLiteral("B"));
    auto *group = new CDaliGroup(QStringLiteral("Free"));
    {
        QTimerLocker lock(QStringLiteral("dali grid test"));
        w->project->addDaliGroup(group);
    }
    dialog->OnUpdateView();
    const QString before = patchText(w->project);
    dialog->OnButtonAutoPatch();
    // The demo holds short addresses 0 to 3 and group 0: the next free ones.
    QCOMPARE(a->getAddress()->toString(), QStringLiteral("1:4"));
    QCOMPARE(b->getAddress()->toString(), QStringLiteral("1:5"));
    QCOMPARE(group->getAddress().toString(), QStringLiteral("1:1"));
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(undoStack()->text(0), QStringLiteral("Automatic DALI patch"));
    // The row equals the short address, so B at 1:5 is found in row 5.
    QCOMPARE(dialog->gearGrid()->cell(5), b);
    undoLast();
    QCOMPARE(patchText(w->project), before);
}

// More gear and groups than the first bus holds: the rest go to the
// first addresses of the next bus, which is added, all in one step that
// undo takes back whole.
void TestDaliPatchGrids::automaticPatchGoesOnToTheNextBus()
{
    // With 4 of 64 short addresses taken, 60 of these 70 gear fit on bus 1 and 10 are left for bus
    // 2. Of the 17 groups below, 15 fit beside the demo's one and 2 are left.
    QList<CDaliFixture *> gear;
    for (int i = 0; i < 70; ++i)
        gear << newGear(QStringLiteral("G%1").arg(i + 1));
    QList<CDaliGroup *> groups;
    {
        QTimerLocker lock(QStringLiteral("dali grid test"));
        for (int i = 0; i < 17; ++i) {
            groups << new CDaliGroup(QStringLiteral("R%1").arg(i + 1));
            w->project->addDaliGroup(groups.last());
        }
    }
    dialog->OnUpdateView();
    QCOMPARE(w->project->getDaliBusCount(), 1);
    const QString before = patchText(w->project);
    // The step count is compared with this value, so the check holds whatever the setup left on
    // the stack.
    const int steps = undoStack()->count();
    // Clicks the button itself, where the test before calls the slot, so the connection between
    // them is covered as well.
    QTest::mouseClick(dialog->autoPatchButton(), Qt::LeftButton);

    // The demo holds short addresses 0 to 3 and group 0 of bus 1.
    QCOMPARE(gear.at(0)->getAddress()->toString(), CDaliAddr(5, 1).toString());
    // Index 59 is the last gear on bus 1 and index 60 the first on bus 2; for the groups the
    // border lies between 14 and 15.
    QCOMPARE(gear.at(59)->getAddress()->toString(), CDaliAddr(64, 1).toString());
    QCOMPARE(gear.at(60)->getAddress()->toString(), CDaliAddr(1, 2).toString());
    QCOMPARE(gear.at(69)->getAddress()->toString(), CDaliAddr(10, 2).toString());
    QCOMPARE(groups.at(0)->getAddress().toString(), CDaliGroupAddr(2, 1).toString());
    QCOMPARE(groups.at(14)->getAddress().toString(), CDaliGroupAddr(16, 1).toString());
    QCOMPARE(groups.at(15)->getAddress().toString(), CDaliGroupAddr(1, 2).toString());
    QCOMPARE(groups.at(16)->getAddress().toString(), CDaliGroupAddr(2, 2).toString());
    QCOMPARE(w->project->getDaliBusCount(), 2);
    QCOMPARE(undoStack()->count(), steps + 1);
    QCOMPARE(undoStack()->text(steps), QStringLiteral("Automatic DALI patch"));
    // Bus 2 is listed and its grid shows what went there.
    QCOMPARE(dialog->universeList()->count(), 2);
    // Selecting the second bus switches both grids to it, so row 0 now stands for address 1 of bus
    // 2.
    dialog->universeList()->setCurrentRow(1);
    QCOMPARE(dialog->gearGrid()->cell(0), gear.at(60));
    QCOMPARE(dialog->groupGrid()->cell(1), groups.at(16));

    undoLast();
    QCOMPARE(patchText(w->project), before);
    // The bus was added within the same step, so the one undo has to remove it too.
    QCOMPARE(w->project->getDaliBusCount(), 1);
}

// The test class is declared in a .cpp, so its moc output is included below; without it the
// private slots would not be found.
QTEST_MAIN(TestDaliPatchGrids)
#include "tst_dalipatchgrids.moc"
