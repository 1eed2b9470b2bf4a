/*
 * Sends touches to a slider, a dial, a colour wheel and a pan/tilt grid and compares the values
 * they report. One finger must drag like a mouse, two fingers must change nothing, and a second
 * finger must end a drag that has begun. Each test runs once per control on a fresh rig, which
 * hides the differences between controls behind a value text, a held flag and three points. The
 * touch device and the tooltip label are set up once and shared by the whole run.
 */
#include <QHBoxLayout>
#include <QTouchDevice>
#include <QtTest>

#include "KitTestSupport.h"
#include "QKvlColorWheel.h"
#include "QKvlDial.h"
#include "QKvlSlider.h"
#include "QPanTiltGrid.h"
#include "QTooltipLabel.h"
#include "QTouchToMouseEventFilter.h"

// The touch controls as a touch screen reaches them: through the window
// system and QApplication (QTest::touchEvent), where Qt makes mouse events
// of every touch that nobody accepts.
class tst_QTouchToMouseEventFilter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void oneFingerDrags_data();
    void oneFingerDrags();
    void twoFingersMoveNothing_data();
    void twoFingersMoveNothing();
    void secondFingerEndsDrag_data();
    void secondFingerEndsDrag();

private:
    // Hosts the tooltip label for the whole run, so it must live until the label has been
    // destroyed in cleanupTestCase.
    QWidget *m_tipWindow = nullptr;
    QTouchDevice *m_device = nullptr;
};

namespace {
// The values travel through the test table as int. A new control needs its own case in each switch
// of the rig: the default builds and reads a grid, while in held() the default stands for the
// wheel.
enum TouchFilterControl { TouchFilterSlider, TouchFilterDial, TouchFilterWheel, TouchFilterGrid };

// One control in a shown window, with the points a drag on it runs through.
struct TouchFilterRig
{
    // Adding the control to this window's layout makes the window its parent, so the control is
    // deleted together with the rig.
    QWidget window;
    QWidget *control = nullptr;
    int kind = 0;
    // The three points are in the control's own coordinates. They differ enough for a drag from
    // one to another to change the value.
    QPoint press;
    QPoint moved;
    QPoint further;

    explicit TouchFilterRig(int which) : kind(which)
    {
        auto *layout = new QHBoxLayout(&window);
        layout->setContentsMargins(10, 10, 10, 10);
        switch (kind) {
        case TouchFilterSlider: {
            auto *slider = new QKvlSlider(Qt::Vertical);
            slider->setFloatRange(0.0f, 1.0f);
            slider->setHandleGeometry(10, 0, 0, 0, 0, false);
            slider->setGroove(6, Qt::gray, 0);
            // The fixed size keeps the points below on the control whatever size the window gets.
            // The wheel and the grid are fixed for the same reason.
            slider->setFixedSize(40, 210);
            control = slider;
            press = QPoint(20, 150);
            moved = QPoint(20, 100);
            further = QPoint(20, 40);
            break;
        }
        case TouchFilterDial: {
            auto *dial = new QKvlDial;
            dial->setValue(1000);
            control = dial;
            // Read before the layout has placed the dial, so the points rely on the dial keeping
            // the size it has at this moment.
            const QPoint centre(dial->width() / 2, dial->height() / 2);
            press = centre;
            moved = centre + QPoint(0, -5);
            further = centre + QPoint(0, -15);
            break;
        }
        case TouchFilterWheel: {
            auto *wheel = new QKvlColorWheel;
            wheel->setFixedSize(200, 200);
            control = wheel;
            // Seen from the wheel's centre at (100, 100), the points lie to the right, straight
            // above and to the lower left, so each stands for another hue.
            press = QPoint(140, 100);
            moved = QPoint(100, 60);
            further = QPoint(70, 120);
            break;
        }
        default: {
            auto *grid = new QPanTiltGrid;
            grid->setFixedSize(200, 200);
            control = grid;
            press = QPoint(150, 50);
            moved = QPoint(120, 90);
            further = QPoint(60, 140);
            break;
        }
        }
        layout->addWidget(control);
        window.show();
    }

    // What the user set: the value the control reports.
    QString state() const
    {
        switch (kind) {
        case TouchFilterSlider:
            return QString::number(static_cast<QKvlSlider *>(control)->value());
        case TouchFilterDial:
            return QString::number(static_cast<QKvlDial *>(control)->value());
        case TouchFilterWheel:
            return static_cast<QKvlColorWheel *>(control)->currentColor().name(QColor::HexArgb);
        default: {
            const QPointF v = static_cast<QPanTiltGrid *>(control)->value();
            return QStringLiteral("%1,%2").arg(v.x()).arg(v.y());
        }
        }
    }

    bool held() const
    {
        switch (kind) {
        case TouchFilterSlider:
            return static_cast<QKvlSlider *>(control)->isPressed();
        case TouchFilterDial:
            return static_cast<QKvlDial *>(control)->isPressed();
        case TouchFilterGrid:
            return static_cast<QPanTiltGrid *>(control)->isDragging();
        default:
            return false; // the wheel shows no held state
        }
    }
};

// Fills the table for all three tests, column included, so a control added here is covered by each
// of them.
void touchFilterControls()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("slider") << int(TouchFilterSlider);
    QTest::newRow("dial") << int(TouchFilterDial);
    QTest::newRow("colour wheel") << int(TouchFilterWheel);
    QTest::newRow("pan/tilt grid") << int(TouchFilterGrid);
}
} // namespace

