// A gear's scenes assigned from named presets as the settings page does
// it: saved, reset and read back on the simulated gear, and kept in step
// when a preset is renamed, changed or removed. The cases with rows run on
// a plain (DT6) gear and on colour (DT8) gear, where the scene holds a
// colour too.

#include "GW_ConsoleManager.h"
#include "GW_DaliGear.h"
#include "GW_DaliLevelPresetsListModel.h"
#include "DaliColor.h"
#include "DaliColorCct.h"
#include "DaliColorXy.h"
#include "GearwickCoreTestSupport.h"

#include <QtTest>

using gwcoretest::CoreRig;

namespace {
// The gear of each row: its device types and colour features (DT8: bit 1
// colour temperature, bits 5-7 the RGBWAF channels).
struct GwScenesGearKind
{
    const char *tag;
    std::vector<uint8_t> types;
    uint8_t colourFeatures;
    // A row of every case that runs on each kind of gear.
    bool everyCase;
};

const GwScenesGearKind kGwScenesGearKinds[] = {
    {"DT6", {6}, 0, true},
    {"DT8 colour temperature", {8}, 0x02, true},
    {"DT8 RGBWAF", {8}, 6 << 5, true},
    {"DT8 xy", {8}, 0x01, false},
};

// The row's gear; a case without rows runs on the DT6 gear.
const GwScenesGearKind &gwScenesGearKind()
{
    const char *tag = QTest::currentDataTag();
    for (const GwScenesGearKind &kind : kGwScenesGearKinds) {
        if (tag && qstrcmp(tag, kind.tag) == 0)
            return kind;
    }
    return kGwScenesGearKinds[0];
}
} // namespace

class TestGWGearScenes : public QObject
{
    Q_OBJECT

    CoreRig rig;
    std::shared_ptr<ferrolink::sim::SimDevice> sim;
    GW_DaliGear *gear = nullptr;

    int simScene(int scene) const
    {
        const int index = sim->daliBus(0)->gearAtShortAddress(9);
        return index < 0 ? -1 : sim->daliBus(0)->gear(size_t(index)).scenes.at(size_t(scene));
    }

    GW_DaliGearSceneListItem *scene(int n) const { return gear->scenesModel()->sceneAt(n); }

    GW_DaliLevelPresetListItem *addLevelPreset(const QString &name, int level)
    {
        Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset record;
        record.setLevel(uint8_t(level));
        return rig.manager->levelPresetsModel()->addPreset(record, name);
    }

    // Waits until the gear's queued jobs ran and their read-back arrived.
    void settle()
    {
        QTRY_COMPARE_WITH_TIMEOUT(rig.universe(0)->threadPool()->activeThreadCount(), 0, gwcoretest::kWaitMs);
        QCoreApplication::processEvents();
    }

    void pick(int n, const QString &name)
    {
        QVERIFY(gear->scenesModel()->setData(gear->scenesModel()->index(n, 0), name,
                                             GW_DaliGearSceneListItem::AssignedPresetNameUiRole));
    }

    QStringList presetNames() const
    {
        QStringList names;
        GW_DaliLevelPresetsListModel *presets = rig.manager->levelPresetsModel();
        for (int row = 0; row < presets->rowCount(); ++row)
            names << presets->index(row, 0).data(GW_DaliLevelPresetListItem::NameRole).toString();
        return names;
    }

    QStringList assignedNames() const
    {
        QStringList names;
        for (int n = 0; n < gear->scenesModel()->rowCount(); ++n)
            names << scene(n)->getAssignedPresetName();
        return names;
    }

    static void gearRows()
    {
        QTest::addColumn<bool>("colourGear");
        for (const GwScenesGearKind &kind : kGwScenesGearKinds) {
            if (kind.everyCase)
                QTest::newRow(kind.tag) << (kind.types.front() == 8);
        }
    }

private slots:
    void init()
    {
        rig.start();
        const GwScenesGearKind &kind = gwScenesGearKind();
        const auto bus = gwcoretest::bus({gwcoretest::gear(11, kind.types, 9, 0, kind.colourFeatures)});
        gear = rig.discoverGear(sim, gwcoretest::daliDevice(8501, {bus}), 9);
        QVERIFY(gear);
        QCOMPARE(gear->supportColourControl(), kind.types.front() == 8);
        QCOMPARE(gear->scenesModel()->rowCount(), 16);
        QCOMPARE(simScene(3), 255);
        QCOMPARE(scene(3)->getAssignedPresetName(), QString());
        addLevelPreset(QStringLiteral("Half"), 127);
        addLevelPreset(QStringLiteral("Full"), 254);
        rig.manager->consoleManager()->clear();
    }
    void cleanupTestCase()
    {
        sim.reset();
        rig.stop();
    }

