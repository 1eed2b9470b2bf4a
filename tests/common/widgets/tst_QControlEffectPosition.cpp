/*
 * Sends mouse and tooltip events straight to a point editor of 300 x 300 pixels and checks the
 * points it keeps, the writes to its parameter and its signals. Points are normalised from 0 to 1
 * with y pointing up, so the helpers convert them to widget pixels first. A double click removes
 * the point under it or inserts one, using the effect's path or the spans between neighbouring
 * points. A drag moves the point under the press, or the whole group when it starts on empty
 * ground. setEffect() supplies path and limits; before it is called, the limits come from the
 * parameter.
 */
#include <QtTest>

#include <QToolTip>

#include "KitFakeEffectParameter.h"
#include "KitTestSupport.h"
#include "QControlEffectPosition.h"

namespace {
// Delivers an event without the window system, so the editor need not be shown. The argument
// button is the one that caused the event and buttons are those held after it: a drag move has
// NoButton and LeftButton, a release has LeftButton and NoButton.
void effectPositionMouse(QWidget *w, QEvent::Type type, const QPointF &pos, Qt::MouseButton button,
                         Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, QPointF(w->mapToGlobal(pos.toPoint())), button, buttons, Qt::NoModifier);
    // sendEvent() returns after the widget has handled the event, so the event can live on the
    // stack and the caller can check the result at once.
    QApplication::sendEvent(w, &event);
}

// Widget position of a normalised point on a 300 x 300 editor.
QPointF effectPositionAt(double x, double y)
{
    // Flips y, since widget pixels count downwards: (0.2, 0.2) becomes (60, 240). The result is
    // right only for an editor fixed at 300 x 300.
    return QPointF(x * 300, 300 - y * 300);
}

