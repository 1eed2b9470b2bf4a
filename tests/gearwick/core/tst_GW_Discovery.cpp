// Buses of the opened device: full, partial and passive discovery with
// their progress and outcome, an unpowered bus, and the target tree that
// follows them in place.

#include "GearwickCoreTestSupport.h"
#include "GW_ConsoleManager.h"
#include "GW_DaliGear.h"
#include "Frlk_DaliFixture.h"

#include <QtTest>

using gwcoretest::CoreRig;

// Works on wrappers the application made itself, reached through the rig. A discovery ends in
// queued updates, first of the bus's targets and then of the tree, so cases let the event loop run
// before they compare rows.
class TestGWDiscovery : public QObject
{
    Q_OBJECT

    CoreRig rig;
    // Kept as a member because one case pulls the device out later; each openRig() replaces it.
    std::shared_ptr<ferrolink::sim::SimDevice> sim;

    // Gear 9, 2 and 5 with addresses (2 and 9 in group 3), one without.
    void openRig()
    {
        using gwcoretest::gear;
        // 0x0008 has bit 3 set, which puts gear 9 and 2 in group 3. The address -1 marks the gear
        // without one, and the false at the end leaves the second bus unpowered.
        sim = ferrolink::sim::plug(gwcoretest::daliDevice(
            8001, {gwcoretest::bus({gear(11, {6}, 9, 0x0008), gear(23, {6}, 2, 0x0008), gear(37, {6, 8}, 5, 0, 0x02),
                                    gear(41, {6}, -1)}),
                   gwcoretest::bus({gear(53, {6}, 0)}, false)}));
        QVERIFY(sim);
        QVERIFY(rig.enumerate());
        // Called from init(), so a failed check here keeps the case itself from running on a
        // half-built rig.
        QTRY_COMPARE(rig.deviceCount(), 1);
        Frlk_ErrorCode result = Frlk_Error_NotSet;
        QVERIFY(rig.select(rig.device(0), &result));
        QCOMPARE(result, Frlk_Error_NoError);
        // The bus list and the tree are both filled from the event loop. The tree has one top row
        // per bus, even before any discovery.
        QTRY_COMPARE(rig.eval(QStringLiteral("deviceManager.currentDevice.daliInterface.busCount")).toInt(), 2);
        QTRY_COMPARE(rig.eval(QStringLiteral("targetTreeModel.rowCount()")).toInt(), 2);
    }

    // Runs one discovery to its end and lets the tree catch up. It answers false on a timeout and
    // then leaves the outcome untouched. On true the outcome is the bus's own text, or "failed:"
    // with the error code, so a failed discovery still returns true.
    bool discover(GW_DaliUniverse *universe, const QString &start, QString *outcome = nullptr)
    {
        gwcoretest::QueuedSignalSpy done(universe, &GW_DaliUniverse::discoveryStateChanged);
        gwcoretest::QueuedSignalSpy succeed(universe, &GW_DaliUniverse::discoverySucceed);
        gwcoretest::QueuedSignalSpy failed(universe, &GW_DaliUniverse::discoveryFailed);
        QSignalSpy treeChanged(rig.manager->targetTreeModel(), &QAbstractItemModel::rowsInserted);
        // The start method is called by name, so a misspelt name does not break the build; it
        // shows up as a timeout.
        QMetaObject::invokeMethod(universe, start.toLatin1().constData());
        // Waits for both the outcome and the end of the running state, whichever comes first.
        // Exactly one outcome is accepted: a second one would make the sum 2 and the wait fail.
        if (!QTest::qWaitFor([&] { return succeed.count() + failed.count() == 1 && !universe->discoveryRunning(); },
                             gwcoretest::kWaitMs))
            return false;
        // Let the queued rebuild of the targets and of the tree run.
        QTest::qWait(0);
        // One queued update may queue the next, so the loop is turned more than once.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (outcome)
            *outcome = succeed.isEmpty() ? QStringLiteral("failed:%1").arg(failed.first().first().toInt())
                                         : succeed.first().first().toString();
        return true;
    }

    QStringList consoleBodies() const
    {
        QStringList bodies;
        // The first 15 characters of a log line come before its message and are cut off.
        for (const QString &line : rig.manager->consoleManager()->allLogs())
            bodies << line.mid(15);
        return bodies;
    }

private slots:
    // Each case gets a freshly plugged device, so addresses or groups changed by one case do not
    // reach the next.
    void init()
    {
        rig.start();
        openRig();
    }
    void cleanupTestCase() { rig.stop(); }

