// The chromaticity pad: geometry, pixel and value mapping, the fine drag by
// the precision (the pointer is not put back offscreen, so each drag is
// one move from the press point), locks, the wheel's bounds, the handle and
// the bars, and the signals.

#include "DaliEditorsTestSupport.h"
#include "QChromaticDiagram.h"

#include <QSignalSpy>
#include <QtTest>

Q_DECLARE_METATYPE(QPointF)

namespace {

void chromaticSend(QWidget *widget, QEvent::Type type, const QPointF &pos, Qt::MouseButton button,
                   Qt::MouseButtons buttons)
{
    // sendEvent() delivers at once, so the widget has handled the event when this returns. button
    // is the one that caused the event, buttons those held down afterwards; a release therefore
    // passes NoButton for the second.
    QMouseEvent event(type, pos, widget->mapToGlobal(pos.toPoint()), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Press at from, one move to to, release there.
void chromaticDrag(QChromaticDiagram *pad, const QPointF &from, const QPointF &to)
{
    // The move without a button comes first because the diagram works out the zone under the
    // pointer from it, as hoverZone() shows, before the press lands there.
    chromaticSend(pad, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    chromaticSend(pad, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    chromaticSend(pad, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    chromaticSend(pad, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

void chromaticWheel(QWidget *widget, int delta)
{
    const QPointF pos(10, 10);
    // Only the angle delta is set; 120 is one notch of an ordinary wheel, positive for up.
    QWheelEvent event(pos, widget->mapToGlobal(pos.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestChromaticDiagram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void geometry_data();
    void geometry();
    void locusPictureIsShipped();
    void mapping();
    void fineDrag_data();
    void fineDrag();
    void handleFollowsThePointer();
    void barsMoveOneAxis();
    void wheelBounds();
    void releaseAlwaysReports();
    void doubleClickResets();
};

void TestChromaticDiagram::initTestCase()
{
    qRegisterMetaType<QPointF>();
    dalitest::installStyle();
}

void TestChromaticDiagram::geometry_data()
{
    QTest::addColumn<bool>("bars");
    QTest::addColumn<QRect>("pad");
    QTest::addColumn<QRect>("xBar");
    // Size 100 gives a widget of 2 * 100 + 1 = 201 pixels. With bars the pad starts at 13 and is
    // 188 wide, which ends at 201 again, and the x bar fills rows 190 to 200 below it.
    QTest::newRow("no bars: the pad is the widget") << false << QRect(0, 0, 201, 201) << QRect();
    QTest::newRow("bars along two edges") << true << QRect(13, 0, 188, 188) << QRect(14, 190, 188, 11);
}

void TestChromaticDiagram::geometry()
{
    QFETCH(bool, bars);
    QFETCH(QRect, pad);
    QFETCH(QRect, xBar);
    QChromaticDiagram diagram(nullptr, 100, bars);
    QCOMPARE(diagram.size(), QSize(201, 201));
    QCOMPARE(diagram.padRect(), pad);
    QCOMPARE(diagram.xBarRect(), xBar);
    QCOMPARE(diagram.yBarRect().isEmpty(), !bars);
    QCOMPARE(diagram.precision(), 25);
}

void TestChromaticDiagram::locusPictureIsShipped()
{
    const QImage locus = QChromaticDiagram::locusImage();
    QVERIFY(!locus.isNull());
    QVERIFY(locus.hasAlphaChannel());
    // The curve runs through the middle of the plane near x 0.45, y 0.41
    // (2700 K); the corners are clear.
    const QPoint warm(int(0.46 * (locus.width() - 1)), int((1.0 - 0.41) * (locus.height() - 1)));
    // Looks at 9 x 9 pixels around the point and is content with one opaque pixel, so the curve
    // need not pass exactly through it. The point's row is counted from 1.0 downwards because
    // image rows grow down while y grows up.
    int opaque = 0;
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx)
            opaque += qAlpha(locus.pixel(warm + QPoint(dx, dy))) > 128 ? 1 : 0;
    }
    QVERIFY(opaque > 0);
    QCOMPARE(qAlpha(locus.pixel(2, 2)), 0);
    QChromaticDiagram diagram(nullptr, 100, false);
    diagram.drawBackground();
    QCOMPARE(diagram.backgroundImage().size(), diagram.size());
}

void TestChromaticDiagram::mapping()
{
    // The 201 pixels run from 0 to 200 and stand for 0 to 65535, about 328 per pixel, with y
    // growing upwards. Positions outside the pad are held at its edge, as the point (-50, 500)
    // shows.
    QChromaticDiagram diagram(nullptr, 100, false);
    QCOMPARE(diagram.valueAt(QPointF(0, 200)), QPoint(0, 0));
    QCOMPARE(diagram.valueAt(QPointF(200, 0)), QPoint(65535, 65535));
    QCOMPARE(diagram.valueAt(QPointF(-50, 500)), QPoint(0, 0));
    QCOMPARE(diagram.pixelOf(QPoint(65535, 0)), QPointF(200, 200));
    QCOMPARE(diagram.pixelOf(QPoint(0, 65535)), QPointF(0, 0));
}

void TestChromaticDiagram::fineDrag_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPointF>("move");
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("lock");
    QTest::addColumn<QPoint>("expected");
    // A fine drag adds pixels times precision to the start value: 3 * 25 = 75. From 65500 that
    // would give 65575, so the next row ends at 65535. Two pixels up at 100 add 200 to y, since up
    // is the negative pixel direction.
    QTest::newRow("3 px right at 25") << QPoint(10000, 10000) << QPointF(3, 0) << 25 << 0 << QPoint(10075, 10000);
    QTest::newRow("stops at 65535") << QPoint(65500, 10000) << QPointF(3, 0) << 25 << 0 << QPoint(65535, 10000);
    QTest::newRow("up raises y") << QPoint(10000, 10000) << QPointF(0, -2) << 100 << 0 << QPoint(10000, 10200);
    // The lock column: 0 none, 1 lockX(), 2 lockY(), 3 lockX() followed by unlock(). The locked
    // axis is the one that still moves, so lockX() lets x gain 2 * 10 = 20 and holds y.
    QTest::newRow("x lock holds y") << QPoint(10000, 10000) << QPointF(2, -2) << 10 << 1 << QPoint(10020, 10000);
    QTest::newRow("y lock holds x") << QPoint(10000, 10000) << QPointF(2, -2) << 10 << 2 << QPoint(10000, 10020);
    QTest::newRow("unlock frees both") << QPoint(10000, 10000) << QPointF(2, -2) << 10 << 3
                                       << QPoint(10020, 10020);
}

void TestChromaticDiagram::fineDrag()
{
    QFETCH(QPoint, start);
    QFETCH(QPointF, move);
    QFETCH(int, precision);
    QFETCH(int, lock);
    QFETCH(QPoint, expected);
    QChromaticDiagram diagram(nullptr, 100, false);
    diagram.setPosition(start);
    diagram.setPrecision(precision);
    if (lock == 1 || lock == 3)
        diagram.lockX(true);
    if (lock == 2)
        diagram.lockY(true);
    if (lock == 3)
        diagram.unlock(false);
    QSignalSpy changing(&diagram, &QChromaticDiagram::positionChanging);
    QSignalSpy changed(&diagram, &QChromaticDiagram::positionChanged);
    // Far from the handle: a fine drag.
    const QPointF from = diagram.pixelOf(QPoint(50000, 50000));
    // The press lies around pixel 153 while the start values put the handle elsewhere. The
    // expected result counts from the start value, so the place of the press does not matter, only
    // the distance moved.
    chromaticDrag(&diagram, from, from + move);
    QCOMPARE(diagram.position(), expected);
    QCOMPARE(changing.count(), 1);
    // The second argument tells where the drag began: 0 for the pad, 1 for the x bar and 2 for the
    // y bar, as barsMoveOneAxis() checks.
    QCOMPARE(changing.first().at(1).value<uchar>(), uchar(0));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toPointF(), QPointF(expected));
}

void TestChromaticDiagram::handleFollowsThePointer()
{
    QChromaticDiagram diagram(nullptr, 100, false);
    diagram.setPosition(QPoint(30000, 30000));
    const QPointF handle = diagram.pixelOf(diagram.position());
    chromaticSend(&diagram, QEvent::MouseMove, handle, Qt::NoButton, Qt::NoButton);
    QCOMPARE(diagram.hoverZone(), int(QChromaticDiagram::HandleZone));
    // A drag that begins on the handle is absolute: the position becomes the value under the
    // pointer, and the precision plays no part.
    chromaticDrag(&diagram, handle, QPointF(150, 50));
    QCOMPARE(diagram.position(), diagram.valueAt(QPointF(150, 50)));
}

void TestChromaticDiagram::barsMoveOneAxis()
{
    QChromaticDiagram diagram(nullptr, 100, true);
    diagram.setPosition(QPoint(20000, 20000));
    QSignalSpy changing(&diagram, &QChromaticDiagram::positionChanging);
    // Along the x bar, away from its marker: x moves finely, y stays.
    const QPointF onBar(diagram.xBarRect().right() - 5, diagram.xBarRect().center().y());
    // Four pixels right at the default precision of 25 make 20000 + 100 = 20100; the three pixels
    // up are ignored because the x bar moves x alone.
    chromaticDrag(&diagram, onBar, onBar + QPointF(4, -3));
    QCOMPARE(diagram.position(), QPoint(20100, 20000));
    QCOMPARE(changing.last().at(1).value<uchar>(), uchar(1));
    // On the y bar's marker: y jumps to the pointer.
    const QPointF marker(diagram.yBarRect().center().x(), diagram.pixelOf(diagram.position()).y());
    // The marker is taken at the current y and released at pixel row 20. Only y is compared with
    // valueAt(), so the 50 used there for x is arbitrary.
    chromaticDrag(&diagram, marker, QPointF(marker.x(), 20));
    QCOMPARE(diagram.position().x(), 20100);
    QCOMPARE(diagram.position().y(), diagram.valueAt(QPointF(50, 20)).y());
    QCOMPARE(changing.last().at(1).value<uchar>(), uchar(2));
}

void TestChromaticDiagram::wheelBounds()
{
    QChromaticDiagram diagram(nullptr, 100, false);
    QSignalSpy spy(&diagram, &QChromaticDiagram::precisionChanged);
    diagram.setPrecision(99);
    // Five notches up give one step and one signal in all: at 100 a further notch neither raises
    // the precision nor reports again.
    for (int i = 0; i < 5; ++i)
        chromaticWheel(&diagram, 120);
    QCOMPARE(diagram.precision(), 100);
    QCOMPARE(spy.count(), 1);
    diagram.setPrecision(2);
    // The wheel stops at 1. A precision of 0 would make a fine drag add nothing, however long it
    // is.
    for (int i = 0; i < 5; ++i)
        chromaticWheel(&diagram, -120);
    QCOMPARE(diagram.precision(), 1);
    QVERIFY(diagram.isPrecisionShown());
    // The slot itself takes any value.
    diagram.setPrecision(500);
    QCOMPARE(diagram.precision(), 500);
    diagram.setWheelEnabled(false);
    // With the wheel switched off the value stays at 500 and is not even pulled back into the
    // wheel's range of 1 to 100.
    chromaticWheel(&diagram, -120);
    QCOMPARE(diagram.precision(), 500);
}

void TestChromaticDiagram::releaseAlwaysReports()
{
    QChromaticDiagram diagram(nullptr, 100, false);
    diagram.setPosition(QPoint(123, 456));
    QSignalSpy changed(&diagram, &QChromaticDiagram::positionChanged);
    // There was no press, the button is the right one and the position is unchanged, yet the
    // release still reports the current position. Receivers of positionChanged therefore cannot
    // take it as proof of a change.
    chromaticSend(&diagram, QEvent::MouseButtonRelease, QPointF(5, 5), Qt::RightButton, Qt::NoButton);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toPointF(), QPointF(123, 456));
}

void TestChromaticDiagram::doubleClickResets()
{
    QChromaticDiagram diagram(nullptr, 100, false);
    diagram.setPosition(QPoint(1000, 2000));
    QSignalSpy changing(&diagram, &QChromaticDiagram::positionChanging);
    // The reset to (0, 0) happens without positionChanging, so code that follows that signal alone
    // does not learn of it.
    chromaticSend(&diagram, QEvent::MouseButtonDblClick, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(diagram.position(), QPoint(0, 0));
    QCOMPARE(changing.count(), 0);
}

QTEST_MAIN(TestChromaticDiagram)
#include "tst_chromaticdiagram.moc"
