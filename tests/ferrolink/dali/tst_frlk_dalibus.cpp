// DALI sends of the hardware-access layer on a simulated bus: the exact
// frames of each target send, of raw commands and of the gear operations,
// the answers of queries, the caches, memory banks, and the actions the
// controller sends.

#include "FrlkDaliTestSupport.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using frlkdalitest::DaliRig;
using frlkdalitest::commandId;
using DaliTcB = Frlk_DaliTypeAndConstant;

// Lets Qt Test keep the function in a data column and fetch it again. The macro has to stand at
// global scope, so it spells the type out instead of using the alias from the namespace below.
Q_DECLARE_METATYPE(std::function<bool(Frlk_DaliTarget &)>)

namespace {

using DaliBusSend = std::function<bool(Frlk_DaliTarget &)>;

// Four gear at short addresses 0 to 3: 0 and 2 LED, 1 LED and colour
// (colour temperature, xy, RGBWAF with 6 channels), 3 colour with three
// primaries.
std::vector<ferrolink::sim::SimDaliBusConfig> daliBusFourGear()
{
    // The last argument of a colour gear is its feature byte. 0xC3 has bits 0 and 1 set for xy and
    // colour temperature and 6 in its top three bits, the RGBWAF channels. 0x0C has 3 in bits 2 to
    // 4, the primaries. The order in the list gives the index for simBus->gear(), which at first
    // equals the short address.
    return {frlkdalitest::bus({frlkdalitest::gear(11, {6}, 0), frlkdalitest::gear(12, {6, 8}, 1, 0xC3),
                               frlkdalitest::gear(13, {6}, 2), frlkdalitest::gear(14, {8}, 3, 0x0C)})};
}

} // namespace

// Tests the DALI layer from both ends: a call goes in through the universe, a fixture, a group or
// the DALI interface, and the test checks the frames on the simulated bus, the state of the gear,
// or both. Frames are compared as hex text: "0397>08" is the forward frame 03 97 answered by 08,
// "##" stands for answers that collided, and a frame without ">" got none.
class TestFrlkDaliBus : public QObject
{
    Q_OBJECT

    DaliRig rig;

    // Fills the library's cache by a passive discovery and then drops the frames that took, so a
    // test compares only its own traffic. Other gear can be fetched from the universe afterwards
    // without a new discovery. Null means that the discovery failed or that no gear has this
    // address.
    std::shared_ptr<Frlk_DaliFixture> discovered(int shortAddress)
    {
        if (!rig.universe->daliDiscovery(DaliTcB::DDM_PASSIVE))
            return nullptr;
        rig.simBus->clearFrames();
        return rig.universe->getFixture(shortAddress);
    }

private slots:
    // Qt Test calls this before every test function and also before every data row, so each row
    // opens the rig anew with the four gear.
    void init() { QVERIFY(rig.open(daliBusFourGear())); }
    void cleanupTestCase()
    {
        // The rig lets go of its handles first; only then are the simulated devices unplugged and
        // the library instance destroyed.
        rig = DaliRig();
        ferrolink::sim::unplugAll();
        Frlk_Ferrolink::destroyInstance();
    }

