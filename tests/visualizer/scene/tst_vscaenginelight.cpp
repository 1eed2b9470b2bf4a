// The light of a fixture follows the DMX frame through its profile's presets:
// one row per preset kind, with the light's state after the ticks.

#include "VscaSceneTestSupport.h"

#include "CFXLChannel.h"
#include "CFXLPreset.h"
#include "CFXLWheelState.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"

#include <QtTest>

#include <memory>

using namespace VscaTest;

namespace {

// A one-beam moving-head profile (beam opening 30) of the given channels.
CFXLFixture *lightTestProfile(const QList<CFXLChannel *> &channels)
{
    // One beam at the origin. The expected angles rest on the opening set below: with zoom and
    // focus at 1 the angle is 30 x 1 + |2 x 1 - 1| = 31, so changing the 30 changes the angles and
    // zoom factors of the rows.
    CFXLFixture *p = profile(QStringLiteral("lighttest.fxl2"), channels, {QPointF(0, 0)}, 0);
    p->beamOpening = 30;
    p->lampTemperature = 6600;
    p->panAmplitude = 540;
    p->tiltAmplitude = 270;
    return p;
}

// The preset runs from black to the full colour. The type is set after creation because it decides
// how the colour is used: the rows expect 65 to 67 to add their colour and 69 to 71 to take light
// away.
CFXLPreset *lightTestColor(int type, const QColor &full)
{
    CFXLPreset *p = CFXLPreset::createColorPreset(QStringLiteral("c"), full, Qt::black);
    p->type = type;
    return p;
}

// The channels of a row's preset kind.
QList<CFXLChannel *> lightTestChannels(const QString &kind)
{
    // In ranged() the type comes first, then the DMX span, then the values at the two ends of that
    // span. With 0, 255, 0, 100, as for the iris below, DMX 51 becomes 20.
    if (kind == QLatin1String("dimmer"))
        return {channel(7, {ranged(4, 0, 255, 0, 255)})};
    if (kind.startsWith(QLatin1String("dimmerat"))) {
        // The level is written into the kind after the 8 characters of "dimmerat", so "dimmerat40"
        // gives 40. Using it for both ends makes the value range empty, and DMX no longer matters.
        const int level = kind.mid(8).toInt();
        return {channel(7, {ranged(4, 0, 255, level, level)})};
    }
    if (kind == QLatin1String("dimmerfix")) {
        CFXLPreset *p = ranged(5, 0, 255, 40, 40);
        p->color = QColor(255, 0, 0);
        return {channel(7, {p})};
    }
    if (kind == QLatin1String("pulse"))
        return {channel(7, {ranged(6, 0, 255, 100, 100)})};
    // DMX 0 to 9 holds the shutter open and 10 to 255 strobes at one fixed rate, so any value in
    // the upper span blinks alike.
    if (kind == QLatin1String("strobe"))
        return {channel(20, {ranged(19, 0, 9, 0, 0), ranged(21, 10, 255, 100, 100)})};
    // The type that means open in the strobe kind sits on the upper span here, and 0 to 9 is the
    // closed shutter.
    if (kind == QLatin1String("shutter"))
        return {channel(20, {ranged(20, 0, 9, 0, 0), ranged(19, 10, 255, 0, 0)})};
    if (kind == QLatin1String("rgb"))
        return {channel(25, {lightTestColor(65, Qt::red)}), channel(26, {lightTestColor(66, Qt::green)}),
                channel(27, {lightTestColor(67, Qt::blue)})};
    if (kind == QLatin1String("cmy"))
        return {channel(29, {lightTestColor(69, Qt::cyan)}), channel(30, {lightTestColor(70, Qt::magenta)}),
                channel(31, {lightTestColor(71, Qt::yellow)})};
    // The full colour is black on purpose: the rows expect such a preset to give white light that
    // follows DMX, not black.
    if (kind == QLatin1String("white"))
        return {channel(28, {lightTestColor(78, Qt::black)})};
    if (kind == QLatin1String("iris"))
        return {channel(12, {ranged(12, 0, 255, 0, 100)})};
    // The values are beam angles in degrees. The light's zoom is that angle over the opening of
    // 30, so 50 gives 1.667 and 10 gives 0.333.
    if (kind == QLatin1String("zoom"))
        return {channel(14, {ranged(15, 0, 255, 10, 50)})};
    if (kind == QLatin1String("focus"))
        return {channel(13, {ranged(24, 0, 255, 0, 100)})};
    if (kind == QLatin1String("wheel"))
        return {channel(5, {ranged(1, 0, 63, 0, 0), ranged(1, 64, 127, 0, 0), ranged(1, 128, 191, 0, 0),
                            ranged(1, 192, 255, 0, 0)})};
    if (kind == QLatin1String("wheelrotate")) {
        CFXLPreset *rotate = ranged(1, 128, 255, 0, 100);
        rotate->selfRotary = true;
        rotate->rotary = true;
        return {channel(5, {ranged(1, 0, 127, 0, 0), rotate})};
    }
    // Two slots share the turn of the wheel, the open one at 0 degrees and the prism at 180.
    // wheelMovesToSlot() depends on this spacing.
    if (kind == QLatin1String("prism")) {
        CFXLPreset *open = ranged(31, 0, 127, 0, 0);
        open->prismType = 0;
        CFXLPreset *three = ranged(31, 128, 255, 0, 0);
        three->prismType = 2;
        return {channel(19, {open, three})};
    }
    if (kind == QLatin1String("gobo"))
        return {channel(8, {ranged(7, 0, 127, 0, 0), ranged(7, 128, 255, 0, 0)})};
    // An unknown kind gives a fixture without channels, so a new row needs its kind added above.
    return {};
}

// Folds the light's state into one string, so that a single comparison covers all of it and a
// failure shows which part differs.
QString lightTestState(const CEngineLight *e)
{
    // Coloured light and white light are kept apart in the engine object. The rows expect their
    // sum.
    const QVector3D c = e->colour + e->addedWhite;
    // Each arg() fills the lowest marker left, so the calls must keep the order of the markers.
    // The two digits after s are the shutter and the strobe: s10 would be an open shutter in the
    // dark part of a strobe cycle.
    return QStringLiteral("d%1 rgb%2,%3,%4 s%5%6 i%7 z%8 f%9 p%10 a%11 off%12")
        .arg(double(e->intensity), 0, 'f', 3)
        .arg(double(c.x()), 0, 'f', 3)
        .arg(double(c.y()), 0, 'f', 3)
        .arg(double(c.z()), 0, 'f', 3)
        .arg(int(e->shutterOpen))
        .arg(int(e->strobeLit))
        .arg(double(e->iris), 0, 'f', 3)
        .arg(double(e->zoom), 0, 'f', 3)
        .arg(double(e->focus), 0, 'f', 3)
        .arg(e->prismFacets)
        .arg(double(e->beamAngle()), 0, 'f', 2)
        .arg(int(e->isOff()));
}

} // namespace

