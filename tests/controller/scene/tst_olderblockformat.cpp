/*
 * Feeds hand-built XML of the older timeline format to OlderBlockFormat and checks the blocks,
 * timelines and scene that come out of it. Small helpers assemble the XML from key points up to a
 * whole block, and one of them runs the loader on a fresh reader. The tests then compare
 * durations, automation lines, racks and beam selections, and several save the result to see what
 * the current format writes. Time appears in two units: the XML holds milliseconds, while rack
 * content is measured in ticks of 40 ms. Rack kinds must be registered before the first block is
 * read, which the fixture's setup does.
 */
#include "StageTestSupport.h"

#include "CBlockRack.h"
#include "CBlockRackKinds.h"
#include "CDmxFixture.h"
#include "CFeatureGroup.h"
#include "CFixtureBeam.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTimeLineKeyPoint.h"
#include "OlderBlockFormat.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>

#include <memory>

namespace {

// Reads an older "KVLTLBLOCK" text into a block made as the older timeline
// reader makes it.
bool olderBlockFormatRead(CTimeLineBlockArchi &block, const QString &xml,
                          const CFixtureBeamSelections &selection = CFixtureBeamSelections(),
                          CFixtureBeamSelectionsShowArchi *source = nullptr)
{
    QXmlStreamReader reader(xml);
    // The loader is handed a reader that already stands on the block's start element, so the root
    // is entered here first.
    reader.readNextStartElement();
    const bool result = OlderBlockFormat::loadBlock(&block, reader, source, selection, nullptr);
    // The reader ends on the block's end element.
    if (!(reader.isEndElement() && reader.name() == QLatin1String("KVLTLBLOCK")))
        return false;
    // A false result therefore means either that the loader reported a failure or that it left the
    // reader somewhere else than on the closing tag. Tests that need to tell these apart call the
    // loader themselves.
    return result;
}

// Writes the block alone, with no XML document header, so the text can be read again from its
// first element and compared byte for byte with another save.
QByteArray olderBlockFormatSaved(const CTimeLineBlockArchi &block)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    block.save(writer);
    return xml;
}

// One old key point; kind 3 holds a number, kind 2 a point.
QString olderBlockFormatNumber(double position, double value)
{
    // Positions are fractions of one loop: 0 is its start and 1 its end. The loader scales them to
    // the length of the loop.
    return QStringLiteral("<KVLTLKEYPOINT KVLTLPOSITION=\"%1\" KVLTLTRANSITION=\"0\" KVLTLTYPE=\"3\" KVLTLDATA=\"%2\"/>")
        .arg(position)
        .arg(value);
}

QString olderBlockFormatPoint(double position, double x, double y)
{
    return QStringLiteral(
               "<KVLTLKEYPOINT KVLTLPOSITION=\"%1\" KVLTLTRANSITION=\"0\" KVLTLTYPE=\"2\" KVLTLX=\"%2\" KVLTLY=\"%3\"/>")
        .arg(position)
        .arg(x)
        .arg(y);
}

QString olderBlockFormatSubLine(int type, const QString &keyPoints)
{
    return QStringLiteral("<KVLTLSUBLINE KVLTLTYPE=\"%1\" KVLTLMUTED=\"FALSE\" KVLTLLOCKED=\"FALSE\">"
                          "<KVLTLKEYPOINTS>%2</KVLTLKEYPOINTS></KVLTLSUBLINE>")
        .arg(type)
        .arg(keyPoints);
}

