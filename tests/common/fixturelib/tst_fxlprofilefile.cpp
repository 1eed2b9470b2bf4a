/*
 * Exercises how fixture profiles are read from, written to and reloaded from a profile library. Qt
 * Test runs init and cleanup around each test and each data row, so each one starts with its own
 * empty library folder. Most tests then take one path: profile text is built or edited, usually
 * scrambled, written under a library name and opened through CFXLFixture, whose fields and error
 * text are checked. Others go the opposite way, from a fixture built in memory through its
 * document or saveFile and back into a second fixture. File names are relative to the library
 * unless a test passes a full path on purpose.
 */
#include "FxlTestSupport.h"

#include "CFXLBeam.h"
#include "CFXLProfileFile.h"
#include "QKvlXmlAttributeBound.h"
#include "QtFXLPath.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/types.h>
#endif

using namespace FxlTest;

// Qt Test finds the tests through the private slots and pairs each one with the slot of the same
// name ending in _data. A _data slot runs before init, when m_library is still null, so it may
// only prepare bytes and names and must leave writing files to the test itself.
class TestFxlProfileFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keys_data();
    void keys();
    void profileInLibraryForm_data();
    void profileInLibraryForm();
    void fileWithoutDeclarationIsLatin1();
    void utf8NamesSurviveRoundTrip();
    void roundTripIsByteForByte();
    void readThenWriteIsStable();
    void singleBeamWritesNoBeamList();
    void beamPositions();
    void displayColour();
    void missingAttributesReadAsZero();
    void modeCountMismatchInLibraryElement();
    void onlyCurrentModeKeepsItsIndex();
    void quickLoad();
    void fileNameRelativeToLibrary();
    void windowsNamesFindLibraryFiles_data();
    void windowsNamesFindLibraryFiles();
    void brokenFilesAreRefused_data();
    void brokenFilesAreRefused();
    void attributesOfOneElementAreBounded_data();
    void attributesOfOneElementAreBounded();
    void oversizedFileIsRefused();
    void readTakesWhatTheFileHolds_data();
    void readTakesWhatTheFileHolds();
    void notARegularFileIsRefused();
    void namesNeverLeaveTheLibrary_data();
    void namesNeverLeaveTheLibrary();
    void relativeNameOutsideTheLibraryIsMissing();
    void reload();
    void reloadOfDamagedFileChangesNothing();
    void failedSaveIsReported();
    void unwritableTextKeepsTheOldFile_data();
    void unwritableTextKeepsTheOldFile();
    void saveReplacesWholeFile();

private:
    // Set only between init and cleanup. Owning it by pointer lets each run drop the whole folder
    // and begin again with a new one.
    std::unique_ptr<TempLibrary> m_library;
};

namespace {

// A template with the placeholders {uuid} and {rdm}, filled in by simpleProfile. It has no XML
// declaration and stands on a single line, and tests depend on both. Others edit it by replacing
// exact pieces such as FXLNBCHANNEL="2" or </FXLMODE>; if the spelling here changes, those
// replacements match nothing and the supposedly damaged profile stays a good one.
const QByteArray SimpleProfile =
    "<SHWFILE VERSION=\"3\" TYPE=\"FXLLIBRARY\">"
    "<FXLLIBRARY FXLLCUID=\"lib-7\" FXLFIXUID=\"{uuid}\" FXLNAME=\"Generic/Spot.fxl2\">"
    "<FXLPROPERTIES FXLFIXTTYPE=\"3\" FXLCREATOR=\"Someone\" FXLRDMFIXTURENAME=\"{rdm}\"/>"
    "<FXLMODES FXLNBMODE=\"1\"><FXLMODE FXLMODEINDEX=\"0\" FXLNBCHANNEL=\"2\">"
    "<FXLCHANNEL FXLCHANNELTYPE=\"7\" FXLCHANNELNAME=\"Dimmer\"/>"
    "<FXLCHANNEL FXLCHANNELTYPE=\"8\" FXLCHANNELNAME=\"Gobo\"><FXLPRESETS FXLNBPRESET=\"2\">"
    "<FXLPRESET FXLPRESETTYPE=\"19\" FXLPRESETDMXEND=\"9\"/><FXLPRESET FXLPRESETTYPE=\"7\" FXLPRESETDMXSTART=\"10\" "
    "FXLPRESETDMXEND=\"255\"/></FXLPRESETS></FXLCHANNEL>"
    "</FXLMODE></FXLMODES></FXLLIBRARY></SHWFILE>";

// Each call puts in a new uuid, so two calls never give the same bytes; a test that compares
// contents has to keep one result. The name goes in as raw bytes without XML escaping, which lets
// a caller choose its encoding but means it must not contain quotes, & or <.
QByteArray simpleProfile(const QByteArray &rdmName = "Spot")
{
    QByteArray xml = SimpleProfile;
    xml.replace("{uuid}", QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1());
    xml.replace("{rdm}", rdmName);
    return xml;
}

// A profile built through the builder with most of what a file can hold.
std::unique_ptr<CFXLFixture> buildFullProfile()
{
    // The result has two modes with the indexes 1 and 2, each with seven channels in this order:
    // Pan, Pan fine, Red, Extra, Gobo, Selector, Rotation. The round trip tests address them by
    // position, for example channel 4 for Gobo, so a channel put in between breaks them.
    QtFXLBuilder *b = QtFXL::builder();
    std::unique_ptr<CFXLFixture> f(b->createFixture());
    f->fileName = "Brand/Full.fxl2";
    f->creator = "Builder";
    f->libraryUid = "lib-full";
    f->fixtureFamily = 2;
    f->fixtureType = 5;
    f->sizeX = 300;
    f->sizeY = 200;
    f->sizeZ = 100;
    f->weight = 12;
    f->lampType = "LED";
    f->lampReference = "ref";
    f->color = QColor(10, 20, 30);
    f->invertPan = true;
    f->rdmManufacturerName = "Maker";
    f->rdmManufacturerId = 1234;
    f->rdmFixtureName = "Model";
    f->rdmFixtureId = 5678;
    f->icon = "Merovande/icon/x";
    f->objectFile2 = "obj2";
    // Two beams are needed for positions to be stored at all, see singleBeamWritesNoBeamList. They
    // lie at (0.5, 1.25) and (1.5, 1.25), and beamPositions repeats the same points in the same
    // order.
    for (int i = 0; i < 2; ++i) {
        CFXLBeam *beam = b->createBeam(f.get());
        beam->x = 0.5f + i;
        beam->y = 1.25f;
        f->beams.append(beam);
        f->beamPositions.append(QPointF(beam->x, beam->y));
    }
    for (qint8 m = 0; m < 2; ++m) {
        CFXLMode *mode = b->createMode();
        // Starts at 1 so that a mode's index differs from its place in the list. Code that mixes
        // up the two then finds the wrong mode or none.
        mode->index = qint8(m + 1);
        // Returns the channel after it has been appended, so the lines below go on filling in a
        // channel that is already part of the mode.
        auto add = [&](int type, const QString &name) {
            CFXLChannel *c = b->createChannel();
            c->type = type;
            c->name = name;
            mode->appendChannel(c);
            return c;
        };
        CFXLChannel *pan = add(1, "Pan");
        pan->msb = true;
        // The two halves of a 16 bit pair name each other by position within the mode: Pan at 0
        // points to 1, Pan fine at 1 points back to 0. Putting a channel before them makes both
        // numbers wrong.
        pan->partnerIndex = 1;
        CFXLChannel *panFine = add(1, "Pan fine");
        panFine->lsb = true;
        panFine->partnerIndex = 0;
        add(25, "Red");
        CFXLChannel *extra = add(47, "Extra");
        extra->minColor = QColor(1, 1, 1);
        extra->maxColor = QColor(200, 100, 50);
        CFXLChannel *gobo = add(8, QString::fromUtf8("Gobo ✓"));
        gobo->icon = "Merovande/icon/gobo";
        gobo->beamIndexes = {1};
        gobo->hasSecondPresetChannel = true;
        gobo->secondPresetIndex = 5;
        gobo->rangeCount = 2;
        gobo->ranges = {CFXLChannel::RangeRecord{0, 0, 127}, CFXLChannel::RangeRecord{1, 128, 255}};
        QList<CFXLPreset *> first;
        // The number of presets so far gives the range: the first gets 0 to 19, the second 20 to
        // 39, the fifth 80 to 99. The order of the types matters as well, since
        // roundTripIsByteForByte expects type 17 at position 2, type 46 at 3 and type 8 at 4.
        for (int t : {19, 7, 17, 46, 8}) {
            CFXLPreset *p = b->createPreset();
            p->type = t;
            p->name = QStringLiteral("P%1").arg(t);
            p->dmxStart = quint8(first.size() * 20);
            p->dmxEnd = quint8(first.size() * 20 + 19);
            p->channel = gobo;
            // Type 17 is the one preset with the flag off and type 8 the one with a target other
            // than -1, so a reader that gives every preset the same value is noticed.
            p->effectType = t == 17 ? false : true;
            p->targetIndex = t == 8 ? 6 : -1;
            p->paramMin = 3;
            p->paramMax = 4;
            first.append(p);
        }
        gobo->appendRange(first);
        CFXLPreset *lone = b->createPreset();
        lone->type = 7;
        lone->isDefault = true;
        lone->channel = gobo;
        // A second range with one preset, so that the channel holds more than one preset list when
        // it is written.
        gobo->appendRange({lone});
        add(7, "Selector");
        CFXLChannel *rotation = add(10, "Rotation");
        rotation->beamIndexes = {0, 1};
        // Runs once the mode has its full set of channels, and before the mode is tied to the
        // fixture.
        for (CFXLChannel *c : mode->channels)
            c->makeGeneratedPresets();
        mode->setFixture(f.get());
        f->modes.append(mode);
    }
    // Selects by mode index, not by list position, so this is the first mode. That is why
    // getChannel(4) and getChannel(4, 1) mean the same channel in the tests that use this profile.
    f->setMode(1);
    return f;
}

// Gives the plain XML text, not the scrambled form that saveFile puts on disk, so tests can search
// it for attributes or compare two fixtures by their whole content.
QByteArray documentOf(CFXLFixture &f, bool onlyCurrent = false)
{
    return f.toDocument(onlyCurrent);
}

} // namespace

