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

class TestGWCommandSequences : public QObject
{
    Q_OBJECT

    CoreRig rig;
    std::shared_ptr<ferrolink::sim::SimDevice> sim;

    QStringList frames() const
    {
        QStringList list;
        for (const std::string &f : sim->daliBus(0)->frameTexts())
            list << QString::fromStdString(f);
        return list;
    }

    QStringList consoleBodies() const
    {
        QStringList bodies;
        for (const QString &line : rig.manager->consoleManager()->allLogs())
            bodies << line.mid(15);
        return bodies;
    }

    GW_DaliGear *openGear9()
    {
        using gwcoretest::gear;
        sim = ferrolink::sim::plug(gwcoretest::daliDevice(8401, {gwcoretest::bus({gear(11, {6}, 9)})}));
        if (!sim || !rig.enumerate())
            return nullptr;
        (void)QTest::qWaitFor([&] { return rig.deviceCount() == 1; }, gwcoretest::kWaitMs);
        if (rig.deviceCount() != 1 || !rig.select(rig.device(0)))
            return nullptr;
        (void)QTest::qWaitFor([&] { return rig.universe(0) != nullptr; }, gwcoretest::kWaitMs);
        GW_DaliUniverse *bus = rig.universe(0);
        if (!bus)
            return nullptr;
        gwcoretest::QueuedSignalSpy succeed(bus, &GW_DaliUniverse::discoverySucceed);
        QMetaObject::invokeMethod(bus, "startPassiveDiscover");
        if (!QTest::qWaitFor([&succeed] { return !succeed.isEmpty(); }, gwcoretest::kWaitMs))
            return nullptr;
        (void)QTest::qWaitFor([&] { return bus->getGear(9) != nullptr; }, gwcoretest::kWaitMs);
        return bus->getGear(9).data();
    }

private slots:
    void init() { rig.start(); }
    void cleanupTestCase()
    {
        sim.reset();
        rig.stop();
    }

    void rowEdits()
    {
        GW_DaliSequenceListModel list(rig.manager.get());
        list.setDefaultDestination(Frlk_DaliDestination(Frlk_DaliDestination::ShortAddress, 4), false);
        list.addCommand(QStringLiteral("RECALL_MAX_LEVEL"));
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
        QVERIFY(dtr->setData(7, GW_DaliSequenceCommandItem::AddressRole));
        QCOMPARE(dtr->getAddress(), 0);
        // A DT6 row reads its DT6 name back.
        QCOMPARE(curve->getCommandName(), QStringLiteral("SELECT_DIMMING_CURVE (DT6)"));
        QCOMPARE(int(curve->getAppExtTargetType()), int(Types::DT6_COMMAND));
        QCOMPARE(curve->getCommandCode(), 0xE3);
        QCOMPARE(int(curve->getAddressType()), int(Types::AT_GROUP));

        QSignalSpy address(max, &GW_DaliSequenceCommandItem::addressChanged);
        max->setAddress(300);
        QCOMPARE(max->getAddress(), 44);
        max->setAddress(44);
        QCOMPARE(address.count(), 1);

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

        list.setDefaultDestination(Frlk_DaliDestination(Frlk_DaliDestination::ShortAddress, 12), true);
        QCOMPARE(max->getAddress(), 12);
        QCOMPARE(int(curve->getAddressType()), int(Types::AT_INDIVIDUAL));
        QCOMPARE(dtr->getAddress(), 0);

        list.addCommand(list.getCommandItem(0));
        QCOMPARE(list.rowCount(), 4);
        QCOMPARE(list.getCommandItem(3)->getCommandName(), QStringLiteral("OFF"));
        QCOMPARE(list.getCommandItem(3)->getValue(), 17);
        list.removeCommand(5);
        QCOMPARE(list.rowCount(), 4);
        QVERIFY(!list.getCommandItem(1)->setData(1, GW_DaliSequenceCommandItem::CommandCodeRole));
    }