// The element carries a rack position of 1200 on purpose, as the loader has to ignore it. The
// children go between the tags and the extra text goes among the attributes, which lets a test add
// an audio path or sublines without a second template.
QString olderBlockFormatBlock(int durationMsecs, const QString &loop, const QString &children = QString(),
                              const QString &extra = QString())
{
    // The placeholders are filled by number and not by place, so %4 may stand before %3. The last
    // three are replaced in a single call, so text inserted for one of them is not searched for
    // the markers of the others.
    return QStringLiteral("<KVLTLBLOCK KVLTLNAME=\"Old\" KVLUID=\"{3c1b7f0e-0000-4000-8000-00000000b10c}\" "
                          "KVLTLDURATION=\"%1\" KVLTLSTARTTIME=\"2000\" KVLTLFADEIN=\"80\" KVLTLFADEOUT=\"120\" "
                          "KVLTLSTARTSLOT=\"-1\" KVLTLENDSLOT=\"-1\" KVLTLLOOP=\"%2\" KVLTLCUSTOMLOOP=\"TRUE\" "
                          "KVLTLSTATIC=\"FALSE\" KVLTLRACKPOSITION=\"1200\" %4>%3</KVLTLBLOCK>")
        .arg(durationMsecs)
        .arg(loop, children, extra);
}

// Works for block automations and for feature lines alike. A null line gives the same empty list
// as a line without key points, so a test that needs the line to exist has to check the pointer as
// well.
QList<float> olderBlockFormatPositions(const CTimeLineAutomation *line)
{
    QList<float> positions;
    if (line) {
        for (const CTimeLineKeyPoint *keyPoint : line->keyPoints())
            positions << keyPoint->position();
    }
    return positions;
}

} // namespace

class TestOlderBlockFormat : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test function, so the kinds are known before any
    // block asks for a rack.
    void initTestCase() { CBlockRackKinds::registerAll(); }

    void plainBlockGetsOneLoopOfFeatureContent_data();
    void plainBlockGetsOneLoopOfFeatureContent();
    void attributesAsTheCurrentFormat();
    void savedAsCurrentFormat();
    void automationSubLines();
    void genericFeatureLinesPlay();
    void subLineCountMismatch();
    void effectRacks_data();
    void effectRacks();
    void audioMakesMediaRack();
    void rackTakesTheTimeLineBeams();
    void featureRackGetsAGroupPerProfile();
    void olderTimeLine();
    void olderSceneReadsAndSavesCurrent();
};

// The expected length is the duration in whole ticks divided by the loop count, cut down to a
// whole number and never below one tick.
void TestOlderBlockFormat::plainBlockGetsOneLoopOfFeatureContent_data()
{
    QTest::addColumn<int>("durationMsecs");
    QTest::addColumn<QString>("loop");
    QTest::addColumn<int>("contentTicks");

    // 4000 ms are 100 ticks, and two loops leave 50 for each. The count is written as a decimal
    // here, since the attribute is read as a float.
    QTest::newRow("4 s, loop 2.0") << 4000 << QStringLiteral("2.0") << 50;
    QTest::newRow("4 s, one loop") << 4000 << QStringLiteral("1") << 100;
    // 100 ticks over three loops are 33.3, and the fraction is dropped.
    QTest::newRow("4 s, loop 3 truncates") << 4000 << QStringLiteral("3") << 33;
    QTest::newRow("zero loop count counts as one") << 4000 << QStringLiteral("0") << 100;
    QTest::newRow("negative loop count counts as one") << 4000 << QStringLiteral("-2") << 100;
    // Text that is no number converts to 0 and then follows the same rule as a zero count.
    QTest::newRow("unreadable loop count counts as one") << 4000 << QStringLiteral("x") << 100;
    // 20 ms divided by 40 is 0 in whole numbers, so the lower limit of one tick applies.
    QTest::newRow("shorter than a tick keeps one tick") << 20 << QStringLiteral("1") << 1;
    // 400 ms are 10 ticks; spread over 50 loops that is 0.2, which truncates to 0 and is raised to
    // 1.
    QTest::newRow("more loops than ticks keeps one tick") << 400 << QStringLiteral("50") << 1;
}

