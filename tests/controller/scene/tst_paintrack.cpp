/*
 * Checks how a paint rack keeps timed steps, finds the step for a time, mixes colours during a
 * fade and survives saving and loading. The helpers build steps from milliseconds, paint one beam
 * and wrap a rack's XML, and the tests combine them on racks made without a block. A new rack
 * already holds one step, so tests that need exact timings remove and delete it first. Times are
 * given in milliseconds or in ticks of 40 ms, so 1000 ms is 25 ticks.
 */
#include "StageTestSupport.h"

#include "CBlockRackKinds.h"
#include "CBlockRackRegistry.h"
#include "CBlockRackWithPaint.h"
#include "CDmxFixture.h"
#include "CFixtureBeam.h"
#include "CStep.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>

class TestPaintRack : public QObject
{
    Q_OBJECT

private slots:
    void newRack();
    void stepLookup_data();
    void stepLookup();
    void zeroTimesLastOneTick();
    void colours_data();
    void colours();
    void addStepCopies();
    void removedStepsBelongToCaller();
    void version1Fades();
    void saveAndReadBack();
    void readStopsAtRackEnd();
    void selectionFollowsPaint();
    void registration();
};

namespace {

// The fade comes before the wait, in the arguments as in time: a step first fades in, then holds.
// The caller owns the step until a rack takes it.
CStep *paintTestStep(int fadeMs, int waitMs)
{
    auto *step = new CStep;
    step->setWaitTime(KVLTime(0, 0, waitMs));
    step->setFadeTime(KVLTime(0, 0, fadeMs));
    return step;
}

// Paints one beam of the fixture in the step; other beams stay empty.
void paintTestColour(CStep *step, CFixture *fixture, int beam, const QKvlColor &color)
{
    CDmxFixtureData *data = CDmxFixtureData::getMapEntry(step->getFixtureDatas(), fixture);
    // An entry that does not belong to this fixture yet is replaced by a new record, so the beam
    // count below is the fixture's own.
    if (data->getFixture() != fixture)
        *data = CDmxFixtureData(fixture);
    for (int i = 0; i < data->getNumberOfBeams(); ++i) {
        if (i != beam && data->getColor(i).isValid())
            data->clearColor(i);
    }
    data->updatesPresets = false;
    data->setColor(color, beam);
}

// saveContent writes what goes inside the rack element, not the element itself, so KVLRACK and its
// type are added here. loadContent can read the result once a reader stands on that start tag.
QByteArray paintTestSave(CBlockRackWithPaint &rack)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartElement(QStringLiteral("KVLRACK"));
    writer.writeAttribute(QStringLiteral("RACKTYPE"), QStringLiteral("7"));
    rack.saveContent(writer);
    writer.writeEndElement();
    return xml;
}

// Returns the fades in step order and in ticks, the unit of the FADETIME attribute, so the lists
// compare directly with the XML in the tests.
QList<int> paintTestFadeTicks(const CBlockRackWithSteps &rack)
{
    QList<int> ticks;
    for (const CStep *step : rack.steps())
        ticks << step->getFadeTime().toTicks();
    return ticks;
}

} // namespace

// The initial step waits 25 ticks and has no fade, so 25 * 40 = 1000 ms is the whole duration. An
// index beyond either end gives null, not the nearest step.
void TestPaintRack::newRack()
{
    CBlockRackWithPaint rack(nullptr);
    QCOMPARE(rack.rackType(), 7);
    QCOMPARE(rack.displayName(), QStringLiteral("Paint"));
    QVERIFY(!rack.hasTargets());
    QCOMPARE(rack.stepCount(), 1);
    QCOMPARE(rack.duration(), 1000);
    QCOMPARE(rack.step(0)->getWaitTime().toTicks(), 25);
    QVERIFY(!rack.step(1));
    QVERIFY(!rack.step(-1));
}

