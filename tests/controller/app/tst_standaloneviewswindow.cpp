// The stand-alone views of the main window wired as the program wires them,
// on the demo project with a simulated controller, driven by the mouse: the
// device tree's controller reaches the page view, the scene view and the
// properties dock; a page and an entry get their panels; the show is written
// into a folder; the memory test and the read back tell their results; the
// device wizard imports a detected controller in one undo step; an empty
// scene's message shows over the window in its frame; a write shows the
// conversion of its scenes over the window; a renamed scene shows its new
// name on the pages and the touch buttons at once; the Delete buttons draw
// their picture. Every dialog is answered by a timer. The windows run on a display of the test's own with
// a window manager.

#include "../ui/mainwindow/MainWindowTestSupport.h"
#include "../ui/properties/PropertiesTestSupport.h"
#include "../standalone/ui/PageViewsTestSupport.h"
#include "../standalone/writer/ShowBuilderTestSupport.h"
#include "QDialogProgressBar.h"
#include <QToolButton>
#include "TestScreenshots.h"
#include "DrawnMark.h"
#include "DisplayWindows.h"
#include "OwnDisplay.h"
#include "QBorderlessMessageBox.h"
#include "QMainWindowBorderless.h"
#include "QtKvlSASceneTree.h"
#include "TrovaPro2StartUp.h"

#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSADeviceUniverse.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSASubDevice.h"
#include "CSATriggerCondition.h"
#include "CSceneOutputFile.h"
#include "CBlockRackWithEffect.h"
#include "CEffectColor.h"
#include "CTLSceneKeyTimeComputer.h"
#include "CTLScenario.h"
#include "QtKvlCore.h"
#include "TrovaPro2KvlCoreBuilder.h"
#include "HardwareOutputManager.h"
#include "ITriggerOutputsView.h"
#include "QDialogAddVPNDevice.h"
#include "QDialogAddSubDevice.h"
#include "QDialogMessage.h"
#include "QDialogSerial.h"
#include "QtKvlVariableListDialog.h"
#include "QKvlVariableTableView.h"
#include "CSAVariable.h"
#include "QDialogDeviceWizard.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QCalendarGrid.h"
#include "QOutputsList.h"
#include "QOutputsView.h"
#include "QSceneListTable.h"
#include "QSceneView.h"
#include "QSceneViews.h"
#include "QWidgetSwitchView.h"
#include "QSplitButton.h"
#include "QStandAloneTableView.h"
#include "QTabWidgetStandAlone.h"
#include "QTriggerTabView.h"
#include "QWidgetDeviceWizardItem.h"
#include "QClearableButton.h"
#include "QWidgetPropertiesDevice.h"
#include "QWidgetPropertiesDock.h"
#include "QWidgetPropertiesView.h"
#include "QZoneItemModel.h"
#include "QZoneListView.h"
#include "QtKvlDeviceTree.h"
#include "QtKvlGeoLocationDialog.h"
#include "QtKvlIPControl.h"
#include "QtKvlDeviceView.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlStandAlonePageView.h"
#include "QtKvlStandAloneSceneView.h"
#include "QtKvlStandAloneShowWriter.h"
#include "TrovaPro2DeviceViews.h"
#include "TrovaPro2OutputHost.h"
#include "TrovaPro2ProgramHost.h"
#include "TrovaPro2StandAloneShows.h"
#include "TrovaPro2TriggerViews.h"
#include "TrovaPro2TriggerEditor.h"
#include "QClearableButton.h"
#include "QWidgetPropertiesDevice.h"
#include "QWidgetPropertiesTimeLine.h"
#include "DeleteTP2FixtureCommand.h"
#include "QDialogAddRelay.h"
#include "QGlobalIni.h"
#include "TrovaPro2Palettes.h"
#include "sStandAloneModelInfo.h"
#include "QtTimeLine.h"
#include "QtTimeLineList.h"
#include "QtTimeLineViewArchi.h"
#include "CBlockRackWithDmxIn.h"
#include "CStepRecorded.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "QKvlComboBox.h"
#include "QtKvlRecorderManager.h"
#include "QtKvlTSATriggerEditingDialog.h"
#include "CSATouchDevice.h"
#include "QDialogGetText.h"
#include "QTouchControlWidget.h"
#include "QTrovaPro2TouchPageWidget.h"
#include "QWidgetPropertiesScene.h"
#include "QtTouchDesignerView.h"
#include "QtKvlSimulatorView.h"
#include "TrovaPro2TouchDesigner.h"
#include "QTrovaPro2BusyIndicator.h"
#include "QTrovaPro2Style.h"
#include "QKvlStyle.h"
#include "WidgetKit.h"
#include "sPropertiesSelection.h"

#include "FrlkSim.h"
#include "SimStandAlone.h"
#include "../../ferrolink/FrlkTestSupport.h"
#include "MenuByMouse.h"
#include "ModalAnswerer.h"
#include "NextModal.h"
#include "ComboByMouse.h"
#include "ComboOutputDelegate.h"
#include "OutputsByMouse.h"
#include "QTimerLocker.h"
#include "QtTimeLineArchiWidget.h"
#include "TrovaPro2.h"
#include "TrovaPro2FrameSource.h"
#include "TrovaPro2TimelineEditor.h"
#include "TrovaPro2PlanEditor.h"
#include "QDialogPatch.h"
#include <QTabBar>
#include <atomic>

#include <QComboBox>
#include <QDataStream>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTimer>
#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QElapsedTimer>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUndoStack>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>

using ferrolink::sim::SimStandAlone;

namespace {

// Answers the window's dialogs (No to questions unless asked otherwise)
// and leaves the device wizard to the test.
class WindowAnswerer : public testsupport::ModalAnswerer
{
public:
    WindowAnswerer()
    {
        leave = [](QDialog *dialog) { return qobject_cast<QDialogDeviceWizard *>(dialog) != nullptr; };
    }
};

// Whether the whole of the widget can be seen: shown, and not cut by any
// of its parents.
bool shownWhole(QWidget *widget)
{
    return widget && widget->isVisible() && widget->visibleRegion().boundingRect().contains(widget->rect());
}

} // namespace

