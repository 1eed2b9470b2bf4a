/*
 * Checks that a fixture's channel and beam data survive being saved and loaded again, and that
 * damaged or foreign input is bounded or left out. The tests enter the path at different depths:
 * the raw binary record, the zlib stream around it, and the Base64 text in an XML attribute that
 * loadMapText reads into a map keyed by fixture. Several build the binary by hand with
 * QDataStream, so its field order here must match what toBinary writes: a channel count, 16-bit
 * values, a beam count, then beam records. The older form, with presets and beams as XML elements,
 * is read through the same loading calls.
 */
#include "DataTestSupport.h"

#include "QKvlUuidManager.h"

#include <QAbstractEventDispatcher>
#include <QDataStream>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>

#include <zlib.h>

#include <limits>

using namespace DataTest;

namespace {

// Builds the element by hand so that a test can put in any payload, damaged ones too. Nothing is
// escaped, so the payload must hold no quotes or XML markup; Base64 text meets that.
QByteArray dataElement(const QString &uuid, const QByteArray &payload)
{
    return "<FIXTUREDATAS NB=\"1\"><FIXTUREDATA FIXTURE=\"" + uuid.toUtf8() + "\" DATA=\"" + payload
           + "\"/></FIXTUREDATAS>";
}

// The stream is packed first and put in Base64 second, so a reader has to undo the two steps in
// the reverse order.
QByteArray payloadOf(const QByteArray &binary)
{
    return CDmxFixtureData::deflateSync(binary).toBase64();
}

} // namespace

// The "FIXTUREDATAS" form of channel data: binary payload, zlib stream,
// Base64, and the older element form.
class TestFixtureDataStorage : public QObject
{
    Q_OBJECT

private slots:
    // A coarse and fine pair is one 16-bit value in memory but two separate values in the record.
    // 0.5 * 65535 is 32767.5, cut to 32767 or 0x7FFF, which gives 127 for the coarse byte and 255
    // for the fine one.
    void sixteenBitValuesAreStoredAsBytes()
    {
        Rig r = rig(profile(sixteenBitPair(1, 63)));
        CDmxFixtureData data(r.fixture.get());
        data.setPresetValue(r.preset(1), 0.5f);

        const QByteArray binary = data.toBinary();
        QDataStream in(binary);
        quint16 n = 0;
        qint16 first = 0, second = 0;
        in >> n >> first >> second;
        QCOMPARE(n, quint16(2));
        QCOMPARE(first, qint16(127));
        QCOMPARE(second, qint16(255));

        CFixtureDataMap map;
        // Declared after the map and the rig, so it is destroyed before them, while both still
        // exist.
        MapGuard guard(map);
        CDmxFixtureData::setMapEntry(map, data);
        // Loads over a map that already holds this fixture, so the record pointer is fetched only
        // after the load.
        loadMapText(saveMapText(map), map);
        const CDmxFixtureData *loaded = map.value(r.fixture.get());
        // The pair is reported on its second channel, and the first one carries no preset of its
        // own. The value comes back as 32767 / 65535, a little under 0.5, because the fraction was
        // lost when it was split into bytes.
        QCOMPARE(loaded->getPresetValue(1).preset, r.preset(1));
        QCOMPARE(loaded->getPresetValue(1).value, float(32767.0 / 65535.0));
        QVERIFY(!loaded->getPresetValue(0).preset);
        QCOMPARE(int(loaded->getChannelDmxValue(0)), 127);
        QCOMPARE(int(loaded->getChannelDmxValue(1)), 255);
    }

    void flatPresetRoundTrip()
    {
        // The first preset covers the single value 10, so its range has no width: it stores 10,
        // and reading must give 0 without dividing by that width. The second spans 20 to 120, so
        // 0.25 is stored as 20 + 0.25 * 100 = 45 and read back as (45 - 20) / 100.
        Rig r = rig(profile({channel(10, {preset(7, 10, 10)}), channel(10, {preset(7, 20, 120)})}));
        CDmxFixtureData data(r.fixture.get());
        data.setPresetValue(r.preset(0), 0.0f);
        data.setPresetValue(r.preset(1), 0.25f);
        QDataStream in(data.toBinary());
        quint16 n = 0;
        qint16 a = 0, b = 0;
        in >> n >> a >> b;
        QCOMPARE(a, qint16(10));
        QCOMPARE(b, qint16(45));

        CFixtureDataMap map;
        MapGuard guard(map);
        CDmxFixtureData::setMapEntry(map, data);
        const QByteArray text = saveMapText(map);
        // Emptying the map first makes sure that what is checked below came from the text and not
        // from the record entered above.
        CDmxFixtureData::deleteMap(map);
        loadMapText(text, map);
        QCOMPARE(map.size(), 1);
        const CDmxFixtureData *loaded = map.value(r.fixture.get());
        QCOMPARE(loaded->getPresetValue(0).value, 0.0f);
        QCOMPARE(loaded->getPresetValue(1).value, 0.25f);
        QCOMPARE(int(loaded->getChannelDmxValue(1)), 45);
    }

