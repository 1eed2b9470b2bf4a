#include "DataTestSupport.h"

#include "CDmxOutputPlan.h"
#include "CDmxSceneSpares.h"
#include "UniverseBufferList.h"

#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using namespace DataTest;

namespace {

// Six RGB fixtures of two modes (three channels, or four with a dimmer)
// over two universes and one LED-pixel fixture, with live data; a scene
// that has not computed yet.
struct SparesShow
{
    std::vector<Rig> rigs;
    CFixtureDataMap live;
    CFixtureDataMap scene;

    SparesShow()
    {
        for (int i = 0; i < 6; ++i) {
            const QList<CFXLChannel *> rgb{channel(25, {preset(65, 0, 255)}), channel(26, {preset(66, 0, 255)}),
                                           channel(27, {preset(67, 0, 255)})};
            const QList<CFXLChannel *> rgbDimmer{channel(25, {preset(65, 0, 255)}),
                                                 channel(26, {preset(66, 0, 255)}),
                                                 channel(27, {preset(67, 0, 255)}), channel(1, {preset(1, 0, 255)})};
            // In reverse address order: the plan sorts them.
            rigs.push_back(rig(profileModes({rgb, rgbDimmer}), 1 + 4 * (5 - i), 1 + i % 2));
        }
        rigs.push_back(ledRig(rgbProfile(), 1, 1));
        for (const Rig &r : rigs)
            CDmxFixtureData::getMapEntry(live, r.fixture.get());
    }
    ~SparesShow()
    {
        CDmxFixtureData::deleteMap(scene);
        CDmxFixtureData::deleteMap(live);
    }
    QList<CFixture *> fixtures() const
    {
        QList<CFixture *> list;
        for (const Rig &r : rigs)
            list.append(r.fixture.get());
        return list;
    }
};

QByteArray sparesBytes(const UniverseBufferList &list)
{
    QByteArray bytes;
    for (int u = 0; u < list.count(); ++u)
        bytes += QByteArray(reinterpret_cast<const char *>(list.buffer(u)), list.getChannels());
    return bytes;
}

// Lays the plan out for the scene's first tick (with the records made
// ahead, when given), enters the records of every fixture as that tick
// would, sets a colour on each and writes: the universes and LED-pixel
// buses. taken: the records the plan took from made.
QByteArray sparesFirstTick(SparesShow &show, CDmxSceneSpares *made, int &taken)
{
    CDmxOutputPlan plan;
    plan.build(show.live, &show.scene);
    taken = plan.makeSceneSpares(show.scene, made);
    std::vector<CFixture *> entered;
    for (const Rig &r : show.rigs)
        entered.push_back(r.fixture.get());
    plan.enterSceneSpares(show.scene, entered);
    for (int i = 0; i < int(show.rigs.size()); ++i) {
        CDmxFixtureData *data = CDmxFixtureData::getMapEntry(show.scene, show.rigs[size_t(i)].fixture.get());
        data->setColor(QKvlColor(1.0f, 0.125f * i, 0.5f, 1.0f), -1);
        data->setIntensity(0.5f + 0.0625f * i, -1);
    }
    plan.mergeSceneIntoLive(show.live);
    UniverseBufferList dmx;
    UniverseBufferList pixels;
    plan.write(dmx, pixels);
    return sparesBytes(dmx) + sparesBytes(pixels);
}

// As sparesFirstTick, for a scene started in place of one that played:
// the plan, built for the live records and the other scene's, takes the
// records laid out ahead for it in one switch (false when it refuses, the
// records then given back and laid out by a build). edit runs between the
// making and the switch.
QByteArray sparesSwitchTick(SparesShow &show, CDmxSceneSpares &made, const std::function<void(CDmxOutputPlan &)> &edit,
                            bool &switched)
{
    CFixtureDataMap before;
    for (const Rig &r : show.rigs)
        CDmxFixtureData::getMapEntry(before, r.fixture.get());
    CDmxOutputPlan plan;
    plan.build(show.live, &before);
    const std::vector<CDmxOutputPlan::RecordLayout> layouts = plan.recordLayouts();
    const quint64 generation = plan.layoutGeneration();
    std::vector<CFixture *> entered;
    for (const Rig &r : show.rigs)
        entered.push_back(r.fixture.get());
    std::unique_ptr<CDmxOutputPlan::SceneSwitch> prepared =
        CDmxOutputPlan::prepareSceneSwitch(layouts, generation, made, entered);
    edit(plan);
    switched = plan.switchScene(show.scene, *prepared);
    if (!switched) {
        prepared->giveBack(made);
        plan.build(show.live, &show.scene);
        plan.makeSceneSpares(show.scene, &made);
        plan.enterSceneSpares(show.scene, entered);
    } else {
        // Every DMX fixture's record is entered, the LED-pixel one left a
        // spare for the tick; the plan covers the scene.
        if (!plan.coversScene(show.scene) || show.scene.size() != int(show.rigs.size()) - 1)
            return QByteArray();
    }
    for (int i = 0; i < int(show.rigs.size()); ++i) {
        CDmxFixtureData *data = CDmxFixtureData::getMapEntry(show.scene, show.rigs[size_t(i)].fixture.get());
        data->setColor(QKvlColor(1.0f, 0.125f * i, 0.5f, 1.0f), -1);
        data->setIntensity(0.5f + 0.0625f * i, -1);
    }
    plan.mergeSceneIntoLive(show.live);
    UniverseBufferList dmx;
    UniverseBufferList pixels;
    plan.write(dmx, pixels);
    prepared.reset();
    CDmxFixtureData::deleteMap(before);
    return sparesBytes(dmx) + sparesBytes(pixels);
}

} // namespace

