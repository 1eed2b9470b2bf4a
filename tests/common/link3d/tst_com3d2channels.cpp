// A controller side (host kind 5) and a visualizer side (host kind 0) in one
// process exchange DMX frames, the patch and the plan positions through the
// segments; the first opener creates a segment and the second sees its data;
// limits are kept; a damaged or foreign segment is read safely.

#include "CCom3D2.h"
#include "CDmxDataChannel.h"
#include "CFixturesChannel.h"
#include "CFixturesPosChannel.h"
#include "Com3D2Config.h"
#include "Com3D2_SharedSettings.h"
#include "Link3dTestSupport.h"

#include <QUuid>
#include <QtTest>

#include <cstring>
#include <memory>

using namespace com3d2;

namespace {

QByteArray channelsTestPattern(int length, int seed)
{
    QByteArray bytes(length, '\0');
    for (int i = 0; i < length; ++i)
        bytes[i] = char((i * 7 + seed * 31) & 0xFF);
    return bytes;
}

std::unique_ptr<CCom3D2> channelsTestLink(int hostKind)
{
    auto link = std::make_unique<CCom3D2>(hostKind, hostKind ? QStringLiteral("TROVAPRO2") : QString(),
                                          hostKind ? QStringLiteral("BELMORA") : QString());
    // Passes are run by hand here.
    link->stopPolling();
    return link;
}

QByteArray channelsTestDmx(CCom3D2 &link, int *count = nullptr)
{
    QByteArray area(kDmxAreaSize, '\x55');
    int n = -1;
    if (!link.dmxChannel()->readDmx(reinterpret_cast<quint8 *>(area.data()), area.size(), &n))
        return QByteArray();
    if (count)
        *count = n;
    return area.left(n);
}

} // namespace

class TestCom3D2Channels : public QObject
{
    Q_OBJECT

    int round = 0;

private slots:
    void init()
    {
        // Segments of their own for every case (and every test process).
        setKeyPrefix(QStringLiteral("tch%1_%2_").arg(QCoreApplication::applicationPid()).arg(++round));
    }
    void cleanup() { setKeyPrefix(QString()); }

    void dmxFramesReachTheOtherSide()
    {
        auto controller = channelsTestLink(5);
        auto visualizer = channelsTestLink(0);
        const QByteArray first = channelsTestPattern(512, 1);
        const QByteArray second = channelsTestPattern(512, 2);
        QVERIFY(controller->dmxChannel()->writeUniverse(first, 0));
        QVERIFY(controller->dmxChannel()->writeUniverse(second, 1));

        bool dmx = false;
        visualizer->settings()->checkChanges(&dmx);
        QVERIFY(dmx);
        int count = 0;
        QCOMPARE(channelsTestDmx(*visualizer, &count), first + second);
        QCOMPARE(count, 1024);
        // Nothing new: no change on the next pass.
        visualizer->settings()->checkChanges(&dmx);
        QVERIFY(!dmx);

        // A shorter frame changes only its own bytes.
        QVERIFY(controller->dmxChannel()->writeUniverse(QByteArray(3, '\x7f'), 1));
        visualizer->settings()->checkChanges(&dmx);
        QVERIFY(dmx);
        QCOMPARE(channelsTestDmx(*visualizer), first + QByteArray(3, '\x7f') + second.mid(3));
    }

    void universeLimits_data()
    {
        QTest::addColumn<int>("universe");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("mark");
        QTest::newRow("last universe, whole") << 39 << 512 << true << 20480;
        QTest::newRow("past the fortieth") << 40 << 512 << false << 0;
        QTest::newRow("far past") << 100000 << 1 << false << 0;
        QTest::newRow("negative index") << -1 << 512 << false << 0;
        QTest::newRow("longer than a universe") << 0 << 513 << false << 0;
        QTest::newRow("empty frame") << 45 << 0 << true << 0;
        QTest::newRow("first universe, part") << 0 << 10 << true << 10;
    }
    void universeLimits()
    {
        QFETCH(int, universe);
        QFETCH(int, length);
        QFETCH(bool, accepted);
        QFETCH(int, mark);
        auto controller = channelsTestLink(5);
        const QByteArray frame = channelsTestPattern(length, 3);
        QCOMPARE(controller->dmxChannel()->writeUniverse(frame, universe), accepted);
        QCOMPARE(controller->dmxChannel()->highestByte(), mark);
    }