    void beamRecordsRoundTrip()
    {
        Rig r = rig(rgbProfile());
        CDmxFixtureData data(r.fixture.get());
        QKvlColor red;
        red.setComponent(QKvlColor::Red, 1.0f);
        data.setColor(red, 0);
        data.setIntensity(0.5f, 0);
        data.setPan(0.25f, 0);
        data.setShutter(3, 0);

        const QByteArray binary = data.toBinary();
        // N, three values, B, one record of 27 bytes.
        QCOMPARE(binary.size(), 2 + 3 * 2 + 4 + 27);
        // Skips the channel count (2 bytes), the three values (6) and the beam count (4) to reach
        // the first beam record.
        QDataStream in(binary.mid(2 + 6 + 4));
        qfloat16 components[9];
        for (qfloat16 &c : components)
            in >> c;
        QCOMPARE(float(components[0]), 1.0f);
        // A component that was never set is stored as -1, which keeps it apart from one set to 0.
        for (int k = 1; k < 9; ++k)
            QCOMPARE(float(components[k]), -1.0f);

        QVERIFY(data.fromBinary(binary));
        const CDmxFixtureData::BeamValues b = data.getBeamValue(0);
        QVERIFY(b.color.isComponentSet(QKvlColor::Red));
        // The intensity set above travels in the dimmer field and must not turn up as a colour
        // component. Tilt was never set and reads back as -1.
        QVERIFY(!b.color.isComponentSet(QKvlColor::Intensity));
        QVERIFY(!b.color.isComponentSet(QKvlColor::Green));
        QCOMPARE(b.color.getRepresentation(), int(QKvlColor::RepresentationComponents));
        QCOMPARE(b.dimmer, 0.5f);
        QCOMPARE(b.pan, 0.25);
        QCOMPARE(b.tilt, -1.0);
        QCOMPARE(b.shutter, 3);
    }

    void payloadIsASyncFlushedZlibStream()
    {
        const QByteArray input(300, 'a');
        const QByteArray packed = CDmxFixtureData::deflateSync(input);
        QCOMPARE(quint8(packed.at(0)), quint8(0x78));
        // These four bytes are the empty stored block that a zlib sync flush ends with. The stream
        // has no final block or checksum, so inflateSync cannot wait for an end-of-stream result.
        // The explicit length is needed because the literal begins with zero bytes.
        QVERIFY(packed.endsWith(QByteArray("\x00\x00\xff\xff", 4)));
        QCOMPARE(CDmxFixtureData::inflateSync(packed), input);

        // A finished stream is read as well.
        QByteArray finished(int(compressBound(uLong(input.size()))), '\0');
        // Holds the buffer's capacity going in and the packed length coming out, hence the resize
        // afterwards.
        uLongf size = uLongf(finished.size());
        QCOMPARE(compress(reinterpret_cast<Bytef *>(finished.data()), &size,
                          reinterpret_cast<const Bytef *>(input.constData()), uLong(input.size())),
                 Z_OK);
        finished.resize(int(size));
        QCOMPARE(CDmxFixtureData::inflateSync(finished), input);
    }