// With firstFade 0 the cycle lasts 2000 ms: the first step holds until 1000, the fade runs until
// 1500, the second holds until 2000. During a fade the two lookups differ: stepAndFadeAt gives the
// step being left, stepAt the one coming in, whose start time is where its fade begins. At 1250
// the fraction is (1250 - 1000) / 500 = 0.5.
void TestPaintRack::stepLookup_data()
{
    QTest::addColumn<int>("firstFade");
    QTest::addColumn<int>("timeMs");
    QTest::addColumn<int>("expectShown");
    QTest::addColumn<double>("expectFraction");
    QTest::addColumn<int>("expectAt");
    QTest::addColumn<qint64>("expectStart");

    // Steps: (fade firstFade, wait 1000) and (fade 500, wait 500).
    QTest::newRow("first step") << 0 << 200 << 0 << 0.0 << 0 << qint64(0);
    QTest::newRow("fading into second") << 0 << 1250 << 0 << 0.5 << 1 << qint64(1000);
    QTest::newRow("second held") << 0 << 1500 << 1 << 0.0 << 1 << qint64(1000);
    QTest::newRow("wraps") << 0 << 2000 + 1250 << 0 << 0.5 << 1 << qint64(1000);
    // A time before zero counts back from the end of the cycle: -750 + 2000 = 1250, the same
    // position as in the row above.
    QTest::newRow("negative time wraps") << 0 << -750 << 0 << 0.5 << 1 << qint64(1000);
    // The rack loops, so the first step fades in from the last one: 100 / 400 = 0.25 while the
    // second step is still shown.
    QTest::newRow("first fades from last") << 400 << 100 << 1 << 0.25 << 0 << qint64(0);
}

void TestPaintRack::stepLookup()
{
    QFETCH(int, firstFade);
    QFETCH(int, timeMs);
    CBlockRackWithPaint rack(nullptr);
    // The step a new rack comes with would add 1000 ms to the cycle. Removing it passes it to the
    // test, which has to delete it.
    delete rack.removeStepAt(0);
    rack.insertStep(paintTestStep(firstFade, 1000), -1);
    rack.insertStep(paintTestStep(500, 500), -1);
    QCOMPARE(rack.duration(), 1500 + firstFade + 500);

    // Starts at a value that no row expects, so a lookup that leaves the fraction unwritten fails
    // even where 0 is expected.
    double fraction = -1.0;
    CStep *shown = rack.stepAndFadeAt(KVLTime(0, 0, timeMs), &fraction);
    QTEST(rack.indexOfStep(shown), "expectShown");
    QTEST(fraction, "expectFraction");
    CStep *at = rack.stepAt(KVLTime(0, 0, timeMs));
    QTEST(rack.indexOfStep(at), "expectAt");
    QTEST(at->getStartTime(), "expectStart");
    // The step after the last one is the first, which is what the fade across the loop relies on.
    QCOMPARE(rack.nextStep(rack.step(1)), rack.step(0));
}

// A rack without steps still reports one tick, 40 ms, instead of a zero length. Lookups on it find
// no step and no valid colour, and the null beam does no harm there.
void TestPaintRack::zeroTimesLastOneTick()
{
    QCOMPARE(CBlockRackWithSteps::sequenceMsecs({}), qint64(40));
    CBlockRackWithPaint rack(nullptr);
    delete rack.removeStepAt(0);
    QCOMPARE(rack.duration(), 40);
    // Set to 1 to show that the lookup resets the fraction to 0 even when it returns null.
    double fraction = 1.0;
    QVERIFY(!rack.stepAndFadeAt(KVLTime(3), &fraction));
    QCOMPARE(fraction, 0.0);
    QVERIFY(!rack.stepAt(KVLTime(3)));
    QVERIFY(!rack.colorAt(3, nullptr, 0).isValid());
    // Steps cannot hold zero times: each lasts at least a tick.
    rack.insertStep(paintTestStep(0, 0), -1);
    rack.insertStep(paintTestStep(0, 0), -1);
    QCOMPARE(rack.duration(), 80);
}

