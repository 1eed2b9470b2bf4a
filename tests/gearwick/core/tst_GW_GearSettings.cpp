// A gear's short address, dimming curve and operating mode changed as the
// bus-configuration page does it: the console lines, the simulated gear's
// memory and the bus re-keying the gear under its new address.

#include "GW_ConsoleManager.h"
#include "GW_DaliGear.h"
#include "GearwickCoreTestSupport.h"

#include <QtTest>

using gwcoretest::CoreRig;

// Drives one simulated gear at short address 3 through script calls on the context property "g",
// then compares the console lines with what the simulated gear holds afterwards. The init slot
// runs before each test and each data row, so every case starts with a newly discovered gear and
// an empty console. The commands finish asynchronously, so the first check after a call polls;
// direct reads of the gear's memory come only after the expected console lines have arrived.
class TestGWGearSettings : public QObject
{
    Q_OBJECT

    CoreRig rig;
    std::shared_ptr<ferrolink::sim::SimDevice> sim;

    // Returns the state by value, so a check after a command needs a new call rather than a kept
    // result.
    ferrolink::sim::SimDaliGear::State simGear() const { return sim->daliBus(0)->gear(0); }

private slots:
    void init()
    {
        rig.start();
        GW_DaliGear *gear =
            rig.discoverGear(sim, gwcoretest::daliDevice(8701, {gwcoretest::bus({gwcoretest::gear(11, {6}, 3)})}), 3);
        QVERIFY(gear);
        rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("g"), gear);
        rig.manager->consoleManager()->clear();
    }
    void cleanupTestCase()
    {
        sim.reset();
        rig.stop();
    }

    void changeShortAddress()
    {
        // The QPointer turns null if the gear is destroyed, so the later comparison with
        // getGear(5) also proves that the object survived the change of address.
        QPointer<GW_DaliGear> gear = rig.universe(0)->getGear(3).data();
        // Queued while the gear is still at 3; the last check expects this command to have
        // followed it to 5.
        gear->getSequenceListModel()->addCommand(QStringLiteral("OFF"));
        rig.eval(QStringLiteral("g.sendShortAddress(5)"));
        const QString p = QStringLiteral("[BUS 1][Gear 3] ");
        QTRY_COMPARE(rig.consoleBodies(), (QStringList{p + "Change short address to 5...", p + "Gear 3 is now Gear 5"}));
        QCOMPARE(int(simGear().shortAddress), 5);
        // The bus keys the same gear under its new address.
        QTRY_VERIFY(rig.universe(0)->getGear(5));
        QVERIFY(!rig.universe(0)->getGear(3));
        QCOMPARE(rig.universe(0)->getGear(5).data(), gear.data());
        QTRY_COMPARE(gear->getName(), QStringLiteral("Gear 5"));
        QCOMPARE(gear->getSequenceListModel()->getCommandItem(0)->getAddress(), 5);
    }

    void settings_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("linear curve") << "g.changeDimmingCurve(1)"
                                      << QStringList{"Change dimming curve to linear(1)...",
                                                     "Dimming curve is now linear(1)"};
        // The reset goes through the ordinary change with value 0, so its own line is followed by
        // the two lines of that change.
        QTest::newRow("reset curve") << "g.resetDimmingCurve()"
                                     << QStringList{"Reset dimming curve to logarithmic...",
                                                    "Change dimming curve to logarithmic(0)...",
                                                    "Dimming curve is now logarithmic(0)"};
        QTest::newRow("reset operating mode") << "g.resetOperatingMode()"
                                              << QStringList{"Reset operating mode to factory...",
                                                             "Change operating mode to 0...",
                                                             "Operating mode is now 0"};
        QTest::newRow("unaddress") << "g.resetShortAddress()"
                                   << QStringList{"Unaddress Gear 3...", "Gear is now unaddressed"};
    }
    void settings()
    {
        QFETCH(QString, call);
        QFETCH(QStringList, lines);
        rig.eval(call);
        // The rows leave out the prefix. It stays "Gear 3" even for the row that takes the address
        // away.
        for (QString &line : lines)
            line.prepend(QStringLiteral("[BUS 1][Gear 3] "));
        QTRY_COMPARE(rig.consoleBodies(), lines);
        if (call.contains(QLatin1String("changeDimmingCurve(1)")))
            QCOMPARE(int(simGear().dimmingCurve), 1);
        // A gear without a short address holds 255 here.
        if (call.contains(QLatin1String("resetShortAddress")))
            QCOMPARE(int(simGear().shortAddress), 255);
    }

    void refusedOnUnpoweredBus()
    {
        sim->daliBus(0)->setPowered(false);
        // Lets the library's threads deal with the power loss before the command is sent.
        QVERIFY(ferrolink::sim::waitForLibraryThreads(gwcoretest::kWaitMs));
        rig.eval(QStringLiteral("g.sendShortAddress(7)"));
        // Ends the test unless two lines arrive, so at(1) below has an entry to read.
        QTRY_COMPARE(rig.consoleBodies().size(), 2);
        // Only the text up to "Error(" is fixed; the detail after it is not compared.
        QVERIFY2(rig.consoleBodies().at(1).startsWith(QStringLiteral("[BUS 1][Gear 3] Failed to change short address, Error(")),
                 qPrintable(rig.consoleBodies().at(1)));
        QCOMPARE(int(simGear().shortAddress), 3);
    }
};

QTEST_MAIN(TestGWGearSettings)
#include "tst_GW_GearSettings.moc"
