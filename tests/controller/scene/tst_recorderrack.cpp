#include "StageTestSupport.h"

#include "CBlockRackKinds.h"
#include "CBlockRackRegistry.h"
#include "CBlockRackWithDmxIn.h"
#include "CDmxFixture.h"
#include "CFXLChannel.h"
#include "CFXLMode.h"
#include "CFixtureBeam.h"
#include "CDmxOutputPlan.h"
#include "CStepRecorded.h"
#include "CTimeLineArchi.h"
#include "UniverseBufferList.h"

#include <QTest>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

class TestRecorderRack : public QObject
{
    Q_OBJECT

private slots:
    void newRackAndRegistration();
    void framesBecomeFixtureData();
    void fixtureRunsIntoNextUniverse();
    void crossfadeBetweenSteps_data();
    void crossfadeBetweenSteps();
    void playsWhatTheWholeStepCrossfadeGave_data();
    void playsWhatTheWholeStepCrossfadeGave();
    void stepEditsReachTheNextTick_data();
    void stepEditsReachTheNextTick();
    void unpatchedOrUnknownFixture();
    void addStepCopiesLast();
    void saveAndReadBack();
    void version1FadesMoveForward();
};

namespace {

// A recorded step over universes 1 and 2 (indexes 0 and 1) with the given
// values from channel `first` on in universe 1.
CStepRecorded *recorderTestStep(int fadeMs, int waitMs, int first, const QList<int> &values)
{
    auto *step = new CStepRecorded(QList<int>{0, 1});
    step->setWaitTime(KVLTime(0, 0, waitMs));
    step->setFadeTime(KVLTime(0, 0, fadeMs));
    for (int i = 0; i < values.size(); ++i)
        step->setChannelValue(1, first + i, quint8(values.at(i)));
    return step;
}

// Each channel of the profile drives the beam of its own number.
void recorderTestOneBeamPerChannel(CFXLFixture *profile)
{
    CFXLMode *mode = profile->getMode();
    for (int c = 0; c < mode->getNumberOfChannels(); ++c)
        mode->getChannel(c)->beamIndexes = {c};
}

QList<int> recorderTestBytes(const CDmxFixtureData &data)
{
    QList<int> bytes;
    for (int c = 0; c < data.getNumberOfChannels(); ++c)
        bytes << (data.getPresetValue(c).preset ? int(data.getChannelDmxValue(c)) : -1);
    return bytes;
}

// What the rack gave before it crossfaded one fixture alone: the step's data
// copied, or the whole next step crossfaded into a map holding a copy of the
// fixture's data, of which the fixture's entry was kept. The reference the
// rack's output is compared with.
QList<int> recorderTestWholeStepCrossfade(const CBlockRackWithDmxIn &rack, int tick, CFixture *fixture)
{
    double fraction = 0.0;
    const CStep *shown = rack.stepAndFadeAt(KVLTime(tick), &fraction);
    const CDmxFixtureData *from = shown ? shown->fixtureDatas().value(fixture) : nullptr;
    if (!from)
        return {};
    if (fraction == 0.0)
        return recorderTestBytes(CDmxFixtureData(*from));
    CFixtureDataMap scratch;
    scratch.insert(fixture, new CDmxFixtureData(*from));
    CDmxFixtureData::crossfadeMap(scratch, rack.nextStep(shown)->fixtureDatas(), float(fraction), true);
    const QList<int> bytes = recorderTestBytes(*scratch.value(fixture));
    CDmxFixtureData::deleteMap(scratch);
    return bytes;
}

// Two spots (pan, tilt, dimmer, red, green, blue) and a bar of four
// dimmers, one a beam, in a timeline scene whose recorder block plays three
// steps over every beam: fade 400 ms and wait 600 ms, fade 800 ms and wait
// 200 ms, no fade and wait 1000 ms; each channel a value of its own in
// each step.
struct RecorderTestSequence : ScenarioStage
{
    std::unique_ptr<CFXLFixture> bar{ShowTest::dimmerProfile(QStringLiteral("Bar.fxl2"), 4, 4)};
    CBlockRackWithDmxIn *rack = nullptr;
    static constexpr int Fades[3] = {400, 800, 0};
    static constexpr int Waits[3] = {600, 200, 1000};