void TestOlderBlockFormat::plainBlockGetsOneLoopOfFeatureContent()
{
    QFETCH(int, durationMsecs);
    QFETCH(QString, loop);
    QFETCH(int, contentTicks);
    CTimeLineBlockArchi block(nullptr);
    QVERIFY(olderBlockFormatRead(block, olderBlockFormatBlock(durationMsecs, loop)));
    QVERIFY(block.rack());
    // The block has no effect element and no audio path, and such a block still gets a rack, of
    // type 1.
    QCOMPARE(block.rackType(), 1);
    QCOMPARE(block.contentDurationTime(), KVLTime(contentTicks));
    QCOMPARE(block.rack()->durationTime(), KVLTime(contentTicks));
    // The calculation is also called directly, with the same whole-tick duration and the same
    // text-to-float conversion, so a wrong length can be traced either to the formula or to its
    // use by the loader.
    QCOMPARE(OlderBlockFormat::loopTicks(durationMsecs / 40, loop.toFloat()), contentTicks);
    // Feature blocks carry Opacity, Phasing and Saturation.
    QVERIFY(block.automationOfKind(0));
    QVERIFY(block.automationOfKind(1));
    QVERIFY(block.automationOfKind(2));
}

void TestOlderBlockFormat::attributesAsTheCurrentFormat()
{
    CTimeLineBlockArchi block(nullptr);
    // The flag's starting value is taken from the new block and not assumed, because the check
    // below is that loading leaves it alone.
    const bool linked = block.isLinked();
    // A value other than 0 is set first. Without it, a loader that never touched the position
    // could pass the check for 0 below.
    block.setRackPosition(KVLTime(7));
    QVERIFY(olderBlockFormatRead(block, olderBlockFormatBlock(4000, QStringLiteral("2"))));
    QCOMPARE(block.name(), QStringLiteral("Old"));
    QCOMPARE(block.getUuid(), QStringLiteral("{3c1b7f0e-0000-4000-8000-00000000b10c}"));
    QCOMPARE(block.duration(), KVLTime(0, 4, 0));
    QCOMPARE(block.startTime(), KVLTime(0, 2, 0));
    QCOMPARE(block.fadeIn(), KVLTime(0, 0, 80));
    QCOMPARE(block.fadeOut(), KVLTime(0, 0, 120));
    // The older format has no rack position and no link flag: the position
    // is 0 whatever the element says and the flag stays as it was.
    QCOMPARE(block.rackPosition(), KVLTime(0));
    QCOMPARE(block.isLinked(), linked);
    QVERIFY(block.customLoop());
    QCOMPARE(block.loopCount(), 2.0f);
}

void TestOlderBlockFormat::savedAsCurrentFormat()
{
    // One line goes to the block's own automation and one to the rack's feature group, so both
    // places where key points are kept take part in the round trip.
    const QString children = QStringLiteral("<KVLTLSUBLINES KVLTLNB=\"2\">")
                             + olderBlockFormatSubLine(202, olderBlockFormatNumber(0, 0) + olderBlockFormatNumber(1, 100))
                             + olderBlockFormatSubLine(4, olderBlockFormatNumber(0, 20) + olderBlockFormatNumber(1, 80))
                             + QStringLiteral("</KVLTLSUBLINES>");
    CTimeLineBlockArchi old(nullptr);
    QVERIFY(olderBlockFormatRead(old, olderBlockFormatBlock(4000, QStringLiteral("2"), children)));
    const QByteArray saved = olderBlockFormatSaved(old);
    QVERIFY(saved.contains("KVLRACK"));
    QVERIFY(saved.contains("RACKTYPE=\"1\""));
    // The input said 1200. The 0 shows that the loaded block is what gets written, not the
    // attribute of the older element.
    QVERIFY(saved.contains("KVLTLRACKPOSITION=\"0\""));
    // The effect element belongs to the older format only; in the saved text the rack element
    // takes its place.
    QVERIFY(!saved.contains("KVLTLEFFECT"));

    // Read back by the current reader, the block saves the same text.
    CTimeLineBlockArchi current(nullptr, 1);
    QXmlStreamReader reader(saved);
    reader.readNextStartElement();
    QVERIFY(current.loadAttributes(reader));
    // Equal text means that nothing the save writes is lost or changed by the current reader. The
    // two checks after it look at the values in memory, which equal text alone would not prove.
    QCOMPARE(olderBlockFormatSaved(current), saved);
    QCOMPARE(current.contentDurationTime(), KVLTime(50));
    QCOMPARE(current.automationValue(1, 25), old.automationValue(1, 25));
}

