// The project's DMX calculation writes the same bytes as each output record
// written on its own (the fixture-by-fixture path), also after the patch
// changed between two ticks: readdressing, unpatching, adding and deleting
// fixtures, a mode change, fixture settings and records that appear later.

#include <QtTest>

#include <memory>

#include "../../common/show/ShowPatchTestSupport.h"
#include "FixtureDataTestSupport.h"

#include "CDmxAddr.h"
#include "CDmxFixtureData.h"
#include "CFXLChannel.h"
#include "CFXLCodeProfile.h"
#include "CFXLMode.h"
#include "CLedPixelAddr.h"
#include "CTrovaPro2DmxFixture.h"
#include "CTrovaPro2Project.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"
#include "QtKvlCore.h"
#include "TrovaPro2KvlCoreBuilder.h"
#include "UniverseBufferList.h"

using namespace ShowTest;

namespace {

// init(), the rig's project and the reference lists all take this count, and the comparison loop
// indexes each of them with it, so they have to stay equal. The "other universe" row moves a
// fixture to universe 3, the highest one there is.
const int calcPlanTestUniverses = 3;
const int calcPlanTestBuses = 2;

// Calls channel() afresh each time, so the profile's first mode and the dimmer mode added later do
// not share channel objects.
QList<CFXLChannel *> calcPlanTestRgbChannels()
{
    return {channel(25, {preset(65, 0, 255)}), channel(26, {preset(66, 0, 255)}), channel(27, {preset(67, 0, 255)})};
}

// 16-bit pan and tilt, a dimmer and a white channel.
CFXLFixture *calcPlanTestHeadProfile()
{
    CFXLChannel *pan = channel(1, {preset(63, 0, 255)});
    CFXLChannel *panFine = channel(1, {preset(63, 0, 255)});
    CFXLChannel *tilt = channel(2, {preset(64, 0, 255)});
    CFXLChannel *tiltFine = channel(2, {preset(64, 0, 255)});
    // The numbers are the positions of the coarse and fine channels in the list below. Reordering
    // that list means changing them too.
    CFXLCodeProfile::pair(pan, 0, panFine, 1);
    CFXLCodeProfile::pair(tilt, 2, tiltFine, 3);
    // The order fixes the DMX offsets: patched at address 20, the head has its dimmer as fifth
    // channel at address 24, which is buffer index 19 + 4 in the test's check.
    return profile(QStringLiteral("PlanHead.fxl2"),
                   {pan, panFine, tilt, tiltFine, channel(7, {preset(4, 0, 255, true)}), channel(31, {preset(78, 0, 255)}),
                    channel(25, {preset(65, 0, 255)}), channel(26, {preset(66, 0, 255)}),
                    channel(27, {preset(67, 0, 255)})});
}

// A second mode of the RGB profile: a dimmer in front of the colours.
void calcPlanTestAddDimmerMode(CFXLFixture *fxl)
{
    CFXLMode *mode = QtFXL::builder()->createMode();
    // The "mode change" row selects this mode with setMode(1). With the dimmer it has four
    // channels instead of three.
    mode->index = 1;
    mode->appendChannel(channel(7, {preset(4, 0, 255, true)}));
    for (CFXLChannel *c : calcPlanTestRgbChannels())
        mode->appendChannel(c);
    mode->setFixture(fxl);
    fxl->modes.append(mode);
}

// A project with two pars side by side, a spare par in the second universe, a moving head and an
// LED-pixel fixture. The fixtures refer to the two profiles, so the profiles have to outlive the
// project.
struct CalcPlanTestRig
{
    std::unique_ptr<CFXLFixture> rgb;
    std::unique_ptr<CFXLFixture> head;
    std::unique_ptr<CTrovaPro2Project> project;
    // Plain pointers that the rig never deletes. A test that takes a fixture out with
    // DeleteFixture() holds it in a unique_ptr of its own from then on.
    CFixture *parA = nullptr;
    CFixture *parB = nullptr;
    CFixture *spare = nullptr;
    CFixture *movingHead = nullptr;
    CFixture *pixel = nullptr;

    CalcPlanTestRig()
        : rgb(profile(QStringLiteral("PlanRgb.fxl2"), calcPlanTestRgbChannels()))
        , head(calcPlanTestHeadProfile())
        , project(new CTrovaPro2Project)
    {
        calcPlanTestAddDimmerMode(rgb.get());
        project->setNumberOfUniverses(calcPlanTestUniverses);
        project->setLedPixelBusCount(calcPlanTestBuses);
        // Three channels each: parA covers addresses 1 to 3 and parB 4 to 6, with no gap, so a
        // write one channel too far lands in the neighbour.
        parA = patch(rgb.get(), 0, 1, 1);
        parB = patch(rgb.get(), 0, 4, 1);
        spare = patch(rgb.get(), 0, 7, 2);
        movingHead = patch(head.get(), 0, 20, 1);
        pixel = patch(rgb.get(), 2, 1, 1);
    }
    ~CalcPlanTestRig()
    {
        project.reset();
    }