    void sendSequence()
    {
        GW_DaliGear *gear = openGear9();
        QVERIFY(gear);
        rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("t"), gear);
        rig.eval(QStringLiteral("t.sequenceListModel.addCommand('RECALL_MAX_LEVEL')"));
        rig.eval(QStringLiteral("t.sequenceListModel.addCommand('OFF')"));
        rig.eval(QStringLiteral("t.sequenceListModel.addCommand('DAPC', 100)"));
        rig.eval(QStringLiteral("t.sequenceListModel.addCommand('DTR0', 5)"));
        GW_DaliSequenceListModel *list = gear->getSequenceListModel();
        QCOMPARE(list->rowCount(), 4);
        list->getCommandItem(1)->setEnabled(false);
        sim->daliBus(0)->clearFrames();
        rig.manager->consoleManager()->clear();
        // The page edits the rows while the send waits: it sends them as
        // they were when asked.
        QSemaphore gate;
        rig.universe(0)->threadPool()->start([&gate] { gate.acquire(); });
        rig.eval(QStringLiteral("t.sendSequence()"));
        list->getCommandItem(2)->setValue(3);
        list->getCommandItem(1)->setEnabled(true);
        list->removeCommand(3);
        gate.release();
        const QString prefix = QStringLiteral("[BUS 1][Gear 9] ");
        const QStringList lines{prefix + "Send command sequence :", prefix + "0 - RECALL_MAX_LEVEL(0)",
                                prefix + "1 - skipped", prefix + "2 - DAPC(100)", prefix + "3 - DTR0(5)"};
        QTRY_COMPARE_WITH_TIMEOUT(consoleBodies(), lines, gwcoretest::kWaitMs);
        QCOMPARE(frames(), (QStringList{"1305", "1264", "A305"}));

        // Every enabled row is tried on a dead bus, one line each.
        sim->daliBus(0)->setPowered(false);
        QVERIFY(ferrolink::sim::waitForLibraryThreads(gwcoretest::kWaitMs));
        rig.manager->consoleManager()->clear();
        rig.eval(QStringLiteral("t.sendSequence()"));
        QTRY_COMPARE_WITH_TIMEOUT(consoleBodies().size(), 7, gwcoretest::kWaitMs);
        const QStringList failed = consoleBodies();
        QCOMPARE(failed.filter(QStringLiteral("Failed to send ")).size(), 3);
        QVERIFY(failed.at(2).startsWith(prefix + "Failed to send RECALL_MAX_LEVEL, Error("));
        QVERIFY(failed.at(6).startsWith(prefix + "Failed to send DAPC, Error("));
    }

    void sendOneRow_data()
    {
        QTest::addColumn<QString>("add");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("DAPC to the gear") << "addCommand('DAPC', 100)" << QStringList{"1264"};
        // Address types: 2 group, 4 broadcast.
        QTest::newRow("OFF to broadcast") << "addCommand(4, 'OFF')"
                                          << QStringList{"FF00"};
        QTest::newRow("RECALL_MAX_LEVEL to group 3")
            << "addCommand(2, 3, 'RECALL_MAX_LEVEL')" << QStringList{"8705"};
        QTest::newRow("special DTR0") << "addCommand('DTR0', 5)" << QStringList{"A305"};
        QTest::newRow("configuration sent twice") << "addCommand('RESET')" << QStringList{"1320", "1320"};
        QTest::newRow("query with its answer") << "addCommand('QUERY_ACTUAL_LEVEL')" << QStringList{"13A0>FE"};
    }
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
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gate.release();
        QTRY_COMPARE_WITH_TIMEOUT(frames().size(), sent.size(), gwcoretest::kWaitMs);
        // Nothing else follows: a DAPC queued behind it is the next frame.
        rig.eval(QStringLiteral("t.sendDapc(1)"));
        QTRY_COMPARE_WITH_TIMEOUT(frames(), sent + QStringList{"1201"}, gwcoretest::kWaitMs);
        // The per-row send writes nothing to the console.
        QCOMPARE(consoleBodies(), QStringList());
        // No row: nothing.
        rig.eval(QStringLiteral("t.parentUniverse.sendDaliCommand(null)"));
        rig.eval(QStringLiteral("t.sendDapc(2)"));
        QTRY_COMPARE_WITH_TIMEOUT(frames().size(), sent.size() + 2, gwcoretest::kWaitMs);
        QCOMPARE(frames().constLast(), QStringLiteral("1202"));
    }
};

QTEST_MAIN(TestGWCommandSequences)
#include "tst_GW_CommandSequences.moc"