void TestFxlProfileFile::init()
{
    m_library = std::make_unique<TempLibrary>();
    // When this fails Qt Test does not run the test function, so no test works on a library that
    // could not be created.
    QVERIFY(m_library->isValid());
}

// Runs after a failed test too. The fixtures of a test are local variables and therefore gone
// before the folder is removed.
void TestFxlProfileFile::cleanup()
{
    m_library.reset();
}

void TestFxlProfileFile::keys_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // One text for all rows, so the rows differ only in key and declaration and the test can
    // expect the same values from each.
    const QByteArray xml = simpleProfile();
    QTest::newRow("profile key") << scrambled(xml);
    QTest::newRow("fallback key") << scrambled(xml, ARACrypt::FallbackKey);
    QTest::newRow("plain") << xml;
    QTest::newRow("plain with declaration") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + xml);
    QTest::newRow("scrambled with declaration") << scrambled("<?xml version=\"1.0\"?>" + xml);
}

// Accepts a profile under either key or as plain text, with or without a declaration, and expects
// the same fixture from each form.
void TestFxlProfileFile::keys()
{
    QFETCH(QByteArray, bytes);
    m_library->writeFile("Generic/Spot.fxl2", bytes);
    CFXLFixture f("Generic/Spot.fxl2", false);
    QVERIFY2(f.isValid(), qPrintable(f.errorString()));
    QVERIFY(f.loadedFromFile);
    QCOMPARE(f.getNumberOfChannels(), 2);
    QCOMPARE(f.fixtureType, 3);
    QCOMPARE(f.creator, QString("Someone"));
    QCOMPARE(f.libraryUid, QString("lib-7"));
    QCOMPARE(f.fileName, QString("Generic/Spot.fxl2"));
    // The profile has no beam list, so reading adds one beam. A channel that names no beams drives
    // all of them, hence both channels hang on that beam.
    QCOMPARE(f.beams.size(), 1);
    QCOMPARE(f.getBeam(0)->getChannels().size(), 2);
}

void TestFxlProfileFile::profileInLibraryForm_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("profile key") << "Wash.fxl2";
    QTest::newRow("fallback key") << "WashFallback.fxl2";
}

