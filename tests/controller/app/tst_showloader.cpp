// Importing shows of the previous generation (".shw"): both scrambled forms,
// the patch, groups and step scenes they hold, and files that are damaged,
// oversized or point outside the profile folder.

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

#include <sys/resource.h>

#include "../../common/fixturelib/FxlTestSupport.h"
#include "LegacyShowTestSupport.h"
#include "../../common/show/ShowPatchTestSupport.h"

#include "CBlockRackKinds.h"
#include "CBlockRackWithDmxIn.h"
#include "CFixtureBeam.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CSceneArchi.h"
#include "CStepRecorded.h"
#include "CTrovaPro2Area.h"
#include "CTrovaPro2DmxFixture.h"
#include "CTrovaPro2Project.h"
#include "CTrovaShowLoader.h"
#include "QtKvlCore.h"
#include "TrovaPro2KvlCoreBuilder.h"

namespace {

// Puts a TrovaPro2KvlCoreBuilder on the core unless the builder there already is one, so a second
// call does not replace it.
void showLoaderTestBuilder()
{
    // A dynamic_cast of a null pointer gives null, so a core with no builder at all takes this
    // branch too.
    if (!dynamic_cast<TrovaPro2KvlCoreBuilder *>(QtKvlCore::instance()->getBuilder()))
        QtKvlCore::instance()->setBuilder(new TrovaPro2KvlCoreBuilder);
    CBlockRackKinds::registerAll();
}

// One fixture element as a show file holds it, made from a profile of four channels and two beams.
// The profile lives only until the return, and the result is plain bytes. The element does not
// choose the profile on import: the "LIBRARY" element ahead of it in the list does.
QByteArray showLoaderTestFixture(int address, int universe, const QPoint &position = QPoint())
{
    std::unique_ptr<CFXLFixture> profile(ShowTest::dimmerProfile(QStringLiteral("Maker/Dim4.fxl2"), 4, 2));
    return legacyShowFixture(profile.get(), address, universe, position);
}

// Wraps the body in the root element of a show. An empty version tests how a missing number is
// read, and an empty declaration leaves the encoding of the text unstated.
QByteArray showLoaderTestShow(const QByteArray &body, const QByteArray &version = "15.800",
                              const QByteArray &declaration = "<?xml version=\"1.0\"?>")
{
    return declaration + "<SHWFILE VERSION=\"3\" TYPE=\"SHOW\" VERSION_SOFT=\"" + version + "\">" + body
        + "</SHWFILE>";
}

// Four fixture elements of which three are imported: 1:10, 1:509 and 2:1. The one at 1:509 takes
// channels 509 to 512 and so ends exactly at the end of its universe. Only the one at 1:10 has a
// position, which beamOffsets() relies on.
QByteArray showLoaderTestPatch()
{
    return "<CONFIGURATION NBUNIVERS=\"2\"><FLAG UNIVERSC_0=\"00\"/></CONFIGURATION>"
           "<PATCH NBFIXTURE=\"3\"><FIXTURES>"
        + showLoaderTestFixture(1, 1) // before any profile: passed over
        + "<LIBRARY NAME=\"Maker/Dim4.fxl\"/>" + showLoaderTestFixture(10, 1, QPoint(100, 50))
        + showLoaderTestFixture(509, 1) + showLoaderTestFixture(1, 2) + "</FIXTURES></PATCH>";
}

// Opening for writing empties an existing file, so calls with the default name replace the show
// written before. The QFile closes as the function returns, so the bytes are out of its buffer
// before the caller opens the path.
QString showLoaderTestWrite(const QTemporaryDir &dir, const QByteArray &bytes, const QString &name = "show.shw")
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// The patch as "universe:address" texts in the project's own order, so a comparison checks the
// order of the fixtures as well.
QStringList showLoaderTestFixtures(CTrovaPro2Project &project)
{
    QStringList lines;
    for (CFixture *f : *project.getFixtures())
        lines << f->getAddress()->toString();
    return lines;
}

// "VmRSS" or "VmHWM" of this process, in MB (-1 when unknown).
double showLoaderTestMemoryMb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1.0;
    // A line reads like "VmRSS:", a tab, then "2048 kB". The key is passed with its colon, so
    // skipping its length plus one also drops the tab; the first word left is 2048, and divided by
    // 1024 it gives 2 MB.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key)) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1.0;
}

// The peak resident memory ("VmHWM") starts again from what is resident
// now: what an earlier test took does not hide what the next one takes.
bool showLoaderTestResetPeak()
{
    // Linux takes a "5" written here as the request to set the peak back to the current resident
    // size. The result is false where the file can't be opened.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

} // namespace

// Each test, and each data row, runs between init() and cleanup() with a library and a project of
// its own. The loaders are never handed the project: they are made without arguments and their
// results are looked up in m_project, so that project has to exist before openFile() is called.
class TestShowLoader : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first init(), so the builder and the rack kinds are in
    // place when the first project is made.
    void initTestCase() { showLoaderTestBuilder(); }
    void init()
    {
        // The library comes first because the profile below is written under a relative name,
        // which has to land in this temporary folder.
        m_library.reset(new FxlTest::TempLibrary);
        QVERIFY(ShowTest::writeProfileFile(QStringLiteral("Maker/Dim4.fxl2"), 4, 2));
        m_project.reset(new CTrovaPro2Project);
        // The area "Old" is a marker: a successful import leaves a single area named "Global" in
        // its place, while a refused one must leave "Old" standing.
        m_project->addArea(new CTrovaPro2Area(m_project.get(), QStringLiteral("Old"), Qt::red));
    }
    // Emptying both pointers here also means init() never builds a new project or library while
    // the old one is alive; reset(new ...) alone would construct the new object before deleting
    // the old.
    void cleanup()
    {
        // The project goes before the library, the reverse of the order in which init() made them.
        m_project.reset();
        m_library.reset();
    }

    void forms_data();
    void forms();
    void patchAndGroups();
    void universeCount_data();
    void universeCount();
    void beamOffsets_data();
    void beamOffsets();
    void stepScenes();
    void stepDataOrder();
    void fixturesByAddress();
    void largeValues_data();
    void largeValues();
    void commaValues_data();
    void commaValues();
    void refusedFiles_data();
    void refusedFiles();
    void fileAtTheBounds();
    void groupMembers_data();
    void groupMembers();
    void profileOutsideLibrary();
    void codecs();

