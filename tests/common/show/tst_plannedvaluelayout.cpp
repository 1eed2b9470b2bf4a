#include "DataTestSupport.h"

#include "CDmxOutputPlan.h"
#include "CDmxValueArena.h"
#include "CDmxValueArray.h"
#include "CShow.h"
#include "UniverseBufferList.h"

#include <QtTest>

#include <memory>
#include <vector>

using namespace DataTest;

namespace {

// Rigs with live, scene and target data; the same data goes through the
// staged map functions (staged*) and through an output plan (planned*).
struct LayoutTestCase
{
    std::vector<Rig> rigs;
    CFixtureDataMap stagedLive, stagedScene, stagedTarget;
    CFixtureDataMap plannedLive, plannedScene, plannedTarget;

    ~LayoutTestCase()
    {
        for (CFixtureDataMap *m : {&stagedLive, &stagedScene, &stagedTarget, &plannedLive, &plannedScene,
                                   &plannedTarget})
            CDmxFixtureData::deleteMap(*m);
    }
    void fill()
    {
        for (int i = 0; i < 6; ++i) {
            rigs.push_back(rig(rgbProfile(), 1 + 3 * i, 1 + i / 3));
            CFixture *f = rigs.back().fixture.get();
            CDmxFixtureData::getMapEntry(stagedLive, f);
            CDmxFixtureData *s = CDmxFixtureData::getMapEntry(stagedScene, f);
            s->setColor(QKvlColor(1.0f, 0.1f * i, 0.5f, 1.0f), -1);
            s->setIntensity(0.25f + 0.1f * i, -1);
            CDmxFixtureData *t = CDmxFixtureData::getMapEntry(stagedTarget, f);
            t->setColor(QKvlColor(0.0f, 1.0f, 0.1f * i, 1.0f), -1);
            t->setIntensity(1.0f, -1);
        }
        plannedLive = CDmxFixtureData::copyMap(stagedLive);
        plannedScene = CDmxFixtureData::copyMap(stagedScene);
        plannedTarget = CDmxFixtureData::copyMap(stagedTarget);
    }
    CFixture *fixture(int i) const { return rigs[size_t(i)].fixture.get(); }
};

QByteArray layoutTestBytes(const UniverseBufferList &list)
{
    QByteArray bytes;
    for (int u = 0; u < list.count(); ++u)
        bytes += QByteArray(reinterpret_cast<const char *>(list.buffer(u)), list.getChannels());
    return bytes;
}

// One tick both ways; the bytes and the data must agree.
void layoutTestCompareTick(LayoutTestCase &c, CDmxOutputPlan &plan, float x)
{
    if (!plan.coversLive(c.plannedLive) || !plan.coversScene(c.plannedScene))
        plan.build(c.plannedLive, c.plannedScene, c.plannedTarget);
    UniverseBufferList staged;
    CDmxFixtureData::resetMap(c.stagedLive);
    CDmxFixtureData::crossfadeMap(c.stagedScene, c.stagedTarget, x, true);
    CDmxFixtureData::mergeMap(c.stagedLive, c.stagedScene);
    staged.resetChanged();
    for (CDmxFixtureData *data : qAsConst(c.stagedLive))
        data->writeDmx(staged);
    UniverseBufferList planned;
    plan.tick(c.plannedLive, c.plannedScene, c.plannedTarget, x, true, planned);
    QCOMPARE(layoutTestBytes(planned), layoutTestBytes(staged));
    for (const CFixtureDataMap *stagedMap : {&c.stagedLive, &c.stagedScene}) {
        const CFixtureDataMap &other = stagedMap == &c.stagedLive ? c.plannedLive : c.plannedScene;
        QCOMPARE(other.size(), stagedMap->size());
        for (auto it = stagedMap->constBegin(); it != stagedMap->constEnd(); ++it) {
            const CDmxFixtureData *p = other.value(it.key());
            QVERIFY(p);
            QCOMPARE(p->getPresetValues(), it.value()->getPresetValues());
            QCOMPARE(p->getNumberOfBeams(), it.value()->getNumberOfBeams());
            for (int b = 0; b < p->getNumberOfBeams(); ++b) {
                QCOMPARE(p->getColor(b), it.value()->getColor(b));
                QCOMPARE(p->getIntensity(b), it.value()->getIntensity(b));
            }
        }
    }
}

} // namespace