class tst_standaloneviewswindow : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    mainwindowtest::Window w;
    std::unique_ptr<TrovaPro2OutputHost> host;
    std::unique_ptr<TrovaPro2StandAloneShows> shows;
    std::unique_ptr<QtKvlStandAloneManager> standAlone;
    HardwareOutputManager *manager = nullptr;
    CTrovaPro2Project *demo = nullptr;

    // How a recording is ended.
    enum RecordingEnd { EndByButton, EndByOpen, EndBySaveKey };
    CSAControllerDevice *controller = nullptr;
    QtKvlDeviceView *devices = nullptr;
    QtKvlStandAlonePageView *pages = nullptr;
    QtKvlStandAloneSceneView *scenes = nullptr;
    QWidgetPropertiesView *properties = nullptr;
    std::vector<std::shared_ptr<ferrolink::sim::SimDevice>> sims;

    QString settingsFile() const { return dir.filePath(QStringLiteral("output.ini")); }

    // The demo's own controller (as the program plugs it) at that serial.
    bool plug(uint32_t serial)
    {
        auto sim = ferrolink::sim::plug(TrovaPro2DemoProject::controllerDevice(serial));
        if (!sim)
            return false;
        sims.push_back(sim);
        if (!frlktest::enumerate())
            return false;
        manager->onEndEnumeration();
        // The program routes (and opens the configured devices) after each
        // enumeration.
        manager->updateOutputs(nullptr);
        return sim->libraryDevice() != nullptr;
    }

    // The window's view switch clicked.
    void switchView(QTrovaPro2ViewTable::View view)
    {
        auto *views = w.window->findChild<QWidgetSwitchView *>();
        QVERIFY(views);
        QPushButton *button = views->button(QTrovaPro2ViewTable::row(view).switchId);
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(w.window->currentView(), view);
    }

    void clickRow(CSADeviceInterface *device)
    {
        QtKvlDeviceTree *tree = devices->tree();
        const QModelIndex index = tree->indexOfDevice(device);
        QVERIFY(index.isValid());
        tree->scrollTo(index);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
    }

    // The universes the engine puts out for the scene, tick after tick from
    // its start, for ticks 0 to last.
    QList<QByteArray> played(CScene *scene, int last, int universes)
    {
        QTimerLocker lock(QStringLiteral("tst_standaloneviewswindow::played"));
        demo->StopAllScenes();
        demo->startScene(scene);
        QList<QByteArray> frames;
        for (int t = 0; t <= last; ++t) {
            TrovaPro2::processTask();
            QByteArray bytes;
            for (int u = 0; u < universes; ++u)
                bytes += QByteArray(reinterpret_cast<const char *>(demo->getUniverseBuffer(u)), 512);
            frames << bytes;
        }
        demo->StopAllScenes();
        return frames;
    }

    // Whether the cell of the view draws the tree's warning picture (its
    // tint, an amber).
    static bool warningDrawn(QAbstractItemView *view, const QModelIndex &cell)
    {
        const QImage picture = view->viewport()->grab(view->visualRect(cell)).toImage();
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                if (qAbs(c.red() - 0xFF) < 24 && qAbs(c.green() - 0xBC) < 24 && qAbs(c.blue() - 0x11) < 40)
                    return true;
            }
        }
        return false;
    }

    // Answers the next question that is wanted Yes or No by keyboard: Tab
    // along its buttons to the answer, then Return; asked tells it came.
    static testsupport::NextModal answerByKeys(bool yes, std::function<bool(QDialogMessage *)> wanted, bool &asked)
    {
        return testsupport::NextModal::watch<QDialogMessage>(
            [yes, &asked](QDialogMessage *question) {
                asked = true;
                // A failed step leaves no question open.
                const auto closed = qScopeGuard([shown = QPointer<QDialogMessage>(question)] {
                    if (shown && shown->isVisible())
                        shown->reject();
                });
                QApplication::setActiveWindow(question);
                QPushButton *answer = question->buttonBox()->button(yes ? QDialogButtonBox::Yes : QDialogButtonBox::No);
                QTRY_VERIFY(qobject_cast<QPushButton *>(QApplication::focusWidget()));
                for (int i = 0; i < 4 && QApplication::focusWidget() != answer; ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), answer);
                QTest::keyClick(answer, Qt::Key_Return);
            },
            std::move(wanted));
    }

    // Picks the entry of a split button with the mouse: the button itself
    // for the entry it shows, else the entry of its unfolded menu.
    void pick(WindowAnswerer &answers, QSplitButton *button, const QString &entry)
    {
        if (button->currentText() == entry) {
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(10, button->height() / 2));
            return;
        }
        answers.menuEntry = entry;
        QTest::mouseClick(button->unfoldButton(), Qt::LeftButton);
        QVERIFY2(answers.count(QStringLiteral("no menu entry")) == 0, qPrintable(entry));
        QVERIFY2(answers.menuEntry.isEmpty(), qPrintable(entry));
    }


    // The row's context menu, opened by a right click as a user does; the
    // answers pick its entries.
    void rightClickRow(CSADeviceInterface *device)
    {
        QtKvlDeviceTree *tree = devices->tree();
        const QModelIndex index = tree->indexOfDevice(device);
        QVERIFY(index.isValid());
        tree->scrollTo(index);
        const QPoint at = tree->visualRect(index).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
        QTest::mousePress(tree->viewport(), Qt::RightButton, Qt::NoModifier, at);
        QApplication::sendEvent(tree->viewport(), &menu);
        QTest::mouseRelease(tree->viewport(), Qt::RightButton, Qt::NoModifier, at);
    }

    // Every row of the tree, its leaders unfolded, clicked in turn; the
    // devices the rows show.
    QList<CSADeviceInterface *> clickEveryRow()
    {
        QtKvlDeviceTree *tree = devices->tree();
        tree->expandAll();
        QList<CSADeviceInterface *> shown;
        QAbstractItemModel *model = tree->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex top = model->index(r, 0);
            QList<QModelIndex> rows{top};
            for (int c = 0; c < model->rowCount(top); ++c)
                rows << model->index(c, 0, top);
            for (const QModelIndex &row : qAsConst(rows)) {
                tree->scrollTo(row);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(row).center());
                shown << devices->selectedDevice();
            }
        }
        return shown;
    }

    // The controller clicked in the device tree, then the Outputs tab: the
    // outputs view showing it (null when it does not).
    QOutputsView *controllerOutputs()
    {
        clickRow(controller);
        auto *triggers = qobject_cast<QTriggerTabView *>(w.window->triggerTabView());
        if (!triggers)
            return nullptr;
        QTabBar *tabs = triggers->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(QTriggerTabView::OutputsTab).center());
        auto *outputs = dynamic_cast<QOutputsView *>(triggers->outputsView());
        return outputs && outputs->device() == controller ? outputs : nullptr;
    }

    // The Outputs tab of the controller: the port of that row set to Input
    // by mouse.
    void portToInputByMouse(int row, const QString &name)
    {
        w.window->showView(QTrovaPro2ViewTable::StandAlone);
        outputstest::portRowToInputByMouse(controllerOutputs(), row, name);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(controller->universeAt(row)->type(), 0);
    }

    // The names of the outputs list's rows.
    static QStringList outputRows(QTriggerTabView *triggers)
    {
        QStringList names;
        auto *outputs = dynamic_cast<QOutputsView *>(triggers->outputsView());
        QAbstractItemModel *model = outputs ? outputs->list()->model() : nullptr;
        for (int r = 0; model && r < model->rowCount(); ++r)
            names << model->index(r, 0).data().toString();
        return names;
    }

    // The wizard opened by Tools > Device import, on its tab.
    QDialogDeviceWizard *openWizard(int tab)
    {
        if (!testsupport::chooseInMenuBar(w.window->menuBar(), shows->importAction()))
            return nullptr;
        QDialogDeviceWizard *wizard = QDialogDeviceWizard::instance();
        if (!wizard || !QTest::qWaitFor([wizard] { return wizard->isVisible(); }, 10000))
            return nullptr;
        QTabBar *tabs = wizard->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(tab).center());
        return tabs->currentIndex() == tab ? wizard : nullptr;
    }

    static QWidgetDeviceWizardItem *cardOf(QDialogDeviceWizard *wizard, const std::function<bool(CSADevice *)> &which)
    {
        for (QWidgetDeviceWizardItem *item : wizard->items()) {
            if (item->isVisible() && item->device() && which(item->device()))
                return item;
        }
        return nullptr;
    }

    static void closeWizard(QDialogDeviceWizard *wizard)
    {
        auto *box = wizard->findChild<QDialogButtonBox *>();
        QVERIFY(box && box->button(QDialogButtonBox::Close));
        QPointer<QDialogDeviceWizard> guard(wizard);
        QTest::mouseClick(box->button(QDialogButtonBox::Close), Qt::LeftButton);
        QTRY_VERIFY(!guard || !guard->isVisible());
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir.isValid());
        // The program's own style, so that sizes and pictures are what users
        // get.
        initWidgetKitResources();
        auto *style = new QTrovaPro2Style;
        style->setUp();
        QApplication::setFont(style->regularFont());
        QKvlStyle::install(style, nullptr);
    }

    void init()
    {
        {
            QSettings settings(settingsFile(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("devices/skipAskImport"), true);
        }
        HardwareOutputManager::deleteInstance();
        frlktest::resetLibrary();
        manager = HardwareOutputManager::instance();
        manager->setSettingsPath(settingsFile());
        manager->setCredentialKeyPath(dir.filePath(QStringLiteral("keys/device.key")));
        manager->setRoutingSettleTime(0);
        host = std::make_unique<TrovaPro2OutputHost>();
        manager->setHost(host.get());
        host->setOutputManager(manager);
        manager->init();
        standAlone = std::make_unique<QtKvlStandAloneManager>();
        // The model table, as the program hands it over at start-up.
        manager->publishCapabilities();

        w.setUp(true);
        demo = w.openDemo();
        QVERIFY(demo);
        QVERIFY(TrovaPro2DemoProject::addStandAloneConfiguration(demo, QStringLiteral("70000")));
        controller = dynamic_cast<CSAControllerDevice *>(standAlone->currentConfig()->deviceAt(0));
        QVERIFY(controller);
        QCOMPARE(controller->deviceType(), TrovaPro2DemoProject::StandAloneModel);
        // The output's views of the configuration, as a project opens.
        host->setConfiguration(standAlone->currentConfig());
        shows = std::make_unique<TrovaPro2StandAloneShows>(w.window);
        host->setStandAloneShows(shows.get());

        // As the program installs them.
        TrovaPro2TriggerViews::install(w.window);
        QOutputsView::install(w.window);
        TrovaPro2DeviceViews::install(w.window);
        // The scene list before the properties dock, which shows its
        // selection.
        QVERIFY(QSceneViews::install(w.window));
        properties = QWidgetPropertiesDock::install(w.window);
        pages = QtKvlStandAlonePageView::install(w.window);
        scenes = QtKvlStandAloneSceneView::install(w.window);
        TrovaPro2DeviceViews::connectStandAloneViews(w.window);
        QWidgetPropertiesDock::connectStandAloneViews(w.window);
        devices = qobject_cast<QtKvlDeviceView *>(w.window->deviceView());
        QVERIFY(devices && pages && scenes && properties);
        pages->chooseFolder = [this] { return dir.filePath(QStringLiteral("show")); };

        w.window->resize(1400, 950);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        w.window->showView(QTrovaPro2ViewTable::StandAlone);
        w.window->OnUpdateView();
        QTRY_VERIFY(pages->isVisible());
    }

    void cleanup()
    {
        delete QDialogDeviceWizard::instance();
        TrovaPro2TriggerViews::uninstall();
        host->setStandAloneShows(nullptr);
        // The project open now (one read back from a device in place of the
        // demo).
        if (CTLScenario *scene = TrovaPro2DemoProject::demoScene(w.project()))
            CSceneOutputFile(scene).removeOutputFile();
        w.tearDown();
        shows.reset();
        clearUndoStack();
        standAlone->clearConfigurations();
        standAlone.reset();
        manager->setHost(nullptr);
        host->setOutputManager(nullptr);
        HardwareOutputManager::deleteInstance();
        host.reset();
        sims.clear();
        ferrolink::sim::unplugAll();
        demo = nullptr;
    }

    // The tree's controller reaches the page view, the scene view and the
    // properties dock; a zone row and an entry row get their panels; the
    // show goes into a folder.
    void selectionReachesTheViewsAndWrites()
    {
        devices->selectDevices({});
        pages->setDevice(nullptr);
        QVERIFY(!pages->device());
        clickRow(controller);
        QCOMPARE(devices->selectedDevice(), controller);
        QCOMPARE(pages->device(), controller);
        QCOMPARE(pages->nameLabel()->text(), controller->name());
        QCOMPARE(pages->pageTabs()->zoneModel()->rowCount(), controller->pageCount());
        QCOMPARE(properties->selectionKind(), int(sPropertiesSelection::Device));
        QCOMPARE(properties->selection().device, controller);
        bool devicePanel = false;
        for (QWidget *child : properties->findChildren<QWidget *>())
            devicePanel = devicePanel || (child->inherits("QWidgetPropertiesDevice") && child->isVisible());
        QVERIFY(devicePanel);
        scenes->updateView(false);
        QCOMPARE(pages->currentPage(), controller->pageAt(pages->pageTabs()->currentIndex()));

        // The touch panel shows its controller's pages.
        devices->tree()->expand(devices->tree()->indexOfDevice(controller));
        clickRow(controller->followerAt(0));
        QCOMPARE(pages->device(), controller);
        clickRow(controller);

        // A zone, then an entry of it.
        QZoneListView *zones = pages->pageTabs()->zoneList();
        const QRect firstZone = zones->visualRect(pages->pageTabs()->zoneModel()->index(0, 0));
        QTest::mouseClick(zones->viewport(), Qt::LeftButton, Qt::NoModifier, firstZone.center());
        QCOMPARE(properties->selectionKind(), int(sPropertiesSelection::ConfigPage));
        QCOMPARE(properties->selection().page, controller->pageAt(0));
        QStandAloneTableView *table = pages->pageTabs()->sceneTable();
        QVERIFY(table->model()->rowCount() > 0);
        const QRect firstEntry = table->visualRect(table->model()->index(0, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, firstEntry.center());
        QCOMPARE(properties->selectionKind(), int(sPropertiesSelection::ConfigScene));
        QCOMPARE(properties->selection().configScene, controller->pageAt(0)->sceneAt(0));
        QVERIFY(testsupport::TestScreenshots::keep(w.window->grab(), QStringLiteral("standalone-views-window.png")));

        // Write to computer, the folder answered.
        QVERIFY(pages->isWriteEntryEnabled(QtKvlStandAlonePageView::WriteFolder));
        {
            WindowAnswerer answers;
            pick(answers, pages->writeButton(), QStringLiteral("Write to computer"));
            QVERIFY2(answers.count(QStringLiteral("clock")) == 0, qPrintable(answers.texts.join('\n')));
        }
        const QDir show(dir.filePath(QStringLiteral("show/Show_Demo_controller_70000/Show1")));
        QVERIFY2(show.exists(), qPrintable(show.path()));
        QVERIFY(!show.entryList(QDir::Files).isEmpty());
        QVERIFY(!manager->isBusy());
    }

    // The demo controller's hardware plugged: the device tree draws its
    // connection mark in the last column, and the scene table the endless
    // loop of its entry (the demo's scene loops for ever).
    void deviceRowAndEntryDrawTheirMarks()
    {
        QVERIFY(plug(70000));
        devices->OnUpdateView();
        clickRow(controller);
        // The colours drawn in a cell of a view: one for a cell that shows
        // only its background.
        auto colours = [](QAbstractItemView *view, const QModelIndex &index) {
            const QImage picture = view->viewport()->grab(view->visualRect(index)).toImage();
            QSet<QRgb> seen;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    seen.insert(picture.pixel(x, y));
            return seen.size();
        };
        QtKvlDeviceTree *tree = devices->tree();
        const QModelIndex row = tree->indexOfDevice(controller);
        QVERIFY(row.isValid());
        QVERIFY(row.siblingAtColumn(3).data(Qt::DecorationRole).isValid());
        QVERIFY(colours(tree, row.siblingAtColumn(3)) > 2);
        QStandAloneTableView *table = pages->pageTabs()->sceneTable();
        QVERIFY(table->model()->rowCount() > 0);
        QCOMPARE(controller->pageAt(pages->pageTabs()->currentIndex())->sceneAt(0)->loopCount(), 0);
        const int loop = table->model()->columnCount() > 2 ? 2 : -1;
        QVERIFY(loop > 0);
        QVERIFY(colours(table, table->model()->index(0, loop)) > 2);
        QVERIFY(testsupport::TestScreenshots::keep(w.window->grab(), QStringLiteral("standalone-marks.png")));
    }

    // Zone rows clicked one after the other: each shows its own page in the
    // properties dock, also when the scene tree is rebuilt for the page.
    void aZoneClickedShowsItsPage()
    {
        clickRow(controller);
        QVERIFY(controller->pageCount() >= 2);
        QZoneListView *zones = pages->pageTabs()->zoneList();
        for (int row : {1, 0, 1}) {
            const QRect at = zones->visualRect(pages->pageTabs()->zoneModel()->index(row, 0));
            QTest::mouseClick(zones->viewport(), Qt::LeftButton, Qt::NoModifier, at.center());
            QCoreApplication::processEvents();
            QCOMPARE(pages->pageTabs()->currentIndex(), row);
            QCOMPARE(properties->selectionKind(), int(sPropertiesSelection::ConfigPage));
            QCOMPARE(properties->selection().page, controller->pageAt(row));
        }
    }

    // Tools > Patch, cancelled or accepted: the stand-alone scene tree lists
    // the show's zones and scenes while the dialog is open and after it.
    void patchDialogLeavesTheSceneTree_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("Cancel") << false;
        QTest::newRow("OK") << true;
    }

    void patchDialogLeavesTheSceneTree()
    {
        QFETCH(bool, accept);
        QVERIFY(TrovaPro2PlanEditor::install(w.window));
        QtKvlSASceneTree *tree = scenes->sceneTree();
        auto rows = [tree] {
            QStringList names;
            QAbstractItemModel *model = tree->model();
            for (int z = 0; z < model->rowCount(); ++z) {
                const QModelIndex zone = model->index(z, 0);
                names << zone.data().toString();
                for (int s = 0; s < model->rowCount(zone); ++s)
                    names << QStringLiteral("  ") + model->index(s, 0, zone).data().toString();
            }
            return names;
        };
        const QStringList before = rows();
        QVERIFY(!before.isEmpty());
        auto *patch = w.window->findChild<QAction *>(QStringLiteral("PatchAction"));
        QVERIFY(patch);
        QStringList during;
        const auto answered = testsupport::NextModal::watch<QDialogPatch>([&](QDialogPatch *dialog) {
            during = rows();
            QTest::mouseClick(dialog->buttonBox()->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                              Qt::LeftButton);
        });
        QVERIFY(testsupport::chooseInMenuBar(w.window->menuBar(), patch));
        QTRY_VERIFY(answered.fired());
        QCoreApplication::processEvents();
        QCOMPARE(during, before);
        QCOMPARE(rows(), before);
    }

    // A scene that the controller's pages play, deleted from the scene list
    // (Yes to the question): its entries leave both pages, the rule that
    // started it names no scene any more, and the show written holds only
    // the scenes left. Undo puts each entry back at its place. Redone and
    // pushed off the undo stack by later edits, the deletion frees the
    // scene and its entries, and the views refresh from what is left.
    void deletingAPlayedSceneTakesItsPageEntries()
    {
        QVERIFY(TrovaPro2DemoProject::addDali(demo));
        CSceneArchi *dali = TrovaPro2DemoProject::daliScene(demo);
        QVERIFY(dali);
        const QString daliName = TrovaPro2DemoProject::daliSceneName();
        const QString demoName = TrovaPro2DemoProject::sceneName();
        CSADevicePage *first = controller->pageAt(0);
        CSADevicePage *second = controller->pageAt(1);
        // DALI after the demo's scene on the first page, before it on the
        // second; a rule that starts it on the first.
        QVERIFY(standAlone->addSceneToPage(standAlone->newConfigScene(dali, -1), first, -1));
        QVERIFY(standAlone->addSceneToPage(standAlone->newConfigScene(dali, -1), second, 0));
        const QString placed = demoName + ',' + daliName + '|' + daliName + ',' + demoName;
        QCOMPARE(pageviewstest::deviceEntries(controller), placed);
        auto *rule = new CSATrigger(QStringLiteral("Opening"), CSATrigger::User);
        controller->insertTrigger(rule, -1);
        rule->event()->setType(CSATriggerCondition::ShowLoaded);
        auto *start = new CSATriggerAction(CSATriggerAction::StartScene);
        start->setZone(first);
        start->setScene(first->sceneAt(1));
        rule->addAction(start);
        const QString started = QStringLiteral("Start (%1) with priority (100)").arg(daliName);
        QCOMPARE(start->description(), started);

        auto *list = qobject_cast<QSceneView *>(w.window->sceneView());
        QVERIFY(list);
        w.window->OnUpdateView();
        clickRow(controller);
        QStandAloneTableView *table = pages->pageTabs()->sceneTable();
        QCOMPARE(table->page(), first);
        QCOMPARE(table->model()->rowCount(), 2);
        QString listed;
        pages->showText = [&listed](const QString &, const QString &text, const QString &) { listed = text; };
        QTest::mouseClick(pages->triggersListButton(), Qt::LeftButton);
        QVERIFY2(listed.contains(started), qPrintable(listed));

        // In the editor's view: DALI picked in the scene list, Delete, Yes.
        switchView(QTrovaPro2ViewTable::Editor);
        QSceneListTable *rows = list->table();
        int daliRow = -1;
        for (int r = 0; r < rows->model()->rowCount(); ++r) {
            if (rows->sceneAt(rows->model()->index(r, 0)) == dali)
                daliRow = r;
        }
        QVERIFY(daliRow >= 0);
        rows->scrollTo(rows->model()->index(daliRow, 2));
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier,
                          rows->visualRect(rows->model()->index(daliRow, 2)).center());
        QCOMPARE(list->selectedScenes(), QList<CSceneArchi *>{dali});
        QStringList asked;
        w.window->setQuestionHandler([&asked](const QString &title, const QString &) {
            asked << title;
            return 0;
        });
        auto *remove = list->findChild<QToolBar *>()->widgetForAction(list->deleteAction());
        QVERIFY(remove && remove->isVisible());
        QTest::mouseClick(remove, Qt::LeftButton);
        w.window->setQuestionHandler([](const QString &, const QString &) { return 1; });
        QCOMPARE(asked, QStringList{QStringLiteral("Delete ") + daliName});
        QVERIFY(!demo->containsScene(dali));

        // Back in the stand-alone view: gone from both pages, from the table
        // and from the rule.
        switchView(QTrovaPro2ViewTable::StandAlone);
        const QString left = demoName + '|' + demoName;
        QCOMPARE(pageviewstest::deviceEntries(controller), left);
        QCOMPARE(table->model()->rowCount(), 1);
        QCOMPARE(table->model()->index(0, 0).data().toString(), demoName);
        QCOMPARE(start->description(), QStringLiteral("Start (-) with priority (100)"));
        QTest::mouseClick(pages->triggersListButton(), Qt::LeftButton);
        QVERIFY2(!listed.contains(daliName) && listed.contains(QStringLiteral("Start (-)")), qPrintable(listed));
        QVERIFY(testsupport::TestScreenshots::keep(w.window->grab(), QStringLiteral("scene-deleted-pages.png")));

        // Written to a folder: the scenes left, the rule that can no longer
        // start anything left out.
        QStringList reports;
        w.window->setQuestionHandler([&reports](const QString &, const QString &text) {
            reports << text;
            return text.startsWith(QStringLiteral("Issues were found in your trigger settings")) ? 0 : 1;
        });
        {
            WindowAnswerer answers;
            pick(answers, pages->writeButton(), QStringLiteral("Write to computer"));
        }
        w.window->setQuestionHandler([](const QString &, const QString &) { return 1; });
        QCOMPARE(reports.size(), 1);
        QVERIFY2(reports.first().contains(QStringLiteral("Missing scene data")), qPrintable(reports.first()));
        // The result says the show went without that rule, by its name.
        QTRY_VERIFY2(pages->resultText().startsWith(
                         QStringLiteral("Memory written, but not every trigger rule could be written.")),
                     qPrintable(pages->resultText()));
        QVERIFY2(pages->resultText().contains(QStringLiteral("Rule \"Opening\"")), qPrintable(pages->resultText()));
        QLabel *line = pages->resultLabel();
        QTRY_VERIFY(line->heightForWidth(line->width()) <= line->height());
        QVERIFY(shownWhole(line));
        QVERIFY(testsupport::TestScreenshots::keep(w.window->grab(), QStringLiteral("scene-deleted-written.png")));
        std::unique_ptr<Frlk_TsaShow> written(Frlk_TsaShowReader().readFolder(
            Frlk_WString(dir.filePath(QStringLiteral("show/Show_Demo_controller_70000/Show1")).toStdWString())));
        QVERIFY(written);
        // Both pages play the demo's one zone: the first page's entries are
        // its scenes, the demo's scene alone now.
        QCOMPARE(int(written->getZones().size()), 1);
        QCOMPARE(int(written->getScenes().size()), 1);
        for (const QJsonValue &entry : buildertest::dumpOf(*written).value(QStringLiteral("rules")).toArray())
            QVERIFY(entry.toObject().value(QStringLiteral("name")).toString() != rule->name());

        // Undo, from the editor's view: both entries at their places, the
        // rule's scene back.
        switchView(QTrovaPro2ViewTable::Editor);
        QTest::keyClick(w.window, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(demo->containsScene(dali));
        QCOMPARE(pageviewstest::deviceEntries(controller), placed);
        switchView(QTrovaPro2ViewTable::StandAlone);
        QCOMPARE(table->model()->rowCount(), 2);
        QCOMPARE(table->model()->index(1, 0).data().toString(), daliName);
        QCOMPARE(start->description(), started);

        // Redone, then pushed off the stack by as many edits as it holds:
        // the scene and its entries are freed, the views refresh.
        undoStack()->redo();
        QCOMPARE(pageviewstest::deviceEntries(controller), left);
        QPointer<QUndoStack> stack(undoStack());
        const int limit = stack->undoLimit();
        QVERIFY(limit > 0);
        switchView(QTrovaPro2ViewTable::Editor);
        for (int i = 0; i <= limit; ++i)
            QTest::mouseClick(list->plusButton(), Qt::LeftButton);
        QCOMPARE(stack->count(), limit);
        for (int i = 0; i < stack->count(); ++i)
            QVERIFY(stack->text(i) != QStringLiteral("Delete scenes"));
        switchView(QTrovaPro2ViewTable::StandAlone);
        clickRow(controller);
        QTest::mouseClick(pages->triggersListButton(), Qt::LeftButton);
        QCOMPARE(pageviewstest::deviceEntries(controller), left);
        QCOMPARE(start->description(), QStringLiteral("Start (-) with priority (100)"));
        QCOMPARE(table->model()->rowCount(), 1);
    }

    // A write converts the pages' scenes first, over the window: the busy
    // indicator shows "Converting scenes..." and one line for the scene
    // converting ("Global: <scene> (<done>/<steps> steps)"), none for a scene
    // that has finished or not begun, and goes when the conversion ends.
    // (The demo scene is held mid-way: its colour effects are locked while
    // the window is looked at, as a long computation would hold it.) Each
    // scene's converted steps are the bytes the engine plays at their ticks.
    void writeShowsTheSceneConversion()
    {
        CArea *zone = demo->getArea(0);
        CTLScenario *held = TrovaPro2DemoProject::demoScene(demo);
        QVERIFY(zone && held);
        QVERIFY(mainwindowtest::waitForEffects(demo));
        // Two more scenes on the first page, before and after the demo's.
        QList<CSceneArchi *> plain;
        {
            QTimerLocker lock(QStringLiteral("writeShowsTheSceneConversion"));
            auto *builder = dynamic_cast<TrovaPro2KvlCoreBuilder *>(QtKvlCore::instance()->getBuilder());
            QVERIFY(builder);
            for (const QString &name : {QStringLiteral("Before"), QStringLiteral("After")}) {
                CSceneArchi *scene = builder->createSceneArchi(demo, zone, int(held->kind()), true);
                QVERIFY(scene);
                scene->setName(name);
                demo->addSceneToArea(zone, scene, -1);
                plain << scene;
            }
            CSADevicePage *page = controller->pageAt(0);
            for (int i = 0; i < plain.size(); ++i) {
                auto *entry = new CSAConfigScene(plain.at(i), int(plain.at(i)->kind()));
                QVERIFY(page->addScene(entry, i == 0 ? 0 : -1));
                entry->setPage(page);
            }
        }
        pages->OnUpdateView();
        clickRow(controller);
        QVERIFY(pages->isWriteEntryEnabled(QtKvlStandAlonePageView::WriteFolder));

        // The demo scene's colour effects, held by a thread of the test until
        // the window has been looked at (30 s at most).
        QList<CEffect *> colours;
        for (int t = 0; t < held->timeLineCount(); ++t) {
            for (CTimeLineBlock *generic : held->timeLine(t)->blocks()) {
                auto *block = dynamic_cast<CTimeLineBlockArchi *>(generic);
                auto *rack = block ? dynamic_cast<CBlockRackWithEffect *>(block->rack()) : nullptr;
                if (rack && dynamic_cast<CEffectColor *>(rack->effect()))
                    colours << rack->effect();
            }
        }
        QVERIFY(!colours.isEmpty());
        QSemaphore locked;
        QSemaphore release;
        std::thread holder([&] {
            for (CEffect *effect : colours)
                effect->lock().lockForWrite();
            locked.release();
            release.tryAcquire(1, 30000);
            for (CEffect *effect : colours)
                effect->lock().unlock();
        });
        auto joined = qScopeGuard([&] {
            release.release();
            holder.join();
        });
        QVERIFY(locked.tryAcquire(1, 30000));

        const int steps = CTLSceneKeyTimeComputer(held).stepCount();
        QVERIFY(steps > 0);
        const QStringList expected{QStringLiteral("Converting scenes..."),
                                   QStringLiteral("%1: %2 (0/%3 steps)").arg(zone->getName(), held->getName()).arg(steps)};
        QTrovaPro2BusyIndicator *busy = w.window->busyIndicator();
        QStringList seen;
        QStringList others;
        bool covered = false;
        QTimer look;
        look.setInterval(20);
        connect(&look, &QTimer::timeout, this, [&] {
            if (!busy->isVisible() || busy->messages() != expected)
                return;
            look.stop();
            seen = busy->messages();
            // The other two: finished, or not begun (no total).
            for (CSceneArchi *scene : plain) {
                int done = 0;
                int total = 0;
                scene->progress(done, total);
                others << (total == 0 ? QStringLiteral("no total") : done == total ? QStringLiteral("finished")
                                                                                  : QStringLiteral("converting"));
            }
            // Over the window's views, as the user sees it.
            QWidget *view = w.window->mainView();
            covered = busy->geometry().contains(view->mapTo(w.window, view->rect().center()));
            testsupport::TestScreenshots::keep(busy->grab(), QStringLiteral("standalone-views-converting.png"));
            release.release();
        });
        look.start();
        {
            WindowAnswerer answers;
            pick(answers, pages->writeButton(), QStringLiteral("Write to computer"));
        }
        look.stop();
        QCOMPARE(seen, expected);
        QCOMPARE(others.size(), 2);
        QVERIFY2(!others.contains(QStringLiteral("converting")), qPrintable(others.join(", ")));
        QVERIFY(covered);
        // Gone with the conversion, the window taking input again.
        QVERIFY(!busy->isRunning());
        QCOMPARE(w.window->busyDepth(), 0);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!manager->isBusy());

        // Every scene's steps: the bytes the engine plays at their ticks.
        QVERIFY(mainwindowtest::waitForEffects(demo));
        // Played where the user plays them: the editor.
        w.window->showView(QTrovaPro2ViewTable::Editor);
        QCOMPARE(w.window->viewMode(), int(QTrovaPro2MainWindow::EditorMode));
        for (CSceneArchi *scene : QList<CSceneArchi *>{plain.at(0), held, plain.at(1)}) {
            QFile file(CSceneOutputFile(scene).filePath());
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(scene->getName()));
            QDataStream in(&file);
            const CTLSceneKeyTimeComputer keys(scene);
            quint32 count = 0;
            in >> count;
            QCOMPARE(int(count), keys.stepCount());
            const int length = scene->durationTime().toTicks();
            const QList<QByteArray> frames = played(scene, length + 2, CShow::getNumberOfUniverses());
            for (quint32 r = 0; r < count; ++r) {
                qint32 index = -1, fade = -1, wait = -1;
                quint8 listSize = 0, written = 0;
                in >> index >> fade >> wait >> listSize >> written;
                QByteArray dmx(int(written) * 512, '\0');
                QCOMPARE(in.readRawData(dmx.data(), dmx.size()), dmx.size());
                quint8 pixelList = 0, pixelWritten = 0;
                in >> pixelList >> pixelWritten;
                in.skipRawData(int(pixelWritten) * 1536);
                int stepFade = 0;
                const int tick = keys.stepToTick(index, stepFade);
                const int sampled = tick == length ? tick - 1 : tick;
                QVERIFY2(dmx == frames.value(sampled).left(dmx.size()),
                         qPrintable(QStringLiteral("%1, step %2 at tick %3").arg(scene->getName()).arg(index).arg(tick)));
            }
        }
    }

    // With the simulated controller present: the memory test passes, the
    // read back tells there is nothing to read; deleting the controller
    // empties the outputs view first.
    void testAndReadOnASimulatedController()
    {
        WindowAnswerer answers;
        QVERIFY(plug(70000));
        pages->OnUpdateView();
        clickRow(controller);
        QCOMPARE(pages->device(), controller);
        QTRY_VERIFY(pages->testButton()->isEnabled());
        // No question about the configured controller: it matches.
        QCOMPARE(answers.count(QStringLiteral("Device error")), 0);

        // The controller runs its test by itself, as the demo's does (a few
        // seconds); the dialog's bar follows it. A test that never ends is
        // cancelled rather than left hanging.
        // The dialog is the program's own: borderless, with no button that
        // minimises it (which would take the program out of sight).
        QList<int> shown;
        QDeadlineTimer patience(60000);
        bool ownFrame = false;
        bool minimisable = false;
        answers.duringTest = [&] {
            auto *progress = qobject_cast<QDialogProgressBar *>(QApplication::activeModalWidget());
            if (!progress)
                return;
            if (shown.isEmpty()) {
                ownFrame = progress->windowFlags().testFlag(Qt::FramelessWindowHint);
                minimisable = progress->minimizeButton()->isVisible()
                              || progress->windowFlags().testFlag(Qt::WindowMinimizeButtonHint);
                testsupport::TestScreenshots::keep(progress->grab(), QStringLiteral("memory-test-dialog.png"));
            }
            if (!shown.contains(progress->value()))
                shown << progress->value();
            if (patience.hasExpired())
                progress->cancel();
        };
        QTest::mouseClick(pages->testButton(), Qt::LeftButton);
        QVERIFY2(answers.count(QStringLiteral("Memory test passed.")) == 1, qPrintable(answers.texts.join('\n')));
        QVERIFY(ownFrame);
        QVERIFY(!minimisable);
        QVERIFY2(std::any_of(shown.cbegin(), shown.cend(), [](int value) { return value > 0 && value < 100; }),
                 qPrintable(QString::number(shown.size())));
        QVERIFY(!manager->isBusy());
        // The page view's result line tells it too, its bar gone.
        QTRY_COMPARE(pages->resultText(), QStringLiteral("Memory test passed."));
        QVERIFY(!pages->progressBar()->isVisible());

        QTRY_VERIFY(pages->readButton()->isEnabled());
        QTest::mouseClick(pages->readButton(), Qt::LeftButton);
        QVERIFY2(answers.count(QStringLiteral("No project file to read.")) == 1, qPrintable(answers.texts.join('\n')));
        QVERIFY(!manager->isBusy());
        QTRY_COMPARE(pages->resultText(), QStringLiteral("No project file to read."));

        auto *triggers = qobject_cast<QTriggerTabView *>(w.window->triggerTabView());
        QVERIFY(triggers && triggers->outputsView());
        QCOMPARE(triggers->outputsView()->device(), controller);
        devices->onDeleteSelectedDevice();
        QVERIFY(!triggers->outputsView()->device());
        QCOMPARE(standAlone->currentConfig()->deviceCount(), 0);
        undoStack()->undo();
        QCOMPARE(standAlone->currentConfig()->deviceAt(0), controller);
    }

    // The window announces that its project goes: the panels that show the
    // tree's selected controller (its outputs, its calendar) let go of it
    // with the tree and the page view, before anything can paint them. The
    // dialogs closing before the patch dialog opens leave them as they are.
    void projectGoingLeavesNoDeviceShown()
    {
        clickRow(controller);
        auto *triggers = qobject_cast<QTriggerTabView *>(w.window->triggerTabView());
        QVERIFY(triggers && triggers->outputsView());
        QCOMPARE(triggers->outputsView()->device(), controller);
        QCOMPARE(triggers->calendarGrid()->device(), controller);
        emit w.window->forceCloseDialog();
        QCOMPARE(devices->selectedDevice(), controller);
        QCOMPARE(pages->device(), controller);
        QCOMPARE(triggers->calendarGrid()->device(), controller);
        emit w.window->projectReleasing();
        QVERIFY(!pages->device());
        QVERIFY(devices->selectedDevices().isEmpty());
        QVERIFY(!triggers->outputsView()->device());
        QVERIFY(!triggers->calendarGrid()->device());
    }

    // The demo's own controller present: its show goes into its simulated
    // memory with the mouse (the project stored with it), the page view's
    // progress bar runs and its result line tells the result; the project
    // read back with the mouse opens, and the line says so. The device
    // panel's Triggers row opens the controller's rule editor.
    void writeAndReadTheDemoController()
    {
        WindowAnswerer answers;
        answers.yesTo = QStringList{QStringLiteral("Store file in device's memory"),
                                    QStringLiteral("Do you want to load the project file")};
        QVERIFY(plug(70000));
        pages->OnUpdateView();
        clickRow(controller);
        QCOMPARE(pages->device(), controller);
        QTRY_VERIFY(pages->isWriteEntryEnabled(QtKvlStandAlonePageView::WriteMemory));
        QCOMPARE(pages->modelLabel()->text(), QStringLiteral(": Touch Core"));
        bool barRan = false;
        QMetaObject::Connection watch = connect(&shows->writer(), &QtKvlStandAloneShowWriter::progressDialogUpdate,
                                                this, [this, &barRan] { barRan = barRan || pages->progressBar()->isVisible(); });
        pick(answers, pages->writeButton(), QStringLiteral("Write project"));
        disconnect(watch);
        QTRY_VERIFY2(pages->resultText().startsWith(QStringLiteral("Memory written successfully.")),
                     qPrintable(pages->resultText() + QLatin1Char('\n') + answers.texts.join('\n')));
        QVERIFY(barRan);
        QVERIFY(!pages->progressBar()->isVisible());
        QVERIFY(pages->resultLabel()->isVisible());
        const auto files = sims.front()->standAlone()->files();
        QVERIFY(files.count("Show1/show.tsa.json") > 0);
        QVERIFY(files.count("Show1/show.arc2") > 0);
        QVERIFY(!manager->isBusy());
        QVERIFY(testsupport::TestScreenshots::keep(w.window->grab(), QStringLiteral("standalone-views-written.png")));

        QTRY_VERIFY(pages->readButton()->isEnabled());
        QTest::mouseClick(pages->readButton(), Qt::LeftButton);
        // The project read opens with its controller inactive (devices of
        // an opened project connect only when asked to): the result line
        // names it and says where it is made active again.
        const QString name = TrovaPro2DemoProject::standAloneControllerName();
        const QString told = QStringLiteral("Memory read successfully. The controller \"%1\" is inactive, as every "
                                            "device of an opened project: select it in Devices and tick \"Active\" "
                                            "in Properties to connect it again.")
                                 .arg(name);
        QTRY_COMPARE(pages->resultText(), told);
        QCOMPARE(pages->resultLabel()->text(), told);
        // All of it, on as many lines as the view needs.
        QLabel *line = pages->resultLabel();
        QTRY_VERIFY(line->wordWrap()
                        ? line->heightForWidth(line->width()) <= line->height()
                        : line->fontMetrics().horizontalAdvance(line->text()) <= line->contentsRect().width());
        QVERIFY(shownWhole(line));
        QCOMPARE(answers.count(QStringLiteral("Memory read successfully.")), 1);
        QVERIFY(!manager->isBusy());
        // The project read back is open, as a new unsaved project with the
        // demo's scene and controller.
        QVERIFY(w.window->isWindowModified());
        QVERIFY(TrovaPro2DemoProject::demoScene(w.project()));
        QCOMPARE(standAlone->currentConfig()->deviceAt(0)->name(), name);
        auto *read = dynamic_cast<CSAControllerDevice *>(standAlone->currentConfig()->deviceAt(0));
        QVERIFY(read && !read->isActive());
        QVERIFY(!pages->readButton()->isEnabled());
        QVERIFY(testsupport::TestScreenshots::keep(w.window->grab(), QStringLiteral("standalone-views-read.png")));

        // Where the line says: the controller in Devices, "Active" in its
        // properties; it connects again and can be read once more.
        clickRow(read);
        QWidgetPropertiesDevice *panel = nullptr;
        for (QWidgetPropertiesDevice *p : properties->findChildren<QWidgetPropertiesDevice *>()) {
            if (p->isVisible())
                panel = p;
        }
        QVERIFY(panel && panel->activeButton()->isVisible());
        QTest::mouseClick(panel->activeButton(), Qt::LeftButton);
        QVERIFY(read->isActive());
        QTRY_VERIFY(pages->readButton()->isEnabled());
        QVERIFY(pages->testButton()->isEnabled());
        // The line said what was to be done: done, it goes.
        QVERIFY(pages->resultText().isEmpty());
    }

    // The demo controller plugged with its clock far from the computer's:
    // its row in the device tree warns. A write whose clock question is
    // answered Yes by keyboard sets the clock, and the warning goes from the
    // row (and stays gone when the view comes back); No keeps it. Neither
    // answer adds a step to undo or marks the project modified.
    void aSetClockTakesTheTreeWarning_data()
    {
        QTest::addColumn<QString>("entry"); // of the Write button
        QTest::addColumn<bool>("yes");      // the answer to the clock question
        QTest::newRow("write project, yes") << QStringLiteral("Write project") << true;
        QTest::newRow("write project, no") << QStringLiteral("Write project") << false;
        QTest::newRow("write to computer, yes") << QStringLiteral("Write to computer") << true;
    }

    void aSetClockTakesTheTreeWarning()
    {
        QFETCH(QString, entry);
        QFETCH(bool, yes);
        // The window follows the output's device changes as in the program.
        TrovaPro2ProgramHost programHost;
        programHost.attachWindow(w.window);
        QVERIFY(plug(70000));
        clickRow(controller);
        QTRY_VERIFY(pages->isWriteEntryEnabled(QtKvlStandAlonePageView::WriteMemory));
        const QString clockLine = QStringLiteral("Device clock doesn't match the system's clock.");
        QtKvlDeviceTree *tree = devices->tree();
        const auto warningCell = [&] { return tree->indexOfDevice(controller).siblingAtColumn(1); };
        // The clock's line in the cell's tool tip, and the warning drawn.
        const auto warned = [&] {
            return std::make_pair(warningCell().data(Qt::ToolTipRole).toString().contains(clockLine),
                                  warningDrawn(tree, warningCell()));
        };
        QTRY_VERIFY2(warned() == std::make_pair(true, true),
                     qPrintable(warningCell().data(Qt::ToolTipRole).toString()));
        const int steps = undoStack()->count();
        const bool modified = w.window->isWindowModified();

        const auto clockQuestion = [clockLine](QDialogMessage *question) {
            return question && question->text().startsWith(clockLine);
        };
        WindowAnswerer answers;
        answers.leave = [clockQuestion](QDialog *dialog) {
            return qobject_cast<QDialogDeviceWizard *>(dialog) || clockQuestion(qobject_cast<QDialogMessage *>(dialog));
        };
        bool asked = false;
        const auto byKeys = answerByKeys(yes, clockQuestion, asked);
        pick(answers, pages->writeButton(), entry);
        QTRY_VERIFY2(pages->resultText().startsWith(QStringLiteral("Memory written successfully.")),
                     qPrintable(pages->resultText() + QLatin1Char('\n') + answers.texts.join('\n')));
        QVERIFY(asked);
        QVERIFY(!manager->isBusy());
        QCOMPARE(sims.front()->recordCount(ferrolink::sim::SimRecord::ClockWrite) > 0, yes);

        const auto left = std::make_pair(!yes, !yes);
        QTRY_COMPARE(warned(), left);
        const QString shot = QString::fromLatin1(yes ? "standalone-clock-set.png" : "standalone-clock-kept.png");
        QVERIFY(testsupport::TestScreenshots::keep(w.window->grab(), shot));
        switchView(QTrovaPro2ViewTable::Editor);
        switchView(QTrovaPro2ViewTable::StandAlone);
        QTRY_VERIFY(tree->isVisible());
        QCOMPARE(warned(), left);
        QCOMPARE(undoStack()->count(), steps);
        QCOMPARE(w.window->isWindowModified(), modified);
    }

    // The demo controller leads a second controller; both are plugged with
    // their clocks off (and, in the place rows, a stored place that is not
    // the site), and both rows warn. A click on the leader's warning opens
    // the site (its OK clicked, the devices take the site) and asks to set
    // the clock: Yes by keyboard sets the clocks of both; the page view's
    // location button sets the place of both and asks nothing. Both rows
    // lose what was set (tool tip and picture), the selection kept; the
    // clock's warning stays on both unless Yes. Neither adds a step to undo
    // or marks the project modified.
    void aSetClockOrPlaceClearsTheFollowersRows_data()
    {
        QTest::addColumn<bool>("fromTree"); // the tree's warning, else the location button
        QTest::addColumn<bool>("place");    // the devices store another place
        QTest::addColumn<bool>("yes");      // the answer to the clock question
        QTest::newRow("tree, clock yes") << true << false << true;
        QTest::newRow("tree, clock no") << true << false << false;
        QTest::newRow("tree, place, clock no") << true << true << false;
        QTest::newRow("tree, place, clock yes") << true << true << true;
        QTest::newRow("location button, place") << false << true << false;
    }

    void aSetClockOrPlaceClearsTheFollowersRows()
    {
        QFETCH(bool, fromTree);
        QFETCH(bool, place);
        QFETCH(bool, yes);
        // The site dialog stores the site where the output reads it, as in
        // the program.
        const QString globalIni = QGlobalIni::filePath();
        QGlobalIni::setFilePath(settingsFile());
        const auto restored = qScopeGuard([globalIni] { QGlobalIni::setFilePath(globalIni); });
        auto *follower = new CSAControllerDevice(standAlone->currentConfig(), QStringLiteral("Second controller"),
                                                 QString());
        follower->setDeviceType(TrovaPro2DemoProject::StandAloneModel);
        follower->setCurrentIdType(0);
        follower->setSerial(QStringLiteral("70001"));
        follower->setActive(true);
        standAlone->currentConfig()->insertDevice(follower, -1);
        controller->addFollower(follower, -1);
        QVERIFY(plug(70000));
        QVERIFY(plug(70001));
        if (place) {
            // A city of the table, as a device set up elsewhere stores it.
            for (const auto &sim : sims)
                QCOMPARE(sim->standAlone()->setLocation(60, double(43.6f), double(3.883f)), Frlk_Error_NoError);
        }
        devices->OnUpdateView();
        QtKvlDeviceTree *tree = devices->tree();
        tree->expand(tree->indexOfDevice(controller));
        clickRow(controller);
        QTRY_COMPARE(devices->selectedDevice(), controller);

        const QString placeLine = QStringLiteral("Device location doesn't match the system's location.");
        const QString clockLine = QStringLiteral("Device clock doesn't match the system's clock.");
        const auto warningCell = [tree](CSADeviceInterface *device) {
            return tree->indexOfDevice(device).siblingAtColumn(1);
        };
        // Per row, leader then follower: the place's and the clock's lines
        // in the cell's tool tip, and whether the warning is drawn.
        using Warning = std::tuple<bool, bool, bool>;
        const auto warned = [&] {
            QVector<Warning> rows;
            for (CSADeviceInterface *device : {static_cast<CSADeviceInterface *>(controller),
                                               static_cast<CSADeviceInterface *>(follower)}) {
                const QString tip = warningCell(device).data(Qt::ToolTipRole).toString();
                rows << Warning(tip.contains(placeLine), tip.contains(clockLine), warningDrawn(tree, warningCell(device)));
            }
            return rows;
        };
        QTRY_COMPARE(warned(), QVector<Warning>(2, Warning(place, true, true)));
        const int steps = undoStack()->count();
        const bool modified = w.window->isWindowModified();

        const auto siteOk = testsupport::NextModal::watch<QtKvlGeoLocationDialog>([](QtKvlGeoLocationDialog *site) {
            QTest::mouseClick(site->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        bool asked = false;
        const auto byKeys = answerByKeys(
            yes, [](QDialogMessage *question) { return question->text().contains(QStringLiteral("update the device's clock")); },
            asked);
        if (fromTree) {
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                              tree->visualRect(warningCell(controller)).center());
            QTRY_VERIFY(asked);
        } else {
            QTRY_VERIFY(pages->locationButton()->isEnabled() && pages->locationButton()->isVisible());
            QTest::mouseClick(pages->locationButton(), Qt::LeftButton);
            QTRY_VERIFY(siteOk.fired());
        }
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(siteOk.fired(), place);
        QCOMPARE(asked, fromTree);
        for (const auto &sim : sims) {
            QCOMPARE(sim->recordCount(ferrolink::sim::SimRecord::ClockWrite) > 0, yes);
            QCOMPARE(sim->recordCount(ferrolink::sim::SimRecord::LocationWrite) > (place ? 1 : 0), place);
        }

        QTRY_COMPARE(warned(), QVector<Warning>(2, Warning(false, !yes, !yes)));
        QVERIFY(testsupport::TestScreenshots::keep(
            w.window->grab(), QStringLiteral("standalone-followers-%1-%2-%3.png")
                                  .arg(QLatin1String(fromTree ? "tree" : "button"), QLatin1String(place ? "place" : "clock"),
                                       QLatin1String(yes ? "set" : "kept"))));
        QCOMPARE(devices->selectedDevice(), controller);
        QCOMPARE(undoStack()->count(), steps);
        QCOMPARE(w.window->isWindowModified(), modified);
    }

    // The site changed in Settings > System location...: the device rows
    // compare their stored place with the new site at once (the warning
    // goes when the site is set to the device's city, and comes back when
    // it is another), without a step to undo.
    void theSystemLocationIsSeenInTheRows()
    {
        const QString globalIni = QGlobalIni::filePath();
        QGlobalIni::setFilePath(settingsFile());
        const auto restored = qScopeGuard([globalIni] { QGlobalIni::setFilePath(globalIni); });
        QVERIFY(plug(70000));
        // Montpellier, a city of the table, as a device set up elsewhere
        // stores it.
        for (const auto &sim : sims)
            QCOMPARE(sim->standAlone()->setLocation(60, double(43.6f), double(3.883f)), Frlk_Error_NoError);
        devices->OnUpdateView();
        QtKvlDeviceTree *tree = devices->tree();
        const QString placeLine = QStringLiteral("Device location doesn't match the system's location.");
        const auto placeWarned = [&] {
            const QModelIndex cell = tree->indexOfDevice(controller).siblingAtColumn(1);
            return cell.data(Qt::ToolTipRole).toString().contains(placeLine) && warningDrawn(tree, cell);
        };
        QTRY_VERIFY(placeWarned());
        const int steps = undoStack()->count();
        QAction *systemLocation = nullptr;
        for (QAction *action : w.window->findChildren<QAction *>()) {
            if (action->text().contains(QLatin1String("location"), Qt::CaseInsensitive))
                systemLocation = action;
        }
        QVERIFY(systemLocation);
        for (const QString &country : {QStringLiteral("France"), QStringLiteral("Japan")}) {
            bool chose = false;
            const auto chosen = testsupport::NextModal::watch<QtKvlGeoLocationDialog>([&](QtKvlGeoLocationDialog *site) {
                QKvlComboBox *countries = site->countryCombo();
                int at = -1;
                for (int i = 0; i < countries->count() && at < 0; ++i)
                    if (countries->itemText(i).startsWith(country))
                        at = i;
                chose = at >= 0 && testsupport::chooseByMouse(countries, at);
                if (chose) {
                    const int city = country == QLatin1String("France")
                                         ? site->cityCombo()->findText(QStringLiteral("Montpellier"))
                                         : 0;
                    chose = city >= 0 && city < site->cityCombo()->count()
                            && testsupport::chooseByMouse(site->cityCombo(), city);
                }
                QTest::mouseClick(site->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            });
            QVERIFY(testsupport::chooseInMenuBar(w.window->menuBar(), systemLocation));
            QTRY_VERIFY(chosen.fired());
            QVERIFY2(chose, qPrintable(country));
            QTRY_VERIFY(!QApplication::activeModalWidget());
            // The device's city: not warned; another: warned.
            QTRY_COMPARE(placeWarned(), country != QLatin1String("France"));
        }
        QCOMPARE(undoStack()->count(), steps);
    }

    // A controller added by the tree's add button, given the serial number
    // of a plugged controller in its properties and ticked "Active", is
    // connected (the box stays ticked, the page view can test it); Edit >
    // Undo of the tick disconnects it, redo connects it again.
    void anAddedControllerConnectsWhenTickedActive()
    {
        QVERIFY(plug(70001));
        Frlk_Device *hardware = sims.back()->libraryDevice();
        QVERIFY(hardware && !hardware->isOpen());
        WindowAnswerer answers;
        answers.leave = [](QDialog *dialog) {
            return qobject_cast<QDialogDeviceWizard *>(dialog) || qobject_cast<QDialogSerial *>(dialog);
        };
        const int model = devices->modelBox()->findData(TrovaPro2DemoProject::StandAloneModel);
        QVERIFY(model >= 0);
        QVERIFY(testsupport::chooseByMouse(devices->modelBox(), model));
        CSAConfig *config = standAlone->currentConfig();
        const int before = config->deviceCount();
        QTest::mouseClick(devices->addButton(), Qt::LeftButton);
        QTRY_COMPARE(config->deviceCount(), before + 1);
        auto *added = dynamic_cast<CSAControllerDevice *>(config->deviceAt(before));
        QVERIFY(added && added->serial().isEmpty() && !added->isActive());
        clickRow(added);
        QWidgetPropertiesDevice *panel = nullptr;
        for (QWidgetPropertiesDevice *p : properties->findChildren<QWidgetPropertiesDevice *>()) {
            if (p->isVisible())
                panel = p;
        }
        QVERIFY(panel && panel->activeButton()->isVisible() && panel->serialButton()->isVisible());
        testsupport::NextModal serial = testsupport::NextModal::watch<QDialogSerial>([](QDialogSerial *d) {
            d->lineEdit()->selectAll();
            QTest::keyClicks(d->lineEdit(), QStringLiteral("70001"));
            auto *box = d->findChild<QDialogButtonBox *>();
            QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        QTest::mouseClick(panel->serialButton()->labelButton(), Qt::LeftButton);
        QVERIFY(serial.fired());
        QCOMPARE(added->serial(), QStringLiteral("70001"));
        QVERIFY(!hardware->isOpen());
        QTRY_VERIFY(panel->activeButton()->isEnabled());

        QTest::mouseClick(panel->activeButton(), Qt::LeftButton);
        QVERIFY(added->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(hardware->isOpen(), 20000);
        QTRY_VERIFY(panel->activeButton()->isChecked());
        QCOMPARE(pages->device(), added);
        QTRY_VERIFY(pages->testButton()->isEnabled());

        QVERIFY(testsupport::chooseInMenuBar(w.window->menuBar(), w.window->undoAction()));
        QVERIFY(!added->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!hardware->isOpen(), 20000);
        QVERIFY(testsupport::chooseInMenuBar(w.window->menuBar(), w.window->redoAction()));
        QVERIFY(added->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(hardware->isOpen(), 20000);
    }

    // A serial number with more digits than one holds, typed in the Serial
    // dialog of the controller's properties, is refused with a message and
    // the dialog stays open; Cancel then leaves the controller its serial
    // number and its name (Ok used to take it as "no serial number", which
    // renamed the controller).
    void anUnreadableSerialIsRefused()
    {
        const QString name = controller->name();
        const QString serialBefore = controller->serial();
        QVERIFY(!serialBefore.isEmpty());
        clickRow(controller);
        QWidgetPropertiesDevice *panel = nullptr;
        for (QWidgetPropertiesDevice *p : properties->findChildren<QWidgetPropertiesDevice *>()) {
            if (p->isVisible())
                panel = p;
        }
        QVERIFY(panel && panel->serialButton()->isVisible());
        QString told;
        bool stayedOpen = false;
        testsupport::NextModal serial = testsupport::NextModal::watch<QDialogSerial>([&](QDialogSerial *d) {
            QTest::mouseClick(d->lineEdit(), Qt::LeftButton);
            QTest::keyClick(d->lineEdit(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(d->lineEdit(), QStringLiteral("9999999999"));
            auto *box = d->findChild<QDialogButtonBox *>();
            testsupport::NextModal message = testsupport::NextModal::watch<QDialogMessage>(
                [&](QDialogMessage *m) {
                    told = m->text();
                    QTest::mouseClick(m->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
                });
            QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
            stayedOpen = d->isVisible() && message.fired();
            QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        });
        QTest::mouseClick(panel->serialButton()->labelButton(), Qt::LeftButton);
        QVERIFY(serial.fired());
        QVERIFY2(stayedOpen, qPrintable(told));
        QVERIFY(told.contains(QStringLiteral("2147483647")));
        QCOMPARE(controller->serial(), serialBefore);
        QCOMPARE(controller->name(), name);
    }

    // A variable deleted in the variable list (its row clicked, Delete, Yes
    // to the question naming the rule that watches it) is gone from the
    // show written to the computer, and so is the rule that watches it: the
    // show never names a variable it does not declare. Edit > Undo of the
    // deletion gives both back to the next show written.
    void aDeletedVariableTakesItsRuleOutOfTheShow()
    {
        auto *kept = new CSAVariable(QStringLiteral("kept"), CSAVariable::Hour);
        auto *solo = new CSAVariable(QStringLiteral("solo"), CSAVariable::DayOfWeek);
        standAlone->insertVariable(kept, -1);
        standAlone->insertVariable(solo, -1);
        QVERIFY(controller->nativeTsa());
        auto *rule = new CSATrigger(QStringLiteral("Watching"), CSATrigger::User);
        controller->insertTrigger(rule, -1);
        rule->event()->setType(CSATriggerCondition::VariableValue);
        rule->event()->setVariable(solo);
        auto *blackout = new CSATriggerAction(CSATriggerAction::BlackoutOn);
        rule->addAction(blackout);
        const QString folder = dir.filePath(QStringLiteral("show/Show_Demo_controller_70000/Show1"));
        // The show written to the computer: its variables and rules, and what
        // the page view's result line says of it.
        QString result;
        const auto written = [this, &folder, &result](QStringList &variables, QStringList &rules) {
            QDir(folder).removeRecursively();
            WindowAnswerer answers;
            pick(answers, pages->writeButton(), QStringLiteral("Write to computer"));
            QTRY_VERIFY(!manager->isBusy());
            result = pages->resultText();
            QVERIFY2(result.startsWith(QStringLiteral("Memory written")),
                     qPrintable(result + QLatin1Char('\n') + answers.texts.join('\n')));
            QFile file(QDir(folder).filePath(QStringLiteral("show.tsa.json")));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QJsonObject show = QJsonDocument::fromJson(file.readAll()).object();
            variables.clear();
            rules.clear();
            for (const QJsonValue &v : show.value(QStringLiteral("variables")).toArray())
                variables << v.toObject().value(QStringLiteral("name")).toString();
            for (const QJsonValue &r : show.value(QStringLiteral("rules")).toArray())
                rules << r.toObject().value(QStringLiteral("name")).toString();
        };
        clickRow(controller);
        QStringList variables, rules;
        written(variables, rules);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(variables, (QStringList{QStringLiteral("kept"), QStringLiteral("solo")}));
        QVERIFY2(rules.contains(QStringLiteral("Watching")), qPrintable(rules.join('|')));
        const QString dropped = QStringLiteral("Rule \"Watching\": its event cannot be written");
        QVERIFY2(!result.contains(dropped), qPrintable(result));

        QWidgetPropertiesDevice *panel = nullptr;
        for (QWidgetPropertiesDevice *p : properties->findChildren<QWidgetPropertiesDevice *>()) {
            if (p->isVisible())
                panel = p;
        }
        QVERIFY(panel && panel->variablesButton()->isVisible());
        {
            WindowAnswerer answers;
            answers.yesTo = QStringList{QStringLiteral("You are about to delete variables used in trigger(s)")};
            answers.leave = [](QDialog *dialog) {
                return qobject_cast<QDialogDeviceWizard *>(dialog) || qobject_cast<QtKvlVariableListDialog *>(dialog);
            };
            testsupport::NextModal list = testsupport::NextModal::watch<QtKvlVariableListDialog>(
                [](QtKvlVariableListDialog *d) {
                    QKvlVariableTableView *table = d->table();
                    const QRect row = table->visualRect(table->model()->index(1, 0));
                    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
                    QAction *remove = d->actionGroup()->actions().value(2);
                    QTest::mouseClick(d->toolBar()->widgetForAction(remove), Qt::LeftButton);
                    auto *box = d->findChild<QDialogButtonBox *>();
                    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
                });
            QTest::mouseClick(panel->variablesButton()->labelButton(), Qt::LeftButton);
            QVERIFY(list.fired());
            QCOMPARE(answers.count(QStringLiteral("Watching")), 1);
        }
        QCOMPARE(standAlone->variableCount(), 1);
        QCOMPARE(standAlone->variableAt(0), kept);

        written(variables, rules);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(variables, QStringList{QStringLiteral("kept")});
        QVERIFY2(!rules.contains(QStringLiteral("Watching")), qPrintable(rules.join('|')));
        // Said in the result line, by the rule's name.
        QVERIFY2(result.contains(dropped), qPrintable(result));

        QVERIFY(testsupport::chooseInMenuBar(w.window->menuBar(), w.window->undoAction()));
        QCOMPARE(standAlone->variableCount(), 2);
        written(variables, rules);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(variables, (QStringList{QStringLiteral("kept"), QStringLiteral("solo")}));
        QVERIFY2(rules.contains(QStringLiteral("Watching")), qPrintable(rules.join('|')));
        QVERIFY2(!result.contains(dropped), qPrintable(result));
    }

    // The demo's controller has native trigger rules: the device panel
    // offers its Triggers row, and a click opens the rule editor.
    void theRuleEditorOpensForTheDemoController()
    {
        int opened = 0;
        QWidgetPropertiesDevice::setTriggerDialogOpener([&opened, this](CSAControllerDevice *device, QWidget *) {
            opened += device == controller ? 1 : 0;
        });
        clickRow(controller);
        QVERIFY(controller->nativeTsa());
        QWidgetPropertiesDevice *panel = nullptr;
        for (QWidgetPropertiesDevice *p : properties->findChildren<QWidgetPropertiesDevice *>()) {
            if (p->isVisible())
                panel = p;
        }
        QVERIFY(panel);
        QClearableButton *rules = panel->triggersButton();
        QVERIFY(rules && rules->isVisible());
        QTest::mouseClick(rules->labelButton(), Qt::LeftButton);
        QWidgetPropertiesDevice::setTriggerDialogOpener(nullptr);
        QCOMPARE(opened, 1);
    }

    // The import button brings up the wizard; a detected controller that
    // is not in the project is imported by its card's entry into the
    // current configuration: one undo step, the card and the tree show it,
    // undo takes it away.
    void wizardImportsADetectedController_data()
    {
        QTest::addColumn<bool>("secondCurrent");
        QTest::newRow("first configuration current") << false;
        QTest::newRow("second configuration current") << true;
    }
    void wizardImportsADetectedController()
    {
        QFETCH(bool, secondCurrent);
        CSAConfig *config = standAlone->currentConfig();
        if (secondCurrent) {
            config = standAlone->newConfig(QStringLiteral("Second"), -1);
            standAlone->setCurrentConfig(config);
            host->setConfiguration(config);
            devices->setCurrentDevice(config);
        }
        const int before = config->deviceCount();
        const int firstBefore = standAlone->configAt(0)->deviceCount();
        WindowAnswerer answers;
        QVERIFY(plug(70500));
        const int rows = devices->tree()->model()->rowCount();
        const int steps = undoStack()->count();
        QTest::mouseClick(devices->importButton(), Qt::LeftButton);
        QPointer<QDialogDeviceWizard> wizard = QDialogDeviceWizard::instance();
        QVERIFY(wizard);
        QTRY_VERIFY(wizard && wizard->isVisible());
        QWidgetDeviceWizardItem *card = nullptr;
        for (QWidgetDeviceWizardItem *item : wizard->items()) {
            if (!item->isInProject())
                card = item;
        }
        QVERIFY(card);
        QVERIFY(card->actionTexts().contains(QStringLiteral("Import without connecting")));
        pick(answers, card->splitButton(), QStringLiteral("Import without connecting"));
        QCOMPARE(undoStack()->count(), steps + 1);
        QCOMPARE(config->deviceCount(), before + 1);
        if (secondCurrent)
            QCOMPARE(standAlone->configAt(0)->deviceCount(), firstBefore);
        auto *imported = dynamic_cast<CSAControllerDevice *>(config->deviceAt(before));
        QVERIFY(imported);
        QCOMPARE(imported->serial(), QStringLiteral("70500"));
        // The wizard tells the import as it went: its card is in the project.
        bool shownInProject = false;
        for (QWidgetDeviceWizardItem *item : wizard->items())
            shownInProject = shownInProject || (item->isInProject() && item->device() == imported);
        QVERIFY(shownInProject);
        QTRY_COMPARE(devices->tree()->model()->rowCount(), rows + 1);
        QVERIFY(devices->tree()->indexOfDevice(imported).isValid());
        QVERIFY(testsupport::TestScreenshots::keep(wizard->grab(), QStringLiteral("standalone-views-wizard.png")));

        undoStack()->undo();
        QCOMPARE(config->deviceCount(), before);
        QTRY_COMPARE(devices->tree()->model()->rowCount(), rows);
    }

    // A node added in the tree, detached in the wizard's Nodes tab: the tree
    // and the outputs list let go of it as the wizard closes, the file saved
    // then holds none, and a click on every row reads only devices that are
    // there. Attached again in the wizard, both show it at once.
    void wizardNodeChangesReachTheTreeAtOnce()
    {
        WindowAnswerer answers;
        answers.leave = [](QDialog *dialog) {
            return qobject_cast<QDialogDeviceWizard *>(dialog) || qobject_cast<QDialogAddSubDevice *>(dialog);
        };
        // The routing makes the node's hardware (on loopback, where nothing
        // listens), so that the detached node shows as a detected card.
        libFrw().setBusTypeEnabled(Frlk_BT_Artnet, true);
        QVERIFY(plug(70000));
        auto *triggers = qobject_cast<QTriggerTabView *>(w.window->triggerTabView());
        QVERIFY(triggers && triggers->outputsView());
        clickRow(controller);
        triggers->showTab(QTriggerTabView::OutputsTab);
        const QStringList ownRows = outputRows(triggers);
        const int followers = controller->followerCount();

        // Add sub-device > ArtNet node, its address typed.
        testsupport::NextModal typed = testsupport::NextModal::watch<QDialogAddSubDevice>([](QDialogAddSubDevice *d) {
            const QStringList octets = QStringLiteral("127.0.0.20").split(QLatin1Char('.'));
            for (int i = 0; i < 4; ++i) {
                QLineEdit *field = d->ipField()->field(i);
                QTest::mouseDClick(field, Qt::LeftButton);
                QTest::keyClicks(field, octets.at(i));
            }
            QCOMPARE(d->ipField()->address().toString(), QStringLiteral("127.0.0.20"));
            auto *box = d->findChild<QDialogButtonBox *>();
            QVERIFY(box && box->button(QDialogButtonBox::Ok));
            QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        answers.menuPath = QStringList{QStringLiteral("Add sub-device"), QStringLiteral("ArtNet node")};
        rightClickRow(controller);
        QTRY_VERIFY(typed.fired());
        QVERIFY2(answers.count(QStringLiteral("no menu entry")) == 0, qPrintable(answers.texts.join('\n')));
        QCOMPARE(controller->followerCount(), followers + 1);
        auto *node = dynamic_cast<CSASubDevice *>(controller->followerAt(followers));
        QVERIFY(node);
        const QString nodeName = node->name();
        QVERIFY(devices->tree()->indexOfDevice(node).isValid());
        clickRow(controller);
        QTRY_COMPARE(outputRows(triggers).size(), ownRows.size() + 1);

        // Tools > Device import, Nodes, Detach from the card's drop-down (its
        // one entry), Close.
        QDialogDeviceWizard *wizard = openWizard(1);
        QVERIFY(wizard);
        QWidgetDeviceWizardItem *card = cardOf(wizard, [node](CSADevice *d) { return d == node; });
        QVERIFY(card);
        answers.menuEntry = QStringLiteral("Detach from %1").arg(controller->name());
        QTest::mouseClick(card->splitButton()->unfoldButton(), Qt::LeftButton);
        QVERIFY2(answers.menuEntry.isEmpty(), "the drop-down listed the entry");
        QCOMPARE(controller->followerCount(), followers);
        QVERIFY(testsupport::TestScreenshots::keep(wizard->grab(), QStringLiteral("wizard-node-detached.png")));
        closeWizard(wizard);
        QVERIFY(!devices->tree()->indexOfDevice(node).isValid());
        QCOMPARE(outputRows(triggers), ownRows);
        QVERIFY(testsupport::TestScreenshots::keep(w.window->grab(), QStringLiteral("window-node-detached.png")));
        // Edit > Undo brings it back to both, Redo takes it away again.
        QVERIFY(testsupport::chooseInMenuBar(w.window->menuBar(), w.window->undoAction()));
        QCOMPARE(controller->followerAt(followers), node);
        QVERIFY(devices->tree()->indexOfDevice(node).isValid());
        QCOMPARE(outputRows(triggers).size(), ownRows.size() + 1);
        QVERIFY(testsupport::chooseInMenuBar(w.window->menuBar(), w.window->redoAction()));
        QVERIFY(!devices->tree()->indexOfDevice(node).isValid());
        QCOMPARE(outputRows(triggers), ownRows);

        // Saved, the edits are gone with the node they held; every row
        // still shows a device of the project.
        w.chosenFile = dir.filePath(QStringLiteral("detached.tp2"));
        QAction *saveAs = w.window->findChild<QAction *>(QStringLiteral("actionSaveAs"));
        QVERIFY(testsupport::chooseInMenuBar(w.window->menuBar(), saveAs));
        QVERIFY(QFileInfo::exists(w.chosenFile));
        QVERIFY(!mainwindowtest::readFile(w.chosenFile).contains(nodeName.toUtf8()));
        for (CSADeviceInterface *shown : clickEveryRow()) {
            QVERIFY(shown);
            QVERIFY(shown == controller || controller->indexOfFollower(shown) >= 0);
        }

        // Attached again from its detected card: the tree and the outputs
        // list show it as the wizard does it.
        clickRow(controller);
        wizard = openWizard(1);
        QVERIFY(wizard);
        card = cardOf(wizard, [](CSADevice *d) { return !d->leaderDevice() && d->address().startsWith(QLatin1String("127.0.0.20/")); });
        QVERIFY2(card, "the detached node's hardware has a card");
        pick(answers, card->splitButton(), QStringLiteral("Attach to %1").arg(controller->name()));
        QCOMPARE(controller->followerCount(), followers + 1);
        auto *attached = dynamic_cast<CSASubDevice *>(controller->followerAt(followers));
        QVERIFY(attached);
        QVERIFY(devices->tree()->indexOfDevice(attached).isValid());
        QCOMPARE(outputRows(triggers).size(), ownRows.size() + attached->universeCount(true));
        closeWizard(wizard);
        for (CSADeviceInterface *shown : clickEveryRow()) {
            QVERIFY(shown);
            QVERIFY(shown == controller || controller->indexOfFollower(shown) >= 0);
        }
    }

    // The demo's controller deleted in the wizard while it is still
    // plugged: its hardware shows as a detected card at once, and the
    // card's Connect via USB, the tool bar's Connect all, or Refresh then
    // the card connect it again as a project device; the tree shows it and
    // every row reads a device of the project.
    // With the demo's interface standing in for an empty configuration as
    // the program puts it in, too.
    void wizardDeletedControllerConnectsAgain_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("standIn");
        QTest::newRow("Connect via USB") << QStringLiteral("card") << false;
        QTest::newRow("Connect all") << QStringLiteral("all") << false;
        QTest::newRow("Refresh, then Connect via USB") << QStringLiteral("refresh") << false;
        QTest::newRow("demo interface, Connect via USB") << QStringLiteral("card") << true;
        QTest::newRow("demo interface, Connect all") << QStringLiteral("all") << true;
    }
    void wizardDeletedControllerConnectsAgain()
    {
        QFETCH(QString, road);
        QFETCH(bool, standIn);
        if (standIn)
            host->setInterface(QStringLiteral("70000"), 2, TrovaPro2DemoProject::StandAloneModel);
        WindowAnswerer answers;
        QVERIFY(plug(70000));
        CSAConfig *config = standAlone->currentConfig();
        clickRow(controller);
        QDialogDeviceWizard *wizard = openWizard(0);
        QVERIFY(wizard);
        QWidgetDeviceWizardItem *card = cardOf(wizard, [this](CSADevice *d) { return d == controller; });
        QVERIFY(card);
        pick(answers, card->splitButton(), QStringLiteral("Delete"));
        QCOMPARE(config->deviceCount(), 0);
        QVERIFY(!devices->tree()->indexOfDevice(controller).isValid());
        auto detected = [](CSADevice *d) { return !d->owner() && d->serial() == QLatin1String("70000"); };
        card = cardOf(wizard, detected);
        QVERIFY2(card, "the plugged controller shows as detected");
        QVERIFY(card->actionTexts().contains(QStringLiteral("Connect via USB")));
        if (road == QLatin1String("all")) {
            QVERIFY(wizard->connectAllButton()->isEnabled());
            QTest::mouseClick(wizard->connectAllButton(), Qt::LeftButton);
        } else {
            if (road == QLatin1String("refresh")) {
                // The end of a detection reaches the manager as it does once
                // the program has started it.
                manager->setEnumerationEnabled(true, false);
                QTest::mouseClick(wizard->refreshButton(), Qt::LeftButton);
                QTRY_VERIFY_WITH_TIMEOUT(!wizard->isShowingProgress(), 20000);
                card = cardOf(wizard, detected);
                QVERIFY2(card, "the plugged controller still shows as detected after Refresh");
            }
            pick(answers, card->splitButton(), QStringLiteral("Connect via USB"));
        }
        QCOMPARE(config->deviceCount(), 1);
        auto *again = dynamic_cast<CSAControllerDevice *>(config->deviceAt(0));
        QVERIFY(again);
        QCOMPARE(again->serial(), QStringLiteral("70000"));
        QVERIFY(again->isActive());
        QVERIFY(devices->tree()->indexOfDevice(again).isValid());
        QVERIFY(cardOf(wizard, [again](CSADevice *d) { return d == again; }));
        QVERIFY(testsupport::TestScreenshots::keep(wizard->grab(), QStringLiteral("wizard-controller-again.png")));
        closeWizard(wizard);
        for (CSADeviceInterface *shown : clickEveryRow()) {
            QVERIFY(shown);
            QVERIFY(shown == again || again->indexOfFollower(shown) >= 0);
        }
    }

    // At the window sizes of common screens (less the window frame) the
    // devices dock shows its bars whole, and the page view's column keeps
    // the device's name and its tool bar's buttons apart from each other.
    void viewsShowWholeOnCommonScreens_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1600 x 1000") << QSize(1600, 1000 - 40);
        QTest::newRow("1400 x 900") << QSize(1400, 900 - 40);
        QTest::newRow("1366 x 768") << QSize(1366, 768 - 40);
    }
    void viewsShowWholeOnCommonScreens()
    {
        QFETCH(QSize, size);
        // A model that takes touch panels: the add-touch button shows.
        controller->setDeviceType(12);
        controller->setName(QStringLiteral("Main stage controller"));
        w.window->resize(size);
        QTRY_COMPARE(w.window->size(), size);
        clickRow(controller);
        QCOMPARE(devices->selectedDevice(), controller);
        QCoreApplication::processEvents();

        QStringList cut;
        const auto check = [&cut](QWidget *widget, const QString &what) {
            if (!shownWhole(widget))
                cut << what;
        };
        check(devices->modelBox(), QStringLiteral("model list"));
        check(devices->addButton(), QStringLiteral("add button"));
        check(devices->importButton(), QStringLiteral("import button"));
        check(devices->addTouchButton(), QStringLiteral("add-touch button"));
        for (QAction *action : devices->toolBar()->actions())
            check(devices->toolBar()->widgetForAction(action), action->text());

        check(pages->nameLabel(), QStringLiteral("device name"));
        if (pages->nameLabel()->width() < pages->nameLabel()->fontMetrics().horizontalAdvance(pages->nameLabel()->text()))
            cut << QStringLiteral("device name text");
        // The tool bar's controls side by side, none over another.
        QWidget *bar = pages->writeButton()->parentWidget();
        QList<QWidget *> controls;
        for (QWidget *child : bar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (child->isVisibleTo(bar))
                controls << child;
        }
        for (int i = 0; i < controls.size(); ++i) {
            check(controls[i], controls[i]->objectName() + QLatin1Char(' ') + controls[i]->metaObject()->className());
            for (int j = i + 1; j < controls.size(); ++j) {
                if (controls[i]->geometry().intersects(controls[j]->geometry()))
                    cut << QStringLiteral("%1 over %2").arg(controls[i]->metaObject()->className(),
                                                            controls[j]->metaObject()->className());
            }
        }
        QVERIFY(testsupport::TestScreenshots::keep(w.window->grab(), QStringLiteral("standalone-views-%1.png").arg(size.width())));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }

    // A scene renamed in the editor's view, from the scene list's context
    // menu or in the properties dock, shows its new name at once in the
    // page table and on the touch panel's scene buttons in the designer;
    // Edit > Undo gives both the old name back.
    void renamedSceneShowsOnPagesAndTouchButtons_data()
    {
        QTest::addColumn<bool>("fromList");
        QTest::newRow("scene list's Rename") << true;
        QTest::newRow("properties dock's name") << false;
    }

    void renamedSceneShowsOnPagesAndTouchButtons()
    {
        QFETCH(bool, fromList);
        CTLScenario *scene = TrovaPro2DemoProject::demoScene(demo);
        QVERIFY(scene);
        const QString before = scene->getName();
        const QString renamed = QStringLiteral("Opening");
        // As the program installs it.
        QtTouchDesignerView::install(w.window);
        TrovaPro2TouchDesigner::install(w.window);
        auto *list = qobject_cast<QSceneView *>(w.window->sceneView());
        auto *designer = qobject_cast<QtTouchDesignerView *>(w.window->touchDesignerView());
        QVERIFY(list && designer);
        w.window->OnUpdateView();

        // The demo's touch panel in the designer: one button per page, each
        // on the demo's scene.
        auto *touch = dynamic_cast<CSATouchDevice *>(controller->followerAt(0));
        QVERIFY(touch);
        devices->tree()->expand(devices->tree()->indexOfDevice(controller));
        clickRow(touch);
        QCOMPARE(designer->touchDevice(), touch);
        QTRY_VERIFY(designer->isVisible());
        QStandAloneTableView *table = pages->pageTabs()->sceneTable();
        QCOMPARE(table->page(), controller->pageAt(0));
        const int buttons = designer->pageWidget()->controlWidgets().size();
        QVERIFY(buttons > 0);
        // The page table's first row, then the buttons' captions.
        const auto shown = [table, designer] {
            QStringList texts{table->model()->index(0, 0).data().toString()};
            for (QTouchControlWidget *button : designer->pageWidget()->controlWidgets())
                texts << button->caption();
            return texts;
        };
        const auto showing = [buttons](const QString &name) {
            QStringList texts;
            for (int i = 0; i <= buttons; ++i)
                texts << name;
            return texts;
        };
        QCOMPARE(shown(), showing(before));

        // Renamed in the editor's view, as a user does.
        switchView(QTrovaPro2ViewTable::Editor);
        QSceneListTable *rows = list->table();
        int row = -1;
        for (int r = 0; r < rows->model()->rowCount(); ++r) {
            if (rows->sceneAt(rows->model()->index(r, 0)) == scene)
                row = r;
        }
        QVERIFY(row >= 0);
        const QPoint name = rows->visualRect(rows->model()->index(row, 2)).center();
        if (fromList) {
            testsupport::NextModal typed = testsupport::NextModal::watch<QDialogGetText>([renamed](QDialogGetText *d) {
                propertiestest::typeInto(d->lineEdit(), renamed);
                if (d->isVisible())
                    QTest::mouseClick(d->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            });
            QVERIFY(testsupport::chooseInContextMenu(rows->viewport(), name, QStringLiteral("Rename")));
            QTRY_VERIFY(typed.fired());
        } else {
            QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, name);
            QWidgetPropertiesScene *panel = nullptr;
            QTRY_VERIFY((panel = properties->findChild<QWidgetPropertiesScene *>()) && panel->isVisible());
            QCOMPARE(panel->nameEdit()->text(), before);
            propertiestest::typeInto(panel->nameEdit(), renamed);
        }
        QCOMPARE(scene->getName(), renamed);
        // At once, before the stand-alone view is shown again.
        QCOMPARE(shown(), showing(renamed));
        switchView(QTrovaPro2ViewTable::StandAlone);
        QCOMPARE(shown(), showing(renamed));
        QVERIFY(testsupport::TestScreenshots::keep(w.window->grab(), QStringLiteral("scene-renamed-pages.png")));

        // Edit > Undo, from the editor's view.
        switchView(QTrovaPro2ViewTable::Editor);
        QVERIFY(testsupport::chooseInMenuBar(w.window->menuBar(), w.window->undoAction()));
        QCOMPARE(scene->getName(), before);
        QCOMPARE(shown(), showing(before));
        switchView(QTrovaPro2ViewTable::StandAlone);
        QCOMPARE(shown(), showing(before));
    }

    // The Delete buttons under the device tree, under the page table and
    // in the rule editor draw their picture, a cross in a disc, beside the
    // words where the tool bar shows them.
    void deleteButtonsDrawTheirCross()
    {
        clickRow(controller);
        QtKvlTSATriggerEditingDialog editor(controller, w.window);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        const QList<QPair<QString, QWidget *>> buttons{
            {QStringLiteral("device-tree"), devices->toolBar()->widgetForAction(devices->deleteAction())},
            {QStringLiteral("page-table"),
             pages->pageTabs()->toolBar()->widgetForAction(pages->pageTabs()->deleteAction())},
            {QStringLiteral("rule-editor"), editor.toolBar()->widgetForAction(editor.toolBar()->actions().last())},
        };
        for (const auto &button : buttons) {
            auto *tool = qobject_cast<QToolButton *>(button.second);
            QVERIFY2(tool && tool->isVisible(), qPrintable(button.first));
            QCOMPARE(tool->defaultAction()->text(), QStringLiteral("Delete"));
            QVERIFY2(!tool->icon().isNull(), qPrintable(button.first));
            const testsupport::DrawnMark mark(tool);
            QVERIFY(testsupport::TestScreenshots::keep(mark.picture(), button.first + QStringLiteral("-delete.png")));
            QVERIFY2(mark.box().width() >= 6 && mark.box().height() >= 6, qPrintable(button.first));
            QVERIFY2(mark.isOpenInTheMiddle(), qPrintable(button.first + QStringLiteral(": a filled dot")));
        }
        QVERIFY(testsupport::TestScreenshots::keep(editor.grab(), QStringLiteral("rule-editor-tool-bar.png")));
    }

    // The device panel's Triggers button opens the rule editor; a rule
    // added there and taken with OK shows in the page view at once (its
    // rule list can be written).
    void ruleEditorsOkRefreshesThePageView()
    {
        controller->setDeviceType(12);
        controller->setNativeTsa(true);
        TrovaPro2TriggerEditor::install(w.window);
        QWidgetPropertiesDevice::setTriggerDialogOpener([](CSAControllerDevice *device, QWidget *parent) {
            QtKvlTSATriggerEditingDialog::open(device, parent);
        });
        clickRow(controller);
        QCOMPARE(pages->device(), controller);
        QVERIFY(!pages->triggersListButton()->isEnabled());
        QWidgetPropertiesDevice *panel = nullptr;
        for (QWidgetPropertiesDevice *p : properties->findChildren<QWidgetPropertiesDevice *>()) {
            if (p->isVisible())
                panel = p;
        }
        QVERIFY(panel);
        QTRY_VERIFY(panel->triggersButton()->labelButton()->isVisible());

        bool added = false;
        QStringList told;
        QTimer answer;
        answer.setInterval(10);
        connect(&answer, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *editor = qobject_cast<QtKvlTSATriggerEditingDialog *>(modal)) {
                if (!editor->isVisible())
                    return;
                if (added)
                    return;
                added = true;
                // A rule on the show's start, which needs no more settings.
                QComboBox *events = editor->eventCombo();
                events->setCurrentIndex(events->findText(CSATriggerCondition::kindText(CSATriggerCondition::ShowLoaded)));
                QTest::mouseClick(editor->addButton(), Qt::LeftButton);
                // OK shows the editor's report in a box of its own: clicked
                // from the next turn of the loop, so that this timer answers
                // the box.
                QPointer<QtKvlTSATriggerEditingDialog> shown(editor);
                QTimer::singleShot(0, [shown] {
                    if (shown)
                        QTest::mouseClick(shown->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
                });
            } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                // The editor's report on the new rule.
                for (QLabel *label : dialog->findChildren<QLabel *>())
                    told << label->text();
                if (auto *box = dialog->findChild<QDialogButtonBox *>()) {
                    if (QAbstractButton *ok = box->button(QDialogButtonBox::Ok))
                        QTest::mouseClick(ok, Qt::LeftButton);
                }
            }
        });
        answer.start();
        QTest::mouseClick(panel->triggersButton()->labelButton(), Qt::LeftButton);
        answer.stop();
        QVERIFY(added);
        QCOMPARE(controller->triggerCount(false), 1);
        QVERIFY2(pages->triggersListButton()->isEnabled(), qPrintable(told.join('|')));

        undoStack()->undo();
        QCOMPARE(controller->triggerCount(false), 0);
        QVERIFY(!pages->triggersListButton()->isEnabled());
        QWidgetPropertiesDevice::setTriggerDialogOpener(nullptr);
        TrovaPro2TriggerEditor::uninstall();
    }

    // An empty timeline of the demo's scene made an input timeline in its
    // panel records the simulated controller's DMX input (its first port set
    // to Input) with the record button: a new block while it runs, its steps
    // when it stops, one undo step in all.
    void recordsDmxInputIntoABlock()
    {
        QVERIFY(plug(70000));
        QtKvlRecorderManager recorder;
        recorder.setHardware(host.get());
        portToInputByMouse(0, QStringLiteral("DMX 1"));
        if (QTest::currentTestFailed())
            return;
        CTLScenario *scene = TrovaPro2DemoProject::demoScene(demo);
        QVERIFY(scene);
        CTimeLineArchi *lane = scene->timeLine(scene->timeLineCount() - 1);
        QVERIFY(lane && lane->blocks().isEmpty());
        w.window->showView(QTrovaPro2ViewTable::Editor);
        properties->setTimeLine(lane);
        auto *panel = qobject_cast<QWidgetPropertiesTimeLine *>(properties->currentPanel());
        QVERIFY(panel);
        QVERIFY(!properties->recordButton()->isVisible());
        // Input mode, with the keyboard: the configuration's controller
        // becomes the recording device.
        panel->modeCombo()->setFocus();
        QTest::keyClick(panel->modeCombo(), Qt::Key_Down);
        CTimeLineArchi::Params params;
        lane->readParams(params);
        QVERIFY(params.generic.inputMode);
        QCOMPARE(params.generic.device, controller->getUuid());
        QTRY_VERIFY(properties->recordButton()->isVisible());
        QVERIFY(properties->recordButton()->isEnabled());
        QCOMPARE(properties->recordButton()->toolTip(), QStringLiteral("Start recording"));

        const int steps = undoStack()->count();
        QTest::mouseClick(properties->recordButton(), Qt::LeftButton);
        QVERIFY(recorder.isRecording());
        QCOMPARE(lane->blocks().size(), 1);
        QCOMPARE(properties->recordButton()->toolTip(), QStringLiteral("Stop recording"));
        QVERIFY(properties->recordButton()->isChecked());
        auto *block = dynamic_cast<CTimeLineBlockArchi *>(lane->blocks().value(0));
        QVERIFY(block);
        std::vector<uint8_t> frame(512, 0);
        frame[0] = 200;
        frame[1] = 7;
        QVERIFY(sims.front()->injectDmxIn(0, frame));
        QVERIFY(ferrolink::sim::waitForLibraryThreads(frlktest::kWaitMs));

        QTest::mouseClick(properties->recordButton(), Qt::LeftButton);
        QVERIFY(!recorder.isRecording());
        QCOMPARE(properties->recordButton()->toolTip(), QStringLiteral("Start recording"));
        auto *rack = dynamic_cast<CBlockRackWithDmxIn *>(block->rack());
        QVERIFY(rack);
        QVERIFY(rack->stepCount() >= 1);
        QCOMPARE(int(rack->recordedStep(0)->channelValue(1, 1)), 200);
        QCOMPARE(int(rack->recordedStep(0)->channelValue(1, 2)), 7);
        QCOMPARE(block->duration(), rack->durationTime());
        QVERIFY(!rack->selection().isEmpty());
        QVERIFY(testsupport::TestScreenshots::keep(w.window->grab(), QStringLiteral("standalone-recording.png")));
        QCOMPARE(undoStack()->count(), steps + 1);
        undoStack()->undo();
        QVERIFY(lane->blocks().isEmpty());
    }

    // The demo's controller records what its other port sends, as through a
    // cable, whichever the user sets first: its second port to Input in the
    // Outputs tab, or a timeline to an input timeline of the controller.
    // The timeline's panel says what a recording will take as it stands;
    // three seconds recorded while the engine runs give a block of three
    // seconds whose steps are the frames the first port sent. The recording
    // starts at 6 s of the ten-second scene, its placeholder reaching past
    // the end, and ends at 9 s: the scene stays ten seconds long. No port
    // set to Input, the record button says there is nothing to record and
    // starts nothing; a recording that received nothing says so and leaves
    // no block and no undo step behind.
    void recordsWhatTheOtherPortSends_data()
    {
        QTest::addColumn<bool>("timelineFirst");
        QTest::addColumn<bool>("portToInput");
        QTest::addColumn<int>("ticks");
        // How the recording ends: its button; File > Open while it runs,
        // the save question answered Save and the saved file chosen; or
        // Ctrl+S in a project saved under a name before the recording, the
        // file then opened. The last two read the steps back from the disk.
        QTest::addColumn<int>("ending");
        QTest::newRow("the port, then the timeline") << false << true << 75 << int(EndByButton);
        QTest::newRow("the timeline, then the port") << true << true << 75 << int(EndByButton);
        QTest::newRow("no port set to Input") << true << false << 75 << int(EndByButton);
        QTest::newRow("nothing sent while recording") << false << true << 0 << int(EndByButton);
        QTest::newRow("File > Open saves it first") << false << true << 75 << int(EndByOpen);
        QTest::newRow("Ctrl+S saves it first") << false << true << 75 << int(EndBySaveKey);
    }
    void recordsWhatTheOtherPortSends()
    {
        QFETCH(bool, timelineFirst);
        QFETCH(bool, portToInput);
        QFETCH(int, ticks);
        QFETCH(int, ending);
        const bool byOpen = ending != EndByButton;
        const QString path = dir.filePath(QStringLiteral("recorded.arc2"));
        QFile::remove(path);
        QVERIFY(plug(70000));
        QtKvlRecorderManager recorder;
        recorder.setHardware(host.get());
        std::atomic<qint64> now{0};
        recorder.setClock([&now] { return now.load(); });
        TrovaPro2FrameSource frames(demo);
        manager->setFrameSource(&frames);
        TrovaPro2::setEngineOutput(manager);
        QtTimeLineArchiWidget *editor = TrovaPro2TimelineEditor::install(w.window);
        QVERIFY(editor);
        struct Restore
        {
            HardwareOutputManager *manager;
            ~Restore()
            {
                TrovaPro2::setEngineOutput(nullptr);
                manager->setFrameSource(nullptr);
            }
        } restore{manager};
        // One engine tick. The frame it sends crosses the cable well within
        // the tick, as through a real cable, so the recorder's clock moves
        // on only once the library thread has handed that frame on. (A
        // frame reaching the recorder after the clock moved would share its
        // tick with the next frame, and of two frames in one tick the
        // recorder keeps the later.)
        const auto tick = [&now] {
            {
                QTimerLocker lock(QStringLiteral("recording test tick"));
                TrovaPro2::processTask();
            }
            const bool delivered = ferrolink::sim::waitForLibraryThreads(frlktest::kWaitMs);
            now += 40;
            return delivered;
        };
        const auto secondPortToInput = [&] {
            portToInputByMouse(1, QStringLiteral("DMX 2"));
            if (!QTest::currentTestFailed())
                QCOMPARE(controller->universeAt(0)->type(), 1);
        };
        // The editor: the scene stands at 6 s; the timeline's panel shown.
        CTLScenario *scene = TrovaPro2DemoProject::demoScene(demo);
        QVERIFY(scene);
        const int length = scene->getDuration().totalMsecs();
        QCOMPARE(length, 10000);
        CTimeLineArchi *lane = scene->timeLine(scene->timeLineCount() - 1);
        QVERIFY(lane && lane->blocks().isEmpty());
        QWidgetPropertiesTimeLine *panel = nullptr;
        const auto showLane = [&] {
            w.window->showView(QTrovaPro2ViewTable::Editor);
            {
                QTimerLocker lock(QStringLiteral("recording test"));
                scene->setCurrentTime(KVLTime(0, 0, 6000));
            }
            properties->setTimeLine(lane);
            panel = qobject_cast<QWidgetPropertiesTimeLine *>(properties->currentPanel());
            QVERIFY(panel);
            QCOMPARE(panel->shownObject(), lane);
        };
        // The timeline made an input timeline by mouse: the configuration's
        // controller becomes its device.
        const auto laneToInput = [&] {
            showLane();
            if (QTest::currentTestFailed())
                return;
            QVERIFY(testsupport::chooseByMouse(panel->modeCombo(), 1));
            CTimeLineArchi::Params params;
            lane->readParams(params);
            QVERIFY(params.generic.inputMode);
            QCOMPARE(params.generic.device, controller->getUuid());
        };
        if (timelineFirst) {
            laneToInput();
            if (QTest::currentTestFailed())
                return;
            QTRY_VERIFY(panel->recordingPlan()->isVisible());
            QVERIFY2(panel->recordingPlan()->text().startsWith(QStringLiteral("Nothing to record")),
                     qPrintable(panel->recordingPlan()->text()));
            if (portToInput)
                secondPortToInput();
            if (QTest::currentTestFailed())
                return;
            showLane();
        } else {
            if (portToInput)
                secondPortToInput();
            if (QTest::currentTestFailed())
                return;
            laneToInput();
        }
        if (QTest::currentTestFailed())
            return;
        // What a recording takes, as the panel says.
        QTRY_VERIFY(properties->recordButton()->isVisible());
        QVERIFY(properties->recordButton()->isEnabled());
        QTRY_VERIFY(panel->recordingPlan()->isVisible());
        const QString plan = panel->recordingPlan()->text();
        if (portToInput)
            QCOMPARE(plan, QStringLiteral("Records DMX 2 into universe 2 of %1.").arg(controller->displayName()));
        else
            QCOMPARE(plan, QStringLiteral("Nothing to record: no DMX port of %1 is set to Input. Set the port that "
                                          "receives the DMX to Input in the Outputs tab.")
                               .arg(controller->displayName()));
        QVERIFY(testsupport::TestScreenshots::keep(
            w.window->grab(), QStringLiteral("recording-plan-%1.png").arg(QTest::currentDataTag()).replace(' ', '-')));

        if (ending == EndBySaveKey) {
            // The project gets its name first (File > Save As).
            w.chosenFile = path;
            QVERIFY(testsupport::chooseInMenuBar(w.window->menuBar(),
                                                 w.window->findChild<QAction *>(QStringLiteral("actionSaveAs"))));
            QTRY_VERIFY(QFileInfo::exists(path));
            QCOMPARE(w.window->currentFile(), QFileInfo(path).absoluteFilePath());
        }
        const int steps = undoStack()->count();
        w.messages.clear();
        QTest::mouseClick(properties->recordButton(), Qt::LeftButton);
        if (!portToInput) {
            // Nothing starts: the reason, no block, no step.
            QVERIFY(!recorder.isRecording());
            QCOMPARE(w.messages, QStringList{plan});
            QVERIFY(lane->blocks().isEmpty());
            QCOMPARE(undoStack()->count(), steps);
            QCOMPARE(controller->universeAt(0)->type(), 1);
            QCOMPARE(controller->universeAt(1)->type(), 1);
            return;
        }
        // Three seconds recorded.
        QVERIFY(recorder.isRecording());
        QCOMPARE(recorder.usedUniverses(), QList<int>{1});
        // The port that sends goes on sending.
        QCOMPARE(controller->universeAt(0)->type(), 1);
        auto *block = dynamic_cast<CTimeLineBlockArchi *>(lane->blocks().value(0));
        QVERIFY(block);
        const int start = block->startTime().totalMsecs();
        QVERIFY2(std::abs(start - 6000) <= 80, qPrintable(QString::number(start)));
        // The placeholder reaches past the scene's end.
        QVERIFY2(block->endTime().totalMsecs() > length, qPrintable(QString::number(block->endTime().totalMsecs())));
        const size_t sentBefore = sims.front()->recordCount(ferrolink::sim::SimRecord::Frame, 0);
        for (int i = 0; i < ticks; ++i)
            QVERIFY(tick());
        if (ticks == 0)
            now += 3000;
        if (byOpen) {
            if (ending == EndBySaveKey) {
                // Saved under its name: the recording ends into the file;
                // nothing is left to ask before the file is opened.
                w.window->activateWindow();
                QTRY_VERIFY(w.window->isActiveWindow());
                QTest::keyClick(w.window, Qt::Key_S, Qt::ControlModifier);
                QVERIFY(!recorder.isRecording());
                QVERIFY(!w.window->isWindowModified());
            } else {
                w.answers = {QTrovaPro2MainWindow::AnswerSave};
            }
            w.questions.clear();
            w.chosenFile = path;
            QSignalSpy replaced(w.window, &QTrovaPro2MainWindow::projectReplaced);
            QVERIFY(testsupport::chooseInMenuBar(w.window->menuBar(),
                                                 w.window->findChild<QAction *>(QStringLiteral("actionOpen"))));
            QTRY_VERIFY2(replaced.count() > 0 && w.project(), qPrintable(w.messages.join('|')));
            QVERIFY(!recorder.isRecording());
            QCOMPARE(w.questions.size(), ending == EndByOpen ? 1 : 0);
            // The project as the file holds it.
            scene = TrovaPro2DemoProject::demoScene(w.project());
            QVERIFY(scene);
            block = nullptr;
            for (int t = 0; t < scene->timeLineCount() && !block; ++t) {
                CTimeLineArchi *read = scene->timeLine(t);
                auto *first = dynamic_cast<CTimeLineBlockArchi *>(read ? read->blocks().value(0) : nullptr);
                if (first && dynamic_cast<CBlockRackWithDmxIn *>(first->rack()))
                    block = first;
            }
            QVERIFY(block);
            w.messages.clear();
        } else {
            QTest::mouseClick(properties->recordButton(), Qt::LeftButton);
            QVERIFY(!recorder.isRecording());
            // The ports as they were.
            QCOMPARE(controller->universeAt(1)->type(), 0);
            QCOMPARE(controller->universeAt(0)->type(), 1);
        }
        // No added length behind.
        QCOMPARE(scene->getDuration().totalMsecs(), length);

        if (ticks == 0) {
            // Nothing came in: said so; no block, no step to undo or redo.
            QCOMPARE(w.messages, QStringList{QStringLiteral("Nothing was received on DMX 2 of %1 while recording: "
                                                            "no block was added.")
                                                 .arg(controller->displayName())});
            QVERIFY(lane->blocks().isEmpty());
            QCOMPARE(undoStack()->count(), steps);
            QVERIFY(!undoStack()->canRedo());
            return;
        }
        QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join('|')));
        auto *rack = dynamic_cast<CBlockRackWithDmxIn *>(block->rack());
        QVERIFY(rack);
        const int recorded = block->duration().totalMsecs();
        QVERIFY2(std::abs(recorded - 3000) <= 80, qPrintable(QString::number(recorded)));
        QCOMPARE(block->duration(), rack->durationTime());
        // Each tick's frame reached the recorder within its tick: the steps
        // are the frames the first port sent, in order, from the first one
        // on, runs of equal frames merged; they change (the demo plays).
        QVector<QByteArray> sent;
        const std::vector<ferrolink::sim::SimRecord> records =
            sims.front()->records(ferrolink::sim::SimRecord::Frame, 0);
        for (size_t i = sentBefore; i < records.size(); ++i) {
            const QByteArray frame(reinterpret_cast<const char *>(records[i].data.data()),
                                   int(std::min<size_t>(records[i].data.size(), 512)));
            if (sent.isEmpty() || sent.last() != frame)
                sent << frame;
        }
        QVERIFY(sent.size() > 1);
        QVector<QByteArray> stepFrames;
        for (int i = 0; i < rack->stepCount(); ++i) {
            QByteArray step(512, '\0');
            for (int c = 0; c < 512; ++c)
                step[c] = char(rack->recordedStep(i)->channelValue(2, c + 1));
            stepFrames << step;
        }
        QCOMPARE(stepFrames.size(), sent.size());
        for (int i = 0; i < sent.size(); ++i)
            QVERIFY2(stepFrames.at(i) == sent.at(i), qPrintable(QStringLiteral("step %1 of %2").arg(i).arg(sent.size())));
        QVERIFY(testsupport::TestScreenshots::keep(
            w.window->grab(),
            QStringLiteral("recording-from-the-cable-%1.png").arg(byOpen ? 2 + ending : timelineFirst ? 1 : 2)));
        if (byOpen)
            return;
        QCOMPARE(undoStack()->count(), steps + 1);
        // Undo and redo by the keys, the focus where the record button left
        // it: the editor's lane shows the recorded block, then not, then
        // again.
        const auto shown = [&] {
            QtTimeLine *row = editor->view()->list()->rowOf(lane);
            return row && row->widgetOf(block) != nullptr;
        };
        QTRY_VERIFY(shown());
        w.window->activateWindow();
        QTRY_VERIFY(w.window->isActiveWindow());
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.window, Qt::Key_Z,
                        Qt::ControlModifier);
        QVERIFY(lane->blocks().isEmpty());
        QTRY_VERIFY(!shown());
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.window, Qt::Key_Z,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(lane->blocks().value(0), block);
        QTRY_VERIFY(shown());
    }

    // Every view that shows devices follows a device edit, whichever
    // control made it: the tree's add button and Delete key, the Outputs
    // tab's Add, the wizard's Delete. Edit > Undo of the edit reaches the
    // device tree, the trigger tab, the stand-alone scene and page views,
    // the touch designer, the properties dock and the simulator.
    void everyViewThatShowsDevicesFollowsADeviceEdit_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("the tree's add button") << QStringLiteral("tree add");
        QTest::newRow("the tree's Delete key") << QStringLiteral("tree delete");
        QTest::newRow("the Outputs tab's Add") << QStringLiteral("outputs add");
        QTest::newRow("the wizard's Delete") << QStringLiteral("wizard delete");
    }
    void everyViewThatShowsDevicesFollowsADeviceEdit()
    {
        QFETCH(QString, road);
        QtTouchDesignerView::install(w.window);
        TrovaPro2TouchDesigner::install(w.window);
        QtKvlSimulatorView::install(w.window);
        const QList<QWidget *> expected{w.window->deviceView(),          w.window->triggerTabView(),
                                        w.window->standAloneSceneView(), w.window->standAlonePageView(),
                                        w.window->touchDesignerView(),   w.window->propertiesView(),
                                        w.window->simulatorView()};
        QVERIFY(!expected.contains(nullptr));
        WindowAnswerer answers;
        const int steps = undoStack()->count();
        if (road == QLatin1String("tree add")) {
            QTest::mouseClick(devices->addButton(), Qt::LeftButton);
        } else if (road == QLatin1String("tree delete")) {
            clickRow(controller);
            QTest::keyClick(devices->tree(), Qt::Key_Delete);
        } else if (road == QLatin1String("outputs add")) {
            QOutputsView *outputs = controllerOutputs();
            QVERIFY(outputs);
            answers.leave = [](QDialog *dialog) { return qobject_cast<QDialogAddSubDevice *>(dialog) != nullptr; };
            testsupport::NextModal add =
                testsupport::NextModal::watch<QDialogAddSubDevice>([](QDialogAddSubDevice *d) {
                    const QStringList octets = QStringLiteral("10.0.7.9").split(QLatin1Char('.'));
                    for (int i = 0; i < 4; ++i) {
                        QTest::mouseDClick(d->ipField()->field(i), Qt::LeftButton);
                        QTest::keyClicks(d->ipField()->field(i), octets.at(i));
                    }
                    auto *box = d->findChild<QDialogButtonBox *>();
                    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
                });
            QWidget *button = outputs->toolBar()->widgetForAction(outputs->addAction());
            QVERIFY(button);
            QTRY_VERIFY(button->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(add.fired());
        } else {
            QVERIFY(plug(70000));
            clickRow(controller);
            QDialogDeviceWizard *wizard = openWizard(0);
            QVERIFY(wizard);
            QWidgetDeviceWizardItem *card = cardOf(wizard, [this](CSADevice *d) { return d == controller; });
            QVERIFY(card);
            pick(answers, card->splitButton(), QStringLiteral("Delete"));
            closeWizard(wizard);
        }
        QCOMPARE(undoStack()->count(), steps + 1);
        QVERIFY(testsupport::chooseInMenuBar(w.window->menuBar(), w.window->undoAction()));
        const QList<QObject *> told = viewsOfLastUndoOrRedo();
        for (QWidget *view : expected)
            QVERIFY2(told.contains(view), qPrintable(QString::fromLatin1(view->metaObject()->className())));
    }

    // The demo's controller has every port its model has, the relay ports
    // (driving no relay yet) as an opened project gives them back: its first
    // save is a fixed point. Saved by File > Save As, opened by File > Open
    // (its devices connected as saved) and saved again, the file is the
    // same, and the Outputs tab shows the same ports.
    void theDemosFirstSaveIsAFixedPoint()
    {
        QGlobalIni().setValue(QStringLiteral("devices/autoOpenDevices"), true);
        auto restore = qScopeGuard([] { QGlobalIni().remove(QStringLiteral("devices/autoOpenDevices")); });
        const sStandAloneModelInfo *model = standAlone->modelInfo(TrovaPro2DemoProject::StandAloneModel);
        QVERIFY(model);
        QVERIFY(model->relayPorts > 0);
        int relays = 0;
        for (int i = 0; i < controller->universeCount(true); ++i) {
            const CSADeviceUniverse *port = controller->universeAt(i);
            if (port->output() == CSADeviceUniverse::Relay) {
                ++relays;
                QCOMPARE(port->targetText(), QStringLiteral("-1"));
            }
        }
        QCOMPARE(relays, model->relayPorts);
        QVERIFY(controllerOutputs());
        auto *triggers = qobject_cast<QTriggerTabView *>(w.window->triggerTabView());
        const QStringList rows = outputRows(triggers);
        QVERIFY2(rows.contains(QStringLiteral("Relay port 1")), qPrintable(rows.join('|')));

        const QString first = dir.filePath(QStringLiteral("demo.arc2"));
        const QString second = dir.filePath(QStringLiteral("demo-again.arc2"));
        w.chosenFile = first;
        QVERIFY(testsupport::chooseInMenuBar(w.window->menuBar(),
                                             w.window->findChild<QAction *>(QStringLiteral("actionSaveAs"))));
        QTRY_VERIFY(QFile::exists(first));
        QSignalSpy replaced(w.window, &QTrovaPro2MainWindow::projectReplaced);
        QVERIFY(testsupport::chooseInMenuBar(w.window->menuBar(),
                                             w.window->findChild<QAction *>(QStringLiteral("actionOpen"))));
        QTRY_VERIFY2(replaced.count() > 0 && w.window->project(),
                     qPrintable(w.messages.join('|') + QLatin1Char('#') + w.questions.join('|')));
        controller = dynamic_cast<CSAControllerDevice *>(standAlone->currentConfig()->deviceAt(0));
        QVERIFY(controller);
        w.chosenFile = second;
        QVERIFY(testsupport::chooseInMenuBar(w.window->menuBar(),
                                             w.window->findChild<QAction *>(QStringLiteral("actionSaveAs"))));
        QTRY_VERIFY(QFile::exists(second));
        const QByteArray saved = mainwindowtest::readFile(first);
        QVERIFY(!saved.isEmpty());
        QCOMPARE(QString::fromUtf8(mainwindowtest::readFile(second)), QString::fromUtf8(saved));
        QVERIFY(controllerOutputs());
        QCOMPARE(outputRows(triggers), rows);
    }

    // A relay port routed to a relay (added by the palette's road, chosen in
    // the Outputs tab by mouse) keeps it in the saved file while the project
    // holds the relay (also after its deletion is undone by Edit > Undo);
    // deleted, the port drives none in the file, as the tab shows.
    void aDeletedRelayLeavesItsPortEmptyInTheFile()
    {
        auto *project = dynamic_cast<CTrovaPro2Project *>(w.project());
        QVERIFY(project);
        testsupport::NextModal add = testsupport::NextModal::watch<QDialogAddRelay>([](QDialogAddRelay *d) {
            auto *box = d->findChild<QDialogButtonBox *>();
            QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        TrovaPro2Palettes::addLights(w.window, nullptr, 4);
        QVERIFY(add.fired());
        QCOMPARE(project->getRelayFixtures().size(), 1);
        const QString relayUuid = project->getRelayFixtures().first()->getUuid();

        QOutputsView *outputs = controllerOutputs();
        QVERIFY(outputs);
        auto *triggers = qobject_cast<QTriggerTabView *>(w.window->triggerTabView());
        const int row = outputRows(triggers).indexOf(QStringLiteral("Relay port 1"));
        QVERIFY(row >= 0);
        CSADeviceUniverse *port = controller->universeAt(row);
        QCOMPARE(port->output(), int(CSADeviceUniverse::Relay));
        const auto targetCombo = [&]() -> QKvlComboBox * {
            auto *wrapper = dynamic_cast<ComboOutputDelegate::ComboboxWrapper *>(
                outputs->list()->indexWidget(outputs->list()->model()->index(row, 2)));
            return wrapper ? wrapper->comboBox() : nullptr;
        };
        QVERIFY(targetCombo());
        const int entry = targetCombo()->findData(relayUuid);
        QVERIFY(entry >= 0);
        QVERIFY(testsupport::chooseByMouse(targetCombo(), entry));
        QTRY_COMPARE(port->targetText(), relayUuid);

        // The relay port's target in the file File > Save As writes.
        const auto savedTarget = [&](const QString &name) {
            w.chosenFile = dir.filePath(name);
            if (!testsupport::chooseInMenuBar(w.window->menuBar(),
                                              w.window->findChild<QAction *>(QStringLiteral("actionSaveAs"))))
                return QStringLiteral("not saved");
            const QByteArray bytes = mainwindowtest::readFile(w.chosenFile);
            const QByteArray tag = "KVLOUTPUT=\"3\" KVLTLINDEX=\"0\" KVLTLTARGET=\"";
            const int at = bytes.indexOf(tag);
            if (at < 0)
                return QStringLiteral("no relay port");
            const int from = at + tag.size();
            return QString::fromUtf8(bytes.mid(from, bytes.indexOf('"', from) - from));
        };
        QCOMPARE(savedTarget(QStringLiteral("with-relay.arc2")), relayUuid);

        // Deleted as the plan's Delete deletes it, then Edit > Undo.
        const auto deleteRelay = [&] {
            pushUndoCommand(
                new DeleteTP2FixtureCommand(project, {project->getRelayFixtures().first()}, nullptr, nullptr));
        };
        deleteRelay();
        QVERIFY(project->getRelayFixtures().isEmpty());
        QVERIFY(testsupport::chooseInMenuBar(w.window->menuBar(), w.window->undoAction()));
        QCOMPARE(project->getRelayFixtures().size(), 1);
        QCOMPARE(savedTarget(QStringLiteral("relay-back.arc2")), relayUuid);

        deleteRelay();
        QVERIFY(project->getRelayFixtures().isEmpty());
        QCOMPARE(savedTarget(QStringLiteral("relay-deleted.arc2")), QStringLiteral("-1"));
        QVERIFY(!mainwindowtest::readFile(dir.filePath(QStringLiteral("relay-deleted.arc2")))
                     .contains(relayUuid.toUtf8()));
        // The tab says so too.
        QTRY_VERIFY(targetCombo() && targetCombo()->currentData().toString() == QStringLiteral("-1"));
        QVERIFY(targetCombo()->findData(relayUuid) < 0);
    }

    // The arrow of an empty scene in the scene tree tells, in the window's
    // own message box, that the scene cannot be written. In the program's
    // frame, shown maximised under the window manager, the box shows over
    // the window the moment it holds the input, the first time and the
    // times after; its OK, clicked, closes it.
    void emptySceneMessageShowsOverTheWindow()
    {
        w.window->setMessageHandler(nullptr);
        QPointer<QMainWindowBorderless> frame
            = TrovaPro2StartUp::createFrame(w.window, *static_cast<QKvlStyle *>(QKvlStyle::instance()));
        auto release = qScopeGuard([&] {
            w.window->setParent(nullptr);
            delete frame.data();
        });
        TrovaPro2StartUp::showFrame(frame);
        QVERIFY(QTest::qWaitForWindowExposed(frame.data()));
        testsupport::DisplayWindows x;
        const QRect screen(QPoint(0, 0), x.screenSize());
        QTRY_COMPARE_WITH_TIMEOUT(x.window(quint32(frame->internalWinId())).geometry, screen, 10000);
        clickRow(controller);
        CArea *zone = demo->getArea(0);
        auto *empty = new CTLScenario(demo, zone, false);
        empty->setName(QStringLiteral("Empty"));
        demo->addSceneToArea(zone, empty, -1);
        scenes->updateView(false);
        QtKvlSASceneTree *tree = scenes->sceneTree();
        tree->expandAll();
        const QModelIndex row = tree->indexOfScene(empty);
        QVERIFY(row.isValid());
        const QRect arrow = tree->visualRect(row.sibling(row.row(), 2));
        const int entries = pages->currentPage() ? pages->currentPage()->sceneCount() : -1;

        for (int round = 0; round < 3; ++round) {
            // Looked at on every turn of the box's own loop, from the moment
            // it is the modal widget.
            QTimer look;
            look.setInterval(20);
            QElapsedTimer modalFor;
            QString where;
            QString text;
            bool shown = false;
            connect(&look, &QTimer::timeout, this, [&] {
                auto *box = qobject_cast<QBorderlessMessageBox *>(QApplication::activeModalWidget());
                if (!box || !box->internalWinId())
                    return;
                if (!modalFor.isValid())
                    modalFor.start();
                const testsupport::DisplayWindows::Window shownAs = x.window(quint32(box->internalWinId()));
                where = testsupport::DisplayWindows::rectText(shownAs.geometry);
                const QImage picture = x.screenshot();
                shown = shownAs.viewable && shownAs.managed && screen.contains(shownAs.geometry)
                        && (shownAs.geometry.center() - screen.center()).manhattanLength() <= 4
                        && testsupport::DisplayWindows::showsDrawing(picture, box->grab().toImage(),
                                                                       shownAs.geometry);
                // A second at most: a user would have seen nothing.
                if (!shown && modalFor.elapsed() < 1000)
                    return;
                look.stop();
                text = box->messageLabel()->text();
                if (round == 0)
                    testsupport::TestScreenshots::keep(picture, QStringLiteral("standalone-empty-scene.png"));
                QPushButton *ok = nullptr;
                for (QPushButton *button : box->findChildren<QPushButton *>())
                    if (button->isVisible() && button->text().remove(QLatin1Char('&')).toUpper() == QLatin1String("OK"))
                        ok = button;
                if (ok)
                    QTest::mouseClick(ok, Qt::LeftButton);
                else
                    box->reject();
            });
            look.start();
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, arrow.center());
            QTRY_VERIFY_WITH_TIMEOUT(!look.isActive(), 10000);
            QVERIFY2(shown, qPrintable(QStringLiteral("opening %1: not shown (at %2)").arg(round + 1).arg(where)));
            QCOMPARE(text, QStringLiteral("Empty is empty or fixtures are not patched. "
                                          "It cannot be written into the device."));
            QTRY_VERIFY(!QApplication::activeModalWidget());
        }
        // Nothing was written.
        QCOMPARE(pages->currentPage() ? pages->currentPage()->sceneCount() : -1, entries);
    }

    // A message the device wizard raises ("Add device manually" with no
    // address) shows over the modal wizard, drawn there on the screen as it
    // draws itself, and its OK takes the click; one left open when the
    // wizard closes stays open over the window.
    void wizardMessagesShowOverTheWizard()
    {
        TrovaPro2::tellOutputMessages(manager);
        testsupport::DisplayWindows x;
        QVERIFY(x.isConnected());
        QTest::mouseClick(devices->importButton(), Qt::LeftButton);
        QPointer<QDialogDeviceWizard> wizard = QDialogDeviceWizard::instance();
        QVERIFY(wizard);
        QTRY_VERIFY(wizard && wizard->isVisible() && wizard->internalWinId());
        QVERIFY(wizard->isModal());
        const QString told = QStringLiteral("You must provide an IP address.");
        // The visible message of the text, once it is there.
        const auto message = [&told]() -> QMessageBox * {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(widget);
                if (box && box->isVisible() && box->text() == told)
                    return box;
            }
            return nullptr;
        };
        for (int round = 0; round < 2; ++round) {
            // The manual address dialog answered OK with its address empty.
            testsupport::NextModal::answer<QDialogAddVPNDevice>([](QDialogAddVPNDevice *dialog) {
                QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            });
            QTest::mouseClick(wizard->addManualButton(), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(message() && message()->internalWinId(), 10000);
            QPointer<QMessageBox> box = message();
            QVERIFY(QTest::qWaitForWindowExposed(box.data()));
            // On the screen as it draws itself, above the wizard, within a
            // few seconds.
            QString seen;
            const bool shown = QTest::qWaitFor(
                [&] {
                    const testsupport::DisplayWindows::Window onScreen = x.window(quint32(box->internalWinId()));
                    int boxLevel = -1;
                    int wizardLevel = -1;
                    const QVector<testsupport::DisplayWindows::Window> stack = x.managed();
                    for (int i = 0; i < stack.size(); ++i) {
                        if (stack.at(i).id == quint32(box->internalWinId()))
                            boxLevel = i;
                        if (stack.at(i).id == quint32(wizard->internalWinId()))
                            wizardLevel = i;
                    }
                    seen = QStringLiteral("box at %1, level %2 over wizard level %3")
                               .arg(testsupport::DisplayWindows::rectText(onScreen.geometry))
                               .arg(boxLevel)
                               .arg(wizardLevel);
                    return onScreen.viewable && boxLevel > wizardLevel
                           && testsupport::DisplayWindows::showsDrawing(x.screenshot(), box->grab().toImage(),
                                                                          onScreen.geometry);
                },
                5000);
            if (round == 0)
                testsupport::TestScreenshots::keep(x.screenshot(), QStringLiteral("wizard-message.png"));
            QVERIFY2(shown, qPrintable(seen));
            if (round == 1) {
                // The wizard closed by its Close button: the message stays.
                QTest::mouseClick(wizard->buttonBox()->button(QDialogButtonBox::Close), Qt::LeftButton);
                QTRY_VERIFY(!wizard);
                QVERIFY(box && box->isVisible());
                QTRY_VERIFY(x.window(quint32(box->internalWinId())).viewable);
            }
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            QTRY_VERIFY(!box);
        }
    }

    // What start-up tells (a file that cannot be read) before the
    // detection brings up the device wizard by itself: the message shows
    // over the window, drawn on the screen, and the wizard comes up once
    // its OK is clicked, not over it.
    void startUpMessagesComeBeforeTheWizard()
    {
        {
            QSettings settings(settingsFile(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("devices/skipAskImport"), false);
        }
        testsupport::DisplayWindows x;
        QVERIFY(x.isConnected());
        const QString told = QStringLiteral("\"show.arc2\" could not be opened: there is no such file.");
        TrovaPro2::tellUser(QStringLiteral("Open project"), told);
        QPointer<QMessageBox> box;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *shown = qobject_cast<QMessageBox *>(widget);
            if (shown && shown->isVisible() && shown->text() == told)
                box = shown;
        }
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowExposed(box.data()));
        // The detection finds a controller that is not in the project.
        QVERIFY(plug(70500));
        QPointer<QDialogDeviceWizard> wizard = QDialogDeviceWizard::instance();
        QVERIFY(wizard);
        QString seen;
        const bool shown = QTest::qWaitFor(
            [&] {
                const testsupport::DisplayWindows::Window onScreen = x.window(quint32(box->internalWinId()));
                seen = QStringLiteral("box at %1, wizard %2")
                           .arg(testsupport::DisplayWindows::rectText(onScreen.geometry))
                           .arg(wizard && wizard->isVisible() ? QStringLiteral("shown") : QStringLiteral("waiting"));
                return onScreen.viewable && !(wizard && wizard->isVisible())
                       && testsupport::DisplayWindows::showsDrawing(x.screenshot(), box->grab().toImage(),
                                                                      onScreen.geometry);
            },
            5000);
        testsupport::TestScreenshots::keep(x.screenshot(), QStringLiteral("startup-message-before-wizard.png"));
        QVERIFY2(shown, qPrintable(seen));
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        QTRY_VERIFY(!box);
        QTRY_VERIFY_WITH_TIMEOUT(wizard && wizard->isVisible(), 10000);
    }

    // The output's messages reach the user through the application alone:
    // the window the program host attaches does not show them again.
    void outputMessagesAreNotShownByTheWindow()
    {
        QTrovaPro2MainWindow window;
        QStringList shown;
        window.setMessageHandler([&shown](const QString &, const QString &text) { shown << text; });
        TrovaPro2ProgramHost programHost;
        programHost.attachWindow(&window);
        emit manager->showMessage(QStringLiteral("Device"), QStringLiteral("Told once"));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join('\n')));
    }

    // The output's device questions reach the user: a configured serial
    // that the detected controller at it does not match is asked about,
    // once, and No keeps the project.
    void outputQuestionsAreAsked()
    {
        controller->setDeviceType(0);
        host->setConfiguration(standAlone->currentConfig());
        WindowAnswerer answers;
        QVERIFY(plug(70000));
        QCOMPARE(answers.count(QStringLiteral("doesn't match the device")), 1);
        QCOMPARE(controller->serial(), QStringLiteral("70000"));
    }
};

int main(int argc, char **argv)
{
    // The windows run on a display of their own with a window manager.
    testsupport::OwnDisplay display;
    display.startForThisProcess(true, QSize(1600, 1000));
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_standaloneviewswindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_standaloneviewswindow.moc"