private:
    // Declared before the project, so that if both are still set when the object is destroyed, the
    // project again goes first.
    std::unique_ptr<FxlTest::TempLibrary> m_library;
    std::unique_ptr<CTrovaPro2Project> m_project;
    // Shared by all the tests and not emptied between them; each show is written over the last
    // one.
    QTemporaryDir m_dir;
};

// The rows wrap the same patch in different ways, so forms() can expect one result from all of
// them.
void TestShowLoader::forms_data()
{
    QTest::addColumn<QByteArray>("file");
    const QByteArray show = showLoaderTestShow(showLoaderTestPatch());
    QTest::newRow("whole form") << legacyShowScrambled(show);
    QTest::newRow("blocked, one block") << legacyShowBlocked(show);
    // Spaces after the closing root tag are allowed in XML, so the padding changes the length and
    // not the content. At 20000 bytes the data fills its two blocks with nothing left over, the
    // edge case of splitting into blocks.
    QByteArray padded = show;
    padded.append(QByteArray(20000 - padded.size(), ' '));
    // Catches a show that has grown past 20000 bytes, for which the padding above would no longer
    // give this length.
    QCOMPARE(padded.size(), 20000);
    QTest::newRow("blocked, exactly two blocks") << legacyShowBlocked(padded);
    // Latin-1 text without a declaration: read again with one added.
    const QByteArray latin = showLoaderTestShow(showLoaderTestPatch() + "<SCENES><SCENE NAME=\"Caf\xe9\"/></SCENES>",
                                                "15.800", QByteArray());
    // The byte e9 followed by a quote is not valid UTF-8, which is what XML assumes without a
    // declaration, so a first reading of this text can't succeed.
    QTest::newRow("whole form, Latin-1 without declaration") << legacyShowScrambled(latin);
}

// Whatever the wrapping, the same three fixtures must arrive, and the area "Old" must have given
// way to "Global".
void TestShowLoader::forms()
{
    QFETCH(QByteArray, file);
    CTrovaShowLoader loader;
    QVERIFY2(loader.openFile(showLoaderTestWrite(m_dir, file)), qPrintable(loader.errorString()));
    QCOMPARE(loader.softwareVersion(), QStringLiteral("15.800"));
    QCOMPARE(showLoaderTestFixtures(*m_project), (QStringList{"1:10", "1:509", "2:1"}));
    QCOMPARE(m_project->getNumberOfAreas(), 1);
    QCOMPARE(m_project->getArea(0)->getName(), QStringLiteral("Global"));
    // Only the Latin-1 row holds a scene. Its name must come out as the real letter, so it is
    // compared with the UTF-8 spelling c3 a9 of the single byte e9.
    if (QByteArray(QTest::currentDataTag()).contains("Latin-1"))
        QCOMPARE(m_project->getScenesOfArea(nullptr).value(0)->getName(), QString::fromUtf8("Caf\xc3\xa9"));
}

// Members are matched by any address a fixture covers, not just its first. Address 11 lies in the
// fixture at 10 (channels 10 to 13) and KVLINDEX 1 picks its beam 1; address 510 lies in the one
// at 509. Member "d" leads to the same fixture and beam as "a" and adds nothing, so "Front" ends
// with two beams.
void TestShowLoader::patchAndGroups()
{
    const QByteArray body = showLoaderTestPatch()
        + "<FIXTUREGROUP TYPE=\"0\"><GROUP NAME=\"Front\">"
          "<FIXTURE NAME=\"a\" ADDRESS=\"11\" UNIVERS=\"1\" KVLINDEX=\"1\" INDEX=\"1\"/>"
          "<FIXTURE NAME=\"b\" ADDRESS=\"510\" UNIVERS=\"0\" INDEX=\"1\"/>" // universe 1, no KVLINDEX: beam 0
          "<FIXTURE NAME=\"c\" ADDRESS=\"300\" UNIVERS=\"2\"/>" // nobody there
          "<FIXTURE NAME=\"d\" ADDRESS=\"10\" UNIVERS=\"1\" KVLINDEX=\"1\" INDEX=\"1\"/>" // twice
          "</GROUP><GROUP NAME=\"Back\"/></FIXTUREGROUP>";
    CTrovaShowLoader loader;
    QVERIFY2(loader.openFile(showLoaderTestWrite(m_dir, legacyShowScrambled(showLoaderTestShow(body)))),
             qPrintable(loader.errorString()));
    CFixture *first = m_project->getFixtures()->at(0);
    QVERIFY(dynamic_cast<CTrovaPro2DmxFixture *>(first));
    QCOMPARE(first->getArea(), m_project->getArea(0));
    const QList<CFixtureBeamSelectionsShowArchi *> groups = m_project->getBeamSelectionsOfArea(nullptr);
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups.at(0)->getName(), QStringLiteral("Front"));
    CFixture *second = m_project->getFixtures()->at(1);
    // The order is that of the members in the file. The second entry is beam 0 although its member
    // has INDEX 1: without KVLINDEX, INDEX does not choose the beam.
    QCOMPARE(groups.at(0)->getBeams(), (QList<CFixtureBeam *>{first->getBeam(1), second->getBeam(0)}));
    // A group without members is still imported, as an empty one.
    QCOMPARE(groups.at(1)->getBeams().size(), 0);
}

// A count of zero or none becomes 1, and one that is too large is cut to the maximum; neither
// makes the import fail.
void TestShowLoader::universeCount_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<int>("universes");
    QTest::newRow("zero") << QByteArray("<CONFIGURATION NBUNIVERS=\"0\"/>") << 1;
    QTest::newRow("missing") << QByteArray("<CONFIGURATION/>") << 1;
    QTest::newRow("five") << QByteArray("<CONFIGURATION NBUNIVERS=\"5\"/>") << 5;
    QTest::newRow("beyond the maximum") << QByteArray("<CONFIGURATION NBUNIVERS=\"100000\"/>")
                                        << int(CShow::maxUniverse);
}

void TestShowLoader::universeCount()
{
    QFETCH(QByteArray, config);
    QFETCH(int, universes);
    CTrovaShowLoader loader;
    QVERIFY(loader.openFile(showLoaderTestWrite(m_dir, legacyShowScrambled(showLoaderTestShow(config)))));
    // The count is read from CShow itself and not through m_project, so what a test sets is not
    // tied to one project object.
    QCOMPARE(CShow::getNumberOfUniverses(), universes);
}

