// Recorded-DMX files: the clear header, the key block and frame deciphering,
// the compressed body, the master-key setting, and damaged files (bad
// slices and wrong keys included) refused whole.

#include "QGlobalIni.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <zlib.h>

#include "DmxRecTestSupport.h"

#include "CDmxRecCipher.h"
#include "CDmxRecFile.h"
#include "CDmxRecHeader.h"
#include "DmxRecInflate.h"

namespace {

// The same 16 bytes that masterKeySetting() stores as upper-case digits, so the comparison there
// holds only if the setting is read without regard to case.
const QByteArray dmxRecTestMaster = QByteArray::fromHex("00112233445566778899aabbccddeeff");
const QByteArray dmxRecTestDataKey = QByteArray::fromHex("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
const QByteArray dmxRecTestIv = QByteArray::fromHex("a0a1a2a3a4a5a6a7a8a9aaabacadaeaf");

// Every call starts from the same IV, so each piece can be deciphered without the pieces before
// it. Without padding the plain text must already fill whole blocks, as the 16-byte data key does
// in cipher().
QByteArray dmxRecTestEncrypt(const QByteArray &key, const QByteArray &plain, bool padding)
{
    return DmxRecTest::encrypt(key, dmxRecTestIv, plain, padding);
}

// A header with the given name, universes, period and compression.
QByteArray dmxRecTestHeader(const QByteArray &name, quint32 universes, qint8 period, bool compressed)
{
    DmxRecTest::Header h;
    h.name = name;
    h.universes = universes;
    // Only the bit pattern is stored: qint8(-56) goes in as the byte 200. headerValues() reads
    // that byte back as -56, while periodIsUnsigned() expects a period of 200 ms from it.
    h.period = quint8(period);
    h.compressed = compressed;
    return DmxRecTest::header(h, dmxRecTestMaster, dmxRecTestDataKey, dmxRecTestIv);
}

// Each chunk: 511 channels enciphered with padding (512 bytes).
QByteArray dmxRecTestBody(int universes, int frames)
{
    QByteArray body;
    // Frames are the outer loop, so all universes of frame 0 come first, then those of frame 1.
    // The reader can only tell frames apart by counting slices against the universe count in the
    // header.
    for (int f = 0; f < frames; ++f) {
        for (int u = 0; u < universes; ++u) {
            // The fill value tells frame and universe apart for up to 16 universes: frame 2 gives
            // 33 for the first universe and 34 for the second. With 511 channels the padding adds
            // one byte; 512 channels would need a further block.
            QByteArray channels(511, char(f * 16 + u + 1));
            body += dmxRecTestEncrypt(dmxRecTestDataKey, channels, true);
        }
    }
    return body;
}

// The file object is destroyed on return, which flushes and closes it, so the caller can read the
// path at once. The name is fixed: a second write into the same directory replaces the first.
QString dmxRecTestWrite(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("rec.drec"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

} // namespace

class TestDmxRecFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("dmxrecfiletest"));
        QCoreApplication::setApplicationName(QStringLiteral("dmxrecfiletest"));
    }

    void masterKeySetting()
    {
        QGlobalIni settings;
        const QString key = QString::fromLatin1(CDmxRecCipher::settingsKey());
        // Settings outlive the process, so a key left from an earlier run would hide the fallback
        // checked next.
        settings.remove(key);
        // Without a setting the shipped key is used.
        QCOMPARE(CDmxRecCipher::configuredMasterKey(), QByteArray::fromHex("4ec647e98786512b0004f83163e8ee9f"));
        settings.setValue(key, QStringLiteral("00112233445566778899AABBCCDDEEFF"));
        QCOMPARE(CDmxRecCipher::configuredMasterKey(), dmxRecTestMaster);
        // The program renames itself for its windows once it has started; the
        // key is still read from the one settings file.
        {
            const QString organization = QCoreApplication::organizationName();
            const QString application = QCoreApplication::applicationName();
            QCoreApplication::setOrganizationName(QString());
            QCoreApplication::setApplicationName(QStringLiteral("dmxrecfiletest renamed"));
            const QByteArray afterRename = CDmxRecCipher::configuredMasterKey();
            // The names are put back before the comparison because a failing QCOMPARE returns at
            // once and would leave the changed names to the tests that follow.
            QCoreApplication::setOrganizationName(organization);
            QCoreApplication::setApplicationName(application);
            QCOMPARE(afterRename, dmxRecTestMaster);
        }
        // A malformed setting is no key at all: nothing is deciphered with it.
        settings.setValue(key, QStringLiteral("0011223344556677889900112233445g"));
        // The text has the right length of 32 characters and only its last one is not a hex digit.
        // QByteArray::fromHex() skips such characters, so its result alone does not show that the
        // setting is malformed.
        QVERIFY(CDmxRecCipher::configuredMasterKey().isEmpty());
        // Valid hex digits, but only 2 bytes instead of 16.
        settings.setValue(key, QStringLiteral("0011"));
        QVERIFY(CDmxRecCipher::configuredMasterKey().isEmpty());
        settings.remove(key);
    }

