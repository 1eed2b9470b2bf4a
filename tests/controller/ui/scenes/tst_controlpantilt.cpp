/*
 * Checks QDialogControlPanTilt, which keeps one point with pan and tilt in 0..1 and shows it in a
 * pad, percent fields, sliders and spin boxes. Tests set a control or send mouse events to the
 * pad, then read point(), the other controls and the pointEdited signal. The pad counts 16 bits
 * per axis, and the point takes the high (coarse) byte divided by 255. The percent setting of the
 * environment decides the scale of sliders and spin boxes, so it is set before a dialog is built.
 */
#include "ScenesTestSupport.h"

#include "QDialogControlPanTilt.h"
#include "QPanTilt.h"
#include "QSliderCustom.h"
#include "RangePoint.h"
#include "NextModal.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {
// A pointer move as the window system delivers it (QTest's moves carry no
// buttons).
void controlPanTiltMove(QWidget *widget, const QPoint &position, Qt::MouseButtons buttons)
{
    // A move has no button that caused it, so that argument is NoButton and the held buttons go in
    // the next one. sendEvent() delivers at once, which lets the event live on the stack.
    QMouseEvent move(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}
} // namespace

class tst_controlpantilt : public QObject
{
    Q_OBJECT

private slots:
    void init() { scenestest::setUpEnvironment(false); }

    // The four ways in and the point each gives; only the pad and the
    // percent fields report an edit.
    void inputs_data()
    {
        QTest::addColumn<bool>("percent");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QPointF>("expected");
        QTest::addColumn<bool>("reported");
        // inputs() starts from (0.5, 0.25), so a pan row must leave 0.25 in y and a tilt row must
        // leave 0.5 in x.
        QTest::newRow("pan field 50") << false << "panField" << QVariant(QStringLiteral("50")) << QPointF(0.5, 0.25) << true;
        QTest::newRow("pan field 150 bounded") << false << "panField" << QVariant(QStringLiteral("150"))
                                               << QPointF(1.0, 0.25) << true;
        QTest::newRow("pan field negative") << false << "panField" << QVariant(QStringLiteral("-20"))
                                            << QPointF(0.0, 0.25) << true;
        // Text that is no number counts as 0; the old pan of 0.5 is not kept.
        QTest::newRow("pan field not a number") << false << "panField" << QVariant(QStringLiteral("abc"))
                                                << QPointF(0.0, 0.25) << true;
        // The fine byte is dropped: 128 * 256 + 255 gives 128 / 255, about 0.502, the same as with
        // fine 0. Tilt is 51 / 255 = 0.2.
        QTest::newRow("pad coarse 128, fine 255") << false << "pad" << QVariant(QPoint(128 * 256 + 255, 51 * 256))
                                                  << QPointF(128 / 255.0, 0.2) << true;
        // 102 / 255 = 0.4.
        QTest::newRow("tilt slider 0..255") << false << "tiltSlider" << QVariant(102) << QPointF(0.5, 0.4) << false;
        // In percent mode the slider counts hundredths of a percent, so 4000 of 10000 is 0.4.
        QTest::newRow("tilt slider percent") << true << "tiltSlider" << QVariant(4000) << QPointF(0.5, 0.4) << false;
        QTest::newRow("pan spin 0..255") << false << "panSpin" << QVariant(51.0) << QPointF(0.2, 0.25) << false;
        QTest::newRow("pan spin percent") << true << "panSpin" << QVariant(20.0) << QPointF(0.2, 0.25) << false;
    }
    void inputs()
    {
        QFETCH(bool, percent);
        QFETCH(QString, input);
        QFETCH(QVariant, value);
        QFETCH(QPointF, expected);
        QFETCH(bool, reported);
        // Replaces the setting made by init(), and has to come before the dialog is constructed
        // for the row's scale to apply.
        scenestest::setUpEnvironment(percent);
        QDialogControlPanTilt dialog;
        dialog.setPoint(QPointF(0.5, 0.25));
        QSignalSpy edited(&dialog, &QDialogControlPanTilt::pointEdited);
        if (input == QLatin1String("panField")) {
            dialog.panField()->setText(value.toString());
            // setText() does not send editingFinished, the signal that commits the field, so the
            // test sends it. The spin box below needs the same.
            emit dialog.panField()->editingFinished();
        } else if (input == QLatin1String("pad")) {
            const QPoint to = value.toPoint();
            // Both ends of the range are the same position, so the pad reports a single point.
            emit dialog.pad()->positionChanging(RangePoint(to, to), 0);
        } else if (input == QLatin1String("tiltSlider")) {
            dialog.tiltSlider()->setValue(value.toInt());
        } else {
            dialog.panSpin()->setValue(value.toDouble());
            emit dialog.panSpin()->editingFinished();
        }
        QVERIFY(qAbs(dialog.point().x() - expected.x()) < 1e-6);
        QVERIFY(qAbs(dialog.point().y() - expected.y()) < 1e-6);
        QCOMPARE(edited.isEmpty(), !reported);
        // Every control shows the point.
        const double x = dialog.point().x();
        // Four significant digits: a pan of 128 / 255 reads "50.2".
        QCOMPARE(dialog.panField()->text(), QString::number(x * 100, 'g', 4));
        // For a pan of 0.5 the slider stands at 5000 in percent mode and at 128 otherwise, as
        // 127.5 rounds up.
        QCOMPARE(dialog.panSlider()->value(), percent ? qRound(x * 10000) : qRound(x * 255));
        // The pad is set back to a whole coarse step. After the row that sends 128 * 256 + 255 it
        // must hold 128 * 256, with the fine byte gone.
        QCOMPARE(dialog.pad()->range().to.x(), qRound(x * 255) * 256);
    }

