// Command sequences as the live page's card builds them, and their send on
// the simulated bus: exact frames and console lines.

#include "GW_ConsoleManager.h"
#include "GW_DaliGear.h"
#include "GW_DaliSequenceListModel.h"
#include "GearwickCoreTestSupport.h"

#include <QSemaphore>
#include <QtTest>

using gwcoretest::CoreRig;
using Types = GW_DaliTypesAndConstants;

// Tests the list model behind the sequence card and the two ways its rows are sent: the whole list
// through sendSequence on the gear, and a single row through sendDaliCommand on its bus. QtTest
// runs init before each test and each data row, so the rig is started anew many times and stopped
// once at the end. The sending tests first call openGear9, which fills sim, then drive the gear by
// script as the page does and compare frames and console lines with exact lists.
class TestGWCommandSequences : public QObject
{
    Q_OBJECT

    CoreRig rig;
    // Null until openGear9 has run, so frames() and other uses of the bus must come after it.
    // rowEdits needs no device and leaves it alone.
    std::shared_ptr<ferrolink::sim::SimDevice> sim;

    // Bus index 0 here is the bus the console calls BUS 1. A frame is given as hex digits in upper
    // case, and an answered one carries its answer after a > sign, as in 13A0>FE.
    QStringList frames() const { return gwcoretest::frameTexts(*sim->daliBus(0)); }

    // Puts one gear with short address 9 and device type 6 on the simulated bus and returns the
    // object the tool makes for it. Its frames begin with 9 << 1 = 0x12 for a direct level and
    // with 0x13, the low bit set, for a command. Callers check the result for null before they use
    // it.
    GW_DaliGear *openGear9()
    {
        using gwcoretest::gear;
        return rig.discoverGear(sim, gwcoretest::daliDevice(8401, {gwcoretest::bus({gear(11, {6}, 9)})}), 9);
    }

private slots:
    void init() { rig.start(); }
    void cleanupTestCase()
    {
        // The test gives up its own hold on the device before the rig is stopped.
        sim.reset();
        rig.stop();
    }

