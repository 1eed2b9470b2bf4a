// Live commands of gear, groups and broadcast as the pages call them: the
// exact frames on the simulated bus, DT8 colour sequences, and the console
// line of a failed send.

#include "DaliColorCct.h"
#include "DaliColorMask.h"
#include "DaliColorNoColor.h"
#include "DaliColorPrimaryN.h"
#include "DaliColorRgbwaf.h"
#include "DaliColorXy.h"
#include "GW_ConsoleManager.h"
#include "GW_DaliBroadcast.h"
#include "GW_DaliGear.h"
#include "GW_DaliGroup.h"
#include "GearwickCoreTestSupport.h"

#include <QtTest>

using gwcoretest::CoreRig;

// Qt Test runs the private slots on one shared rig and one simulated device, both set up once in
// initTestCase(). Each data row names a target, evaluates a QML expression on it as "t" and
// compares the frames seen on bus 0. Since sending is asynchronous, a test sends DAPC(1) after the
// command under test and treats its frame, or its console line when the bus has no power, as the
// end of the command's output.
class TestGWTargetCommands : public QObject
{
    Q_OBJECT

    CoreRig rig;
    // Empty until openRig() has plugged the device, so simBus() and frames() must not be called
    // before that or after cleanupTestCase().
    std::shared_ptr<ferrolink::sim::SimDevice> sim;

    std::shared_ptr<ferrolink::sim::SimDaliBus> simBus() const { return sim->daliBus(0); }

    QStringList frames() const { return gwcoretest::frameTexts(*simBus()); }

    // Gear 9 (DT6), gear 5 (DT6 and DT8 with colour temperature only) and
    // gear 7 (DT8 with xy, colour temperature, 3 primaries and 6 RGBWAF
    // channels), gear 9 and 7 in group 3.
    void openRig()
    {
        using gwcoretest::gear;
        // The 0x0008 masks have bit 3 set, which puts gear 9 and 7 in group 3. The last argument
        // holds the DT8 colour features: 0x02 is colour temperature alone, while 0xCF is binary
        // 110 011 1 1, read from the left as 6 RGBWAF channels, 3 primaries, colour temperature
        // and xy.
        sim = ferrolink::sim::plug(gwcoretest::daliDevice(
            8101, {gwcoretest::bus({gear(11, {6}, 9, 0x0008), gear(37, {6, 8}, 5, 0, 0x02),
                                    gear(43, {8}, 7, 0x0008, 0xCF)})}));
        // A failing QVERIFY returns from this helper only, but Qt Test still counts it against
        // initTestCase() and then skips the test functions, so they never run with a null sim.
        QVERIFY(sim);
        QVERIFY(rig.openAndDiscover());
        GW_DaliUniverse *bus = rig.universe(0);
        // The rows look targets up by short address and group number, so all of them must exist
        // before the first row runs.
        QTRY_VERIFY(bus->getGear(7) && bus->getGear(9) && bus->getGear(5) && bus->getGroup(3));
    }

    // Takes the names used in the data rows: "broadcast", "group3" or "gear9". The number is what
    // follows the prefix, five letters for "group" and four for "gear". The result is a plain
    // pointer that passes on no ownership.
    GW_DaliTarget *target(const QString &name) const
    {
        GW_DaliUniverse *bus = rig.universe(0);
        if (name == QLatin1String("broadcast"))
            return bus->getBroadcast().data();
        if (name.startsWith(QLatin1String("group")))
            return bus->getGroup(name.mid(5).toInt()).data();
        return bus->getGear(name.mid(4).toInt()).data();
    }

    // The frame of DAPC(1) to the named target: the address byte (gear n as
    // 2n, group g as 0x80 + 2g, broadcast 0xFE) then the level.
    static QString dapcOneFrame(const QString &name)
    {
        int address = 0xFE;
        if (name.startsWith(QLatin1String("group")))
            address = 0x80 + 2 * name.mid(5).toInt();
        else if (name.startsWith(QLatin1String("gear")))
            address = 2 * name.mid(4).toInt();
        // The address is padded to two digits and put in upper case to match the texts from
        // frames(): gear 5 gives 10, so "0A01", group 3 gives "8601" and broadcast "FE01".
        return QStringLiteral("%1").arg(address, 2, 16, QLatin1Char('0')).toUpper() + QLatin1String("01");
    }