// Sends the four events of a real double click. The first press and release must not change or
// write a point by themselves, or the rows that expect no writes would fail.
void effectPositionDoubleClick(QWidget *w, const QPointF &pos)
{
    effectPositionMouse(w, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    effectPositionMouse(w, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
    effectPositionMouse(w, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton);
    effectPositionMouse(w, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

// Compares in order, because the order of the points is part of the result. The tolerance absorbs
// rounding on the way to pixels and back, and the size check keeps b[i] within range.
bool effectPositionNear(const QList<QPointF> &a, const QList<QPointF> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (qAbs(a[i].x() - b[i].x()) > 1e-6 || qAbs(a[i].y() - b[i].y()) > 1e-6)
            return false;
    return true;
}
} // namespace

// Keeps no fields: each test builds its editor, and a parameter or path where it needs one, on its
// own stack.
class tst_QControlEffectPosition : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kitTestStyle(); }
    void coordinates();
    void doubleClick_data();
    void doubleClick();
    void insertAlongThePath();
    void limitsBeforeSetEffect_data();
    void limitsBeforeSetEffect();
    void dragGroupStopsAtEdges();
    void smallDragChangesNothing();
    void dragOnePoint();
    void toolTip();
    void painting();
};

void tst_QControlEffectPosition::coordinates()
{
    QControlEffectPosition editor;
    editor.setFixedSize(300, 300);
    QCOMPARE(editor.objectName(), QStringLiteral("QControlEffectPosition"));
    QCOMPARE(editor.frameColor().alpha(), 175);
    QCOMPARE(editor.toWidget(QPointF(0.25, 0.5)), QPointF(75, 150));
    QCOMPARE(editor.toNormalised(QPointF(75, 150)), QPointF(0.25, 0.5));
    // Positions outside the widget are clamped to the nearest edge. A y of 400 lies below the
    // widget and gives 0, and in the next check -10 lies above it and gives 1.
    QCOMPARE(editor.toNormalised(QPointF(-10, 400)), QPointF(0, 0));
    QCOMPARE(editor.toNormalised(QPointF(400, -10)), QPointF(1, 1));
    // The two points are 3 pixels apart, at x 75 and 78. (76, 151) is about 1.4 pixels from the
    // first and 2.2 from the second, so index 0 is expected.
    editor.setPoints({QPointF(0.25, 0.5), QPointF(0.26, 0.5)});
    QCOMPARE(editor.hitTest(QPointF(76, 151)), 0);
    // 17 pixels from the nearer point is already a miss.
    QCOMPARE(editor.hitTest(QPointF(75 + 20, 150)), -1);
}

// The writes column counts notifications of the parameter and the signals column counts
// valueChanged. They differ when adding is allowed but no place for the new point is found: the
// unchanged list is written once, yet no signal follows.
void tst_QControlEffectPosition::doubleClick_data()
{
    QTest::addColumn<QList<QPointF>>("start");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QPointF>("click");
    QTest::addColumn<QList<QPointF>>("expected");
    QTest::addColumn<int>("writes");
    QTest::addColumn<int>("signals");
    const QList<QPointF> two{QPointF(0.2, 0.2), QPointF(0.8, 0.8)};
    // Two points with a minimum of 2: removal is refused and nothing is written.
    QTest::newRow("point at minimum") << two << 2 << 5 << QPointF(0.2, 0.2) << two << 0 << 0;
    QTest::newRow("point above minimum")
        << two << 1 << 5 << QPointF(0.8, 0.8) << QList<QPointF>{QPointF(0.2, 0.2)} << 1 << 1;
    // The new point goes between its neighbours, at index 1, and not to the end.
    QTest::newRow("between two points") << two << 1 << 5 << QPointF(0.5, 0.5)
                                        << QList<QPointF>{QPointF(0.2, 0.2), QPointF(0.5, 0.5), QPointF(0.8, 0.8)}
                                        << 1 << 1;
    // x 0.88 lies beyond the second point at 0.8 and still counts as between the two, so the span
    // reaches somewhat past its end points.
    QTest::newRow("within the widened span") << two << 1 << 5 << QPointF(0.88, 0.3)
                                             << QList<QPointF>{QPointF(0.2, 0.2), QPointF(0.88, 0.3),
                                                               QPointF(0.8, 0.8)}
                                             << 1 << 1;
    const QList<QPointF> low{QPointF(0.1, 0.1), QPointF(0.2, 0.2)};
    // The only span runs from 0.1 to 0.2, too far from 0.9 even when widened.
    QTest::newRow("far from everything") << low << 1 << 5 << QPointF(0.9, 0.9) << low << 1 << 0;
    QTest::newRow("at maximum") << two << 1 << 2 << QPointF(0.5, 0.5) << two << 0 << 0;
    // The click is 30 pixels away from the point in both directions, so it misses it, and a single
    // point has no neighbour to form a span with.
    QTest::newRow("one point, no path") << QList<QPointF>{QPointF(0.5, 0.5)} << 1 << 5 << QPointF(0.6, 0.6)
                                        << QList<QPointF>{QPointF(0.5, 0.5)} << 1 << 0;
}

void tst_QControlEffectPosition::doubleClick()
{
    QFETCH(QList<QPointF>, start);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QPointF, click);
    KitFakeEffectParameter p(IEffectParameter::KindPoints);
    p.points = start;
    QControlEffectPosition editor;
    editor.setFixedSize(300, 300);
    editor.setParameter(&p);
    // A null path leaves just the spans between neighbouring points for choosing where to insert.
    editor.setEffect(nullptr, minimum, maximum);
    // Showing points must not write them back, since some rows expect no notification at all.
    editor.setPoints(start);
    QSignalSpy changed(&editor, &QControlEffectPosition::valueChanged);

    effectPositionDoubleClick(&editor, effectPositionAt(click.x(), click.y()));

    QFETCH(QList<QPointF>, expected);
    QVERIFY(effectPositionNear(editor.points(), expected));
    QTEST(p.notified, "writes");
    if (p.notified)
        QVERIFY(effectPositionNear(p.points, expected));
    QTEST(changed.count(), "signals");

    // Other buttons do nothing.
    const int before = p.writes;
    // At the centre, a left double click could insert a point in some of these rows, so an
    // unchanged count shows that the button matters.
    effectPositionMouse(&editor, QEvent::MouseButtonDblClick, effectPositionAt(0.5, 0.5), Qt::RightButton,
                        Qt::RightButton);
    QCOMPARE(p.writes, before);
}

void tst_QControlEffectPosition::insertAlongThePath()
{
    KitFakeEffectPath path;
    // Steps 0, 2 and 4 fall on the three points, while steps 1 and 3 lie halfway between them.
    path.steps = {QPointF(0.1, 0.1), QPointF(0.3, 0.5), QPointF(0.5, 0.9), QPointF(0.7, 0.5), QPointF(0.9, 0.1)};
    KitFakeEffectParameter p(IEffectParameter::KindPoints);
    p.points = {QPointF(0.1, 0.1), QPointF(0.5, 0.9), QPointF(0.9, 0.1)};
    QControlEffectPosition editor;
    editor.setFixedSize(300, 300);
    editor.setParameter(&p);
    editor.setEffect(&path, 2, 8);
    editor.setPoints(p.points);

    // Near step 3: the last earlier step with a point nearby is step 2 (point 1).
    effectPositionDoubleClick(&editor, effectPositionAt(0.72, 0.52));
    QCOMPARE(editor.points().size(), 4);
    // The new point follows point 1 and takes index 2, which pushes the last point to index 3.
    QVERIFY(qAbs(editor.points()[2].x() - 0.72) < 1e-6);
    QVERIFY(qAbs(editor.points()[1].y() - 0.9) < 1e-6);

    // Near step 0 itself: the path search gives nothing, nor do the spans.
    editor.setPoints({QPointF(0.5, 0.9), QPointF(0.9, 0.1)});
    // Step 0 has no earlier step to search, and x 0.12 is far left of the only span, which runs
    // from 0.5 to 0.9. The click therefore leaves both points as they are.
    effectPositionDoubleClick(&editor, effectPositionAt(0.12, 0.12));
    QCOMPARE(editor.points().size(), 2);
}

