// The bus-configuration jobs of gear and groups on simulated buses: a swap of
// two gears' short addresses through a free one, a swap refused when no
// address is free, jobs of a gear that lost its library object, closing lines
// that follow the outcome, group jobs queued behind a discovery, a discovery
// failure reported with its own error, and the last error kept per thread.

#include "Frlk_Object.h"
#include "GW_ConsoleManager.h"
#include "GW_DaliGear.h"
#include "GW_DaliGroup.h"
#include "GearwickCoreTestSupport.h"

#include <QSemaphore>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <thread>

using gwcoretest::CoreRig;

// Runs gear and group jobs on simulated buses and compares what the console says with what the
// simulated gear and the bus frames show. A bus test begins with start(), which leaves a
// discovered bus, an empty console and the gear under test reachable as `g` in QML expressions.
// The test then triggers a job and polls for its result, because jobs run on the bus's thread pool
// and their lines come back through the event loop. cleanup() takes everything down after each
// test or data row, so the next one starts from a fresh library. The last test needs no bus and
// works with plain threads only.
class TestGWBusConfigJobs : public QObject
{
    Q_OBJECT

    CoreRig rig;
    // The hardware side of the current test: its bus gives the frames carried, the power switch
    // and the gear's own state. gear(i) on that bus counts in the order of the list given to
    // start(), not by short address.
    std::shared_ptr<ferrolink::sim::SimDevice> sim;

    QStringList consoleBodies() const { return rig.consoleBodies(); }

    // Plugs one bus with that gear, opens it, discovers it passively and
    // publishes the gear at `address` as "g"; the console is then empty.
    bool start(const std::vector<ferrolink::sim::SimDaliGearConfig> &gearList, int address)
    {
        // Must come before the plug: starting the rig unplugs all simulated devices and replaces
        // the library instance.
        rig.start();
        sim = ferrolink::sim::plug(gwcoretest::daliDevice(8801, {gwcoretest::bus(gearList)}));
        if (!sim || !rig.openAndDiscover())
            return false;
        // The end of the discovery does not guarantee that the universe already lists the gear, so
        // its appearance is awaited separately.
        if (!QTest::qWaitFor([this, address] { return bool(rig.universe(0)->getGear(address)); }, gwcoretest::kWaitMs))
            return false;
        // `g` stays bound to this object, not to the address: after a change from 3 to 5 it still
        // means the same gear.
        rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("g"),
                                                                 rig.universe(0)->getGear(address).data());
        // Console and frames are emptied last, so that tests can compare whole lists without the
        // traces of opening and discovery.
        rig.manager->consoleManager()->clear();
        sim->daliBus(0)->clearFrames();
        return true;
    }

    // The DTR0 values the bus carried (the addresses programmed), in order.
    QStringList dtr0Frames() const
    {
        QStringList frames;
        // A frame's text is hexadecimal, the first byte in front: "A30B" is A3 carrying the value
        // 0B. Other frames are skipped.
        for (const std::string &frame : sim->daliBus(0)->frameTexts()) {
            const QString text = QString::fromStdString(frame);
            if (text.startsWith(QLatin1String("A3")))
                frames << text;
        }
        return frames;
    }

