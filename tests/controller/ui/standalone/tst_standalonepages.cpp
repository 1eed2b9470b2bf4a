// The stand-alone page and scene views in the main window on the demo
// project: placed by their install, showing the demo's controller, clearing
// and assigning its pages with the mouse, scenes dropped on the page
// table, writes handed over with the devices and target, one undo step per
// action, and the messages told through the window.
#include "../mainwindow/MainWindowTestSupport.h"
#include "../scenes/ScenesTestSupport.h"

#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "HardwareOutputManager.h"
#include "QStandAloneTableView.h"
#include "QSplitButton.h"
#include "QTabWidgetStandAlone.h"
#include "QZoneItemModel.h"
#include "QZoneListView.h"
#include "QtKvlSASceneTree.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlStandAlonePageView.h"
#include "QtKvlStandAloneSceneView.h"

#include <QPushButton>
#include <QUndoStack>
#include <QtTest>

namespace {

QString pageEntries(const CSAControllerDevice *device)
{
    QStringList pages;
    for (int p = 0; p < device->pageCount(); ++p) {
        QStringList names;
        const CSADevicePage *page = device->pageAt(p);
        for (int i = 0; i < page->sceneCount(); ++i)
            names << page->sceneAt(i)->scene()->getName();
        pages << names.join(QLatin1Char(','));
    }
    return pages.join(QLatin1Char('|'));
}

} // namespace

class tst_standalonepages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { scenestest::setUpEnvironment(); }
    void theWindowAssignsAndWritesTheDemoScenes();
};

void tst_standalonepages::theWindowAssignsAndWritesTheDemoScenes()
{
    QtKvlStandAloneManager manager;
    mainwindowtest::Window w;
    w.setUp(true);
    CTrovaPro2Project *demo = w.openDemo();
    QVERIFY(demo);
    QVERIFY(TrovaPro2DemoProject::addStandAloneConfiguration(demo, QStringLiteral("5151")));
    QtKvlStandAlonePageView *pages = QtKvlStandAlonePageView::install(w.window);
    QtKvlStandAloneSceneView *scenes = QtKvlStandAloneSceneView::install(w.window);
    QVERIFY(pages && scenes);
    // This window has no device view: nothing is selected there.
    pages->selectedDevices = [] { return QList<CSADeviceInterface *>(); };
    QCOMPARE(w.window->standAlonePageView(), pages);
    QCOMPARE(w.window->standAloneSceneView(), scenes);
    CSAControllerDevice *controller = QtKvlStandAlonePageView::firstController();
    QVERIFY(controller);
    QCOMPARE(pages->device(), controller);

    // The demo's controller is connected once the output says its devices
    // changed; writes are recorded.
    QStringList writes;
    bool connected = false;
    pages->hardwarePresent = [controller, &connected](const CSADevice *d) { return connected && d == controller; };
    pages->OnUpdateView();
    QVERIFY(!pages->isWriteEntryEnabled(QtKvlStandAlonePageView::WriteMemory));
    connected = true;
    emit HardwareOutputManager::instance()->updateDevices();
    QTRY_VERIFY(pages->isWriteEntryEnabled(QtKvlStandAlonePageView::WriteMemory));
    pages->writeShow = [&writes](const QList<CSADevice *> &devices, int mode, const QString &path) {
        QStringList names;
        for (CSADevice *d : devices)
            names << d->name();
        writes << QStringLiteral("%1:%2:%3").arg(names.join(QLatin1Char(','))).arg(mode).arg(path);
        return true;
    };
    w.window->resize(1280, 900);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    w.window->showView(QTrovaPro2ViewTable::StandAlone);
    QTRY_VERIFY(pages->isVisible() && scenes->isVisible());
    pages->OnUpdateView();
    scenes->updateView(true);
    QCOMPARE(pages->pageTabs()->zoneModel()->rowCount(), controller->pageCount());
    QVERIFY(scenes->sceneTree()->model()->rowCount() > 0);
    const QString demoEntries = pageEntries(controller);
    QVERIFY(!demoEntries.isEmpty());

    // Remove all, then Add all, each one undo step.
    const int steps = undoStack()->count();
    QTest::mouseClick(scenes->removeAllButton(), Qt::LeftButton);
    QCOMPARE(pageEntries(controller), QStringLiteral("|"));
    QCOMPARE(pages->pageTabs()->sceneTable()->model()->rowCount(), 0);
    QVERIFY(!pages->writeButton()->isEnabled());
    QTest::mouseClick(scenes->addAllButton(), Qt::LeftButton);
    const QString assigned = pageEntries(controller);
    QVERIFY2(assigned != QStringLiteral("|"), qPrintable(w.messages.join(QLatin1Char('\n'))));
    QCOMPARE(undoStack()->count(), steps + 2);
    QCOMPARE(pages->pageTabs()->sceneTable()->model()->rowCount(), controller->pageAt(0)->sceneCount());
    QVERIFY(pages->writeButton()->isEnabled());

    // The second zone row: its page shows in the table.
    QZoneItemModel *zones = pages->pageTabs()->zoneModel();
    const QRect second = pages->pageTabs()->zoneList()->visualRect(zones->index(1, 0));
    QTest::mouseClick(pages->pageTabs()->zoneList()->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    QCOMPARE(pages->currentPage(), controller->pageAt(1));
    QCOMPARE(pages->pageTabs()->sceneTable()->page(), controller->pageAt(1));

    // A scene dropped on the table of a page holding it already: told.
    w.messages.clear();
    CSceneArchi *first = controller->pageAt(0)->sceneAt(0)->scene() ? dynamic_cast<CSceneArchi *>(controller->pageAt(0)->sceneAt(0)->scene()) : nullptr;
    QVERIFY(first);
    QVERIFY(pages->pageTabs()->sceneTable()->dropScenes);
    pages->pageTabs()->sceneTable()->dropScenes({first}, 0);
    QCOMPARE(w.messages.size(), 1);
    QVERIFY(w.messages.first().contains(QStringLiteral("was already added to the device")));

    // Write project with the mouse: the controller into its memory.
    QCOMPARE(pages->writeButton()->currentText(), QStringLiteral("Write project"));
    QTest::mouseClick(pages->writeButton(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(8, pages->writeButton()->height() / 2));
    QCOMPARE(writes, QStringList{controller->name() + QStringLiteral(":0:")});

    const QRect firstRow = pages->pageTabs()->zoneList()->visualRect(zones->index(0, 0));
    QTest::mouseClick(pages->pageTabs()->zoneList()->viewport(), Qt::LeftButton, Qt::NoModifier, firstRow.center());
    QCOMPARE(pages->pageTabs()->sceneTable()->model()->rowCount(), controller->pageAt(0)->sceneCount());
    w.window->grab().save(QStringLiteral(TEST_BINARY_DIR "/standalone_pages.png"));

    // Undo gives back the demo's pages exactly.
    undoLast();
    QCOMPARE(pageEntries(controller), QStringLiteral("|"));
    undoLast();
    QCOMPARE(pageEntries(controller), demoEntries);
    w.tearDown();
}

QTEST_MAIN(tst_standalonepages)
#include "tst_standalonepages.moc"