// Only 15.700 is expected to move the beams. Its close neighbour 15.701 and the older 14.999 must
// not, nor may a version that is empty or lacks its second field.
void TestShowLoader::beamOffsets_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<bool>("shifted");
    QTest::newRow("15.700") << QByteArray("15.700") << true;
    QTest::newRow("14.999") << QByteArray("14.999") << false;
    QTest::newRow("15.701") << QByteArray("15.701") << false;
    QTest::newRow("16.0") << QByteArray("16.0") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("one field") << QByteArray("15") << false;
}

// For the one shifted version the fixture's position is added to each beam's offset: with the
// position (100, 50), a beam at (x, y) in the profile ends at (x + 100, y + 50). The position of
// the fixture itself is the same for all versions.
void TestShowLoader::beamOffsets()
{
    QFETCH(QByteArray, version);
    QFETCH(bool, shifted);
    CTrovaShowLoader loader;
    QVERIFY(loader.openFile(
        showLoaderTestWrite(m_dir, legacyShowScrambled(showLoaderTestShow(showLoaderTestPatch(), version)))));
    CFixture *fixture = m_project->getFixtures()->at(0);
    QCOMPARE(fixture->getPosition(), QPoint(100, 50));
    std::unique_ptr<CFXLFixture> profile(ShowTest::dimmerProfile(QStringLiteral("Maker/Dim4.fxl2"), 4, 2));
    // A fixture built straight from the profile and never imported, so its offsets are the
    // unshifted reference. The profile is declared first and therefore outlives it.
    CTrovaPro2DmxFixture plain(profile.get());
    for (int i = 0; i < 2; ++i) {
        const QPoint expected = plain.getBeam(i)->getOffset() + (shifted ? QPoint(100, 50) : QPoint());
        QCOMPARE(fixture->getBeam(i)->getOffset(), expected);
    }
}

// One scene with two steps and one with none. The steps cover compressed universes, a comma list
// and data addressed to a fixture, and the checks follow the values down to single channels.
void TestShowLoader::stepScenes()
{
    QByteArray universe1(512, '\0');
    // Byte n of a universe is channel n + 1: these three set channel 1 to 11, channel 10 to 99 and
    // channel 512 to 7.
    universe1[0] = char(11);
    universe1[9] = char(99);
    universe1[511] = char(7);
    // The attribute index counts universes from 0, so UNIVERSC_0 fills universe 1. NBSTEP says 3
    // while the scene holds two steps, and the import has to go by the steps it finds.
    const QByteArray body = showLoaderTestPatch()
        + "<SCENES NBSCENE=\"2\"><SCENE NAME=\"Intro\" NBSTEP=\"3\" COLOR=\"#ff0000\">"
          "<STEP FADETIME=\"25\" WAITTIME=\"50\" DIMMERVAL=\"255\"><DMX UNIVERSC_0=\""
        + legacyShowHexZip(universe1)
        + "\"/><DMX UNIVERSC_1=\"" + legacyShowHexZip("\x21") + "\"/><DMX UNIVERS_0=\",,5\"/></STEP>"
          "<STEP FADETIME=\"0\" WAITTIME=\"0\"><FIXDMX UNIVERS=\"1\" ADDRESS=\"509\" DATA=\""
        + legacyShowHexZip(QByteArray("\x01\x02\x03\x04\x05", 5)) + "\"/></STEP>"
        + "</SCENE><SCENE NAME=\"Empty\"/></SCENES>";
    CTrovaShowLoader loader;
    QVERIFY2(loader.openFile(showLoaderTestWrite(m_dir, legacyShowScrambled(showLoaderTestShow(body)))),
             qPrintable(loader.errorString()));
    const QList<CScene *> scenes = m_project->getScenesOfArea(m_project->getArea(0));
    QCOMPARE(scenes.size(), 2);
    auto *intro = dynamic_cast<CSceneArchi *>(scenes.at(0));
    QVERIFY(intro);
    QCOMPARE(intro->getName(), QStringLiteral("Intro"));
    QCOMPARE(intro->kind(), 3u);
    auto *rack = dynamic_cast<CBlockRackWithDmxIn *>(intro->recordedDmxRack());
    QVERIFY(rack);
    QCOMPARE(rack->stepCount(), 2);

    CStepRecorded *first = rack->recordedStep(0);
    // Times are counted in units of 40 ms: a fade of 25 gives 1000 ms and a wait of 50 gives 2000
    // ms.
    QCOMPARE(first->getFadeTime().totalMsecs(), 1000);
    QCOMPARE(first->getWaitTime().totalMsecs(), 2000);
    QCOMPARE(first->config(), (QList<int>{0, 1}));
    // Later "DMX" elements write over earlier ones; a universe list that
    // does not start at 0 is not read.
    QCOMPARE(first->channelValue(1, 1), quint8(0));
    // Empty fields are written as 0 and not skipped. Channel 1 shows it: it was 11 from the first
    // element and is 0 after ",,5".
    QCOMPARE(first->channelValue(1, 2), quint8(0));
    QCOMPARE(first->channelValue(1, 3), quint8(5));
    // The list ",,5" has three fields and so writes channels 1 to 3 only; channels 10 and 512 keep
    // what the first element gave them.
    QCOMPARE(first->channelValue(1, 10), quint8(99));
    QCOMPARE(first->channelValue(1, 512), quint8(7));
    // The 0x21 meant for universe 2 came in an element that starts at UNIVERSC_1, so it is not
    // taken.
    QCOMPARE(first->channelValue(2, 1), quint8(0));

    CStepRecorded *second = rack->recordedStep(1);
    // A wait of 0 is raised to one unit of 40 ms.
    QCOMPARE(second->getWaitTime().totalMsecs(), 40);
    // A fixture's data stops at the end of its universe.
    QCOMPARE(second->channelValue(1, 509), quint8(1));
    // Five bytes start at 509, so the first four fill channels 509 to 512. The fifth is dropped
    // and must not run over into channel 1 of universe 2.
    QCOMPARE(second->channelValue(1, 512), quint8(4));
    QCOMPARE(second->channelValue(2, 1), quint8(0));
    // The sum of both steps: 1000 + 2000 for the first, 0 + 40 for the second.
    QCOMPARE(rack->duration(), 3040);

    // Every beam of the zone is driven; the fixture at 1:10 outputs the
    // recorded channels 10 to 13 of the first step.
    QCOMPARE(rack->selection().getEntries().size(), 6);
    CFixture *fixture = m_project->getFixtures()->at(0);
    // Time 30 lies past the first step's fade of 25 and within its wait of 50, so the step's
    // values stand at full. Index 0 of the fixture's data is its address 10, which holds 99.
    const CDmxFixtureData data = rack->fixtureDataAt(30, fixture);
    QCOMPARE(data.getChannelDmxValue(0), quint8(99));
    QCOMPARE(data.getChannelDmxValue(1), quint8(0));

    auto *empty = dynamic_cast<CSceneArchi *>(scenes.at(1));
    QVERIFY(empty);
    // A scene without steps still gets its rack, with a step count of 0.
    QCOMPARE(dynamic_cast<CBlockRackWithDmxIn *>(empty->recordedDmxRack())->stepCount(), 0);
}

