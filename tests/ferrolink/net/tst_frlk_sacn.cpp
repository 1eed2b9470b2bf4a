// sACN (E1.31) on loopback: packets decoded byte for byte, and packets sent
// to the library feeding DMX input.

#include "FrlkTestSupport.h"
#include "Frlk_SacnPacket.h"
#include "Frlk_SacnSourceTracker.h"
#include "SimNetworkCapture.h"

#include <QtTest>
#include <QUdpSocket>

#include <cerrno>

using namespace frlktest;

namespace {

// Stores the low 16 bits of v high byte first, the byte order of E1.31: put16(b, 113, 300) leaves
// 0x01 at 113 and 0x2C at 114.
void put16(QByteArray &b, int at, int v)
{
    b[at] = char((v >> 8) & 0xFF);
    b[at + 1] = char(v & 0xFF);
}

// The defaults form a packet that an input on universe 9 takes as a frame of three values. Tests
// change single fields, so a dropped packet can be traced to the one field that differs.
struct SacnFields
{
    int universe = 9;
    int sequence = 1;
    int options = 0;
    int startCode = 0;
    QByteArray data = QByteArray("\x01\x02\x03", 3);
    int count = -1; // property value count; -1: start code + data
    int rootVector = 4;
    int framingVector = 2;
    int dmpVector = 2;
    int addressType = 0xA1;
    int firstAddress = 0;
    int increment = 1;
    int rootFlags = 0x7;
    // The length has to be given because the literal holds NUL bytes: 9 characters and 3 bytes of
    // padding fill the 12-byte field.
    QByteArray identifier = QByteArray("ASC-E1.17\0\0\0", 12);
    int source = 0; // varies the component identifier
};

// The test's own encoder of E1.31 data packets, for the input side.
QByteArray sacnPacket(const SacnFields &f)
{
    // With the default three values this gives 4. An explicit count is written as it is, so a test
    // can make it disagree with the bytes that follow.
    const int count = f.count < 0 ? f.data.size() + 1 : f.count;
    // Bytes 0 to 125 are the headers with the start code last, and the values begin at 126, so the
    // default packet has 129 bytes. Fields not written below stay zero, among them the upper bytes
    // of the four-byte vectors.
    QByteArray b(126 + f.data.size(), '\0');
    put16(b, 0, 0x0010);
    put16(b, 2, 0x0000);
    b.replace(4, 12, f.identifier);
    // The flags take the top four bits and the length the other twelve, counted from this field to
    // the end of the packet. For 129 bytes that is 129 - 16 = 113, stored as 0x7071.
    put16(b, 16, (f.rootFlags << 12) | (b.size() - 16));
    b[21] = char(f.rootVector);
    for (int i = 0; i < 16; ++i)
        b[22 + i] = char(0x10 + i);
    // Overwrites the first two of the 16 bytes just filled, so each source number up to 65535
    // gives a component identifier of its own.
    b[22] = char(f.source >> 8);
    b[23] = char(f.source);
    // Each inner layer repeats the flags and length pattern from its own start: 129 - 38 = 91 here
    // and 129 - 115 = 14 for the layer at 115. Only the outermost flags can be varied.
    put16(b, 38, 0x7000 | (b.size() - 38));
    b[43] = char(f.framingVector);
    b.replace(44, 7, "Console");
    b[108] = char(100);
    b[111] = char(f.sequence);
    b[112] = char(f.options);
    put16(b, 113, f.universe);
    put16(b, 115, 0x7000 | (b.size() - 115));
    b[117] = char(f.dmpVector);
    b[118] = char(f.addressType);
    put16(b, 119, f.firstAddress);
    put16(b, 121, f.increment);
    put16(b, 123, count);
    b[125] = char(f.startCode);
    b.replace(126, f.data.size(), f.data);
    return b;
}

} // namespace

// One socket on loopback plays both far ends. Its port is the node's destination, so output frames
// arrive there, and it also sends hand-made packets to the port the library listens on. Qt Test
// runs init() and cleanup() around each test and each data row, so no row inherits nodes or
// sequence numbers from the one before.
class TestFrlkSacn : public QObject
{
    Q_OBJECT

    QUdpSocket *m_receiver = nullptr;

    // Takes a datagram that is already queued at once and waits only when there is none. An empty
    // result means that nothing came within the time-out.
    QByteArray nextDatagram(int timeoutMs = kWaitMs)
    {
        if (!m_receiver->hasPendingDatagrams() && !m_receiver->waitForReadyRead(timeoutMs))
            return QByteArray();
        // The buffer is sized from the waiting datagram, since a read into a shorter one would
        // lose the rest of it.
        QByteArray data(int(m_receiver->pendingDatagramSize()), '\0');
        m_receiver->readDatagram(data.data(), data.size());
        return data;
    }

    Frlk_SacnBusConfiguration *busConfiguration()
    {
        return dynamic_cast<Frlk_SacnBusConfiguration *>(libFrw().getBusConfiguration(Frlk_BT_Sacn));
    }

