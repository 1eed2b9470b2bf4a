/*
 * Tests a timeline block together with the rack that holds its content and the automation curves
 * under it. Helpers build a block with a 2000 ms colour rack, save a block as XML text and read
 * one back; the tests compare the answers for a tick or position with values worked out by hand.
 * Many times are set in milliseconds while steps count ticks of 40 ms, so 2000 ms is 50 ticks.
 * Damaged, oversized and older input is read too, and what could be read must stay usable. Tests
 * that need fixtures put the block on the timeline of a Stage.
 */
#include "RackTestSupport.h"
#include "StageTestSupport.h"

#include "CBlockRackPreserved.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineAutomationArchi.h"

#include <QtTest>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Takes milliseconds, unlike the one-argument KVLTime, which takes ticks: blockTestMs(4000) is as
// long as KVLTime(100).
KVLTime blockTestMs(int msecs)
{
    return KVLTime(0, 0, msecs);
}

// Comparing this text for two blocks also covers stored fields that a test does not check one by
// one, which roundTrip relies on for its last step.
QByteArray blockTestSave(const CTimeLineBlockArchi &block)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    block.save(writer);
    return xml;
}

// A block read from the text into a new block on the timeline.
std::unique_ptr<CTimeLineBlockArchi> blockTestLoad(const QByteArray &xml, bool *result, CTimeLine *timeLine = nullptr)
{
    QXmlStreamReader reader(xml);
    // Moves the reader from the start of the text onto the block's own element, where
    // loadAttributes takes over.
    reader.readNextStartElement();
    // The cast picks the constructor that takes an effect; a number in this place would select the
    // one that takes a rack type.
    auto block = std::make_unique<CTimeLineBlockArchi>(timeLine, static_cast<CEffect *>(nullptr));
    *result = block->loadAttributes(reader);
    // The block is handed back even when the read failed, so that a test can look at what was
    // kept, as wrongSubLineCount does.
    return block;
}

// A colour block of the test rack kind (content 2000 ms).
std::unique_ptr<CTimeLineBlockArchi> blockTestColourBlock(CTimeLine *timeLine = nullptr)
{
    // Type 2 is the number under which the test rack is registered, so a saved block of this kind
    // can be read back as a TestColourRack.
    auto block = std::make_unique<CTimeLineBlockArchi>(timeLine, 2);
    block->setRack(new TestColourRack(block.get()));
    // Set after the rack is in place, so that the 2000 ms (50 ticks) apply to this rack. The tests
    // below count on this length.
    block->setContentDuration(blockTestMs(2000));
    return block;
}

// Each point is given as x = position and y = value, while the key point takes the value first,
// hence the swap. The transition is the same for all points. The curve is not added to the owner's
// automations here, so the caller has to delete it.
CTimeLineAutomationArchi *blockTestCurve(CTimeLineBlockArchi *owner, const QList<QPointF> &points, int transition = 0)
{
    auto *curve = new CTimeLineAutomationArchi(owner, 1);
    for (const QPointF &p : points)
        curve->insertKeyPoint(CTimeLineKeyPoint(float(p.y()), float(p.x()), transition));
    return curve;
}

} // namespace

// The controller's block, its automation sub-lines and the rack base.
class TestBlockArchi : public QObject
{
    Q_OBJECT

private slots:
    // Runs before all tests, because reading a rack of type 2 from XML needs the kind to be
    // registered.
    void initTestCase() { TestColourRack::registerKind(); }

    void rackStep_data()
    {
        // With a custom loop the period is the block's duration divided by the loop count; without
        // one it is the content's own 50 ticks. The block lasts 4000 ms, or 100 ticks, in all
        // rows.
        QTest::addColumn<bool>("customLoop");
        QTest::addColumn<float>("loops");
        QTest::addColumn<int>("rackPosition");
        QTest::addColumn<int>("tick");
        QTest::addColumn<int>("step");
        QTest::newRow("two loops: start") << true << 2.0f << 0 << 0 << 0;
        // 100 ticks shared by two loops make a period of 50, so tick 50 is the first step of the
        // second pass.
        QTest::newRow("two loops: second pass") << true << 2.0f << 0 << 50 << 0;
        QTest::newRow("two loops: half a pass") << true << 2.0f << 0 << 25 << 25;
        // The rack position is an offset into the content: 1000 ms are 25 ticks, so tick 0 already
        // shows step 25.
        QTest::newRow("rack position of one second") << false << 1.0f << 1000 << 0 << 25;
        QTest::newRow("tick 0 maps to step 0") << false << 1.0f << 0 << 0 << 0;
        // The step must never be negative: -10 plus the period of 50 gives 40.
        QTest::newRow("negative tick is moved into the period") << false << 1.0f << 0 << -10 << 40;
        // A loop count of zero must not divide the duration. Read as one loop, the period is 100
        // ticks, and tick 150 falls on step 50.
        QTest::newRow("zero loops read as one") << true << 0.0f << 0 << 150 << 50;
    }
    void rackStep()
    {
        QFETCH(bool, customLoop);
        QFETCH(float, loops);
        QFETCH(int, rackPosition);
        QFETCH(int, tick);
        QFETCH(int, step);
        auto block = blockTestColourBlock();
        block->setDuration(blockTestMs(4000));
        block->setCustomLoop(customLoop);
        block->setLoopCount(loops);
        block->setRackPosition(blockTestMs(rackPosition));
        // Called after duration, custom loop and loop count are set, since the length of the rack
        // is worked out from these.
        block->updateRackDuration();
        QCOMPARE(block->rackStep(tick), step);
    }

