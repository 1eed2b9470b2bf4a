// The gears of a group as the group page edits them: memberships written,
// refused and cleared on the simulated gear, with the console lines.

#include "GW_ConsoleManager.h"
#include "GW_DaliGroup.h"
#include "GearwickCoreTestSupport.h"

#include <QtTest>

using gwcoretest::CoreRig;

// Edits group 3 through its list model and script calls on "grp", then checks the console lines,
// the group bits in the simulated gears and the members the model shows. Gear 9 starts in the
// group and gear 2 outside it, so one update covers both an addition and a removal. Edits in the
// model are only pending choices until updateGearsFromUi() runs. The init slot rediscovers the bus
// and fetches the group pointer again before each test or row, which matters because resetGroup()
// makes the bus drop the group.
class TestGWGroupGears : public QObject
{
    Q_OBJECT

    CoreRig rig;
    std::shared_ptr<ferrolink::sim::SimDevice> sim;
    GW_DaliGroup *group = nullptr;

    QStringList consoleBodies() const
    {
        QStringList bodies;
        // Cuts the first 15 characters of each log line, so that the rest starts with "[BUS 1]".
        for (const QString &line : rig.manager->consoleManager()->allLogs())
            bodies << line.mid(15);
        return bodies;
    }

    int simGroups(int address) const
    {
        // The bus stores gears by index, not by short address: gear 9 was plugged first and gear 2
        // second. A negative index means no gear has that address, and -1 cannot be mistaken for a
        // group mask.
        const int index = sim->daliBus(0)->gearAtShortAddress(address);
        return index < 0 ? -1 : sim->daliBus(0)->gear(size_t(index)).groups;
    }

    // Members as the page shows them; -1 marks a pending choice.
    QList<int> shown() const
    {
        QList<int> list;
        for (int row = 0; row < group->gearsInGroupListModel()->rowCount(); ++row) {
            const GW_DaliGroupGearItem *item = group->gearsInGroupListModel()->gearAt(row);
            if (item->isIn())
                list << item->getGearAddress();
            // With gear 9 a member and its removal pending, the list is {9, -1}; a pending
            // addition of gear 2 alone would add just -1.
            if (item->isIn_ui() != item->isIn())
                list << -1;
        }
        return list;
    }

private slots:
    void init()
    {
        rig.start();
        // Bit n of the mask stands for group n, so 0x0008 puts gear 9 in group 3.
        sim = ferrolink::sim::plug(gwcoretest::daliDevice(
            9001, {gwcoretest::bus({gwcoretest::gear(11, {6}, 9, 0x0008), gwcoretest::gear(23, {6}, 2)})}));
        QVERIFY(sim);
        QVERIFY(rig.openAndDiscover());
        // Both must be there before the refresh below: the group to edit and gear 2 as a candidate
        // for it.
        QTRY_VERIFY(rig.universe(0)->getGroup(3) && rig.universe(0)->getGear(2));
        group = rig.universe(0)->getGroup(3).data();
        group->refreshGearItems();
        QCOMPARE(shown(), QList<int>{9});
        // Rows follow short addresses: row 2 has a gear behind it, row 3 has none.
        QVERIFY(group->gearsInGroupListModel()->gearAt(2)->isAvailable());
        QVERIFY(!group->gearsInGroupListModel()->gearAt(3)->isAvailable());
        rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("grp"), group);
        rig.manager->consoleManager()->clear();
    }
    void cleanupTestCase()
    {
        sim.reset();
        rig.stop();
    }

    void updateGears_data()
    {
        QTest::addColumn<bool>("powered");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<int>>("memory");
        QTest::addColumn<QList<int>>("members");
        // The memory column lists gear 2 first, then gear 9: the addition sets bit 3 and the
        // removal clears it.
        QTest::newRow("written") << true
                                 << QStringList{"Update Gears in Group...", "Add Gear 2", "Remove Gear 9",
                                                "Group has been updated"}
                                 << QList<int>{0x0008, 0} << QList<int>{2};
        // A failed gear does not stop the update: gear 9 is still tried after gear 2 fails, and
        // the closing line still appears.
        QTest::newRow("refused: the real members show")
            << false
            << QStringList{"Update Gears in Group...", "Add Gear 2", "Failed to add Gear 2, Error(", "Remove Gear 9",
                           "Failed to remove Gear 9, Error(", "Group has been updated"}
            << QList<int>{0, 0x0008} << QList<int>{9};
    }
    void updateGears()
    {
        QFETCH(bool, powered);
        QFETCH(QStringList, lines);
        QFETCH(QList<int>, memory);
        QFETCH(QList<int>, members);
        GW_DaliGroupGearListModel *list = group->gearsInGroupListModel();
        QVERIFY(list->setData(list->index(2, 0), true, GW_DaliGroupGearItem::IsInUiRole));
        QVERIFY(list->setData(list->index(9, 0), false, GW_DaliGroupGearItem::IsInUiRole));
        // Real membership cannot be set through the model; only the pending choice can.
        QVERIFY(!list->setData(list->index(9, 0), true, GW_DaliGroupGearItem::IsInRole));
        if (!powered) {
            sim->daliBus(0)->setPowered(false);
            QVERIFY(ferrolink::sim::waitForLibraryThreads(gwcoretest::kWaitMs));
        }
        rig.eval(QStringLiteral("grp.updateGearsFromUi()"));
        // Waits for the number of lines because the expected texts are only beginnings, with error
        // details left open.
        QTRY_COMPARE_WITH_TIMEOUT(consoleBodies().size(), lines.size(), gwcoretest::kWaitMs);
        const QStringList got = consoleBodies();
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(got.at(i).startsWith(QStringLiteral("[BUS 1][Group 3] ") + lines.at(i)), qPrintable(got.at(i)));
        QCOMPARE((QList<int>{simGroups(2), simGroups(9)}), memory);
        // Without power the result is {9} with no -1, so the refused choices have been dropped as
        // well.
        QTRY_COMPARE(shown(), members);
    }

    void resetGroup()
    {
        rig.eval(QStringLiteral("grp.resetGroup()"));
        const QString p = QStringLiteral("[BUS 1][Group 3] ");
        QTRY_COMPARE(consoleBodies(), (QStringList{p + "Clear Group...", p + "Remove Gear 9", p + "Group is empty"}));
        QCOMPARE(simGroups(9), 0);
        // An empty group is no target of the bus any more.
        QTRY_VERIFY(!rig.universe(0)->getGroup(3));
    }
};

QTEST_MAIN(TestGWGroupGears)
#include "tst_GW_GroupGears.moc"
