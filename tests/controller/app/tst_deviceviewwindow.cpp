// The device view in the main window as the controller installs it, on the
// demo project's stand-alone configuration: a click on the controller shows
// its calendar rules in the trigger tab view and makes it the trigger views'
// current controller; its touch panel keeps the controller current.

#include "CSAConfig.h"
#include "TestScreenshots.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CTimeTrigger.h"
#include "CTrovaPro2Project.h"
#include "KvlUndoStack.h"
#include "QCalendarGrid.h"
#include "QKvlApplication.h"
#include "QTimeTriggerList.h"
#include "QTimeTriggerListDialog.h"
#include "QTimeTriggerListItem.h"
#include "QSynchroView.h"
#include "QTriggerTabView.h"
#include "QTrovaPro2MainWindow.h"
#include "QTrovaPro2Style.h"
#include "QtKvlCore.h"
#include "QtKvlDeviceTree.h"
#include "QtKvlDeviceView.h"
#include "QtKvlStandAloneManager.h"
#include "TriggerViewServices.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2DeviceViews.h"
#include "TrovaPro2KvlCoreBuilder.h"
#include "TrovaPro2TriggerViews.h"
#include "WidgetKit.h"
#include "NextModal.h"

#include <QApplication>
#include <QDir>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QUndoStack>

#include <QTabBar>
#include <QtTest>

#include <memory>

namespace {

// Whether day cell k of the grid carries the dot of a firing rule: the
// dot's centre differs from the cell's fill beside it.
bool hasMarker(QCalendarGrid &grid, int k)
{
    const QImage image = grid.grab().toImage();
    const double cw = grid.width() / 7.0;
    const double rh = (grid.height() - grid.weekdayRowHeight() - grid.titleHeight()) / 6.0;
    const qreal ratio = image.devicePixelRatio();
    const double y = grid.titleHeight() + grid.weekdayRowHeight() + (k / 7) * rh + 0.75 * rh;
    const QPointF dot((k % 7) * cw + cw / 2, y);
    const QPointF fill((k % 7) * cw + cw * 0.15, y);
    auto at = [&](const QPointF &p) { return image.pixelColor(QPoint(int(p.x() * ratio), int(p.y() * ratio))); };
    return at(dot) != at(fill);
}

QPoint cellCentre(const QCalendarGrid &grid, int k)
{
    const double cw = grid.width() / 7.0;
    const double rh = (grid.height() - grid.weekdayRowHeight() - grid.titleHeight()) / 6.0;
    return QPoint(int((k % 7 + 0.5) * cw), int(grid.titleHeight() + grid.weekdayRowHeight() + (k / 7 + 0.5) * rh));
}

} // namespace

class tst_deviceviewwindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void selectionDrivesTheTriggerViews();
    void monthlyRulesInTheCalendarAndTheDayList_data();
    void monthlyRulesInTheCalendarAndTheDayList();

private:
    void clickRow(CSADeviceInterface *device);

    std::unique_ptr<QtKvlStandAloneManager> m_manager;
    QTrovaPro2MainWindow *m_window = nullptr;
    CTrovaPro2Project *m_project = nullptr;
    QtKvlDeviceView *m_view = nullptr;
};

void tst_deviceviewwindow::initTestCase()
{
    // The program's own style, so that the picture shows what users see.
    initWidgetKitResources();
    auto *style = new QTrovaPro2Style;
    style->setUp();
    QApplication::setFont(style->regularFont());
    QKvlStyle::install(style, nullptr);
}

void tst_deviceviewwindow::init()
{
    if (!dynamic_cast<TrovaPro2KvlCoreBuilder *>(QtKvlCore::instance()->getBuilder()))
        QtKvlCore::instance()->setBuilder(new TrovaPro2KvlCoreBuilder);
    m_manager = std::make_unique<QtKvlStandAloneManager>();
    m_window = new QTrovaPro2MainWindow;
    m_window->createDocksAndViews();
    QKvlApplication::setMainWindow(m_window);
    TrovaPro2TriggerViews::install(m_window);
    TrovaPro2DeviceViews::install(m_window);
    m_view = qobject_cast<QtKvlDeviceView *>(m_window->deviceView());
    m_project = TrovaPro2DemoProject::create();
    QVERIFY(m_project);
    QVERIFY(TrovaPro2DemoProject::addStandAloneConfiguration(m_project, QStringLiteral("77")));
}

