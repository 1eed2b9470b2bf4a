// The "Levels" card's model: levels edited, saved and reset on the
// simulated gear with their console lines, a level played on the bus.

#include "GW_ConsoleManager.h"
#include "GW_DaliGear.h"
#include "GearwickCoreTestSupport.h"

#include <QSemaphore>
#include <QtTest>

using gwcoretest::CoreRig;

// Edits the pending levels of one simulated gear by script, saves, resets or plays them, and
// compares three views of the result: the gear's own state, the console lines and the frames on
// the bus. Before each test a gear at address 3 is discovered and its levels model is given to
// script as "l". Saving works on the bus thread, and cacheChanged tells that it is over, whether
// the writes succeeded or not. So the tests create their spy first, then save, then wait, and only
// then read the gear.
class TestGWLevels : public QObject
{
    Q_OBJECT

    CoreRig rig;
    // Filled in by init() and kept between the steps of a test, so the gear can be read from the
    // simulator's side, independently of what the model believes.
    std::shared_ptr<ferrolink::sim::SimDevice> sim;
    // Belongs to the running rig, not to the test; init() replaces it for each test.
    GW_DaliGear *gear = nullptr;

    // Returns a copy of the state at that moment, so call it again after each write.
    ferrolink::sim::SimDaliGear::State simGear() const { return sim->daliBus(0)->gear(0); }
    GW_GearLevelsModel *levels() const { return gear->levelsModel(); }

private slots:
    void init()
    {
        rig.start();
        gear = rig.discoverGear(
            sim, gwcoretest::daliDevice(8901, {gwcoretest::bus({gwcoretest::gear(11, {6}, 3)})}), 3);
        // If no gear was found, the failure here keeps the test itself from running with a null
        // pointer.
        QVERIFY(gear);
        rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("l"), levels());
        emit gear->gearChanged();
        // Comes last, so the tests can compare the whole console with only their own lines.
        rig.manager->consoleManager()->clear();
    }
    void cleanupTestCase()
    {
        // The test lets go of the device before the rig stops.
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
        // Already modified and the same value again: the flag does not change, so the count stays
        // at one.
        rig.eval(QStringLiteral("l.maxLevelUi = 200"));
        QCOMPARE(modified.count(), 1);
    }

    void saveAndReset()
    {
        const QString p = QStringLiteral("[BUS 1][Gear 3] ");
        // The power on level is left alone, and the save below has no line for it: only modified
        // levels are written.
        rig.eval(QStringLiteral("l.minLevelUi = 20; l.maxLevelUi = 200; l.systemFailureLevelUi = 100"));
        QSignalSpy cache(levels(), &GW_GearLevelsModel::cacheChanged);
        rig.eval(QStringLiteral("l.saveLevels()"));
        QVERIFY(cache.wait(gwcoretest::kWaitMs));
        QCOMPARE(rig.consoleBodies(), (QStringList{p + "Change Min level to 20", p + "Change Max level to 200",
                                               p + "Change System failure level to 100"}));
        QCOMPARE(int(simGear().minLevel), 20);
        QCOMPARE(int(simGear().maxLevel), 200);
        QCOMPARE(int(simGear().systemFailureLevel), 100);
        QVERIFY(!levels()->isMinLevelUiModified());

        rig.manager->consoleManager()->clear();
        rig.eval(QStringLiteral("l.resetLevels()"));
        // The spy already holds the save's signal, but wait() returns true only for a new one, so
        // this waits for the reset.
        QVERIFY(cache.wait(gwcoretest::kWaitMs));
        // Unlike a save, a reset goes through all four levels, even the power on level that was
        // never changed.
        QCOMPARE(rig.consoleBodies(), (QStringList{p + "Reset Min level to Physical min level : 1",
                                               p + "Reset Max level to 254",
                                               p + "Reset Power ON level to 255 (no change)",
                                               p + "Reset System failure level to 254"}));
        QCOMPARE(int(simGear().minLevel), 1);
        QCOMPARE(int(simGear().maxLevel), 254);
        QCOMPARE(int(simGear().powerOnLevel), 255);
        QCOMPARE(levels()->getMinLevelUi(), 1);
    }

    // Each save starts from min 1 and max 100 on the gear; the gear keeps
    // its minimum at or below its maximum, so the order of the two writes
    // decides what it ends with.
    void saveMinimumAndMaximum_data()
    {
        QTest::addColumn<int>("minUi");
        QTest::addColumn<int>("maxUi");
        QTest::addColumn<QStringList>("lines");
        // 150 is above the old maximum of 100, so writing the minimum first would leave it at 100.
        // The maximum has to go up to 200 before.
        QTest::newRow("both above the old maximum") << 150 << 200
                                                   << QStringList{"Change Max level to 200", "Change Min level to 150"};
        // Here the gear would accept either order, as 20 fits under both 100 and 80; the minimum
        // goes first.
        QTest::newRow("both below the old maximum") << 20 << 80
                                                   << QStringList{"Change Min level to 20", "Change Max level to 80"};
        // The border case: a minimum equal to the old maximum is not cut, so the minimum may still
        // go first.
        QTest::newRow("minimum at the old maximum") << 100 << 120
                                                   << QStringList{"Change Min level to 100", "Change Max level to 120"};
        // The minimum already is 1, so it is not modified and gets no line.
        QTest::newRow("maximum only, lower") << 1 << 60 << QStringList{"Change Max level to 60"};
    }
    void saveMinimumAndMaximum()
    {
        QFETCH(int, minUi);
        QFETCH(int, maxUi);
        QFETCH(QStringList, lines);
        QVERIFY(gear->getFixture()->setMaxLevel(100));
        QVERIFY(gear->getFixture()->setMinLevel(1));
        // The two levels were written straight to the fixture, so the change is announced by hand
        // before the new values are entered.
        emit gear->gearChanged();
        rig.manager->consoleManager()->clear();
        rig.eval(QStringLiteral("l.minLevelUi = %1; l.maxLevelUi = %2").arg(minUi).arg(maxUi));
        QSignalSpy cache(levels(), &GW_GearLevelsModel::cacheChanged);
        rig.eval(QStringLiteral("l.saveLevels()"));
        QVERIFY(cache.wait(gwcoretest::kWaitMs));
        // The rows leave out the bus and gear in front of each line; by reference, so the list
        // itself is changed.
        for (QString &line : lines)
            line.prepend(QStringLiteral("[BUS 1][Gear 3] "));
        QCOMPARE(rig.consoleBodies(), lines);
        QCOMPARE(int(simGear().minLevel), minUi);
        QCOMPARE(int(simGear().maxLevel), maxUi);
        QCOMPARE(levels()->getMinLevelUi(), minUi);
        QVERIFY(!levels()->isMinLevelUiModified());
        QVERIFY(!levels()->isMaxLevelUiModified());
    }

    void gearClampsMinimumToItsMaximum()
    {
        QVERIFY(gear->getFixture()->setMaxLevel(100));
        // SET MIN LEVEL above the maximum stores the maximum.
        QVERIFY(gear->getFixture()->setMinLevel(180));
        QCOMPARE(int(simGear().minLevel), 100);
        // The library's value is the 100 the gear kept, not the 180 that was asked for.
        QCOMPARE(int(gear->getFixture()->getMinLevel()), 100);
        // SET MAX LEVEL below the minimum stores the minimum.
        QVERIFY(gear->getFixture()->setMinLevel(50));
        QVERIFY(gear->getFixture()->setMaxLevel(20));
        // 20 was asked for, but the minimum of 50 holds.
        QCOMPARE(int(simGear().maxLevel), 50);
    }

    // A save queued while the GUI thread writes the fades: each compound
    // write (DTR0, then the command twice) stays in one piece on the bus.
    void compoundWritesDoNotInterleave()
    {
        // All four levels are changed, so the save has four compound writes to be disturbed.
        rig.eval(QStringLiteral("l.minLevelUi = 30; l.maxLevelUi = 220; l.systemFailureLevelUi = 90; "
                                "l.powerOnLevelUi = 120"));
        rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("f"), gear->fadesModel());
        rig.eval(QStringLiteral("f.selectedFadeTimeTypeUi = 1; f.simpleFadeTimeUi = 5; f.fadeRateUi = 4"));
        sim->daliBus(0)->clearFrames();
        QSignalSpy cache(levels(), &GW_GearLevelsModel::cacheChanged);
        rig.eval(QStringLiteral("l.saveLevels()"));
        // Many rounds raise the chance that fade writes meet the queued save; a single one could
        // easily fall before or after it.
        for (int i = 0; i < 20; ++i)
            rig.eval(QStringLiteral("f.saveFades()"));
        QVERIFY(cache.wait(gwcoretest::kWaitMs));
        // ENABLE DEVICE TYPE (C1xx) belongs to the command that follows it.
        std::vector<std::string> frames;
        for (const std::string &frame : sim->daliBus(0)->frameTexts()) {
            // Such a frame may rightly stand between DTR0 and its command, so it is left out
            // before neighbours are compared.
            if (frame.rfind("C1", 0) != 0)
                frames.push_back(frame);
        }
        int dtrWrites = 0;
        for (size_t i = 0; i < frames.size(); ++i) {
            // A3 starts a DTR0 write. The two frames after it must be one command to gear 3, sent
            // twice: 07 is twice the address plus one. A frame of another write in between breaks
            // the pair.
            if (frames[i].rfind("A3", 0) != 0)
                continue;
            ++dtrWrites;
            // A failed check leaves the test, so the two frames read next do exist.
            QVERIFY2(i + 2 < frames.size(), "the write ends the frames");
            QVERIFY2(frames[i + 1].rfind("07", 0) == 0 && frames[i + 1] == frames[i + 2],
                     qPrintable(QString::fromStdString(frames[i] + " " + frames[i + 1] + " " + frames[i + 2])));
        }
        // One write for each of the four levels at least; without this the loop would also pass on
        // a bus that saw none.
        QVERIFY(dtrWrites >= 4);
        QCOMPARE(int(simGear().minLevel), 30);
        QCOMPARE(int(simGear().maxLevel), 220);
        QCOMPARE(int(simGear().powerOnLevel), 120);
        QCOMPARE(int(simGear().systemFailureLevel), 90);
        QCOMPARE(int(simGear().fadeTime), 5);
    }

    // The bus thread is held until the page changed the values again: the
    // save writes the values of the moment it was asked for.
    void saveTakesTheValuesOfItsClick()
    {
        rig.eval(QStringLiteral("l.maxLevelUi = 150; l.minLevelUi = 10"));
        QSemaphore gate;
        rig.universe(0)->threadPool()->start([&gate] { gate.acquire(); });
        QSignalSpy cache(levels(), &GW_GearLevelsModel::cacheChanged);
        rig.eval(QStringLiteral("l.saveLevels()"));
        // A save that read the model only when it ran would write 90 and 60 instead of 150 and 10.
        rig.eval(QStringLiteral("l.maxLevelUi = 90; l.minLevelUi = 60"));
        gate.release();
        QVERIFY(cache.wait(gwcoretest::kWaitMs));
        QCOMPARE(int(simGear().maxLevel), 150);
        QCOMPARE(int(simGear().minLevel), 10);
        // The edit made during the save is gone as well: the card shows what was saved, not 90.
        QCOMPARE(levels()->getMaxLevelUi(), 150);
    }

    void playMaxLevel()
    {
        rig.eval(QStringLiteral("l.maxLevelUi = 180"));
        sim->daliBus(0)->clearFrames();
        rig.eval(QStringLiteral("l.playMaxLevel()"));
        // Plays the edited maximum without saving it. For gear 3 a level frame starts with 06, and
        // 180 is B4 in hex.
        QTRY_COMPARE(sim->daliBus(0)->frameTexts(), (std::vector<std::string>{"0709", "06B4"}));
    }

    void failuresAreLogged()
    {
        sim->daliBus(0)->setPowered(false);
        // The loss of power is dealt with in the library's threads; the save should start only
        // after that.
        QVERIFY(ferrolink::sim::waitForLibraryThreads(gwcoretest::kWaitMs));
        rig.eval(QStringLiteral("l.maxLevelUi = 100"));
        QSignalSpy cache(levels(), &GW_GearLevelsModel::cacheChanged);
        rig.eval(QStringLiteral("l.saveLevels()"));
        QVERIFY(cache.wait(gwcoretest::kWaitMs));
        // The line announcing the change is written before the outcome is known, so the failure
        // comes second.
        QCOMPARE(rig.consoleBodies().size(), 2);
        // Only the beginning is compared, which leaves the error's own text open.
        QVERIFY2(rig.consoleBodies().at(1).startsWith(QStringLiteral("[BUS 1][Gear 3] Failed to change Maximum level, Error(")),
                 qPrintable(rig.consoleBodies().at(1)));
        // The card shows the gear's level again.
        QCOMPARE(levels()->getMaxLevelUi(), 254);
    }
};

QTEST_MAIN(TestGWLevels)
#include "tst_GW_Levels.moc"