    void saveScenes_data() { gearRows(); }
    void saveScenes()
    {
        pick(3, QStringLiteral("Half"));
        pick(4, QStringLiteral("Full"));
        pick(5, QStringLiteral("Gone"));
        rig.manager->engine()->rootContext()->setContextProperty(QStringLiteral("g"), gear);
        rig.eval(QStringLiteral("g.scenesModel.saveScenes()"));
        settle();
        const QString prefix = QStringLiteral("[BUS 1][Gear 9] ");
        QTRY_COMPARE(rig.consoleBodies(),
                     (QStringList{prefix + "Save scenes changes", prefix + "-> Assign scene 3 to preset Half",
                                  prefix + "-> Assign scene 4 to preset Full",
                                  prefix + "Cannot find preset with name \"Gone\" for scene 5. Remove from scene, "
                                           "Error(28)"}));
        QCOMPARE(simScene(3), 127);
        QCOMPARE(simScene(4), 254);
        QCOMPARE(simScene(5), 255);
        QCOMPARE(scene(3)->getAssignedPresetName(), QStringLiteral("Half"));
        QCOMPARE(scene(4)->getAssignedPresetNameUi(), QStringLiteral("Full"));
        QCOMPARE(scene(5)->getAssignedPresetNameUi(), QString());
    }

    void presetChangesReachTheGear()
    {
        pick(3, QStringLiteral("Half"));
        pick(4, QStringLiteral("Full"));
        gear->scenesModel()->saveScenes();
        settle();
        // A pending choice of a renamed preset follows the name as well.
        pick(6, QStringLiteral("Full"));
        GW_DaliLevelPresetsListModel *presets = rig.manager->levelPresetsModel();
        presets->findPreset(QStringLiteral("Full"))->setName(QStringLiteral("Bright"));
        QCOMPARE(scene(4)->getAssignedPresetName(), QStringLiteral("Bright"));
        QCOMPARE(scene(6)->getAssignedPresetNameUi(), QStringLiteral("Bright"));
        // New stored values are written to every scene naming the preset.
        GW_DaliLevelPresetListItem *half = presets->findPreset(QStringLiteral("Half"));
        half->setDapcValueUi(50);
        half->updateBackendFromUi();
        settle();
        QTRY_COMPARE(simScene(3), 50);
        QCOMPARE(scene(3)->getAssignedPresetName(), QStringLiteral("Half"));
        // A removed preset takes the gear out of its scenes.
        rig.eval(QStringLiteral("levelPresetsModel.removePreset('Bright')"));
        settle();
        QTRY_COMPARE(simScene(4), 255);
        QCOMPARE(scene(4)->getAssignedPresetName(), QString());
    }