// Universe data and fixture data are applied in the order of the file, so the later one wins on
// channel 10: 0x50 in the first step, where the fixture's data comes last, and 10 in the second,
// where the list does.
void TestShowLoader::stepDataOrder()
{
    const QByteArray fixdmx = "<FIXDMX UNIVERS=\"1\" ADDRESS=\"10\" DATA=\"" + legacyShowHexZip("\x50\x50") + "\"/>";
    // Each field equals its channel number, so a value also tells which field it came from.
    const QByteArray dmx = "<DMX UNIVERS_0=\"1,2,3,4,5,6,7,8,9,10,11\"/>";
    // A fixture's second value in one step (here at its second channel) is
    // not taken: one value per fixture and step.
    const QByteArray again = "<FIXDMX UNIVERS=\"1\" ADDRESS=\"11\" DATA=\"" + legacyShowHexZip("\x60\x60") + "\"/>";
    const QByteArray body = showLoaderTestPatch() + "<SCENES><SCENE NAME=\"a\"><STEP>" + dmx + fixdmx
        + "</STEP><STEP>" + fixdmx + dmx + "</STEP><STEP>" + fixdmx + again + "</STEP></SCENE></SCENES>";
    CTrovaShowLoader loader;
    QVERIFY(loader.openFile(showLoaderTestWrite(m_dir, legacyShowScrambled(showLoaderTestShow(body)))));
    auto *scene = dynamic_cast<CSceneArchi *>(m_project->getScenesOfArea(nullptr).value(0));
    QVERIFY(scene);
    auto *rack = dynamic_cast<CBlockRackWithDmxIn *>(scene->recordedDmxRack());
    QCOMPARE(rack->recordedStep(0)->channelValue(1, 10), quint8(0x50));
    // Channel 9 lies just before the fixture and keeps the 9 of the list, so the fixture's data
    // touches only its own channels.
    QCOMPARE(rack->recordedStep(0)->channelValue(1, 9), quint8(9));
    QCOMPARE(rack->recordedStep(1)->channelValue(1, 10), quint8(10));
    QCOMPARE(rack->recordedStep(2)->channelValue(1, 10), quint8(0x50));
    // Address 11 belongs to the fixture at 10, which already has its value in this step. Had the
    // second one been taken, a 0x60 would show up here.
    QCOMPARE(rack->recordedStep(2)->channelValue(1, 11), quint8(0x50));
}

// Every address of a patch with overlapping fixtures and some crossing the
// end of their universe finds the fixture the patch itself
// finds there: a step per address gives that fixture's channels the step's
// value, and a group per address holds that fixture's first beam.
void TestShowLoader::fixturesByAddress()
{
    std::unique_ptr<CFXLFixture> wide(ShowTest::dimmerProfile(QStringLiteral("Maker/Dim12.fxl2"), 12, 1));
    // The loader reads the profile from the library, while the copy in memory above serves to
    // write the fixture elements.
    QVERIFY(ShowTest::writeProfileFile(QStringLiteral("Maker/Dim12.fxl2"), 12, 1));
    auto wideAt = [&wide](int address, int universe) { return legacyShowFixture(wide.get(), address, universe); };
    // Runs past the end of the universe and past the fixture at 600, so addresses where nothing
    // may be found are tried as well.
    const int last = 620;
    // On universe 1 the small fixtures start at 1, 10 and 509 and the wide ones at 8, 12, 505 and
    // 508, so 8 to 19, 10 to 13 and 12 to 23 overlap. The fixture at 2:5 must never be found for
    // an address of universe 1.
    QByteArray body = "<CONFIGURATION NBUNIVERS=\"2\"/><PATCH><FIXTURES><LIBRARY NAME=\"Maker/Dim4.fxl\"/>"
        + showLoaderTestFixture(1, 1) + showLoaderTestFixture(10, 1) + showLoaderTestFixture(509, 1)
        + showLoaderTestFixture(0, 1) + showLoaderTestFixture(5, 2) + "<LIBRARY NAME=\"Maker/Dim12.fxl\"/>"
        + wideAt(8, 1) + wideAt(12, 1) + wideAt(505, 1) + wideAt(508, 1) + wideAt(600, 1)
        + "</FIXTURES></PATCH><FIXTUREGROUP>";
    for (int a = 0; a <= last; ++a)
        body += "<GROUP NAME=\"" + QByteArray::number(a) + "\"><FIXTURE ADDRESS=\"" + QByteArray::number(a)
            + "\" UNIVERS=\"1\"/></GROUP>";
    body += "</FIXTUREGROUP><SCENES><SCENE NAME=\"a\">";
    // Gives 1 to 250 and never 0, so a channel that was written can't be mistaken for an untouched
    // one, and neighbouring addresses differ.
    auto valueOf = [](int a) { return char(a % 250 + 1); };
    // Twelve bytes are enough for the widest fixture; one of four channels must take just the
    // first four.
    for (int a = 0; a <= last; ++a)
        body += "<STEP><FIXDMX UNIVERS=\"1\" ADDRESS=\"" + QByteArray::number(a) + "\" DATA=\""
            + legacyShowHexZip(QByteArray(12, valueOf(a))) + "\"/></STEP>";
    body += "</SCENE></SCENES>";
    CTrovaShowLoader loader;
    QVERIFY2(loader.openFile(showLoaderTestWrite(m_dir, legacyShowScrambled(showLoaderTestShow(body)))),
             qPrintable(loader.errorString()));
    // All ten are counted, including those at 0 and 600 that hold no address.
    QCOMPARE(m_project->getFixtures()->count(), 10);
    auto *scene = dynamic_cast<CSceneArchi *>(m_project->getScenesOfArea(nullptr).value(0));
    QVERIFY(scene);
    auto *rack = dynamic_cast<CBlockRackWithDmxIn *>(scene->recordedDmxRack());
    QCOMPARE(rack->stepCount(), last + 1);
    const QList<CFixtureBeamSelectionsShowArchi *> groups = m_project->getBeamSelectionsOfArea(nullptr);
    QCOMPARE(groups.size(), last + 1);
    int found = 0;
    for (int a = 0; a <= last; ++a) {
        const CDmxAddr at{quint16(a), 1};
        // The project's own lookup is the reference. Where fixtures overlap, the loader has to
        // choose the same one, whichever that is.
        CFixture *fixture = m_project->GetFixtureByAddress(&at);
        found += fixture ? 1 : 0;
        QByteArray expected(512, '\0');
        if (fixture) {
            // The data goes in from the fixture's first channel, not from the address in the step.
            // Address 518 finds the fixture at 508, so channels 508 to 512 get 518 % 250 + 1 = 19
            // and the rest is cut off at the end of the universe.
            const int start = fixture->getAddress()->getAddress();
            for (int c = start; c < start + fixture->getNumberOfChannels() && c <= 512; ++c)
                expected[c - 1] = valueOf(a);
        }
        QByteArray step;
        for (int c = 1; c <= 512; ++c)
            step += char(rack->recordedStep(a)->channelValue(1, c));
        // The whole universe is compared, so a value written to a channel outside the fixture
        // fails too.
        QVERIFY2(step == expected, qPrintable(QStringLiteral("address %1").arg(a)));
        // The members have no KVLINDEX, so beam 0 is expected. An address without a fixture leaves
        // its group empty, but the group stays in the list, which keeps index a in step with
        // address a.
        QCOMPARE(groups.at(a)->getBeams(), fixture ? QList<CFixtureBeam *>{fixture->getBeam(0)} : QList<CFixtureBeam *>());
    }
    // Covered on universe 1: 1-4, 8-23 (three fixtures overlap there) and
    // 505-519 (past the universe's end); the fixtures at 0 and at 600 are
    // read unpatched.
    QCOMPARE(found, 4 + 16 + 15);
}

