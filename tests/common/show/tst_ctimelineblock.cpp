/*
 * Checks a timeline block on its own and inside a timeline: time range, fades, copying, parameter
 * exchange, text summary, XML and links to the next block. The functions ending in _data fill
 * tables, and Qt Test runs the function of the same name once per row. Times are mostly built with
 * ms() and compared as milliseconds. The XML tests use two helpers, one producing sub-line markup
 * with a chosen declared count and one saving a block to bytes. Several tests separate the value a
 * block stores from the one it reports, since fades are clipped and loop counts hidden depending
 * on other settings.
 */
#include "TimeLineTestSupport.h"

#include <QtTest>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Builds a time by adding milliseconds to a default one. Negative input is used too, and the
// tables rely on close values such as 40 and 41 staying distinct.
KVLTime ms(int msecs)
{
    return KVLTime().addMsecs(msecs);
}


// The declared count goes only into the attribute, while present decides how many elements are
// written, so the two can disagree on purpose. Sub-lines get the types 0, 1, 2 and so on, each
// with one key point.
QString subLinesXml(int declared, int present)
{
    QString xml = QStringLiteral("<KVLTLSUBLINES KVLTLNB=\"%1\">").arg(declared);
    for (int i = 0; i < present; ++i) {
        xml += QStringLiteral("<KVLTLSUBLINE KVLTLTYPE=\"%1\"><KVLTLKEYPOINTS KVLTLNB=\"1\">"
                              "<KVLTLKEYPOINT MSEC=\"TRUE\" KVLTLPOSITION=\"0\" KVLTLTRANSITION=\"0\" "
                              "KVLTLDATA=\"50.0000000000\" KVLTLTYPE=\"4\"/></KVLTLKEYPOINTS></KVLTLSUBLINE>")
                   .arg(i);
    }
    return xml + QStringLiteral("</KVLTLSUBLINES>");
}

// Wraps the block in a full document, so the bytes can be parsed again from the start and compared
// as a whole.
QByteArray saveBlock(const TestBlock &block)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument();
    block.save(writer);
    writer.writeEndDocument();
    return xml;
}

} // namespace

class TestCTimeLineBlock : public QObject
{
    Q_OBJECT

private slots:
    void newBlockDefaults();
    void containsTime_data();
    void containsTime();
    void fadeLevel_data();
    void fadeLevel();
    void copyTakesEffectiveValues();
    void applyParamsWrapsRackPosition_data();
    void applyParamsWrapsRackPosition();
    void getParamsReportsStoredFades();
    void propertyList();
    void loadSubLinesChecksCount_data();
    void loadSubLinesChecksCount();
    void roundTripWithFadesLoopsAndSubLines();
    void automationListOperations();
    void timeLineOrdersAndLinksBlocks();
};

// Index -1 and a null linkedNext are what a block reports while it is in no timeline. The loop
// count reads 1 as long as custom looping is off.
void TestCTimeLineBlock::newBlockDefaults()
{
    TestBlock block;
    QCOMPARE(block.name(), QStringLiteral("New Block"));
    QCOMPARE(block.duration().totalMsecs(), 40);
    QCOMPARE(block.startTime().totalMsecs(), 0);
    QCOMPARE(block.loopCount(), 1.0f);
    QVERIFY(!block.customLoop());
    QVERIFY(block.wrapRackPosition());
    QVERIFY(!block.link());
    QCOMPARE(block.index(), -1);
    QCOMPARE(block.linkedNext(), nullptr);
    QCOMPARE(block.getNumberOfAutomations(), 0);
    QVERIFY(!block.color().isValid());
}

void TestCTimeLineBlock::containsTime_data()
{
    QTest::addColumn<int>("durationMs");
    QTest::addColumn<int>("t");
    QTest::addColumn<bool>("inside");
    // Both ends belong to the block: with a duration of 40, time 40 is inside and 41 is outside.
    // Times are checked here with the block starting at 0.
    QTest::newRow("new block, end") << 40 << 40 << true;
    QTest::newRow("new block, past end") << 40 << 41 << false;
    QTest::newRow("start") << 1000 << 0 << true;
    QTest::newRow("before start") << 1000 << -1 << false;
}

void TestCTimeLineBlock::containsTime()
{
    QFETCH(int, durationMs);
    QFETCH(int, t);
    QFETCH(bool, inside);
    TestBlock block;
    block.setDuration(ms(durationMs));
    QCOMPARE(block.containsTime(ms(t)), inside);
}