// Qt Test runs the private slots as tests and feeds a test from the slot of the same name ending
// in _data. Each test builds its own host, profile and fixture, so no state passes from one to the
// next. The moc include at the end is needed because the class is declared in a .cpp file.
class tst_VscaEngineLight : public QObject
{
    Q_OBJECT

private slots:
    void followsDmx_data();
    void followsDmx();
    void strobeAndPulseCycles_data();
    void strobeAndPulseCycles();
    void wheelMovesToSlot();
    void unpatchedFixtureKeepsState();
    void channelsOutsideTheFrameReadZero();
    void shippedDemoProfilesLight_data();
    void shippedDemoProfilesLight();
};

void tst_VscaEngineLight::followsDmx_data()
{
    // The column types must match what QFETCH asks for in followsDmx(), and each row must stream
    // its values in this order.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<int>>("dmx");
    QTest::addColumn<QString>("expected");

    // The state of a light that no preset has changed, from the colour to the prism facets.
    // Intensity goes in front of it, beam angle and the off flag behind.
    const QString neutral = QStringLiteral("rgb1.000,1.000,1.000 s11 i1.000 z1.000 f1.000 p1");
    QTest::newRow("dimmer full") << "dimmer" << QList<int>{255}
                                 << "d1.000 " + neutral + " a31.00 off0";
    // 128 / 255 = 0.502, as this dimmer's values span 0 to 255.
    QTest::newRow("dimmer half") << "dimmer" << QList<int>{128}
                                 << "d0.502 " + neutral + " a31.00 off0";
    QTest::newRow("dimmer off") << "dimmer" << QList<int>{0} << "d0.000 " + neutral + " a31.00 off1";
    // A dimmer preset whose value range is empty is lit at its one level.
    QTest::newRow("dimmer of an empty range at 100") << "dimmerat100" << QList<int>{0}
                                                     << "d1.000 " + neutral + " a31.00 off0";
    // The level counts as a percentage, 40 / 100 = 0.400, and DMX 200 has no effect.
    QTest::newRow("dimmer of an empty range at 40") << "dimmerat40" << QList<int>{200}
                                                    << "d0.400 " + neutral + " a31.00 off0";
    QTest::newRow("dimmer of an empty range at 0") << "dimmerat0" << QList<int>{255}
                                                   << "d0.000 " + neutral + " a31.00 off1";
    // The preset brings both its level of 40 and its red colour, whatever the DMX value.
    QTest::newRow("dimmer fix colour") << "dimmerfix" << QList<int>{10}
                                       << "d0.400 rgb1.000,0.000,0.000 s11 i1.000 z1.000 f1.000 p1 a31.00 off0";
    // Without a dimmer channel the intensity stays at 1, so the closed shutter alone must make the
    // light count as off.
    QTest::newRow("shutter closed") << "shutter" << QList<int>{0} << "d1.000 rgb1.000,1.000,1.000 s00 i1.000 z1.000 f1.000 p1 a31.00 off1";
    QTest::newRow("shutter open") << "shutter" << QList<int>{200} << "d1.000 " + neutral + " a31.00 off0";
    QTest::newRow("rgb") << "rgb" << QList<int>{255, 0, 128}
                         << "d1.000 rgb1.000,0.000,0.502 s11 i1.000 z1.000 f1.000 p1 a31.00 off0";
    // Intensity is still 1 here: a black colour is enough for the light to be off.
    QTest::newRow("rgb black") << "rgb" << QList<int>{0, 0, 0}
                               << "d1.000 rgb0.000,0.000,0.000 s11 i1.000 z1.000 f1.000 p1 a31.00 off1";
    // Full cyan takes all the red out of white and leaves green and blue.
    QTest::newRow("cmy cyan") << "cmy" << QList<int>{255, 0, 0}
                              << "d1.000 rgb0.000,1.000,1.000 s11 i1.000 z1.000 f1.000 p1 a31.00 off0";
    QTest::newRow("white of a black preset") << "white" << QList<int>{255}
                                             << "d1.000 rgb1.000,1.000,1.000 s11 i1.000 z1.000 f1.000 p1 a31.00 off0";
    QTest::newRow("white at 0") << "white" << QList<int>{0}
                                << "d1.000 rgb0.000,0.000,0.000 s11 i1.000 z1.000 f1.000 p1 a31.00 off1";
    QTest::newRow("iris open") << "iris" << QList<int>{255} << "d1.000 " + neutral + " a31.00 off0";
    QTest::newRow("iris 20") << "iris" << QList<int>{51}
                             << "d1.000 rgb1.000,1.000,1.000 s11 i0.200 z1.000 f1.000 p1 a31.00 off0";
    // A fully closed iris counts as off too, though intensity and colour are untouched.
    QTest::newRow("iris closed") << "iris" << QList<int>{0}
                                 << "d1.000 rgb1.000,1.000,1.000 s11 i0.000 z1.000 f1.000 p1 a31.00 off1";
    // 30 x 1.667 + 1 = 51: the focus at 1 adds its one degree to the zoomed opening.
    QTest::newRow("zoom wide") << "zoom" << QList<int>{255}
                               << "d1.000 rgb1.000,1.000,1.000 s11 i1.000 z1.667 f1.000 p1 a51.00 off0";
    QTest::newRow("zoom narrow") << "zoom" << QList<int>{0}
                                 << "d1.000 rgb1.000,1.000,1.000 s11 i1.000 z0.333 f1.000 p1 a11.00 off0";
    // Focus 0 widens the beam as much as focus 1, since |2 x 0 - 1| is also 1.
    QTest::newRow("focus near") << "focus" << QList<int>{0}
                                << "d1.000 rgb1.000,1.000,1.000 s11 i1.000 z1.000 f0.000 p1 a31.00 off0";
    // 128 x 100 / 255 is 50.2, but the expected focus is 0.500, so the value is a whole number
    // before it is divided by 100. The added angle is then 0.
    QTest::newRow("focus middle") << "focus" << QList<int>{128}
                                  << "d1.000 rgb1.000,1.000,1.000 s11 i1.000 z1.000 f0.500 p1 a30.00 off0";
}

