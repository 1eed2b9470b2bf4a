// The target manager as the tree view and the target pages drive it: the
// current target from the tree's current node, identify blinking with its
// exact frames, level monitoring, and a current target whose bus goes.

#include "GW_ConsoleManager.h"
#include "GW_DaliBroadcast.h"
#include "GW_DaliGear.h"
#include "GW_DaliGroup.h"
#include "GW_DeviceManager.h"
#include "GW_TargetManager.h"
#include "GearwickCoreTestSupport.h"

#include <QSemaphore>
#include <QtTest>

using gwcoretest::CoreRig;

class TestGWTargetManager : public QObject
{
    Q_OBJECT

    CoreRig rig;
    std::shared_ptr<ferrolink::sim::SimDevice> sim;

    GW_TargetManager *manager() const { return rig.manager->targetManager(); }
    GW_TargetTreeModel *tree() const { return rig.manager->targetTreeModel(); }

    QStringList frames() const { return gwcoretest::frameTexts(*sim->daliBus(0)); }

    // Gear 9 (DT6) and gear 7 (colour), both in group 3.
    void openRig()
    {
        using gwcoretest::gear;
        sim = ferrolink::sim::plug(gwcoretest::daliDevice(
            8201, {gwcoretest::bus({gear(11, {6}, 9, 0x0008), gear(43, {8}, 7, 0x0008, 0xCF)})}));
        QVERIFY(sim);
        QVERIFY(rig.openAndDiscover());
        QTRY_COMPARE_WITH_TIMEOUT(rig.tree(),
                                  (QStringList{"BUS 1", "  Gears", "    Gear 7", "    Gear 9", "  Groups",
                                               "    Group 3", "      Gear 7", "      Gear 9"}),
                                  gwcoretest::kWaitMs);
        // The tree view hands its model to the selection model.
        manager()->selectionModel()->setModel(tree());
    }

    // The node at a path of rows from the root.
    QModelIndex node(const QList<int> &rows) const
    {
        QModelIndex index;
        for (int row : rows)
            index = tree()->index(row, 0, index);
        return index;
    }

    void makeCurrent(const QList<int> &rows)
    {
        manager()->selectionModel()->setCurrentIndex(node(rows), QItemSelectionModel::ClearAndSelect);
    }

    // Waits until the bus thread ran everything queued so far.
    void drainBus()
    {
        QSharedPointer<GW_DaliUniverse> bus = rig.manager->deviceManager()->currentDevice()
                                                  ->getDaliInterface()->daliUniverseModel()->universeAt(0);
        QTRY_COMPARE_WITH_TIMEOUT(bus->threadPool()->activeThreadCount(), 0, gwcoretest::kWaitMs);
    }

private slots:
    void init()
    {
        rig.start();
        openRig();
    }
    void cleanupTestCase()
    {
        sim.reset();
        rig.stop();
    }

