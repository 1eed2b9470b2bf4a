/*
 * Tests how a fixture beam turns intensity, preset values and elapsed time into a colour, a light
 * state and a small square picture. A Rig holds a profile, the fixture built on it and its live
 * data; a test writes values into the data, usually calls step to move the beam on by 100 ms, and
 * then reads the beam. The beams come from a builder installed in initTestCase, so that has to run
 * before the first Rig is made. The picture size is a static setting shared by the tests, and one
 * that changes it must put it back.
 */
#include <QtTest>

#include "CDmxFixture.h"
#include "CDmxFixtureBeam.h"
#include "CDmxFixtureData.h"
#include "QtKvlCore.h"
#include "QtKvlCoreBuilder.h"
#include "ShowPatchTestSupport.h"

#include "CFXLChannelPicture.h"
#include "CFXLWheelState.h"

#include <memory>

using namespace ShowTest;

namespace {

// A beam whose time step the test sets.
class ProbeBeam : public CDmxFixtureBeam
{
public:
    using CDmxFixtureBeam::CDmxFixtureBeam;
    // Writes the time directly, so that advanceWheels can be driven without an update; Rig::step
    // goes through setNextElapsed instead.
    void setElapsed(int ms) { elapsedMs = ms; }
};

// Makes the beams of the test fixtures ProbeBeams, which the static_casts in Rig::beam and in the
// wheel test rest on.
class ProbeBuilder : public QtKvlCoreBuilder
{
public:
    CFixtureBeam *createFixtureBeam(CFixture *fixture, CFXLBeam *beam, int index) override
    {
        return new ProbeBeam(fixture, beam, index);
    }
};

// A fixture with its live data, updated at 100 ms steps (10 updates a second).
struct Rig
{
    // Takes ownership of p and builds the fixture on the same pointer. Members are built in
    // declaration order and destroyed in reverse, so the data goes before the fixture and the
    // fixture before the profile; keep that order when adding members.
    explicit Rig(CFXLFixture *p)
        : profile(p)
        , fixture(p)
        , data(&fixture)
    {
    }
    CDmxFixtureBeam *beam(int i = 0) { return static_cast<CDmxFixtureBeam *>(fixture.getBeam(i)); }
    void step(int i = 0)
    {
        // Fixes the time of the coming update, so results do not depend on how fast the test runs.
        beam(i)->setNextElapsed(100);
        beam(i)->update(&data);
    }
    std::unique_ptr<CFXLFixture> profile;
    CDmxFixture fixture;
    CDmxFixtureData data;
};

// Equal lower and upper parameters make the speed the same wherever the value lies in the preset.
// Speeds count in tenths a second: 25 is 2.5 cycles a second.
CFXLPreset *shutterPreset(int type, int speed)
{
    CFXLPreset *p = preset(type, 0, 255);
    p->paramMin = speed;
    p->paramMax = speed;
    return p;
}

// Callers pair the colours differently: wheel presets pass the same colour twice, mixing presets
// pass black as the second, and the emitter preset passes an invalid first one.
CFXLPreset *colourPreset(int type, const QColor &color, const QColor &color2)
{
    CFXLPreset *p = preset(type, 0, 255);
    p->color = color;
    p->color2 = color2;
    return p;
}

} // namespace