    // Presets made on the page, with a colour and read back from plain gear
    // (no colour at all), assigned, saved and read back: the names and the
    // assignments stay, and the shared list does not grow.
    void roundTripKeepsPresetNames_data() { gearRows(); }
    void roundTripKeepsPresetNames()
    {
        QFETCH(bool, colourGear);
        GW_DaliLevelPresetsListModel *presets = rig.manager->levelPresetsModel();
        // "+" on the page: a preset that sets nothing yet.
        auto *added = qvariant_cast<GW_DaliLevelPresetListItem *>(rig.eval(QStringLiteral("levelPresetsModel.addPreset()")));
        QVERIFY(added);
        QCOMPARE(added->getName(), QStringLiteral("Preset"));
        // Its colour is the mask, as a colour gear reports a scene without
        // colour, not a missing one.
        QVERIFY(added->getColorUi());
        QCOMPARE(added->getColorUi()->getColorMode(), DaliColor::CM_MASK);
        added->setDapcValueUi(100);
        added->updateBackendFromUi();
        Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset tinted;
        tinted.setLevel(180);
        if (gwScenesGearKind().colourFeatures == 0x02) {
            tinted.setColourType(Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset::CT_TC);
            tinted.setMirek(250);
        } else {
            tinted.setColourType(Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset::CT_RGBWAF);
            const uint8_t levels[6] = {200, 40, 0, 120, 10, 5};
            for (int c = 0; c < 6; ++c)
                tinted.setRgbwaf(c, levels[c]);
        }
        QVERIFY(presets->addPreset(tinted, QStringLiteral("Tinted")));
        Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset plain;
        plain.setLevel(60);
        plain.setColourType(Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset::CT_NONE);
        QVERIFY(presets->addPreset(plain, QStringLiteral("Plain")));
        const QStringList names{"Half", "Full", "Preset", "Tinted", "Plain"};
        QCOMPARE(presetNames(), names);

        pick(3, QStringLiteral("Preset"));
        pick(4, QStringLiteral("Tinted"));
        pick(5, QStringLiteral("Plain"));
        QStringList assigned(16);
        assigned[3] = QStringLiteral("Preset");
        assigned[4] = QStringLiteral("Tinted");
        assigned[5] = QStringLiteral("Plain");
        for (int save = 0; save < 2; ++save) {
            gear->scenesModel()->saveScenes();
            settle();
            QCOMPARE(presetNames(), names);
            QCOMPARE(assignedNames(), assigned);
        }
        QCOMPARE(simScene(3), 100);
        QCOMPARE(simScene(4), 180);
        QCOMPARE(simScene(5), 60);
        if (colourGear) {
            const ferrolink::sim::SimDaliGear::State g = sim->daliBus(0)->gear(0);
            QCOMPARE(g.sceneColours.at(3).type, uint8_t(0xFF));
            QCOMPARE(g.sceneColours.at(5).type, uint8_t(0xFF));
            QCOMPARE(g.sceneColours.at(4).type, tinted.getColourType());
        }
        gear->scenesModel()->refreshScenes();
        settle();
        QCOMPARE(presetNames(), names);
        QCOMPARE(assignedNames(), assigned);
        for (int n = 0; n < 16; ++n)
            QCOMPARE(scene(n)->getAssignedPresetNameUi(), assigned.at(n));
    }