    void targetSends_data()
    {
        QTest::addColumn<int>("target"); // 0-63 gear, 100 + n group n, 200 broadcast
        QTest::addColumn<DaliBusSend>("send");
        QTest::addColumn<QStringList>("frames");

        // The first byte is the destination: 2a + 1 for short address a, 0x81 + 2g for group g,
        // and FF for broadcast. So gear 2 gives 05 and group 3 gives 87.
        QTest::newRow("off, gear 0") << 0 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendOff(); })
                                     << QStringList{"0100"};
        QTest::newRow("up, group 3") << 103 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendUp(); })
                                     << QStringList{"8701"};
        QTest::newRow("down, broadcast") << 200 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendDown(); })
                                         << QStringList{"FF02"};
        QTest::newRow("step up") << 2 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendStepUp(); })
                                 << QStringList{"0503"};
        QTest::newRow("step down") << 2 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendStepDown(); })
                                   << QStringList{"0504"};
        QTest::newRow("recall max") << 1 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendRecallMaxLevel(); })
                                    << QStringList{"0305"};
        QTest::newRow("recall min") << 1 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendRecallMinLevel(); })
                                    << QStringList{"0306"};
        QTest::newRow("step down and off")
            << 0 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendStepDownAndOff(); }) << QStringList{"0107"};
        QTest::newRow("on and step up") << 0 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendOnAndStepUp(); })
                                        << QStringList{"0108"};
        QTest::newRow("enable DAPC sequence")
            << 200 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendEnableDapcSequence(); })
            << QStringList{"FF09"};
        QTest::newRow("last active level")
            << 0 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendGoToLastActiveLevel(); })
            << QStringList{"010A"};
        QTest::newRow("continuous up") << 0 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendContinuousUp(); })
                                       << QStringList{"010B"};
        QTest::newRow("continuous down")
            << 0 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendContinuousDown(); }) << QStringList{"010C"};
        // Scene commands start at 0x10, so scene 15, the highest one, is 1F.
        QTest::newRow("scene 15, group 3") << 103 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendGoToScene(15); })
                                           << QStringList{"871F"};
        // A direct level clears the lowest bit of the destination byte: gear 2 is 04 here but 05
        // for commands, and the second byte is the level itself, 200 = C8. Broadcast is FE for the
        // same reason.
        QTest::newRow("DAPC 200, gear 2") << 2 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendDapc(200); })
                                          << QStringList{"04C8"};
        QTest::newRow("DAPC 255 stops a fade, broadcast")
            << 200 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendDapc(255); }) << QStringList{"FEFF"};
        // C108 is ENABLE DEVICE TYPE 8. Gear takes the colour commands only right after it, so
        // each colour row expects it directly before the command.
        QTest::newRow("activate") << 1 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendActivate(); })
                                  << QStringList{"C108", "03E2"};
        QTest::newRow("Tc cooler")
            << 1 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendColourTemperatureStepCooler(); })
            << QStringList{"C108", "03E8"};
        QTest::newRow("Tc warmer, broadcast")
            << 200 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendColourTemperatureStepWarmer(); })
            << QStringList{"C108", "FFE9"};
        QTest::newRow("x up") << 1 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendXStepUp(); })
                              << QStringList{"C108", "03E3"};
        QTest::newRow("x down") << 1 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendXStepDown(); })
                                << QStringList{"C108", "03E4"};
        QTest::newRow("y up") << 1 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendYStepUp(); })
                              << QStringList{"C108", "03E5"};
        QTest::newRow("y down") << 1 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendYStepDown(); })
                                << QStringList{"C108", "03E6"};
        // A 16-bit value travels in two data registers: the low byte 34 goes to DTR0 (A3), the
        // high byte 12 to DTR1 (C3). Only then come the enable and the command that reads them.
        QTest::newRow("temporary x") << 1 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendSetTemporaryX(0x1234); })
                                     << QStringList{"A334", "C312", "C108", "03E0"};
        QTest::newRow("temporary y") << 1 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendSetTemporaryY(0xFFFF); })
                                     << QStringList{"A3FF", "C3FF", "C108", "03E1"};
        // 250 is 0x00FA, and the zero high byte is still sent, since DTR1 may hold something from
        // an earlier command.
        QTest::newRow("temporary Tc, group 3")
            << 103 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendSetTemporaryColourTemperature(250); })
            << QStringList{"A3FA", "C300", "C108", "87E7"};
        // Three 8-bit levels use the three registers in order, red in DTR0, green in DTR1 and blue
        // in DTR2 (C5).
        QTest::newRow("temporary RGB")
            << 1 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendSetTemporaryRgbDimLevel(10, 20, 255); })
            << QStringList{"A30A", "C314", "C5FF", "C108", "03EB"};
        QTest::newRow("temporary WAF")
            << 1 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendSetTemporaryWafDimLevel(1, 2, 3); })
            << QStringList{"A301", "C302", "C503", "C108", "03EC"};
        // The level takes DTR0 and DTR1, and the number of the primary goes to DTR2. 5 is the
        // highest number accepted; 6 is refused further down.
        QTest::newRow("temporary primary 5")
            << 1 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendSetTemporaryPrimaryNDimLevel(0x0102, 5); })
            << QStringList{"A302", "C301", "C505", "C108", "03EA"};
        // Refused values send nothing.
        QTest::newRow("DAPC 256 refused") << 0 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendDapc(256); })
                                          << QStringList{};
        QTest::newRow("scene 16 refused") << 0 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendGoToScene(16); })
                                          << QStringList{};
        QTest::newRow("scene -1 refused") << 0 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendGoToScene(-1); })
                                          << QStringList{};
        QTest::newRow("primary 6 refused")
            << 1 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendSetTemporaryPrimaryNDimLevel(1, 6); })
            << QStringList{};
        QTest::newRow("red 300 refused")
            << 1 << DaliBusSend([](Frlk_DaliTarget &t) { return t.sendSetTemporaryRgbDimLevel(300, 0, 0); })
            << QStringList{};
    }
    void targetSends()
    {
        QFETCH(int, target);
        QFETCH(DaliBusSend, send);
        QFETCH(QStringList, frames);
        // Gear 0 is fetched whatever the target is, because it also serves to bring a group into
        // being below.
        std::shared_ptr<Frlk_DaliFixture> f = discovered(0);
        QVERIFY(f);
        std::shared_ptr<Frlk_DaliTarget> t;
        if (target < 64)
            t = rig.universe->getFixture(target);
        else if (target < 200)
            t = rig.universe->getGroup(target - 100);
        else
            t = rig.universe->getBroadcast();
        if (target >= 100 && target < 200) {
            // Groups exist once gear is in them.
            QVERIFY(!t);
            QVERIFY(f->addToGroup(target - 100));
            // Joining the group put frames of its own on the bus. They are dropped so that the
            // comparison sees just the send under test.
            rig.simBus->clearFrames();
            t = rig.universe->getGroup(target - 100);
        }
        QVERIFY(t);
        // Clears errors left by the set-up, so the check at the end sees only what this send did.
        Frlk_Object::resetLastError();
        // An empty frame list marks a refused row: the send has to return false, put nothing on
        // the bus and set the invalid-parameter error.
        QCOMPARE(send(*t), !frames.isEmpty());
        QCOMPARE(rig.takeFrames(), frames);
        // A send that succeeds leaves the last error alone.
        QCOMPARE(libFrw().getLastError(), frames.isEmpty() ? Frlk_Error_InvalidParameter : Frlk_Error_NotSet);
    }

    void levelsReachTheGear()
    {
        std::shared_ptr<Frlk_DaliFixture> f = discovered(2);
        QVERIFY(f);
        QVERIFY(f->sendDapc(100));
        QCOMPARE(int(rig.simBus->gear(2).actualLevel), 100);
        QVERIFY(f->sendStepUp());
        QCOMPARE(int(rig.simBus->gear(2).actualLevel), 101);
        QVERIFY(rig.universe->getBroadcast()->sendOff());
        for (size_t i = 0; i < 3; ++i)
            QCOMPARE(int(rig.simBus->gear(i).actualLevel), 0);
        // From off, this command brings the gear to its minimum level, 1 here, and not to the
        // level it had before.
        QVERIFY(f->sendOnAndStepUp());
        QCOMPARE(int(rig.simBus->gear(2).actualLevel), 1);
        QVERIFY(f->sendRecallMaxLevel());
        QCOMPARE(int(rig.simBus->gear(2).actualLevel), 254);
        // The cache follows only after a refresh.
        QCOMPARE(int(f->getCurrentLevel().getLevel()), 254);
        rig.simBus->clearFrames();
        QVERIFY(f->sendDapc(7));
        QCOMPARE(int(f->getCurrentLevel().getLevel()), 254);
        // Without the colour, a refresh is a single level query, which is why one frame with its
        // answer follows the DAPC.
        QVERIFY(f->refreshCurrentLevel(false));
        QCOMPARE(rig.takeFrames(), QStringList({"0407", "05A0>07"}));
        QCOMPARE(int(f->getCurrentLevel().getLevel()), 7);
    }

    void rawCommands_data()
    {
        QTest::addColumn<int>("destinationType");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("targetType");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("error");
        QTest::addColumn<QStringList>("frames");

        // The columns are of type int and Qt Test checks the type of each value it is given, so
        // the enumerators are turned into int first.
        const int shortAddress = Frlk_DaliDestination::ShortAddress;
        const int broadcast = Frlk_DaliDestination::Broadcast;
        // An error of 0 in these rows means that no error was set; the test function translates it
        // to the library's own constant.
        QTest::newRow("DAPC") << shortAddress << 2 << commandId("DAPC") << 100 << 0 << true << 0 << 0
                              << QStringList{"0464"};
        QTest::newRow("DAPC 300 refused") << shortAddress << 2 << commandId("DAPC") << 300 << 0 << false << 0 << 3
                                          << QStringList{};
        // One call gives two frames: gear obeys a configuration command such as RESET only when it
        // arrives twice.
        QTest::newRow("RESET twice") << broadcast << 0 << commandId("RESET") << 0 << 0 << true << 0 << 0
                                     << QStringList{"FF20", "FF20"};
        // Destination type 5 is for special commands, which have no destination. The address 9
        // leaves no trace in the frame.
        QTest::newRow("DTR0") << 5 << 9 << commandId("DTR0") << 0x55 << 0 << true << 0 << 0 << QStringList{"A355"};
        QTest::newRow("INITIALISE twice") << 5 << 0 << commandId("INITIALISE") << 0xFF << 0 << true << 0 << 0
                                          << QStringList{"A5FF", "A5FF"};
        QTest::newRow("16-bit DTR1:DTR0") << 5 << 0 << commandId("DTR1_DTR0") << 0x1234 << 0 << true << 0 << 0
                                          << QStringList{"A334", "C312"};
        // The low byte goes to the lower register of the pair: 34 to DTR1 and 12 to DTR2. In the
        // row before, the same value went to DTR0 and DTR1.
        QTest::newRow("16-bit DTR2:DTR1") << 5 << 0 << commandId("DTR2_DTR1") << 0x1234 << 0 << true << 0 << 0
                                          << QStringList{"C334", "C512"};
        QTest::newRow("query answered") << shortAddress << 1 << commandId("QUERY_VERSION_NUMBER") << 0 << 0 << true
                                        << 8 << 0 << QStringList{"0397>08"};
        // No gear has address 9. A level query needs a value, so silence makes the call fail.
        QTest::newRow("query without answer")
            << shortAddress << 9 << commandId("QUERY_ACTUAL_LEVEL") << 0 << 0 << false << 0 << 17
            << QStringList{"13A0"};
        QTest::newRow("query answered by several")
            << broadcast << 0 << commandId("QUERY_ACTUAL_LEVEL") << 0 << 0 << false << 0 << 34
            << QStringList{"FFA0>##"};
        // Four gear answer at once and the answer can't be read. For a yes-or-no query that still
        // means yes, given as 0xFF, whereas the level query before it fails on the same collision.
        QTest::newRow("yes answered by several")
            << broadcast << 0 << commandId("QUERY_CONTROL_GEAR_PRESENT") << 0 << 0 << true << 0xFF << 0
            << QStringList{"FF91>##"};
        // For a yes-or-no query silence is the answer no, so the call succeeds with 0.
        QTest::newRow("no") << shortAddress << 0 << commandId("QUERY_LAMP_FAILURE") << 0 << 0 << true << 0 << 0
                            << QStringList{"0192"};
        // For these device-type commands the frame byte is the id plus 68: 159 gives 227 = E3. The
        // enable goes out once for the pair, not once for each frame.
        QTest::newRow("DT6 command twice") << shortAddress << 0 << 159 << 0 << 6 << true << 0 << 0
                                           << QStringList{"C106", "01E3", "01E3"};
        QTest::newRow("DT8 query") << shortAddress << 1 << 181 << 0 << 8 << true << 0xC3 << 0
                                   << QStringList{"C108", "03F9>C3"};
        QTest::newRow("extended version of DT8") << shortAddress << 1 << 187 << 0 << 8 << true << 2 << 0
                                                 << QStringList{"C108", "03FF>02"};
        // The same id without a target type gets no enable and goes out once instead of twice:
        // both depend on the target type and not on the id alone.
        QTest::newRow("application extended without type")
            << shortAddress << 0 << 159 << 0 << 0 << true << 0 << 0 << QStringList{"01E3"};
        // Commands to control devices are 24 bits long. The first byte is formed as for gear, so
        // address 1 gives 03, and this command is sent twice too.
        QTest::newRow("control device command") << shortAddress << 1 << commandId("DEVICE_IDENTIFY_DEVICE") << 0 << 0
                                                << true << 0 << 0 << QStringList{"03FE00", "03FE00"};
        QTest::newRow("control device special")
            << 5 << 0 << commandId("DEVICE_DTR0") << 7 << 0 << true << 0 << 0 << QStringList{"C13007"};
        QTest::newRow("no address") << 0 << 255 << commandId("OFF") << 0 << 0 << false << 0 << 3 << QStringList{};
        QTest::newRow("short address 64") << shortAddress << 64 << commandId("OFF") << 0 << 0 << false << 0 << 3
                                          << QStringList{};
        QTest::newRow("group 16") << int(Frlk_DaliDestination::Group) << 16 << commandId("OFF") << 0 << 0 << false
                                  << 0 << 3 << QStringList{};
        QTest::newRow("id 296") << shortAddress << 0 << 296 << 0 << 0 << false << 0 << 7 << QStringList{};
        // Id 0 is valid and succeeds without a frame, in contrast to the unknown id 296 in the row
        // before.
        QTest::newRow("NONE sends nothing") << shortAddress << 0 << 0 << 0 << 0 << true << 0 << 0 << QStringList{};
    }
    void rawCommands()
    {
        QFETCH(int, destinationType);
        QFETCH(int, address);
        QFETCH(int, id);
        QFETCH(int, value);
        QFETCH(int, targetType);
        QFETCH(bool, ok);
        QFETCH(int, answer);
        QFETCH(int, error);
        QFETCH(QStringList, frames);
        Frlk_DaliCommand c(Frlk_DaliDestination(uint8_t(destinationType), uint8_t(address)), id, value);
        c.setTargetType(targetType);
        Frlk_Object::resetLastError();
        // Starts at a value no row expects. Refused rows expect 0, so the call has to write the
        // answer even when it fails.
        uint8_t got = 0x5A;
        QCOMPARE(rig.universe->sendDaliCommand(c, got), ok);
        QCOMPARE(int(got), answer);
        QCOMPARE(int(libFrw().getLastError()), error == 0 ? int(Frlk_Error_NotSet) : error);
        QCOMPARE(rig.takeFrames(), frames);
    }

    void variableValuesAreNotSentLive()
    {
        const Frlk_DaliCommand c(Frlk_DaliDestination(Frlk_DaliDestination::Broadcast, 0), commandId("DAPC"),
                                 Frlk_TsaVariable(Frlk_WString(L"level")));
        // The value is just the name of a show variable, which gives no number to put into a
        // frame, so the live send is refused before anything reaches the bus.
        QVERIFY(!rig.universe->sendDaliCommand(c, false));
        QCOMPARE(libFrw().getLastError(), Frlk_Error_InvalidParameter);
        QVERIFY(rig.frames().isEmpty());
    }

    void memoryBanks()
    {
        // Sends one command and hands back its answer on request. By default it goes to gear 2;
        // with type 5 it is a special command and the 2 has no effect.
        auto send = [&](int id, int value, int type = Frlk_DaliDestination::ShortAddress, uint8_t *answer = nullptr) {
            uint8_t a = 0;
            const bool ok =
                rig.universe->sendDaliCommand(Frlk_DaliCommand(Frlk_DaliDestination(uint8_t(type), 2), id, value), a);
            if (answer)
                *answer = a;
            return ok;
        };
        const int readMemory = commandId("READ_MEMORY_LOCATION");
        const int write = commandId("WRITE_MEMORY_LOCATION");
        // A copy taken before any write, compared with the gear's bank again at the end.
        const auto bank0 = rig.simBus->gear(2).bank0;
        // Bank 0: the identity, read from location 3 on (DTR0 counts up).
        QVERIFY(send(commandId("DTR1"), 0, 5));
        // DTR1 selects the bank and DTR0 the location. Each read moves DTR0 on by one, so the loop
        // reads locations 3 to 8 without setting it again.
        QVERIFY(send(commandId("DTR0"), 3, 5));
        uint8_t b = 0;
        for (int i = 3; i < 9; ++i) {
            QVERIFY(send(readMemory, 0, Frlk_DaliDestination::ShortAddress, &b));
            QCOMPARE(int(b), int(bank0[size_t(i)]));
        }
        // Past the last location: no answer.
        QVERIFY(send(commandId("DTR0"), 0x1B, 5));
        // Set to a non-zero value so that the 0 checked below has to come from this read. Unlike a
        // level query, a memory read without an answer still returns true.
        b = 0x11;
        QVERIFY(send(readMemory, 0, Frlk_DaliDestination::ShortAddress, &b));
        QCOMPARE(int(b), 0);
        rig.simBus->clearFrames();
        // Bank 1: writable once enabled and unlocked.
        QVERIFY(send(commandId("ENABLE_WRITE_MEMORY"), 0));
        QVERIFY(send(commandId("DTR1"), 1, 5));
        QVERIFY(send(commandId("DTR0"), 3, 5));
        QVERIFY(send(write, 0xAB, 5, &b)); // locked: not written
        // Goes back to location 2, the lock byte. Writing 0x55 there unlocks the bank and moves
        // DTR0 on to 3, so the next write lands in location 3 without another DTR0.
        QVERIFY(send(commandId("DTR0"), 2, 5));
        QVERIFY(send(write, 0x55, 5, &b)); // the lock byte
        QVERIFY(send(write, 0xAB, 5, &b)); // location 3
        // The writes tell their outcome by the answer: C7AB stays silent while the bank is locked,
        // and a write that is taken echoes its value.
        QCOMPARE(rig.takeFrames(), QStringList({"0581", "0581", "C301", "A303", "C7AB", "A302", "C755>55", "C7AB>AB"}));
        QCOMPARE(int(rig.simBus->gear(2).bank1[3]), 0xAB);
        QVERIFY(send(commandId("DTR0"), 3, 5));
        QVERIFY(send(readMemory, 0, Frlk_DaliDestination::ShortAddress, &b));
        QCOMPARE(int(b), 0xAB);
        // Bank 0 never takes a write.
        QVERIFY(send(commandId("ENABLE_WRITE_MEMORY"), 0));
        QVERIFY(send(commandId("DTR1"), 0, 5));
        QVERIFY(send(commandId("DTR0"), 3, 5));
        QVERIFY(send(write, 0x00, 5, &b));
        QCOMPARE(rig.simBus->gear(2).bank0, bank0);
    }

    void fixtureCache()
    {
        std::shared_ptr<Frlk_DaliFixture> colour = discovered(1);
        QVERIFY(colour);
        QCOMPARE(int(colour->getShortAddress()), 1);
        QCOMPARE(colour->getRandomAddress(), rig.simBus->gear(1).randomAddress);
        QCOMPARE(colour->getFixtureType().deviceTypes, std::vector<uint8_t>({6, 8}));
        // The same feature byte the gear was configured with: xy, colour temperature and six
        // RGBWAF channels.
        QCOMPARE(int(colour->getFixtureType().colourTypeFeatures), 0xC3);
        QVERIFY(colour->isFixtureType(8));
        QCOMPARE(QString::fromStdString(colour->getFixtureTypeToString()), QStringLiteral("LED module, Colour control"));
        QCOMPARE(int(colour->getFixtureVersionNumber()), 8);
        QCOMPARE(int(colour->getPhysicalMinLevel()), 1);
        QCOMPARE(int(colour->getMaxLevel()), 254);
        QCOMPARE(int(colour->getFadeRate()), 7);
        QCOMPARE(int(colour->getPowerOnLevel().getLevel()), 254);
        QCOMPARE(int(colour->getPowerOnLevel().getColourType()), 255); // MASK: no colour stored
        // The current colour: colour temperature 250 mirek.
        QCOMPARE(int(colour->getCurrentLevel().getColourType()), 32);
        // 250 mirek is 1000000 / 250 = 4000 K.
        QCOMPARE(int(colour->getCurrentLevel().getMirek()), 250);
        // A scene level of 255 means that the gear does not take part in the scene.
        QCOMPARE(int(colour->getScenePreset(0).getLevel()), 255);
        QVERIFY(!colour->isFixtureInGroup(3));
        std::shared_ptr<Frlk_DaliFixture> plain = rig.universe->getFixture(0);
        QVERIFY(plain);
        // A gear without colour control reports colour type 0, which differs from the 255 of a
        // colour gear that has no colour stored.
        QCOMPARE(int(plain->getCurrentLevel().getColourType()), 0);
        QCOMPARE(rig.universe->getFixtureCount(), 4);
        QCOMPARE(rig.universe->getGroupCount(), 0);
    }

    void fixtureOperations_data()
    {
        QTest::addColumn<int>("shortAddress");
        QTest::addColumn<DaliBusSend>("operation");
        QTest::addColumn<QStringList>("frames");

        // Wraps an operation on a fixture as a function on a target, so both tables share one
        // column type. The downcast is valid because the test function passes nothing but
        // fixtures.
        auto op = [](std::function<bool(Frlk_DaliFixture &)> f) {
            return DaliBusSend([f](Frlk_DaliTarget &t) { return f(static_cast<Frlk_DaliFixture &>(t)); });
        };
        // The pattern of most rows: the value goes to DTR0 (20 = 14 hex), the store command goes
        // out twice, and a query reads back what the gear kept.
        QTest::newRow("min level") << 0 << op([](Frlk_DaliFixture &f) { return f.setMinLevel(20); })
                                   << QStringList{"A314", "012B", "012B", "01A2>14"};
        // The gear cuts 255 down to 254 and the operation still succeeds: a clamped value counts
        // as stored.
        QTest::newRow("max level clamped") << 0 << op([](Frlk_DaliFixture &f) { return f.setMaxLevel(255); })
                                           << QStringList{"A3FF", "012A", "012A", "01A1>FE"};
        QTest::newRow("power on level") << 0 << op([](Frlk_DaliFixture &f) { return f.setPowerOnLevel(100); })
                                        << QStringList{"A364", "012D", "012D", "01A3>64"};
        QTest::newRow("system failure level")
            << 0 << op([](Frlk_DaliFixture &f) { return f.setSystemFailureLevel(255); })
            << QStringList{"A3FF", "012C", "012C", "01A4>FF"};
        // One answer byte holds both settings, the fade time in the high half and the rate in the
        // low half. 57 is the new time 5 beside the rate 7 the gear already had.
        QTest::newRow("fade time") << 0 << op([](Frlk_DaliFixture &f) { return f.setFadeTime(5); })
                                   << QStringList{"A305", "012E", "012E", "01A5>57"};
        QTest::newRow("fade rate") << 0 << op([](Frlk_DaliFixture &f) { return f.setFadeRate(15); })
                                   << QStringList{"A30F", "012F", "012F", "01A5>0F"};
        // The byte is the multiplier in the high half and the base less one in the low half: 16
        // and 4 give 4F.
        QTest::newRow("extended fade 16 x 4") << 0 << op([](Frlk_DaliFixture &f) { return f.setExtendedFadeTime(16, 4); })
                                              << QStringList{"A34F", "0130", "0130", "01A8>4F"};
        QTest::newRow("extended fade off") << 0 << op([](Frlk_DaliFixture &f) { return f.setExtendedFadeTimeValue(0); })
                                           << QStringList{"A300", "0130", "0130", "01A8>00"};
        // The gear answers 4 and not the 2 asked for, and this counts as success as well. Each
        // query or pair needs its own enable of device type 6.
        QTest::newRow("fast fade") << 0 << op([](Frlk_DaliFixture &f) { return f.setFastFadeTime(2); })
                                   << QStringList{"A302", "C106", "01E4", "01E4", "C106", "01FD>04"};
        // The command is 60 hex plus the group number. Groups 8 to 15 are read with C1, where
        // group 9 is bit 1, hence the 02. Group 2 in the next row is in the other half, read with
        // C0.
        QTest::newRow("add to group 9") << 0 << op([](Frlk_DaliFixture &f) { return f.addToGroup(9); })
                                        << QStringList{"0169", "0169", "01C1>02"};
        QTest::newRow("remove from group 2") << 0 << op([](Frlk_DaliFixture &f) { return f.removeFromGroup(2); })
                                             << QStringList{"0172", "0172", "01C0>00"};
        QTest::newRow("scene level") << 0 << op([](Frlk_DaliFixture &f) {
            Frlk_DaliLevelPreset p;
            p.setLevel(128);
            return f.setScenePreset(4, p);
        }) << QStringList{"A380", "0144", "0144", "01B4>80"};
        QTest::newRow("remove from scene") << 0 << op([](Frlk_DaliFixture &f) { return f.removeFromScene(4); })
                                           << QStringList{"0154", "0154", "01B4>FF"};
        QTest::newRow("operating mode") << 0 << op([](Frlk_DaliFixture &f) { return f.changeOperatingMode(0x80); })
                                        << QStringList{"A380", "0123", "0123", "019E>80"};
        // The value 5 is not stopped beforehand: the frames do go out, and the failure shows only
        // when the gear reads back mode 0. The lambda negates the result so that the row still
        // passes as true.
        QTest::newRow("operating mode refused") << 0 << op([](Frlk_DaliFixture &f) { return !f.changeOperatingMode(5); })
                                                << QStringList{"A305", "0123", "0123", "019E>00"};
        QTest::newRow("dimming curve") << 0 << op([](Frlk_DaliFixture &f) { return f.changeDimmingCurve(1); })
                                       << QStringList{"A301", "C106", "01E3", "01E3", "C106", "01EE>01"};
        // The address is stored in its frame form, 2 * 10 + 1 = 15 hex. The check then asks at the
        // new address whether a gear is present.
        QTest::newRow("new short address") << 0 << op([](Frlk_DaliFixture &f) { return f.changeShortAddress(10); })
                                           << QStringList{"A315", "0180", "0180", "1591>FF"};
        // FF removes the address. Here the silence at the old address is what confirms success.
        QTest::newRow("no short address") << 0 << op([](Frlk_DaliFixture &f) { return f.resetShortAddress(); })
                                          << QStringList{"A3FF", "0180", "0180", "0191"};
        // These arguments are out of range and are refused before any frame, unlike the operating
        // mode above.
        QTest::newRow("scene 16 refused") << 0 << op([](Frlk_DaliFixture &f) { return !f.removeFromScene(16); })
                                          << QStringList{};
        QTest::newRow("group -1 refused") << 0 << op([](Frlk_DaliFixture &f) { return !f.addToGroup(-1); })
                                          << QStringList{};
        QTest::newRow("short address 64 refused") << 0 << op([](Frlk_DaliFixture &f) { return !f.changeShortAddress(64); })
                                                  << QStringList{};
        // 300 mirek is 0x012C. The colour is set as temporary before the level goes to DTR0,
        // because storing the scene takes both. The read-back asks for the level, then for the
        // colour type (selector F0), then for the value (E2): the query's answer is the high byte
        // 01, and the low byte 2C is read from DTR0 with 98.
        QTest::newRow("colour scene: Tc") << 1 << op([](Frlk_DaliFixture &f) {
            Frlk_DaliLevelPreset p;
            p.setLevel(128);
            p.setColourType(Frlk_DaliLevelPreset::CT_TC);
            p.setMirek(300);
            return f.setScenePreset(0, p);
        }) << QStringList{"A32C", "C301", "C108", "03E7", "A380", "0340", "0340", "03B0>80",
                          "A3F0", "C108", "03FA>20", "A3E2", "C108", "03FA>01", "0398>2C"};
        // x and y are two temporary colours, each with its own enable. Reading back takes two
        // values of two bytes, with selectors E0 and E1.
        QTest::newRow("colour scene: xy") << 1 << op([](Frlk_DaliFixture &f) {
            Frlk_DaliLevelPreset p;
            p.setLevel(10);
            p.setColourType(Frlk_DaliLevelPreset::CT_XY);
            p.setX(0x1122);
            p.setY(0x3344);
            return f.setScenePreset(2, p);
        }) << QStringList{"A322", "C311", "C108", "03E0", "A344", "C333", "C108", "03E1", "A30A", "0342", "0342",
                          "03B2>0A", "A3F0", "C108", "03FA>10", "A3E0", "C108", "03FA>11", "0398>22", "A3E1",
                          "C108", "03FA>33", "0398>44"};
        // Six channels need two commands of three registers each. On reading back, each channel is
        // a single byte, so the extra read of DTR0 that the 16-bit values need falls away.
        QTest::newRow("colour scene: RGBWAF") << 1 << op([](Frlk_DaliFixture &f) {
            Frlk_DaliLevelPreset p;
            p.setLevel(254);
            p.setColourType(Frlk_DaliLevelPreset::CT_RGBWAF);
            for (int i = 0; i < 6; ++i)
                p.setRgbwaf(i, uint8_t(i + 1));
            return f.setScenePreset(15, p);
        }) << QStringList{"A301", "C302", "C503", "C108", "03EB", "A304", "C305", "C506", "C108", "03EC",
                          "A3FE", "034F", "034F", "03BF>FE", "A3F0", "C108", "03FA>80",
                          "A3E9", "C108", "03FA>01", "A3EA", "C108", "03FA>02", "A3EB", "C108", "03FA>03",
                          "A3EC", "C108", "03FA>04", "A3ED", "C108", "03FA>05", "A3EE", "C108", "03FA>06"};
        // The 8-bit levels are scaled by 258 to 16 bits: 254 becomes 0xFFFC and 1 becomes 0x0102.
        // 255 is no level but MASK, so it goes out as 0xFFFF instead of being multiplied.
        QTest::newRow("colour scene: primary N") << 3 << op([](Frlk_DaliFixture &f) {
            Frlk_DaliLevelPreset p;
            p.setLevel(60);
            p.setColourType(Frlk_DaliLevelPreset::CT_PRIMARY_N);
            p.setPrimaryN(0, 254);
            p.setPrimaryN(1, 255); // MASK: this primary keeps its level
            p.setPrimaryN(2, 1);
            // The gear has three primaries: the others read back as MASK.
            for (int i = 3; i < 6; ++i)
                p.setPrimaryN(i, 255);
            // Compares the whole preset with the cache, which is why the three primaries the gear
            // lacks had to be set to 255 as well.
            return f.setScenePreset(1, p) && f.getScenePreset(1) == p;
        }) << QStringList{"A3FC", "C3FF", "C500", "C108", "07EA", "A3FF", "C3FF", "C501", "C108", "07EA",
                          "A302", "C301", "C502", "C108", "07EA", "A33C", "0741", "0741", "07B1>3C",
                          "A3F0", "C108", "07FA>40", "A3E3", "C108", "07FA>FF", "0798>FC", "A3E4", "C108",
                          "07FA>FF", "0798>FF", "A3E5", "C108", "07FA>01", "0798>02"};
        // The temporary colour has to come first: storing the power-on level keeps it along with
        // the level. The read-back then asks for the colour too, 200 = C8.
        QTest::newRow("colour power on level") << 1 << op([](Frlk_DaliFixture &f) {
            return f.sendSetTemporaryColourTemperature(200) && f.setPowerOnLevel(50);
        }) << QStringList{"A3C8", "C300", "C108", "03E7", "A332", "032D", "032D", "03A3>32",
                          "A3F0", "C108", "03FA>20", "A3E2", "C108", "03FA>00", "0398>C8"};
        // Asks for the level, then for the active colour type, and only then for the value of that
        // type. The selector for the actual colour temperature is 02, whereas the stored ones
        // above use E2.
        QTest::newRow("actual colour") << 1 << op([](Frlk_DaliFixture &f) { return f.refreshCurrentLevel(true); })
                                       << QStringList{"03A0>FE", "C108", "03F8>20", "A302", "C108", "03FA>00",
                                                      "0398>FA"};
    }
    void fixtureOperations()
    {
        QFETCH(int, shortAddress);
        QFETCH(DaliBusSend, operation);
        QFETCH(QStringList, frames);
        std::shared_ptr<Frlk_DaliFixture> f = discovered(shortAddress);
        QVERIFY(f);
        // Rows that expect a refusal negate the result in their lambda, so true is right for every
        // row.
        QVERIFY(operation(*f));
        QCOMPARE(rig.takeFrames(), frames);
    }

    // What the operations read back is what the gear holds.
    void operationsUpdateCacheAndGear()
    {
        std::shared_ptr<Frlk_DaliFixture> f = discovered(0);
        QVERIFY(f);
        QVERIFY(f->setMinLevel(20));
        QCOMPARE(int(f->getMinLevel()), 20);
        QCOMPARE(int(rig.simBus->gear(0).minLevel), 20);
        QVERIFY(f->setExtendedFadeTime(3, 2));
        // Base 3 and multiplier 2 make (2 << 4) | (3 - 1) = 0x22.
        QCOMPARE(int(rig.simBus->gear(0).extendedFadeTime), 0x22);
        QCOMPARE(int(f->getExtendedFadeTimeValue()), 0x22);
        QCOMPARE(int(f->getExtendedFadeTimeBase()), 3);
        QCOMPARE(int(f->getExtendedFadeTimeMultiplier()), 2);
        // The base goes from 1 to 16, since four bits hold it less one; 17 doesn't fit.
        QVERIFY(!f->setExtendedFadeTime(17, 1));
        QCOMPARE(libFrw().getLastError(), Frlk_Error_InvalidParameter);
        QVERIFY(f->addToGroup(4));
        QVERIFY(f->isFixtureInGroup(4));
        // Group 4 is bit 4 of the membership mask.
        QCOMPARE(int(rig.simBus->gear(0).groups), 0x10);
        std::shared_ptr<Frlk_DaliGroup> g = rig.universe->getGroup(4);
        QVERIFY(g);
        QCOMPARE(int(g->getGroupAddress()), 4);
        QCOMPARE(int(g->getGearCount()), 1);
        QVERIFY(g->containsGear(0));
        QVERIFY(g->addGear(2));
        QCOMPARE(int(g->getGearCount()), 2);
        // No gear is known at address 40, so it can't be added.
        QVERIFY(!g->addGear(40));
        QCOMPARE(rig.universe->getGroupCount(), 1);
        // A change made behind the cache shows after a refresh.
        rig.simBus->clearFrames();
        QVERIFY(rig.universe->sendDaliCommand(
            Frlk_DaliCommand(Frlk_DaliDestination(Frlk_DaliDestination::ShortAddress, 2), commandId("REMOVE_FROM_GROUP_4"), 0),
            false));
        // The raw command went past the fixture and the group, so the cache still lists gear 2
        // although the gear has left.
        QVERIFY(g->containsGear(2));
        QVERIFY(g->refreshInformations());
        // The first two frames are the removal. The refresh then asks all four gear, and only for
        // groups 0 to 7, the half that holds group 4.
        QCOMPARE(rig.takeFrames(), QStringList({"0574", "0574", "01C0>10", "03C0>00", "05C0>00", "07C0>00"}));
        QVERIFY(!g->containsGear(2));
        // Gear 0 is the last member left. Once it is removed, the universe no longer returns the
        // group, though the test still holds its object.
        QVERIFY(g->removeGear(0));
        QVERIFY(!rig.universe->getGroup(4));
    }

    void shortAddressSwap()
    {
        std::shared_ptr<Frlk_DaliFixture> first = discovered(0);
        std::shared_ptr<Frlk_DaliFixture> third = rig.universe->getFixture(2);
        QVERIFY(first && third);
        // Address 2 is taken by the third gear. Instead of leaving two gear on one address, the
        // change gives the old address 0 to the other one.
        QVERIFY(first->changeShortAddress(2));
        // gear() counts by position in the configuration and not by address, so the same index
        // shows the same gear after the swap.
        QCOMPARE(int(rig.simBus->gear(0).shortAddress), 2);
        QCOMPARE(int(rig.simBus->gear(2).shortAddress), 0);
        QCOMPARE(int(first->getShortAddress()), 2);
        QCOMPARE(int(third->getShortAddress()), 0);
        // The fixture objects follow their gear: each one held from before is now found under the
        // other address.
        QCOMPARE(rig.universe->getFixture(2), first);
        QCOMPARE(rig.universe->getFixture(0), third);
        QVERIFY(third->resetShortAddress());
        QCOMPARE(int(rig.simBus->gear(2).shortAddress), 255);
        QVERIFY(!rig.universe->getFixture(0));
        QCOMPARE(rig.universe->getFixtureCount(), 3);
        // A gear without short address refuses bus operations.
        QVERIFY(!third->setFadeTime(1));
        QCOMPARE(libFrw().getLastError(), Frlk_Error_InvalidParameter);
    }

    void dt8ColourReachesTheGear()
    {
        std::shared_ptr<Frlk_DaliFixture> f = discovered(1);
        QVERIFY(f);
        QVERIFY(f->sendSetTemporaryRgbDimLevel(10, 20, 30));
        // The temporary colour takes effect with ACTIVATE, so without this call the gear would
        // keep its colour temperature.
        QVERIFY(f->sendActivate());
        // A snapshot taken by value: the sends below don't change it, so later checks fetch the
        // state again.
        const ferrolink::sim::SimDaliGear::State g = rig.simBus->gear(1);
        QCOMPARE(int(g.actualColour.type), 0x80);
        QCOMPARE(int(g.actualColour.rgbwaf[1]), 20);
        QVERIFY(f->refreshCurrentLevel(true));
        QCOMPARE(int(f->getCurrentLevel().getColourType()), 128);
        QCOMPARE(int(f->getCurrentLevel().getRgbwaf(2)), 30);
        // A scene with a colour brings it back.
        Frlk_DaliLevelPreset p;
        p.setLevel(90);
        p.setColourType(Frlk_DaliLevelPreset::CT_TC);
        p.setMirek(333);
        QVERIFY(f->setScenePreset(3, p));
        QCOMPARE(f->getScenePreset(3), p);
        QVERIFY(f->sendGoToScene(3));
        QCOMPARE(int(rig.simBus->gear(1).actualLevel), 90);
        QCOMPARE(int(rig.simBus->gear(1).actualColour.type), 0x20);
        QCOMPARE(int(rig.simBus->gear(1).actualColour.tc), 333);
    }

    void busOperationsNeedAnOpenDevice()
    {
        std::shared_ptr<Frlk_DaliFixture> f = discovered(0);
        QVERIFY(f);
        // The fixture is fetched while the device is open. After the close, just its cached values
        // can be read.
        QVERIFY(rig.device->close());
        QVERIFY(!f->sendOff());
        QCOMPARE(libFrw().getLastError(), Frlk_Error_Frlk_DeviceNotOpen);
        QVERIFY(!f->setFadeTime(2));
        QVERIFY(!rig.universe->refreshBusStatus());
        // The cache stays readable.
        QCOMPARE(int(f->getMaxLevel()), 254);
        QVERIFY(rig.frames().isEmpty());
    }

    void unpluggedDeviceRefusesBusOperations()
    {
        std::shared_ptr<Frlk_DaliFixture> f = discovered(0);
        QVERIFY(f);
        QVERIFY(ferrolink::sim::unplug(rig.sim));
        // The library takes note of the unplugging on its own threads, so the state is checked
        // only after these have finished.
        QVERIFY(ferrolink::sim::waitForLibraryThreads(frlktest::kWaitMs));
        QCOMPARE(rig.device->getDeviceState(), Frlk_DS_Destroyed);
        QVERIFY(!f->sendDapc(10));
        QCOMPARE(libFrw().getLastError(), Frlk_Error_Frlk_DeviceDisconnected);
        QVERIFY(rig.frames().isEmpty());
    }

    // A bus and its gear held past the library instance: the caches stay
    // readable, bus operations are refused.
    void universeOutlivesItsDevice()
    {
        std::shared_ptr<Frlk_DaliFixture> f = discovered(1);
        QVERIFY(f);
        // Keeps the bus alive on its own. The rig's handles to the interface and the device are
        // dropped next, so they don't hold on to what destroying the instance takes down.
        std::shared_ptr<Frlk_DaliUniverse> u = rig.universe;
        rig.dali = nullptr;
        rig.device = nullptr;
        Frlk_Ferrolink::destroyInstance();
        QVERIFY(!f->sendOff());
        QCOMPARE(libFrw().getLastError(), Frlk_Error_Frlk_DeviceDisconnected);
        QVERIFY(!u->daliDiscovery(DaliTcB::DDM_PASSIVE));
        QVERIFY(!u->refreshBusStatus());
        QVERIFY(!u->getDaliInterface());
        QCOMPARE(int(f->getShortAddress()), 1);
        QCOMPARE(u->getFixtureCount(), 4);
        QVERIFY(rig.frames().isEmpty());
        // Power changes of the bus reach nobody any more.
        rig.simBus->setPowered(false);
        // The power went off after the library instance was gone, so the status stays at the last
        // value known.
        QCOMPARE(u->getBusStatus(), DaliTcB::BS_IDLE);
    }

    // The controller's actions go to the gear of their bus.
    // A device-type command goes out after one ENABLE DEVICE TYPE: the
    // action's own when it stands right before, else the library's.
    void actionsEnableADeviceTypeOnce_data()
    {
        QTest::addColumn<QList<QList<int>>>("commands"); // {id, value, target type}
        QTest::addColumn<QStringList>("frames");
        // Id 201 is ENABLE DEVICE TYPE as a command of its own, with the device type as its value.
        const int enable = 201;
        const int dtr0 = commandId("DTR0");
        const int dtr1 = commandId("DTR1");
        // The colour preset of the controller: DTR0, DTR1, ENABLE DT8,
        // SET TEMPORARY Tc, ENABLE DT8, ACTIVATE.
        QTest::newRow("colour preset") << QList<QList<int>>{{dtr0, 250, 0}, {dtr1, 0, 0}, {enable, 8, 0}, {163, 0, 8},
                                                            {enable, 8, 0}, {158, 0, 8}}
                                       << QStringList{"A3FA", "C300", "C108", "03E7", "C108", "03E2"};
        QTest::newRow("without its enable") << QList<QList<int>>{{158, 0, 8}} << QStringList{"C108", "03E2"};
        // An enable for type 6 doesn't serve a command of type 8: it goes out as listed, and the
        // library adds its own C108 after it.
        QTest::newRow("another type enabled") << QList<QList<int>>{{enable, 6, 0}, {158, 0, 8}}
                                              << QStringList{"C106", "C108", "03E2"};
        // The DTR0 in between uses up the enable, so a second C108 is put directly before the
        // colour command.
        QTest::newRow("enable not right before")
            << QList<QList<int>>{{enable, 8, 0}, {dtr0, 5, 0}, {163, 0, 8}} << QStringList{"C108", "A305", "C108", "03E7"};
        // Both enables are sent as listed, and the second one stands right before the command, so
        // no third is added.
        QTest::newRow("enable twice") << QList<QList<int>>{{enable, 8, 0}, {enable, 8, 0}, {158, 0, 8}}
                                      << QStringList{"C108", "C108", "03E2"};
    }
    void actionsEnableADeviceTypeOnce()
    {
        QFETCH(QList<QList<int>>, commands);
        QFETCH(QStringList, frames);
        Frlk_DaliAction action;
        for (const QList<int> &c : commands) {
            Frlk_DaliCommand command(Frlk_DaliDestination(Frlk_DaliDestination::ShortAddress, 1), c.at(0), c.at(1));
            command.setTargetType(c.at(2));
            action.addCommand(command);
        }
        QVERIFY(rig.dali->sendDaliAction(action));
        QCOMPARE(rig.takeFrames(), frames);
    }

    // Each frame takes its line time: a forward frame with its stop bits,
    // the settling before the next frame, the gear's answer.
    void framesTakeTheirLineTime()
    {
        using std::chrono::nanoseconds;
        // At 1200 bits per second a bit takes 0.8333 ms. A start bit, 16 data bits and two stop
        // bits make 19 bits or 15.83 ms; with 24 data bits it is 27 bits or 22.5 ms.
        QCOMPARE(ferrolink::sim::SimDaliBus::forwardFrameTime(16), nanoseconds(15833333));
        QCOMPARE(ferrolink::sim::SimDaliBus::forwardFrameTime(24), nanoseconds(22500000));
        const Frlk_DaliDestination one(Frlk_DaliDestination::ShortAddress, 1);
        QVERIFY(rig.universe->sendDaliCommand(Frlk_DaliCommand(one, commandId("DAPC"), 100)));
        uint8_t answer = 0;
        QVERIFY(rig.universe->sendDaliCommand(Frlk_DaliCommand(one, commandId("QUERY_VERSION_NUMBER"), 0), answer));
        QVERIFY(rig.universe->sendDaliCommand(Frlk_DaliCommand(one, commandId("DEVICE_IDENTIFY_DEVICE"), 0)));
        const std::vector<ferrolink::sim::SimDaliFrame> frames = rig.simBus->frames();
        // Three commands give four frames, because the control device command is sent twice.
        QCOMPARE(frames.size(), size_t(4));
        const nanoseconds t0 = frames[0].lineStart;
        // DAPC: 15.83 ms on the line, 13.5 ms of settling.
        QCOMPARE(frames[0].lineEnd - t0, nanoseconds(15833333));
        QCOMPARE(frames[1].lineStart - t0, nanoseconds(29333333));
        // The query's answer: 5.5 ms after the forward frame, 9.17 ms long,
        // then 2.4 ms before the next forward frame.
        QCOMPARE(frames[1].lineEnd - frames[1].lineStart, nanoseconds(15833333 + 5500000 + 9166667));
        QCOMPARE(frames[2].lineStart - frames[1].lineEnd, nanoseconds(2400000));
        // A 24-bit frame sent twice.
        QCOMPARE(frames[2].lineEnd - frames[2].lineStart, nanoseconds(22500000));
        QCOMPARE(frames[3].lineStart - frames[2].lineEnd, nanoseconds(13500000));
    }

    // With a clock the sender waits for its frames on the line, not holding
    // the bus: its frames stay readable meanwhile.
    void theSenderWaitsForTheLine()
    {
        // A manual clock stands still until advance() moves it, so the test decides when a frame
        // ends.
        const std::shared_ptr<ferrolink::sim::SimDaliLineClock> clock = ferrolink::sim::SimDaliLineClock::manual();
        rig.simBus->setClock(clock);
        std::atomic<bool> done{false};
        // The send blocks until the clock moves, so it needs a thread of its own. The flag is
        // atomic because one thread writes it while the other reads it.
        std::thread sender([this, &done] {
            rig.universe->sendDaliCommand(
                Frlk_DaliCommand(Frlk_DaliDestination(Frlk_DaliDestination::ShortAddress, 1), commandId("DAPC"), 50));
            done = true;
        });
        QTRY_COMPARE(clock->waiting(), 1);
        // A frame is counted once it has left the line, so none is recorded yet while the sender
        // waits.
        QCOMPARE(rig.simBus->frameCount(), size_t(0));
        QVERIFY(!done);
        // Short of the forward frame's end: still on the line.
        clock->advance(std::chrono::nanoseconds(15000000));
        QTRY_COMPARE(clock->waiting(), 1);
        QVERIFY(!done);
        // With the 15 ms from before this makes 16 ms, just past the 15.83 ms the frame takes.
        clock->advance(std::chrono::nanoseconds(1000000));
        QTRY_VERIFY(done.load());
        sender.join();
        QCOMPARE(rig.takeFrames(), QStringList{"0232"});
        QCOMPARE(int(rig.simBus->gear(1).actualLevel), 50);
        // The next frame keeps the settling time after the last one.
        QCOMPARE(rig.simBus->lineFreeAt(), std::chrono::nanoseconds(15833333 + 13500000));
        clock->release();
    }

    // A command sent twice acts only when its second frame follows the first
    // within 100 ms, nothing between: RESET, from a second master on the
    // line, to a gear with a random address, groups, a scene and a minimum
    // of its own. RESET brings the reset values and keeps both addresses.
    void resetNeedsTwoFramesInTime_data()
    {
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<QList<int>>("settlingUs"); // before each frame, from the end of the one before
        QTest::addColumn<bool>("reset");
        QTest::newRow("twice, 13.5 ms apart") << QStringList{"FF20", "FF20"} << QList<int>{0, 13500} << true;
        // The limit itself still counts as in time; one microsecond more, in the next row, does
        // not.
        QTest::newRow("twice, 100 ms apart") << QStringList{"FF20", "FF20"} << QList<int>{0, 100000} << true;
        QTest::newRow("twice, 100.001 ms apart") << QStringList{"FF20", "FF20"} << QList<int>{0, 100001} << false;
        QTest::newRow("twice, 250 ms apart") << QStringList{"FF20", "FF20"} << QList<int>{0, 250000} << false;
        QTest::newRow("once") << QStringList{"FF20"} << QList<int>{0} << false;
        QTest::newRow("a DTR0 between") << QStringList{"FF20", "A300", "FF20"} << QList<int>{0, 13500, 13500} << false;
        // The late second frame is not lost: it counts as a new first one, and the third completes
        // the pair.
        QTest::newRow("late, then twice in time")
            << QStringList{"FF20", "FF20", "FF20"} << QList<int>{0, 150000, 13500} << true;
        // 0B is 2 * 5 + 1, the gear's own address 5. The next row uses 0D for address 6, which no
        // gear here has.
        QTest::newRow("to its short address") << QStringList{"0B20", "0B20"} << QList<int>{0, 13500} << true;
        QTest::newRow("to another short address") << QStringList{"0D20", "0D20"} << QList<int>{0, 13500} << false;
    }
    void resetNeedsTwoFramesInTime()
    {
        QFETCH(QStringList, frames);
        QFETCH(QList<int>, settlingUs);
        QFETCH(bool, reset);
        ferrolink::sim::SimDaliGearConfig g = frlkdalitest::gear(21, {6}, 5);
        // Bits 2 and 8: one group in each half of the mask.
        g.groups = 0x0104;
        g.physicalMinLevel = 20;
        g.scenes[3] = 120;
        // Replaces the bus of four gear that init() opened by one with this single gear.
        QVERIFY(rig.open({frlkdalitest::bus({g})}));
        // The gear draws a random address.
        const Frlk_DaliDestination special(5, 0);
        // 0x0B addresses gear 5 alone. RANDOMISE works only between INITIALISE and TERMINATE, so
        // the order of the three is fixed.
        QVERIFY(rig.universe->sendDaliCommand(Frlk_DaliCommand(special, commandId("INITIALISE"), 0x0B)));
        QVERIFY(rig.universe->sendDaliCommand(Frlk_DaliCommand(special, commandId("RANDOMISE"), 0)));
        QVERIFY(rig.universe->sendDaliCommand(Frlk_DaliCommand(special, commandId("TERMINATE"), 0)));
        // A level other than the 254 that RESET brings, so the two outcomes can be told apart at
        // the end.
        QVERIFY(rig.universe->getBroadcast()->sendDapc(80));
        const ferrolink::sim::SimDaliGear::State before = rig.simBus->gear(0);
        // 0xFFFFFF is the reset value of a random address. The later check that RESET keeps the
        // address says something only if it differs from that.
        QVERIFY(before.randomAddress != 0xFFFFFF);
        QCOMPARE(int(before.minLevel), 20);
        QCOMPARE(int(before.actualLevel), 80);

        using std::chrono::nanoseconds;
        const std::shared_ptr<ferrolink::sim::SimDaliLineClock> clock = ferrolink::sim::SimDaliLineClock::manual();
        // The clock is set after the preparation, so the commands above don't have to wait for it.
        rig.simBus->setClock(clock);
        nanoseconds lastEnd = clock->now();
        for (int i = 0; i < frames.size(); ++i) {
            // The line's clock moves to the frame's start; the frame then
            // takes its time on the line.
            const nanoseconds start = lastEnd + std::chrono::microseconds(settlingUs.at(i));
            // A gap of 0 leaves nothing to advance, as for the first frame, whose start is the
            // clock's present time.
            if (start > clock->now())
                clock->advance(start - clock->now());
            // Splits the text into its two bytes: "FF20" becomes address byte FF and command byte
            // 20.
            const Frlk_DaliFrame frame = Frlk_DaliFrame::gear(uint8_t(frames.at(i).left(2).toUInt(nullptr, 16)),
                                                              uint8_t(frames.at(i).mid(2).toUInt(nullptr, 16)));
            std::thread master([this, frame] { rig.simBus->transmit(frame); });
            // The result is kept and checked only after the join: QVERIFY returns from the
            // function, and destroying a thread that is still joinable ends the process.
            const bool onTheLine = QTest::qWaitFor([&] { return clock->waiting() == 1; }, frlktest::kWaitMs);
            clock->advance(ferrolink::sim::SimDaliBus::forwardFrameTime(16));
            // If the frame was not seen on the line in time, the clock is released so that the
            // join below can't wait forever.
            if (!onTheLine)
                clock->release();
            master.join();
            QVERIFY(onTheLine);
            const ferrolink::sim::SimDaliFrame sent = rig.simBus->frames().back();
            QCOMPARE(sent.lineStart, start);
            lastEnd = sent.lineEnd;
        }
        clock->release();
        // The frames of the preparation are still recorded, so only the last ones, as many as the
        // row sent, are compared.
        QCOMPARE(rig.frames().mid(rig.frames().size() - frames.size()), frames);

        const ferrolink::sim::SimDaliGear::State after = rig.simBus->gear(0);
        QCOMPARE(int(after.shortAddress), 5);
        QCOMPARE(after.randomAddress, before.randomAddress);
        QCOMPARE(int(after.groups), reset ? 0 : 0x0104);
        QCOMPARE(int(after.scenes[3]), reset ? 255 : 120);
        // Expected in every row: the minimum is also the physical minimum of 20, so a RESET leaves
        // the same value.
        QCOMPARE(int(after.minLevel), 20);
        // After a RESET the level is 254; otherwise the 80 sent before remains.
        QCOMPARE(int(after.actualLevel), reset ? 254 : 80);
    }

    // A command the library sends twice goes out as a pair: the second
    // frame follows the first on the line's schedule, even when the sender
    // gets to run again only long after (a loaded machine), so the gear
    // takes it.
    void aPairFollowsOnTheLineWhenItsSenderIsLate()
    {
        ferrolink::sim::SimDaliGearConfig g = frlkdalitest::gear(21, {6}, 5);
        g.groups = 0x0104;
        QVERIFY(rig.open({frlkdalitest::bus({g})}));
        using std::chrono::nanoseconds;
        const std::shared_ptr<ferrolink::sim::SimDaliLineClock> clock = ferrolink::sim::SimDaliLineClock::manual();
        rig.simBus->setClock(clock);
        const Frlk_DaliFrame reset = Frlk_DaliFrame::gear(0xFF, 0x20);
        std::thread master([this, reset] { rig.simBus->transmitTwice(reset); });
        const bool onTheLine = QTest::qWaitFor([&] { return clock->waiting() == 1; }, frlktest::kWaitMs);
        // The first frame ends; its sender runs again 250 ms later.
        clock->advance(std::chrono::milliseconds(250));
        clock->release();
        master.join();
        QVERIFY(onTheLine);
        const std::vector<ferrolink::sim::SimDaliFrame> sent = rig.simBus->frames();
        // Guards the index below: with fewer than two frames, size() - 2 would wrap round to a
        // huge number.
        QVERIFY(sent.size() >= 2);
        const ferrolink::sim::SimDaliFrame &first = sent.at(sent.size() - 2);
        const ferrolink::sim::SimDaliFrame &second = sent.back();
        QCOMPARE(second.lineStart, first.lineEnd + ferrolink::sim::SimDaliBus::afterForwardSettlingTime);
        // The cleared groups show that the gear accepted both frames as one RESET.
        QCOMPARE(int(rig.simBus->gear(0).groups), 0);
    }

    void actionsReachTheGear()
    {
        Frlk_DaliAction action;
        action.setUniverseIndex(0);
        action.addCommand(Frlk_DaliCommand(Frlk_DaliDestination(Frlk_DaliDestination::ShortAddress, 1), 1, 77));
        action.addCommand(Frlk_DaliCommand(Frlk_DaliDestination(Frlk_DaliDestination::Broadcast, 0), 1, 33));
        // Comes after the broadcast on purpose of order: gear 1 loses its 77 to the broadcast's
        // 33, while gear 2 ends at 44. Sent in another order, the levels below would differ.
        action.addCommand(Frlk_DaliCommand(Frlk_DaliDestination(Frlk_DaliDestination::ShortAddress, 2), 1, 44));
        QVERIFY(rig.dali->sendDaliAction(action));
        QCOMPARE(rig.takeFrames(), QStringList({"024D", "FE21", "042C"}));
        QCOMPARE(int(rig.simBus->gear(0).actualLevel), 33);
        QCOMPARE(int(rig.simBus->gear(1).actualLevel), 33);
        QCOMPARE(int(rig.simBus->gear(2).actualLevel), 44);
        // The device records one action for the three commands, not one for each.
        QCOMPARE(rig.sim->recordCount(ferrolink::sim::SimRecord::DaliAction), size_t(1));
        // The rig has a single bus with index 0, so index 1 is out of range.
        action.setUniverseIndex(1);
        QVERIFY(!rig.dali->sendDaliAction(action));
        QCOMPARE(libFrw().getLastError(), Frlk_Error_IndexOutOfRange);
    }
};

// Runs the tests with a QCoreApplication, without a display. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFrlkDaliBus)
#include "tst_frlk_dalibus.moc"
