// A colour stored from what the write before it stored (setColor with a
// RememberedColour, then setRememberedColor) leaves the scene's records,
// the live records and the bytes of an engine tick as setColor does, and
// is refused, leaving the caller to setColor, wherever it would not be
// the same: a beam of other tables (another profile, a par in another
// mode), a record that does not update its presets, a memo from the tick
// before or from outside a tick. Colours with a white component, with
// extra emitters and with a level too low to store anything take it too.
// The forms that set the beam's level with the colour leave what the
// colour's write followed by setIntensity leaves, refusals included.

#include <QtTest>

#include <memory>

#include "FixtureDataTestSupport.h"
#include "../../common/show/ShowPatchTestSupport.h"

#include "CDmxAddr.h"
#include "CDmxFixtureData.h"
#include "CFXLChannel.h"
#include "CFXLMode.h"
#include "CTrovaPro2DmxFixture.h"
#include "CTrovaPro2Project.h"
#include "QtKvlCore.h"
#include "TrovaPro2KvlCoreBuilder.h"
#include "UniverseBufferList.h"

using namespace ShowTest;

namespace {

const int rememberedUniverses = 2;

// A dimmer, a white channel and red, green, blue.
std::unique_ptr<CFXLFixture> rememberedWhiteProfile()
{
    auto fxl = DataTest::profile({channel(7, {preset(4, 0, 255, true)}), channel(31, {preset(78, 0, 255)}),
                                  channel(25, {preset(65, 0, 255)}), channel(26, {preset(66, 0, 255)}),
                                  channel(27, {preset(67, 0, 255)})});
    fxl->fileName = QStringLiteral("RememberedWhite.fxl2");
    return fxl;
}

// Two projects patched alike: one whose scene sets every colour with
// setColor, one that stores from the memo where it is given.
struct RememberedRig
{
    std::unique_ptr<CFXLFixture> rgb;
    std::unique_ptr<CFXLFixture> rgbOtherMode;
    std::unique_ptr<CFXLFixture> white;
    std::unique_ptr<CTrovaPro2Project> project;
    CFixtureDataMap scene;
    // In scene order.
    QList<CFixture *> fixtures;

    RememberedRig()
        : rgb(fixturedatatest::rgbProfileWithDimmerMode(QStringLiteral("RememberedRgb.fxl2")))
        , rgbOtherMode(fixturedatatest::rgbProfileWithDimmerMode(QStringLiteral("RememberedRgb.fxl2")))
        , white(rememberedWhiteProfile())
        , project(new CTrovaPro2Project)
    {
        project->setNumberOfUniverses(rememberedUniverses);
        rgbOtherMode->setMode(1);
    }
    ~RememberedRig()
    {
        CDmxFixtureData::deleteMap(scene);
        project.reset();
    }

    // "par", "par in another mode" or "white".
    void patch(const QString &kind)
    {
        CFXLFixture *fxl = kind == QLatin1String("white")               ? white.get()
                           : kind == QLatin1String("par in another mode") ? rgbOtherMode.get()
                                                                           : rgb.get();
        CFixture *fixture = fixturedatatest::builder()->createFixture(fxl, 0);
        const CDmxAddr at{quint16(1 + 8 * fixtures.size()), 1};
        fixture->setAddress(&at);
        project->AddFixture(fixture);
        fixtures << fixture;
    }
};

// The colour of a tick for one case: every fixture the same one.
QKvlColor rememberedColour(const QString &colour, int tick)
{
    const float shade = 0.07f * float(tick);
    QKvlColor c(0.9f - shade, 0.3f + shade, 0.5f, 1.0f);
    if (colour == QLatin1String("white component"))
        c.setComponent(QKvlColor::White, 0.4f + shade);
    else if (colour == QLatin1String("extra emitters"))
        c.setComponent(QKvlColor::Amber, 0.2f + shade);
    else if (colour == QLatin1String("too low to store"))
        c.setComponent(QKvlColor::Intensity, 0.001f);
    return c;
}

} // namespace

class TestRememberedColour : public QObject
{
    Q_OBJECT

