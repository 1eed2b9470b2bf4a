/*
 * Checks a slider that shows decimal values on top of an inner integer slider. The inner position
 * is the value times a power of ten set by the decimals, and a change made on either side sends
 * valueChanged. The tests set one side and read the other, along with the range labels.
 */
#include <QtTest>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "KitTestSupport.h"
#include "QColorSlider.h"
#include "QSliderCustom.h"

namespace {
// Counts the wheel events that reach it, as a scrolling panel would get them.
class ColorSliderWheelSink : public QWidget
{
public:
    int wheels = 0;

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        ++wheels;
        // Accepting stops the event from going on to a further parent.
        event->accept();
    }
};
} // namespace

class tst_QColorSlider : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kitTestStyle(); }
    void newSliderShowsRange();
    void valueIsRoundedToDecimals();
    void rangeAndSuffix_data();
    void rangeAndSuffix();
    void wheelPassesToParent();
    void dragEmitsUserValue();
};

void tst_QColorSlider::newSliderShowsRange()
{
    QColorSlider slider;
    QCOMPARE(slider.minimumLabel()->text(), QStringLiteral("0"));
    QCOMPARE(slider.maximumLabel()->text(), QStringLiteral("100"));
    QCOMPARE(slider.value(), 0.0f);
    // Two decimals by default: 100 is held as 10000.
    QCOMPARE(slider.slider()->maximum(), 10000);
}

void tst_QColorSlider::valueIsRoundedToDecimals()
{
    QColorSlider slider;
    QSignalSpy spy(&slider, &QColorSlider::valueChanged);
    slider.setValue(12.345f);
    // 12.345 becomes about 1234.5 inside and rounds to 1235, which reads back as 12.35.
    QCOMPARE(slider.slider()->value(), 1235);
    QCOMPARE(slider.value(), 12.35f);
    QCOMPARE(spy.count(), 1);
    slider.setValue(12.35f);
    QCOMPARE(spy.count(), 2); // emitted even when unchanged
}

void tst_QColorSlider::rangeAndSuffix_data()
{
    QTest::addColumn<bool>("suffixFirst");
    QTest::newRow("suffix after range") << false;
    QTest::newRow("suffix before range") << true;
}

void tst_QColorSlider::rangeAndSuffix()
{
    QFETCH(bool, suffixFirst);
    QColorSlider slider;
    if (suffixFirst)
        slider.setSuffix(QStringLiteral("%"));
    // The labels must come out the same whichever of range and suffix is set first.
    slider.setRange(0, 255);
    if (!suffixFirst)
        slider.setSuffix(QStringLiteral("%"));
    QCOMPARE(slider.slider()->minimum(), 0);
    QCOMPARE(slider.slider()->maximum(), 25500);
    QCOMPARE(slider.minimumLabel()->text(), QStringLiteral("0%"));
    QCOMPARE(slider.maximumLabel()->text(), QStringLiteral("255%"));
    QCOMPARE(slider.maximum(), 255);
}

void tst_QColorSlider::wheelPassesToParent()
{
    ColorSliderWheelSink area;
    auto *slider = new QColorSlider(Qt::Horizontal, &area);
    slider->setGeometry(0, 0, 180, 40);
    area.resize(200, 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    slider->setValue(50);
    QSliderCustom *inner = slider->slider();
    const QPoint local = inner->rect().center();
    // An angle delta of -120 is one wheel notch; the slider must keep its 50.
    QWheelEvent wheel(QPointF(local), QPointF(inner->mapToGlobal(local)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(inner, &wheel);
    QCOMPARE(slider->value(), 50.0f);
    // Left unaccepted, so the event travels on to the enclosing panel.
    QVERIFY(!wheel.isAccepted());
}

void tst_QColorSlider::dragEmitsUserValue()
{
    QColorSlider slider;
    // With no decimals the inner slider counts whole units, so 7 means 7.0; with the default two
    // it would mean 0.07.
    slider.setDecimals(0);
    slider.setRange(0, 10);
    QSignalSpy spy(&slider, &QColorSlider::valueChanged);
    // Moves the inner slider directly, as a drag would, instead of calling setValue on the outer
    // one.
    slider.slider()->setValue(7);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toFloat(), 7.0f);
}

QTEST_MAIN(tst_QColorSlider)
#include "tst_QColorSlider.moc"