    void loopCountWithoutCustomLoop()
    {
        auto block = blockTestColourBlock();
        block->setDuration(blockTestMs(5000));
        // Without a custom loop the count follows from the lengths: 5000 ms over 2000 ms of
        // content is 2.5, which does not end on a full pass.
        QCOMPARE(block->loopCount(), 2.5f);
        QVERIFY(!block->isLoopAligned());
        // At 1000 ms the block is shorter than one pass of 2000 ms, and that counts as aligned
        // although the content is cut off halfway.
        block->setDuration(blockTestMs(1000));
        QVERIFY(block->isLoopAligned());
    }

    void hugeLoopCountKeepsOneTickPeriods()
    {
        auto block = blockTestColourBlock();
        block->setDuration(blockTestMs(4000));
        block->setCustomLoop(true);
        // A count this large would make the period vanish. It is capped at one loop per tick: 4000
        // ms over 40 ms gives 100 loops of 40 ms.
        block->setLoopCount(1.0e30f);
        block->updateRackDuration();
        QCOMPARE(block->loopCount(), 100.0f);
        QCOMPARE(block->rack()->duration(), 40);
        // With a period of a single tick there is no step but 0.
        QCOMPARE(block->rackStep(7), 0);
    }

    void contentPosition()
    {
        auto block = blockTestColourBlock();
        block->setDuration(blockTestMs(4000));
        // Positions here are milliseconds, not ticks. 2500 ms is 500 ms into the second pass of
        // the 2000 ms content.
        QCOMPARE(block->contentPosition(500), 500);
        QCOMPARE(block->contentPosition(2500), 500);
        // The rack position is added before wrapping, so the block starts 1000 ms into its
        // content.
        block->setRackPosition(blockTestMs(1000));
        QCOMPARE(block->contentPosition(0), 1000);
    }

    void slotsAndFlags()
    {
        CTimeLineBlockArchi block(nullptr, 1);
        // An end slot of -1 stands for the slot after the start, here 3 + 1 = 4; a given end such
        // as 9 is kept.
        block.setSlots(3, -1);
        QCOMPARE(block.endSlot(), 4);
        block.setSlots(3, 9);
        QCOMPARE(block.endSlot(), 9);
        // From here on the values come from the constructor: a new block is linked, has a name,
        // and half of its span is 20 ms, half a tick.
        QVERIFY(block.isLinked());
        QCOMPARE(block.name(), QStringLiteral("Basic Block"));
        QCOMPARE(block.timeAtFraction(0.5).totalMsecs(), 20);
    }

    void automationKindsByRack_data()
    {
        // The order of the kinds counts, since the test compares the whole list. Relay and DALI
        // racks have no curves at all.
        QTest::addColumn<int>("rackType");
        QTest::addColumn<QList<int>>("kinds");
        QTest::newRow("basic") << 1 << QList<int>{1, 0, 2};
        QTest::newRow("media") << 6 << QList<int>{3};
        QTest::newRow("relay") << 8 << QList<int>{};
        QTest::newRow("dali") << 9 << QList<int>{};
    }
    void automationKindsByRack()
    {
        QFETCH(int, rackType);
        QFETCH(QList<int>, kinds);
        CTimeLineBlockArchi block(nullptr, 1);
        // The rack decides which curves a block has, so rebuildAutomations has to follow the
        // change of rack.
        block.setRack(CBlockRackRegistry::create(rackType, &block));
        block.rebuildAutomations();
        QCOMPARE(block.subLineKinds(), kinds);
        QCOMPARE(block.getNumberOfAutomations(), kinds.size());
        // A media block asked for opacity has none.
        if (rackType == 6)
            QCOMPARE(block.automationValue(1, 0), -1.0f);
    }

    void toolTipLines_data()
    {
        QTest::addColumn<int>("rackType");
        QTest::addColumn<int>("lines");
        QTest::newRow("relay") << 8 << 3;
        QTest::newRow("dali") << 9 << 2;
        QTest::newRow("feature") << 1 << 6;
    }
    void toolTipLines()
    {
        QFETCH(int, rackType);
        QFETCH(int, lines);
        CTimeLineBlockArchi block(nullptr, rackType);
        // Confirms that the constructor gave the block the rack type asked for, as the number of
        // lines depends on it.
        QCOMPARE(block.rackType(), rackType);
        QCOMPARE(block.toolTipText().split(QLatin1Char('\n')).size(), lines);
        // A trailing line break would show as an empty last line in the tool tip, and it would
        // also add one to the count above.
        QVERIFY(!block.toolTipText().endsWith(QLatin1Char('\n')));
    }

