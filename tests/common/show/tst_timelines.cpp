/*
 * Checks how scenes pass lengths and states on to racks, how a timeline rack derives its length
 * from the blocks in its timelines, and how a timeline orders, finds and links blocks. Block times
 * are given in milliseconds through timelinesMs(), while KVLTime built from one number counts
 * ticks of 40 ms, so content ends come out in steps of 40. Test slots build their own scenes,
 * racks and lines and pass no state to each other. A slot ending in _data supplies the rows with
 * which Qt Test calls the slot of the same name, once per row.
 */
#include "SceneTestSupport.h"
#include "TimeLineTestSupport.h"

#include "CRackForSceneWithTimeline.h"
#include "CSceneWithRack.h"
#include "CTimeLineCue.h"

#include <QtTest>

#include <memory>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Uses the three-part constructor, whose last part is milliseconds. The one-number form counts
// ticks: KVLTime(25) is 1000 ms, while timelinesMs(25) is 25 ms.
KVLTime timelinesMs(int msecs)
{
    return KVLTime(0, 0, msecs);
}

// A block of the given span (milliseconds).
TestBlock *timelinesBlock(int start, int duration, bool link = false, int fadeOut = 0)
{
    // The block has no owner yet. A test hands it to a timeline, or gets it back with
    // removeBlock() and then has to delete it.
    auto *block = new TestBlock;
    block->setStartTime(timelinesMs(start));
    block->setDuration(timelinesMs(duration));
    block->setLink(link);
    block->setFadeOut(timelinesMs(fadeOut));
    return block;
}

// The timeline rack of a scene; the tests give it no clone.
class TimelinesRack : public CRackForSceneWithTimeline
{
public:
    explicit TimelinesRack(CSceneWithRack *scene = nullptr)
        : CRackForSceneWithTimeline(scene)
    {
    }
    // Builds an empty rack for the given scene; timelines and cues of this rack are not carried
    // over.
    CRackForScene *cloneForScene(CSceneWithRack *scene) const override { return new TimelinesRack(scene); }
};

QList<int> timelinesIndices(const CTimeLine &line)
{
    // Reads the number stored in each block, in list order. A result of 0, 1, 2 thus shows that
    // the stored numbers were renewed to match the list.
    QList<int> indices;
    for (int i = 0; i < line.getNumberOfBlocks(); ++i)
        indices << line.getBlock(i)->index();
    return indices;
}

} // namespace

// Scene racks, timelines and cues.
class TestTimelines : public QObject
{
    Q_OBJECT

private slots:
    void sceneWithoutRack()
    {
        CSceneWithRack scene;
        // Without a rack the scene still lasts one tick, 40 ms, and not zero.
        QCOMPARE(scene.duration(), 40);
        QCOMPARE(scene.getDuration().totalMsecs(), 40);
        QCOMPARE(scene.sceneKind(), 0);
        QCOMPARE(scene.kindText(), QStringLiteral("STATIC"));
        QVERIFY(scene.getRack(0) == nullptr);
    }

    void sceneKindFromFirstRack_data()
    {
        QTest::addColumn<int>("rackKind");
        QTest::addColumn<int>("sceneKind");
        QTest::addColumn<QString>("text");
        QTest::newRow("timeline") << 1 << 1 << "RECORDING";
        // Rack kinds 1 and 9 give different scene kinds, 1 and 3, but share one text, so the text
        // alone does not tell them apart.
        QTest::newRow("dali") << 9 << 3 << "RECORDING";
        QTest::newRow("other") << 4 << 2 << "FX";
    }
    void sceneKindFromFirstRack()
    {
        QFETCH(int, rackKind);
        QFETCH(int, sceneKind);
        QFETCH(QString, text);
        CSceneWithRack scene;
        auto *rack = new RecordingRack(1, &scene);
        rack->kind = rackKind;
        scene.insertRack(rack);
        QCOMPARE(scene.sceneKind(), sceneKind);
        QCOMPARE(scene.kindText(), text);
    }