void TestCTimeLineBlock::fadeLevel_data()
{
    QTest::addColumn<int>("durationMs");
    QTest::addColumn<int>("fadeInMs");
    QTest::addColumn<int>("fadeOutMs");
    QTest::addColumn<int>("t");
    QTest::addColumn<float>("level");
    // The 2000 fade-in is cut to the 1000 duration, so at 500 the level is 500 / 1000 = 0.5.
    // Without the cut it would be 0.25.
    QTest::newRow("fade-in longer than block is clipped") << 1000 << 2000 << 0 << 500 << 0.5f;
    // The fade-out is counted back from the end: it starts at 10000 - 2000 = 8000, and at 9000 the
    // level is (10000 - 9000) / 2000 = 0.5.
    QTest::newRow("middle of fade-out") << 10000 << 0 << 2000 << 9000 << 0.5f;
    QTest::newRow("start of fade-out") << 10000 << 0 << 2000 << 8000 << 1.0f;
    QTest::newRow("no fades") << 10000 << 0 << 0 << 5000 << 1.0f;
    // At 250 the fade-in alone gives 0.25 and the fade-out alone 0.75. The expected 0.25 shows
    // that the two are not multiplied, which would give 0.1875.
    QTest::newRow("fade-in and fade-out overlap") << 1000 << 1000 << 1000 << 250 << 0.25f;
    // Outside the block the level is 0 even when no fade is set, so a time past the end must not
    // fall through to the full level.
    QTest::newRow("past the end without fade-out") << 1000 << 0 << 0 << 1500 << 0.0f;
    QTest::newRow("past the end of the fade-out") << 1000 << 0 << 500 << 2000 << 0.0f;
    QTest::newRow("before the start") << 1000 << 500 << 0 << -100 << 0.0f;
}

void TestCTimeLineBlock::fadeLevel()
{
    QFETCH(int, durationMs);
    QFETCH(int, fadeInMs);
    QFETCH(int, fadeOutMs);
    QFETCH(int, t);
    QFETCH(float, level);
    TestBlock block;
    block.setDuration(ms(durationMs));
    block.setFadeIn(ms(fadeInMs));
    block.setFadeOut(ms(fadeOutMs));
    QCOMPARE(block.getFadeLevel(ms(t)), level);
}

void TestCTimeLineBlock::copyTakesEffectiveValues()
{
    CTimeLine timeLine;
    auto *source = new TestBlock(&timeLine);
    source->setName(QStringLiteral("Chase"));
    source->setDuration(ms(1000));
    source->setStartTime(ms(4000));
    // Longer than the 1000 duration on purpose, so the copy can show whether it takes the stored
    // 3000 or the clipped 1000.
    source->setFadeIn(ms(3000));
    source->setFadeOut(ms(400));
    // Stored although custom looping is switched off next. The copy must take the reported 1.0,
    // not this hidden 3.5.
    source->setLoopCount(3.5f);
    source->setCustomLoop(false);
    source->setLink(true);
    source->setRackPosition(ms(120));
    auto *automation = new CTimeLineAutomation(source, 1);
    source->addAutomation(automation);
    timeLine.addBlock(source);

    // The copy gets its own uuid and keeps the timeline pointer, but it is not inserted there: its
    // index stays -1 and it has no linked block, although the link flag is copied.
    TestBlock copy(*source);
    QVERIFY(copy.getUuid() != source->getUuid());
    QCOMPARE(copy.name(), QStringLiteral("Chase"));
    QCOMPARE(copy.timeLine(), &timeLine);
    QCOMPARE(copy.startTime().totalMsecs(), 4000);
    QCOMPARE(copy.duration().totalMsecs(), 1000);
    QCOMPARE(copy.fadeIn().totalMsecs(), 1000); // clipped to the duration
    QCOMPARE(copy.fadeOut().totalMsecs(), 400);
    QCOMPARE(copy.rackPosition().totalMsecs(), 120);
    QVERIFY(copy.link());
    QCOMPARE(copy.index(), -1);
    QCOMPARE(copy.linkedNext(), nullptr);

    // custom loop off: the copy keeps 1.0 whatever the field held
    copy.setCustomLoop(true);
    QCOMPARE(copy.loopCount(), 1.0f);

    QCOMPARE(copy.getNumberOfAutomations(), 1);
    // Automations are duplicated, not shared. The new one belongs to the copy and keeps its kind,
    // so changing or deleting one block's automations leaves the other's alone.
    QVERIFY(copy.getAutomationAt(0) != automation);
    QCOMPARE(copy.getAutomationAt(0)->owner(), &copy);
    QCOMPARE(copy.getAutomationAt(0)->kind(), 1);
}