    void rowEdits()
    {
        GW_DaliSequenceListModel list(rig.manager.get());
        // The list is still empty, so this call sets only what later rows start with: a row added
        // without an address, like the first one below, gets short address 4.
        list.setDefaultDestination(Frlk_DaliDestination(Frlk_DaliDestination::ShortAddress, 4), false);
        list.addCommand(QStringLiteral("RECALL_MAX_LEVEL"));
        // The row asks for group 3, but DTR0 is a special command and has no gear address, so the
        // request is dropped and the row reads AT_SPECIAL with address 0.
        list.addCommand(Types::AT_GROUP, 3, QStringLiteral("DTR0"), 5);
        list.addCommand(Types::AT_GROUP, QStringLiteral("SELECT_DIMMING_CURVE (DT6)"), 1);
        GW_DaliSequenceCommandItem *max = list.getCommandItem(0);
        GW_DaliSequenceCommandItem *dtr = list.getCommandItem(1);
        GW_DaliSequenceCommandItem *curve = list.getCommandItem(2);
        QCOMPARE(int(max->getAddressType()), int(Types::AT_INDIVIDUAL));
        QCOMPARE(max->getAddress(), 4);
        // A special command keeps its own destination.
        QCOMPARE(int(dtr->getAddressType()), int(Types::AT_SPECIAL));
        QCOMPARE(dtr->getAddress(), 0);
        // The write is accepted, yet the address stays 0 while the row holds a special command.
        QVERIFY(dtr->setData(7, GW_DaliSequenceCommandItem::AddressRole));
        QCOMPARE(dtr->getAddress(), 0);
        // A DT6 row reads its DT6 name back.
        QCOMPARE(curve->getCommandName(), QStringLiteral("SELECT_DIMMING_CURVE (DT6)"));
        QCOMPARE(int(curve->getAppExtTargetType()), int(Types::DT6_COMMAND));
        QCOMPARE(curve->getCommandCode(), 0xE3);
        QCOMPARE(int(curve->getAddressType()), int(Types::AT_GROUP));

        QSignalSpy address(max, &GW_DaliSequenceCommandItem::addressChanged);
        // The address keeps its low eight bits: 300 - 256 = 44. Setting 44 afterwards is therefore
        // no change, which is why one signal is expected for two calls.
        max->setAddress(300);
        QCOMPARE(max->getAddress(), 44);
        max->setAddress(44);
        QCOMPARE(address.count(), 1);

        // The spy stands over a value change and three names, and one signal is expected: the
        // value does not count as a command change, the second OFF is the same command, and an
        // unknown name is refused. The value 17 outlives the change of command.
        QSignalSpy command(max, &GW_DaliSequenceCommandItem::commandChanged);
        max->setValue(17);
        max->setCommandName(QStringLiteral("OFF"));
        max->setCommandName(QStringLiteral("OFF"));
        max->setCommandName(QStringLiteral("NO SUCH COMMAND"));
        QCOMPARE(command.count(), 1);
        QCOMPARE(max->getValue(), 17);

        // From special to ordinary: the special destination stays.
        dtr->setCommandName(QStringLiteral("OFF"));
        QCOMPARE(int(dtr->getAddressType()), int(Types::AT_SPECIAL));

        // With true as second argument the new destination is also put on the rows already
        // present: max moves from 44 to 12 and curve from its group to an individual address. The
        // row with the special destination keeps address 0.
        list.setDefaultDestination(Frlk_DaliDestination(Frlk_DaliDestination::ShortAddress, 12), true);
        QCOMPARE(max->getAddress(), 12);
        QCOMPARE(int(curve->getAddressType()), int(Types::AT_INDIVIDUAL));
        QCOMPARE(dtr->getAddress(), 0);

        // Adding an existing row appends a further row with the same command and value, here OFF
        // with 17 at index 3.
        list.addCommand(list.getCommandItem(0));
        QCOMPARE(list.rowCount(), 4);
        QCOMPARE(list.getCommandItem(3)->getCommandName(), QStringLiteral("OFF"));
        QCOMPARE(list.getCommandItem(3)->getValue(), 17);
        // An index past the last row, here 5 with four rows, is ignored.
        list.removeCommand(5);
        QCOMPARE(list.rowCount(), 4);
        // The command code cannot be written through its role; a row changes its command by name.
        QVERIFY(!list.getCommandItem(1)->setData(1, GW_DaliSequenceCommandItem::CommandCodeRole));
    }

    // Sends a list of four rows, one of them disabled, then sends what is left of it on a bus
    // without power.
    void sendSequence()
    {
        GW_DaliGear *gear = openGear9();
        QVERIFY(gear);
        // Scripts run by rig.eval reach the gear under the name t, so the calls below take the
        // same path as calls from a page.
        rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("t"), gear);
        // No address is given, so the rows take the list's default, which for this gear is short
        // address 9, as the frames 1305 and 1264 show.
        rig.eval(QStringLiteral("t.sequenceListModel.addCommand('RECALL_MAX_LEVEL')"));
        rig.eval(QStringLiteral("t.sequenceListModel.addCommand('OFF')"));
        rig.eval(QStringLiteral("t.sequenceListModel.addCommand('DAPC', 100)"));
        rig.eval(QStringLiteral("t.sequenceListModel.addCommand('DTR0', 5)"));
        GW_DaliSequenceListModel *list = gear->getSequenceListModel();
        QCOMPARE(list->rowCount(), 4);
        // A disabled row sends no frame but keeps its number: the log says "1 - skipped" and the
        // next row is still 2.
        list->getCommandItem(1)->setEnabled(false);
        // Opening the gear has already put frames on the bus, so both records are emptied before
        // the exact comparison.
        sim->daliBus(0)->clearFrames();
        rig.manager->consoleManager()->clear();
        // The page edits the rows while the send waits: it sends them as
        // they were when asked.
        QSemaphore gate;
        // Holds up the bus's thread pool so that the send has to queue. The job refers to the
        // local semaphore, so no QCOMPARE or QVERIFY may stand before the release: a failing one
        // returns at once and would destroy the semaphore under the waiting job.
        rig.universe(0)->threadPool()->start([&gate] { gate.acquire(); });
        rig.eval(QStringLiteral("t.sendSequence()"));
        // These three edits must not show in the result. The log still has DAPC(100) rather than
        // 3, row 1 is still skipped, and the removed DTR0(5) is still sent.
        list->getCommandItem(2)->setValue(3);
        list->getCommandItem(1)->setEnabled(true);
        list->removeCommand(3);
        gate.release();
        const QString prefix = QStringLiteral("[BUS 1][Gear 9] ");
        // A command without value names none.
        const QStringList lines{prefix + "Send command sequence :", prefix + "0 - RECALL_MAX_LEVEL",
                                prefix + "1 - skipped", prefix + "2 - DAPC(100)", prefix + "3 - DTR0(5)"};
        QTRY_COMPARE_WITH_TIMEOUT(rig.consoleBodies(), lines, gwcoretest::kWaitMs);
        // 13 05 is RECALL_MAX_LEVEL to gear 9, 12 64 is the direct level 100 (0x64), and A3 05
        // loads 5 into DTR0 without any gear address.
        QCOMPARE(frames(), (QStringList{"1305", "1264", "A305"}));

