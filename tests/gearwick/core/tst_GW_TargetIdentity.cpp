// What the gear, group and broadcast pages read of their target: a gear's
// identity (random address, DALI version, device types), attaching and
// letting go of the library objects, a group's members written one by one
// and its signals, the broadcast's gear count, and each target's command
// choice.

#include "GW_DaliBroadcast.h"
#include "GW_DaliGear.h"
#include "GW_DaliGroup.h"
#include "GearwickCoreTestSupport.h"

#include <QtTest>

using gwcoretest::CoreRig;

class TestGWTargetIdentity : public QObject
{
    Q_OBJECT

    CoreRig rig;
    std::shared_ptr<ferrolink::sim::SimDevice> sim;

    std::shared_ptr<ferrolink::sim::SimDaliBus> simBus() const { return sim->daliBus(0); }
    GW_DaliUniverse *bus() const { return rig.universe(0); }

    void setContext(const QString &name, QObject *object)
    {
        rig.manager->engine()->rootContext()->setContextProperty(name, object);
    }

private slots:
    void init()
    {
        rig.start();
        // Gear 3: LED module, DALI 2.1, in group 2; gear 4: LED and colour,
        // DALI 1.0.
        ferrolink::sim::SimDaliGearConfig led = gwcoretest::gear(11, {6}, 3, 0x0004);
        led.versionNumber = 0x09;
        ferrolink::sim::SimDaliGearConfig colour = gwcoretest::gear(37, {6, 8}, 4, 0, 0x02);
        colour.versionNumber = 0x04;
        sim = ferrolink::sim::plug(gwcoretest::daliDevice(8903, {gwcoretest::bus({led, colour})}));
        QVERIFY(sim);
        QVERIFY(rig.openAndDiscover());
        QTRY_VERIFY(bus()->getGear(3) && bus()->getGear(4) && bus()->getGroup(2) && bus()->getBroadcast());
    }
    void cleanupTestCase()
    {
        sim.reset();
        rig.stop();
    }

    void gearIdentity_data()
    {
        QTest::addColumn<int>("simIndex");
        QTest::addColumn<QString>("types");
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::newRow("LED, DALI 2.1") << 0 << "LED module" << 9 << 2 << 1;
        QTest::newRow("LED and colour, DALI 1.0") << 1 << "LED module, Colour control" << 4 << 1 << 0;
    }
    void gearIdentity()
    {
        QFETCH(int, simIndex);
        QFETCH(QString, types);
        QFETCH(int, raw);
        QFETCH(int, major);
        QFETCH(int, minor);
        // A full discovery gives every gear a random address of its own.
        QSignalSpy succeed(bus(), &GW_DaliUniverse::discoverySucceed);
        QMetaObject::invokeMethod(bus(), "startFullDiscover");
        QVERIFY(succeed.wait(gwcoretest::kWaitMs));
        const ferrolink::sim::SimDaliGear::State simGear = simBus()->gear(simIndex);
        QTRY_VERIFY(bus()->getGear(simGear.shortAddress));
        GW_DaliGear *gear = bus()->getGear(simGear.shortAddress).data();
        setContext(QStringLiteral("g"), gear);
        QVERIFY(simGear.randomAddress != 0xFFFFFF);
        QCOMPARE(rig.eval(QStringLiteral("g.randomAddress")).toInt(), int(simGear.randomAddress));
        QCOMPARE(rig.eval(QStringLiteral("g.deviceTypeString")).toString(), types);
        QCOMPARE(rig.eval(QStringLiteral("g.daliVersionRaw")).toInt(), raw);
        QCOMPARE(rig.eval(QStringLiteral("g.daliVersionMajor")).toInt(), major);
        QCOMPARE(rig.eval(QStringLiteral("g.daliVersionMinor")).toInt(), minor);
    }

