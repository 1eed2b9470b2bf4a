/*
 * Builds a show in memory, saves it, loads it into a fresh show and compares the output bytes and
 * the saved XML of the two. The show, area and builder subclasses add the scene section of the
 * file, the LED-pixel fixture and a switch that makes a save fail. build() makes the show,
 * roundTripOutput() samples it into bytes and roundTripSave() turns it into text. The tests work
 * on one current show at a time, so each drops the fixtures and destroys the show before it ends.
 * The second test checks that a failed save leaves the earlier file untouched.
 */
#include "RackTestSupport.h"
#include "StageTestSupport.h"

#include "CBlockRackPreserved.h"
#include "CDmxFixtureData.h"
#include "CLedPixelAddr.h"
#include "CLedPixelFixture.h"
#include "CMappingItem.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineCue.h"
#include "QtKvlCore.h"
#include "QtKvlCoreBuilder.h"
#include "UniverseBufferList.h"

#include <QEasingCurve>
#include <QTemporaryDir>
#include <QtTest>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Fixtures of kind 2 are LED-pixel fixtures, as in the controller.
class RoundTripBuilder : public QtKvlCoreBuilder
{
public:
    CFixture *createFixture(CFXLFixture *profile, int kind) override
    {
        // Kind 2 must not reach the base builder: the reload test expects the fourth fixture to
        // report kind 2 again, and roundTripOutput() picks the pixel buffer by that kind.
        if (kind == 2)
            return new CLedPixelFixture(profile);
        return QtKvlCoreBuilder::createFixture(profile, kind);
    }
};

// The project's area: writes and reads its scenes with their timelines,
// blocks and cues.
class RoundTripArea : public CArea
{
public:
    using CArea::CArea;

    // Nests the data as KVLTLSCENES, SCENE, KVLTLTIMELINE and then the blocks. readScenes()
    // depends on these names and on this nesting, so both methods have to change together. The
    // result is false as soon as the writer has met an error.
    bool writeScenes(QXmlStreamWriter &writer) override
    {
        writer.writeStartElement(QStringLiteral("KVLTLSCENES"));
        for (CScene *scene : getScenes()) {
            // The cast is unchecked, so a scene in this area has to be a StageScene, as build()
            // and readScenes() make them.
            auto *stageScene = static_cast<StageScene *>(scene);
            StageSceneRack *rack = stageScene->timeLineRack();
            writer.writeStartElement(QStringLiteral("SCENE"));
            writer.writeAttribute(QStringLiteral("KVLUID"), scene->getUuid());
            writer.writeAttribute(QStringLiteral("NAME"), scene->getName());
            for (CTimeLine *line : rack->timeLines()) {
                writer.writeStartElement(QStringLiteral("KVLTLTIMELINE"));
                writer.writeAttribute(QStringLiteral("KVLUID"), line->getUuid());
                writer.writeAttribute(QStringLiteral("KVLTLNAME"), line->getName());
                for (CTimeLineBlock *block : line->blocks())
                    block->save(writer);
                writer.writeEndElement();
            }
            // Cues belong to the scene and not to a timeline, so they are written after the last
            // timeline has been closed, as its siblings.
            for (CTimeLineCue *cue : rack->cues())
                cue->save(writer);
            writer.writeEndElement();
        }
        writer.writeEndElement();
        return !writer.hasError();
    }

