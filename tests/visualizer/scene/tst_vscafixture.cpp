// Fixture objects built from small profiles of every fixture type code: the
// parts, motors and lights, the lamp values, the pan and tilt motors following
// DMX, and the "FIXTURE" element.

#include "VscaSceneTestSupport.h"

#include "CFXLChannel.h"
#include "CFXLPreset.h"
#include "Com3D2Records.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>

#include <functional>
#include <memory>

using namespace VscaTest;

namespace {

// Makes a profile whose pan takes channels 1 and 2 and whose tilt takes channel 3. The caller owns
// the result and deletes it after the fixture made from it. Tests that need other lamp or tilt
// values change them between this call and makeFixture.
CFXLFixture *fixtureTestProfile(int type, const QList<QPointF> &beams, int beamType = 0)
{
    // Only the coarse pan channel gets a preset. The pairing below joins channel 2 to it as the
    // low byte, so coarse 128 and fine 0 read as 128 * 256 + 0 = 32768 out of 65535.
    CFXLChannel *pan = channel(1, {CFXLPreset::createPanPreset()});
    CFXLChannel *panFine = channel(2);
    CFXLChannel *tilt = channel(3, {CFXLPreset::createTiltPreset()});
    DataTest::pair(pan, 0, panFine, 1);
    CFXLFixture *p = profile(QStringLiteral("Spot%1.fxl2").arg(type), {pan, panFine, tilt, channel(7, {ranged(4, 0, 255, 0, 255)})},
                             beams, type);
    p->beamType = beamType;
    p->beamOpening = 20;
    p->panAmplitude = 540;
    // Zero leaves no duration to divide the amplitude by. motorsFromProfile expects 540 degrees
    // per second for type 0 in that case and 1080 for type 1. The tilt time below is in
    // milliseconds: 270 degrees in 1350 gives 200 per second.
    p->panTime = 0;
    p->tiltAmplitude = 270;
    p->tiltTime = 1350;
    // Comes back in lampDefaults as the colour (255, 167, 87), the same one the kelvin table lists
    // for 2700.
    p->lampTemperature = 2700;
    p->setMode(0);
    return p;
}

// Lists cells row by row with x running fastest, so 4 columns by 2 rows start at (0,0) and end at
// (3,1). beamGridScalesBulbs relies on that order when it looks at the last light.
QList<QPointF> fixtureTestGrid(int columns, int rows)
{
    QList<QPointF> cells;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x)
            cells << QPointF(x, y);
    }
    return cells;
}

} // namespace

// Each test builds its own host, profile and fixture, so the order of the tests doesn't matter.
// The usual sequence is profile, makeFixture, updateBeamGrid, then the checks; motor tests also
// attach the engine objects before they ask for them.
class tst_VscaFixture : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name: the one ending in _data fills the table, then its partner
    // runs once for each row. Renaming one of a pair means renaming both.
    void partsOfEveryType_data();
    void partsOfEveryType();
    void motorsFromProfile_data();
    void motorsFromProfile();
    void beamGridScalesBulbs();
    void lampDefaults_data();
    void lampDefaults();
    void kelvin_data();
    void kelvin();
    void motorFollowsDmx_data();
    void motorFollowsDmx();
    void motorAcceleratesAndSlows();
    void fixtureElementRoundTrip_data();
    void fixtureElementRoundTrip();
    void planPositionFromLink();
    void bulbsOfTheBeamGrid();
};