void TestCTimeLineBlock::applyParamsWrapsRackPosition_data()
{
    QTest::addColumn<int>("content");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("stored");
    // The remainder of -5000 by 2000 is -1000, and adding the content length gives 1000.
    QTest::newRow("negative") << 2000 << true << -5000 << 1000;
    // A remainder of 0 from a negative position also gets the content length added, so -4000 is
    // stored as 2000 and not as 0.
    QTest::newRow("negative whole multiple") << 2000 << true << -4000 << 2000;
    QTest::newRow("positive beyond content") << 2000 << true << 5000 << 1000;
    QTest::newRow("inside content") << 2000 << true << 1500 << 1500;
    QTest::newRow("wrapping off") << 2000 << false << -5000 << -5000;
    // With a content length of 0 there is nothing to divide by, so the position has to be stored
    // unchanged even though wrapping is on.
    QTest::newRow("no content to wrap into") << 0 << true << -5000 << -5000;
}

void TestCTimeLineBlock::applyParamsWrapsRackPosition()
{
    QFETCH(int, content);
    QFETCH(bool, wrap);
    QFETCH(int, position);
    QFETCH(int, stored);
    TestBlock block(nullptr, content);
    CTimeLineBlock::params p;
    // Filling the struct from the block first means applyParams changes just the two fields set
    // below and writes the others back as they were.
    block.getParams(p);
    p.wrapRackPosition = wrap;
    p.rackPosition = ms(position);
    block.applyParams(p);
    QCOMPARE(block.rackPosition().totalMsecs(), stored);
}

// Unlike a copy, getParams hands out the fade as stored, 3000 on a block of 1000, so that an edit
// of the duration does not lose it. The loop count is still the reported one, 1.0 instead of the
// stored 2.0.
void TestCTimeLineBlock::getParamsReportsStoredFades()
{
    TestBlock block;
    block.setDuration(ms(1000));
    block.setFadeIn(ms(3000));
    block.setLoopCount(2.0f);
    CTimeLineBlock::params p;
    block.getParams(p);
    QCOMPARE(p.fadeIn.totalMsecs(), 3000);
    QCOMPARE(p.loopCount, 1.0f); // custom loop off

    CTimeLine timeLine;
    p.name = QStringLiteral("Renamed");
    p.timeLine = &timeLine;
    p.startTime = ms(800);
    p.duration = ms(4000);
    p.fadeOut = ms(200);
    p.customLoop = true;
    p.loopCount = 2.5f;
    block.applyParams(p);
    QCOMPARE(block.name(), QStringLiteral("Renamed"));
    QCOMPARE(block.timeLine(), &timeLine);
    QCOMPARE(block.startTime().totalMsecs(), 800);
    QCOMPARE(block.endTime().totalMsecs(), 4800);
    // The stored 3000 fits into the new duration of 4000, so it now takes effect in full. Had
    // getParams returned the clipped value, this would be 1000.
    QCOMPARE(block.effectiveFadeIn().totalMsecs(), 3000);
    QCOMPARE(block.fadeOut().totalMsecs(), 200);
    QCOMPARE(block.loopCount(), 2.5f);
}

void TestCTimeLineBlock::propertyList()
{
    // The second constructor argument is the content duration in milliseconds: 65500 is printed as
    // 01m05s50.
    TestBlock block(nullptr, 65500);
    block.setName(QStringLiteral("Intro"));
    block.setStartTime(ms(1000));
    // 3725000 ms is 1 h, 2 min and 5 s. From an hour on the text drops the hundredths, while
    // shorter times keep them, as with 500 ms shown as 00m00s50.
    block.setDuration(ms(3725000));
    block.setFadeIn(ms(500));
    block.setFadeOut(ms(250));
    QCOMPARE(block.propertyList(),
             QStringLiteral("Name : Intro\nStart time : 00m01s00\nDuration : 1h02m05\n"
                            "Content Duration : 01m05s50\nFade in : 00m00s50\nFade out : 00m00s25"));
}

