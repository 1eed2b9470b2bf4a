/*
 * Tests the value slider and its percent variant through their labels, edit field and inner
 * slider. What is typed or dragged must come out the same in valueChanged, in value() and in the
 * shown text. In the percent variant these use two scales: levels from 0 to 254 inside, 0 to 100
 * on screen.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>

#include "KitTestSupport.h"
#include "QSliderCustom.h"
#include "QValueSlider.h"
#include "QValueSliderPercent.h"

class tst_QValueSlider : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kitTestStyle(); }
    void plainValueTruncatesSignal();
    void percentStartsEmpty();
    void percentTyped_data();
    void percentTyped();
    void percentSliderShowsPercent();
};

void tst_QValueSlider::plainValueTruncatesSignal()
{
    QValueSlider slider;
    QSignalSpy spy(&slider, &QValueSlider::valueChanged);
    slider.setValue(12.7f);
    QCOMPARE(spy.count(), 1);
    // The signal carries an int and drops the fraction: 12.7 is reported as 12, not 13, while the
    // edit field keeps the decimal.
    QCOMPARE(spy.at(0).at(0).toInt(), 12);
    QCOMPARE(slider.valueEdit()->text(), QStringLiteral("12.7"));
    slider.setUnit(QStringLiteral(" s"));
    // The unit is appended as it is, so the space in front of the "s" has to be part of it.
    QCOMPARE(slider.maximumLabel()->text(), QStringLiteral("100 s"));
}

void tst_QValueSlider::percentStartsEmpty()
{
    QValueSliderPercent slider;
    QCOMPARE(slider.minimumLabel()->text(), QStringLiteral("0%"));
    QCOMPARE(slider.maximumLabel()->text(), QStringLiteral("100%"));
    QCOMPARE(slider.valueEdit()->text(), QStringLiteral("0"));
    QCOMPARE(slider.slider()->maximum(), 254);
}

// A typed percentage p becomes the level p * 254 / 100, so 50 gives 127. Values above 100 are held
// at 254, and text that is no number counts as 0.
void tst_QValueSlider::percentTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("shown");
    QTest::newRow("50") << "50" << 127 << "50";
    QTest::newRow("100") << "100" << 254 << "100";
    QTest::newRow("150 clamps") << "150" << 254 << "100";
    QTest::newRow("not a number") << "abc" << 0 << "0";
}

void tst_QValueSlider::percentTyped()
{
    QFETCH(QString, typed);
    QFETCH(int, level);
    QValueSliderPercent slider;
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    // Starts from a level that no row expects, so every row is a real change. It is set before the
    // spy exists and is not counted.
    slider.setValue(30);
    QSignalSpy spy(&slider, &QValueSlider::valueChanged);
    QLineEdit *edit = slider.valueEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    // Return commits once; the single keystrokes before it must not emit.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), level);
    QCOMPARE(int(slider.value()), level);
    QTEST(edit->text(), "shown");
}

void tst_QValueSlider::percentSliderShowsPercent()
{
    QValueSliderPercent slider;
    // Moves the inner slider directly, as a drag would, and so checks the way from level to text:
    // 127 * 100 / 254 = 50.
    slider.slider()->setValue(127);
    QCOMPARE(slider.valueEdit()->text(), QStringLiteral("50"));
}

QTEST_MAIN(tst_QValueSlider)
#include "tst_QValueSlider.moc"
