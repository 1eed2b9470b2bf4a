// RDM (ANSI E1.20) on simulated interfaces: the bytes of every request kind,
// discovery by binary search with collisions, reads and writes read back,
// sensors, and responders that stay silent, refuse, answer late or answer
// with damaged packets.

#include "FrlkRdmTestSupport.h"

#include "Frlk_RdmConstant.h"
#include "Frlk_RdmPacket.h"

#include <QtTest>

#include <set>

using namespace frlktest;
using ferrolink::sim::SimRdmFault;
using ferrolink::sim::SimRdmPacket;
using ferrolink::sim::SimRdmResponderConfig;
using ferrolink::sim::SimRdmSensorConfig;

// misbehavingResponders_data() keeps this enum in a test table column, and QtTest passes column
// values through Qt's metatype system.
Q_DECLARE_METATYPE(SimRdmFault)

namespace {

// The sender of each expected request and the destination of each expected answer; it must equal
// the UID the library puts in its own packets.
constexpr uint64_t kController = 0x7FF000000001ull;
// All 48 bits set. It serves as the destination of requests meant for everyone, and the same six
// bytes are the upper end of the first discovery range.
constexpr uint64_t kBroadcast = 0xFFFFFFFFFFFFull;

// Builds a 48-bit UID with the manufacturer part in the top 16 bits and the device id in the low
// 32, so uidOf(0x2A) is 0x7FF10000002A.
uint64_t uidOf(uint32_t deviceId)
{
    // The cast has to come before the shift, since shifting a 32-bit int by 32 is undefined. The
    // shift binds tighter than the OR.
    return uint64_t(0x7FF1) << 32 | deviceId;
}

} // namespace

// Each test plugs its own responders into the shared bench, drives the library through Frlk_Rdm
// and Frlk_RdmFixture, and then checks both the library's getters and the simulated port's packet
// log or responder state. QtTest runs the private slots as tests and pairs a slot with the one of
// the same name ending in _data, which supplies its rows.
class TestFrlkRdm : public QObject
{
    Q_OBJECT

    RdmBench m_bench;

private slots:
    // QtTest calls this before every test function and before every data row, so no row starts
    // with the library state of the one before.
    void init() { resetLibrary(); }
    // Runs once after the last test. init() only clears up ahead of a test, so what the last one
    // left is taken down here.
    void cleanupTestCase()
    {
        ferrolink::sim::unplugAll();
        Frlk_Ferrolink::destroyInstance();
    }