void tst_deviceviewwindow::cleanup()
{
    TrovaPro2TriggerViews::uninstall();
    clearUndoStack();
    QKvlApplication::setMainWindow(nullptr);
    delete m_window;
    m_window = nullptr;
    m_manager.reset();
    // The window released the project.
    m_project = nullptr;
}

void tst_deviceviewwindow::clickRow(CSADeviceInterface *device)
{
    QtKvlDeviceTree *tree = m_view->tree();
    const QModelIndex index = tree->indexOfDevice(device);
    QVERIFY(index.isValid());
    tree->scrollTo(index);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
}

void tst_deviceviewwindow::selectionDrivesTheTriggerViews()
{
    QVERIFY(m_view);
    QCOMPARE(m_view->parentWidget(), m_window->placeOf(QTrovaPro2MainWindow::DeviceView));
    auto *triggers = qobject_cast<QTriggerTabView *>(m_window->triggerTabView());
    QVERIFY(triggers);

    CSAConfig *config = m_manager->currentConfig();
    QVERIFY(config);
    auto *controller = dynamic_cast<CSAControllerDevice *>(config->deviceAt(0));
    QVERIFY(controller);
    CSAConfigScene *entry = controller->pageAt(0)->sceneAt(0);
    QVERIFY(entry);
    // Every day at 10:00.
    entry->insertTrigger(new CTimeTrigger(QStringLiteral("4,2,0,0,600,0,0,0,0,0")), -1);
    m_manager->rebuildDeviceTriggers(controller);

    m_window->showView(QTrovaPro2ViewTable::StandAlone);
    m_window->resize(1500, 950);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->OnUpdateView();
    QCOMPARE(m_view->tree()->model()->rowCount(), 1);
    QVERIFY(!triggerViewServices().controller());
    QVERIFY(!triggers->tabBar()->isTabEnabled(QTriggerTabView::CalendarTab));

    clickRow(controller);
    QCOMPARE(m_view->selectedDevice(), controller);
    QCOMPARE(triggerViewServices().controller(), controller);
    QCOMPARE(triggers->calendarGrid()->device(), controller);
    QVERIFY(triggers->tabBar()->isTabEnabled(QTriggerTabView::CalendarTab));
    QVERIFY(!triggerViewServices().rulesOnDate(controller, QDate::currentDate()).isEmpty());
    // The demo's controller model is of no scene-synchronisation family:
    // the Synchro list has no column for it, and its tab stays off.
    QCOMPARE(controller->deviceType(), TrovaPro2DemoProject::StandAloneModel);
    QVERIFY(triggers->synchroView()->isEmpty());
    QVERIFY(!triggers->tabBar()->isTabEnabled(QTriggerTabView::SynchroTab));

    // The touch panel follows the controller: the controller stays current.
    m_view->tree()->expand(m_view->tree()->indexOfDevice(controller));
    CSADeviceInterface *panel = controller->followerAt(0);
    QVERIFY(panel);
    clickRow(panel);
    QCOMPARE(m_view->selectedDevice(), panel);
    QCOMPARE(triggerViewServices().controller(), controller);
    QCOMPARE(triggers->calendarGrid()->device(), controller);

    clickRow(controller);
    triggers->showTab(QTriggerTabView::CalendarTab);
    QVERIFY(m_window->grab().save(QStringLiteral("deviceview-window.png")));

    // Deleting the controller empties the selection and the trigger views.
    m_view->onDeleteSelectedDevice();
    QVERIFY(m_view->selectedDevices().isEmpty());
    QVERIFY(!triggerViewServices().controller());
    QVERIFY(!triggers->calendarGrid()->device());
    undoStack()->undo();
    QCOMPARE(config->deviceAt(0), controller);
    QCOMPARE(m_view->tree()->model()->rowCount(), 1);
}