// The output plan lays its fixtures' values out in its own order; data
// objects keep their values and lifetimes whatever happens to them while a
// plan holds them.
class TestPlannedValueLayout : public QObject
{
    Q_OBJECT

private:
    MaxUniverseSetting maxUniverse;

private slots:
    void init() { maxUniverse.set(4); }
    void cleanup() { maxUniverse.restore(); }

    void arraySharesAndDetaches()
    {
        using Entry = CDmxFixtureData::PresetValue;
        CDmxValueArray<Entry> a;
        QVERIFY(a.isEmpty());
        a.append(Entry(nullptr, 0.5f));
        a.append(Entry(nullptr, 0.25f));
        CDmxValueArray<Entry> b = a;
        QCOMPARE(b.constData(), a.constData());
        b[1].value = 0.75f;
        QCOMPARE(a.at(1).value, 0.25f);
        QCOMPARE(b.at(1).value, 0.75f);
        QVERIFY(a != b);
        b.resize(4);
        QCOMPARE(b.size(), 4);
        QCOMPARE(b.at(3).value, 0.0f);
        b.resize(1);
        QCOMPARE(b.size(), 1);
        QCOMPARE(b.at(0).value, 0.5f);
        b.clear();
        QVERIFY(b.isEmpty());
        QCOMPARE(a.size(), 2);
        // An element appended from the array itself.
        a.append(a.at(0));
        a.append(a.at(2));
        a.append(a.at(3));
        QCOMPARE(a.size(), 5);
        QCOMPARE(a.at(4).value, 0.5f);
    }

    void arrayOutlivesItsArena()
    {
        CDmxValueArray<CDmxFixtureData::BeamValues> beams;
        beams.resize(3);
        beams[2].color = QKvlColor(0.5f, 0.25f, 1.0f, 1.0f);
        beams[2].dimmer = 0.4f;
        CDmxValueArray<CDmxFixtureData::BeamValues> shared = beams;

        // No room: the values stay where they are.
        CDmxValueArena *small = CDmxValueArena::create(8);
        QVERIFY(small);
        beams.layOutIn(*small);
        QVERIFY(!beams.isIn(small));
        small->deref();

        CDmxValueArena *arena = CDmxValueArena::create(beams.arenaBytes());
        QVERIFY(arena);
        beams.layOutIn(*arena);
        QVERIFY(beams.isIn(arena));
        QVERIFY(!shared.isIn(arena));
        arena->deref();
        // The block lives on with the values placed in it.
        QCOMPARE(beams.size(), 3);
        QCOMPARE(beams.at(2).color, shared.at(2).color);
        QCOMPARE(beams.at(2).dimmer, 0.4f);
        CDmxValueArray<CDmxFixtureData::BeamValues> copy = beams;
        beams.resize(4);
        QVERIFY(!beams.isIn(arena));
        QVERIFY(copy.isIn(arena));
        QCOMPARE(copy.at(2).color, shared.at(2).color);
        // The copy alone holds its values now: written where they lie.
        copy[0].dimmer = 1.0f;
        QVERIFY(copy.isIn(arena));
        QCOMPARE(beams.at(0).dimmer, shared.at(0).dimmer);
        CDmxValueArray<CDmxFixtureData::BeamValues> second = copy;
        second[0].dimmer = 0.5f;
        QVERIFY(!second.isIn(arena));
        QCOMPARE(copy.at(0).dimmer, 1.0f);
        QCOMPARE(second.at(0).dimmer, 0.5f);
    }

