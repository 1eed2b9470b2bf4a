// The touch designer in the main window as the controller installs it, on the
// demo project's touch panel, driven by the mouse: a click on the panel in
// the device view shows its pages in the designer, a click on a control
// shows its Control tab in the properties dock, an edit there shows on the
// canvas and undoes back to the saved XML, and a change of the automatic
// navigation places the buttons on every page in one undo step. An app
// connected over loopback is sent the edited description, and a designed
// panel comes back unchanged from a save opened in another process and
// goes into the touch-panel file the show writer exports. With
// PROPERTIES_SCREENSHOT=<folder> the window is saved.

#include "../ui/properties/PropertiesTestSupport.h"
#include "../remote/designer/TouchDesignerTestSupport.h"
#include "RemoteTestClient.h"
#include "NextModal.h"

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSATouchDevice.h"
#include "CTouchControl.h"
#include "CTrovaPro2TouchPage.h"
#include "QGlobalIni.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QTouchControlWidget.h"
#include "QTrovaPro2RemoteManager.h"
#include "QTrovaPro2TouchPageWidget.h"
#include "QWidgetFixtureType.h"
#include "QWidgetPropertiesTouchDesigner.h"
#include "QtKvlCustomTabWidget.h"
#include "QtKvlDeviceTree.h"
#include "QtKvlDeviceView.h"
#include "QtKvlRemoteProtocolManager.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlStandAlonePageView.h"
#include "QtTouchDesignerView.h"
#include "TrovaPro2DeviceViews.h"
#include "TrovaPro2TouchDesigner.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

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
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void selectionReachesDesignerAndDock();
    void controlBackFromUndoShowsItsPanel_data();
    void controlBackFromUndoShowsItsPanel();
    void autoNavigationFromThePanel();
    void connectedAppFollowsTheDesigner();
    void designedPanelSurvivesSaveAndExport();
    void projectGoingClosesTheDesigner();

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
    // Selects the control with a click on its widget; the dock shows it.
    void selectControl(CTouchControl *control);
    // Drops the first palette tile (a label) on the first free cell of
    // the shown page; the control made, or null.
    CTouchControl *dropLabel();

    QTemporaryDir m_dir;
    RemoteProtocolSettings m_remoteSettings;

    std::unique_ptr<PropertiesWindow> m_window;
    std::unique_ptr<QtKvlStandAloneManager> m_manager;
    QtKvlDeviceView *m_devices = nullptr;
    QtTouchDesignerView *m_designer = nullptr;
    CSAControllerDevice *m_controller = nullptr;
    CSATouchDevice *m_touch = nullptr;
};

void tst_touchdesignerwindow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // As the program starts it: the remote manager before any touch
    // control, on loopback ports of its own, with the program's choice of
    // controller.
    QtKvlRemoteProtocolManager::setInterfaceSource([]() {
        QNetworkAddressEntry e;
        e.setIp(QHostAddress(QStringLiteral("127.0.0.1")));
        e.setPrefixLength(8);
        return QList<QNetworkAddressEntry>{e};
    });
    m_remoteSettings = QTrovaPro2RemoteManager::defaultSettings();
    m_remoteSettings.name = QStringLiteral("Desk rig");
    m_remoteSettings.udpPort = RemoteTestClient::freeUdpPort();
    m_remoteSettings.tcpPort = RemoteTestClient::freeTcpPort();
    QTrovaPro2RemoteManager::createInstance(m_remoteSettings)->setControllerSource([](CSAControllerDevice *&device) {
        QtKvlStandAloneManager *standAlone = QtKvlStandAloneManager::instance();
        CSAConfig *config = standAlone ? standAlone->configAt(0) : nullptr;
        if (!config)
            return false;
        device = dynamic_cast<CSAControllerDevice *>(config->deviceAt(0));
        return true;
    });
}

void tst_touchdesignerwindow::cleanupTestCase()
{
    QTrovaPro2RemoteManager::destroyInstance();
    QtKvlRemoteProtocolManager::setInterfaceSource(nullptr);
}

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