// With both steps painted, all four values mix: at half way the last one is (1.0 + 0.8) / 2 = 0.9.
// With one step painted, red, green and blue stay as they are and just the fourth value scales:
// 0.8 * 0.5 = 0.4 fading in, 0.8 * 0.2 = 0.16 after a fifth, 1.0 * 0.5 = 0.5 fading out.
void TestPaintRack::colours_data()
{
    QTest::addColumn<int>("timeMs");
    QTest::addColumn<bool>("paintFirst");
    QTest::addColumn<bool>("paintSecond");
    QTest::addColumn<QKvlColor>("expect");

    const QKvlColor red(1.0f, 0.0f, 0.0f, 1.0f);
    const QKvlColor blue(0.0f, 0.0f, 1.0f, 0.8f);
    QKvlColor none;
    QKvlColor half;
    half.setComponent(QKvlColor::Intensity, 0.5f);

    // Steps: (fade 0, wait 1000) and (fade 400, wait 600); 1200 ms (tick 30)
    // is half of the fade into the second step, 1080 ms (tick 27) a fifth.
    QTest::newRow("held first") << 500 << true << true << red;
    QTest::newRow("both painted") << 1200 << true << true << QKvlColor(0.5f, 0.0f, 0.5f, 0.9f);
    QTest::newRow("fades in") << 1200 << false << true << QKvlColor(0.0f, 0.0f, 1.0f, 0.4f);
    QTest::newRow("fades in a fifth") << 1080 << false << true << QKvlColor(0.0f, 0.0f, 1.0f, 0.16f);
    QTest::newRow("fades out") << 1200 << true << false << QKvlColor(1.0f, 0.0f, 0.0f, 0.5f);
    // With no paint on either side, a running fade still gives an intensity, here 0.5, and no
    // colour components. When the step is held, as in the next row, no component is set at all.
    QTest::newRow("neither while fading") << 1200 << false << false << half;
    QTest::newRow("neither held") << 500 << false << false << none;
    QTest::newRow("held second") << 1600 << true << true << blue;
}

void TestPaintRack::colours()
{
    QFETCH(int, timeMs);
    QFETCH(bool, paintFirst);
    QFETCH(bool, paintSecond);
    QFETCH(QKvlColor, expect);

    Stage stage;
    CDmxFixture *fixture = stage.fixture(1);
    CFixtureBeam *beam = fixture->getBeams().at(1);
    CBlockRackWithPaint rack(nullptr);
    delete rack.removeStepAt(0);
    CStep *first = paintTestStep(0, 1000);
    CStep *second = paintTestStep(400, 600);
    rack.insertStep(first, -1);
    rack.insertStep(second, -1);
    if (paintFirst)
        paintTestColour(first, fixture, 1, QKvlColor(1.0f, 0.0f, 0.0f, 1.0f));
    if (paintSecond)
        paintTestColour(second, fixture, 1, QKvlColor(0.0f, 0.0f, 1.0f, 0.8f));

    // colorAt takes ticks. 500 ms does not divide evenly and becomes tick 12, or 480 ms, which is
    // still inside the first step's hold.
    const QKvlColor got = rack.colorAt(timeMs / 40, beam, 0);
    for (int i = 0; i < QKvlColor::ComponentCount; ++i) {
        // Whether a component is set is compared before its value, because an unset component and
        // one set to 0 are different results.
        QCOMPARE(got.isComponentSet(i), expect.isComponentSet(i));
        if (expect.isComponentSet(i))
            QVERIFY2(qAbs(got.getComponent(i) - expect.getComponent(i)) < 1e-5,
                     qPrintable(QStringLiteral("component %1: %2").arg(i).arg(got.getComponent(i))));
    }
}

void TestPaintRack::addStepCopies()
{
    Stage stage;
    CDmxFixture *fixture = stage.fixture(1);
    CBlockRackWithPaint rack(nullptr);
    paintTestColour(rack.step(0), fixture, 0, QKvlColor(1.0f, 0.0f, 0.0f, 1.0f));
    rack.step(0)->setFadeTime(KVLTime(5));
    // One step: a new empty step, whatever is asked.
    rack.addStep(true);
    QCOMPARE(rack.stepCount(), 2);
    QVERIFY(rack.step(1)->fixtureDatas().isEmpty());
    QCOMPARE(rack.step(1)->getFadeTime().toTicks(), 0);
    // The first step now fades for 5 ticks, so it lasts 200 + 1000 ms. The new step has no fade
    // and adds 1000.
    QCOMPARE(rack.duration(), 1200 + 1000);
    // Two steps: a cleared copy of the last step.
    paintTestColour(rack.step(1), fixture, 0, QKvlColor(0.0f, 1.0f, 0.0f, 1.0f));
    rack.step(1)->setWaitTime(KVLTime(10));
    rack.addStep(true);
    QCOMPARE(rack.stepCount(), 3);
    CStep *copy = rack.step(2);
    QCOMPARE(copy->getWaitTime().toTicks(), 10);
    QCOMPARE(copy->fixtureDatas().size(), 1);
    // The copy keeps an entry for the same fixture but in a record of its own, so painting the new
    // step cannot change the step it came from.
    QVERIFY(copy->fixtureDatas().value(fixture) != rack.step(1)->fixtureDatas().value(fixture));
    QVERIFY(!copy->fixtureDatas().value(fixture)->getColor(0).isValid());
    QCOMPARE(copy->getOwner(), static_cast<void *>(&rack));
    rack.addStep(false);
    QCOMPARE(rack.stepCount(), 4);
    QVERIFY(rack.step(3)->fixtureDatas().isEmpty());
}