    void spinScale_data()
    {
        QTest::addColumn<bool>("percent");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<int>("decimals");
        QTest::newRow("0..255 whole") << false << 255.0 << 0;
        // Two decimals over 0..100 give the same 10000 steps as the percent slider.
        QTest::newRow("percent, two decimals") << true << 100.0 << 2;
    }
    void spinScale()
    {
        QFETCH(bool, percent);
        QFETCH(double, maximum);
        QFETCH(int, decimals);
        scenestest::setUpEnvironment(percent);
        QDialogControlPanTilt dialog;
        QCOMPARE(dialog.panSpin()->maximum(), maximum);
        QCOMPARE(dialog.panSpin()->decimals(), decimals);
    }

    // Cancel: (-1, -1), and followers get the loaded point back.
    void cancel_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }
    void cancel()
    {
        QFETCH(bool, accept);
        QPointF previewed;
        // The answer is registered first because getPoint() returns only once its dialog has
        // closed; the lambda works on that dialog in the meantime. It writes to previewed by
        // reference, so the variable must outlive the call.
        testsupport::NextModal::answer([accept, &previewed](QDialog *dialog) {
            auto *panTilt = qobject_cast<QDialogControlPanTilt *>(dialog);
            QVERIFY(panTilt);
            connect(panTilt, &QDialogControlPanTilt::pointEdited, [&previewed](QPointF p) { previewed = p; });
            // The far right and lowest tilt: coarse 255 gives 1.0 and coarse 0 gives 0.0. The
            // point differs from the loaded (0.25, 0.75) in both axes, so the two outcomes can't
            // be confused.
            const QPoint to(255 * 256, 0);
            emit panTilt->pad()->positionChanging(RangePoint(to, to), 0);
            QCOMPARE(previewed, QPointF(1.0, 0.0));
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
        const QPointF result = QDialogControlPanTilt::getPoint(QPointF(0.25, 0.75));
        QCOMPARE(result, accept ? QPointF(1.0, 0.0) : QPointF(-1, -1));
        // The connection stays alive while the dialog is being rejected, so the last value stored
        // is the one sent on cancel.
        QCOMPARE(previewed, accept ? QPointF(1.0, 0.0) : QPointF(0.25, 0.75));
    }

    // As the user: a drag on the pad.
    void userMovesPad()
    {
        QDialogControlPanTilt dialog;
        dialog.setPoint(QPointF(0.5, 0.5));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QSignalSpy edited(&dialog, &QDialogControlPanTilt::pointEdited);
        QPanTilt *pad = dialog.pad();
        const QPoint centre = pad->rect().center();
        // Hovering over the point picks it up, as the pointer does.
        controlPanTiltMove(pad, centre, Qt::NoButton);
        QTest::mousePress(pad, Qt::LeftButton, Qt::NoModifier, centre);
        // Screen y grows downwards, so the minus sign moves the pointer up. The release below uses
        // the same position and adds no further movement.
        controlPanTiltMove(pad, centre + QPoint(pad->width() / 4, -pad->height() / 4), Qt::LeftButton);
        QTest::mouseRelease(pad, Qt::LeftButton, Qt::NoModifier, centre + QPoint(pad->width() / 4, -pad->height() / 4));
        QVERIFY(!edited.isEmpty());
        QVERIFY(dialog.point() != QPointF(0.5, 0.5));
        scenestest::screenshot(&dialog, QStringLiteral("pantilt"));
    }

    // As the user: a slow drag in the pad away from the point. The pad puts
    // the pointer back where the button went down after every step, so each
    // move is one pixel from there; the steps add up.
    void userDragsPadSlowly_data()
    {
        QTest::addColumn<QPoint>("step"); // one move, from the press position
        QTest::addColumn<int>("steps");
        // Negative y is up on the screen and must raise the tilt, which is why the check below
        // negates step.y().
        QTest::newRow("right and up") << QPoint(1, -1) << 40;
        QTest::newRow("left") << QPoint(-1, 0) << 40;
        QTest::newRow("down") << QPoint(0, 1) << 40;
    }
    void userDragsPadSlowly()
    {
        QFETCH(QPoint, step);
        QFETCH(int, steps);
        QDialogControlPanTilt dialog;
        dialog.setPoint(QPointF(0.5, 0.5));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QPanTilt *pad = dialog.pad();
        const QRect area = pad->padRect();
        // A fifth in from the top left corner, well away from the point in the middle, so the drag
        // doesn't start on the point.
        const QPoint press(area.left() + area.width() / 5, area.top() + area.height() / 5);
        controlPanTiltMove(pad, press, Qt::NoButton);
        QTest::mousePress(pad, Qt::LeftButton, Qt::NoModifier, press);
        for (int i = 0; i < steps; ++i)
            controlPanTiltMove(pad, press + step, Qt::LeftButton);
        QTest::mouseRelease(pad, Qt::LeftButton, Qt::NoModifier, press + step);
        // 40 steps of one pixel at the pad's precision of 25 are 1000 of
        // 65535: three or four coarse steps of 256 in each moved axis.
        const QPointF moved = dialog.point() - QPointF(128 / 255.0, 128 / 255.0);
        const double coarse = 1 / 255.0;
        // Multiplying by the direction makes a move the right way positive: to the left, a delta
        // of -3 / 255 times -1 is 3 / 255 and passes, while a move to the right fails. An axis
        // that wasn't dragged may drift by less than half a coarse step. The 1e-9 absorbs rounding
        // at the limits.
        auto expect = [&](double delta, int direction) {
            if (direction == 0)
                return qAbs(delta) < coarse / 2;
            return delta * direction >= 3 * coarse - 1e-9 && delta * direction <= 4 * coarse + 1e-9;
        };
        QVERIFY2(expect(moved.x(), step.x()), qPrintable(QString::number(moved.x() * 255)));
        QVERIFY2(expect(moved.y(), -step.y()), qPrintable(QString::number(moved.y() * 255)));
        QCOMPARE(dialog.panField()->text(), QString::number(dialog.point().x() * 100, 'g', 4));
    }

    // As the user: a plain click on the pad puts the point there, as a
    // drag would take it.
    void userClicksPad()
    {
        QDialogControlPanTilt dialog;
        dialog.setPoint(QPointF(0.5, 0.5));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QSignalSpy edited(&dialog, &QDialogControlPanTilt::pointEdited);
        QPanTilt *pad = dialog.pad();
        const QRect area = pad->padRect();
        const QPoint at(area.left() + area.width() / 4, area.top() + area.height() / 4);
        controlPanTiltMove(pad, at, Qt::NoButton);
        QTest::mouseClick(pad, Qt::LeftButton, Qt::NoModifier, at);
        // The pad's own conversion gives the expected position, so the check holds for whatever
        // size the pad gets on screen.
        const QPoint value = pad->positionFromPixel(at);
        // Press and release together must report one edit, not one each.
        QCOMPARE(edited.count(), 1);
        // Shifting by 8 keeps the coarse byte: 0x40FF becomes 0x40, and 64 / 255 is about 0.251.
        QCOMPARE(dialog.point(), QPointF(((value.x() >> 8) & 255) / 255.0, ((value.y() >> 8) & 255) / 255.0));
        // An independent check of the direction: a quarter from the left is a pan near 0.25, and a
        // quarter from the top is a tilt near 0.75, as tilt grows upwards.
        QVERIFY(dialog.point().x() < 0.3 && dialog.point().y() > 0.7);
        QCOMPARE(dialog.panField()->text(), QString::number(dialog.point().x() * 100, 'g', 4));
    }
};

QTEST_MAIN(tst_controlpantilt)
#include "tst_controlpantilt.moc"
