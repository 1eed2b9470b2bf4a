/*
 * Checks how a CFXLMode reads its channels from XML, numbers them, fills fine channels from their
 * partners, and is written and copied. The reading tests build an FXLMODE element as bytes, wrap
 * it in a ReaderOn and call read(), whose second argument selects the quick load. The tests for
 * inserting, writing and copying build their channels in memory with the shared helpers. Several
 * tests guard one rule: the mode that holds a channel sets its index and its mode pointer.
 */
#include "FxlTestSupport.h"

#include <QtTest>

using namespace FxlTest;

// QtTest runs the private slots in the order they are declared. A slot whose name ends in _data
// runs first and fills the table for the slot it is named after.
class TestFxlMode : public QObject
{
    Q_OBJECT

private slots:
    void channelCount_data();
    void channelCount();
    void modeIndex();
    void quickLoadCountsChannels();
    void failedChannelKeepsNumbering();
    void finePartnerInheritsPresets();
    void fineOutsideModeInheritsNothing();
    void insertRenumbers();
    void writeWithoutIndex();
    void copy();
};

// Repeats one channel element the given number of times. The count is not written into the
// attributes, so a caller can declare a number that differs from what is present.
static QByteArray modeXml(const QByteArray &attributes, int channels, const QByteArray &channel = "<FXLCHANNEL FXLCHANNELTYPE=\"7\"/>")
{
    QByteArray xml = "<FXLMODE " + attributes + ">";
    for (int i = 0; i < channels; ++i)
        xml += channel;
    return xml + "</FXLMODE>";
}

void TestFxlMode::channelCount_data()
{
    QTest::addColumn<int>("declared");
    QTest::addColumn<int>("present");
    QTest::addColumn<bool>("ok");
    QTest::newRow("three of three") << 3 << 3 << true;
    QTest::newRow("three declared, two present") << 3 << 2 << false;
    // A declared count of 0 is held to like any other number, so one channel under it makes the
    // read fail.
    QTest::newRow("none declared, one present") << 0 << 1 << false;
}

void TestFxlMode::channelCount()
{
    QFETCH(int, declared);
    QFETCH(int, present);
    QFETCH(bool, ok);
    ReaderOn on(modeXml("FXLNBCHANNEL=\"" + QByteArray::number(declared) + "\"", present), "FXLMODE");
    CFXLMode mode;
    // A wrong count makes read() return false but does not empty the mode: with three declared and
    // two present, both channels stay, numbered 0 and 1.
    QCOMPARE(mode.read(on.reader, false), ok);
    QCOMPARE(mode.getNumberOfChannels(), present);
    for (int i = 0; i < present; ++i) {
        QCOMPARE(mode.getChannel(i)->index, i);
        QCOMPARE(mode.getChannel(i)->getMode(), &mode);
    }
}

void TestFxlMode::modeIndex()
{
    ReaderOn with(modeXml("FXLMODEINDEX=\"3\" FXLNBCHANNEL=\"0\"", 0), "FXLMODE");
    CFXLMode a;
    QVERIFY(a.read(with.reader, false));
    QCOMPARE(a.index, qint8(3));
    // A missing attribute gives -1, not 0, because 0 would be a real index.
    ReaderOn without(modeXml("FXLNBCHANNEL=\"0\"", 0), "FXLMODE");
    CFXLMode b;
    QVERIFY(b.read(without.reader, false));
    QCOMPARE(b.index, qint8(-1));
    // The index keeps only its low eight bits: 258 - 256 = 2.
    ReaderOn big(modeXml("FXLMODEINDEX=\"258\" FXLNBCHANNEL=\"0\"", 0), "FXLMODE");
    CFXLMode c;
    QVERIFY(c.read(big.reader, false));
    QCOMPARE(c.index, qint8(2));
}

void TestFxlMode::quickLoadCountsChannels()
{
    // The type and the preset are there so that a full read would leave traces: the quick load
    // must still show type 0 and no presets.
    const QByteArray channel = "<FXLCHANNEL FXLCHANNELTYPE=\"8\"><FXLPRESETS FXLNBPRESET=\"1\">"
                               "<FXLPRESET FXLPRESETTYPE=\"7\"/></FXLPRESETS></FXLCHANNEL>";
    ReaderOn on(modeXml("FXLNBCHANNEL=\"24\"", 24, channel), "FXLMODE");
    CFXLMode mode;
    QVERIFY(mode.read(on.reader, true));
    QCOMPARE(mode.getNumberOfChannels(), 24);
    QCOMPARE(mode.getChannel(23)->index, 23);
    QCOMPARE(mode.getChannel(0)->type, 0);
    QCOMPARE(mode.getChannel(0)->getNumberOfPresets(), 0);
}

void TestFxlMode::failedChannelKeepsNumbering()
{
    // The middle channel declares five presets and holds one, so it fails and is dropped.
    const QByteArray xml = "<FXLMODE FXLNBCHANNEL=\"3\"><FXLCHANNEL FXLCHANNELTYPE=\"7\"/>"
                           "<FXLCHANNEL FXLCHANNELTYPE=\"8\"><FXLPRESETS FXLNBPRESET=\"5\"><FXLPRESET FXLPRESETTYPE=\"7\"/>"
                           "</FXLPRESETS></FXLCHANNEL><FXLCHANNEL FXLCHANNELTYPE=\"13\"/></FXLMODE>";
    ReaderOn on(xml, "FXLMODE");
    CFXLMode mode;
    QVERIFY(!mode.read(on.reader, false));
    QCOMPARE(mode.getNumberOfChannels(), 2);
    QCOMPARE(mode.getChannel(1)->type, 13);
    // The index counts the elements in the file, not the channels kept: the third element sits at
    // position 1 but has index 2.
    QCOMPARE(mode.getChannel(1)->index, 2);
}