    void passiveDiscoveryBuildsTheTree()
    {
        GW_DaliUniverse *bus = rig.universe(0);
        QVERIFY(bus);
        QCOMPARE(rig.eval(QStringLiteral("deviceManager.currentDevice.daliInterface.daliUniverseModel.get(0).universeName"))
                     .toString(),
                 QStringLiteral("BUS 1"));
        gwcoretest::QueuedSignalSpy progress(bus, &GW_DaliUniverse::discoveryProgress);
        QString outcome;
        QVERIFY(discover(bus, QStringLiteral("startPassiveDiscover"), &outcome));
        // Four gear are on the bus, but a passive discovery assigns no addresses and so leaves out
        // the one without.
        QCOMPARE(outcome, QStringLiteral("Found 3 Gears"));
        QVERIFY(progress.count() >= 2);
        // The report carries the value first and the maximum second; the last one must show a
        // complete run.
        QCOMPARE(progress.last().at(0).toInt(), progress.last().at(1).toInt());
        QCOMPARE(bus->discoveryProgressValue(), bus->discoveryProgressValueMax());
        // Gear are sorted by address, not in the order they were plugged (9, 2, 5). Those in a
        // group appear a second time below it, and the bus not yet discovered keeps its two empty
        // folders: 12 rows in all.
        QTRY_COMPARE(rig.tree(), (QStringList{QStringLiteral("BUS 1"), QStringLiteral("  Gears"),
                                              QStringLiteral("    Gear 2"), QStringLiteral("    Gear 5"),
                                              QStringLiteral("    Gear 9"), QStringLiteral("  Groups"),
                                              QStringLiteral("    Group 3"), QStringLiteral("      Gear 2"),
                                              QStringLiteral("      Gear 9"), QStringLiteral("BUS 2"),
                                              QStringLiteral("  Gears"), QStringLiteral("  Groups")}));
        // The bus relays its discovery and writes no console line of it: the
        // commissioning page tells each step once.
        const QStringList console = consoleBodies();
        QVERIFY2(console.filter(QStringLiteral("iscover"), Qt::CaseInsensitive).isEmpty()
                     && console.filter(QStringLiteral("Found ")).isEmpty()
                     && console.filter(QStringLiteral("Reading gear")).isEmpty(),
                 qPrintable(console.join('\n')));
    }

