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

// Runs a simulated DALI bus through real discovery, then reads its targets both from C++ and
// through QML expressions, as the pages do. Each test binds a target to a context name, evaluates
// expressions on it and compares the answers with the simulator's own state. The bus is rebuilt
// before every test row, so a row may remove gears, rewrite groups or cut the power without
// touching the next. Checks that a command sends nothing end with a known broadcast frame and
// compare the whole frame list.
class TestGWTargetIdentity : public QObject
{
    Q_OBJECT

    CoreRig rig;
    // Holds the plugged device that init() replaces for each row; simBus() dereferences it, so it
    // is usable only once init() has plugged one.
    std::shared_ptr<ferrolink::sim::SimDevice> sim;

    // The simulator's side of the bus. Its gear(i) counts by position in the list given to init(),
    // not by short address: gear(0) is short address 3 and gear(1) is short address 4.
    std::shared_ptr<ferrolink::sim::SimDaliBus> simBus() const { return sim->daliBus(0); }
    GW_DaliUniverse *bus() const { return rig.universe(0); }

    // Makes an object visible to rig.eval() under a name. The QML context takes no ownership, so a
    // name bound to an object local to a test is set to null or rebound before that object dies.
    void setContext(const QString &name, QObject *object)
    {
        rig.manager->engine()->rootContext()->setContextProperty(name, object);
    }

private slots:
    // Qt Test calls this before every test function and every data row, and skips the row if a
    // check in here fails.
    void init()
    {
        rig.start();
        // Gear 3: LED module, DALI 2.1, in group 2; gear 4: LED and colour,
        // DALI 1.0; gear 5 and 6 with colour-type features 0x46 (colour
        // temperature, 1 primary, 2 RGBWAF channels), only gear 5 of
        // device type 8.
        ferrolink::sim::SimDaliGearConfig led = gwcoretest::gear(11, {6}, 3, 0x0004);
        // The raw version byte keeps the minor version in its low two bits and the major above
        // them: 0x09 is binary 1001, so major 2 and minor 1.
        led.versionNumber = 0x09;
        ferrolink::sim::SimDaliGearConfig colour = gwcoretest::gear(37, {6, 8}, 4, 0, 0x02);
        colour.versionNumber = 0x04;
        sim = ferrolink::sim::plug(gwcoretest::daliDevice(
            8903, {gwcoretest::bus({led, colour, gwcoretest::gear(41, {8}, 5, 0, 0x46),
                                    gwcoretest::gear(43, {6}, 6, 0, 0x46)})}));
        QVERIFY(sim);
        QVERIFY(rig.openAndDiscover());
        // Discovery results become target objects through the event loop, so this keeps the loop
        // running until every target the tests dereference without a null check is there.
        QTRY_VERIFY(bus()->getGear(3) && bus()->getGear(4) && bus()->getGear(5) && bus()->getGear(6)
                    && bus()->getGroup(2) && bus()->getBroadcast());
    }
    void cleanupTestCase()
    {
        sim.reset();
        rig.stop();
    }

    void gearIdentity_data()
    {
        // raw, major and minor describe one byte, so they must agree: 9 gives 2 and 1, 4 gives 1
        // and 0.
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
        gwcoretest::QueuedSignalSpy succeed(bus(), &GW_DaliUniverse::discoverySucceed);
        // Both spies are in place before discovery starts, so neither outcome can be missed.
        gwcoretest::QueuedSignalSpy failed(bus(), &GW_DaliUniverse::discoveryFailed);
        // Called by name with the result ignored: if the name no longer matched, the only sign
        // would be the timeout in the wait below.
        QMetaObject::invokeMethod(bus(), "startFullDiscover");
        // Waiting for either outcome lets a failed discovery end the wait at once and report its
        // own text instead of a timeout.
        QTRY_VERIFY_WITH_TIMEOUT(succeed.count() + failed.count() >= 1, gwcoretest::kWaitMs);
        // The message may be built even when the check passes, and first() on an empty list is
        // invalid, hence the inner isEmpty() test.
        QVERIFY2(failed.isEmpty(), qPrintable(failed.isEmpty() ? QString() : failed.first().at(1).toString()));
        // Looked up by position, and the short address is then read back from the gear, so the
        // test does not depend on which address the discovery leaves it with.
        const ferrolink::sim::SimDaliGear::State simGear = simBus()->gear(simIndex);
        // 0xFFFFFF is the value a DALI gear holds while it has no random address.
        QVERIFY(simGear.randomAddress != 0xFFFFFF);
        // The bus takes the library's new gear objects on the GUI thread.
        QTRY_VERIFY(bus()->getGear(simGear.shortAddress)
                    && bus()->getGear(simGear.shortAddress)->randomAddress() == int(simGear.randomAddress));
        // Fetched only after the wait, because discovery replaces the gear objects and a pointer
        // taken earlier could be to an old one.
        GW_DaliGear *gear = bus()->getGear(simGear.shortAddress).data();
        setContext(QStringLiteral("g"), gear);
        QCOMPARE(rig.eval(QStringLiteral("g.randomAddress")).toInt(), int(simGear.randomAddress));
        QCOMPARE(rig.eval(QStringLiteral("g.deviceTypeString")).toString(), types);
        QCOMPARE(rig.eval(QStringLiteral("g.daliVersionRaw")).toInt(), raw);
        QCOMPARE(rig.eval(QStringLiteral("g.daliVersionMajor")).toInt(), major);
        QCOMPARE(rig.eval(QStringLiteral("g.daliVersionMinor")).toInt(), minor);
    }