void TestFxlProfileFile::profileInLibraryForm()
{
    QFETCH(QString, file);
    // A profile as the library holds them: scrambled, Latin-1 texts without
    // declaration, Windows separators and line ends.
    const QByteArray bytes = readAll(QStringLiteral(TEST_DATA_DIR "/Generic/") + file);
    // readAll is checked here so that missing test data shows up at once and not later as a
    // profile that cannot be read.
    QVERIFY(!bytes.isEmpty());
    // Ties the stored file to its readable text: after a change to wash_plain.xml, Wash.fxl2 has
    // to be scrambled again or this comparison fails. The fallback key file is not compared.
    if (file == "Wash.fxl2")
        QCOMPARE(bytes, scrambled(readAll(QStringLiteral(TEST_DATA_DIR "/wash_plain.xml"))));
    m_library->writeFile("Generic/" + file, bytes);

    // The file was written with a forward slash and is asked for with a backslash. It has to be
    // found, and fileName keeps the spelling that was asked for.
    CFXLFixture f("Generic\\" + file, false);
    QVERIFY2(f.isValid(), qPrintable(f.errorString()));
    QCOMPARE(f.fileName, "Generic\\" + file);
    QCOMPARE(f.uuid, QString("a1b2c3d4-0000-4000-8000-0000000000f1"));
    QCOMPARE(f.libraryUid, QString("a1b2c3d4-0000-4000-8000-000000000001"));
    QCOMPARE(f.creator, QString::fromUtf8("François"));
    QCOMPARE(f.rdmManufacturerName, QString::fromUtf8("Atelier Lumière"));
    QCOMPARE(f.rdmManufacturerId, 4660);
    QCOMPARE(f.color, QColor(255, 128, 0));
    QVERIFY(f.invertTilt);
    QVERIFY(!f.invertPan);
    QCOMPARE(f.panCenter, quint8(128));
    QCOMPARE(f.objectFile, QString("Heads\\Wash.x1"));
    QCOMPARE(f.modes.size(), 2);
    QCOMPARE(f.modes.at(1)->index, qint8(1));
    QCOMPARE(f.getNumberOfChannels(), 6);

    // These checks look at the mode that is current after loading, the one with six channels. They
    // have to come before setMode(1) below, which leaves a single channel to look at.
    QCOMPARE(f.getChannel(0)->name, QString("X"));
    QCOMPARE(f.getChannel(1)->name, QString("Y"));
    QCOMPARE(f.getChannel(2)->name, QString::fromUtf8("Intensité"));
    QCOMPARE(f.getChannel(4)->type, 43);
    QCOMPARE(f.getChannel(4)->maxColor, QColor(254, 255, 178));
    QCOMPARE(f.getChannel(4)->getPreset(0)->type, 79);

    CFXLBeam *beam = f.getBeam(0);
    QVERIFY(beam->hasDimmer());
    QCOMPARE(beam->dimmerPreset->name, QString("Dimmer"));
    QVERIFY(beam->hasPanTilt());
    QVERIFY(beam->hasStrobe());
    QCOMPARE(beam->shutterOpenPreset->name, QString("Open"));
    QCOMPARE(beam->shutterClosedPreset->name, QString("Closed"));
    QVERIFY(beam->hasColor());
    // QCOMPARE on lists also compares the order, so this fixes the sequence of the features and
    // not only which ones are present.
    QCOMPARE(f.getFeatureList(), QList<int>({1000, 1001, 4, 20, 19, 21, 17, 18}));

    CFXLChannel *lamp = f.getChannel(5);
    QVERIFY(lamp->getPreset(0)->effectType);
    QCOMPARE(lamp->getPreset(0)->paramMin, 3);
    QVERIFY(!lamp->getPreset(1)->effectType);

    // The second mode has one channel and no pan or tilt, which shows that the answers follow the
    // current mode and are not kept from the first one.
    QVERIFY(f.setMode(1));
    QCOMPARE(f.getNumberOfChannels(), 1);
    QVERIFY(!f.hasPanTilt(-1));

    // The same file outside the library keeps its path.
    const QString outside = QStringLiteral(TEST_DATA_DIR "/Generic/") + file;
    CFXLFixture direct(outside, true);
    QVERIFY(direct.isValid());
    QCOMPARE(direct.fileName, outside);
}

// The bytes c3 a9 are one letter in UTF-8 but two characters in Latin-1. XML without a declaration
// would normally count as UTF-8; here the reader has to take each byte as a character of its own,
// so two characters are expected.
void TestFxlProfileFile::fileWithoutDeclarationIsLatin1()
{
    m_library->writeFile("Generic/Spot.fxl2", scrambled(simpleProfile("Caf\xc3\xa9")));
    CFXLFixture f("Generic/Spot.fxl2", false);
    QVERIFY(f.isValid());
    QCOMPARE(f.rdmFixtureName, QString::fromLatin1("Caf\xc3\xa9"));

    // Plain ASCII has the same bytes in both encodings and must come through unchanged.
    m_library->writeFile("Generic/Ascii.fxl2", scrambled(simpleProfile("Plain name")));
    CFXLFixture ascii("Generic/Ascii.fxl2", false);
    QCOMPARE(ascii.rdmFixtureName, QString("Plain name"));
}

// The name holds characters that Latin-1 does not have, among them a dash, an ideograph and a
// check mark. A saved file that was read back as Latin-1 would fail here, so saving has to write
// the text in a way the reader can tell apart from the older form.
void TestFxlProfileFile::utf8NamesSurviveRoundTrip()
{
    auto f = buildFullProfile();
    const QString name = QString::fromUtf8("Lyre Ünïcødé – 光 ✓");
    f->rdmFixtureName = name;
    // Without a mode number this is the current mode, index 1. The same channel is read back below
    // as getChannel(4, 1).
    f->getChannel(4)->getPreset(0)->name = name;
    QVERIFY2(f->saveFile("Brand/Full.fxl2"), qPrintable(f->errorString()));
    CFXLFixture back("Brand/Full.fxl2", false);
    QVERIFY2(back.isValid(), qPrintable(back.errorString()));
    QCOMPARE(back.rdmFixtureName, name);
    QCOMPARE(back.getChannel(4, 1)->name, QString::fromUtf8("Gobo ✓"));
    QCOMPARE(back.getChannel(4, 1)->getPreset(0)->name, name);
}

// Saving, loading and saving again must give identical bytes. That holds only if each stored value
// is read back without loss and if writing adds nothing that changes from one save to the next.
void TestFxlProfileFile::roundTripIsByteForByte()
{
    auto f = buildFullProfile();
    QVERIFY(f->saveFile("Brand/Full.fxl2"));
    const QByteArray written = readAll(m_library->path() + "Brand/Full.fxl2");
    QVERIFY(!written.isEmpty());
    // Scrambled on disk.
    QVERIFY(!written.contains("FXLLIBRARY"));

    CFXLFixture back("Brand/Full.fxl2", false);
    QVERIFY2(back.isValid(), qPrintable(back.errorString()));
    QCOMPARE(back.uuid, f->uuid);
    QCOMPARE(back.modes.size(), 2);
    // Compared as plain text first, because a difference shows here in readable form, while the
    // scrambled files below would only differ in bytes.
    QCOMPARE(documentOf(back), documentOf(*f));
    QVERIFY(back.saveFile("Brand/Again.fxl2"));
    // The second save used another file name, so equal bytes also mean that the name given to
    // saveFile does not find its way into the content.
    QCOMPARE(readAll(m_library->path() + "Brand/Again.fxl2"), written);

    // The parts that only a round trip shows.
    CFXLChannel *gobo = back.getChannel(4, 1);
    // Positions follow the type list in buildFullProfile: 19, 7, 17, 46, 8 gives type 17 at
    // position 2.
    QCOMPARE(gobo->getPreset(2)->type, 17);
    QVERIFY(!gobo->getPreset(2)->effectType);
    QCOMPARE(gobo->getPreset(3)->type, 46);
    QCOMPARE(gobo->getPreset(3)->paramMax, 4);
    QCOMPARE(gobo->getPreset(4)->targetIndex, 6);
    QCOMPARE(gobo->rangeCount, 2);
    QCOMPARE(back.getChannel(3, 1)->type, 47);
    QCOMPARE(back.getChannel(3, 1)->maxColor, QColor(200, 100, 50));
    // Looks into the second mode, index 2, so that a loss which affects only the modes after the
    // first is seen too.
    QCOMPARE(back.getMode(2)->getChannel(4)->getPreset(4)->targetIndex, 6);
}