void TestOlderBlockFormat::automationSubLines()
{
    // Opacity 40 then 100 in each loop of a block of two loops.
    const QString children = QStringLiteral("<KVLTLSUBLINES KVLTLNB=\"1\">")
                             + olderBlockFormatSubLine(202, olderBlockFormatNumber(0, 40) + olderBlockFormatNumber(1, 100))
                             + QStringLiteral("</KVLTLSUBLINES>");
    CTimeLineBlockArchi block(nullptr);
    QVERIFY(olderBlockFormatRead(block, olderBlockFormatBlock(4000, QStringLiteral("2"), children)));
    CTimeLineAutomationArchi *opacity = block.automationOfKind(1);
    QVERIFY(opacity);
    // Positions in milliseconds of the block, repeated per loop.
    QCOMPARE(olderBlockFormatPositions(opacity), (QList<float>{0.0f, 2000.0f, 2000.0f, 4000.0f}));
    QVERIFY(olderBlockFormatPositions(block.automationOfKind(0)).isEmpty());
    // Played: each loop starts at 40 again.
    QCOMPARE(block.automationValue(1, 0), 40.0f);
    QCOMPARE(block.automationValue(1, 25), 40.0f);
}

void TestOlderBlockFormat::genericFeatureLinesPlay()
{
    // The two lines hold different kinds of key point: type 101 holds points and type 4 holds
    // plain numbers. Both use fractions 0 and 1, so their positions must come out the same.
    const QString children = QStringLiteral("<KVLTLSUBLINES KVLTLNB=\"2\">")
                             + olderBlockFormatSubLine(101, olderBlockFormatPoint(0, 0, 0)
                                                                + olderBlockFormatPoint(1, 100, 50))
                             + olderBlockFormatSubLine(4, olderBlockFormatNumber(0, 20) + olderBlockFormatNumber(1, 80))
                             + QStringLiteral("</KVLTLSUBLINES>");
    CTimeLineBlockArchi block(nullptr);
    QVERIFY(olderBlockFormatRead(block, olderBlockFormatBlock(4000, QStringLiteral("2"), children)));
    // The rack is reached through its feature group interface. The cast gives null if the loader
    // made a rack of another sort, which the next check catches.
    auto *groups = dynamic_cast<CFeatureGroupSource *>(block.rack());
    QVERIFY(groups);
    // Asking with a null mode returns the generic group, the one not bound to a fixture profile.
    CFeatureGroup *generic = groups->featureGroupForMode(nullptr);
    QVERIFY(generic);
    // Feature lines run over one loop of content, in ticks: 4 s / 2 = 50.
    QCOMPARE(olderBlockFormatPositions(generic->line(1)), (QList<float>{0.0f, 50.0f}));
    QCOMPARE(olderBlockFormatPositions(generic->line(2)), (QList<float>{0.0f, 50.0f}));
    QVERIFY(olderBlockFormatPositions(generic->line(0)).isEmpty());
    // Played by the rack at content ticks.
    QCOMPARE(block.rack()->valueAt(-1, 2, 0), 20.0f);
    // Tick 25 is halfway through the 50 ticks: 20 + (80 - 20) * 25 / 50 = 50. The point line is at
    // (50, 25) by the same rule, halfway from (0, 0) to (100, 50).
    QCOMPARE(block.rack()->valueAt(-1, 2, 25), 50.0f);
    QCOMPARE(block.rack()->positionAt(25, 0), QPointF(50.0, 25.0));
}

