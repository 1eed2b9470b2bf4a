// The touch designer in the main window as the controller installs it, on the
// demo project's touch panel, driven by the mouse: a click on the panel in
// the device view shows its pages in the designer, a click on a control
// shows its Control tab in the properties dock, an edit there shows on the
// canvas and undoes back to the saved XML, and a change of the automatic
// navigation places the buttons on every page in one undo step. With
// PROPERTIES_SCREENSHOT=<folder> the window is saved.

#include "../ui/properties/PropertiesTestSupport.h"

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSATouchDevice.h"
#include "CTouchControl.h"
#include "CTrovaPro2TouchPage.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QTouchControlWidget.h"
#include "QTrovaPro2TouchPageWidget.h"
#include "QWidgetPropertiesTouchDesigner.h"
#include "QtKvlCustomTabWidget.h"
#include "QtKvlDeviceTree.h"
#include "QtKvlDeviceView.h"
#include "QtKvlStandAloneManager.h"
#include "QtTouchDesignerView.h"
#include "TrovaPro2DeviceViews.h"
#include "TrovaPro2TouchDesigner.h"

#include <QTabBar>
#include <QtTest>

#include <memory>

using propertiestest::chooseWithMouse;
using propertiestest::deviceXml;
using propertiestest::PropertiesWindow;
using propertiestest::shot;
using propertiestest::typeInto;

class tst_touchdesignerwindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void selectionReachesDesignerAndDock();
    void autoNavigationFromThePanel();

private:
    void clickRow(CSADeviceInterface *device);
    // Clicks the touch panel in the device view; the designer shows it.
    void openDesigner();
    QWidgetPropertiesTouchDesigner *panel() const
    {
        return qobject_cast<QWidgetPropertiesTouchDesigner *>(m_window->dock->currentPanel());
    }
    // The controls of each page with the target.
    QList<int> countTarget(int target) const;

    std::unique_ptr<PropertiesWindow> m_window;
    std::unique_ptr<QtKvlStandAloneManager> m_manager;
    QtKvlDeviceView *m_devices = nullptr;
    QtTouchDesignerView *m_designer = nullptr;
    CSAControllerDevice *m_controller = nullptr;
    CSATouchDevice *m_touch = nullptr;
};

void tst_touchdesignerwindow::init()
{
    m_window = std::make_unique<PropertiesWindow>();
    QVERIFY(m_window->setUp());
    m_manager = std::make_unique<QtKvlStandAloneManager>();
    QTrovaPro2MainWindow *window = m_window->window;
    TrovaPro2DeviceViews::install(window);
    QtTouchDesignerView::install(window);
    TrovaPro2TouchDesigner::install(window);
    m_devices = qobject_cast<QtKvlDeviceView *>(window->deviceView());
    m_designer = qobject_cast<QtTouchDesignerView *>(window->touchDesignerView());
    QVERIFY(m_devices && m_designer);
    QVERIFY(TrovaPro2DemoProject::addStandAloneConfiguration(m_window->project, QStringLiteral("77")));
    CSAConfig *config = m_manager->currentConfig();
    QVERIFY(config && config->deviceCount() > 0);
    m_controller = dynamic_cast<CSAControllerDevice *>(config->deviceAt(0));
    QVERIFY(m_controller && m_controller->followerCount() > 0);
    m_touch = dynamic_cast<CSATouchDevice *>(m_controller->followerAt(0));
    QVERIFY(m_touch);
    window->showView(QTrovaPro2ViewTable::StandAlone);
    window->resize(1500, 1000);
    window->OnUpdateView();
    clearUndoStack();
}

void tst_touchdesignerwindow::cleanup()
{
    clearUndoStack();
    if (QtKvlStandAloneManager::instance())
        QtKvlStandAloneManager::instance()->clearConfigurations();
    m_window.reset();
    m_manager.reset();
    m_devices = nullptr;
    m_designer = nullptr;
}

void tst_touchdesignerwindow::clickRow(CSADeviceInterface *device)
{
    QtKvlDeviceTree *tree = m_devices->tree();
    const QModelIndex index = tree->indexOfDevice(device);
    QVERIFY(index.isValid());
    tree->scrollTo(index);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
}

void tst_touchdesignerwindow::openDesigner()
{
    QVERIFY(m_designer->isHidden());
    QVERIFY(!m_designer->touchDevice());
    m_devices->tree()->expand(m_devices->tree()->indexOfDevice(m_controller));
    clickRow(m_touch);
    QCOMPARE(m_devices->selectedDevice(), m_touch);
    QCOMPARE(m_designer->touchDevice(), m_touch);
    QVERIFY(m_designer->isVisible());
    QCOMPARE(m_designer->pageTabWidget()->count(), m_touch->pageCount());
    QCOMPARE(m_designer->pageWidget()->page(), m_touch->pageAt(0));
    QCOMPARE(m_designer->pageWidget()->controlWidgets().size(), m_touch->pageAt(0)->controls().size());
}

QList<int> tst_touchdesignerwindow::countTarget(int target) const
{
    QList<int> counts;
    for (CTrovaPro2TouchPage *page : m_touch->pages()) {
        int n = 0;
        for (CTouchControl *control : page->controls())
            n += control->target() == target ? 1 : 0;
        counts << n;
    }
    return counts;
}

