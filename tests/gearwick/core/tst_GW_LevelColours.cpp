// The colour half of the "Levels" card: power-on and system-failure colours
// of a colour gear edited, played and stored with their levels (exact frames
// and console lines), the current colour, and a gear without colour control.

#include "DaliColorCct.h"
#include "DaliColorMask.h"
#include "GW_ConsoleManager.h"
#include "GW_DaliGear.h"
#include "GearwickCoreTestSupport.h"

#include <QPointer>
#include <QSemaphore>
#include <QtTest>

#include <memory>

using gwcoretest::CoreRig;

namespace {
std::unique_ptr<DaliColorCct> levelColoursMirek(int mirek)
{
    auto c = std::make_unique<DaliColorCct>();
    c->setMirekValue(mirek);
    return c;
}
} // namespace

class TestGWLevelColours : public QObject
{
    Q_OBJECT

    CoreRig rig;
    std::shared_ptr<ferrolink::sim::SimDevice> sim;
    // Gear 3 dims only (DT6); gear 4 has colour temperature (DT8).
    GW_DaliGear *plainGear = nullptr;
    GW_DaliGear *colourGear = nullptr;

    std::shared_ptr<ferrolink::sim::SimDaliBus> simBus() const { return sim->daliBus(0); }
    ferrolink::sim::SimDaliGear::State simColourGear() const { return simBus()->gear(1); }
    GW_GearLevelsModel *levels() const { return colourGear->levelsModel(); }

    QStringList frames() const { return gwcoretest::frameTexts(*simBus()); }

    // Runs a command of the card ("l.…") and waits for the job's
    // cacheChanged, or for the frames of a job that signals nothing.
    void runAndWaitForCache(const QString &call)
    {
        QSignalSpy cache(levels(), &GW_GearLevelsModel::cacheChanged);
        rig.eval(call);
        QVERIFY(cache.wait(gwcoretest::kWaitMs));
    }

    void setContextColour(QObject *colour)
    {
        rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("c"), colour);
    }

