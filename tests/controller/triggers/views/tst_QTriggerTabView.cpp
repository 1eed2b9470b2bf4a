/*
 * Checks which tabs the trigger view enables for the selected controller, and how its calendar and
 * synchro tabs react to the mouse and to undo. Selecting a device through setDevice decides the
 * tabs; losing the selection sends the view back to the outputs tab. A double click on a calendar
 * day opens the modal day list, but only if that day has rules. Modal dialogs are answered by a
 * handler registered before the click that opens them.
 */
#include "QTriggerTabView.h"

#include "QCalendarGrid.h"
#include "QSynchroList.h"
#include "QSynchroView.h"
#include "QTimeTriggerList.h"
#include "QTimeTriggerListDialog.h"
#include "QTimeTriggerListItem.h"
#include "TriggerViewsTestSupport.h"

#include "../../../common/widgets/KitTestSupport.h"
#include "NextModal.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>

using triggerviewstest::Fixture;

namespace
{
// One digit per tab in the order of the tab bar, 1 for enabled: "010" means that the middle tab
// alone can be chosen.
QString enabledTabs(const QTriggerTabView &view)
{
    QString text;
    for (int i = 0; i < 3; ++i)
        text += view.tabBar()->isTabEnabled(i) ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}
} // namespace

class tst_QTriggerTabView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tabsBySelection_data();
    void tabsBySelection();
    void shownTabFallsBack();
    void doubleClickOpensDayList();
    void doubleClickWithoutRules();
    void synchroUndoRefreshesGrid();
};

void tst_QTriggerTabView::initTestCase()
{
    QString error;
    QKvlStyle::registerIconFont(kitTestStyle()->iconFontPath(), &error);
    QKvlStyle::install(kitTestStyle(), nullptr);
}

void tst_QTriggerTabView::tabsBySelection_data()
{
    QTest::addColumn<int>("selected"); // -1 none, else the type of the selected controller
    QTest::addColumn<QString>("enabled");
    QTest::newRow("nothing selected") << -1 << "000";
    QTest::newRow("type 4 controller") << 4 << "011";
    // A type-12 controller loses the last tab that type 4 has.
    QTest::newRow("type 12 controller") << 12 << "010";
}

void tst_QTriggerTabView::tabsBySelection()
{
    QFETCH(int, selected);
    QFETCH(QString, enabled);
    Fixture f;
    CArea *area = f.addArea(QStringLiteral("Hall"));
    CSAControllerDevice *four = f.addController(QStringLiteral("Four"), 4);
    CSAControllerDevice *twelve = f.addController(QStringLiteral("Twelve"), 12);
    f.addPage(four, area, 1);
    f.addPage(twelve, area, 1);
    QTriggerTabView view;
    // Both controllers exist in each row, so the result depends on the selection and not on which
    // controllers there are.
    view.setDevice(selected == 4 ? four : (selected == 12 ? twelve : nullptr));
    QCOMPARE(enabledTabs(view), enabled);
    // The outputs tab must carry a tooltip whatever is selected.
    QVERIFY(!view.tabBar()->tabToolTip(QTriggerTabView::OutputsTab).isEmpty());
}

void tst_QTriggerTabView::shownTabFallsBack()
{
    Fixture f;
    CArea *area = f.addArea(QStringLiteral("Hall"));
    CSAControllerDevice *four = f.addController(QStringLiteral("Four"), 4);
    f.addPage(four, area, 1);
    QTriggerTabView view;
    view.resize(500, 450);
    // isVisible is true only when the parents are shown as well, so the checks below need the view
    // on screen.
    view.show();
    view.setDevice(four);
    // Clicks the tab itself, the way a user gets there, instead of calling showTab.
    QTest::mouseClick(view.tabBar(), Qt::LeftButton, Qt::NoModifier,
                      view.tabBar()->tabRect(QTriggerTabView::SynchroTab).center());
    QCOMPARE(view.shownTab(), int(QTriggerTabView::SynchroTab));
    QVERIFY(view.synchroView()->isVisible());
    view.setDevice(nullptr);
    // With no device the synchro tab is disabled, so the view must not stay on it. Neither the
    // synchro view nor the calendar may remain visible.
    QCOMPARE(view.shownTab(), int(QTriggerTabView::OutputsTab));
    QVERIFY(!view.synchroView()->isVisible());
    QVERIFY(!view.calendarGrid()->isVisible());
}

