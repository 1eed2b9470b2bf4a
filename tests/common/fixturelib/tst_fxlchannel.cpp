/*
 * Feeds small FXLCHANNEL fragments to CFXLChannel::read and checks the type, name, colours, ranges
 * and presets that result, then writes channels out and checks the text. readChannel puts a stream
 * reader on the element and hands back the channel, and writeChannel turns a channel into bytes.
 * Tests that need exact presets build them in memory with channel() and preset(), which skips
 * read() and the presets it generates. Round trips compare a second write with the first, so a
 * fragment need not be in the form the writer produces.
 */
#include "FxlTestSupport.h"

#include <QtTest>

using namespace FxlTest;

class TestFxlChannel : public QObject
{
    Q_OBJECT

private slots:
    void colourMixingChannelGetsGeneratedPreset_data();
    void colourMixingChannelGetsGeneratedPreset();
    void whiteChannelNamedAsExtraColour_data();
    void whiteChannelNamedAsExtraColour();
    void subtractiveColoursIgnoreFile();
    void panTiltNames();
    void channelWithoutPresetsGetsFullRange();
    void presetCountsAndDefaultFlag_data();
    void presetCountsAndDefaultFlag();
    void generatedPresetInListIsRejected();
    void rangesAndBeams();
    void readsSecondPresetElementName();
    void stopsAtItsEndElement();
    void writesRedWithEmptyPresetList();
    void fineChannelWritesNoPresets();
    void coarseChannelAttributes();
    void roundTrip();
    void presetLookups();
    void presetForValues();
    void withoutRangeRecords();
    void copy();
    void fadingTypes();
    void tooManyPresetsIsAnError();
};

// Returns the channel even when read() fails, so a test can look at what was kept. The result of
// read() goes to ok if the caller passed one. The reader ends with this call, so a test about the
// reader's position has to use ReaderOn itself.
static std::unique_ptr<CFXLChannel> readChannel(const QByteArray &xml, bool *ok = nullptr)
{
    ReaderOn on(xml, QStringLiteral("FXLCHANNEL"));
    auto c = std::make_unique<CFXLChannel>();
    const bool result = c->read(on.reader);
    if (ok)
        *ok = result;
    return c;
}

static QByteArray writeChannel(const CFXLChannel &c)
{
    return writeWith([&c](QXmlStreamWriter &xml) { c.write(xml); });
}

// Maps a channel type to the one preset that read() generates for it. The last column is compared
// as the final part of the icon path, so its case counts: Red is capitalised, amber is not.
void TestFxlChannel::colourMixingChannelGetsGeneratedPreset_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("presetType");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("color2");
    QTest::addColumn<QString>("iconWord");
    const QColor black(0, 0, 0);
    QTest::newRow("red") << 25 << 65 << QColor(255, 0, 0) << black << "Red";
    QTest::newRow("green") << 26 << 66 << QColor(0, 255, 0) << black << "Green";
    QTest::newRow("blue") << 27 << 67 << QColor(0, 0, 255) << black << "Blue";
    QTest::newRow("cyan") << 28 << 69 << QColor(0, 255, 255) << black << "Cyan";
    QTest::newRow("yellow") << 30 << 71 << QColor(255, 255, 0) << black << "Yellow";
    QTest::newRow("white") << 31 << 78 << QColor(255, 255, 255) << black << "White";
    QTest::newRow("amber") << 45 << 81 << QColor(255, 190, 0) << black << "amber";
    QTest::newRow("lime") << 48 << 84 << QColor(213, 255, 0) << black << "lime";
    QTest::newRow("pink") << 52 << 88 << QColor(255, 0, 128) << black << "pink";
}