private slots:
    void init()
    {
        rig.start();
        sim = ferrolink::sim::plug(gwcoretest::daliDevice(
            8902, {gwcoretest::bus({gwcoretest::gear(11, {6}, 3), gwcoretest::gear(37, {6, 8}, 4, 0, 0x02)})}));
        QVERIFY(sim);
        QVERIFY(rig.openAndDiscover());
        QTRY_VERIFY(rig.universe(0)->getGear(3) && rig.universe(0)->getGear(4));
        plainGear = rig.universe(0)->getGear(3).data();
        colourGear = rig.universe(0)->getGear(4).data();
        rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("l"), levels());
        rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("p"), plainGear->levelsModel());
        emit plainGear->gearChanged();
        emit colourGear->gearChanged();
        QTRY_COMPARE(levels()->getMaxLevelUi(), 254);
        rig.manager->consoleManager()->clear();
        simBus()->clearFrames();
    }
    void cleanupTestCase()
    {
        sim.reset();
        rig.stop();
    }

    void coloursAsTheGearHoldsThem()
    {
        // A fresh colour gear keeps MASK (no colour change) at power-on and
        // system failure; the card starts from those.
        const auto *powerOn = qobject_cast<const DaliColorMask *>(levels()->getPowerOnColor());
        QVERIFY(powerOn);
        QVERIFY(qobject_cast<const DaliColorMask *>(levels()->getSystemFailureColor()));
        QVERIFY(levels()->getPowerOnColorUi());
        QVERIFY(levels()->getPowerOnColorUi() != levels()->getPowerOnColor());
        QVERIFY(!levels()->isPowerOnLevelUiModified());
        QVERIFY(!levels()->isSystemFailureLevelUiModified());
        // Read again with no change: the same object, so a binding keeps it.
        QCOMPARE(levels()->getPowerOnColor(), powerOn);
        QCOMPARE(rig.eval(QStringLiteral("l.powerOnColor.colorMode")).toInt(), int(DaliColor::CM_MASK));
        QCOMPARE(QQmlEngine::objectOwnership(const_cast<DaliColor *>(levels()->getPowerOnColorUi())),
                 QQmlEngine::CppOwnership);

        // A gear without colour control has no colours at all.
        GW_GearLevelsModel *plain = plainGear->levelsModel();
        QVERIFY(!plain->getPowerOnColor());
        QVERIFY(!plain->getSystemFailureColor());
        QVERIFY(!plain->getCurrentColor());
        QVERIFY(!plain->getPowerOnColorUi());
        QVERIFY(rig.eval(QStringLiteral("p.powerOnColor === null")).toBool());
        // Its modified flags follow the levels only.
        std::unique_ptr<DaliColorCct> warm = levelColoursMirek(300);
        plain->setPowerOnColorUi(warm.get());
        QVERIFY(!plain->isPowerOnLevelUiModified());
        plain->setPowerOnLevelUi(100);
        QVERIFY(plain->isPowerOnLevelUiModified());
    }

    void colourEditsSignalOnlyRealChanges()
    {
        QSignalSpy changed(levels(), &GW_GearLevelsModel::powerOnLevelUiChanged);
        QSignalSpy modified(levels(), &GW_GearLevelsModel::powerOnLevelUiModifiedChanged);
        QSignalSpy failureChanged(levels(), &GW_GearLevelsModel::systemFailureLevelUiChanged);
        DaliColorMask sameAsHeld;
        levels()->setPowerOnColorUi(&sameAsHeld);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(modified.count(), 0);

        std::unique_ptr<DaliColorCct> warm = levelColoursMirek(300);
        setContextColour(warm.get());
        rig.eval(QStringLiteral("l.powerOnColorUi = c"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(modified.count(), 1);
        QCOMPARE(failureChanged.count(), 0);
        QVERIFY(levels()->isPowerOnLevelUiModified());
        // The model holds a copy: the page's colour may go.
        QVERIFY(levels()->getPowerOnColorUi() != warm.get());
        setContextColour(nullptr);
        warm.reset();
        const auto *held = qobject_cast<const DaliColorCct *>(levels()->getPowerOnColorUi());
        QVERIFY(held);
        QCOMPARE(held->getMirekValue(), 300);
        // An equal colour again changes nothing.
        std::unique_ptr<DaliColorCct> again = levelColoursMirek(300);
        levels()->setPowerOnColorUi(again.get());
        QCOMPARE(changed.count(), 1);

        levels()->setSystemFailureColorUi(nullptr);
        QCOMPARE(failureChanged.count(), 1);
        QVERIFY(!levels()->getSystemFailureColorUi());
        QVERIFY(levels()->isSystemFailureLevelUiModified());

        // The gear's values come back with the next cacheChanged.
        emit colourGear->gearChanged();
        QVERIFY(!levels()->isPowerOnLevelUiModified());
        QVERIFY(!levels()->isSystemFailureLevelUiModified());
    }

    void saveColours_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("powerOnLevel");
        QTest::addColumn<int>("powerOnMirek");
        QTest::addColumn<int>("failureLevel");
        QTest::addColumn<int>("failureMirek");
        const QString p = QStringLiteral("[BUS 1][Gear 4] ");
        // Temporary colour temperature 250 mirek (DTR0, DTR1, ENABLE DEVICE
        // TYPE 8, SET TEMPORARY COLOUR TEMPERATURE), then the level from
        // DTR0 stored twice (the gear takes the temporary colour with it)
        // and queried back; ">xx" is the gear's answer.
        const QStringList tc250 = {"A3FA", "C300", "C108", "09E7"};
        // Read back: the colour type (DTR0 0xF0, QUERY COLOUR VALUE) and,
        // for colour temperature, its value (DTR0 0xE2; MSB answered, LSB
        // in DTR0).
        const QStringList tcBack = {"A3F0", "C108", "09FA>20", "A3E2", "C108", "09FA>00", "0998>FA"};
        QTest::newRow("power-on colour only")
            << "l.powerOnColorUi = c" << (tc250 + QStringList{"A3FE", "092D", "092D", "09A3>FE"} + tcBack)
            << QStringList{p + "Change Power ON level to 254"} << 254 << 250 << 254 << -1;
        QTest::newRow("system-failure colour only")
            << "l.systemFailureColorUi = c" << (tc250 + QStringList{"A3FE", "092C", "092C", "09A4>FE"} + tcBack)
            << QStringList{p + "Change System failure level to 254"} << 254 << -1 << 254 << 250;
        QTest::newRow("power-on level and colour")
            << "l.powerOnLevelUi = 100; l.powerOnColorUi = c"
            << (tc250 + QStringList{"A364", "092D", "092D", "09A3>64"} + tcBack)
            << QStringList{p + "Change Power ON level to 100"} << 100 << 250 << 254 << -1;
        QTest::newRow("power-on level alone keeps the colour")
            << "l.powerOnLevelUi = 120" << QStringList{"A378", "092D", "092D", "09A3>78", "A3F0", "C108", "09FA>FF"}
            << QStringList{p + "Change Power ON level to 120"} << 120 << -1 << 254 << -1;
        QTest::newRow("nothing changed: silent") << "" << QStringList{} << QStringList{} << 254 << -1 << 254 << -1;
    }
    void saveColours()
    {
        QFETCH(QString, edit);
        QFETCH(QStringList, sent);
        QFETCH(QStringList, lines);
        QFETCH(int, powerOnLevel);
        QFETCH(int, powerOnMirek);
        QFETCH(int, failureLevel);
        QFETCH(int, failureMirek);
        std::unique_ptr<DaliColorCct> colour = levelColoursMirek(250);
        setContextColour(colour.get());
        if (!edit.isEmpty())
            rig.eval(edit);
        runAndWaitForCache(QStringLiteral("l.saveLevels()"));
        QCOMPARE(frames(), sent);
        QCOMPARE(rig.consoleBodies(), lines);

        // The gear's memory holds the level with the colour…
        const ferrolink::sim::SimDaliGear::State g = simColourGear();
        QCOMPARE(int(g.powerOnLevel), powerOnLevel);
        QCOMPARE(int(g.systemFailureLevel), failureLevel);
        QCOMPARE(int(g.powerOnColour.type), powerOnMirek < 0 ? 0xFF : 0x20);
        QCOMPARE(int(g.systemFailureColour.type), failureMirek < 0 ? 0xFF : 0x20);
        if (powerOnMirek >= 0)
            QCOMPARE(int(g.powerOnColour.tc), powerOnMirek);
        if (failureMirek >= 0)
            QCOMPARE(int(g.systemFailureColour.tc), failureMirek);
        // …and the card reads it back with nothing left modified.
        QTRY_VERIFY(!levels()->isPowerOnLevelUiModified());
        QVERIFY(!levels()->isSystemFailureLevelUiModified());
        const auto *cct = qobject_cast<const DaliColorCct *>(levels()->getPowerOnColor());
        QCOMPARE(cct ? cct->getMirekValue() : -1, powerOnMirek);
        cct = qobject_cast<const DaliColorCct *>(levels()->getSystemFailureColor());
        QCOMPARE(cct ? cct->getMirekValue() : -1, failureMirek);
        setContextColour(nullptr);
    }

    void editsAfterSaveDoNotReachTheJob()
    {
        std::unique_ptr<DaliColorCct> colour = levelColoursMirek(250);
        levels()->setPowerOnColorUi(colour.get());
        QSignalSpy cache(levels(), &GW_GearLevelsModel::cacheChanged);
        levels()->saveLevels();
        // Changed on the page while the job waits: the job sends what was
        // saved.
        std::unique_ptr<DaliColorCct> other = levelColoursMirek(333);
        levels()->setPowerOnColorUi(other.get());
        QVERIFY(cache.wait(gwcoretest::kWaitMs));
        QCOMPARE(int(simColourGear().powerOnColour.tc), 250);
    }

    void playPowerOnAndSystemFailure_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("power-on with its colour")
            << "l.powerOnLevelUi = 200; l.powerOnColorUi = c; l.playPowerOnLevel()"
            << QStringList{"A3FA", "C300", "C108", "09E7", "0909", "08C8"};
        QTest::newRow("system failure with its colour")
            << "l.systemFailureLevelUi = 255; l.systemFailureColorUi = c; l.playSystemFailureLevel()"
            << QStringList{"A3FA", "C300", "C108", "09E7", "0909", "08FF"};
        QTest::newRow("no colour: the level alone")
            << "l.powerOnLevelUi = 90; l.powerOnColorUi = null; l.playPowerOnLevel()"
            << QStringList{"0909", "085A"};
        QTest::newRow("gear without colour control")
            << "p.powerOnLevelUi = 80; p.powerOnColorUi = c; p.playPowerOnLevel()" << QStringList{"0709", "0650"};
    }
    void playPowerOnAndSystemFailure()
    {
        QFETCH(QString, call);
        QFETCH(QStringList, sent);
        std::unique_ptr<DaliColorCct> colour = levelColoursMirek(250);
        setContextColour(colour.get());
        rig.eval(call);
        setContextColour(nullptr);
        colour.reset();
        QTRY_COMPARE_WITH_TIMEOUT(frames().size(), sent.size(), gwcoretest::kWaitMs);
        QCOMPARE(frames(), sent);
        QCOMPARE(rig.consoleBodies(), QStringList());
    }

    void currentColourFollowsTheGear()
    {
        std::unique_ptr<DaliColorCct> colour = levelColoursMirek(222);
        setContextColour(colour.get());
        rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("g"), colourGear);
        rig.eval(QStringLiteral("g.playColorChange(c, false); g.sendDapc(77)"));
        setContextColour(nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(int(simColourGear().actualLevel), 77, gwcoretest::kWaitMs);
        QSignalSpy current(levels(), &GW_GearLevelsModel::currentLevelChanged);
        rig.eval(QStringLiteral("l.updateCurrentLevel()"));
        QVERIFY(current.wait(gwcoretest::kWaitMs));
        QCOMPARE(rig.eval(QStringLiteral("l.currentLevel")).toInt(), 77);
        QCOMPARE(rig.eval(QStringLiteral("l.currentColor.colorMode")).toInt(), int(DaliColor::CM_CCT));
        const auto *cct = qobject_cast<const DaliColorCct *>(levels()->getCurrentColor());
        QVERIFY(cct);
        QCOMPARE(cct->getMirekValue(), 222);
    }

    void colourFailuresAreLogged()
    {
        simBus()->setPowered(false);
        QVERIFY(ferrolink::sim::waitForLibraryThreads(gwcoretest::kWaitMs));
        rig.manager->consoleManager()->clear();
        std::unique_ptr<DaliColorCct> colour = levelColoursMirek(250);
        levels()->setPowerOnColorUi(colour.get());
        runAndWaitForCache(QStringLiteral("l.saveLevels()"));
        // The colour's own failure, then the level stored all the same.
        const QString p = QStringLiteral("[BUS 1][Gear 4] ");
        const QStringList lines = rig.consoleBodies();
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines.at(0).startsWith(p + "Failed to send Temporary Colour Temperature(250), Error("),
                 qPrintable(lines.join('\n')));
        QCOMPARE(lines.at(1), p + "Change Power ON level to 254");
        QVERIFY2(lines.at(2).startsWith(p + "Failed to change Power ON level, Error("), qPrintable(lines.at(2)));
        // The card shows the gear's colour again.
        QVERIFY(qobject_cast<const DaliColorMask *>(levels()->getPowerOnColorUi()));
        QVERIFY(!levels()->isPowerOnLevelUiModified());
    }

    void queuedJobKeepsItsGear()
    {
        std::unique_ptr<DaliColorCct> colour = levelColoursMirek(250);
        levels()->setPowerOnColorUi(colour.get());
        QPointer<GW_DaliGear> gear(colourGear);
        QSemaphore gate;
        rig.universe(0)->threadPool()->start([&gate] { gate.acquire(); });
        levels()->saveLevels();
        levels()->updateCurrentLevel();
        // The bus lets go of its targets while the jobs wait.
        QVERIFY(QMetaObject::invokeMethod(rig.universe(0), "clear_GW_Targets"));
        QVERIFY(!rig.universe(0)->getGear(4));
        colourGear = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(gear);
        gate.release();
        // The jobs run with their gear, which goes once they are done.
        QTRY_VERIFY_WITH_TIMEOUT(gear.isNull(), gwcoretest::kWaitMs);
        QCOMPARE(int(simColourGear().powerOnColour.tc), 250);
        // The job's line comes through the event loop, maybe after the gear
        // went on the job's thread.
        QTRY_COMPARE(rig.consoleBodies(), QStringList{QStringLiteral("[BUS 1][Gear 4] Change Power ON level to 254")});
    }
};

QTEST_MAIN(TestGWLevelColours)
#include "tst_GW_LevelColours.moc"
