/*
 * Covers a combo box with its own handling of wheel, undo keys and popup, together with the action
 * and menu classes that bring their own icons. The combo tests send real-looking input to a shown
 * window and check both that the combo reacts as wanted and that input it should hold back has no
 * effect elsewhere. The popup tests compare the list's width and screen position with the combo.
 */
#include <QAbstractItemView>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "KitTestSupport.h"
#include "QKvlAction.h"
#include "QKvlComboBox.h"
#include "QKvlMenu.h"

class tst_QKvlComboBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kitTestStyle(); }
    void wheelOnClosedComboIsSwallowed();
    void undoRedoKeysAreStopped();
    void popupIsWideEnough();
    void popupOpensBesideItsControl_data();
    void popupOpensBesideItsControl();
    void actionsAndMenusReserveIcons();
};

void tst_QKvlComboBox::wheelOnClosedComboIsSwallowed()
{
    QScrollArea area;
    auto *inner = new QWidget;
    // Content of 2000 pixels in an area of 200 gives the scroll bar room to move, so a wheel event
    // that got past the combo would be noticed.
    inner->setMinimumHeight(2000);
    auto *combo = new QKvlComboBox(inner);
    combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // The middle entry is chosen so that a step in either direction would change the index.
    combo->setCurrentIndex(1);
    area.setWidget(inner);
    area.resize(200, 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QSignalSpy changed(combo, QOverload<int>::of(&QComboBox::currentIndexChanged));
    const int scrollBefore = area.verticalScrollBar()->value();
    QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Qt passes a wheel event that a widget ignores on to its parent. An unchanged scroll bar
    // shows that the combo accepted it, although its own index did not move.
    QApplication::sendEvent(combo, &wheel);
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(area.verticalScrollBar()->value(), scrollBefore);
}

void tst_QKvlComboBox::undoRedoKeysAreStopped()
{
    QKvlComboBox combo;
    combo.setEditable(true);
    combo.addItem(QStringLiteral("first"));
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    combo.setFocus();
    QTest::keyClicks(combo.lineEdit(), QStringLiteral("xy"));
    const QString typed = combo.currentText();
    // The keys go to the combo itself, not to its line edit, once as the platform's undo sequence
    // and once as plain Ctrl+Z. The typed text must survive both.
    QTest::keySequence(&combo, QKeySequence::Undo);
    QCOMPARE(combo.currentText(), typed);
    QTest::keyClick(&combo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(combo.currentText(), typed);
}

void tst_QKvlComboBox::popupIsWideEnough()
{
    QKvlComboBox combo;
    combo.addItems({QStringLiteral("x"), QStringLiteral("A much longer entry of the list")});
    combo.resize(60, 24);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    const int widest = combo.view()->sizeHintForColumn(0);
    combo.showPopup();
    // The list is made 25 pixels wider than its widest entry, however narrow the combo is; here
    // the combo is 60 wide.
    QCOMPARE(combo.view()->minimumWidth(), widest + 25);
    QVERIFY(combo.view()->width() > combo.width());
    combo.hidePopup();
}

void tst_QKvlComboBox::popupOpensBesideItsControl_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("current");
    QTest::newRow("no entry chosen") << 80 << -1;
    QTest::newRow("first entry") << 80 << 0;
    QTest::newRow("deep in a long list") << 400 << 300;
    QTest::newRow("short list") << 3 << 1;
}

// Opened with the mouse in a window shown for the first time, the list
// covers or touches its combo on the first opening and on the next.
void tst_QKvlComboBox::popupOpensBesideItsControl()
{
    QFETCH(int, items);
    QFETCH(int, current);
    QWidget window;
    auto *combo = new QKvlComboBox(&window);
    for (int i = 0; i < items; ++i)
        combo->addItem(QStringLiteral("Entry %1").arg(i));
    // This comes after the filling, because adding the first entry to an empty combo makes it
    // current and would undo the -1.
    combo->setCurrentIndex(current);
    combo->setGeometry(40, 60, 160, 24);
    window.resize(400, 300);
    window.move(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int opening = 0; opening < 2; ++opening) {
        QTest::mouseClick(combo, Qt::LeftButton);
        QTRY_VERIFY(combo->view()->isVisible());
        QWidget *popup = combo->view()->window();
        // The popup is a window of its own with geometry in screen coordinates, so the combo's
        // rectangle is mapped to the screen as well.
        const QRect control(combo->mapToGlobal(QPoint(0, 0)), combo->size());
        // QRect::intersects() is false for rectangles that merely touch. Growing the popup by 2
        // pixels on each side lets a list directly above or below the combo pass.
        QVERIFY2(popup->geometry().adjusted(-2, -2, 2, 2).intersects(control),
                 qPrintable(QStringLiteral("opening %1: list at %2,%3, combo at %4,%5")
                                .arg(opening)
                                .arg(popup->x())
                                .arg(popup->y())
                                .arg(control.x())
                                .arg(control.y())));
        combo->hidePopup();
        // The second opening has to start from a closed list, so the loop waits until this one is
        // gone.
        QTRY_VERIFY(!combo->view()->isVisible());
    }
}

void tst_QKvlComboBox::actionsAndMenusReserveIcons()
{
    QKvlAction checkable(QStringLiteral("Snap"), nullptr, true);
    QVERIFY(checkable.isCheckable());
    const QPixmap off = checkable.icon().pixmap(QSize(12, 12), QIcon::Normal, QIcon::Off);
    // The unchecked icon exists but is transparent at its centre, so it takes up the space of a
    // tick without showing one.
    QCOMPARE(off.toImage().pixelColor(6, 6).alpha(), 0);
    const QImage on = checkable.icon().pixmap(QSize(48, 48), QIcon::Normal, QIcon::On).toImage();
    bool painted = false;
    for (int y = 0; y < on.height() && !painted; ++y)
        for (int x = 0; x < on.width() && !painted; ++x)
            painted = on.pixelColor(x, y).alpha() > 0;
    QVERIFY(painted);
    QKvlAction plain(QStringLiteral("Open"), nullptr, false);
    QVERIFY(!plain.isCheckable());
    // An action built without an icon still gets one of the requested size, which keeps the icon
    // column reserved.
    QVERIFY(!plain.icon().isNull());
    QCOMPARE(plain.icon().pixmap(QSize(12, 12)).size(), QSize(12, 12));
    QKvlAction given(QIcon(), QStringLiteral("Given"), nullptr, true);
    // A null icon passed by the caller must not cost the action its checkable flag.
    QVERIFY(given.isCheckable());
    QKvlMenu menu(QStringLiteral("Sub"));
    QVERIFY(!menu.icon().isNull());
    QCOMPARE(menu.title(), QStringLiteral("Sub"));
}

QTEST_MAIN(tst_QKvlComboBox)
#include "tst_QKvlComboBox.moc"