void tst_VscaFixture::partsOfEveryType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("tree");

    // The number before each name is the node type: 2 for the fixture, 1 for a 3D part, 3 for a
    // motor and 4 for a light. The order matters, as the tree is compared as one string.
    const QString moving = QStringLiteral("2:spot0|1:base|3:pan|1:hang|3:tilt|1:head|1:bulb|4:spot0 Light 0");
    QTest::newRow("0 moving head") << 0 << moving;
    // Scanners have both motors but neither hang nor head, so the bulb follows the tilt motor
    // directly.
    QTest::newRow("1 scanner") << 1 << "2:spot1|1:base|3:pan|3:tilt|1:bulb|4:spot1 Light 0";
    QTest::newRow("4 scanner") << 4 << "2:spot4|1:base|3:pan|3:tilt|1:bulb|4:spot4 Light 0";
    QTest::newRow("5 scanner") << 5 << "2:spot5|1:base|3:pan|3:tilt|1:bulb|4:spot5 Light 0";
    QTest::newRow("2 par") << 2 << "2:spot2|1:base|1:bulb|4:spot2 Light 0";
    QTest::newRow("3 par") << 3 << "2:spot3|1:base|1:bulb|4:spot3 Light 0";
    QTest::newRow("6 panel without base") << 6 << "2:spot6|1:bulb|4:spot6 Light 0";
    QTest::newRow("7 bulbs") << 7 << "2:spot7|1:bulb|4:spot7 Light 0";
    QTest::newRow("8 body") << 8 << "2:spot8|1:base";
    QTest::newRow("9 body") << 9 << "2:spot9|1:base";
    QTest::newRow("10 bulbs") << 10 << "2:spot10|1:bulb|4:spot10 Light 0";
    QTest::newRow("11 bulbs") << 11 << "2:spot11|1:bulb|4:spot11 Light 0";
    QTest::newRow("12 nothing") << 12 << "2:spot12";
}

void tst_VscaFixture::partsOfEveryType()
{
    QFETCH(int, type);
    QFETCH(QString, tree);

    TestHost host;
    CFXLFixture *p = fixtureTestProfile(type, {QPointF(0, 0)});
    CVscaFixture *f = makeFixture(p);
    // The starting height is checked before updateBeamGrid, so it can't be a result of laying out
    // the parts.
    QCOMPARE(f->position, QVector3D(0, 400, 0));
    f->updateBeamGrid();
    // Trimming drops the indentation of the lines, so the comparison covers the kinds, names and
    // order of the parts but not their depth.
    QStringList lines = treeOf(f);
    for (QString &line : lines)
        line = line.trimmed();
    QCOMPARE(lines.join(QLatin1Char('|')), tree);
    // Every part belongs to the fixture.
    std::function<void(CVscaObject *)> owned = [&](CVscaObject *o) {
        for (CVscaObject *c : o->getChildren()) {
            QCOMPARE(c->ownerFixture, f);
            owned(c);
        }
    };
    // The walk starts at the fixture's children, so the fixture's own ownerFixture is not looked
    // at. The function is held in a std::function because it has to call itself by name.
    owned(f);
    const bool bulbsOnly = type == 7 || type == 10 || type == 11;
    // Lights of bulbs-only fixtures are point lights; the others cast a beam.
    QCOMPARE(f->lights().first()->castsBeam, !bulbsOnly);
    // The test owns both objects. The fixture goes first so that it does not outlive the profile
    // it was made from.
    delete f;
    delete p;
}

void tst_VscaFixture::motorsFromProfile_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("tiltAmplitude");
    QTest::addColumn<QString>("motors");

    // A moving head centres its range on zero: 540 gives -270..270 and 270 gives -135..135. The
    // tilt speed is 270 / 1.35 s = 200.
    QTest::newRow("moving head") << 0 << 270 << "pan 1 -270..270 @540|tilt 2 -135..135 @200";
    // The scanner's tilt range is as wide as the amplitude but off centre: -22..68 spans 90
    // degrees. Its speed is 90 / 1.35 s = 66.6667. Pan also turns about axis 3 here, where the
    // moving head uses axis 1.
    QTest::newRow("scanner") << 1 << 90 << "pan 3 -270..270 @1080|tilt 2 -22..68 @66.6667";
}

