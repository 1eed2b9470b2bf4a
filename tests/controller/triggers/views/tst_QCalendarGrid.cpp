/*
 * Checks the month calendar widget: which date each of its 42 cells stands for, where firing rules
 * are marked, how the mouse changes the date, and when the cached picture is rebuilt. The date
 * tests ask the widget directly, while the marker tests render it and compare sampled pixels with
 * colours of the test style. Only the marker tests need a Fixture, whose services tell the grid
 * which rules fire on a date. Sizes are fixed before points are computed, because cell positions
 * follow from the width and height.
 */
#include "QCalendarGrid.h"

#include "TriggerViewsTestSupport.h"

#include "../../../common/widgets/KitTestSupport.h"

#include <QSignalSpy>
#include <QTest>

using triggerviewstest::calendarMarkerColor;
using triggerviewstest::Fixture;

// Qt Test runs the private slots in order of declaration, with initTestCase() once before the
// others. A slot ending in _data supplies the rows for the test of the same name.
class tst_QCalendarGrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cells_data();
    void cells();
    void markers_data();
    void markers();
    void pressSelectsDay();
    void pressInWeekdayRow();
    void arrows_data();
    void arrows();
    void arrowReleasedOutside();
    void doubleClick();
    void repaintUsesCache();
    void noDeviceNoConfiguration();
};

// The style must be installed before a grid is painted, since markers() and
// noDeviceNoConfiguration() compare pixels with this same style's colours.
void tst_QCalendarGrid::initTestCase()
{
    QString error;
    QKvlStyle::registerIconFont(kitTestStyle()->iconFontPath(), &error);
    QKvlStyle::install(kitTestStyle(), nullptr);
}

void tst_QCalendarGrid::cells_data()
{
    // The last cell is always 41 days after the first, and firstInMonth is the weekday of the 1st
    // counted from Monday as 0. February 2024 starts on a Thursday, so its 1st is in cell 3, the
    // first cell is 29 January and the last is 10 March.
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QDate>("firstCell");
    QTest::addColumn<QDate>("lastCell");
    QTest::addColumn<int>("firstInMonth");
    QTest::addColumn<int>("daysInMonth");
    // 1 June 2026 is a Monday: the month starts in cell 0.
    QTest::newRow("starts on Monday") << QDate(2026, 6, 15) << QDate(2026, 6, 1) << QDate(2026, 7, 12) << 0 << 30;
    // 1 March 2026 is a Sunday: six days of February before it.
    QTest::newRow("starts on Sunday") << QDate(2026, 3, 3) << QDate(2026, 2, 23) << QDate(2026, 4, 5) << 6 << 31;
    QTest::newRow("leap February") << QDate(2024, 2, 29) << QDate(2024, 1, 29) << QDate(2024, 3, 10) << 3 << 29;
    QTest::newRow("plain February") << QDate(2026, 2, 1) << QDate(2026, 1, 26) << QDate(2026, 3, 8) << 6 << 28;
    QTest::newRow("year edge") << QDate(2026, 12, 31) << QDate(2026, 11, 30) << QDate(2027, 1, 10) << 1 << 31;
    // Clocks change on the last Sunday of March and October in Europe.
    QTest::newRow("spring DST") << QDate(2026, 3, 29) << QDate(2026, 2, 23) << QDate(2026, 4, 5) << 6 << 31;
    QTest::newRow("autumn DST") << QDate(2026, 10, 25) << QDate(2026, 9, 28) << QDate(2026, 11, 8) << 3 << 31;
}

void tst_QCalendarGrid::cells()
{
    QFETCH(QDate, shown);
    QFETCH(QDate, firstCell);
    QFETCH(QDate, lastCell);
    QFETCH(int, firstInMonth);
    QFETCH(int, daysInMonth);
    QCalendarGrid grid;
    grid.setDate(shown);
    QCOMPARE(grid.cellDate(0), firstCell);
    QCOMPARE(grid.cellDate(41), lastCell);
    int inMonth = 0;
    for (int k = 0; k < 42; ++k) {
        QCOMPARE(grid.cellDate(k), firstCell.addDays(k));
        // QDate counts Monday as 1 and Sunday as 7, so this pins Monday to the left column on
        // every row.
        QCOMPARE(grid.cellDate(k).dayOfWeek(), k % 7 + 1);
        if (grid.inShownMonth(k)) {
            // The counter is still zero only at the first cell of the month, so this checks where
            // the month begins; the final count checks its length.
            if (inMonth == 0)
                QCOMPARE(k, firstInMonth);
            ++inMonth;
        }
    }
    QCOMPARE(inMonth, daysInMonth);
}

