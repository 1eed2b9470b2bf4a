/*
 * Drives a borderless frame window through simulated keys, direct slot calls and title changes,
 * then reads back its title bar, window state and hit-test results. A test typically builds a
 * frame, hands it a main widget with setMainWidget() and acts on that inner widget, because the
 * frame is expected to mirror the widget's title, modified flag and close decision. Tests that
 * depend on window state or screen position show the frame and wait for exposure first. The frames
 * are local to each test; the application display name is global, so the test that changes it puts
 * it back.
 */
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "KitTestSupport.h"
#include "QElideLabel.h"
#include "QMainWindowBorderless.h"
#include "QMainWindowBorderlessTitleBar.h"
#include "QWidgetAppIcon.h"
#include "Win32WindowHelper.h"

namespace {
// Stands in for a main window with unsaved work: whether it agrees to close is switched at run
// time through refuse, so one instance can play both answers.
class RefusingMainWindow : public QMainWindow
{
public:
    bool refuse = false;

protected:
    // QWidget::close() hides the widget only if the close event is still accepted on return, so
    // ignoring it here is what vetoes the close.
    void closeEvent(QCloseEvent *event) override
    {
        if (refuse)
            event->ignore();
        else
            event->accept();
    }
};
} // namespace

class tst_QMainWindowBorderless : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this slot once before the first test, so the style call comes before any frame
    // is built.
    void initTestCase() { kitTestStyle(); }
    void construction();
    void fullScreenHidesBars();
    void escapeOutsideFullScreenReachesMainWidget();
    void maximizeButtonFollowsState();
    void projectNameFollowsTitle();
    void modifiedMarkShowsAsStar_data();
    void modifiedMarkShowsAsStar();
    void applicationNameFollowsDisplayName();
    void closeRefusedKeepsRunning();
    void captionParts();
};