void TestFxlProfileFile::readThenWriteIsStable()
{
    // A profile read from a file written elsewhere settles after one read:
    // writing it and reading that back changes nothing more.
    m_library->writeFile("Generic/Spot.fxl2", scrambled(simpleProfile()));
    CFXLFixture first("Generic/Spot.fxl2", false);
    QVERIFY(first.isValid());
    // The reference is the document written after the first read, not the source text, since the
    // source leaves out attributes that a fixture gives a value when it is read.
    const QByteArray once = documentOf(first);
    QXmlStreamReader reader(once);
    // The first call steps onto the root element and the second onto its child, the library
    // element, where readLibrary expects the reader to stand.
    reader.readNextStartElement();
    reader.readNextStartElement();
    CFXLFixture second;
    QVERIFY(second.readLibrary(reader, false));
    QCOMPARE(documentOf(second), once);
}

// A fixture with one beam is written without a beam list, so the position of that beam is not
// kept: x goes out as 3 and comes back as 0, the value of the beam that reading adds by itself.
void TestFxlProfileFile::singleBeamWritesNoBeamList()
{
    auto f = profile({channel(7, "D")}, 1);
    f->beams.first()->x = 3.0f;
    const QByteArray doc = documentOf(*f);
    QVERIFY(!doc.contains("FXLBEAMS"));
    ReaderOn on(doc, "FXLLIBRARY");
    CFXLFixture back;
    QVERIFY(back.readLibrary(on.reader, false));
    QCOMPARE(back.beams.size(), 1);
    QCOMPARE(back.beams.first()->x, 0.0f);
}

// Positions are stored multiplied by a hundred: 0.5 becomes 50, 1.25 becomes 125 and 0.125 becomes
// 12.5, so the stored number can have a fraction. The values chosen are exact in binary, which
// keeps rounding out of the comparison.
void TestFxlProfileFile::beamPositions()
{
    auto f = profile({channel(7, "D")}, 2);
    f->beams.at(0)->x = 0.5f;
    f->beams.at(1)->x = 1.25f;
    f->beams.at(1)->y = 0.125f;
    const QByteArray doc = documentOf(*f);
    QVERIFY(doc.contains("FXLBEAMPOSX=\"50\""));
    QVERIFY(doc.contains("FXLBEAMPOSX=\"125\""));
    QVERIFY(doc.contains("FXLBEAMPOSY=\"12.5\""));
    ReaderOn on(doc, "FXLLIBRARY");
    CFXLFixture back;
    QVERIFY(back.readLibrary(on.reader, false));
    QCOMPARE(back.beams.size(), 2);
    QCOMPARE(back.beams.at(0)->x, 0.5f);
    QCOMPARE(back.beams.at(1)->x, 1.25f);
    // Reading has to fill beamPositions along with the beams, in the same order.
    QCOMPARE(back.beamPositions.at(1), QPointF(1.25, 0.125));
}

// The colour is stored as one decimal number with red in the highest of three bytes: 16711680 is
// ff0000 in hex, pure red. It has no alpha bits and must still compare equal to an opaque colour.
void TestFxlProfileFile::displayColour()
{
    ReaderOn on("<FXLLIBRARY><FXLPROPERTIES FXLCOLOR=\"16711680\"/></FXLLIBRARY>", "FXLPROPERTIES");
    CFXLFixture f;
    f.readProperties(on.reader);
    QCOMPARE(f.color, QColor(255, 0, 0));
    // In hex this is ff0000ff, blue with the alpha byte set. The number is larger than a signed 32
    // bit integer can hold, so a reader that parses it as int would lose the colour.
    ReaderOn alpha("<FXLPROPERTIES FXLCOLOR=\"4278190335\"/>", "FXLPROPERTIES");
    f.readProperties(alpha.reader);
    QCOMPARE(f.color, QColor(0, 0, 255));
    auto p = profile({channel(7, "D")});
    p->color = QColor(12, 34, 56);
    ReaderOn back(documentOf(*p), "FXLPROPERTIES");
    CFXLFixture g;
    g.readProperties(back.reader);
    QCOMPARE(g.color, QColor(12, 34, 56));
}

// Checks what a properties element gives when attributes are absent, empty or out of range. Absent
// numbers become 0 and the element still adds its one beam.
void TestFxlProfileFile::missingAttributesReadAsZero()
{
    ReaderOn on("<FXLPROPERTIES FXLPANCENTER=\"300\" FXLINVPAN=\"2\" FXLINVTILT=\"1\" FXLCREATOR=\"\"/>", "FXLPROPERTIES");
    CFXLFixture f;
    f.readProperties(on.reader);
    QCOMPARE(f.beamOpening2, 0);
    QCOMPARE(f.lampTemperature, 0);
    QCOMPARE(f.sizeX, 0);
    // The field is 8 bits wide and keeps the remainder: 300 - 256 = 44.
    QCOMPARE(f.panCenter, quint8(44));
    // A flag of 2 does not count as set, while the 1 of the tilt flag does.
    QVERIFY(!f.invertPan);
    QVERIFY(f.invertTilt);
    // An empty creator is replaced by this exact text, spelled as the reader gives it.
    QCOMPARE(f.creator, QString("Unknow"));
    QVERIFY(f.objectFile.isEmpty());
    QCOMPARE(f.beams.size(), 1);
}

// Two modes are announced and one follows. readLibrary reports failure but leaves what it had read
// in the fixture, so a caller has to look at the return value. Loading the same text as a file
// goes further and clears the fixture.
void TestFxlProfileFile::modeCountMismatchInLibraryElement()
{
    const QByteArray xml = "<FXLLIBRARY><FXLPROPERTIES/><FXLMODES FXLNBMODE=\"2\"><FXLMODE FXLNBCHANNEL=\"1\">"
                           "<FXLCHANNEL FXLCHANNELTYPE=\"7\"/></FXLMODE></FXLMODES></FXLLIBRARY>";
    ReaderOn on(xml, "FXLLIBRARY");
    CFXLFixture f;
    QVERIFY(!f.readLibrary(on.reader, false));
    QCOMPARE(f.modes.size(), 1);
    QCOMPARE(f.currentMode, qint8(0));
    // The links between beams and channels are not made when the count is wrong.
    QVERIFY(f.getBeam(0)->getChannels().isEmpty());

    // The same as a file: refused as a whole.
    m_library->writeFile("Generic/Broken.fxl2", scrambled("<SHWFILE>" + xml + "</SHWFILE>"));
    CFXLFixture file("Generic/Broken.fxl2", false);
    QVERIFY(!file.isValid());
    QVERIFY(file.modes.isEmpty());
    QVERIFY(file.errorString().contains("Damaged"));
}