void tst_VscaFixture::motorsFromProfile()
{
    QFETCH(int, type);
    QFETCH(int, tiltAmplitude);
    QFETCH(QString, motors);

    TestHost host;
    CFXLFixture *p = fixtureTestProfile(type, {QPointF(0, 0)});
    p->tiltAmplitude = tiltAmplitude;
    CVscaFixture *f = makeFixture(p);
    f->updateBeamGrid();
    QStringList seen;
    for (const QString &name : {QStringLiteral("pan"), QStringLiteral("tilt")}) {
        CVscaMotor *m = motorNamed(f, name);
        QVERIFY(m);
        // Numbers go through QString's default format of six significant digits, which is why the
        // expected speed reads 66.6667. One joined string shows the values of both motors when a
        // row fails.
        seen << QStringLiteral("%1 %2 %3..%4 @%5")
                    .arg(name)
                    .arg(m->axis)
                    .arg(double(m->minAngle))
                    .arg(double(m->maxAngle))
                    .arg(double(m->degreesPerSecond));
    }
    QCOMPARE(seen.join(QLatin1Char('|')), motors);
    delete f;
    delete p;
}

// A 4 by 2 grid shrinks each bulb to 1/4 and 1/2 of the fixture, and the light below it is scaled
// by 4 and 2. The products are 1, so the light's own geometry is not squeezed along with its bulb.
void tst_VscaFixture::beamGridScalesBulbs()
{
    TestHost host;
    CFXLFixture *p = fixtureTestProfile(2, fixtureTestGrid(4, 2));
    CVscaFixture *f = makeFixture(p);
    f->updateBeamGrid();
    QCOMPARE(f->beamColumns, 4);
    QCOMPARE(f->beamRows, 2);
    QCOMPARE(f->lights().size(), 8);
    for (CVscaLight *light : f->lights()) {
        QCOMPARE(light->getParent()->scale, QVector3D(0.25f, 1.0f, 0.5f));
        QCOMPARE(light->scale, QVector3D(4.0f, 1.0f, 2.0f));
        // Half a turn about x takes (0,1,0) to (0,-1,0), so the light faces down the y axis.
        QCOMPARE(light->rotation, QVector3D(180, 0, 0));
    }
    QCOMPARE(f->lights().last()->getOffset(), QPoint(3, 1));
    delete f;
    delete p;
}

void tst_VscaFixture::lampDefaults_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("beamType");
    QTest::addColumn<int>("illuminance");
    QTest::addColumn<int>("kind");
    QTest::addColumn<float>("angle");

    // The beam type matters as well as the fixture type: a moving head with beam type 0 gets kind
    // 1, with type 1 kind 4, and with type 2 an illuminance of 0.
    QTest::newRow("moving head spot") << 0 << 0 << 3000 << 1 << 20.0f;
    QTest::newRow("moving head wash") << 0 << 1 << 3000 << 4 << 20.0f;
    QTest::newRow("moving head beam type 2") << 0 << 2 << 0 << 1 << 20.0f;
    QTest::newRow("scanner") << 1 << 0 << 1500 << 1 << 20.0f;
    QTest::newRow("par") << 2 << 0 << 800 << 3 << 20.0f;
    // The panel gets 90 degrees although the profile says 20; the profile's opening is not used
    // for it.
    QTest::newRow("panel") << 6 << 0 << 200 << 8 << 90.0f;
    QTest::newRow("bulbs") << 10 << 0 << 500 << 7 << 20.0f;
    // Type 12 takes nothing from the profile: the angle is 30 instead of 20, and the test expects
    // a white lamp instead of the 2700 K colour.
    QTest::newRow("none") << 12 << 0 << 0 << 1 << 30.0f;
}

void tst_VscaFixture::lampDefaults()
{
    QFETCH(int, type);
    QFETCH(int, beamType);
    QFETCH(int, illuminance);
    QFETCH(int, kind);
    QFETCH(float, angle);

    TestHost host;
    CFXLFixture *p = fixtureTestProfile(type, {QPointF(0, 0)}, beamType);
    // Zero stands for a lamp without a given illuminance. It has to be set before makeFixture, as
    // the default for the type is filled in afterwards.
    p->lampLux = 0;
    CVscaFixture *f = makeFixture(p);
    f->updateBeamGrid();
    CVscaLight *light = f->lights().first();
    // The default is looked up in the profile, not in the fixture: building the fixture writes the
    // value back into the profile it was given.
    QCOMPARE(p->lampLux, illuminance);
    QCOMPARE(light->firstBeamKind, kind);
    QCOMPARE(light->secondBeamKind, kind);
    QCOMPARE(light->beamAngle, angle);
    if (type == 12) {
        QCOMPARE(light->lampColor, QColor(Qt::white));
        // The profile stays at 0 for this type while the light still reports 1000, so that number
        // is the light's own default.
        QCOMPARE(light->lampIlluminance, 1000);
    } else {
        QCOMPARE(light->lampColor, QColor(255, 167, 87));
    }
    delete f;
    delete p;
}

