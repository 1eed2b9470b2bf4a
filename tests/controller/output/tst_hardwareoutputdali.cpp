// The DALI blocks of a frame, built by the DALI control manager, reach the
// DALI interfaces of opened devices on the ports routed to each target's
// bus, once per frame, after the frame's DMX and relay output; what has no
// routed bus, no command or no open device is not sent.

#include "OutputTestSupport.h"

#include "CDaliAction.h"
#include "CDaliActionKinds.h"
#include "CDaliGroupAddr.h"
#include "IDaliGroup.h"
#include "IDaliRack.h"
#include "QKvlUuidManager.h"
#include "QTimerLocker.h"
#include "QtKvlGearwick.h"
#include "sDaliCommand.h"
#include "sDaliTarget.h"

#include <memory>
#include <vector>

#include <QRegularExpression>
#include <QtTest>

using namespace frlktest;
using namespace outputtest;
using ferrolink::sim::SimRecord;

// A DALI block as the frame hands it over: broadcast targets on the show
// buses (-1: a target of no bus) and commands by id, each with the value
// id * 10.
struct HwDaliBlock
{
    QVector<int> buses;
    QVector<int> commandIds;
    // Group 2 of the buses in place of broadcasts.
    bool toGroup = false;
};
Q_DECLARE_METATYPE(HwDaliBlock)
Q_DECLARE_METATYPE(QVector<HwDaliBlock>)

// (universe, first command id) of DALI actions, in the order received.
using HwDaliSentList = QList<QPair<int, int>>;

namespace {

// A DALI group of the patch: group 2 (address 3) of show bus 3 or 5.
class HwDaliGroup : public QKvlUuidManager, public IDaliGroup
{
public:
    explicit HwDaliGroup(int bus)
        : address(3, quint8(bus + 1))
    {
    }
    QString daliGroupName() const override { return QStringLiteral("Group"); }
    const CDaliGroupAddr &daliGroupAddress() const override { return address; }
    CDaliGroupAddr address;
};

class HwDaliRack : public IDaliRack
{
public:
    HwDaliRack(const HwDaliBlock &block, const QList<HwDaliGroup *> &groups)
        : action(createDaliAction(-1, this))
    {
        for (int bus : block.buses) {
            if (bus < 0) {
                targets << sDaliTarget();
                continue;
            }
            sDaliTarget t(4, 0, bus);
            if (block.toGroup) {
                t = sDaliTarget(2, 0, bus);
                for (HwDaliGroup *g : groups) {
                    if (g->address.getUniverse() == bus + 1)
                        t.setGroup(g);
                }
            }
            targets << t;
        }
        for (int id : block.commandIds)
            action->insertCommand(new sDaliCommand({}, id, 0, id * 10));
    }
    CDaliAction *daliAction() const override { return action.get(); }
    const QList<sDaliTarget> &daliTargets() const override { return targets; }

    QList<sDaliTarget> targets;
    std::unique_ptr<CDaliAction> action;
};

class HwDaliTestFrame : public TestFrame
{
public:
    QVector<const IDaliRack *> daliRacks() const override
    {
        QVector<const IDaliRack *> list;
        for (const auto &r : racks)
            list << r.get();
        return list;
    }
    void setBlocks(const QVector<HwDaliBlock> &blocks)
    {
        racks.clear();
        for (const HwDaliBlock &b : blocks)
            racks.push_back(std::make_unique<HwDaliRack>(b, groups));
    }
    void clear() { racks.clear(); }

    std::vector<std::unique_ptr<HwDaliRack>> racks;
    QList<HwDaliGroup *> groups;
};

HwDaliBlock hwDaliBlock(const QVector<int> &buses, const QVector<int> &commandIds, bool toGroup = false)
{
    HwDaliBlock b;
    b.buses = buses;
    b.commandIds = commandIds;
    b.toGroup = toGroup;
    return b;
}

HwDaliSentList hwDaliSent(const std::shared_ptr<ferrolink::sim::SimDevice> &sim)
{
    HwDaliSentList sent;
    for (const SimRecord &r : sim->records(SimRecord::DaliAction))
        sent.append(qMakePair(r.universe, r.daliCommandCount() > 0 ? r.daliCommandId(0) : -1));
    return sent;
}

} // namespace