void tst_QMainWindowBorderless::construction()
{
    // A height of 0 selects the default of 40, while a positive height such as the 30 below is
    // used as given. The window helper must report the same caption height as the bar, or hit
    // tests and the drawn strip would disagree.
    QMainWindowBorderless frame(QStringLiteral("name"), 0);
    QCOMPARE(frame.titleBarHeight(), 40);
    QCOMPARE(frame.titleBar()->height(), 40);
    QVERIFY(frame.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(frame.frameHelper()->captionHeight(), 40);
    QMainWindowBorderless custom(QString(), 30);
    QCOMPARE(custom.titleBarHeight(), 30);
    // The button's state is kept in a dynamic property: true means it offers to maximize, which is
    // right for a window that starts out normal.
    QCOMPARE(custom.titleBar()->maximizeButton()->property("isMaximizeIcon").toBool(), true);
    QCOMPARE(custom.titleBar()->minimizeButton()->toolTip(), QStringLiteral("Minimize"));
    QCOMPARE(custom.titleBar()->applicationNameLabel()->objectName(), QStringLiteral("TitleBarApplicationName"));
    QCOMPARE(custom.titleBar()->projectNameLabel()->objectName(), QStringLiteral("TitleBarProjectName"));
    QVERIFY(custom.menuBar());
    custom.setAppIconVisible(false);
    // isHidden() is used because this frame is never shown: isVisible() would be false for the
    // icon with or without the call above.
    QVERIFY(custom.titleBar()->appIcon()->isHidden());
}

// Full screen must hide the title bar and the main window's own tool, status and menu bars, but
// not a tool bar that sits deeper inside the central widget. Leaving full screen has to bring the
// hidden bars back.
void tst_QMainWindowBorderless::fullScreenHidesBars()
{
    QMainWindowBorderless frame(QString(), 30);
    auto *main = new QMainWindow;
    main->setMenuBar(new QMenuBar);
    auto *tools = main->addToolBar(QStringLiteral("tools"));
    main->setStatusBar(new QStatusBar);
    // The holder makes this tool bar a grandchild of the main window, so a search for tool bars
    // that went through all descendants would wrongly hide it.
    auto *nestedHolder = new QWidget(main);
    auto *nested = new QToolBar(nestedHolder);
    main->setCentralWidget(nestedHolder);
    frame.setMainWidget(main);
    frame.resize(600, 400);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QVERIFY(nested->isVisible());
    // The key goes to the inner main window, not to the frame, so the frame has to pick up keys
    // meant for its main widget.
    QTest::keyClick(main, Qt::Key_F11);
    // Window state changes may arrive later from the window system, hence the retrying check; the
    // bars are checked only once the state is reached.
    QTRY_VERIFY(frame.windowState() & Qt::WindowFullScreen);
    QVERIFY(!frame.titleBar()->isVisible());
    QVERIFY(!tools->isVisible());
    QVERIFY(!main->statusBar()->isVisible());
    QVERIFY(!main->menuBar()->isVisible());
    QVERIFY(nested->isVisible());
    QTest::keyClick(main, Qt::Key_Escape);
    QTRY_VERIFY(!(frame.windowState() & Qt::WindowFullScreen));
    QVERIFY(frame.titleBar()->isVisible());
    QVERIFY(tools->isVisible());
    QVERIFY(main->statusBar()->isVisible());
}

// Escape is the key that leaves full screen, so pressing it in a normal window must neither change
// the full-screen state nor close or hide the frame.
void tst_QMainWindowBorderless::escapeOutsideFullScreenReachesMainWidget()
{
    QMainWindowBorderless frame(QString(), 30);
    auto *main = new QWidget;
    main->setFocusPolicy(Qt::StrongFocus);
    frame.setMainWidget(main);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QSignalSpy spy(&frame, &QWidget::windowTitleChanged);
    QTest::keyClick(main, Qt::Key_Escape);
    QVERIFY(!(frame.windowState() & Qt::WindowFullScreen));
    QVERIFY(frame.isVisible());
}

void tst_QMainWindowBorderless::maximizeButtonFollowsState()
{
    QMainWindowBorderless frame(QString(), 30);
    frame.setMainWidget(new QWidget);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QToolButton *max = frame.titleBar()->maximizeButton();
    // The slot is called directly, which leaves the mouse and the button's geometry out of the
    // test.
    frame.onMaximizeButtonClicked();
    QTRY_VERIFY(frame.windowState() & Qt::WindowMaximized);
    QCOMPARE(max->property("isMaximizeIcon").toBool(), false);
    QCOMPARE(max->toolTip(), QStringLiteral("Show Normal"));
    // This bypasses the button, so icon and tooltip must follow the window's state and not merely
    // toggle on clicks.
    frame.showNormal();
    QTRY_COMPARE(max->property("isMaximizeIcon").toBool(), true);
    QCOMPARE(max->toolTip(), QStringLiteral("Maximize"));
}

void tst_QMainWindowBorderless::projectNameFollowsTitle()
{
    QMainWindowBorderless frame(QString(), 30);
    auto *main = new QWidget;
    frame.setMainWidget(main);
    // The title is set after the widget was handed over, so the frame has to follow later changes.
    // The separator " - " belongs to the label and stays even when the title is empty.
    main->setWindowTitle(QStringLiteral("Show.arc2"));
    QCOMPARE(frame.titleBar()->projectNameLabel()->text(), QStringLiteral(" - Show.arc2"));
    main->setWindowTitle(QString());
    QCOMPARE(frame.titleBar()->projectNameLabel()->text(), QStringLiteral(" - "));
}

void tst_QMainWindowBorderless::modifiedMarkShowsAsStar_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("clean");
    QTest::addColumn<QString>("modified");
    QTest::newRow("file name") << QStringLiteral("Show.arc2[*] - TrovaPro2") << QStringLiteral(" - Show.arc2 - TrovaPro2")
                               << QStringLiteral(" - Show.arc2* - TrovaPro2");
    // Without a placeholder there is nowhere to put the star, so both states show the same text.
    QTest::newRow("no mark") << QStringLiteral("Show.vsca2") << QStringLiteral(" - Show.vsca2")
                             << QStringLiteral(" - Show.vsca2");
    // Qt reads a doubled "[*][*]" as a literal "[*]". Here the first pair becomes the text "[*]"
    // after A, and the single one after B is the real mark: nothing when clean, "*" when modified.
    QTest::newRow("literal placeholder") << QStringLiteral("A[*][*]B[*]") << QStringLiteral(" - A[*]B")
                                         << QStringLiteral(" - A[*]B*");
}