    RecorderTestSequence()
    {
        profile.reset(scenarioSpotProfile());
        recorderTestOneBeamPerChannel(bar.get());
        patch(1);
        patch(7);
        patch(13, 1, bar.get());
        addScene(2000 / KVLTime::TickMsecs);
        CTimeLineArchi *line = scene->timeLine(0);
        auto *block = new CTimeLineBlockArchi(line, 1);
        rack = new CBlockRackWithDmxIn(block);
        block->setRack(rack);
        for (int k = 0; k < 3; ++k) {
            auto *step = new CStepRecorded(QList<int>{0, 1});
            step->setFadeTime(KVLTime(0, 0, Fades[k]));
            step->setWaitTime(KVLTime(0, 0, Waits[k]));
            for (int c = 1; c <= 16; ++c)
                step->setChannelValue(1, c, quint8((37 * k + 11 * c + 5) % 256));
            rack->insertStep(step, -1);
        }
        rack->setSelection(CFixtureBeamSelections(area->getBeams()));
        block->setStartTime(KVLTime());
        block->setDuration(rack->durationTime());
        scene->addBlock(line, block);
    }
    ~RecorderTestSequence() { deleteFixtures(); }

    // The tick at a position (0 to 1) into the fade of a step.
    static int tickInto(int step, double position)
    {
        int start = 0;
        for (int k = 0; k < step; ++k)
            start += Fades[k] + Waits[k];
        return int((start + position * Fades[step]) / KVLTime::TickMsecs);
    }

    // The first universe as the scene's records write it after the scene
    // computed the tick.
    QByteArray sceneUniverse(int tick)
    {
        CFixtureDataMap &map = scene->getFixtureDatas();
        CDmxFixtureData::deleteMap(map);
        scene->setCurrentTime(KVLTime(tick));
        scene->compute();
        UniverseBufferList list(512);
        for (CDmxFixture *f : fixtures)
            CDmxFixtureData::getMapEntry(map, f)->writeDmx(list);
        return QByteArray(reinterpret_cast<const char *>(list.buffer(0)), 512);
    }

    // The first universe as the engine's tick writes it through an output
    // plan in a trusted pass: the plan's clear, the scene at the tick (its
    // crossfades through what the plan resolved for each fixture, the
    // steps' entries remembered from the tick before), the merge and the
    // write. The tick before computes another time of the block (from, a
    // negative one for none), as a playing scene's ticks follow each other.
    QByteArray plannedUniverse(int tick, int from)
    {
        CFixtureDataMap &map = scene->getFixtureDatas();
        CDmxFixtureData::deleteMap(map);
        CFixtureDataMap live;
        CDmxOutputPlan plan;
        UniverseBufferList dmx(512);
        UniverseBufferList pixels(512);
        scene->setCurrentTime(KVLTime(qMax(0, from)));
        scene->compute();
        plan.build(live, &map);
        for (int at : {from, tick, tick}) {
            if (at < 0)
                continue;
            CDmxFixtureData::beginTrustedPass();
            if (!plan.clearLiveAndSceneForMerge())
                CDmxFixtureData::clearMap(map);
            scene->setCurrentTime(KVLTime(at));
            scene->compute();
            plan.adoptSceneEntries(live, map);
            if (!plan.mergeSceneIntoLiveAndWrite(live, dmx, pixels)) {
                plan.build(live, &map);
                plan.write(dmx, pixels);
            }
            plan.finishPendingClears();
            CDmxFixtureData::endTrustedPass();
        }
        CDmxFixtureData::deleteMap(live);
        return QByteArray(reinterpret_cast<const char *>(dmx.buffer(0)), 512);
    }

    // The same universe with every fixture's channels set to the bytes the
    // whole-step crossfade gave (the block plays at full level).
    QByteArray expectedUniverse(int tick)
    {
        UniverseBufferList list(512);
        for (CDmxFixture *f : fixtures) {
            CDmxFixtureData record(f);
            const QList<int> bytes = recorderTestWholeStepCrossfade(*rack, tick, f);
            for (int c = 0; c < bytes.size(); ++c) {
                if (bytes.at(c) >= 0)
                    record.setChannelValue(c, quint8(bytes.at(c)));
            }
            record.writeDmx(list);
        }
        return QByteArray(reinterpret_cast<const char *>(list.buffer(0)), 512);
    }
};

QByteArray recorderTestSave(CBlockRackWithDmxIn &rack)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartElement(QStringLiteral("KVLRACK"));
    writer.writeAttribute(QStringLiteral("RACKTYPE"), QStringLiteral("10"));
    rack.saveContent(writer);
    writer.writeEndElement();
    return xml;
}

void recorderTestLoad(CBlockRackWithDmxIn &rack, const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    rack.loadContent(reader);
}

} // namespace

