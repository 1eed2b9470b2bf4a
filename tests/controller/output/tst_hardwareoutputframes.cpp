// Frames computed by the controller reach simulated devices and Art-Net and
// sACN receivers on 127.0.0.1, byte for byte, with their sequence numbers and
// the sync packet; failing devices are reopened; hot plug while frames go out.

#include "OutputTestSupport.h"

#include "CLedPixelProfileManager.h"
#include "Frlk_DmxUniverse.h"
#include "Frlk_LedPixelInterface.h"
#include "QKvlTimer.h"
#include "QTimerLocker.h"
#include "SimNetworkCapture.h"

#include <QSignalSpy>
#include <QUdpSocket>
#include <QtTest>

#include <cerrno>

using namespace frlktest;
using namespace outputtest;
using ferrolink::sim::SimRecord;

namespace {

// Sends computed frames through the whole output path and reads them back from the simulated
// device's records or from two UDP sockets on the loopback address. A test describes its
// controllers and ports on the host, calls enumerateAndRoute() to turn them into targets, fills
// the TestFrame and then ticks. One tick makes the manager send DMX, relay and LED-pixel data in
// that order. Ports must be configured before routing, but frame contents may change up to the
// tick. The last test replaces the manual ticks with a timer that runs while devices come and go.
QByteArray framesPattern(int n, int seed)
{
    QByteArray b(n, '\0');
    // Byte i is i * 13 + seed modulo 256: with seed 1 the frame starts 1, 14, 27, and byte 20 is
    // 261 & 0xFF = 5. Frames with different seeds below 256 differ at each position, so data from
    // the wrong universe cannot pass for the right one.
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 13 + seed) & 0xFF);
    return b;
}

// The next datagram, ArtPoll of the library's enumerations left out.
QByteArray framesNextDatagram(QUdpSocket *socket)
{
    // Each dropped ArtPoll starts a new wait, so kWaitMs limits one wait and not the whole call.
    // An empty array means that nothing arrived in time.
    for (;;) {
        // Pending datagrams are checked first because waitForReadyRead() waits for new data and
        // could time out on what is already queued.
        if (!socket->hasPendingDatagrams() && !socket->waitForReadyRead(kWaitMs))
            return QByteArray();
        QByteArray data(int(socket->pendingDatagramSize()), '\0');
        socket->readDatagram(data.data(), data.size());
        // The operation code is sent low byte first, so byte 9 holds the high byte, 0x20 for
        // ArtPoll. The size is tested before at(9), which would assert on a shorter datagram. The
        // explicit length 8 keeps the closing zero byte of the identifier.
        if (!(data.startsWith(QByteArray("Art-Net\0", 8)) && data.size() > 9 && quint8(data.at(9)) == 0x20))
            return data;
    }
}

// Takes the manager from instance() and not from the test object, so that this plain function can
// also be handed to a QKvlTimer.
void framesEngineTick()
{
    HardwareOutputManager *m = HardwareOutputManager::instance();
    m->sendDmx();
    m->sendRelayData();
    m->sendLedPixelData();
}

} // namespace