    void automationCacheFollowsTheTick()
    {
        auto block = blockTestColourBlock();
        block->setDuration(blockTestMs(4000));
        // The argument is the kind and not the place in the list: subLineKinds gives 1, 0, 2 for
        // this rack, yet 1 fetches the opacity curve and 0 the phasing curve.
        auto *opacity = static_cast<CTimeLineAutomationArchi *>(block->getAutomation(1));
        QVERIFY(opacity);
        opacity->insertKeyPoint(CTimeLineKeyPoint(0.0f, 0.0f, 0));
        // Key points lie in milliseconds while automationValue is asked by tick. Tick 50 is 2000
        // ms, halfway to 4000, so a rise from 0 to 100 gives 50.
        opacity->insertKeyPoint(CTimeLineKeyPoint(100.0f, 4000.0f, 0));
        QCOMPARE(block->automationValue(1, 50), 50.0f);
        QCOMPARE(block->automationValue(0, 50), -1.0f); // phasing without key points
        // A change of the curve shows once the cache is invalidated.
        opacity->getKeyPoint(1)->setValue(50.0f);
        // The same tick is asked again on purpose: the value kept for it is still 50, though the
        // curve has changed. Whoever edits a key point directly has to invalidate the cache.
        QCOMPARE(block->automationValue(1, 50), 50.0f);
        block->invalidateAutomationCache();
        // Now worked out anew: halfway from 0 to 50 is 25.
        QCOMPARE(block->automationValue(1, 50), 25.0f);
        // A kind the block does not have answers -1, the same as a curve without key points.
        QCOMPARE(block->automationValue(7, 50), -1.0f);
    }

    void phasing()
    {
        Stage stage;
        CDmxFixture *f = stage.fixture(1);
        // Released because the timeline takes the block over in the next line.
        auto *block = blockTestColourBlock(stage.timeLine).release();
        stage.timeLine->addBlock(block);
        CFixtureBeamSelections beams(f->getBeams());
        block->rack()->setSelection(beams);
        // All beams of the fixture are selected, which gives the four targets that the phase shift
        // is divided by.
        QCOMPARE(block->rack()->targetCount(), 4);
        auto *phasing = static_cast<CTimeLineAutomationArchi *>(block->getAutomation(0));
        // A single key point holds for the whole curve, so phasing is 1 at any tick.
        phasing->insertKeyPoint(CTimeLineKeyPoint(1.0f, 0.0f, 0));
        // n = 50 ticks; slot 2 of 4 at full phasing moves by 25 ticks.
        QCOMPARE(block->phasedTick(10, 2), 35);
        // 40 + 25 = 65 runs past the 50 ticks and wraps to 15.
        QCOMPARE(block->phasedTick(40, 2), 15);
        // 25 + 25 lands exactly on 50 and stays there; it is not turned into 0, as only a sum
        // beyond the period wraps.
        QCOMPARE(block->phasedTick(25, 2), 50);
        phasing->getKeyPoint(0)->setValue(0.0f);
        // Without this the old phasing value could still be served for a tick already asked. With
        // phasing at 0 the tick comes back unshifted.
        block->invalidateAutomationCache();
        QCOMPARE(block->phasedTick(10, 2), 10);
    }

    void roundTrip()
    {
        auto block = blockTestColourBlock();
        // The name holds the characters that XML must escape, so a missing escape would break the
        // reading or change the name.
        block->setName(QStringLiteral("Sweep <fast> & \"bright\""));
        block->setStartTime(blockTestMs(1200));
        block->setDuration(blockTestMs(6000));
        block->setFadeIn(blockTestMs(400));
        block->setFadeOut(blockTestMs(9000)); // stored as set, capped in use
        block->setRackPosition(blockTestMs(-400));
        block->setSlots(2, 5);
        block->setStatic(true);
        block->setCustomLoop(true);
        // More digits than the file keeps: the loop count is written as 3.14159, and reading and
        // writing that must give the same text again.
        block->setLoopCount(3.14159265f);
        block->setLink(false);
        // Done before saving, so that the rack's stored length already fits the new duration and
        // loop count.
        block->updateRackDuration();
        static_cast<TestColourRack *>(block->rack())->level = 0.5f;
        auto *opacity = static_cast<CTimeLineAutomationArchi *>(block->getAutomation(1));
        opacity->insertKeyPoint(CTimeLineKeyPoint(20.0f, 0.0f, 0));
        opacity->insertKeyPoint(CTimeLineKeyPoint(90.0f, 3000.0f, 50));
        // The three key points use a plain, a hold and an easing transition. A transition belongs
        // to the stretch that leads to its key point, so 50 here holds the 20 until 3000 ms.
        opacity->insertKeyPoint(CTimeLineKeyPoint(40.0f, 6000.0f, QEasingCurve::OutBounce));
        const QByteArray xml = blockTestSave(*block);
        QVERIFY(xml.contains("KVLTLLOOP=\"3.14159\""));
        QVERIFY(xml.contains("KVLTLCUSTOMLOOP=\"TRUE\""));
        QVERIFY(xml.contains("RACKTYPE=\"2\""));

        const QString uuid = block->getUuid();
        // The first block is deleted before the text is read, so that two blocks never carry the
        // same uuid at once.
        block.reset();
        bool ok = false;
        auto back = blockTestLoad(xml, &ok);
        QVERIFY(ok);
        QCOMPARE(back->getUuid(), uuid);
        QCOMPARE(back->startTime().totalMsecs(), 1200);
        QCOMPARE(back->fadeOut().totalMsecs(), 9000);
        // The stored 9000 ms survive the file, while the fade in use is limited to the block's
        // 6000 ms.
        QCOMPARE(back->effectiveFadeOut().totalMsecs(), 6000);
        QCOMPARE(back->rackPosition().totalMsecs(), -400);
        QCOMPARE(back->startSlot(), 2);
        QCOMPARE(back->endSlot(), 5);
        QVERIFY(back->isStatic());
        QVERIFY(!back->isLinked());
        QCOMPARE(back->rackType(), 2);
        QCOMPARE(static_cast<TestColourRack *>(back->rack())->level, 0.5f);
        QCOMPARE(back->subLineKinds(), (QList<int>{1, 0, 2}));
        // Held until the key point at 3000 ms (tick 75), then eased back.
        QCOMPARE(back->automationValue(1, 30), 20.0f);
        // Tick 74 is 2960 ms, the last tick before the key point, and still gives the held value.
        QCOMPARE(back->automationValue(1, 74), 20.0f);
        QCOMPARE(back->automationValue(1, 75), 90.0f);
        QCOMPARE(back->automationValue(1, 150), 40.0f);
        // Written again it is the same text.
        QCOMPARE(blockTestSave(*back), xml);
    }