// Follows one step out of the rack and back in. removeStepAt and replaceStep hand the old step to
// the caller, while a step passed in belongs to the rack, which is why the pointer is released in
// the call.
void TestPaintRack::removedStepsBelongToCaller()
{
    CBlockRackWithPaint rack(nullptr);
    rack.addStep(false);
    rack.addStep(false);
    CStep *middle = rack.step(1);
    std::unique_ptr<CStep> taken(rack.removeStepAt(1));
    QCOMPARE(taken.get(), middle);
    QCOMPARE(rack.stepCount(), 2);
    QCOMPARE(rack.duration(), 2000);
    QVERIFY(!rack.removeStepAt(7));
    std::unique_ptr<CStep> replaced(rack.replaceStep(0, taken.release()));
    QCOMPARE(rack.step(0), middle);
    // Index -1 stands for the end, so the step moves from first to last of the two.
    rack.moveStep(middle, -1);
    QCOMPARE(rack.indexOfStep(middle), 1);
    // Inserted steps keep their order from the given index on: the 400 ms step becomes the first,
    // and the total is 400 + 600 + 2 * 1000 = 3000.
    rack.insertSteps({paintTestStep(0, 400), paintTestStep(0, 600)}, 0);
    QCOMPARE(rack.stepCount(), 4);
    QCOMPARE(rack.duration(), 3000);
    QCOMPARE(rack.step(0)->getWaitTime().totalMsecs(), 400);
}

// Steps saved without a VERSION attribute are read as version 1, where a step's fade belongs to
// the step after it. Loading moves the fades on by one place and the last wraps to the first, so
// 1, 2, 3 becomes 3, 1, 2.
void TestPaintRack::version1Fades()
{
    const QByteArray xml = "<KVLRACK RACKTYPE=\"7\"><STEPS NB=\"3\">"
                           "<STEP FADETIME=\"1\" WAITTIME=\"10\"/>"
                           "<STEP FADETIME=\"2\" WAITTIME=\"10\"/>"
                           "<STEP FADETIME=\"3\" WAITTIME=\"10\"/>"
                           "</STEPS></KVLRACK>";
    QXmlStreamReader reader(xml);
    QVERIFY(reader.readNextStartElement());
    CBlockRackWithPaint rack(nullptr);
    QVERIFY(rack.loadContent(reader));
    QCOMPARE(paintTestFadeTicks(rack), (QList<int>{3, 1, 2}));
    // Moving the fades leaves their sum alone: 30 ticks of waits and 6 of fades, at 40 ms each.
    QCOMPARE(rack.duration(), (30 + 6) * 40);

    // The same steps as version 2 keep their fades.
    QByteArray v2 = xml;
    v2.replace("<STEPS NB", "<STEPS VERSION=\"2\" NB");
    QXmlStreamReader reader2(v2);
    QVERIFY(reader2.readNextStartElement());
    // Loads into the rack that already has three steps. The old ones are replaced, since three
    // fades come back and not six.
    QVERIFY(rack.loadContent(reader2));
    QCOMPARE(paintTestFadeTicks(rack), (QList<int>{1, 2, 3}));
}