// A control that an undo or a redo brings back selected on the page shows
// its Control tab in the dock, as a click on it does: one deleted with the
// Delete key and undone, one pasted with Ctrl+V, undone and redone.
void tst_touchdesignerwindow::controlBackFromUndoShowsItsPanel_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::newRow("deleted, undone") << false;
    QTest::newRow("pasted, undone, redone") << true;
}

void tst_touchdesignerwindow::controlBackFromUndoShowsItsPanel()
{
    QFETCH(bool, pasted);
    openDesigner();
    QTouchPageWidget *canvas = m_designer->pageWidget();
    CTouchPage *page = canvas->page();
    CTouchControl *button = page->controls().at(0);
    // The keys reach the page's shortcuts in the active window, the page
    // holding the focus.
    m_window->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window->window));
    selectControl(button);
    canvas->setFocus(Qt::MouseFocusReason);
    const int count = page->controls().size();
    CTouchControl *back = button;
    if (pasted) {
        QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
        // An empty cell with room for the copy, clicked, takes it.
        QList<QPoint> empty;
        for (const QRect &cell : canvas->emptyCells())
            empty.append(canvas->cellAt(cell.center()));
        QRect target;
        for (const QRect &cell : canvas->emptyCells()) {
            const QPoint at = canvas->cellAt(cell.center());
            bool room = true;
            for (int x = 0; x < button->gridSize().width(); ++x) {
                for (int y = 0; y < button->gridSize().height(); ++y)
                    room = room && empty.contains(at + QPoint(x, y));
            }
            if (room) {
                target = cell;
                break;
            }
        }
        QVERIFY(!target.isNull());
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, target.center());
        QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(page->controls().size(), count + 1);
        back = page->controls().last();
        QVERIFY(back != button);
        QVERIFY(panel());
        QCOMPARE(panel()->currentControl(), back);
        // Undone: the copy goes, and the Control tab shows none.
        QTest::keyClick(m_window->window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(page->controls().size(), count);
        QVERIFY(panel());
        QCOMPARE(panel()->currentControl(), nullptr);
        QTest::keyClick(m_window->window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(page->controls().size(), count + 1);
        QCOMPARE(page->controls().last(), back);
    } else {
        testsupport::NextModal::answer([](QDialog *d) { touchAnswer(d, QDialogButtonBox::Yes); });
        QTest::keyClick(canvas, Qt::Key_Delete);
        QTRY_COMPARE(page->controls().size(), count - 1);
        QVERIFY(panel());
        QCOMPARE(panel()->currentControl(), nullptr);
        QTest::keyClick(m_window->window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(page->controls().size(), count);
    }
    // Back and selected on the page: its panel shows.
    QVERIFY(canvas->widgetOf(back));
    QList<CTouchControl *> selected;
    for (QTouchControlWidget *w : *canvas->selectionList())
        selected.append(w->control());
    QCOMPARE(selected, QList<CTouchControl *>{back});
    QVERIFY(panel());
    QCOMPARE(panel()->currentTab(), int(QWidgetPropertiesTouchDesigner::ControlTab));
    QCOMPARE(panel()->currentControl(), back);
    shot(m_window->window, pasted ? QStringLiteral("touch-designer-redone.png")
                                  : QStringLiteral("touch-designer-undone.png"));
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

void tst_touchdesignerwindow::selectControl(CTouchControl *control)
{
    QTouchControlWidget *widget = m_designer->pageWidget()->widgetOf(control);
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    QVERIFY(panel());
    QCOMPARE(panel()->currentControl(), control);
}

CTouchControl *tst_touchdesignerwindow::dropLabel()
{
    QTouchPageWidget *canvas = m_designer->pageWidget();
    const QList<QWidgetFixtureType *> tiles = m_designer->paletteTiles();
    if (tiles.isEmpty())
        return nullptr;
    std::unique_ptr<QMimeData> label(QtTouchDesignerView::tileDragData(tiles.first()));
    CTouchPage *page = canvas->page();
    const QList<CTouchControl *> before = page->controls();
    // Cells at the start of the list first: a label spans two.
    const QList<QRect> cells = canvas->emptyCells();
    for (const QRect &cell : cells) {
        if (!touchTestDrop(canvas, label.get(), cell.center()))
            continue;
        for (CTouchControl *c : page->controls()) {
            if (!before.contains(c))
                return c;
        }
    }
    return nullptr;
}

void tst_touchdesignerwindow::connectedAppFollowsTheDesigner()
{
    QTrovaPro2RemoteManager *remote = QTrovaPro2RemoteManager::instance();
    QVERIFY(remote);
    // The click on the panel makes it the one the app is shown.
    openDesigner();
    QCOMPARE(remote->controllerDevice(), m_controller);
    QCOMPARE(remote->touchDevice(), m_touch);

    QtKvlRemoteProtocolManager *protocol = QtKvlRemoteProtocolManager::instance();
    // Counted while this test runs (the context goes with it).
    int listening = 0;
    QObject context;
    connect(protocol, &QtKvlRemoteProtocolManager::tcpListening, &context,
            [&](const QHostAddress &, int, bool ok) { listening += ok; });
    const QHostAddress controller(QStringLiteral("127.0.0.1"));
    RemoteTestClient client;
    QCOMPARE(client.discover(controller, m_remoteSettings.udpPort).mid(10, 8), QByteArray("Desk rig"));
    QTRY_VERIFY_WITH_TIMEOUT(listening >= 1, 10000);
    client.tcp.connectToHost(controller, m_remoteSettings.tcpPort);
    QVERIFY(client.tcp.waitForConnected(10000));
    QTRY_VERIFY_WITH_TIMEOUT(protocol->isConnected(), 10000);
    client.tcp.write(RemoteTestClient::request("show.json"));
    QList<RemoteTestClient::Reply> replies;
    QTRY_VERIFY_WITH_TIMEOUT(!(replies += client.takeReplies()).isEmpty(), 10000);
    QCOMPARE(replies.at(0).name, QStringLiteral("show.json"));
    const auto controlOf = [](const QByteArray &show, const QString &uid) {
        const QJsonArray pages = QJsonDocument::fromJson(show).object().value("pages").toArray();
        for (const QJsonValue &page : pages) {
            for (const QJsonValue &c : page.toObject().value("controls").toArray()) {
                if (c.toObject().value("uid").toString() == uid)
                    return c.toObject();
            }
        }
        return QJsonObject();
    };
    CTouchControl *button = m_touch->pageAt(0)->controls().at(0);
    const QJsonObject shown = controlOf(replies.at(0).data, button->getUuid());
    QVERIFY(!shown.isEmpty());
    QVERIFY(shown.value("label").toString() != QStringLiteral("Lobby"));

    // A new caption typed in the dock: the app is sent the description
    // again, with the caption.
    selectControl(button);
    typeInto(panel()->controlNameEdit(), QStringLiteral("Lobby"));
    QCOMPARE(button->name(), QStringLiteral("Lobby"));
    replies.clear();
    QTRY_VERIFY_WITH_TIMEOUT(!(replies += client.takeReplies()).isEmpty(), 10000);
    QCOMPARE(replies.last().name, QStringLiteral("show.json"));
    QCOMPARE(controlOf(replies.last().data, button->getUuid()).value("label").toString(), QStringLiteral("Lobby"));
    QCOMPARE(remote->buildShowJson(), replies.last().data);

    // Undone: the app gets the old caption back.
    undoLast();
    replies.clear();
    QTRY_VERIFY_WITH_TIMEOUT(!(replies += client.takeReplies()).isEmpty(), 10000);
    QCOMPARE(controlOf(replies.last().data, button->getUuid()), shown);

    client.tcp.disconnectFromHost();
    QTRY_VERIFY_WITH_TIMEOUT(!protocol->isConnected(), 10000);
}

void tst_touchdesignerwindow::designedPanelSurvivesSaveAndExport()
{
    // Devices of an opened project keep their active flag, here and in the
    // other process (the settings file says so).
    const QString savedIni = QGlobalIni::filePath();
    const QString ini = m_dir.filePath(QStringLiteral("_global.ini"));
    QGlobalIni::setFilePath(ini);
    {
        QGlobalIni settings;
        settings.setValue(QStringLiteral("devices/autoOpenDevices"), true);
        settings.setValue(QStringLiteral("TargetSceneIDs"), true);
        settings.sync();
    }
    auto restore = qScopeGuard([&] { QGlobalIni::setFilePath(savedIni); });

    // A label dropped from the palette, renamed in the dock.
    openDesigner();
    CTouchControl *label = dropLabel();
    QVERIFY(label);
    selectControl(label);
    typeInto(panel()->controlNameEdit(), QStringLiteral("Foyer"));
    QCOMPARE(label->name(), QStringLiteral("Foyer"));
    const QByteArray designed = deviceXml(m_touch);
    QVERIFY(designed.contains("Foyer"));

    // Saved, opened and saved again by the controller's loader in a
    // process of its own: the touch device comes back as designed.
    const QString file = m_dir.filePath(QStringLiteral("designed.arc2"));
    QVERIFY(m_window->project->saveProjectFile(file));
    const auto tail = [](const QString &path) {
        QFile f(path);
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        const int from = bytes.indexOf("<KVLVARIABLES");
        return from < 0 ? QByteArray() : bytes.mid(from);
    };
    const QByteArray saved = tail(file);
    QVERIFY(saved.contains("Foyer"));
    QVERIFY(saved.contains(label->getUuid().toUtf8()));
    const QString again = m_dir.filePath(QStringLiteral("designed-again.arc2"));
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/standaloneproject_child"), {file, ini, again});
    QVERIFY(child.waitForStarted(30000));
    QVERIFY(child.waitForFinished(120000));
    const QString said = QString::fromLocal8Bit(child.readAll());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(said));
    QCOMPARE(QString::fromUtf8(tail(again)), QString::fromUtf8(saved));
    QCOMPARE(deviceXml(m_touch), designed);

    // The touch panel the show writer puts into the controller carries
    // the new label.
    QTrovaPro2RemoteManager *remote = QTrovaPro2RemoteManager::instance();
    QString error;
    const QByteArray zipped = remote->touchPanelZip(m_controller, QMap<int, int>(), &error);
    QVERIFY2(!zipped.isEmpty(), qPrintable(error));
    QByteArray copy = zipped;
    QBuffer buffer(&copy);
    QuaZip zip(&buffer);
    QVERIFY(zip.open(QuaZip::mdUnzip));
    QVERIFY(zip.setCurrentFile(QStringLiteral("rctpanel.json")));
    QuaZipFile entry(&zip);
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QJsonObject show = QJsonDocument::fromJson(entry.readAll()).object();
    entry.close();
    zip.close();
    QJsonObject exported;
    for (const QJsonValue &page : show.value("pages").toArray()) {
        for (const QJsonValue &c : page.toObject().value("controls").toArray()) {
            if (c.toObject().value("uid").toString() == label->getUuid())
                exported = c.toObject();
        }
    }
    QCOMPARE(exported.value("label").toString(), QStringLiteral("Foyer"));
    QCOMPARE(exported.value("type").toString(), QStringLiteral("static"));
}

// The window announces that its project goes: the designer lets go of the
// touch panel with the device tree, before anything can paint it.
void tst_touchdesignerwindow::projectGoingClosesTheDesigner()
{
    QVERIFY(QtKvlStandAlonePageView::install(m_window->window));
    TrovaPro2DeviceViews::connectStandAloneViews(m_window->window);
    openDesigner();
    emit m_window->window->forceCloseDialog();
    QCOMPARE(m_designer->touchDevice(), m_touch);
    emit m_window->window->projectReleasing();
    QVERIFY(!m_designer->touchDevice());
    QVERIFY(m_designer->isHidden());
}

QTEST_MAIN(tst_touchdesignerwindow)
#include "tst_touchdesignerwindow.moc"