void TestOlderBlockFormat::subLineCountMismatch()
{
    // The list announces three sublines but holds one.
    const QString children = QStringLiteral("<KVLTLSUBLINES KVLTLNB=\"3\">")
                             + olderBlockFormatSubLine(202, olderBlockFormatNumber(0, 40))
                             + QStringLiteral("</KVLTLSUBLINES>");
    CTimeLineBlockArchi block(nullptr);
    // The message has to be announced before the call that prints it. Qt Test also fails the test
    // if the message never comes, so this line checks the report as well as silencing it.
    QTest::ignoreMessage(QtDebugMsg, "Wrong number of sublines");
    QVERIFY(!olderBlockFormatRead(block, olderBlockFormatBlock(4000, QStringLiteral("1"), children)));
    // What was read stays.
    QCOMPARE(block.automationOfKind(1)->getNumberOfKeyPoints(), 1);
    QCOMPARE(block.rackType(), 1);
}

void TestOlderBlockFormat::effectRacks_data()
{
    // The last column serves twice: it is the result expected from the loader, and it tells
    // whether the rack's own duration can be compared.
    QTest::addColumn<QString>("children");
    QTest::addColumn<int>("rackType");
    QTest::addColumn<bool>("holdsContent");

    const QString pixel = QStringLiteral("<KVLTLEFFECT KVLTLTYPE=\"2\" KVLTLINDEX=\"0\"><KVLTLPARAMS KVLTLNB=\"1\">"
                                         "<KVLTLPARAM KVLTLNAME=\"Nothing\" KVLTLTYPE=\"0\" KVLTLVALUE=\"3\"/>"
                                         "</KVLTLPARAMS></KVLTLEFFECT>");
    QTest::newRow("pixel effect") << pixel << 2 << true;
    // An effect kind the catalogue does not know leaves an empty rack of
    // the effect's type.
    QTest::newRow("unknown position effect")
        << QStringLiteral("<KVLTLEFFECT KVLTLTYPE=\"4\" KVLTLINDEX=\"-7\"/>") << 4 << false;
    QTest::newRow("feature kind") << QStringLiteral("<KVLTLEFFECT KVLTLTYPE=\"1\"/>") << 1 << true;
    QTest::newRow("kind 5 makes no rack, then a feature rack")
        << QStringLiteral("<KVLTLEFFECT KVLTLTYPE=\"5\"/>") << 1 << true;
    // If the second effect were used, the rack would be of type 4 and the load would fail, as in
    // the row with the unknown effect. Type 2 and success show that the first one decides.
    QTest::newRow("a second effect is ignored")
        << pixel + QStringLiteral("<KVLTLEFFECT KVLTLTYPE=\"4\" KVLTLINDEX=\"-7\"/>") << 2 << true;
}

void TestOlderBlockFormat::effectRacks()
{
    QFETCH(QString, children);
    QFETCH(int, rackType);
    QFETCH(bool, holdsContent);
    CTimeLineBlockArchi block(nullptr);
    QXmlStreamReader reader(olderBlockFormatBlock(4000, QStringLiteral("2"), children));
    reader.readNextStartElement();
    // The loader is called directly because false is a valid outcome in one row. The shared helper
    // would also return false for a misplaced reader, so the position is checked on its own in the
    // next line.
    QCOMPARE(OlderBlockFormat::loadBlock(&block, reader, nullptr, CFixtureBeamSelections(), nullptr), holdsContent);
    QVERIFY(reader.isEndElement() && reader.name() == QLatin1String("KVLTLBLOCK"));
    QCOMPARE(block.rackType(), rackType);
    // The content length comes from duration and loop count, 4000 / 40 / 2 = 50, and is set even
    // where the rack stays empty.
    QCOMPARE(block.contentDurationTime(), KVLTime(50));
    if (holdsContent)
        QCOMPARE(block.rack()->durationTime(), KVLTime(50));
}