    void colourComponentsAreBoundedOnReading_data()
    {
        QTest::addColumn<float>("stored");
        // A negative value stands for a component that must come back unset. Finite values over 1
        // are cut to 1, while infinity is dropped instead of cut.
        QTest::addColumn<float>("read");
        QTest::newRow("above 1") << 2.0f << 1.0f;
        QTest::newRow("largest half") << 65504.0f << 1.0f;
        QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << -1.0f;
        QTest::newRow("in range") << 0.5f << 0.5f;
    }
    void colourComponentsAreBoundedOnReading()
    {
        QFETCH(float, stored);
        QFETCH(float, read);
        Rig r = rig(rgbProfile());
        QByteArray binary;
        {
            QDataStream out(&binary, QIODevice::WriteOnly);
            // No channel values and one beam, so the record starts right after the two counts.
            out << quint16(0) << qint32(1);
            for (int k = 0; k < QKvlColor::ComponentCount; ++k)
                out << qfloat16(k == QKvlColor::Red ? stored : -1.0f);
            out << qfloat16(0.5f) << qfloat16(0.5f) << qfloat16(1.0f) << qfloat16(1.0f) << qint8(2);
        }
        CDmxFixtureData data(r.fixture.get());
        QVERIFY(data.fromBinary(binary));
        const QKvlColor color = data.getColor(0);
        if (read < 0.0f) {
            QVERIFY(!color.isComponentSet(QKvlColor::Red));
        } else {
            QCOMPARE(color.getComponent(QKvlColor::Red), read);
            // What the show outputs and saves again stays in range.
            QCOMPARE(CDmxFixtureData(data).getColor(0).getComponent(QKvlColor::Red), read);
        }
    }

    void damagedStreams_data()
    {
        QTest::addColumn<QByteArray>("packed");
        const QByteArray good = CDmxFixtureData::deflateSync(QByteArray(1000, 'x'));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not zlib") << QByteArray("hello, world");
        QByteArray corrupt = good;
        corrupt[5] = char(0xFF);
        corrupt[6] = char(0xFF);
        QTest::newRow("corrupt block") << corrupt;
        // Five mebibytes of zeros pack into a small stream, so the limit has to apply to the
        // unpacked size. The result must be empty, not the part that fits.
        QTest::newRow("over the size cap") << CDmxFixtureData::deflateSync(QByteArray(5 * 1024 * 1024, '\0'));
    }
    void damagedStreams()
    {
        QFETCH(QByteArray, packed);
        QVERIFY(CDmxFixtureData::inflateSync(packed).isEmpty());
    }

    // Unlike a corrupt stream, one that is cut short is not an error. Whatever comes out must be a
    // prefix of the input, an empty one included, since how much can be decoded depends on where
    // the cut falls.
    void truncatedStreamGivesWhatItHolds()
    {
        const QByteArray input(1000, 'y');
        const QByteArray packed = CDmxFixtureData::deflateSync(input);
        const QByteArray out = CDmxFixtureData::inflateSync(packed.left(packed.size() / 2));
        QVERIFY(input.startsWith(out));
    }

    void damagedDataIsNotEntered()
    {
        Rig r = rig(rgbProfile());
        CFixtureDataMap map;
        MapGuard guard(map);
        const QRegularExpression damaged(QStringLiteral("^CDmxFixtureData::load damaged channel data"));
        // Each call covers one message and a message that never comes fails the test, so the two
        // loads below must both warn. An empty DATA attribute counts as damaged too.
        QTest::ignoreMessage(QtWarningMsg, damaged);
        QTest::ignoreMessage(QtWarningMsg, damaged);
        loadMapText(dataElement(r.fixture->getUuid(), "!!notbase64-or-zlib"), map);
        QVERIFY(map.isEmpty());
        loadMapText(dataElement(r.fixture->getUuid(), ""), map);
        QVERIFY(map.isEmpty());
    }

    void unknownFixtureIsSkipped()
    {
        Rig r = rig(rgbProfile());
        CDmxFixtureData data(r.fixture.get());
        // The payload is a good one, so only the failed fixture lookup can keep the entry out.
        QByteArray text = dataElement(QStringLiteral("00000000-0000-0000-0000-000000000000"),
                                      payloadOf(data.toBinary()));
        CFixtureDataMap map;
        MapGuard guard(map);
        QTest::ignoreMessage(QtDebugMsg, "CDmxFixtureData::load fixture not found");
        loadMapText(text, map);
        QVERIFY(map.isEmpty());
    }