// The tests build their own Rigs, so strobe, pulse and wheel states do not carry over from one
// test to the next.
class TestCDmxFixtureBeam : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Has to be in place before a fixture creates its beams. The size of 36 set next is what
        // the pixel positions in the tests count on.
        QtKvlCore::instance()->setBuilder(new ProbeBuilder);
        CFixtureBeam::setImageSize(36);
    }

    void fullWhiteWithoutWheels()
    {
        Rig rig(dimmerProfile(QStringLiteral("Par.fxl2"), 1));
        rig.data.setIntensity(1.0f, 0);
        // Called without step, so no elapsed time was set beforehand.
        rig.beam()->update(&rig.data);
        QCOMPARE(rig.beam()->getElapsedMs(), 40); // the first update counts one tick
        QCOMPARE(rig.beam()->getColor(), QColor(Qt::white));
        QCOMPARE(rig.beam()->getImage().size(), QSize(36, 36));
        QCOMPARE(rig.beam()->getImage().pixel(0, 0), QColor(Qt::white).rgb());
        // Opposite corners are both white: without an iris the light fills the whole square, not a
        // disc.
        QCOMPARE(rig.beam()->getImage().pixel(35, 35), QColor(Qt::white).rgb());
        QVERIFY(!rig.beam()->isDark());
    }

    // The 2D plan keeps a shared copy of the picture it shows while the
    // beam draws the next one: the copy never changes under it; a beam
    // whose look did not change keeps its picture as it is.
    void picturesHandedOverWithoutChangingTheHeldOne()
    {
        Rig rig(dimmerProfile(QStringLiteral("Par.fxl2"), 1));
        const QRgb white = QColor(Qt::white).rgb();
        const QRgb black = QColor(Qt::black).rgb();
        rig.data.setIntensity(1.0f, 0);
        rig.step();
        // A QImage copy shares its pixels until one side is written to, so from here on the beam
        // must detach or draw into another buffer.
        QImage held = rig.beam()->getImage();
        QCOMPARE(held.pixel(18, 18), white);

        rig.data.setIntensity(0.5f, 0);
        rig.step();
        const QRgb grey = rig.beam()->getColor().rgb();
        // The checks below would prove little if half intensity came out as white or black.
        QVERIFY(grey != white && grey != black);
        QCOMPARE(rig.beam()->getImage().pixel(18, 18), grey);
        QCOMPARE(rig.beam()->getImage().pixel(0, 35), grey);
        QCOMPARE(held.pixel(18, 18), white);

        // The plan takes the grey picture and lets the white one go.
        QImage heldGrey = rig.beam()->getImage();
        // Gives up the test's hold on the white picture. The beam may reuse that buffer now, but
        // must still leave heldGrey alone.
        held = QImage();
        rig.data.setIntensity(1.0f, 0);
        rig.step();
        QCOMPARE(rig.beam()->getImage().pixel(18, 18), white);
        QCOMPARE(rig.beam()->getImage().pixel(35, 0), white);
        QCOMPARE(heldGrey.pixel(18, 18), grey);

        // Unchanged: the same picture.
        const qint64 key = rig.beam()->getImage().cacheKey();
        // cacheKey changes when an image is altered or replaced, so an equal key shows that this
        // step drew nothing new.
        rig.step();
        QCOMPARE(rig.beam()->getImage().cacheKey(), key);

        // Dark, then dark again.
        held = rig.beam()->getImage();
        rig.data.setIntensity(0.0f, 0);
        rig.step();
        QCOMPARE(rig.beam()->getImage().pixel(18, 18), black);
        QCOMPARE(held.pixel(18, 18), white);
        const qint64 darkKey = rig.beam()->getImage().cacheKey();
        // Going dark draws black once; a second dark step has to keep that picture.
        rig.step();
        QCOMPARE(rig.beam()->getImage().cacheKey(), darkKey);
        QCOMPARE(heldGrey.pixel(18, 18), grey);

        // A new picture size draws the picture again at that size.
        rig.data.setIntensity(1.0f, 0);
        rig.step();
        // Intensity and presets stay as they are, so the new size alone has to cause the redraw.
        CFixtureBeam::setImageSize(40);
        rig.step();
        const QImage larger = rig.beam()->getImage();
        // Restored before the checks: a failed QCOMPARE returns at once and would leave 40 for the
        // tests that follow.
        CFixtureBeam::setImageSize(36);
        QCOMPARE(larger.size(), QSize(40, 40));
        QCOMPARE(larger.pixel(39, 39), white);
    }

    void dimmerRangeAndResponse()
    {
        Rig rig(dimmerProfile(QStringLiteral("Par.fxl2"), 1));
        // Intensity 0.5 lies halfway in this range: (0.5 - 0.2) / 0.6 = 0.5, and squared that is
        // 0.25. The tolerance of 0.01 leaves room for colour rounding, where one step of 8 bits is
        // about 0.004.
        rig.fixture.setDimmerRange(0.2f, 0.8f);
        rig.data.setIntensity(0.5f, 0);
        rig.step();
        // The dimmer counts once: easing input 0.5, InQuad 0.25.
        QVERIFY(qAbs(rig.beam()->getColor().redF() - 0.25) < 0.01);
        rig.fixture.setDimmerRange(0.0f, 1.0f);
        rig.data.setIntensity(0.0f, 0);
        rig.step();
        QVERIFY(rig.beam()->isDark());
        QCOMPARE(rig.beam()->getImage().pixel(10, 10), QColor(Qt::black).rgb());
    }

    void shutterClosedIsDark()
    {
        Rig rig(profile(QStringLiteral("Spot.fxl2"),
                        {channel(7, {preset(4, 0, 255, true)}),
                         channel(15, {shutterPreset(19, 0), shutterPreset(20, 0)})}));
        CFXLBeam *pb = rig.profile->getBeam(0);
        // A failed check returns here, before a null preset could be used below.
        QVERIFY(pb->shutterClosedPreset);
        // The light is at full, so the darkness checked below can come only from the closed
        // shutter.
        rig.data.setIntensity(1.0f, 0);
        rig.data.setPresetValue(pb->shutterClosedPreset, 0.0f);
        rig.step();
        QVERIFY(!rig.beam()->isShutterOpen());
        QVERIFY(rig.beam()->isDark());
        QCOMPARE(rig.beam()->getColor(), QColor(Qt::black));
        QCOMPARE(rig.beam()->getImage().pixel(18, 18), QColor(Qt::black).rgb());
    }

    // A beam of one colour throughout keeps that colour, not pictures
    // (a large plan of pars keeps none): the picture is made when asked for,
    // and shows the colour; a strobe's light moves on with time, a plain
    // beam's does not.
    void plainBeamsKeepNoPictures_data()
    {
        QTest::addColumn<float>("level");
        QTest::addColumn<bool>("strobing");
        QTest::newRow("full") << 1.0f << false;
        QTest::newRow("half") << 0.5f << false;
        QTest::newRow("dark") << 0.0f << false;
        QTest::newRow("strobe") << 1.0f << true;
    }
    void plainBeamsKeepNoPictures()
    {
        QFETCH(float, level);
        QFETCH(bool, strobing);
        // One preset serves both cases: speed 25 strobes, while speed 0 gives no cycle at all.
        Rig rig(profile(QStringLiteral("Plain.fxl2"), {channel(15, {shutterPreset(21, strobing ? 25 : 0)})}));
        rig.data.setIntensity(level, 0);
        rig.data.setPresetValue(rig.profile->getChannel(0)->getPreset(0), 0.5f);
        rig.step();
        QRgb pixel = 0;
        // True means that the look is one flat colour, which comes back through the pointer.
        QVERIFY(rig.beam()->plainPicture(&pixel));
        QVERIFY(rig.beam()->hasDrawing());
        QCOMPARE(rig.beam()->changesWithTime(), strobing);
        // No picture was made for it: asked for, it is of the colour.
        const QImage picture = rig.beam()->getImage();
        QCOMPARE(picture.size(), QSize(36, 36));
        // Compared with the beam's own colour, not with a fixed one, because the strobe row is in
        // the dark update that opens its cycle.
        QCOMPARE(picture.pixel(0, 0), rig.beam()->getColor().rgb());
        QCOMPARE(picture.pixel(35, 17), rig.beam()->getColor().rgb());
        // The pixel is premultiplied by its alpha, so it is turned back before it is compared with
        // a plain colour.
        QCOMPARE(QColor::fromRgba(qUnpremultiply(pixel)).rgb(), rig.beam()->getColor().rgb());
        // Another colour: the picture asked for again follows it, the one
        // held before stays as it was.
        rig.data.setIntensity(level > 0.0f ? 0.25f : 1.0f, 0);
        // Lit rows now have 0.25 and the dark row 1, so the level differs from the first step in
        // every row.
        rig.step();
        QVERIFY(rig.beam()->plainPicture(&pixel));
        QCOMPARE(rig.beam()->getImage().pixel(18, 18), rig.beam()->getColor().rgb());
        QCOMPARE(picture.pixel(18, 18), QColor::fromRgba(picture.pixel(0, 0)).rgb());
    }

    void strobeDarkFrames()
    {
        // Speed 25 tenths a second at 10 updates a second: 4 updates a cycle.
        Rig rig(profile(QStringLiteral("Strobe.fxl2"), {channel(15, {shutterPreset(21, 25)})}));
        QCOMPARE(CDmxFixtureBeam::cycleLength(0.5f, 25, 25, 10.0), 4);
        rig.data.setIntensity(1.0f, 0);
        rig.data.setPresetValue(rig.profile->getChannel(0)->getPreset(0), 0.5f);
        QList<bool> lit;
        for (int i = 0; i < 8; ++i) {
            rig.step();
            lit << rig.beam()->isStrobeLit();
        }
        // The first update of a cycle is dark and the other three are lit. The parentheses around
        // the list keep its commas from splitting the macro's arguments.
        QCOMPARE(lit, (QList<bool>{false, true, true, true, false, true, true, true}));
    }

    void pulseRamps_data()
    {
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<QList<float>>("pulses");
        // Five updates a cycle make four steps of 0.25 from 0 to 1, and the sixth update starts
        // over.
        QTest::newRow("forward") << false << QList<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.0f};
        QTest::newRow("reverse") << true << QList<float>{1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 1.0f};
    }
    void pulseRamps()
    {
        QFETCH(bool, reverse);
        QFETCH(QList<float>, pulses);
        CFXLPreset *pulse = shutterPreset(6, 20); // 5 updates a cycle
        // Set before the fixture is built on the profile. True runs the same ramp from 1 down to
        // 0.
        pulse->effectType = reverse;
        Rig rig(profile(QStringLiteral("Pulse.fxl2"), {channel(7, {pulse})}));
        rig.data.setIntensity(1.0f, 0);
        rig.data.setPresetValue(pulse, 0.0f);
        for (float expected : pulses) {
            rig.step();
            QCOMPARE(rig.beam()->getPulse(), expected);
        }
    }

    // The length is the update rate divided by the cycles a second, rounded to whole updates. A
    // length of 0 stands for no cycle and is expected for a zero or negative speed and for a zero
    // rate.
    void cycleLengths_data()
    {
        QTest::addColumn<float>("d");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("length");
        QTest::newRow("speed 0") << 0.0f << 0 << 100 << 25.0 << 0;
        QTest::newRow("negative speed") << 1.0f << 0 << -10 << 25.0 << 0;
        // Speed 100 is 10 cycles a second, and 25 / 10 = 2.5 is rounded up to 3.
        QTest::newRow("halves up") << 1.0f << 0 << 100 << 25.0 << 3;
        // 25 / 20 = 1.25 would round to 1, which leaves no room for both a dark and a lit update,
        // so the result is 2.
        QTest::newRow("below 3 becomes 2") << 1.0f << 0 << 200 << 25.0 << 2;
        // Halfway from 10 to 30 is speed 20, or 2 cycles a second: 25 / 2 = 12.5, rounded up to
        // 13.
        QTest::newRow("between speeds") << 0.5f << 10 << 30 << 25.0 << 13;
        QTest::newRow("no rate") << 1.0f << 10 << 10 << 0.0 << 0;
    }
    void cycleLengths()
    {
        QFETCH(float, d);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(double, rate);
        QFETCH(int, length);
        QCOMPARE(CDmxFixtureBeam::cycleLength(d, a, b, rate), length);
    }

    // Speed 0 means no cycle, and the two effects rest in opposite states: the strobe stays lit,
    // while the pulse stays at 0 and keeps the beam dark in spite of full intensity.
    void zeroSpeedStrobeAndPulse()
    {
        Rig strobe(profile(QStringLiteral("S.fxl2"), {channel(15, {shutterPreset(21, 0)})}));
        strobe.data.setIntensity(1.0f, 0);
        strobe.data.setPresetValue(strobe.profile->getChannel(0)->getPreset(0), 1.0f);
        for (int i = 0; i < 3; ++i) {
            strobe.step();
            QVERIFY(strobe.beam()->isStrobeLit());
        }
        Rig pulse(profile(QStringLiteral("P.fxl2"), {channel(7, {shutterPreset(6, 0)})}));
        pulse.data.setIntensity(1.0f, 0);
        pulse.data.setPresetValue(pulse.profile->getChannel(0)->getPreset(0), 1.0f);
        pulse.step();
        QCOMPARE(pulse.beam()->getPulse(), 0.0f);
        QVERIFY(pulse.beam()->isDark());
    }

    void additiveStartsFromBlack()
    {
        Rig rig(profile(QStringLiteral("Rgb.fxl2"), {channel(25, {colourPreset(65, Qt::red, Qt::black)}),
                                                     channel(26, {colourPreset(66, Qt::green, Qt::black)}),
                                                     channel(27, {colourPreset(67, Qt::blue, Qt::black)})}));
        // The values expected below hold for this way of mixing only.
        QCOMPARE(rig.profile->getBeam(0)->colorMixing, 2);
        rig.data.setIntensity(1.0f, 0);
        rig.step();
        // No colour preset has been given a value yet, so even full intensity shows black.
        QCOMPARE(rig.beam()->getRed(), 0.0f);
        QCOMPARE(rig.beam()->getColor(), QColor(Qt::black));
        rig.data.setPresetValue(rig.profile->getChannel(0)->getPreset(0), 1.0f);
        rig.data.setPresetValue(rig.profile->getChannel(2)->getPreset(0), 0.5f);
        rig.data.setIntensity(1.0f, 0);
        rig.step();
        QCOMPARE(rig.beam()->getRed(), 1.0f);
        QCOMPARE(rig.beam()->getBlue(), 0.5f);
        QCOMPARE(rig.beam()->getColor().red(), 255);
        // Green was never given a value, so it adds nothing.
        QCOMPARE(rig.beam()->getColor().green(), 0);
    }

    void subtractiveCyan()
    {
        Rig rig(profile(QStringLiteral("Cmy.fxl2"), {channel(28, {preset(69, 0, 255)})}));
        rig.data.setIntensity(1.0f, 0);
        // The value is what is left of red, not the amount of cyan: 0.25 gives red 0.25, not 0.75.
        // Green is untouched.
        rig.data.setPresetValue(rig.profile->getChannel(0)->getPreset(0), 0.25f);
        rig.data.setIntensity(1.0f, 0);
        rig.step();
        QCOMPARE(rig.beam()->getRed(), 0.25f);
        QCOMPARE(rig.beam()->getGreen(), 1.0f);
    }

    void extraEmitters()
    {
        Rig rig(profile(QStringLiteral("Warm.fxl2"), {channel(31, {colourPreset(78, QColor(), QColor(Qt::black))})}));
        // Only emitters, no mixing: the beam can give white and nothing else.
        const QKvlColor &emitters = rig.beam()->getEmitters();
        // The single emitter preset sets component 5, and component 0 stays unset because no
        // channel mixes colours.
        QVERIFY(emitters.isComponentSet(5));
        QVERIFY(!emitters.isComponentSet(0));
        rig.data.setIntensity(1.0f, 0);
        rig.data.setPresetValue(rig.profile->getChannel(0)->getPreset(0), 1.0f);
        rig.data.setIntensity(1.0f, 0);
        rig.step();
        QCOMPARE(rig.beam()->getColor(), QColor(Qt::white));
    }

    void irisLeavesCentredDisc()
    {
        Rig rig(profile(QStringLiteral("Iris.fxl2"),
                        {channel(7, {preset(4, 0, 255, true)}), channel(13, {preset(12, 0, 255, true)})}));
        QVERIFY(rig.profile->getBeam(0)->irisPreset);
        rig.data.setIntensity(1.0f, 0);
        // Half open on a picture of 36 gives a radius of 18 * 0.5 = 9 around (18, 18).
        rig.data.setPresetValue(rig.profile->getBeam(0)->irisPreset, 0.5f);
        rig.step();
        QCOMPARE(rig.beam()->getIris(), 0.5f);
        const QImage &image = rig.beam()->getImage();
        // The pixels lie well clear of the edge, at distances 5 and 12 for a radius of 9, so soft
        // edge pixels do not matter.
        QCOMPARE(QColor(image.pixel(18, 18)), QColor(Qt::white));
        QCOMPARE(QColor(image.pixel(18 + 5, 18)), QColor(Qt::white)); // radius 9
        QCOMPARE(QColor(image.pixel(18 + 12, 18)), QColor(Qt::black));
        QCOMPARE(QColor(image.pixel(1, 1)), QColor(Qt::black));
    }

    void wheelMovesTheShorterWay_data()
    {
        QTest::addColumn<float>("from");
        QTest::addColumn<float>("to");
        QTest::addColumn<QList<float>>("positions");
        // Upward is 20 away, downward 340. A step of 15 gives 350 + 15 = 365, which wraps to 5;
        // the next lands on 10 without running on to 20, and the wheel then stays.
        QTest::newRow("across 0 upward") << 350.0f << 10.0f << QList<float>{5.0f, 10.0f, 10.0f};
        // 10 - 15 = -5 wraps to 355, and the remaining 5 end at 350.
        QTest::newRow("across 0 downward") << 10.0f << 350.0f << QList<float>{355.0f, 350.0f};
        QTest::newRow("short step lands") << 100.0f << 110.0f << QList<float>{110.0f};
    }
    void wheelMovesTheShorterWay()
    {
        QFETCH(float, from);
        QFETCH(float, to);
        QFETCH(QList<float>, positions);
        Rig rig(profile(QStringLiteral("Wheel.fxl2"),
                        {channel(5, {preset(1, 0, 63), preset(1, 64, 127), preset(1, 128, 255)})}));
        // The three presets on one channel share a single wheel state, and the lookup by picture
        // has to find that same object.
        QCOMPARE(rig.fixture.getElementStates().size(), 1);
        CFXLWheelState *wheel = rig.fixture.getElementStates().first();
        QCOMPARE(rig.fixture.getElementState(wheel->picture), wheel);
        wheel->position = from;
        wheel->target = to;
        // At 15 a second and 1000 ms elapsed, a call may move the wheel by 15. advanceWheels is
        // called directly, so no update replaces the elapsed time.
        wheel->maxScrollSpeed = 15.0f;
        auto *beam = static_cast<ProbeBeam *>(rig.beam());
        beam->setElapsed(1000);
        for (float expected : positions) {
            beam->advanceWheels();
            QCOMPARE(wheel->position, expected);
        }
    }

    void wheelImageIsComposed()
    {
        Rig rig(profile(QStringLiteral("Wheel.fxl2"),
                        {channel(7, {preset(4, 0, 255, true)}),
                         channel(5, {colourPreset(1, Qt::red, Qt::red), colourPreset(1, Qt::blue, Qt::blue)})}));
        // value(0) gives null for an empty list, where first() must not be called; the next check
        // then stops the test.
        CFXLWheelState *wheel = rig.fixture.getElementStates().value(0);
        QVERIFY(wheel);
        rig.data.setIntensity(1.0f, 0);
        rig.data.setPresetValue(rig.profile->getChannel(1)->getPreset(0), 0.0f);
        rig.step();
        // The update has to clear the wheel's mark, or the wheel would still count as changed at
        // the next one.
        QVERIFY(!wheel->changed);
        QCOMPARE(rig.beam()->getImage().size(), QSize(36, 36));
        QVERIFY(!rig.beam()->isDark());
    }

    void namesAndPositions()
    {
        Rig single(dimmerProfile(QStringLiteral("Par.fxl2"), 1));
        single.fixture.setIndex(7);
        single.fixture.setName(QStringLiteral("Par"));
        QCOMPARE(single.beam()->getName(), QStringLiteral("#7.Par Beam 0"));
        Rig four(dimmerProfile(QStringLiteral("Bar.fxl2"), 1, 4));
        four.fixture.setIndex(7);
        four.fixture.setName(QStringLiteral("Par"));
        QCOMPARE(four.beam(2)->getName(), QStringLiteral("#7.Par"));

        single.fixture.setPosition(QPoint(100, 50));
        // QRect::right() is left + width - 1, so a rectangle 30 wide at 100 would have its centre
        // at (100 + 129) / 2 = 114, rounded down.
        QCOMPARE(single.beam()->getPosition(), QPoint(114, 64)); // QRect's integer centre
        four.fixture.setPosition(QPoint(0, 0));
        // Brings the rectangle in line with the new position before beam positions and the centre
        // are compared.
        four.fixture.updateBoundingRect();
        const QPoint straight = four.beam(0)->getPosition();
        four.fixture.setAngle(180.0f);
        const QPoint turned = four.beam(0)->getPosition();
        // Two points mirrored through the centre add up to twice the centre, so the checks need no
        // halving of integers. A difference of 1 is allowed for rounding.
        const QPoint centre = four.fixture.getBoundingRect().center();
        // Half a turn mirrors the beam through the drawing's centre.
        QVERIFY(qAbs((straight + turned).x() - 2 * centre.x()) <= 1);
        QVERIFY(qAbs((straight + turned).y() - 2 * centre.y()) <= 1);
    }
};

SHOW_TEST_MAIN(TestCDmxFixtureBeam)
#include "tst_cdmxfixturebeam.moc"
