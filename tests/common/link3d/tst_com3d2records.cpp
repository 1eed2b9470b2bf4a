// The byte layout both programs map, and the rules of the fixed text fields:
// a writer always leaves a NUL inside the field, a reader never reads past it.

#include "Com3D2Records.h"

#include <QUuid>
#include <QtTest>

#include <cstddef>
#include <cstring>

using namespace com3d2;

// Pins down the shared-memory records at byte level and checks the helpers that move text, uuids
// and beam counts in and out of them. Two tests are table driven: their _data slot fills rows that
// the slot of the same name fetches one by one. The others build a small buffer or record on the
// stack and call the helpers directly. No segment is opened and no state passes between tests, so
// they can run in any order.
class TestCom3D2Records : public QObject
{
    Q_OBJECT

private slots:
    // A failing row means the compiled layout has moved, and a peer built with the old one would
    // read wrong bytes. The figures also check each other: 3080 - 20 leaves 3060 bytes, room for
    // 255 beams of 12 bytes, and the settings stamp at 3144 plus 8 bytes gives the size 3152.
    void recordSizesAndOffsets_data()
    {
        QTest::addColumn<int>("actual");
        QTest::addColumn<int>("expected");
        QTest::newRow("settings size") << int(sizeof(SSettings)) << 3152;
        QTest::newRow("settings project path") << int(offsetof(SSettings, visualizerProjectPath)) << 10;
        QTest::newRow("settings controller version") << int(offsetof(SSettings, controllerVersion)) << 1036;
        QTest::newRow("settings language") << int(offsetof(SSettings, language)) << 1042;
        QTest::newRow("settings host kind") << int(offsetof(SSettings, hostKind)) << 1076;
        QTest::newRow("settings controller heartbeat") << int(offsetof(SSettings, controllerHeartbeat)) << 1080;
        QTest::newRow("settings software") << int(offsetof(SSettings, softwareName)) << 1084;
        QTest::newRow("settings brand") << int(offsetof(SSettings, brandName)) << 1340;
        QTest::newRow("settings show file") << int(offsetof(SSettings, requestedShowFile)) << 1596;
        QTest::newRow("settings shutdown changed") << int(offsetof(SSettings, shutdownRequestChanged)) << 2626;
        QTest::newRow("settings stamp") << int(offsetof(SSettings, timeStamp)) << 3144;
        QTest::newRow("dmx size") << int(sizeof(SDmxData)) << 20496;
        QTest::newRow("dmx mark") << int(offsetof(SDmxData, highestByte)) << 20480;
        QTest::newRow("dmx stamp") << int(offsetof(SDmxData, timeStamp)) << 20488;
        QTest::newRow("fixture record") << int(sizeof(SFixtureRecord)) << 1072;
        QTest::newRow("fixture record x") << int(offsetof(SFixtureRecord, x)) << 1040;
        QTest::newRow("fixture record uuid") << int(offsetof(SFixtureRecord, uuid)) << 1049;
        QTest::newRow("fixture list") << int(sizeof(SFixtures)) << 1097744;
        QTest::newRow("fixture list stamp") << int(offsetof(SFixtures, timeStamp)) << 1097736;
        QTest::newRow("beam") << int(sizeof(SBeam)) << 12;
        QTest::newRow("position record") << int(sizeof(SFixturePosRecord)) << 3096;
        QTest::newRow("position record beams") << int(offsetof(SFixturePosRecord, beams)) << 20;
        QTest::newRow("position record uuid") << int(offsetof(SFixturePosRecord, uuid)) << 3080;
        QTest::newRow("position list") << int(sizeof(SFixturesPos)) << 3170320;
        QTest::newRow("position list stamp") << int(offsetof(SFixturesPos, timeStamp)) << 3170312;
    }
    void recordSizesAndOffsets()
    {
        QFETCH(int, actual);
        QFETCH(int, expected);
        QCOMPARE(actual, expected);
    }

    // The units column counts the NUL: 17 units hold 16 letters, and 600 letters in 512 units are
    // cut to 511.
    void textsAreCutToLeaveTheirNul_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("units");
        QTest::addColumn<QString>("stored");
        QTest::newRow("short") << QStringLiteral("fr_FR") << 17 << QStringLiteral("fr_FR");
        QTest::newRow("exactly full") << QString(16, QLatin1Char('a')) << 17 << QString(16, QLatin1Char('a'));
        QTest::newRow("too long") << QString(600, QLatin1Char('p')) << 512 << QString(511, QLatin1Char('p'));
        QTest::newRow("empty") << QString() << 128 << QString();
        QTest::newRow("non-latin") << QStringLiteral("Éclairage ÆØÅ") << 128 << QStringLiteral("Éclairage ÆØÅ");
    }
    void textsAreCutToLeaveTheirNul()
    {
        QFETCH(QString, text);
        QFETCH(int, units);
        QFETCH(QString, stored);
        // One extra unit behind the field holds a marker, so a write one unit too far shows up.
        QVector<quint16> field(units + 1, 0xBEEF);
        writeText(field.data(), units, text);
        QCOMPARE(readText(field.data(), units), stored);
        // The NUL must directly follow the kept text, at index 511 for the row that is cut.
        QCOMPARE(field.at(stored.size()), quint16(0));
        // Nothing past the field is touched.
        QCOMPARE(field.at(units), quint16(0xBEEF));
        QCOMPARE(isTextEmpty(field.data()), stored.isEmpty());
    }

    void aFieldWithoutNulIsReadUpToItsEnd()
    {
        // Fields of another process may be damaged: the reader stops at the
        // field's end, and what lies beyond is never read.
        quint16 field[20];
        // All 20 units are filled and none is NUL, so reading past unit 8 would return a longer
        // string.
        std::fill(std::begin(field), std::end(field), quint16('x'));
        QCOMPARE(readText(field, 8), QString(8, QLatin1Char('x')));
    }

    void uuidsAreStoredInNetworkOrder()
    {
        const QUuid uuid = QUuid::createUuid();
        quint8 bytes[16];
        writeUuid(bytes, uuid.toString());
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes), 16), uuid.toRfc4122());
        // The bytes are dirtied first, so the zeros expected below can only come from writeUuid
        // handling text that does not parse.
        std::memset(bytes, 0xAB, sizeof(bytes));
        writeUuid(bytes, QStringLiteral("not a uuid"));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes), 16), QByteArray(16, '\0'));
    }

    void beamCountsAreBounded()
    {
        SFixturePosRecord record{};
        record.beamCount = 3;
        QCOMPARE(beamCountOf(record), 3);
        // Taken as a signed int this count would be -1, so the limit has to hold for the unsigned
        // value.
        record.beamCount = 0xFFFFFFFFu;
        QCOMPARE(beamCountOf(record), kMaxBeams);
    }
};

QTEST_APPLESS_MAIN(TestCom3D2Records)
#include "tst_com3d2records.moc"