// When only the current mode is written, the file holds one mode but keeps its own index, 3. After
// reading, index 3 is current again although the mode now stands at position 0 of the list.
void TestFxlProfileFile::onlyCurrentModeKeepsItsIndex()
{
    auto f = profile({channel(7, "D")});
    f->modes << new CFXLMode();
    f->modes.last()->index = 3;
    f->modes.last()->appendChannel(channel(8, "G"));
    QVERIFY(f->setMode(3));
    const QByteArray doc = documentOf(*f, true);
    QVERIFY(doc.contains("FXLNBMODE=\"1\""));
    QVERIFY(doc.contains("FXLMODEINDEX=\"3\""));
    ReaderOn on(doc, "FXLLIBRARY");
    CFXLFixture back;
    QVERIFY(back.readLibrary(on.reader, false));
    QCOMPARE(back.currentMode, qint8(3));
    QVERIFY(back.getMode(3));
    QCOMPARE(back.getChannel(0, 3)->type, 8);
}

// The second constructor argument asks for the quick form: channels and fixture type are read,
// presets and the library uid are left out. The test gives each channel a preset and the file a
// uid to show that both are skipped.
void TestFxlProfileFile::quickLoad()
{
    QByteArray xml = "<SHWFILE><FXLLIBRARY FXLLCUID=\"lib\" FXLNAME=\"stored\"><FXLPROPERTIES FXLFIXTTYPE=\"9\"/>"
                     "<FXLMODES FXLNBMODE=\"1\"><FXLMODE FXLNBCHANNEL=\"12\">";
    for (int i = 0; i < 12; ++i)
        xml += "<FXLCHANNEL FXLCHANNELTYPE=\"8\"><FXLPRESETS FXLNBPRESET=\"1\"><FXLPRESET FXLPRESETTYPE=\"7\"/>"
               "</FXLPRESETS></FXLCHANNEL>";
    xml += "</FXLMODE></FXLMODES></FXLLIBRARY></SHWFILE>";
    m_library->writeFile("Pixels/Twelve.fxl2", scrambled(xml));
    CFXLFixture f("Pixels/Twelve.fxl2", true);
    QVERIFY(f.isValid());
    QCOMPARE(f.getNumberOfChannels(), 12);
    QVERIFY(f.libraryUid.isEmpty());
    // The name stored in the file is a different one, so this shows that fileName comes from the
    // name the file was opened with.
    QCOMPARE(f.fileName, QString("Pixels/Twelve.fxl2"));
    QCOMPARE(f.fixtureType, 9);
    QCOMPARE(f.getChannel(0)->getNumberOfPresets(), 0);
}

// A full path inside the library is shortened to the part below the library folder; a path
// elsewhere stays complete.
void TestFxlProfileFile::fileNameRelativeToLibrary()
{
    const QString inLibrary = m_library->writeFile("Generic/Spot.fxl2", scrambled(simpleProfile()));
    CFXLFixture byPath(inLibrary, false);
    QVERIFY(byPath.isValid());
    QCOMPARE(byPath.fileName, QString("Generic/Spot.fxl2"));

    const QString outside = m_library->parent() + "/Elsewhere/Spot.fxl2";
    // QFile creates the file but not the folders on the way to it.
    QDir().mkpath(QFileInfo(outside).absolutePath());
    QFile out(outside);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(scrambled(simpleProfile()));
    // Closing writes out what QFile still buffers. Without it the fixture below could find an
    // incomplete file.
    out.close();
    CFXLFixture elsewhere(outside, false);
    QVERIFY(elsewhere.isValid());
    QCOMPARE(elsewhere.fileName, outside);
}

// The first column is the name asked for, the second the fileName expected afterwards. The first
// three keep their spelling; the Windows absolute path is reduced to the part inside the library,
// with a forward slash.
void TestFxlProfileFile::windowsNamesFindLibraryFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("backslash") << "Generic\\Spot.fxl2" << "Generic\\Spot.fxl2";
    QTest::newRow("letter case") << "generic/SPOT.FXL2" << "generic/SPOT.FXL2";
    QTest::newRow("both") << "GENERIC\\spot.fxl2" << "GENERIC\\spot.fxl2";
    QTest::newRow("Windows absolute path") << "C:\\Program Files\\Vendor\\Merovande\\Generic\\Spot.fxl2"
                                           << "Generic/Spot.fxl2";
}

// The file exists under one spelling only, so where the file system tells upper from lower case,
// the other spellings have to be matched by the lookup.
void TestFxlProfileFile::windowsNamesFindLibraryFiles()
{
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    m_library->writeFile("Generic/Spot.fxl2", scrambled(simpleProfile()));
    CFXLFixture f(name, false);
    QVERIFY2(f.isValid(), qPrintable(f.errorString()));
    QCOMPARE(f.fileName, fileName);
}