void TestOlderBlockFormat::audioMakesMediaRack()
{
    CTimeLineBlockArchi block(nullptr);
    // The audio path goes in as an extra attribute of the block and not as an effect element. The
    // load succeeds and the path is saved unchanged, whatever the state of the file it names.
    QVERIFY(olderBlockFormatRead(block, olderBlockFormatBlock(4000, QStringLiteral("1"), QString(),
                                                              QStringLiteral("KVLTLAUDIO=\"/no/such/intro.wav\""))));
    QCOMPARE(block.rackType(), 6);
    // Media blocks carry Volume only.
    QVERIFY(block.automationOfKind(3));
    QVERIFY(!block.automationOfKind(1));
    const QByteArray saved = olderBlockFormatSaved(block);
    QVERIFY(saved.contains("RACKTYPE=\"6\""));
    QVERIFY(saved.contains("KVLTLMEDIAPATH=\"/no/such/intro.wav\""));
}

void TestOlderBlockFormat::rackTakesTheTimeLineBeams()
{
    Stage stage;
    stage.fixture(1);
    // Only the first two beams are taken, so a rack that picked up the whole area would not
    // compare equal.
    CFixtureBeamSelections beams(stage.area->getBeams().mid(0, 2));
    {
        CTimeLineBlockArchi block(nullptr);
        QVERIFY(olderBlockFormatRead(block, olderBlockFormatBlock(4000, QStringLiteral("1")), beams));
        QCOMPARE(block.rack()->selection().getBeams(), beams.getBeams());
        // Loose beams leave the rack without a source; only a named selection becomes one.
        QCOMPARE(block.rack()->source(), nullptr);
    }
    {
        // A named selection wins over the beams.
        CFixtureBeamSelectionsShowArchi named(QStringLiteral("Front"));
        // The beam at index 3 is not among the first two, so the comparison below shows which of
        // the two selections was used. The selection is declared before the block and so is
        // destroyed after it, while the rack still refers to it.
        named.addBeam(stage.area->getBeams().at(3));
        CTimeLineBlockArchi block(nullptr);
        QVERIFY(olderBlockFormatRead(block, olderBlockFormatBlock(4000, QStringLiteral("1")), beams, &named));
        QCOMPARE(block.rack()->source(), &named);
        QCOMPARE(block.rack()->selection().getBeams(), named.getBeams());
    }
}

void TestOlderBlockFormat::featureRackGetsAGroupPerProfile()
{
    // Outlives the stage's fixtures.
    std::unique_ptr<CFXLFixture> other(ShowTest::dimmerProfile(QStringLiteral("Other.fxl2"), 2));
    Stage stage;
    stage.fixture(1);
    stage.fixture(20);
    auto *single = new CDmxFixture(other.get());
    const CDmxAddr at{quint16(40), 1};
    single->setAddress(&at);
    single->setArea(stage.area);
    stage.show->AddFixture(single);
    // Beams of both four-beam fixtures of one profile and the other profile's beam.
    const QList<CFixtureBeam *> all = stage.area->getBeams();
    // Two fixtures with four beams each and one with a single beam: 4 + 4 + 1 = 9.
    QCOMPARE(all.size(), 9);
    CFixtureBeamSelections beams(all);
    CTimeLineBlockArchi block(nullptr);
    QVERIFY(olderBlockFormatRead(block, olderBlockFormatBlock(4000, QStringLiteral("1"),
                                                              QStringLiteral("<KVLTLEFFECT KVLTLTYPE=\"1\"/>")),
                                 beams));
    auto *groups = dynamic_cast<CFeatureGroupSource *>(block.rack());
    QVERIFY(groups);
    // One group per profile, then the generic one.
    QCOMPARE(groups->featureGroupCount(), 3);
    QVERIFY(groups->featureGroupForMode(stage.profile.get()));
    QVERIFY(groups->featureGroupForMode(other.get()));
    // Two lookups that are not null could still return one shared group, so they are compared with
    // each other, and the group of the second profile is asked for its profile.
    QVERIFY(groups->featureGroupForMode(stage.profile.get()) != groups->featureGroupForMode(other.get()));
    QCOMPARE(groups->featureGroupForMode(other.get())->profile(), other.get());
    // Without beams the rack keeps only its generic group.
    CTimeLineBlockArchi bare(nullptr);
    QVERIFY(olderBlockFormatRead(bare, olderBlockFormatBlock(4000, QStringLiteral("1"))));
    QCOMPARE(dynamic_cast<CFeatureGroupSource *>(bare.rack())->featureGroupCount(), 1);
}