void TestShowLoader::largeValues_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<int>("universe");
    QTest::addColumn<int>("firstChannel");

    // 1 MiB of a pattern: only what the step uses is taken.
    QByteArray mib(1024 * 1024, '\0');
    // The pattern runs from 1 to 251 and starts again, with no zeros. As 251 does not divide 512,
    // data that is shifted or repeated by a whole universe shows up as wrong values.
    for (int i = 0; i < mib.size(); ++i)
        mib[i] = char(i % 251 + 1);
    const QByteArray hex = legacyShowHexZip(mib);
    QTest::newRow("universe value of 1 MiB") << "<DMX UNIVERSC_0=\"" + hex + "\"/>" << 1 << 1;
    // UNIVERSC_0 has to be present for UNIVERSC_1 to be read at all; its "00" leaves universe 1 at
    // zero.
    QTest::newRow("second universe value of 1 MiB") << "<DMX UNIVERSC_0=\"00\" UNIVERSC_1=\"" + hex + "\"/>" << 2 << 1;
    QTest::newRow("fixture value of 1 MiB") << "<FIXDMX UNIVERS=\"1\" ADDRESS=\"509\" DATA=\"" + hex + "\"/>" << 1
                                            << 509;
    // The text beyond what inflating needs is not read.
    QTest::newRow("damaged far behind the channels")
        << "<DMX UNIVERSC_0=\"" + hex.left(4096) + QByteArray(hex.size() - 4096, 'z') + "\"/>" << 1 << 1;
}

// A compressed value that expands far beyond a universe gives the channels
// it covers, and the step its channels, as a short one would.
void TestShowLoader::largeValues()
{
    QFETCH(QByteArray, element);
    QFETCH(int, universe);
    QFETCH(int, firstChannel);
    const QByteArray body = showLoaderTestPatch() + "<SCENES><SCENE NAME=\"a\"><STEP>" + element + "</STEP></SCENE></SCENES>";
    CTrovaShowLoader loader;
    QVERIFY2(loader.openFile(showLoaderTestWrite(m_dir, legacyShowScrambled(showLoaderTestShow(body)))),
             qPrintable(loader.errorString()));
    auto *scene = dynamic_cast<CSceneArchi *>(m_project->getScenesOfArea(nullptr).value(0));
    QVERIFY(scene);
    CStepRecorded *step = dynamic_cast<CBlockRackWithDmxIn *>(scene->recordedDmxRack())->recordedStep(0);
    // Both universes are checked over all their channels, so a long value that runs on into the
    // next universe is caught.
    for (int u = 1; u <= 2; ++u) {
        for (int channel = 1; channel <= 512; ++channel) {
            // The first channel of the data gets 1. For the fixture at 509 that means 1 to 4 on
            // channels 509 to 512 and 0 everywhere else; for a full universe, channel 252 is back
            // at 1.
            const int expected = u == universe && channel >= firstChannel ? (channel - firstChannel) % 251 + 1 : 0;
            QCOMPARE(int(step->channelValue(u, channel)), expected);
        }
    }
}

void TestShowLoader::commaValues_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("channels");
    QByteArray counted;
    QByteArray expected(512, '\0');
    // The numbers 1001 to 1512 don't fit a byte, so only the low eight bits count: 1001 is 0x3e9
    // and gives 0xe9.
    for (int i = 1; i <= 512; ++i) {
        counted += QByteArray::number(i + 1000) + ',';
        expected[i - 1] = char((i + 1000) & 0xff);
    }
    // An empty field and the text "x" give 0, 300 (0x12c) gives 0x2c and -1 gives 0xff. The commas
    // that follow only add empty fields, which stay 0.
    QTest::newRow("empty parts and numbers") << QByteArray(",,5,300,x,-1") + QByteArray(",").repeated(600)
                                             << QByteArray("\0\0\x05\x2c\0\xff", 6) + QByteArray(506, '\0');
    // The counted list ends in a comma, so 7, 8 and 9 are fields 513 to 515 and must leave no
    // trace.
    QTest::newRow("512 values, then more") << counted + "7,8,9" << expected;
    // 16 MB of commas: only the fields of a universe are split off.
    QTest::newRow("16 MB of commas") << "1,2" + QByteArray(16 * 1024 * 1024, ',')
                                     << QByteArray("\x01\x02", 2) + QByteArray(510, '\0');
}