    // Calls the page expression on the target (as "t") and waits for the
    // frames; gives the frames it sent.
    QStringList run(GW_DaliTarget *t, const QString &call, int expectedFrames, QObject *color = nullptr)
    {
        // Must come before the call, or frames of an earlier step would count towards the expected
        // number.
        simBus()->clearFrames();
        rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("t"), t);
        rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("c"), color);
        rig.eval(call);
        // A last DAPC behind the command marks the end of its job.
        rig.eval(QStringLiteral("t.sendDapc(1)"));
        (void)QTest::qWaitFor([&] { return frames().size() >= expectedFrames + 1; }, gwcoretest::kWaitMs);
        // The wait above is by number: the expected frames plus the marker. With 0 expected the
        // marker alone ends it, so a command that sends nothing needs no timeout.
        QStringList list = frames();
        // The marker is not part of the result. The check is needed because removeLast() must not
        // be called on an empty list, which is what a timeout without any frame leaves.
        if (!list.isEmpty())
            list.removeLast();
        return list;
    }

private slots:
    void initTestCase()
    {
        rig.start();
        openRig();
    }
    void cleanupTestCase()
    {
        // Drops this class's hold on the device before the rig stops; nothing may call simBus()
        // from here on.
        sim.reset();
        rig.stop();
    }
    void init()
    {
        // Runs before every data row. commands() leaves the bus without power and its failure
        // lines on the console, while the next row needs a working bus and starts its checks from
        // an empty console.
        simBus()->setPowered(true);
        QVERIFY(ferrolink::sim::waitForLibraryThreads(gwcoretest::kWaitMs));
        rig.manager->consoleManager()->clear();
    }

    void commands_data()
    {
        // "sent" is the exact frame list without the marker. "failure" is the console text
        // expected when the same call is made without power; an empty one means that the call must
        // log nothing.
        QTest::addColumn<QString>("targetName");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("failure");
        // A command goes to the address byte plus one, a DAPC level to the address byte itself.
        // Gear 9 is therefore 13 here and 12 in the DAPC rows, and 200 follows as C8.
        QTest::newRow("off gear 9") << "gear9" << "t.sendOff()" << QStringList{"1300"} << "Failed to send OFF";
        QTest::newRow("dapc 200") << "gear9" << "t.sendDapc(200)" << QStringList{"12C8"} << "Failed to send DAPC(200)";
        QTest::newRow("dapc 255 stops a fade") << "gear9" << "t.sendDapc(255)" << QStringList{"12FF"}
                                               << "Failed to send DAPC(255)";
        QTest::newRow("max group 3") << "group3" << "t.sendRecallMaxLevel()" << QStringList{"8705"}
                                     << "Failed to send RECALL_MAX_LEVEL";
        QTest::newRow("min broadcast") << "broadcast" << "t.sendRecallMinLevel()" << QStringList{"FF06"}
                                       << "Failed to send RECALL_MIN_LEVEL";
        QTest::newRow("step up") << "gear9" << "t.sendStepUp()" << QStringList{"1303"} << "Failed to send STEP_UP";
        QTest::newRow("step down") << "gear9" << "t.sendStepDown()" << QStringList{"1304"}
                                   << "Failed to send STEP_DOWN";
        QTest::newRow("on and step up") << "gear9" << "t.sendOnAndStepUp()" << QStringList{"1308"}
                                        << "Failed to send ON_AND_STEP_UP";
        QTest::newRow("step down and off") << "gear9" << "t.sendStepDownAndOff()" << QStringList{"1307"}
                                           << "Failed to send STEP_DOWN_AND_OFF";
        QTest::newRow("up") << "group3" << "t.sendUp()" << QStringList{"8701"} << "Failed to send UP";
        QTest::newRow("down") << "group3" << "t.sendDown()" << QStringList{"8702"} << "Failed to send DOWN";
        // The two 13s are unrelated: the first is gear 9 as a command address, the second is the
        // scene command 0x10 plus scene 3.
        QTest::newRow("scene 3") << "gear9" << "t.sendGoToScene(3)" << QStringList{"1313"}
                                 << "Failed to send GO_TO_SCENE(3)";
        QTest::newRow("last active") << "gear9" << "t.sendGoToLastActiveLevel()" << QStringList{"130A"}
                                     << "Failed to send GO_TO_LAST_ACTIVE_LEVEL";
        // The only row that sends a frame and yet expects no console line when the send fails.
        QTest::newRow("enable dapc sequence, no line") << "gear9" << "t.sendEnableDapcSequence()"
                                                       << QStringList{"1309"} << "";
        // C108 enables device type 8 for the next command only, so each DT8 command needs its own
        // directly before it.
        QTest::newRow("tc cooler on gear 5") << "gear5" << "t.sendTcColorStepCooler()" << QStringList{"C108", "0BE8"}
                                             << "Failed to send Colour Temperature Step Cooler";
        // Group 3 mixes gear 9, which is DT6 only, with gear 7, which is DT8. The command still
        // goes out to the group as a whole, unlike the call on gear 9 itself in the next row.
        QTest::newRow("tc warmer on group") << "group3" << "t.sendTcColorStepWarmer()"
                                            << QStringList{"C108", "87E9"}
                                            << "Failed to send Colour Temperature Step Warmer";
        QTest::newRow("tc cooler on DT6 gear: nothing") << "gear9" << "t.sendTcColorStepCooler()" << QStringList{}
                                                        << "";
        // Gear 5 is DT8 but has only the colour temperature feature, so the device type alone is
        // not enough for an xy command to be sent.
        QTest::newRow("x step up on gear 5 without xy: nothing") << "gear5" << "t.sendXyColorXStepUp()"
                                                                 << QStringList{} << "";
        QTest::newRow("x step up on gear 7") << "gear7" << "t.sendXyColorXStepUp()" << QStringList{"C108", "0FE3"}
                                             << "Failed to send X Coordinate Step Up";
        QTest::newRow("x step down") << "gear7" << "t.sendXyColorXStepDown()" << QStringList{"C108", "0FE4"}
                                     << "Failed to send X Coordinate Step Down";
        QTest::newRow("y step up") << "broadcast" << "t.sendXyColorYStepUp()" << QStringList{"C108", "FFE5"}
                                   << "Failed to send Y Coordinate Step Up";
        QTest::newRow("y step down") << "gear7" << "t.sendXyColorYStepDown()" << QStringList{"C108", "0FE6"}
                                     << "Failed to send Y Coordinate Step Down";
    }
    void commands()
    {
        QFETCH(QString, targetName);
        QFETCH(QString, call);
        QFETCH(QStringList, sent);
        QFETCH(QString, failure);
        GW_DaliTarget *t = target(targetName);
        QVERIFY(t);
        QCOMPARE(run(t, call, int(sent.size())), sent);
        QCOMPARE(rig.consoleBodies(), QStringList());

        // Unpowered: nothing goes out and the failure is logged.
        simBus()->setPowered(false);
        // Lets the library threads settle after the power change, before the call is repeated.
        QVERIFY(ferrolink::sim::waitForLibraryThreads(gwcoretest::kWaitMs));
        // "t" is still the target that run() set. mid(2) cuts the leading "t." which the literal
        // puts back, so "t.sendOff()" is evaluated unchanged.
        rig.eval(QStringLiteral("t.") + call.mid(2));
        rig.eval(QStringLiteral("t.sendDapc(1)"));
        const QString dapcLine = QStringLiteral("Failed to send DAPC(1)");
        // The DAPC line is logged after that of the command before it, so once it is there the
        // number of lines is final: two, or one for a command that logs nothing.
        QTRY_VERIFY_WITH_TIMEOUT(rig.consoleBodies().join(QLatin1Char('\n')).contains(dapcLine), gwcoretest::kWaitMs);
        const QStringList lines = rig.consoleBodies();
        QCOMPARE(lines.size(), failure.isEmpty() ? 1 : 2);
        if (!failure.isEmpty()) {
            QVERIFY2(lines.first().contains(QStringLiteral("] ") + failure + QStringLiteral(", Error(")),
                     qPrintable(lines.first()));
        }
    }

    void colours_data()
    {
        QTest::addColumn<QString>("targetName");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("instant");
        QTest::addColumn<QStringList>("sent");
        // 250 mirek is 0x00FA: the low byte goes out as A3FA, the high byte as C300. 0BE7 then
        // takes the pair as the temporary colour temperature and 0BE2 activates it, each behind
        // its own C108.
        QTest::newRow("tc 250") << "gear5" << "cct" << false
                                << QStringList{"A3FA", "C300", "C108", "0BE7", "C108", "0BE2"};
        // Instant adds 0B09, the DAPC sequence command of the earlier table, between the temporary
        // value and the activation. It stands before the second C108, which must stay next to
        // 0BE2.
        QTest::newRow("tc 250 instant") << "gear5" << "cct" << true
                                        << QStringList{"A3FA", "C300", "C108", "0BE7", "0B09", "C108", "0BE2"};
        QTest::newRow("mask: activate twice") << "gear5" << "mask" << false
                                              << QStringList{"C108", "0BE2", "C108", "0BE2"};
        // No colour takes the same path as a colour temperature, with 0xFFFF as the value.
        QTest::newRow("no colour") << "group3" << "none" << false
                                   << QStringList{"A3FF", "C3FF", "C108", "87E7", "C108", "87E2"};
        QTest::newRow("null colour: nothing") << "gear5" << "null" << false << QStringList{};
        QTest::newRow("xy on gear 5 without xy: nothing") << "gear5" << "xy" << false << QStringList{};
        // Each coordinate is loaded low byte first and stored before the next one reuses the
        // registers: x 0x5000 is A300, C350 and 0FE0, y 0x6000 is A300, C360 and 0FE1.
        QTest::newRow("xy on gear 7") << "gear7" << "xy" << false
                                      << QStringList{"A300", "C350", "C108", "0FE0", "A300", "C360", "C108", "0FE1",
                                                     "C108", "0FE2"};
        // An ignored channel is sent as FF, whatever its level, so red's 40 does not appear. A
        // full green of 255 goes out as FE and thus stays distinct from an ignored one. Red, green
        // and blue fill three registers for FFEB, then white, amber and free colour fill them
        // again for FFEC.
        QTest::newRow("rgbwaf red ignored") << "broadcast" << "rgbwaf" << false
                                            << QStringList{"A3FF", "C3FE", "C50A", "C108", "FFEB", "A305", "C306",
                                                           "C507", "C108", "FFEC", "C108", "FFE2"};
        // The empty list is not compared; colours() has its own checks for this row.
        QTest::newRow("primary n, six channels") << "gear7" << "primary" << false
                                                 << QStringList{};
    }
    void colours()
    {
        QFETCH(QString, targetName);
        QFETCH(QString, colour);
        QFETCH(bool, instant);
        QFETCH(QStringList, sent);
        // The "null" row matches no branch below, so c stays empty and the page expression
        // receives null.
        std::unique_ptr<DaliColor> c;
        if (colour == QLatin1String("cct")) {
            auto *cct = new DaliColorCct;
            cct->setMirekValue(250);
            c.reset(cct);
        } else if (colour == QLatin1String("mask")) {
            c.reset(new DaliColorMask);
        } else if (colour == QLatin1String("none")) {
            c.reset(new DaliColorNoColor);
        } else if (colour == QLatin1String("xy")) {
            auto *xy = new DaliColorXy;
            xy->setXBinary(0x5000);
            xy->setYBinary(0x6000);
            c.reset(xy);
        } else if (colour == QLatin1String("rgbwaf")) {
            auto *rgbwaf = new DaliColorRgbwaf;
            rgbwaf->setRed(40);
            rgbwaf->setRedIgnored(true);
            rgbwaf->setGreen(255);
            rgbwaf->setBlue(10);
            rgbwaf->setWhite(5);
            rgbwaf->setAmber(6);
            rgbwaf->setFreeColor(7);
            c.reset(rgbwaf);
        } else if (colour == QLatin1String("primary")) {
            auto *primary = new DaliColorPrimaryN;
            for (int n = 0; n < 6; ++n)
                primary->setChannel(n, n + 1);
            // Set after all six channels got a level, and below the number of channels filled; the
            // checks further down still expect six levels on the bus.
            primary->setChannelCount(3);
            c.reset(primary);
        }
        GW_DaliTarget *t = target(targetName);
        QVERIFY(t);
        const QString call = QStringLiteral("t.playColorChange(c, %1)").arg(instant ? "true" : "false");
        // The page's colour goes at once: the job works on its own copy.
        simBus()->clearFrames();
        rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("t"), t);
        rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("c"), c.get());
        rig.eval(call);
        // The context gives up the pointer before the object is deleted, so no later expression
        // can reach a dead colour through "c".
        rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("c"), nullptr);
        c.reset();
        rig.eval(QStringLiteral("t.sendDapc(1)"));
        // The marking DAPC(1) itself, not any frame ending in 01: a colour's
        // own DTR0 of 1 ("A301") must not end the wait early.
        const QString dapcOne = dapcOneFrame(targetName);
        // Waits for the marker by content and not by number as run() does, since the primary row
        // does not state how many frames it sends.
        QTRY_VERIFY2_WITH_TIMEOUT(!frames().isEmpty() && frames().constLast() == dapcOne,
                                  qPrintable(frames().join(QLatin1Char(' ')) + QLatin1String(" / ") + dapcOne),
                                  gwcoretest::kWaitMs);
        QStringList got = frames();
        got.removeLast();
        if (colour == QLatin1String("primary")) {
            // Six temporary primary levels, channels 3 to 5 at their stored 0.
            QCOMPARE(got.count(QStringLiteral("0FEA")), 6);
            // Activation must come last, after every temporary level has been stored.
            QCOMPARE(got.constLast(), QStringLiteral("0FE2"));
            // C505 loads the channel number of the sixth level, counted from 0, which shows that
            // the sends reach the last channel.
            QVERIFY(got.contains(QStringLiteral("C505")));
        } else {
            QCOMPARE(got, sent);
        }
        QCOMPARE(rig.consoleBodies(), QStringList());
    }

    void quietCases()
    {
        GW_DaliTarget *gear9 = target(QStringLiteral("gear9"));
        // A preset nobody has: nothing sent, nothing written.
        QCOMPARE(run(gear9, QStringLiteral("t.playPresetUi('No such preset')"), 0), QStringList());
        // The name it has already: no signal.
        QSignalSpy renamed(gear9, &GW_DaliTarget::nameChanged);
        // "t" is still gear 9 from the run() call above. The spy has to exist before this
        // assignment to catch a signal.
        rig.eval(QStringLiteral("t.name = 'Gear 9'"));
        QCOMPARE(renamed.count(), 0);
        // A target without bus keeps its name; every command is a no-op.
        QSharedPointer<GW_DaliGear> loose(new GW_DaliGear(rig.manager.get()), &GW_DaliTarget::deleteTarget);
        // The shared pointer keeps ownership and ends the object through deleteTarget(); the
        // context gets only the plain pointer, which is taken back before the function returns.
        rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("t"), loose.data());
        QVERIFY(rig.eval(QStringLiteral("t.parentUniverse === null")).toBool());
        simBus()->clearFrames();
        rig.eval(QStringLiteral("t.sendOff(); t.sendDapc(3); t.sendGoToScene(2); t.sendSequence(); "
                                "t.playPresetUi('Preset'); t.sendTcColorStepCooler()"));
        // "t" is now the target without a bus, so the marker is sent from gear 9 directly. Finding
        // 1201 as the only frame proves that none of the calls before it reached the bus.
        gear9->sendDapc(1);
        QTRY_COMPARE_WITH_TIMEOUT(frames(), QStringList{QStringLiteral("1201")}, gwcoretest::kWaitMs);
        rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("t"), nullptr);
        QCOMPARE(rig.consoleBodies(), QStringList());
        QCOMPARE(loose->getName(), QStringLiteral("Gear [uninitialized]"));
    }
};

QTEST_MAIN(TestGWTargetCommands)
#include "tst_GW_TargetCommands.moc"