    // A block read from a file ends within the longest a scene may run
    // (24 hours), with a message, and its timeline lists it by a few key
    // times (one per tick of its span took 33 s and 2.3 GB).
    void hugeTimesAreBoundedOnReading_data()
    {
        // The times are passed as text, because one of them does not fit into an int.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("startMsecs");
        QTest::addColumn<int>("durationMsecs");
        QTest::addColumn<int>("contentMsecs");
        const int day = int(CTimeLineBlockArchi::MaxTimeMsecs);
        QTest::newRow("duration") << "0" << "2147483647" << "2000" << 0 << day << 2000;
        // The start is limited first and takes up the whole day, which leaves a duration of 0.
        QTest::newRow("start and duration") << "2147483647" << "2147483647" << "2000" << day << 0 << 2000;
        // Start and duration are each within a day, but their sum of 90000000 ms is not. The start
        // is kept and the duration cut to 86400000 - 80000000 = 6400000 ms.
        QTest::newRow("ends past a day") << "80000000" << "10000000" << "2000" << 80000000 << day - 80000000 << 2000;
        // The largest signed 64-bit number: it must be limited before it is narrowed to an int, or
        // it would wrap to a small or negative length.
        QTest::newRow("content") << "0" << "4000" << "9223372036854775807" << 0 << 4000 << day;
    }
    void hugeTimesAreBoundedOnReading()
    {
        QFETCH(QString, start);
        QFETCH(QString, duration);
        QFETCH(QString, content);
        QFETCH(int, startMsecs);
        QFETCH(int, durationMsecs);
        QFETCH(int, contentMsecs);
        const QByteArray xml = QStringLiteral("<KVLTLBLOCK KVLTLNAME=\"Long\" KVLTLDURATION=\"%1\" KVLTLSTARTTIME=\"%2\">"
                                              "<KVLRACK RACKTYPE=\"2\" KVLTLDURATION=\"%3\" LEVEL=\"1\"/>"
                                              "<KVLTLSUBLINES KVLTLNB=\"0\"/></KVLTLBLOCK>")
                                   .arg(duration, start, content)
                                   .toUtf8();
        // Must come before the read that causes the warning. It also makes the message compulsory:
        // Qt Test fails the row if it never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("24 hours")));
        CTLScenario scene(nullptr, nullptr, true);
        CTimeLineArchi *line = scene.timeLine(0);
        bool ok = false;
        std::unique_ptr<CTimeLineBlockArchi> block = blockTestLoad(xml, &ok, line);
        QVERIFY(ok);
        QCOMPARE(block->startTime().totalMsecs(), startMsecs);
        QCOMPARE(block->duration().totalMsecs(), durationMsecs);
        QCOMPARE(block->rack()->duration(), qMax(40, contentMsecs));
        // The timeline owns the block from here on, and lists its key times.
        line->addBlock(block.release());
        // A few entries at most, whatever the length of the block. One per tick would be 2160000
        // entries for a day.
        QVERIFY(line->keyTimes().size() <= 4);
        scene.updateKeyTimes(true);
        QVERIFY(scene.keyTimes().size() <= 4);
    }

