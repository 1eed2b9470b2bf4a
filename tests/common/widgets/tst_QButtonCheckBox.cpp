/*
 * Checks the small composite buttons with real mouse events: a check box made of a label and a
 * switch, the drawing geometry of the switch, and a button with a clear part. Signal spies count
 * what each click emits, and grabbed images show the colours painted. Windows are shown first
 * where clicks or visibility matter.
 */
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "KitTestSupport.h"
#include "QButtonCheckBox.h"
#include "QButtonSwitch.h"
#include "QClearableButton.h"
#include "QImageButton.h"

class tst_QButtonCheckBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kitTestStyle(); }
    void releaseInsideToggles();
    void releaseOutsideKeepsState();
    void switchGeometry();
    void clearableButton();
};

void tst_QButtonCheckBox::releaseInsideToggles()
{
    QButtonCheckBox box(nullptr, QStringLiteral("Loop"));
    QCOMPARE(box.objectName(), QStringLiteral("QButtonCheckBox"));
    // A new box starts checked, so the first click below must report false and the second must
    // bring it back to checked.
    QVERIFY(box.isChecked());
    QCOMPARE(box.text(), QStringLiteral("Loop"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy toggled(&box, &QButtonCheckBox::toggled);
    // The label and the switch are separate child widgets; a click on either must toggle the box,
    // and exactly once.
    QTest::mouseClick(box.label(), Qt::LeftButton);
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.at(0).at(0).toBool(), false);
    QVERIFY(!box.isChecked());
    QTest::mouseClick(box.checkButton(), Qt::LeftButton);
    QCOMPARE(toggled.count(), 2);
    QVERIFY(box.isChecked());
}

void tst_QButtonCheckBox::releaseOutsideKeepsState()
{
    QButtonCheckBox box(nullptr, QStringLiteral("Loop"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy toggled(&box, &QButtonCheckBox::toggled);
    QTest::mousePress(box.label(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    // The release is built by hand and sent straight to the box, with a position 50 pixels beyond
    // its top left corner. The press alone must not have toggled anything.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-50, -50), box.mapToGlobal(QPoint(-50, -50)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &release);
    QCOMPARE(toggled.count(), 0);
    QVERIFY(box.isChecked());
}

void tst_QButtonCheckBox::switchGeometry()
{
    QButtonSwitch button;
    button.setCheckable(true);
    button.resize(40, 20);
    QVERIFY(qAbs(button.trackRadius() - 13.333) < 0.01);
    QCOMPARE(button.knobRadius(), 9);
    // At 40 x 20 the knob's centre keeps half the height, 10, from the end it rests at: x is 10
    // when off and 40 - 10 = 30 when on.
    QCOMPARE(button.knobCenter(), QPointF(10, 10));
    button.setChecked(true);
    QCOMPARE(button.knobCenter(), QPointF(30, 10));
    const QImage image = button.grab().toImage();
    // Sampled at the knob's centre, so this reads the knob's colour and not the track's.
    QCOMPARE(image.pixelColor(30, 10).rgb(), QColor(QStringLiteral("#2E8CEB")).rgb());
    button.setChecked(false);
    QCOMPARE(button.grab().toImage().pixelColor(10, 10).rgb(), QColor(QStringLiteral("#B9B9B9")).rgb());
}

void tst_QButtonCheckBox::clearableButton()
{
    QClearableButton button;
    QCOMPARE(button.objectName(), QStringLiteral("QClearableButton"));
    QCOMPARE(button.labelButton()->text(), QStringLiteral("Add..."));
    QCOMPARE(button.labelButton()->objectName(), QStringLiteral("QClickableLabel"));
    QCOMPARE(button.clearButton()->toolTip(), QStringLiteral("Clear"));
    QVERIFY(!button.clearButton()->isCheckable());
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QVERIFY(!button.clearButton()->isVisible());
    button.setFilled(true);
    QCOMPARE(button.labelButton()->text(), QStringLiteral("Edit"));
    QVERIFY(button.clearButton()->isVisible());
    QSignalSpy clickedClear(&button, SIGNAL(clickedClear(bool)));
    QSignalSpy clicked(&button, SIGNAL(clicked(bool)));
    QTest::mouseClick(button.clearButton(), Qt::LeftButton);
    QTest::mouseClick(button.labelButton(), Qt::LeftButton);
    // One click on each part gives one signal each: a click on the clear part must not count as a
    // click on the button too.
    QCOMPARE(clickedClear.count(), 1);
    QCOMPARE(clicked.count(), 1);
    button.clear();
    QVERIFY(!button.isFilled());
    button.setTexts(QStringLiteral("Change"), QStringLiteral("Choose"));
    // The button is empty again, so it shows the second of the two texts.
    QCOMPARE(button.labelButton()->text(), QStringLiteral("Choose"));
}

QTEST_MAIN(tst_QButtonCheckBox)
#include "tst_QButtonCheckBox.moc"
