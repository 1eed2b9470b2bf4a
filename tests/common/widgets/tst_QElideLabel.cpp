/*
 * Checks a label that shortens its text with an ellipsis when space is short and offers the full
 * text as tooltip. The tests give it a width the text cannot fit, then compare the shortened text,
 * the tooltip and the minimum size. They call repaint(), which paints at once, before looking at
 * the tooltip, so the result belongs to the current text and size.
 */
#include <QHelpEvent>
#include <QtTest>

#include "QElideLabel.h"

class tst_QElideLabel : public QObject
{
    Q_OBJECT
private slots:
    void elides_data();
    void elides();
    void tooltipOnlyWhileElided();
    void elideNone();
};

void tst_QElideLabel::elides_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("startsWithDots");
    QTest::addColumn<bool>("endsWithDots");
    QTest::newRow("right") << int(Qt::ElideRight) << false << true;
    QTest::newRow("left") << int(Qt::ElideLeft) << true << false;
}

void tst_QElideLabel::elides()
{
    QFETCH(int, mode);
    QFETCH(bool, startsWithDots);
    QFETCH(bool, endsWithDots);
    QElideLabel label(QStringLiteral("A rather long project name that cannot fit"));
    label.setElideMode(Qt::TextElideMode(mode));
    label.resize(80, 20);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    const QString shown = label.elidedText();
    QVERIFY(shown != label.text());
    // The ellipsis is the single character U+2026, not three dots. The minimum width further down
    // is measured with three dots all the same.
    QCOMPARE(shown.startsWith(QChar(0x2026)), startsWithDots);
    QCOMPARE(shown.endsWith(QChar(0x2026)), endsWithDots);
    label.repaint();
    QCOMPARE(label.toolTip(), label.text());
    const QFontMetrics metrics(label.font());
    QCOMPARE(label.minimumSizeHint(), QSize(metrics.horizontalAdvance(QStringLiteral("...")), metrics.height()));
}

void tst_QElideLabel::tooltipOnlyWhileElided()
{
    QElideLabel label(QStringLiteral("A rather long project name that cannot fit"));
    label.resize(80, 20);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    label.repaint();
    QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), label.mapToGlobal(QPoint(5, 5)));
    QVERIFY(QApplication::sendEvent(&label, &tip));
    // The short text fits into the same 80 pixels, so the label is no longer elided.
    label.setText(QStringLiteral("Short"));
    label.repaint();
    QHelpEvent again(QEvent::ToolTip, QPoint(5, 5), label.mapToGlobal(QPoint(5, 5)));
    QVERIFY(QApplication::sendEvent(&label, &again));
    // The label handles the event in both cases, so the return value cannot tell them apart. The
    // ignored event is what shows that there was no tooltip to offer.
    QVERIFY(!again.isAccepted());
    QCOMPARE(label.elidedText(), QStringLiteral("Short"));
}

void tst_QElideLabel::elideNone()
{
    QElideLabel label(QStringLiteral("A rather long project name that cannot fit"));
    label.setElideMode(Qt::ElideNone);
    label.resize(80, 20);
    QCOMPARE(label.elidedText(), label.text());
    // The qualified call bypasses the override. Without eliding, the label must ask for the full
    // size a plain QLabel needs, or its text could be cut off.
    QCOMPARE(label.minimumSizeHint(), static_cast<QLabel &>(label).QLabel::minimumSizeHint());
}

QTEST_MAIN(tst_QElideLabel)
#include "tst_QElideLabel.moc"
