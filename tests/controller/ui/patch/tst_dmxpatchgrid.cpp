// The DMX patch grid: cells, selection by click and rubber band, the
// previews of a drag and what a drop proposes; drags from elsewhere and
// drops on taken channels change nothing.

#include <QSignalSpy>
#include <QtTest>

#include "PatchTestSupport.h"

using PatchTest::Rig;
using PatchTest::SourcedPatchGrid;


namespace {

// A mouse move with the left button held.
void dmxGridDragMouse(QWidget *widget, const QPoint &at)
{
    // The move names no button of its own but reports the left one as held, which is how Qt
    // describes a move in the middle of a drag. Code that asks buttons() whether the band is still
    // being pulled depends on this.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

// Slots ending in _data fill a table, and the slot of the same name runs once per row. Mouse and
// drop points are mostly taken from cellRect(), so the tests speak in cell numbers from 1 to 512,
// with 20 pixel cells. A drop is judged twice: by the fixtureMoved signal, and by the project's
// state, which has to be as it was before.
class TestDmxPatchGrid : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy stores signal arguments as QVariants and needs the list type registered under its
    // name. Without this the fixtures in fixtureMoved could not be read back.
    void initTestCase() { qRegisterMetaType<QList<CFixture *>>("QList<CFixture*>"); }

    void cells_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QRect>("rect");
        // Cell n lies in column (n - 1) % 32 and row (n - 1) / 32. Cell 33 gives column 0, row 1,
        // and cell 512 gives column 31, row 15, hence the corner (620, 300).
        QTest::newRow("first") << 1 << QRect(0, 0, 20, 20);
        QTest::newRow("end of the first row") << 32 << QRect(620, 0, 20, 20);
        QTest::newRow("start of the second row") << 33 << QRect(0, 20, 20, 20);
        QTest::newRow("last") << 512 << QRect(620, 300, 20, 20);
    }

    void cells()
    {
        QFETCH(int, cell);
        QFETCH(QRect, rect);
        QControlPatch grid;
        grid.setCellSize(20, 20);
        QCOMPARE(grid.cellRect(cell), rect);
        QCOMPARE(grid.cellAt(rect.center()), cell);
        // A point far outside the grid is held to the last cell rather than reported as no cell.
        QCOMPARE(grid.cellAt(QPoint(5000, 5000)), 512);
    }

    void aSpanWrapsOverRows()
    {
        Rig rig;
        CFixture *f = rig.dmx(40, 30, 1);
        QControlPatch grid;
        grid.setCellSize(20, 20);
        // Cells 30 to 69: the block starts at cell 30 and runs 40 cells wide;
        // drawn again one row down and 32 cells left, twice.
        const QRect block = grid.fixtureRect(f);
        // The rectangle is not cut at the grid's right edge: it starts at 580 and runs to 1380,
        // though a row is only 640 pixels wide. The copies below bring the rest into view.
        QCOMPARE(block, QRect(29 * 20, 0, 40 * 20, 20));
        QCOMPARE(block.translated(-32 * 20, 20).left(), -3 * 20);
        // The three rows show 3, 32 and 5 cells, together the 40 channels. The 1 is added because
        // QRect::right() is the last pixel inside the rectangle.
        QCOMPARE(block.translated(-64 * 20, 40).right() + 1, 5 * 20);
    }

