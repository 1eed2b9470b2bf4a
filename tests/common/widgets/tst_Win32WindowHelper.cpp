/*
 * Checks how a helper for frameless windows sorts a screen position into resize edge, caption or
 * client area, and how it keeps its table of registered windows. The sorting is tested twice: as a
 * pure function on plain numbers, and through a real window whose child widgets decide what counts
 * as caption. The registry tests look helpers up by native window handle and count entries
 * relative to the start. A window has to be shown before its registration is checked.
 */
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "KitTestSupport.h"
#include "Win32WindowHelper.h"

using Hit = Win32WindowHelper;

class tst_Win32WindowHelper : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kitTestStyle(); }
    void hitTestTable_data();
    void hitTestTable();
    void hitTestOnWindow_data();
    void hitTestOnWindow();
    void registration();
    void framedWindowIsNotFiltered();
};

void tst_Win32WindowHelper::hitTestTable_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("resizableH");
    QTest::addColumn<bool>("resizableV");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<int>("caption");
    QTest::addColumn<int>("child");
    QTest::addColumn<int>("expected");
    const QRect r(100, 100, 400, 300); // right edge 500, bottom 400
    // Held as plain ints to fit the int column. The test casts them back to CaptionChild.
    const int none = Hit::NoChild, label = Hit::CaptionWidget, control = Hit::ClientWidget;
    // The point is 2 pixels below the top, so it also lies in the 30 pixel caption and over a
    // label. The resize band has to win, or the window could not be resized from its top edge.
    QTest::newRow("top band") << r << QPoint(300, 102) << true << true << false << 30 << label << int(Hit::HitTop);
    QTest::newRow("left band") << r << QPoint(101, 200) << true << true << false << 30 << none << int(Hit::HitLeft);
    QTest::newRow("right band") << r << QPoint(498, 200) << true << true << false << 30 << none << int(Hit::HitRight);
    QTest::newRow("bottom band") << r << QPoint(300, 399) << true << true << false << 30 << none
                                 << int(Hit::HitBottom);
    QTest::newRow("top left") << r << QPoint(101, 101) << true << true << false << 30 << none << int(Hit::HitTopLeft);
    // The rectangle covers x 100 to 499, so 499 is the last column inside it.
    QTest::newRow("top right") << r << QPoint(499, 101) << true << true << false << 30 << none
                               << int(Hit::HitTopRight);
    QTest::newRow("bottom left") << r << QPoint(101, 399) << true << true << false << 30 << none
                                 << int(Hit::HitBottomLeft);
    QTest::newRow("bottom right") << r << QPoint(499, 399) << true << true << false << 30 << none
                                  << int(Hit::HitBottomRight);
    // A window that cannot be resized has no bands, so its edge is ordinary content.
    QTest::newRow("fixed size edge") << r << QPoint(101, 200) << false << false << false << 30 << none
                                     << int(Hit::HitClient);
    QTest::newRow("only vertical: left edge") << r << QPoint(101, 200) << false << true << false << 30 << none
                                              << int(Hit::HitClient);
    // A corner resizes both ways at once, so with only one direction allowed it is client area. It
    // falls back neither to the top band nor to the caption.
    QTest::newRow("only vertical: corner") << r << QPoint(101, 101) << false << true << false << 30 << none
                                           << int(Hit::HitClient);
    QTest::newRow("only vertical: top") << r << QPoint(300, 101) << false << true << false << 30 << none
                                        << int(Hit::HitTop);
    // 120 - 100 is 20, inside the 30 pixel caption and clear of the top band.
    QTest::newRow("caption over label") << r << QPoint(300, 120) << true << true << false << 30 << label
                                        << int(Hit::HitCaption);
    QTest::newRow("caption without child") << r << QPoint(300, 120) << true << true << false << 30 << none
                                           << int(Hit::HitCaption);
    // The same point over a control belongs to the control, which otherwise would never receive
    // its clicks.
    QTest::newRow("caption over control") << r << QPoint(300, 120) << true << true << false << 30 << control
                                          << int(Hit::HitClient);
    // 140 - 100 is 40, past the 30 pixel caption.
    QTest::newRow("below caption") << r << QPoint(300, 140) << true << true << false << 30 << none
                                   << int(Hit::HitClient);
    // A height of 0 switches the caption off altogether.
    QTest::newRow("caption height 0") << r << QPoint(300, 120) << true << true << false << 0 << none
                                      << int(Hit::HitClient);
    // Full screen turns off both the bands and the caption, even with resizing allowed.
    QTest::newRow("full screen edge") << r << QPoint(101, 101) << true << true << true << 30 << none
                                      << int(Hit::HitClient);
    QTest::newRow("full screen caption") << r << QPoint(300, 120) << true << true << true << 30 << none
                                         << int(Hit::HitClient);
    // At x 105 the point is 5 pixels from either side of a 10 pixel wide window. Neither side is
    // chosen, and y 20 makes it caption.
    const QRect narrow(100, 100, 10, 300);
    QTest::newRow("narrow window hits both sides") << narrow << QPoint(105, 120) << true << true << false << 30
                                                   << none << int(Hit::HitCaption);
}