    void unlistedRackTypeLeavesNoRack_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("5") << 5;
        QTest::newRow("12") << 12;
        QTest::newRow("negative") << -3;
    }
    void unlistedRackTypeLeavesNoRack()
    {
        QFETCH(int, type);
        // The unknown rack has nested elements, which must be skipped as a whole; otherwise the
        // reader would not find the sub-lines that follow it.
        const QByteArray xml = QStringLiteral("<KVLTLBLOCK KVLTLNAME=\"X\" KVLTLDURATION=\"2000\" KVLTLSTARTTIME=\"0\">"
                                              "<KVLRACK RACKTYPE=\"%1\" KVLTLDURATION=\"10\"><A><B/></A></KVLRACK>"
                                              "<KVLTLSUBLINES KVLTLNB=\"0\"/></KVLTLBLOCK>")
                                   .arg(type)
                                   .toUtf8();
        bool ok = false;
        auto block = blockTestLoad(xml, &ok);
        // An unknown rack type is no read error: the block stays, without a rack and with type 0.
        QVERIFY(ok);
        QCOMPARE(block->rack(), nullptr);
        QCOMPARE(block->rackType(), 0);
        // Nothing that needs a rack fails without one.
        QCOMPARE(block->rackStep(12), 0);
        QCOMPARE(block->contentPosition(12), 0);
        // Without a rack there are no targets to spread over, so the tick is returned unchanged.
        QCOMPARE(block->phasedTick(12, 1), 12);
        QCOMPARE(block->loopCount(), 1.0f);
    }

    void unbuiltKindKeepsItsContent()
    {
        // All attributes of the block are given, with rack content the program only has to carry
        // along: an attribute, nested elements, and text with an escaped character.
        const QByteArray xml =
            "<KVLTLBLOCK KVLUID=\"dali-block-1\" KVLTLNAME=\"DALI command\" KVLTLDURATION=\"2000\" KVLTLSTARTTIME=\"40\" "
            "KVLTLFADEIN=\"0\" KVLTLFADEOUT=\"0\" KVLTLRACKPOSITION=\"0\" KVLTLSTARTSLOT=\"-1\" KVLTLENDSLOT=\"-1\" "
            "KVLTLLOOP=\"1\" KVLTLCUSTOMLOOP=\"FALSE\" KVLTLLINK=\"TRUE\" KVLTLSTATIC=\"FALSE\">"
            "<KVLRACK RACKTYPE=\"9\" KVLTLDURATION=\"5\" MODE=\"2\"><KVLTLACTION TYPE=\"3\"><CMD A=\"1\">text &amp; more</CMD>"
            "</KVLTLACTION><TARGETS NB=\"0\"/></KVLRACK><KVLTLSUBLINES KVLTLNB=\"0\"/></KVLTLBLOCK>";
        bool ok = false;
        auto block = blockTestLoad(xml, &ok);
        QVERIFY(ok);
        QCOMPARE(block->rackType(), 9);
        QVERIFY(dynamic_cast<CBlockRackPreserved *>(block->rack()));
        // The stored duration below 40 ms is raised to one tick.
        QCOMPARE(block->contentDuration(), 40);
        const QByteArray again = blockTestSave(*block);
        QVERIFY(again.contains("MODE=\"2\""));
        // Searched as one piece of text, so order, nesting and the escaped character must all be
        // the same as in the input.
        QVERIFY(again.contains("<KVLTLACTION TYPE=\"3\"><CMD A=\"1\">text &amp; more</CMD></KVLTLACTION>"));
        QVERIFY(again.contains("<TARGETS NB=\"0\"/>"));
        // A copy of the block keeps it too.
        CTimeLineBlockArchi copy(*block);
        QVERIFY(blockTestSave(copy).contains("<CMD A=\"1\">text &amp; more</CMD>"));
    }

    void wrongSubLineCount()
    {
        // Announces three sub-lines but holds one.
        const QByteArray xml = "<KVLTLBLOCK KVLTLDURATION=\"2000\"><KVLTLSUBLINES KVLTLNB=\"3\">"
                               "<KVLTLSUBLINE KVLTLTYPE=\"1\"><KVLTLKEYPOINTS KVLTLNB=\"0\"/></KVLTLSUBLINE>"
                               "</KVLTLSUBLINES></KVLTLBLOCK>";
        // Starts as true, so the check below shows that the read really set it to false.
        bool ok = true;
        QTest::ignoreMessage(QtDebugMsg, "Wrong number of sublines");
        auto block = blockTestLoad(xml, &ok);
        QVERIFY(!ok);
        // The one sub-line that was there is kept in spite of the failed read.
        QCOMPARE(block->getNumberOfAutomations(), 1);
    }

    void subLineValues_data()
    {
        QTest::addColumn<QList<QPointF>>("points"); // position, value
        QTest::addColumn<bool>("link");
        QTest::addColumn<bool>("interpolate");
        QTest::addColumn<int>("transition");
        QTest::addColumn<double>("x");
        QTest::addColumn<float>("expected");
        const QList<QPointF> two{{0, 10}, {100, 50}};
        QTest::newRow("after the last") << two << false << true << 0 << 150.0 << 50.0f;
        // A linked curve runs on from its last key point to the first of the next period. With a
        // period of 200, position 150 is halfway from 50 at 100 to 10 at 200, which gives 30.
        QTest::newRow("loop to the first") << two << true << true << 0 << 150.0 << 30.0f;
        // Position 20 lies before the first key point, so it belongs to the stretch from 80 at 150
        // to 10 at 250. As 220 it is 70 of 100 along: 80 - 0.7 * 70 = 31.
        QTest::newRow("before the first, looped")
            << QList<QPointF>{{50, 10}, {150, 80}} << true << true << 0 << 20.0 << 31.0f;
        // Without interpolation the last key point reached holds, so halfway still gives 10.
        QTest::newRow("without interpolate") << two << false << false << 0 << 50.0 << 10.0f;
        QTest::newRow("at a key point") << two << false << false << 0 << 0.0 << 10.0f;
        // A hold ends exactly at its key point: position 100 gives 50, and the next row shows 99
        // still at 10.
        QTest::newRow("hold at the last") << two << false << true << 50 << 100.0 << 50.0f;
        QTest::newRow("hold between") << two << false << true << 50 << 99.0 << 10.0f;
        QTest::newRow("one key point") << QList<QPointF>{{30, 70}} << false << true << 0 << 500.0 << 70.0f;
        // -1 stands for no value, so callers can tell an empty curve from one that gives 0.
        QTest::newRow("no key point") << QList<QPointF>{} << false << true << 0 << 5.0 << -1.0f;
    }
    void subLineValues()
    {
        QFETCH(QList<QPointF>, points);
        QFETCH(bool, link);
        QFETCH(bool, interpolate);
        QFETCH(int, transition);
        QFETCH(double, x);
        QFETCH(float, expected);
        CTimeLineBlockArchi block(nullptr, 1);
        // Gives the linked rows their period of 200; the other rows do not depend on it.
        block.setContentDuration(KVLTime(200));
        // Declared after the block, so the curve is deleted before the block it refers to.
        std::unique_ptr<CTimeLineAutomationArchi> curve(blockTestCurve(&block, points, transition));
        curve->setLinkPoints(link);
        curve->setInterpolate(interpolate);
        QCOMPARE(curve->valueAt(x), expected);
    }

    void subLineColoursPointsAndPresets()
    {
        CTimeLineAutomationArchi curve(nullptr, 0);
        // An empty curve has an answer meaning nothing for each sort of value: the point (-1, -1),
        // an invalid colour, an empty list and a null preset.
        QCOMPARE(curve.pointAt(3), QPointF(-1, -1));
        QVERIFY(!curve.colorAt(3, 0).isValid());
        QVERIFY(curve.colorsAt(3).isEmpty());
        QCOMPARE(curve.presetAt(3), nullptr);
        QKvlColor red, blue;
        // clear leaves all components unset, which is not the same as 0: a component unset in both
        // colours must stay unset in the blend.
        red.clear();
        red.setComponent(0, 1.0f);
        blue.clear();
        blue.setComponent(2, 1.0f);
        curve.insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(red), 0, 0));
        curve.insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(blue), 10, 0));
        const QKvlColor half = curve.colorAt(5, 0);
        // Red is set in the first colour alone; the second counts as 0 there, so halfway gives
        // 0.5.
        QCOMPARE(half.getComponent(0), 0.5f);
        QCOMPARE(half.getComponent(2), 0.5f);
        QVERIFY(!half.isComponentSet(1));
        QCOMPARE(curve.colorsAt(5).first().getComponent(0), 1.0f); // lists do not blend
        QCOMPARE(curve.colorsAt(10).first().getComponent(2), 1.0f);

        CTimeLineAutomationArchi path(nullptr, 1);
        path.insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(QPointF(0, 0)), 0, 0));
        // Transition 51 is the counterpart of the hold: the value jumps to this key point as soon
        // as the stretch begins, so position 3 already gives its point.
        path.insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(QPointF(1, 0.5)), 10, 51));
        QCOMPARE(path.pointAt(3), QPointF(1, 0.5));
    }

    void mutedAndLockedFollowTheTimeline()
    {
        CTimeLine line;
        auto *block = new CTimeLineBlockArchi(&line, 1);
        line.addBlock(block);
        auto *curve = static_cast<CTimeLineAutomationArchi *>(block->getAutomation(1));
        // A curve reports its timeline's flags on top of its own, without being told of the
        // change, while its own flag stays false.
        QVERIFY(!curve->isMuted());
        line.setMuted(true);
        line.setLocked(true);
        QVERIFY(curve->isMuted());
        QVERIFY(curve->isLocked());
        QVERIFY(!curve->ownMuted());
        CTimeLine other;
        // Copying fixes the state seen at that moment: what came from the timeline becomes the
        // copy's own flag, so the copy stays muted and locked without an owner.
        CTimeLineAutomationArchi copy(*curve, nullptr);
        copy.setOwner(nullptr);
        QVERIFY(copy.isMuted());
        QVERIFY(copy.ownLocked());
        CTimeLineAutomationState state;
        copy.readState(state);
        QVERIFY(state.muted && state.locked);
    }

    void subLineXml()
    {
        CTimeLineAutomationArchi curve(nullptr, 3);
        curve.setMuted(true);
        curve.setLinkPoints(true);
        curve.insertKeyPoint(CTimeLineKeyPoint(5.0f, 10.0f, 0));
        QByteArray xml;
        QXmlStreamWriter writer(&xml);
        QVERIFY(curve.writeXml(writer));
        // Compares attribute order too, so a change in how the element is written shows up here.
        QVERIFY(xml.startsWith("<KVLTLSUBLINE KVLTLMUTED=\"TRUE\" KVLTLLOCKED=\"FALSE\" KVLTLTYPE=\"3\" KVLTLLINKPOINTS=\"TRUE\">"));
        QXmlStreamReader reader(xml);
        reader.readNextStartElement();
        // Made with kind 0, so the kind 3 found below can only come from the text.
        CTimeLineAutomationArchi back(nullptr, 0);
        QVERIFY(back.readXml(reader));
        QVERIFY(back.ownMuted() && back.linkPoints() && !back.ownLocked());
        QCOMPARE(back.kind(), 3);
        QCOMPARE(back.getNumberOfKeyPoints(), 1);

        // A preset key point without data stays as the number -1.
        QXmlStreamReader bad("<KVLTLSUBLINE KVLTLTYPE=\"1\"><KVLTLKEYPOINTS KVLTLNB=\"2\">"
                             "<KVLTLKEYPOINT MSEC=\"TRUE\" KVLTLPOSITION=\"4\" KVLTLTRANSITION=\"0\" KVLTLTYPE=\"4\"/>"
                             "</KVLTLKEYPOINTS></KVLTLSUBLINE>");
        bad.readNextStartElement();
        CTimeLineAutomationArchi partial(nullptr, 0);
        // The return value reports the wrong count, yet the key point that was read stays.
        QVERIFY(!partial.readXml(bad)); // the count says two
        QCOMPARE(partial.getNumberOfKeyPoints(), 1);
        QCOMPARE(partial.getKeyPoint(0)->firstValue(), -1.0f);
        // The reader has to end on the closing tag of the sub-line even after a failed read, or
        // the reading of the elements after it would start in the wrong place.
        QVERIFY(bad.isEndElement());
        QCOMPARE(bad.name(), QLatin1String("KVLTLSUBLINE"));
    }

    void olderSubLines_data()
    {
        // Older sub-lines store a key point as a fraction of one loop. Reading turns it into
        // positions over the whole length and repeats it for each loop.
        QTest::addColumn<int>("length");
        QTest::addColumn<float>("loops");
        QTest::addColumn<QList<float>>("positions");
        // Two loops of 4000 / 2 = 2000 each, with a key point at half of each: 1000 and 2000 +
        // 1000 = 3000.
        QTest::newRow("block automation, two loops") << 4000 << 2.0f << QList<float>{1000, 3000};
        QTest::newRow("feature line") << 50 << 1.0f << QList<float>{25};
        QTest::newRow("no loop") << 4000 << 0.0f << QList<float>{};
        QTest::newRow("absurd loop count is bounded") << 4000 << 1.0e9f
                                                      << QList<float>{}; // checked by count below
    }
    void olderSubLines()
    {
        QFETCH(int, length);
        QFETCH(float, loops);
        QFETCH(QList<float>, positions);
        QXmlStreamReader reader("<KVLTLSUBLINE KVLTLMUTED=\"TRUE\"><KVLTLKEYPOINTS KVLTLNB=\"1\">"
                                "<KVLTLKEYPOINT KVLTLPOSITION=\"0.5\" KVLTLTRANSITION=\"0\" KVLTLTYPE=\"3\" KVLTLDATA=\"0.7\"/>"
                                "</KVLTLKEYPOINTS></KVLTLSUBLINE>");
        reader.readNextStartElement();
        CTimeLineAutomationArchi curve(nullptr, 1);
        QVERIFY(curve.readOldXml(reader, length, loops));
        QVERIFY(curve.ownMuted());
        // The capped row would need a very long list, so the number of key points is checked
        // instead: one per loop, up to MaxOldLoops.
        if (loops > 1000.0f) {
            QCOMPARE(curve.getNumberOfKeyPoints(), int(CTimeLineAutomationArchi::MaxOldLoops));
            return;
        }
        QList<float> found;
        for (int i = 0; i < curve.getNumberOfKeyPoints(); ++i)
            found << curve.getKeyPoint(i)->position();
        QCOMPARE(found, positions);
    }

    void slotMapFollowsTheArea()
    {
        Stage stage;
        CDmxFixture *a = stage.fixture(1);
        CDmxFixture *b = stage.fixture(20);
        // Made without a timeline and released at once, as addBlock below passes it to the stage's
        // timeline.
        auto *block = blockTestColourBlock().release();
        CBlockRack *rack = block->rack();
        rack->addBeam(a->getBeam(0));
        rack->initialise();
        QVERIFY(rack->slotMap().isEmpty()); // not in a scene yet
        stage.timeLine->addBlock(block);
        CFixtureBeamSelections pick;
        // Group numbers start at 1. The two beams of fixture b share group 2 and so move as one
        // slot.
        pick.addBeam(a->getBeam(0), 1);
        pick.addBeam(b->getBeam(0), 2);
        pick.addBeam(b->getBeam(1), 2);
        rack->setSelection(pick);
        const QList<CFixtureBeam *> &beams = stage.area->getBeams();
        // The map has an entry for each beam of the area, in the area's order: the slot counted
        // from 0, or -1 for a beam that is not selected.
        QCOMPARE(rack->slotMap().size(), beams.size());
        QCOMPARE(rack->slotMap().at(beams.indexOf(a->getBeam(0))), 0);
        QCOMPARE(rack->slotMap().at(beams.indexOf(b->getBeam(0))), 1);
        QCOMPARE(rack->slotMap().at(beams.indexOf(b->getBeam(1))), 1);
        QCOMPARE(rack->slotMap().at(beams.indexOf(a->getBeam(1))), -1);
        // Targets count beams, not groups: three beams in two slots.
        QCOMPARE(rack->targetCount(), 3);
        // Removing group 1 renumbers the rest from 1.
        rack->removeBeamAndUpdate(a->getBeam(0));
        QCOMPARE(rack->slotMap().at(beams.indexOf(b->getBeam(0))), 0);
        QCOMPARE(rack->slotMap().at(beams.indexOf(a->getBeam(0))), -1);
    }

    void beamsElement()
    {
        Stage stage;
        CDmxFixture *a = stage.fixture(1);
        auto *block = blockTestColourBlock().release();
        stage.timeLine->addBlock(block);
        CBlockRack *rack = block->rack();
        // The second beam has no slot of its own and the third names a fixture that does not
        // exist.
        const QString xml = QStringLiteral("<KVLTLBEAMS KVLUID=\"\" KVLTLNB=\"3\">"
                                           "<KVLTLBEAM KVLUID=\"%1\" KVLTLINDEX=\"1\" KVLTLSLOT=\"4\"/>"
                                           "<KVLTLBEAM KVLUID=\"%1\" KVLTLINDEX=\"2\"/>"
                                           "<KVLTLBEAM KVLUID=\"gone\" KVLTLINDEX=\"0\"/>"
                                           "</KVLTLBEAMS>")
                                .arg(a->getUuid());
        QXmlStreamReader reader(xml);
        reader.readNextStartElement();
        // A lost fixture makes the read fail but does not discard the two beams that were found.
        QVERIFY(!rack->loadBeams(reader)); // one fixture no longer exists
        QCOMPARE(rack->selection().count(), 2);
        QCOMPARE(rack->selection().at(0).second, quint16(4)); // the stored group
        QCOMPARE(rack->selection().at(1).second, quint16(5)); // the next free number

        auto *named = new CFixtureBeamSelectionsShowArchi(QStringLiteral("Front"));
        named->addBeam(a->getBeam(3), 1);
        stage.show->insertBeamSelection(named, -1);
        // From now on the rack takes its beams from the named selection, so the two loaded above
        // no longer count.
        rack->setSource(named);
        QCOMPARE(rack->selection().count(), 1);
        QByteArray written;
        QXmlStreamWriter writer(&written);
        QVERIFY(rack->saveBeams(writer));
        // The beams of a named selection are not written with the rack, just its uuid and a count
        // of 0, so a later change to the selection reaches the rack.
        QCOMPARE(written, QStringLiteral("<KVLTLBEAMS KVLUID=\"%1\" KVLTLNB=\"0\"/>").arg(named->getUuid()).toUtf8());
        QXmlStreamReader back(written);
        back.readNextStartElement();
        // Clears the source first, so that finding it again proves it was looked up by the uuid in
        // the text.
        rack->setSource(nullptr);
        QVERIFY(rack->loadBeams(back));
        QCOMPARE(rack->source(), named);

        QXmlStreamReader deleted("<KVLTLBEAMS KVLUID=\"no-such-selection\" KVLTLNB=\"0\"/>");
        deleted.readNextStartElement();
        rack->setSource(nullptr);
        // A uuid that leads to no selection is reported, and the rack is left without a source.
        QVERIFY(!rack->loadBeams(deleted));
        QCOMPARE(rack->source(), nullptr);
    }

    void previewWraps()
    {
        auto block = blockTestColourBlock();
        CBlockRack *rack = block->rack();
        rack->setDuration(blockTestMs(4000));
        // Starts on the last of the 100 ticks (4000 ms), so the next step must go back to 0 and
        // not to 100.
        rack->setPlaying(true, KVLTime(99));
        rack->advancePreview();
        QCOMPARE(rack->currentTime().toTicks(), 0);
        rack->advancePreview();
        QCOMPARE(rack->currentTime().toTicks(), 1);
    }

    void baseLookupsGiveNothing()
    {
        // A preserved rack has no content it can evaluate, so it shows the base answers that a
        // caller must take as nothing to output.
        CBlockRackPreserved rack(8, nullptr);
        QCOMPARE(rack.valueAt(-1, 2, 0), -1.0f);
        QCOMPARE(rack.positionAt(0, 0), QPointF(-1, -1));
        QVERIFY(!rack.colorAt(0, nullptr, 0).isValid());
        QCOMPARE(rack.presetAt(-1, 0, 0), nullptr);
        QVERIFY(!rack.isEffect() && !rack.hasTargets() && !rack.isMapping());
    }

    void paramsRoundTrip()
    {
        auto block = blockTestColourBlock();
        CTimeLineBlockParams params;
        // Reading first fills all fields, so that applying them leaves the ones not changed below
        // as they were.
        block->readParams(params);
        params.name = QStringLiteral("Renamed");
        params.duration = blockTestMs(8000);
        params.contentDuration = blockTestMs(4000);
        params.startSlot = 1;
        params.endSlot = -1;
        params.isStatic = true;
        params.link = false;
        block->applyParams(params);
        QCOMPARE(block->name(), QStringLiteral("Renamed"));
        QCOMPARE(block->endSlot(), 2);
        // Block and rack must agree on the content length after the change. The longer block
        // duration of 8000 ms does not stretch the content.
        QCOMPARE(block->contentDuration(), 4000);
        QCOMPARE(block->rack()->duration(), 4000);
        QVERIFY(block->isStatic());
        QVERIFY(!block->isLinked());
    }
};

// Runs without a GUI application, so tests added here cannot use widgets or windows.
QTEST_GUILESS_MAIN(TestBlockArchi)
#include "tst_blockarchi.moc"
