// The scene's step computation: the parallel steps of the step file each
// keep their own automation values (phasing, opacity, a linked crossfade)
// and give the live engine's bytes tick by tick without touching the
// blocks' own caches; the scene's step computation as the stand-alone writer
// calls it writes the project's universe counts and reports a failure.

#include "StageTestSupport.h"

#include "CArea.h"
#include "CBlockRack.h"
#include "CBlockRackKinds.h"
#include "CDmxFixture.h"
#include "CDmxFixtureData.h"
#include "CSceneOutputFile.h"
#include "CShowArchi.h"
#include "CTLSceneKeyTimeComputer.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTimeLineKeyPoint.h"
#include "UniverseBufferList.h"

#include <QDataStream>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace ShowTest;

namespace {

// Colour that follows the content tick and tells the slots apart.
class StepComputationRack : public CBlockRack
{
public:
    StepComputationRack(CTimeLineBlockArchi *block, float blue)
        : CBlockRack(block)
        , blue(blue)
    {
    }
    int rackType() const override { return 2; }
    QString displayName() const override { return QStringLiteral("PIXEL FX"); }
    bool isEffect() const override { return true; }
    bool hasTargets() const override { return true; }
    KVLTime durationTime() const override { return KVLTime(100); }
    int duration() const override { return 4000; }
    QKvlColor colorAt(int tick, CFixtureBeam *, int slot) const override
    {
        QKvlColor c;
        c.clear();
        c.setComponent(QKvlColor::Red, float(tick % 100) / 100.0f);
        c.setComponent(QKvlColor::Green, float(slot % 4) / 4.0f);
        c.setComponent(QKvlColor::Blue, blue);
        return c;
    }
    float valueAt(int group, int feature, int) const override { return group == -1 && feature == 2 ? 0.9f : -1.0f; }
    float blue;
};

// Four fixtures of pan, tilt, dimmer, red, green, blue in universe 1 and a
// timeline scene of 300 ticks over them.
struct StepComputationStage : ScenarioStage
{
    StepComputationStage()
        : ScenarioStage(2, QColor(255, 128, 0), 100)
    {
        profile.reset(scenarioSpotProfile());
        patchRow(4, 1);
        addScene(300);
    }

    // A colour block over every beam, each beam a slot of its own.
    CTimeLineBlockArchi *block(int startTicks, int lengthTicks, float blue)
    {
        CTimeLineArchi *line = scene->timeLine(0);
        auto *b = new CTimeLineBlockArchi(line, 1);
        b->setRack(new StepComputationRack(b, blue));
        b->setStartTime(KVLTime(startTicks));
        b->setDuration(KVLTime(lengthTicks));
        CFixtureBeamSelections selection;
        for (CFixtureBeam *beam : area->getBeams())
            selection.addBeam(beam);
        b->rack()->setSelection(selection);
        b->rebuildAutomations();
        scene->addBlock(line, b);
        return b;
    }

    // The live engine's bytes of universe 1 at a scene tick, from fresh records.
    QByteArray live(int tick)
    {
        CFixtureDataMap &map = scene->getFixtureDatas();
        qDeleteAll(map);
        map.clear();
        scene->setCurrentTime(KVLTime(tick));
        scene->tick();
        UniverseBufferList list(512);
        for (CDmxFixture *f : fixtures)
            CDmxFixtureData::getMapEntry(map, f)->writeDmx(list);
        return QByteArray(reinterpret_cast<const char *>(list.buffer(0)), 512);
    }
};

struct StepComputationRecord
{
    int index = -1;
    int dmxWritten = 0;
    int pixelWritten = 0;
    QByteArray universe1;
};

// The records of a step file; empty when it cannot be read.
QList<StepComputationRecord> stepComputationRecords(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QDataStream in(&file);
    quint32 n = 0;
    in >> n;
    QList<StepComputationRecord> records;
    for (quint32 r = 0; r < n && in.status() == QDataStream::Ok; ++r) {
        StepComputationRecord record;
        qint32 index = 0, fade = 0, wait = 0;
        quint8 size = 0, written = 0;
        in >> index >> fade >> wait >> size >> written;
        record.index = index;
        record.dmxWritten = written;
        QByteArray dmx(written * 512, '\0');
        in.readRawData(dmx.data(), dmx.size());
        record.universe1 = dmx.left(512);
        in >> size >> written;
        record.pixelWritten = written;
        QByteArray pixels(written * 1536, '\0');
        in.readRawData(pixels.data(), pixels.size());
        records.append(record);
    }
    return in.status() == QDataStream::Ok ? records : QList<StepComputationRecord>();
}

} // namespace