void tst_QCalendarGrid::markers_data()
{
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QList<QDate>>("fires");
    // The dates lie on both sides of each month border. March 2026 begins in cell 6, so they fall
    // in cells 5, 6, 36 and 37, and the first and last of these belong to other months.
    QTest::newRow("month edges") << QDate(2026, 3, 10)
                                 << QList<QDate>{QDate(2026, 2, 28), QDate(2026, 3, 1), QDate(2026, 3, 31),
                                                 QDate(2026, 4, 1)};
    QTest::newRow("leap day") << QDate(2024, 2, 1) << QList<QDate>{QDate(2024, 2, 29)};
    // These two days meet at a row break: 25 October is cell 27, the last of its row, and 26
    // October is cell 28. A date slipping by an hour at the clock change would show up as a marker
    // in the wrong cell.
    QTest::newRow("DST Sundays") << QDate(2026, 10, 1)
                                 << QList<QDate>{QDate(2026, 10, 25), QDate(2026, 10, 26)};
}

void tst_QCalendarGrid::markers()
{
    QFETCH(QDate, shown);
    QFETCH(QList<QDate>, fires);
    Fixture f;
    CArea *area = f.addArea(QStringLiteral("Hall"));
    CSAControllerDevice *device = f.addController(QStringLiteral("C1"), 4);
    CSADevicePage *page = f.addPage(device, area, 2);
    f.addRule(device, QStringLiteral("R"), {4}, page, QTime(8, 0), fires);

    QCalendarGrid grid;
    grid.resize(420, 400);
    grid.setDate(shown);
    grid.setDevice(device);
    KitTestStyle *style = kitTestStyle();
    for (int k = 0; k < 42; ++k) {
        const QDate date = grid.cellDate(k);
        const bool selected = date == shown;
        // The fill depends only on selection. A cell without a firing rule must show this plain
        // fill at the marker's place, so a stray marker fails too.
        const QColor fill = style->color(selected ? 3 : 49);
        QColor expected = fill;
        // A day outside the shown month takes its marker colour before selection is considered. In
        // the month edges row, 28 February expects colour 8 and 1 March colour 11.
        if (fires.contains(date))
            expected = style->color(!grid.inShownMonth(k) ? 8 : (selected ? 0 : 11));
        QCOMPARE(calendarMarkerColor(grid, k), expected);
    }
}

void tst_QCalendarGrid::pressSelectsDay()
{
    QCalendarGrid grid;
    grid.resize(420, 400);
    grid.setDate(QDate(2026, 3, 10));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy clicked(&grid, &QCalendarGrid::dateClicked);
    // Cell 0 of March 2026 is 23 February: the grid then shows February.
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, triggerviewstest::calendarCellPoint(grid, 0));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toDate(), QDate(2026, 2, 23));
    QCOMPARE(grid.date(), QDate(2026, 2, 23));
    // The same cell now stands for another date, so a cell index worked out before a click cannot
    // be reused after it.
    QCOMPARE(grid.cellDate(0), QDate(2026, 1, 26));
}

void tst_QCalendarGrid::pressInWeekdayRow()
{
    QCalendarGrid grid;
    grid.resize(420, 400);
    grid.setDate(QDate(2026, 6, 10));
    QSignalSpy clicked(&grid, &QCalendarGrid::dateClicked);
    // This is the middle of column 2, x = 150. The press lands 5 units below the title, above the
    // first day row, yet it counts as that row's day: June 2026 starts in cell 0, so column 2 is 3
    // June.
    const int x = int(2.5 * grid.width() / 7.0);
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, QPoint(x, grid.titleHeight() + 5));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toDate(), QDate(2026, 6, 3));
}

void tst_QCalendarGrid::arrows_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("area");
    QTest::addColumn<QDate>("after");
    // Areas 0 and 2 step to the previous and next month, and area 1 is the title. The result is
    // the 1st of the new month whatever day was set, so 31 July can go back to June, which has no
    // 31st.
    QTest::newRow("previous from January") << QDate(2026, 1, 20) << 0 << QDate(2025, 12, 1);
    QTest::newRow("next from December") << QDate(2026, 12, 20) << 2 << QDate(2027, 1, 1);
    QTest::newRow("previous mid-year") << QDate(2026, 7, 31) << 0 << QDate(2026, 6, 1);
    QTest::newRow("title does nothing") << QDate(2026, 7, 31) << 1 << QDate(2026, 7, 31);
}

