// The demo scene's tick gives its records, byte for byte, what its blocks
// evaluated one by one for every beam give: a level block under a colour
// effect over RGB pars (each beam's blocks mixed without the general
// evaluation), over moving heads and washes (whose pan and tilt take the
// general one), and with what sends a beam back to it: feature lines of
// the pars' profile on the level block, opacity and saturation automation,
// and a block linked to the next one.

#include "CArea.h"
#include "CBlockRack.h"
#include "CBlockRackWithEffect.h"
#include "CBlockRackWithFeature.h"
#include "CEffectColor.h"
#include "CDmxFixtureData.h"
#include "CFeatureGroup.h"
#include "CFixtureBeamSelections.h"
#include "CFXLBeam.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFXLPreset.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTimeLineKeyPoint.h"
#include "CTrovaPro2Project.h"
#include "TrovaPro2DemoProject.h"

#include <QtTest>

#include <memory>

namespace {

// What a scene's records hold for its fixtures: every channel's byte, then
// every beam's colour (as text), level, pan and tilt (as stored: not set
// is negative).
QStringList demoSceneBeamsRecords(CTLScenario *scene)
{
    QStringList out;
    for (CFixture *fixture : scene->area()->getFixtures()) {
        CDmxFixtureData *record = CDmxFixtureData::getMapEntry(scene->getFixtureDatas(), fixture);
        QString line = QString::number(fixture->getIndex()) + QLatin1Char(':');
        for (int c = 0; c < record->getNumberOfChannels(); ++c)
            line += QLatin1Char(' ') + QString::number(record->getChannelDmxValue(c));
        for (int b = 0; b < record->getNumberOfBeams(); ++b) {
            const CDmxFixtureData::BeamValues values = record->getBeamValue(b);
            line += QStringLiteral(" | ") + record->getColor(b).toString() + QLatin1Char(' ')
                    + QString::number(double(values.dimmer), 'g', 9) + QLatin1Char(' ')
                    + QString::number(values.pan, 'g', 17) + QLatin1Char(' ') + QString::number(values.tilt, 'g', 17);
        }
        out << line;
    }
    return out;
}

CTimeLineBlockArchi *demoSceneBeamsBlock(CTLScenario *scene, int timeLine)
{
    CTimeLineArchi *line = scene->timeLine(timeLine);
    return line ? static_cast<CTimeLineBlockArchi *>(line->getBlockAtMsecs(0)) : nullptr;
}

} // namespace

class TestDemoSceneBeams : public QObject
{
    Q_OBJECT

private slots:
    void sceneTickMatchesBlockByBlock_data()
    {
        QTest::addColumn<bool>("pars");
        QTest::addColumn<bool>("profileLines");
        QTest::addColumn<bool>("opacity");
        QTest::addColumn<bool>("saturation");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<bool>("colourEffect");
        QTest::addColumn<bool>("positionEffect");
        // Washes first in the area, the heads after them: the first beam
        // that moves comes well into the row.
        QTest::addColumn<bool>("headsLast");
        QTest::newRow("pars") << true << false << false << false << false << true << true << false;
        QTest::newRow("heads and washes") << false << false << false << false << false << true << true << false;
        // The level block alone moves the heads (to where they are).
        QTest::newRow("heads and washes, no position effect")
            << false << false << false << false << false << true << false << false;
        // A dimmer line on the heads' profile (beams that move, under a
        // level block that gives positions).
        QTest::newRow("heads and washes, profile lines")
            << false << true << false << false << false << true << true << false;
        // A red line on the pars' profile (which the colour effect would
        // cover).
        QTest::newRow("pars, profile lines, no colour effect")
            << true << true << false << false << false << false << true << false;
        QTest::newRow("pars, level opacity") << true << false << true << false << false << true << true << false;
        QTest::newRow("pars, colour saturation") << true << false << false << true << false << true << true << false;
        QTest::newRow("pars, linked level block") << true << false << false << false << true << true << true << false;
        QTest::newRow("heads and washes, everything")
            << false << true << true << true << true << true << false << false;
        QTest::newRow("washes, then heads") << false << false << false << false << false << true << true << true;
        QTest::newRow("washes, then heads, no position effect")
            << false << false << false << false << false << true << false << true;
    }