void TestRecorderRack::newRackAndRegistration()
{
    CBlockRackWithDmxIn rack(nullptr);
    QCOMPARE(rack.stepCount(), 0);
    QCOMPARE(rack.rackType(), 10);
    QCOMPARE(rack.displayName(), QStringLiteral("Recorder"));
    QVERIFY(rack.hasTargets());
    QCOMPARE(rack.duration(), 40);

    CBlockRackKinds::registerAll();
    QVERIFY(CBlockRackRegistry::isRegistered(10));
    std::unique_ptr<CBlockRack> made(CBlockRackRegistry::create(10, nullptr));
    auto *recorder = dynamic_cast<CBlockRackWithDmxIn *>(made.get());
    QVERIFY(recorder);
    recorder->insertStep(recorderTestStep(0, 500, 1, {9}), -1);
    std::unique_ptr<CBlockRack> copied(CBlockRackRegistry::copy(recorder, nullptr));
    auto *copy = dynamic_cast<CBlockRackWithDmxIn *>(copied.get());
    QVERIFY(copy);
    QCOMPARE(copy->stepCount(), 1);
    QVERIFY(copy->step(0) != recorder->step(0));
    QCOMPARE(copy->recordedStep(0)->channelValue(1, 1), quint8(9));
    QCOMPARE(copy->duration(), 500);
}

void TestRecorderRack::framesBecomeFixtureData()
{
    Stage stage;
    recorderTestOneBeamPerChannel(stage.profile.get());
    CDmxFixture *fixture = stage.fixture(5);
    CBlockRackWithDmxIn rack(nullptr);
    rack.insertStep(recorderTestStep(0, 1000, 5, {10, 20, 30, 40}), -1);

    CFixtureBeamSelections selection;
    selection.addBeam(fixture->getBeams().at(0));
    selection.addBeam(fixture->getBeams().at(2));
    rack.setSelection(selection);

    const CDmxFixtureData *data = rack.step(0)->fixtureDatas().value(fixture);
    QVERIFY(data);
    // Only the channels that drive a selected beam take the recorded value.
    QCOMPARE(recorderTestBytes(*data), (QList<int>{10, -1, 30, -1}));
    QCOMPARE(recorderTestBytes(rack.fixtureDataAt(0, fixture)), (QList<int>{10, -1, 30, -1}));

    // A new selection drops what the old one made.
    CFixtureBeamSelections other;
    other.addBeam(fixture->getBeams().at(3));
    rack.setSelection(other);
    QCOMPARE(recorderTestBytes(*rack.step(0)->fixtureDatas().value(fixture)), (QList<int>{-1, -1, -1, 40}));
}

void TestRecorderRack::fixtureRunsIntoNextUniverse()
{
    Stage stage;
    CDmxFixture *fixture = stage.fixture(511);
    auto *step = recorderTestStep(0, 1000, 511, {1, 2});
    step->setChannelValue(2, 1, 3);
    step->setChannelValue(2, 2, 4);
    CBlockRackWithDmxIn rack(nullptr);
    rack.insertStep(step, -1);
    CFixtureBeamSelections selection;
    selection.addBeam(fixture->getBeams().at(0));
    rack.setSelection(selection);
    QCOMPARE(recorderTestBytes(rack.fixtureDataAt(0, fixture)), (QList<int>{1, 2, 3, 4}));
}

void TestRecorderRack::crossfadeBetweenSteps_data()
{
    QTest::addColumn<int>("tick");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    // Steps: (fade 0, wait 1000 ms) at 100, (fade 800, wait 1000) at 200.
    QTest::newRow("first step held") << 10 << 100 << 100;
    QTest::newRow("half way into the second") << 35 << 149 << 151;
    QTest::newRow("second step held") << 60 << 200 << 200;
    QTest::newRow("loops to the first") << 75 << 100 << 100;
}

void TestRecorderRack::crossfadeBetweenSteps()
{
    QFETCH(int, tick);
    QFETCH(int, low);
    QFETCH(int, high);
    Stage stage;
    CDmxFixture *fixture = stage.fixture(1);
    CBlockRackWithDmxIn rack(nullptr);
    rack.insertStep(recorderTestStep(0, 1000, 1, {100, 100, 100, 100}), -1);
    rack.insertStep(recorderTestStep(800, 1000, 1, {200, 200, 200, 200}), -1);
    QCOMPARE(rack.duration(), 2800);
    CFixtureBeamSelections selection;
    selection.addBeam(fixture->getBeams().at(0));
    rack.setSelection(selection);

    const QList<int> bytes = recorderTestBytes(rack.fixtureDataAt(tick, fixture));
    QCOMPARE(bytes.size(), 4);
    for (int b : bytes)
        QVERIFY2(b >= low && b <= high, qPrintable(QString::number(b)));
}