void tst_Win32WindowHelper::hitTestTable()
{
    QFETCH(QRect, rect);
    QFETCH(QPoint, point);
    QFETCH(bool, resizableH);
    QFETCH(bool, resizableV);
    QFETCH(bool, fullScreen);
    QFETCH(int, caption);
    QFETCH(int, child);
    QFETCH(int, expected);
    // The distance from the window's top, taken at a scale of 1. It is passed separately from the
    // point and is what the caption height is compared with.
    const int logicalY = point.y() - rect.top();
    QCOMPARE(Win32WindowHelper::hitTestAt(rect, point, resizableH, resizableV, fullScreen, caption, logicalY,
                                          Win32WindowHelper::CaptionChild(child)),
             expected);
}

void tst_Win32WindowHelper::hitTestOnWindow_data()
{
    QTest::addColumn<QPoint>("local");
    QTest::addColumn<int>("expected");
    // The label covers x 40 to 99 and y 5 to 24 of the strip. It is not registered as a client
    // widget, so the window can be dragged by its title.
    QTest::newRow("title label") << QPoint(60, 15) << int(Hit::HitCaption);
    QTest::newRow("empty strip") << QPoint(150, 15) << int(Hit::HitCaption);
    QTest::newRow("button") << QPoint(255, 15) << int(Hit::HitClient);
    // The inner label starts at 250 + 10 = 260 and 2 + 5 = 7, so this point hits the label and not
    // the button itself.
    QTest::newRow("inside button") << QPoint(262, 15) << int(Hit::HitClient);
    QTest::newRow("content") << QPoint(150, 100) << int(Hit::HitClient);
    QTest::newRow("left edge") << QPoint(2, 100) << int(Hit::HitLeft);
    QTest::newRow("bottom right") << QPoint(298, 198) << int(Hit::HitBottomRight);
}

void tst_Win32WindowHelper::hitTestOnWindow()
{
    QFETCH(QPoint, local);
    QFETCH(int, expected);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setGeometry(50, 60, 300, 200);
    auto *helper = new Win32WindowHelper(&window, 30);
    auto *strip = new QWidget(&window);
    strip->setGeometry(0, 0, 300, 30);
    auto *label = new QLabel(QStringLiteral("Title"), strip);
    label->setGeometry(40, 5, 60, 20);
    auto *button = new QPushButton(strip);
    button->setGeometry(250, 2, 26, 26);
    auto *inner = new QLabel(QStringLiteral("x"), button);
    inner->setGeometry(10, 5, 10, 10);
    // Takes the button and whatever lies inside it out of the caption. The inner label counts as
    // client only because its parent is registered here.
    helper->addClientWidget(button);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // hitTest() expects screen coordinates. Mapping through the window stays right even if it was
    // not placed at the requested position.
    const QPoint global = window.mapToGlobal(local);
    QCOMPARE(helper->hitTest(global.x(), global.y()), expected);
}

void tst_Win32WindowHelper::registration()
{
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    // Counts are compared with this value, so entries from elsewhere do not disturb the test.
    const int before = Win32WindowHelper::registeredCount();
    {
        auto *helper = new Win32WindowHelper(&window, 30);
        window.resize(100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Nothing was registered by hand up to here: the helper entered itself for the frameless
        // window.
        QCOMPARE(Win32WindowHelper::registeredHelper(window.winId()), helper);
        QCOMPARE(Win32WindowHelper::registeredCount(), before + 1);
        // The same handle again changes nothing.
        Win32WindowHelper::registerWindow(&window, helper);
        QCOMPARE(Win32WindowHelper::registeredCount(), before + 1);
        // Unregistering by window.
        Win32WindowHelper::registerWindow(&window, nullptr);
        // A null helper removes the entry, while the helper object lives on and can be registered
        // again.
        QVERIFY(!Win32WindowHelper::registeredHelper(window.winId()));
        Win32WindowHelper::registerWindow(&window, helper);
        QCOMPARE(Win32WindowHelper::registeredHelper(window.winId()), helper);
        // Deleted while registered on purpose: its destructor has to take the entry out, or the
        // lookup below would return a dangling pointer.
        delete helper;
    }
    // A destroyed object is never reached again.
    QVERIFY(!Win32WindowHelper::registeredHelper(window.winId()));
    QCOMPARE(Win32WindowHelper::registeredCount(), before);
}

// Without the frameless flag the system draws the frame and handles its edges, so a helper on such
// a window must not register itself.
void tst_Win32WindowHelper::framedWindowIsNotFiltered()
{
    QWidget window;
    window.resize(80, 80);
    auto *helper = new Win32WindowHelper(&window, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!Win32WindowHelper::registeredHelper(window.winId()));
    Q_UNUSED(helper)
}

QTEST_MAIN(tst_Win32WindowHelper)
#include "tst_Win32WindowHelper.moc"
