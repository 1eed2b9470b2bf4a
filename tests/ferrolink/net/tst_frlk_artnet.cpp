// Art-Net on loopback: the test plays the node (a UDP socket on 127.0.0.1)
// and decodes every packet byte for byte.

#include "FrlkTestSupport.h"
#include "Frlk_ArtNetDiscovery.h"
#include "Frlk_ArtPollReplyLimit.h"
#include "SimNetworkCapture.h"

#include <QtTest>
#include <QUdpSocket>

#include <cerrno>
#include <thread>

using namespace frlktest;

namespace {

// Builds Art-Net packets by hand, exchanges them with the library over UDP and compares bytes,
// ports and the resulting device state. A socket of the test stands in for the node: its port is
// handed to the library at reset, so frames, syncs and polls arrive there, and answers go back to
// the address they came from. Tests for addresses outside loopback capture the datagrams instead.
// The discovery table and the reply limit are also driven directly, with times passed in as
// numbers, so their windows and expiry need no waiting.
const QByteArray kId("Art-Net\0", 8);

QByteArray header(quint16 opCode)
{
    // The identifier is eight bytes with its closing zero, kept by the explicit length in its
    // constructor, so the op code lands at offsets 8 and 9, low byte first: 0x5000 becomes 00 50.
    QByteArray b = kId;
    b.append(char(opCode & 0xFF));
    b.append(char(opCode >> 8));
    return b;
}

// Builds an ArtDmx packet with an 18-byte header. A negative declaredLength means the real size of
// the data; another value lets a test announce more or less than it sends. The two number fields
// differ in byte order: port address 0x0105 is written 05 01, a length of 4 is written 00 04.
QByteArray artDmx(quint8 sequence, quint16 portAddress, const QByteArray &data, int declaredLength = -1,
                  quint8 version = 14)
{
    QByteArray b = header(0x5000);
    const int length = declaredLength < 0 ? data.size() : declaredLength;
    b.append(char(0)).append(char(version)).append(char(sequence)).append(char(0));
    b.append(char(portAddress & 0xFF)).append(char(portAddress >> 8));
    b.append(char(length >> 8)).append(char(length & 0xFF));
    b.append(data);
    return b;
}

QByteArray pollReply(quint8 net, quint8 subNet, const QByteArray &shortName, const QByteArray &longName,
                     const QList<quint8> &swOut, quint8 bindIndex = 0, quint32 claimedAddress = 0x7F000001)
{
    QByteArray b(239, '\0');
    b.replace(0, 10, header(0x2100));
    b[10] = char(claimedAddress >> 24);
    b[11] = char(claimedAddress >> 16);
    b[12] = char(claimedAddress >> 8);
    b[13] = char(claimedAddress);
    b[211] = char(bindIndex);
    b[14] = char(0x36); // port 0x1936, little-endian
    b[15] = char(0x19);
    b[18] = char(net);
    b[19] = char(subNet);
    b.replace(26, shortName.size(), shortName);
    b.replace(44, longName.size(), longName);
    b[173] = char(swOut.size());
    for (int i = 0; i < swOut.size(); ++i) {
        // The top bit marks a port that can output; the port's own number goes into a separate
        // field 16 bytes further on.
        b[174 + i] = char(0x80);
        b[190 + i] = char(swOut[i]);
    }
    return b;
}

// Gives 1, 8, 15 and so on modulo 256. Neighbouring bytes differ and the values repeat only after
// 256, so a shifted or badly cut frame shows in a comparison.
QByteArray pattern(int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b.append(char((i * 7 + 1) & 0xFF));
    return b;
}

quint16 artNetOpCodeOf(const QByteArray &packet)
{
    // Anything too short for an op code gives 0, which includes the empty array nextDatagram
    // returns on a timeout. The casts to quint8 keep a byte above 0x7F from being sign-extended
    // into the result.
    return packet.size() < 10 ? 0 : quint16(quint8(packet.at(8)) | (quint8(packet.at(9)) << 8));
}

QByteArray artNetBytesOf(const ferrolink::sim::SimDatagram &d)
{
    return QByteArray(reinterpret_cast<const char *>(d.bytes.data()), int(d.bytes.size()));
}

// Notes each notification in a log that the test thread can wait on and count, since the call
// comes from another thread.
class ConfigRecorder : public Frlk_ArtNetInterface::ConfigurationChangedListener
{
public:
    void onArtNetConfigurationChanged(Frlk_ArtNetInterface *) override { log.add(QStringLiteral("changed")); }
    EventLog log;
};

} // namespace

// Runs each test against a freshly reset library and a new socket. The socket's port is chosen by
// the system, so tests read it from m_node and never assume a number.
class TestFrlkArtNet : public QObject
{
    Q_OBJECT

    QUdpSocket *m_node = nullptr;
    // Where the datagram read last came from. Replies are written to this address and port, so
    // reading another datagram in between may change where they go.
    QHostAddress m_lastSender;
    quint16 m_lastSenderPort = 0;

    // Returns the next datagram, or an empty array when none comes in time. Datagrams already
    // queued are looked for first, because waiting for a new arrival could time out while one is
    // ready. The buffer takes the pending size before the read, since UDP drops what does not fit.
    QByteArray nextDatagram(int timeoutMs = kWaitMs)
    {
        if (!m_node->hasPendingDatagrams() && !m_node->waitForReadyRead(timeoutMs))
            return QByteArray();
        QByteArray data(int(m_node->pendingDatagramSize()), '\0');
        m_node->readDatagram(data.data(), data.size(), &m_lastSender, &m_lastSenderPort);
        return data;
    }

    Frlk_ArtNetBusConfiguration *busConfiguration()
    {
        return dynamic_cast<Frlk_ArtNetBusConfiguration *>(libFrw().getBusConfiguration(Frlk_BT_Artnet));
    }

    // The test's node at 127.0.0.1; a /32 mask keeps ArtSync on loopback too.
    Frlk_Device *addLoopbackNode()
    {
        return busConfiguration()->addNode(Frlk_HostAddress(127, 0, 0, 1), Frlk_HostAddress(255, 255, 255, 255));
    }