void tst_deviceviewwindow::monthlyRulesInTheCalendarAndTheDayList_data()
{
    QTest::addColumn<QString>("timeText");
    QTest::addColumn<QList<int>>("days"); // of March 2026, which begins on a Sunday
    QTest::addColumn<QString>("text");
    // The calendar dialog's "Every month" rules: date mode 1 with the codes
    // 40 + 10 x occurrence + weekday (0 Sunday).
    QTest::newRow("First Monday") << QStringLiteral("1,2,41,41,480,0,0,0,0,0") << QList<int>{2}
                                  << QStringLiteral("08:00 First Monday");
    QTest::newRow("Last Friday") << QStringLiteral("1,2,85,85,480,0,0,0,0,0") << QList<int>{27}
                                 << QStringLiteral("08:00 Last Friday");
    QList<int> span;
    for (int d = 11; d <= 25; ++d)
        span << d;
    QTest::newRow("Second to Fourth Wednesday")
        << QStringLiteral("1,2,53,73,480,0,0,0,0,0") << span
        << QStringLiteral("08:00 from Second Wednesday to Fourth Wednesday");
}

// A scene entry's monthly rule marks its days in the device's calendar, and
// a double-click on one of them lists the rule under its name.
void tst_deviceviewwindow::monthlyRulesInTheCalendarAndTheDayList()
{
    QFETCH(QString, timeText);
    QFETCH(QList<int>, days);
    QFETCH(QString, text);
    auto *triggers = qobject_cast<QTriggerTabView *>(m_window->triggerTabView());
    QVERIFY(triggers);
    auto *controller = dynamic_cast<CSAControllerDevice *>(m_manager->currentConfig()->deviceAt(0));
    QVERIFY(controller);
    CSAConfigScene *entry = controller->pageAt(0)->sceneAt(0);
    entry->insertTrigger(new CTimeTrigger(timeText), -1);
    m_manager->rebuildDeviceTriggers(controller);

    m_window->showView(QTrovaPro2ViewTable::StandAlone);
    m_window->resize(1500, 950);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->OnUpdateView();
    clickRow(controller);
    QTest::mouseClick(triggers->tabBar(), Qt::LeftButton, Qt::NoModifier,
                      triggers->tabBar()->tabRect(QTriggerTabView::CalendarTab).center());
    QCOMPARE(triggers->shownTab(), int(QTriggerTabView::CalendarTab));
    QCalendarGrid *grid = triggers->calendarGrid();
    QTRY_VERIFY(grid->isVisible() && grid->height() > 100);
    grid->setDate(QDate(2026, 3, 31));
    grid->refresh();

    QStringList wrong;
    int firing = -1;
    int quiet = -1;
    for (int k = 0; k < 42; ++k) {
        if (!grid->inShownMonth(k))
            continue;
        const QDate date = grid->cellDate(k);
        const bool expected = days.contains(date.day());
        if (hasMarker(*grid, k) != expected)
            wrong << date.toString(Qt::ISODate);
        if (expected && firing < 0)
            firing = k;
        if (!expected && quiet < 0)
            quiet = k;
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char(' '))));

    // The day list of a day the rule fires on shows it with its text.
    QStringList listed;
    const auto readList = [&listed](QTimeTriggerListDialog *dialog) {
        for (int i = 0; i < dialog->list()->lineCount(); ++i)
            listed << dialog->list()->lineAt(i)->mainText().trimmed();
        QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
    const auto dayList = testsupport::NextModal::watch<QTimeTriggerListDialog>(readList);
    QTest::mouseDClick(grid, Qt::LeftButton, Qt::NoModifier, cellCentre(*grid, firing));
    QTRY_VERIFY(dayList.fired());
    QVERIFY2(!listed.isEmpty() && listed.first() == text, qPrintable(listed.join(QLatin1Char('|'))));
    QVERIFY(testsupport::TestScreenshots::keep(m_window->grab(), QStringLiteral("deviceview-monthly.png")));

    // A day it does not fire on opens nothing.
    const auto noList = testsupport::NextModal::watch<QTimeTriggerListDialog>(readList);
    grid->setDate(QDate(2026, 3, 31));
    grid->refresh();
    QTest::mouseDClick(grid, Qt::LeftButton, Qt::NoModifier, cellCentre(*grid, quiet));
    QCoreApplication::processEvents();
    QVERIFY(!noList.fired());
}

QTEST_MAIN(tst_deviceviewwindow)
#include "tst_deviceviewwindow.moc"