// Each row is meant to break one rule while the rest of the file stays valid, so a refusal can be
// traced to that rule. New rows should therefore keep their other counts correct.
void TestFxlProfileFile::brokenFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = simpleProfile();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray(4000, '\x93');
    QTest::newRow("truncated scrambled") << scrambled(good.left(good.size() / 2));
    // Ends after the last mode is complete. All the data is there, and only the missing end tags
    // show that the file was cut off.
    QTest::newRow("truncated before library end") << scrambled(good.left(good.indexOf("</FXLLIBRARY>")));
    QTest::newRow("not a profile") << scrambled("<SHWFILE VERSION=\"3\"><SCENES/></SHWFILE>");
    QTest::newRow("no modes") << scrambled("<SHWFILE><FXLLIBRARY><FXLPROPERTIES/></FXLLIBRARY></SHWFILE>");
    // The largest signed 32 bit number, with one mode in the file. The copy matters because
    // replace changes the array it is called on, and the rows below need the good text intact.
    QTest::newRow("absurd mode count")
        << scrambled(QByteArray(good).replace("FXLNBMODE=\"1\"", "FXLNBMODE=\"2147483647\""));
    // Three channels announced, two present; the next row does the same with presets, seven
    // against two.
    QTest::newRow("channel count mismatch")
        << scrambled(QByteArray(good).replace("FXLNBCHANNEL=\"2\"", "FXLNBCHANNEL=\"3\""));
    QTest::newRow("preset count mismatch")
        << scrambled(QByteArray(good).replace("FXLNBPRESET=\"2\"", "FXLNBPRESET=\"7\""));
    // With its closing bracket the pattern matches the end tag of the mode but not that of the
    // mode list, so just one tag stops fitting its start.
    QTest::newRow("mismatched tags") << scrambled(QByteArray(good).replace("</FXLMODE>", "</FXLMODEX>"));

    // The announced count of 300 is correct here, so only the number of modes itself can be the
    // reason to refuse.
    QByteArray manyModes = "<SHWFILE><FXLLIBRARY><FXLMODES FXLNBMODE=\"300\">";
    for (int i = 0; i < 300; ++i)
        manyModes += "<FXLMODE FXLNBCHANNEL=\"0\"/>";
    manyModes += "</FXLMODES></FXLLIBRARY></SHWFILE>";
    QTest::newRow("too many modes") << scrambled(manyModes);

    QByteArray manyBeams = "<SHWFILE><FXLLIBRARY><FXLPROPERTIES><FXLBEAMS>";
    for (int i = 0; i < 65537; ++i)
        manyBeams += "<FXLBEAM/>";
    manyBeams += "</FXLBEAMS></FXLPROPERTIES><FXLMODES FXLNBMODE=\"1\"><FXLMODE FXLNBCHANNEL=\"0\"/></FXLMODES>"
                 "</FXLLIBRARY></SHWFILE>";
    QTest::newRow("too many beams") << scrambled(manyBeams);

    // Each properties element without a beam list adds one beam.
    QByteArray manyProperties = "<SHWFILE><FXLLIBRARY>";
    for (int i = 0; i < 65537; ++i)
        manyProperties += "<FXLPROPERTIES/>";
    manyProperties += "<FXLMODES FXLNBMODE=\"1\"><FXLMODE FXLNBCHANNEL=\"0\"/></FXLMODES></FXLLIBRARY></SHWFILE>";
    QTest::newRow("too many properties elements") << scrambled(manyProperties);
    // The same number of elements, each with an empty beam list, so that an empty list is bounded
    // as well as a missing one.
    QByteArray manyEmptyLists = "<SHWFILE><FXLLIBRARY>";
    for (int i = 0; i < 65537; ++i)
        manyEmptyLists += "<FXLPROPERTIES><FXLBEAMS/></FXLPROPERTIES>";
    manyEmptyLists += "<FXLMODES FXLNBMODE=\"1\"><FXLMODE FXLNBCHANNEL=\"0\"/></FXLMODES></FXLLIBRARY></SHWFILE>";
    QTest::newRow("too many empty beam lists") << scrambled(manyEmptyLists);

    // Every channel without beam list drives every beam: bounded before the
    // links are made.
    QByteArray links = "<SHWFILE><FXLLIBRARY><FXLPROPERTIES><FXLBEAMS>";
    // Fewer beams than in the rows above, but 60000 beams times 100 channels would make 6 million
    // links.
    for (int i = 0; i < 60000; ++i)
        links += "<FXLBEAM/>";
    links += "</FXLBEAMS></FXLPROPERTIES><FXLMODES FXLNBMODE=\"1\"><FXLMODE FXLNBCHANNEL=\"100\">";
    for (int i = 0; i < 100; ++i)
        links += "<FXLCHANNEL FXLCHANNELTYPE=\"7\"/>";
    links += "</FXLMODE></FXLMODES></FXLLIBRARY></SHWFILE>";
    QTest::newRow("too many beam links") << scrambled(links);

    // Fine channels that each copy a huge preset list of their coarse partner.
    QByteArray copies = "<SHWFILE><FXLLIBRARY><FXLMODES FXLNBMODE=\"1\"><FXLMODE FXLNBCHANNEL=\"401\">"
                        "<FXLCHANNEL FXLCHANNELTYPE=\"8\">";
    // Two lists of 1000 give the coarse channel 2000 presets. With 400 fine channels taking them
    // over, that would come to 800000 presets from a file that holds 2000.
    for (int r = 0; r < 2; ++r) {
        copies += "<FXLPRESETS FXLNBPRESET=\"1000\">";
        for (int i = 0; i < 1000; ++i)
            copies += "<FXLPRESET FXLPRESETTYPE=\"7\"/>";
        copies += "</FXLPRESETS>";
    }
    copies += "</FXLCHANNEL>";
    // The index 0 names the coarse channel at the start of the mode as partner. With it the mode
    // has 401 channels, as announced.
    for (int i = 0; i < 400; ++i)
        copies += "<FXLCHANNEL FXLCHANNELTYPE=\"8\" FXLCHANNELLSB=\"1\" FXLCHANNEL16BITSINDEX=\"0\"/>";
    copies += "</FXLMODE></FXLMODES></FXLLIBRARY></SHWFILE>";
    QTest::newRow("too many inherited presets") << scrambled(copies);

    QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE SHWFILE [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">";
    QByteArray previous = "a";
    // Each entity repeats the one before it ten times. After twelve rounds the last stands for a
    // million million copies of the first text, while the file itself stays small.
    for (int i = 0; i < 12; ++i) {
        const QByteArray next = "e" + QByteArray::number(i);
        laughs += "<!ENTITY " + next + " \"";
        for (int k = 0; k < 10; ++k)
            laughs += "&" + previous + ";";
        laughs += "\">";
        previous = next;
    }
    laughs += "]><SHWFILE><FXLLIBRARY><FXLPROPERTIES FXLCREATOR=\"&" + previous + ";\"/>"
              "<FXLMODES FXLNBMODE=\"1\"><FXLMODE FXLNBCHANNEL=\"0\"/></FXLMODES></FXLLIBRARY></SHWFILE>";
    QTest::newRow("entity expansion") << scrambled(laughs);
}

// Refused means empty: an error text, no modes, no beams and no channels, and calls on the fixture
// still have to give defined answers.
void TestFxlProfileFile::brokenFilesAreRefused()
{
    QFETCH(QByteArray, bytes);
    m_library->writeFile("Generic/Broken.fxl2", bytes);
    CFXLFixture f("Generic/Broken.fxl2", false);
    QVERIFY(!f.isValid());
    QVERIFY(!f.errorString().isEmpty());
    QVERIFY(f.modes.isEmpty());
    QVERIFY(f.beams.isEmpty());
    QCOMPARE(f.getNumberOfChannels(), 0);
    QVERIFY(!f.setMode(0));
    // The feature 4 is listed even without a beam, so the expected list is not empty.
    QVERIFY(f.getFeatureList() == QList<int>({4}));
}

// In every form a profile file takes, a profile element with as many
// attributes as a document may give one reads; one more is refused by name.
void TestFxlProfileFile::attributesOfOneElementAreBounded_data()
{
    QTest::addColumn<QByteArray>("form"); // "key", "fallback", "declared" or "plain"
    QTest::addColumn<int>("attributes"); // of the profile element, with its own three
    const int most = QKvlXmlAttributeBound::MaxAttributes;
    // Four forms with two rows each. The pair on either side of the bound fixes its exact place.
    for (const char *form : {"key", "fallback", "declared", "plain"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, at the bound").arg(QLatin1String(form)))) << QByteArray(form) << most;
        QTest::newRow(qPrintable(QStringLiteral("%1, past the bound").arg(QLatin1String(form))))
            << QByteArray(form) << most + 1;
    }
}

void TestFxlProfileFile::attributesOfOneElementAreBounded()
{
    QFETCH(QByteArray, form);
    QFETCH(int, attributes);
    QByteArray more;
    // Counts from 3 because the element already has three attributes; a total of 5 would add X3
    // and X4. The number keeps the names distinct, as XML does not allow the same attribute twice
    // in an element.
    for (int i = 3; i < attributes; ++i)
        more += " X" + QByteArray::number(i) + "=\"\"";
    QByteArray xml = simpleProfile().replace("FXLNAME=\"Generic/Spot.fxl2\"", "FXLNAME=\"Generic/Spot.fxl2\"" + more);
    if (form == "declared")
        xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + xml;
    else if (form != "plain")
        xml = scrambled(xml, form == "key" ? ARACrypt::MainKey : ARACrypt::FallbackKey);
    m_library->writeFile("Generic/Many.fxl2", xml);
    CFXLFixture f("Generic/Many.fxl2", false);
    if (attributes <= QKvlXmlAttributeBound::MaxAttributes) {
        QVERIFY2(f.isValid(), qPrintable(f.errorString()));
        QCOMPARE(f.getNumberOfChannels(), 2);
    } else {
        QVERIFY(!f.isValid());
        const QString refusal = QStringLiteral("too many attributes in one element (line %1; at most %2)")
                                    .arg(form == "declared" ? 2 : 1)
                                    .arg(QKvlXmlAttributeBound::MaxAttributes);
        QVERIFY2(f.errorString().contains(refusal), qPrintable(f.errorString()));
        QVERIFY(f.modes.isEmpty());
    }
}

// The file is stretched to one byte over the limit without writing content. The error text has to
// name the size, which tells this refusal apart from one for unreadable content.
void TestFxlProfileFile::oversizedFileIsRefused()
{
    const QString path = m_library->writeFile("Generic/Huge.fxl2", QByteArray());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.resize(CFXLProfileFile::MaxFileSize + 1));
    file.close();
    CFXLFixture f("Generic/Huge.fxl2", false);
    QVERIFY(!f.isValid());
    QVERIFY(f.errorString().contains("too large"));
    QVERIFY(!f.loadedFromFile);
}

