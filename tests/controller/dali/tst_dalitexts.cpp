// What DALI targets, commands and command lists show and how they are keyed:
// the target texts and keys, the list text, the DALI control manager's
// catalogue (offered commands, names, descriptions) and its target,
// command and summary texts.

#include "DaliTestSupport.h"

#include "QtKvlGearwick.h"

#include <QtTest>

namespace {

// Target cases of the tables.
enum DaliTextsTarget {
    DaliTextsNone,
    DaliTextsGear,
    DaliTextsDeletedGear,
    DaliTextsGroup,
    DaliTextsDeletedGroup,
    DaliTextsBroadcast,
    DaliTextsBroadcastBus3,
    DaliTextsSpecial,
    DaliTextsKind3
};

} // namespace

// The fixtures and the manager are made once in initTestCase and shared by the test functions, so
// a test that stores something in them affects the tests after it. The tables carry
// DaliTextsTarget values, and target() turns a value into a real target only when its row runs.
class TestDaliTexts : public QObject
{
    Q_OBJECT

    dalitest::Patch patch;
    // lamp and hall come from patch and are never deleted here.
    CDaliFixture *lamp = nullptr;
    CDaliGroup *hall = nullptr;
    // Held by pointer so that the tests decide when the manager starts and ends:
    // daliCommandManager() returns this object from its construction until reset().
    std::unique_ptr<QtKvlGearwick> gearwick;

    // The first constructor argument selects the kind: 1 gear, 2 group, 4 broadcast, 5 special.
    // Gear and group targets are found through an id string, while a broadcast carries its
    // zero-based bus in the third argument.
    sDaliTarget target(int which)
    {
        switch (which) {
        case DaliTextsGear:
            return dalitest::gearTarget(lamp);
        // The id matches no gear in the patch, so the target keeps its kind but has nothing to
        // resolve to.
        case DaliTextsDeletedGear: {
            sDaliTarget t(1, 0, 0);
            t.fixture = QStringLiteral("{00000000-0000-4000-8000-0000000000d1}");
            return t;
        }
        case DaliTextsGroup:
            return dalitest::groupTarget(hall);
        case DaliTextsDeletedGroup: {
            sDaliTarget t(2, 0, 0);
            t.group = QStringLiteral("{00000000-0000-4000-8000-0000000000d2}");
            return t;
        }
        case DaliTextsBroadcast:
            return sDaliTarget(4, 0, 0);
        // Bus index 3 is shown as bus 4, because texts and identifiers count buses from 1.
        case DaliTextsBroadcastBus3:
            return sDaliTarget(4, 0, 3);
        case DaliTextsSpecial:
            return sDaliTarget(5, 0, 0);
        // A kind without text: both text forms and the identifier are empty, and it lies on no
        // bus.
        case DaliTextsKind3:
            return sDaliTarget(3, 0, 0);
        // DaliTextsNone has no case of its own and gets the default-constructed target here.
        default:
            return sDaliTarget();
        }
    }

private slots:
    void initTestCase()
    {
        // Index 1, named Lamp, at address 6 (short address 5) on bus 1; the
        // group Hall at group address 3 (group 2) on bus 2.
        lamp = patch.addGear(QStringLiteral("Lamp"), 1, 6, 1);
        hall = patch.addGroup(QStringLiteral("Hall"), 3, 2);
        gearwick = std::make_unique<QtKvlGearwick>();
        // Constructing the object is enough to make it the global manager; nothing registers it
        // explicitly.
        QCOMPARE(daliCommandManager(), gearwick.get());
    }
    void cleanupTestCase()
    {
        // Destroying the manager must also clear the global pointer, otherwise
        // daliCommandManager() would return a dangling object.
        gearwick.reset();
        QCOMPARE(daliCommandManager(), nullptr);
    }