    void theHighestByteMarkOnlyGrows()
    {
        auto controller = channelsTestLink(5);
        auto visualizer = channelsTestLink(0);
        QVERIFY(controller->dmxChannel()->writeUniverse(channelsTestPattern(512, 4), 5));
        QVERIFY(controller->dmxChannel()->writeUniverse(channelsTestPattern(512, 5), 0));
        QCOMPARE(controller->dmxChannel()->highestByte(), 6 * 512);
        int count = 0;
        QCOMPARE(channelsTestDmx(*visualizer, &count).mid(5 * 512), channelsTestPattern(512, 4));
        QCOMPARE(count, 6 * 512);
    }

    void writingAllUniversesAtOnce()
    {
        auto controller = channelsTestLink(5);
        auto visualizer = channelsTestLink(0);
        QVector<QByteArray> frames;
        QVector<const quint8 *> pointers;
        for (int u = 0; u < 42; ++u)
            frames << channelsTestPattern(512, u + 10);
        for (const QByteArray &frame : qAsConst(frames))
            pointers << reinterpret_cast<const quint8 *>(frame.constData());
        pointers[3] = nullptr;
        // 42 universes: the two past the fortieth are refused, the null one skipped.
        QCOMPARE(controller->dmxChannel()->writeUniverses(pointers.constData(), pointers.size()), 39);
        const QByteArray area = channelsTestDmx(*visualizer);
        QCOMPARE(area.size(), kDmxAreaSize);
        for (int u = 0; u < 40; ++u) {
            const QByteArray expected = u == 3 ? QByteArray(512, '\0') : frames.at(u);
            QCOMPARE(area.mid(u * 512, 512), expected);
        }
    }

    void theControllerLeavesTheVisualizerDark()
    {
        auto controller = channelsTestLink(5);
        auto visualizer = channelsTestLink(0);
        QVERIFY(controller->dmxChannel()->writeUniverse(channelsTestPattern(512, 6), 2));
        QCOMPARE(channelsTestDmx(*visualizer).size(), 3 * 512);
        controller.reset();
        int count = -1;
        QCOMPARE(channelsTestDmx(*visualizer, &count), QByteArray());
        QCOMPARE(count, 0);
    }

    void theFirstOpenerCreatesTheSecondAttaches()
    {
        // Channels without a link take the run announced now.
        QVERIFY(!link3dtest::announceRun().isEmpty());
        CSharedMemory<SDmxData> first(nullptr, QStringLiteral("Com3D2_DMX"), nullptr);
        bool changed = false;
        QVERIFY(first.open(&changed));
        QVERIFY(changed);
        QVERIFY(first.copy());
        QCOMPARE(first.copy()->highestByte, 0u);
        first.copy()->dmx[100] = 42;
        first.copy()->highestByte = 101;
        QVERIFY(first.write());
        // A read of what this process wrote itself is no change.
        QVERIFY(first.read(&changed));
        QVERIFY(!changed);

        CSharedMemory<SDmxData> second(nullptr, QStringLiteral("Com3D2_DMX"), nullptr);
        QVERIFY(second.open(&changed));
        QVERIFY(changed);
        QCOMPARE(second.copy()->dmx[100], quint8(42));
        QCOMPARE(second.copy()->highestByte, 101u);
        QCOMPARE(second.copy()->timeStamp, first.copy()->timeStamp);
        QCOMPARE(second.key(), segmentKey(QStringLiteral("Com3D2_DMX")));
    }

