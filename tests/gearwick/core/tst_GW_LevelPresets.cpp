// Named level presets as the presets page edits them, and a preset's
// pending values tested on a gear (exact frames, console lines).

#include "DaliColorCct.h"
#include "GW_ConsoleManager.h"
#include "GW_DaliGear.h"
#include "GW_DaliLevelPresetsListModel.h"
#include "GearwickCoreTestSupport.h"

#include <QSemaphore>
#include <QtTest>

using gwcoretest::CoreRig;

// Drives the preset list model from C++ and from script expressions, as the page does, and
// compares what comes back: the names, the pending values against the stored ones, and the frames
// a simulated bus receives. All slots share one rig, which is started before every data row and
// stopped once at the end. A preset keeps two sets of values: edits change the pending set, and
// the stored set follows only through updateBackendFromUi(). The last test plays the pending set
// on a gear, so it first needs a plugged device, a selection and a finished discovery.
class TestGWLevelPresets : public QObject
{
    Q_OBJECT

    CoreRig rig;

    GW_DaliLevelPresetsListModel *presets() const { return rig.manager->levelPresetsModel(); }

    // Reads the names in row order, so a comparison checks the order of the presets as well as
    // their names.
    QStringList names() const
    {
        QStringList list;
        for (int row = 0; row < presets()->rowCount(); ++row)
            list << presets()->index(row, 0).data(GW_DaliLevelPresetListItem::NameRole).toString();
        return list;
    }

private slots:
    // Runs before each data row too. The expected names hold only if the start leaves an empty
    // preset list: a leftover "Preset" would shift every number.
    void init() { rig.start(); }
    void cleanupTestCase() { rig.stop(); }

    void uniqueNames()
    {
        for (int i = 0; i < 3; ++i)
            rig.eval(QStringLiteral("levelPresetsModel.addPreset()"));
        QCOMPARE(names(), (QStringList{"Preset", "Preset(1)", "Preset(2)"}));
        // The copy of "Preset(1)" does not become "Preset(1)(1)": it takes the next free number of
        // the same base name, and as 1 and 2 are taken that is 3.
        rig.eval(QStringLiteral("levelPresetsModel.duplicatePreset('Preset(1)')"));
        QCOMPARE(names().constLast(), QStringLiteral("Preset(3)"));
        // An unknown name gives script a real null; the strict comparison would fail on undefined.
        QVERIFY(rig.eval(QStringLiteral("levelPresetsModel.duplicatePreset('None') === null")).toBool());
        presets()->addPreset(Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset(), QStringLiteral("Spot(7)"));
        // Counting goes on from the number in the wanted name: "Spot(7)" is taken, so the second
        // becomes "Spot(8)", though "Spot(1)" would be free.
        presets()->addPreset(Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset(), QStringLiteral("Spot(7)"));
        QCOMPARE(names().constLast(), QStringLiteral("Spot(8)"));
        // Removing a preset leaves a gap; the ones after it keep their numbers.
        rig.eval(QStringLiteral("levelPresetsModel.removePreset('Preset(2)')"));
        QCOMPARE(names(), (QStringList{"Preset", "Preset(1)", "Preset(3)", "Spot(7)", "Spot(8)"}));
        rig.eval(QStringLiteral("levelPresetsModel.clearPresets()"));
        QCOMPARE(presets()->rowCount(), 0);
    }

