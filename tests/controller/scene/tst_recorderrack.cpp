#include "StageTestSupport.h"

#include "CBlockRackKinds.h"
#include "CBlockRackRegistry.h"
#include "CBlockRackWithDmxIn.h"
#include "CDmxFixture.h"
#include "CFXLChannel.h"
#include "CFXLMode.h"
#include "CFixtureBeam.h"
#include "CStepRecorded.h"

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