    void gearWithoutFixture()
    {
        QSharedPointer<GW_DaliGear> gear(new GW_DaliGear(rig.manager.get()), &GW_DaliTarget::deleteTarget);
        setContext(QStringLiteral("g"), gear.data());
        QCOMPARE(rig.eval(QStringLiteral("g.name")).toString(), QStringLiteral("Gear [uninitialized]"));
        QCOMPARE(rig.eval(QStringLiteral("g.shortAddress")).toInt(), -1);
        for (const char *property : {"randomAddress", "daliVersionRaw", "daliVersionMajor", "daliVersionMinor",
                                     "operatingMode"})
            QCOMPARE(rig.eval(QStringLiteral("g.") + QLatin1String(property)).toInt(), 0);
        QCOMPARE(rig.eval(QStringLiteral("g.deviceTypeString")).toString(), QString());
        QCOMPARE(rig.eval(QStringLiteral("g.deviceTypesList.length")).toInt(), 0);
        QVERIFY(!rig.eval(QStringLiteral("g.colourControlSupported")).toBool());
        setContext(QStringLiteral("g"), nullptr);
    }

    void attachingTheSameFixtureChangesNothing()
    {
        GW_DaliGear *gear = bus()->getGear(3).data();
        QSignalSpy changed(gear, &GW_DaliGear::gearChanged);
        QSignalSpy target(gear, &GW_DaliTarget::targetChanged);
        gear->setFixture(gear->getFixture(), bus()->sharedFromThis().toWeakRef());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(target.count(), 0);

        // Let go: nothing of the library is left, and commands send nothing.
        const std::shared_ptr<Frlk_DaliFixture> fixture = gear->getFixture();
        gear->clearFixture();
        QVERIFY(!gear->getFixture());
        QVERIFY(!gear->getFrlkTarget());
        QCOMPARE(gear->getShortAddress(), -1);
        simBus()->clearFrames();
        gear->sendOff();
        bus()->getBroadcast()->sendDapc(9);
        QTRY_COMPARE(simBus()->frameTexts(), (std::vector<std::string>{"FE09"}));

        // Attached again: the gear is whole again.
        gear->setFixture(fixture, bus()->sharedFromThis().toWeakRef());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(gear->getShortAddress(), 3);
        QCOMPARE(gear->getName(), QStringLiteral("Gear 3"));
    }

    void groupMembersOneByOne()
    {
        GW_DaliGroup *group = bus()->getGroup(2).data();
        setContext(QStringLiteral("gr"), group);
        QCOMPARE(rig.eval(QStringLiteral("gr.getGearsCount()")).toInt(), 1);
        QCOMPARE(rig.eval(QStringLiteral("gr.gearsCount")).toInt(), 1);
        simBus()->clearFrames();
        // ADD TO GROUP 2 twice, then the membership read back.
        QVERIFY(rig.eval(QStringLiteral("gr.sendAddGear(4)")).toBool());
        QCOMPARE(int(simBus()->gear(1).groups), 0x0004);
        QVERIFY(rig.eval(QStringLiteral("gr.containGear(4)")).toBool());
        QCOMPARE(rig.eval(QStringLiteral("gr.getGearsCount()")).toInt(), 2);
        QVERIFY(rig.eval(QStringLiteral("gr.sendRemoveGear(3)")).toBool());
        QCOMPARE(int(simBus()->gear(0).groups), 0);
        QCOMPARE(rig.eval(QStringLiteral("gr.getGearsCount()")).toInt(), 1);
        // The bus refuses: false, and the gear keeps its groups.
        simBus()->setPowered(false);
        QVERIFY(ferrolink::sim::waitForLibraryThreads(gwcoretest::kWaitMs));
        QVERIFY(!rig.eval(QStringLiteral("gr.sendAddGear(3)")).toBool());
        QCOMPARE(int(simBus()->gear(0).groups), 0);
        simBus()->setPowered(true);
        QVERIFY(ferrolink::sim::waitForLibraryThreads(gwcoretest::kWaitMs));

        // groupChanged carries gearsCountChanged; a re-attach emits both.
        QSignalSpy groupChanged(group, &GW_DaliGroup::groupChanged);
        QSignalSpy countChanged(group, &GW_DaliGroup::gearsCountChanged);
        group->setFrlkGroup(group->getFrlkGroup(), bus()->sharedFromThis().toWeakRef());
        QCOMPARE(groupChanged.count(), 1);
        QVERIFY(countChanged.count() >= 1);
        QCOMPARE(group->getName(), QStringLiteral("Group 2"));

        // Not attached: every answer is false or 0 and nothing goes out.
        QSharedPointer<GW_DaliGroup> loose(new GW_DaliGroup(rig.manager.get()), &GW_DaliTarget::deleteTarget);
        setContext(QStringLiteral("gr"), loose.data());
        QCOMPARE(rig.eval(QStringLiteral("gr.name")).toString(), QStringLiteral("Group [uninitialized]"));
        QVERIFY(!rig.eval(QStringLiteral("gr.sendAddGear(3)")).toBool());
        QVERIFY(!rig.eval(QStringLiteral("gr.sendRemoveGear(3)")).toBool());
        QCOMPARE(rig.eval(QStringLiteral("gr.getGearsCount()")).toInt(), 0);
        setContext(QStringLiteral("gr"), nullptr);
    }