    void planKeepsBytesWhenDataChanges_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("scene data deleted") << 0;
        QTest::newRow("live data deleted") << 1;
        QTest::newRow("scene data copied, then the original deleted") << 2;
        QTest::newRow("scene data reassigned") << 3;
        QTest::newRow("live data reassigned from a copy") << 4;
        QTest::newRow("plan dropped, data kept") << 5;
    }
    void planKeepsBytesWhenDataChanges()
    {
        QFETCH(int, change);
        LayoutTestCase c;
        c.fill();
        auto plan = std::make_unique<CDmxOutputPlan>();
        plan->build(c.plannedLive, c.plannedScene, c.plannedTarget);
        layoutTestCompareTick(c, *plan, 0.25f);
        if (QTest::currentTestFailed())
            return;

        CFixture *f = c.fixture(2);
        std::unique_ptr<CDmxFixtureData> kept;
        switch (change) {
        case 0:
            delete c.stagedScene.take(f);
            delete c.plannedScene.take(f);
            break;
        case 1:
            delete c.stagedLive.take(f);
            delete c.plannedLive.take(f);
            break;
        case 2: {
            kept = std::make_unique<CDmxFixtureData>(*c.plannedScene.value(f));
            const CDmxFixtureData expected(*c.stagedScene.value(f));
            delete c.stagedScene.take(f);
            delete c.plannedScene.take(f);
            plan->build(c.plannedLive, c.plannedScene, c.plannedTarget);
            QCOMPARE(kept->getPresetValues(), expected.getPresetValues());
            QCOMPARE(kept->getColor(0), expected.getColor(0));
            kept->setIntensity(0.9f, -1);
            QCOMPARE(kept->getIntensity(0), 0.9f);
            break;
        }
        case 3: {
            CDmxFixtureData fresh(f);
            fresh.setColor(QKvlColor(0.3f, 0.6f, 0.9f, 1.0f), -1);
            fresh.setIntensity(0.8f, -1);
            *c.stagedScene.value(f) = fresh;
            *c.plannedScene.value(f) = fresh;
            // The assigned object shares the values until one is written.
            fresh.setIntensity(0.1f, -1);
            QCOMPARE(c.plannedScene.value(f)->getIntensity(0), 0.8f);
            break;
        }
        case 4: {
            const CDmxFixtureData copy(*c.plannedScene.value(c.fixture(4)));
            CDmxFixtureData *live = c.plannedLive.value(c.fixture(4));
            *live = copy;
            *c.stagedLive.value(c.fixture(4)) = copy;
            break;
        }
        case 5:
            plan.reset();
            plan = std::make_unique<CDmxOutputPlan>();
            break;
        }
        for (float x : {0.5f, 1.0f, 0.0f}) {
            layoutTestCompareTick(c, *plan, x);
            if (QTest::currentTestFailed())
                return;
        }
    }

    void rebuiltPlansKeepValues()
    {
        LayoutTestCase c;
        c.fill();
        CDmxOutputPlan first;
        first.build(c.plannedLive, c.plannedScene, c.plannedTarget);
        {
            CDmxOutputPlan second;
            second.build(c.plannedLive, c.plannedScene, c.plannedTarget);
            layoutTestCompareTick(c, second, 0.5f);
            if (QTest::currentTestFailed())
                return;
        }
        // A fixture new to the maps, then a plan built again over all.
        c.rigs.push_back(rig(rgbProfile(), 40));
        CFixture *added = c.rigs.back().fixture.get();
        for (CFixtureDataMap *m : {&c.stagedScene, &c.plannedScene})
            CDmxFixtureData::getMapEntry(*m, added)->setColor(QKvlColor(0.2f, 0.4f, 0.6f, 1.0f), -1);
        for (float x : {0.75f, 1.0f}) {
            layoutTestCompareTick(c, first, x);
            if (QTest::currentTestFailed())
                return;
        }
    }
};

QTEST_GUILESS_MAIN(TestPlannedValueLayout)
#include "tst_plannedvaluelayout.moc"