    void sceneTickMatchesBlockByBlock()
    {
        QFETCH(bool, pars);
        QFETCH(bool, profileLines);
        QFETCH(bool, opacity);
        QFETCH(bool, saturation);
        QFETCH(bool, linked);
        QFETCH(bool, colourEffect);
        QFETCH(bool, positionEffect);
        QFETCH(bool, headsLast);
        TrovaPro2DemoProject::Layout layout;
        layout.universes = 2;
        layout.fixtures = pars ? 40 : 12;
        layout.rgbPars = pars;
        std::unique_ptr<CTrovaPro2Project> project(TrovaPro2DemoProject::create(layout));
        QVERIFY(project);
        CTLScenario *scene = TrovaPro2DemoProject::demoScene(project.get());
        QVERIFY(scene);
        CTimeLineBlockArchi *colour = demoSceneBeamsBlock(scene, 0);
        CTimeLineBlockArchi *level = demoSceneBeamsBlock(scene, 2);
        QVERIFY(colour && level);
        auto *levelRack = dynamic_cast<CBlockRackWithFeature *>(level->rack());
        QVERIFY(levelRack);
        if (headsLast) {
            const QList<CFixture *> fixtures = scene->area()->getFixtures().toList();
            QList<CFixture *> heads;
            for (CFixture *f : fixtures) {
                scene->area()->removeFixture(f);
                const CFXLBeam *profileBeam = f->getBeams().isEmpty() ? nullptr : f->getBeams().at(0)->getFXLBeam();
                if (profileBeam && profileBeam->hasPanTilt())
                    heads << f;
                else
                    scene->area()->addFixture(f);
            }
            QVERIFY(!heads.isEmpty() && heads.size() < fixtures.size());
            for (CFixture *f : qAsConst(heads))
                scene->area()->addFixture(f);
            for (int t = 0; t < 3; ++t) {
                CTimeLineBlockArchi *b = demoSceneBeamsBlock(scene, t);
                QVERIFY(b && b->rack());
                b->rack()->setSelection(CFixtureBeamSelections(scene->area()->getBeams()));
                b->rack()->update();
            }
            scene->initialiseRacks();
            QVERIFY(!scene->area()->getBeams().first()->getFXLBeam()->hasPanTilt());
            QVERIFY(scene->area()->getBeams().last()->getFXLBeam()->hasPanTilt());
        }
        scene->timeLine(0)->setMuted(!colourEffect);
        if (!pars)
            scene->timeLine(1)->setMuted(!positionEffect);
        if (profileLines) {
            // A line of the first fixture's profile, moving: its dimmer
            // channel's (whose preset leaves the level to the line), else
            // its first channel's first preset.
            CFXLFixture *profile = scene->area()->getFixtures().at(0)->getFXLFixture();
            int channel = 0;
            for (int c = 0; c < profile->getChannels().size(); ++c) {
                CFXLPreset *first = profile->getChannel(c)->getPreset(0);
                if (first && first->type == 4) {
                    channel = c;
                    break;
                }
            }
            auto *group = new CFeatureGroup(profile, levelRack);
            levelRack->insertFeatureGroup(group, -1);
            levelRack->update();
            CFXLPreset *preset = profile->getChannel(channel)->getPreset(0);
            QVERIFY(preset);
            group->line(channel)->insertKeyPoint(CTimeLineKeyPoint(preset, 0.2f, 0.0f, 0));
            group->line(channel)->insertKeyPoint(CTimeLineKeyPoint(preset, 0.9f, 4000.0f, 0));
        }
        if (opacity) {
            CTimeLineAutomationArchi *line = level->automationOfKind(1);
            QVERIFY(line);
            line->insertKeyPoint(CTimeLineKeyPoint(0.3f, 0.0f, 0));
            line->insertKeyPoint(CTimeLineKeyPoint(0.9f, 4000.0f, 0));
            level->invalidateAutomationCache();
        }
        if (saturation) {
            CTimeLineAutomationArchi *line = colour->automationOfKind(2);
            QVERIFY(line);
            line->insertKeyPoint(CTimeLineKeyPoint(0.2f, 0.0f, 0));
            line->insertKeyPoint(CTimeLineKeyPoint(0.7f, 4000.0f, 0));
            colour->invalidateAutomationCache();
        }
        if (linked) {
            // The level block ends early and fades into a second one.
            const int half = level->duration().toTicks() / 2;
            level->setDuration(KVLTime(half));
            auto *next = new CTimeLineBlockArchi(scene->timeLine(2), 1);
            next->setStartTime(KVLTime(half));
            next->setDuration(KVLTime(half));
            if (auto *rack = dynamic_cast<CBlockRackWithFeature *>(next->rack())) {
                rack->setSelection(CFixtureBeamSelections(scene->area()->getBeams()));
                rack->update();
                rack->genericGroup()->line(2)->insertKeyPoint(CTimeLineKeyPoint(0.4f, 0.0f, 0));
            }
            scene->addBlock(scene->timeLine(2), next);
            level->setLink(true);
            level->setFadeOut(KVLTime(20));
            scene->timeLine(2)->updateBlockOrder();
            QVERIFY(level->linkedNext() == next);
        }
        const QList<CFixtureBeam *> beams = scene->area()->getBeams();
        QVERIFY(!beams.isEmpty());
        for (int tick : {0, 13, 64, 111, 124, 130, 201}) {
            CDmxFixtureData::clearMap(scene->getFixtureDatas());
            scene->setCurrentTime(KVLTime(tick));
            scene->compute();
            const QStringList ticked = demoSceneBeamsRecords(scene);
            CDmxFixtureData::clearMap(scene->getFixtureDatas());
            for (int b = 0; b < beams.size(); ++b) {
                CFixtureBeam *beam = beams.at(b);
                CDmxFixtureData *record = CDmxFixtureData::getMapEntry(scene->getFixtureDatas(), beam->getFixture());
                for (int t = scene->timeLineCount() - 1; t >= 0; --t) {
                    CTimeLineArchi *line = scene->timeLine(t);
                    if (line->isMuted())
                        continue;
                    auto *block = static_cast<CTimeLineBlockArchi *>(line->getBlockAtMsecs(tick * KVLTime::TickMsecs));
                    if (!block || !block->rack())
                        continue;
                    const int slot = block->rack()->slotMap().value(b, -1);
                    if (slot >= 0)
                        scene->evaluateBlock(line, block, tick, b, beam, slot, record, 1.0f);
                }
            }
            const QStringList byBlock = demoSceneBeamsRecords(scene);
            QCOMPARE(ticked.size(), byBlock.size());
            for (int k = 0; k < ticked.size(); ++k)
                QCOMPARE(ticked.at(k), byBlock.at(k));
            // The scene lit its beams.
            QVERIFY(ticked.join(QString()).contains(QLatin1Char('1')));
        }
    }