void tst_QMainWindowBorderless::modifiedMarkShowsAsStar()
{
    QFETCH(QString, title);
    QFETCH(QString, clean);
    QFETCH(QString, modified);
    QMainWindowBorderless frame(QString(), 30);
    auto *main = new QWidget;
    // Title first, then setMainWidget(): this order checks that the frame reads an existing title
    // and does not just wait for a change.
    main->setWindowTitle(title);
    frame.setMainWidget(main);
    // Shown as soon as the window is taken in.
    QCOMPARE(frame.titleBar()->projectNameLabel()->text(), clean);
    // Setting the modified flag leaves windowTitle() as it is, so the label must react to the flag
    // itself and not only to title changes.
    main->setWindowModified(true);
    QCOMPARE(frame.titleBar()->projectNameLabel()->text(), modified);
    main->setWindowModified(false);
    QCOMPARE(frame.titleBar()->projectNameLabel()->text(), clean);
}

void tst_QMainWindowBorderless::applicationNameFollowsDisplayName()
{
    // A frame built before the application takes its final name shows the
    // final name.
    const QString saved = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Start-up name"));
    QMainWindowBorderless frame(QString(), 30);
    QLabel *label = frame.titleBar()->applicationNameLabel();
    QCOMPARE(label->text(), QStringLiteral("Start-up name"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Final name"));
    QCOMPARE(label->text(), QStringLiteral("Final name"));
    // The display name belongs to the whole application, so it is restored for later tests. The
    // label must follow this change too, which is why it is compared with the getter.
    QGuiApplication::setApplicationDisplayName(saved);
    QCOMPARE(label->text(), QGuiApplication::applicationDisplayName());
}

// The main widget decides whether the frame may close. A refusal leaves the frame visible and able
// to try again; an accepted close hides it.
void tst_QMainWindowBorderless::closeRefusedKeepsRunning()
{
    QMainWindowBorderless frame(QString(), 30);
    auto *main = new RefusingMainWindow;
    main->refuse = true;
    frame.setMainWidget(main);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QSignalSpy quitSpy(qApp, &QCoreApplication::aboutToQuit);
    frame.onCloseButtonClicked();
    QVERIFY(frame.isVisible());
    // The same frame and main window are used again, so a refused attempt must leave nothing
    // behind that blocks the next one.
    main->refuse = false;
    frame.onCloseButtonClicked();
    QVERIFY(!frame.isVisible());
}

void tst_QMainWindowBorderless::captionParts()
{
    QMainWindowBorderless frame(QString(), 30);
    frame.setMainWidget(new QWidget);
    frame.resize(500, 300);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    Win32WindowHelper *helper = frame.frameHelper();
    // Client widgets receive the mouse themselves, while the rest of the strip acts as caption.
    // The icon counts as caption although it is a widget.
    QVERIFY(helper->isClientWidget(frame.titleBar()->menuBar()));
    QVERIFY(helper->isClientWidget(frame.titleBar()->closeButton()));
    QVERIFY(!helper->isClientWidget(frame.titleBar()->appIcon()));
    // hitTest() takes global coordinates, so a point inside the button is mapped first. The int
    // casts give QCOMPARE the same type on both sides.
    const QPoint close = frame.titleBar()->closeButton()->mapToGlobal(QPoint(5, 10));
    QCOMPARE(helper->hitTest(close.x(), close.y()), int(Win32WindowHelper::HitClient));
    const QPoint icon = frame.titleBar()->appIcon()->mapToGlobal(QPoint(16, 16));
    QCOMPARE(helper->hitTest(icon.x(), icon.y()), int(Win32WindowHelper::HitCaption));
    // The window buttons are squares of the strip's height.
    QCOMPARE(frame.titleBar()->closeButton()->size(), QSize(30, 30));
}

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is defined in this .cpp.
QTEST_MAIN(tst_QMainWindowBorderless)
#include "tst_QMainWindowBorderless.moc"
