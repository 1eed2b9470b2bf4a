/*
 * Covers the shared tooltip label: where a tip is placed in a given area, and how showing and
 * hiding run through one timer. The label is a single instance reached through static calls, so
 * each test that creates it also destroys it, leaving the next one to start without any.
 */
#include <QtTest>

#include "QTooltipLabel.h"

class tst_QTooltipLabel : public QObject
{
    Q_OBJECT
private slots:
    void placeTip_data();
    void placeTip();
    void withoutInstanceNothingHappens();
    void showAfterDelayAndHide();
    void emptyTextHidesLater();
};

// A tip that would cross the right edge goes to the left of the anchor with a gap of 4: 750 - 100
// - 4 = 646. One that would cross the bottom goes above it with a gap of 24: 590 - 20 - 24 = 546.
// A tip too wide starts at the left edge, and one too tall ends at the bottom edge, 600 - 700 =
// -100.
void tst_QTooltipLabel::placeTip_data()
{
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("expected");
    const QSize tip(100, 20);
    QTest::newRow("fits") << QPoint(100, 100) << tip << QPoint(100, 100);
    QTest::newRow("right edge flips left") << QPoint(750, 100) << tip << QPoint(646, 100);
    QTest::newRow("bottom edge flips up") << QPoint(100, 590) << tip << QPoint(100, 546);
    QTest::newRow("wider than area") << QPoint(50, 100) << QSize(900, 20) << QPoint(0, 100);
    QTest::newRow("taller than area") << QPoint(50, 100) << QSize(50, 700) << QPoint(50, -100);
}

void tst_QTooltipLabel::placeTip()
{
    QFETCH(QPoint, anchor);
    QFETCH(QSize, size);
    QFETCH(QPoint, expected);
    QCOMPARE(QTooltipLabel::placeTip(anchor, size, QRect(0, 0, 800, 600)), expected);
}

void tst_QTooltipLabel::withoutInstanceNothingHappens()
{
    // Makes sure no label exists, so that the static calls below have to cope with a missing
    // instance.
    QTooltipLabel::destroyInstance();
    QTooltipLabel::showText(QStringLiteral("x"), QPoint(10, 10));
    QTooltipLabel::scheduleHide();
    QTooltipLabel::updateText(QStringLiteral("y"));
    QVERIFY(!QTooltipLabel::isShown());
}

void tst_QTooltipLabel::showAfterDelayAndHide()
{
    QWidget window;
    QTooltipLabel::createInstance(&window);
    QTooltipLabel *label = QTooltipLabel::instance();
    QCOMPARE(label->objectName(), QStringLiteral("ToolTipLabel"));
    QVERIFY(label->testAttribute(Qt::WA_TransparentForMouseEvents));
    QTooltipLabel::showText(QStringLiteral("50 %"), QPoint(40, 40), true);
    // The request only starts the timer. pendingShow tells that the coming timeout will show the
    // label and not hide it.
    QVERIFY(!QTooltipLabel::isShown());
    QVERIFY(label->isTimerActive());
    QVERIFY(label->pendingShow());
    QTRY_VERIFY(QTooltipLabel::isShown());
    // The label sits 2 to the right of the given point and 16 below it.
    QCOMPARE(label->pos(), QPoint(42, 56));
    QCOMPARE(label->text(), QStringLiteral("50 %"));
    // New text for a visible label is taken at once, without the timer, and must not move it.
    QTooltipLabel::updateText(QStringLiteral("60 %"));
    QCOMPARE(label->text(), QStringLiteral("60 %"));
    QCOMPARE(label->pos(), QPoint(42, 56));
    QTooltipLabel::scheduleHide();
    // Hiding waits for the timer as well, so the label is still there right after the call.
    QVERIFY(QTooltipLabel::isShown());
    QTRY_VERIFY(!QTooltipLabel::isShown());
    QTooltipLabel::destroyInstance();
    QVERIFY(!QTooltipLabel::instance());
}

void tst_QTooltipLabel::emptyTextHidesLater()
{
    QWidget window;
    QTooltipLabel::createInstance(&window);
    QTooltipLabel::showText(QStringLiteral("a"), QPoint(40, 40));
    QTRY_VERIFY(QTooltipLabel::isShown());
    // An empty text is a request to hide: the label stays until the timeout, and pendingShow turns
    // false.
    QTooltipLabel::showText(QString());
    QVERIFY(QTooltipLabel::isShown());
    QVERIFY(!QTooltipLabel::instance()->pendingShow());
    // A new text before the timeout makes the next timeout show it.
    QTooltipLabel::showText(QStringLiteral("b"), QPoint(40, 40));
    QVERIFY(QTooltipLabel::instance()->pendingShow());
    // Waiting for the timer to stop first matters: only then does a visible label prove that the
    // new text replaced the pending hide.
    QTRY_VERIFY(!QTooltipLabel::instance()->isTimerActive());
    QVERIFY(QTooltipLabel::isShown());
    QTooltipLabel::showText(QString());
    QTRY_VERIFY(!QTooltipLabel::isShown());
    QTooltipLabel::destroyInstance();
}

QTEST_MAIN(tst_QTooltipLabel)
#include "tst_QTooltipLabel.moc"