// The records a scene's first tick enters, made ahead without the process
// lock and taken by the output plan: the plan takes those still laid out for
// their fixtures and makes the others, and the tick puts out the same bytes
// as with records the plan made itself.
class TestDmxSceneSpares : public QObject
{
    Q_OBJECT

private:
    MaxUniverseSetting maxUniverse;

private slots:
    void init() { maxUniverse.set(4); }
    void cleanup() { maxUniverse.restore(); }

    void thePlanTakesWhatStillFitsAndTheBytesStayTheSame_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("taken");
        QTest::addColumn<int>("left");
        // Seven fixtures: every record is taken as made.
        QTest::newRow("nothing") << "nothing" << 7 << 0;
        // The first fixture's profile is now in its four-channel mode: its
        // record is made again by the plan.
        QTest::newRow("mode changed") << "mode" << 6 << 0;
        // The first fixture left the output records: its record stays.
        QTest::newRow("fixture gone") << "gone" << 6 << 1;
        // A fixture patched after the making: the plan makes its record.
        QTest::newRow("fixture added") << "added" << 7 << 0;
        // Another address: the records are taken out of order.
        QTest::newRow("readdressed") << "readdress" << 7 << 0;
    }

    void thePlanTakesWhatStillFitsAndTheBytesStayTheSame()
    {
        QFETCH(QString, edit);
        QFETCH(int, taken);
        QFETCH(int, left);
        const auto applyEdit = [&edit](SparesShow &show) {
            CFixture *first = show.rigs.front().fixture.get();
            if (edit == QLatin1String("mode")) {
                QVERIFY(show.rigs.front().fxl->setMode(1));
            } else if (edit == QLatin1String("gone")) {
                delete show.live.take(first);
            } else if (edit == QLatin1String("added")) {
                show.rigs.push_back(rig(rgbProfile(), 100, 1));
                CDmxFixtureData::getMapEntry(show.live, show.rigs.back().fixture.get());
            } else if (edit == QLatin1String("readdress")) {
                const CDmxAddr at{200, 2};
                first->setAddress(&at);
            }
        };
        SparesShow fresh;
        applyEdit(fresh);
        int freshTaken = -1;
        const QByteArray expected = sparesFirstTick(fresh, nullptr, freshTaken);
        QCOMPARE(freshTaken, 0);

        SparesShow ahead;
        CDmxSceneSpares made(ahead.fixtures(), 1);
        QCOMPARE(made.count(), 7);
        applyEdit(ahead);
        int aheadTaken = -1;
        const QByteArray actual = sparesFirstTick(ahead, &made, aheadTaken);
        QCOMPARE(aheadTaken, taken);
        QCOMPARE(made.count(), left);
        QCOMPARE(ahead.scene.size(), fresh.scene.size());
        QVERIFY(expected.count('\0') < expected.size());
        QCOMPARE(actual, expected);
    }

    // A scene started in place of one that played takes its records laid
    // out ahead for the plan in one switch, and the tick puts out what it
    // does after a build for the scene; a plan laid out again since, or a
    // mode changed behind the show's back, refuses the switch (the records
    // go back, for the build to take).
    void aSwitchPutsOutWhatABuildWould_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("switched");
        QTest::newRow("nothing") << "nothing" << true;
        QTest::newRow("plan laid out again") << "build" << false;
        QTest::newRow("mode changed") << "mode" << false;
    }
    void aSwitchPutsOutWhatABuildWould()
    {
        QFETCH(QString, edit);
        QFETCH(bool, switched);
        SparesShow fresh;
        if (edit == QLatin1String("mode"))
            QVERIFY(fresh.rigs.front().fxl->setMode(1));
        int freshTaken = -1;
        const QByteArray expected = sparesFirstTick(fresh, nullptr, freshTaken);

        SparesShow ahead;
        CDmxSceneSpares made(ahead.fixtures(), 1);
        bool done = !switched;
        const QByteArray actual = sparesSwitchTick(
            ahead, made,
            [&](CDmxOutputPlan &plan) {
                if (edit == QLatin1String("build")) {
                    CFixtureDataMap empty;
                    plan.build(ahead.live, &empty);
                } else if (edit == QLatin1String("mode")) {
                    QVERIFY(ahead.rigs.front().fxl->setMode(1));
                }
            },
            done);
        QCOMPARE(done, switched);
        QVERIFY(expected.count('\0') < expected.size());
        QCOMPARE(actual, expected);
        // Taken by the switch, or given back and taken by the build (the one
        // no longer laid out for its fixture's mode made again).
        QCOMPARE(made.count(), 0);
    }

    void aRecordMadeForAnotherKindIsNotHandedOver()
    {
        SparesShow show;
        CDmxSceneSpares made(show.fixtures(), 7);
        QCOMPARE(made.stamp(), quint64(7));
        CFixture *dmx = show.rigs.front().fixture.get();
        CFixture *pixels = show.rigs.back().fixture.get();
        QVERIFY(!made.take(dmx, true));
        QVERIFY(!made.take(pixels, false));
        QCOMPARE(made.count(), 5);
        // Each record goes once.
        QVERIFY(!made.take(dmx, false));
        CDmxFixtureData *second = made.take(show.rigs[1].fixture.get(), false);
        QVERIFY(second);
        QCOMPARE(second->getFixture(), show.rigs[1].fixture.get());
        delete second;
        QVERIFY(!made.take(show.rigs[1].fixture.get(), false));
        QVERIFY(!made.take(nullptr, false));
        QCOMPARE(made.count(), 4);
    }

    void fixturesWithoutAProfileOrRepeatedGetOneRecordOrNone()
    {
        SparesShow show;
        CDmxFixture noProfile(nullptr);
        QList<CFixture *> list = show.fixtures();
        list << list.first() << nullptr << &noProfile;
        CDmxSceneSpares made(list, 0);
        QCOMPARE(made.count(), 7);
        QVERIFY(!made.take(&noProfile, false));
        CDmxSceneSpares none({}, 0);
        QCOMPARE(none.count(), 0);
        QVERIFY(!none.take(show.rigs.front().fixture.get(), false));
    }
};

QTEST_MAIN(TestDmxSceneSpares)
#include "tst_dmxscenespares.moc"