// A universe's comma-separated values give its 512 channels, whatever
// follows them, and what follows takes no memory of its own.
void TestShowLoader::commaValues()
{
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, channels);
    const QString path = showLoaderTestWrite(m_dir, legacyShowScrambled(showLoaderTestShow(
        showLoaderTestPatch() + "<SCENES><SCENE NAME=\"a\"><STEP><DMX UNIVERS_0=\"" + value
        + "\"/></STEP></SCENE></SCENES>")));
    // Drops this function's hold on the value once the file is written, ahead of the memory
    // measurement.
    value.clear();
    // The order matters: first the resident size as the baseline, then the peak set back to about
    // that size, then the import. The peak read afterwards is that of the import.
    const double before = showLoaderTestMemoryMb("VmRSS:");
    QVERIFY(showLoaderTestResetPeak());
    CTrovaShowLoader loader;
    QVERIFY2(loader.openFile(path), qPrintable(loader.errorString()));
    // Read straight after the import, before the checks below take memory of their own.
    const double peak = showLoaderTestMemoryMb("VmHWM:");
    auto *scene = dynamic_cast<CSceneArchi *>(m_project->getScenesOfArea(nullptr).value(0));
    QVERIFY(scene);
    CStepRecorded *step = dynamic_cast<CBlockRackWithDmxIn *>(scene->recordedDmxRack())->recordedStep(0);
    QByteArray read;
    for (int channel = 1; channel <= 512; ++channel)
        read += char(step->channelValue(1, channel));
    // Compared as hex text, so a mismatch prints readable digits instead of raw bytes.
    QCOMPARE(read.toHex(), channels.toHex());
    // The file, its text and the value as the reader holds it (UTF-16)
    // are about 4 bytes per comma; split whole, 20 more.
    const double fileMb = QFileInfo(path).size() / (1024.0 * 1024.0);
    // For the 16 MB row the limit is about 8 * 16 + 64 = 192 MB. Holding the text takes about 64
    // MB, while splitting all of it would take about 384 MB and fail. For the small rows the fixed
    // 64 MB is practically the whole allowance.
    QVERIFY2(peak - before < 8 * fileMb + 64,
             qPrintable(QStringLiteral("%1 MB over %2 MB for a file of %3 MB").arg(peak - before).arg(before).arg(fileMb)));
}

// Each row carries a word of its expected error, so a file refused for another reason than the one
// meant still fails the test.
void TestShowLoader::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    // What the refusal names.
    QTest::addColumn<QString>("cause");
    const QByteArray good = showLoaderTestShow(showLoaderTestPatch());
    // The closing tags of the list, the patch and the root take 29 bytes, so cutting 40 also cuts
    // into the last fixture and leaves XML that can't be completed.
    QTest::newRow("truncated") << legacyShowScrambled(good.left(good.size() - 40)) << QStringLiteral("damaged");
    QTest::newRow("truncated, blocked") << legacyShowBlocked(good.left(good.size() - 40)) << QStringLiteral("damaged");
    // This one is unscrambled and parsed without trouble and fails only by its root element, hence
    // the different cause.
    QTest::newRow("other root") << legacyShowScrambled("<?xml version=\"1.0\"?><ARCFILE/>") << QStringLiteral("not a show file");
    QTest::newRow("not scrambled") << good << QStringLiteral("damaged");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("damaged");
    // The smallest number of steps past the bound: a step takes 512 bytes per universe, the
    // division rounds down, and one more step goes over.
    const int steps = int(CTrovaShowLoader::MaxStepFrameBytes / (qint64(CShow::maxUniverse) * 512)) + 1;
    QTest::newRow("too many steps") << legacyShowScrambled(
        showLoaderTestShow("<CONFIGURATION NBUNIVERS=\"" + QByteArray::number(int(CShow::maxUniverse))
                           + "\"/><SCENES><SCENE>" + QByteArray("<STEP/>").repeated(steps) + "</SCENE></SCENES>")) << QStringLiteral("too many recorded steps (");
    // The steps of a scene take the universe count in force when it is
    // read: a smaller count further on does not make them smaller.
    QTest::newRow("too many steps, fewer universes after them") << legacyShowScrambled(
        showLoaderTestShow("<CONFIGURATION NBUNIVERS=\"" + QByteArray::number(int(CShow::maxUniverse))
                           + "\"/><SCENES><SCENE>" + QByteArray("<STEP/>").repeated(steps)
                           + "</SCENE></SCENES><CONFIGURATION NBUNIVERS=\"1\"/>")) << QStringLiteral("too many recorded steps (");
    // Each step holds the values of every fixture.
    const int square = int(std::sqrt(double(CTrovaShowLoader::MaxStepFixtureValues))) + 1;
    // As many fixtures as steps, each the rounded-down root of the bound plus one, so their
    // product is just over it. No "LIBRARY" precedes these fixtures, so the refusal comes from
    // counting elements and not from what would be patched.
    QTest::newRow("too many steps for the fixtures") << legacyShowScrambled(showLoaderTestShow(
        "<PATCH><FIXTURES>" + QByteArray("<FIXTURE/>").repeated(square) + "</FIXTURES></PATCH><SCENES><SCENE>"
        + QByteArray("<STEP/>").repeated(square) + "</SCENE></SCENES>")) << QStringLiteral("too many recorded steps for its fixtures");
    // Each scene drives every beam of the zone, with steps or without.
    const int sceneSquare = int(std::sqrt(double(CTrovaShowLoader::MaxSceneFixtures))) + 1;
    // These scenes have no steps, so the bounds on steps can't be what refuses the file.
    QTest::newRow("too many scenes for the fixtures") << legacyShowScrambled(showLoaderTestShow(
        "<PATCH><FIXTURES>" + QByteArray("<FIXTURE/>").repeated(sceneSquare) + "</FIXTURES></PATCH><SCENES>"
        + QByteArray("<SCENE/>").repeated(sceneSquare) + "</SCENES>")) << QStringLiteral("too many scenes for its fixtures");
    // The importer patches every fixture of a list, whatever else the list
    // holds: an empty or a nested list before them hides none of them.
    const QByteArray patched = "<LIBRARY NAME=\"Maker/Dim4.fxl\"/>" + showLoaderTestFixture(1, 1).repeated(square);
    const QByteArray squareSteps = "<SCENES><SCENE>" + QByteArray("<STEP/>").repeated(square) + "</SCENE></SCENES>";
    QTest::newRow("too many steps for the fixtures behind an empty list") << legacyShowScrambled(showLoaderTestShow(
        "<PATCH><FIXTURES><FIXTURES/>" + patched + "</FIXTURES></PATCH>" + squareSteps)) << QStringLiteral("too many recorded steps for its fixtures");
    QTest::newRow("too many steps for the fixtures behind a nested list") << legacyShowScrambled(showLoaderTestShow(
        "<PATCH><FIXTURES><FIXTURES><LIBRARY NAME=\"Maker/Dim4.fxl\"/></FIXTURES>" + patched + "</FIXTURES></PATCH>"
        + squareSteps)) << QStringLiteral("too many recorded steps for its fixtures");
    // One element over the bound, with an empty list in front that must not end the count early.
    QTest::newRow("too many fixtures behind an empty list") << legacyShowScrambled(showLoaderTestShow(
        "<PATCH><FIXTURES><FIXTURES/>" + QByteArray("<FIXTURE/>").repeated(CTrovaShowLoader::MaxFixtures + 1)
        + "</FIXTURES></PATCH>")) << QStringLiteral("too many fixtures");
    QTest::newRow("too many fixtures") << legacyShowScrambled(showLoaderTestShow(
        "<PATCH><FIXTURES>" + QByteArray("<FIXTURE/>").repeated(CTrovaShowLoader::MaxFixtures + 1) + "</FIXTURES></PATCH>")) << QStringLiteral("too many fixtures");
}