    void headerValues()
    {
        CDmxRecHeader header;
        QCOMPARE(header.headerSize(), 306);
        QByteArray h = dmxRecTestHeader("Show", 2, qint8(-56), false);
        header.setData(h);
        const QMap<int, QVariant> v = header.read();
        QCOMPARE(v.value(2).toString(), QStringLiteral("Show"));
        QCOMPARE(v.value(3).toUInt(), 2u);
        QCOMPARE(v.value(4).toInt(), -56);
        // dmxRecTestHeader() sets neither the date nor the length of 5000 ms; both are defaults of
        // DmxRecTest::Header, and changing them there breaks this test and readFile().
        QCOMPARE(v.value(5).toDateTime().toMSecsSinceEpoch(), 1700000000000LL);
        QCOMPARE(v.value(6).toUInt(), 5000u);
        QCOMPARE(v.value(7).toByteArray().size(), 32);
        // A short header gives no value past its end.
        header.setData(h.left(100));
        // A field that is cut off must be absent from the map, since a default of 0 could not be
        // told from a stored 0.
        QVERIFY(!header.read().contains(3));
    }

    void cipher()
    {
        CDmxRecCipher cipher(dmxRecTestMaster);
        // The key block is 32 bytes: the data key enciphered under the master key without padding,
        // then the IV in clear. It has to be deciphered before any frame, because frames use the
        // data key and not the master key.
        cipher.decryptKeyBlock(dmxRecTestEncrypt(dmxRecTestMaster, dmxRecTestDataKey, false) + dmxRecTestIv);
        QVERIFY(cipher.hasDataKey());
        const QByteArray plain(100, 'x');
        bool ok = false;
        QCOMPARE(cipher.decryptFrame(dmxRecTestEncrypt(dmxRecTestDataKey, plain, true), &ok), plain);
        QVERIFY(ok);
        // A slice whose padding or length does not check out gives nothing.
        QByteArray damaged = dmxRecTestEncrypt(dmxRecTestDataKey, plain, true);
        // The 100 bytes are padded to 112, seven blocks of 16. One byte less leaves 111, which is
        // no whole number of blocks.
        damaged.chop(1);
        QVERIFY(cipher.decryptFrame(damaged, &ok).isEmpty());
        QVERIFY(!ok);
        // Wrong sizes: no data key, and no frame deciphered without it.
        CDmxRecCipher wrong(QByteArray(15, 'k'));
        // The key block has the proper 32 bytes here, so it is the 15-byte master key that
        // prevents a data key.
        wrong.decryptKeyBlock(QByteArray(32, 'b'));
        QVERIFY(!wrong.hasDataKey());
        QVERIFY(wrong.decryptFrame(QByteArray(32, 'c')).isEmpty());
    }

    void inflate()
    {
        const QByteArray plain(100000, 'a');
        const QByteArray packed = qCompress(plain).mid(4); // zlib stream without Qt's length
        bool ok = false;
        QCOMPARE(inflateDmxRec(packed, &ok), plain);
        QVERIFY(ok);
        QVERIFY(inflateDmxRec(QByteArray("garbage"), &ok).isEmpty());
        QVERIFY(!ok);
        // Past the bound the output stops and the stream counts as failed.
        QCOMPARE(inflateDmxRec(packed, &ok, 4096).size(), 4096);
        // The 4096 bytes come back although the stream counts as failed, so a caller has to test
        // the flag; a non-empty result does not mean success.
        QVERIFY(!ok);
    }

    void readFile_data()
    {
        QTest::addColumn<bool>("compressed");
        QTest::newRow("plain") << false;
        QTest::newRow("compressed") << true;
    }