    // Walks the tokens in one flat loop, with scene and line as the context of the element being
    // read. The reader must already stand on the KVLTLSCENES start tag: met inside the loop, that
    // tag would go to the last branch and be skipped with all its content.
    bool readScenes(QXmlStreamReader &reader) override
    {
        bool ok = true;
        StageScene *scene = nullptr;
        CTimeLine *line = nullptr;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isEndElement() && reader.name() == QLatin1String("KVLTLSCENES"))
                break;
            // Leaving a timeline clears the context, so a block element found outside a timeline
            // is skipped and not added to the timeline before it.
            if (reader.isEndElement() && reader.name() == QLatin1String("KVLTLTIMELINE"))
                line = nullptr;
            if (!reader.isStartElement())
                continue;
            const QXmlStreamAttributes a = reader.attributes();
            if (reader.name() == QLatin1String("SCENE")) {
                scene = new StageScene;
                scene->setUuid(a.value(QLatin1String("KVLUID")).toString());
                scene->setName(a.value(QLatin1String("NAME")).toString());
                addScene(scene);
            } else if (scene && reader.name() == QLatin1String("KVLTLTIMELINE")) {
                line = new CTimeLine;
                line->setUuid(a.value(QLatin1String("KVLUID")).toString());
                line->setName(a.value(QLatin1String("KVLTLNAME")).toString());
                // The position is handed over as a variable holding -1, so each timeline goes
                // behind those already read and the order of the file is kept.
                int position = -1;
                scene->timeLineRack()->insertTimeLine(line, position);
            } else if (line && reader.name() == QLatin1String("KVLTLBLOCK")) {
                auto *block = new CTimeLineBlockArchi(line, static_cast<CEffect *>(nullptr));
                // The load stands on the left of the && so that it still runs after an earlier
                // block has failed. One bad block makes the whole result false, but reading goes
                // on and the block is added all the same.
                ok = block->loadAttributes(reader) && ok;
                line->addBlock(block);
            } else if (scene && reader.name() == QLatin1String("KVLTLCUE")) {
                // The cue starts with time zero and an empty name, and load() fills it from the
                // element. The skip afterwards expects the reader to be still inside the cue; it
                // moves on to the cue's end tag.
                auto *cue = new CTimeLineCue(KVLTime(), QString(), scene->timeLineRack());
                cue->load(reader);
                scene->timeLineRack()->insertCue(cue);
                reader.skipCurrentElement();
            } else {
                reader.skipCurrentElement();
            }
        }
        return ok;
    }
};

class RoundTripShow : public CShowArchi
{
public:
    // Runs before the base class destructor, while the scenes and their racks can still be
    // reached. The list is copied first because removeCue() changes the rack's own list, and the
    // cues are deleted only once no rack lists them.
    ~RoundTripShow() override
    {
        // The cues are listed by their racks, which do not own them.
        for (CScene *scene : getScenesOfArea(nullptr)) {
            StageSceneRack *rack = static_cast<StageScene *>(scene)->timeLineRack();
            const QList<CTimeLineCue *> cues = rack->cues();
            for (CTimeLineCue *cue : cues)
                rack->removeCue(cue);
            qDeleteAll(cues);
        }
    }
    // Areas that the show makes for itself also have to be RoundTripArea objects, or their scenes
    // would not go through readScenes() above.
    CArea *createArea() override { return new RoundTripArea(this); }
    bool saveExtraSections(QXmlStreamWriter &) override { return !failExtra; }
    // When set, the extra section reports failure, and with it the whole save.
    // failedSaveKeepsTheOldFile() turns it on after one good save.
    bool failExtra = false;
};

// Two beams of red, green and blue each.
CFXLFixture *roundTripBarProfile()
{
    using namespace ShowTest;
    QList<CFXLChannel *> channels;
    for (int beam = 0; beam < 2; ++beam) {
        channels << channel(25, {preset(65, 0, 255)}, {beam}) << channel(26, {preset(66, 0, 255)}, {beam})
                 << channel(27, {preset(67, 0, 255)}, {beam});
    }
    // The seventh channel is shared: it lists both beams, while the six before it belong to one
    // beam each.
    channels << channel(7, {preset(4, 0, 255, true)}, {0, 1});
    return profile(QStringLiteral("RoundTrip/Bar.fxl2"), channels, {QPointF(0, 0), QPointF(0.5, 0)});
}

CFXLFixture *roundTripPixelProfile()
{
    using namespace ShowTest;
    return profile(QStringLiteral("RoundTrip/Pixel.fxl2"),
                   {channel(25, {preset(65, 0, 255)}, {0}), channel(26, {preset(66, 0, 255)}, {0}),
                    channel(27, {preset(67, 0, 255)}, {0})});
}