    void largeParsShowTakesEveryBeamsColourFromAnEffect()
    {
        // More pars than one colour strip has cells: every beam still takes
        // its colour from a cell of one effect, none from past its strip.
        TrovaPro2DemoProject::Layout layout;
        layout.universes = 100;
        layout.fixtures = 100 * TrovaPro2DemoProject::MaxParsPerUniverse;
        layout.rgbPars = true;
        std::unique_ptr<CTrovaPro2Project> project(TrovaPro2DemoProject::create(layout));
        QVERIFY(project);
        CTLScenario *scene = TrovaPro2DemoProject::demoScene(project.get());
        QVERIFY(scene);
        const int beams = scene->area()->getBeams().size();
        QCOMPARE(beams, layout.fixtures);
        QVector<int> lit(beams, 0);
        int colourBlocks = 0;
        for (int t = 0; t < scene->timeLineCount(); ++t) {
            CTimeLineBlockArchi *block = demoSceneBeamsBlock(scene, t);
            auto *rack = block ? dynamic_cast<CBlockRackWithEffect *>(block->rack()) : nullptr;
            auto *colour = rack ? qobject_cast<CEffectColor *>(rack->effect()) : nullptr;
            if (!colour)
                continue;
            ++colourBlocks;
            QVERIFY(colour->frameWidth() <= uint(CEffectColor::MaxFramePixels));
            const QVector<qint32> &beamSlots = rack->slotMap();
            for (int i = 0; i < beamSlots.size() && i < beams; ++i) {
                if (beamSlots[i] >= 0 && uint(beamSlots[i]) < colour->frameWidth())
                    ++lit[i];
            }
        }
        QCOMPARE(colourBlocks, 2);
        for (int i = 0; i < beams; ++i)
            QVERIFY2(lit[i] == 1, qPrintable(QStringLiteral("beam %1 lit by %2 colour cells").arg(i).arg(lit[i])));
    }
};

QTEST_MAIN(TestDemoSceneBeams)
#include "tst_demoscenebeams.moc"