void TestFxlChannel::colourMixingChannelGetsGeneratedPreset()
{
    QFETCH(int, type);
    QFETCH(int, presetType);
    QFETCH(QColor, color);
    QFETCH(QColor, color2);
    QFETCH(QString, iconWord);
    bool ok = false;
    // The list is well formed and its count of 2 is right, so read() succeeds, yet neither listed
    // preset may survive. Type 25, for example, ends with a single preset of type 65 instead of
    // the two of types 0 and 4.
    const QByteArray xml = QStringLiteral("<FXLCHANNEL FXLCHANNELTYPE=\"%1\" FXLCHANNELNAME=\"C\">"
                                          "<FXLPRESETS FXLNBPRESET=\"2\">"
                                          "<FXLPRESET FXLPRESETTYPE=\"0\"/><FXLPRESET FXLPRESETTYPE=\"4\"/>"
                                          "</FXLPRESETS></FXLCHANNEL>")
                               .arg(type)
                               .toUtf8();
    auto c = readChannel(xml, &ok);
    QVERIFY(ok);
    QCOMPARE(c->getNumberOfRanges(), 1);
    QCOMPARE(c->getNumberOfPresets(), 1);
    CFXLPreset *p = c->getPreset(0);
    QCOMPARE(p->type, presetType);
    QCOMPARE(p->color, color);
    QCOMPARE(p->color2, color2);
    QCOMPARE(p->dmxStart, quint8(0));
    QCOMPARE(p->dmxEnd, quint8(255));
    QVERIFY(p->isDefault);
    QCOMPARE(p->name, QString("C"));
    QCOMPARE(p->channel, c.get());
    // The icon path is expected with the platform's own separators, so the expected text is
    // converted too; on Windows it holds backslashes.
    QCOMPARE(p->icon, QDir::toNativeSeparators("Merovande/icon/Presets/Color/" + iconWord));
    // Compares pointers: the default preset is the object in the list itself, not a copy of it.
    QCOMPARE(c->defaultPreset, p);
}

void TestFxlChannel::whiteChannelNamedAsExtraColour_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<int>("type");
    QTest::addColumn<QColor>("minColor");
    QTest::addColumn<QColor>("maxColor");
    // The name WW turns type 31 into 43 when a minimum colour is given. The next row has the same
    // name without that attribute and stays plain white, so the attribute's presence decides, even
    // with the value 0.
    QTest::newRow("WW with min") << QByteArray("FXLCHANNELTYPE=\"31\" FXLCHANNELNAME=\"WW\" FXLCHANNELCOLORMIN=\"0\"") << 43
                                 << QColor(0, 0, 0) << QColor(254, 255, 178);
    QTest::newRow("WW without min") << QByteArray("FXLCHANNELTYPE=\"31\" FXLCHANNELNAME=\"WW\"") << 31 << QColor(0, 0, 0)
                                    << QColor(255, 255, 255);
    // Colours are stored as one number with red in the lowest byte: 65793 is 65536 + 256 + 1 and
    // gives (1, 1, 1), while 255 gives pure red. The maximum from the file wins over the colour
    // that belongs to the new type.
    QTest::newRow("amber with both") << QByteArray("FXLCHANNELTYPE=\"31\" FXLCHANNELNAME=\"Amber\" "
                                                   "FXLCHANNELCOLORMIN=\"65793\" FXLCHANNELCOLORMAX=\"255\"")
                                     << 45 << QColor(1, 1, 1) << QColor(255, 0, 0);
    // Type 47 is resolved by name as well. With no maximum in the file, the colour of the
    // resulting type 46 is used.
    QTest::newRow("extra named uv") << QByteArray("FXLCHANNELTYPE=\"47\" FXLCHANNELNAME=\"UV\" FXLCHANNELCOLORMIN=\"0\"")
                                    << 46 << QColor(0, 0, 0) << QColor(85, 12, 170);
    QTest::newRow("cold white words") << QByteArray("FXLCHANNELTYPE=\"31\" FXLCHANNELNAME=\"Cold White\" "
                                                    "FXLCHANNELCOLORMIN=\"0\"")
                                      << 44 << QColor(0, 0, 0) << QColor(223, 251, 253);
    // A name that is not recognised leaves type 31 and its white maximum alone, although the
    // minimum is present.
    QTest::newRow("other name keeps type") << QByteArray("FXLCHANNELTYPE=\"31\" FXLCHANNELNAME=\"Daylight\" "
                                                         "FXLCHANNELCOLORMIN=\"0\"")
                                           << 31 << QColor(0, 0, 0) << QColor(255, 255, 255);
    QTest::newRow("mint default") << QByteArray("FXLCHANNELTYPE=\"53\" FXLCHANNELNAME=\"M\"") << 53 << QColor(0, 0, 0)
                                  << QColor(81, 255, 110);
}