    // Both elements name the same fixture, so the map ends with one record holding 0.8 and nothing
    // of the 0.2 read before it.
    void laterElementOfTheSameFixtureWins()
    {
        Rig r = rig(rgbProfile());
        CDmxFixtureData first(r.fixture.get());
        first.setPresetValue(r.preset(0), 0.2f);
        CDmxFixtureData second(r.fixture.get());
        second.setPresetValue(r.preset(0), 0.8f);
        const QByteArray text = "<FIXTUREDATAS NB=\"2\"><FIXTUREDATA FIXTURE=\"" + r.fixture->getUuid().toUtf8()
                                + "\" DATA=\"" + payloadOf(first.toBinary()) + "\"/><FIXTUREDATA FIXTURE=\""
                                + r.fixture->getUuid().toUtf8() + "\" DATA=\"" + payloadOf(second.toBinary())
                                + "\"/></FIXTUREDATAS>";
        CFixtureDataMap map;
        MapGuard guard(map);
        loadMapText(text, map);
        QCOMPARE(map.size(), 1);
        QCOMPARE(map.value(r.fixture.get())->getPresetValue(0).value, 0.8f);
    }

    void storedValuesBeyondTheModeAreBounded()
    {
        Rig r = rig(rgbProfile());
        QByteArray binary;
        {
            QDataStream out(&binary, QIODevice::WriteOnly);
            // Ten channel values for a three-channel mode, then a beam count
            // that the payload cannot hold.
            out << quint16(10);
            for (int i = 0; i < 10; ++i)
                out << qint16(200);
            out << qint32(0x7FFFFFFF);
        }
        CFixtureDataMap map;
        MapGuard guard(map);
        loadMapText(dataElement(r.fixture->getUuid(), payloadOf(binary)), map);
        const CDmxFixtureData *loaded = map.value(r.fixture.get());
        QVERIFY(loaded);
        QCOMPARE(loaded->getNumberOfChannels(), 3);
        QCOMPARE(loaded->getPresetValue(2).preset, r.preset(2));
        // The stored count of 2147483647 must not decide how many beams are made; the record ends
        // up with one.
        QCOMPARE(loaded->getNumberOfBeams(), 1);
    }

    void shortStreamReadsZeros()
    {
        Rig r = rig(profile(QList<CFXLChannel *>{channel(10, {preset(7, 0, 255)})} + sixteenBitPair(1, 63)));
        // Fix the pair indexes to their places in the mode.
        QCOMPARE(r.ch(2)->partnerIndex, 0);
        QByteArray binary;
        {
            QDataStream out(&binary, QIODevice::WriteOnly);
            // Announces three values but writes one, and no beam count. QDataStream gives zeros
            // past the end, so the beam count reads as 0 and fromBinary still succeeds.
            out << quint16(3) << qint16(50);
        }
        CDmxFixtureData data(r.fixture.get());
        QVERIFY(data.fromBinary(binary));
        QCOMPARE(data.getPresetValue(0).value, float(50.0 / 255.0));
        QCOMPARE(data.getNumberOfBeams(), 0);
    }

    void partnerBeyondStoredValues()
    {
        // A fine channel whose coarse byte lies past the stored values.
        CFXLChannel *fine = channel(1, {preset(63, 0, 255)});
        CFXLChannel *coarse = channel(1, {preset(63, 0, 255)});
        // The fine channel comes first here, so its partner index 1 points past the single value
        // stored below. Reading has to check that index against the stored count, and leaves the
        // channel without a preset.
        pair(coarse, 1, fine, 0);
        Rig r = rig(profile({fine, coarse}));
        QByteArray binary;
        {
            QDataStream out(&binary, QIODevice::WriteOnly);
            out << quint16(1) << qint16(10) << qint32(0);
        }
        CDmxFixtureData data(r.fixture.get());
        QVERIFY(data.fromBinary(binary));
        QVERIFY(!data.getPresetValue(0).preset);
    }