void TestCTimeLineBlock::loadSubLinesChecksCount_data()
{
    QTest::addColumn<int>("declared");
    QTest::addColumn<int>("present");
    QTest::addColumn<bool>("result");
    QTest::newRow("count higher than read") << 3 << 2 << false;
    QTest::newRow("count lower than read") << 1 << 2 << false;
    QTest::newRow("matching") << 2 << 2 << true;
    QTest::newRow("empty") << 0 << 0 << true;
}

void TestCTimeLineBlock::loadSubLinesChecksCount()
{
    QFETCH(int, declared);
    QFETCH(int, present);
    QFETCH(bool, result);
    QXmlStreamReader reader(subLinesXml(declared, present));
    // loadSubLines expects the reader to stand on the KVLTLSUBLINES start tag already, so the test
    // moves it there first.
    QVERIFY(reader.readNextStartElement());
    TestBlock block;
    // The message is announced only for rows that must fail, because Qt Test also fails a run in
    // which an announced message does not come.
    if (!result)
        QTest::ignoreMessage(QtDebugMsg, "Wrong number of sublines");
    QCOMPARE(block.loadSubLines(reader), result);
    // the automations read stay in the block either way
    QCOMPARE(block.getNumberOfAutomations(), present);
    for (int i = 0; i < present; ++i) {
        QCOMPARE(block.getAutomationAt(i)->kind(), i);
        QCOMPARE(block.getAutomationAt(i)->owner(), &block);
        QCOMPARE(block.getAutomationAt(i)->getNumberOfKeyPoints(), 1);
    }
    // The reader must end on the closing tag of the list, whether or not the count matched, so
    // that the caller can go on with the next element.
    QVERIFY(reader.isEndElement());
    QCOMPARE(reader.name(), QLatin1String("KVLTLSUBLINES"));
}

void TestCTimeLineBlock::roundTripWithFadesLoopsAndSubLines()
{
    TestBlock block;
    // Quotes, the ampersand and angle brackets have to be escaped on writing and restored on
    // reading.
    block.setName(QStringLiteral("Strobe \"fast\" & <loud>"));
    block.setStartTime(KVLTime(250));
    block.setDuration(KVLTime(500));
    block.setFadeIn(KVLTime(25));
    block.setFadeOut(KVLTime(50));
    block.setRackPosition(KVLTime(10));
    block.setLoopCount(4.5f);
    // Without this flag the block would report 1.0 and the 4.5 could not be checked after loading.
    block.setCustomLoop(true);
    block.setLink(true);
    // The kinds are deliberately unsorted: the loaded block must keep the order of insertion and
    // not sort by kind.
    for (int kind : {1, 0, 2}) {
        auto *automation = new CTimeLineAutomation(&block, kind);
        const CTimeLineKeyPoint keyPoint(75.0f, float(kind * 1000), 0);
        automation->insertKeyPoint(keyPoint);
        // The same key point goes in twice. Both must be kept, at the same position, and survive
        // the round trip.
        automation->insertKeyPoint(keyPoint);
        block.addAutomation(automation);
    }

    const QByteArray xml = saveBlock(block);
    QXmlStreamReader reader(xml);
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.name(), QLatin1String("KVLTLBLOCK"));
    TestBlock loaded;
    QVERIFY(loaded.loadAttributes(reader));

    QCOMPARE(loaded.name(), block.name());
    QCOMPARE(loaded.startTime(), block.startTime());
    QCOMPARE(loaded.duration(), block.duration());
    QCOMPARE(loaded.fadeIn(), block.fadeIn());
    QCOMPARE(loaded.fadeOut(), block.fadeOut());
    QCOMPARE(loaded.rackPosition(), block.rackPosition());
    QCOMPARE(loaded.loopCount(), 4.5f);
    QVERIFY(loaded.link());
    QCOMPARE(loaded.getNumberOfAutomations(), 3);
    QCOMPARE(loaded.getAutomationAt(0)->kind(), 1);
    QCOMPARE(loaded.getAutomationAt(1)->kind(), 0);
    QCOMPARE(loaded.getAutomationAt(2)->kind(), 2);
    // getAutomation looks up by kind and getAutomationAt by index; here kind 2 also sits at index
    // 2, so both must give the same object.
    QCOMPARE(loaded.getAutomation(2), loaded.getAutomationAt(2));
    QCOMPARE(loaded.getAutomationAt(2)->getNumberOfKeyPoints(), 2);
    QCOMPARE(loaded.getAutomationAt(2)->getKeyPoint(0)->position(), 2000.0f);
    QCOMPARE(loaded.getAutomationAt(2)->getKeyPoint(0)->firstValue(), 75.0f);

    // Writing the loaded block gives the same text but for the identity.
    loaded.setUuid(block.getUuid() + QStringLiteral("-copy"));
    QByteArray again = saveBlock(loaded);
    // Puts the original uuid back into the text, so any other difference between the two saved
    // versions makes the comparison fail.
    again.replace((block.getUuid() + QStringLiteral("-copy")).toUtf8(), block.getUuid().toUtf8());
    QCOMPARE(again, xml);
}