    DataTest::MaxUniverseSetting maxUniverse;

private slots:
    void init() { maxUniverse.set(rememberedUniverses); }
    void cleanup() { maxUniverse.restore(); }

    void storesAsSetColorDoes_data()
    {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QString>("colour");
        // Per fixture after the first, from the third tick on: whether it
        // takes the memo (the tick before lays the plan out).
        QTest::addColumn<QList<bool>>("takes");
        QTest::addColumn<QString>("twist");
        // The level is given with the colour (else set after it).
        QTest::addColumn<bool>("withLevel");
        const QStringList pars{"par", "par", "par"};
        for (bool withLevel : {false, true}) {
            const char *suffix = withLevel ? ", level with the colour" : "";
            auto row = [&](const char *name) {
                return &QTest::newRow(qPrintable(QLatin1String(name) + QLatin1String(suffix)));
            };
            *row("pars alike") << pars << QStringLiteral("plain") << QList<bool>{true, true} << QString() << withLevel;
            *row("white component, white channels")
                << QStringList{"white", "white", "white"} << QStringLiteral("white component")
                << QList<bool>{true, true} << QString() << withLevel;
            *row("extra emitters") << pars << QStringLiteral("extra emitters") << QList<bool>{true, true} << QString()
                                   << withLevel;
            *row("too low to store") << pars << QStringLiteral("too low to store") << QList<bool>{true, true}
                                     << QString() << withLevel;
            *row("another profile between")
                << QStringList{"par", "white", "par"} << QStringLiteral("white component")
                << QList<bool>{false, false} << QString() << withLevel;
            *row("a par in another mode")
                << QStringList{"par", "par in another mode", "par"} << QStringLiteral("plain")
                << QList<bool>{false, false} << QString() << withLevel;
            // The second record refuses the first one's memo; the third takes
            // the second's (made without presets as well).
            *row("records not updating their presets")
                << pars << QStringLiteral("plain") << QList<bool>{false, true} << QStringLiteral("presets off")
                << withLevel;
            *row("a memo from the tick before")
                << pars << QStringLiteral("plain") << QList<bool>{true, true} << QStringLiteral("memo kept")
                << withLevel;
            // The dimmer entries of the other mode follow the level.
            *row("pars in the mode with a dimmer")
                << QStringList{"par in another mode", "par in another mode", "par in another mode"}
                << QStringLiteral("plain") << QList<bool>{true, true} << QString() << withLevel;
        }
    }