    // Adds the port address to the node and sets the direction. The index that the virtual
    // interface returns is also the index of the universe in the node's DMX interface. Null means
    // the address was refused, the universe was not found or the direction could not be set.
    Frlk_DmxUniverse *addUniverse(Frlk_Device *node, quint16 portAddress, Frlk_DmxIoMode mode)
    {
        const int index = node->getInterface<Frlk_VirtualArtNetInterface>()->addUniverse(portAddress);
        if (index < 0)
            return nullptr;
        Frlk_DmxUniverse *u = node->getInterface<Frlk_DmxInOutInterface>()->getUniverse(index);
        return u && u->setIoMode(mode) ? u : nullptr;
    }

    // Reads datagrams until one with the op code arrives (polls of the
    // library may come in between).
    QByteArray nextOfKind(quint16 opCode)
    {
        // Ends with an empty array once nothing arrives for a whole wait. Each datagram of another
        // kind starts a new wait, and is dropped.
        for (;;) {
            const QByteArray d = nextDatagram();
            if (d.isEmpty() || artNetOpCodeOf(d) == opCode)
                return d;
        }
    }

    // Collects the nodes from the full device list, so a test can count them whatever other buses
    // have found.
    QList<Frlk_Device *> artNetNodes()
    {
        QList<Frlk_Device *> nodes;
        for (unsigned i = 0; i < libFrw().getDeviceCount(); ++i) {
            if (libFrw().getDevice(i)->getBusType() == Frlk_BT_Artnet)
                nodes << libFrw().getDevice(i);
        }
        return nodes;
    }

    bool sendToLibrary(const QByteArray &datagram)
    {
        // A port of 0 means the library has no bound socket; that is reported as a failed send
        // instead of a datagram going nowhere.
        const quint16 port = libFrw().getArtNetBoundPort();
        return port && m_node->writeDatagram(datagram, QHostAddress::LocalHost, port) == datagram.size();
    }

private slots:
    void init()
    {
        m_node = new QUdpSocket(this);
        // Port 0 lets the system pick a free one. Binding has to come before the reset, which
        // passes the chosen port to the library.
        QVERIFY(m_node->bind(QHostAddress(QHostAddress::LocalHost), 0));
        resetLibrary(true, m_node->localPort());
    }
    void cleanup()
    {
        // The library goes first, so it has stopped sending before the socket it sends to is
        // deleted.
        Frlk_Ferrolink::destroyInstance();
        delete m_node;
        m_node = nullptr;
    }

    void artDmxBytes_data()
    {
        QTest::addColumn<int>("portAddress");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("length");
        // The length column is the size after padding and cutting: odd sizes grow by one (5 to 6,
        // 511 to 512), an empty frame becomes 2, and anything above 512 is cut to 512.
        QTest::newRow("five channels") << 0x1234 << 5 << 6;
        QTest::newRow("empty frame") << 0 << 0 << 2;
        QTest::newRow("one channel") << 1 << 1 << 2;
        QTest::newRow("odd length") << 0x0010 << 511 << 512;
        QTest::newRow("full universe") << 0x0100 << 512 << 512;
        QTest::newRow("longer frame is cut") << 0x0200 << 600 << 512;
        QTest::newRow("highest port address") << 0x7FFF << 24 << 24;
    }
    void artDmxBytes()
    {
        QFETCH(int, portAddress);
        QFETCH(int, size);
        QFETCH(int, length);
        Frlk_Device *node = addLoopbackNode();
        QVERIFY(node && node->open());
        Frlk_DmxUniverse *u = addUniverse(node, quint16(portAddress), Frlk_DMXIO_Output);
        QVERIFY(u);
        const QByteArray data = pattern(size);
        QVERIFY(u->output(Frlk_SecuredBuffer(reinterpret_cast<const uint8_t *>(data.constData()), uint32_t(size))));

        const QByteArray packet = nextDatagram();
        // Assembled from literal bytes and not with artDmx, since the data length sent here may
        // differ from the size given. The fixed part holds the op code, protocol version 14 and
        // sequence number 1, as this is the universe's first frame.
        QByteArray expected = kId;
        expected += QByteArray("\x00\x50\x00\x0e\x01\x00", 6);
        expected.append(char(portAddress & 0xFF)).append(char(portAddress >> 8));
        expected.append(char(length >> 8)).append(char(length & 0xFF));
        expected += data.left(length);
        // Fills up to the padded length. Five channels make 18 + 5 = 23 bytes so far, and 18 + 6 -
        // 23 = 1 zero follows; a full universe adds none.
        expected += QByteArray(18 + length - expected.size(), '\0');
        QCOMPARE(packet.toHex(), expected.toHex());
        QCOMPARE(m_lastSender, QHostAddress(QHostAddress::LocalHost));
        // Frames leave from the port the library listens on, so a node that answers the sender is
        // heard.
        QCOMPARE(m_lastSenderPort, libFrw().getArtNetBoundPort());
    }

    void sequenceRunsFrom1To255PerUniverse()
    {
        Frlk_Device *node = addLoopbackNode();
        QVERIFY(node->open());
        Frlk_DmxUniverse *a = addUniverse(node, 1, Frlk_DMXIO_Output);
        Frlk_DmxUniverse *b = addUniverse(node, 2, Frlk_DMXIO_Output);
        const Frlk_SecuredBuffer frame(2);
        // One round more than there are sequence numbers: frame 255 carries 255 and frame 256
        // carries 1. Every frame is read before the next is sent, so none piles up in the socket's
        // buffer.
        for (int i = 1; i <= 256; ++i) {
            QVERIFY(a->output(frame));
            const QByteArray p = nextDatagram();
            QCOMPARE(quint8(p.at(12)), quint8(i <= 255 ? i : 1)); // 0 is never used
            QCOMPARE(quint8(p.at(14)), quint8(1));
        }
        // The second universe starts at 1 although the first has already sent 256 frames, so the
        // counter belongs to the universe, not the node.
        QVERIFY(b->output(frame));
        QCOMPARE(quint8(nextDatagram().at(12)), quint8(1));
    }