void tst_VscaEngineLight::followsDmx()
{
    QFETCH(QString, kind);
    QFETCH(QList<int>, dmx);
    QFETCH(QString, expected);

    // The host holds the DMX frame that the light reads, so it must exist before the first
    // update().
    TestHost host;
    CFXLFixture *p = lightTestProfile(lightTestChannels(kind));
    // Address 10 in universe 3, not the first channel of the frame, so a mistake in the address
    // arithmetic shows up in the rows.
    CVscaFixture *f = makeFixture(p, 10, 3);
    // The tests keep this order: beam grid first, then engine objects, and only then is the first
    // light's engine object fetched.
    f->updateBeamGrid();
    attachEngineObjects(f);
    for (int i = 0; i < dmx.size(); ++i)
        host.setDmx(3, 10 + i, dmx.at(i));
    auto *e = dynamic_cast<CEngineLight *>(f->lights().first()->getEngineObject());
    QVERIFY(e);
    // One tick is enough for these kinds, as none of them has a wheel to turn or a strobe cycle to
    // run through.
    e->update();
    QCOMPARE(lightTestState(e), expected);
    // The fixture was made from the profile, so it is deleted first. The profile is not owned by
    // it and needs its own delete.
    delete f;
    delete p;
}

void tst_VscaEngineLight::strobeAndPulseCycles_data()
{
    // The lit column has one digit per tick, and its length sets how many ticks the test runs.
    // Nine ticks cover three full strobe cycles.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("lit");

    // 10 Hz: a cycle of trunc(31.25 * 10 / 100 + 0.5) = 3 ticks, dark on the first.
    QTest::newRow("strobe 10 Hz") << "strobe" << 100 << "011011011";
    // Value 5 lies in the open span 0 to 9, so no tick is dark.
    QTest::newRow("shutter open") << "strobe" << 5 << "111111111";
}