class TestHardwareOutputDali : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    TestHost *host = nullptr;
    HwDaliTestFrame *frame = nullptr;
    HardwareOutputManager *manager = nullptr;
    std::unique_ptr<QtKvlGearwick> gearwick;
    std::unique_ptr<HwDaliGroup> groupOnBus3;
    std::unique_ptr<HwDaliGroup> groupOnBus5;

    // The engine's order of the sends.
    void tick()
    {
        QTimerLocker lock(QStringLiteral("test DALI tick"));
        manager->sendDmx();
        manager->sendRelayData();
        manager->sendDaliData();
        manager->sendLedPixelData();
    }

    // A controller with a DMX port on show universe 0, a relay and two DALI
    // buses: port 0 carries show DALI bus 3, port 1 show bus 5.
    // `buses` describes the gear on the device's DALI buses (none: empty).
    std::shared_ptr<ferrolink::sim::SimDevice>
    plugDaliController(uint32_t serial, const std::vector<ferrolink::sim::SimDaliBusConfig> &buses = {})
    {
        ferrolink::sim::SimDeviceConfig deviceConfig = usbConfig(serial, 1);
        deviceConfig.interfaces = {Frlk_IT_Identity, Frlk_IT_DmxInOut, Frlk_IT_IoPort, Frlk_IT_Dali};
        deviceConfig.ioPorts = {Frlk_IOPT_Relay};
        deviceConfig.daliUniverseCount = 2;
        deviceConfig.daliBuses = buses;
        auto sim = ferrolink::sim::plug(deviceConfig);
        OutputConfigDevice *c = host->addController(QString::number(serial));
        c->addUniverse(port(OutputConfigPort::DmxPort, 0, 0));
        OutputConfigPort relay = port(OutputConfigPort::Relay, 0, 0);
        relay.target = QStringLiteral("{relay}");
        c->addUniverse(relay);
        c->addUniverse(port(OutputConfigPort::Dali, 0, 3));
        c->addUniverse(port(OutputConfigPort::Dali, 1, 5));
        frame->relays.insert(QStringLiteral("{relay}"), 255);
        if (!enumerate())
            return nullptr;
        manager->onEndEnumeration();
        manager->updateOutputs(nullptr);
        return sim;
    }

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        host = new TestHost;
        frame = new HwDaliTestFrame;
        groupOnBus3 = std::make_unique<HwDaliGroup>(3);
        groupOnBus5 = std::make_unique<HwDaliGroup>(5);
        frame->groups = {groupOnBus3.get(), groupOnBus5.get()};
        manager = freshManager(dir, host, frame);
        gearwick = std::make_unique<QtKvlGearwick>();
    }
    void cleanup()
    {
        gearwick.reset();
        HardwareOutputManager::deleteInstance();
        ferrolink::sim::unplugAll();
        delete host;
        delete frame;
        host = nullptr;
        frame = nullptr;
        groupOnBus3.reset();
        groupOnBus5.reset();
    }

    void actionsGoToThePortsOfTheirBus_data()
    {
        QTest::addColumn<QVector<HwDaliBlock>>("blocks");
        QTest::addColumn<HwDaliSentList>("expected");
        QTest::addColumn<bool>("busy");

        QTest::newRow("bus 3 on port 0") << QVector<HwDaliBlock>{hwDaliBlock({3}, {5, 6})}
                                         << HwDaliSentList{{0, 5}} << false;
        QTest::newRow("bus 5 on port 1") << QVector<HwDaliBlock>{hwDaliBlock({5}, {9})}
                                         << HwDaliSentList{{1, 9}} << false;
        QTest::newRow("two targets, two ports, in order")
            << QVector<HwDaliBlock>{hwDaliBlock({5, 3}, {4}), hwDaliBlock({3}, {8})}
            << HwDaliSentList{{0, 4}, {0, 8}, {1, 4}} << false;
        QTest::newRow("group on bus 5") << QVector<HwDaliBlock>{hwDaliBlock({5}, {7}, true)}
                                        << HwDaliSentList{{1, 7}} << false;
        QTest::newRow("unrouted bus") << QVector<HwDaliBlock>{hwDaliBlock({4}, {5})} << HwDaliSentList{} << false;
        QTest::newRow("no bus") << QVector<HwDaliBlock>{hwDaliBlock({-1}, {5})} << HwDaliSentList{} << false;
        QTest::newRow("no command") << QVector<HwDaliBlock>{hwDaliBlock({3}, {})} << HwDaliSentList{} << false;
        QTest::newRow("sent while busy") << QVector<HwDaliBlock>{hwDaliBlock({3}, {2})}
                                         << HwDaliSentList{{0, 2}} << true;
    }
    void actionsGoToThePortsOfTheirBus()
    {
        QFETCH(QVector<HwDaliBlock>, blocks);
        QFETCH(HwDaliSentList, expected);
        QFETCH(bool, busy);
        auto sim = plugDaliController(301);
        QVERIFY(sim);
        QVERIFY(manager->openedDeviceList().contains(sim->libraryDevice()));

        frame->setBlocks(blocks);
        manager->setBusy(busy);
        tick();
        manager->setBusy(false);
        // Frames that follow carry no block: what fired is sent once.
        frame->clear();
        tick();
        tick();
        QVERIFY(manager->waitForDaliQueue(kWaitMs));
        QCOMPARE(hwDaliSent(sim), expected);
    }

    // A crash while the sender sends still leaves a dump: the DALI sender
    // thread has the crash handler's signal stack.
    void theQueueThreadHasASignalStack()
    {
        auto sim = plugDaliController(305);
        QVERIFY(sim);
        frame->setBlocks({hwDaliBlock({3}, {7})});
        tick();
        QVERIFY(sim->waitForRecords(SimRecord::DaliAction, 1, kWaitMs));
        QVERIFY(sim->records(SimRecord::DaliAction).at(0).senderHadSignalStack);
    }

    // The commands reach the gear at the target's address on the bus of
    // the port, and no other.
    void actionsChangeGearLevels()
    {
        // Gear 7 in group 2, gear 8 in none, on both buses.
        ferrolink::sim::SimDaliGearConfig gear;
        gear.shortAddress = 7;
        gear.groups = 1 << 2;
        ferrolink::sim::SimDaliBusConfig bus;
        bus.gear = {gear};
        gear.shortAddress = 8;
        gear.groups = 0;
        bus.gear.push_back(gear);
        auto sim = plugDaliController(305, {bus, bus});
        QVERIFY(sim);
        // DAPC (id 1) with level 10 to group 2 on show bus 3 (port 0).
        frame->setBlocks({hwDaliBlock({3}, {1}, true)});
        tick();
        frame->clear();
        QVERIFY(manager->waitForDaliQueue(kWaitMs));
        QCOMPARE(int(sim->daliBus(0)->gear(0).actualLevel), 10);
        QCOMPARE(int(sim->daliBus(0)->gear(1).actualLevel), 254);
        QCOMPARE(int(sim->daliBus(1)->gear(0).actualLevel), 254);
        // OFF (id 2) to group 2 on show bus 5 (port 1).
        frame->setBlocks({hwDaliBlock({5}, {2}, true)});
        tick();
        frame->clear();
        QVERIFY(manager->waitForDaliQueue(kWaitMs));
        QCOMPARE(int(sim->daliBus(1)->gear(0).actualLevel), 0);
        QCOMPARE(int(sim->daliBus(1)->gear(1).actualLevel), 254);
        QCOMPARE(int(sim->daliBus(0)->gear(0).actualLevel), 10);
        QCOMPARE(sim->daliBus(1)->frameTexts(), std::vector<std::string>({"8500"}));
    }

    void commandsKeepTheirOrderAddressAndValue()
    {
        auto sim = plugDaliController(302);
        QVERIFY(sim);
        // DTR0 (189) is a special command: it goes with address type 5 and
        // the group's address.
        frame->setBlocks({hwDaliBlock({3}, {11, 12, 189}, true)});
        tick();
        QVERIFY(sim->waitForRecords(SimRecord::DaliAction, 1, kWaitMs));
        const SimRecord r = sim->records(SimRecord::DaliAction).at(0);
        QCOMPARE(r.daliCommandCount(), size_t(3));
        const int ids[] = {11, 12, 189};
        for (size_t i = 0; i < 3; ++i) {
            QCOMPARE(r.daliCommandId(i), ids[i]);
            QCOMPARE(r.daliValue(i), qint32(ids[i] * 10));
            QCOMPARE(r.daliDestinationAddress(i), 2);
        }
        QCOMPARE(r.daliDestinationType(0), 2);
        QCOMPARE(r.daliDestinationType(2), 5);
    }

    void actionFollowsTheFramesDmxAndRelays()
    {
        auto sim = plugDaliController(303);
        QVERIFY(sim);
        frame->setBlocks({hwDaliBlock({3}, {5})});
        tick();
        QVERIFY(sim->waitForRecords(SimRecord::DaliAction, 1, kWaitMs));
        const auto dali = sim->records(SimRecord::DaliAction).at(0).time;
        QCOMPARE(sim->recordCount(SimRecord::Frame, 0), size_t(1));
        QVERIFY(sim->records(SimRecord::Frame, 0).at(0).time <= dali);
        QCOMPARE(sim->recordCount(SimRecord::IoPort), size_t(1));
        QVERIFY(sim->records(SimRecord::IoPort).at(0).time <= dali);
    }

    // A device that closes or leaves takes its queued DALI actions with it:
    // they are deleted, never sent to it later.
    void closingOrLeavingDropsTheQueuedActions_data()
    {
        QTest::addColumn<bool>("leaves");
        QTest::newRow("closed") << false;
        QTest::newRow("left") << true;
    }
    void closingOrLeavingDropsTheQueuedActions()
    {
        QFETCH(bool, leaves);
        auto sim = plugDaliController(306);
        QVERIFY(sim);
        QVector<HwDaliBlock> blocks;
        for (int i = 0; i < 20; ++i)
            blocks << hwDaliBlock({3}, {1});
        frame->setBlocks(blocks);
        tick();
        frame->clear();
        QVERIFY(gearwick->queuedCount() >= 19);
        if (leaves)
            manager->onSlotDeviceLeft(QString::fromStdString(sim->libraryDevice()->getPathUid()));
        else
            manager->closeDevice(sim->libraryDevice());
        QCOMPARE(gearwick->queuedCount(), 0);
        QVERIFY(gearwick->waitIdle(kWaitMs));
        QVERIFY(sim->recordCount(SimRecord::DaliAction) <= 1);
    }

    // The engine tick only queues: while the sender waits for a slow line
    // (a clock the test holds still), ticks go on queuing, past the
    // backlog warning, and every action goes out once the line moves.
    void aSlowLineNeverHoldsTheTick()
    {
        auto sim = plugDaliController(306);
        QVERIFY(sim);
        const std::shared_ptr<ferrolink::sim::SimDaliLineClock> clock = ferrolink::sim::SimDaliLineClock::manual();
        sim->daliBus(0)->setClock(clock);
        frame->setBlocks({hwDaliBlock({3}, {5, 6})});
        tick();
        QTRY_COMPARE(clock->waiting(), 1);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^QtKvlGearwick::enqueue: 26 DALI "
                                                                             "actions waiting")));
        for (int t = 0; t < 26; ++t)
            tick();
        QCOMPARE(gearwick->queuedCount(), 26);
        QCOMPARE(clock->waiting(), 1);
        frame->clear();
        clock->release();
        QVERIFY(manager->waitForDaliQueue(kWaitMs));
        QCOMPARE(sim->recordCount(SimRecord::DaliAction), size_t(27));
        // Two commands an action, each one frame.
        QCOMPARE(sim->daliBus(0)->frameCount(), size_t(54));
    }

    void deviceNotOpenGetsNothing()
    {
        auto sim = plugDaliController(304);
        QVERIFY(sim);
        QVERIFY(sim->forceState(Frlk_DS_Error));
        frame->setBlocks({hwDaliBlock({3}, {5})});
        tick();
        QVERIFY(sim->forceState(Frlk_DS_Open));
        frame->clear();
        tick();
        QVERIFY(manager->waitForDaliQueue(kWaitMs));
        QCOMPARE(sim->recordCount(SimRecord::DaliAction), size_t(0));
    }
};

QTEST_GUILESS_MAIN(TestHardwareOutputDali)
#include "tst_hardwareoutputdali.moc"