void TestFxlProfileFile::readTakesWhatTheFileHolds_data()
{
    QTest::addColumn<int>("size");
    // An empty file is no error for readFile. It is refused later, when a fixture tries to make a
    // profile of it, see the first row of brokenFilesAreRefused.
    QTest::newRow("empty") << 0;
    QTest::newRow("small profile") << 700;
    QTest::newRow("several pieces") << 300000;
    // Together with oversizedFileIsRefused this fixes the limit as inclusive.
    QTest::newRow("at the bound") << int(CFXLProfileFile::MaxFileSize);
}

void TestFxlProfileFile::readTakesWhatTheFileHolds()
{
    // Every byte, and no more memory than the file needs: reading a small
    // profile must not hold the whole size bound.
    QFETCH(int, size);
    QByteArray content(size, Qt::Uninitialized);
    // The pattern repeats after 26 bytes. No power of two is a multiple of 26, so a lost or
    // doubled piece of such a size shifts the letters and is noticed.
    for (int i = 0; i < size; ++i)
        content[i] = char('a' + i % 26);
    const QString path = m_library->writeFile("Generic/Sized.fxl2", content);
    QByteArray bytes;
    QString error;
    QVERIFY2(CFXLProfileFile::readFile(path, bytes, &error), qPrintable(error));
    QCOMPARE(bytes.size(), size);
    QVERIFY(bytes == content);
    // Allows a reserve of 4096 bytes: for the small profile of 700 bytes the buffer may hold at
    // most 4796.
    QVERIFY2(bytes.capacity() <= size + 4096, qPrintable(QString::number(bytes.capacity())));
}

void TestFxlProfileFile::notARegularFileIsRefused()
{
    QDir(m_library->path()).mkpath("Folder.fxl2");
    CFXLFixture folder("Folder.fxl2", false);
    QVERIFY(!folder.isValid());
    QVERIFY(!folder.loadedFromFile);

    // The content is a valid profile, so only the file extension can be the reason for the
    // refusal.
    m_library->writeFile("Generic/Spot.xml", simpleProfile());
    CFXLFixture wrongExtension("Generic/Spot.xml", false);
    QVERIFY(!wrongExtension.isValid());

    // The same folder by its full path, where the error has to say what is wrong with it.
    CFXLFixture folderByPath(m_library->path() + "Folder.fxl2", false);
    QVERIFY(!folderByPath.isValid());
    QVERIFY(folderByPath.errorString().contains("not a regular file"));

#ifdef Q_OS_UNIX
    // Opening a pipe would wait forever for a writer.
    const QString pipe = m_library->path() + "Pipe.fxl2";
    // The mode gives the owner read and write access, so permissions are not what stops the
    // fixture from reading the pipe.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    CFXLFixture byName("Pipe.fxl2", false);
    QVERIFY(!byName.isValid());
    CFXLFixture byPath(pipe, false);
    QVERIFY(!byPath.isValid());
    QVERIFY(byPath.errorString().contains("not a regular file"));
#endif
}

// All three names lead to the same file beside the library folder. The last first goes down into
// Generic, so checking only how a name begins would not be enough.
void TestFxlProfileFile::namesNeverLeaveTheLibrary_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << "../Outside.fxl2";
    QTest::newRow("parent, Windows form") << "..\\Outside.fxl2";
    QTest::newRow("through a folder") << "Generic/../../Outside.fxl2";
}

void TestFxlProfileFile::namesNeverLeaveTheLibrary()
{
    QFETCH(QString, name);
    // Creates the Generic folder that the third name passes through. The file outside is a valid
    // profile too, which leaves the name as the only reason to refuse.
    m_library->writeFile("Generic/Spot.fxl2", scrambled(simpleProfile()));
    QFile outside(m_library->parent() + "/Outside.fxl2");
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.write(scrambled(simpleProfile()));
    outside.close();
    CFXLFixture f(name, false);
    QVERIFY(!f.isValid());
    QVERIFY(!f.loadedFromFile);
    QVERIFY(f.errorString().contains("leaves the profile library"));
    QVERIFY(QtFXLPath::findInLibrary(name).isEmpty());

    // Saving follows the same rule as loading and gives the same error.
    auto saved = profile({channel(7, "D")});
    QVERIFY(!saved->saveFile(name));
    QVERIFY(saved->errorString().contains("leaves the profile library"));
}

void TestFxlProfileFile::relativeNameOutsideTheLibraryIsMissing()
{
    // A profile of that name lies in the current folder, not in the library:
    // the name is missing (the user is asked), the stray file is not read.
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    QDir(elsewhere.path()).mkpath("Generic");
    QFile stray(elsewhere.path() + "/Generic/Stray.fxl2");
    QVERIFY(stray.open(QIODevice::WriteOnly));
    stray.write(scrambled(simpleProfile()));
    stray.close();
    // The current folder belongs to the whole process, so it is remembered here and set back
    // before the results are checked.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));

    // Both lookups have to happen before the library gets a file of this name a few lines down;
    // after that they would find it.
    CFXLFixture byName("Generic/Stray.fxl2", false);
    const QString resolved = QtFXLPath::resolveProfilePath("Generic/Stray.fxl2");

    // Reloading a profile whose library file went away reads nothing either.
    const QString inLibrary = m_library->writeFile("Generic/Stray.fxl2", scrambled(simpleProfile("Library")));
    CFXLFixture reloaded("Generic/Stray.fxl2", false);
    // Kept in a variable because the check has to wait until the current folder is restored: a
    // failing QVERIFY leaves the function at once.
    const bool loadedFromLibrary = reloaded.isValid();
    QVERIFY(QFile::remove(inLibrary));
    reloaded.reload();
    QDir::setCurrent(previous);

    QVERIFY(!byName.isValid());
    QVERIFY(!byName.loadedFromFile);
    QCOMPARE(byName.getNumberOfChannels(), 0);
    QVERIFY(byName.errorString().contains("Generic/Stray.fxl2"));
    QVERIFY(resolved.isEmpty());
    QVERIFY(loadedFromLibrary);
    QVERIFY(!reloaded.errorString().isEmpty());
    // The stray file has another fixture name, Spot. Library still standing here shows that the
    // reload did not read the stray file and kept the old content.
    QCOMPARE(reloaded.rdmFixtureName, QString("Library"));
}

