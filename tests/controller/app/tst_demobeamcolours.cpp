// The plan draws each beam in the colour its channels carry: the demo's
// beams after some engine ticks take the red, green and blue levels of their
// live records (its profiles are built in code, not read from files).

#include "DemoEngineTestSupport.h"

#include "CDmxFixtureData.h"
#include "CFXLPreset.h"
#include "CFXLBeam.h"
#include "CFXLChannel.h"
#include "CFixture.h"
#include "CFixtureBeam.h"

#include <QtTest>

class TestDemoBeamColours : public QObject
{
    Q_OBJECT

private slots:
    void beamsTakeTheirChannelsColour()
    {
        QTemporaryDir dir;
        demoenginetest::DemoEngine engine;
        QVERIFY(engine.setUp(dir, false));
        for (int i = 0; i < 30; ++i)
            TrovaPro2::processTask();
        engine.project->RenderFixtureBeams();
        int coloured = 0;
        for (CFixture *fixture : *engine.project->getFixtures()) {
            CDmxFixtureData *live = engine.project->getLiveData(fixture);
            QVERIFY(live);
            for (CFixtureBeam *beam : fixture->getBeams()) {
                float rgb[3] = {0.0f, 0.0f, 0.0f};
                for (CFXLChannel *channel : beam->getFXLBeam()->getChannels()) {
                    const CDmxFixtureData::PresetValue entry = live->getPresetValue(channel->index);
                    if (entry.preset && entry.preset->type >= 65 && entry.preset->type <= 67)
                        rgb[entry.preset->type - 65] = entry.value;
                }
                QCOMPARE(live->getIntensity(beam->getIndex()), 1.0f);
                const QColor colour = beam->getColor();
                QVERIFY2(qAbs(colour.redF() - rgb[0]) < 0.01 && qAbs(colour.greenF() - rgb[1]) < 0.01
                             && qAbs(colour.blueF() - rgb[2]) < 0.01,
                         qPrintable(QStringLiteral("beam %1 drawn %2 for levels %3 %4 %5")
                                        .arg(beam->getIndex())
                                        .arg(colour.name())
                                        .arg(rgb[0])
                                        .arg(rgb[1])
                                        .arg(rgb[2])));
                if (rgb[0] + rgb[1] + rgb[2] < 2.9f)
                    ++coloured;
            }
        }
        // The demo plays colours, not white.
        QVERIFY(coloured > 0);
        engine.tearDown();
    }
};

QTEST_MAIN(TestDemoBeamColours)
#include "tst_demobeamcolours.moc"
