// The routing views and the LED-pixel editors on the demo project in the
// main window, as a user works with them: the demo controller's outputs in
// the trigger tab view's "Outputs" tab, a universe routed to an Art-Net
// node's port with the mouse, an LED-pixel bus given another driver and a
// strip patched on it; the project saved and read back by another process,
// then each edit undone back to the saved bytes.

#include "OutputUiTestSupport.h"
#include "OutputUiDescription.h"

#include "CBlockRackKinds.h"
#include "ChangeLedPixelFixtureAddressCommand.h"
#include "ComboOutputDelegate.h"
#include "QControlUnpatchFixtureList.h"
#include "QDialogPatch.h"
#include "QKvlApplication.h"
#include "QKvlComboBox.h"
#include "QLedPixelProfileWidget.h"
#include "QOutputsList.h"
#include "QOutputsView.h"
#include "QSPIFixturePatchTableControl.h"
#include "QTriggerTabView.h"
#include "QTrovaPro2MainWindow.h"
#include "TrovaPro2.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2TriggerViews.h"

#include <QMimeData>
#include <QProcess>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString readBack(const QString &path)
{
    QProcess child;
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/outputui_child"), {path});
    if (!child.waitForStarted(30000) || !child.waitForFinished(120000))
        return QStringLiteral("child did not run");
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return QStringLiteral("child failed: ") + QString::fromLocal8Bit(child.readAllStandardError());
    return QString::fromUtf8(child.readAllStandardOutput());
}

// Drags the selected rows of the list onto the grid's cell: a real drag
// where the platform runs one (the X display); elsewhere the address change
// the grid makes of that drop.
void dragOntoCell(QDialogPatch &dialog)
{
    QSPIFixturePatchTableControl *grid = dialog.pixelGrid();
    QControlUnpatchFixtureList *list = dialog.pixelList();
    const QPoint at = grid->cellRect(0, 2).center();
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QList<CLedPixelAddr> addresses;
        const QList<CFixture *> fixtures = list->selectedFixtures();
        for (int i = 0; i < fixtures.size(); ++i)
            addresses << CLedPixelAddr(1, quint8(grid->busIndex() + 1));
        auto *command = new ChangeLedPixelFixtureAddressCommand(fixtures, addresses, nullptr, &dialog);
        pushUndoCommand(command);
        return;
    }
    PatchTest::realDragOfFirstRow(list, list->mimeKey(), grid, at);
}

} // namespace

using outputtest::chooseWithMouse;

class TestOutputDemo : public QObject
{
    Q_OBJECT
private slots:
    void routeAndPatchOnTheDemo();
};