    void currentTargetFromNode_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("bus: its broadcast") << QList<int>{0} << int(GW_DaliTarget::TT_Broadcast) << "Broadcast";
        QTest::newRow("gears folder") << QList<int>{0, 0} << int(GW_DaliTarget::TT_Invalid) << "";
        QTest::newRow("groups folder") << QList<int>{0, 1} << int(GW_DaliTarget::TT_Invalid) << "";
        QTest::newRow("gear 9") << QList<int>{0, 0, 1} << int(GW_DaliTarget::TT_Gear) << "Gear 9";
        QTest::newRow("group 3") << QList<int>{0, 1, 0} << int(GW_DaliTarget::TT_Group) << "Group 3";
        QTest::newRow("gear 7 under group 3") << QList<int>{0, 1, 0, 0} << int(GW_DaliTarget::TT_Gear) << "Gear 7";
    }
    void currentTargetFromNode()
    {
        QFETCH(QList<int>, rows);
        QFETCH(int, type);
        QFETCH(QString, name);
        manager()->setAutoLevelMonitoringActivated(false);
        makeCurrent(rows);
        QCOMPARE(rig.eval(QStringLiteral("targetManager.currentTargetType")).toInt(), type);
        QCOMPARE(rig.eval(QStringLiteral("targetManager.hasCurrentTarget")).toBool(), !name.isEmpty());
        QCOMPARE(rig.eval(QStringLiteral("targetManager.currentTarget ? targetManager.currentTarget.name : ''"))
                     .toString(),
                 name);
        QCOMPARE(manager()->currentGear() != nullptr, type == GW_DaliTarget::TT_Gear);
        QCOMPARE(manager()->currentGroup() != nullptr, type == GW_DaliTarget::TT_Group);
        QCOMPARE(manager()->currentBroadcast() != nullptr, type == GW_DaliTarget::TT_Broadcast);
    }

    void sameGearThroughItsGroupChangesNothing()
    {
        makeCurrent({0, 0, 1});
        QSignalSpy changed(manager(), &GW_TargetManager::currentTargetChanged);
        makeCurrent({0, 1, 0, 1});
        QCOMPARE(changed.count(), 0);
        QCOMPARE(manager()->currentGear()->getShortAddress(), 9);
    }

    void identifyBlinksTheCurrentTarget()
    {
        manager()->setAutoLevelMonitoringActivated(false);
        makeCurrent({0, 0, 1});
        drainBus();
        sim->daliBus(0)->clearFrames();
        rig.manager->consoleManager()->clear();
        QSignalSpy state(manager(), &GW_TargetManager::identifyActivateStateChanged);
        rig.eval(QStringLiteral("targetManager.identifyActivated = true"));
        QCOMPARE(state.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(frames().mid(0, 2), (QStringList{"FF00", "1305"}), gwcoretest::kWaitMs);
        // Then OFF and MAX in turn from the timer.
        QTRY_COMPARE_WITH_TIMEOUT(frames().mid(0, 4), (QStringList{"FF00", "1305", "1300", "1305"}),
                                  gwcoretest::kWaitMs);
        // Another target: the old one OFF, the new one MAX.
        sim->daliBus(0)->clearFrames();
        makeCurrent({0, 1, 0});
        QTRY_COMPARE_WITH_TIMEOUT(frames().mid(0, 2), (QStringList{"1300", "8705"}), gwcoretest::kWaitMs);
        rig.eval(QStringLiteral("targetManager.identifyActivated = false"));
        QVERIFY(!manager()->isIdentifyRunning());
        drainBus();
        QCOMPARE(frames().constLast(), QStringLiteral("FF05"));
        QCOMPARE(rig.consoleBodies(), (QStringList{"Identify mode activated",
                                               "Identify mode stopped : put all lights at MAX level"}));
        rig.eval(QStringLiteral("targetManager.identifyActivated = false"));
        QCOMPARE(state.count(), 2);
    }

    void levelMonitoring_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("query");
        QTest::newRow("gear 9 every second") << QList<int>{0, 0, 1} << 1000 << "13A0";
        QTest::newRow("colour gear 7 every five") << QList<int>{0, 0, 0} << 5000 << "0FA0";
    }
    void levelMonitoring()
    {
        QFETCH(QList<int>, rows);
        QFETCH(int, interval);
        QFETCH(QString, query);
        QVERIFY(manager()->autoLevelMonitoringActivated());
        sim->daliBus(0)->clearFrames();
        GW_DaliGear *gear = qobject_cast<GW_DaliGear *>(
            tree()->itemAtIndex(node(rows))->dataObject());
        QVERIFY(gear);
        QSignalSpy level(gear->levelsModel(), &GW_GearLevelsModel::currentLevelChanged);
        makeCurrent(rows);
        QVERIFY(manager()->isLevelMonitoringRunning());
        QCOMPARE(manager()->levelMonitoringInterval(), interval);
        // The first query goes at once.
        QVERIFY(level.wait(gwcoretest::kWaitMs));
        QVERIFY2(frames().join(' ').contains(query), qPrintable(frames().join(' ')));
        QVERIFY(!gear->levelsModel()->isCurrentLevelUpdatePending());
        rig.eval(QStringLiteral("targetManager.autoLevelMonitoringActivated = false"));
        QVERIFY(!manager()->isLevelMonitoringRunning());
    }

    void manyRefreshRequestsGiveOne()
    {
        manager()->setAutoLevelMonitoringActivated(false);
        GW_DaliGear *gear = rig.universe(0)->getGear(9).data();
        QSignalSpy level(gear->levelsModel(), &GW_GearLevelsModel::currentLevelChanged);
        // The bus thread is held busy until all ten requests were made.
        QSemaphore gate;
        rig.universe(0)->threadPool()->start([&gate] { gate.acquire(); });
        for (int i = 0; i < 10; ++i)
            gear->levelsModel()->updateCurrentLevel(true);
        QVERIFY(gear->levelsModel()->isCurrentLevelUpdatePending());
        gate.release();
        QTRY_COMPARE_WITH_TIMEOUT(level.count(), 1, gwcoretest::kWaitMs);
        drainBus();
        QCoreApplication::processEvents();
        QVERIFY(!gear->levelsModel()->isCurrentLevelUpdatePending());
        QCOMPARE(level.count(), 1);
    }

    // The application closes while the bus thread still has commands and
    // level reads of the current gear queued, each failing and writing its
    // console line: those that run while the application goes must still
    // find its console (the address sanitizer build reports the freed one).
    void closingWithJobsQueuedOnTheBus()
    {
        manager()->setAutoLevelMonitoringActivated(false);
        makeCurrent({0, 0, 1});
        drainBus();
        GW_DaliGear *gear = manager()->currentGear();
        QVERIFY(gear);
        sim->daliBus(0)->setPowered(false);
        QSemaphore gate;
        rig.universe(0)->threadPool()->start([&gate] { gate.acquire(); });
        for (int i = 0; i < 200; ++i) {
            gear->sendOff();
            gear->levelsModel()->updateCurrentLevel(true);
            gear->sendRecallMaxLevel();
        }
        QVERIFY(gear->levelsModel()->isCurrentLevelUpdatePending());
        gate.release();
        rig.stop();
        QVERIFY(!rig.manager);
    }

    // The application closes while reads of the gear are queued: each read
    // hands its result back to the gear through the event loop, which runs
    // once the application is gone and the gear not yet.
    void closingWithGearReadsQueued()
    {
        manager()->setAutoLevelMonitoringActivated(false);
        makeCurrent({0, 0, 1});
        drainBus();
        GW_DaliGear *gear = manager()->currentGear();
        QVERIFY(gear);
        for (int i = 0; i < 20; ++i)
            gear->refreshGearInfos();
        rig.stop();
    }

    // A full discovery gives the bus new gear objects: the monitored gear
    // of before is not queried again with its old, address-less fixture.
    void fullDiscoveryWithAMonitoredGear_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("gear 9") << QList<int>{0, 0, 1};
        QTest::newRow("colour gear 7") << QList<int>{0, 0, 0};
    }
    void fullDiscoveryWithAMonitoredGear()
    {
        QFETCH(QList<int>, rows);
        QVERIFY(manager()->autoLevelMonitoringActivated());
        makeCurrent(rows);
        QVERIFY(manager()->isLevelMonitoringRunning());
        drainBus();
        rig.manager->consoleManager()->clear();
        GW_DaliUniverse *bus = rig.universe(0);
        gwcoretest::QueuedSignalSpy succeed(bus, &GW_DaliUniverse::discoverySucceed);
        QMetaObject::invokeMethod(bus, "startFullDiscover");
        QVERIFY(QTest::qWaitFor([&succeed] { return !succeed.isEmpty(); }, gwcoretest::kWaitMs));
        QTRY_COMPARE_WITH_TIMEOUT(rig.tree().size(), 8, gwcoretest::kWaitMs);
        // The jobs the new tree's current node started have run.
        for (int i = 0; i < 3; ++i) {
            QTRY_VERIFY_WITH_TIMEOUT(bus->threadPool()->activeThreadCount() == 0, gwcoretest::kWaitMs);
            QCoreApplication::processEvents();
        }
        const QString all = rig.consoleBodies().join('\n');
        QVERIFY2(!all.contains(QStringLiteral("Error(")), qPrintable(all));
        QCOMPARE(succeed.first().first().toString(), QStringLiteral("Found 2 Gears"));
    }

    void currentGearGoesWithItsBus()
    {
        manager()->setAutoLevelMonitoringActivated(false);
        makeCurrent({0, 1, 0, 1});
        QVERIFY(manager()->currentGear());
        QSignalSpy changed(manager(), &GW_TargetManager::currentTargetChanged);
        rig.manager->deviceManager()->setCurrentDevice(nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(changed.count() >= 1, gwcoretest::kWaitMs);
        QCOMPARE(manager()->currentTarget(), nullptr);
        QVERIFY(!rig.eval(QStringLiteral("targetManager.hasCurrentTarget")).toBool());
        QCOMPARE(rig.eval(QStringLiteral("targetManager.currentTargetType")).toInt(), 0);
    }
};

QTEST_MAIN(TestGWTargetManager)
#include "tst_GW_TargetManager.moc"