void tst_VscaFixture::kelvin_data()
{
    QTest::addColumn<int>("kelvin");
    QTest::addColumn<QColor>("color");
    // Temperatures are held to 1000..40000: 500 gives the colour of 1000, and 90000 that of 40000.
    // In the table red stays at 255 up to 6600, and blue is 255 from there on.
    QTest::newRow("below") << 500 << QColor(255, 68, 0);
    QTest::newRow("1000") << 1000 << QColor(255, 68, 0);
    QTest::newRow("2700") << 2700 << QColor(255, 167, 87);
    QTest::newRow("6600") << 6600 << QColor(255, 255, 255);
    QTest::newRow("6700") << 6700 << QColor(254, 249, 255);
    QTest::newRow("40000") << 40000 << QColor(152, 186, 255);
    QTest::newRow("above") << 90000 << QColor(152, 186, 255);
}

void tst_VscaFixture::kelvin()
{
    QFETCH(int, kelvin);
    QFETCH(QColor, color);
    QCOMPARE(kelvinToColor(kelvin), color);
}

void tst_VscaFixture::motorFollowsDmx_data()
{
    QTest::addColumn<int>("coarse");
    QTest::addColumn<int>("fine");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<float>("pan");

    // 128 * 256 = 32768 is just above half of 65535, so the angle is about 0.004 degrees and not
    // exactly 0. The expected value is computed with the same fraction instead of being rounded.
    QTest::newRow("centre") << 128 << 0 << false << float(-270.0 + 540.0 * 32768.0 / 65535.0);
    QTest::newRow("start") << 0 << 0 << false << -270.0f;
    QTest::newRow("end") << 255 << 255 << false << 270.0f;
    // Inverting swaps the ends of the range, so the DMX value 0 lands on the upper limit.
    QTest::newRow("inverted start") << 0 << 0 << true << 270.0f;
}

void tst_VscaFixture::motorFollowsDmx()
{
    QFETCH(int, coarse);
    QFETCH(int, fine);
    QFETCH(bool, inverted);
    QFETCH(float, pan);

    TestHost host;
    CFXLFixture *p = fixtureTestProfile(1, {QPointF(0, 0)});
    // Address 100 in universe 2 puts the coarse pan on 100 and the fine pan on 101, the two slots
    // set below. Values other than the defaults show that address and universe are both honoured.
    CVscaFixture *f = makeFixture(p, 100, 2);
    f->setInvertPan(inverted);
    f->updateBeamGrid();
    attachEngineObjects(f);
    host.setDmx(2, 100, coarse);
    host.setDmx(2, 101, fine);
    auto *m = dynamic_cast<CEngineMotor *>(motorNamed(f, QStringLiteral("pan"))->getEngineObject());
    // update turns the DMX values into a target, and animate moves the angle towards it. The
    // target is checked in between, so a wrong conversion is not mistaken for a wrong movement.
    m->update();
    QVERIFY2(qAbs(m->target() - pan) < 1.0e-3f, qPrintable(QString::number(double(m->target()))));
    // A scanner (family 1) jumps to its target at once.
    m->animate();
    QCOMPARE(m->angle(), m->target());
    delete f;
    delete p;
}

