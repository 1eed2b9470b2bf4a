/*
 * Checks a custom slider by sending it keys, double clicks and drags, and by sampling pixels from
 * a grabbed image. Tests of input show the slider and wait for exposure, while the colour tests
 * only call grab(), which paints a widget without showing it. Pixel checks use a fixed size and
 * value, so that the sampled point is known to lie in the filled or the empty part of the groove.
 */
#include <QtTest>

#include "KitTestSupport.h"
#include "QSliderCustom.h"

class tst_QSliderCustom : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kitTestStyle(); }
    void keysDoNothing_data();
    void keysDoNothing();
    void doubleClickOnHandle();
    void disabledColour();
    void gradientHandleColour();
    void verticalFillBelowHandle();
    void leaveDoesNotEndDrag();
};

void tst_QSliderCustom::keysDoNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("right") << int(Qt::Key_Right);
    QTest::newRow("left") << int(Qt::Key_Left);
    QTest::newRow("page up") << int(Qt::Key_PageUp);
    QTest::newRow("page down") << int(Qt::Key_PageDown);
}

void tst_QSliderCustom::keysDoNothing()
{
    QFETCH(int, key);
    QSliderCustom slider;
    slider.setRange(0, 100);
    // The middle of the range lets a step in either direction show up; at an end, clamping would
    // hide half of them.
    slider.setValue(50);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    slider.setFocus();
    QTest::keyClick(&slider, Qt::Key(key));
    QCOMPARE(slider.value(), 50);
}

void tst_QSliderCustom::doubleClickOnHandle()
{
    QSliderCustom slider;
    slider.setRange(0, 100);
    slider.setValue(50);
    slider.resize(200, 24);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    QSignalSpy spy(&slider, &QSliderCustom::sliderHandleDoubleClicked);
    // The slider logs this text for a double click on its handle. ignoreMessage() also makes the
    // test fail if the message never comes.
    QTest::ignoreMessage(QtDebugMsg, "Double clicked handle");
    QTest::mouseDClick(&slider, Qt::LeftButton, Qt::NoModifier, slider.handleRect().center());
    QCOMPARE(spy.count(), 1);
    // Near the right end and off the handle: no further signal, but the value moves towards the
    // click.
    QTest::mouseDClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(190, 12));
    QCOMPARE(spy.count(), 1);
    QVERIFY(slider.value() > 50);
}

void tst_QSliderCustom::disabledColour()
{
    QSliderCustom slider;
    QCOMPARE(slider.accentColor(), QColor(45, 140, 235));
    QCOMPARE(slider.disabledColor(), kitTestStyle()->color(47));
    slider.setRange(0, 100);
    // The highest value puts the handle at the right end, so column 60 is well inside the filled
    // part.
    slider.setValue(100);
    slider.resize(200, 24);
    slider.setEnabled(false);
    const QImage image = slider.grab().toImage();
    // The groove's middle row, left of the handle, shows the fill colour.
    const int row = slider.contentsRect().center().y();
    bool found = false;
    // A height of 24 has no exact middle row, so the rows 10 to 12 are tried and one match is
    // enough.
    for (int y = row - 1; y <= row + 1 && !found; ++y)
        found = image.pixelColor(60, y).rgb() == kitTestStyle()->color(47).rgb();
    QVERIFY(found);
}

void tst_QSliderCustom::gradientHandleColour()
{
    QSliderCustom slider;
    slider.setRange(0, 100);
    slider.setValue(50);
    slider.setGradient(true);
    slider.setGradientStartColor(Qt::red);
    slider.setGradientEndColor(Qt::blue);
    slider.resize(200, 24);
    // The colour is read after a paint. Halfway from red to blue each channel is 127.5, which is
    // cut to 127.
    slider.grab();
    QCOMPARE(slider.handleColor(), QColor(127, 0, 127));
}

void tst_QSliderCustom::verticalFillBelowHandle()
{
    QSliderCustom slider;
    slider.setOrientation(Qt::Vertical);
    slider.setRange(0, 100);
    slider.setValue(50);
    slider.resize(24, 200);
    const QImage image = slider.grab().toImage();
    const int x = slider.contentsRect().center().x();
    // A vertical slider has its minimum at the bottom, so at half range row 170 is filled with the
    // accent colour, and row 30, above the handle, is still white.
    QCOMPARE(image.pixelColor(x, 170).rgb(), QColor(45, 140, 235).rgb());
    QCOMPARE(image.pixelColor(x, 30).rgb(), QColor(Qt::white).rgb());
}

void tst_QSliderCustom::leaveDoesNotEndDrag()
{
    QSliderCustom slider;
    slider.setRange(0, 100);
    slider.setValue(0);
    slider.resize(200, 24);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    const QPoint start = slider.handleRect().center();
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, start);
    QVERIFY(slider.isSliderDown());
    // Leaving the widget with the button held happens in any wide drag, so the slider must stay
    // pressed and go on following the pointer.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&slider, &leave);
    QVERIFY(slider.isSliderDown());
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(100, 0)), slider.mapToGlobal(start + QPoint(100, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&slider, &move);
    // The pointer moved half the slider's width; the loose bound keeps the check independent of
    // the handle's exact size.
    QVERIFY(slider.value() > 30);
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, start + QPoint(100, 0));
    QVERIFY(!slider.isSliderDown());
}

QTEST_MAIN(tst_QSliderCustom)
#include "tst_QSliderCustom.moc"