void TestFxlChannel::whiteChannelNamedAsExtraColour()
{
    QFETCH(QByteArray, attributes);
    QFETCH(int, type);
    QFETCH(QColor, minColor);
    QFETCH(QColor, maxColor);
    auto c = readChannel("<FXLCHANNEL " + attributes + "/>");
    QCOMPARE(c->type, type);
    QCOMPARE(c->minColor, minColor);
    QCOMPARE(c->maxColor, maxColor);
}

void TestFxlChannel::subtractiveColoursIgnoreFile()
{
    // Both attributes would read as red, (255, 0, 0). For this type the file's colours are ignored
    // and the channel runs from white to magenta.
    auto c = readChannel("<FXLCHANNEL FXLCHANNELTYPE=\"29\" FXLCHANNELCOLORMIN=\"255\" FXLCHANNELCOLORMAX=\"255\"/>");
    QCOMPARE(c->minColor, QColor(255, 255, 255));
    QCOMPARE(c->maxColor, QColor(255, 0, 255));
}

void TestFxlChannel::panTiltNames()
{
    // The name in the file is replaced by the axis letter, X for type 1 and Y for type 2, so "Pan
    // coarse" must not survive.
    auto pan = readChannel("<FXLCHANNEL FXLCHANNELTYPE=\"1\" FXLCHANNELNAME=\"Pan coarse\" FXLCHANNELMSB=\"1\" "
                           "FXLCHANNEL16BITSINDEX=\"1\"/>");
    QCOMPARE(pan->name, QString("X"));
    QCOMPARE(pan->getPreset(0)->type, 63);
    QCOMPARE(pan->partnerIndex, 1);
    auto fine = readChannel("<FXLCHANNEL FXLCHANNELTYPE=\"1\" FXLCHANNELNAME=\"Pan fine\" FXLCHANNELLSB=\"1\" "
                            "FXLCHANNEL16BITSINDEX=\"0\"/>");
    // A fine byte gets the micro sign before the axis letter. Building it from its code point
    // keeps the check independent of the source file's encoding.
    QCOMPARE(fine->name, QString(QChar(0x00B5)) + "X");
    // No preset is generated for the fine byte; the coarse one above has its preset of type 63.
    QCOMPARE(fine->getNumberOfPresets(), 0);
    QVERIFY(fine->isLsb());
    auto tilt = readChannel("<FXLCHANNEL FXLCHANNELTYPE=\"2\" FXLCHANNELNAME=\"T\"/>");
    QCOMPARE(tilt->name, QString("Y"));
    QCOMPARE(tilt->getPreset(0)->type, 64);
    // The generated tilt preset has the default value 255, whereas the plain full-range preset of
    // the next test has 0.
    QCOMPARE(tilt->getPreset(0)->dmxDefault, quint8(255));
}