    // The order of calls here is the order of the rows below, and the transaction number in each
    // message equals its row index. Adding, removing or moving a call shifts every later row.
    void messageBytesOfEveryRequestKind()
    {
        SimRdmResponderConfig r = rdmResponder(1);
        // Two personalities make the later change to number 2 a legal write, and one sensor gives
        // the sensor requests an index 0 to ask for.
        r.personalities = {{6, "Basic"}, {12, "Extended"}};
        r.sensors = {SimRdmSensorConfig()};
        QVERIFY(m_bench.plug({{r}}));
        Frlk_Rdm *rdm = m_bench.rdm();
        // Accounts for rows 0 to 3: un-mute all, ask the whole range, mute the one that answered,
        // then ask the whole range again to see that nobody is left.
        QVERIFY(rdm->rdmDiscovery(true));
        QCOMPARE(rdm->getFixtureCount(), 1);
        Frlk_RdmFixture *f = rdm->getFixture(0);
        // Sends seven requests, transactions 4 to 10, from DEVICE_INFO to IDENTIFY_DEVICE. They go
        // out before any SET, so they report the start values.
        QVERIFY(f->updateAllFixtureInfos());
        QVERIFY(f->setLabel("Front"));
        // The two bytes differ so that a swapped byte order would show: the message must carry 01
        // 23.
        QVERIFY(f->setStartAddress(0x0123));
        QVERIFY(f->setCurrentDmxPersonality(2));
        QVERIFY(f->setIdentifyState(true));
        QVERIFY(f->updateSensorsDef());
        QVERIFY(f->updateSensorsVal());

        const uint64_t u = uidOf(1);
        struct Row
        {
            const char *what;
            QByteArray bytes;
        };
        // In the first row the length byte 18 is 24, the header without data. The second row adds
        // two six-byte UIDs as the range, so its length is 24 + 12 = 36, or 24 in hex.
        const Row rows[] = {
            // Whole messages written out by hand, checksums included.
            {"DISC_UN_MUTE broadcast", "CC0118FFFFFFFFFFFF7FF0000000010001000000100003000863"},
            {"DISC_UNIQUE_BRANCH whole range",
             "CC0124FFFFFFFFFFFF7FF0000000010101000000100001" "0C000000000000FFFFFFFFFFFF0E74"},
            {"DISC_MUTE", rdmMessageHex(u, kController, 2, 1, 0x10, 0x0002, "")},
            {"DISC_UNIQUE_BRANCH again", rdmMessageHex(kBroadcast, kController, 3, 1, 0x10, 0x0001,
                                                       "000000000000FFFFFFFFFFFF")},
            {"GET DEVICE_INFO", rdmMessageHex(u, kController, 4, 1, 0x20, 0x0060, "")},
            {"GET DEVICE_LABEL", rdmMessageHex(u, kController, 5, 1, 0x20, 0x0082, "")},
            {"GET MANUFACTURER_LABEL", rdmMessageHex(u, kController, 6, 1, 0x20, 0x0081, "")},
            {"GET DEVICE_MODEL_DESCRIPTION", rdmMessageHex(u, kController, 7, 1, 0x20, 0x0080, "")},
            {"GET SOFTWARE_VERSION_LABEL", rdmMessageHex(u, kController, 8, 1, 0x20, 0x00C0, "")},
            {"GET DMX_PERSONALITY_DESCRIPTION", rdmMessageHex(u, kController, 9, 1, 0x20, 0x00E1, "01")},
            {"GET IDENTIFY_DEVICE", rdmMessageHex(u, kController, 10, 1, 0x20, 0x1000, "")},
            {"SET DEVICE_LABEL", rdmMessageHex(u, kController, 11, 1, 0x30, 0x0082, "46726F6E74")},
            {"SET DMX_START_ADDRESS", rdmMessageHex(u, kController, 12, 1, 0x30, 0x00F0, "0123")},
            {"SET DMX_PERSONALITY", rdmMessageHex(u, kController, 13, 1, 0x30, 0x00E0, "02")},
            {"SET IDENTIFY_DEVICE", rdmMessageHex(u, kController, 14, 1, 0x30, 0x1000, "01")},
            {"GET SENSOR_DEFINITION", rdmMessageHex(u, kController, 15, 1, 0x20, 0x0200, "00")},
            {"GET SENSOR_VALUE", rdmMessageHex(u, kController, 16, 1, 0x20, 0x0201, "00")},
        };
        const std::vector<SimRdmPacket> packets = m_bench.port()->packets();
        // Must come before the loop, which indexes rows by packet number. QCOMPARE leaves the
        // function on failure, so a longer log cannot run past the table.
        QCOMPARE(packets.size(), sizeof(rows) / sizeof(rows[0]));
        for (size_t i = 0; i < packets.size(); ++i)
            QVERIFY2(hex(packets[i].request) == rows[i].bytes,
                     qPrintable(QStringLiteral("%1: %2").arg(rows[i].what, QString::fromLatin1(hex(packets[i].request)))));

        // The answers: the encoded UID, and a DEVICE_INFO laid out as E1.20
        // says (protocol 1.0, model, category, software id, footprint,
        // personality 1 of 2, start address, sub-devices, sensors).
        QCOMPARE(hex(packets[1].answer), QByteArray("FEFEFEFEFEFEFEAAFF7FFBF5AA55AA55AA55AB55AF57EB7F"));
        // The responder was muted by packet 2, so the repeated branch request meets silence, and
        // that ends the search.
        QCOMPARE(packets[3].reply, Frlk_RdmReply::NoAnswer);
        // The answer repeats transaction 4 and has command class 0x21, the GET response. Its
        // footprint is 0006 and its personality 1 of 2, because it was given before personality 2
        // was set.
        QCOMPARE(hex(packets[4].answer),
                 rdmMessageHex(kController, u, 4, 0, 0x21, 0x0060, "01000100010100000001000601020001000001"));
        QCOMPARE(hex(packets[2].answer), rdmMessageHex(kController, u, 2, 0, 0x11, 0x0002, "0000"));
    }

