/*
 * Checks a dock widget whose content can move into a window of its own and back. Detaching takes
 * the content out, hides the dock and shows a non-modal window; closing that window returns the
 * same content to the dock. The docks are placed in a real, exposed main window for this, because
 * the visibility checks depend on it. The shared host keeps the settings in which the window's
 * position is stored.
 */
#include <QToolButton>
#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QToolBar>
#include <QtTest>

#include "KitTestSupport.h"
#include "QDockWidgetCustom.h"

class tst_QDockWidgetCustom : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { QKvlWidgetHost::setInstance(nullptr); }
    void titleAndSuffix();
    void fixedDock();
    void detachAndAttach();
    void escapeKeepsDetachedWindowOpen();

private:
    KitTestHost m_host;
};

void tst_QDockWidgetCustom::initTestCase()
{
    kitTestStyle();
    QKvlWidgetHost::setInstance(&m_host);
}

void tst_QDockWidgetCustom::titleAndSuffix()
{
    QDockWidgetCustom dock(QStringLiteral("Properties"), true);
    QCOMPARE(dock.titleLabel()->text(), QStringLiteral("Properties"));
    // The suffix is joined with " - ", and the label and window title change together. An empty
    // suffix gives the bare title back without the separator.
    dock.setTitleSuffix(QStringLiteral("Fixture"));
    QCOMPARE(dock.titleLabel()->text(), QStringLiteral("Properties - Fixture"));
    QCOMPARE(dock.windowTitle(), QStringLiteral("Properties - Fixture"));
    dock.setTitleSuffix(QString());
    QCOMPARE(dock.windowTitle(), QStringLiteral("Properties"));
    QCOMPARE(dock.features(), QDockWidget::NoDockWidgetFeatures);
    QCOMPARE(dock.allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    QCOMPARE(dock.detachAction()->text(), QStringLiteral("Detach window"));
    // Retranslation sets the texts again.
    dock.titleLabel()->setText(QString());
    // The label was emptied just before, so the title found afterwards can only come from this
    // call.
    QVERIFY(ITranslatable::retranslateAll() >= 1);
    QCOMPARE(dock.titleLabel()->text(), QStringLiteral("Properties"));
}

void tst_QDockWidgetCustom::fixedDock()
{
    // With false as second argument the dock gets neither a title label nor a detach action. Code
    // using those accessors has to expect null.
    QDockWidgetCustom dock(QStringLiteral("Shortcuts"), false);
    QVERIFY(!dock.titleLabel());
    QVERIFY(!dock.detachAction());
    QCOMPARE(dock.titleBarWidget()->objectName(), QStringLiteral("DockTitleWidget"));
    // An empty widget still takes the title bar's place, which keeps Qt from drawing its own.
    QVERIFY(!dock.titleBarWidget()->layout());
}

void tst_QDockWidgetCustom::detachAndAttach()
{
    QMainWindow window;
    // The last argument puts the content into a scroll area. The dock belongs to the window and is
    // deleted with it.
    auto *dock = new QDockWidgetCustom(QStringLiteral("My project"), true, &window, true);
    auto *content = new QLabel(QStringLiteral("content"));
    dock->setWidget(content);
    QVERIFY(dock->scrollArea());
    QCOMPARE(dock->scrollArea()->widget(), content);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Remembered before detaching, so the later comparisons prove that this very widget moves out
    // and back and is not rebuilt.
    QWidget *wrapper = dock->content();
    dock->detachAction()->trigger();
    QDialogBorderless *detached = dock->detachedWindow();
    QVERIFY(detached);
    QCOMPARE(detached->objectName(), QStringLiteral("ControlPanelWindow"));
    QCOMPARE(detached->windowTitle(), QStringLiteral("My project"));
    QVERIFY(!detached->isModal());
    QVERIFY(detached->isGeometryRemembered());
    QVERIFY(detached->isVisible());
    QVERIFY(!dock->isVisible());
    QVERIFY(wrapper->window() == detached);
    QVERIFY(detached->maximizeButton()->isVisible());
    // A second detach does nothing.
    dock->onDetachPressed();
    QCOMPARE(dock->detachedWindow(), detached);
    // After close() the dock forgets the window at once, but the object itself is deleted later
    // from the event loop. The guarded pointer turns null at that moment, and QTRY_VERIFY keeps
    // processing events until it does.
    QPointer<QDialogBorderless> watch = detached;
    detached->close();
    QVERIFY(!dock->detachedWindow());
    QVERIFY(dock->isVisible());
    QCOMPARE(dock->widget(), wrapper);
    QCOMPARE(dock->scrollArea()->widget(), content);
    QTRY_VERIFY(!watch);
    // The key comes from the title in lower case without spaces: "My project" becomes "myproject",
    // followed by "Pos".
    QVERIFY(m_host.settings()->contains(QStringLiteral("window/myprojectPos")));
}

void tst_QDockWidgetCustom::escapeKeepsDetachedWindowOpen()
{
    QMainWindow window;
    auto *dock = new QDockWidgetCustom(QStringLiteral("Devices"), true, &window);
    dock->setWidget(new QLabel(QStringLiteral("x")));
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    dock->onDetachPressed();
    QDialogBorderless *detached = dock->detachedWindow();
    QVERIFY(QTest::qWaitForWindowExposed(detached));
    // This does more than silence the line: the test fails if the message never comes, so it also
    // proves that the key press reached the window.
    QTest::ignoreMessage(QtDebugMsg, "Escape pressed");
    QTest::keyClick(detached, Qt::Key_Escape);
    QVERIFY(detached->isVisible());
    QCOMPARE(dock->detachedWindow(), detached);
    dock->onAttachPressed();
}

QTEST_MAIN(tst_QDockWidgetCustom)
#include "tst_QDockWidgetCustom.moc"