void TestPaintRack::saveAndReadBack()
{
    CBlockRackWithPaint rack(nullptr);
    rack.step(0)->setFadeTime(KVLTime(3));
    rack.addStep(false);
    rack.step(1)->setWaitTime(KVLTime(7));
    rack.setPickerColor(QKvlColor(0.5f, 0.25f, 0.0f, 1.0f));
    const QByteArray xml = paintTestSave(rack);
    QVERIFY2(xml.startsWith("<KVLRACK RACKTYPE=\"7\"><STEPS VERSION=\"2\" NB=\"2\" CACHEDPICKERCOLOR=\""),
             xml.constData());
    QVERIFY(xml.contains("<STEP WAITTIME=\"25\" FADETIME=\"3\">"));
    QVERIFY(xml.contains("<STEP WAITTIME=\"7\" FADETIME=\"0\">"));

    QXmlStreamReader reader(xml);
    QVERIFY(reader.readNextStartElement());
    CBlockRackWithPaint back(nullptr);
    QVERIFY(back.loadContent(reader));
    QCOMPARE(back.stepCount(), 2);
    QCOMPARE(back.pickerColor(), rack.pickerColor());
    QCOMPARE(back.duration(), rack.duration());
    // Saving the loaded rack again must give the same bytes, which also covers attributes that
    // have no check of their own here.
    QCOMPARE(paintTestSave(back), xml);

    // A copy is deep and keeps every step.
    CBlockRackWithPaint copy(rack, nullptr);
    QCOMPARE(copy.stepCount(), 2);
    QVERIFY(copy.step(0) != rack.step(0));
    QCOMPARE(copy.step(0)->getOwner(), static_cast<void *>(&copy));
    QCOMPARE(paintTestSave(copy), xml);
}

void TestPaintRack::readStopsAtRackEnd()
{
    // No STEPS inside the rack: false, and the reader does not run on into
    // the element after the rack.
    const QByteArray xml = "<ROOT><KVLRACK RACKTYPE=\"7\"><OTHER/></KVLRACK><STEPS NB=\"1\"><STEP/></STEPS></ROOT>";
    QXmlStreamReader reader(xml);
    QVERIFY(reader.readNextStartElement());
    // The first call enters ROOT and this one the rack, where loadContent expects the reader to
    // stand.
    QVERIFY(reader.readNextStartElement());
    CBlockRackWithPaint rack(nullptr);
    QVERIFY(!rack.loadContent(reader));
    QVERIFY(reader.isEndElement());
    QCOMPARE(reader.name(), QLatin1String("KVLRACK"));
    // A failed load does not restore the initial step: the rack is left empty, with the one-tick
    // length of an empty rack.
    QCOMPARE(rack.stepCount(), 0);
    QCOMPARE(rack.duration(), 40);
}

// update() builds the selection from the beams painted in the steps. Beam 2 of the first fixture
// is painted in both steps but counts once, so three paints give two targets.
void TestPaintRack::selectionFollowsPaint()
{
    Stage stage;
    CDmxFixture *a = stage.fixture(1);
    CDmxFixture *b = stage.fixture(20);
    CBlockRackWithPaint rack(nullptr);
    rack.addStep(false);
    paintTestColour(rack.step(0), a, 2, QKvlColor(1.0f, 0.0f, 0.0f, 1.0f));
    paintTestColour(rack.step(1), a, 2, QKvlColor(0.0f, 1.0f, 0.0f, 1.0f));
    paintTestColour(rack.step(1), b, 0, QKvlColor(0.0f, 1.0f, 0.0f, 1.0f));
    rack.update();
    QCOMPARE(rack.targetCount(), 2);
    QVERIFY(rack.selection().contains(a->getBeams().at(2)));
    QVERIFY(rack.selection().contains(b->getBeams().at(0)));
    QVERIFY(!rack.selection().contains(a->getBeams().at(0)));
}

// The registry makes and copies racks by their type code and returns base pointers, so the casts
// prove the real type. The copy has two steps: the initial one and the one added here.
void TestPaintRack::registration()
{
    CBlockRackKinds::registerAll();
    for (int code : {2, 3, 4, 7})
        QVERIFY2(CBlockRackRegistry::isRegistered(code), qPrintable(QString::number(code)));
    std::unique_ptr<CBlockRack> made(CBlockRackRegistry::create(7, nullptr));
    auto *paint = dynamic_cast<CBlockRackWithPaint *>(made.get());
    QVERIFY(paint);
    paint->addStep(false);
    std::unique_ptr<CBlockRack> copied(CBlockRackRegistry::copy(paint, nullptr));
    auto *copy = dynamic_cast<CBlockRackWithPaint *>(copied.get());
    QVERIFY(copy);
    QCOMPARE(copy->stepCount(), 2);
}

QTEST_MAIN(TestPaintRack)
#include "tst_paintrack.moc"
