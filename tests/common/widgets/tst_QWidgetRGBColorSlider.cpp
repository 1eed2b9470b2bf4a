/*
 * Exercises a group of three colour component sliders with value fields, a swatch and a check
 * button that turns the group on. Each test builds its own group, drives it by setter, keyboard,
 * slider or mouse, and reads the outcome from color(), the fields and the signals. The value
 * fields accept input only while the group is active, so tests that type must activate it first.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>

#include "KitTestSupport.h"
#include "QButtonColor.h"
#include "QColorSlider.h"
#include "QImageButton.h"
#include "QSliderCustom.h"
#include "QWidgetRGBColorSlider.h"

class tst_QWidgetRGBColorSlider : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kitTestStyle(); }
    void startsInactiveBlack();
    void loadShowsFields_data();
    void loadShowsFields();
    void gradientOfRedSlider();
    void typedValueIsClamped_data();
    void typedValueIsClamped();
    void sliderMoveActivates();
    void checkButtonTogglesGroup();
};

void tst_QWidgetRGBColorSlider::startsInactiveBlack()
{
    QWidgetRGBColorSlider group;
    QVERIFY(!group.isActive());
    QVERIFY(!group.swatch()->isEnabled());
    QVERIFY(!group.label()->isEnabled());
    QVERIFY(!group.valueEdit(0)->isEnabled());
    // The sliders stay usable while the group is inactive, because moving one is a way to activate
    // it.
    QVERIFY(group.slider(0)->isEnabled());
    QCOMPARE(group.color().toQColor().rgb(), QColor(Qt::black).rgb());
}

void tst_QWidgetRGBColorSlider::loadShowsFields_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("decimals");
    QTest::addColumn<QString>("red");
    QTest::addColumn<QString>("green");
    QTest::addColumn<QString>("blue");
    // Only a value between the ends carries decimals: 0.5 of 100 gives 50.00, while the ends are
    // written as bare 0 and 100.
    QTest::newRow("percent") << 100 << true << "50.00" << "0" << "100";
    // 0.5 of 255 is 127.5 and must show as 127, so the fraction is cut, not rounded up.
    QTest::newRow("bytes") << 255 << false << "127" << "0" << "255";
}

void tst_QWidgetRGBColorSlider::loadShowsFields()
{
    QFETCH(int, maximum);
    QFETCH(bool, decimals);
    QWidgetRGBColorSlider group;
    group.setScale(maximum, decimals);
    QSignalSpy spy(&group, &QWidgetRGBColorSlider::colorChanged);
    group.setColor(QKvlColor(0.5f, 0.0f, 1.0f, 1.0f));
    // One setColor() call changes three components but may report only once.
    QCOMPARE(spy.count(), 1);
    QTEST(group.valueEdit(0)->text(), "red");
    QTEST(group.valueEdit(1)->text(), "green");
    QTEST(group.valueEdit(2)->text(), "blue");
}

void tst_QWidgetRGBColorSlider::gradientOfRedSlider()
{
    QWidgetRGBColorSlider group;
    group.setColor(QKvlColor(0.5f, 0.0f, 1.0f, 1.0f));
    QSliderCustom *red = group.slider(0)->slider();
    QVERIFY(red->isGradient());
    // The gradient shows what moving red alone would give: green 0 and blue 1 are kept while red
    // runs from 0 to 255.
    QCOMPARE(red->gradientStartColor().rgb(), QColor(0, 0, 255).rgb());
    QCOMPARE(red->gradientEndColor().rgb(), QColor(255, 0, 255).rgb());
}

void tst_QWidgetRGBColorSlider::typedValueIsClamped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("component");
    QTest::addColumn<QString>("shown");
    QTest::newRow("above range") << "300" << 1.0f << "255";
    QTest::newRow("below range") << "-20" << 0.0f << "0";
    // 51 / 255 is 0.2, so an in-range value passes through unchanged.
    QTest::newRow("inside") << "51" << 0.2f << "51";
}

void tst_QWidgetRGBColorSlider::typedValueIsClamped()
{
    QFETCH(QString, typed);
    QFETCH(float, component);
    QWidgetRGBColorSlider group;
    group.setScale(255, false);
    group.setActive(true);
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    QLineEdit *edit = group.valueEdit(0);
    edit->setFocus();
    // With the old text selected, the typed characters replace it instead of being added to it.
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(qAbs(group.color().getComponent(0) - component) < 0.001f);
    QTEST(edit->text(), "shown");
    QVERIFY(group.slider(0)->value() <= 255.0f);
}

void tst_QWidgetRGBColorSlider::sliderMoveActivates()
{
    QWidgetRGBColorSlider group;
    QSignalSpy finished(&group, &QWidgetRGBColorSlider::editingFinished);
    // Position 4000 must read back as 0.4, which means 10000 positions per unit.
    group.slider(1)->slider()->setValue(4000);
    QVERIFY(group.isActive());
    QCOMPARE(finished.count(), 1);
    QVERIFY(qAbs(group.color().getComponent(1) - 0.4f) < 0.001f);
}

void tst_QWidgetRGBColorSlider::checkButtonTogglesGroup()
{
    QWidgetRGBColorSlider group;
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    QSignalSpy finished(&group, &QWidgetRGBColorSlider::editingFinished);
    QTest::mouseClick(group.checkButton(), Qt::LeftButton);
    QVERIFY(group.isActive());
    QVERIFY(group.valueEdit(2)->isEnabled());
    QCOMPARE(finished.count(), 1);
}

QTEST_MAIN(tst_QWidgetRGBColorSlider)
#include "tst_QWidgetRGBColorSlider.moc"
