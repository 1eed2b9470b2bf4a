/*
 * Feeds hand-made mouse and wheel events to a pan/tilt pad and checks its 16-bit position, its
 * hover zone and its signals. The usual path is a move without buttons to set the zone, then a
 * press, moves with the left button held, and a release. Steps emit positionChanging, while the
 * release emits positionChanged. Dragging the marker follows the pointer absolutely, but dragging
 * elsewhere on the pad moves the point relatively, so the starting pixel of each test matters.
 */
#include <QtTest>

#include "KitTestSupport.h"
#include "QPanTilt.h"

namespace {
// The defaults suit press events. A drag move passes NoButton for button and keeps buttons at
// left; a hover passes NoButton for both. sendEvent() delivers at once, so results can be checked
// on the next line.
void panTiltSend(QWidget *w, QEvent::Type type, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton,
                 Qt::MouseButtons buttons = Qt::LeftButton)
{
    QMouseEvent event(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// delta is in Qt's eighths of a degree, so 120 is one notch of a common mouse wheel; positive
// values turn away from the user.
void panTiltWheel(QWidget *w, int delta)
{
    const QPoint pos = w->rect().center();
    QWheelEvent event(QPointF(pos), QPointF(w->mapToGlobal(pos)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}
} // namespace

class tst_QPanTilt : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        kitTestStyle();
        // QSignalSpy stores arguments as QVariant, so the signals' RangePoint type must be known
        // to the meta-type system before a spy records it.
        qRegisterMetaType<RangePoint>();
    }
    void layoutOfAreas();
    void markerDragClamps_data();
    void markerDragClamps();
    void pressAloneChangesNothing();
    void clickPutsThePointThere_data();
    void clickPutsThePointThere();
    void relativeDragScalesByPrecision();
    void lockedAxes();
    void zeroDeltaDoesNotMove();
    void gapBetweenAreasDoesNothing();
    void wheelBoundsPrecision();
    void doubleClickResets();
    void setPositionOneArgument();
    void withoutBars();
    void hoverZones_data();
    void hoverZones();
    void textForm();
};

// For a size of 100 the widget is 2 * 100 + 1 = 201 pixels square. The pad covers columns 13 to
// 200 and rows 0 to 187, which leaves columns 10 to 12 as a gap to the tilt bar and rows 188 and
// 189 as a gap to the pan bar.
void tst_QPanTilt::layoutOfAreas()
{
    QPanTilt pad(nullptr, 100, true);
    QCOMPARE(pad.size(), QSize(201, 201));
    QCOMPARE(pad.tiltBarRect(), QRect(0, 0, 10, 191));
    QCOMPARE(pad.panBarRect(), QRect(14, 190, 188, 11));
    QCOMPARE(pad.padRect(), QRect(13, 0, 188, 188));
}

void tst_QPanTilt::markerDragClamps_data()
{
    QTest::addColumn<QPoint>("target");
    QTest::addColumn<QPoint>("value");
    // The pad's 188 pixels make 187 steps for 0 to 65535, with tilt growing upwards. Row 93 is 94
    // steps above the bottom: 94 * 65535 / 187 = 32942.8, cut to 32942. Column 106 is 93 steps
    // from the left and gives 32592.
    QTest::newRow("left edge") << QPoint(13, 93) << QPoint(0, 32942);
    QTest::newRow("right edge") << QPoint(200, 93) << QPoint(65535, 32942);
    QTest::newRow("bottom edge") << QPoint(106, 187) << QPoint(32592, 0);
    QTest::newRow("top edge") << QPoint(106, 0) << QPoint(32592, 65535);
    // Targets outside the pad are clamped per axis: (-40, 400) counts as the bottom left pixel
    // (13, 187), which is position (0, 0).
    QTest::newRow("beyond bottom left") << QPoint(-40, 400) << QPoint(0, 0);
    QTest::newRow("beyond top right") << QPoint(400, -40) << QPoint(65535, 65535);
}

void tst_QPanTilt::markerDragClamps()
{
    QFETCH(QPoint, target);
    QPanTilt pad(nullptr, 100, true);
    pad.setPosition(QPoint(32767, 32767));
    const QPoint marker = pad.pixelFromPosition(QPoint(32767, 32767));
    // A move without buttons sets the zone. Outside range mode both ends share one marker, and
    // hovering it reports zone 4.
    panTiltSend(&pad, QEvent::MouseMove, marker, Qt::NoButton, Qt::NoButton);
    QCOMPARE(pad.zone(), 4);
    QSignalSpy changing(&pad, &QPanTilt::positionChanging);
    QSignalSpy changed(&pad, &QPanTilt::positionChanged);
    panTiltSend(&pad, QEvent::MouseButtonPress, marker);
    panTiltSend(&pad, QEvent::MouseMove, target, Qt::NoButton);
    QCOMPARE(changing.count(), 1);
    QTEST(pad.range().to, "value");
    // With range mode off, from has to move together with to.
    QTEST(pad.range().from, "value");
    panTiltSend(&pad, QEvent::MouseButtonRelease, target, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(changed.count(), 1);
}

void tst_QPanTilt::pressAloneChangesNothing()
{
    QPanTilt pad(nullptr, 100, true);
    // This position lies near pixel (16, 181), far from the press at (150, 30), so the press lands
    // on the free pad (zone 1) and not on the marker.
    pad.setPosition(QPoint(1000, 2000));
    panTiltSend(&pad, QEvent::MouseMove, QPoint(150, 30), Qt::NoButton, Qt::NoButton);
    QCOMPARE(pad.zone(), 1);
    panTiltSend(&pad, QEvent::MouseButtonPress, QPoint(150, 30));
    QCOMPARE(pad.range().to, QPoint(1000, 2000));
    QCOMPARE(pad.range().from, QPoint(1000, 2000));
}

// A press and its release with no drag step between is a click: the point
// goes where it was, the locked axis kept. After a drag, the release
// leaves the dragged point.
void tst_QPanTilt::clickPutsThePointThere_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("change");
    QTest::newRow("click") << "click" << 0;
    QTest::newRow("click, pan only") << "lockX" << 1;
    // The last column is the change code sent with positionChanging: 0 for both axes, 1 for pan
    // only, 2 for tilt only.
    QTest::newRow("click, tilt only") << "lockY" << 2;
    QTest::newRow("drag, released where it began") << "drag" << 0;
}

void tst_QPanTilt::clickPutsThePointThere()
{
    QFETCH(QString, how);
    QFETCH(int, change);
    QPanTilt pad(nullptr, 100, true);
    pad.setPosition(QPoint(30000, 30000));
    // lockX restricts movement to X, so it is the Y value that stays at 30000; lockY is the
    // reverse.
    pad.lockX(how == QLatin1String("lockX"));
    pad.lockY(how == QLatin1String("lockY"));
    const QPoint at(150, 30);
    // The target is taken from the pad's own conversion, so this test does not depend on the
    // scaling numbers.
    const QPoint there = pad.positionFromPixel(at);
    panTiltSend(&pad, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    QCOMPARE(pad.zone(), 1);
    QSignalSpy changing(&pad, &QPanTilt::positionChanging);
    QSignalSpy changed(&pad, &QPanTilt::positionChanged);
    panTiltSend(&pad, QEvent::MouseButtonPress, at);
    // The move goes 2 right and 1 up, yet the release comes back at the press pixel. The dragged
    // value must survive, so the release may not be taken for a click.
    if (how == QLatin1String("drag"))
        panTiltSend(&pad, QEvent::MouseMove, at + QPoint(2, -1), Qt::NoButton);
    panTiltSend(&pad, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    QPoint expected = there;
    if (how == QLatin1String("lockX"))
        expected.setY(30000);
    else if (how == QLatin1String("lockY"))
        expected.setX(30000);
    else if (how == QLatin1String("drag"))
        expected = QPoint(30050, 30025);
    QCOMPARE(pad.range().to, expected);
    QCOMPARE(pad.range().from, expected);
    // Either way there is exactly one step: a click emits it on release, while a drag has already
    // emitted it on the move and the release adds none.
    QCOMPARE(changing.count(), 1);
    QCOMPARE(changing.at(0).at(0).value<RangePoint>().to, expected);
    QCOMPARE(int(changing.at(0).at(1).value<uchar>()), change);
    QCOMPARE(changed.count(), 1);
}

// At the default precision one pixel is worth 25 units. Moving 2 right and 1 up therefore gives
// 30000 + 50 and 30000 + 25.
void tst_QPanTilt::relativeDragScalesByPrecision()
{
    QPanTilt pad(nullptr, 100, true);
    pad.setPosition(QPoint(30000, 30000));
    panTiltSend(&pad, QEvent::MouseMove, QPoint(150, 30), Qt::NoButton, Qt::NoButton);
    QSignalSpy changing(&pad, &QPanTilt::positionChanging);
    panTiltSend(&pad, QEvent::MouseButtonPress, QPoint(150, 30));
    panTiltSend(&pad, QEvent::MouseMove, QPoint(152, 29), Qt::NoButton);
    QCOMPARE(pad.range().to, QPoint(30050, 30025));
    QCOMPARE(changing.count(), 1);
    QCOMPARE(changing.at(0).at(1).value<uchar>(), uchar(0));
}

void tst_QPanTilt::lockedAxes()
{
    QPanTilt pad(nullptr, 100, true);
    pad.setPosition(QPoint(30000, 30000));
    pad.lockX(true);
    panTiltSend(&pad, QEvent::MouseMove, QPoint(150, 30), Qt::NoButton, Qt::NoButton);
    panTiltSend(&pad, QEvent::MouseButtonPress, QPoint(150, 30));
    // 4 pixels right add 100 to pan; the 2 pixels up are dropped because of the lock.
    panTiltSend(&pad, QEvent::MouseMove, QPoint(154, 28), Qt::NoButton);
    QCOMPARE(pad.range().to, QPoint(30100, 30000));
    pad.unlock(true);
    // The same pixel is sent again and still adds 100 and 50. Steps are measured from the press
    // point and not from the previous event, so a repeated position is another full step.
    panTiltSend(&pad, QEvent::MouseMove, QPoint(154, 28), Qt::NoButton);
    QCOMPARE(pad.range().to, QPoint(30200, 30050));
}

void tst_QPanTilt::zeroDeltaDoesNotMove()
{
    QPanTilt pad(nullptr, 100, true);
    pad.setPosition(QPoint(30000, 30000));
    pad.setPrecision(1);
    panTiltSend(&pad, QEvent::MouseMove, QPoint(150, 30), Qt::NoButton, Qt::NoButton);
    panTiltSend(&pad, QEvent::MouseButtonPress, QPoint(150, 30));
    QSignalSpy changing(&pad, &QPanTilt::positionChanging);
    // Built by hand because panTiltSend() takes whole pixels. A shift of 0.4 and 0.3 pixels must
    // come to no step at all: no signal and an unchanged value.
    QMouseEvent move(QEvent::MouseMove, QPointF(150.4, 30.3), QPointF(pad.mapToGlobal(QPoint(150, 30))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&pad, &move);
    QCOMPARE(changing.count(), 0);
    QCOMPARE(pad.range().to, QPoint(30000, 30000));
}

void tst_QPanTilt::gapBetweenAreasDoesNothing()
{
    QPanTilt pad(nullptr, 100, true);
    pad.setPosition(QPoint(30000, 30000));
    // Column 11 lies between the tilt bar, which ends at column 9, and the pan bar, which starts
    // at column 14, so no area is hit and the zone is 0.
    panTiltSend(&pad, QEvent::MouseMove, QPoint(11, 195), Qt::NoButton, Qt::NoButton);
    QCOMPARE(pad.zone(), 0);
    QSignalSpy changing(&pad, &QPanTilt::positionChanging);
    panTiltSend(&pad, QEvent::MouseButtonPress, QPoint(11, 195));
    // The pointer enters the pad with the button held, but a drag that began in no area must stay
    // without effect.
    panTiltSend(&pad, QEvent::MouseMove, QPoint(60, 100), Qt::NoButton);
    QCOMPARE(changing.count(), 0);
    QCOMPARE(pad.range().to, QPoint(30000, 30000));
}

void tst_QPanTilt::wheelBoundsPrecision()
{
    QPanTilt pad(nullptr, 100, true);
    QSignalSpy spy(&pad, &QPanTilt::precisionChanged);
    pad.setPrecision(99);
    panTiltWheel(&pad, 120);
    panTiltWheel(&pad, 480);
    QCOMPARE(pad.precision(), 100);
    // The spy has listened since before setPrecision(99), so this count covers three calls: only
    // one of them may emit, and a wheel turn that is already at the limit must stay silent.
    QCOMPARE(spy.count(), 1);
    QVERIFY(pad.isPrecisionShown());
    pad.setPrecision(2);
    panTiltWheel(&pad, -120);
    panTiltWheel(&pad, -120);
    QCOMPARE(pad.precision(), 1);
    // The limits 1 and 100 bind the wheel only; a value set from code may go beyond them.
    pad.setPrecision(500);
    QCOMPARE(pad.precision(), 500);
    pad.setWheelEnabled(false);
    panTiltWheel(&pad, -120);
    QCOMPARE(pad.precision(), 500);
}

// A double click sets both ends to (0, 0) at once and without positionChanging. The release that
// follows reports the final value, and must not be taken for a click that would put the point at
// (100, 100).
void tst_QPanTilt::doubleClickResets()
{
    QPanTilt pad(nullptr, 100, true);
    pad.setPosition(QPoint(30000, 20000));
    QSignalSpy changing(&pad, &QPanTilt::positionChanging);
    QSignalSpy changed(&pad, &QPanTilt::positionChanged);
    panTiltSend(&pad, QEvent::MouseButtonDblClick, QPoint(100, 100));
    QCOMPARE(pad.range().to, QPoint(0, 0));
    QCOMPARE(pad.range().from, QPoint(0, 0));
    panTiltSend(&pad, QEvent::MouseButtonRelease, QPoint(100, 100), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(changing.count(), 0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<RangePoint>().to, QPoint(0, 0));
}

void tst_QPanTilt::setPositionOneArgument()
{
    QPanTilt pad(nullptr, 100, true);
    QSignalSpy changing(&pad, &QPanTilt::positionChanging);
    pad.setPosition(QPoint(0x1200, 0x3400));
    QCOMPARE(pad.range().from, QPoint(0x1200, 0x3400));
    // The first argument is to and the second is from; with one argument both get the same point.
    // Setting a position from code emits no positionChanging.
    pad.setPosition(QPoint(1, 2), QPoint(3, 4));
    QCOMPARE(pad.range().from, QPoint(3, 4));
    QCOMPARE(changing.count(), 0);
}

// Without bars the pad fills the whole widget. Both pixels tested here would belong to the pan or
// tilt bar in the other layout and must now report zone 1.
void tst_QPanTilt::withoutBars()
{
    QPanTilt pad(nullptr, 100, false);
    QCOMPARE(pad.padRect(), QRect(0, 0, 201, 201));
    pad.setPosition(QPoint(60000, 60000));
    panTiltSend(&pad, QEvent::MouseMove, QPoint(100, 200), Qt::NoButton, Qt::NoButton);
    QCOMPARE(pad.zone(), 1);
    panTiltSend(&pad, QEvent::MouseMove, QPoint(0, 100), Qt::NoButton, Qt::NoButton);
    QCOMPARE(pad.zone(), 1);
}

void tst_QPanTilt::hoverZones_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("zone");
    // With from at 16000 and to at 50000, the markers lie near pixels (59, 141) and (156, 44). The
    // rows aim a few pixels beside them. On the bars only one coordinate counts: column 153 is
    // near to on the pan bar, row 140 is near from on the tilt bar.
    QTest::newRow("near from") << QPoint(60, 140) << 4;
    QTest::newRow("near to") << QPoint(153, 46) << 5;
    QTest::newRow("pad") << QPoint(106, 93) << 1;
    QTest::newRow("pan bar") << QPoint(106, 195) << 2;
    QTest::newRow("pan bar near to") << QPoint(153, 195) << 7;
    QTest::newRow("tilt bar near from") << QPoint(5, 140) << 8;
    QTest::newRow("tilt bar") << QPoint(5, 93) << 3;
}

void tst_QPanTilt::hoverZones()
{
    QFETCH(QPoint, pos);
    QPanTilt pad(nullptr, 100, true);
    // Range mode gives the two ends separate markers, which the zones for from and to depend on.
    pad.setRangeMode(true);
    pad.setPosition(QPoint(50000, 50000), QPoint(16000, 16000));
    panTiltSend(&pad, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
    QTEST(pad.zone(), "zone");
}

void tst_QPanTilt::textForm()
{
    QPanTilt pad(nullptr, 100, true);
    // Each 16-bit value is shown as high and low byte: 0x1234 gives 0x12 = 18 and 0x34 = 52, and
    // 0xABCD gives 171 and 205.
    pad.setPosition(QPoint(0x1234, 0xABCD));
    QCOMPARE(pad.toString(), QStringLiteral("X=18 ; Y=171 ; Fine X=52 ; Fine Y=205"));
}

QTEST_MAIN(tst_QPanTilt)
#include "tst_QPanTilt.moc"