void TestRecorderRack::playsWhatTheWholeStepCrossfadeGave_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<double>("position");
    QTest::addColumn<int>("fixture");
    const char *names[] = {"first spot", "second spot", "bar"};
    for (int step = 0; step < 3; ++step) {
        for (double position : {0.0, 0.25, 0.5, 0.75, 0.95, 1.0}) {
            if (step == 2 && position > 0.0)
                break; // no fade into the last step
            for (int fixture = 0; fixture < 3; ++fixture)
                QTest::addRow("step %d at %.2f of its fade, %s", step, position, names[fixture])
                    << step << position << fixture;
        }
    }
}

void TestRecorderRack::playsWhatTheWholeStepCrossfadeGave()
{
    QFETCH(int, step);
    QFETCH(double, position);
    QFETCH(int, fixture);
    RecorderTestSequence sequence;
    const int tick = RecorderTestSequence::tickInto(step, position);
    CDmxFixture *f = sequence.fixtures.at(fixture);
    const QList<int> expected = recorderTestWholeStepCrossfade(*sequence.rack, tick, f);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(recorderTestBytes(sequence.rack->fixtureDataAt(tick, f)), expected);
    // What the scene's tick writes into the universe.
    const QByteArray wire = sequence.sceneUniverse(tick);
    const QByteArray want = sequence.expectedUniverse(tick);
    const int first = f->getAddress()->getAddress() - 1;
    const int width = f->getNumberOfChannels();
    QCOMPARE(wire.mid(first, width).toHex(' '), want.mid(first, width).toHex(' '));
    QCOMPARE(wire.toHex(), want.toHex());
    // And as the engine's tick writes it, alone and after a tick of another
    // step.
    for (const int from : {-1, RecorderTestSequence::tickInto((step + 1) % 3, 0.5)}) {
        const QByteArray planned = sequence.plannedUniverse(tick, from);
        QVERIFY2(planned == want, qPrintable(QStringLiteral("after tick %1: %2 for %3").arg(from).arg(
                                      QString::fromLatin1(planned.mid(first, width).toHex(' ')),
                                      QString::fromLatin1(want.mid(first, width).toHex(' ')))));
    }
}

// The steps' entries the scene's tick remembers from tick to tick follow
// every change of a step: for each edit, made between two ticks at a time
// held and at one fading, the tick after it writes what the whole-step
// crossfade of the edited steps gives.
void TestRecorderRack::stepEditsReachTheNextTick_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<double>("position");
    for (const char *edit : {"values set and the data made again", "a step replaced by a copy with new values",
                             "the steps replaced by new ones", "a fixture's entry taken out of a step"}) {
        QTest::addRow("%s, held", edit) << QString::fromLatin1(edit) << 0.0;
        QTest::addRow("%s, fading", edit) << QString::fromLatin1(edit) << 0.5;
    }
}

void TestRecorderRack::stepEditsReachTheNextTick()
{
    QFETCH(QString, edit);
    QFETCH(double, position);
    RecorderTestSequence sequence;
    CBlockRackWithDmxIn *rack = sequence.rack;
    const int tick = RecorderTestSequence::tickInto(1, position);
    QCOMPARE(sequence.sceneUniverse(tick).toHex(), sequence.expectedUniverse(tick).toHex());
    const QByteArray before = sequence.sceneUniverse(tick);
    const auto newValues = [](CStepRecorded *step) {
        for (int c = 1; c <= 16; ++c)
            step->setChannelValue(1, c, quint8(255 - c));
    };
    if (edit.startsWith(QLatin1String("values set"))) {
        for (int k = 0; k < rack->stepCount(); ++k)
            newValues(rack->recordedStep(k));
        rack->rebuildFixtureData();
    } else if (edit.startsWith(QLatin1String("a step replaced"))) {
        // The step shown while the second fades in, and the one fading in.
        for (int k : {0, 1}) {
            auto *copy = new CStepRecorded(*rack->recordedStep(k));
            newValues(copy);
            delete rack->replaceStep(k, copy);
        }
        rack->rebuildFixtureData();
    } else if (edit.startsWith(QLatin1String("the steps replaced"))) {
        QList<CStepRecorded *> steps;
        for (int k = 0; k < 3; ++k) {
            auto *step = new CStepRecorded(QList<int>{0, 1});
            step->setFadeTime(KVLTime(0, 0, RecorderTestSequence::Fades[k]));
            step->setWaitTime(KVLTime(0, 0, RecorderTestSequence::Waits[k]));
            newValues(step);
            steps << step;
        }
        rack->setSteps(steps);
    } else {
        for (int k = 0; k < rack->stepCount(); ++k) {
            CFixtureDataMap &map = rack->recordedStep(k)->getFixtureDatas();
            delete map.take(sequence.fixtures.at(0));
        }
    }
    const QByteArray after = sequence.sceneUniverse(tick);
    QCOMPARE(after.toHex(), sequence.expectedUniverse(tick).toHex());
    QVERIFY(after != before);
}