class TestStepComputation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        CBlockRackKinds::registerAll();
    }

    // Phased and fading content, a linked crossfade into the next block:
    // every step equals the live engine's output at its tick.
    void stepsMatchLiveEngine()
    {
        QTemporaryDir dir;
        StepComputationStage stage;
        CTimeLineBlockArchi *first = stage.block(0, 100, 0.25f);
        CTimeLineBlockArchi *second = stage.block(100, 100, 0.75f);
        first->setFadeOut(KVLTime(30));
        stage.scene->timeLine(0)->updateBlockOrder();
        QVERIFY(stage.scene->timeLine(0)->getLinkedBlock(first, 90) == second);
        CTimeLineAutomationArchi *phasing = first->automationOfKind(0);
        CTimeLineAutomationArchi *opacity = first->automationOfKind(1);
        QVERIFY(phasing && opacity);
        phasing->insertKeyPoint(CTimeLineKeyPoint(0.0f, 0.0f, 0));
        phasing->insertKeyPoint(CTimeLineKeyPoint(0.8f, 4000.0f, 0));
        opacity->insertKeyPoint(CTimeLineKeyPoint(1.0f, 0.0f, 0));
        opacity->insertKeyPoint(CTimeLineKeyPoint(0.2f, 4000.0f, 0));
        CTimeLineAutomationArchi *secondOpacity = second->automationOfKind(1);
        secondOpacity->insertKeyPoint(CTimeLineKeyPoint(0.1f, 0.0f, 0));
        secondOpacity->insertKeyPoint(CTimeLineKeyPoint(0.9f, 4000.0f, 0));
        stage.scene->updateKeyTimes();

        CSceneOutputFile output(stage.scene, dir.path());
        QString error;
        QVERIFY2(output.computeSteps(1, 0, &error), qPrintable(error));
        const QList<StepComputationRecord> records = stepComputationRecords(output.filePath());
        const CTLSceneKeyTimeComputer keys(stage.scene);
        QCOMPARE(records.size(), keys.stepCount());
        QVERIFY(records.size() > 100);
        QSet<QByteArray> distinct;
        for (const StepComputationRecord &record : records) {
            int fade = 0;
            const int t = keys.stepToTick(record.index, fade);
            const int sampled = t == 300 ? 299 : t;
            QCOMPARE(record.universe1, stage.live(sampled));
            distinct.insert(record.universe1);
        }
        QVERIFY(distinct.size() > 100);
    }

    // A computation takes the automation values it needs for itself: the
    // block's own one-tick cache (kept for the editors) is neither read nor
    // refreshed by the engine or the steps.
    void computationsLeaveBlockCacheAlone()
    {
        QTemporaryDir dir;
        StepComputationStage stage;
        CTimeLineBlockArchi *block = stage.block(0, 100, 0.5f);
        CTimeLineAutomationArchi *opacity = block->automationOfKind(1);
        opacity->insertKeyPoint(CTimeLineKeyPoint(0.75f, 0.0f, 0));
        opacity->insertKeyPoint(CTimeLineKeyPoint(0.75f, 4000.0f, 0));
        QCOMPARE(block->automationValue(1, 10), 0.75f);
        const QByteArray before = stage.live(10);
        // Changed without telling the block: only its cache is behind.
        opacity->getKeyPoint(0)->setValue(0.25f);
        opacity->getKeyPoint(1)->setValue(0.25f);
        QCOMPARE(block->automationValueAt(1, 10), 0.25f);
        const QByteArray after = stage.live(10);
        QVERIFY(after != before);
        CSceneOutputFile output(stage.scene, dir.path());
        QVERIFY(output.computeSteps(1, 0));
        QCOMPARE(block->automationValue(1, 10), 0.75f);
        block->invalidateAutomationCache();
        QCOMPARE(block->automationValue(1, 10), 0.25f);
    }

    // What the stand-alone writer runs on each scene.
    void sceneComputesItsSteps()
    {
        StepComputationStage stage;
        stage.block(0, 50, 0.5f);
        CScene *scene = stage.scene;
        scene->computeSteps();
        QVERIFY2(stage.scene->stepsError().isEmpty(), qPrintable(stage.scene->stepsError()));
        const QString path = CSceneOutputFile(stage.scene).filePath();
        const QList<StepComputationRecord> records = stepComputationRecords(path);
        QVERIFY(!records.isEmpty());
        // The project's universes and LED-pixel outputs.
        QCOMPARE(records.first().dmxWritten, CShow::getNumberOfUniverses());
        QCOMPARE(records.first().pixelWritten, stage.show->getLedPixelOutputs().count());
        int done = 0;
        int total = 0;
        stage.scene->progress(done, total);
        QCOMPARE(done, records.size());

        // A scene whose identity cannot name a file: the failure is kept for
        // the writer, and no file is left.
        QVERIFY(stage.scene->removeOutputFile());
        stage.scene->setUuid(QStringLiteral("../escape"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a plain UUID")));
        scene->computeSteps();
        QVERIFY(stage.scene->stepsError().contains(QLatin1String("not a plain UUID")));
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(TestStepComputation)
#include "tst_stepcomputation.moc"