    // The node points at the receiver's own port, so init() must have bound the socket first. A
    // second call in the same test returns the same node, which nodeCreationRules() checks.
    Frlk_Device *addLoopbackNode()
    {
        return busConfiguration()->addNode(Frlk_HostAddress(127, 0, 0, 1), Frlk_HostAddress(255, 255, 255, 255),
                                           m_receiver->localPort());
    }

    // Returns null when the number is refused, when no universe exists at the index, or when the
    // mode cannot be set. Adding a number the node already has yields its existing index, so a
    // test may call this again after reopening the node.
    Frlk_DmxUniverse *addUniverse(Frlk_Device *node, quint16 universe, Frlk_DmxIoMode mode)
    {
        // The number goes in here and an index comes out; the input/output interface looks
        // universes up by that index, not by their number.
        const int index = node->getInterface<Frlk_ManualSacnInterface>()->addUniverse(universe);
        if (index < 0)
            return nullptr;
        Frlk_DmxUniverse *u = node->getInterface<Frlk_DmxInOutInterface>()->getUniverse(index);
        return u && u->setIoMode(mode) ? u : nullptr;
    }

    // Passes the size along with the pointer, so zero values inside a frame do not end it.
    static Frlk_SecuredBuffer bufferOf(const QByteArray &bytes)
    {
        return Frlk_SecuredBuffer(reinterpret_cast<const uint8_t *>(bytes.constData()), uint32_t(bytes.size()));
    }

    // A bound port of 0 counts as failure and nothing is sent. True means that the whole datagram
    // left the socket, not that the library accepted it.
    bool sendToLibrary(const QByteArray &datagram)
    {
        const quint16 port = libFrw().getSacnBoundPort();
        return port && m_receiver->writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost), port) == datagram.size();
    }