    // Rows dragged from the unpatched list: cell dropped on, the address
    // proposed (0: nothing proposed).
    void dropFromTheUnpatchedList_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<bool>("fromTheList");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("proposed");
        QTest::addColumn<QList<int>>("dropped");
        // Ten channels from 510 would end at 519, so the start is pulled back to 512 - 10 + 1 =
        // 503.
        QTest::newRow("10 channels on cell 510") << QList<int>{10} << QList<int>{0} << true << 510 << 503
                                                 << QList<int>{0};
        // The rows are selected as 3, 0, 2 but the fixtures must arrive as 0, 2, 3. Only the first
        // one's address is proposed.
        QTest::newRow("three selected rows, in row order") << QList<int>{4, 4, 4, 4} << QList<int>{3, 0, 2} << true
                                                           << 40 << 40 << QList<int>{0, 2, 3};
        QTest::newRow("on a taken channel") << QList<int>{4} << QList<int>{0} << true << 100 << 0 << QList<int>{};
        QTest::newRow("from another widget") << QList<int>{4} << QList<int>{0} << false << 1 << 0 << QList<int>{};
        QTest::newRow("nothing selected") << QList<int>{4} << QList<int>{} << true << 1 << 0 << QList<int>{};
        // No start address can hold 513 channels, so pulling the start back does not help and
        // nothing is sent.
        QTest::newRow("over 512 channels") << QList<int>{513} << QList<int>{0} << true << 1 << 0 << QList<int>{};
    }

    void dropFromTheUnpatchedList()
    {
        QFETCH(QList<int>, widths);
        QFETCH(QList<int>, rows);
        QFETCH(bool, fromTheList);
        QFETCH(int, cell);
        QFETCH(int, proposed);
        QFETCH(QList<int>, dropped);
        Rig rig;
        // This fixture takes channels 98 to 105 in every row of the table; the drop on cell 100
        // runs into it.
        rig.dmx(8, 98, 1);
        QList<CFixture *> fixtures;
        for (int width : widths)
            fixtures << rig.dmx(width);
        const QStringList before = rig.state();
        QControlUnpatchFixtureList list(QControlUnpatchFixtureList::DmxFixtures);
        PatchTest::listAndSelect(list, fixtures, rows);
        QWidget foreign;
        SourcedPatchGrid grid;
        grid.setCellSize(20, 20);
        grid.setUnpatchedSource(&list);
        // The cast gives both branches of the conditional a common pointer type. The payload
        // format is the same either way, so only the source tells the two drags apart.
        grid.source = fromTheList ? static_cast<QObject *>(&list) : &foreign;
        QSignalSpy moved(&grid, &QControlPatch::fixtureMoved);
        const QPoint at = grid.cellRect(cell).center();
        PatchTest::dragTo(&grid, QStringLiteral("UnPatchedFixture"), at, at);
        // The drop only proposes. Whatever the preview patched on the way must be undone by now,
        // and the patching is left to the receiver of the signal.
        QCOMPARE(rig.state(), before);
        if (dropped.isEmpty()) {
            QCOMPARE(moved.count(), 0);
            return;
        }
        QCOMPARE(moved.count(), 1);
        QList<CFixture *> expected;
        for (int i : dropped)
            expected << fixtures.at(i);
        QCOMPARE(moved.at(0).at(0).value<QList<CFixture *>>(), expected);
        // For a drag from the list the second argument is a start address; for a move of the
        // grid's own selection it is a signed distance, as moveTheSelection() checks.
        QCOMPARE(moved.at(0).at(1).toInt(), proposed);
        QCOMPARE(moved.at(0).at(2).toInt(), 0);
    }

    void theDragPreviewsInTheUniverseShown()
    {
        Rig rig;
        rig.project->setNumberOfUniverses(3);
        CFixture *f = rig.dmx(4);
        QControlUnpatchFixtureList list(QControlUnpatchFixtureList::DmxFixtures);
        PatchTest::listAndSelect(list, {f}, {0});
        SourcedPatchGrid grid;
        grid.setCellSize(20, 20);
        grid.setUnpatchedSource(&list);
        grid.source = &list;
        grid.setUniverse(2);
        QMimeData data;
        data.setData(QStringLiteral("UnPatchedFixture"), QByteArray(8, '\0'));
        const QPoint at = grid.cellRect(7).center();
        QDragEnterEvent entering(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Only the enter event is sent, without a drop, so that the preview can be looked at while
        // the drag is still open.
        QApplication::sendEvent(&grid, &entering);
        // The preview really patches the fixture for the time of the drag. The grid counts
        // universes from 0 and the address text from 1, so universe 2 reads as 3.
        QCOMPARE(PatchTest::addressOf(f), QStringLiteral("3:7"));
        QCOMPARE(grid.freeCells().size(), 4);
        QDragLeaveEvent leaving;
        QApplication::sendEvent(&grid, &leaving);
        // Leaving the grid must take back both the temporary patch and the coloured cells.
        QVERIFY(!f->isPatched());
        QVERIFY(grid.freeCells().isEmpty());
    }

    // A move of the grid's own selection: fixtures at 3 and 505; the press
    // on the first or the second, the drop some cells away.
    void moveTheSelection_data()
    {
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("dropped");
        QTest::addColumn<int>("delta");
        // The fixture at 3 can go at most two channels left, to channel 1, and the whole selection
        // moves by that same -2.
        QTest::newRow("left past channel 1 stops at it") << 3 << -2 << -2;
        // The second fixture fills 505 to 512 and leaves no room to the right. The distance
        // shrinks to 0, and then no signal is sent.
        QTest::newRow("right past channel 512 stops: nothing") << 505 << 510 << 0;
        QTest::newRow("onto another fixture: nothing") << 3 << 100 << 0;
        // The fixtures go to 2-5 and 504-511, which overlaps their own old channels. Those must
        // not count as taken.
        QTest::newRow("shifted left by one") << 3 << 2 << -1;
    }

    void moveTheSelection()
    {
        QFETCH(int, pressed);
        QFETCH(int, dropped);
        QFETCH(int, delta);
        Rig rig;
        CFixture *low = rig.dmx(4, 3, 1);
        CFixture *high = rig.dmx(8, 505, 1);
        rig.dmx(8, 100, 1);
        const QStringList before = rig.state();
        SourcedPatchGrid grid;
        grid.setCellSize(20, 20);
        grid.source = &grid;
        QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, grid.cellRect(3).center());
        // Cell 506 is the second channel of the fixture at 505: a click anywhere in the span picks
        // the fixture.
        QTest::mouseClick(&grid, Qt::LeftButton, Qt::ControlModifier, grid.cellRect(506).center());
        QCOMPARE(grid.selection(), (QList<CFixture *>{low, high}));
        // The distance is counted from the pressed cell. The last click was on cell 506, so the
        // press is set by hand for each row.
        grid.setPressPosition(grid.cellRect(pressed).center());
        QSignalSpy moved(&grid, &QControlPatch::fixtureMoved);
        const QPoint at = dropped < 1 ? QPoint(-40, 10) : grid.cellRect(dropped).center();
        PatchTest::dragTo(&grid, QStringLiteral("Fixture"), at, at);
        QCOMPARE(rig.state(), before);
        if (delta == 0) {
            QCOMPARE(moved.count(), 0);
            return;
        }
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.at(0).at(1).toInt(), delta);
    }

    void aForeignFixtureDragIsRefused()
    {
        Rig rig;
        rig.dmx(4, 3, 1);
        SourcedPatchGrid grid;
        grid.setCellSize(20, 20);
        QWidget other;
        grid.source = &other;
        QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, grid.cellRect(3).center());
        QSignalSpy moved(&grid, &QControlPatch::fixtureMoved);
        const QStringList before = rig.state();
        // Cells 40 to 43 are free, so the foreign source is the only reason left to refuse this
        // drop.
        PatchTest::dragTo(&grid, QStringLiteral("Fixture"), grid.cellRect(40).center(), grid.cellRect(40).center());
        QCOMPARE(moved.count(), 0);
        QCOMPARE(rig.state(), before);
    }

    void aConflictShowsRedCells()
    {
        Rig rig;
        rig.dmx(4, 3, 1);
        rig.dmx(4, 20, 1);
        SourcedPatchGrid grid;
        grid.setCellSize(20, 20);
        grid.source = &grid;
        QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, grid.cellRect(3).center());
        grid.setPressPosition(grid.cellRect(3).center());
        QMimeData data;
        data.setData(QStringLiteral("Fixture"), QByteArray());
        const QPoint at = grid.cellRect(19).center();
        QDragEnterEvent entering(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &entering);
        // From 3 to 19 is a shift of 16, so the fixture would cover 19 to 22. Only 20 to 22 are
        // taken, yet all four of its cells count as conflict.
        QCOMPARE(grid.conflictCells().size(), 4);
        QVERIFY(grid.freeCells().isEmpty());
        QDragLeaveEvent leaving;
        QApplication::sendEvent(&grid, &leaving);
    }

    void clicksAndRubberBand()
    {
        Rig rig;
        CFixture *a = rig.dmx(4, 1, 1);
        CFixture *b = rig.dmx(4, 40, 1);
        CFixture *c = rig.dmx(4, 200, 1);
        QControlPatch grid;
        grid.setCellSize(20, 20);
        QSignalSpy changed(&grid, &QControlPatch::selectionChanged);
        QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, grid.cellRect(2).center());
        QTest::mouseClick(&grid, Qt::LeftButton, Qt::ControlModifier, grid.cellRect(41).center());
        QCOMPARE(grid.selection(), (QList<CFixture *>{a, b}));
        // A plain click on a selected fixture keeps the selection.
        QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, grid.cellRect(41).center());
        QCOMPARE(grid.selection().size(), 2);
        // A click with Control on a selected fixture takes it out and leaves the others.
        QTest::mouseClick(&grid, Qt::LeftButton, Qt::ControlModifier, grid.cellRect(1).center());
        QCOMPARE(grid.selection(), (QList<CFixture *>{b}));
        // Band from an empty cell over cell 43 (b) and cell 201 (c).
        QTest::mousePress(&grid, Qt::LeftButton, Qt::NoModifier, grid.cellRect(100).center());
        // The press on an empty cell already clears the selection, before the band has any size.
        QVERIFY(grid.selection().isEmpty());
        dmxGridDragMouse(&grid, grid.cellRect(235).center());
        QTest::mouseRelease(&grid, Qt::LeftButton, Qt::NoModifier, grid.cellRect(235).center());
        // The band runs from row 3, column 3 to row 7, column 10, counted from 0. It meets c in
        // row 6; b lies in row 1, above it.
        QCOMPARE(grid.selection(), (QList<CFixture *>{c}));
        QTest::mousePress(&grid, Qt::LeftButton, Qt::NoModifier, grid.cellRect(300).center());
        dmxGridDragMouse(&grid, grid.cellRect(9).center());
        QTest::mouseRelease(&grid, Qt::LeftButton, Qt::NoModifier, grid.cellRect(9).center());
        // This band is pulled up and to the left, over rows 0 to 9 and columns 8 to 11. It touches
        // b and c only in part, which is enough, and misses a in columns 0 to 3.
        QCOMPARE(grid.selection(), (QList<CFixture *>{b, c}));
        QCOMPARE(changed.last().at(0).value<CFixture *>(), c);
    }
};

QTEST_MAIN(TestDmxPatchGrid)
#include "tst_dmxpatchgrid.moc"
