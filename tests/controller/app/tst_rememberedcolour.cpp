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

#include <algorithm>
#include <limits>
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

    // Inside a tick the colour's write reads the colour it just stored in
    // place, unless a white-type store takes a component out of it or the
    // caller passed the stored colour itself: the records and bytes are
    // those of the general setters outside a tick, for every colour
    // (extra emitters, some at 0, a white component, one too low to store,
    // values out of range and not numbers with and without extra emitters,
    // components left unset, a temperature) and every caller (setColor with
    // and without a memo, with and without the level, the memo stored again
    // for the next fixture, the stored colour given back). The colour mix
    // kept for the write (by every colour mixed from its components, extra
    // emitters or not) gives the bytes the write's own mix gives.
    void colourReadInPlaceMatchesTheGeneralSetter_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("caller");
        for (const char *kind : {"par", "white", "par in another mode"}) {
            for (const char *colour : {"plain", "white component", "extra emitters", "extra emitters at 0",
                                       "too low to store", "out of range", "out of range, no extras", "part unset",
                                       "temperature"}) {
                for (const char *caller : {"setColor", "memo", "memo with the level", "memo replayed",
                                           "stored colour itself"}) {
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3").arg(kind, colour, caller)))
                        << QString::fromLatin1(kind) << QString::fromLatin1(colour) << QString::fromLatin1(caller);
                }
            }
        }
    }

    void colourReadInPlaceMatchesTheGeneralSetter()
    {
        QFETCH(QString, kind);
        QFETCH(QString, colour);
        QFETCH(QString, caller);
        RememberedRig pass;
        RememberedRig general;
        for (int f = 0; f < 2; ++f) {
            pass.patch(kind);
            general.patch(kind);
        }
        CDmxFixtureData::RememberedColour memo;
        int replays = 0;
        UniverseBufferList bytes(512);
        bytes.resize(rememberedUniverses);
        for (int tick = 0; tick < 4; ++tick) {
            QKvlColor c;
            if (colour == QLatin1String("extra emitters at 0")) {
                c = rememberedColour(QStringLiteral("plain"), tick);
                for (int k = QKvlColor::WarmWhite; k <= QKvlColor::UltraViolet; ++k)
                    c.setComponent(k, 0.0f);
            } else if (colour == QLatin1String("out of range")) {
                // Stored as given: a negative red, a green not a number, a
                // blue above 1.
                c = QKvlColor(-0.5f, std::numeric_limits<float>::quiet_NaN(), 2.0f + 0.1f * float(tick), 1.0f);
                c.setComponent(QKvlColor::Amber, 0.3f);
            } else if (colour == QLatin1String("out of range, no extras")) {
                c = QKvlColor(-0.5f, std::numeric_limits<float>::quiet_NaN(), 2.0f + 0.1f * float(tick), 1.0f);
            } else if (colour == QLatin1String("part unset")) {
                // Green left unset, blue given as -0.
                c = QKvlColor();
                c.setComponent(QKvlColor::Red, 0.2f + 0.1f * float(tick));
                c.setComponent(QKvlColor::Blue, -0.0f);
                c.setComponent(QKvlColor::Intensity, 0.8f);
            } else if (colour == QLatin1String("temperature")) {
                c = QKvlColor(2700 + 900 * tick);
            } else {
                c = rememberedColour(colour, tick);
            }
            const float level = 0.3f + 0.1f * float(tick);
            // Outside a tick: the general setters.
            CDmxFixtureData::clearMap(general.scene);
            for (CFixture *fixture : qAsConst(general.fixtures)) {
                CDmxFixtureData *data = CDmxFixtureData::getMapEntry(general.scene, fixture);
                data->setColor(c, 0);
                data->setIntensity(level, 0);
            }
            CFixtureDataMap &live = general.project->getLiveDataMap();
            CDmxFixtureData::clearMap(live);
            CDmxFixtureData::mergeMap(live, general.scene);
            for (int u = 0; u < rememberedUniverses; ++u)
                std::fill(bytes.buffer(u), bytes.buffer(u) + 512, quint8(0));
            for (auto it = live.begin(); it != live.end(); ++it) {
                if (it.value())
                    it.value()->writeDmx(bytes);
            }
            // Inside a tick.
            pass.project->beginEngineTick();
            pass.project->clearLiveAndSceneData(pass.scene);
            for (CFixture *fixture : qAsConst(pass.fixtures)) {
                CDmxFixtureData *data = CDmxFixtureData::getMapEntry(pass.scene, fixture);
                if (caller == QLatin1String("memo replayed") && fixture != pass.fixtures.first()) {
                    // The first fixture's memo, or setColor where it is refused.
                    if (data->setRememberedColor(0, memo, level))
                        ++replays;
                    else
                        data->setColor(c, 0, memo, level);
                } else if (caller == QLatin1String("memo replayed")) {
                    data->setColor(c, 0, memo, level);
                } else if (caller == QLatin1String("setColor")) {
                    data->setColor(c, 0);
                    data->setIntensity(level, 0);
                } else if (caller == QLatin1String("memo")) {
                    data->setColor(c, 0, memo);
                    data->setIntensity(level, 0);
                } else if (caller == QLatin1String("memo with the level")) {
                    data->setColor(c, 0, memo, level);
                } else {
                    data->setColor(c, 0);
                    const QKvlColor &stored = data->getBeamValues()[0].color;
                    data->setColor(stored, 0, memo, level);
                }
            }
            pass.project->mergeSceneDataAndCalculateDmx(pass.scene);
            pass.project->endEngineTick();
            for (int u = 0; u < rememberedUniverses; ++u) {
                const QByteArray expected(reinterpret_cast<const char *>(bytes.buffer(u)), 512);
                const QByteArray actual(reinterpret_cast<const char *>(pass.project->getUniverseBuffer(u)), 512);
                QVERIFY2(actual == expected, qPrintable(QStringLiteral("tick %1, universe %2: %3 instead of %4")
                                                            .arg(tick)
                                                            .arg(u + 1)
                                                            .arg(QString::fromLatin1(actual.left(24).toHex(' ')))
                                                            .arg(QString::fromLatin1(expected.left(24).toHex(' ')))));
            }
            for (int f = 0; f < pass.fixtures.size(); ++f) {
                const CDmxFixtureData *a = general.scene.value(general.fixtures.at(f), nullptr);
                const CDmxFixtureData *b = pass.scene.value(pass.fixtures.at(f), nullptr);
                QVERIFY(a && b);
                const QString difference = fixturedatatest::difference(*a, *b);
                QVERIFY2(difference.isEmpty(),
                         qPrintable(QStringLiteral("tick %1, fixture %2: %3").arg(tick).arg(f).arg(difference)));
            }
        }
        // The memo served every tick after the first (which lays the plan out).
        QCOMPARE(replays, caller == QLatin1String("memo replayed") ? 3 : 0);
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