    void currentRackIndexStaysInRange()
    {
        CSceneWithRack scene;
        scene.insertRack(new RecordingRack(1, &scene));
        // With one rack, 0 is the one valid index. The calls with 5 (past the end) and -1 must
        // both leave it at 0.
        scene.setCurrentRackIndex(0);
        scene.setCurrentRackIndex(5);
        QCOMPARE(scene.currentRackIndex(), 0);
        scene.setCurrentRackIndex(-1);
        QCOMPARE(scene.currentRackIndex(), 0);
    }

    void setDurationReachesEveryRack()
    {
        CSceneWithRack scene;
        auto *a = new RecordingRack(1, &scene);
        auto *b = new RecordingRack(1, &scene);
        scene.setRacks({a, b});
        scene.setDuration(KVLTime(25));
        // Racks are told the length in ticks, here 25, while the scene's duration() reports 25 *
        // 40 = 1000 ms.
        QCOMPARE(a->length, 25);
        QCOMPARE(b->length, 25);
        QCOMPARE(scene.duration(), 1000);
    }

    void holdingSceneTellsNoRack()
    {
        CSceneWithRack scene;
        auto *rack = new RecordingRack(1, &scene);
        scene.insertRack(rack);
        // A silent scene keeps activation to itself, so the counter in the rack stays at 0 through
        // both calls.
        scene.setSilent(true);
        scene.activate();
        scene.deactivate();
        QCOMPARE(rack->ticks, 0);
    }

    void contentEnd_data()
    {
        QTest::addColumn<QList<int>>("lastEnds"); // -1: an empty timeline
        QTest::addColumn<int>("contentEnd");
        QTest::addColumn<int>("length");
        // With no block at all the content end is one tick, and the rack keeps its least length of
        // 5000 ms.
        QTest::newRow("empty timelines") << QList<int>{-1, -1} << 40 << 5000;
        QTest::newRow("no timeline") << QList<int>{} << 40 << 5000;
        QTest::newRow("1000 ms") << QList<int>{1000} << 1000 << 5000;
        // 1001 ms is a little over 25 ticks and counts as 26, hence 1040. An end that is a
        // multiple of 40, such as 1000, stays as it is.
        QTest::newRow("1001 ms rounds up") << QList<int>{1001} << 1040 << 5000;
        QTest::newRow("41 ms") << QList<int>{41} << 80 << 5000;
        // The empty line comes last here, so a result of 7000 shows that it does not overwrite the
        // end found before it.
        QTest::newRow("empty after longer") << QList<int>{7000, -1} << 7000 << 7000;
        QTest::newRow("latest wins") << QList<int>{3000, 8020} << 8040 << 8040;
    }
    void contentEnd()
    {
        QFETCH(QList<int>, lastEnds);
        QFETCH(int, contentEnd);
        QFETCH(int, length);
        TimelinesRack rack;
        // The end is 0 until it is first worked out; 40 for empty content appears only after that.
        QCOMPARE(rack.contentEnd().totalMsecs(), 0);
        for (int end : lastEnds) {
            auto *line = new CTimeLine;
            // The end is split into start and duration without loss: 1001 becomes start 500 and
            // duration 501. Since neither is the end by itself, the rack has to add them up.
            if (end > 0)
                line->addBlock(timelinesBlock(end / 2, end - end / 2));
            // -1 asks for the end of the list. The argument is taken by reference and receives the
            // place used, so it needs a fresh -1 for each line.
            int position = -1;
            rack.insertTimeLine(line, position);
        }
        rack.updateContentEnd();
        QCOMPARE(rack.contentEnd().totalMsecs(), contentEnd);
        QCOMPARE(rack.duration(), length);
        QCOMPARE(rack.durationTime().totalMsecs(), length);
        // No row with a block ends as early as 40 ms, so that value can stand for "no blocks"
        // here.
        QCOMPARE(rack.allTimeLinesEmpty(), contentEnd == 40);
    }

