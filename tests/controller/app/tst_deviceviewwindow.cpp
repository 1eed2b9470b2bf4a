// The device view in the main window as the controller installs it, on the
// demo project's stand-alone configuration: a click on the controller shows
// its calendar rules in the trigger tab view and makes it the trigger views'
// current controller; its touch panel keeps the controller current.

#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CTimeTrigger.h"
#include "CTrovaPro2Project.h"
#include "KvlUndoStack.h"
#include "QCalendarGrid.h"
#include "QKvlApplication.h"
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

#include <QApplication>

#include <QTabBar>
#include <QtTest>

#include <memory>

class tst_deviceviewwindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void selectionDrivesTheTriggerViews();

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

QTEST_MAIN(tst_deviceviewwindow)
#include "tst_deviceviewwindow.moc"