void TestFxlChannel::channelWithoutPresetsGetsFullRange()
{
    auto c = readChannel("<FXLCHANNEL FXLCHANNELTYPE=\"7\" FXLCHANNELNAME=\"Dimmer\"/>");
    QCOMPARE(c->getNumberOfPresets(), 1);
    CFXLPreset *p = c->getPreset(0);
    QCOMPARE(p->type, 0);
    QCOMPARE(p->dmxStart, quint8(0));
    QCOMPARE(p->dmxEnd, quint8(255));
    QCOMPARE(p->dmxDefault, quint8(0));
    // The generated preset is not a default one, unlike a single preset that really stands in the
    // file, as the "one of one" row further down shows.
    QVERIFY(!p->isDefault);
    QVERIFY(!c->defaultPreset);

    // Saved and read again it stays the same generated preset, not a default one.
    const QByteArray xml = writeChannel(*c);
    // The generated preset is left out and counted as 0. Written out, it would come back as a
    // listed preset and could be taken for a default one.
    QVERIFY(xml.contains("<FXLPRESETS FXLNBPRESET=\"0\"/>"));
    auto back = readChannel(xml);
    QCOMPARE(back->getNumberOfPresets(), 1);
    QVERIFY(!back->getPreset(0)->isDefault);
    QCOMPARE(writeChannel(*back), xml);

    // A full-range preset that says more than the generated one is written.
    c->getPreset(0)->name = "Open";
    // The name makes the preset differ from what read() would generate, so leaving it out now
    // would lose data.
    QVERIFY(writeChannel(*c).contains("FXLPRESETNAME=\"Open\""));
}

void TestFxlChannel::presetCountsAndDefaultFlag_data()
{
    QTest::addColumn<int>("declared");
    QTest::addColumn<int>("present");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("firstDefault");
    QTest::newRow("three of three") << 3 << 3 << true << false;
    // A preset that is alone in its list becomes the default one. With three in the list, the
    // first is not marked.
    QTest::newRow("one of one") << 1 << 1 << true << true;
    // A declared count that differs from the number of elements makes read() return false, whether
    // it is too low or too high.
    QTest::newRow("two declared, three present") << 2 << 3 << false << false;
    QTest::newRow("four declared, three present") << 4 << 3 << false << false;
}

void TestFxlChannel::presetCountsAndDefaultFlag()
{
    QFETCH(int, declared);
    QFETCH(int, present);
    QFETCH(bool, ok);
    QFETCH(bool, firstDefault);
    QByteArray xml = "<FXLCHANNEL FXLCHANNELTYPE=\"8\"><FXLPRESETS FXLNBPRESET=\"" + QByteArray::number(declared) + "\">";
    for (int i = 0; i < present; ++i)
        xml += "<FXLPRESET FXLPRESETTYPE=\"7\" FXLPRESETDMXSTART=\"" + QByteArray::number(i * 10) + "\"/>";
    xml += "</FXLPRESETS></FXLCHANNEL>";
    bool result = false;
    auto c = readChannel(xml, &result);
    QCOMPARE(result, ok);
    // The elements decide how many presets are kept, also when the count is wrong: with 2 declared
    // and 3 present, three are there although read() failed.
    QCOMPARE(c->getNumberOfPresets(), present);
    for (int i = 0; i < present; ++i)
        QCOMPARE(c->getPreset(i)->index, i);
    QCOMPARE(c->getPreset(0)->isDefault, firstDefault);
}

void TestFxlChannel::generatedPresetInListIsRejected()
{
    bool ok = false;
    // Type 65 belongs to the presets generated for colour channels, so it is dropped from the list
    // of this type 7 channel. That leaves the channel empty, and it gets the full-range preset of
    // type 0. The dropped element still counts towards the declared 1, so read() succeeds.
    auto c = readChannel("<FXLCHANNEL FXLCHANNELTYPE=\"7\"><FXLPRESETS FXLNBPRESET=\"1\">"
                         "<FXLPRESET FXLPRESETTYPE=\"65\"/></FXLPRESETS></FXLCHANNEL>",
                         &ok);
    QVERIFY(ok);
    QCOMPARE(c->getNumberOfPresets(), 1);
    QCOMPARE(c->getPreset(0)->type, 0);
    QCOMPARE(c->getPreset(0)->dmxEnd, quint8(255));
}