    void broadcastCountsTheBus()
    {
        GW_DaliBroadcast *broadcast = bus()->getBroadcast().data();
        setContext(QStringLiteral("b"), broadcast);
        QCOMPARE(rig.eval(QStringLiteral("b.gearsCount")).toInt(), 2);
        QSignalSpy count(broadcast, &GW_DaliBroadcast::gearsCountChanged);
        rig.eval(QStringLiteral("b.refreshBroadcastInfos()"));
        QCOMPARE(count.count(), 0);
        emit bus()->targetListChanged();
        QCOMPARE(count.count(), 1);
        // Attaching the same library object again connects nothing twice.
        broadcast->setFrlkBroadcast(broadcast->getFrlkBroadcast(), bus()->sharedFromThis().toWeakRef());
        emit bus()->targetListChanged();
        QCOMPARE(count.count(), 2);
        // A gear gone from the bus: the count follows the rebuild.
        QSignalSpy rebuilt(bus(), &GW_DaliUniverse::targetListChanged);
        setContext(QStringLiteral("g"), bus()->getGear(4).data());
        rig.eval(QStringLiteral("g.resetShortAddress()"));
        QTRY_COMPARE_WITH_TIMEOUT(rig.eval(QStringLiteral("b.gearsCount")).toInt(), 1, gwcoretest::kWaitMs);
        QVERIFY(count.count() > 2);
        setContext(QStringLiteral("g"), nullptr);
    }

    void commandChoiceOfEachTarget_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("offersDt8");
        QTest::newRow("LED gear") << "gear3" << false;
        QTest::newRow("colour gear") << "gear4" << true;
        QTest::newRow("group") << "group2" << true;
    }
    void commandChoiceOfEachTarget()
    {
        QFETCH(QString, target);
        QFETCH(bool, offersDt8);
        GW_DaliTarget *t = target.startsWith(QLatin1String("gear"))
                               ? static_cast<GW_DaliTarget *>(bus()->getGear(target.mid(4).toInt()).data())
                               : static_cast<GW_DaliTarget *>(bus()->getGroup(target.mid(5).toInt()).data());
        setContext(QStringLiteral("t"), t);
        // The card reads the choice as an item model.
        const int rows = rig.eval(QStringLiteral("t.daliCommandsForTarget.rowCount()")).toInt();
        QCOMPARE(rows, t->getDaliCommandsForTarget()->rowCount());
        QVERIFY(rows > 0);
        bool dt8 = false;
        for (int row = 0; row < rows; ++row) {
            const QString name = t->getDaliCommandsForTarget()
                                     ->index(row, 0)
                                     .data(t->getDaliCommandsForTarget()->roleNames().key("commandName"))
                                     .toString();
            dt8 = dt8 || name.endsWith(QLatin1String("(DT8)"));
        }
        QCOMPARE(dt8, offersDt8);
        setContext(QStringLiteral("t"), nullptr);
    }
};

QTEST_MAIN(TestGWTargetIdentity)
#include "tst_GW_TargetIdentity.moc"
