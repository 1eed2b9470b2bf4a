// A gear's group membership as the settings page edits it: written,
// refused and reset on the simulated gear, with the console lines, and the
// gear re-read from the bus.

#include "GW_ConsoleManager.h"
#include "GW_DaliGear.h"
#include "GearwickCoreTestSupport.h"

#include <QtTest>

using gwcoretest::CoreRig;

// Ticks groups on the gear's group list, sends or resets them, and compares the membership stored
// in the simulated gear, the list as shown and the console. The gear from init() starts in group 3
// only, and the tests build on that. Results may arrive after a call has returned, so they are
// polled with the QTRY macros, and the console is cleared before a step whose lines are compared.
class TestGWGearGroups : public QObject
{
    Q_OBJECT

    CoreRig rig;
    std::shared_ptr<ferrolink::sim::SimDevice> sim;
    GW_DaliGear *gear = nullptr;

    int simGroups() const
    {
        // Looks the gear up by its short address, since the state is read by place on the bus. A
        // result of -1 means no gear has that address, while 0 is a gear in no group.
        const int index = sim->daliBus(0)->gearAtShortAddress(9);
        return index < 0 ? -1 : sim->daliBus(0)->gear(size_t(index)).groups;
    }

    QList<int> shownGroups() const
    {
        QList<int> list;
        for (int row = 0; row < gear->groupListModel()->rowCount(); ++row) {
            const GW_DaliGearGroupItem *item = gear->groupListModel()->groupAt(row);
            if (item->isIn())
                list << item->getGroupIndex();
            // A pending tick that differs from the stored membership adds -1, so comparing with a
            // plain list such as {3} also proves that no edit is left open.
            if (item->isIn_ui() != item->isIn())
                list << -1;
        }
        return list;
    }

    void tick(int group, bool in)
    {
        QVERIFY(gear->groupListModel()->setData(gear->groupListModel()->index(group, 0), in,
                                                GW_DaliGearGroupItem::IsInUiRole));
    }

    void unpower(bool off)
    {
        sim->daliBus(0)->setPowered(!off);
        QVERIFY(ferrolink::sim::waitForLibraryThreads(gwcoretest::kWaitMs));
    }

private slots:
    void init()
    {
        rig.start();
        gear = rig.discoverGear(
            sim, gwcoretest::daliDevice(8601, {gwcoretest::bus({gwcoretest::gear(11, {6}, 9, 0x0008)})}), 9);
        QVERIFY(gear);
        // 0x0008 has bit 3 set, which is group 3.
        QCOMPARE(shownGroups(), QList<int>{3});
        rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("g"), gear);
        rig.manager->consoleManager()->clear();
    }
    void cleanupTestCase()
    {
        sim.reset();
        rig.stop();
    }

    void sendGroups_data()
    {
        QTest::addColumn<bool>("powered");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("memory");
        QTest::addColumn<QList<int>>("shown");
        // Bit 3 is cleared and bit 5 set, so 0x0008 becomes 0x0020. The removal from 3 is logged
        // before the addition to 5, although the test ticks 5 first.
        QTest::newRow("written") << true
                                 << QStringList{"Update groups...", "Remove from Group 3", "Add to Group 5",
                                                "Groups updated"}
                                 << 0x0020 << QList<int>{5};
        QTest::newRow("refused: the real membership shows")
            << false
            << QStringList{"Update groups...", "Remove from Group 3", "Failed to remove from Group 3, Error(",
                           "Add to Group 5", "Failed to add to Group 5, Error(", "Groups updated"}
            << 0x0008 << QList<int>{3};
    }
    void sendGroups()
    {
        QFETCH(bool, powered);
        QFETCH(QStringList, lines);
        QFETCH(int, memory);
        QFETCH(QList<int>, shown);
        tick(5, true);
        tick(3, false);
        // Power goes only after both ticks are made, so the refusal hits the sending and not the
        // edit.
        if (!powered)
            unpower(true);
        rig.eval(QStringLiteral("g.sendGroups()"));
        QTRY_COMPARE_WITH_TIMEOUT(rig.consoleBodies().size(), lines.size(), gwcoretest::kWaitMs);
        const QStringList got = rig.consoleBodies();
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(got.at(i).startsWith(QStringLiteral("[BUS 1][Gear 9] ") + lines.at(i)), qPrintable(got.at(i)));
        QCOMPARE(simGroups(), memory);
        // In the refused row the ticks on 3 and 5 must go back to {3}; a leftover would show as
        // -1.
        QTRY_COMPARE(shownGroups(), shown);
        if (powered)
            QTRY_VERIFY(rig.tree().contains(QStringLiteral("    Group 5")));
    }

    void resetGroups()
    {
        tick(6, true);
        gear->sendGroups();
        QTRY_COMPARE(shownGroups(), (QList<int>{3, 6}));
        rig.manager->consoleManager()->clear();
        rig.eval(QStringLiteral("g.resetGroups()"));
        const QString p = QStringLiteral("[BUS 1][Gear 9] ");
        // Only groups 3 and 6, which the gear is in, get a removal line, not all 16.
        QTRY_COMPARE(rig.consoleBodies(), (QStringList{p + "Reset groups...", p + "Remove from Group 3",
                                                   p + "Remove from Group 6", p + "Gear is no longer part of any group"}));
        QCOMPARE(simGroups(), 0);
        QTRY_COMPARE(shownGroups(), QList<int>{});
    }

    void refreshGearInfos()
    {
        const QString p = QStringLiteral("[BUS 1][Gear 9] ");
        rig.eval(QStringLiteral("g.refreshGearInfos()"));
        QTRY_COMPARE(rig.consoleBodies(), (QStringList{p + "Refresh informations from BUS...", p + "Informations up to date"}));
        rig.manager->consoleManager()->clear();
        unpower(true);
        rig.eval(QStringLiteral("g.refreshGearInfos()"));
        // Waits for both lines first, since at(1) below needs the second one to exist.
        QTRY_COMPARE(rig.consoleBodies().size(), 2);
        QVERIFY2(rig.consoleBodies().at(1).startsWith(p + "Failed to refresh informations, Error("),
                 qPrintable(rig.consoleBodies().at(1)));
    }
};

QTEST_MAIN(TestGWGearGroups)
#include "tst_GW_GearGroups.moc"