    // Each row damages one thing in the same valid 29-byte message: 24 header bytes, 3 data bytes
    // and 2 checksum bytes. The checksum is not recomputed, so rows with another expected result
    // also fix that this result wins over BadChecksum.
    void parseRefusesDamagedMessages_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("result");
        const QByteArray good = rdmMessageHex(kController, uidOf(1), 7, 0, 0x21, 0x0082, "414243");
        QByteArray badChecksum = QByteArray::fromHex(good);
        badChecksum[badChecksum.size() - 1] = char(badChecksum.at(badChecksum.size() - 1) ^ 1);
        QByteArray badLength = QByteArray::fromHex(good);
        // The length byte goes from 27 to 28 while the data length stays 3, so 24 + 3 no longer
        // matches it. The result has to be BadLength even though the buffer is now also too short
        // for the claimed length.
        badLength[2] = char(badLength.at(2) + 1);
        QByteArray badStart = QByteArray::fromHex(good);
        badStart[0] = char(0xCD);
        QByteArray trailing = QByteArray::fromHex(good) + QByteArray(1, char(0));
        QByteArray hugePdl = QByteArray::fromHex(good);
        // Index 23 is the last header byte, the data length. 255 cannot fit in a message whose
        // length byte says 27.
        hugePdl[23] = char(0xFF);
        QTest::newRow("good") << QByteArray::fromHex(good) << int(Frlk_RdmPacket::Ok);
        QTest::newRow("empty") << QByteArray() << int(Frlk_RdmPacket::TooShort);
        // Twenty bytes end inside the 24-byte header, so the data length at index 23 cannot be
        // read at all.
        QTest::newRow("header only") << QByteArray::fromHex(good).left(20) << int(Frlk_RdmPacket::TooShort);
        // 27 bytes hold the header and all three data bytes, but neither checksum byte.
        QTest::newRow("cut data") << QByteArray::fromHex(good).left(27) << int(Frlk_RdmPacket::TooShort);
        QTest::newRow("bad checksum") << badChecksum << int(Frlk_RdmPacket::BadChecksum);
        QTest::newRow("length disagrees") << badLength << int(Frlk_RdmPacket::BadLength);
        QTest::newRow("data length past the end") << hugePdl << int(Frlk_RdmPacket::BadLength);
        QTest::newRow("start code") << badStart << int(Frlk_RdmPacket::BadStartCode);
        QTest::newRow("trailing byte") << trailing << int(Frlk_RdmPacket::TrailingBytes);
    }
    void parseRefusesDamagedMessages()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, result);
        Frlk_RdmPacket packet;
        // A marker value that no row's message contains. It shows below whether a refused parse
        // left the caller's packet alone.
        packet.pid = 0x4242;
        QCOMPARE(int(Frlk_RdmPacket::parse(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()),
                                           packet)),
                 result);
        if (result == Frlk_RdmPacket::Ok) {
            QCOMPARE(packet.pid, uint16_t(0x0082));
            QCOMPARE(packet.transactionNumber, uint8_t(7));
            QCOMPARE(packet.source, uidOf(1));
            QCOMPARE(packet.data.size(), size_t(3));
        } else {
            // On failure the output packet keeps its old pid, so a caller must look at the result
            // before using any field.
            QCOMPARE(packet.pid, uint16_t(0x4242));
        }
    }

    // In a discovery answer each byte is sent twice, once ORed with AA and once with 55, and the
    // AND of the two gives it back: 0x12 travels as BA 57. Seven FE bytes and one AA come first,
    // and the encoded checksum comes last.
    void discoveryAnswerDecoding()
    {
        uint64_t uid = 0;
        std::vector<uint8_t> answer = Frlk_RdmPacket::encodeDiscoveryAnswer(0x123456789ABCull);
        QVERIFY(Frlk_RdmPacket::decodeDiscoveryAnswer(answer, uid));
        QCOMPARE(uid, 0x123456789ABCull);
        // Without preamble it still reads; a flipped bit or a cut one does not.
        std::vector<uint8_t> bare(answer.begin() + 7, answer.end());
        // The first seven bytes are the FE preamble, so this copy begins at the AA separator.
        QVERIFY(Frlk_RdmPacket::decodeDiscoveryAnswer(bare, uid));
        std::vector<uint8_t> flipped = answer;
        // Index 9 is the second half of the first UID byte, and 57 becomes 56. BA AND 56 is still
        // 0x12, so the decoded UID looks right; the damage shows in the checksum, which is summed
        // over the encoded bytes.
        flipped[9] ^= 0x01;
        QVERIFY(!Frlk_RdmPacket::decodeDiscoveryAnswer(flipped, uid));
        // Drops the second half of the last checksum byte, so the checksum cannot be put together.
        std::vector<uint8_t> cut(answer.begin(), answer.end() - 1);
        QVERIFY(!Frlk_RdmPacket::decodeDiscoveryAnswer(cut, uid));
        QVERIFY(!Frlk_RdmPacket::decodeDiscoveryAnswer({}, uid));
    }

    // Nearly every value differs from its neighbours, so a getter that reads the wrong field or
    // offset of DEVICE_INFO fails here.
    void discoverOneAndDescribeIt()
    {
        SimRdmResponderConfig r = rdmResponder(0x2A, "Stage left", 17);
        r.manufacturerLabel = "Acme Lights";
        r.modelDescription = "Wash 7";
        r.softwareVersionLabel = "1.2.0";
        r.softwareVersionId = 7;
        r.modelId = 0x0BEE;
        r.category = 0x0102;
        r.subDeviceCount = 3;
        r.personalities = {{4, "Basic"}, {9, "Full"}, {16, "Pixel"}};
        // Personalities count from 1, so 2 selects {9, "Full"}. The footprint, description and
        // name checked below all follow from that entry.
        r.currentPersonality = 2;
        QVERIFY(m_bench.plug({{r}}));
        Frlk_Rdm *rdm = m_bench.rdm();
        QVERIFY(rdm->rdmDiscovery(true));
        QCOMPARE(rdm->getFixtureCount(), 1);
        Frlk_RdmFixture *f = rdm->getFixture(0);
        QCOMPARE(f->getFixtureUid(), uidOf(0x2A));
        QVERIFY(f->updateAllFixtureInfos());
        QCOMPARE(f->getLabel(), std::string("Stage left"));
        QCOMPARE(f->getManufacturer(), std::string("Acme Lights"));
        QCOMPARE(f->getModelDescription(), std::string("Wash 7"));
        QCOMPARE(f->getSoftwareVersionLabel(), std::string("1.2.0"));
        QCOMPARE(f->getProtocolVersion(), std::string("1.0"));
        QCOMPARE(f->getSoftwareVersionId(), 7u);
        QCOMPARE(f->getModelId(), uint16_t(0x0BEE));
        QCOMPARE(f->getCategory(), uint16_t(0x0102));
        QCOMPARE(f->getStartAddress(), uint16_t(17));
        QCOMPARE(f->getFootPrint(), uint16_t(9));
        QCOMPARE(f->getSubDeviecCount(), uint16_t(3));
        QCOMPARE(f->getCountDmxPersonality(), 3);
        QCOMPARE(f->getCurrentDmxPersonality(), 2);
        // This getter gives the slot count as text, while the personality's own text comes from
        // getCurrentDmxPersonalityName().
        QCOMPARE(f->getCurrentDmxPersonalityDescription(), std::string("9"));
        QCOMPARE(f->getCurrentDmxPersonalityName(), std::string("Full"));
        QCOMPARE(Frlk_RdmConstant::categoryMap.at(f->getCategory()),
                 std::string("PRODUCT_CATEGORY_FIXTURE_MOVING_YOKE"));
        QCOMPARE(rdm->getFailedReplyCount(), uint64_t(0));
        // A responder that was found stays muted after the pass, so it will not answer branch
        // requests until it is un-muted.
        QVERIFY(m_bench.port()->responderMuted(0));
    }

    // Ids 1 and 2 differ only in their lowest two bits, so the range must be halved nearly to the
    // end before they part. Ids 1 and 0x40000001 already part at bit 30. The hundred reach 1 + 99
    // * 65777 = 6511924, well inside 32 bits.
    void discoverCollidingAndMany_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<quint32>("step");
        QTest::newRow("two colliding neighbours") << 2 << quint32(1);
        QTest::newRow("two far apart") << 2 << quint32(0x40000000);
        QTest::newRow("hundred") << 100 << quint32(0x0100F1);
    }
    void discoverCollidingAndMany()
    {
        QFETCH(int, count);
        QFETCH(quint32, step);
        std::vector<SimRdmResponderConfig> responders;
        std::set<uint64_t> expected;
        for (int i = 0; i < count; ++i) {
            responders.push_back(rdmResponder(1 + uint32_t(i) * step));
            expected.insert(uidOf(1 + uint32_t(i) * step));
        }
        QVERIFY(m_bench.plug({responders}));
        Frlk_Rdm *rdm = m_bench.rdm();
        QVERIFY(rdm->rdmDiscovery(true));
        QCOMPARE(rdm->getFixtureCount(), count);
        std::set<uint64_t> found;
        for (int i = 0; i < count; ++i)
            found.insert(rdm->getFixture(i)->getFixtureUid());
        // The set drops duplicates, so together with the count above this shows that each
        // responder is listed exactly once.
        QVERIFY(found == expected);
        // Both answered the first branch request at once.
        const std::vector<SimRdmPacket> packets = m_bench.port()->packets();
        QCOMPARE(packets[1].reply, Frlk_RdmReply::Collision);
        QVERIFY(rdm->getCollisionCount() > 0);
        // Collisions are a normal part of the search and have their own counter; they must not
        // count as failed replies.
        QCOMPARE(rdm->getFailedReplyCount(), uint64_t(0));
        // A second full pass finds the same set again.
        QVERIFY(rdm->rdmDiscovery(true));
        // The responders were still muted from the first pass. The new pass un-mutes them first,
        // and the list is not doubled.
        QCOMPARE(rdm->getFixtureCount(), count);
    }

    // A real line passes what several responders send at once on as bytes,
    // the bits of all of them; some of those read as a whole answer with a
    // valid checksum. Discovery finds the same responders as when the line
    // flags the collision, mutes a UID read out of the laid-over bytes only
    // when it answers, and splits the range when nobody does.
    void collisionsPassedOnAsBytes_data()
    {
        QTest::addColumn<bool>("asBytes");
        QTest::addColumn<quint32>("first");
        QTest::addColumn<quint32>("second");
        QTest::addColumn<quint32>("phantom"); // device id the overlay reads as, 0: none
        // Whether the library can tell that two answered: not when the
        // overlay is one of the two answers, whole.
        QTest::addColumn<bool>("noticed");
        // The last UID byte decides the checksum: ids 1, 2, 3, 4 and 5 give 076B, 076C, 076D, 076E
        // and 076F. For 1 and 2 the overlay carries 076F but id 3 needs 076D, so it is damaged.
        // For 1 and 4 it is 076F, which is what id 5 needs. For 2 and 3 it is 076D, which is what
        // id 3 needs.
        for (bool asBytes : {false, true}) {
            const char *mode = asBytes ? "bytes" : "flagged";
            // 1 | 2 gives 3, whose checksum is not the overlay's.
            QTest::addRow("%s, damaged overlay", mode) << asBytes << quint32(1) << quint32(2) << quint32(0) << true;
            // 1 | 4 gives 5, and the overlay's checksum is 5's: nobody has it.
            QTest::addRow("%s, overlay names nobody", mode)
                << asBytes << quint32(1) << quint32(4) << quint32(5) << true;
            // 2 | 3 gives 3, with 3's checksum: the overlay names one of them.
            QTest::addRow("%s, overlay names one", mode)
                << asBytes << quint32(2) << quint32(3) << quint32(0) << !asBytes;
        }
    }
    void collisionsPassedOnAsBytes()
    {
        QFETCH(bool, asBytes);
        QFETCH(quint32, first);
        QFETCH(quint32, second);
        QFETCH(quint32, phantom);
        QFETCH(bool, noticed);
        QVERIFY(m_bench.plug({{rdmResponder(first), rdmResponder(second)}}));
        m_bench.port()->setCollisionsAsBytes(asBytes);
        Frlk_Rdm *rdm = m_bench.rdm();
        QVERIFY(rdm->rdmDiscovery(true));
        std::set<uint64_t> found;
        for (int i = 0; i < rdm->getFixtureCount(); ++i)
            found.insert(rdm->getFixture(i)->getFixtureUid());
        // The extra parentheses keep the comma in the braces from being taken as a second macro
        // argument.
        QVERIFY(found == (std::set<uint64_t>{uidOf(first), uidOf(second)}));
        QVERIFY(m_bench.port()->responderMuted(0));
        QVERIFY(m_bench.port()->responderMuted(1));

        const std::vector<SimRdmPacket> packets = m_bench.port()->packets();
        // The port counts two senders in both modes. What differs is whether the library is handed
        // a collision or plain bytes.
        QCOMPARE(packets[1].answers, 2);
        QCOMPARE(packets[1].reply, asBytes ? Frlk_RdmReply::Answer : Frlk_RdmReply::Collision);
        // The laid-over answer that names nobody: a mute to it, no answer,
        // and the collision is counted as one.
        int phantomMutes = 0;
        // Looks through the log for mute requests sent to the UID that exists only in the overlay.
        // Where the column is 0, uidOf(0) belongs to no responder either, and no mute to it is
        // expected.
        for (const SimRdmPacket &p : packets) {
            Frlk_RdmPacket request;
            if (Frlk_RdmPacket::parse(p.request, request) == Frlk_RdmPacket::Ok
                && request.pid == Frlk_RdmConstant::DiscMute && request.destination == uidOf(phantom)) {
                QCOMPARE(p.reply, Frlk_RdmReply::NoAnswer);
                ++phantomMutes;
            }
        }
        // Checked as some or none, not as a number, because the same two responders can produce
        // the same overlay again in smaller ranges that hold them both.
        QCOMPARE(phantomMutes > 0, asBytes && phantom != 0);
        QCOMPARE(rdm->getCollisionCount() > 0, noticed);
        // A mute that nobody answers is part of telling an overlay from a real responder, so it
        // must not raise the failure count.
        QCOMPARE(rdm->getFailedReplyCount(), uint64_t(0));
    }

    void responderCountIsBounded()
    {
        std::vector<SimRdmResponderConfig> responders;
        // Eight more than the library keeps, so the bound is what ends the pass and not a lack of
        // responders.
        for (int i = 0; i < Frlk_Rdm::MaxFixtures + 8; ++i)
            responders.push_back(rdmResponder(1 + uint32_t(i) * 7919));
        QVERIFY(m_bench.plug({responders}));
        Frlk_Rdm *rdm = m_bench.rdm();
        // The pass ends at the bound with what it found, and says so.
        QVERIFY(rdm->rdmDiscovery(true));
        QCOMPARE(rdm->getFixtureCount(), Frlk_Rdm::MaxFixtures);
        // The pass returned true, so this error is the caller's sign that the list may be
        // incomplete.
        QCOMPARE(Frlk_Object::lastError(), Frlk_Error_IndexOutOfRange);
        std::set<uint64_t> distinct;
        for (int i = 0; i < rdm->getFixtureCount(); ++i)
            distinct.insert(rdm->getFixture(i)->getFixtureUid());
        // The list must be full of different responders; repeats of one would also satisfy the
        // count.
        QCOMPARE(int(distinct.size()), Frlk_Rdm::MaxFixtures);
    }

    // With false, the pass keeps the objects of responders that still answer, drops those that are
    // gone and adds new ones, so pointers to the remaining ones stay valid.
    void incrementalDiscoveryKeepsAndAdds()
    {
        QVERIFY(m_bench.plug({{rdmResponder(1), rdmResponder(2)}}));
        Frlk_Rdm *rdm = m_bench.rdm();
        QVERIFY(rdm->rdmDiscovery(true));
        Frlk_RdmFixture *kept = rdm->getFixture(0);
        m_bench.port()->removeResponder(1);
        m_bench.port()->addResponder(rdmResponder(3));
        QVERIFY(rdm->rdmDiscovery(false));
        // The line holds two responders before and after the swap, so the count alone proves
        // little. The pointer and the UID below show which one stayed and which came.
        QCOMPARE(rdm->getFixtureCount(), 2);
        QCOMPARE(rdm->getFixture(0), kept);
        QCOMPARE(rdm->getFixture(1)->getFixtureUid(), uidOf(3));
    }

    void misbehavingResponders_data()
    {
        QTest::addColumn<SimRdmFault>("fault");
        QTest::newRow("silent") << SimRdmFault::Silent;
        QTest::newRow("nack") << SimRdmFault::Nack;
        QTest::newRow("late") << SimRdmFault::Late;
        QTest::newRow("bad checksum") << SimRdmFault::BadChecksum;
        QTest::newRow("wrong length") << SimRdmFault::WrongLength;
        QTest::newRow("wrong uid") << SimRdmFault::WrongUid;
        QTest::newRow("wrong pid") << SimRdmFault::WrongPid;
        QTest::newRow("truncated") << SimRdmFault::Truncated;
    }
    // A healthy responder shares the line with the faulty one, to show that one device's bad
    // answers do not spoil reading the other.
    void misbehavingResponders()
    {
        QFETCH(SimRdmFault, fault);
        QVERIFY(m_bench.plug({{rdmResponder(1, "Good"), rdmResponder(2, "Bad")}}));
        Frlk_Rdm *rdm = m_bench.rdm();
        // Discovery is fine; the answers to GET and SET misbehave.
        m_bench.port()->setFault(1, fault);
        QVERIFY(rdm->rdmDiscovery(true));
        QCOMPARE(rdm->getFixtureCount(), 2);
        // Picks the two by UID, so the test does not depend on the order in which discovery lists
        // them.
        Frlk_RdmFixture *bad = rdm->getFixture(0)->getFixtureUid() == uidOf(2) ? rdm->getFixture(0)
                                                                               : rdm->getFixture(1);
        Frlk_RdmFixture *good = bad == rdm->getFixture(0) ? rdm->getFixture(1) : rdm->getFixture(0);
        QVERIFY(good->updateAllFixtureInfos());
        QCOMPARE(good->getLabel(), std::string("Good"));
        const uint64_t failedBefore = rdm->getFailedReplyCount();
        QVERIFY(!bad->updateAllFixtureInfos());
        QCOMPARE(bad->getLabel(), std::string());
        // 0 lies outside the valid addresses 1 to 512, so it can stand for an address that was not
        // read.
        QCOMPARE(bad->getStartAddress(), uint16_t(0));
        QVERIFY(!bad->setStartAddress(40));
        // A failed write does not mean an unchanged device. With Nack and Silent the address stays
        // 1, but with the other faults the responder has already taken 40 and only its answer is
        // unusable.
        QCOMPARE(m_bench.port()->responder(1).startAddress, fault == SimRdmFault::Nack || fault == SimRdmFault::Silent
                                                                 ? uint16_t(1)
                                                                 : uint16_t(40));
        // A NACK is a well-formed refusal, so the calls fail without raising the counter. The
        // other faults add one for each of the two calls, so the update gives up at its first bad
        // answer instead of trying the remaining requests.
        if (fault == SimRdmFault::Nack)
            QCOMPARE(rdm->getFailedReplyCount(), failedBefore);
        else
            QCOMPARE(rdm->getFailedReplyCount(), failedBefore + 2);

        // The same fault in discovery hides the responder, not the other one.
        m_bench.port()->setFault(1, fault, true);
        QVERIFY(rdm->rdmDiscovery(true));
        // (A NACK is a sound answer: discovery takes no NACKs, so it is found.)
        QCOMPARE(rdm->getFixtureCount(), fault == SimRdmFault::Nack ? 2 : 1);
        bool goodFound = false;
        for (int i = 0; i < rdm->getFixtureCount(); ++i)
            goodFound = goodFound || rdm->getFixture(i)->getFixtureUid() == uidOf(1);
        QVERIFY(goodFound);
    }

    void writesAreReadBack()
    {
        SimRdmResponderConfig r = rdmResponder(5, "Old", 10);
        r.personalities = {{4, "A"}, {8, "B"}, {12, "C"}};
        QVERIFY(m_bench.plug({{r}}));
        Frlk_Rdm *rdm = m_bench.rdm();
        QVERIFY(rdm->rdmDiscovery(true));
        Frlk_RdmFixture *f = rdm->getFixture(0);
        QVERIFY(f->updateAllFixtureInfos());
        QVERIFY(f->setLabel("New label"));
        QVERIFY(f->setStartAddress(300));
        QVERIFY(f->setCurrentDmxPersonality(3));
        // Read again from the device.
        QVERIFY(f->updateAllFixtureInfos());
        QCOMPARE(f->getLabel(), std::string("New label"));
        QCOMPARE(f->getStartAddress(), uint16_t(300));
        QCOMPARE(f->getCurrentDmxPersonality(), 3);
        // The footprint follows the personality: number 3 is {12, "C"}, so the re-read must give
        // 12 where it was 4 at first.
        QCOMPARE(f->getFootPrint(), uint16_t(12));
        QCOMPARE(f->getCurrentDmxPersonalityDescription(), std::string("12"));
        QCOMPARE(m_bench.port()->responder(0).label, std::string("New label"));

        // Texts go out cut to 32 bytes, never through a character.
        const std::string longLabel = std::string(31, 'x') + "\xC3\xA9" + "tail";
        QVERIFY(f->setLabel(longLabel));
        QVERIFY(f->updateAllFixtureInfos());
        // 31 letters and a two-byte character make 33 bytes, and a cut at 32 would split that
        // character. It is left out whole, and 31 bytes remain.
        QCOMPARE(f->getLabel(), std::string(31, 'x'));

        // Out-of-range values are refused before anything is sent.
        const size_t sent = m_bench.port()->packetCount();
        // 0 and 513 are the nearest values outside 1 to 512, and personality 4 below is one past
        // the three this responder has. An empty label is refused as well.
        QVERIFY(!f->setStartAddress(0));
        QVERIFY(!f->setStartAddress(513));
        QVERIFY(!f->setLabel(std::string()));
        QVERIFY(!f->setCurrentDmxPersonality(0));
        QVERIFY(!f->setCurrentDmxPersonality(4));
        // The unchanged packet count shows that these refusals come from the library itself and
        // not from the device.
        QCOMPARE(m_bench.port()->packetCount(), sent);
        QCOMPARE(Frlk_Object::lastError(), Frlk_Error_InvalidParameter);

        // A refused personality is a NACK: the value stays.
        SimRdmResponderConfig state = m_bench.port()->responder(0);
        QCOMPARE(int(state.currentPersonality), 3);
        QVERIFY(f->setIdentifyState(true));
        QVERIFY(m_bench.port()->responderIdentifying(0));
        // Starts false so that the true checked below must come from the getter, whose return
        // value only says whether the state is known.
        bool identify = false;
        QVERIFY(f->updateAllFixtureInfos());
        QVERIFY(f->getIdentifyState(identify));
        QVERIFY(identify);
    }

    // The three sensors cover a plain, a scaled-down and a scaled-up prefix. The library leaves
    // the value as sent and gives the scale as text: 23950 with 10^-3 stands for 23.95 V, and -2
    // with 10^3 for -2 kW.
    void sensorsWithTheirPrefixes()
    {
        SimRdmResponderConfig r = rdmResponder(9);
        SimRdmSensorConfig temp;
        temp.type = 0x00;
        temp.unit = 0x01;
        temp.prefix = 0x00;
        temp.value = 41;
        temp.description = "Head";
        SimRdmSensorConfig volts;
        volts.type = 0x01;
        volts.unit = 0x02;
        volts.prefix = 0x03;
        volts.value = 23950;
        SimRdmSensorConfig power;
        power.type = 0x7F;
        power.unit = 0x0A;
        power.prefix = 0x13;
        // A negative reading has to keep its sign through the 16-bit field, where -2 travels as
        // FFFE.
        power.value = -2;
        r.sensors = {temp, volts, power};
        QVERIFY(m_bench.plug({{r}}));
        Frlk_Rdm *rdm = m_bench.rdm();
        QVERIFY(rdm->rdmDiscovery(true));
        Frlk_RdmFixture *f = rdm->getFixture(0);
        QVERIFY(f->updateAllFixtureInfos());
        QCOMPARE(f->getSensorCount(), 3);
        // Taken before the definitions and values are read. Both updates must fill this same
        // object, since the pointer is compared and read through below.
        Frlk_RdmFixture::Sensor_st *s0 = f->getSensor(0);
        QVERIFY(f->updateSensorsDef());
        QVERIFY(f->updateSensorsVal());
        QCOMPARE(f->getSensor(0), s0);
        QCOMPARE(s0->typeName, std::string("TEMPERATURE"));
        // The literal is split because a hex escape takes every hex digit that follows, and C is
        // one.
        QCOMPARE(s0->unitText, std::string("\xC2\xB0" "C"));
        QCOMPARE(s0->prefixText, std::string("(10 ^0)"));
        QCOMPARE(s0->description, std::string("Head"));
        QCOMPARE(int(s0->value), 41);
        QCOMPARE(f->getSensor(1)->typeName, std::string("VOLTAGE"));
        QCOMPARE(f->getSensor(1)->prefixText, std::string("(10 ^-3)"));
        QCOMPARE(int(f->getSensor(1)->value), 23950);
        QCOMPARE(f->getSensor(2)->typeName, std::string("OTHER"));
        QCOMPARE(f->getSensor(2)->unitText, std::string("W"));
        QCOMPARE(f->getSensor(2)->prefixText, std::string("(10 ^3)"));
        QCOMPARE(int(f->getSensor(2)->value), -2);
        // Valid indexes are 0 to 2; an index equal to the count gives null, so callers can test
        // for it.
        QVERIFY(f->getSensor(3) == nullptr);
        m_bench.port()->setSensorValue(0, 0, 55);
        QVERIFY(f->updateSensorsVal());
        // The new reading shows up through the old pointer, but only after updateSensorsVal() has
        // asked the device.
        QCOMPARE(int(s0->value), 55);
    }

    void discoveryNeedsRdmModeAndAnOpenDevice()
    {
        QVERIFY(m_bench.plug({{rdmResponder(1)}}));
        Frlk_DmxUniverse *u = m_bench.dmx->getUniverse(0);
        // The second universe of the device carries no RDM.
        QVERIFY(!m_bench.dmx->getUniverse(1)->isIoModeSupported(Frlk_DMXIO_Rdm));
        QVERIFY(u->isIoModeSupported(Frlk_DMXIO_Rdm));
        QVERIFY(u->setIoMode(Frlk_DMXIO_Output));
        QVERIFY(!u->getRdm()->rdmDiscovery(true));
        QCOMPARE(Frlk_Object::lastError(), Frlk_Error_WrongDmxIoMode);
        // In output mode the pass is refused before a single request reaches the line.
        QCOMPARE(m_bench.port()->packetCount(), size_t(0));
        QVERIFY(u->setIoMode(Frlk_DMXIO_Rdm));
        QVERIFY(u->getRdm()->rdmDiscovery(true));
        Frlk_RdmFixture *f = u->getRdm()->getFixture(0);
        // The device goes: the next pass ends at once with error 14, and a
        // responder object handed out before answers nothing, safely.
        QVERIFY(ferrolink::sim::unplug(m_bench.sim));
        // The unplugging is noticed by the library's own threads. Without this wait the next pass
        // could start before the device counts as disconnected.
        QVERIFY(ferrolink::sim::waitForLibraryThreads(kWaitMs));
        QVERIFY(!u->getRdm()->rdmDiscovery(true));
        QCOMPARE(Frlk_Object::lastError(), Frlk_Error_Frlk_DeviceDisconnected);
        QVERIFY(!f->updateAllFixtureInfos());
    }

    // Clearing the list does not destroy the objects handed out earlier: f is still called
    // afterwards, and its requests fail without sending anything.
    void clearedRespondersSendNothing()
    {
        QVERIFY(m_bench.plug({{rdmResponder(1)}}));
        Frlk_Rdm *rdm = m_bench.rdm();
        QVERIFY(rdm->rdmDiscovery(true));
        Frlk_RdmFixture *f = rdm->getFixture(0);
        rdm->rdmClearFixtureStack();
        QCOMPARE(rdm->getFixtureCount(), 0);
        QVERIFY(rdm->getFixture(0) == nullptr);
        const size_t sent = m_bench.port()->packetCount();
        QVERIFY(!f->updateAllFixtureInfos());
        QVERIFY(!f->setLabel("x"));
        QCOMPARE(m_bench.port()->packetCount(), sent);
    }

    void abortEndsAPassFromAnotherThread()
    {
        std::vector<SimRdmResponderConfig> responders;
        // Many responders make the pass long, as each one needs at least its own mute request,
        // which leaves time to abort it midway.
        for (int i = 0; i < 300; ++i)
            responders.push_back(rdmResponder(1 + uint32_t(i) * 7919));
        QVERIFY(m_bench.plug({responders}));
        Frlk_Rdm *rdm = m_bench.rdm();
        // Starts as true, so the false expected below must have been written by the pass. Both
        // flags are atomic because two threads use them.
        std::atomic<bool> result{true};
        std::atomic<bool> ended{false};
        std::thread pass([&] {
            result = rdm->rdmDiscovery(true);
            ended = true;
        });
        // Ten packets show that the search is under way, so the abort hits a running pass. The
        // check of ended keeps the loop from spinning forever if the pass stops before that.
        while (m_bench.port()->packetCount() < 10 && !ended)
            std::this_thread::yield();
        // Read before the abort; afterwards, a pass ended by the abort could not be told from one
        // that had finished by itself.
        const bool endedEarly = ended;
        rdm->abortDiscovery();
        // The join comes before any QVERIFY, because a failing check returns at once and
        // destroying a thread that is still joinable ends the whole program.
        pass.join();
        QVERIFY(!endedEarly);
        QVERIFY(!result);
        QVERIFY(rdm->getFixtureCount() < 300);
        QVERIFY(!rdm->isDiscoveryRunning());
    }
};

// Supplies main() with an application object that needs no display. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFrlkRdm)
#include "tst_frlk_rdm.moc"