    void readFile()
    {
        QFETCH(bool, compressed);
        QTemporaryDir dir;
        // Six slices of 512 bytes. Compression is applied to the enciphered slices, so the reader
        // has to inflate the whole body before it can cut and decipher them.
        QByteArray body = dmxRecTestBody(2, 3);
        if (compressed)
            body = qCompress(body).mid(4);
        const QString path = dmxRecTestWrite(dir, dmxRecTestHeader("Rec", 2, 40, compressed) + body);
        CDmxRecRecording rec;
        QString error;
        QVERIFY2(CDmxRecFile::read(path, false, dmxRecTestMaster, rec, &error), qPrintable(error));
        QCOMPARE(rec.name, QStringLiteral("Rec"));
        QCOMPARE(rec.frames.size(), 3);
        // Each universe takes 512 bytes in a frame even though its slice carried 511 channels, so
        // the second universe starts at offset 512.
        QCOMPARE(rec.frames.at(2).size(), 1024);
        QCOMPARE(int(rec.frames.at(2).at(0)), 2 * 16 + 1);
        QCOMPARE(int(rec.frames.at(2).at(512 + 510)), 2 * 16 + 2);
        // Channel 512 was not in the chunk: it keeps 0.
        QCOMPARE(int(rec.frames.at(2).at(511)), 0);

        QCOMPARE(rec.framePeriodMs, 40);

        CDmxRecRecording header;
        QVERIFY(CDmxRecFile::read(path, true, dmxRecTestMaster, header));
        QVERIFY(header.frames.isEmpty());
        // The length comes from the header field: three frames of 40 ms would give only 120 ms.
        QCOMPARE(header.lengthMs, 5000u);
    }

    void damagedFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty name") << dmxRecTestHeader(QByteArray(), 1, 40, false) + dmxRecTestBody(1, 1);
        QTest::newRow("no universe") << dmxRecTestHeader("R", 0, 40, false) + dmxRecTestBody(1, 1);
        QTest::newRow("too many universes") << dmxRecTestHeader("R", 4000000000u, 40, false) + dmxRecTestBody(1, 1);
        QTest::newRow("no period") << dmxRecTestHeader("R", 1, 0, false) + dmxRecTestBody(1, 1);
        QTest::newRow("short header") << dmxRecTestHeader("R", 1, 40, false).left(200);
        QTest::newRow("broken stream") << dmxRecTestHeader("R", 1, 40, true) + QByteArray("not zlib at all");
        // Four good slices come before the 100 stray bytes, so two complete frames could be read;
        // the file is refused all the same.
        QTest::newRow("bad slice") << dmxRecTestHeader("R", 2, 40, false) + dmxRecTestBody(2, 2) + QByteArray(100, 'x');
        QTest::newRow("short last slice") << dmxRecTestHeader("R", 1, 40, false) + dmxRecTestBody(1, 2) + QByteArray(1, 'x');
    }

    void damagedFilesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        CDmxRecRecording rec;
        // A marker set beforehand: read() may change the recording only when the whole file is
        // good.
        rec.name = QStringLiteral("kept");
        QString error;
        QVERIFY(!CDmxRecFile::read(dmxRecTestWrite(dir, bytes), false, dmxRecTestMaster, rec, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(rec.name, QStringLiteral("kept"));
    }

    void wrongKeyIsRefused()
    {
        QTemporaryDir dir;
        const QString path = dmxRecTestWrite(dir, dmxRecTestHeader("R", 2, 40, false) + dmxRecTestBody(2, 4));
        CDmxRecRecording rec;
        QString error;
        // This key has the right size, so its form gives no reason to refuse it. The error must
        // name the key, because the user's remedy is the setting and not the file.
        QVERIFY(!CDmxRecFile::read(path, false, QByteArray::fromHex("ffeeddccbbaa99887766554433221100"), rec, &error));
        QVERIFY(error.contains(QLatin1String("key")));
        QVERIFY(rec.frames.isEmpty());
        // No key at all (a malformed setting) reads nothing either.
        QVERIFY(!CDmxRecFile::read(path, false, QByteArray(), rec, &error));
        QVERIFY(rec.frames.isEmpty());
    }

    void periodIsUnsigned()
    {
        QTemporaryDir dir;
        const QString path = dmxRecTestWrite(dir, dmxRecTestHeader("R", 1, qint8(-56), false) + dmxRecTestBody(1, 1));
        CDmxRecRecording rec;
        QVERIFY(CDmxRecFile::read(path, false, dmxRecTestMaster, rec));
        // The byte 200 taken as signed would be -56, which is no usable period.
        QCOMPARE(rec.framePeriodMs, 200);
        QCOMPARE(rec.frames.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDmxRecFile)
#include "tst_dmxrecfile.moc"