// Reload takes new content from the same file into the same fixture object. The changed text has a
// new uuid, yet the fixture must keep the one it had, so others can go on finding it by that.
void TestFxlProfileFile::reload()
{
    const QString path = m_library->writeFile("Generic/Spot.fxl2", scrambled(simpleProfile()));
    CFXLFixture f("Generic/Spot.fxl2", false);
    QVERIFY(f.isValid());
    const QString uuid = f.uuid;
    const QString libraryUid = f.libraryUid;
    CFXLChannel *oldChannel = f.getChannel(0);
    Q_UNUSED(oldChannel);

    QByteArray changed = simpleProfile("Changed");
    // The count and the additional channel go together; with only one of the two changed the file
    // would be refused as damaged.
    changed.replace("FXLNBCHANNEL=\"2\"", "FXLNBCHANNEL=\"3\"");
    changed.replace("</FXLMODE>", "<FXLCHANNEL FXLCHANNELTYPE=\"13\"/></FXLMODE>");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(scrambled(changed));
    file.close();

    f.reload();
    QVERIFY2(f.errorString().isEmpty(), qPrintable(f.errorString()));
    QCOMPARE(f.getNumberOfChannels(), 3);
    QCOMPARE(f.rdmFixtureName, QString("Changed"));
    QCOMPARE(f.uuid, uuid);
    QCOMPARE(f.libraryUid, libraryUid);
    QCOMPARE(f.fileName, QString("Generic/Spot.fxl2"));
    // Beams have to be linked again to the new channels, three where there were two.
    QCOMPARE(f.getBeam(0)->getChannels().size(), 3);
    // The modes that were read must point back to this very fixture, not to another one used on
    // the way.
    QCOMPARE(f.getMode()->getFixture(), &f);
}

// Reload either succeeds completely or leaves the fixture as it was, with only the error text set.
void TestFxlProfileFile::reloadOfDamagedFileChangesNothing()
{
    const QString path = m_library->writeFile("Generic/Spot.fxl2", scrambled(simpleProfile()));
    CFXLFixture f("Generic/Spot.fxl2", false);
    QVERIFY(f.isValid());
    CFXLChannel *before = f.getChannel(1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(scrambled(simpleProfile().left(120)));
    file.close();
    f.reload();
    QVERIFY(!f.errorString().isEmpty());
    // Compares the pointer, not the content: after a failed reload the old channel objects
    // themselves are still in place, so pointers to them stay valid.
    QCOMPARE(f.getChannel(1), before);
    QCOMPARE(f.getNumberOfChannels(), 2);

    // A file that has gone away is handled like a damaged one.
    QVERIFY(QFile::remove(path));
    f.reload();
    QVERIFY(!f.errorString().isEmpty());
    QCOMPARE(f.getChannel(1), before);
}

// Three ways a save can fail: the folder cannot be made because a file has its name, the extension
// is not the profile one, or a folder occupies the target name.
void TestFxlProfileFile::failedSaveIsReported()
{
    auto f = profile({channel(7, "D")});
    // A file where a folder should be.
    m_library->writeFile("Blocked", "x");
    QVERIFY(!f->saveFile("Blocked/Profile.fxl2"));
    QVERIFY(f->errorString().contains("Cannot"));

    QVERIFY(!f->saveFile("Generic/Profile.txt"));
    QVERIFY(f->errorString().contains(".fxl2"));

    // A folder in the place of the file.
    QDir(m_library->path()).mkpath("Generic/Taken.fxl2");
    QVERIFY(!f->saveFile("Generic/Taken.fxl2"));
    // The failed save must not have removed the folder to make room for the file.
    QVERIFY(QFileInfo(m_library->path() + "Generic/Taken.fxl2").isDir());
}

// XML 1.0 can carry only tab, line feed and carriage return from the control characters below a
// space, so none of these texts can be written to a profile.
void TestFxlProfileFile::unwritableTextKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("control character") << QStringLiteral("Spot\x01");
    QTest::newRow("escape") << QStringLiteral("Spot\x1b[0m");
    QTest::newRow("form feed") << QStringLiteral("\fSpot");
}

void TestFxlProfileFile::unwritableTextKeepsTheOldFile()
{
    QFETCH(QString, text);
    auto good = profile({channel(7, "Dimmer")}, 1, "Brand/Kept.fxl2");
    QVERIFY(good->saveFile("Brand/Kept.fxl2"));
    const QByteArray before = readAll(m_library->path() + "Brand/Kept.fxl2");

    // Has two channels where the kept file has one, so the channel count at the end tells which of
    // the two is on disk.
    auto bad = profile({channel(7, text), channel(8, "Gobo")}, 1, "Brand/Kept.fxl2");
    bad->creator = text;
    QVERIFY(!bad->saveFile("Brand/Kept.fxl2"));
    QVERIFY(bad->errorString().contains("Brand/Kept.fxl2"));
    // The old file is there, unchanged and readable; nothing is left beside it.
    QCOMPARE(readAll(m_library->path() + "Brand/Kept.fxl2"), before);
    CFXLFixture back("Brand/Kept.fxl2", false);
    QVERIFY(back.isValid());
    QCOMPARE(back.getNumberOfChannels(), 1);
    // The folder must hold exactly this one file, which also catches a partly written one left
    // over from the failed save.
    QCOMPARE(QDir(m_library->path() + "Brand").entryList(QDir::Files), QStringList({"Kept.fxl2"}));
}

// The first profile is much longer than the second. If saving only wrote over the start of the old
// file, the rest of it would remain behind the new content and spoil the reading.
void TestFxlProfileFile::saveReplacesWholeFile()
{
    auto big = buildFullProfile();
    QVERIFY(big->saveFile("Brand/Target.fxl2"));
    auto small = profile({channel(7, "D")}, 1, "Brand/Target.fxl2");
    QVERIFY(small->saveFile("Brand/Target.fxl2"));
    CFXLFixture back("Brand/Target.fxl2", false);
    QVERIFY(back.isValid());
    QCOMPARE(back.getNumberOfChannels(), 1);
    // No temporary file is left beside it.
    QCOMPARE(QDir(m_library->path() + "Brand").entryList(QDir::Files), QStringList({"Target.fxl2"}));
}

// Provides main. The moc file has to be included after it because the class with Q_OBJECT is
// declared in a source file and not in a header.
QTEST_MAIN(TestFxlProfileFile)
#include "tst_fxlprofilefile.moc"