void tst_touchdesignerwindow::selectionReachesDesignerAndDock()
{
    openDesigner();
    const QByteArray saved = deviceXml(m_touch);

    // A click on the first button: its Control tab in the dock.
    CTouchControl *button = m_touch->pageAt(0)->controls().at(0);
    QTouchControlWidget *widget = m_designer->pageWidget()->widgetOf(button);
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    QWidgetPropertiesTouchDesigner *p = panel();
    QVERIFY(p);
    QCOMPARE(p->touchDevice(), m_touch);
    QCOMPARE(p->currentTab(), int(QWidgetPropertiesTouchDesigner::ControlTab));
    QCOMPARE(p->currentControl(), button);
    QVERIFY(m_window->dockTitle().contains(QStringLiteral("Touch Designer")));
    QVERIFY(p->isEnabled());

    // A new name shows on the canvas; undo gives back the saved device.
    typeInto(p->controlNameEdit(), QStringLiteral("Go"));
    QCOMPARE(button->name(), QStringLiteral("Go"));
    widget = m_designer->pageWidget()->widgetOf(button);
    QVERIFY(widget);
    QCOMPARE(widget->caption(), QStringLiteral("Go"));
    shot(m_window->window, QStringLiteral("touch-designer-control.png"));
    QCOMPARE(undoStack()->index(), 1);
    undoLast();
    QCOMPARE(deviceXml(m_touch), saved);
    widget = m_designer->pageWidget()->widgetOf(button);
    QVERIFY(widget);
    QVERIFY(widget->caption() != QStringLiteral("Go"));

    // In live preview the panel is read only.
    QTest::mouseClick(m_designer->livePreviewButton(), Qt::LeftButton);
    QVERIFY(m_designer->isLivePreview());
    QVERIFY(!panel()->isEnabled());
    QTest::mouseClick(m_designer->livePreviewButton(), Qt::LeftButton);
    QVERIFY(panel()->isEnabled());

    // A click on the controller leaves the designer's device and clears the
    // page editor's selection.
    clickRow(m_controller);
    QCOMPARE(m_designer->touchDevice(), m_touch);
    QVERIFY(m_designer->isHidden());
    QVERIFY(m_designer->pageWidget()->selectionList()->isEmpty());
}

void tst_touchdesignerwindow::autoNavigationFromThePanel()
{
    openDesigner();
    QCOMPARE(m_touch->pageCount(), 1);
    QCOMPARE(m_touch->autoNavType(), 0);

    // A second page: previous and next buttons on both pages, and the page's
    // properties in the dock.
    QImageButton *add = m_designer->pageTabWidget()->addButton();
    QVERIFY(add && add->isVisible());
    QTest::mouseClick(add, Qt::LeftButton, Qt::NoModifier, add->rect().center());
    QCOMPARE(m_touch->pageCount(), 2);
    QCOMPARE(m_designer->pageTabWidget()->count(), 2);
    QCOMPARE(countTarget(10), QList<int>({1, 1}));
    QCOMPARE(countTarget(9), QList<int>({1, 1}));
    QVERIFY(panel());
    QCOMPARE(panel()->currentTab(), int(QWidgetPropertiesTouchDesigner::PageTab));
    QCOMPARE(panel()->touchPage(), m_touch->pageAt(1));
    const int steps = undoStack()->index();
    const QByteArray before = deviceXml(m_touch);

    // The menu button, then no buttons, from the Device tab: one step each.
    QWidgetPropertiesTouchDesigner *p = panel();
    QTest::mouseClick(p->tabBar(), Qt::LeftButton, Qt::NoModifier, p->tabBar()->tabRect(0).center());
    QVERIFY(chooseWithMouse(p->autoNavList(), 1));
    QCOMPARE(m_touch->autoNavType(), 1);
    QCOMPARE(countTarget(10), QList<int>({0, 0}));
    QCOMPARE(countTarget(9), QList<int>({0, 0}));
    QCOMPARE(countTarget(11), QList<int>({1, 1}));
    QCOMPARE(undoStack()->index(), steps + 1);
    QCOMPARE(m_designer->pageWidget()->controlWidgets().size(), m_designer->pageWidget()->page()->controls().size());
    const QByteArray menu = deviceXml(m_touch);
    QVERIFY(chooseWithMouse(p->autoNavList(), 2));
    QCOMPARE(m_touch->autoNavType(), 2);
    QCOMPARE(countTarget(11), QList<int>({0, 0}));
    QCOMPARE(undoStack()->index(), steps + 2);
    shot(m_window->window, QStringLiteral("touch-designer-autonav.png"));

    undoLast();
    QCOMPARE(deviceXml(m_touch), menu);
    undoLast();
    QCOMPARE(deviceXml(m_touch), before);
    QVERIFY(panel());
    QCOMPARE(panel()->autoNavList()->currentIndex(), 0);
}

QTEST_MAIN(tst_touchdesignerwindow)
#include "tst_touchdesignerwindow.moc"