void tst_QTouchToMouseEventFilter::initTestCase()
{
    kitTestStyle();
    m_tipWindow = new QWidget;
    QTooltipLabel::createInstance(m_tipWindow);
    m_device = QTest::createTouchDevice();
    // The tests need Qt to turn unaccepted touches into mouse events. With this switched off, a
    // control that failed to accept a two-finger touch would go unnoticed.
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents));
}

void tst_QTouchToMouseEventFilter::cleanupTestCase()
{
    QTooltipLabel::destroyInstance();
    // Comes after destroyInstance, so the label is never left without its window.
    delete m_tipWindow;
}

void tst_QTouchToMouseEventFilter::oneFingerDrags_data()
{
    touchFilterControls();
}

void tst_QTouchToMouseEventFilter::oneFingerDrags()
{
    QFETCH(int, kind);
    TouchFilterRig rig(kind);
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    // With the last argument false nothing is sent until commit(), so every finger named before
    // one commit arrives in the same event.
    QTest::QTouchEventSequence touch = QTest::touchEvent(&rig.window, m_device, false);
    // Taken before the press, because the press alone may already change the value.
    const QString before = rig.state();
    touch.press(0, rig.press, rig.control);
    touch.commit();
    touch.move(0, rig.moved, rig.control);
    touch.commit();
    const QString dragged = rig.state();
    QVERIFY2(dragged != before, qPrintable(before));
    touch.release(0, rig.moved, rig.control);
    touch.commit();
    // The finger lifts where it last was, so the release must not add another change.
    QCOMPARE(rig.state(), dragged);
    QVERIFY(!rig.held());
}

void tst_QTouchToMouseEventFilter::twoFingersMoveNothing_data()
{
    touchFilterControls();
}

void tst_QTouchToMouseEventFilter::twoFingersMoveNothing()
{
    QFETCH(int, kind);
    TouchFilterRig rig(kind);
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    QTest::QTouchEventSequence touch = QTest::touchEvent(&rig.window, m_device, false);
    const QString before = rig.state();
    // Both fingers land in one event, so the control never sees a single finger that could start a
    // drag.
    touch.press(0, rig.press, rig.control).press(1, rig.further, rig.control);
    touch.commit();
    QCOMPARE(rig.state(), before);
    QVERIFY(!rig.held());
    // The first finger follows the same path that changes the value in oneFingerDrags; with a
    // second finger down it must have no effect.
    touch.move(0, rig.moved, rig.control).move(1, rig.press, rig.control);
    touch.commit();
    QCOMPARE(rig.state(), before);
    touch.release(0, rig.moved, rig.control).release(1, rig.press, rig.control);
    touch.commit();
    QCOMPARE(rig.state(), before);
    QVERIFY(!rig.held());
}

void tst_QTouchToMouseEventFilter::secondFingerEndsDrag_data()
{
    touchFilterControls();
}

// Runs through one long touch: a drag, a second finger landing and lifting, and the first finger
// moving on alone. stationary() keeps the resting finger in the event, so that it still counts as
// down. The value reached before the second finger landed must last until both are off.
void tst_QTouchToMouseEventFilter::secondFingerEndsDrag()
{
    QFETCH(int, kind);
    TouchFilterRig rig(kind);
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    QTest::QTouchEventSequence touch = QTest::touchEvent(&rig.window, m_device, false);
    touch.press(0, rig.press, rig.control);
    touch.commit();
    touch.move(0, rig.moved, rig.control);
    touch.commit();
    const QString dragged = rig.state();
    // A second finger lands: the drag ends where the first one is.
    touch.stationary(0).press(1, rig.press, rig.control);
    touch.commit();
    QVERIFY(!rig.held());
    // Both fingers move on, the first to a point that would give another value if the drag were
    // still running.
    touch.move(0, rig.further, rig.control).move(1, rig.moved, rig.control);
    touch.commit();
    QCOMPARE(rig.state(), dragged);
    // The second finger lifts; the first one goes on moving, and is ignored
    // until every finger is off.
    touch.stationary(0).release(1, rig.moved, rig.control);
    touch.commit();
    touch.move(0, rig.press, rig.control);
    touch.commit();
    QCOMPARE(rig.state(), dragged);
    touch.release(0, rig.press, rig.control);
    touch.commit();
    QCOMPARE(rig.state(), dragged);
    QVERIFY(!rig.held());
    // The next touch is a one-finger drag again.
    touch.press(0, rig.further, rig.control);
    touch.commit();
    touch.move(0, rig.press, rig.control);
    touch.commit();
    // This drag ends at press and not at moved, since a control that follows the finger's position
    // could report the old value again at moved.
    QVERIFY(rig.state() != dragged);
    touch.release(0, rig.press, rig.control);
    touch.commit();
}

QTEST_MAIN(tst_QTouchToMouseEventFilter)
#include "tst_QTouchToMouseEventFilter.moc"