// What the show puts out at a few scene times: every timeline's block,
// last timeline first, gives each beam of the area its colour and level.
QByteArray roundTripOutput(RoundTripShow &show)
{
    // Each tick adds two universes of 512 bytes and 64 pixel bytes, which is 1088, so the six
    // ticks give 6528 bytes. Two shows can be compared byte by byte because the layout is fixed.
    QByteArray out;
    CArea *area = show.getArea(1);
    auto *scene = static_cast<StageScene *>(area->getScene(0));
    StageSceneRack *rack = scene->timeLineRack();
    // At 25 ticks a second the scene of 8 s has 200 ticks, so 199 is its last one. Ticks 77 and
    // 120 fall into the second timeline's block, which runs from tick 75 to 150.
    for (int tick : {0, 13, 40, 77, 120, 199}) {
        CFixtureDataMap datas;
        // Every fixture of the show gets a data object, so the lookup by beam further down finds
        // one for the beams of the area.
        for (CFixture *fixture : *show.getFixtures())
            datas.insert(fixture, new CDmxFixtureData(fixture));
        // Going backwards means the first timeline is applied last, and its values stand where two
        // blocks drive the same beam.
        for (int t = rack->getNumberOfTimeLines() - 1; t >= 0; --t) {
            // Other block classes, blocks without a rack and racks that do not affect colour add
            // nothing to the output.
            auto *block = dynamic_cast<CTimeLineBlockArchi *>(rack->getTimeLine(t)->getBlockAtTime(KVLTime(tick)));
            if (!block || !block->rack() || !block->affectsColour())
                continue;
            // Automations and steps are asked for in block time: scene tick 77 in a block that
            // starts at tick 75 is local tick 2.
            const int local = tick - block->startTime().toTicks();
            const float opacity = block->automationValue(1, local);
            // The slot map runs parallel to the beams of the area: entry i belongs to beam i, and
            // a negative slot means that the block leaves the beam alone. The loop stops at the
            // shorter of the two lists.
            const QVector<qint32> &slotsOfBeams = block->rack()->slotMap();
            const QList<CFixtureBeam *> &beams = area->getBeams();
            for (int i = 0; i < slotsOfBeams.size() && i < beams.size(); ++i) {
                if (slotsOfBeams.at(i) < 0)
                    continue;
                CFixtureBeam *beam = beams.at(i);
                const int step = block->rackStep(block->phasedTick(local, slotsOfBeams.at(i)));
                CDmxFixtureData *data = datas.value(beam->getFixture());
                data->setColor(block->rack()->colorAt(step, beam, slotsOfBeams.at(i)), beam->getIndex());
                // The opacity is a percentage, so 40 gives a level of 0.4. A negative value stands
                // for no opacity and gives the full level.
                data->setIntensity(opacity < 0.0f ? 1.0f : opacity / 100.0f, beam->getIndex());
            }
        }
        UniverseBufferList dmx;
        dmx.resize(2);
        // Pixel fixtures write into a buffer of their own. In the DMX buffer, their addresses
        // could fall on those of the bars.
        UniverseBufferList pixels(1536);
        pixels.resize(1);
        for (CFixture *fixture : *show.getFixtures())
            datas.value(fixture)->writeDmx(fixture->getKind() == 2 ? pixels : dmx);
        for (int u = 1; u <= 2; ++u) {
            for (int a = 1; a <= 512; ++a)
                out.append(char(dmx.getValue(u, a)));
        }
        for (int a = 1; a <= 64; ++a)
            out.append(char(pixels.getValue(1, a)));
        // The data objects are made anew for each tick, so nothing of one sample can leak into the
        // next.
        CDmxFixtureData::deleteMap(datas);
    }
    return out;
}

// A failed save gives an empty array, which then fails the text checks of the caller.
QByteArray roundTripSave(RoundTripShow &show)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    if (!show.saveProject(writer))
        return QByteArray();
    return xml;
}