class TestHardwareOutputFrames : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    TestHost *host = nullptr;
    TestFrame *frame = nullptr;
    HardwareOutputManager *manager = nullptr;
    QUdpSocket *artNetNode = nullptr;
    QUdpSocket *sacnNode = nullptr;

    void tick()
    {
        QTimerLocker lock(QStringLiteral("test tick"));
        framesEngineTick();
    }

    std::shared_ptr<ferrolink::sim::SimDevice> plugController(uint32_t serial, int universes = 2)
    {
        ferrolink::sim::SimDeviceConfig deviceConfig = usbConfig(serial, universes);
        deviceConfig.interfaces = {Frlk_IT_Identity, Frlk_IT_DmxInOut, Frlk_IT_IoPort, Frlk_IT_LedPixel};
        // Three relays and four LED-pixel outputs, of which two are authorised: the tests can use
        // output 1 and see output 3 refused.
        deviceConfig.ioPorts = {Frlk_IOPT_Relay, Frlk_IOPT_Relay, Frlk_IOPT_Relay};
        deviceConfig.ledPixelOutputCount = 4;
        deviceConfig.ledPixelAuthorizedCount = 2;
        return ferrolink::sim::plug(deviceConfig);
    }

    // Registers what the library lists, then routes.
    void enumerateAndRoute()
    {
        QVERIFY(enumerate());
        manager->onEndEnumeration();
        // Routing works on the devices registered just above and the ports already on the host; a
        // port added later needs another updateOutputs().
        manager->updateOutputs(nullptr);
    }

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        artNetNode = new QUdpSocket(this);
        // Port 0 lets the system pick a free port. The real number is known only after bind(),
        // which is why both sockets are bound before the manager is told their ports.
        QVERIFY(artNetNode->bind(QHostAddress(QHostAddress::LocalHost), 0));
        sacnNode = new QUdpSocket(this);
        QVERIFY(sacnNode->bind(QHostAddress(QHostAddress::LocalHost), 0));
        host = new TestHost;
        // Large enough for the indices used below: dmx 0 to 3 and led 0 to 1.
        frame = new TestFrame(4, 2);
        manager = freshManager(dir, host, frame, true, artNetNode->localPort());
        manager->setSacnNodePort(sacnNode->localPort());
    }
    void cleanup()
    {
        HardwareOutputManager::deleteInstance();
        ferrolink::sim::unplugAll();
        delete host;
        delete frame;
        // The sockets are children of the test object, which outlives the single test; without
        // these deletes they would stay bound until the whole run ends.
        delete artNetNode;
        delete sacnNode;
        host = nullptr;
        frame = nullptr;
    }

    void framesReachDevicePortsAndNodes()
    {
        auto sim = plugController(101);
        OutputConfigDevice *c = host->addController(QStringLiteral("101"));
        c->addUniverse(port(OutputConfigPort::DmxPort, 0, 0));
        // The first number is the place on the device, the second the universe of the show: port 1
        // must carry dmx[2].
        c->addUniverse(port(OutputConfigPort::DmxPort, 1, 2));
        c->addUniverse(port(OutputConfigPort::ArtNet, 0x15, 1, QStringLiteral("127.0.0.1/255.255.255.255")));
        c->addUniverse(port(OutputConfigPort::Sacn, 7, 3, QStringLiteral("127.0.0.1/255.255.255.255")));
        enumerateAndRoute();
        QVERIFY(manager->openedDeviceList().contains(sim->libraryDevice()));
        // Both ports name the same address, but Art-Net and sACN each get a node of their own.
        QCOMPARE(manager->createdNetworkNodeList().size(), 2);

        for (int t = 0; t < 4; ++t)
            frame->dmx[t] = framesPattern(512, t + 1);
        tick();

        // The device's own ports: universe 0 and 2 of the show.
        QCOMPARE(sim->recordCount(SimRecord::Frame, 0), size_t(1));
        QCOMPARE(bytesOf(sim->records(SimRecord::Frame, 0).at(0).data), frame->dmx[0]);
        QCOMPARE(bytesOf(sim->records(SimRecord::Frame, 1).at(0).data), frame->dmx[2]);
        // One completion for the tick, although frames went to two ports of the device.
        QCOMPARE(sim->recordCount(SimRecord::Completion), size_t(1));
        QCOMPARE(sim->records(SimRecord::Completion).at(0).timeoutMs, 1000u);

        // Art-Net: ArtDmx for port address 0x15 with show universe 1, then one ArtSync.
        QByteArray expected("Art-Net\0", 8);
        // Operation code 0x5000 low byte first, version 14, sequence 1, physical port 0, port
        // address 0x15 with net 0, then the length 0x0200 = 512 high byte first.
        expected += QByteArray("\x00\x50\x00\x0e\x01\x00\x15\x00\x02\x00", 10);
        expected += frame->dmx[1];
        QCOMPARE(framesNextDatagram(artNetNode).toHex(), expected.toHex());
        QCOMPARE(framesNextDatagram(artNetNode).toHex(),
                 (QByteArray("Art-Net\0", 8) + QByteArray("\x00\x52\x00\x0e\x00\x00", 6)).toHex());

        // sACN: universe 7 carries show universe 3, sequence 1 first.
        QByteArray packet = framesNextDatagram(sacnNode);
        // 126 bytes of headers and start code, then 512 channels: 126 + 512 = 638. Byte 111 is the
        // sequence number, bytes 113 and 114 are the universe, high byte first.
        QCOMPARE(packet.size(), 638);
        QCOMPARE(quint8(packet.at(111)), quint8(1));
        QCOMPARE(quint8(packet.at(113)), quint8(0));
        QCOMPARE(quint8(packet.at(114)), quint8(7));
        QCOMPARE(packet.mid(126), frame->dmx[3]);

        // Next tick: sequences move on, one sync again.
        frame->dmx[1] = framesPattern(512, 99);
        tick();
        const QByteArray second = framesNextDatagram(artNetNode);
        QCOMPARE(quint8(second.at(12)), quint8(2));
        // The ArtDmx header is 18 bytes long, 8 for the identifier and 10 for the fields, so the
        // channels start at 18.
        QCOMPARE(second.mid(18), frame->dmx[1]);
        QCOMPARE(quint8(framesNextDatagram(artNetNode).at(9)), quint8(0x52));
        packet = framesNextDatagram(sacnNode);
        QCOMPARE(quint8(packet.at(111)), quint8(2));
        QCOMPARE(sim->recordCount(SimRecord::Frame, 0), size_t(2));

        // A second routing pass reuses the nodes and universes.
        manager->updateOutputs(nullptr);
        QCOMPARE(manager->createdNetworkNodeList().size(), 2);
        // Two ports of the device, one Art-Net universe and one sACN universe.
        QCOMPARE(manager->outputTargetMap().size(), 4);
    }

    // Nodes the computer sends to by itself need no interface of ours; a
    // node that cannot be reached is told once per outage, not every tick.
    void unreachableNodesAreToldOncePerOutage_data()
    {
        QTest::addColumn<int>("error");
        QTest::newRow("host unreachable") << int(EHOSTUNREACH);
        QTest::newRow("network unreachable") << int(ENETUNREACH);
        QTest::newRow("no network at all") << int(ENETDOWN);
    }
    void unreachableNodesAreToldOncePerOutage()
    {
        QFETCH(int, error);
        // These ports belong to the host itself and not to a controller; no device is plugged in
        // this test.
        host->nodePorts << port(OutputConfigPort::ArtNet, 0, 0, QStringLiteral("127.0.0.1/255.255.255.255"))
                        << port(OutputConfigPort::Sacn, 1, 1, QStringLiteral("127.0.0.1/255.255.255.255"));
        enumerateAndRoute();
        QCOMPARE(manager->createdNetworkNodeList().size(), 2);
        frame->dmx[0] = framesPattern(512, 5);
        tick();
        // Shows that the node receives frames before the outage, so the failures counted later
        // come from the injected error alone.
        QCOMPARE(framesNextDatagram(artNetNode).mid(18), frame->dmx[0]);

        QSignalSpy told(manager, &HardwareOutputManager::showMessage);
        DebugLines lines;
        ferrolink::sim::SimNetworkCapture capture;
        capture.failWith(error);
        for (int t = 0; t < 50; ++t)
            tick();
        // Fifty ticks to two nodes that both fail still give one message and one log line in
        // total.
        QCOMPARE(told.count(), 1);
        QVERIFY(told.at(0).at(1).toString().contains(QStringLiteral("cannot be reached")));
        QCOMPARE(lines.all().filter(QStringLiteral("failed")).size(), 1);

        // Error 0 lets sending work again. One good tick ends the outage silently, and the next
        // failure then counts as a new one.
        capture.failWith(0);
        tick();
        QCOMPARE(told.count(), 1);
        QVERIFY(!capture.datagrams().empty());
        capture.failWith(error);
        for (int t = 0; t < 10; ++t)
            tick();
        QCOMPARE(told.count(), 2);
        QCOMPARE(lines.all().filter(QStringLiteral("failed")).size(), 2);
    }

    void onlyDevicePortsSendNoSync()
    {
        auto sim = plugController(102);
        host->addController(QStringLiteral("102"))->addUniverse(port(OutputConfigPort::DmxPort, 0, 0));
        enumerateAndRoute();
        tick();
        QCOMPARE(sim->recordCount(SimRecord::Frame, 0), size_t(1));
        // The device took frames, so a sync would have been recorded.
        QCOMPARE(sim->recordCount(SimRecord::Sync), size_t(0));
    }

    void artNetPortAddressUsesNetAndAllBits()
    {
        // A node whose net is 3: port address 3 * 256 + 0x21; a second pass
        // finds it again instead of adding one.
        auto sim = plugController(103);
        OutputConfigDevice *c = host->addController(QStringLiteral("103"));
        c->addUniverse(port(OutputConfigPort::ArtNet, 0x21, 0, QStringLiteral("127.0.0.1/255.255.255.255")));
        enumerateAndRoute();
        QCOMPARE(manager->createdNetworkNodeList().size(), 1);
        Frlk_Device *node = manager->createdNetworkNodeList().first();
        auto *virt = node->getInterface<Frlk_VirtualArtNetInterface>();
        QCOMPARE(virt->getUniverseCount(), 1);
        QCOMPARE(int(virt->getPortAddress(0)), 0x21);
        manager->updateOutputs(nullptr);
        manager->updateOutputs(nullptr);
        QCOMPARE(virt->getUniverseCount(), 1);
        Q_UNUSED(sim)
    }

    void sacnUniverseZeroIsRefusedWithAMessage()
    {
        auto sim = plugController(104);
        OutputConfigDevice *c = host->addController(QStringLiteral("104"));
        c->addUniverse(port(OutputConfigPort::Sacn, 0, 0, QStringLiteral("127.0.0.1/255.255.255.255")));
        // The spy has to exist before routing, because the refusal is reported there and not on
        // the tick.
        QSignalSpy messages(manager, &HardwareOutputManager::showMessage);
        enumerateAndRoute();
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("sACN universe"));
        for (Frlk_DmxUniverse *u : manager->outputTargetMap().keys())
            QVERIFY(u->getDevice() == sim->libraryDevice());
        // The node itself is still created, but no universe is added to it; sACN universes start
        // at 1.
        QCOMPARE(manager->createdNetworkNodeList().first()->getInterface<Frlk_ManualSacnInterface>()->getUniverseCount(), 0);
        Q_UNUSED(sim)
    }

    void artNetSyncSettingTurnsSyncOff()
    {
        {
            // The inner block matters: the QSettings destructor writes the file, so the value is
            // on disk before routing begins.
            QSettings settings(dir.filePath(QStringLiteral("global.ini")), QSettings::IniFormat);
            settings.setValue(QStringLiteral("ArtNetSync"), false);
        }
        auto sim = plugController(105);
        host->addController(QStringLiteral("105"))
            ->addUniverse(port(OutputConfigPort::ArtNet, 1, 0, QStringLiteral("127.0.0.1/255.255.255.255")));
        enumerateAndRoute();
        tick();
        tick();
        // Two frames one after the other: no ArtSync between them.
        const QByteArray first = framesNextDatagram(artNetNode);
        const QByteArray second = framesNextDatagram(artNetNode);
        QCOMPARE(quint8(first.at(9)), quint8(0x50));
        QCOMPARE(quint8(second.at(9)), quint8(0x50));
        // Sequence 2 shows that this is the frame of the second tick and not a repeat of the
        // first.
        QCOMPARE(quint8(second.at(12)), quint8(2));
        QVERIFY(!manager->createdNetworkNodeList().first()->getInterface<Frlk_ArtNetInterface>()->getSyncOption());
        Q_UNUSED(sim)
    }

    void failingDeviceIsReopened()
    {
        auto sim = plugController(106);
        host->addController(QStringLiteral("106"))->addUniverse(port(OutputConfigPort::DmxPort, 0, 0));
        enumerateAndRoute();
        Frlk_Device *d = sim->libraryDevice();
        QVERIFY(sim->forceState(Frlk_DS_Error));
        DebugLines lines;
        QList<int> failed;
        for (int t = 1; t <= 10; ++t) {
            // Cleared before each tick, so that the count below belongs to that tick alone.
            lines.clear();
            tick();
            failed << lines.count(QStringLiteral("DmxOut failed"));
            if (t == 6)
                QVERIFY(manager->isMarkedForReopen(d));
        }
        // Both universes (the second at its provisional place) are handed over
        // (and refused) on ticks 1 to 4, skipped on 5 to 9, reopened and sent
        // on tick 10.
        QCOMPARE(failed, (QList<int>{2, 2, 2, 2, 0, 0, 0, 0, 0, 0}));
        QVERIFY(d->isOpen());
        // Refused frames leave no record, so the single one here is the frame sent after the
        // reopening on tick 10.
        QCOMPARE(sim->recordCount(SimRecord::Frame, 0), size_t(1));
        QVERIFY(manager->openedDeviceList().contains(d));
        tick();
        QCOMPARE(sim->recordCount(SimRecord::Frame, 0), size_t(2));
    }

    // The busy guard keeps device operations apart; the output never waits
    // for it.
    void busyManagerStillSends()
    {
        auto sim = plugController(107);
        host->addController(QStringLiteral("107"))->addUniverse(port(OutputConfigPort::DmxPort, 0, 0));
        enumerateAndRoute();
        manager->setBusy(true);
        tick();
        // The frame is there while the manager is still busy. The total of 2 after the next tick
        // shows that nothing was held back and sent later.
        QCOMPARE(sim->recordCount(SimRecord::Frame, 0), size_t(1));
        manager->setBusy(false);
        tick();
        QCOMPARE(sim->recordCount(SimRecord::Frame, 0), size_t(2));
    }

    void relaysFollowTheirFixtures()
    {
        auto sim = plugController(108);
        OutputConfigDevice *c = host->addController(QStringLiteral("108"));
        OutputConfigPort first = port(OutputConfigPort::Relay, 0, 0);
        // A relay takes its level from frame->relays under this text, which must match the key
        // inserted below.
        first.target = QStringLiteral("{relay-a}");
        OutputConfigPort third = port(OutputConfigPort::Relay, 2, 0);
        third.target = QStringLiteral("{relay-c}");
        c->addUniverse(first);
        c->addUniverse(third);
        enumerateAndRoute();
        frame->relays.insert(QStringLiteral("{relay-a}"), 0);
        frame->relays.insert(QStringLiteral("{relay-c}"), 200);
        tick();
        const auto records = sim->records(SimRecord::IoPort);
        // Relay 1 is not configured and gets no record. Relay 0 is written although its level is
        // 0, and level 200 switches relay 2 on.
        QCOMPARE(int(records.size()), 2);
        QCOMPARE(records.at(0).port, 0);
        QCOMPARE(records.at(0).value, false);
        QCOMPARE(records.at(1).port, 2);
        QCOMPARE(records.at(1).value, true);
    }

    void ledPixelOutputsAreConfiguredAndFed()
    {
        auto sim = plugController(109);
        OutputConfigDevice *c = host->addController(QStringLiteral("109"));
        c->addUniverse(port(OutputConfigPort::LedPixel, 1, 1));
        c->addUniverse(port(OutputConfigPort::LedPixel, 3, 0)); // not authorised: skipped
        // The profile manager must live before routing, which configures the LED outputs; while it
        // exists it is the one that instance() returns.
        CLedPixelProfileManager profiles;
        enumerateAndRoute();
        QCOMPARE(manager->ledPixelTargetMap().size(), 1);
        const auto configs = sim->records(SimRecord::LedConfig);
        QCOMPARE(int(configs.size()), 1);
        QCOMPARE(configs.at(0).port, 1);
        QCOMPARE(configs.at(0).timeoutMs, 1536u);
        frame->led[1] = framesPattern(1536, 5);
        // Universe 0 belongs to the skipped output. Its data would show up as a second LedFrame
        // record if that output were fed after all.
        frame->led[0] = framesPattern(30, 1);
        tick();
        const auto pixels = sim->records(SimRecord::LedFrame);
        QCOMPARE(int(pixels.size()), 1);
        QCOMPARE(bytesOf(pixels.at(0).data), frame->led[1]);
        // A shorter frame on the next tick is sent as it is, with nothing
        // left over from the longer one.
        frame->led[1] = framesPattern(12, 7);
        tick();
        const auto next = sim->records(SimRecord::LedFrame);
        QCOMPARE(int(next.size()), 2);
        QCOMPARE(bytesOf(next.at(1).data), frame->led[1]);
    }

    void inputPortsRecordChangedFrames()
    {
        auto sim = plugController(110);
        // The last argument, false, makes this port an input: it appears in the input list and
        // must not be an output target.
        host->addController(QStringLiteral("110"))
            ->addUniverse(port(OutputConfigPort::DmxPort, 1, 0, QString(), false));
        enumerateAndRoute();
        Frlk_DmxUniverse *u = manager->dmxUniverse(sim->libraryDevice(), 1);
        QVERIFY(manager->inputUniverseList().contains(u));
        QVERIFY(!manager->outputTargetMap().contains(u));
        QCOMPARE(u->getIoMode(), Frlk_DMXIO_Input);
        const std::vector<uint8_t> a = {1, 2, 3};
        // The second frame equals the first and is not recorded; the third differs in one byte.
        // Three injected frames therefore give two recordings.
        QVERIFY(sim->injectDmxIn(1, a));
        QVERIFY(sim->injectDmxIn(1, a));
        QVERIFY(sim->injectDmxIn(1, {1, 2, 4}));
        // The frames arrive on the library's threads, so the test waits for these before it reads
        // what the host recorded.
        QVERIFY(ferrolink::sim::waitForLibraryThreads(kWaitMs));
        QCOMPARE(host->recordedInput().size(), 2);
        QCOMPARE(host->recordedInput().at(1), QByteArray("\x01\x02\x04", 3));
    }

    void unplugAndReplugWhileFramesAreSent()
    {
        auto sim = plugController(111);
        host->addController(QStringLiteral("111"))->addUniverse(port(OutputConfigPort::DmxPort, 0, 0));
        // From here the manager picks up arrivals and departures by itself; there is no
        // registration by hand in this test.
        manager->start();
        QTRY_VERIFY_WITH_TIMEOUT(manager->connectedDeviceList().contains(sim->libraryDevice()), kWaitMs);
        manager->updateOutputs(nullptr);
        QKvlTimer timer(&framesEngineTick, 2);
        // Three frames make sure that output is really running before the device is pulled.
        QVERIFY(sim->waitForRecords(SimRecord::Frame, 3, kWaitMs, 0));
        for (int round = 0; round < 5; ++round) {
            // Kept only to look for it in the lists; after the unplug it must not be dereferenced.
            Frlk_Device *old = sim->libraryDevice();
            QVERIFY(ferrolink::sim::unplug(sim));
            QTRY_VERIFY_WITH_TIMEOUT(!manager->connectedDeviceList().contains(old)
                                         && !manager->openedDeviceList().contains(old),
                                     kWaitMs);
            // The same serial lets the configured controller match again, and no updateOutputs()
            // call is made: the manager has to open the device and resume the output on its own.
            sim = plugController(111);
            QVERIFY(sim);
            QTRY_VERIFY_WITH_TIMEOUT(manager->openedDeviceList().contains(sim->libraryDevice()), kWaitMs);
            QVERIFY(sim->waitForRecords(SimRecord::Frame, 3, kWaitMs, 0));
        }
        // The timer must stop before cleanup() deletes the manager that its function calls.
        timer.stop();
        // After five rounds one entry is left, so no departed device has stayed in the list.
        QCOMPARE(manager->openedDeviceList().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestHardwareOutputFrames)
#include "tst_hardwareoutputframes.moc"