void TestOutputDemo::routeAndPatchOnTheDemo()
{
    PatchTest::installProgramStyle();
    PatchTest::builder();
    CBlockRackKinds::registerAll();
    CShow::maxUniverse = 100;
    clearUndoStack();
    std::unique_ptr<QtKvlStandAloneManager> standAlone;
    if (!QtKvlStandAloneManager::instance())
        standAlone.reset(new QtKvlStandAloneManager);
    CLedPixelProfileManager profiles;
    std::vector<std::unique_ptr<CFXLFixture>> stripProfiles;
    auto *window = new QTrovaPro2MainWindow;
    window->createDocksAndViews();
    CTrovaPro2Project *project = TrovaPro2DemoProject::create();
    QVERIFY(project);
    QVERIFY(TrovaPro2DemoProject::addStandAloneConfiguration(project, QStringLiteral("5151")));
    QKvlApplication::setMainWindow(window);
    TrovaPro2TriggerViews::install(window);
    QOutputsView *outputs = QOutputsView::install(window);
    QVERIFY(outputs);
    auto *tabs = qobject_cast<QTriggerTabView *>(window->triggerTabView());
    QVERIFY(tabs);
    window->resize(1280, 900);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // An Art-Net node on the demo controller and a second LED-pixel bus
    // with a strip that is not patched yet.
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    auto *controller = dynamic_cast<CSAControllerDevice *>(manager->currentConfig()->deviceAt(0));
    QVERIFY(controller);
    CSASubDevice *node = nullptr;
    CFixture *strip = nullptr;
    {
        QTimerLocker lock(QStringLiteral("output demo test"));
        node = new CSASubDevice(controller, QStringLiteral("Stage node"), QString());
        node->setDeviceType(21);
        node->setAddress(QStringLiteral("10.0.0.20/255.0.0.0"));
        for (int i = 0; i < 2; ++i) {
            auto *u = new CSADeviceUniverse(i, 1, CSADeviceUniverse::ArtNet, -1);
            u->setTargetText(QStringLiteral("-1"));
            u->setAddress(node->address());
            node->insertUniverse(u, -1);
        }
        controller->addFollower(node, -1);
        project->setLedPixelBusCount(2);
        stripProfiles.emplace_back(ShowTest::dimmerProfile(QStringLiteral("Strip.fxl2"), 3));
        strip = PatchTest::builder()->createFixture(stripProfiles.back().get(), 2);
        strip->setName(QStringLiteral("Bar strip"));
        const CLedPixelAddr none;
        strip->setAddress(&none);
        project->AddFixture(strip);
    }
    // Showing a bus in the profile editor gives it its default profile,
    // which the file then names.
    profiles.profileFor(0);
    profiles.profileFor(1);
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("before.arc2"));
    QVERIFY(project->saveProjectFile(first));
    const QByteArray saved = fileBytes(first);

    // The device view hands the selected controller to the tab view.
    tabs->setDevice(controller);
    tabs->showTab(QTriggerTabView::OutputsTab);
    QOutputsList *list = outputs->list();
    QCOMPARE(list->model()->rowCount(), 4);
    QCOMPARE(list->model()->index(2, 0).data().toString(), QStringLiteral("Stage node (Art-Net Node)"));
    auto *wrapper = dynamic_cast<ComboOutputDelegate::ComboboxWrapper *>(
        list->indexWidget(list->model()->index(3, 2)));
    QVERIFY(wrapper);
    // The node's second port carries universe 2.
    chooseWithMouse(wrapper->comboBox(), 2);
    QCOMPARE(node->universeAt(1)->targetText(), QStringLiteral("1"));
    outputtest::shot(tabs, QStringLiteral("demo-outputs-tab.png"));

    // The LED-pixel tab: bus 2 gets the WS2805 driver and the strip.
    // A child of the window, as the program opens it.
    auto *patchDialog = new QDialogPatch(QDialogPatch::LedPixelTab, window);
    QDialogPatch &dialog = *patchDialog;
    dialog.OnUpdateView();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect second = dialog.universeList()->visualItemRect(dialog.universeList()->item(1));
    QTest::mouseClick(dialog.universeList()->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    QCOMPARE(dialog.pixelGrid()->busIndex(), 1);
    QLedPixelProfileWidget *editor = dialog.profileWidget();
    const int ws = editor->driverList()->findText(QStringLiteral("WS2805"));
    QVERIFY(ws >= 0);
    chooseWithMouse(editor->driverList(), ws);
    QCOMPARE(profiles.profileFor(1).name, QStringLiteral("WS2805"));
    QCOMPARE(dialog.pixelList()->model()->rowCount(), 1);
    QTest::mouseClick(dialog.pixelList()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      dialog.pixelList()->visualRect(dialog.pixelList()->model()->index(0, 0)).center());
    dragOntoCell(dialog);
    QCOMPARE(strip->getAddress()->getUniverse(), 2);
    QCOMPARE(strip->getAddress()->getAddress(), 1);
    QCOMPARE(dialog.pixelGrid()->cell(0), strip);
    QCOMPARE(dialog.pixelList()->model()->rowCount(), 0);
    QVERIFY(window->isWindowModified());
    outputtest::shot(&dialog, QStringLiteral("demo-led-pixel-tab.png"));
    QCOMPARE(undoStack()->count(), 3);

    // Saved and read by another process, the edits are there.
    const QString second_ = dir.filePath(QStringLiteral("after.arc2"));
    QVERIFY(project->saveProjectFile(second_));
    const QStringList expected = outputtest::describe(project);
    QVERIFY(expected.join(QLatin1Char('\n')).contains(QStringLiteral("Stage node #1: type 1 kind 1 index 1 target 1")));
    QVERIFY(expected.join(QLatin1Char('\n')).contains(QStringLiteral("Bar strip at 2:1")));
    QCOMPARE(readBack(second_), expected.join(QLatin1Char('\n')));

    // Each edit undone: the project saves as before.
    while (undoStack()->canUndo())
        undoLast();
    QVERIFY(!strip->isPatched());
    const QString third = dir.filePath(QStringLiteral("undone.arc2"));
    QVERIFY(project->saveProjectFile(third));
    QCOMPARE(fileBytes(third), saved);

    delete patchDialog;
    clearUndoStack();
    QKvlApplication::setMainWindow(nullptr);
    TrovaPro2TriggerViews::uninstall();
    delete window;
    manager->clearConfigurations();
    CShow::destroyCurrent();
}

QTEST_MAIN(TestOutputDemo)
#include "tst_outputdemo.moc"