// With limits of 1 to 3 taken from the parameter, two points may grow to three or shrink to one.
// With neither a parameter nor setEffect(), both adding and removing are refused.
void tst_QControlEffectPosition::limitsBeforeSetEffect_data()
{
    QTest::addColumn<bool>("withParameter");
    QTest::addColumn<QPointF>("click");
    QTest::addColumn<int>("count");
    QTest::newRow("parameter limits add") << true << QPointF(0.5, 0.5) << 3;
    QTest::newRow("parameter limits remove") << true << QPointF(0.2, 0.2) << 1;
    QTest::newRow("no limits, no add") << false << QPointF(0.5, 0.5) << 2;
    QTest::newRow("no limits, no remove") << false << QPointF(0.2, 0.2) << 2;
}

void tst_QControlEffectPosition::limitsBeforeSetEffect()
{
    QFETCH(bool, withParameter);
    QFETCH(QPointF, click);
    KitFakeEffectParameter p(IEffectParameter::KindPoints);
    p.minVal = 1;
    p.maxVal = 3;
    QControlEffectPosition editor;
    editor.setFixedSize(300, 300);
    if (withParameter)
        editor.setParameter(&p);
    editor.setPoints({QPointF(0.2, 0.2), QPointF(0.8, 0.8)});
    effectPositionDoubleClick(&editor, effectPositionAt(click.x(), click.y()));
    QTEST(editor.points().size(), "count");
}

void tst_QControlEffectPosition::dragGroupStopsAtEdges()
{
    KitFakeEffectParameter p(IEffectParameter::KindPoints);
    QControlEffectPosition editor;
    editor.setFixedSize(300, 300);
    editor.setParameter(&p);
    editor.setEffect(nullptr, 1, 5);
    editor.setPoints({QPointF(0.5, 0.5), QPointF(0.9, 0.5)});
    QSignalSpy changed(&editor, &QControlEffectPosition::valueChanged);

    // The press is 90 pixels away from the nearer point in both directions, so it grabs no single
    // point and the drag moves the group.
    effectPositionMouse(&editor, QEvent::MouseButtonPress, effectPositionAt(0.2, 0.2), Qt::LeftButton,
                        Qt::LeftButton);
    // Moves the points by 0.1 each, to x 0.6 and 1.0. The next move takes the first to 0.7, while
    // the second is held at 1.0, so their distance shrinks from 0.4 to 0.3.
    effectPositionMouse(&editor, QEvent::MouseMove, effectPositionAt(0.3, 0.2), Qt::NoButton, Qt::LeftButton);
    effectPositionMouse(&editor, QEvent::MouseMove, effectPositionAt(0.4, 0.2), Qt::NoButton, Qt::LeftButton);
    // valueChanged waits for the release, although the parameter is written during the drag.
    QCOMPARE(changed.count(), 0);
    effectPositionMouse(&editor, QEvent::MouseButtonRelease, effectPositionAt(0.4, 0.2), Qt::LeftButton,
                        Qt::NoButton);
    // The second point stopped at the edge while the first moved on.
    QVERIFY(effectPositionNear(editor.points(), {QPointF(0.7, 0.5), QPointF(1.0, 0.5)}));
    QVERIFY(effectPositionNear(p.points, editor.points()));
    // One notification per move; the release adds none.
    QCOMPARE(p.notified, 2);
    QCOMPARE(changed.count(), 1);
}

