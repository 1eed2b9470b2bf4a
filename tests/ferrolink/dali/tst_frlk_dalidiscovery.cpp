// DALI discovery of the hardware-access layer on simulated buses: full,
// partial and passive discovery with exact frames, gear with equal random
// addresses, 64 gear, an unpowered bus, listeners and the threads of a
// universe.

#include "FrlkDaliTestSupport.h"

#include <QSet>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using frlkdalitest::DaliRig;
using DaliTcD = Frlk_DaliTypeAndConstant;

namespace {

// Seeds lie 7919 apart, so no two gear in a list share one, and the same arguments give the same
// list again. The gear at i = 2, 5, 8 and so on also carry device type 8. The -1 leaves all of
// them without a short address, so a discovery has to assign each one. A count of 0 gives an empty
// list.
std::vector<ferrolink::sim::SimDaliGearConfig> daliDiscoveryGear(int count, uint32_t firstSeed = 1)
{
    std::vector<ferrolink::sim::SimDaliGearConfig> list;
    for (int i = 0; i < count; ++i)
        list.push_back(frlkdalitest::gear(firstSeed + uint32_t(i) * 7919u, i % 3 == 2 ? std::vector<uint8_t>{6, 8}
                                                                                       : std::vector<uint8_t>{6},
                                          -1, 0x02));
    return list;
}

// Writes a byte the way it appears in the frame texts: 11 becomes "0B". The width of 2 is a
// minimum and cuts nothing off, so callers pass values that fit in one byte.
QString daliDiscoveryHex(unsigned v)
{
    return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// Each test opens its own bus on the shared rig, runs a discovery and compares up to three views
// of the result: the gear the library hands out, the state inside the simulated gear, and the
// frames that went over the bus. In a frame text the sent bytes come first, then ">" and the
// answer if there was one; ">##" stands for several gear answering at once. Listeners are
// registered by address and live on the stack of the test, so a test removes them before it
// returns.
class TestFrlkDaliDiscovery : public QObject
{
    Q_OBJECT

    DaliRig rig;

    // Every gear has its own short address below `limit` (`count` when
    // not given), and the library knows it with the gear's random address.
    void verifyAddressed(int count, int limit = -1)
    {
        // Without a limit the addresses must be packed from 0 to count - 1. A partial discovery
        // leaves gaps: gear on 0, 1, 2 and 5 needs the limit 6 for a count of 4.
        if (limit < 0)
            limit = count;
        QCOMPARE(rig.universe->getFixtureCount(), count);
        QSet<int> addresses;
        for (size_t i = 0; i < rig.simBus->gearCount(); ++i) {
            const ferrolink::sim::SimDaliGear::State g = rig.simBus->gear(i);
            // Gear without a short address reports 255, so this check also catches gear that the
            // discovery missed.
            QVERIFY(g.shortAddress < limit);
            QVERIFY(!addresses.contains(g.shortAddress));
            addresses.insert(g.shortAddress);
            std::shared_ptr<Frlk_DaliFixture> f = rig.universe->getFixture(g.shortAddress);
            QVERIFY(f);
            QCOMPARE(f->getRandomAddress(), g.randomAddress);
            QCOMPARE(f->getFixtureType().deviceTypes, g.deviceTypes);
        }
    }

private slots:
    void cleanupTestCase()
    {
        // Assigning an empty rig lets go of its universe and bus first; only then are the
        // simulated buses unplugged and the library instance destroyed.
        rig = DaliRig();
        ferrolink::sim::unplugAll();
        Frlk_Ferrolink::destroyInstance();
    }

    void fullDiscovery_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("no gear") << 0;
        QTest::newRow("one gear") << 1;
        QTest::newRow("a few gear") << 5;
        // 64 gear use up all short addresses, 0 to 63, so the last one found gets the only address
        // left.
        QTest::newRow("64 gear") << 64;
    }
    void fullDiscovery()
    {
        QFETCH(int, count);
        QVERIFY(rig.open({frlkdalitest::bus(daliDiscoveryGear(count))}));
        frlkdalitest::DaliDiscoveryRecorder recorder;
        QVERIFY(rig.universe->addDiscoveryProgressListener(&recorder));
        QVERIFY(rig.universe->daliDiscovery(DaliTcD::DDM_FULL));
        // The call blocks until the discovery has ended, so the running flag must already be down
        // here.
        QVERIFY(!rig.universe->isDaliDiscoveryRunning());
        verifyAddressed(count);
        // Exactly one result may be told; a second "success" or an added failure would make the
        // lists differ.
        QCOMPARE(recorder.withoutProgress(), QStringList{"success"});
        // The total is 64 in every row, even with no gear on the bus: progress does not count the
        // gear present.
        QCOMPARE(recorder.log.events().first(), QStringLiteral("progress:0/64"));
        QVERIFY(rig.universe->removeDiscoveryProgressListener(&recorder));
        // The frames are time-stamped in the order they went out.
        const std::vector<ferrolink::sim::SimDaliFrame> stamped = rig.simBus->frames();
        // Starts at 1 because each frame is compared with the one before it. Equal times pass.
        for (size_t i = 1; i < stamped.size(); ++i)
            QVERIFY(stamped[i - 1].time <= stamped[i].time);
        // Every frame got at most one answer, except the searches.
        for (const QString &f : rig.frames())
            QVERIFY2(!f.endsWith(QLatin1String(">##")) || f.startsWith(QLatin1String("A9")), qPrintable(f));
    }

    void fullDiscoveryFramesWithoutGear()
    {
        QVERIFY(rig.open({frlkdalitest::bus({})}));
        // B1FF, B3FF and B5FF set the search address to FFFFFF, which takes in any random address.
        // The compare A900 stays unanswered, so the search is over after one step and A100 closes
        // it.
        QVERIFY(rig.universe->daliDiscovery(DaliTcD::DDM_FULL));
        // RESET and the short addresses dropped, each sent twice, then the
        // search.
        QCOMPARE(rig.frames(), QStringList({"FF20", "FF20", "A3FF", "FF80", "FF80", "A100", "A500", "A500", "A700",
                                            "A700", "B1FF", "B3FF", "B5FF", "A900", "A100"}));
    }

    void fullDiscoveryFramesOfOneGear()
    {
        QVERIFY(rig.open({frlkdalitest::bus({frlkdalitest::gear(42)})}));
        QVERIFY(rig.universe->daliDiscovery(DaliTcD::DDM_FULL));
        const QStringList frames = rig.frames();
        // Has to be read after the discovery: A700 makes the gear draw a new random address, so a
        // value taken earlier would be out of date.
        const uint32_t r = rig.simBus->gear(0).randomAddress;
        // The search ends on the gear's random address, which gets short
        // address 0, is checked and withdrawn; the next search finds none.
        const int programmed = frames.indexOf(QStringLiteral("B701"));
        // B701 programs short address 0, sent as 0 << 1 | 1. indexOf gives -1 when the frame is
        // absent, and the slices below need a real position.
        QVERIFY(programmed > 0);
        QStringList search;
        for (const QString &f : frames.mid(0, programmed)) {
            if (f.startsWith(QLatin1String("B1")) || f.startsWith(QLatin1String("B3")) || f.startsWith(QLatin1String("B5")))
                search << f;
        }
        QCOMPARE(search.mid(search.size() - 3).join(QLatin1Char(',')).size() > 0, true);
        // Replays the search address as the gear saw it. Each frame replaces one byte and leaves
        // the other two alone: with FFFFFF held, "B37F" has shift 16 - 8 = 8, clears the middle
        // byte and gives FF7FFF.
        uint32_t last = 0;
        for (const QString &f : search) {
            const unsigned b = f.mid(2, 2).toUInt(nullptr, 16);
            const int shift = f.startsWith(QLatin1String("B1")) ? 16 : f.startsWith(QLatin1String("B3")) ? 8 : 0;
            last = (last & ~(0xFFu << shift)) | (b << shift);
        }
        // Programming reaches the gear whose random address equals the search address, so the last
        // value before B701 must be exactly that.
        QCOMPARE(last, r);
        // The address is split into high, middle and low byte, as the gear returns it: 0A1B2C is
        // expected as the answers 0A, 1B and 2C.
        const QString hh = daliDiscoveryHex(r >> 16);
        const QString mm = daliDiscoveryHex((r >> 8) & 0xFF);
        const QString ll = daliDiscoveryHex(r & 0xFF);
        // AB00 withdraws the gear from the search. Without it the following A900, sent with the
        // search address back at FFFFFF, would be answered by the same gear again.
        QStringList tail{"B701", "B901>FF", "AB00", "B1FF", "B3FF", "B5FF", "A900", "A100"};
        // Then the gear is read: device type, version, levels, fades, mode,
        // groups, random address, the device-type 6 settings, the power-on,
        // system-failure and actual levels, and the 16 scenes.
        tail << "0199>06" << "0197>08" << "019A>01" << "01A2>01" << "01A1>FE" << "01A5>07" << "01A8>00" << "019E>00"
             << "01C0>00" << "01C1>00" << "01C2>" + hh << "01C3>" + mm << "01C4>" + ll << "C106" << "01EE>00"
             << "C106" << "01FD>00" << "C106" << "01FE>04" << "01A3>FE" << "01A4>FE" << "01A0>FE";
        // The scene number is the last hex digit, so scene 10 is "01BA"; arg() writes it in lower
        // case, hence toUpper(). FF means that the scene holds no level.
        for (int n = 0; n < 16; ++n)
            tail << QStringLiteral("01B%1>FF").arg(n, 1, 16).toUpper();
        // The slice runs to the end of the log, so one more frame after the last scene also fails.
        // The search frames before it depend on the random address, which is why only the first
        // ten are compared literally below.
        QCOMPARE(frames.mid(programmed), tail);
        QCOMPARE(frames.mid(0, 10),
                 QStringList({"FF20", "FF20", "A3FF", "FF80", "FF80", "A100", "A500", "A500", "A700", "A700"}));
        QCOMPARE(rig.universe->getFixture(0)->getRandomAddress(), r);
    }

    // A full discovery resets the gear first (RESET, sent twice): groups,
    // scenes, levels and fades of the gear set up before are the reset
    // values of IEC 62386-102, 207 and 209 afterwards, as the library reads
    // them and as a passive discovery reads them again.
    void fullDiscoveryResetsTheGear()
    {
        ferrolink::sim::SimDaliGearConfig led = frlkdalitest::gear(3, {6}, 5);
        // One bit per group: 0x0104 puts the gear in groups 2 and 8, and 0x8000 below puts the
        // other one in group 15.
        led.groups = 0x0104;
        led.physicalMinLevel = 20;
        led.scenes[3] = 120;
        ferrolink::sim::SimDaliGearConfig colour = frlkdalitest::gear(8, {6, 8}, 9, 0x02);
        colour.groups = 0x8000;
        QVERIFY(rig.open({frlkdalitest::bus({led, colour})}));
        // A passive discovery makes the gear known on addresses 5 and 9 without changing it, so
        // that it can be set up through the library.
        QVERIFY(rig.universe->daliDiscovery(DaliTcD::DDM_PASSIVE));
        const std::shared_ptr<Frlk_DaliFixture> f = rig.universe->getFixture(5);
        QVERIFY(f);
        // Every value set from here on differs from the reset value expected later, for example a
        // maximum of 200 against 254 and a fade rate of 2 against 7. An equal value would pass
        // without any reset.
        QVERIFY(f->setMaxLevel(200));
        QVERIFY(f->setMinLevel(50));
        QVERIFY(f->setPowerOnLevel(100));
        QVERIFY(f->setSystemFailureLevel(0));
        QVERIFY(f->setFadeTime(4));
        QVERIFY(f->setFadeRate(2));
        QVERIFY(f->setExtendedFadeTime(3, 2));
        QVERIFY(f->changeDimmingCurve(1));
        QVERIFY(f->setFastFadeTime(10));
        Frlk_DaliLevelPreset warm;
        warm.setLevel(90);
        warm.setColourType(Frlk_DaliLevelPreset::CT_TC);
        warm.setMirek(300);
        QVERIFY(rig.universe->getFixture(9)->setScenePreset(7, warm));
        // Proves that the colour reached the gear; otherwise the 0xFF expected after the reset
        // could just mean that it was never stored.
        QCOMPARE(int(rig.simBus->gear(1).sceneColours[7].type), 0x20);
        // Empties the log so that the first two frames read below belong to the full discovery and
        // not to the set-up.
        rig.simBus->clearFrames();

        QVERIFY(rig.universe->daliDiscovery(DaliTcD::DDM_FULL));
        QCOMPARE(rig.frames().mid(0, 2), QStringList({"FF20", "FF20"}));
        // The old addresses 5 and 9 are gone as well: both gear must now sit on 0 and 1, in either
        // order.
        verifyAddressed(2);
        for (size_t i = 0; i < 2; ++i) {
            const ferrolink::sim::SimDaliGear::State g = rig.simBus->gear(i);
            // Curve, fast fade time and colours are checked in the simulated gear itself, not
            // through the library's gear object.
            QCOMPARE(int(g.dimmingCurve), 0);
            QCOMPARE(int(g.fastFadeTime), 0);
            QCOMPARE(int(g.powerOnColour.type), 0xFF);
            for (const ferrolink::sim::SimDaliGear::Colour &c : g.sceneColours)
                QCOMPARE(int(c.type), 0xFF);
        }
        // The first pass starts no discovery: it checks what the library holds after the full one
        // above. The second pass reads the gear again and must find the same values.
        for (const DaliTcD::Frlk_DaliDiscoveryMode mode : {DaliTcD::DDM_FULL, DaliTcD::DDM_PASSIVE}) {
            if (mode == DaliTcD::DDM_PASSIVE)
                QVERIFY(rig.universe->daliDiscovery(mode));
            QCOMPARE(rig.universe->getGroupCount(), 0);
            for (size_t i = 0; i < 2; ++i) {
                // Looked up by the gear's present address, since the search order decides which of
                // the two got 0.
                const std::shared_ptr<Frlk_DaliFixture> gear =
                    rig.universe->getFixture(rig.simBus->gear(i).shortAddress);
                QVERIFY(gear);
                // The physical minimum belongs to the gear and survives the reset, and the minimum
                // level falls back to it: the first gear goes from 50 to 20, not to 1.
                const int physicalMin = i == 0 ? 20 : 1;
                QCOMPARE(int(gear->getPhysicalMinLevel()), physicalMin);
                QCOMPARE(int(gear->getMinLevel()), physicalMin);
                QCOMPARE(int(gear->getMaxLevel()), 254);
                QCOMPARE(int(gear->getPowerOnLevel().getLevel()), 254);
                QCOMPARE(int(gear->getSystemFailureLevel().getLevel()), 254);
                QCOMPARE(int(gear->getFadeTime()), 0);
                QCOMPARE(int(gear->getFadeRate()), 7);
                QCOMPARE(int(gear->getExtendedFadeTimeValue()), 0);
                for (int group = 0; group < 16; ++group)
                    QVERIFY(!gear->isFixtureInGroup(group));
                // A level of 255 marks a scene without a stored level, so the 120 in scene 3 and
                // the 90 in scene 7 must be gone.
                for (int scene = 0; scene < 16; ++scene)
                    QCOMPARE(int(gear->getScenePreset(scene).getLevel()), 255);
            }
        }
    }

    void equalRandomAddresses()
    {
        // Three gear share seed 5 and so answer the search as one; the gear with seed 9 shows that
        // others are addressed normally beside them.
        QVERIFY(rig.open({frlkdalitest::bus({frlkdalitest::gear(5), frlkdalitest::gear(9), frlkdalitest::gear(5),
                                             frlkdalitest::gear(5)})}));
        QVERIFY(rig.universe->daliDiscovery(DaliTcD::DDM_FULL));
        verifyAddressed(4);
        const QStringList frames = rig.frames();
        // The gear sharing an address answered the check together; they were
        // unaddressed and drew new random addresses.
        const int collision = frames.indexOf(QRegularExpression(QStringLiteral("^B9..>##$")));
        // A B9 frame answered by several gear at once is the only sign that more than one took the
        // same short address.
        QVERIFY(collision > 0);
        // B7FF takes the address back from all of them, and A700, sent twice, has new random
        // addresses drawn before the search goes on.
        QCOMPARE(frames.mid(collision + 1, 3), QStringList({"B7FF", "A700", "A700"}));
    }

    void partialDiscovery()
    {
        QVERIFY(rig.open({frlkdalitest::bus({frlkdalitest::gear(1, {6}, 0), frlkdalitest::gear(2),
                                             frlkdalitest::gear(3, {6}, 5), frlkdalitest::gear(4)})}));
        QVERIFY(rig.universe->daliDiscovery(DaliTcD::DDM_PARTIAL));
        QCOMPARE(int(rig.simBus->gear(0).shortAddress), 0);
        QCOMPARE(int(rig.simBus->gear(2).shortAddress), 5);
        // Compared as a set, because the random addresses decide which gear is found first. The
        // new addresses must be the lowest free ones, 1 and 2, since 0 is taken.
        QSet<int> added{int(rig.simBus->gear(1).shortAddress), int(rig.simBus->gear(3).shortAddress)};
        QCOMPARE(added, QSet<int>({1, 2}));
        verifyAddressed(4, 6);
        const QStringList frames = rig.frames();
        // First the 64 short addresses are asked whether gear is there.
        for (int a = 0; a < 64; ++a) {
            // The address byte is a << 1 | 1: address 5 is asked with "0B91" and answers FF, while
            // address 1 is asked with "0391" and stays silent.
            const QString expected = QStringLiteral("%1").arg(a << 1 | 1, 2, 16, QLatin1Char('0')).toUpper() + "91"
                                     + (a == 0 || a == 5 ? ">FF" : "");
            QCOMPARE(frames.at(a), expected);
        }
        // Then only gear without short address is initialised.
        QCOMPARE(frames.mid(64, 5), QStringList({"A100", "A5FF", "A5FF", "A700", "A700"}));
        // FF80 drops the short addresses of all gear in a full discovery; here it would cost the
        // first and third gear their 0 and 5.
        QVERIFY(!frames.contains(QStringLiteral("FF80")));
    }

    // Gear sharing a short address (set up elsewhere, or two buses joined)
    // answer every query together; a partial discovery finds them with a
    // search among the gear of each address, whatever their answers look
    // like together, and says so.
    void partialDiscoveryFindsSharedShortAddresses_data()
    {
        QTest::addColumn<std::vector<int>>("addresses"); // -1: none
        // The expected list is ascending and names an address once, whatever the order of the
        // gear: 63, 4, 4, 63, 7 gives 4, 63.
        QTest::addColumn<std::vector<int>>("shared");
        QTest::newRow("two on 0, two new") << std::vector<int>{0, 0, -1, -1} << std::vector<int>{0};
        QTest::newRow("three on 9") << std::vector<int>{9, 9, 9} << std::vector<int>{9};
        QTest::newRow("pairs on 4 and 63") << std::vector<int>{63, 4, 4, 63, 7} << std::vector<int>{4, 63};
        QTest::newRow("all apart") << std::vector<int>{0, 5, -1} << std::vector<int>{};
    }
    void partialDiscoveryFindsSharedShortAddresses()
    {
        QFETCH(std::vector<int>, addresses);
        QFETCH(std::vector<int>, shared);
        std::vector<ferrolink::sim::SimDaliGearConfig> gear;
        // The seeds 11, 24, 37 and so on differ, so gear sharing a short address can still be told
        // apart by random address.
        for (size_t i = 0; i < addresses.size(); ++i)
            gear.push_back(frlkdalitest::gear(uint32_t(11 + i * 13), {6}, addresses[i]));
        QVERIFY(rig.open({frlkdalitest::bus(gear)}));
        frlkdalitest::DaliDiscoveryRecorder recorder;
        QVERIFY(rig.universe->addDiscoveryProgressListener(&recorder));
        QVERIFY(rig.universe->daliDiscovery(DaliTcD::DDM_PARTIAL));
        QVERIFY(rig.universe->removeDiscoveryProgressListener(&recorder));
        // With "all apart" the list must be empty, so gear that is alone on its address is not
        // reported.
        QCOMPARE(rig.universe->getSharedShortAddresses(), shared);
        QStringList told;
        for (const QString &m : recorder.messages) {
            if (m.contains(QLatin1String("shared")))
                told << m;
        }
        QCOMPARE(told.size(), int(shared.size()));
        // Messages come in the order of the list: the first one for "pairs on 4 and 63" starts
        // with "Short address 4 is shared".
        for (size_t i = 0; i < shared.size(); ++i)
            QVERIFY2(told.at(int(i)).startsWith(QStringLiteral("Short address %1 is shared").arg(shared[i])),
                     qPrintable(told.at(int(i))));
        // The gear without address got one of their own.
        for (size_t i = 0; i < addresses.size(); ++i) {
            // Only gear that began without an address is checked; the test expects nothing about
            // new addresses for the sharing gear.
            if (addresses[i] < 0)
                QVERIFY(rig.simBus->gear(i).shortAddress < 64);
        }
    }

    void passiveDiscoveryOnlyReads()
    {
        QVERIFY(rig.open({frlkdalitest::bus({frlkdalitest::gear(1, {6}, 3), frlkdalitest::gear(2),
                                             frlkdalitest::gear(3, {6, 8}, 7, 0x01)})}));
        QVERIFY(rig.universe->daliDiscovery(DaliTcD::DDM_PASSIVE));
        // The second gear has no short address, so a discovery that only reads does not list it,
        // and it still reports 255 afterwards.
        QCOMPARE(rig.universe->getFixtureCount(), 2);
        QVERIFY(rig.universe->getFixture(3));
        QVERIFY(rig.universe->getFixture(7));
        QCOMPARE(int(rig.universe->getFixture(7)->getFixtureType().colourTypeFeatures), 1);
        QCOMPARE(int(rig.simBus->gear(1).shortAddress), 255);
        // None of the frames that start addressing, draw random addresses, program a short address
        // or drop the addresses may appear.
        for (const QString &f : rig.frames()) {
            QVERIFY2(!f.startsWith(QLatin1String("A5")) && !f.startsWith(QLatin1String("A7"))
                         && !f.startsWith(QLatin1String("B7")) && f != QLatin1String("FF80"),
                     qPrintable(f));
        }
        // A second passive discovery keeps the objects of the same gear.
        std::shared_ptr<Frlk_DaliFixture> before = rig.universe->getFixture(3);
        QVERIFY(rig.universe->daliDiscovery(DaliTcD::DDM_PASSIVE));
        // This compares object identity. Holding the old pointer keeps that object alive, so a new
        // one could not turn up at the same place in memory.
        QCOMPARE(rig.universe->getFixture(3), before);
    }

    void unpoweredBus()
    {
        QVERIFY(rig.open({frlkdalitest::bus(daliDiscoveryGear(2), false)}));
        frlkdalitest::DaliDiscoveryRecorder recorder;
        // A second recorder, registered only for the bus status, keeps status events apart from
        // discovery events, so both logs can be compared exactly.
        frlkdalitest::DaliDiscoveryRecorder status;
        QVERIFY(rig.universe->addDiscoveryProgressListener(&recorder));
        QVERIFY(rig.universe->addBusStatusListener(&status));
        QCOMPARE(rig.universe->getBusStatus(), DaliTcD::BS_POWER_DOWN);
        QVERIFY(!rig.universe->daliDiscovery(DaliTcD::DDM_FULL));
        QCOMPARE(libFrw().getLastError(), Frlk_Error_Dali_BusNotPowered);
        // The failure is the only event: not even the first progress call is made, and no frame
        // goes out.
        QCOMPARE(recorder.log.events(), QStringList{"failure:219"});
        QVERIFY(rig.frames().isEmpty());
        QVERIFY(!rig.universe->getBroadcast()->sendOff());
        QCOMPARE(libFrw().getLastError(), Frlk_Error_Dali_BusNotPowered);
        // Power comes: the library tells on its own thread.
        rig.simBus->setPowered(true);
        // The report comes from another thread, so the test waits for it before it reads the
        // status and starts the next discovery.
        QVERIFY(status.log.waitFor(QStringLiteral("status:1")));
        QVERIFY(status.log.noneOnThread(std::this_thread::get_id()));
        QCOMPARE(rig.universe->getBusStatus(), DaliTcD::BS_IDLE);
        QVERIFY(rig.universe->daliDiscovery(DaliTcD::DDM_FULL));
        QCOMPARE(rig.universe->getFixtureCount(), 2);
        // Power goes: the status follows.
        rig.simBus->setPowered(false);
        QVERIFY(status.log.waitFor(QStringLiteral("status:4")));
        // Exactly two events: neither registering the listener on the unpowered bus nor the
        // discovery in between caused one.
        QCOMPARE(status.log.events(), QStringList({"status:1", "status:4"}));
        QVERIFY(rig.universe->removeBusStatusListener(&status));
        QVERIFY(rig.universe->removeDiscoveryProgressListener(&recorder));
    }

    void noListenerCallAfterRemoval()
    {
        QVERIFY(rig.open({frlkdalitest::bus(daliDiscoveryGear(3))}));
        frlkdalitest::DaliDiscoveryRecorder kept;
        frlkdalitest::DaliDiscoveryRecorder removed;
        QVERIFY(rig.universe->addDiscoveryProgressListener(&kept));
        QVERIFY(rig.universe->addDiscoveryProgressListener(&removed));
        // The second one is removed from inside the first progress call.
        kept.onProgress = [&] { rig.universe->removeDiscoveryProgressListener(&removed); };
        QVERIFY(rig.universe->daliDiscovery(DaliTcD::DDM_FULL));
        // Not even the first progress value may reach it, as it was removed while that value was
        // being handed out.
        QVERIFY(removed.log.events().isEmpty());
        QCOMPARE(kept.withoutProgress(), QStringList{"success"});
        QVERIFY(rig.universe->removeDiscoveryProgressListener(&kept));
        QVERIFY(rig.universe->daliDiscovery(DaliTcD::DDM_PASSIVE));
        // The log still holds the single "success" of the first run; the second discovery added
        // nothing after the removal.
        QCOMPARE(kept.withoutProgress(), QStringList{"success"});
    }

    // A reader on another thread is answered while the discovery holds the
    // bus: the discovery's progress call waits for the reader.
    void cachedReadsDoNotWaitForTheBus()
    {
        QVERIFY(rig.open({frlkdalitest::bus(daliDiscoveryGear(4))}));
        // Fills the library's stored values, which the reads below must get while the bus is busy.
        QVERIFY(rig.universe->daliDiscovery(DaliTcD::DDM_FULL));
        std::shared_ptr<Frlk_DaliFixture> f = rig.universe->getFixture(0);
        QVERIFY(f);
        std::mutex m;
        std::condition_variable cv;
        bool inside = false;
        bool readDone = false;
        std::atomic<bool> readerSeen{false};
        frlkdalitest::DaliDiscoveryRecorder recorder;
        // Only the first progress call blocks; later ones see the flag and return. The wait
        // releases the mutex, so the test can set readDone meanwhile. It ends with false on
        // timeout, so a reader stuck behind the discovery shows up as a failed check and not as a
        // hang.
        recorder.onProgress = [&] {
            std::unique_lock<std::mutex> lock(m);
            if (inside)
                return;
            inside = true;
            cv.notify_all();
            readerSeen = cv.wait_for(lock, std::chrono::milliseconds(frlktest::kWaitMs), [&] { return readDone; });
        };
        QVERIFY(rig.universe->addDiscoveryProgressListener(&recorder));
        std::thread discovery([&] { rig.universe->daliDiscovery(DaliTcD::DDM_PASSIVE); });
        {
            std::unique_lock<std::mutex> lock(m);
            // The condition is checked before sleeping, so a progress call that came earlier is
            // not missed.
            QVERIFY(cv.wait_for(lock, std::chrono::milliseconds(frlktest::kWaitMs), [&] { return inside; }));
        }
        QVERIFY(rig.universe->isDaliDiscoveryRunning());
        // The discovery is held inside its callback here. A read that needed the bus would return
        // only after the callback's time ran out, and readerSeen would stay false.
        QCOMPARE(rig.universe->getFixtureCount(), 4);
        QCOMPARE(int(f->getMaxLevel()), 254);
        QCOMPARE(rig.universe->getBusStatus(), DaliTcD::BS_IDLE);
        {
            std::lock_guard<std::mutex> lock(m);
            readDone = true;
        }
        cv.notify_all();
        // The other thread uses the recorder, the mutex and the flags of this function, so it must
        // have ended before they are checked or removed.
        discovery.join();
        QVERIFY(readerSeen);
        QVERIFY(rig.universe->removeDiscoveryProgressListener(&recorder));
    }

    // Sends from another thread while a discovery runs never come between
    // the frames of one operation.
    void callsOnOneUniverseAreSerialised()
    {
        QVERIFY(rig.open({frlkdalitest::bus(daliDiscoveryGear(12))}));
        std::atomic<bool> done{false};
        std::thread discovery([&] {
            rig.universe->daliDiscovery(DaliTcD::DDM_FULL);
            done = true;
        });
        int sends = 0;
        // Sends go on until the discovery has ended and there were at least 20: if it ends after 5
        // sends, 15 more follow.
        while (!done || sends < 20) {
            QVERIFY(rig.universe->getBroadcast()->sendSetTemporaryRgbDimLevel(11, 22, 33));
            ++sends;
        }
        discovery.join();
        verifyAddressed(12);
        const QStringList frames = rig.frames();
        int seen = 0;
        for (int i = 0; i < frames.size(); ++i) {
            if (frames.at(i) != QLatin1String("FFEB"))
                continue;
            ++seen;
            // One send is five frames ending in FFEB. The values 11, 22 and 33 are 0B, 16 and 21
            // in hex, seen in the first three. A discovery frame in between would shift this slice
            // and fail the comparison.
            QCOMPARE(frames.mid(i - 4, 4), QStringList({"A30B", "C316", "C521", "C108"}));
        }
        // Every successful send must show up once, so none is lost and the discovery adds no FFEB
        // of its own.
        QCOMPARE(seen, sends);
    }

    // A bus carries 64 gear at most; the one more is left off.
    void sixtyFiveGearConfigured()
    {
        QVERIFY(rig.open({frlkdalitest::bus(daliDiscoveryGear(65))}));
        // Opening the bus still succeeds with 65 configurations; the simulated bus then holds 64.
        QCOMPARE(rig.simBus->gearCount(), size_t(64));
        QVERIFY(rig.universe->daliDiscovery(DaliTcD::DDM_FULL));
        verifyAddressed(64);
    }

    // After a full discovery every gear has a new random address: the
    // library hands out new gear objects; the old ones keep no address.
    void fullDiscoveryRenewsGearObjects()
    {
        QVERIFY(rig.open({frlkdalitest::bus(daliDiscoveryGear(2))}));
        QVERIFY(rig.universe->daliDiscovery(DaliTcD::DDM_FULL));
        // Held across the second discovery, so the old object stays alive to be compared and
        // called.
        std::shared_ptr<Frlk_DaliFixture> before = rig.universe->getFixture(0);
        QVERIFY(before);
        QVERIFY(rig.universe->daliDiscovery(DaliTcD::DDM_FULL));
        std::shared_ptr<Frlk_DaliFixture> after = rig.universe->getFixture(0);
        QVERIFY(after);
        QVERIFY2(after != before, qPrintable(QStringLiteral("random %1 then %2").arg(before->getRandomAddress()).arg(after->getRandomAddress())));
        QCOMPARE(int(before->getShortAddress()), 255);
        // An object without an address has no gear to send to, so the call fails, while the new
        // object on the same address 0 works.
        QVERIFY(!before->sendOff());
        QVERIFY(after->sendOff());
    }

    void badModeEndsInFailure()
    {
        QVERIFY(rig.open({frlkdalitest::bus({})}));
        frlkdalitest::DaliDiscoveryRecorder recorder;
        QVERIFY(rig.universe->addDiscoveryProgressListener(&recorder));
        // The cast passes a value that none of the other tests uses as a mode; it must be refused
        // before any frame is sent, and the listener must still be told.
        QVERIFY(!rig.universe->daliDiscovery(Frlk_DaliUniverse::Frlk_DaliDiscoveryMode(3)));
        QCOMPARE(recorder.log.events(), QStringList{"failure:3"});
        QVERIFY(rig.universe->removeDiscoveryProgressListener(&recorder));
        QVERIFY(rig.frames().isEmpty());
    }
};

// Runs the test slots in the order of their declaration, with a core application and no GUI.
QTEST_GUILESS_MAIN(TestFrlkDaliDiscovery)
#include "tst_frlk_dalidiscovery.moc"