void tst_VscaEngineLight::strobeAndPulseCycles()
{
    QFETCH(QString, kind);
    QFETCH(int, value);
    QFETCH(QString, lit);

    TestHost host;
    CFXLFixture *p = lightTestProfile(lightTestChannels(kind));
    CVscaFixture *f = makeFixture(p);
    f->updateBeamGrid();
    attachEngineObjects(f);
    // The value is set before the first update(), so the first digit belongs to the first tick of
    // the cycle.
    host.setDmx(1, 1, value);
    auto *e = dynamic_cast<CEngineLight *>(f->lights().first()->getEngineObject());
    QString seen;
    for (int i = 0; i < lit.size(); ++i) {
        e->update();
        // Read after the update, so each digit is the state that the tick has produced.
        seen += e->strobeLit ? QLatin1Char('1') : QLatin1Char('0');
    }
    QCOMPARE(seen, lit);
    delete f;
    delete p;
}

void tst_VscaEngineLight::wheelMovesToSlot()
{
    TestHost host;
    CFXLFixture *p = lightTestProfile(lightTestChannels(QStringLiteral("prism")));
    CVscaFixture *f = makeFixture(p);
    f->updateBeamGrid();
    attachEngineObjects(f);
    auto *e = dynamic_cast<CEngineLight *>(f->lights().first()->getEngineObject());
    // The prism channel is the only one, so it must give exactly one wheel state, which is used
    // below.
    QCOMPARE(f->wheelStates().size(), 1);
    CFXLWheelState *ws = f->wheelStates().first();
    host.setDmx(1, 1, 200);
    // 180 degrees at 360 * 32 / 1000 degrees a tick: 16 ticks.
    int ticks = 0;
    // The exact comparison works because the last step stops on the target: 15 steps of 11.52
    // reach 172.8, and a full 16th would overshoot to 184.32. The limit of 40 ends the loop if the
    // wheel never arrives, and the tick count then fails.
    while (ws->position != 180.0f && ticks < 40) {
        e->update();
        ++ticks;
    }
    QCOMPARE(ticks, 16);
    QCOMPARE(ws->target, 180.0f);
    QCOMPARE(e->prismFacets, 3);
    // 30 degrees spread 2.5 by the three-facet prism, plus |2 x focus - 1|.
    QCOMPARE(e->beamAngle(), 76.0f);
    // Back to the open slot: at exactly 180 degrees the wheel goes on upwards,
    // across 360 (passing 0 by less than a step), and lands on the next tick.
    host.setDmx(1, 1, 0);
    // 180 + 16 x 11.52 = 364.32, which is 4.32 after the wrap. That is less than one step from the
    // target, so the 17th tick sets the wheel to 0.
    for (int i = 0; i < 16; ++i)
        e->update();
    QVERIFY(ws->position > 0.0f && ws->position < 11.52f);
    e->update();
    // Against 0, the fuzzy float comparison of QCOMPARE accepts only an exact 0, so the wheel must
    // land on the slot and not just near it.
    QCOMPARE(ws->position, 0.0f);
    QCOMPARE(e->prismFacets, 1);
    delete f;
    delete p;
}

