// The "Fades" card's model: its texts, the extended fade time it shows,
// and fades saved and reset on the simulated gear with their console lines.

#include "GW_ConsoleManager.h"
#include "GW_DaliGear.h"
#include "GearwickCoreTestSupport.h"

#include <QtTest>

using gwcoretest::CoreRig;

// Edits and saves fades through QML expressions on a model published as f, then compares what the
// model shows, what the simulated gear stored and which lines the console holds. Qt Test calls
// init() before each test function and each data row, so a test starts with a newly discovered
// gear and an empty console. A test that restarts the rig must renew both the gear pointer and f,
// or they would still name the earlier gear.
class TestGWFades : public QObject
{
    Q_OBJECT

    CoreRig rig;
    std::shared_ptr<ferrolink::sim::SimDevice> sim;
    GW_DaliGear *gear = nullptr;

    // Returns a copy of the state, so call it again after a save. The 0 is the gear's place on the
    // bus, not its short address 3.
    ferrolink::sim::SimDaliGear::State simGear() const { return sim->daliBus(0)->gear(0); }

private slots:
    void init()
    {
        rig.start();
        gear = rig.discoverGear(
            sim, gwcoretest::daliDevice(8801, {gwcoretest::bus({gwcoretest::gear(11, {6}, 3)})}), 3);
        QVERIFY(gear);
        rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("f"), gear->fadesModel());
        // The model loads its values from the gear on this signal, which is raised by hand here
        // and again after direct writes to the fixture.
        emit gear->gearChanged();
        rig.manager->consoleManager()->clear();
    }
    void cleanupTestCase()
    {
        sim.reset();
        rig.stop();
    }

    void textLists()
    {
        const QStringList simple = rig.eval(QStringLiteral("f.simpleFadeTimeTextModel")).toStringList();
        const QStringList rate = rig.eval(QStringLiteral("f.fadeRateTextModel")).toStringList();
        const QStringList fast = rig.eval(QStringLiteral("f.fastFadeTimeTextModel")).toStringList();
        QCOMPARE(simple.size(), 16);
        QCOMPARE(rate.size(), 16);
        QCOMPARE(fast.size(), 28);
        QCOMPARE(rig.eval(QStringLiteral("f.extandedFadeTimeMultiplierTextModel")).toStringList(),
                 (QStringList{"0s", "0.1s", "1s", "10s", "1min"}));
        // The number in brackets is the list index. These times are half a second times the square
        // root of 2 to that power: index 3 gives 0.5 x 2.83 = 1.4s.
        QCOMPARE((QStringList{simple[0], simple[1], simple[3], simple[15]}),
                 (QStringList{"Disabled (0)", "0.7s (1)", "1.4s (3)", "90.5s (15)"}));
        QCOMPARE((QStringList{rate[0], rate[1], rate[4], rate[5], rate[12], rate[15]}),
                 (QStringList{"358 steps/s (0)", "358 steps/s (1)", "127 steps/s (4)", "89.4 steps/s (5)",
                              "7.9 steps/s (12)", "2.8 steps/s (15)"}));
        QCOMPARE((QStringList{fast[0], fast[5], fast[6], fast[21], fast[22], fast[27]}),
                 (QStringList{"Disabled (0)", "100ms (5)", "200ms (6)", "500ms (21)", "600ms (22)", "700ms (27)"}));
    }

    void extendedResult_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("multiplier");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("byte");
        // The byte is the one written to the gear: multiplier << 4 | (base - 1).
        QTest::newRow("16 x 1min") << 16 << 4 << "16min0s" << 0x4F;
        // 15 x 10s is 150s, shown as 2min30s. The byte is 3 << 4 = 0x30 with 15 - 1 = 0x0E in the
        // low half, so 0x3E.
        QTest::newRow("15 x 10s") << 15 << 3 << "2min30s" << 0x3E;
        QTest::newRow("1 x 0.1s") << 1 << 1 << "0.1s" << 0x10;
        QTest::newRow("5 x 0.1s") << 5 << 1 << "0.5s" << 0x14;
        QTest::newRow("15 x 0.1s") << 15 << 1 << "1.5s" << 0x1E;
        QTest::newRow("16 x 0.1s") << 16 << 1 << "1.6s" << 0x1F;
        QTest::newRow("7 x 1s") << 7 << 2 << "7.0s" << 0x26;
        QTest::newRow("6 x 10s") << 6 << 3 << "1min0s" << 0x35;
        // Multiplier 0 disables the fade although the base is 9, and the base still goes into the
        // byte: 9 - 1 = 0x08.
        QTest::newRow("multiplier 0") << 9 << 0 << "Disabled" << 0x08;
        // Base 0 can't go through the formula, since 0 - 1 would be negative, so the whole byte is
        // 0 and multiplier 2 is dropped too.
        QTest::newRow("base 0 (off)") << 0 << 2 << "Disabled" << 0x00;
    }
    void extendedResult()
    {
        QFETCH(int, base);
        QFETCH(int, multiplier);
        QFETCH(QString, text);
        QFETCH(int, byte);
        QSignalSpy changed(gear->fadesModel(), &GW_FadesModel::extendedFadeTimeUiChanged);
        rig.eval(QStringLiteral("f.extandedFadeTimeBaseUi = %1; f.extandedFadeTimeMultiplierUi = %2")
                     .arg(base)
                     .arg(multiplier));
        QCOMPARE(rig.eval(QStringLiteral("f.extendedFadeTimeUiResultString")).toString(), text);
        QCOMPARE(rig.eval(QStringLiteral("f.extendedFadeTimeUiResultInt")).toInt(), byte);
        QVERIFY(changed.count() >= 1);
    }

    void fadeKindFromTheGear_data()
    {
        QTest::addColumn<int>("versionByte");
        QTest::addColumn<int>("fadeTime");
        QTest::addColumn<int>("fastFadeTime");
        QTest::addColumn<int>("kind");
        // A fade time other than 0 decides the kind first: with 3 stored, the fast fade time 5
        // doesn't count.
        QTest::newRow("fade time and fast fade time") << 8 << 3 << 5 << int(GW_FadesModel::SIMPLE_FADE_TIME);
        QTest::newRow("fast fade time only") << 8 << 0 << 5 << int(GW_FadesModel::FAST_FADE_TIME);
        // With nothing stored the version decides. The major version sits above the low two bits,
        // so 8 >> 2 is DALI 2 and 4 >> 2 is DALI 1.
        QTest::newRow("nothing, DALI 2") << 8 << 0 << 0 << int(GW_FadesModel::EXTENDED_FADE_TIME);
        QTest::newRow("nothing, DALI 1") << 4 << 0 << 0 << int(GW_FadesModel::SIMPLE_FADE_TIME);
    }
    void fadeKindFromTheGear()
    {
        QFETCH(int, versionByte);
        QFETCH(int, fadeTime);
        QFETCH(int, fastFadeTime);
        QFETCH(int, kind);
        // The version belongs to the configuration a gear is plugged with, so another version
        // needs a new device and a new discovery.
        if (versionByte != 8) {
            sim.reset();
            rig.start();
            ferrolink::sim::SimDaliGearConfig older = gwcoretest::gear(11, {6}, 3);
            older.versionNumber = uint8_t(versionByte);
            sim = ferrolink::sim::plug(gwcoretest::daliDevice(8802, {gwcoretest::bus({older})}));
            QVERIFY(sim);
            QVERIFY(rig.openAndDiscover());
            QTRY_VERIFY(rig.universe(0)->getGear(3));
            gear = rig.universe(0)->getGear(3).data();
            rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("f"), gear->fadesModel());
        }
        const std::shared_ptr<Frlk_DaliFixture> fixture = gear->getFixture();
        QVERIFY(fixture->setFadeTime(fadeTime));
        QVERIFY(fixture->setFastFadeTime(fastFadeTime));
        // Cleared in every row, so that a result of EXTENDED_FADE_TIME comes from the version and
        // not from a stored extended time.
        QVERIFY(fixture->setExtendedFadeTime(0, 0));
        emit gear->gearChanged();
        QCOMPARE(rig.eval(QStringLiteral("f.selectedFadeTimeType")).toInt(), kind);
        QCOMPARE(rig.eval(QStringLiteral("f.selectedFadeTimeTypeUi")).toInt(), kind);
    }

    void saveAndReset()
    {
        const QString p = QStringLiteral("[BUS 1][Gear 3] ");
        rig.eval(QStringLiteral("f.selectedFadeTimeTypeUi = 1; f.simpleFadeTimeUi = 4; f.fadeRateUi = 9"));
        rig.eval(QStringLiteral("f.saveFades()"));
        QCOMPARE(rig.consoleBodies(), (QStringList{p + "Save fades changes", p + "Apply simple fade time",
                                               p + "Apply fade rate 9"}));
        QCOMPARE(int(simGear().fadeTime), 4);
        QCOMPARE(int(simGear().fadeRate), 9);
        QCOMPARE(gear->fadesModel()->getSelectedFadeTimeType(), GW_FadesModel::SIMPLE_FADE_TIME);
        QCOMPARE(gear->fadesModel()->getSimpleFadeTimeUi(), 4);

        rig.manager->consoleManager()->clear();
        rig.eval(QStringLiteral("f.selectedFadeTimeTypeUi = 3; f.fastFadeTimeUi = 6"));
        rig.eval(QStringLiteral("f.saveFades()"));
        // The fade rate is still 9, as saved above, so no line about it appears.
        QCOMPARE(rig.consoleBodies(), (QStringList{p + "Save fades changes", p + "Apply fast fade time"}));
        // Saving a fast fade time has to clear the simple one. If the 4 stayed, the gear would
        // read back as SIMPLE_FADE_TIME, as in fadeKindFromTheGear().
        QCOMPARE(int(simGear().fadeTime), 0);
        QCOMPARE(gear->fadesModel()->getFastFadeTime(), 6);
        QCOMPARE(gear->fadesModel()->getSelectedFadeTimeType(), GW_FadesModel::FAST_FADE_TIME);

        rig.manager->consoleManager()->clear();
        rig.eval(QStringLiteral("f.resetFades()"));
        QCOMPARE(rig.consoleBodies(), QStringList{p + "Reset fades (= no fades)"});
        // Fade rate 0 was sent; the gear keeps its lowest valid rate, 1.
        QCOMPARE(int(simGear().fadeRate), 1);
        QCOMPARE(int(simGear().fadeTime), 0);
        QCOMPARE(gear->fadesModel()->getFastFadeTime(), 0);
        // What the gear stored is what the card shows: nothing is marked.
        QCOMPARE(gear->fadesModel()->getFadeRate(), 1);
        QCOMPARE(gear->fadesModel()->getFadeRateUi(), 1);
    }

    void extendedByteReachesTheGear_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("multiplier");
        QTest::newRow("1 x 0.1s") << 1 << 1;
        QTest::newRow("16 x 1min") << 16 << 4;
        QTest::newRow("6 x 10s") << 6 << 3;
    }
    void extendedByteReachesTheGear()
    {
        QFETCH(int, base);
        QFETCH(int, multiplier);
        rig.eval(QStringLiteral("f.selectedFadeTimeTypeUi = 2; f.extandedFadeTimeBaseUi = %1; "
                                "f.extandedFadeTimeMultiplierUi = %2")
                     .arg(base)
                     .arg(multiplier));
        const int shown = rig.eval(QStringLiteral("f.extendedFadeTimeUiResultInt")).toInt();
        // Drops the earlier frames, so the search below can find only what came after this point.
        sim->daliBus(0)->clearFrames();
        rig.eval(QStringLiteral("f.saveFades()"));
        QCOMPARE(int(simGear().extendedFadeTime), shown);
        // DTR0 carries the byte, then SET EXTENDED FADE TIME twice.
        const std::vector<std::string> frames = sim->daliBus(0)->frameTexts();
        const std::string dtr = QStringLiteral("A3%1").arg(shown, 2, 16, QLatin1Char('0')).toUpper().toStdString();
        const auto at = std::find(frames.begin(), frames.end(), dtr);
        // At least three frames must remain from the match on, or at + 1 and at + 2 would point
        // past the end.
        QVERIFY2(at != frames.end() && frames.end() - at >= 3, qPrintable(QString::number(shown, 16)));
        // 07 addresses the gear: short address 3 shifted left by one, plus 1 for a command. 30 is
        // the command, which DALI gear obeys only when it arrives twice in a row.
        QCOMPARE(*(at + 1), std::string("0730"));
        QCOMPARE(*(at + 2), std::string("0730"));
        QCOMPARE(gear->fadesModel()->getExtandedFadeTimeBaseUi(), base);
        QCOMPARE(gear->fadesModel()->getExtandedFadeTimeMultiplierUi(), multiplier);
    }

    void failuresAreLogged()
    {
        sim->daliBus(0)->setPowered(false);
        QVERIFY(ferrolink::sim::waitForLibraryThreads(gwcoretest::kWaitMs));
        rig.eval(QStringLiteral("f.selectedFadeTimeTypeUi = 0; f.fadeRateUi = 3"));
        rig.eval(QStringLiteral("f.saveFades()"));
        const QStringList lines = rig.consoleBodies();
        // Type 0 clears all three kinds of fade time, and a refused step is logged without
        // stopping the next. The texts end at the bracket because only the start of a line is
        // compared, which leaves the error code open.
        const QStringList expected{"Save fades changes", "Disable fade time", "Failed to reset fade time, Error(",
                                   "Failed to reset extended fade time, Error(",
                                   "Failed to reset fast fade time, Error(", "Apply fade rate 3",
                                   "Failed to send fade rate, Error("};
        QCOMPARE(lines.size(), expected.size());
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(lines.at(i).startsWith(QStringLiteral("[BUS 1][Gear 3] ") + expected.at(i)), qPrintable(lines.at(i)));
    }
};

QTEST_MAIN(TestGWFades)
#include "tst_GW_Fades.moc"