    // The column textWithFlag is the result of text(true), which differs from text() when there is
    // no target or when its gear or group is gone. In the bus column -1 means that the target
    // belongs to no bus.
    void targets_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("textWithFlag");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<int>("bus");
        QTest::addColumn<QString>("managerText");
        // Only text() says "No target"; the flagged form is empty. The manager's text falls back
        // to a broadcast on bus 1.
        QTest::newRow("none") << int(DaliTextsNone) << "No target" << "" << "" << -1 << "BROADCAST BUS(1)";
        // The identifier puts the short address before the bus, Gear_5_1, whereas the manager's
        // text puts the bus first, (1:5). Both show bus 1 for bus index 0.
        QTest::newRow("gear") << int(DaliTextsGear) << "Gear: #1.Lamp" << "Gear: #1.Lamp" << "Gear_5_1" << 0
                              << "Lamp (1:5)";
        // text() replaces the missing name with "No target", while text(true) stops after the
        // prefix. The manager's text starts with a space because the name in front of the bracket
        // is empty.
        QTest::newRow("deleted gear") << int(DaliTextsDeletedGear) << "Gear: No target" << "Gear: " << "" << -1
                                      << " (-)";
        QTest::newRow("group") << int(DaliTextsGroup) << "Group: Hall" << "Group: Hall" << "Group_2_2" << 1
                               << "Hall (2:2)";
        QTest::newRow("deleted group") << int(DaliTextsDeletedGroup) << "Group: No target" << "Group: " << "" << -1
                                       << " (-)";
        QTest::newRow("broadcast") << int(DaliTextsBroadcast) << "Broadcast (Bus 1)" << "Broadcast (Bus 1)"
                                   << "Bus_1" << 0 << "BROADCAST BUS(1)";
        QTest::newRow("broadcast bus 3") << int(DaliTextsBroadcastBus3) << "Broadcast (Bus 4)" << "Broadcast (Bus 4)"
                                         << "Bus_4" << 3 << "BROADCAST BUS(4)";
        // A special target has an identifier but no bus, so the manager's text uses the bus 1
        // fallback.
        QTest::newRow("special") << int(DaliTextsSpecial) << "Special" << "Special" << "Special" << -1
                                 << "BROADCAST BUS(1)";
        QTest::newRow("kind 3") << int(DaliTextsKind3) << "" << "" << "" << -1 << "BROADCAST BUS(1)";
    }
    void targets()
    {
        QFETCH(int, which);
        QFETCH(QString, text);
        QFETCH(QString, textWithFlag);
        QFETCH(QString, identifier);
        QFETCH(int, bus);
        QFETCH(QString, managerText);
        const sDaliTarget t = target(which);
        QCOMPARE(t.text(), text);
        QCOMPARE(t.text(true), textWithFlag);
        QCOMPARE(t.identifier(), identifier);
        QCOMPARE(t.busIndex(), bus);
        // A target without a bus has -1 in the table; qMax turns that into bus 0, where isOnBus
        // must answer false. A target with a bus is asked for that very bus and must answer true.
        QCOMPARE(t.isOnBus(qMax(bus, 0)), bus >= 0);
        QCOMPARE(gearwick->targetText(t), managerText);
    }

    void targetLists_data()
    {
        QTest::addColumn<QList<int>>("which");
        QTest::addColumn<QString>("text");
        // The texts are joined with a comma and a space in list order.
        QTest::newRow("gear, group, broadcast")
            << QList<int>{DaliTextsGear, DaliTextsGroup, DaliTextsBroadcast} << "Gear: #1.Lamp, Group: Hall, Broadcast (Bus 1)";
        QTest::newRow("empty") << QList<int>{} << "No target";
        // Both entries have an empty text(true) and are left out. With nothing left the result is
        // the same as for an empty list.
        QTest::newRow("nothing that shows") << QList<int>{DaliTextsNone, DaliTextsKind3} << "No target";
        // The list uses the flagged form of the text, so a deleted gear shows its bare prefix and
        // not "Gear: No target".
        QTest::newRow("deleted gear") << QList<int>{DaliTextsDeletedGear} << "Gear: ";
    }
    void targetLists()
    {
        QFETCH(QList<int>, which);
        QFETCH(QString, text);
        QList<sDaliTarget> list;
        for (int w : which)
            list << target(w);
        QCOMPARE(daliTargetsText(list), text);
    }

    void targetListOperations()
    {
        // The lamp is entered twice and not side by side, so that removing it must take out every
        // match. The entries lie on bus indexes 1, 0, 3 and 0, which leaves index 2 as the unused
        // one.
        QList<sDaliTarget> list{target(DaliTextsGroup), target(DaliTextsGear), target(DaliTextsBroadcastBus3),
                                target(DaliTextsGear)};
        QVERIFY(daliTargetsContainFixture(list, lamp));
        QVERIFY(daliTargetsContainGroup(list, hall));
        QVERIFY(daliTargetsOnBus(list, 0));
        QVERIFY(daliTargetsOnBus(list, 1));
        QVERIFY(daliTargetsOnBus(list, 3));
        QVERIFY(!daliTargetsOnBus(list, 2));
        // Four entries minus both lamp entries leave the group and the broadcast.
        removeDaliTargetsOfFixture(list, lamp);
        QCOMPARE(list.size(), 2);
        QVERIFY(!daliTargetsContainFixture(list, lamp));
        removeDaliTargetsOfGroup(list, hall);
        // A broadcast refers to neither a fixture nor a group, so both removals must leave it
        // alone.
        QCOMPARE(list, QList<sDaliTarget>{sDaliTarget(4, 0, 3)});
    }

    // The rows sit on both sides of the limits where offering starts or stops: 28 and 29, 155 and
    // 156, 186 and 187, 293 and 294. The ids 0 and -1 check the lower end, where a negative id
    // must give false.
    void offeredCommands_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("offered");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("1 DAPC") << 1 << true;
        QTest::newRow("28") << 28 << true;
        QTest::newRow("29") << 29 << false;
        QTest::newRow("155") << 155 << false;
        QTest::newRow("156") << 156 << true;
        QTest::newRow("186") << 186 << true;
        QTest::newRow("187") << 187 << false;
        QTest::newRow("189 DTR0") << 189 << true;
        QTest::newRow("201") << 201 << false;
        QTest::newRow("202 DTR1") << 202 << true;
        QTest::newRow("293") << 293 << true;
        QTest::newRow("294") << 294 << false;
        QTest::newRow("-1") << -1 << false;
    }
    void offeredCommands()
    {
        QFETCH(int, id);
        QFETCH(bool, offered);
        QCOMPARE(gearwick->isCommandOffered(id), offered);
        // The count is not a limit for offered ids: 294 is below 296 and is still refused.
        QCOMPARE(gearwick->commandCount(), 296);
    }

    // The same id has a different name for each device type, so a name needs both values. When the
    // type has no command of that id, the generic name is returned without a device type suffix.
    void commandNames_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<QString>("name");
        QTest::newRow("DAPC") << 1 << 0 << "DAPC";
        // The hexadecimal ending of the generic names is the id plus 68: 160 gives 228, which is
        // E4, 163 gives E7 and 186 gives FE.
        QTest::newRow("160 as a standard command") << 160 << 0 << "APPLICATION_EXTENDED_COMMAND_E4";
        QTest::newRow("160 DT6") << 160 << 6 << "STORE_DTR_AS_FAST_FADE_TIME (DT6)";
        QTest::newRow("160 DT8") << 160 << 8 << "X_COORDINATE_STEP_DOWN (DT8)";
        QTest::newRow("158 DT8") << 158 << 8 << "ACTIVATE (DT8)";
        QTest::newRow("167 DT8") << 167 << 8 << "SET_TEMPORARY_RGB_DIMLEVEL (DT8)";
        QTest::newRow("163 DT6 (none)") << 163 << 6 << "APPLICATION_EXTENDED_COMMAND_E7";
        QTest::newRow("186 DT8 (none)") << 186 << 8 << "APPLICATION_EXTENDED_COMMAND_FE";
    }
    void commandNames()
    {
        QFETCH(int, id);
        QFETCH(int, deviceType);
        QFETCH(QString, name);
        QCOMPARE(gearwick->commandName(id, deviceType), name);
    }

    void descriptions_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<QString>("text");
        // Closing sentence of the device type 8 rows, kept in one place; the device type 6 rows
        // spell out their own.
        const QString enable8 = QStringLiteral("This extended command must be preceded by command ENABLE DEVICE TYPE 8.");
        QTest::newRow("DAPC") << 1 << 0
                              << "Direct Arc Power Control (DAPC).\nSet targetLevel (0-254) to DALI gear(s) using the "
                                 "current fade time, or stop a running fade (255).";
        // The scene number is filled in from the id: 14 is scene 2.
        QTest::newRow("scene 2") << 14 << 0
                                 << "Set targetLevel to the value stored in scene 2, using the current fade time, or "
                                    "no change if the value stored in the scene is 255.";
        QTest::newRow("DTR1") << 202 << 0 << "Store targetLevel into DTR (Data Transfer Register) 1.";
        // A standard command without a description gives an empty string, unlike an extended one,
        // which gives "Unknown extended command."
        QTest::newRow("11 has none") << 11 << 0 << "";
        QTest::newRow("extended, device type 0") << 156 << 0 << "Unknown extended command.";
        // The description reports an unknown command here, although commandName() still returns a
        // generic name for the same id and type.
        QTest::newRow("186 DT8 is none") << 186 << 8 << "Unknown extended command.";
        QTest::newRow("ACTIVATE") << 158 << 8
                                  << "Extended command (Device Type: DT8)\nActivate DT8 color setting.\nThis command "
                                     "will stop any currently running fade, and start a new fade for colour only.\n" +
                                         enable8;
        QTest::newRow("temperature") << 163 << 8
                                     << "Extended command (Device Type: DT8)\nSet temporary color temperature value."
                                        "\nThe value is expressed in units of 1 Mirek. A value of 0 will be ignored."
                                        "\n" +
                                            enable8;
        QTest::newRow("X step down") << 160 << 8
                                     << "Extended command (Device Type: DT8)\nXY Chromaticity: colour type, "
                                        "representing the colour matching functions of a standard observer.\nX "
                                        "Coordinate is set 256 steps lower (256/65536) immediately without fading.\n" +
                                            enable8;
        // The heading for device type 6 has a space before the line break and the one for type 8
        // has none. The comparison is exact, so the space has to stay.
        QTest::newRow("fast fade DT6") << 160 << 6
                                       << "Extended command (Device Type: DT6) \nSaves the Fast Fade Time setting, "
                                          "which controls how quickly lights dim when an emergency or quick-action "
                                          "command is given.\nThis extended command must be preceded by command "
                                          "ENABLE DEVICE TYPE 6.";
        QTest::newRow("advanced DT6") << 156 << 6
                                      << "Extended command (Device Type: DT6) \nThis is an advanced command which "
                                         "shouldn't be used from this software.\nIf you wish to perform advanced "
                                         "settings, please use Gearwick.\nThis extended command must be preceded by "
                                         "command ENABLE DEVICE TYPE 6.";
    }
    void descriptions()
    {
        QFETCH(int, id);
        QFETCH(int, deviceType);
        QFETCH(QString, text);
        QCOMPARE(gearwick->commandDescription(id, deviceType), text);
    }

    // The column text is the full form, target, name and value; summary is the form without the
    // target.
    void commandTexts_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("summary");
        // Built from the target text "Lamp (1:5)", a dash, the name "DAPC" and the value 200 in
        // brackets.
        QTest::newRow("DAPC to gear") << 1 << 0 << 200 << int(DaliTextsGear) << "Lamp (1:5) - DAPC(200)" << "DAPC(200)";
        // The full text keeps the device type, so two brackets follow each other. The summary
        // drops "(DT8)" but keeps the space in front of it.
        QTest::newRow("ACTIVATE to group") << 158 << 8 << 5 << int(DaliTextsGroup)
                                           << "Hall (2:2) - ACTIVATE (DT8)(5)" << "ACTIVATE (5)";
        QTest::newRow("OFF to bus") << 2 << 0 << 0 << int(DaliTextsBroadcast) << "BROADCAST BUS(1) - OFF(0)" << "OFF(0)";
    }
    void commandTexts()
    {
        QFETCH(int, id);
        QFETCH(int, deviceType);
        QFETCH(int, value);
        QFETCH(int, which);
        QFETCH(QString, text);
        QFETCH(QString, summary);
        sDaliCommand command({target(which)}, id, deviceType, value);
        QCOMPARE(gearwick->commandText(&command, target(which), false), text);
        // With true as the last argument the command is left out and only the target text remains.
        QCOMPARE(gearwick->commandText(&command, target(which), true), gearwick->targetText(target(which)));
        // Index -1 gives the text of the command's only target. Index 1 is past the end of that
        // one-entry list and must give an empty string.
        QCOMPARE(gearwick->commandTextForTarget(&command, -1, false), text);
        QCOMPARE(gearwick->commandTextForTarget(&command, 1, false), QString());
        QCOMPARE(gearwick->commandsSummary({&command}), summary);
        // A null command is allowed and gives an empty string.
        QCOMPARE(gearwick->commandText(nullptr, target(which), false), QString());
    }

    void summaries()
    {
        sDaliCommand dapc({}, 1, 0, 30);
        sDaliCommand activate({}, 158, 8, 5);
        sDaliCommand missingVariable({}, 189, 0, 0);
        // Value type 1 takes the value from the variable named by the id. No such variable exists,
        // so the summary shows "Unknown" in place of a number.
        missingVariable.valueType = 1;
        missingVariable.variable = QStringLiteral("{00000000-0000-4000-8000-0000000000d3}");
        // An empty list gives a dash, not an empty string.
        QCOMPARE(gearwick->commandsSummary({}), QStringLiteral("-"));
        QCOMPARE(gearwick->commandsSummary({&dapc, &activate, &missingVariable}),
                 QStringLiteral("DAPC(30), ACTIVATE (5), DTR0(Unknown)"));
        // A variable that does not exist adds nothing to the command text.
        QCOMPARE(gearwick->commandText(&missingVariable, sDaliTarget(4, 0, 0), false),
                 QStringLiteral("BROADCAST BUS(1) - DTR0"));
    }

    // Code 0 is no fade. From code 2 on, each time is about 1.414 times the one before: 1000,
    // 1414, 2000 and so on up to 90510 ms at code 15.
    void fadeTimes()
    {
        QCOMPARE(gearwick->fadeTimeCount(), 16);
        QList<int> times;
        for (int code = 0; code < gearwick->fadeTimeCount(); ++code)
            times << gearwick->fadeTimeMs(code);
        QCOMPARE(times, QList<int>({0, 700, 1000, 1414, 2000, 2828, 4000, 5657, 8000, 11314, 16000, 22627, 32000,
                                    45255, 64000, 90510}));
        // Code 16 is just past the table and gives 0, the same value as code 0, so the result
        // alone does not reveal an invalid code.
        QCOMPARE(gearwick->fadeTimeMs(16), 0);
    }

    void busRecords()
    {
        // Nothing has been stored for bus 4 yet, so this is a default record with all its slots
        // present but empty. It is a copy: the changes below take effect only through
        // setBusInfo().
        sDaliBusInfo first = gearwick->busInfo(4);
        QCOMPARE(first.bus, 4);
        QCOMPARE(first.gears.size(), 64);
        QCOMPARE(first.groups.size(), 16);
        QVERIFY(first.gears.at(63).isEmpty());
        first.gears[3] = QStringLiteral("LED module");
        first.groups[1] = QStringLiteral("Detected group");
        gearwick->setBusInfo(first);
        QCOMPARE(gearwick->busInfo(4).gears.at(3), QStringLiteral("LED module"));
        QCOMPARE(gearwick->busInfo(4).groups.at(1), QStringLiteral("Detected group"));
        gearwick->removeBusInfo(4);
        // After the removal the bus answers with a default record again, which also leaves the
        // shared manager as the test found it.
        QVERIFY(gearwick->busInfo(4).gears.at(3).isEmpty());
        // Removing a record that is already gone must do no harm.
        gearwick->removeBusInfo(4);
    }

    void logKeepsTheLastFifty()
    {
        dalitest::Rack rack({sDaliTarget(4, 0, 0)}, -1);
        // The commands have no targets of their own; the broadcast in the lines comes from the
        // rack. The values 0 to 59 tell later which lines were kept.
        for (int i = 0; i < 60; ++i)
            rack.action->insertCommand(new sDaliCommand({}, 1, 0, i));
        gearwick->logCommands(rack.action.get(), -1);
        const QStringList lines = gearwick->logLines();
        QCOMPARE(lines.size(), 50);
        // Each line starts with a running number. The first one is read from the log and not
        // assumed, so lines logged earlier do not matter.
        const int first = lines.first().section(QLatin1Char(' '), 0, 0).toInt();
        for (int i = 0; i < 50; ++i) {
            QCOMPARE(lines.at(i), QStringLiteral("%1 : BROADCAST BUS(1) - DAPC(%2)").arg(first + i).arg(i + 10));
        }
        // A rack without targets logs nothing.
        dalitest::Rack empty({}, -1);
        empty.action->insertCommand(new sDaliCommand({}, 2, 0, 0));
        gearwick->logCommands(empty.action.get(), 0);
        // The whole log is compared with the earlier copy, so neither a new line nor a dropped old
        // one would go unnoticed.
        QCOMPARE(gearwick->logLines(), lines);
    }
};

QTEST_GUILESS_MAIN(TestDaliTexts)
#include "tst_dalitexts.moc"