void TestOlderBlockFormat::olderTimeLine()
{
    Stage stage;
    CDmxFixture *fixture = stage.fixture(1);
    stage.area->addFixture(fixture);
    CTLScenario scene(stage.show, stage.area, false);
    auto *line = new CTimeLineArchi(&scene, QStringLiteral(" "));
    // The fixture's id is used by both beam elements, and a single argument fills both places. The
    // second block lasts 0 ms and gets another ending to its id, so the two blocks differ in id
    // and one of them has no length.
    const QString xml =
        QStringLiteral("<KVLTLTIMELINE KVLTLNAME=\"Front\" KVLUID=\"{3c1b7f0e-0000-4000-8000-0000000071e1}\" "
                       "KVLTLISMASTER=\"FALSE\" KVLTLTARGET=\"0\" KVLTLBLENDING=\"3\" KVLTLMUTED=\"TRUE\" "
                       "KVLTLLOCKED=\"FALSE\" KVLTLFOLDED=\"TRUE\" KVLTLMAPPING=\"\">"
                       "<KVLTLBEAMS KVLTLNB=\"2\"><KVLTLBEAM KVLUID=\"%1\" KVLTLINDEX=\"1\" KVLTLSLOT=\"1\"/>"
                       "<KVLTLBEAM KVLUID=\"%1\" KVLTLINDEX=\"2\"/></KVLTLBEAMS>"
                       "<KVLTLBLOCKS KVLTLNB=\"2\">%2%3</KVLTLBLOCKS></KVLTLTIMELINE>")
            .arg(fixture->getUuid(), olderBlockFormatBlock(4000, QStringLiteral("2")),
                 olderBlockFormatBlock(0, QStringLiteral("1")).replace(QStringLiteral("b10c"), QStringLiteral("b10d")));
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    QVERIFY(OlderBlockFormat::loadTimeLine(line, reader));
    QCOMPARE(line->getName(), QStringLiteral("Front"));
    QCOMPARE(line->blending(), 3);
    QVERIFY(line->isMuted());
    QVERIFY(!line->isLocked());
    // Both blocks stay, in file order, whatever their duration.
    QCOMPARE(line->getNumberOfBlocks(), 2);
    auto *first = dynamic_cast<CTimeLineBlockArchi *>(line->getBlock(0));
    QVERIFY(first && first->rack());
    QCOMPARE(first->timeLine(), line);
    // The beam elements name the fixture by its id and the beam by its index, and the rack gets
    // beams 1 and 2 in that order.
    QCOMPARE(first->rack()->selection().getBeams(),
             (QList<CFixtureBeam *>{fixture->getBeam(1), fixture->getBeam(2)}));
    QCOMPARE(line->getType(), 1);
    // The test deletes each timeline itself, while the scene it was created with is still alive.
    delete line;

    // A master timeline drives every beam of the area; its own beams are
    // not read.
    auto *master = new CTimeLineArchi(&scene, QStringLiteral(" "));
    QString masterXml = xml;
    // The beam list stays in the text on purpose. If it were read, the rack would hold two beams
    // and not all those of the area.
    masterXml.replace(QStringLiteral("KVLTLISMASTER=\"FALSE\""), QStringLiteral("KVLTLISMASTER=\"TRUE\""));
    QXmlStreamReader masterReader(masterXml);
    masterReader.readNextStartElement();
    QVERIFY(OlderBlockFormat::loadTimeLine(master, masterReader));
    auto *block = dynamic_cast<CTimeLineBlockArchi *>(master->getBlock(0));
    QVERIFY(block && block->rack());
    QCOMPARE(block->rack()->selection().getBeams(), stage.area->getBeams());
    delete master;

    // A count that differs is reported; the blocks read stay.
    auto *counted = new CTimeLineArchi(&scene, QStringLiteral(" "));
    QString countedXml = xml;
    // Only the announced number changes, from 2 to 5; the two blocks themselves stay as they were.
    countedXml.replace(QStringLiteral("<KVLTLBLOCKS KVLTLNB=\"2\">"), QStringLiteral("<KVLTLBLOCKS KVLTLNB=\"5\">"));
    QXmlStreamReader countedReader(countedXml);
    countedReader.readNextStartElement();
    QTest::ignoreMessage(QtDebugMsg, "Wrong number of blocks");
    QVERIFY(!OlderBlockFormat::loadTimeLine(counted, countedReader));
    QCOMPARE(counted->getNumberOfBlocks(), 2);
    delete counted;
}