// Has to run after a load and before roundTripOutput(), which reads the slot maps of these racks.
// Blocks that have no rack are passed over.
void roundTripRefreshRacks(RoundTripShow &show)
{
    for (CScene *scene : show.getScenesOfArea(nullptr)) {
        StageSceneRack *rack = static_cast<StageScene *>(scene)->timeLineRack();
        for (CTimeLine *line : rack->timeLines()) {
            for (CTimeLineBlock *block : line->blocks()) {
                if (auto *archi = dynamic_cast<CTimeLineBlockArchi *>(block)) {
                    if (archi->rack())
                        archi->rack()->update();
                }
            }
        }
    }
}

// Works on a copy of the list, since DeleteFixtures() takes the fixtures out of the show. They are
// then left to the caller, so they are deleted here, and this must happen before the show is
// destroyed.
void roundTripDropFixtures(CShow &show)
{
    const QList<CFixture *> rest = show.getFixtures()->toList();
    show.DeleteFixtures(rest);
    qDeleteAll(rest);
}

} // namespace

// A whole show with timelines, blocks, automations, areas, mappings, named
// selections, DMX and LED-pixel fixtures, saved and read again.
class TestShowRoundTrip : public QObject
{
    Q_OBJECT

    std::unique_ptr<CFXLFixture> bar;
    // The fixtures are built on raw pointers to these two profiles, so the profiles live as long
    // as the test object and outlast the shows.
    std::unique_ptr<CFXLFixture> pixel;
    QTemporaryDir dir;