void tst_QControlEffectPosition::smallDragChangesNothing()
{
    KitFakeEffectParameter p(IEffectParameter::KindPoints);
    QControlEffectPosition editor;
    editor.setFixedSize(300, 300);
    editor.setParameter(&p);
    editor.setEffect(nullptr, 1, 5);
    const QList<QPointF> start{QPointF(0.5, 0.5)};
    editor.setPoints(start);
    const QPointF at = effectPositionAt(0.5, 0.5);
    effectPositionMouse(&editor, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    // The pointer moves by less than 4 pixels, which still counts as a click that did not quite
    // hold still.
    effectPositionMouse(&editor, QEvent::MouseMove, at + QPointF(3, 2), Qt::NoButton, Qt::LeftButton);
    effectPositionMouse(&editor, QEvent::MouseButtonRelease, at + QPointF(3, 2), Qt::LeftButton, Qt::NoButton);
    // Compared exactly, without the tolerance: following the pointer would have shifted x by 3 /
    // 300 = 0.01.
    QCOMPARE(editor.points(), start);
    QCOMPARE(p.writes, 0);
}

void tst_QControlEffectPosition::dragOnePoint()
{
    KitFakeEffectParameter p(IEffectParameter::KindPoints);
    QControlEffectPosition editor;
    editor.setFixedSize(300, 300);
    editor.setParameter(&p);
    editor.setEffect(nullptr, 1, 5);
    editor.setPoints({QPointF(0.5, 0.5), QPointF(0.1, 0.1)});
    effectPositionMouse(&editor, QEvent::MouseButtonPress, effectPositionAt(0.5, 0.5), Qt::LeftButton,
                        Qt::LeftButton);
    // x 330 is clamped to 1.0, and y 30 gives (300 - 30) / 300 = 0.9.
    effectPositionMouse(&editor, QEvent::MouseMove, QPointF(330, 30), Qt::NoButton, Qt::LeftButton);
    QVERIFY(effectPositionNear(editor.points(), {QPointF(1.0, 0.9), QPointF(0.1, 0.1)}));
    // Moves without the button do nothing.
    effectPositionMouse(&editor, QEvent::MouseMove, QPointF(0, 0), Qt::NoButton, Qt::NoButton);
    // No release was sent, so the editor has to go by the buttons in the move itself and not by
    // the earlier press. Had it followed the pointer, the point would now be at (0, 1).
    QVERIFY(effectPositionNear(p.points, {QPointF(1.0, 0.9), QPointF(0.1, 0.1)}));
}

void tst_QControlEffectPosition::toolTip()
{
    QControlEffectPosition editor;
    editor.setFixedSize(300, 300);
    editor.setPoints({QPointF(0.9, 0.9), QPointF(0.25, 0.5)});
    editor.show();
    // The tooltip checks need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const QPoint over = effectPositionAt(0.25, 0.5).toPoint();
    // Built by hand, so the test does not have to wait for the hover delay.
    QHelpEvent hover(QEvent::ToolTip, over, editor.mapToGlobal(over));
    QVERIFY(QApplication::sendEvent(&editor, &hover));
    // The number counts from 1, so the point at index 1 reads #2; its normalised x and y follow.
    QCOMPARE(QToolTip::text(), QStringLiteral("#2 : 0.25 0.5"));

    const QPoint empty(10, 10);
    QHelpEvent away(QEvent::ToolTip, empty, editor.mapToGlobal(empty));
    QApplication::sendEvent(&editor, &away);
    QVERIFY(!away.isAccepted());
    // QToolTip hides after a short delay, so the check is repeated until the tip has gone.
    QTRY_VERIFY(!QToolTip::isVisible());
}

void tst_QControlEffectPosition::painting()
{
    // Both steps map to widget y 300 - 149.5 = 150.5, the centre of pixel row 150.
    KitFakeEffectPath path;
    // A line whose pixel row is row 150 exactly.
    path.steps = {QPointF(0.0, 149.5 / 300.0), QPointF(1.0, 149.5 / 300.0)};
    QControlEffectPosition editor;
    editor.setFixedSize(300, 300);
    editor.setEffect(&path, 1, 20);
    QList<QPointF> points;
    // Places the points at pixel row 60, away from the path line. The first one is then moved onto
    // the line at (75, 150).
    for (int i = 0; i < 7; ++i)
        points.append(QPointF(0.1 + 0.1 * i, 0.8));
    points[0] = QPointF(0.25, 0.5);
    editor.setPoints(points);
    // grab() renders the widget without showing it.
    const QImage image = editor.grab().toImage();
    // The first point is opaque dark grey at (75, 150).
    QCOMPARE(image.pixelColor(75, 150).rgb(), QColor(Qt::darkGray).rgb());
    // The path runs along the middle line.
    const QColor line = image.pixelColor(200, 150);
    // The first point is far off at x 75 and the others are at y 60, so no point covers this
    // pixel.
    QVERIFY2(qAbs(line.red() - 146) <= 2 && qAbs(line.green() - 146) <= 2 && qAbs(line.blue() - 146) <= 2,
             qPrintable(line.name()));
    // The seventh point keeps only its outline: its centre shows the background.
    const QPoint seventh = editor.toWidget(points[6]).toPoint();
    QVERIFY(image.pixelColor(seventh) != QColor(Qt::darkGray));
    const QPoint sixth = editor.toWidget(points[5]).toPoint();
    // The sixth point is still filled and the seventh is not, so their centres must differ; no
    // exact shade is required of either.
    QVERIFY(image.pixelColor(sixth) != image.pixelColor(seventh));
}

QTEST_MAIN(tst_QControlEffectPosition)
#include "tst_QControlEffectPosition.moc"