void tst_VscaFixture::motorAcceleratesAndSlows()
{
    TestHost host;
    CFXLFixture *p = fixtureTestProfile(0, {QPointF(0, 0)});
    CVscaFixture *f = makeFixture(p);
    f->updateBeamGrid();
    attachEngineObjects(f);
    // Both bytes at 255 give 65535, the end of the range. A coarse byte of 255 alone would stop
    // short of 270.
    host.setDmx(1, 1, 255);
    host.setDmx(1, 2, 255);
    auto *m = dynamic_cast<CEngineMotor *>(motorNamed(f, QStringLiteral("pan"))->getEngineObject());
    m->update();
    QCOMPARE(m->target(), 270.0f);
    QList<float> speeds;
    for (int i = 0; i < 10; ++i) {
        m->animate();
        speeds << m->speed();
    }
    // The speed has to climb from below 0.11 on the first tick to exactly 1 by the tenth.
    QCOMPARE(speeds.last(), 1.0f);
    QVERIFY(speeds.first() < 0.11f);
    int ticks = 0;
    // The limit of 1000 ticks ends the loop for a motor that never arrives, so the test fails at
    // the comparison of the angle instead of hanging.
    while (m->angle() != 270.0f && ticks < 1000) {
        const float before = 270.0f - m->angle();
        m->animate();
        ++ticks;
        // The distance is taken before the tick. Within the last 30 degrees the motor must already
        // run below full speed; the final degree is left out of the check.
        if (before < 30.0f && before >= 1.0f)
            QVERIFY(m->speed() < 1.0f);
    }
    // An exact comparison: the last step has to land on the target without overshooting it or
    // stopping a fraction away.
    QCOMPARE(m->angle(), 270.0f);
    QCOMPARE(m->speed(), 0.0f);
    delete f;
    delete p;
}

void tst_VscaFixture::fixtureElementRoundTrip_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QColor>("filter");
    QTest::addColumn<QString>("beams");
    QTest::addColumn<QColor>("filterRead");

    QTest::newRow("par, no filter") << 2 << QColor(0, 0, 0, 0) << "" << QColor(0, 0, 0, 0);
    // Opaque black and no filter are the same after reading: both come back as the transparent
    // colour.
    QTest::newRow("par, black filter") << 2 << QColor(0, 0, 0) << "" << QColor(0, 0, 0, 0);
    QTest::newRow("par, red filter") << 2 << QColor(255, 0, 0) << "" << QColor(255, 0, 0);
    // In the beams column each entry is index:x,y. An empty column means that no single beams are
    // expected in the element.
    QTest::newRow("type 10 writes its beams") << 10 << QColor(0, 0, 0, 0) << "0:0,0 1:1,0" << QColor(0, 0, 0, 0);
}

void tst_VscaFixture::fixtureElementRoundTrip()
{
    QFETCH(int, type);
    QFETCH(QColor, filter);
    QFETCH(QString, beams);
    QFETCH(QColor, filterRead);

    TestHost host;
    CFXLFixture *p = fixtureTestProfile(type, {QPointF(0, 0), QPointF(1, 0)});
    CVscaFixture *f = makeFixture(p, 33, 4);
    f->updateBeamGrid();
    f->filterColor = filter;
    f->setInvertTilt(true);
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    f->writeXml(w);
    // The space after BEAM keeps the enclosing BEAMS element out of the count. That outer element
    // is written for every row, even with nothing in it.
    QCOMPARE(bytes.count("<BEAM "), beams.isEmpty() ? 0 : 2);
    QVERIFY(bytes.contains("<BEAMS"));

    // The second fixture is made without an address, so 33 and 4 can only have come from the
    // element.
    CVscaFixture *g = makeFixture(p);
    QXmlStreamReader r(bytes);
    // readXml expects the reader to stand on the start of the element already.
    r.readNextStartElement();
    g->readXml(r, 3);
    QCOMPARE(g->getDmxAddress().getAddress(), quint16(33));
    QCOMPARE(g->getDmxAddress().getUniverse(), quint16(4));
    QCOMPARE(g->getUuid(), f->getUuid());
    QVERIFY(g->isTiltInverted());
    QVERIFY(!g->isPanInverted());
    QCOMPARE(g->filterColor, filterRead);
    QStringList offsets;
    if (!beams.isEmpty()) {
        for (CVscaLight *l : g->lights())
            offsets << QStringLiteral("%1:%2,%3").arg(l->getIndex()).arg(l->getOffset().x()).arg(l->getOffset().y());
    }
    QCOMPARE(offsets.join(QLatin1Char(' ')), beams);
    // Read: parts rebuilt once; the reader stands on the end of the element.
    QCOMPARE(g->lights().size(), 2);
    QVERIFY(r.isEndElement());
    QCOMPARE(r.name().toString(), QStringLiteral("FIXTURE"));
    delete g;
    delete f;
    delete p;
}