private slots:
    void init()
    {
        m_receiver = new QUdpSocket(this);
        // Port 0 lets the system pick a free port, so the test does not depend on a fixed one
        // being available.
        QVERIFY(m_receiver->bind(QHostAddress(QHostAddress::LocalHost), 0));
        resetLibrary(true);
    }
    void cleanup()
    {
        // The library goes first: destroying it ends streams that are still open, and those last
        // packets are addressed to the receiver's port.
        Frlk_Ferrolink::destroyInstance();
        delete m_receiver;
        m_receiver = nullptr;
    }

    void dataPacketBytes()
    {
        // Registered before any output because the software name is part of the packet compared
        // below.
        QVERIFY(libFrw().setSoftware(24, "TrovaPro2", new Frlk_StandardSoftwareProfile));
        Frlk_Device *node = addLoopbackNode();
        QVERIFY(node && node->open());
        Frlk_DmxUniverse *u = addUniverse(node, 7, Frlk_DMXIO_Output);
        QVERIFY(u);
        QVERIFY(u->output(bufferOf(QByteArray("\x0a\x14\x1e", 3))));

        const std::array<uint8_t, 16> cid = libFrw().getSacnCid();
        QByteArray expected;
        expected += QByteArray("\x00\x10\x00\x00", 4);
        expected += QByteArray("ASC-E1.17\0\0\0", 12);
        // The length is 0x26E = 622, the 638 bytes of the packet less the 16 before this field.
        // The root vector 4 follows.
        expected += QByteArray("\x72\x6e\x00\x00\x00\x04", 6);
        expected += QByteArray(reinterpret_cast<const char *>(cid.data()), 16);
        // 0x258 = 600 is what remains from byte 38 on, followed by the framing vector 2.
        expected += QByteArray("\x72\x58\x00\x00\x00\x02", 6);
        expected += QByteArray("TrovaPro2") + QByteArray(64 - 9, '\0');
        // Bytes 108 to 114: priority 100, no synchronization universe, sequence 1 for the first
        // packet, no options, universe 7.
        expected += QByteArray("\x64\x00\x00\x01\x00\x00\x07", 7);
        // 0x20B = 523 bytes remain from 115 on. The value count 0x201 = 513 is the start code plus
        // 512 slots, even though only three values were given.
        expected += QByteArray("\x72\x0b\x02\xa1\x00\x00\x00\x01\x02\x01\x00", 11);
        // The three values are padded with 509 zeros, since a full 512-slot frame goes out
        // whatever the input length.
        expected += QByteArray("\x0a\x14\x1e", 3) + QByteArray(509, '\0');
        const QByteArray packet = nextDatagram();
        QCOMPARE(packet.size(), 638);
        QCOMPARE(packet.toHex(), expected.toHex());
    }

    void cidIsKeptAcrossRuns()
    {
        Frlk_Device *node = addLoopbackNode();
        QVERIFY(node->open());
        Frlk_DmxUniverse *u = addUniverse(node, 1, Frlk_DMXIO_Output);
        QVERIFY(u->output(Frlk_SecuredBuffer(1)));
        QVERIFY(u->output(Frlk_SecuredBuffer(1)));
        // The component identifier fills bytes 22 to 37 of each packet.
        const QByteArray first = nextDatagram().mid(22, 16);
        const QByteArray second = nextDatagram().mid(22, 16);
        QCOMPARE(first, second);
        const std::array<uint8_t, 16> cid = libFrw().getSacnCid();
        QCOMPARE(first, QByteArray(reinterpret_cast<const char *>(cid.data()), 16));
        QCOMPARE(quint8(cid[6]) >> 4, 4); // a random (version 4) UUID

        // The next run of the program reads it back from its settings file.
        resetLibrary(true);
        QCOMPARE(libFrw().getSacnCid(), cid);
        QFile file(QString::fromStdString(testSettingsFile()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        file.close();
        // The file must hold the same textual form that cidToText() gives, and its whole content
        // is printed if it does not.
        QVERIFY2(text.contains("sacn-cid=" + QByteArray::fromStdString(Frlk_SacnPacket::cidToText(cid))),
                 text.constData());

        // Another settings file, or a damaged one, gets a new identifier
        // that is kept from then on.
        QTemporaryDir other;
        const QString otherFile = other.path() + "/sub/ferrolink.conf";
        Frlk_NetworkSettings settings = libFrw().getNetworkSettings();
        settings.settingsFile = otherFile.toStdString();
        QVERIFY(libFrw().setNetworkSettings(settings));
        const std::array<uint8_t, 16> otherCid = libFrw().getSacnCid();
        QVERIFY(otherCid != cid);
        // The temporary directory has no "sub" folder yet, so this also shows that the library
        // creates missing folders on the way to its settings file.
        QVERIFY(QFile::exists(otherFile));
        QFile damaged(otherFile);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("other=1\nsacn-cid=not-an-identifier\n");
        damaged.close();
        // The running instance already holds otherCid. Only a new one, given the same settings,
        // has to rely on the damaged file.
        Frlk_Ferrolink::destroyInstance();
        QVERIFY(libFrw().setNetworkSettings(settings));
        const std::array<uint8_t, 16> third = libFrw().getSacnCid();
        QVERIFY(third != otherCid);
        // An all-zero identifier would also differ from otherCid, so a failed parse that left
        // zeros behind has to be ruled out separately.
        const std::array<uint8_t, 16> none{};
        QVERIFY(third != none);
        QVERIFY(damaged.open(QIODevice::ReadOnly));
        const QByteArray rewritten = damaged.readAll();
        // Only the identifier is replaced; the unrelated entry keeps its place at the start of the
        // file.
        QVERIFY(rewritten.startsWith("other=1\n"));
        QVERIFY(rewritten.contains("sacn-cid=" + QByteArray::fromStdString(Frlk_SacnPacket::cidToText(third))));
    }

    // The accepted form is 8-4-4-4-12 hexadecimal digits in either case. The misplaced dash keeps
    // the valid length of 36 characters, so a length check alone would not catch that row.
    void cidText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("lower case") << "0123abcd-4567-89ef-0123-456789abcdef" << true;
        QTest::newRow("upper case") << "0123ABCD-4567-89EF-0123-456789ABCDEF" << true;
        QTest::newRow("no dashes") << "0123abcd456789ef0123456789abcdef" << false;
        QTest::newRow("dash misplaced") << "0123abc-d4567-89ef-0123-456789abcdef" << false;
        QTest::newRow("not hexadecimal") << "0123abcg-4567-89ef-0123-456789abcdef" << false;
        QTest::newRow("too long") << "0123abcd-4567-89ef-0123-456789abcdef0" << false;
        QTest::newRow("empty") << "" << false;
    }
    void cidText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        Frlk_SacnPacket::Cid cid{};
        QCOMPARE(Frlk_SacnPacket::cidFromText(text.toStdString(), cid), valid);
        // Text is written in lower case, so an upper-case identifier comes back lowered and not as
        // it was read.
        if (valid)
            QCOMPARE(QString::fromStdString(Frlk_SacnPacket::cidToText(cid)), text.toLower());
    }

    // A stream ends with three packets marked terminated (E1.31 6.2.6),
    // on every universe that sent since the node opened.
    void streamEndsWithTerminationPackets_data()
    {
        QTest::addColumn<bool>("destroyLibrary");
        QTest::newRow("node closed") << false;
        QTest::newRow("library destroyed") << true;
    }
    void streamEndsWithTerminationPackets()
    {
        QFETCH(bool, destroyLibrary);
        Frlk_Device *node = addLoopbackNode();
        QVERIFY(node->open());
        Frlk_DmxUniverse *streaming = addUniverse(node, 7, Frlk_DMXIO_Output);
        QVERIFY(addUniverse(node, 8, Frlk_DMXIO_Output));
        QVERIFY(streaming->output(bufferOf(QByteArray("\x05\x06", 2))));
        // Byte 112 holds the options, zero for an ordinary frame. Reading this packet first leaves
        // only the terminating ones in the queue.
        QCOMPARE(quint8(nextDatagram().at(112)), quint8(0));
        if (destroyLibrary)
            Frlk_Ferrolink::destroyInstance();
        else
            QVERIFY(node->close());
        // The sequence runs on from the data frame, which had number 1, so the three packets carry
        // 2, 3 and 4. Byte 114 is the low byte of the universe number.
        for (int i = 0; i < 3; ++i) {
            const QByteArray p = nextDatagram();
            QCOMPARE(p.size(), 638);
            QCOMPARE(quint8(p.at(112)), quint8(0x40));
            QCOMPARE(quint8(p.at(111)), quint8(2 + i));
            QCOMPARE(quint8(p.at(114)), quint8(7));
        }
        // Universe 8 sent nothing, so nothing ended there: the next packet
        // is its first frame. Closing again ends only that stream.
        if (destroyLibrary) {
            // The old node pointer died with the library, so the node has to be added again before
            // it can be opened.
            resetLibrary(true);
            node = addLoopbackNode();
        }
        QVERIFY(node->open());
        QVERIFY(addUniverse(node, 8, Frlk_DMXIO_Output)->output(Frlk_SecuredBuffer(1)));
        QByteArray p = nextDatagram();
        QCOMPARE(quint8(p.at(114)), quint8(8));
        QCOMPARE(quint8(p.at(112)), quint8(0));
        QVERIFY(node->close());
        for (int i = 0; i < 3; ++i) {
            p = nextDatagram();
            QCOMPARE(quint8(p.at(114)), quint8(8));
            QCOMPARE(quint8(p.at(112)), quint8(0x40));
        }
        QVERIFY(node->open());
        QVERIFY(addUniverse(node, 7, Frlk_DMXIO_Output)->output(Frlk_SecuredBuffer(1)));
        // Datagrams are read in order of arrival, so a termination packet wrongly sent for
        // universe 7 by the last close would show up here with 0x40 in its options.
        p = nextDatagram();
        QCOMPARE(quint8(p.at(114)), quint8(7));
        QCOMPARE(quint8(p.at(112)), quint8(0));
    }

    // Universes of a multicast node go to their own groups; others unicast.
    void destinations_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("universe");
        QTest::addColumn<QString>("destination");
        QTest::newRow("multicast, low universe") << "239.255.0.1" << 7 << "239.255.0.7";
        QTest::newRow("multicast, high universe") << "239.255.0.1" << 300 << "239.255.1.44";
        QTest::newRow("unicast") << "127.0.0.1" << 300 << "127.0.0.1";
    }
    void destinations()
    {
        QFETCH(QString, node);
        QFETCH(int, universe);
        QFETCH(QString, destination);
        // Created before the node opens, so the packets are recorded here with the address and
        // port they were meant for.
        ferrolink::sim::SimNetworkCapture capture;
        Frlk_Device *d = busConfiguration()->addNode(Frlk_HostAddress(node.toStdString()), Frlk_HostAddress(), 5568);
        QVERIFY(d && d->open());
        QVERIFY(addUniverse(d, quint16(universe), Frlk_DMXIO_Output)->output(Frlk_SecuredBuffer(1)));
        const auto sent = capture.datagrams();
        QCOMPARE(int(sent.size()), 1);
        QVERIFY(sent[0].sacn);
        QCOMPARE(QString::fromStdString(Frlk_HostAddress(sent[0].address).toString()), destination);
        QCOMPARE(sent[0].port, quint16(5568));
        QCOMPARE(int(sent[0].bytes.size()), 638);
        // Closed while the capture is on, so the stream's end goes to the
        // same destination and never on the network.
        QVERIFY(d->close());
        const auto ended = capture.datagrams();
        // The capture still holds the data frame, so three termination packets bring it to four
        // and index 3 is the last of them.
        QCOMPARE(int(ended.size()), 4);
        QCOMPARE(QString::fromStdString(Frlk_HostAddress(ended[3].address).toString()), destination);
        QCOMPARE(int(ended[3].bytes[112]), int(Frlk_SacnPacket::OptionStreamTerminated));
    }

    // In a batch, Art-Net and sACN packets keep their order across the two
    // protocols, the sync packet coming last.
    void outputBatchKeepsOrderAcrossProtocols()
    {
        ferrolink::sim::SimNetworkCapture capture;
        Frlk_Device *sacn = addLoopbackNode();
        auto *artNetConfig = dynamic_cast<Frlk_ArtNetBusConfiguration *>(libFrw().getBusConfiguration(Frlk_BT_Artnet));
        Frlk_Device *artNet = artNetConfig->addNode(Frlk_HostAddress(127, 0, 0, 1), Frlk_HostAddress(255, 255, 255, 255));
        QVERIFY(sacn->open() && artNet->open());
        QList<Frlk_DmxUniverse *> order;
        for (quint16 u = 1; u <= 2; ++u) {
            const int index = artNet->getInterface<Frlk_VirtualArtNetInterface>()->addUniverse(u);
            Frlk_DmxUniverse *a = artNet->getInterface<Frlk_DmxInOutInterface>()->getUniverse(index);
            QVERIFY(a->setIoMode(Frlk_DMXIO_Output));
            // Alternates the protocols: Art-Net 1, sACN 7, Art-Net 2, sACN 8. Sending grouped by
            // protocol would break this order.
            order << a << addUniverse(sacn, quint16(6 + u), Frlk_DMXIO_Output);
        }
        libFrw().beginOutputBatch();
        libFrw().beginOutputBatch(); // nested: only the outer end sends
        for (Frlk_DmxUniverse *u : order)
            QVERIFY(u->output(Frlk_SecuredBuffer(3)));
        // Ending the inner batch succeeds but sends nothing, and the sync packet requested next is
        // held back too, as the empty capture shows.
        QVERIFY(libFrw().endOutputBatch());
        QVERIFY(libFrw().sendDmxSyncPacket());
        QVERIFY(capture.datagrams().empty());
        QVERIFY(libFrw().endOutputBatch());
        const auto sent = capture.datagrams();
        QCOMPARE(int(sent.size()), 5);
        // Art-Net entries are operation codes, 0x5000 for DMX data and 0x5200 for sync; 7 and 8
        // are sACN universe numbers.
        const QList<int> kinds = {0x5000, 7, 0x5000, 8, 0x5200};
        for (int i = 0; i < 5; ++i) {
            const QByteArray b(reinterpret_cast<const char *>(sent[size_t(i)].bytes.data()),
                               int(sent[size_t(i)].bytes.size()));
            // Positions 1 and 3 are sACN, while 0, 2 and 4 are Art-Net.
            QCOMPARE(sent[size_t(i)].sacn, i % 2 == 1 && i < 4);
            if (sent[size_t(i)].sacn)
                QCOMPARE(int(quint8(b.at(114))), kinds[i]);
            else
                QCOMPARE(int(quint8(b.at(8)) | (quint8(b.at(9)) << 8)), kinds[i]);
        }
    }

    // A batch whose packets cannot go out says so at its end.
    void outputBatchReportsFailures()
    {
        ferrolink::sim::SimNetworkCapture capture;
        Frlk_Device *node = addLoopbackNode();
        QVERIFY(node->open());
        Frlk_DmxUniverse *u = addUniverse(node, 1, Frlk_DMXIO_Output);
        capture.failWith(ENETUNREACH);
        libFrw().beginOutputBatch();
        // Inside the batch the frame is only queued, so this succeeds although the network is set
        // to fail. The error appears when the batch ends.
        QVERIFY(u->output(Frlk_SecuredBuffer(1)));
        QVERIFY(!libFrw().endOutputBatch());
        QCOMPARE(libFrw().getLastError(), Frlk_Error_Network_Refused);
        capture.failWith(0);
        QVERIFY(u->output(Frlk_SecuredBuffer(1)));
        // Just the new frame is there: the one that failed was neither recorded nor sent again
        // later.
        QCOMPARE(int(capture.datagrams().size()), 1);
    }

    // Priorities in E1.31 run from 0 to 200, but the setting is a byte, so 201 to 255 can be
    // stored and must go out as 200. Zero is a valid priority and does not stand for the default.
    void priorityIsClamped_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("sent");
        QTest::newRow("lowest") << 0 << 0;
        QTest::newRow("default") << 100 << 100;
        QTest::newRow("highest") << 200 << 200;
        QTest::newRow("just above") << 201 << 200;
        QTest::newRow("byte maximum") << 255 << 200;
    }
    void priorityIsClamped()
    {
        QFETCH(int, setting);
        QFETCH(int, sent);
        Frlk_NetworkSettings settings = libFrw().getNetworkSettings();
        settings.sacnPriority = quint8(setting);
        QVERIFY(libFrw().setNetworkSettings(settings));
        Frlk_Device *node = addLoopbackNode();
        QVERIFY(node->open());
        QVERIFY(addUniverse(node, 1, Frlk_DMXIO_Output)->output(Frlk_SecuredBuffer(1)));
        QCOMPARE(int(quint8(nextDatagram().at(108))), sent);
    }

    // Sequence tracking only covers universes this program listens to.
    void onlyListenedUniversesAreTracked()
    {
        Frlk_Device *node = addLoopbackNode();
        QVERIFY(node->open());
        Frlk_DmxUniverse *input = addUniverse(node, 9, Frlk_DMXIO_Input);
        Frlk_DmxUniverse *output = addUniverse(node, 11, Frlk_DMXIO_Output);
        QVERIFY(output);
        DmxInRecorder recorder;
        input->addDmxInEventCallBack(&recorder);
        for (int source = 1; source <= 100; ++source) {
            SacnFields f;
            f.source = source;
            // Odd sources go to 11 and even ones to 10, so both ways of not listening get 50
            // sources each.
            f.universe = 10 + (source % 2); // 10: nobody listens; 11: an output
            QVERIFY(sendToLibrary(sacnPacket(f)));
        }
        // Sent last, to the universe that does listen. Once its frame has arrived, the packets
        // before it have been dealt with and the count can be read.
        SacnFields marker;
        marker.data = QByteArray("MARK", 4);
        QVERIFY(sendToLibrary(sacnPacket(marker)));
        QVERIFY(recorder.log.waitFor("frame:0"));
        // The one tracked source is the marker's own; none of the 100 others left an entry.
        QCOMPARE(ferrolink::sim::sacnTrackedSourceCount(), size_t(1));
        // The recorder is a local that is gone before cleanup() destroys the library, so it must
        // be unregistered here.
        input->removeDmxInEventCallBack(&recorder);
    }

    void sourceTrackerIsBounded()
    {
        Frlk_SacnSourceTracker tracker;
        Frlk_SacnPacket::Cid cid{};
        const int count = int(Frlk_SacnSourceTracker::MaxEntries) + 100;
        for (int i = 0; i < count; ++i) {
            // The counter is spread over two bytes because one would repeat after 256 sources and
            // the table would not fill as intended.
            cid[0] = uint8_t(i >> 8);
            cid[1] = uint8_t(i);
            QVERIFY(tracker.accept(cid, 1, 10, false, 1000 + uint64_t(i)));
        }
        // The 100 sources beyond the limit were accepted as well, so older entries had to make way
        // for them.
        QCOMPARE(tracker.size(), Frlk_SacnSourceTracker::MaxEntries);
        // The newest sources are still tracked: an old sequence is refused.
        QVERIFY(!tracker.accept(cid, 1, 9, false, 1000 + uint64_t(count)));
        // A source silent longer than the time-out starts afresh.
        const uint64_t later = 1000 + uint64_t(count) + Frlk_SacnSourceTracker::ExpiryMs + 1;
        QVERIFY(tracker.accept(cid, 1, 9, false, later));
        // Making room drops every expired entry at once.
        cid[0] = 0xFF;
        QVERIFY(tracker.accept(cid, 1, 1, false, later + 1));
        // What is left is the source revived at "later" and the new one.
        QCOMPARE(tracker.size(), size_t(2));
        // A terminated stream is forgotten.
        QVERIFY(!tracker.accept(cid, 1, 2, true, later + 2));
        QCOMPARE(tracker.size(), size_t(1));
    }


    void universeRange_data()
    {
        QTest::addColumn<int>("universe");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("0 is reserved") << 0 << false;
        QTest::newRow("first") << 1 << true;
        QTest::newRow("last") << 63999 << true;
        QTest::newRow("discovery universe") << 64214 << false;
        QTest::newRow("above the range") << 65535 << false;
    }
    void universeRange()
    {
        QFETCH(int, universe);
        QFETCH(bool, accepted);
        Frlk_Device *node = addLoopbackNode();
        auto *manual = node->getInterface<Frlk_ManualSacnInterface>();
        const int index = manual->addUniverse(quint16(universe));
        // A refused number gives a negative index and, as the count shows, leaves no entry behind.
        QCOMPARE(index >= 0, accepted);
        QCOMPARE(manual->getUniverseCount(), accepted ? 1 : 0);
        if (accepted) {
            QCOMPARE(manual->getUniverseNumber(index), quint16(universe));
            // Adding the same number twice returns the first index and makes no second universe.
            QCOMPARE(manual->addUniverse(quint16(universe)), index);
        }
    }

    void sequencePerUniverse()
    {
        Frlk_Device *node = addLoopbackNode();
        QVERIFY(node->open());
        Frlk_DmxUniverse *a = addUniverse(node, 7, Frlk_DMXIO_Output);
        Frlk_DmxUniverse *b = addUniverse(node, 8, Frlk_DMXIO_Output);
        // 257 packets cover the wrap of the one-byte counter: number 255 carries 0xFF, 256 carries
        // 0 and 257 carries 1. Each is read before the next is sent, so they do not pile up in the
        // socket.
        for (int i = 1; i <= 257; ++i) {
            QVERIFY(a->output(Frlk_SecuredBuffer(1)));
            const QByteArray p = nextDatagram();
            QCOMPARE(quint8(p.at(111)), quint8(i & 0xFF));
        }
        QVERIFY(b->output(Frlk_SecuredBuffer(1)));
        const QByteArray p = nextDatagram();
        // Universe 8 starts at 1 although the same node has already sent 257 packets on universe
        // 7.
        QCOMPARE(quint8(p.at(111)), quint8(1));
        QCOMPARE(quint8(p.at(114)), quint8(8));
    }

    void frameLengths_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("full") << 512;
        QTest::newRow("too long") << 700;
    }
    void frameLengths()
    {
        QFETCH(int, size);
        Frlk_Device *node = addLoopbackNode();
        QVERIFY(node->open());
        Frlk_DmxUniverse *u = addUniverse(node, 3, Frlk_DMXIO_Output);
        QVERIFY(u->output(bufferOf(QByteArray(size, char(0x55)))));
        const QByteArray p = nextDatagram();
        QCOMPARE(p.size(), 638);
        // Of 700 values the first 512 are kept; an empty buffer keeps none and goes out as 512
        // zeros.
        const int kept = qMin(size, 512);
        QCOMPARE(p.mid(126), QByteArray(kept, char(0x55)) + QByteArray(512 - kept, '\0'));
    }

    // The name field has 64 bytes with the last one kept for a terminating NUL, so 80 characters
    // are cut to 63.
    void sourceName_data()
    {
        QTest::addColumn<QString>("software");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("nothing registered") << QString() << QString() << QByteArray("Ferrolink");
        QTest::newRow("software name") << "Gearwick" << QString() << QByteArray("Gearwick");
        QTest::newRow("setting wins") << "Gearwick" << "Desk A" << QByteArray("Desk A");
        QTest::newRow("cut to 63 bytes") << QString(80, 'n') << QString() << QByteArray(63, 'n');
    }
    void sourceName()
    {
        QFETCH(QString, software);
        QFETCH(QString, setting);
        QFETCH(QByteArray, expected);
        // Nothing is registered in the first row, which leaves the library's fallback name to be
        // seen.
        if (!software.isEmpty())
            QVERIFY(libFrw().setSoftware(1, software.toStdString(), nullptr));
        Frlk_NetworkSettings settings = libFrw().getNetworkSettings();
        settings.sacnSourceName = setting.toStdString();
        QVERIFY(libFrw().setNetworkSettings(settings));
        Frlk_Device *node = addLoopbackNode();
        QVERIFY(node->open());
        QVERIFY(addUniverse(node, 1, Frlk_DMXIO_Output)->output(Frlk_SecuredBuffer(1)));
        const QByteArray name = nextDatagram().mid(44, 64);
        // Compares the whole 64-byte field, so leftover bytes behind a short name would fail too.
        QCOMPARE(name, expected + QByteArray(64 - expected.size(), '\0'));
    }

    // The largest universe, 63999, is 0xF9FF, which gives 249 and 255 as the last two parts; 256
    // checks the carry into the third.
    void multicastGroups()
    {
        QCOMPARE(Frlk_HostAddress(Frlk_SacnPacket::multicastAddressFor(7)).toString(), std::string("239.255.0.7"));
        QCOMPARE(Frlk_HostAddress(Frlk_SacnPacket::multicastAddressFor(256)).toString(), std::string("239.255.1.0"));
        QCOMPARE(Frlk_HostAddress(Frlk_SacnPacket::multicastAddressFor(63999)).toString(),
                 std::string("239.255.249.255"));
    }

    void nodeCreationRules()
    {
        Frlk_Device *node = addLoopbackNode();
        QVERIFY(node);
        QCOMPARE(node->getBusType(), Frlk_BT_Sacn);
        QCOMPARE(node->getDeviceTypeId(), Frlk_DT_SacnNode);
        QCOMPARE(node->getPathUid(), std::string("sACN:127.0.0.1"));
        QVERIFY(node->getInterface<Frlk_SacnInterface>()->setName("sACN-127.0.0.1"));
        QCOMPARE(QString::fromStdWString(node->getName().toStdWString()), QStringLiteral("sACN-127.0.0.1"));
        QCOMPARE(addLoopbackNode(), node);
        // Port 0 is refused even though a node with this address already exists and would
        // otherwise simply be returned.
        QVERIFY(!busConfiguration()->addNode(Frlk_HostAddress(127, 0, 0, 1), Frlk_HostAddress(), 0));
        QCOMPARE(libFrw().getLastError(), Frlk_Error_InvalidParameter);
        // A node added by hand must survive an enumeration and still be found under its path as
        // the same object.
        QVERIFY(enumerate());
        QCOMPARE(libFrw().getDeviceByPathUid("sACN:127.0.0.1"), node);
    }

    void sacnFeedsDmxInput()
    {
        Frlk_Device *node = addLoopbackNode();
        QVERIFY(node->open());
        Frlk_DmxUniverse *input = addUniverse(node, 9, Frlk_DMXIO_Input);
        DmxInRecorder recorder;
        input->addDmxInEventCallBack(&recorder);
        SacnFields f;
        f.data = QByteArray("\x11\x22\x33\x44", 4);
        QVERIFY(sendToLibrary(sacnPacket(f)));
        QVERIFY(recorder.log.waitFor("frame:0"));
        // The frame has just the four values sent, without the start code and without padding to
        // 512.
        QCOMPARE(recorder.receivedFrames(), QList<QByteArray>({f.data}));
        QCOMPARE(recorder.deviceAt(0), node);
        input->removeDmxInEventCallBack(&recorder);
    }

    // E1.31: a packet up to 19 behind the last one (modulo 256) is out of
    // order; further behind counts as a restarted source; a terminated
    // stream starts afresh.
    void outOfOrderPacketsAreDropped()
    {
        Frlk_Device *node = addLoopbackNode();
        QVERIFY(node->open());
        Frlk_DmxUniverse *input = addUniverse(node, 9, Frlk_DMXIO_Input);
        DmxInRecorder recorder;
        input->addDmxInEventCallBack(&recorder);
        // Pairs of sequence and options. 10 is taken, 9 is one behind and the second 10 is zero
        // behind, so both are dropped. 11 is taken. 12 ends the stream and gives no frame, which
        // lets 1 in although it is 10 behind 11. 240 is (1 - 240) mod 256 = 17 behind and dropped;
        // 200 is 57 behind and counts as a restart.
        const QList<QPair<int, int>> sent = {{10, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0x40}, {1, 0}, {240, 0}, {200, 0}};
        for (const auto &s : sent) {
            SacnFields f;
            f.sequence = s.first;
            f.options = s.second;
            // The single value repeats the sequence number, so the received frames tell which
            // packets got through.
            f.data = QByteArray(1, char(s.first));
            QVERIFY(sendToLibrary(sacnPacket(f)));
        }
        QVERIFY(recorder.log.waitFor("frame:0", 4));
        // Lets the library's threads finish before the frames are counted, so that one too many
        // would be noticed.
        QVERIFY(ferrolink::sim::waitForLibraryThreads(kWaitMs));
        QCOMPARE(recorder.receivedFrames(), QList<QByteArray>({QByteArray(1, char(10)), QByteArray(1, char(11)),
                                                               QByteArray(1, char(1)), QByteArray(1, char(200))}));
        input->removeDmxInEventCallBack(&recorder);
    }

    // f is reset before each change so that a row differs from a good packet in one respect only.
    // Some rows are well formed but still must not reach the input, such as preview data, an
    // alternate start code or a universe nobody listens to.
    void malformedPacketsAreIgnored_data()
    {
        QTest::addColumn<QByteArray>("packet");
        SacnFields f;
        QTest::newRow("empty") << QByteArray();
        // One byte short of the 126 that reach up to and including the start code.
        QTest::newRow("shorter than a header") << sacnPacket(f).left(125);
        f = SacnFields();
        f.identifier = QByteArray("ASC-E1.18\0\0\0", 12);
        QTest::newRow("foreign identifier") << sacnPacket(f);
        f = SacnFields();
        f.rootVector = 8;
        QTest::newRow("extended root vector") << sacnPacket(f);
        f = SacnFields();
        f.framingVector = 1;
        QTest::newRow("framing vector") << sacnPacket(f);
        f = SacnFields();
        f.dmpVector = 3;
        QTest::newRow("DMP vector") << sacnPacket(f);
        f = SacnFields();
        f.addressType = 0xA0;
        QTest::newRow("address type") << sacnPacket(f);
        f = SacnFields();
        f.firstAddress = 1;
        QTest::newRow("first address") << sacnPacket(f);
        f = SacnFields();
        f.increment = 2;
        QTest::newRow("increment") << sacnPacket(f);
        f = SacnFields();
        f.count = 0;
        // The count includes the start code, so 0 denies even that, while an empty frame would
        // have 1.
        QTest::newRow("no values") << sacnPacket(f);
        f = SacnFields();
        f.count = 600;
        QTest::newRow("more values than sent") << sacnPacket(f);
        f = SacnFields();
        f.rootFlags = 0x3;
        QTest::newRow("root flags") << sacnPacket(f);
        f = SacnFields();
        f.universe = 0;
        QTest::newRow("universe 0") << sacnPacket(f);
        f = SacnFields();
        f.universe = 64000;
        QTest::newRow("universe above range") << sacnPacket(f);
        f = SacnFields();
        f.startCode = 0xCC;
        QTest::newRow("alternate start code") << sacnPacket(f);
        f = SacnFields();
        f.options = 0x80;
        QTest::newRow("preview data") << sacnPacket(f);
        f = SacnFields();
        f.universe = 10;
        QTest::newRow("other universe") << sacnPacket(f);
        QTest::newRow("garbage") << QByteArray(700, char(0x5A));
        f = SacnFields();
        QByteArray truncated = sacnPacket(f);
        // Cut after encoding, so the length fields and the count still announce three values while
        // only one is left.
        truncated.chop(2);
        QTest::newRow("truncated values") << truncated;
    }
    void malformedPacketsAreIgnored()
    {
        QFETCH(QByteArray, packet);
        Frlk_Device *node = addLoopbackNode();
        QVERIFY(node->open());
        Frlk_DmxUniverse *input = addUniverse(node, 9, Frlk_DMXIO_Input);
        DmxInRecorder recorder;
        input->addDmxInEventCallBack(&recorder);
        // The outcome of sending is not required for the empty row, where the datagram has no
        // bytes to write.
        QVERIFY(sendToLibrary(packet) || packet.isEmpty());
        SacnFields marker;
        // Far from the default sequence 1, so the marker gets through even if the packet under
        // test was recorded by the tracker: 100 is (1 - 100) mod 256 = 157 behind, well past the
        // 19 that count as out of order.
        marker.sequence = 100;
        marker.data = QByteArray("MARK", 4);
        QVERIFY(sendToLibrary(sacnPacket(marker)));
        QVERIFY(recorder.log.waitFor("frame:0"));
        // The marker was sent last, so a frame from the tested packet would stand before it in
        // this list.
        QCOMPARE(recorder.receivedFrames(), QList<QByteArray>({marker.data}));
        input->removeDmxInEventCallBack(&recorder);
    }
};

// Provides a main() with a QCoreApplication, which the sockets need, but without a GUI, so the
// test also runs where there is no display.
QTEST_GUILESS_MAIN(TestFrlkSacn)
#include "tst_frlk_sacn.moc"