void TestFxlChannel::rangesAndBeams()
{
    // The declared counts of 9 ranges and 7 beams do not match the two elements of each kind that
    // follow. The elements are what counts here. The two preset lists become two separate preset
    // ranges.
    auto c = readChannel("<FXLCHANNEL FXLCHANNELTYPE=\"5\" FXLCHANNEL2PRESETS=\"1\" FXLCHANNEL2PRESETSINDEX=\"3\">"
                         "<FXLCHANNELDMXRANGES FXLCHANNELNBRANGE=\"9\">"
                         "<FXLCHANNELDMXRANGE FXLCHANNELRANGEINDEX=\"0\" FXLCHANNELRANGEMIN=\"0\" FXLCHANNELRANGEMAX=\"127\"/>"
                         "<FXLCHANNELDMXRANGE FXLCHANNELRANGEINDEX=\"257\" FXLCHANNELRANGEMIN=\"128\" FXLCHANNELRANGEMAX=\"511\"/>"
                         "</FXLCHANNELDMXRANGES>"
                         "<FXLBEAMS FXLNBBEAM=\"7\"><FXLBEAM FXLBEAMINDEX=\"2\"/><FXLBEAM FXLBEAMINDEX=\"0\"/></FXLBEAMS>"
                         "<FXLPRESETS FXLNBPRESET=\"1\"><FXLPRESET FXLPRESETTYPE=\"1\" FXLPRESETDMXEND=\"20\"/></FXLPRESETS>"
                         "<FXLPRESETS FXLNBPRESET=\"1\"><FXLPRESET FXLPRESETTYPE=\"1\" FXLPRESETDMXEND=\"40\"/></FXLPRESETS>"
                         "</FXLCHANNEL>");
    QVERIFY(c->hasSecondPresetChannel);
    QCOMPARE(c->secondPresetIndex, 3);
    QCOMPARE(c->rangeCount, 2);
    // Index and limits are kept as bytes. 257 comes back as 1 and 511 as 255, which are their low
    // eight bits.
    QCOMPARE(c->ranges.at(1).index, quint8(1));
    QCOMPARE(c->ranges.at(1).high, quint8(255));
    // The beams keep the order of the file and are not sorted.
    QCOMPARE(c->beamIndexes, QVector<int>({2, 0}));
    QCOMPARE(c->getNumberOfRanges(), 2);
    QCOMPARE(c->getNumberOfPresetsInRange(1), 1);
}

void TestFxlChannel::readsSecondPresetElementName()
{
    bool ok = false;
    // A list named FXLPRESETS2 is read just like one named FXLPRESETS.
    auto c = readChannel("<FXLCHANNEL FXLCHANNELTYPE=\"8\"><FXLPRESETS2 FXLNBPRESET=\"2\">"
                         "<FXLPRESET FXLPRESETTYPE=\"7\"/><FXLPRESET FXLPRESETTYPE=\"7\"/></FXLPRESETS2></FXLCHANNEL>",
                         &ok);
    QVERIFY(ok);
    QCOMPARE(c->getNumberOfPresets(), 2);
}

void TestFxlChannel::stopsAtItsEndElement()
{
    // Two sibling channels show where read() leaves the reader. It has to stop on its own end
    // element so that a caller looping over the mode finds the next channel; reading one element
    // too far would swallow the channel of type 8.
    ReaderOn on("<FXLMODE><FXLCHANNEL FXLCHANNELTYPE=\"7\"/><FXLCHANNEL FXLCHANNELTYPE=\"8\"/></FXLMODE>",
                QStringLiteral("FXLCHANNEL"));
    CFXLChannel c;
    c.read(on.reader);
    QVERIFY(on.reader.isEndElement());
    QCOMPARE(on.reader.name(), QLatin1String("FXLCHANNEL"));
    QVERIFY(on.reader.readNextStartElement());
    QCOMPARE(on.reader.attributes().value("FXLCHANNELTYPE"), QLatin1String("8"));
}

