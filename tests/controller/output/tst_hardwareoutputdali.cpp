// The DALI actions of a frame reach the DALI interfaces of opened devices on
// the ports routed to each target's bus, once per frame, after the frame's
// DMX and relay output; what has no routed bus, no command or no open device
// is not sent.

#include "OutputTestSupport.h"

#include "QTimerLocker.h"

#include <QtTest>

using namespace frlktest;
using namespace outputtest;
using ferrolink::sim::SimRecord;

Q_DECLARE_METATYPE(HardwareDaliAction)

// (universe, first command id) of DALI actions, in the order received.
using HwDaliSentList = QList<QPair<int, int>>;

namespace {

class HwDaliTestFrame : public TestFrame
{
public:
    QVector<HardwareDaliAction> daliActions() const override { return actions; }
    QVector<HardwareDaliAction> actions;
};

HardwareDaliAction hwDaliAction(const QVector<int> &buses, const QVector<int> &commandIds, quint8 address = 7)
{
    HardwareDaliAction action;
    for (int bus : buses) {
        HardwareDaliAction::Target t;
        t.bus = bus;
        t.destinationType = 1;
        t.address = address;
        action.targets.append(t);
    }
    for (int id : commandIds) {
        HardwareDaliAction::Command c;
        c.id = id;
        c.value = id * 10;
        action.commands.append(c);
    }
    return action;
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
        manager = freshManager(dir, host, frame);
    }
    void cleanup()
    {
        HardwareOutputManager::deleteInstance();
        ferrolink::sim::unplugAll();
        delete host;
        delete frame;
        host = nullptr;
        frame = nullptr;
    }

    void actionsGoToThePortsOfTheirBus_data()
    {
        QTest::addColumn<QVector<HardwareDaliAction>>("actions");
        QTest::addColumn<HwDaliSentList>("expected");
        QTest::addColumn<bool>("busy");

        QTest::newRow("bus 3 on port 0") << QVector<HardwareDaliAction>{hwDaliAction({3}, {5, 6})}
                                         << HwDaliSentList{{0, 5}} << false;
        QTest::newRow("bus 5 on port 1") << QVector<HardwareDaliAction>{hwDaliAction({5}, {9})}
                                         << HwDaliSentList{{1, 9}} << false;
        QTest::newRow("two targets, two ports, in order")
            << QVector<HardwareDaliAction>{hwDaliAction({5, 3}, {4}), hwDaliAction({3}, {8})}
            << HwDaliSentList{{0, 4}, {0, 8}, {1, 4}} << false;
        QTest::newRow("unrouted bus") << QVector<HardwareDaliAction>{hwDaliAction({4}, {5})} << HwDaliSentList{}
                                      << false;
        QTest::newRow("no bus") << QVector<HardwareDaliAction>{hwDaliAction({-1}, {5})} << HwDaliSentList{}
                                << false;
        QTest::newRow("no command") << QVector<HardwareDaliAction>{hwDaliAction({3}, {})}
                                    << HwDaliSentList{} << false;
        QTest::newRow("sent while busy") << QVector<HardwareDaliAction>{hwDaliAction({3}, {2})}
                                         << HwDaliSentList{{0, 2}} << true;
    }
    void actionsGoToThePortsOfTheirBus()
    {
        QFETCH(QVector<HardwareDaliAction>, actions);
        QFETCH(HwDaliSentList, expected);
        QFETCH(bool, busy);
        auto sim = plugDaliController(301);
        QVERIFY(sim);
        QVERIFY(manager->openedDeviceList().contains(sim->libraryDevice()));

        frame->actions = actions;
        manager->setBusy(busy);
        tick();
        manager->setBusy(false);
        // Frames that follow carry no action: what fired is sent once.
        frame->actions.clear();
        tick();
        tick();
        QVERIFY(manager->waitForDaliQueue(kWaitMs));
        QCOMPARE(hwDaliSent(sim), expected);
    }

    // A crash while the queue sends still leaves a dump: the DALI queue's
    // thread has the crash handler's signal stack.
    void theQueueThreadHasASignalStack()
    {
        auto sim = plugDaliController(305);
        QVERIFY(sim);
        frame->actions = {hwDaliAction({3}, {7})};
        tick();
        QVERIFY(sim->waitForRecords(SimRecord::DaliAction, 1, kWaitMs));
        QVERIFY(sim->records(SimRecord::DaliAction).at(0).senderHadSignalStack);
    }