void TestShowLoader::refusedFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, cause);
    // No row's file asks for 3 universes, so a count taken over from a refused file would show in
    // the check below.
    m_project->setNumberOfUniverses(3);
    CTrovaShowLoader loader;
    QVERIFY(!loader.openFile(showLoaderTestWrite(m_dir, file)));
    QVERIFY2(loader.errorString().contains(cause, Qt::CaseInsensitive), qPrintable(loader.errorString()));
    // Nothing of the file reached the project.
    QCOMPARE(m_project->getNumberOfAreas(), 1);
    QCOMPARE(m_project->getArea(0)->getName(), QStringLiteral("Old"));
    QCOMPARE(m_project->getFixtures()->count(), 0);
    QCOMPARE(CShow::getNumberOfUniverses(), 3);

    // The same loader is used again: the second failure has to replace the first error text with
    // one that names the missing file.
    QVERIFY(!loader.openFile(m_dir.filePath(QStringLiteral("missing.shw"))));
    QVERIFY(loader.errorString().contains(QStringLiteral("missing.shw")));
}

// A file at the bounds of both step frames and steps' fixture values is
// imported whole, and what that takes stays within a few hundred MB.
void TestShowLoader::fileAtTheBounds()
{
    // As many steps as the frame bound allows at the maximum of universes, then as many fixtures
    // as the second bound allows for that many steps. Both divisions round down, so neither bound
    // is passed.
    const int universes = CShow::maxUniverse;
    const int steps = int(CTrovaShowLoader::MaxStepFrameBytes / (qint64(universes) * 512));
    const int fixtures = int(CTrovaShowLoader::MaxStepFixtureValues / steps);
    // Should the bounds change so that no fixture fits, this fails at once instead of testing an
    // empty patch.
    QVERIFY(fixtures >= 1);
    QByteArray patch = "<CONFIGURATION NBUNIVERS=\"" + QByteArray::number(universes)
        + "\"/><PATCH><FIXTURES><LIBRARY NAME=\"Maker/Dim4.fxl\"/>";
    // A universe holds 128 fixtures of four channels: number 127 is at 1:509 and number 128 starts
    // the next universe at 2:1, so none of them overlap.
    for (int i = 0; i < fixtures; ++i)
        patch += showLoaderTestFixture(1 + 4 * (i % 128), 1 + i / 128);
    const QByteArray body = patch + "</FIXTURES></PATCH><SCENES><SCENE NAME=\"long\">"
        + QByteArray("<STEP/>").repeated(steps) + "</SCENE></SCENES>";
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    CTrovaShowLoader loader;
    QVERIFY2(loader.openFile(showLoaderTestWrite(m_dir, legacyShowScrambled(showLoaderTestShow(body)))),
             qPrintable(loader.errorString()));
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    QCOMPARE(m_project->getFixtures()->count(), fixtures);
    auto *scene = dynamic_cast<CSceneArchi *>(m_project->getScenesOfArea(nullptr).value(0));
    QVERIFY(scene);
    QCOMPARE(dynamic_cast<CBlockRackWithDmxIn *>(scene->recordedDmxRack())->stepCount(), steps);
    // Linux gives ru_maxrss in KB and as a peak, so this is how many MB the import raised the
    // highest memory use of the process.
    const long grownMb = (after.ru_maxrss - before.ru_maxrss) / 1024;
    QVERIFY2(grownMb < 512, qPrintable(QStringLiteral("%1 MB for %2 steps of %3 fixtures").arg(grownMb).arg(steps).arg(fixtures)));
}

// Group members are counted as the import adds them, over all groups: a
// member that matches no fixture, or one its group already holds, is none.
// Groups at the bound import whole; one member more is refused by name.
void TestShowLoader::groupMembers_data()
{
    QTest::addColumn<int>("extra");  // members past the bound
    QTest::addColumn<bool>("noise"); // the first group also lists its members again and addresses nobody has
    QTest::newRow("at the bound") << 0 << false;
    QTest::newRow("at the bound, with repeats and unmatched addresses") << 0 << true;
    QTest::newRow("one member past the bound") << 1 << false;
}