    void partialDiscoveryInsertsInPlace()
    {
        GW_DaliUniverse *bus = rig.universe(0);
        QVERIFY(discover(bus, QStringLiteral("startPassiveDiscover")));
        QTRY_COMPARE(rig.tree().size(), 12);
        GW_TargetTreeModel *tree = rig.manager->targetTreeModel();
        // Row 0 of the root is BUS 1 and its row 0 is the Gears folder. The index can be kept
        // across the insertion because the new row goes in below the folder, which does not move
        // itself.
        const QModelIndex gears = tree->index(0, 0, tree->index(0, 0));
        QList<Vantor::Datamodels::TreeItem_V2 *> before;
        // Remembers the items themselves, since equal names would not show whether a node had been
        // replaced.
        for (int row = 0; row < tree->rowCount(gears); ++row)
            before << tree->itemAtIndex(tree->index(row, 0, gears));
        // Created after the passive run, so that only the changes of the partial run are counted.
        QSignalSpy reset(tree, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(tree, &QAbstractItemModel::rowsInserted);
        QString outcome;
        QVERIFY(discover(bus, QStringLiteral("startPartialDiscover"), &outcome));
        QCOMPARE(outcome, QStringLiteral("Found 4 Gears"));
        // The new gear took the lowest free address (0) and came in at the top.
        QTRY_COMPARE(tree->rowCount(gears), 4);
        // 256 is Qt::UserRole, the role under which the node's name is read here.
        QCOMPARE(tree->index(0, 0, gears).data(256).toString(), QStringLiteral("Gear 0"));
        // Every earlier row moved down by one: the item once at row 0, Gear 2, is now at row 1,
        // and so on.
        for (int row = 0; row < before.size(); ++row)
            QCOMPARE(tree->itemAtIndex(tree->index(row + 1, 0, gears)), before.at(row));
        // A rebuilt tree would show the same rows, but views would lose their selection and open
        // branches on the reset. One new gear in no group means one insertion.
        QCOMPARE(reset.count(), 0);
        QCOMPARE(inserted.count(), 1);
    }

    // Two gear on one short address answer as one: the outcome names the
    // address besides the count.
    void partialDiscoveryNamesSharedShortAddresses()
    {
        using gwcoretest::gear;
        // Starts over, as this case needs another bus than the one init() prepared; the single
        // device expected below is the new one.
        rig.start();
        sim = ferrolink::sim::plug(
            gwcoretest::daliDevice(8002, {gwcoretest::bus({gear(11, {6}, 3), gear(23, {6}, 3), gear(41, {6}, -1)})}));
        QVERIFY(sim);
        QVERIFY(rig.enumerate());
        QTRY_COMPARE(rig.deviceCount(), 1);
        QVERIFY(rig.select(rig.device(0)));
        QTRY_VERIFY(rig.universe(0));
        gwcoretest::QueuedSignalSpy progress(rig.universe(0), &GW_DaliUniverse::discoveryProgress);
        QString outcome;
        QVERIFY(discover(rig.universe(0), QStringLiteral("startPartialDiscover"), &outcome));
        QCOMPARE(outcome,
                 QStringLiteral("Found 1 Gear; short address 3 held by several gear (a full discovery separates them)"));
        // The library's own word on it comes with the progress, which the
        // commissioning page puts in the console.
        QStringList messages;
        // The third argument of a progress report is its text.
        for (const QList<QVariant> &report : std::as_const(progress))
            messages << report.at(2).toString();
        QVERIFY2(messages.contains(QStringLiteral(
                     "Short address 3 is shared by several gear: a full discovery gives each an address of its own")),
                 qPrintable(messages.join('\n')));
    }

    void fullDiscoveryReaddressesAll()
    {
        GW_DaliUniverse *bus = rig.universe(0);
        QString outcome;
        QVERIFY(discover(bus, QStringLiteral("startFullDiscover"), &outcome));
        QCOMPARE(outcome, QStringLiteral("Found 4 Gears"));
        QCOMPARE(rig.eval(QStringLiteral(
                              "deviceManager.currentDevice.daliInterface.daliUniverseModel.get(0).gearCount"))
                     .toInt(),
                 4);
        // The old addresses 9, 2 and 5 are gone: the four gear now hold 0 to 3 without a gap. Only
        // the first six rows are compared, so the order of the gear inside the groups is left
        // open.
        QTRY_COMPARE(rig.tree().mid(0, 6),
                     (QStringList{QStringLiteral("BUS 1"), QStringLiteral("  Gears"), QStringLiteral("    Gear 0"),
                                  QStringLiteral("    Gear 1"), QStringLiteral("    Gear 2"),
                                  QStringLiteral("    Gear 3")}));
    }

    void twoDiscoveriesRunOneAfterTheOther()
    {
        GW_DaliUniverse *bus = rig.universe(0);
        gwcoretest::QueuedSignalSpy succeed(bus, &GW_DaliUniverse::discoverySucceed);
        GW_DaliUniverseListModel *buses =
            rig.manager->deviceManager()->currentDevice()->getDaliInterface()->daliUniverseModel();
        QSignalSpy running(buses, &GW_DaliUniverseListModel::discoveryRunningChange);
        // Both are asked for in one turn of the event loop, so the second has to wait its turn
        // instead of being refused or cutting off the first.
        bus->startPassiveDiscover();
        bus->startPartialDiscover();
        QTRY_COMPARE_WITH_TIMEOUT(succeed.count(), 2, gwcoretest::kWaitMs);
        // The counts prove the order: the passive run sees the three addressed gear, then the
        // partial one adds the fourth. The other way round both would report 4.
        QCOMPARE(succeed.at(0).first().toString(), QStringLiteral("Found 3 Gears"));
        QCOMPARE(succeed.at(1).first().toString(), QStringLiteral("Found 4 Gears"));
        QTRY_VERIFY(!rig.eval(QStringLiteral(
                                  "deviceManager.currentDevice.daliInterface.daliUniverseModel.discoveryRunningOnAUniverse"))
                         .toBool());
        // The list told its readers when a bus started and ended.
        QVERIFY(running.count() >= 2);
    }

    void unpoweredBus()
    {
        GW_DaliUniverse *bus = rig.universe(1);
        QVERIFY(bus);
        // The status is not there at once but arrives through the event loop.
        QTRY_COMPARE(bus->busStatus(), GW_DaliUniverse::BS_POWER_DOWN);
        QSignalSpy message(rig.manager.get(), &GW_ApplicationManager::message);
        QSignalSpy error(rig.manager.get(), &GW_ApplicationManager::error);
        QString outcome;
        QVERIFY(discover(bus, QStringLiteral("startFullDiscover"), &outcome));
        // 219 is Frlk_Error_Dali_BusNotPowered.
        QCOMPARE(outcome, QStringLiteral("failed:219"));
        // A lack of bus power is told to the user as a message with a title and a text, and must
        // not also be raised through the error signal.
        QTRY_COMPARE(message.count(), 1);
        QCOMPARE(message.first().at(0).toString(), QStringLiteral("Discovery failed !"));
        QCOMPARE(message.first().at(1).toString(), QStringLiteral("Discovery failed on BUS 2 : The BUS is not powered."));
        QCOMPARE(error.count(), 0);
        QCOMPARE(bus->gearCount(), 0);
    }

    void groupChangeUpdatesTheTree()
    {
        GW_DaliUniverse *bus = rig.universe(0);
        QVERIFY(discover(bus, QStringLiteral("startPassiveDiscover")));
        QTRY_COMPARE(rig.tree().size(), 12);
        const std::shared_ptr<Frlk_DaliFixture> nine = bus->getGear(9)->getFixture();
        // This changes the library's fixture behind the wrapper's back, so the bus has to be told
        // by the signal emitted next.
        QVERIFY(nine->removeFromGroup(3));
        emit bus->performUpdateGroupConfig();
        // With gear 9 out of the group the tree loses one row and BUS 2 moves up to index 8; a
        // leftover group entry would show there instead. Gear 9 itself stays in the Gears folder.
        QTRY_COMPARE(rig.tree().mid(0, 9),
                     (QStringList{QStringLiteral("BUS 1"), QStringLiteral("  Gears"), QStringLiteral("    Gear 2"),
                                  QStringLiteral("    Gear 5"), QStringLiteral("    Gear 9"),
                                  QStringLiteral("  Groups"), QStringLiteral("    Group 3"),
                                  QStringLiteral("      Gear 2"), QStringLiteral("BUS 2")}));
    }

    void movedGearIsRekeyed()
    {
        GW_DaliUniverse *bus = rig.universe(0);
        QVERIFY(discover(bus, QStringLiteral("startPassiveDiscover")));
        QTRY_COMPARE(rig.tree().size(), 12);
        const QSharedPointer<GW_DaliGear> moved = bus->getGear(2);
        QVERIFY(moved);
        // A name of its own, so that the check below can tell that moving to address 7 really
        // replaces it.
        moved->setName(QStringLiteral("Desk"));
        QSignalSpy targets(bus, &GW_DaliUniverse::targetListChanged);
        // The library's address changes first and the signal follows, because the bus reads the
        // new address from the fixture when it files the gear anew.
        QVERIFY(moved->getFixture()->changeShortAddress(7));
        emit moved->shortAddressChanged();
        // One move must give one change of the target list, not one for the removal and another
        // for the insertion.
        QTRY_COMPARE(targets.count(), 1);
        QCOMPARE(bus->getGear(7), moved);
        QVERIFY(!bus->getGear(2));
        // The name follows the new address.
        QCOMPARE(moved->getName(), QStringLiteral("Gear 7"));
        // The row is also sorted again: Gear 7 now stands between 5 and 9.
        QTRY_COMPARE(rig.tree().mid(0, 5),
                     (QStringList{QStringLiteral("BUS 1"), QStringLiteral("  Gears"), QStringLiteral("    Gear 5"),
                                  QStringLiteral("    Gear 7"), QStringLiteral("    Gear 9")}));
    }

    void swappedGearsTradeKeys()
    {
        GW_DaliUniverse *bus = rig.universe(0);
        QVERIFY(discover(bus, QStringLiteral("startPassiveDiscover")));
        const QSharedPointer<GW_DaliGear> two = bus->getGear(2);
        const QSharedPointer<GW_DaliGear> five = bus->getGear(5);
        // Two gear objects that trade their library fixtures, as after a swap
        // of their addresses: each object moves to the other's key, neither
        // is let go and no new object is made.
        const std::shared_ptr<Frlk_DaliFixture> fixtureOfTwo = two->getFixture();
        // The first fixture was saved above because this call replaces it in its gear.
        two->setFixture(five->getFixture(), bus->sharedFromThis());
        five->setFixture(fixtureOfTwo, bus->sharedFromThis());
        QSignalSpy targets(bus, &GW_DaliUniverse::targetListChanged);
        // Only one of the two reports a change, yet both keys have to be put right. Address 5 is
        // still taken when the first gear moves there, so a plain overwrite would lose the other
        // gear.
        emit two->shortAddressChanged();
        QTRY_COMPARE(targets.count(), 1);
        QCOMPARE(bus->getGear(5), two);
        QCOMPARE(bus->getGear(2), five);
        QCOMPARE(two->getName(), QStringLiteral("Gear 5"));
        QCOMPARE(five->getName(), QStringLiteral("Gear 2"));
        // Both still reach the bus.
        QVERIFY(QObject::disconnect(five.data(), &GW_DaliGear::shortAddressChanged, bus, nullptr));
        // disconnect() answers true only if there was a connection, so it serves as a probe here.
        // It also cuts that connection, which is why these checks stand last.
        QVERIFY(QObject::disconnect(two.data(), &GW_DaliGear::shortAddressChanged, bus, nullptr));
    }

    void renamingFollowsEveryNode()
    {
        GW_DaliUniverse *bus = rig.universe(0);
        QVERIFY(discover(bus, QStringLiteral("startPassiveDiscover")));
        QTRY_COMPARE(rig.tree().size(), 12);
        bus->getGear(2)->setName(QStringLiteral("Desk"));
        // The same gear has a row in the Gears folder and another below Group 3. Both are compared
        // without a retry, so the new name has to be there as soon as setName() returns.
        QCOMPARE(rig.tree().at(2), QStringLiteral("    Desk"));
        QCOMPARE(rig.tree().at(7), QStringLiteral("      Desk"));
        GW_TargetTreeModel *tree = rig.manager->targetTreeModel();
        const QModelIndex gears = tree->index(0, 0, tree->index(0, 0));
        // The node's name property, as the tree view writes it.
        QVERIFY(tree->itemAtIndex(tree->index(2, 0, gears))->setProperty("name", QStringLiteral("Window")));
        // Row 2 of the folder, after gear 2 and 5, is gear 9: writing the node's name has to reach
        // the gear object behind it.
        QCOMPARE(bus->getGear(9)->getName(), QStringLiteral("Window"));
    }

    void reentrantUpdateIsQueued()
    {
        GW_TargetTreeModel *tree = rig.manager->targetTreeModel();
        int updatesFromInside = 0;
        // The tree emits clearSelection while it is updating, so this asks for an update from
        // inside one. Run at once, the inner update would emit the signal again and call itself.
        const QMetaObject::Connection c = connect(tree, &GW_TargetTreeModel::clearSelection, this, [&] {
            ++updatesFromInside;
            tree->updateTreeFromDaliInterface();
        });
        tree->setDaliInterface(nullptr);
        // Disconnected before the event loop turns, so the queued update cannot reach this lambda
        // and the count stays at one.
        disconnect(c);
        QCOMPARE(updatesFromInside, 1);
        QCOMPARE(tree->rowCount(), 0);
        // Lets the queued update run; with no interface set it must leave the tree empty.
        QTest::qWait(0);
        QCOMPARE(tree->rowCount(), 0);
        // Handing the interface back rebuilds the tree.
        tree->setDaliInterface(rig.manager->deviceManager()->currentDevice()->getDaliInterface());
        QCOMPARE(tree->rowCount(), 2);
    }

    void losingTheDeviceEmptiesTheTree()
    {
        QSignalSpy clear(rig.manager->targetTreeModel(), &GW_TargetTreeModel::clearSelection);
        QVERIFY(ferrolink::sim::unplug(sim));
        QTRY_COMPARE(rig.deviceCount(), 0);
        QTRY_COMPARE(rig.manager->targetTreeModel()->rowCount(), 0);
        // Only a lower bound, as the tree may clear the selection more than once on its way to
        // empty.
        QVERIFY(clear.count() >= 1);
    }
};

QTEST_MAIN(TestGWDiscovery)
#include "tst_GW_Discovery.moc"