    // The commands reach the gear at the target's address on the bus of
    // the port, and no other.
    void actionsChangeGearLevels()
    {
        ferrolink::sim::SimDaliGearConfig gear;
        gear.shortAddress = 7;
        ferrolink::sim::SimDaliBusConfig bus;
        bus.gear = {gear};
        gear.shortAddress = 8;
        bus.gear.push_back(gear);
        auto sim = plugDaliController(305, {bus, bus});
        QVERIFY(sim);
        // DAPC (id 1) with level 10 to gear 7 on show bus 3 (port 0).
        frame->actions = {hwDaliAction({3}, {1})};
        tick();
        frame->actions.clear();
        QVERIFY(manager->waitForDaliQueue(kWaitMs));
        QCOMPARE(int(sim->daliBus(0)->gear(0).actualLevel), 10);
        QCOMPARE(int(sim->daliBus(0)->gear(1).actualLevel), 254);
        QCOMPARE(int(sim->daliBus(1)->gear(0).actualLevel), 254);
        // OFF (id 2) on show bus 5 (port 1).
        frame->actions = {hwDaliAction({5}, {2})};
        tick();
        frame->actions.clear();
        QVERIFY(manager->waitForDaliQueue(kWaitMs));
        QCOMPARE(int(sim->daliBus(1)->gear(0).actualLevel), 0);
        QCOMPARE(int(sim->daliBus(0)->gear(0).actualLevel), 10);
        QCOMPARE(sim->daliBus(1)->frameTexts(), std::vector<std::string>({"0F00"}));
    }

    void commandsKeepTheirOrderAddressAndValue()
    {
        auto sim = plugDaliController(302);
        QVERIFY(sim);
        HardwareDaliAction action = hwDaliAction({3}, {11, 12, 13}, 42);
        action.commands[2].special = true;
        frame->actions = {action};
        tick();
        QVERIFY(sim->waitForRecords(SimRecord::DaliAction, 1, kWaitMs));
        const SimRecord r = sim->records(SimRecord::DaliAction).at(0);
        QCOMPARE(r.daliCommandCount(), size_t(3));
        for (size_t i = 0; i < 3; ++i) {
            QCOMPARE(r.daliCommandId(i), int(11 + i));
            QCOMPARE(r.daliValue(i), qint32((11 + i) * 10));
            QCOMPARE(r.daliDestinationAddress(i), 42);
        }
        QCOMPARE(r.daliDestinationType(0), 1);
        QCOMPARE(r.daliDestinationType(2), 5);
    }

    void actionFollowsTheFramesDmxAndRelays()
    {
        auto sim = plugDaliController(303);
        QVERIFY(sim);
        frame->actions = {hwDaliAction({3}, {5})};
        tick();
        QVERIFY(sim->waitForRecords(SimRecord::DaliAction, 1, kWaitMs));
        const auto dali = sim->records(SimRecord::DaliAction).at(0).time;
        QCOMPARE(sim->recordCount(SimRecord::Frame, 0), size_t(1));
        QVERIFY(sim->records(SimRecord::Frame, 0).at(0).time <= dali);
        QCOMPARE(sim->recordCount(SimRecord::IoPort), size_t(1));
        QVERIFY(sim->records(SimRecord::IoPort).at(0).time <= dali);
    }

    void deviceNotOpenGetsNothing()
    {
        auto sim = plugDaliController(304);
        QVERIFY(sim);
        QVERIFY(sim->forceState(Frlk_DS_Error));
        frame->actions = {hwDaliAction({3}, {5})};
        tick();
        QVERIFY(sim->forceState(Frlk_DS_Open));
        frame->actions.clear();
        tick();
        QVERIFY(manager->waitForDaliQueue(kWaitMs));
        QCOMPARE(sim->recordCount(SimRecord::DaliAction), size_t(0));
    }
};

QTEST_GUILESS_MAIN(TestHardwareOutputDali)
#include "tst_hardwareoutputdali.moc"