void tst_QTriggerTabView::doubleClickOpensDayList()
{
    Fixture f;
    CArea *area = f.addArea(QStringLiteral("Hall"));
    CSAControllerDevice *four = f.addController(QStringLiteral("Four"), 4);
    CSADevicePage *page = f.addPage(four, area, 2);
    // Today, unlike the fixed dates of other tests, because the day has to be among those the
    // calendar opens with.
    const QDate day = QDate::currentDate();
    f.addRule(four, QStringLiteral("Morning"), {4}, page, QTime(7, 0), {day});
    f.addRule(four, QStringLiteral("Night"), {8}, page, QTime(23, 0), {day});
    // The day list takes its rules from the fixture's current controller, and setDevice on the
    // view is a separate selection; here both name the same one.
    f.current = four;
    QTriggerTabView view;
    view.resize(500, 450);
    view.show();
    view.setDevice(four);
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTest::mouseClick(view.tabBar(), Qt::LeftButton, Qt::NoModifier,
                      view.tabBar()->tabRect(QTriggerTabView::CalendarTab).center());
    QCalendarGrid *grid = view.calendarGrid();
    QVERIFY(grid->isVisible());
    int cell = 0;
    // Stops at the cell that holds today, which the grid must be showing.
    while (grid->cellDate(cell) != day)
        ++cell;
    QStringList lines;
    QString title;
    // Registered ahead of the double click, which does not return until the dialog has closed.
    // Title and lines are copied out while the dialog is alive and compared afterwards.
    testsupport::NextModal::answer([&](QDialog *dialog) {
        auto *list = qobject_cast<QTimeTriggerListDialog *>(dialog);
        QVERIFY(list);
        title = list->title();
        for (int i = 0; i < list->list()->lineCount(); ++i)
            lines << list->list()->lineAt(i)->actionText();
        const QString dir = qEnvironmentVariable("TROVA_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            dialog->grab().save(dir + QStringLiteral("/daylist.png"));
        dialog->accept();
    });
    const QString dir = qEnvironmentVariable("TROVA_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        view.grab().save(dir + QStringLiteral("/calendar.png"));
    QTest::mouseDClick(grid, Qt::LeftButton, Qt::NoModifier, triggerviewstest::calendarCellPoint(*grid, cell));
    // The 7:00 rule comes before the 23:00 one; action types 4 and 8 give these two texts.
    QCOMPARE(lines, (QStringList{"Start: Hall 1", "Stop all scenes"}));
    // Checks the end alone, so the words before the date are free to change.
    QVERIFY(title.endsWith(day.toString(Qt::DefaultLocaleLongDate)));
}

void tst_QTriggerTabView::doubleClickWithoutRules()
{
    Fixture f;
    CArea *area = f.addArea(QStringLiteral("Hall"));
    CSAControllerDevice *four = f.addController(QStringLiteral("Four"), 4);
    f.addPage(four, area, 1);
    QTriggerTabView view;
    view.setDevice(four);
    bool opened = false;
    // Calls the slot directly, so no window or cell position is needed. The controller has no
    // rules, and any date would do.
    view.onDateDoubleClicked(QDate(2026, 6, 1));
    // A dialog would be a top-level widget, so looking through those shows whether one was left
    // behind.
    for (QWidget *w : QApplication::topLevelWidgets())
        opened = opened || qobject_cast<QTimeTriggerListDialog *>(w);
    QVERIFY(!opened);
}

void tst_QTriggerTabView::synchroUndoRefreshesGrid()
{
    Fixture f;
    CArea *area = f.addArea(QStringLiteral("Hall"));
    CSAControllerDevice *four = f.addController(QStringLiteral("Four"), 4);
    f.addPage(four, area, 1);
    QTriggerTabView view;
    view.resize(500, 450);
    view.show();
    view.setDevice(four);
    view.showTab(QTriggerTabView::SynchroTab);
    QSynchroList *list = view.synchroView()->list();
    // Builds the cached picture once, so that the count read next is a firm starting point.
    list->grab();
    const int built = list->rebuildCount();
    // Row 0 is Hall and column 1 the first controller, column 0 being the all column.
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->cellCenter(0, 1));
    QVERIFY(four->pageAt(0)->isSync());
    undoLast();
    QVERIFY(!four->pageAt(0)->isSync());
    // The command refreshed the view, so the grid was rebuilt after undo.
    list->grab();
    // Asks for more rebuilds and not for an exact number, since the click may have caused one of
    // its own.
    QVERIFY(list->rebuildCount() > built);
}

QTEST_MAIN(tst_QTriggerTabView)
#include "tst_QTriggerTabView.moc"