void TestFxlChannel::writesRedWithEmptyPresetList()
{
    auto red = readChannel("<FXLCHANNEL FXLCHANNELTYPE=\"25\" FXLCHANNELNAME=\"Red\"/>");
    const QByteArray xml = writeChannel(*red);
    // The generated red preset is not stored either. The empty list is enough, because reading
    // type 25 generates it again with type 65.
    QVERIFY(xml.contains("<FXLPRESETS FXLNBPRESET=\"0\"/>"));
    auto back = readChannel(xml);
    QCOMPARE(back->getNumberOfPresets(), 1);
    QCOMPARE(back->getPreset(0)->type, 65);
    QCOMPARE(writeChannel(*back), xml);
}

void TestFxlChannel::fineChannelWritesNoPresets()
{
    CFXLChannel fine;
    fine.type = 7;
    fine.lsb = true;
    fine.partnerIndex = 0;
    // The channel does hold a preset, but for a fine byte the whole list is left out, without even
    // the empty element that other channels get.
    fine.appendRange({preset(4, 0, 255)});
    const QByteArray xml = writeChannel(fine);
    QVERIFY(!xml.contains("FXLPRESETS"));
    QVERIFY(xml.contains("FXLCHANNELLSB=\"1\""));
    // Partner 0 is a real channel position and has to be written; it does not mean "no partner".
    QVERIFY(xml.contains("FXLCHANNEL16BITSINDEX=\"0\""));
}

void TestFxlChannel::coarseChannelAttributes()
{
    CFXLChannel coarse;
    coarse.type = 7;
    coarse.msb = true;
    coarse.lsb = true; // a coarse byte is never written as fine
    coarse.partnerIndex = 4;
    // Parsing the output makes the checks independent of the order and spacing of the attributes.
    QXmlStreamReader reader(writeChannel(coarse));
    reader.readNextStartElement();
    QCOMPARE(reader.attributes().value("FXLCHANNELMSB"), QLatin1String("1"));
    QCOMPARE(reader.attributes().value("FXLCHANNELLSB"), QLatin1String("0"));
    QCOMPARE(reader.attributes().value("FXLCHANNEL16BITSINDEX"), QLatin1String("4"));
    // Attributes that do not apply are missing altogether: this channel has no second preset
    // channel, and its type has no colour limits.
    QVERIFY(!reader.attributes().hasAttribute("FXLCHANNEL2PRESETSINDEX"));
    QVERIFY(!reader.attributes().hasAttribute("FXLCHANNELCOLORMIN"));
}

void TestFxlChannel::roundTrip()
{
    const QByteArray source = "<FXLCHANNEL FXLCHANNELTYPE=\"8\" FXLCHANNELNAME=\"Gobo\" FXLCHANNELTYPEINDEX=\"2\" "
                              "FXLCHANNELICON=\"ic\" FXLCHANNEL2PRESETS=\"1\" FXLCHANNEL2PRESETSINDEX=\"1\">"
                              "<FXLCHANNELDMXRANGES><FXLCHANNELDMXRANGE FXLCHANNELRANGEINDEX=\"0\" FXLCHANNELRANGEMIN=\"0\" "
                              "FXLCHANNELRANGEMAX=\"9\"/></FXLCHANNELDMXRANGES>"
                              "<FXLBEAMS><FXLBEAM FXLBEAMINDEX=\"1\"/></FXLBEAMS>"
                              "<FXLPRESETS FXLNBPRESET=\"2\"><FXLPRESET FXLPRESETTYPE=\"19\" FXLPRESETDMXEND=\"9\"/>"
                              "<FXLPRESET FXLPRESETTYPE=\"7\" FXLPRESETDMXSTART=\"10\" FXLPRESETDMXEND=\"19\" "
                              "FXLPRESETNAME=\"Étoile\"/></FXLPRESETS></FXLCHANNEL>";
    auto first = readChannel(source);
    const QByteArray written = writeChannel(*first);
    auto second = readChannel(written);
    // The text of both writes must match byte for byte, so saving a profile again without changes
    // does not alter it. The accented name also goes through the encoding twice.
    QCOMPARE(writeChannel(*second), written);
    QCOMPARE(second->typeIndex, 2);
    QCOMPARE(second->icon, QString("ic"));
    QCOMPARE(second->getPreset(1)->name, QString("Étoile"));
}