void TestFxlMode::finePartnerInheritsPresets()
{
    // The two channels name each other by index, and only the coarse one has presets. Its ranges
    // hold three and two, so the fine channel must take over the grouping as well as the total of
    // five.
    const QByteArray xml = "<FXLMODE FXLNBCHANNEL=\"2\">"
                           "<FXLCHANNEL FXLCHANNELTYPE=\"8\" FXLCHANNELMSB=\"1\" FXLCHANNEL16BITSINDEX=\"1\">"
                           "<FXLPRESETS FXLNBPRESET=\"3\"><FXLPRESET FXLPRESETTYPE=\"7\" FXLPRESETNAME=\"a\"/>"
                           "<FXLPRESET FXLPRESETTYPE=\"7\" FXLPRESETNAME=\"b\"/><FXLPRESET FXLPRESETTYPE=\"7\" FXLPRESETNAME=\"c\"/>"
                           "</FXLPRESETS><FXLPRESETS FXLNBPRESET=\"2\"><FXLPRESET FXLPRESETTYPE=\"7\" FXLPRESETNAME=\"d\"/>"
                           "<FXLPRESET FXLPRESETTYPE=\"7\" FXLPRESETNAME=\"e\"/></FXLPRESETS></FXLCHANNEL>"
                           "<FXLCHANNEL FXLCHANNELTYPE=\"8\" FXLCHANNELLSB=\"1\" FXLCHANNEL16BITSINDEX=\"0\"/></FXLMODE>";
    ReaderOn on(xml, "FXLMODE");
    CFXLMode mode;
    QVERIFY(mode.read(on.reader, false));
    CFXLChannel *coarse = mode.getChannel(0);
    CFXLChannel *fine = mode.getChannel(1);
    QCOMPARE(fine->getNumberOfRanges(), 2);
    QCOMPARE(fine->getNumberOfPresetsInRange(0), 3);
    QCOMPARE(fine->getNumberOfPresetsInRange(1), 2);
    QCOMPARE(fine->getPresetInRange(1, 1)->name, QString("e"));
    // The inherited presets must be copies that belong to the fine channel. Shared pointers would
    // show up in the coarse list.
    for (CFXLPreset *p : fine->getPresets()) {
        QCOMPARE(p->channel, fine);
        QVERIFY(!coarse->getPresets().contains(p));
    }
}

void TestFxlMode::fineOutsideModeInheritsNothing()
{
    // Index 9 names no channel in a mode of two. The read still succeeds and the fine channel
    // simply stays empty.
    const QByteArray xml = "<FXLMODE FXLNBCHANNEL=\"2\"><FXLCHANNEL FXLCHANNELTYPE=\"8\"/>"
                           "<FXLCHANNEL FXLCHANNELTYPE=\"8\" FXLCHANNELLSB=\"1\" FXLCHANNEL16BITSINDEX=\"9\"/></FXLMODE>";
    ReaderOn on(xml, "FXLMODE");
    CFXLMode mode;
    QVERIFY(mode.read(on.reader, false));
    QCOMPARE(mode.getChannel(1)->getNumberOfPresets(), 0);
}

void TestFxlMode::insertRenumbers()
{
    CFXLMode mode;
    mode.appendChannel(channel(7, "a"));
    mode.appendChannel(channel(8, "b"));
    CFXLChannel *inserted = channel(5, "new");
    mode.insertChannel(0, inserted);
    QCOMPARE(mode.getChannel(0), inserted);
    QCOMPARE(inserted->getMode(), &mode);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(mode.getChannel(i)->index, i);
    // Inserting at the front moves "b" from index 1 to 2.
    QCOMPARE(mode.getChannel(2)->name, QString("b"));
}

void TestFxlMode::writeWithoutIndex()
{
    CFXLMode mode;
    mode.appendChannel(channel(7, "a"));
    // No index has been set yet, so the attribute is left out altogether, while the channel count
    // comes from the list.
    QByteArray xml = writeWith([&mode](QXmlStreamWriter &w) { mode.write(w); });
    QVERIFY(!xml.contains("FXLMODEINDEX"));
    QVERIFY(xml.contains("FXLNBCHANNEL=\"1\""));
    mode.index = 3;
    xml = writeWith([&mode](QXmlStreamWriter &w) { mode.write(w); });
    QVERIFY(xml.contains("FXLMODEINDEX=\"3\""));
}

void TestFxlMode::copy()
{
    CFXLMode source;
    source.index = 4;
    CFXLFixture owner;
    source.setFixture(&owner);
    source.appendChannel(channel(8, "g", {{preset(7, 0, 10)}}));
    CFXLMode copy(&source);
    QCOMPARE(copy.index, qint8(4));
    // The fixture pointer is shared with the source, but the channels are cloned and point to the
    // new mode.
    QCOMPARE(copy.getFixture(), &owner);
    QCOMPARE(copy.getNumberOfChannels(), 1);
    QVERIFY(copy.getChannel(0) != source.getChannel(0));
    QCOMPARE(copy.getChannel(0)->getMode(), &copy);
    QVERIFY(copy.getBeams().isEmpty());
}

// The moc output is included below because the Q_OBJECT class is defined in this source file, not
// in a header; without it the program would not link.
QTEST_MAIN(TestFxlMode)
#include "tst_fxlmode.moc"
