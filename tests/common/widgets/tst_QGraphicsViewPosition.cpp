/*
 * Drives a picker that lays sixteen position items out in a scene and lets the mouse choose one.
 * Each test builds its own view; two helpers turn an order number into a viewport point and count
 * the dark items, so a click is judged by what the scene shows as well as by the signal. The style
 * returned by kitTestStyle() is shared between tests: initTestCase() asks for it first, and the
 * scale test changes it and puts it back.
 */
#include <QGraphicsScene>
#include <QtTest>

#include "KitTestSupport.h"
#include "QGraphicsPositionItem.h"
#include "QGraphicsViewPosition.h"

class tst_QGraphicsViewPosition : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kitTestStyle(); }
    void newPickerChoosesFirstOrder();
    void viewWithoutGridAnswersFirstOrder();
    void everyOrderHasItsPicture();
    void clickPicksAnOrder_data();
    void clickPicksAnOrder();
    void clickOnCurrentEmitsNothing();
    void hoverLightsOnlyOtherItems();
    void geometryFollowsScale();
};

namespace {
// The item's centre is mapped from scene to view coordinates because the mouse helpers of QTest
// take viewport pixels. The value must have an item, since the pointer from itemOfType() is used
// unchecked.
QPoint positionPickerCentreOf(QGraphicsViewPosition &view, int value)
{
    return view.mapFromScene(view.itemOfType(value)->sceneBoundingRect().center());
}

int positionPickerDarkCount(QGraphicsViewPosition &view)
{
    // Dark grey marks the current item, so a count of 1 proves that the former choice lost its
    // colour when the new one gained it.
    int dark = 0;
    for (int v = 1; v <= 16; ++v)
        dark += view.itemOfType(v)->color() == QColor(Qt::darkGray) ? 1 : 0;
    return dark;
}
} // namespace

void tst_QGraphicsViewPosition::newPickerChoosesFirstOrder()
{
    QGraphicsViewPosition view(nullptr, true);
    QCOMPARE(view.positionType(), 1);
    QCOMPARE(view.scene()->items().size(), 16);
    QVERIFY(view.itemOfType(1)->isCurrent());
    QCOMPARE(view.itemOfType(1)->color(), QColor(Qt::darkGray));
    QCOMPARE(positionPickerDarkCount(view), 1);
    QCOMPARE(view.itemOfType(2)->color(), QColor(Qt::lightGray));
}

void tst_QGraphicsViewPosition::viewWithoutGridAnswersFirstOrder()
{
    QGraphicsViewPosition view(nullptr, false);
    QVERIFY(!view.currentItem());
    // Without a grid there is no current item, yet the answer is 1 rather than 0 or -1.
    QCOMPARE(view.positionType(), 1);
}

void tst_QGraphicsViewPosition::everyOrderHasItsPicture()
{
    for (int v = 1; v <= 16; ++v) {
        QGraphicsPositionItem item(v);
        QCOMPARE(item.positionType(), v);
        QCOMPARE(item.picture().size(), QSize(512, 512));
        QVERIFY(item.picture().hasAlphaChannel());
    }
    // 17 is one past the last order, and it must give a null picture instead of borrowing another
    // one.
    QGraphicsPositionItem missing(17);
    QVERIFY(missing.picture().isNull());
}

void tst_QGraphicsViewPosition::clickPicksAnOrder_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("row snake from bottom left") << 7;
    QTest::newRow("last column order") << 16;
    QTest::newRow("second") << 2;
}

void tst_QGraphicsViewPosition::clickPicksAnOrder()
{
    QFETCH(int, value);
    QGraphicsViewPosition view(nullptr, true);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy spy(&view, &QGraphicsViewPosition::calculatePosition);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, positionPickerCentreOf(view, value));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), value);
    QCOMPARE(view.positionType(), value);
    QCOMPARE(positionPickerDarkCount(view), 1);
    QCOMPARE(view.itemOfType(value)->color(), QColor(Qt::darkGray));
    // Order 1 is current in a new view, so the data rows use other values; a click on 1 would emit
    // nothing.
    QVERIFY(!view.itemOfType(1)->isCurrent());
    QCOMPARE(view.itemOfType(1)->color(), QColor(Qt::lightGray));
}

void tst_QGraphicsViewPosition::clickOnCurrentEmitsNothing()
{
    QGraphicsViewPosition view(nullptr, true);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy spy(&view, &QGraphicsViewPosition::calculatePosition);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, positionPickerCentreOf(view, 1));
    QCOMPARE(spy.count(), 0);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, positionPickerCentreOf(view, 5));
    // The first click on 5 emits and makes it current, so the second finds nothing to change and
    // the count stays at 1.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, positionPickerCentreOf(view, 5));
    QCOMPARE(spy.count(), 1);
}

void tst_QGraphicsViewPosition::hoverLightsOnlyOtherItems()
{
    QGraphicsViewPosition view(nullptr, true);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTest::mouseMove(view.viewport(), positionPickerCentreOf(view, 6));
    QTRY_COMPARE(view.itemOfType(6)->color(), QColor(Qt::gray));
    QTest::mouseMove(view.viewport(), positionPickerCentreOf(view, 1));
    QTRY_COMPARE(view.itemOfType(6)->color(), QColor(Qt::lightGray));
    QCOMPARE(view.itemOfType(1)->color(), QColor(Qt::darkGray));
}

void tst_QGraphicsViewPosition::geometryFollowsScale()
{
    KitTestStyle *style = kitTestStyle();
    const float before = style->scaleFactor();
    style->setScaleFactor(1.5f);
    QGraphicsViewPosition view(nullptr, true);
    // The scale is put back before the checks, because a failing QCOMPARE returns at once and
    // would leave 1.5 for later tests. The view must therefore keep the geometry it took when it
    // was built.
    style->setScaleFactor(before);
    QCOMPARE(view.size(), QSize(192, 192));
    // Items are 48 apart, four to a side: 4 * 48 = 192. Item 6 has index 5 = 1 * 4 + 1, hence (48,
    // 48), and item 16 has index 15 = 3 * 4 + 3, hence (144, 144).
    QCOMPARE(view.itemOfType(6)->pos(), QPointF(48, 48));
    QCOMPARE(view.itemOfType(16)->pos(), QPointF(144, 144));
}

QTEST_MAIN(tst_QGraphicsViewPosition)
#include "tst_QGraphicsViewPosition.moc"