void tst_VscaFixture::planPositionFromLink()
{
    TestHost host;
    CFXLFixture *p = fixtureTestProfile(10, {QPointF(0, 0), QPointF(1, 0)});
    CVscaFixture *f = makeFixture(p);
    f->updateBeamGrid();
    com3d2::SFixtureRecord record{};
    record.positionSet = 0;
    // The return value says whether anything changed. No position before and none in the record is
    // no change; the first position is one, the same position again is not, and taking it away is.
    QVERIFY(!f->setPlanPosition(record));
    record.positionSet = 1;
    record.x = 12;
    record.y = -4;
    QVERIFY(f->setPlanPosition(record));
    QCOMPARE(f->getPlanPosition(), QPointF(12, -4));
    QVERIFY(!f->setPlanPosition(record));
    record.positionSet = 0;
    QVERIFY(f->setPlanPosition(record));
    QVERIFY(!f->hasPlanPosition());

    // Beam offsets of a position record, for types 10 and 11 only; a beam
    // count above the link's bound is bounded, never read past the record.
    auto pos = std::make_unique<com3d2::SFixturePosRecord>();
    *pos = com3d2::SFixturePosRecord{};
    pos->x = 5;
    pos->y = 6;
    pos->beamCount = 2;
    // Offsets are cut towards zero, not rounded: 2.7 becomes 2 and -1.2 becomes -1.
    pos->beams[0] = {0, 2.7f, -1.2f};
    pos->beams[1] = {1, 3.0f, 4.0f};
    QVERIFY(f->applyControllerBeamOffsets(*pos));
    QCOMPARE(f->lights().at(0)->getOffset(), QPoint(2, -1));
    QCOMPARE(f->lights().at(1)->getOffset(), QPoint(3, 4));
    pos->beamCount = 100000;
    // False here means that no offset changed: the beams in the record are still the two applied
    // before.
    QVERIFY(!f->applyControllerBeamOffsets(*pos));
    QCOMPARE(f->lights().at(1)->getOffset(), QPoint(3, 4));
    delete f;
    delete p;
}

// Cells lie 1.3 apart, so the cell (1,2) sits at 1.3 on x and 2.6 on z. Calling layoutBulbs flips
// only the sign of z.
void tst_VscaFixture::bulbsOfTheBeamGrid()
{
    TestHost host;
    CFXLFixture *p = fixtureTestProfile(10, {QPointF(0, 0), QPointF(1, 2)});
    CVscaFixture *f = makeFixture(p);
    f->updateBeamGrid();
    CVscaObject *bulb = f->lights().at(1)->getParent();
    // The builder places the cell forward, the layout of a read fixture back.
    QCOMPARE(bulb->position, QVector3D(1.3f, 0.0f, 2.6f));
    // Bulbs of type 10 keep a fixed scale of 3, not the fraction of the grid that
    // beamGridScalesBulbs sees for type 2.
    QCOMPARE(bulb->scale, QVector3D(3, 1, 3));
    f->layoutBulbs();
    QCOMPARE(bulb->position, QVector3D(1.3f, 0.0f, -2.6f));
    // The grid is sized by the largest offsets plus one, not by the number of beams: two beams
    // reaching (1,2) make 2 columns and 3 rows.
    QCOMPARE(f->beamColumns, 2);
    QCOMPARE(f->beamRows, 3);
    QVERIFY(!f->lights().first()->castsBeam);
    delete f;
    delete p;
}

// The moc file is included after this because the class with Q_OBJECT is declared in a source
// file, not in a header.
VSCA_TEST_MAIN(tst_VscaFixture)
#include "tst_vscafixture.moc"