void TestFxlChannel::presetLookups()
{
    auto c = std::unique_ptr<CFXLChannel>(
        channel(8, "G", {{preset(19, 0, 127), preset(7, 128, 255)}, {preset(7, 0, 100), preset(7, 50, 255)}}));
    // In the first range 127 is the last value of one preset and 128 the first of the next, so
    // both ends of a preset belong to it.
    QCOMPARE(c->getPresetForValue(128), c->getPreset(1));
    QCOMPARE(c->getPresetForValue(0), c->getPreset(0));
    QCOMPARE(c->getNumberOfPresets(), 4);
    // The flat index runs on through the ranges. The first range holds indexes 0 and 1, so index 3
    // is position 1 of range 1.
    QCOMPARE(c->getPreset(3), c->getPresetInRange(1, 1));
    // A position or range past the end gives null, so callers have to check the result.
    QVERIFY(!c->getPreset(4));
    QVERIFY(!c->getPresetInRange(1, 2));
    QVERIFY(!c->getPresetInRange(5, 0));
    // A range of -1 gathers the presets of both ranges.
    QCOMPARE(c->getPresets(-1).size(), 4);
    QCOMPARE(c->getPresets(1).size(), 2);

    auto overlap = std::unique_ptr<CFXLChannel>(channel(8, "G", {{preset(7, 0, 100), preset(7, 50, 255)}}));
    // 60 lies in both 0 to 100 and 50 to 255; the preset that comes first in the list wins.
    QCOMPARE(overlap->getPresetForValue(60), overlap->getPreset(0));
    auto gap = std::unique_ptr<CFXLChannel>(channel(8, "G", {{preset(7, 0, 10)}}));
    // 11 is one past the only preset. The answer is null, not the nearest preset.
    QVERIFY(!gap->getPresetForValue(11));
}

void TestFxlChannel::presetForValues()
{
    auto c = std::unique_ptr<CFXLChannel>(
        channel(8, "G", {{preset(7, 0, 127, "a0"), preset(7, 128, 255, "a1")}, {preset(7, 0, 255, "b0")}}));
    c->rangeCount = 2;
    c->ranges = {CFXLChannel::RangeRecord{0, 0, 99}, CFXLChannel::RangeRecord{1, 100, 255}};
    QCOMPARE(c->getPresetForValues(200, 50)->name, QString("a1"));
    QCOMPARE(c->getPresetForValues(20, 150)->name, QString("b0"));
    // Range 0 holds flat indexes 0 and 1, so index 2 is the first preset of range 1.
    QCOMPARE(c->getRangeOfPreset(c->getPreset(2)), 1);
    c->ranges = {CFXLChannel::RangeRecord{0, 0, 99}, CFXLChannel::RangeRecord{1, 0, 255}};
    // A value without match in the first range continues with the next record.
    auto gap = std::unique_ptr<CFXLChannel>(channel(8, "G", {{preset(7, 0, 10, "a")}, {preset(7, 0, 255, "b")}}));
    gap->rangeCount = 2;
    gap->ranges = {CFXLChannel::RangeRecord{0, 0, 255}, CFXLChannel::RangeRecord{1, 0, 255}};
    // The selecting value 0 fits both records. Range 0 ends at 10 and has nothing for 50, so the
    // search goes on to range 1.
    QCOMPARE(gap->getPresetForValues(50, 0)->name, QString("b"));
}

