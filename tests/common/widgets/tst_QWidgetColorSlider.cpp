/*
 * Tests one colour row, made of a name, a swatch, a slider and an edit field, which starts
 * switched off. Moving the slider switches it on, and slider and edit field lead to the same value
 * between 0 and 1, which the row shows on a scale of its own.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>

#include "KitTestSupport.h"
#include "QColorSlider.h"
#include "QImageButton.h"
#include "QSliderCustom.h"
#include "QWidgetColorSlider.h"

class tst_QWidgetColorSlider : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kitTestStyle(); }
    void newRowIsOff();
    void sliderSwitchesOn();
    void typedValue_data();
    void typedValue();
    void integerDisplay();
};

void tst_QWidgetColorSlider::newRowIsOff()
{
    QWidgetColorSlider row(nullptr, Qt::red);
    QVERIFY(!row.isActive());
    QVERIFY(!row.nameLabel()->isEnabled());
    QVERIFY(!row.valueEdit()->isEnabled());
    // The slider stays usable while the row is off, because moving it is what switches the row on.
    QVERIFY(row.colorSlider()->isEnabled());
    QCOMPARE(row.name(), QStringLiteral("Name"));
    QVERIFY(!row.swatchLabel()->pixmap(Qt::ReturnByValue).isNull());
}

void tst_QWidgetColorSlider::sliderSwitchesOn()
{
    QWidgetColorSlider row(nullptr, Qt::red);
    QSignalSpy finished(&row, &QWidgetColorSlider::editingFinished);
    row.colorSlider()->slider()->setValue(2500);
    row.colorSlider()->slider()->setValue(3000);
    QVERIFY(row.isActive());
    // Each change of the slider counts as a finished edit, so two steps give two signals.
    QCOMPARE(finished.count(), 2);
    // The inner slider counts 10000 steps for the full value: 3000 gives 0.3.
    QCOMPARE(row.value(), 0.3);
}

// Typed numbers are percentages: "50" is stored as 0.5, and the colour slider reports 50. Anything
// above 100 ends at 1.0, and text that is no number ends at 0.
void tst_QWidgetColorSlider::typedValue_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value");
    QTest::addColumn<float>("slider");
    QTest::newRow("50") << "50" << 0.5 << 50.0f;
    QTest::newRow("150 clamps") << "150" << 1.0 << 100.0f;
    QTest::newRow("not a number") << "x" << 0.0 << 0.0f;
}

void tst_QWidgetColorSlider::typedValue()
{
    QFETCH(QString, typed);
    QWidgetColorSlider row(nullptr, Qt::green);
    // The edit field of a row that is off is disabled and would take no keys.
    row.setActive(true);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QLineEdit *edit = row.valueEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QTEST(row.value(), "value");
    QTEST(row.colorSlider()->value(), "slider");
}

void tst_QWidgetColorSlider::integerDisplay()
{
    QWidgetColorSlider row;
    row.setScale(255, false);
    row.setValue(0.5);
    // 0.5 * 255 is 127.5, and the display cuts it to 127 instead of rounding up.
    QCOMPARE(row.valueEdit()->text(), QStringLiteral("127"));
}

QTEST_MAIN(tst_QWidgetColorSlider)
#include "tst_QWidgetColorSlider.moc"