    // Returns a show that the caller must not delete: it is the current show, and destroyCurrent()
    // ends it. The call at the start also clears away a show left by a test that stopped at a
    // failed check.
    RoundTripShow *build()
    {
        CShow::destroyCurrent();
        auto *show = new RoundTripShow;
        show->setNumberOfUniverses(2);
        auto *global = new RoundTripArea(show);
        auto *stage = new RoundTripArea(show, QStringLiteral("Stage"), QColor(0xFF, 0x80, 0x00));
        // The order matters: the tests and roundTripOutput() reach the stage area as getArea(1),
        // so the global area has to come first as getArea(0).
        show->addArea(global);
        show->addArea(stage);

        QList<CFixture *> fixtures;
        for (int i = 0; i < 3; ++i) {
            auto *f = new CDmxFixture(bar.get());
            // The three bars start at 1, 11 and 21 in universes 1, 2 and 1. The distance of ten is
            // more than the seven channels of the profile, so the bars do not overlap.
            const CDmxAddr at{quint16(1 + 10 * i), quint8(1 + i % 2)};
            f->setAddress(&at);
            f->setIndex(quint32(i + 1));
            f->setArea(stage);
            fixtures << f;
        }
        auto *led = new CLedPixelFixture(pixel.get());
        const CLedPixelAddr ledAt{quint16(4), 1};
        led->setAddress(&ledAt);
        led->setArea(stage);
        fixtures << led;
        show->AddFixtures(fixtures);

        // Takes the second beam of the first and the third bar, as groups 1 and 2. Block b follows
        // this selection, so a reload has to restore the link as well as the beams.
        auto *named = new CFixtureBeamSelectionsShowArchi(QStringLiteral("Odd"));
        named->addBeam(fixtures.at(0)->getBeam(1), 1);
        named->addBeam(fixtures.at(2)->getBeam(1), 2);
        named->setArea(stage);
        show->insertBeamSelection(named, -1);

        auto *outline = new CMappingItem(CMappingItem::buildOutline(2, QPoint(), QSize(),
                                                                    QPolygonF({QPointF(-10, -20.5), QPointF(30, -4),
                                                                               QPointF(5, 40)})),
                                         2);
        outline->setArea(stage);
        outline->angle = 12.5f;
        outline->size = QSize(40, 60);
        show->addMapping(outline);
        show->addMapping(new CMappingItem); // no area: not saved

        auto *scene = new StageScene;
        scene->setName(QStringLiteral("Chase"));
        stage->addScene(scene);
        show->InsertScene(scene, -1);
        scene->setDuration(KVLTime(0, 8, 0));
        auto *first = new CTimeLine;
        auto *second = new CTimeLine;
        first->setName(QStringLiteral("Colour"));
        // The position is set to -1 again before the second insert, which therefore does not
        // depend on what the first call left in the variable.
        int position = -1;
        scene->timeLineRack()->insertTimeLine(first, position);
        position = -1;
        scene->timeLineRack()->insertTimeLine(second, position);

        // A looped colour block over every beam, groups shared in pairs.
        auto *a = new CTimeLineBlockArchi(first, 2);
        a->setRack(new TestColourRack(a));
        a->setContentDuration(KVLTime(0, 2, 0));
        // The rack and the content length are in place before the automations are rebuilt. Below,
        // index 0 is used for phasing, 1 for opacity and 2 for saturation.
        a->rebuildAutomations();
        first->addBlock(a);
        a->setDuration(KVLTime(0, 4, 0));
        a->setCustomLoop(true);
        // A loop count of 3 cannot be worked out from the lengths, as 4 s over 2 s would give 2,
        // so it has to be stored in the file.
        a->setLoopCount(3.0f);
        a->updateRackDuration();
        CFixtureBeamSelections all;
        quint16 group = 1;
        for (CFixture *f : fixtures) {
            for (CFixtureBeam *beam : f->getBeams())
                all.addBeam(beam, quint16(1 + group++ / 2));
        }
        a->rack()->setSelection(all);
        auto *opacity = static_cast<CTimeLineAutomationArchi *>(a->getAutomation(1));
        // Positions are in milliseconds, the last one at the end of the 4 s. Each key point has a
        // different curve, so a curve lost in the file changes the saved text.
        opacity->insertKeyPoint(CTimeLineKeyPoint(100.0f, 0.0f, 0));
        opacity->insertKeyPoint(CTimeLineKeyPoint(40.0f, 1000.0f, QEasingCurve::InOutCubic));
        opacity->insertKeyPoint(CTimeLineKeyPoint(80.0f, 1800.0f, CTimeLineKeyPoint::Hold));
        opacity->insertKeyPoint(CTimeLineKeyPoint(10.0f, 2600.0f, CTimeLineKeyPoint::Jump));
        opacity->insertKeyPoint(CTimeLineKeyPoint(60.0f, 4000.0f, QEasingCurve::OutBounce));
        auto *phasing = static_cast<CTimeLineAutomationArchi *>(a->getAutomation(0));
        phasing->insertKeyPoint(CTimeLineKeyPoint(0.5f, 0.0f, 0));
        // Key points of every value kind on the saturation line.
        auto *saturation = static_cast<CTimeLineAutomationArchi *>(a->getAutomation(2));
        QKvlColor amber;
        amber.clear();
        amber.setComponent(0, 1.0f);
        amber.setComponent(4, 0.75f);
        saturation->insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(amber), 100.0f, 0));
        saturation->insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(QPointF(-0.25, 0.5)), 200.0f, 51));
        saturation->insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(QList<QKvlColor>{amber, QKvlColor(Qt::blue)}),
                                                     300.0f, 50));
        saturation->insertKeyPoint(CTimeLineKeyPoint(nullptr, 0.3f, 400.0f, 52));

        // A block that follows the named selection, half way into its content.
        auto *b = new CTimeLineBlockArchi(second, 2);
        b->setRack(new TestColourRack(b));
        b->setContentDuration(KVLTime(0, 1, 0));
        b->rebuildAutomations();
        // The block covers 3 s to 6 s of the scene with 1 s of content, and the rack position of
        // 500 ms moves its start to the middle of that content.
        b->setStartTime(KVLTime(0, 3, 0));
        b->setDuration(KVLTime(0, 3, 0));
        b->setRackPosition(KVLTime(0, 0, 500));
        second->addBlock(b);
        static_cast<TestColourRack *>(b->rack())->level = 0.6f;
        b->rack()->setSource(named);

        // A block of a kind this program is built without.
        auto *c = new CTimeLineBlockArchi(second, 9);
        c->setStartTime(KVLTime(0, 7, 0));
        second->addBlock(c);

        scene->timeLineRack()->insertCue(new CTimeLineCue(KVLTime(0, 2, 0), QStringLiteral("Drop"),
                                                          scene->timeLineRack()));
        return show;
    }