    CFixture *patch(CFXLFixture *fxl, int kind, int address, int universe)
    {
        return fixturedatatest::patch(*project, fxl, kind, address, universe);
    }

    // Levels of a tick for the fixture's record (the spare fixture gets one
    // only when asked).
    void fill(CFixture *fixture, float shade)
    {
        CDmxFixtureData *data = project->getLiveData(fixture);
        // Different shades give different bytes, so levels written to the wrong fixture show up.
        // Shade 0.1 gives red 0.9, blue 0.1 and white 0.3; shade 0.7 gives red 0.3, blue 0.7 and
        // white 0.6.
        QKvlColor colour(1.0f - shade, 0.5f, shade, 1.0f);
        colour.setComponent(QKvlColor::White, 0.25f + shade / 2.0f);
        data->setColor(colour, -1);
        data->setIntensity(0.75f, -1);
        data->setBeamPosition(QPointF(0.2 + shade / 4.0, 0.9 - shade / 3.0), -1);
    }
    void fillAll()
    {
        float shade = 0.1f;
        for (CFixture *fixture : *project->getFixtures()) {
            // Looks in the map first, because fill() would give the spare fixture a record and the
            // "record appears" row needs it to have none at the first tick.
            if (fixture != spare || project->getLiveDataMap().contains(spare))
                fill(fixture, shade);
            // Also advances past a skipped fixture, so the others keep their shade whether or not
            // the spare has a record.
            shade += 0.15f;
        }
    }
};

// The bytes of every record written fixture by fixture into lists of its
// own, patched DMX fixtures into the universes, LED-pixel fixtures into the
// bus buffers.
struct CalcPlanTestReference
{
    // The sizes are bytes per universe and per bus, and match the lengths compared below.
    UniverseBufferList dmx{512};
    UniverseBufferList ledPixel{1536};

    explicit CalcPlanTestReference(CTrovaPro2Project &project)
    {
        dmx.resize(calcPlanTestUniverses);
        ledPixel.resize(calcPlanTestBuses);
        dmx.resetChanged();
        ledPixel.resetChanged();
        CFixtureDataMap &live = project.getLiveDataMap();
        for (auto it = live.begin(); it != live.end(); ++it) {
            CFixture *fixture = it.key();
            // Unpatched fixtures write nothing here, so after an unpatch the project's old bytes
            // have to be back at zero to match.
            if (!fixture || !it.value() || !fixture->isPatched())
                continue;
            if (fixture->getKind() == 0)
                it.value()->writeDmx(dmx);
            else if (fixture->getKind() == 2)
                it.value()->writeDmx(ledPixel);
        }
    }
};

// Builds the reference from the records as they stand now, so call it right after CalculateDmx()
// with no edit in between. A failing QVERIFY2 only leaves this function, which is why callers
// check currentTestFailed(). The message shows the first 48 bytes, though all 512 are compared.
void calcPlanTestCompare(CTrovaPro2Project &project)
{
    const CalcPlanTestReference reference(project);
    for (int u = 0; u < calcPlanTestUniverses; ++u) {
        const QByteArray expected(reinterpret_cast<const char *>(reference.dmx.buffer(u)), 512);
        const QByteArray actual(reinterpret_cast<const char *>(project.getUniverseBuffer(u)), 512);
        QVERIFY2(actual == expected, qPrintable(QStringLiteral("universe %1: %2 instead of %3")
                                                     .arg(u + 1)
                                                     .arg(QString::fromLatin1(actual.left(48).toHex(' ')))
                                                     .arg(QString::fromLatin1(expected.left(48).toHex(' ')))));
    }
    for (int bus = 0; bus < calcPlanTestBuses; ++bus) {
        const QByteArray expected(reinterpret_cast<const char *>(reference.ledPixel.buffer(bus)), 1536);
        const QByteArray actual(reinterpret_cast<const char *>(project.getLedPixelBuffer(bus)), 1536);
        QVERIFY2(actual == expected, qPrintable(QStringLiteral("bus %1 differs").arg(bus)));
    }
}

} // namespace

class TestCalculateDmxPlan : public QObject
{
    Q_OBJECT

    quint16 savedMax = 0;

private slots:
    void init()
    {
        // The limit is static and outlives a test, so it is saved before each row and put back by
        // cleanup(), also when the row fails.
        savedMax = CShow::maxUniverse;
        CShow::maxUniverse = calcPlanTestUniverses;
    }
    void cleanup() { CShow::maxUniverse = savedMax; }

    // Each name selects a branch in the test by exact text. "nothing" matches none and so checks a
    // tick without an edit; a misspelt name would run the same way.
    void bytesMatchRecordsAfterEdit_data()
    {
        QTest::addColumn<QString>("edit");
        for (const char *edit : {"nothing", "readdress", "other universe", "unpatch", "readdress behind the project",
                                 "add fixture", "delete fixture", "record appears", "mode change",
                                 "inversion and ranges", "pixel bus change", "clear and merge"})
            QTest::newRow(edit) << QString::fromLatin1(edit);
    }