    void gearWithoutFixture()
    {
        // A gear that never gets a fixture. The shared pointer calls deleteTarget instead of a
        // plain delete when it goes out of scope.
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
        // With no fixture to ask, the curve still has a definite answer, logarithmic.
        QCOMPARE(rig.eval(QStringLiteral("g.dimmingCurve")).toInt(), int(GW_DaliGear::DC_Logarithmic));
        // The capabilities object exists even without a fixture; the lines below dereference it
        // directly.
        const DaliColorCapabilities *caps = gear->getDaliColorCapabilities();
        QCOMPARE(caps->isXyCapable(), false);
        QCOMPARE(caps->isTcCapable(), false);
        QCOMPARE(caps->getNumberOfprimaries(), 0);

        // Its levels read 0 and no colour; the card's commands stay off the
        // bus.
        setContext(QStringLiteral("l"), gear->levelsModel());
        // Emitted by hand so that whatever listens to the gear refreshes while there is no
        // fixture; the levels must still read 0 afterwards.
        emit gear->gearChanged();
        for (const char *property : {"physicalMinLevel", "minLevel", "maxLevel", "powerOnLevel", "systemFailureLevel",
                                     "currentLevel", "minLevelUi", "maxLevelUi", "powerOnLevelUi",
                                     "systemFailureLevelUi"})
            QCOMPARE(rig.eval(QStringLiteral("l.") + QLatin1String(property)).toInt(), 0);
        QVERIFY(rig.eval(QStringLiteral("l.powerOnColor === null && l.currentColor === null")).toBool());
        QVERIFY(rig.eval(QStringLiteral("l.powerOnColorUi === null && l.systemFailureColorUi === null")).toBool());
        simBus()->clearFrames();
        rig.eval(QStringLiteral("l.playMaxLevel(); l.saveLevels(); l.resetLevels(); l.updateCurrentLevel()"));
        QVERIFY(!gear->levelsModel()->isCurrentLevelUpdatePending());
        // An empty frame list checked at once would prove little, as a stray frame could still be
        // on its way. Broadcasting level 9 gives the frame FE09 (FE addresses all gears directly,
        // 09 is the level), and any frame recorded before it would make the list differ.
        bus()->getBroadcast()->sendDapc(9);
        QTRY_COMPARE(simBus()->frameTexts(), (std::vector<std::string>{"FE09"}));

        // Without bus a configuration job is not even queued.
        QSignalSpy mode(gear.data(), &GW_DaliGear::operatingModeChanged);
        gear->resetOperatingMode();
        QCOMPARE(mode.count(), 0);
        // Both names are cleared while the gear still lives, since it is destroyed at the end of
        // this function.
        setContext(QStringLiteral("l"), nullptr);
        setContext(QStringLiteral("g"), nullptr);
    }

    void colourFeatures_data()
    {
        QTest::addColumn<int>("address");
        QTest::addColumn<QVariantList>("supported");
        QTest::addColumn<int>("primaries");
        QTest::addColumn<int>("rgbwafChannels");
        // Modes: unknown, mask, no colour, cct, rgbwaf, xy, primary N.
        QTest::newRow("0x46 on a colour gear")
            << 5 << QVariantList{true, true, true, true, true, false, true} << 1 << 2;
        QTest::newRow("0x46 on a gear without type 8")
            << 6 << QVariantList{false, false, false, false, false, false, false} << 0 << 0;
        QTest::newRow("colour temperature only")
            << 4 << QVariantList{true, true, true, true, false, false, false} << 0 << 0;
    }
    // Feature byte 0x46 is binary 01000110: bit 0 (xy) is clear, bit 1 (colour temperature) is
    // set, bits 2 to 4 give 1 primary and bits 5 to 7 give 2 channels. Gear 6 carries the same
    // byte but lacks device type 8, so every answer for it is false or 0.
    void colourFeatures()
    {
        QFETCH(int, address);
        QFETCH(QVariantList, supported);
        QFETCH(int, primaries);
        QFETCH(int, rgbwafChannels);
        GW_DaliGear *gear = bus()->getGear(address).data();
        // The order must match the supported lists in the data rows, because the two are compared
        // entry by entry.
        const DaliColor::DaliColorModes modes[] = {DaliColor::CM_UNKNOWN, DaliColor::CM_MASK, DaliColor::CM_NO_COLOR,
                                                   DaliColor::CM_CCT,     DaliColor::CM_RGBWAF, DaliColor::CM_XY,
                                                   DaliColor::CM_PRIMARY_N};
        QVariantList got;
        for (DaliColor::DaliColorModes mode : modes)
            got << gear->isColorTypeSupported(mode);
        QCOMPARE(got, supported);
        QCOMPARE(gear->getNumberOfPrimaries(), primaries);
        QCOMPARE(gear->getNumberOfRgbwafChannels(), rgbwafChannels);
        QCOMPARE(gear->getDaliColorCapabilities()->getNumberOfprimaries(), primaries);
        // Entry 3 of the list is CM_CCT, so the capabilities object must agree with
        // isColorTypeSupported() on colour temperature.
        QCOMPARE(gear->getDaliColorCapabilities()->isTcCapable(), supported.at(3).toBool());
    }

