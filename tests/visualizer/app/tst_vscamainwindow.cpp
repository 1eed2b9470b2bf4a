/*
 * Drives the main window through its actions, public calls and simulated input, and checks what
 * the user would see: which views and docks show, what the actions and the status line say, and
 * how closing and waiting behave. Settings are reset before each test, so a toggle in one test
 * does not reach the next. Tests that need a window build their own on the stack, and whatever its
 * constructor reads, such as the view factory, has to be set before that.
 */
#include "VscaAppTestSupport.h"

#include "CDockWidget.h"
#include "CSaveChangesDialog.h"
#include "VscaWidgets.h"
#include "NextModal.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>

using namespace VscaAppTest;

class tst_VscaMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetSettings(); }

    void startsInLiveViewWithOneView()
    {
        TestMainWindow window;
        window.show();
        QVERIFY(!window.isBuildView());
        // All four views exist from the start; live view hides the last three instead of leaving
        // them out.
        QCOMPARE(window.views().size(), 4);
        QVERIFY(window.views()[0]->isVisible());
        for (int i = 1; i < 4; ++i)
            QVERIFY(!window.views()[i]->isVisible());
        for (CDockWidget *dock : window.docks())
            QVERIFY(!dock->isVisible());
        QVERIFY(!window.saveAction()->isEnabled());
    }

    // The action names the mode a click leads to, so an even number of toggles (live view) reads
    // "Build view" and an odd number reads "Live view".
    void viewModeActionNamesTheOtherModeByOneRule_data()
    {
        QTest::addColumn<int>("toggles");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("build");
        QTest::newRow("start") << 0 << QStringLiteral("Build view") << false;
        QTest::newRow("one switch") << 1 << QStringLiteral("Live view") << true;
        QTest::newRow("two switches") << 2 << QStringLiteral("Build view") << false;
        QTest::newRow("three switches") << 3 << QStringLiteral("Live view") << true;
    }
    void viewModeActionNamesTheOtherModeByOneRule()
    {
        QFETCH(int, toggles);
        QFETCH(QString, text);
        QFETCH(bool, build);
        TestMainWindow window;
        window.show();
        for (int i = 0; i < toggles; ++i)
            window.viewModeAction()->trigger();
        QCOMPARE(window.isBuildView(), build);
        QCOMPARE(window.viewModeAction()->text(), text);
        const QImage afterSwitch = window.viewModeAction()->icon().pixmap(16, 16).toImage();
        // Retranslating must pick text, tool tip and icon from the current mode. After one switch
        // a reset to the starting text would say "Build view" while the window is already in it.
        window.retranslate();
        QCOMPARE(window.viewModeAction()->text(), text);
        QCOMPARE(window.viewModeAction()->toolTip(), text);
        QCOMPARE(window.viewModeAction()->icon().pixmap(16, 16).toImage(), afterSwitch);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(window.views()[i]->isVisible(), build || i == 0);
            QCOMPARE(window.views()[i]->property("viewMode").toInt(), build ? 1 : 0);
        }
        for (CDockWidget *dock : window.docks())
            QCOMPARE(dock->isVisible(), build);
    }

    void doubleClickedViewAloneInBuildViewOnly()
    {
        TestMainWindow window;
        window.show();
        // In live view the call must change nothing, so the first view stays visible.
        window.toggleViewOnly(window.views()[2]);
        QVERIFY(window.views()[0]->isVisible());
        window.viewModeAction()->trigger();
        window.toggleViewOnly(window.views()[2]);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(window.views()[i]->isVisible(), i == 2);
        // The same view a second time undoes the first call and brings all four back.
        window.toggleViewOnly(window.views()[2]);
        for (int i = 0; i < 4; ++i)
            QVERIFY(window.views()[i]->isVisible());
        // Leaves build view while the third view stands alone: live view must still show the first
        // view and not the one singled out.
        window.toggleViewOnly(window.views()[2]);
        window.viewModeAction()->trigger();
        for (int i = 0; i < 4; ++i)
            QCOMPARE(window.views()[i]->isVisible(), i == 0);
    }

    void alwaysOnTopFollowsTheSetting()
    {
        TestMainWindow window;
        window.alwaysOnTopAction()->trigger();
        QVERIFY(CAppSettings::instance()->alwaysOnTop());
        // The tool tip tells what the next click will do, not the present state.
        QCOMPARE(window.alwaysOnTopAction()->toolTip(), QStringLiteral("Remove this dialog always on top"));
        QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
        window.alwaysOnTopAction()->trigger();
        QCOMPARE(window.alwaysOnTopAction()->toolTip(), QStringLiteral("Keep this dialog always on top"));
        QVERIFY(!(window.windowFlags() & Qt::WindowStaysOnTopHint));
    }

    void standAloneWithoutController()
    {
        TestMainWindow window;
        window.updateControllerStatus();
        QCOMPARE(window.controllerCaption()->text(), QStringLiteral("Stand Alone"));
        QVERIFY(window.controllerValue()->text().isEmpty());
    }

    // The main 3D view initialises the engine while the window makes its
    // views, before the status line exists: the line still shows the
    // renderer it was told, and a frame rate with a render size fits.
    void statusLineShowsRendererAndFrameRate()
    {
        // The factory runs inside the window's constructor, so it must be set before the window is
        // made. For index 0 it calls back into the half-built window, as an engine starting up
        // there would.
        Vsca2_MainWindow::setViewFactory([](int index, Vsca2_MainWindow *window) -> QWidget * {
            if (index == 0)
                window->updateRendererLabel(QStringLiteral("Test renderer"), QStringLiteral("3.3 Test"));
            return new QWidget;
        });
        TestMainWindow window;
        // The factory is static and would otherwise serve the windows of later tests too.
        Vsca2_MainWindow::setViewFactory(nullptr);
        window.show();
        QStringList texts;
        for (QLabel *label : window.statusBar()->findChildren<QLabel *>(QStringLiteral("value")))
            texts << label->text();
        QVERIFY2(texts.contains(QStringLiteral("Test renderer")), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY2(texts.contains(QStringLiteral("3.3 Test")), qPrintable(texts.join(QLatin1Char('|'))));

        window.updateStatusFps(25);
        QLabel *fps = nullptr;
        for (QLabel *label : window.statusBar()->findChildren<QLabel *>(QStringLiteral("value"))) {
            // The label is found by its text, "25 (" being the rate followed by the render size.
            // The actual size depends on the window, so the width is then measured with a full
            // 1920x1080 text.
            if (label->text().startsWith(QStringLiteral("25 (")))
                fps = label;
        }
        QVERIFY(fps);
        QVERIFY(fps->fontMetrics().horizontalAdvance(QStringLiteral("25 (1920x1080)")) <= fps->width());
        // A negative rate means there is none to show and clears the label.
        window.updateStatusFps(-1);
        QVERIFY(fps->text().isEmpty());
    }

    void closingWithCancelKeepsTheWindow()
    {
        TestMainWindow window;
        window.show();
        CViscora2App::instance()->setModified(true);
        // The answer is arranged before close(), because close() does not return until the
        // question has been answered.
        testsupport::NextModal::click(QStringLiteral("Cancel"));
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QVERIFY(window.isWindowModified());
        // "No" closes the window although the changes are still unsaved.
        testsupport::NextModal::click(QStringLiteral("No"));
        QVERIFY(window.close());
    }

    void busyOffersCancelAndLetsNothingElseThrough()
    {
        TestMainWindow window;
        window.resize(900, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget *viewButton = nullptr;
        // The real button is needed, since trigger() on the action would bypass the input handling
        // under test. widgetForAction() gives null for a bar that does not hold the action.
        for (QToolBar *bar : window.findChildren<QToolBar *>()) {
            if (QWidget *w = bar->widgetForAction(window.viewModeAction()))
                viewButton = w;
        }
        QVERIFY(viewButton);
        int switched = 0;
        connect(window.viewModeAction(), &QAction::triggered, this, [&switched]() { ++switched; });
        IVscaHost *host = CViscora2App::instance();
        window.beginBusy(QStringLiteral("Loading project ..."));
        // A wait the user may end: Cancel under the spinner, nothing else.
        QVERIFY(!host->processEventsOfferingCancel());
        QPushButton *cancel = window.busyCancelButton();
        QVERIFY(cancel->isVisible());
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        // The corner is mapped to window coordinates, so that a button pushed out past the right
        // or bottom edge is noticed.
        QVERIFY(window.rect().contains(cancel->mapTo(&window, cancel->rect().bottomRight())));
        const QString path = qEnvironmentVariable("VSCA_SCREENSHOT");
        if (!path.isEmpty())
            window.grab().save(path);
        // A click and Ctrl+O are sent during the wait. Neither may get through: the counter stays
        // 0 even after events have been processed again.
        QTest::mouseClick(viewButton, Qt::LeftButton);
        QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(!host->processEventsOfferingCancel());
        QCOMPARE(switched, 0);
        QTest::mouseClick(cancel, Qt::LeftButton);
        // The click on Cancel is reported once. The next call answers false again, so one click
        // does not end a later wait as well.
        QVERIFY(host->processEventsOfferingCancel());
        QVERIFY(!host->processEventsOfferingCancel());
        window.endBusy();
        QVERIFY(!cancel->isVisible());
        // Once the work is over, input goes where it went.
        QTest::mouseClick(viewButton, Qt::LeftButton);
        QCOMPARE(switched, 1);
    }

    void saveQuestionLooksRight()
    {
        TestMainWindow window;
        window.resize(900, 600);
        window.show();
        CSaveChangesDialog dialog(&window);
        dialog.show();
        QVERIFY(dialog.cancelButton()->isDefault());
        QCOMPARE(dialog.size(), QSize(500, 130));
        // Before any button is pressed the answer is already Cancel, so a dialog that goes away
        // without a choice does not count as a yes or no.
        QCOMPARE(dialog.answer(), QMessageBox::Cancel);
        dialog.noButton()->click();
        QCOMPARE(dialog.answer(), QMessageBox::No);
    }

    void iconButtonSizes_data()
    {
        QTest::addColumn<int>("iconSize");
        QTest::addColumn<int>("side");
        // The icon is drawn 4 pixels smaller than asked for: 16 gives 12 and 24 gives 20. A size
        // of 0 gives the same 12 as 16 does.
        QTest::newRow("16") << 16 << 12;
        QTest::newRow("0") << 0 << 12;
        QTest::newRow("24") << 24 << 20;
    }
    void iconButtonSizes()
    {
        QFETCH(int, iconSize);
        QFETCH(int, side);
        // The button is made without a parent, so the test owns and deletes it.
        std::unique_ptr<QPushButton> button(createIconButton(59848, iconSize, QSize(24, 24), nullptr, true));
        QCOMPARE(button->iconSize(), QSize(side, side));
        QCOMPARE(button->objectName(), QStringLiteral("iconicChk"));
        QVERIFY(!button->icon().isNull());
    }

    void sameGlyphSameIcon()
    {
        Vsca2_Style *style = Vsca2_Style::instance();
        // Compares pointers: the style hands out the same icon object for the same code instead of
        // making a new one per call.
        QCOMPARE(style->icon(59830), style->icon(59830));
        QVERIFY(!style->icon(59830)->pixmap(32, 32).isNull());
        // A code without a glyph gives a pointer to a null icon, not a null pointer, so callers
        // can dereference the result.
        QVERIFY(style->icon(1)->isNull());
    }

    void screenshot()
    {
        TestMainWindow window;
        window.resize(1100, 700);
        window.show();
        window.viewModeAction()->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The picture is written on request, when the variable names a file; otherwise the test
        // checks that the window can be exposed in build view.
        const QString path = qEnvironmentVariable("VSCA_SCREENSHOT");
        if (!path.isEmpty())
            window.grab().save(path);
    }
};

VSCA_APP_TEST_MAIN(tst_VscaMainWindow)
#include "tst_vscamainwindow.moc"