void tst_QCalendarGrid::arrows()
{
    QFETCH(QDate, start);
    QFETCH(int, area);
    QFETCH(QDate, after);
    QCalendarGrid grid;
    grid.resize(420, 400);
    grid.setDate(start);
    grid.grab(); // lays out the header areas
    QSignalSpy clicked(&grid, &QCalendarGrid::dateClicked);
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, grid.headerArea(area).center());
    QCOMPARE(grid.date(), after);
    // Moving by month changes the date without reporting a clicked day.
    QCOMPARE(clicked.count(), 0);
}

void tst_QCalendarGrid::arrowReleasedOutside()
{
    QCalendarGrid grid;
    grid.resize(420, 400);
    grid.setDate(QDate(2026, 5, 5));
    grid.grab();
    const QPoint arrow = grid.headerArea(2).center();
    QTest::mousePress(&grid, Qt::LeftButton, Qt::NoModifier, arrow);
    const QImage pressed = grid.grab().toImage();
    // The arrow acts only when the button is released over it, so letting go elsewhere leaves May
    // in place.
    QTest::mouseRelease(&grid, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(grid.date(), QDate(2026, 5, 5));
    const QImage released = grid.grab().toImage();
    // The pressed tint shows only while pressed.
    QVERIFY(pressed != released);
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // A further click at the same spot must leave the picture as it was, which shows that no
    // pressed state is left over.
    QCOMPARE(grid.grab().toImage(), released);
}

void tst_QCalendarGrid::doubleClick()
{
    QCalendarGrid grid;
    grid.resize(420, 400);
    grid.setDate(QDate(2026, 6, 10));
    QList<QString> order;
    connect(&grid, &QCalendarGrid::dateDoubleClicked, [&](QDate d) { order << "double " + d.toString(Qt::ISODate); });
    connect(&grid, &QCalendarGrid::dateClicked, [&](QDate d) { order << "click " + d.toString(Qt::ISODate); });
    // June 2026 starts in cell 0, so cell 17 is 18 June. The simulated double click also sends a
    // plain press and release first, which can put a click ahead of the double click in the list.
    QTest::mouseDClick(&grid, Qt::LeftButton, Qt::NoModifier, triggerviewstest::calendarCellPoint(grid, 17));
    QVERIFY(order.size() >= 2);
    const int first = order.indexOf(QStringLiteral("double 2026-06-18"));
    QVERIFY(first >= 0);
    // Only the entry right after the double click matters: the double-click signal must come
    // before its click signal. value() gives an empty string when there is no such entry, so the
    // comparison fails instead of reading past the end.
    QCOMPARE(order.value(first + 1), QStringLiteral("click 2026-06-18"));
    QCOMPARE(grid.date(), QDate(2026, 6, 18));
}

void tst_QCalendarGrid::repaintUsesCache()
{
    QCalendarGrid grid;
    grid.resize(420, 400);
    grid.grab();
    // The first grab has to build the picture, so the count is taken after it and later checks are
    // relative to it.
    const int built = grid.rebuildCount();
    grid.grab();
    grid.repaint();
    QCOMPARE(grid.rebuildCount(), built);
    grid.resize(500, 420);
    grid.grab();
    // A new size costs exactly one rebuild, and so does the refresh() below, even though the size
    // then stays the same.
    QCOMPARE(grid.rebuildCount(), built + 1);
    grid.refresh();
    grid.grab();
    QCOMPARE(grid.rebuildCount(), built + 2);
}

void tst_QCalendarGrid::noDeviceNoConfiguration()
{
    Fixture f;
    CArea *area = f.addArea(QStringLiteral("Hall"));
    CSAControllerDevice *device = f.addController(QStringLiteral("C1"), 4);
    CSADevicePage *page = f.addPage(device, area, 1);
    f.addRule(device, QStringLiteral("R"), {4}, page, QTime(8, 0), {QDate(2026, 6, 3)});
    QCalendarGrid grid;
    grid.resize(420, 400);
    grid.setDate(QDate(2026, 6, 20));
    // Without a device the grid covers the current configuration...
    QCOMPARE(calendarMarkerColor(grid, 2), kitTestStyle()->color(11));
    // ...and without a configuration nothing.
    f.manager.setCurrentConfig(nullptr);
    // The grid must ask again after the configuration is gone. The fixture's service then returns
    // an empty list, so cell 2, which is 3 June and not selected, falls back to its plain fill.
    grid.refresh();
    QCOMPARE(calendarMarkerColor(grid, 2), kitTestStyle()->color(49));
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(tst_QCalendarGrid)
#include "tst_QCalendarGrid.moc"