    void storesAsSetColorDoes()
    {
        QFETCH(QStringList, kinds);
        QFETCH(QString, colour);
        QFETCH(QList<bool>, takes);
        QFETCH(QString, twist);
        QFETCH(bool, withLevel);
        RememberedRig plain;
        RememberedRig remembering;
        for (const QString &kind : qAsConst(kinds)) {
            plain.patch(kind);
            remembering.patch(kind);
        }
        CDmxFixtureData::RememberedColour memo;
        for (int tick = 0; tick < 5; ++tick) {
            const QKvlColor c = rememberedColour(colour, tick);
            const float level = 0.2f + 0.1f * float(tick);
            QList<bool> took;
            bool keptTaken = false;
            for (RememberedRig *rig : {&plain, &remembering}) {
                const bool remember = rig == &remembering;
                rig->project->beginEngineTick();
                rig->project->clearLiveAndSceneData(rig->scene);
                for (int f = 0; f < rig->fixtures.size(); ++f) {
                    CDmxFixtureData *data = CDmxFixtureData::getMapEntry(rig->scene, rig->fixtures.at(f));
                    // The records after the first one do not update their presets.
                    data->updatesPresets = !(twist == QLatin1String("presets off") && f > 0);
                    // The colour stored from the memo when it serves (else
                    // worked out, kept in the memo), with the level when
                    // withLevel says.
                    auto fromMemo = [&] {
                        return withLevel ? data->setRememberedColor(0, memo, level)
                                         : data->setRememberedColor(0, memo);
                    };
                    auto intoMemo = [&] {
                        if (withLevel)
                            data->setColor(c, 0, memo, level);
                        else
                            data->setColor(c, 0, memo);
                    };
                    if (!remember) {
                        data->setColor(c, 0);
                    } else if (f == 0 && twist == QLatin1String("memo kept")) {
                        // The memo of the tick before serves no longer.
                        keptTaken = fromMemo();
                        if (!keptTaken)
                            intoMemo();
                    } else if (f == 0) {
                        intoMemo();
                    } else {
                        const bool ok = fromMemo();
                        took << ok;
                        if (!ok)
                            intoMemo();
                    }
                    if (!remember || !withLevel)
                        data->setIntensity(level, 0);
                    data->updatesPresets = true;
                }
                rig->project->mergeSceneDataAndCalculateDmx(rig->scene);
                rig->project->endEngineTick();
            }
            if (tick >= 2) {
                QCOMPARE(took, takes);
                QVERIFY(!keptTaken);
            }
            for (int u = 0; u < rememberedUniverses; ++u) {
                const QByteArray expected(reinterpret_cast<const char *>(plain.project->getUniverseBuffer(u)), 512);
                const QByteArray actual(reinterpret_cast<const char *>(remembering.project->getUniverseBuffer(u)),
                                        512);
                QVERIFY2(actual == expected, qPrintable(QStringLiteral("tick %1, universe %2").arg(tick).arg(u + 1)));
            }
            for (int f = 0; f < plain.fixtures.size(); ++f) {
                for (bool live : {false, true}) {
                    const CFixtureDataMap &a = live ? plain.project->getLiveDataMap() : plain.scene;
                    const CFixtureDataMap &b = live ? remembering.project->getLiveDataMap() : remembering.scene;
                    const CDmxFixtureData *da = a.value(plain.fixtures.at(f), nullptr);
                    const CDmxFixtureData *db = b.value(remembering.fixtures.at(f), nullptr);
                    QVERIFY(da && db);
                    const QString difference = fixturedatatest::difference(*da, *db);
                    QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("tick %1, fixture %2 (%3): %4")
                                                                  .arg(tick)
                                                                  .arg(f)
                                                                  .arg(live ? QStringLiteral("live")
                                                                            : QStringLiteral("scene"))
                                                                  .arg(difference)));
                }
            }
        }
        // The colour reached the output.
        QVERIFY(QByteArray(reinterpret_cast<const char *>(remembering.project->getUniverseBuffer(0)), 512).count('\0')
                < 512 || colour == QLatin1String("too low to store"));
    }

    void aMemoMadeOutsideATickServesNoBeam()
    {
        RememberedRig rig;
        rig.patch(QStringLiteral("par"));
        rig.patch(QStringLiteral("par"));
        CDmxFixtureData::RememberedColour memo;
        CDmxFixtureData *first = CDmxFixtureData::getMapEntry(rig.scene, rig.fixtures.at(0));
        CDmxFixtureData *second = CDmxFixtureData::getMapEntry(rig.scene, rig.fixtures.at(1));
        const QKvlColor c(0.25f, 0.5f, 0.75f, 1.0f);
        first->setColor(c, 0, memo);
        QVERIFY(!memo.program);
        const float dimmerBefore = second->getBeamValue(0).dimmer;
        QVERIFY(!second->setRememberedColor(0, memo));
        QVERIFY(!second->setRememberedColor(0, memo, 0.5f));
        // Nothing was stored by the refusals, not even the level.
        QVERIFY(!second->getColor(0).isValid());
        QCOMPARE(second->getBeamValue(0).dimmer, dimmerBefore);
        second->setColor(c, 0, memo);
        QCOMPARE(fixturedatatest::difference(*first, *second), QString());
        // With the level, outside a tick: the general setters.
        first->setColor(c, 0);
        first->setIntensity(0.5f, 0);
        second->setColor(c, 0, memo, 0.5f);
        QVERIFY(!memo.program);
        QCOMPARE(fixturedatatest::difference(*first, *second), QString());
    }
};

QTEST_MAIN(TestRememberedColour)
#include "tst_rememberedcolour.moc"