void TestOlderBlockFormat::olderSceneReadsAndSavesCurrent()
{
    Stage stage;
    CDmxFixture *fixture = stage.fixture(1);
    stage.area->addFixture(fixture);
    // A timeline list without "VERSION" is of the older format.
    const QString xml =
        QStringLiteral("<KVLTLSCENE KVLTLNAME=\"Old show\" KVLUID=\"{3c1b7f0e-0000-4000-8000-000000005ce0}\" "
                       "KVLTLTYPE=\"0\"><KVLTLTIMELINES KVLTLNB=\"1\">"
                       "<KVLTLTIMELINE KVLTLNAME=\"Front\" KVLUID=\"{3c1b7f0e-0000-4000-8000-0000000071e2}\" "
                       "KVLTLISMASTER=\"TRUE\" KVLTLTARGET=\"0\"><KVLTLBLOCKS KVLTLNB=\"1\">%1</KVLTLBLOCKS>"
                       "</KVLTLTIMELINE></KVLTLTIMELINES><KVLTLCUES KVLTLNB=\"0\"/></KVLTLSCENE>")
            .arg(olderBlockFormatBlock(4000, QStringLiteral("2"),
                                       QStringLiteral("<KVLTLSUBLINES KVLTLNB=\"1\">")
                                           + olderBlockFormatSubLine(4, olderBlockFormatNumber(0, 20)
                                                                            + olderBlockFormatNumber(1, 80))
                                           + QStringLiteral("</KVLTLSUBLINES>")));
    CTLScenario scene(stage.show, stage.area, false);
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    QVERIFY(scene.load(reader));
    // The timeline read, then the closing empty one.
    QCOMPARE(scene.timeLineCount(), 2);
    // The scene puts the timeline it read first, so index 0 is the one from the text and the empty
    // one follows it.
    auto *block = dynamic_cast<CTimeLineBlockArchi *>(scene.timeLine(0)->getBlock(0));
    QVERIFY(block && block->rack());
    QCOMPARE(block->rack()->selection().getBeams(), stage.area->getBeams());
    QCOMPARE(block->contentDurationTime(), KVLTime(50));
    // The same halfway value as for a single block: from 20 to 80 over 50 ticks, tick 25 gives 50.
    // It shows that the sublines also arrive when the block is read through a whole scene.
    QCOMPARE(block->rack()->valueAt(-1, 2, 25), 50.0f);

    // Saved in the current format, read back and saved again: the same text.
    QByteArray saved;
    {
        QXmlStreamWriter writer(&saved);
        QVERIFY(scene.save(writer));
    }
    // The version mark is what sets the current format apart on reading. With it in the saved
    // text, the second load takes the current path and not the older one.
    QVERIFY(saved.contains("VERSION=\"2\""));
    CTLScenario again(stage.show, stage.area, false);
    QXmlStreamReader current(saved);
    current.readNextStartElement();
    QVERIFY(again.load(current));
    QByteArray resaved;
    {
        QXmlStreamWriter writer(&resaved);
        QVERIFY(again.save(writer));
    }
    // A second save that matches the first shows that the converted scene is stable: reading and
    // saving it again does not alter it further.
    QCOMPARE(resaved, saved);
}

// Runs the tests with a core application and no window system. The generated moc code has to be
// included after it because the test class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestOlderBlockFormat)
#include "tst_olderblockformat.moc"
