// The "Levels" card's model: levels edited, saved and reset on the
// simulated gear with their console lines, a level played on the bus.

#include "GW_ConsoleManager.h"
#include "GW_DaliGear.h"
#include "GearwickCoreTestSupport.h"

#include <QtTest>

using gwcoretest::CoreRig;

class TestGWLevels : public QObject
{
    Q_OBJECT

    CoreRig rig;
    std::shared_ptr<ferrolink::sim::SimDevice> sim;
    GW_DaliGear *gear = nullptr;

    QStringList consoleBodies() const
    {
        QStringList bodies;
        for (const QString &line : rig.manager->consoleManager()->allLogs())
            bodies << line.mid(15);
        return bodies;
    }

    ferrolink::sim::SimDaliGear::State simGear() const { return sim->daliBus(0)->gear(0); }
    GW_GearLevelsModel *levels() const { return gear->levelsModel(); }

private slots:
    void init()
    {
        rig.start();
        sim = ferrolink::sim::plug(gwcoretest::daliDevice(8901, {gwcoretest::bus({gwcoretest::gear(11, {6}, 3)})}));
        QVERIFY(sim);
        QVERIFY(rig.openAndDiscover());
        QTRY_VERIFY(rig.universe(0)->getGear(3));
        gear = rig.universe(0)->getGear(3).data();
        rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("l"), levels());
        emit gear->gearChanged();
        rig.manager->consoleManager()->clear();
    }
    void cleanupTestCase()
    {
        sim.reset();
        rig.stop();
    }

    void editedValuesAreModified()
    {
        QCOMPARE(levels()->getMaxLevelUi(), 254);
        QVERIFY(!levels()->isMaxLevelUiModified());
        QSignalSpy modified(levels(), &GW_GearLevelsModel::maxLevelUiModifiedChanged);
        rig.eval(QStringLiteral("l.maxLevelUi = 200"));
        QVERIFY(rig.eval(QStringLiteral("l.maxLevelUiModified")).toBool());
        QCOMPARE(modified.count(), 1);
        rig.eval(QStringLiteral("l.maxLevelUi = 200"));
        QCOMPARE(modified.count(), 1);
    }

    void saveAndReset()
    {
        const QString p = QStringLiteral("[BUS 1][Gear 3] ");
        rig.eval(QStringLiteral("l.minLevelUi = 20; l.maxLevelUi = 200; l.systemFailureLevelUi = 100"));
        QSignalSpy cache(levels(), &GW_GearLevelsModel::cacheChanged);
        rig.eval(QStringLiteral("l.saveLevels()"));
        QVERIFY(cache.wait(gwcoretest::kWaitMs));
        QCOMPARE(consoleBodies(), (QStringList{p + "Change Min level to 20", p + "Change Max level to 200",
                                               p + "Change System failure level to 100"}));
        QCOMPARE(int(simGear().minLevel), 20);
        QCOMPARE(int(simGear().maxLevel), 200);
        QCOMPARE(int(simGear().systemFailureLevel), 100);
        QVERIFY(!levels()->isMinLevelUiModified());

        rig.manager->consoleManager()->clear();
        rig.eval(QStringLiteral("l.resetLevels()"));
        QVERIFY(cache.wait(gwcoretest::kWaitMs));
        QCOMPARE(consoleBodies(), (QStringList{p + "Reset Min level to Physical min level : 1",
                                               p + "Reset Max level to 254",
                                               p + "Reset Power ON level to 255 (no change)",
                                               p + "Reset System failure level to 254"}));
        QCOMPARE(int(simGear().minLevel), 1);
        QCOMPARE(int(simGear().maxLevel), 254);
        QCOMPARE(int(simGear().powerOnLevel), 255);
        QCOMPARE(levels()->getMinLevelUi(), 1);
    }

    void playMaxLevel()
    {
        rig.eval(QStringLiteral("l.maxLevelUi = 180"));
        sim->daliBus(0)->clearFrames();
        rig.eval(QStringLiteral("l.playMaxLevel()"));
        QTRY_COMPARE(sim->daliBus(0)->frameTexts(), (std::vector<std::string>{"0709", "06B4"}));
    }

    void failuresAreLogged()
    {
        sim->daliBus(0)->setPowered(false);
        QVERIFY(ferrolink::sim::waitForLibraryThreads(gwcoretest::kWaitMs));
        rig.eval(QStringLiteral("l.maxLevelUi = 100"));
        QSignalSpy cache(levels(), &GW_GearLevelsModel::cacheChanged);
        rig.eval(QStringLiteral("l.saveLevels()"));
        QVERIFY(cache.wait(gwcoretest::kWaitMs));
        QCOMPARE(consoleBodies().size(), 2);
        QVERIFY2(consoleBodies().at(1).startsWith(QStringLiteral("[BUS 1][Gear 3] Failed to change Maximum level, Error(")),
                 qPrintable(consoleBodies().at(1)));
        // The card shows the gear's level again.
        QCOMPARE(levels()->getMaxLevelUi(), 254);
    }
};

QTEST_MAIN(TestGWLevels)
#include "tst_GW_Levels.moc"