    void blocksRefreshTheRack()
    {
        TimelinesRack rack;
        auto *line = new CTimeLine;
        int position = -1;
        rack.insertTimeLine(line, position);
        // The line already belongs to the rack, so adding a block renews the length from 5000 to
        // 7000 without a call to updateContentEnd().
        line->addBlock(timelinesBlock(6000, 1000));
        QCOMPARE(rack.duration(), 7000);
        TestBlock *last = static_cast<TestBlock *>(line->getBlock(0));
        line->removeBlock(last);
        QCOMPARE(rack.duration(), 5000);
        delete last;
    }

    void timelineInsertionAndRemoval()
    {
        TimelinesRack rack;
        auto *a = new CTimeLine;
        auto *b = new CTimeLine;
        auto *c = new CTimeLine;
        int position = -1;
        rack.insertTimeLine(a, position);
        QCOMPARE(position, 0);
        position = -1;
        rack.insertTimeLine(b, position);
        QCOMPARE(b->getIndex(), 1);
        QCOMPARE(b->getRack(), &rack);
        position = 0;
        c->addBlock(timelinesBlock(0, 9000));
        // The last argument holds back the refresh: the block in c ends at 9000 ms, yet the rack
        // goes on reporting the end of its empty lines.
        rack.insertTimeLine(c, position, true);
        // Without refresh neither the length nor the indices change.
        QCOMPARE(rack.contentEnd().totalMsecs(), 40);
        QCOMPARE(c->getIndex(), -1);
        QCOMPARE(a->getIndex(), 0);
        // The lookup searches the list and does not rely on the stored number, so it finds c at 0
        // while c itself still says -1.
        QCOMPARE(rack.indexOfTimeLine(c), 0);

        rack.removeTimeLine(c);
        QCOMPARE(c->getRack(), nullptr);
        QCOMPARE(c->getIndex(), -1);
        QCOMPARE(a->getIndex(), 0);
        QCOMPARE(b->getIndex(), 1);
        QCOMPARE(rack.getNumberOfTimeLines(), 2);
        delete c;
        // Removing the first line renumbers b from 1 to 0. The rack does not delete what it gives
        // up, so the test frees a, as it did c.
        rack.removeTimeLineAt(0);
        QCOMPARE(b->getIndex(), 0);
        delete a;
    }

    void cueList()
    {
        TimelinesRack rack;
        CTimeLineCue first(KVLTime(10), QString(), &rack);
        CTimeLineCue second(KVLTime(20), QStringLiteral("Go"), &rack);
        rack.insertCue(&first);
        rack.insertCue(&second, 0);
        // A cue that is already listed is not added again: second stays at 0, and a single removal
        // leaves just first.
        rack.insertCue(&second);
        QCOMPARE(rack.indexOfCue(&second), 0);
        rack.removeCue(&second);
        QCOMPARE(rack.getNumberOfCues(), 1);
        QCOMPARE(rack.indexOfCue(&second), -1);
        QCOMPARE(first.getName(), QStringLiteral("New Cue"));
        QCOMPARE(first.getColor(), QColor(65, 196, 26));
        // The cues live on the stack, so this one is taken out before it is destroyed and the rack
        // keeps no pointer to it.
        rack.removeCue(&first);
    }