private slots:
    void cleanup()
    {
        // Qt Test calls this even when a check made the test return early, so sim may be null
        // here, which reset() accepts.
        sim.reset();
        rig.stop();
    }

    void swapTradesAddresses()
    {
        QVERIFY(start({gwcoretest::gear(11, {6}, 3), gwcoretest::gear(12, {6}, 5)}, 3));
        GW_DaliUniverse *bus = rig.universe(0);
        // Taken before the swap, so that the checks below can tell whether the same objects moved
        // or new ones took their place.
        const QSharedPointer<GW_DaliGear> three = bus->getGear(3);
        const QSharedPointer<GW_DaliGear> five = bus->getGear(5);
        rig.eval(QStringLiteral("g.sendShortAddress(5)"));
        // The lines keep the prefix "Gear 3" to the end of the job, even after that gear has moved
        // to address 5.
        const QString p = QStringLiteral("[BUS 1][Gear 3] ");
        // The whole list is compared, so an extra, missing or reordered line fails too. The order
        // matters: address 5 must be vacated before gear 3 takes it, and 3 before the parked gear
        // does.
        QTRY_COMPARE(consoleBodies(), (QStringList{p + "Change short address to 5...",
                                                   p + "Swap with Gear 5 through free short address 0...",
                                                   p + "Gear 5 is now Gear 0", p + "Gear 3 is now Gear 5",
                                                   p + "Gear 0 is now Gear 3"}));
        // The other gear went through address 0, never onto an address in use.
        QCOMPARE(dtr0Frames(), (QStringList{"A301", "A30B", "A307"}));
        // Index 0 is the gear that was plugged with address 3, index 1 the one plugged with 5.
        QCOMPARE(int(sim->daliBus(0)->gear(0).shortAddress), 5);
        QCOMPARE(int(sim->daliBus(0)->gear(1).shortAddress), 3);
        // Both objects follow their gear to the new key.
        QTRY_COMPARE(bus->getGear(5), three);
        QCOMPARE(bus->getGear(3), five);
        QTRY_COMPARE(three->getName(), QStringLiteral("Gear 5"));
        QTRY_COMPARE(five->getName(), QStringLiteral("Gear 3"));
        // The tree lists the gears by their new addresses: the row "Gear 3" now belongs to the
        // gear that started at 5.
        QTRY_COMPARE(rig.tree().mid(0, 4), (QStringList{QStringLiteral("BUS 1"), QStringLiteral("  Gears"),
                                                         QStringLiteral("    Gear 3"), QStringLiteral("    Gear 5")}));
    }

    void swapWithoutFreeAddressIsRefused()
    {
        // Fills all 64 short addresses, 0 to 63, which leaves none to park a gear on. Here index
        // and address are equal, so gear(3) below is also the gear at address 3.
        std::vector<ferrolink::sim::SimDaliGearConfig> full;
        for (int a = 0; a < 64; ++a)
            full.push_back(gwcoretest::gear(uint32_t(100 + a), {6}, a));
        QVERIFY(start(full, 3));
        rig.eval(QStringLiteral("g.sendShortAddress(5)"));
        QTRY_COMPARE(consoleBodies().size(), 2);
        QCOMPARE(consoleBodies().at(0), QStringLiteral("[BUS 1][Gear 3] Change short address to 5..."));
        QCOMPARE(consoleBodies().at(1), QStringLiteral("[BUS 1][Gear 3] Failed to swap short address with Gear 5, "
                                                       "Error(3) No free short address on the BUS to swap through"));
        // The refusal comes before anything is programmed: no address value went out, and both
        // gears keep theirs.
        QVERIFY(dtr0Frames().isEmpty());
        QCOMPARE(int(sim->daliBus(0)->gear(3).shortAddress), 3);
        QCOMPARE(int(sim->daliBus(0)->gear(5).shortAddress), 5);
        QCOMPARE(rig.universe(0)->getGear(3)->getName(), QStringLiteral("Gear 3"));
    }

    void plainChangeNeedsNoSwap()
    {
        QVERIFY(start({gwcoretest::gear(11, {6}, 3), gwcoretest::gear(12, {6}, 5)}, 3));
        rig.eval(QStringLiteral("g.sendShortAddress(9)"));
        const QString p = QStringLiteral("[BUS 1][Gear 3] ");
        QTRY_COMPARE(consoleBodies(), (QStringList{p + "Change short address to 9...", p + "Gear 3 is now Gear 9"}));
        // The value sent is the address shifted left by one with the lowest bit set: 9 gives 2 * 9
        // + 1 = 19, hexadecimal 13. In the same way 0, 5 and 3 give the 01, 0B and 07 of the swap.
        QCOMPARE(dtr0Frames(), QStringList{"A313"});
        QCOMPARE(int(sim->daliBus(0)->gear(0).shortAddress), 9);
        QCOMPARE(int(sim->daliBus(0)->gear(1).shortAddress), 5);
    }

    void jobWithoutLibraryObject_data()
    {
        // Each row runs as a test of its own with a fresh bus, so a job cannot influence the next.
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("failure");
        QTest::newRow("operating mode") << "g.sendOperatingMode(4)" << "Failed to change operating mode";
        QTest::newRow("reset operating mode") << "g.resetOperatingMode()" << "Failed to change operating mode";
        QTest::newRow("short address") << "g.sendShortAddress(7)" << "Failed to change short address";
        QTest::newRow("unaddress") << "g.resetShortAddress()" << "Failed to unaddress Gear";
        QTest::newRow("save groups") << "g.sendGroups()" << "Failed to update groups";
        QTest::newRow("reset groups") << "g.resetGroups()" << "Failed to reset groups";
        QTest::newRow("refresh") << "g.refreshGearInfos()" << "Failed to refresh informations";
        QTest::newRow("dimming curve") << "g.changeDimmingCurve(1)" << "Failed to change dimming curve";
    }
    void jobWithoutLibraryObject()
    {
        QFETCH(QString, call);
        QFETCH(QString, failure);
        QVERIFY(start({gwcoretest::gear(11, {6}, 3)}, 3));
        GW_DaliUniverse *bus = rig.universe(0);
        const QSharedPointer<GW_DaliGear> gear = bus->getGear(3);
        // The bus is busy while the job is queued; the gear then loses its
        // library object before the job runs.
        QSemaphore gate;
        // Tells that the blocking task really occupies the pool; without it the job could be
        // queued first. The task refers to both semaphores on this stack, so nothing may leave the
        // function before gate.release().
        QSemaphore started;
        (void)QtConcurrent::run(bus->threadPool(), [&gate, &started] {
            started.release();
            gate.acquire();
        });
        started.acquire();
        // The call is made while the gear still has its library object, so the failure has to come
        // from the job itself once it runs.
        rig.eval(call);
        gear->clearFixture();
        gate.release();
        QVERIFY(QTest::qWaitFor([&bus] { return bus->threadPool()->activeThreadCount() == 0; }, gwcoretest::kWaitMs));
        // The job's lines reach the console queued: the closing one may
        // come after the pool is idle.
        const QString expected = QStringLiteral("[NaN][Gear 3] ") + failure
                                 + QStringLiteral(", Error(70) There is an internal error in application (encapsulated "
                                                  "object is not available).");
        // The expression is evaluated again at each poll, and last() must not be called on an
        // empty list, hence the guard. Only the closing line is compared, as an opening line may
        // precede it.
        QTRY_COMPARE_WITH_TIMEOUT(consoleBodies().isEmpty() ? QString() : consoleBodies().last(), expected,
                                  gwcoretest::kWaitMs);
        // Holds for the rows that would change the address too: neither the request for 7 nor the
        // unaddressing reached the gear.
        QCOMPARE(int(sim->daliBus(0)->gear(0).shortAddress), 3);
    }

    void closingLinesFollowTheOutcome_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("success");
        QTest::addColumn<QString>("failure");
        QTest::newRow("reset groups") << "g.resetGroups()" << "Gear is no longer part of any group"
                                      << "Failed to reset groups";
        QTest::newRow("refresh") << "g.refreshGearInfos()" << "Informations up to date"
                                 << "Failed to refresh informations";
    }
    void closingLinesFollowTheOutcome()
    {
        QFETCH(QString, call);
        QFETCH(QString, success);
        QFETCH(QString, failure);
        // 0x0021 sets bits 0 and 5, so the gear starts in groups 0 and 5 and the reset has
        // something to remove.
        QVERIFY(start({gwcoretest::gear(11, {6}, 3, 0x0021)}, 3));
        const QString p = QStringLiteral("[BUS 1][Gear 3] ");
        sim->daliBus(0)->setPowered(false);
        // Lets the library take in the power change before the job starts; the console is cleared
        // only afterwards, so lines written meanwhile do not count.
        QVERIFY(ferrolink::sim::waitForLibraryThreads(gwcoretest::kWaitMs));
        rig.manager->consoleManager()->clear();
        rig.eval(call);
        QTRY_VERIFY(!consoleBodies().isEmpty() && consoleBodies().last().startsWith(p + failure));
        // Repeats the check with the error code, and prints the actual line if the code differs.
        // The text after the code is left open.
        QVERIFY2(consoleBodies().last().startsWith(p + failure + QStringLiteral(", Error(219)")),
                 qPrintable(consoleBodies().last()));
        QVERIFY(!consoleBodies().contains(p + success));
        // Powered again, the same job says it is done.
        sim->daliBus(0)->setPowered(true);
        QVERIFY(ferrolink::sim::waitForLibraryThreads(gwcoretest::kWaitMs));
        // Needed for the check below that no line contains "Failed": the failure of the first
        // round would still be there.
        rig.manager->consoleManager()->clear();
        rig.eval(call);
        QTRY_VERIFY(consoleBodies().contains(p + success));
        QVERIFY(consoleBodies().filter(QStringLiteral("Failed")).isEmpty());
        // Only the reset changes the membership; the refresh row merely reads and has no group
        // state to verify.
        if (call.contains(QLatin1String("resetGroups")))
            QCOMPARE(int(sim->daliBus(0)->gear(0).groups), 0);
    }

    void groupJobWaitsForDiscovery()
    {
        QVERIFY(start({gwcoretest::gear(11, {6}, 3, 0x0001), gwcoretest::gear(12, {6}, 5)}, 3));
        GW_DaliUniverse *bus = rig.universe(0);
        // The group exists because gear 3 is a member from the start (bit 0 of 0x0001), but it may
        // show up a little after the gear.
        QTRY_VERIFY(bus->getGroup(0));
        const QSharedPointer<GW_DaliGroup> group = bus->getGroup(0);
        // Marks gear 5 as a member in the editing state only; updateGearsFromUi() below turns the
        // mark into a job.
        group->gearsInGroupListModel()->gearAt(5)->setIsIn_ui(true);
        // The console's length when the discovery's end reached this thread.
        int linesAtEnd = -1;
        // Ties the connection to this scope: it is destroyed before linesAtEnd, which the lambda
        // writes. Being queued, the lambda runs on the test's thread, where the console can be
        // read.
        QObject receiver;
        connect(bus, &GW_DaliUniverse::discoverySucceed, &receiver, [&] { linesAtEnd = int(consoleBodies().size()); },
                Qt::QueuedConnection);
        QMetaObject::invokeMethod(bus, "startPassiveDiscover");
        // Called without returning to the event loop in between, so the job is requested right
        // behind the discovery.
        group->updateGearsFromUi();
        const QString p = QStringLiteral("[BUS 1][Group 0] ");
        QTRY_VERIFY(consoleBodies().contains(p + "Group has been updated"));
        const QStringList lines = consoleBodies();
        const int update = lines.indexOf(p + "Update Gears in Group...");
        // With two lines present at the discovery's end, the update line must have index 2 or
        // more. Both a missing line (index -1) and a discovery end that never arrived (linesAtEnd
        // still -1) fail here.
        QVERIFY2(linesAtEnd >= 0 && update >= linesAtEnd, qPrintable(lines.join(QLatin1Char('\n'))));
        // Gear 3 is already a member and gets no line; only the difference, gear 5, is added.
        QCOMPARE(lines.mid(update), (QStringList{p + "Update Gears in Group...", p + "Add Gear 5",
                                                  p + "Group has been updated"}));
        QCOMPARE(int(sim->daliBus(0)->gear(1).groups), 0x0001);
    }

    void discoveryFailureReportsItsOwnError()
    {
        QVERIFY(start({gwcoretest::gear(11, {6}, 3)}, 3));
        GW_DaliUniverse *bus = rig.universe(0);
        QSignalSpy messages(rig.manager.get(), &GW_ApplicationManager::message);
        // The spies are in place before the discovery starts, so its outcome cannot slip by. This
        // signal comes from the bus's pool thread, hence the queued kind.
        gwcoretest::QueuedSignalSpy failed(bus, &GW_DaliUniverse::discoveryFailed);
        sim->daliBus(0)->setPowered(false);
        QVERIFY(ferrolink::sim::waitForLibraryThreads(gwcoretest::kWaitMs));
        // Another thread fails meanwhile: the bus still tells its own error.
        std::thread other([] { Frlk_Object::setErrorD(Frlk_Error_Timeout, "elsewhere", false, __FILE__, __LINE__); });
        // Joined before the discovery starts, so the timeout is by then the latest error of the
        // whole process, the one a mix-up between threads would report.
        other.join();
        QMetaObject::invokeMethod(bus, "startPassiveDiscover");
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().value<Frlk_ErrorCode>(), Frlk_Error_Dali_BusNotPowered);
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.first().at(1).toString(), QStringLiteral("Discovery failed on BUS 1 : The BUS is not powered."));
        // The code goes with the failure to the commissioning page, which
        // writes the console line; the bus writes none of its own.
        QVERIFY2(consoleBodies().filter(QStringLiteral("iscovery failed"), Qt::CaseInsensitive).isEmpty(),
                 qPrintable(consoleBodies().join(QLatin1Char('\n'))));
    }

    void lastErrorIsKeptPerThread()
    {
        Frlk_Object::resetLastError();
        Frlk_ErrorCode seenByFirst = Frlk_Error_NoError;
        std::string textSeenByFirst;
        std::thread first([&] {
            Frlk_Object::setErrorD(Frlk_Error_Timeout, "first", false, __FILE__, __LINE__);
            std::thread second(
                [] { Frlk_Object::setErrorD(Frlk_Error_Dali_BusNotPowered, "second", false, __FILE__, __LINE__); });
            // Joining inside the first thread fixes the order: the second error is certainly set
            // after the first one and before lastError() is read.
            second.join();
            seenByFirst = Frlk_Object::lastError();
            textSeenByFirst = Frlk_Object::lastErrorDescription();
        });
        first.join();
        // Each failing thread explains its own failure; the process keeps
        // the latest for a thread that failed nothing itself.
        QCOMPARE(seenByFirst, Frlk_Error_Timeout);
        QCOMPARE(QString::fromStdString(textSeenByFirst), QStringLiteral("first"));
        // The second thread failed last, so its error is the process-wide one although that thread
        // has ended.
        QCOMPARE(Frlk_Object::mostRecentError(), Frlk_Error_Dali_BusNotPowered);
        Frlk_ErrorCode seenByIdle = Frlk_Error_NoError;
        // A new thread that has set no error of its own, so lastError() has to fall back to the
        // latest of the process.
        std::thread idle([&seenByIdle] { seenByIdle = Frlk_Object::lastError(); });
        idle.join();
        QCOMPARE(seenByIdle, Frlk_Error_Dali_BusNotPowered);
    }
};

// Provides main() with a Qt application object, which the event loop behind the queued lines and
// the polling checks needs.
QTEST_MAIN(TestGWBusConfigJobs)
#include "tst_GW_BusConfigJobs.moc"