    // A preset's colour matches a scene as the gear holds it: 3000 K goes
    // as 333 mirek (read back as 3003 K), x and y 0.3 as 19660 (read back
    // as 0.29999): after the save and a refresh the scene stays with the
    // preset, which keeps the values the user gave, and no preset is added.
    void colourMatchesAsTheGearHoldsIt_data()
    {
        QTest::addColumn<bool>("temperature");
        QTest::newRow("DT8 colour temperature") << true;
        QTest::newRow("DT8 xy") << false;
    }
    void colourMatchesAsTheGearHoldsIt()
    {
        QFETCH(bool, temperature);
        GW_DaliLevelPresetListItem *preset = addLevelPreset(QStringLiteral("Warm"), 150);
        DaliColorCct cct;
        cct.setKelvinValue(3000);
        DaliColorXy xy;
        xy.setXDouble(0.3);
        xy.setYDouble(0.3);
        preset->setColorUi(temperature ? static_cast<DaliColor *>(&cct) : static_cast<DaliColor *>(&xy));
        preset->updateBackendFromUi();
        pick(6, QStringLiteral("Warm"));
        const QStringList names{"Half", "Full", "Warm"};
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 0)
                gear->scenesModel()->saveScenes();
            else
                gear->scenesModel()->refreshScenes();
            settle();
            QCOMPARE(presetNames(), names);
            QCOMPARE(scene(6)->getAssignedPresetName(), QStringLiteral("Warm"));
            QCOMPARE(scene(6)->getAssignedPresetNameUi(), QStringLiteral("Warm"));
        }
        QCOMPARE(simScene(6), 150);
        const ferrolink::sim::SimDaliGear::Colour stored = sim->daliBus(0)->gear(0).sceneColours.at(6);
        const QSharedPointer<DaliColor> kept = preset->getColor();
        QVERIFY(kept);
        if (temperature) {
            QCOMPARE(int(stored.tc), 333);
            QCOMPARE(kept.objectCast<DaliColorCct>()->getKelvinValue(), 3000);
        } else {
            QCOMPARE(int(stored.x), xy.getXBinary());
            QCOMPARE(int(stored.y), xy.getYBinary());
            QCOMPARE(kept.objectCast<DaliColorXy>()->getXDouble(), 0.3);
        }
    }

    void readBackCreatesPresets_data() { gearRows(); }
    void readBackCreatesPresets()
    {
        pick(2, QStringLiteral("Half"));
        gear->scenesModel()->saveScenes();
        settle();
        rig.manager->levelPresetsModel()->clearPresets();
        settle();
        QCOMPARE(simScene(2), 255);
        // Store a level behind the tool's back, then read the scenes again.
        Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset record;
        record.setLevel(77);
        QVERIFY(gear->getFixture()->setScenePreset(7, record));
        gear->scenesModel()->refreshScenes();
        settle();
        QTRY_COMPARE(scene(7)->getAssignedPresetName(), QStringLiteral("Preset"));
        QCOMPARE(rig.manager->levelPresetsModel()->findPreset(QStringLiteral("Preset"))->getDapcValue(), 77);
    }

    void clearPresetsEndsWhenTheGearKeepsItsScenes()
    {
        pick(3, QStringLiteral("Half"));
        pick(4, QStringLiteral("Full"));
        gear->scenesModel()->saveScenes();
        settle();
        QCOMPARE(simScene(3), 127);
        // Without power the removals fail: the scenes read back as the
        // values the gear still holds, each as a new preset.
        sim->daliBus(0)->setPowered(false);
        QVERIFY(ferrolink::sim::waitForLibraryThreads(gwcoretest::kWaitMs));
        GW_DaliLevelPresetsListModel *presets = rig.manager->levelPresetsModel();
        presets->clearPresets();
        QCOMPARE(presets->findPreset(QStringLiteral("Full")), nullptr);
        settle();
        QTRY_COMPARE(presets->rowCount(), 2);
        QCOMPARE(presets->findPreset(QStringLiteral("Half")), nullptr);
        QCOMPARE(presets->findPreset(QStringLiteral("Preset"))->getDapcValue(), 127);
        QCOMPARE(presets->findPreset(QStringLiteral("Preset(1)"))->getDapcValue(), 254);
        QCOMPARE(scene(3)->getAssignedPresetName(), QStringLiteral("Preset"));
        QCOMPARE(simScene(3), 127);
        // With power back a second clear empties the list and the scenes.
        sim->daliBus(0)->setPowered(true);
        QVERIFY(ferrolink::sim::waitForLibraryThreads(gwcoretest::kWaitMs));
        presets->clearPresets();
        settle();
        QTRY_COMPARE(simScene(3), 255);
        QCOMPARE(presets->rowCount(), 0);
        QCOMPARE(simScene(4), 255);
    }

    void resetAndFailures()
    {
        pick(3, QStringLiteral("Half"));
        gear->scenesModel()->saveScenes();
        settle();
        QCOMPARE(simScene(3), 127);
        sim->daliBus(0)->setPowered(false);
        QVERIFY(ferrolink::sim::waitForLibraryThreads(gwcoretest::kWaitMs));
        rig.manager->consoleManager()->clear();
        pick(4, QStringLiteral("Full"));
        gear->scenesModel()->saveScenes();
        settle();
        QTRY_COMPARE(rig.consoleBodies().size(), 3);
        QVERIFY2(rig.consoleBodies().at(2).startsWith(
                     QStringLiteral("[BUS 1][Gear 9] Failed to set scene 4 to preset \"Full\", Error(")),
                 qPrintable(rig.consoleBodies().join('\n')));
        // The page shows what the gear holds: nothing in scene 4.
        QCOMPARE(scene(4)->getAssignedPresetName(), QString());
        sim->daliBus(0)->setPowered(true);
        QVERIFY(ferrolink::sim::waitForLibraryThreads(gwcoretest::kWaitMs));
        rig.manager->consoleManager()->clear();
        gear->scenesModel()->resetScenes();
        settle();
        QCOMPARE(simScene(3), 255);
        QCOMPARE(rig.consoleBodies(), QStringList{QStringLiteral("[BUS 1][Gear 9] Reset scenes")});
        QCOMPARE(scene(3)->getAssignedPresetName(), QString());
    }
};

QTEST_MAIN(TestGWGearScenes)
#include "tst_GW_GearScenes.moc"