    void cueRoundTrip()
    {
        // 12340 ms is 308.5 ticks, so the round trip also shows that a cue's time is not rounded
        // to whole ticks. The quotes in the name have to survive XML escaping.
        auto cue = std::make_unique<CTimeLineCue>(timelinesMs(12340), QStringLiteral("Drop \"here\""));
        cue->setColor(QColor(0xFF, 0x80, 0x00));
        QByteArray xml;
        QXmlStreamWriter writer(&xml);
        QVERIFY(cue->save(writer));
        QVERIFY(xml.contains("KVLTLCOLOR=\"#ff8000\""));
        QVERIFY(xml.contains("KVLTLSTARTTIME=\"12340\""));
        const QString uuid = cue->getUuid();
        const QString name = cue->getName();
        // The first cue must be gone before its uuid is loaded into another, so that the lookup
        // below can lead to the copy alone.
        cue.reset();
        QXmlStreamReader reader(xml);
        // load() reads the current element, so the reader has to stand on the start tag first.
        reader.readNextStartElement();
        CTimeLineCue copy(KVLTime(0));
        QVERIFY(copy.load(reader));
        QCOMPARE(copy.getName(), name);
        QCOMPARE(copy.getTime().totalMsecs(), 12340);
        QCOMPARE(copy.getColor(), QColor(0xFF, 0x80, 0x00));
        QCOMPARE(copy.getUuid(), uuid);
        QCOMPARE(QKvlUuidManager::findObject(uuid), &copy);

        QXmlStreamReader bare("<KVLTLCUE KVLTLNAME=\"A\"/>");
        bare.readNextStartElement();
        // Starts at 5 ticks, 200 ms, to show that a missing start time sets the cue to 0 and does
        // not leave the old value.
        CTimeLineCue read(KVLTime(5));
        QVERIFY(read.load(bare));
        QCOMPARE(read.getTime().totalMsecs(), 0);
        QVERIFY(!read.getColor().isValid());
    }

    void blockOrdering()
    {
        CTimeLine line;
        TestBlock *a = timelinesBlock(1000, 500);
        TestBlock *b = timelinesBlock(1000, 500);
        TestBlock *c = timelinesBlock(0, 500);
        line.addBlock(a);
        line.addBlock(b);
        // Blocks are sorted by start time, so c goes in front. The equal starts of a and b keep
        // the order in which they were added.
        line.addBlock(c);
        QCOMPARE(line.indexOfBlock(c), 0);
        QCOMPARE(line.indexOfBlock(a), 1);
        QCOMPARE(line.indexOfBlock(b), 2);
        // Adding a listed block moves it to its sorted place.
        a->setStartTime(timelinesMs(5000));
        // The order was c, a, b; with a now at 5000 ms it becomes c, b, a, with no second entry
        // for a.
        line.addBlock(a);
        QCOMPARE(line.getNumberOfBlocks(), 3);
        QCOMPARE(line.indexOfBlock(a), 2);
        QCOMPARE(timelinesIndices(line), (QList<int>{0, 1, 2}));
        // Replacing keeps the given order.
        const QList<CTimeLineBlock *> old = line.blocks();
        // Block a starts at 5000 ms and still comes first: setBlocks() does not sort, but it does
        // renumber.
        line.setBlocks({a, c, b});
        QCOMPARE(line.indexOfBlock(a), 0);
        QCOMPARE(timelinesIndices(line), (QList<int>{0, 1, 2}));
        QCOMPARE(a->timeLine(), &line);
        CTimeLine empty;
        QCOMPARE(empty.indexOfBlock(a), -1);
    }

    void blockAtTime_data()
    {
        QTest::addColumn<int>("time");
        QTest::addColumn<int>("expected"); // list position, -1 for none
        QTest::newRow("inside first") << 100 << 0;
        // A block includes its start and excludes its end, so 1000 belongs to the second block
        // alone and 2000 to none.
        QTest::newRow("end of first is start of second") << 1000 << 1;
        QTest::newRow("end of second, gap follows") << 2000 << -1;
        QTest::newRow("in the gap") << 2500 << -1;
        QTest::newRow("start of third") << 3000 << 2;
    }
    void blockAtTime()
    {
        QFETCH(int, time);
        QFETCH(int, expected);
        CTimeLine line;
        line.addBlock(timelinesBlock(0, 1000));
        line.addBlock(timelinesBlock(1000, 1000));
        line.addBlock(timelinesBlock(3000, 1000));
        CTimeLineBlock *found = line.getBlockAtTime(timelinesMs(time));
        QCOMPARE(found, expected < 0 ? nullptr : line.getBlock(expected));
        QCOMPARE(line.getBlockAtMsecs(time), found);
    }

