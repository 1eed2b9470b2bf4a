/*
 * Drives a slider row by typed text, mouse, wheel and setValue, and checks what reaches its
 * parameter. The fake parameter counts writes and notifications, so a test can tell a real change
 * from a repeated value. The set-up helper puts in the start value with signals blocked, which
 * keeps it out of those counts. Integers use the slider value as it is, while reals appear in
 * hundredths, 0.5 as 50.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>

#include "KitFakeEffectParameter.h"
#include "KitTestSupport.h"
#include "QControlSliderParameter.h"
#include "QSliderCustom.h"

namespace {
// Sends the event straight to the widget, so its effect can be read on return. The buttons are
// those held after the event: the left one for press and move, none for release.
void sliderParamMouse(QWidget *w, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// A row set up as the effect dialog does it.
void sliderParamSetUp(QControlSliderParameter &row, KitFakeEffectParameter &p, int minimum, int maximum)
{
    row.setParameter(&p);
    row.setMinimum(minimum);
    row.setMaximum(maximum);
    const int shown = p.type() == IEffectParameter::KindReal ? qRound(p.floatVal * 100) : p.intVal;
    row.blockSignals(true);
    // Blocking the row does not silence its children, so the slider needs a block of its own.
    row.slider()->blockSignals(true);
    row.slider()->setValue(shown);
    row.slider()->blockSignals(false);
    row.valueEdit()->setText(QString::number(shown));
    row.blockSignals(false);
    row.resize(400, 30);
    row.show();
}
} // namespace

class tst_QControlSliderParameter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kitTestStyle(); }
    void layoutAndNames();
    void typedValue_data();
    void typedValue();
    void handleDoubleClickWritesDefault();
    void wheelGoesToTheDialog();
    void shortSliderForTwoStates_data();
    void shortSliderForTwoStates();
    void dragWritesEveryStep();
    void otherKinds_data();
    void otherKinds();
    void realValueShownInHundredths();
};

void tst_QControlSliderParameter::layoutAndNames()
{
    QControlSliderParameter row;
    QCOMPARE(row.objectName(), QStringLiteral("StandardListItem_Big"));
    // Closing such a row deletes it, so a test must not call close() on a row that lives on the
    // stack.
    QVERIFY(row.testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(row.slider()->objectName(), QStringLiteral("CustomSlider"));
    QCOMPARE(row.valueEdit()->objectName(), QStringLiteral("SliderValueEdit"));
    QCOMPARE(row.label()->width(), QControlParameter::labelWidth);
    // Without tracking, a QSlider holds back valueChanged until the handle is released.
    // dragWritesEveryStep asks for writes during the drag all the same.
    QVERIFY(!row.slider()->hasTracking());
    row.setLabel(QStringLiteral("Speed"));
    QCOMPARE(row.label()->toolTip(), QStringLiteral("Speed"));
    QCOMPARE(row.valueEdit()->text(), QStringLiteral("0"));
}

void tst_QControlSliderParameter::typedValue_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("slider");
    QTest::addColumn<double>("stored");
    QTest::addColumn<int>("writes");
    QTest::addColumn<int>("finished");
    // Integers start at 40 in 0..100, reals at 0.5 in 0..1.
    QTest::newRow("int in range") << 0 << "70" << "70" << 70 << 70.0 << 1 << 1;
    QTest::newRow("int clamped") << 0 << "150" << "100" << 100 << 100.0 << 1 << 1;
    // Typing the value already held finishes the edit but writes nothing. Refused text does
    // neither, and the field goes back to the old value.
    QTest::newRow("int unchanged") << 0 << "40" << "40" << 40 << 40.0 << 0 << 1;
    QTest::newRow("int letters keep value") << 0 << "abc" << "40" << 40 << 40.0 << 0 << 0;
    // A decimal is refused for an integer, not cut to 12.
    QTest::newRow("int decimals keep value") << 0 << "12.5" << "40" << 40 << 40.0 << 0 << 0;
    QTest::newRow("int empty keeps value") << 0 << "" << "40" << 40 << 40.0 << 0 << 0;
    QTest::newRow("real whole") << 1 << "25" << "25" << 25 << 0.25 << 1 << 1;
    // The field and the parameter keep the finer value, 12.5 and 0.125, while the slider holds
    // whole numbers and rounds to 13.
    QTest::newRow("real decimals") << 1 << "12.5" << "12.5" << 13 << 0.125 << 1 << 1;
    QTest::newRow("real clamped") << 1 << "150" << "100" << 100 << 1.0 << 1 << 1;
    QTest::newRow("real letters keep value") << 1 << "x" << "50" << 50 << 0.5 << 0 << 0;
}

void tst_QControlSliderParameter::typedValue()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    KitFakeEffectParameter p(kind);
    p.intVal = 40;
    p.floatVal = 0.5f;
    QControlSliderParameter row;
    sliderParamSetUp(row, p, 0, 100);
    QSignalSpy finished(&row, &QControlSliderParameter::valueEditingFinished);

    row.valueEdit()->setText(typed);
    QTest::keyClick(row.valueEdit(), Qt::Key_Return);

    QTEST(row.valueEdit()->text(), "shown");
    QTEST(row.slider()->value(), "slider");
    QFETCH(double, stored);
    // QCOMPARE wants one type on both sides, so integers are widened to double and the expected
    // real is narrowed to the float it is stored as.
    if (kind == 0)
        QCOMPARE(double(p.intVal), stored);
    else
        QCOMPARE(p.floatVal, float(stored));
    QTEST(p.notified, "writes");
    // A write without its notification, or a notification without a write, shows up here as
    // unequal counts.
    QCOMPARE(p.writes, p.notified);
    QTEST(finished.count(), "finished");
}

void tst_QControlSliderParameter::handleDoubleClickWritesDefault()
{
    KitFakeEffectParameter p(IEffectParameter::KindInteger);
    p.intVal = 80;
    QControlSliderParameter row;
    sliderParamSetUp(row, p, 0, 100);
    row.setDefaultValue(20);
    QVERIFY(QTest::qWaitForWindowExposed(&row));

    // The position matters: the default is written for a double click on the handle, not for one
    // elsewhere on the slider.
    QTest::mouseDClick(row.slider(), Qt::LeftButton, Qt::NoModifier, row.slider()->handleRect().center());
    QCOMPARE(p.intVal, 20);
    QCOMPARE(row.valueEdit()->text(), QStringLiteral("20"));

    // Parameter and row go back to 80, so that a second write of the default would be seen as 20.
    p.intVal = 80;
    p.notified = 0;
    row.setValue(80);
    const QPoint farAway(row.slider()->width() - 2, row.slider()->height() / 2);
    // Guards the premise of the next click: with the value at 80 of 100 the handle must not reach
    // the right end.
    QVERIFY(!row.slider()->handleRect().contains(farAway));
    QTest::mouseDClick(row.slider(), Qt::LeftButton, Qt::NoModifier, farAway);
    // The click may move the slider by itself, so the check rules out the default 20 and does not
    // ask for 80.
    QVERIFY(p.intVal != 20);
}

void tst_QControlSliderParameter::wheelGoesToTheDialog()
{
    KitFakeEffectParameter p(IEffectParameter::KindInteger);
    p.intVal = 50;
    QWidget host;
    // The host owns the row and deletes it. Locals go in reverse order, so host and row are gone
    // before p.
    auto *row = new QControlSliderParameter(&host);
    row->setParameter(&p);
    row->setMaximum(100);
    row->setValue(50);
    host.resize(400, 40);
    row->resize(400, 30);
    host.show();
    const QPoint at = row->slider()->rect().center();
    QWheelEvent wheel(QPointF(at), QPointF(row->slider()->mapToGlobal(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Starts out accepted, so that the check below can pass just when something on the way has
    // ignored the event.
    wheel.accept();
    QApplication::sendEvent(row->slider(), &wheel);
    // Left unaccepted, the wheel event travels on to the parent widgets.
    QVERIFY(!wheel.isAccepted());
    QCOMPARE(row->slider()->value(), 50);
    QCOMPARE(p.writes, 0);
}

void tst_QControlSliderParameter::shortSliderForTwoStates_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("width");
    QTest::newRow("on/off") << 1 << 30;
    QTest::newRow("range") << 2 << 65535;
}

void tst_QControlSliderParameter::shortSliderForTwoStates()
{
    QFETCH(int, maximum);
    QControlSliderParameter row;
    // No parameter is set, so the width must follow from the maximum alone: 1 leaves two states, 2
    // leaves three.
    row.setMaximum(maximum);
    QTEST(row.slider()->maximumWidth(), "width");
}

void tst_QControlSliderParameter::dragWritesEveryStep()
{
    KitFakeEffectParameter p(IEffectParameter::KindInteger);
    p.intVal = 0;
    QControlSliderParameter row;
    sliderParamSetUp(row, p, 0, 100);
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QSignalSpy finished(&row, &QControlSliderParameter::valueEditingFinished);
    QSliderCustom *slider = row.slider();

    // Pressing the middle of the handle grabs it without moving it, so the press changes no value.
    QPoint at = slider->handleRect().center();
    sliderParamMouse(slider, QEvent::MouseButtonPress, at, Qt::LeftButton);
    QList<int> seen;
    for (int step = 0; step < 4; ++step) {
        // Four steps of an eighth make half the width. The value stays short of 100 and has room
        // to rise at each step.
        at += QPoint(slider->width() / 8, 0);
        sliderParamMouse(slider, QEvent::MouseMove, at, Qt::LeftButton);
        seen.append(p.intVal);
    }
    QCOMPARE(finished.count(), 0);
    sliderParamMouse(slider, QEvent::MouseButtonRelease, at, Qt::NoButton);

    // Each step of the drag reached the parameter, the release once more at most.
    QCOMPARE(p.notified, 4);
    for (int i = 1; i < seen.size(); ++i)
        QVERIFY(seen[i] > seen[i - 1]);
    QCOMPARE(p.intVal, slider->value());
    QCOMPARE(row.valueEdit()->text(), QString::number(p.intVal));
    QCOMPARE(finished.count(), 1);
}

void tst_QControlSliderParameter::otherKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("startPoints");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("writes");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("boolean");
    QTest::newRow("bool on") << 2 << 0 << 1 << 1 << 0 << true;
    QTest::newRow("bool unchanged") << 2 << 0 << 0 << 0 << 0 << false;
    // For this kind the value is the number of points: a list of 2 becomes 4 in a single write.
    QTest::newRow("point count") << 5 << 2 << 4 << 1 << 4 << false;
    QTest::newRow("point count unchanged") << 5 << 2 << 2 << 0 << 2 << false;
    // With no points to start from, a value of 3 creates none and writes nothing.
    QTest::newRow("empty point list untouched") << 5 << 0 << 3 << 0 << 0 << false;
    QTest::newRow("text kind ignored") << 3 << 0 << 7 << 0 << 0 << false;
}

void tst_QControlSliderParameter::otherKinds()
{
    QFETCH(int, kind);
    QFETCH(int, startPoints);
    QFETCH(int, value);
    KitFakeEffectParameter p(kind);
    for (int i = 0; i < startPoints; ++i)
        p.points.append(QPointF(0.1 * i, 0.2));
    QControlSliderParameter row;
    row.setParameter(&p);
    row.setMaximum(10);
    // Signals are not blocked here, so the writes counted below come from the setter itself.
    row.setValue(value);
    QTEST(p.notified, "writes");
    QTEST(p.points.size(), "points");
    QTEST(p.boolVal, "boolean");
}

void tst_QControlSliderParameter::realValueShownInHundredths()
{
    KitFakeEffectParameter p(IEffectParameter::KindReal);
    // The float nearest to 0.29 is slightly smaller. Showing 29 for it needs rounding, and
    // comparing it with 29 / 100 as a double would find a difference and cause a write.
    p.floatVal = 0.29f;
    QControlSliderParameter row;
    row.setParameter(&p);
    row.setMaximum(100);
    row.setValue(29);
    QCOMPARE(p.writes, 0);
    QCOMPARE(row.valueEdit()->text(), QStringLiteral("29"));
    QCOMPARE(row.slider()->value(), 29);
    QCOMPARE(row.value(), 29);
}

QTEST_MAIN(tst_QControlSliderParameter)
#include "tst_QControlSliderParameter.moc"