void TestRecorderRack::unpatchedOrUnknownFixture()
{
    Stage stage;
    CDmxFixture *fixture = stage.fixture(1);
    CDmxFixture *outside = stage.fixture(100);
    CBlockRackWithDmxIn rack(nullptr);
    QCOMPARE(rack.fixtureDataAt(0, fixture).getNumberOfChannels(), 0);
    rack.insertStep(recorderTestStep(0, 1000, 1, {7}), -1);
    CFixtureBeamSelections selection;
    selection.addBeam(fixture->getBeams().at(0));
    rack.setSelection(selection);
    QCOMPARE(rack.fixtureDataAt(0, nullptr).getNumberOfChannels(), 0);
    QCOMPARE(rack.fixtureDataAt(0, outside).getNumberOfChannels(), 0);
    const CDmxAddr none{0, 1};
    fixture->setAddress(&none);
    QCOMPARE(rack.fixtureDataAt(0, fixture).getNumberOfChannels(), 0);
}

void TestRecorderRack::addStepCopiesLast()
{
    CBlockRackWithDmxIn rack(nullptr);
    rack.addStep(true);
    QCOMPARE(rack.stepCount(), 1);
    QVERIFY(rack.recordedStep(0));
    rack.recordedStep(0)->setFadeTime(KVLTime(0, 0, 80));
    rack.recordedStep(0)->setChannelValue(1, 1, 50);
    rack.addStep(true);
    QCOMPARE(rack.stepCount(), 2);
    QCOMPARE(rack.recordedStep(1)->getFadeTime().totalMsecs(), 80);
    QCOMPARE(rack.recordedStep(1)->getOwner(), static_cast<void *>(&rack));
    rack.addStep(false);
    QCOMPARE(rack.recordedStep(2)->getFadeTime().totalMsecs(), 0);

    // A plain step is not taken: the rack saves and plays recorded frames.
    CStep plain;
    rack.insertStep(&plain, -1);
    rack.insertSteps({&plain}, 0);
    QCOMPARE(rack.stepCount(), 3);
    QCOMPARE(rack.indexOfStep(&plain), -1);
}

void TestRecorderRack::saveAndReadBack()
{
    Stage stage;
    CDmxFixture *fixture = stage.fixture(1);
    CBlockRackWithDmxIn rack(nullptr);
    rack.insertStep(recorderTestStep(120, 880, 1, {1, 2, 3, 4}), -1);
    rack.insertStep(recorderTestStep(0, 40, 1, {5, 6, 7, 8}), -1);
    CFixtureBeamSelections selection;
    selection.addBeam(fixture->getBeams().at(0));
    rack.setSelection(selection);
    const QByteArray xml = recorderTestSave(rack);
    QVERIFY(xml.contains("KVLTLNB=\"2\""));

    CBlockRackWithDmxIn back(nullptr);
    recorderTestLoad(back, xml);
    QCOMPARE(back.stepCount(), 2);
    QCOMPARE(back.duration(), 1040);
    QVERIFY(back.selection().contains(fixture->getBeams().at(0)));
    QCOMPARE(recorderTestBytes(back.fixtureDataAt(25, fixture)), (QList<int>{5, 6, 7, 8}));
    QCOMPARE(recorderTestSave(back), xml);
}

void TestRecorderRack::version1FadesMoveForward()
{
    const QByteArray xml = "<KVLRACK RACKTYPE=\"10\"><STEPS VERSION=\"1\" KVLTLNB=\"3\">"
                           "<STEP VERSION=\"2\" FADETIME=\"40\" WAITTIME=\"400\"/>"
                           "<STEP VERSION=\"2\" FADETIME=\"80\" WAITTIME=\"400\"/>"
                           "<STEP VERSION=\"2\" FADETIME=\"120\" WAITTIME=\"400\"/>"
                           "</STEPS></KVLRACK>";
    CBlockRackWithDmxIn rack(nullptr);
    recorderTestLoad(rack, xml);
    QCOMPARE(rack.stepCount(), 3);
    QList<int> fades;
    for (const CStep *step : rack.steps())
        fades << step->getFadeTime().totalMsecs();
    QCOMPARE(fades, (QList<int>{120, 40, 80}));
}

QTEST_MAIN(TestRecorderRack)
#include "tst_recorderrack.moc"