        // Every enabled row is tried on a dead bus, one line each.
        sim->daliBus(0)->setPowered(false);
        // The library's threads are waited for before the console is cleared, so that work begun
        // before the send does not mix with the lines counted below.
        QVERIFY(ferrolink::sim::waitForLibraryThreads(gwcoretest::kWaitMs));
        rig.manager->consoleManager()->clear();
        rig.eval(QStringLiteral("t.sendSequence()"));
        // The earlier edits now count: RECALL_MAX_LEVEL, OFF and DAPC are left, all enabled. One
        // heading and two lines a row, the row and its failure, make 1 + 3 * 2 = 7, with the
        // failures at indexes 2, 4 and 6.
        QTRY_COMPARE_WITH_TIMEOUT(rig.consoleBodies().size(), 7, gwcoretest::kWaitMs);
        const QStringList failed = rig.consoleBodies();
        QCOMPARE(failed.filter(QStringLiteral("Failed to send ")).size(), 3);
        QVERIFY(failed.at(2).startsWith(prefix + "Failed to send RECALL_MAX_LEVEL, Error("));
        QVERIFY(failed.at(6).startsWith(prefix + "Failed to send DAPC, Error("));
    }

    // A line whose command reads DTR0 puts its value there first, right
    // before the command; DTR0 starts as the tool's own read-back of the
    // gear left it. A command that takes no value sends and names none.
    void valueGoesIntoDtr0First_data()
    {
        // The field column is a key of the map built in the test, and after is the value that
        // field must have in the simulated gear once the command has run.
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("logged");
        // Builds the expected frames from value and opcode: the DTR0 load, then the configuration
        // command twice, as DALI demands. For SET_MAX_LEVEL with 150 (0x96) they are A396, 132A,
        // 132A, and the log names SET_MAX_LEVEL(150). The zero fill matters below 16, where 5 must
        // give A305.
        auto row = [](const char *tag, const char *command, int value, const char *opcode, const char *field,
                      int after) {
            const QString frame = QStringLiteral("13") + QLatin1String(opcode);
            QTest::newRow(tag) << QString::fromLatin1(command) << value
                               << QStringList{QStringLiteral("A3%1").arg(value, 2, 16, QLatin1Char('0')).toUpper(),
                                              frame, frame}
                               << QString::fromLatin1(field) << after
                               << QStringLiteral("%1(%2)").arg(QLatin1String(command)).arg(value);
        };
        row("maximum level", "SET_MAX_LEVEL", 150, "2A", "maxLevel", 150);
        row("minimum level", "SET_MIN_LEVEL", 20, "2B", "minLevel", 20);
        row("power-on level", "SET_POWER_ON_LEVEL", 77, "2D", "powerOnLevel", 77);
        row("system failure level", "SET_SYSTEM_FAILURE_LEVEL", 66, "2C", "systemFailureLevel", 66);
        row("fade time", "SET_FADE_TIME", 5, "2E", "fadeTime", 5);
        row("fade rate", "SET_FADE_RATE", 9, "2F", "fadeRate", 9);
        row("extended fade time", "SET_EXTENDED_FADE_TIME", 0x23, "30", "extendedFadeTime", 0x23);
        // The scene number is part of the opcode: 0x40 + 3 = 0x43.
        row("scene level", "SET_SCENE_3", 120, "43", "scene3", 120);
        // The group is part of the opcode, 0x60 + 4 = 0x64, so the given 99 appears neither in a
        // frame nor in the log. The gear's groups are a bit mask, hence 1 << 4 = 16.
        QTest::newRow("group command takes no value")
            << "ADD_TO_GROUP_4" << 99 << QStringList{"1364", "1364"} << "groups" << (1 << 4) << "ADD_TO_GROUP_4";
    }
    void valueGoesIntoDtr0First()
    {
        QFETCH(QString, command);
        QFETCH(int, value);
        QFETCH(QStringList, sent);
        QFETCH(QString, field);
        QFETCH(int, after);
        QFETCH(QString, logged);
        GW_DaliGear *gear = openGear9();
        QVERIFY(gear);
        rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("t"), gear);
        // The gear's read-back leaves its own value in DTR0.
        rig.manager->consoleManager()->clear();
        rig.eval(QStringLiteral("t.refreshGearInfos()"));
        // The closing line of the refresh is awaited, since DTR0 may still change while the
        // read-back runs.
        QTRY_VERIFY_WITH_TIMEOUT(rig.consoleBodies().contains(QStringLiteral("[BUS 1][Gear 9] Informations up to date")),
                                 gwcoretest::kWaitMs);
        const std::shared_ptr<ferrolink::sim::SimDaliBus> simBus = sim->daliBus(0);
        // The simulated bus numbers its gear by position: index 0 is the one gear there, whose
        // short address is 9.
        const int leftInDtr0 = simBus->gear(0).dtr0;
        // With equal values a missing DTR0 load would go unnoticed in the gear's state.
        QVERIFY2(leftInDtr0 != value, "the read-back must leave another value");
        rig.eval(QStringLiteral("t.sequenceListModel.addCommand('%1', %2)").arg(command).arg(value));
        QCOMPARE(gear->getSequenceListModel()->getCommandItem(0)->getCommandName(), command);
        sim->daliBus(0)->clearFrames();
        rig.manager->consoleManager()->clear();
        rig.eval(QStringLiteral("t.sendSequence()"));
        const QString prefix = QStringLiteral("[BUS 1][Gear 9] ");
        QTRY_COMPARE_WITH_TIMEOUT(rig.consoleBodies(),
                                  (QStringList{prefix + "Send command sequence :", prefix + "0 - " + logged}),
                                  gwcoretest::kWaitMs);
        // The log has no closing line to tell that the frames are out, so they are polled too. The
        // state is read after that, because a configuration command takes effect with its repeat.
        QTRY_COMPARE_WITH_TIMEOUT(frames(), sent, gwcoretest::kWaitMs);
        const ferrolink::sim::SimDaliGear::State state = simBus->gear(0);
        const QMap<QString, int> fields{{"maxLevel", state.maxLevel},
                                        {"minLevel", state.minLevel},
                                        {"powerOnLevel", state.powerOnLevel},
                                        {"systemFailureLevel", state.systemFailureLevel},
                                        {"fadeTime", state.fadeTime},
                                        {"fadeRate", state.fadeRate},
                                        {"extendedFadeTime", state.extendedFadeTime},
                                        {"scene3", state.scenes[3]},
                                        {"groups", state.groups}};
        // QMap::value gives 0 for an unknown key, so a misspelt field name in the table has to be
        // caught here.
        QVERIFY(fields.contains(field));
        QCOMPARE(fields.value(field), after);
        // What takes no value leaves DTR0 as it was.
        QCOMPARE(int(state.dtr0), sent.size() == 3 ? value : leftInDtr0);
    }

    void sendOneRow_data()
    {
        // The add column is the tail of a script call on the gear's list, so its arguments reach
        // the model through the script engine.
        QTest::addColumn<QString>("add");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("DAPC to the gear") << "addCommand('DAPC', 100)" << QStringList{"1264"};
        // Address types: 2 group, 4 broadcast.
        QTest::newRow("OFF to broadcast") << "addCommand(4, 'OFF')"
                                          << QStringList{"FF00"};
        // A group's command byte is 0x80 + (3 << 1) + 1 = 0x87. The broadcast above uses FF in its
        // place.
        QTest::newRow("RECALL_MAX_LEVEL to group 3")
            << "addCommand(2, 3, 'RECALL_MAX_LEVEL')" << QStringList{"8705"};
        QTest::newRow("special DTR0") << "addCommand('DTR0', 5)" << QStringList{"A305"};
        QTest::newRow("configuration sent twice") << "addCommand('RESET')" << QStringList{"1320", "1320"};
        // The simulated gear answers FE, level 254. An answer is part of its frame's text, not an
        // entry of its own.
        QTest::newRow("query with its answer") << "addCommand('QUERY_ACTUAL_LEVEL')" << QStringList{"13A0>FE"};
        QTest::newRow("value into DTR0 first") << "addCommand('SET_FADE_TIME', 5)"
                                               << QStringList{"A305", "132E", "132E"};
    }
    // Sends one row through the bus object rather than through the gear, and shows where its
    // frames end by sending a direct level behind it.
    void sendOneRow()
    {
        QFETCH(QString, add);
        QFETCH(QStringList, sent);
        GW_DaliGear *gear = openGear9();
        QVERIFY(gear);
        rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("t"), gear);
        rig.eval(QStringLiteral("t.sequenceListModel.") + add);
        GW_DaliSequenceListModel *list = gear->getSequenceListModel();
        QCOMPARE(list->rowCount(), 1);
        sim->daliBus(0)->clearFrames();
        rig.manager->consoleManager()->clear();
        // The row changes and goes while the send waits behind another job
        // of the bus: the command as it was when asked goes out.
        QSemaphore gate;
        rig.universe(0)->threadPool()->start([&gate] { gate.acquire(); });
        rig.eval(QStringLiteral("t.parentUniverse.sendDaliCommand(t.sequenceListModel.get(0))"));
        list->getCommandItem(0)->setValue(3);
        list->getCommandItem(0)->setAddress(1);
        list->removeCommand(0);
        // Deletions put off until the event loop runs are carried out now, so a removed row that
        // waits for deletion is gone before the send starts. The item must not be used after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gate.release();
        QTRY_COMPARE_WITH_TIMEOUT(frames().size(), sent.size(), gwcoretest::kWaitMs);
        // Nothing else follows: a DAPC queued behind it is the next frame.
        rig.eval(QStringLiteral("t.sendDapc(1)"));
        QTRY_COMPARE_WITH_TIMEOUT(frames(), sent + QStringList{"1201"}, gwcoretest::kWaitMs);
        // The per-row send writes nothing to the console.
        QCOMPARE(rig.consoleBodies(), QStringList());
        // No row: nothing.
        rig.eval(QStringLiteral("t.parentUniverse.sendDaliCommand(null)"));
        // The second direct level marks the end again: the count rises by two in all, 1201 and
        // 1202, so the null row has added no frame.
        rig.eval(QStringLiteral("t.sendDapc(2)"));
        QTRY_COMPARE_WITH_TIMEOUT(frames().size(), sent.size() + 2, gwcoretest::kWaitMs);
        QCOMPARE(frames().constLast(), QStringLiteral("1202"));
    }
};

QTEST_MAIN(TestGWCommandSequences)
#include "tst_GW_CommandSequences.moc"