void TestFxlChannel::withoutRangeRecords()
{
    auto c = std::unique_ptr<CFXLChannel>(channel(8, "G", {{preset(7, 0, 255)}}));
    // The preset covers 10, but without range records there is no range to choose, so the answer
    // is null and the preset's range is -1.
    QVERIFY(!c->getPresetForValues(10, 10));
    QCOMPARE(c->getRangeOfPreset(c->getPreset(0)), -1);
}

void TestFxlChannel::copy()
{
    auto source = std::unique_ptr<CFXLChannel>(
        channel(8, "Gobo", {{preset(19, 0, 9, "Open", true), preset(7, 10, 20, "Star")}}, {1, 2}));
    source->icon = "icon";
    source->typeIndex = 3;
    source->msb = true;
    source->partnerIndex = 5;
    source->rangeCount = 1;
    source->ranges = {CFXLChannel::RangeRecord{0, 1, 2}};
    source->minColor = QColor(1, 2, 3);
    source->defaultPreset = source->getPreset(0);
    CFXLChannel other;
    source->partner = &other;
    // The copy takes over values but not the icon, the picture, the default preset or the mode.
    // The source has an icon and a default preset set, so their absence from the copy shows that
    // they are left out.
    CFXLChannel copy(source.get());
    QCOMPARE(copy.type, 8);
    QCOMPARE(copy.name, QString("Gobo"));
    QVERIFY(copy.icon.isEmpty());
    QVERIFY(!copy.picture);
    QVERIFY(!copy.defaultPreset);
    QVERIFY(!copy.mode);
    QCOMPARE(copy.typeIndex, 3);
    QVERIFY(copy.msb);
    QCOMPARE(copy.partnerIndex, 5);
    // The partner pointer is taken over as it is and still leads to the source's partner.
    QCOMPARE(copy.partner, &other);
    QCOMPARE(copy.beamIndexes, QVector<int>({1, 2}));
    QCOMPARE(copy.rangeCount, 1);
    QCOMPARE(copy.ranges.size(), 1);
    QCOMPARE(copy.minColor, QColor(1, 2, 3));
    QCOMPARE(copy.getNumberOfPresets(), 2);
    // Presets are duplicated and point back to the new channel, so changing one in the copy leaves
    // the source alone.
    QVERIFY(copy.getPreset(0) != source->getPreset(0));
    QCOMPARE(copy.getPreset(1)->name, QString("Star"));
    QCOMPARE(copy.getPreset(1)->channel, &copy);
}

void TestFxlChannel::fadingTypes()
{
    const QList<int> fading = {1, 2, 3, 4, 6, 7, 9, 12, 13, 14, 16, 20, 25, 26, 27, 28, 29, 30, 31, 34,
                               43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53};
    // Running from -1 to 59 also covers the types missing from the list, including a negative one,
    // and these must give false.
    for (int t = -1; t < 60; ++t)
        QCOMPARE(CFXLChannel::isFadingType(t), fading.contains(t));
}

void TestFxlChannel::tooManyPresetsIsAnError()
{
    // The declared count matches the elements, so the failure can only come from the limit on
    // presets and not from a count mismatch.
    QByteArray xml = "<FXLCHANNEL FXLCHANNELTYPE=\"8\"><FXLPRESETS FXLNBPRESET=\"5000\">";
    for (int i = 0; i < 5000; ++i)
        xml += "<FXLPRESET FXLPRESETTYPE=\"7\"/>";
    xml += "</FXLPRESETS></FXLCHANNEL>";
    ReaderOn on(xml, QStringLiteral("FXLCHANNEL"));
    CFXLChannel c;
    QVERIFY(!c.read(on.reader));
    // The error is raised on the reader itself, so code further up that checks the reader sees it
    // as well.
    QVERIFY(on.reader.hasError());
    QVERIFY(on.reader.errorString().contains("Too many presets"));
}

QTEST_MAIN(TestFxlChannel)
#include "tst_fxlchannel.moc"