    void thePatchReachesTheOtherSide()
    {
        auto controller = channelsTestLink(5);
        auto visualizer = channelsTestLink(0);
        CFixturesChannel *out = controller->fixturesChannel();
        const QString uuid = QUuid::createUuid().toString();
        QVERIFY(out->addFixture(QStringLiteral("Heads/Spot 575.fxl2"), 517, 3, uuid, -40, 250));
        QVERIFY(out->addFixture(QStringLiteral("Wash.fxl2"), 9, 200, quint64(77)));
        QVERIFY(out->commit());

        bool fixtures = false;
        visualizer->settings()->checkChanges(nullptr, &fixtures);
        QVERIFY(fixtures);
        CFixturesChannel *in = visualizer->fixturesChannel();
        QCOMPARE(in->count(), 2);
        const SFixtureRecord &spot = in->records()[0];
        QCOMPARE(spot.key, quint64(0));
        QCOMPARE(spot.absoluteChannel, 517);
        QCOMPARE(spot.modeNumber, 3);
        QCOMPARE(readText(spot.profilePath, 512), QStringLiteral("Heads/Spot 575.fxl2"));
        QCOMPARE(spot.x, -40);
        QCOMPARE(spot.y, 250);
        QCOMPARE(spot.positionSet, quint8(1));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(spot.uuid), 16), QUuid(uuid).toRfc4122());
        const SFixtureRecord &wash = in->records()[1];
        QCOMPARE(wash.key, quint64(77));
        // Mode numbers of 128 and above are not carried.
        QCOMPARE(wash.modeNumber, 0);
        QCOMPARE(wash.positionSet, quint8(0));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(wash.uuid), 16), QByteArray(16, '\0'));

        // A keyed record takes a position and loses it again.
        QVERIFY(out->setFixturePosition(77, 12, 13));
        visualizer->settings()->checkChanges(nullptr, &fixtures);
        QVERIFY(fixtures);
        QCOMPARE(in->records()[1].positionSet, quint8(1));
        QCOMPARE(in->records()[1].x, 12);
        QVERIFY(out->clearFixturePosition(77));
        QVERIFY(!out->setFixturePosition(78, 0, 0));
        visualizer->settings()->checkChanges(nullptr, &fixtures);
        QCOMPARE(in->records()[1].positionSet, quint8(0));
        QCOMPARE(in->count(), 2);

        // A new list replaces the old one; a commit without adds empties it.
        QVERIFY(out->addFixture(QStringLiteral("Par.fxl2"), 0, 1, QUuid::createUuid().toString(), 1, 2));
        QVERIFY(out->commit());
        visualizer->settings()->checkChanges();
        QCOMPARE(in->count(), 1);
        QCOMPARE(readText(in->records()[0].profilePath, 512), QStringLiteral("Par.fxl2"));
        QVERIFY(out->commit());
        visualizer->settings()->checkChanges();
        QCOMPARE(in->count(), 0);
    }

    void listLimits()
    {
        auto controller = channelsTestLink(5);
        CFixturesChannel *out = controller->fixturesChannel();
        for (int i = 0; i < kMaxFixtureRecords; ++i)
            QVERIFY(out->addFixture(QStringLiteral("p"), i, 0, quint64(i + 1)));
        QVERIFY(!out->addFixture(QStringLiteral("p"), 0, 0, quint64(5000)));
        QCOMPARE(out->count(), kMaxFixtureRecords);
        QVERIFY(out->commit());
        // A full list published, the next list starts from the beginning.
        QVERIFY(out->addFixture(QStringLiteral("q"), 1, 0, quint64(1)));
        QCOMPARE(out->count(), 1);

        // A long path is cut, the rest of the record stays intact.
        QVERIFY(out->addFixture(QString(600, QLatin1Char('z')), 4, 1, quint64(9), 321, -654));
        const SFixtureRecord &record = out->records()[1];
        QCOMPARE(readText(record.profilePath, 512), QString(511, QLatin1Char('z')));
        QCOMPARE(record.profilePath[511], quint16(0));
        QCOMPARE(record.x, 321);
        QCOMPARE(record.y, -654);
    }

    void positionsReachTheOtherSide()
    {
        auto controller = channelsTestLink(5);
        auto visualizer = channelsTestLink(0);
        CFixturesPosChannel *out = controller->fixturesPosChannel();
        QVector<SBeam> beams;
        for (int i = 0; i < kMaxBeams; ++i)
            beams << SBeam{i, float(i) / 10.0f, -float(i) / 4.0f};
        const QString uuid = QUuid::createUuid().toString();
        QVERIFY(out->addFixture(uuid, 100, 200, beams));
        beams << SBeam{255, 0.0f, 0.0f};
        // 256 beams: the fixture stays, without beams.
        QVERIFY(!out->addFixture(quint64(3), 7, 8, beams));
        QVERIFY(out->commit());

        bool positions = false;
        visualizer->settings()->checkChanges(nullptr, nullptr, &positions);
        QVERIFY(positions);
        CFixturesPosChannel *in = visualizer->fixturesPosChannel();
        QCOMPARE(in->count(), 2);
        const SFixturePosRecord &first = in->records()[0];
        QCOMPARE(first.x, 100);
        QCOMPARE(first.y, 200);
        QCOMPARE(beamCountOf(first), kMaxBeams);
        QCOMPARE(first.beams[254].index, 254);
        QCOMPARE(first.beams[254].dx, 25.4f);
        QCOMPARE(first.beams[254].dy, -63.5f);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(first.uuid), 16), QUuid(uuid).toRfc4122());
        QCOMPARE(in->records()[1].key, quint64(3));
        QCOMPARE(beamCountOf(in->records()[1]), 0);
    }

    void theVisualizerSideAddsNothing()
    {
        auto visualizer = channelsTestLink(0);
        QVERIFY(!visualizer->fixturesChannel()->addFixture(QStringLiteral("p"), 0, 0, quint64(1)));
        QVERIFY(!visualizer->fixturesPosChannel()->addFixture(quint64(1), 0, 0, {}));
        QCOMPARE(visualizer->fixturesChannel()->count(), 0);
    }

    void aDamagedSegmentIsReadSafely()
    {
        auto controller = channelsTestLink(5);
        QVERIFY(controller->fixturesChannel()->addFixture(QStringLiteral("p"), 0, 0, quint64(1)));
        QVERIFY(controller->fixturesChannel()->commit());
        QVERIFY(controller->fixturesPosChannel()->addFixture(quint64(1), 0, 0, {}));
        QVERIFY(controller->fixturesPosChannel()->commit());
        QVERIFY(controller->dmxChannel()->writeUniverse(channelsTestPattern(512, 8), 0));

        // Another process scribbles over the counts, the mark and the texts.
        auto scribble = [](const QString &name, const std::function<void(char *)> &damage) {
            const qint64 size = name == QLatin1String("Com3D2_Fixtures")      ? qint64(sizeof(SFixtures))
                                : name == QLatin1String("Com3D2_FixturesPos") ? qint64(sizeof(SFixturesPos))
                                                                              : qint64(sizeof(SDmxData));
            QVERIFY(link3dtest::editSegment(name, size, damage));
        };
        scribble(QStringLiteral("Com3D2_Fixtures"), [](char *data) {
            auto *list = reinterpret_cast<SFixtures *>(data);
            list->count = 0xFFFFFFF0u;
            std::fill(std::begin(list->records[0].profilePath), std::end(list->records[0].profilePath),
                      quint16('A'));
            list->timeStamp = counterNow();
        });
        scribble(QStringLiteral("Com3D2_FixturesPos"), [](char *data) {
            auto *list = reinterpret_cast<SFixturesPos *>(data);
            list->count = 5000;
            list->records[0].beamCount = 0x7FFFFFFF;
            list->timeStamp = counterNow();
        });
        scribble(QStringLiteral("Com3D2_DMX"), [](char *data) {
            auto *dmx = reinterpret_cast<SDmxData *>(data);
            dmx->highestByte = 0xFFFFFFFFu;
            dmx->timeStamp = counterNow();
        });

        auto visualizer = channelsTestLink(0);
        visualizer->settings()->checkChanges();
        QCOMPARE(visualizer->fixturesChannel()->count(), kMaxFixtureRecords);
        QCOMPARE(readText(visualizer->fixturesChannel()->records()[0].profilePath, 512),
                 QString(512, QLatin1Char('A')));
        QCOMPARE(visualizer->fixturesPosChannel()->count(), kMaxFixtureRecords);
        QCOMPARE(beamCountOf(visualizer->fixturesPosChannel()->records()[0]), kMaxBeams);
        QCOMPARE(visualizer->dmxChannel()->highestByte(), kDmxAreaSize);
        // The frame copy stops at the caller's buffer.
        QByteArray small(100, '\0');
        int count = 0;
        QVERIFY(visualizer->dmxChannel()->readDmx(reinterpret_cast<quint8 *>(small.data()), small.size(), &count));
        QCOMPARE(count, 100);
        QCOMPARE(small, channelsTestPattern(512, 8).left(100));

        // The controller rebuilding its list from the damaged count starts over.
        QVERIFY(controller->fixturesChannel()->commit());
        QVERIFY(controller->fixturesChannel()->addFixture(QStringLiteral("p"), 0, 0, quint64(1)));
        QCOMPARE(controller->fixturesChannel()->count(), 1);
    }

    void aSegmentSmallerThanItsRecordIsNotUsed()
    {
        // A peer built with another layout made the segment first, in the
        // run the controller joins.
        auto peer = channelsTestLink(0);
        CSharedSegment foreign(segmentKey(QStringLiteral("Com3D2_DMX")));
        QVERIFY(foreign.open(64));
        auto controller = channelsTestLink(5);
        QVERIFY(!controller->dmxChannel()->isValid());
        QVERIFY(!controller->dmxChannel()->writeUniverse(channelsTestPattern(512, 9), 0));
        QCOMPARE(controller->dmxChannel()->highestByte(), 0);
        // The other segments work as usual.
        QVERIFY(controller->fixturesChannel()->isValid());
    }
};

QTEST_GUILESS_MAIN(TestCom3D2Channels)
#include "tst_com3d2channels.moc"