    void olderElementForm()
    {
        Rig r = rig(profile({channel(10, {preset(7, 0, 9), preset(7, 10, 19)}), channel(25, {preset(65, 0, 255)})}));
        const QString profileUuid = r.fxl->getUuid();
        const QByteArray text
            = "<FIXTUREDATAS NB=\"1\"><FIXTUREDATA FIXTURE=\"" + r.fixture->getUuid().toUtf8()
              + "\"><PRESETS>"
                "<PRESET FXLFIXTURE=\"" + profileUuid.toUtf8() + "\" FXLCHANNEL=\"0\" FXLPRESET=\"1\" VAL=\"0.5\"/>"
                "<PRESET FXLFIXTURE=\"unknown\" FXLCHANNEL=\"1\" FXLPRESET=\"0\" VAL=\"1\"/>"
                "<PRESET FXLFIXTURE=\"" + profileUuid.toUtf8() + "\" FXLCHANNEL=\"1\" FXLPRESET=\"0\" VAL=\"1\"/>"
                "</PRESETS><BEAMS><BEAM COLOR=\"1/0/0/0/0/0/0/0/1/1/1/1/0/0/0/0/0/1\" DIMMER=\"0.5\" PAN=\"0.25\""
                " TILT=\"0.75\" IRIS=\"1\" SHUTTER=\"2\"/><BEAM DIMMER=\"1\"/></BEAMS></FIXTUREDATA>"
                "<FIXTUREDATA FIXTURE=\"" + r.fixture->getUuid().toUtf8() + "\"><UNKNOWN/></FIXTUREDATA>"
                "</FIXTUREDATAS><AFTER/>";
        CFixtureDataMap map;
        MapGuard guard(map);
        QXmlStreamReader reader(text);
        // loadMap is handed a reader already standing on the FIXTUREDATAS start element. It must
        // stop on the matching end element and leave the AFTER element that follows unread.
        while (!reader.atEnd() && !(reader.isStartElement() && reader.name() == QLatin1String("FIXTUREDATAS")))
            reader.readNext();
        CDmxFixtureData::loadMap(map, reader);
        QVERIFY(reader.isEndElement());
        QCOMPARE(reader.name(), QLatin1String("FIXTUREDATAS"));
        QCOMPARE(map.size(), 1);
        // The second element of the same fixture holds nothing and replaced the first.
        const CDmxFixtureData *loaded = map.value(r.fixture.get());
        QCOMPARE(loaded->getNumberOfChannels(), 2);
        QVERIFY(!loaded->getPresetValue(0).preset);

        // Made without a fixture: load finds it from the FIXTURE attribute, as the preset check
        // below shows.
        CDmxFixtureData data;
        QXmlStreamReader one(text);
        while (!(one.isStartElement() && one.name() == QLatin1String("FIXTUREDATA")))
            one.readNext();
        QVERIFY(data.load(one));
        QCOMPARE(data.getPresetValue(0).preset, r.preset(0, 1));
        QCOMPARE(data.getPresetValue(0).value, 0.5f);
        // The last PRESET names the right profile, yet channel 1 stays empty: the entry with the
        // unknown profile before it ends the reading of presets.
        QVERIFY(!data.getPresetValue(1).preset);
        // Two BEAM elements are given and the record keeps one, with the values of the first.
        QCOMPARE(data.getNumberOfBeams(), 1);
        const CDmxFixtureData::BeamValues b = data.getBeamValue(0);
        QCOMPARE(b.color.getComponent(QKvlColor::Red), 1.0f);
        QCOMPARE(b.dimmer, 0.5f);
        QCOMPARE(b.pan, 0.25);
        QCOMPARE(b.tilt, 0.75);
        QCOMPARE(b.shutter, 2);
        QVERIFY(one.isEndElement());
    }

    void savingYieldsEveryTwentyEntries()
    {
        // The fixtures all share this profile through a plain pointer, so it is declared before
        // them and outlives them.
        auto fxl = rgbProfile();
        std::vector<std::unique_ptr<CFixture>> fixtures;
        CFixtureDataMap map;
        MapGuard guard(map);
        for (int i = 0; i < 45; ++i) {
            fixtures.emplace_back(new CDmxFixture(fxl.get()));
            CDmxFixtureData::getMapEntry(map, fixtures.back().get());
        }
        int yields = 0;
        QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
        QVERIFY(dispatcher);
        // Counts how often the save lets the event dispatcher run. The lambda refers to a local
        // counter, so the connection must be cut before the function returns.
        auto connection = connect(dispatcher, &QAbstractEventDispatcher::awake, this, [&yields] { ++yields; });
        const QByteArray text = saveMapText(map);
        disconnect(connection);
        // 45 entries make two full groups of twenty and a started third, hence three.
        QCOMPARE(yields, 3);
        QVERIFY(text.startsWith("<FIXTUREDATAS NB=\"45\">"));
        QCOMPARE(text.count("<FIXTUREDATA "), 45);

        CFixtureDataMap read;
        MapGuard readGuard(read);
        loadMapText(text, read);
        QCOMPARE(read.size(), 45);
        // The fixtures go before the records made for them, so deleteMap must free a record
        // without reading the fixture behind its key.
        fixtures.clear();
        CDmxFixtureData::deleteMap(map);
    }
};

// Creates the application object, and with it the event dispatcher that the yield test needs.
QTEST_MAIN(TestFixtureDataStorage)
#include "tst_fixturedatastorage.moc"