private slots:
    void initTestCase()
    {
        // The builder and the rack kind have to be in place before the first fixture is made and
        // the first file is loaded.
        QtKvlCore::instance()->setBuilder(new RoundTripBuilder);
        TestColourRack::registerKind();
        bar.reset(roundTripBarProfile());
        pixel.reset(roundTripPixelProfile());
        QVERIFY(dir.isValid());
    }

    void outputSurvivesSaveAndReload()
    {
        RoundTripShow *show = build();
        const QByteArray before = roundTripOutput(*show);
        QVERIFY(before.count('\0') < before.size()); // the show does put something out
        const QString path = dir.filePath(QStringLiteral("show.xml"));
        QVERIFY(show->saveProjectFile(path));
        // The same show is saved a second time, into memory, as the reference for the text that
        // the reloaded show has to write.
        const QByteArray text = roundTripSave(*show);
        // Points are joined by a hyphen and coordinates by an x, so a hyphen can also be the sign
        // of a number: the text reads as -10x-20.5, 30x-4 and 5x40.
        QVERIFY(text.contains("POINTS=\"-10x-20.5-30x-4-5x40\""));
        QVERIFY(text.contains("ANGLE=\"12.5\""));
        // The closing slash in the pattern asks for the type to be the last attribute of an
        // element without content.
        for (int kind : {1, 3, 4, 5})
            QVERIFY(text.contains(QStringLiteral("KVLTLTYPE=\"%1\"/>").arg(kind).toUtf8()));
        QVERIFY(text.contains("RACKTYPE=\"9\""));
        roundTripDropFixtures(*show);
        CShow::destroyCurrent();

        auto *loaded = new RoundTripShow;
        QVERIFY(loaded->loadProjectFile(path));
        roundTripRefreshRacks(*loaded);
        QCOMPARE(loaded->getNumberOfAreas(), 2);
        QCOMPARE(loaded->getNumberOfFixtures(), 4);
        QCOMPARE(loaded->getFixtures()->at(3)->getKind(), 2);
        QCOMPARE(CShow::getNumberOfUniverses(), 2);
        QCOMPARE(loaded->getMappingItems().size(), 1);
        QCOMPARE(loaded->getMappingItems().first()->getArea(), loaded->getArea(1));
        QCOMPARE(loaded->getBeamSelections().size(), 1);
        QCOMPARE(loaded->getBeamSelections().first()->getArea(), loaded->getArea(1));
        QCOMPARE(loaded->GetNumberofScene(), 1);
        // The global area holds all four fixtures after the load, although build() assigned them
        // to the stage area.
        QCOMPARE(loaded->getArea(0)->getFixtures().count(), 4);
        QCOMPARE(roundTripOutput(*loaded), before);
        // Written again, the file is the same, every identity included.
        QCOMPARE(roundTripSave(*loaded), text);
        roundTripDropFixtures(*loaded);
        CShow::destroyCurrent();
    }

    void failedSaveKeepsTheOldFile()
    {
        RoundTripShow *show = build();
        const QString path = dir.filePath(QStringLiteral("kept.xml"));
        QVERIFY(show->saveProjectFile(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray good = file.readAll();
        file.close();
        show->failExtra = true;
        // The warning is expected: the test also fails if no message matching this pattern
        // arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unable to write")));
        QVERIFY(!show->saveProjectFile(path));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), good);
        // No other file whose name starts with "kept" may remain, such as a half-written temporary
        // one.
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("kept*")}, QDir::Files), QStringList({QStringLiteral("kept.xml")}));
        roundTripDropFixtures(*show);
        CShow::destroyCurrent();
    }
};

// Runs with a QCoreApplication only, so code in these tests must not need widgets or a screen.
QTEST_GUILESS_MAIN(TestShowRoundTrip)
#include "tst_showroundtrip.moc"