    void virtualUniverseRules()
    {
        Frlk_Device *node = addLoopbackNode();
        auto *virtualArtNet = node->getInterface<Frlk_VirtualArtNetInterface>();
        QVERIFY(virtualArtNet);
        // Indexes follow the order of adding, not the size of the port address: 0x0305 gets 0 and
        // the smaller 0x0001 gets 1.
        QCOMPARE(virtualArtNet->addUniverse(0x0305), 0);
        QCOMPARE(virtualArtNet->addUniverse(0x0001), 1);
        QCOMPARE(virtualArtNet->addUniverse(0x0305), 0); // same port address, same universe
        // 0x8000 is the first value that needs a sixteenth bit. It is refused and leaves the count
        // at 2.
        QCOMPARE(virtualArtNet->addUniverse(0x8000), -1);
        QCOMPARE(libFrw().getLastError(), Frlk_Error_InvalidParameter);
        QCOMPARE(virtualArtNet->getUniverseCount(), 2);
        // The full 15-bit address is kept, so a net above 0 is found again.
        QCOMPARE(virtualArtNet->getPortAddress(0), quint16(0x0305));
        // An index without a universe gives 0, which is a valid port address as well, so callers
        // cannot tell the two apart by the value.
        QCOMPARE(virtualArtNet->getPortAddress(5), quint16(0));
        QCOMPARE(node->getInterface<Frlk_DmxInOutInterface>()->getUniverse(0)->getNetworkUniverse(), quint16(0x0305));
    }

    void closedNodeSendsNothing()
    {
        Frlk_Device *node = addLoopbackNode();
        Frlk_DmxUniverse *u = addUniverse(node, 7, Frlk_DMXIO_Output);
        // A refused frame must not use up a sequence number: the first one that goes out after
        // opening still carries 1.
        QVERIFY(!u->output(Frlk_SecuredBuffer(4)));
        QCOMPARE(libFrw().getLastError(), Frlk_Error_Frlk_DeviceNotOpen);
        QVERIFY(node->open());
        QVERIFY(u->output(Frlk_SecuredBuffer(4)));
        QCOMPARE(quint8(nextDatagram().at(12)), quint8(1)); // the first packet ever sent
    }

    void artSyncFollowsTheFramesOfATick()
    {
        Frlk_Device *node = addLoopbackNode();
        QVERIFY(node->open());
        Frlk_DmxUniverse *a = addUniverse(node, 1, Frlk_DMXIO_Output);
        Frlk_DmxUniverse *b = addUniverse(node, 2, Frlk_DMXIO_Output);
        // The sync option is on for a new node, which the first half of this test depends on.
        QVERIFY(node->getInterface<Frlk_ArtNetInterface>()->getSyncOption());

        QVERIFY(a->output(Frlk_SecuredBuffer(2)));
        QVERIFY(b->output(Frlk_SecuredBuffer(2)));
        QVERIFY(libFrw().sendDmxSyncPacket());
        // Offset 14 is the low byte of the port address, so these two lines check that the frames
        // came in the order of output and ahead of the sync.
        QCOMPARE(quint8(nextDatagram().at(14)), quint8(1));
        QCOMPARE(quint8(nextDatagram().at(14)), quint8(2));
        QCOMPARE(nextDatagram().toHex(), (kId + QByteArray("\x00\x52\x00\x0e\x00\x00", 6)).toHex());

        // No frame since: no sync. With the node's sync option off: no sync.
        QVERIFY(libFrw().sendDmxSyncPacket());
        // The call above had no frame to follow, and it succeeds all the same. The frame for
        // universe 2 is sent after the last sync call on purpose: a stray ArtSync would arrive
        // before it and take one of the two places read below.
        QVERIFY(node->getInterface<Frlk_ArtNetInterface>()->setSyncOption(false));
        QVERIFY(a->output(Frlk_SecuredBuffer(2)));
        QVERIFY(libFrw().sendDmxSyncPacket());
        QVERIFY(b->output(Frlk_SecuredBuffer(2)));
        const QByteArray first = nextDatagram();
        const QByteArray second = nextDatagram();
        QCOMPARE(quint16(first.at(8) | (first.at(9) << 8)), quint16(0x5000));
        QCOMPARE(quint16(second.at(8) | (second.at(9) << 8)), quint16(0x5000));
        QCOMPARE(quint8(second.at(14)), quint8(2));
    }