    void bytesMatchRecordsAfterEdit()
    {
        QFETCH(QString, edit);
        CalcPlanTestRig rig;
        CTrovaPro2Project &project = *rig.project;
        rig.fillAll();
        project.CalculateDmx();
        calcPlanTestCompare(project);
        if (QTest::currentTestFailed())
            return;
        // The head is lit: the first tick wrote its channels.
        QVERIFY(project.getUniverseBuffer(0)[19 + 4] != 0);

        // Holds the deleted fixture. Declared after the rig, it is destroyed before the rig's
        // project and profiles.
        std::unique_ptr<CFixture> removed;
        if (edit == QLatin1String("readdress")) {
            // Address, then universe: parB moves from 4 to 30, so bytes 4 to 6 have to fall to
            // zero as 30 to 32 fill.
            const CDmxAddr at{30, 1};
            QVERIFY(project.ChangeAddress(rig.parB, &at, true));
        } else if (edit == QLatin1String("other universe")) {
            const CDmxAddr at{1, 3};
            QVERIFY(project.ChangeAddress(rig.parA, &at, true));
        } else if (edit == QLatin1String("unpatch")) {
            // Address 0 unpatches the fixture, as the check below confirms.
            const CDmxAddr at{0, 1};
            project.ChangeAddress(rig.parA, &at, true);
            QVERIFY(!rig.parA->isPatched());
        } else if (edit == QLatin1String("readdress behind the project")) {
            // Set on the fixture itself without a call to the project, so the next tick has to
            // pick up the new address unprompted.
            const CDmxAddr at{40, 2};
            rig.parB->setAddress(&at);
        } else if (edit == QLatin1String("add fixture")) {
            CFixture *added = rig.patch(rig.head.get(), 0, 100, 2);
            rig.fill(added, 0.6f);
        } else if (edit == QLatin1String("delete fixture")) {
            QVERIFY(project.DeleteFixture(rig.parB));
            removed.reset(rig.parB);
        } else if (edit == QLatin1String("record appears")) {
            // The spare was patched all along but had no record at the first tick.
            rig.fill(rig.spare, 0.3f);
        } else if (edit == QLatin1String("mode change")) {
            QVERIFY(rig.rgb->setMode(1));
            for (CFixture *fixture : {rig.parA, rig.parB, rig.spare}) {
                auto *dmx = dynamic_cast<CDmxFixture *>(fixture);
                QVERIFY(dmx);
                dmx->rebuildFromProfile();
            }
            QCOMPARE(rig.parA->getNumberOfChannels(), 4);
            // Four channels from 1 would overlap the par at 4, and which of two
            // overlapping fixtures writes last is not defined: move it on.
            const CDmxAddr away{10, 1};
            QVERIFY(project.ChangeAddress(rig.parB, &away, true));
            rig.fillAll();
        } else if (edit == QLatin1String("inversion and ranges")) {
            // The levels are not refilled, so any change in the bytes comes from these settings
            // alone.
            rig.movingHead->setInvertPan(true);
            rig.movingHead->setSwapPanTilt(true);
            rig.movingHead->setTiltRange(0.1f, 0.6f);
            rig.movingHead->setDimmerRange(0.2f, 0.9f);
            rig.parA->setDimmerRange(0.0f, 0.5f);
        } else if (edit == QLatin1String("pixel bus change")) {
            const CLedPixelAddr at{1, 2};
            QVERIFY(project.changeLedPixelAddress(rig.pixel, &at, true));
        } else if (edit == QLatin1String("clear and merge")) {
            // As the engine tick does: every record cleared, then refilled.
            CDmxFixtureData::clearMap(project.getLiveDataMap());
            // Only parB gets levels again; the others have to match their cleared records.
            rig.fill(rig.parB, 0.8f);
        }
        project.CalculateDmx();
        calcPlanTestCompare(project);
        if (QTest::currentTestFailed())
            return;
        // A second tick over the plan laid out again gives the same bytes.
        project.CalculateDmx();
        calcPlanTestCompare(project);
    }

    void unwrittenUniverseIsCleared()
    {
        CalcPlanTestRig rig;
        CTrovaPro2Project &project = *rig.project;
        // The only record in the project, so after the deletion nothing writes to universe 2 and
        // its old bytes have to be cleared all the same.
        rig.fill(rig.spare, 0.5f);
        project.CalculateDmx();
        // Buffer 1 is universe 2, and index 6 is address 7, the spare's first channel.
        QVERIFY(project.getUniverseBuffer(1)[6] != 0);
        QVERIFY(project.DeleteFixture(rig.spare));
        std::unique_ptr<CFixture> removed(rig.spare);
        project.CalculateDmx();
        const QByteArray zeros(512, '\0');
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(project.getUniverseBuffer(1)), 512), zeros);
    }
};

QTEST_MAIN(TestCalculateDmxPlan)
#include "tst_calculatedmxplan.moc"
