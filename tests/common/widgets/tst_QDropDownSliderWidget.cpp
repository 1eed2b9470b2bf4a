/*
 * Checks a row that holds one value in ticks and shows it both as a slider and as a time field, in
 * a part that folds open and shut. A value can arrive from code, from the slider or from typing,
 * and the other views have to follow. The tests also fix who hears about it: valueChanged comes
 * for all three sources, while editingFinished comes only when the user completes an edit.
 */
#include <QLabel>
#include <QSlider>
#include <QtTest>

#include "KitTestSupport.h"
#include "QColorSlider.h"
#include "QDropDownSliderWidget.h"
#include "QImageButton.h"
#include "QSliderCustom.h"
#include "QTimeEditingWidget.h"

class tst_QDropDownSliderWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kitTestStyle(); }
    void startsClosedAtZero();
    void expandButtonOpensAndCloses();
    void codeValueShownEverywhere_data();
    void codeValueShownEverywhere();
    void slidingReportsEachPositionAndOneRelease();
    void typedTimeMovesSlider();
};

void tst_QDropDownSliderWidget::startsClosedAtZero()
{
    QDropDownSliderWidget w;
    QCOMPARE(w.objectName(), QStringLiteral("QDropDownSliderWidget"));
    QCOMPARE(w.caption()->objectName(), QStringLiteral("QLabelWidgetEffect"));
    QCOMPARE(w.value(), 0);
    QVERIFY(!w.isExpanded());
    // The row is not shown here, so isVisible() would be false in any case. isHidden() reads the
    // part's own state.
    QVERIFY(w.dropDownPart()->isHidden());
    QCOMPARE(w.slider()->maximum(), 10000);
    QVERIFY(!w.slider()->minimumLabel()->isVisibleTo(&w));
    w.setText(QStringLiteral("Fade"));
    QCOMPARE(w.caption()->text(), QStringLiteral("Fade"));
}

void tst_QDropDownSliderWidget::expandButtonOpensAndCloses()
{
    QDropDownSliderWidget w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.expandButton(), Qt::LeftButton);
    QVERIFY(w.isExpanded());
    QVERIFY(w.dropDownPart()->isVisible());
    QVERIFY(w.expandButton()->isChecked());
    QTest::mouseClick(w.expandButton(), Qt::LeftButton);
    QVERIFY(!w.isExpanded());
    QVERIFY(!w.dropDownPart()->isVisible());
    QVERIFY(!w.expandButton()->isChecked());
}

void tst_QDropDownSliderWidget::codeValueShownEverywhere_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("text");
    // There are 25 ticks to a second: 50 / 25 = 2.00 s, and a single tick is 1 / 25 = 0.04 s.
    QTest::newRow("50 ticks") << 50 << 50 << "00:00:02.00";
    QTest::newRow("one tick") << 1 << 1 << "00:00:00.04";
    // Values below zero are raised to 0, and the signal carries the 0, not the -7.
    QTest::newRow("negative") << -7 << 0 << "00:00:00.00";
}

void tst_QDropDownSliderWidget::codeValueShownEverywhere()
{
    QFETCH(int, set);
    QFETCH(int, shown);
    QFETCH(QString, text);
    QDropDownSliderWidget w;
    // A new row starts at 0, so the negative row would otherwise end where it began. From 3 each
    // row is a real change (to 50, 1 or 0). The spies are created afterwards and do not count this
    // step.
    w.setValue(3);
    QSignalSpy changed(&w, &QDropDownSliderWidget::valueChanged);
    QSignalSpy finished(&w, &QDropDownSliderWidget::editingFinished);
    QSignalSpy fieldChanged(w.timeField(), &QTimeEditingWidget::timeChanged);
    QSignalSpy sliderChanged(w.slider(), &QColorSlider::valueChanged);
    w.setValue(set);
    QCOMPARE(w.value(), shown);
    QCOMPARE(int(w.slider()->value()), shown);
    QCOMPARE(w.timeField()->text(), text);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), shown);
    // A value set by code is no user edit, so editingFinished stays silent. The field and slider
    // are updated without signals of their own, which could otherwise feed back into the row.
    QCOMPARE(finished.count(), 0);
    QCOMPARE(fieldChanged.count(), 0);
    QCOMPARE(sliderChanged.count(), 0);
}

void tst_QDropDownSliderWidget::slidingReportsEachPositionAndOneRelease()
{
    QDropDownSliderWidget w;
    QSignalSpy changed(&w, &QDropDownSliderWidget::valueChanged);
    QSignalSpy finished(&w, &QDropDownSliderWidget::editingFinished);
    QSlider *inner = w.slider()->slider();
    // The inner slider counts hundredths of the row's value.
    inner->setSliderDown(true);
    for (int ticks : {10, 20, 25})
        inner->setValue(ticks * 100);
    inner->setSliderDown(false);
    QCOMPARE(finished.count(), 1);
    // A lower bound, so a further report on release is allowed. The first two and the last value
    // are fixed: inner positions 1000, 2000 and 2500 arrive as 10, 20 and 25.
    QVERIFY(changed.count() >= 3);
    QCOMPARE(changed.at(0).at(0).toInt(), 10);
    QCOMPARE(changed.at(1).at(0).toInt(), 20);
    QCOMPARE(changed.last().at(0).toInt(), 25);
    QCOMPARE(w.value(), 25);
    QCOMPARE(w.timeField()->time().toTicks(), 25);
}

void tst_QDropDownSliderWidget::typedTimeMovesSlider()
{
    QDropDownSliderWidget w;
    QSignalSpy changed(&w, &QDropDownSliderWidget::valueChanged);
    QSignalSpy finished(&w, &QDropDownSliderWidget::editingFinished);
    QTimeEditingWidget *field = w.timeField();
    field->setCursorPosition(0);
    // Only the digits are typed, from the first position on; the field's separators are skipped.
    // The eight digits fill 00:00:02.00, which is 50 ticks.
    QTest::keyClicks(field, QStringLiteral("00000200"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(w.value(), 50);
    QCOMPARE(int(w.slider()->value()), 50);
    // One change for eight digits and Return: the half-typed times are not reported.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 50);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!field->isCommitPending());
}

QTEST_MAIN(tst_QDropDownSliderWidget)
#include "tst_QDropDownSliderWidget.moc"