    void blocksInRange_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("inside one long block") << 1200 << 1300 << QList<int>{1};
        // Unlike the lookup by time, a range also takes a block whose end it merely touches: 1000
        // to 1100 includes the block that ends at 1000.
        QTest::newRow("touching an end") << 1000 << 1100 << QList<int>{0, 1};
        QTest::newRow("everything") << 0 << 9000 << QList<int>{0, 1};
        // The last block ends at 6000, and touching would still count there, so the range begins
        // one millisecond later.
        QTest::newRow("after all") << 6001 << 7000 << QList<int>{};
    }
    void blocksInRange()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<int>, expected);
        CTimeLine line;
        line.addBlock(timelinesBlock(0, 1000));
        line.addBlock(timelinesBlock(1000, 5000));
        QList<int> found;
        for (CTimeLineBlock *block : line.getBlocksInRange(timelinesMs(from), timelinesMs(to)))
            found << line.indexOfBlock(block);
        QCOMPARE(found, expected);
        // The first block is running at 1 ms but started at 0, so the search passes it and gives
        // the one starting at 1000.
        QCOMPARE(line.getBlockStartingFrom(timelinesMs(1)), line.getBlock(1));
    }

    void linkedBlocks_data()
    {
        QTest::addColumn<bool>("link");
        QTest::addColumn<int>("fadeOut");
        QTest::addColumn<int>("gap");
        QTest::addColumn<bool>("linked");
        QTest::newRow("linked") << true << 400 << 0 << true;
        QTest::newRow("no link flag") << false << 400 << 0 << false;
        // A fade of 40 ms is one tick, which is too short for a link even with the flag set and no
        // gap.
        QTest::newRow("fade of one tick") << true << 40 << 0 << false;
        // Linked blocks have to meet exactly: the first ends at 1000, and a start at 1001 breaks
        // the link.
        QTest::newRow("gap of one millisecond") << true << 400 << 1 << false;
    }
    void linkedBlocks()
    {
        QFETCH(bool, link);
        QFETCH(int, fadeOut);
        QFETCH(int, gap);
        QFETCH(bool, linked);
        CTimeLine line;
        TestBlock *first = timelinesBlock(0, 1000, link, fadeOut);
        TestBlock *second = timelinesBlock(1000 + gap, 1000, link, fadeOut);
        line.addBlock(first);
        line.addBlock(second);
        QCOMPARE(first->linkedNext(), linked ? second : nullptr);
        QCOMPARE(second->linkedNext(), nullptr); // the last block
        // Inside the fade-out span (ticks 15..24 of 25 for 400 ms).
        QCOMPARE(line.getLinkedBlock(first, 24), linked ? second : nullptr);
        // The fade-out covers the last 10 of 25 ticks and starts at tick 15, so tick 10 has no
        // linked block even where linkedNext() gives one.
        QCOMPARE(line.getLinkedBlock(first, 10), nullptr);
    }

    void timelineParams()
    {
        CTimeLine line;
        CTimeLineParams params;
        line.readParams(params);
        // A new line is folded by default.
        QVERIFY(params.folded);
        params.name = QStringLiteral("Lights");
        params.muted = true;
        params.locked = true;
        params.inputMode = true;
        params.device = QStringLiteral("dev");
        params.config = QStringLiteral("0=1|1=4");
        line.applyParams(params);
        CTimeLineParams back;
        line.readParams(back);
        QCOMPARE(back.name, params.name);
        QVERIFY(back.muted && back.locked && back.inputMode);
        QCOMPARE(back.config, params.config);
    }
};

// Runs the slots under QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestTimelines)
#include "tst_timelines.moc"