void tst_VscaEngineLight::unpatchedFixtureKeepsState()
{
    TestHost host;
    CFXLFixture *p = lightTestProfile(lightTestChannels(QStringLiteral("dimmer")));
    CVscaFixture *f = makeFixture(p);
    f->updateBeamGrid();
    attachEngineObjects(f);
    auto *e = dynamic_cast<CEngineLight *>(f->lights().first()->getEngineObject());
    // 51 / 255 = 0.2, a level that differs from both the full and the dark state.
    host.setDmx(1, 1, 51);
    e->update();
    QCOMPARE(e->intensity, 0.2f);
    // From here on update() must leave the light alone. If it still read the frame, the 255 below
    // would raise the intensity to 1.
    f->patched = false;
    host.setDmx(1, 1, 255);
    e->update();
    QCOMPARE(e->intensity, 0.2f);
    delete f;
    delete p;
}

void tst_VscaEngineLight::channelsOutsideTheFrameReadZero()
{
    TestHost host;
    // Every byte is 255, so a 0 read below can only come from the range check and not from an
    // empty frame.
    host.frame.fill(char(255));
    // Universes run from 1 to 40 and addresses from 1 to 512. The first and last valid pairs are
    // checked, then values just outside.
    QCOMPARE(int(vscaDmxValue(1, 1)), 255);
    QCOMPARE(int(vscaDmxValue(40, 512)), 255);
    QCOMPARE(int(vscaDmxValue(0, 1)), 0);
    QCOMPARE(int(vscaDmxValue(41, 1)), 0);
    QCOMPARE(int(vscaDmxValue(1, 513)), 0);
    // This function takes an index into the whole frame that counts from 0, so 40 x 512 = 20480 is
    // one past the last byte.
    QCOMPARE(int(vscaDmxValueAt(-1)), 0);
    QCOMPARE(int(vscaDmxValueAt(40 * 512)), 0);
    // A fixture whose channels run past universe 40 reads 0 there.
    CFXLFixture *p = lightTestProfile(lightTestChannels(QStringLiteral("rgb")));
    // Red falls on address 511 and green on 512, the last byte of the frame. Blue would be the
    // byte after it and reads 0, so the expected colour is yellow.
    CVscaFixture *f = makeFixture(p, 511, 40);
    f->updateBeamGrid();
    attachEngineObjects(f);
    auto *e = dynamic_cast<CEngineLight *>(f->lights().first()->getEngineObject());
    e->update();
    QCOMPARE(e->colour, QVector3D(1.0f, 1.0f, 0.0f));
    delete f;
    delete p;
}