    void dimmingCurveNames()
    {
        GW_DaliGear *gear = bus()->getGear(3).data();
        QCOMPARE(gear->dimmingCurveName(GW_DaliGear::DC_Logarithmic), QStringLiteral("logarithmic"));
        QCOMPARE(gear->dimmingCurveName(GW_DaliGear::DC_Linear), QStringLiteral("linear"));
        // 2 is neither of the two curves; such a value gives an empty name.
        QCOMPARE(gear->dimmingCurveName(GW_DaliGear::DimmingCurve(2)), QString());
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
        QVERIFY(!gear->getParentUniverse());
        QCOMPARE(gear->getShortAddress(), -1);
        simBus()->clearFrames();
        gear->sendOff();
        bus()->getBroadcast()->sendDapc(9);
        QTRY_COMPARE(simBus()->frameTexts(), (std::vector<std::string>{"FE09"}));

        // Attached again: the gear is whole again.
        gear->setFixture(fixture, bus()->sharedFromThis().toWeakRef());
        // The spy has counted since the start of the test, so this one signal is the total for
        // letting go and attaching again.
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
        // Read without waiting: sendAddGear() returns only once the gear has stored its
        // membership. Groups are a bit mask, so group 2 is bit 2, 0x0004.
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
        // Gear 3 left the group above, so its mask was already 0 and must stay so.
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
        QCOMPARE(rig.eval(QStringLiteral("b.gearsCount")).toInt(), 4);
        QSignalSpy count(broadcast, &GW_DaliBroadcast::gearsCountChanged);
        rig.eval(QStringLiteral("b.refreshBroadcastInfos()"));
        // A refresh that finds the same number of gears emits nothing.
        QCOMPARE(count.count(), 0);
        emit bus()->targetListChanged();
        QCOMPARE(count.count(), 1);
        // Attaching the same library object again connects nothing twice.
        broadcast->setFrlkBroadcast(broadcast->getFrlkBroadcast(), bus()->sharedFromThis().toWeakRef());
        emit bus()->targetListChanged();
        // One signal from before plus one now makes 2; a doubled connection would make it 3.
        QCOMPARE(count.count(), 2);
        // A gear gone from the bus: the count follows the rebuild.
        setContext(QStringLiteral("g"), bus()->getGear(4).data());
        rig.eval(QStringLiteral("g.resetShortAddress()"));
        QTRY_VERIFY_WITH_TIMEOUT(!bus()->getGear(4), gwcoretest::kWaitMs);
        // Only a lower bound, as the rebuild may announce the count more than once.
        QVERIFY(count.count() > 2);
        QCOMPARE(rig.eval(QStringLiteral("b.gearsCount")).toInt(), 3);
        setContext(QStringLiteral("g"), nullptr);
    }

    void commandChoiceOfEachTarget_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("offersDt8");
        QTest::newRow("LED gear") << "gear3" << false;
        QTest::newRow("colour gear") << "gear4" << true;
        // Group 2 holds only gear 3, a plain LED gear, and still offers the colour commands: a
        // group's choice does not follow its members' types.
        QTest::newRow("group") << "group2" << true;
    }
    void commandChoiceOfEachTarget()
    {
        QFETCH(QString, target);
        QFETCH(bool, offersDt8);
        // The number is what follows the word: "gear3" cut after 4 characters gives 3, "group2"
        // after 5 gives 2. The casts give both branches the same pointer type.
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
            // The role number is found by searching roleNames() for its name. An unknown name
            // would give 0, the display role, rather than an error.
            const QString name = t->getDaliCommandsForTarget()
                                     ->index(row, 0)
                                     .data(t->getDaliCommandsForTarget()->roleNames().key("commandName"))
                                     .toString();
            // One command ending in "(DT8)" is enough to count as offering colour commands.
            dt8 = dt8 || name.endsWith(QLatin1String("(DT8)"));
        }
        QCOMPARE(dt8, offersDt8);
        setContext(QStringLiteral("t"), nullptr);
    }
};

// Generates main(). The moc file has to be included after it because the Q_OBJECT class is
// declared in this source file, not in a header.
QTEST_MAIN(TestGWTargetIdentity)
#include "tst_GW_TargetIdentity.moc"