void TestCTimeLineBlock::automationListOperations()
{
    TestBlock block;
    auto *a = new CTimeLineAutomation(&block, 3);
    auto *b = new CTimeLineAutomation(&block, 1);
    auto *c = new CTimeLineAutomation(&block, 1);
    block.addAutomation(a);
    // Index 0 inserts in front, a repeated automation is ignored and -1 appends, so the list ends
    // as b, a, c.
    block.addAutomation(b, 0);
    block.addAutomation(a); // already held
    block.addAutomation(c, -1);
    QCOMPARE(block.getNumberOfAutomations(), 3);
    QCOMPARE(block.getAutomationAt(0), b);
    QCOMPARE(block.getAutomationAt(1), a);
    QCOMPARE(block.getAutomation(1), b); // the first one of that sub-line
    QCOMPARE(block.getAutomation(7), nullptr);
    block.removeAutomation(b);
    // With b gone, the lookup for kind 1 moves on to c. Removing does not delete, which is why the
    // test deletes b itself.
    QCOMPARE(block.getAutomation(1), c);
    delete b;
    block.removeAutomation(b); // absent: nothing happens
    QCOMPARE(block.getNumberOfAutomations(), 2);
}

void TestCTimeLineBlock::timeLineOrdersAndLinksBlocks()
{
    CTimeLine timeLine;
    auto *late = new TestBlock;
    late->setStartTime(ms(2000));
    late->setDuration(ms(1000));
    auto *first = new TestBlock;
    first->setStartTime(ms(0));
    first->setDuration(ms(1000));
    first->setFadeOut(ms(400));
    first->setLink(true);
    auto *second = new TestBlock;
    second->setStartTime(ms(1000));
    second->setDuration(ms(1000));
    second->setFadeOut(ms(40)); // one tick: too short to fade into the next
    second->setLink(true);

    // The blocks are added out of order to show that the timeline sorts by start time: 0, 1000,
    // 2000.
    timeLine.addBlock(late);
    timeLine.addBlock(first);
    timeLine.addBlock(second);
    QCOMPARE(timeLine.getNumberOfBlocks(), 3);
    QCOMPARE(timeLine.getBlock(0), first);
    QCOMPARE(timeLine.getBlock(1), second);
    QCOMPARE(timeLine.getBlock(2), late);
    QCOMPARE(first->index(), 0);
    QCOMPARE(second->index(), 1);
    QCOMPARE(late->index(), 2);
    QCOMPARE(first->timeLine(), &timeLine);
    // The first block links because its flag is on, it ends at 0 + 1000, exactly where the second
    // starts, and its fade-out is long enough. The second also ends where the next one starts, but
    // its 40 ms fade-out rules the link out. The last never had the flag set.
    QCOMPARE(first->linkedNext(), second);
    QCOMPARE(second->linkedNext(), nullptr);
    QCOMPARE(late->linkedNext(), nullptr);

    // A block whose start equals others' start goes after them.
    auto *sameStart = new TestBlock;
    sameStart->setStartTime(ms(1000));
    timeLine.addBlock(sameStart);
    // Placed after the second block and before the one at 2000. The existing link stays on the
    // earlier of the two blocks starting at 1000.
    QCOMPARE(timeLine.indexOfBlock(sameStart), 2);
    QCOMPARE(first->linkedNext(), second);

    // Removing must detach the block without freeing it, since it is still read and then deleted
    // here, and must work out its neighbours' links again.
    timeLine.removeBlock(second);
    QCOMPARE(second->timeLine(), nullptr);
    QCOMPARE(first->linkedNext(), sameStart); // now the block that starts at its end
    QCOMPARE(timeLine.indexOfBlock(second), -1);
    delete second;
}

QTEST_MAIN(TestCTimeLineBlock)
#include "tst_ctimelineblock.moc"