void TestShowLoader::groupMembers()
{
    QFETCH(int, extra);
    QFETCH(bool, noise);
    // The bound is reached with many groups over the same 64 fixtures, which keeps the patch
    // small.
    constexpr int fixtures = 64;
    const int groups = int(CTrovaShowLoader::MaxGroupMembers / fixtures);
    // Makes sure that 64 divides the bound evenly; otherwise the rows "at the bound" would stop
    // short of it.
    QCOMPARE(qint64(groups) * fixtures, CTrovaShowLoader::MaxGroupMembers);
    QByteArray patch = "<PATCH><FIXTURES><LIBRARY NAME=\"Maker/Dim4.fxl\"/>";
    QByteArray members;
    for (int i = 0; i < fixtures; ++i) {
        // The 64 fixtures lie side by side on channels 1 to 256 of universe 1, and each member
        // names the first channel of one of them.
        patch += showLoaderTestFixture(1 + 4 * i, 1);
        members += "<FIXTURE ADDRESS=\"" + QByteArray::number(1 + 4 * i) + "\" UNIVERS=\"1\"/>";
    }
    // Address 400 is beyond the last fixture, which ends at 256, and no fixture is on universe 9.
    // Neither kind may count towards the bound.
    const QByteArray unmatched =
        QByteArray("<FIXTURE ADDRESS=\"400\" UNIVERS=\"1\"/><FIXTURE ADDRESS=\"1\" UNIVERS=\"9\"/>").repeated(8);
    QByteArray list = "<FIXTUREGROUP>";
    for (int g = 0; g < groups; ++g)
        list += "<GROUP NAME=\"g" + QByteArray::number(g) + "\">" + members
            + (noise && g == 0 ? members + unmatched : QByteArray()) + "</GROUP>";
    // The extra group gets the first member only, cut out up to the end of its element, so the
    // file is over the bound by exactly one.
    for (int g = 0; g < extra; ++g)
        list += "<GROUP NAME=\"more\">" + members.left(members.indexOf("/>") + 2) + "</GROUP>";
    const QByteArray body = patch + "</FIXTURES></PATCH>" + list + "</FIXTUREGROUP>";
    const QString path = showLoaderTestWrite(m_dir, legacyShowScrambled(showLoaderTestShow(body)));
    showLoaderTestResetPeak();
    const double before = showLoaderTestMemoryMb("VmRSS:");
    CTrovaShowLoader loader;
    const bool imported = loader.openFile(path);
    // The memory figure is only printed, for the refused row as well; no check depends on it.
    qInfo("%d groups of %d members%s: peak %.0f MB above the start", groups + extra, fixtures,
          imported ? "" : " (refused)", showLoaderTestMemoryMb("VmHWM:") - before);
    if (extra > 0) {
        QVERIFY(!imported);
        // The message has to name the bound itself, so that the user learns how many members are
        // allowed.
        QVERIFY2(loader.errorString().contains(QStringLiteral("groups hold too many fixtures (more than %1 in all)")
                                                   .arg(CTrovaShowLoader::MaxGroupMembers)),
                 qPrintable(loader.errorString()));
        return;
    }
    QVERIFY2(imported, qPrintable(loader.errorString()));
    const QList<CFixtureBeamSelectionsShowArchi *> read = m_project->getBeamSelectionsOfArea(nullptr);
    QCOMPARE(read.size(), groups);
    qint64 total = 0;
    // A member without KVLINDEX adds a single beam, so the counts of the groups add up to the
    // number of members. Repeats or unmatched addresses that slipped in would push the sum over
    // the bound.
    for (CFixtureBeamSelectionsShowArchi *group : read)
        total += group->count();
    QCOMPARE(total, CTrovaShowLoader::MaxGroupMembers);
}

void TestShowLoader::profileOutsideLibrary()
{
    // The user chooses no replacement for the missing profile.
    QtKvlCore::instance()->setMissingProfileResolver([](const QString &) { return QString(); });
    // A profile just outside the library folder, reachable by "..".
    QVERIFY(QFile::copy(m_library->path() + QStringLiteral("Maker/Dim4.fxl2"),
                        m_library->parent() + QStringLiteral("/Outside.fxl2")));
    // Three profiles in turn: one that leads out of the library, one that does not exist and a
    // good one. A fixture under either of the first two must not fall back on another profile, and
    // the import has to carry on to the fixture at 40.
    const QByteArray body = "<PATCH><FIXTURES><LIBRARY NAME=\"../Outside.fxl\"/>" + showLoaderTestFixture(1, 1)
        + "<LIBRARY NAME=\"Maker/Missing.fxl\"/>" + showLoaderTestFixture(20, 1)
        + "<LIBRARY NAME=\"Maker/Dim4.fxl\"/>" + showLoaderTestFixture(40, 1) + "</FIXTURES></PATCH>";
    CTrovaShowLoader loader;
    QVERIFY(loader.openFile(showLoaderTestWrite(m_dir, legacyShowScrambled(showLoaderTestShow(body)))));
    // The resolver sits on the core instance, which outlives this test, so it is taken off again
    // before other tests import shows.
    QtKvlCore::instance()->setMissingProfileResolver(nullptr);
    // Neither the escaping name nor the missing one patches anything.
    QCOMPARE(showLoaderTestFixtures(*m_project), QStringList{"1:40"});
}

// Tests the two decoding helpers by themselves, without a file around them.
void TestShowLoader::codecs()
{
    const QString hex = QStringLiteral("0aFFzz1");
    // Digits are read in pairs, in either case: 0a, then FF, then "zz", which is no number and
    // gives 0. The last "1" has no partner and is left out, so seven characters give three bytes.
    QCOMPARE(CTrovaShowLoader::decodeHex(QStringRef(&hex)), QByteArray("\x0a\xff\x00", 3));
    QByteArray bytes(300, 'x');
    QCOMPARE(CTrovaShowLoader::inflateBuffer(QByteArray::fromHex(legacyShowHexZip(bytes))), bytes);
    // Data that is not compressed gives an empty result.
    QCOMPARE(CTrovaShowLoader::inflateBuffer("garbage"), QByteArray());
    // A bomb stops at the limit.
    QByteArray big(8 * 1024 * 1024, '\0');
    // Eight MiB of zeros pack into a very small value; what comes back may be no larger than
    // MaxInflatedSize.
    QVERIFY(CTrovaShowLoader::inflateBuffer(QByteArray::fromHex(legacyShowHexZip(big))).size()
            <= CTrovaShowLoader::MaxInflatedSize);
}

// Supplies main(). The .moc file has to be included after it because the class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_MAIN(TestShowLoader)
#include "tst_showloader.moc"
