// Undo and redo from the keys in a pane taken out of the main window, on a
// project made from nothing: a scene added with the scene list's plus
// button, the pane detached with its title bar's button (the window
// manager gives the new window the keyboard), then Ctrl+Z and Ctrl+Shift+Z
// typed through the X server. The scene leaves the scene list and comes
// back, as it does with the same keys in the main window.

#include "ProgramWindowTestSupport.h"

#include "CArea.h"
#include "CShowArchi.h"
#include "DisplayWindows.h"
#include "OwnDisplay.h"
#include "QDialogBorderless.h"
#include "QDockWidgetCustom.h"
#include "QImageButton.h"
#include "QSceneListTable.h"
#include "TrovaPro2StartUp.h"

#include <QAbstractItemModel>
#include <QToolBar>
#include <QToolButton>

namespace {

// The scenes of every zone of the open project.
int sceneCount()
{
    auto *show = dynamic_cast<CShowArchi *>(CShow::currentShow());
    int count = 0;
    for (int a = 0; show && a < show->getNumberOfAreas(); ++a)
        count += show->getArea(a)->getNumberOfScenes();
    return count;
}

// Where the widget's middle shows on the screen.
QPoint middleOnScreen(QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

// X keysyms of the keys typed.
constexpr quint32 KeyLowerZ = 0x7a;
constexpr quint32 KeyUpperZ = 0x5a; // with Shift held

} // namespace

class TestDetachedPaneKeys : public QObject, private ProgramWindow
{
    Q_OBJECT

public:
    bool onOwnDisplay = false;

private slots:
    void initTestCase()
    {
        if (!onOwnDisplay)
            QSKIP("Xvfb is not installed: the keys are typed on a display of the test's own");
        // The program's model, as main() installs it.
        TrovaPro2StartUp::installModel();
    }
    void cleanup()
    {
        if (window)
            drop();
    }

    void undoKeysInDetachedPane_data()
    {
        QTest::addColumn<int>("pane");
        QTest::newRow("My project") << int(QTrovaPro2MainWindow::ProjectDock);
        QTest::newRow("Properties") << int(QTrovaPro2MainWindow::PropertiesDock);
        QTest::newRow("Selected scene") << int(QTrovaPro2MainWindow::SelectedSceneDock);
    }
    void undoKeysInDetachedPane()
    {
        QFETCH(int, pane);
        testsupport::DisplayWindows x;
        QVERIFY(x.isConnected());
        build(new ProgramWindowHost, QSize(1600, 1000));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        TrovaPro2::instance()->handleArguments({QCoreApplication::applicationFilePath()});
        window->projectOpened();
        QTRY_VERIFY(x.active() == quint32(window->winId()));

        const int before = sceneCount();
        const int rowsBefore = scenes->table()->model()->rowCount();
        QVERIFY(x.click(middleOnScreen(scenes->plusButton())));
        QTRY_COMPARE(sceneCount(), before + 1);
        QTRY_COMPARE(scenes->table()->model()->rowCount(), rowsBefore + 1);
        const int steps = undoStack()->index();

        // The pane out of the window, by its title bar's button.
        QDockWidgetCustom *dock = window->dock(QTrovaPro2MainWindow::Dock(pane));
        QVERIFY(dock && dock->detachAction());
        QWidget *detach = nullptr;
        for (QToolBar *bar : dock->findChildren<QToolBar *>())
            if (QWidget *button = bar->widgetForAction(dock->detachAction()))
                detach = button;
        QVERIFY(detach && detach->isVisible());
        QVERIFY(x.click(middleOnScreen(detach)));
        QTRY_VERIFY(dock->detachedWindow() && dock->detachedWindow()->isVisible());
        QDialogBorderless *detached = dock->detachedWindow();
        QVERIFY(QTest::qWaitForWindowExposed(detached));
        // The window manager gives the new window the keyboard.
        QTRY_VERIFY(x.window(quint32(detached->winId())).viewable);
        QTRY_COMPARE(x.active(), quint32(detached->winId()));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(detached));

        QVERIFY(x.key(KeyLowerZ, true));
        QTRY_COMPARE(undoStack()->index(), steps - 1);
        QCOMPARE(sceneCount(), before);
        QTRY_COMPARE(scenes->table()->model()->rowCount(), rowsBefore);

        QVERIFY(x.key(KeyUpperZ, true));
        QTRY_COMPARE(undoStack()->index(), steps);
        QCOMPARE(sceneCount(), before + 1);
        QTRY_COMPARE(scenes->table()->model()->rowCount(), rowsBefore + 1);
    }
};

int main(int argc, char **argv)
{
    // The display comes before the application, which connects to it.
    testsupport::OwnDisplay display;
    const bool own = display.startForThisProcess(true, QSize(1700, 1100));
    return runProgramWindowTest<TestDetachedPaneKeys>(argc, argv,
                                                      [own](TestDetachedPaneKeys &test) { test.onOwnDisplay = own; });
}

#include "tst_detachedpanekeys.moc"