// The profiles the controller's demo ships in the library, read as the
// visualizer reads them: at full dimmer and red their beam is lit and red,
// at dimmer 0 it is dark.
void tst_VscaEngineLight::shippedDemoProfilesLight_data()
{
    QTest::addColumn<QString>("name");
    // Counted from 0 at the fixture's address: 4 means the fifth channel of the fixture.
    QTest::addColumn<int>("dimmerChannel");
    QTest::addColumn<int>("dimmer");
    QTest::addColumn<QString>("expected");
    // Ends before the beam angle, because that differs between the profiles: 16 for the moving
    // head and 41 for the wash, each one degree above the opening through the focus term.
    const QString red = QStringLiteral(" rgb1.000,0.000,0.000 s11 i1.000 z1.000 f1.000 p1 a");
    QTest::newRow("moving head full") << "Demo/Moving head.fxl2" << 4 << 255 << "d1.000" + red + "16.00 off0";
    // Unlike the half dimmer row in followsDmx_data(), DMX 128 gives 0.500 here and not 0.502.
    QTest::newRow("moving head half") << "Demo/Moving head.fxl2" << 4 << 128 << "d0.500" + red + "16.00 off0";
    QTest::newRow("moving head dark") << "Demo/Moving head.fxl2" << 4 << 0 << "d0.000" + red + "16.00 off1";
    QTest::newRow("wash full") << "Demo/RGB wash.fxl2" << 0 << 255 << "d1.000" + red + "41.00 off0";
    QTest::newRow("wash dark") << "Demo/RGB wash.fxl2" << 0 << 0 << "d0.000" + red + "41.00 off1";
}

void tst_VscaEngineLight::shippedDemoProfilesLight()
{
    QFETCH(QString, name);
    QFETCH(int, dimmerChannel);
    QFETCH(int, dimmer);
    QFETCH(QString, expected);

    TestHost host;
    // The name is appended without a separator, so the library path has to end with one.
    const QString path = QtFXL::getLibraryPath() + name;
    std::unique_ptr<CFXLFixture> p(QtFXL::builder()->createFixture(path, false));
    // A profile that does not load stops the test here and prints its path, before a fixture is
    // built on it.
    QVERIFY2(p->isValid(), qPrintable(path));
    CVscaFixture *f = makeFixture(p.get(), 20, 2);
    f->updateBeamGrid();
    attachEngineObjects(f);
    host.setDmx(2, 20 + dimmerChannel, dimmer);
    // In both profiles red is the channel right after the dimmer: with the fixture at address 20,
    // the moving head has them at 24 and 25, the wash at 20 and 21.
    host.setDmx(2, 20 + dimmerChannel + 1, 255);
    auto *e = dynamic_cast<CEngineLight *>(f->lights().first()->getEngineObject());
    QVERIFY(e);
    e->update();
    QCOMPARE(lightTestState(e), expected);
    // The profile is released by its unique_ptr at the end of the function, so the fixture has to
    // be deleted before that.
    delete f;
}

VSCA_TEST_MAIN(tst_VscaEngineLight)
#include "tst_vscaenginelight.moc"