    // A node added with a port of its own receives its ArtDmx and ArtSync
    // there, not at the settings' destination port (the test's node), and
    // keeps it when added again without one.
    void nodeAddedWithItsPortReceivesThere()
    {
        QUdpSocket own;
        QVERIFY(own.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        Frlk_Device *node = busConfiguration()->addNode(Frlk_HostAddress(127, 0, 0, 1),
                                                        Frlk_HostAddress(255, 255, 255, 255), own.localPort());
        QVERIFY(node && node->open());
        // Adding the address again gives back the same device, and the missing port does not put
        // it back on the settings' destination port.
        QCOMPARE(busConfiguration()->addNode(Frlk_HostAddress(127, 0, 0, 1), Frlk_HostAddress(255, 255, 255, 255)), node);
        Frlk_DmxUniverse *u = addUniverse(node, 3, Frlk_DMXIO_Output);
        QVERIFY(u);
        QVERIFY(u->output(Frlk_SecuredBuffer(2)));
        QVERIFY(libFrw().sendDmxSyncPacket());
        QList<quint16> ops;
        // Stops at two packets that are not polls, or when nothing more comes. Polls are skipped
        // because the library may send them at any moment.
        while (ops.size() < 2 && (own.hasPendingDatagrams() || own.waitForReadyRead(kWaitMs))) {
            QByteArray d(int(own.pendingDatagramSize()), '\0');
            own.readDatagram(d.data(), d.size());
            if (artNetOpCodeOf(d) != 0x2000)
                ops << artNetOpCodeOf(d);
        }
        QCOMPARE(ops, (QList<quint16>{0x5000, 0x5200}));
        // Sent before the sync that came: what reached the settings' port
        // is there by now, the library's polls alone.
        while (m_node->hasPendingDatagrams())
            QCOMPARE(artNetOpCodeOf(nextDatagram()), quint16(0x2000));
    }

    void discoveryByArtPoll()
    {
        QVERIFY(libFrw().enumerateAssyncStart(1, false, false));
        // The poll has to be read before the reply is written, since reading it is what fills in
        // the sender to answer.
        const QByteArray poll = nextDatagram();
        // After version 14 come two zero bytes and the range of port addresses asked for, from
        // 0x7FFF down to 0, so nodes on any port address are meant to answer.
        QCOMPARE(poll.toHex(),
                 (kId + QByteArray("\x00\x20\x00\x0e\x00\x00\x7f\xff\x00\x00\x00\x00\x00\x00", 14)).toHex());
        QCOMPARE(m_node->writeDatagram(pollReply(1, 2, "Stage left", "Stage left dimmer rack", {3, 4}),
                                       m_lastSender, m_lastSenderPort),
                 qint64(239));
        QVERIFY(libFrw().enumerateAssyncWaitFor());
        QCOMPARE(libFrw().getBusEnumerateStatus(Frlk_BT_Artnet), Frlk_Error_NoError);

        Frlk_Device *node = libFrw().getDeviceByPathUid("ArtNet:127.0.0.1");
        QVERIFY(node);
        QCOMPARE(node->getBusType(), Frlk_BT_Artnet);
        QCOMPARE(node->getDeviceTypeId(), Frlk_DT_ArtNetNode);
        QCOMPARE(QString::fromStdWString(node->getName().toStdWString()), QStringLiteral("Stage left"));
        auto *artNet = node->getInterface<Frlk_ArtNetInterface>();
        QCOMPARE(artNet->getNet(), quint8(1));
        QCOMPARE(artNet->getPortCount(), 2);
        // Sub-net and port share one byte: sub-net 2 and port 3 give 0x23. The full port address
        // puts the net above it, so net 1 with 0x24 becomes 0x0124.
        QCOMPARE(artNet->getPortUniverse(0), quint8(0x23));
        QCOMPARE(artNet->getPortUniverse(1), quint8(0x24));
        QCOMPARE(artNet->getPortAddress(1), quint16(0x0124));
        QCOMPARE(QString::fromStdString(artNet->getProductName()), QStringLiteral("Stage left dimmer rack"));
        QCOMPARE(QString::fromStdString(node->getInterface<Frlk_EthernetInterface>()->getIpAddress().toString()),
                 QStringLiteral("127.0.0.1"));
        QVERIFY(node->getInterface<Frlk_VirtualArtNetInterface>());

        // A node found by discovery leaves once it stops answering.
        QVERIFY(libFrw().enumerateAssyncStart(1, false, false));
        QVERIFY(!nextDatagram().isEmpty()); // the poll, left unanswered
        QVERIFY(libFrw().enumerateAssyncWaitFor());
        QVERIFY(!libFrw().getDeviceByPathUid("ArtNet:127.0.0.1"));
    }

    void nodeAddedByHandStaysWithoutReply()
    {
        Frlk_Device *node = addLoopbackNode();
        // Nobody answers the poll of this enumeration. A discovered node would be removed for
        // that, while one added by hand keeps its place and its pointer.
        QVERIFY(enumerate());
        QCOMPARE(libFrw().getDeviceByPathUid("ArtNet:127.0.0.1"), node);
    }

    void nodeCreationRules()
    {
        HotPlugRecorder hotPlug;
        libFrw().addCallBackHotPlug(&hotPlug);
        Frlk_Device *node = addLoopbackNode();
        QVERIFY(node);
        // Adding the same address twice returns the existing device, so a caller may repeat the
        // call without making duplicates.
        QCOMPARE(addLoopbackNode(), node);
        QVERIFY(hotPlug.log.waitFor("changed"));
        QCOMPARE(libFrw().getDevicesByPathUid("ArtNet:127.0.0.1", Frlk_BT_Artnet).size(), size_t(1));
        QVERIFY(libFrw().getDevicesByPathUid("ArtNet:127.0.0.1", Frlk_BT_Sacn).empty());
        QVERIFY(!busConfiguration()->addNode(Frlk_HostAddress(), Frlk_HostAddress()));
        QCOMPARE(libFrw().getLastError(), Frlk_Error_InvalidParameter);
        QVERIFY(libFrw().setBusTypeEnabled(Frlk_BT_Artnet, false));
        // Uses an address not added before, so that the refusal comes from the disabled bus and
        // not from finding a known node.
        QVERIFY(!busConfiguration()->addNode(Frlk_HostAddress(127, 0, 0, 2), Frlk_HostAddress()));
        QCOMPARE(libFrw().getLastError(), Frlk_Error_BusDisabled);
        // The recorder lives on the stack, so it has to be taken off the library before the
        // function ends.
        libFrw().removeCallBackHotPlug(&hotPlug);
    }

    void nodeNameAndConfigurationListener()
    {
        Frlk_Device *node = addLoopbackNode();
        auto *artNet = node->getInterface<Frlk_ArtNetInterface>();
        ConfigRecorder config;
        QVERIFY(artNet->addConfigurationChangedListener(&config));
        QVERIFY(artNet->setName("ArtNet-127.0.0.1"));
        QCOMPARE(QString::fromStdWString(node->getName().toStdWString()), QStringLiteral("ArtNet-127.0.0.1"));
        // The option starts out on, so this is a real change and the second notification after the
        // one for the name.
        QVERIFY(artNet->setSyncOption(false));
        QVERIFY(artNet->setSyncOption(false)); // unchanged: no notification
        QVERIFY(config.log.waitFor("changed", 2));
        // Reaching two notifications does not rule out a third. Waiting until the library's
        // threads have settled lets a late one arrive before the exact count is checked.
        QVERIFY(ferrolink::sim::waitForLibraryThreads(kWaitMs));
        QCOMPARE(config.log.count("changed"), 2);
        QVERIFY(config.log.noneOnThread(std::this_thread::get_id()));
        QVERIFY(artNet->removeConfigurationChangedListener(&config));
    }

    void artDmxFeedsDmxInput()
    {
        Frlk_Device *node = addLoopbackNode();
        QVERIFY(node->open());
        Frlk_DmxUniverse *input = addUniverse(node, 0x0105, Frlk_DMXIO_Input);
        Frlk_DmxUniverse *other = addUniverse(node, 0x0106, Frlk_DMXIO_Input);
        DmxInRecorder recorder;
        QVERIFY(input->addDmxInEventCallBack(&recorder));
        // Both universes share one recorder, so a frame for 0x0105 that was delivered to 0x0106
        // too would show as a second entry.
        QVERIFY(other->addDmxInEventCallBack(&recorder));

        // The four bytes arrive as sent. The address of the packet picks the universe, and the
        // callback runs on a thread of the library, not on the one that sent it.
        QVERIFY(sendToLibrary(artDmx(1, 0x0105, QByteArray("\x10\x20\x30\x40", 4))));
        QVERIFY(recorder.log.waitFor("frame:0"));
        QCOMPARE(recorder.receivedFrames(), QList<QByteArray>({QByteArray("\x10\x20\x30\x40", 4)}));
        QCOMPARE(recorder.deviceAt(0), node);
        QVERIFY(recorder.log.noneOnThread(std::this_thread::get_id()));

        // A frame declared and sent longer than a universe is cut to 512.
        QVERIFY(sendToLibrary(artDmx(2, 0x0106, QByteArray(600, 9))));
        QVERIFY(recorder.log.waitFor("frame:1"));
        QCOMPARE(recorder.receivedFrames().at(1), QByteArray(512, 9));
        input->removeDmxInEventCallBack(&recorder);
        other->removeDmxInEventCallBack(&recorder);
    }

    // A tick's packets go out together at the end of the batch, with the
    // bytes and in the order they would have had one by one.
    void outputBatchKeepsBytesAndOrder()
    {
        Frlk_Device *node = addLoopbackNode();
        QVERIFY(node->open());
        QList<Frlk_DmxUniverse *> universes;
        for (quint16 u = 1; u <= 5; ++u)
            universes << addUniverse(node, u, Frlk_DMXIO_Output);
        // The first pass sends frame by frame and keeps what arrived: five frames and a sync.
        // These six packets are the reference for the batch.
        QList<QByteArray> single;
        for (int i = 0; i < universes.size(); ++i) {
            const QByteArray data = pattern(10 + i);
            QVERIFY(universes[i]->output(Frlk_SecuredBuffer(reinterpret_cast<const uint8_t *>(data.constData()),
                                                            uint32_t(data.size()))));
            single << nextDatagram();
        }
        QVERIFY(libFrw().sendDmxSyncPacket());
        single << nextDatagram();

        // From here until endOutputBatch, output and sync succeed but the packets are held back,
        // so a successful output does not mean that anything is on the wire.
        libFrw().beginOutputBatch();
        for (int i = 0; i < universes.size(); ++i) {
            const QByteArray data = pattern(10 + i);
            QVERIFY(universes[i]->output(Frlk_SecuredBuffer(reinterpret_cast<const uint8_t *>(data.constData()),
                                                            uint32_t(data.size()))));
        }
        QVERIFY(libFrw().sendDmxSyncPacket());
        QVERIFY(!m_node->hasPendingDatagrams()); // loopback delivers at once: nothing was sent yet
        QVERIFY(libFrw().endOutputBatch());
        for (int i = 0; i < single.size(); ++i) {
            // A frame's second round differs from the first in its sequence number alone, at
            // offset 12. The sync has no such number, so the last packet is compared unchanged.
            QByteArray expected = single[i];
            if (i < universes.size())
                expected[12] = char(2); // the next sequence number
            QCOMPARE(nextDatagram().toHex(), expected.toHex());
        }
        // A batch without output sends nothing and succeeds.
        libFrw().beginOutputBatch();
        QVERIFY(libFrw().endOutputBatch());
        QVERIFY(!m_node->hasPendingDatagrams());
    }

    // A reply names the node's address, but the node is where the reply
    // came from: replies claiming many addresses make one node, not many.
    void nodeAddressIsTheSenders()
    {
        QVERIFY(libFrw().enumerateAssyncStart(1, false, false));
        QCOMPARE(artNetOpCodeOf(nextDatagram()), quint16(0x2000));
        for (quint32 i = 1; i <= 50; ++i) {
            const QByteArray reply = pollReply(0, 0, "Claimer", "Claimer", {1}, 0, 0x0A000000u + i);
            QCOMPARE(m_node->writeDatagram(reply, m_lastSender, m_lastSenderPort), qint64(reply.size()));
        }
        QVERIFY(libFrw().enumerateAssyncWaitFor());
        const QList<Frlk_Device *> nodes = artNetNodes();
        QCOMPARE(nodes.size(), 1);
        QCOMPARE(nodes.first()->getPathUid(), std::string("ArtNet:127.0.0.1"));
        QVERIFY(!libFrw().getDeviceByPathUid("ArtNet:10.0.0.1"));
        // The discovery table is checked as well as the device list: claimed addresses must not
        // fill it even if no device comes of them.
        QCOMPARE(ferrolink::sim::artNetKnownNodeCount(), size_t(1));
    }

    // A node with more ports than one reply holds answers once per bind
    // index; the node gets the ports of all its replies, in bind order.
    void bindIndexRepliesAreMerged_data()
    {
        QTest::addColumn<QList<int>>("bindOrder");
        QTest::newRow("in order") << QList<int>({1, 2, 3});
        QTest::newRow("reversed") << QList<int>({3, 2, 1});
        // Sixteen ports are announced here, but the repeated reply for bind index 1 replaces the
        // earlier one, so twelve remain.
        QTest::newRow("root repeated") << QList<int>({1, 2, 3, 1});
    }
    void bindIndexRepliesAreMerged()
    {
        QFETCH(QList<int>, bindOrder);
        QVERIFY(libFrw().enumerateAssyncStart(1, false, false));
        QCOMPARE(artNetOpCodeOf(nextDatagram()), quint16(0x2000));
        for (int bind : bindOrder) {
            // Bind index 1 carries ports 0 to 3, index 2 carries 4 to 7 and index 3 carries 8 to
            // 11. In the reversed row the highest ports arrive first, so ports kept in order of
            // arrival would fail the check below.
            const quint8 first = quint8((bind - 1) * 4);
            const QByteArray reply = pollReply(2, 1, "Rack", "Rack", {quint8(first), quint8(first + 1), quint8(first + 2),
                                                                       quint8(first + 3)},
                                               quint8(bind));
            QCOMPARE(m_node->writeDatagram(reply, m_lastSender, m_lastSenderPort), qint64(reply.size()));
        }
        QVERIFY(libFrw().enumerateAssyncWaitFor());
        Frlk_Device *node = libFrw().getDeviceByPathUid("ArtNet:127.0.0.1");
        QVERIFY(node);
        auto *artNet = node->getInterface<Frlk_ArtNetInterface>();
        // Net 2 and sub-net 1 give 0x0210 as the base, so the twelve addresses run from 0x0210 to
        // 0x021B.
        QCOMPARE(artNet->getPortCount(), 12);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(artNet->getPortAddress(i), quint16(0x0210 + i));
    }

    void discoveryTableIsBounded()
    {
        Frlk_ArtNetDiscovery discovery;
        Frlk_ArtNetPacket::PollReply reply;
        reply.portUniverses = {1};
        // One hundred senders more than the table holds. Each has a later time than the one
        // before, so it is clear which entries are the oldest and have to make room.
        const uint32_t count = uint32_t(Frlk_ArtNetDiscovery::MaxNodes) + 100;
        for (uint32_t i = 0; i < count; ++i) {
            reply.ipAddress = 0x01020304; // claimed: ignored
            discovery.addReply(0x0A000000u + i, reply, 1000 + i);
        }
        QCOMPARE(discovery.size(), Frlk_ArtNetDiscovery::MaxNodes);
        const auto nodes = discovery.nodesSince(0);
        QCOMPARE(nodes.size(), Frlk_ArtNetDiscovery::MaxNodes);
        QVERIFY(nodes.count(0x0A000000u + count - 1)); // the newest stay
        QVERIFY(!nodes.count(0x0A000000u));
        QCOMPARE(nodes.at(0x0A000000u + count - 1).ipAddress, 0x0A000000u + count - 1);
        // Every bind index of one node adds at most one reply's ports.
        for (int bind = 0; bind < 1000; ++bind)
            discovery.addReply(0x0B000001u, reply, 5000);
        QCOMPARE(discovery.nodesSince(5000).at(0x0B000001u).portUniverses.size(), size_t(1));
        // An entry stamped exactly at the limit survives. The node seen at 5000 stays, and those
        // stamped earlier go.
        discovery.expire(5000);
        QCOMPARE(discovery.size(), size_t(1));
    }

    // A node, or a forged sender, answering with ever new bind indexes
    // keeps a bounded number of replies; replies it stopped sending expire
    // while it goes on answering with others.
    void discoveryRepliesOfOneNodeAreBounded()
    {
        Frlk_ArtNetDiscovery discovery;
        Frlk_ArtNetPacket::PollReply reply;
        reply.portUniverses = {1, 2, 3, 4};
        // Distinct bind indexes cannot replace one another, so the limit per node has to do the
        // work. Times run from 1001 to 1255, the highest index being the newest.
        for (int bind = 1; bind <= 255; ++bind) {
            reply.bindIndex = quint8(bind);
            discovery.addReply(0x0A000001u, reply, uint64_t(1000 + bind));
        }
        QCOMPARE(discovery.partCount(), Frlk_ArtNetDiscovery::MaxPartsPerNode);
        // The newest stay.
        const size_t kept = Frlk_ArtNetDiscovery::MaxPartsPerNode;
        QCOMPARE(discovery.nodesSince(0).at(0x0A000001u).portUniverses.size(), kept * 4);
        // The limit of nodesSince is inclusive and set to the oldest reply that should be left.
        // With 16 kept, for example, it would be 1240, and the replies from 1240 to 1255 would
        // still give all their ports.
        QCOMPARE(discovery.nodesSince(1000 + 255 - kept + 1).at(0x0A000001u).portUniverses.size(), kept * 4);
        // Only bind index 1 goes on answering: the others expire.
        reply.bindIndex = 1;
        discovery.addReply(0x0A000001u, reply, 9000);
        // Expiry works on single replies, not whole nodes: those stamped up to 1255 go, while the
        // one from 9000 keeps the node listed.
        discovery.expire(8000);
        QCOMPARE(discovery.size(), size_t(1));
        QCOMPARE(discovery.partCount(), size_t(1));
    }

    // This program is an Art-Net device too: it answers ArtPoll.
    void artPollIsAnswered()
    {
        // The name given here is the short name of the reply, so it has to be set before the poll
        // goes out.
        QVERIFY(libFrw().setSoftware(24, "TrovaPro2", nullptr));
        QVERIFY(sendToLibrary(header(0x2000) + QByteArray("\x00\x0e\x00\x00\x7f\xff", 6)));
        // Polls from the library itself may arrive first, so they are skipped until the reply
        // comes.
        const QByteArray reply = nextOfKind(0x2100);
        QCOMPARE(reply.size(), 239);
        Frlk_ArtNetPacket::PollReply parsed;
        QVERIFY(Frlk_ArtNetPacket::parsePollReply(reinterpret_cast<const uint8_t *>(reply.constData()),
                                                  size_t(reply.size()), parsed));
        QCOMPARE(parsed.ipAddress, 0x7F000001u);
        QCOMPARE(parsed.udpPort, quint16(0x1936));
        QCOMPARE(parsed.style, quint8(1)); // a controller
        QCOMPARE(QString::fromStdString(parsed.shortName), QStringLiteral("TrovaPro2"));
        // The program announces itself without output ports, so a controller that reads the reply
        // finds no universe to send to.
        QVERIFY(parsed.portUniverses.empty());
        QCOMPARE(m_lastSenderPort, libFrw().getArtNetBoundPort());
    }

    // A flood of ArtPoll draws a few replies, not one each: the program
    // cannot be used to multiply traffic.
    void artPollFloodIsBounded()
    {
        QVERIFY(libFrw().setSoftware(24, "TrovaPro2", nullptr));
        const QByteArray poll = header(0x2000) + QByteArray("\x00\x0e\x00\x00\x7f\xff", 6);
        // The polls come from one socket, so the limit per sender applies and not just the one for
        // all senders together.
        for (int i = 0; i < 500; ++i)
            QVERIFY(sendToLibrary(poll));
        int replies = 0;
        // Counts replies until a whole wait passes without a datagram, which also covers replies
        // that were still on their way when the sending ended.
        for (QByteArray d = nextOfKind(0x2100); !d.isEmpty(); d = nextOfKind(0x2100))
            ++replies;
        QVERIFY(replies >= 1);
        // The polls went out well within two windows of a second.
        QVERIFY2(replies <= 2 * Frlk_ArtPollReplyLimit::RepliesPerSender, qPrintable(QString::number(replies)));
    }

    void artPollReplyLimit_data()
    {
        QTest::addColumn<QList<quint64>>("polls"); // sender << 32 | milliseconds
        QTest::addColumn<QString>("answered");
        // Packs sender and time into one number to keep the rows short: the upper 32 bits are the
        // sender, the lower 32 the milliseconds.
        const auto at = [](quint64 sender, quint64 ms) { return sender << 32 | ms; };
        // One digit per poll, 1 for answered. The polls at 0 and 10 use up the two replies of the
        // second, so those at 20 and 999 are refused.
        QTest::newRow("one sender, one second") << QList<quint64>{at(1, 0), at(1, 10), at(1, 20), at(1, 999)}
                                               << QStringLiteral("1100");
        // The window opens with the first poll and lasts 1000 milliseconds: the poll at 1000 opens
        // the next one, which again has two replies.
        QTest::newRow("the next second answers again")
            << QList<quint64>{at(1, 0), at(1, 1), at(1, 2), at(1, 1000), at(1, 1001), at(1, 1002)}
            << QStringLiteral("110110");
        // Two replies for each sender, counted separately: the first four polls are answered, the
        // third from either sender is not.
        QTest::newRow("senders apart") << QList<quint64>{at(1, 0), at(2, 0), at(1, 1), at(2, 1), at(1, 2), at(2, 2)}
                                       << QStringLiteral("111100");
        QTest::newRow("a controller every 2.5 s") << QList<quint64>{at(7, 0), at(7, 2500), at(7, 5000), at(7, 7500)}
                                                  << QStringLiteral("1111");
        // At 100 the clock is behind the window that began at 5000. A new window is opened, so the
        // sender is not shut out until the clock catches up.
        QTest::newRow("the clock going back starts a window")
            << QList<quint64>{at(3, 5000), at(3, 5001), at(3, 5002), at(3, 100)} << QStringLiteral("1101");
    }

    void artPollReplyLimit()
    {
        QFETCH(QList<quint64>, polls);
        QFETCH(QString, answered);
        Frlk_ArtPollReplyLimit limit;
        QString got;
        // Takes the packed number apart again. The polls go to one limit object in order, since
        // each answer depends on those before it.
        for (quint64 p : polls)
            got += limit.allow(quint32(p >> 32), p & 0xFFFFFFFFu) ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(got, answered);
        // Refusals are counted one by one, so the counter must equal the number of zeros in the
        // expected text.
        QCOMPARE(limit.refusedCount(), quint64(answered.count(QLatin1Char('0'))));
    }

    // Forged senders: all together get a bounded number of replies a
    // second, and the first refusal of a second is told once.
    void artPollRepliesOfManySendersAreBounded()
    {
        Frlk_ArtPollReplyLimit limit;
        int answered = 0;
        int told = 0;
        // Every sender polls once, so the limit per sender is never reached and refusals can only
        // come from the limit for all senders. The time stays at 100, which keeps all the polls in
        // one window.
        for (quint32 sender = 1; sender <= 5000; ++sender) {
            // Starts as false in every round, so told counts just the calls that set it.
            bool first = false;
            answered += limit.allow(sender, 100, &first) ? 1 : 0;
            told += first ? 1 : 0;
        }
        QCOMPARE(answered, Frlk_ArtPollReplyLimit::RepliesPerSecond);
        QCOMPARE(told, 1);
        // Exactly 1000 milliseconds after the window began the budget is full again, even right
        // after thousands of refusals.
        QVERIFY(limit.allow(5001, 1100));
    }

    // ArtPoll goes out every few seconds, not only during enumerations, and
    // nodes get the 3 seconds Art-Net gives them to answer.
    void artPollIsRepeated()
    {
        // Checks a newly made settings object, because the library's current settings may have
        // been adapted by the test setup.
        QCOMPARE(Frlk_NetworkSettings().artNetPollTimeoutMs, 3000u);
        QVERIFY(Frlk_NetworkSettings().artNetPollIntervalMs > 0);
        QVERIFY(Frlk_NetworkSettings().artNetPollIntervalMs <= 3000);
        Frlk_NetworkSettings settings = libFrw().getNetworkSettings();
        // Short times keep the test quick. They have to be in place before the enumeration, whose
        // poll they apply to.
        settings.artNetPollIntervalMs = 20;
        settings.artNetPollTimeoutMs = 20;
        QVERIFY(libFrw().setNetworkSettings(settings));
        QVERIFY(enumerate());
        // The enumeration accounts for one poll; further ones have to come from the repetition.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(artNetOpCodeOf(nextDatagram()), quint16(0x2000));
        // Repeated polls run in the background and must not make the library look busy
        // enumerating.
        QVERIFY(!libFrw().isEnumerating());
    }

    // ArtSync goes to the directed broadcast of the node's network, with
    // the mask of the computer's network the node is on; frames go unicast.
    void artSyncGoesToTheBroadcastOfTheNodesNetwork_data()
    {
        QTest::addColumn<QString>("localNetwork");
        QTest::addColumn<QString>("localMask");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("nodeMask");
        QTest::addColumn<QString>("syncTo");
        QTest::newRow("/8 network") << "10.0.0.5" << "255.0.0.0" << "10.1.2.3" << "" << "10.255.255.255";
        QTest::newRow("/16 network") << "172.16.0.9" << "255.255.0.0" << "172.16.5.6" << "" << "172.16.255.255";
        QTest::newRow("/24 network") << "192.168.1.10" << "255.255.255.0" << "192.168.1.20" << "" << "192.168.1.255";
        QTest::newRow("mask given") << "10.0.0.5" << "255.0.0.0" << "10.1.2.3" << "255.255.0.0" << "10.1.255.255";
        // The node is on none of the computer's networks, so its mask is unknown and the sync goes
        // to the node itself.
        QTest::newRow("routed node") << "10.0.0.5" << "255.0.0.0" << "192.168.7.7" << "" << "192.168.7.7";
    }
    void artSyncGoesToTheBroadcastOfTheNodesNetwork()
    {
        QFETCH(QString, localNetwork);
        QFETCH(QString, localMask);
        QFETCH(QString, node);
        QFETCH(QString, nodeMask);
        QFETCH(QString, syncTo);
        ferrolink::sim::setLocalNetworks({{localNetwork.toStdString(), localMask.toStdString()}});
        // Has to exist before the first output: the node addresses in the rows are made up, and
        // the test reads the packets from the capture, not from a socket.
        ferrolink::sim::SimNetworkCapture capture;
        Frlk_Device *d = busConfiguration()->addNode(Frlk_HostAddress(node.toStdString()),
                                                     nodeMask.isEmpty() ? Frlk_HostAddress()
                                                                        : Frlk_HostAddress(nodeMask.toStdString()));
        QVERIFY(d && d->open());
        QVERIFY(addUniverse(d, 1, Frlk_DMXIO_Output)->output(Frlk_SecuredBuffer(2)));
        QVERIFY(libFrw().sendDmxSyncPacket());
        const auto sent = capture.datagrams();
        // Exactly the frame and then the sync. The frame goes to the node's own address, so a
        // broadcast sync does not turn the DMX data into broadcast traffic.
        QCOMPARE(int(sent.size()), 2);
        QCOMPARE(artNetOpCodeOf(artNetBytesOf(sent[0])), quint16(0x5000));
        QCOMPARE(QString::fromStdString(Frlk_HostAddress(sent[0].address).toString()), node);
        QCOMPARE(artNetOpCodeOf(artNetBytesOf(sent[1])), quint16(0x5200));
        QCOMPARE(QString::fromStdString(Frlk_HostAddress(sent[1].address).toString()), syncTo);
        // The node was added without a port, so the sync uses the destination port of the
        // settings.
        QCOMPARE(sent[1].port, m_node->localPort());
    }

    // Without a network there is nothing to poll: the enumeration finds no
    // nodes and still succeeds, and the device list is updated.
    void enumerationWithoutNetwork_data()
    {
        QTest::addColumn<bool>("pollAddressesGiven");
        QTest::addColumn<int>("sendError");
        QTest::newRow("no network at all") << false << 0;
        QTest::newRow("network unreachable") << true << int(ENETUNREACH);
        QTest::newRow("network down") << false << int(ENETDOWN);
    }
    void enumerationWithoutNetwork()
    {
        QFETCH(bool, pollAddressesGiven);
        QFETCH(int, sendError);
        Frlk_NetworkSettings settings = libFrw().getNetworkSettings();
        // Together with an empty list of local networks, clearing these addresses leaves the poll
        // without a target. In the unreachable row they stay, so there is a target and it is the
        // sending that fails.
        if (!pollAddressesGiven)
            settings.artNetPollAddresses.clear();
        QVERIFY(libFrw().setNetworkSettings(settings));
        // An error code needs a network to fail on, so one is set up for it; a code of 0 stands
        // for a computer with no network.
        ferrolink::sim::setLocalNetworks(sendError ? std::vector<std::pair<std::string, std::string>>(
                                                         {{"10.0.0.5", "255.0.0.0"}})
                                                   : std::vector<std::pair<std::string, std::string>>());
        ferrolink::sim::SimNetworkCapture capture;
        capture.failWith(sendError);
        // Added before the enumeration, to show that a poll that fails or has no target does not
        // cost a manual node its place.
        Frlk_Device *manual = addLoopbackNode();
        auto usb = ferrolink::sim::plug(usbConfig(40));
        QVERIFY(usb);
        QVERIFY(enumerate());
        QCOMPARE(libFrw().getBusEnumerateStatus(Frlk_BT_Artnet), Frlk_Error_NoError);
        // The USB device plugged above is found in the same enumeration, so trouble on the network
        // does not stop the other buses.
        QVERIFY(libFrw().getDeviceByPathUid(usb->pathUid()));
        QCOMPARE(libFrw().getDeviceByPathUid("ArtNet:127.0.0.1"), manual);
        QVERIFY(capture.datagrams().empty());
    }

    void malformedPacketsAreIgnored_data()
    {
        QTest::addColumn<QByteArray>("packet");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte") << QByteArray("A");
        // A valid packet apart from its identifier: mid(8) drops the correct eight bytes and the
        // altered ones take their place.
        QTest::newRow("foreign id") << QByteArray("Art-Nex\0", 8) + artDmx(1, 0x0105, "xx").mid(8);
        QTest::newRow("header only") << header(0x5000);
        // The header takes 18 bytes, so 17 cut off the low byte of the length.
        QTest::newRow("short ArtDmx header") << artDmx(1, 0x0105, "ab").left(17);
        QTest::newRow("length zero") << artDmx(1, 0x0105, QByteArray(), 0);
        // Announces 512 channels and carries 10. The packet is dropped whole, not filled up or
        // passed on in part.
        QTest::newRow("declared longer than sent") << artDmx(1, 0x0105, QByteArray(10, 1), 512);
        QTest::newRow("old protocol version") << artDmx(1, 0x0105, "ab", -1, 13);
        QTest::newRow("unknown op code") << header(0x9999) + QByteArray(20, 0);
        QTest::newRow("truncated ArtPollReply") << pollReply(0, 0, "x", "y", {1}).left(100);
        QTest::newRow("ArtSync") << header(0x5200) + QByteArray("\x00\x0e\x00\x00", 4);
        QTest::newRow("ArtPoll") << header(0x2000) + QByteArray("\x00\x0e\x00\x00", 4);
        QTest::newRow("other port address") << artDmx(1, 0x0106, "ab");
        QTest::newRow("garbage") << QByteArray(1500, char(0xA5));
        // Announces 2 channels, which are present, but the datagram is over 3000 bytes long. It is
        // ignored for its size even though the declared part could be read.
        QTest::newRow("oversized datagram") << artDmx(1, 0x0105, QByteArray(3000, 1), 2);
    }
    void malformedPacketsAreIgnored()
    {
        QFETCH(QByteArray, packet);
        Frlk_Device *node = addLoopbackNode();
        QVERIFY(node->open());
        Frlk_DmxUniverse *input = addUniverse(node, 0x0105, Frlk_DMXIO_Input);
        DmxInRecorder recorder;
        input->addDmxInEventCallBack(&recorder);

        // Sending an empty datagram may not report success on every system, so that row is allowed
        // to go on without it.
        QVERIFY(sendToLibrary(packet) || packet.isEmpty());
        // A valid frame sent after the bad packet. Both take the same path over loopback, so once
        // the marker is in, the packet before it has been dealt with, and the test need not wait
        // for something not to happen.
        const QByteArray marker("MARK", 4);
        QVERIFY(sendToLibrary(artDmx(9, 0x0105, marker)));
        QVERIFY(recorder.log.waitFor("frame:0"));
        // The marker has to be the only frame. This also shows that the bad packet left the input
        // working.
        QCOMPARE(recorder.receivedFrames(), QList<QByteArray>({marker}));
        input->removeDmxInEventCallBack(&recorder);
    }
};

QTEST_GUILESS_MAIN(TestFrlkArtNet)
#include "tst_frlk_artnet.moc"