    void rename_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("emitted");
        QTest::newRow("another preset's name") << "Wash" << "Wash(1)" << 1;
        // A preset's own name must not count as taken, or this row would give "Spot(1)". Nothing
        // changes, so nothing is emitted.
        QTest::newRow("own name") << "Spot" << "Spot" << 0;
        // The name stays, yet the signal comes once: whoever shows the emptied text is told to
        // read the name again.
        QTest::newRow("empty keeps the name") << "" << "Spot" << 1;
        QTest::newRow("free name") << "Key" << "Key" << 1;
    }
    void rename()
    {
        QFETCH(QString, newName);
        QFETCH(QString, result);
        QFETCH(int, emitted);
        presets()->addPreset(Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset(), QStringLiteral("Wash"));
        GW_DaliLevelPresetListItem *spot =
            presets()->addPreset(Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset(), QStringLiteral("Spot"));
        // Attached after both presets were added, so only the signals of setName() are counted.
        QSignalSpy changed(spot, &GW_DaliLevelPresetListItem::nameChanged);
        spot->setName(newName);
        QCOMPARE(spot->getName(), result);
        QCOMPARE(changed.count(), emitted);
    }

    void pendingLevel_data()
    {
        // Each edit is a script run on a preset stored with the given level. 255 as a level and
        // "ignored" are one state, so setting either one moves the other.
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("valueUi");
        QTest::addColumn<bool>("ignoredUi");
        QTest::addColumn<bool>("modified");
        QTest::newRow("255 turns ignore on") << 100 << "p.dapcValueUi = 255" << 255 << true << true;
        // No earlier level is there to return to, so the pending level becomes 0, which differs
        // from the stored 255 and counts as modified.
        QTest::newRow("ignore off at 255 gives 0") << 255 << "p.dapcIgnoredUi = false" << 0 << false << true;
        QTest::newRow("ignore off at 100 keeps 100") << 100 << "p.dapcIgnoredUi = true; p.dapcIgnoredUi = false"
                                                     << 100 << false << false;
        // The stored level is already 255, so turning ignore on changes nothing.
        QTest::newRow("stored none, pending none") << 255 << "p.dapcIgnoredUi = true" << 255 << true << false;
        QTest::newRow("new level") << 100 << "p.dapcValueUi = 40" << 40 << false << true;
        // Modified means different from the stored value, not touched: 40 and then 100 again ends
        // unmodified.
        QTest::newRow("back to stored") << 100 << "p.dapcValueUi = 40; p.dapcValueUi = 100" << 100 << false
                                        << false;
    }
    void pendingLevel()
    {
        QFETCH(int, stored);
        QFETCH(QString, edit);
        QFETCH(int, valueUi);
        QFETCH(bool, ignoredUi);
        QFETCH(bool, modified);
        Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset record;
        record.setLevel(uint8_t(stored));
        GW_DaliLevelPresetListItem *p = presets()->addPreset(record);
        // The script finds the preset under this name, so it has to be set before the edit runs;
        // each row puts its own preset there.
        rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("p"), p);
        rig.eval(edit);
        QCOMPARE(p->getDapcValueUi(), valueUi);
        QCOMPARE(p->isDapcIgnoredUi(), ignoredUi);
        QCOMPARE(rig.eval(QStringLiteral("p.uiModified")).toBool(), modified);
        // Whatever the edit did to the pending level, the stored one is untouched.
        QCOMPARE(p->getDapcValue(), stored);
    }

    void pendingColour()
    {
        Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset record;
        record.setLevel(100);
        record.setColourType(32);
        record.setMirek(250);
        GW_DaliLevelPresetListItem *p = presets()->addPreset(record);
        QVERIFY(!p->isUiModified());
        // A different object with the same 250 mirek: the comparison goes by value, so the preset
        // stays unmodified.
        DaliColorCct same;
        same.setMirekValue(250);
        p->setColorUi(&same);
        QVERIFY(!p->isUiModified());
        // Taking the colour away is an edit too, although there is no new value to compare.
        p->setColorUi(nullptr);
        QVERIFY(p->isUiModified());
        QSignalSpy stored(p, &GW_DaliLevelPresetListItem::presetChange);
        // Drops the pending edit. The update after it finds nothing to store and must not announce
        // a change.
        p->refreshUiFromBackend();
        QVERIFY(!p->isUiModified());
        p->updateBackendFromUi();
        QCOMPARE(stored.count(), 0);
        // Mirek is a million divided by the kelvins, so the larger number is the warmer light: 400
        // is 2500 K, 250 is 4000 K.
        DaliColorCct warmer;
        warmer.setMirekValue(400);
        p->setColorUi(&warmer);
        p->updateBackendFromUi();
        QCOMPARE(stored.count(), 1);
        QCOMPARE(p->toLibraryPreset().getMirek(), 400);
        // The colours the page reads stay owned here.
        QCOMPARE(QQmlEngine::objectOwnership(const_cast<DaliColor *>(p->getColorRaw())), QQmlEngine::CppOwnership);
    }

    void playPresetUiOnGears_data()
    {
        QTest::addColumn<int>("address");
        QTest::addColumn<bool>("ignored");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("console");
        // A frame to one gear starts with twice its address for a level and one more for a
        // command: gear 9 gives 12 and 13 in hex. Level 150 is 96, hence "1296". The preset's
        // colour is not sent to this gear.
        QTest::newRow("DT6 gear: level only") << 9 << false << QStringList{"1309", "1296"}
                                              << QStringList{"[BUS 1][Gear 9] Test preset Preset (DAPC:150)"};
        // The 250 mirek travel as two bytes, FA in "A3FA" and 00 in "C300". The level "0E96" comes
        // last, with 0E for gear 7.
        QTest::newRow("colour gear: colour, then level")
            << 7 << false << QStringList{"A3FA", "C300", "C108", "0FE7", "0F09", "C108", "0FE2", "0F09", "0E96"}
            << QStringList{"[BUS 1][Gear 7] Test preset Preset (DAPC:150)"};
        // The same frames without the last two. With no level to play there is no console line
        // either.
        QTest::newRow("level ignored: colour only") << 7 << true
                                                    << QStringList{"A3FA", "C300", "C108", "0FE7", "0F09", "C108",
                                                                   "0FE2"}
                                                    << QStringList{};
    }
    void playPresetUiOnGears()
    {
        QFETCH(int, address);
        QFETCH(bool, ignored);
        QFETCH(QStringList, sent);
        QFETCH(QStringList, console);
        using gwcoretest::gear;
        auto sim = ferrolink::sim::plug(
            gwcoretest::daliDevice(8301, {gwcoretest::bus({gear(11, {6}, 9), gear(43, {8}, 7, 0, 0x02)})}));
        QVERIFY(rig.enumerate());
        QTRY_COMPARE(rig.deviceCount(), 1);
        QVERIFY(rig.select(rig.device(0)));
        QTRY_VERIFY(rig.universe(0));
        GW_DaliUniverse *bus = rig.universe(0);
        // Watching starts before the discovery does, so its end cannot be missed.
        gwcoretest::QueuedSignalSpy succeed(bus, &GW_DaliUniverse::discoverySucceed);
        QMetaObject::invokeMethod(bus, "startPassiveDiscover");
        QVERIFY(QTest::qWaitFor([&succeed] { return !succeed.isEmpty(); }, gwcoretest::kWaitMs));
        QTRY_VERIFY(bus->getGear(address));
        Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset record;
        record.setLevel(150);
        record.setColourType(32);
        record.setMirek(250);
        GW_DaliLevelPresetListItem *p = presets()->addPreset(record);
        p->setDapcIgnoredUi(ignored);
        // The discovery's own frames and lines must not count in the comparisons below.
        sim->daliBus(0)->clearFrames();
        rig.manager->consoleManager()->clear();
        rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("t"), bus->getGear(address).data());
        // The bus thread is held until the page changed the preset again:
        // the test plays the values of the moment it was asked for.
        QSemaphore gate;
        bus->threadPool()->start([&gate] { gate.acquire(); });
        rig.eval(QStringLiteral("t.playPresetUi('Preset')"));
        // Both changes come after the play was asked for and before the bus thread can run it. A
        // play that read the preset late would send level 20, hex 14 instead of 96, or find no
        // preset at all.
        p->setDapcValueUi(20);
        presets()->removePreset(QStringLiteral("Preset"));
        gate.release();
        // A marker: its single frame is queued behind the play, so once it has arrived the play
        // has sent all it will. The DT6 row waits for 2 + 1 frames; the last one is dropped before
        // comparing.
        rig.eval(QStringLiteral("t.sendOff()"));
        QTRY_COMPARE_WITH_TIMEOUT(sim->daliBus(0)->frameTexts().size(), size_t(sent.size() + 1), gwcoretest::kWaitMs);
        QStringList frames;
        for (const std::string &f : sim->daliBus(0)->frameTexts())
            frames << QString::fromStdString(f);
        frames.removeLast();
        QCOMPARE(frames, sent);
        // Lines of the bus thread reach the log through the event loop.
        auto bodies = [this] {
            QStringList list;
            // The first 15 characters of a line are its time stamp, which differs from run to run.
            for (const QString &line : rig.manager->consoleManager()->allLogs())
                list << line.mid(15);
            return list;
        };
        QTRY_COMPARE_WITH_TIMEOUT(bodies(), console, gwcoretest::kWaitMs);
    }
};

QTEST_MAIN(TestGWLevelPresets)
#include "tst_GW_LevelPresets.moc"
