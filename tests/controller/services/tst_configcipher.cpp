/*
 * Checks the cipher that holds the sign-in configuration: its byte layout against values worked
 * out by hand, its round trip, its refusals and its text forms. A cipher text starts with two
 * readable bytes, version 3 and the flags. A chained part follows: one random byte, with flag 2 a
 * two-byte checksum, then the payload. The test functions share no cipher object, but
 * refused_data() and refused() must use the same key, 42. The last test leaves the cipher alone
 * and reads the configuration built into the program.
 */
#include "ConfigCipher.h"
#include "QtKvlGoogleGateway.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

// Qt Test pairs a slot ending in _data with the slot of the same name: the first fills a table,
// the second runs once per row.
class tst_ConfigCipher : public QObject
{
    Q_OBJECT

private slots:
    void knownCipherText();
    void checksumIsIso3309();
    void roundTrip_data();
    void roundTrip();
    void refused_data();
    void refused();
    void tooShortKeepsTheLastError();
    void base64AndText();
    void compiledConfiguration();
};

void tst_ConfigCipher::knownCipherText()
{
    // Key bytes 08 07 06 ...; part 00 'A' 'B' chained:
    // 00^08^00 = 08, 41^07^08 = 4E, 42^06^4E = 0A.
    ConfigCipher cipher(Q_UINT64_C(0x0102030405060708));
    // 03 is the version and 00 the flags. Deciphering XORs a byte with its key byte and the cipher
    // byte before it: 08^08^00 = 00, 4E^07^08 = 41, 0A^06^4E = 42. The leading 00 sits in the
    // random byte's place and is dropped, leaving "AB".
    QCOMPARE(cipher.decipher(QByteArray::fromHex("0300084E0A")), QByteArray("AB"));
    QCOMPARE(cipher.lastError(), ConfigCipher::NoError);
}

void tst_ConfigCipher::checksumIsIso3309()
{
    // CRC-16/X-25 of "123456789" is 0x906E: flag 2, part = random, 90 6E, payload.
    const auto cipherOf = [](const QByteArray &part) {
        // Lowest byte of the 64-bit key first, the order the cipher has to use too.
        const quint8 key[8] = {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01};
        QByteArray out("\x03\x02", 2);
        // The chain starts from 0 at the first byte after the header. Version and flags take no
        // part in it, so i counts from the random byte.
        quint8 previous = 0;
        for (int i = 0; i < part.size(); ++i) {
            const quint8 c = quint8(part.at(i)) ^ key[i % 8] ^ previous;
            out.append(char(c));
            previous = c;
        }
        return out;
    };
    ConfigCipher cipher(Q_UINT64_C(0x0102030405060708));
    QCOMPARE(cipher.decipher(cipherOf(QByteArray::fromHex("5A906E") + "123456789")), QByteArray("123456789"));
    QCOMPARE(cipher.lastError(), ConfigCipher::NoError);
    // The stored checksum is off by one bit, 6F for 6E, while the payload is unchanged: the text
    // is withheld all the same.
    QVERIFY(cipher.decipher(cipherOf(QByteArray::fromHex("5A906F") + "123456789")).isEmpty());
    QCOMPARE(cipher.lastError(), ConfigCipher::IntegrityFailed);
}

void tst_ConfigCipher::roundTrip_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QByteArray>("plain");
    const QByteArray json = "[{\"application_id\":\"TROVAPRO2\",\"client_id\":\"x\"}]";
    // The flags are bits, 1 compressed, 2 checksum, 4 digest, so 0 to 7 covers the combinations; 5
    // is compressed with a digest.
    for (int flags = 0; flags < 8; ++flags)
        QTest::addRow("flags %d", flags) << flags << json;
    // decipher() also returns an empty array on failure, so for this row the NoError check in
    // roundTrip() is what proves success.
    QTest::newRow("empty, compressed") << 1 << QByteArray();
    QTest::newRow("binary, digest") << 4 << QByteArray(1000, '\xff');
}

void tst_ConfigCipher::roundTrip()
{
    QFETCH(int, flags);
    QFETCH(QByteArray, plain);
    // This key and the other one below differ in their lowest byte alone, 10 against 11, which is
    // applied at every eighth position of the part. With flags 0 the wrong key therefore spoils
    // the random byte and then payload byte 7, counted from 0; the JSON text is long enough to
    // show it.
    ConfigCipher cipher(Q_UINT64_C(0xfedcba9876543210));
    const QByteArray text = cipher.encipher(plain, flags);
    QCOMPARE(quint8(text.at(0)), quint8(3));
    QCOMPARE(int(quint8(text.at(1))), flags);
    QCOMPARE(cipher.decipher(text), plain);
    QCOMPARE(cipher.lastError(), ConfigCipher::NoError);
    // Another key gives something else (or an integrity failure).
    ConfigCipher other(Q_UINT64_C(0xfedcba9876543211));
    // (Compressed alone has no check: the wrong bytes would reach zlib.)
    if (!plain.isEmpty() && flags != ConfigCipher::Compressed)
        QVERIFY(other.decipher(text) != plain);
}

void tst_ConfigCipher::refused_data()
{
    QTest::addColumn<QByteArray>("cipherText");
    QTest::addColumn<int>("error");
    ConfigCipher maker(Q_UINT64_C(42));
    const QByteArray good = maker.encipher("payload", ConfigCipher::Checksum);
    QByteArray flipped = good;
    // Flipping a bit of the last cipher byte flips the same bit of the last payload byte and
    // nothing before it, so the checksum has to notice.
    flipped[flipped.size() - 1] = char(flipped.at(flipped.size() - 1) ^ 1);
    QByteArray version = good;
    version[0] = 2;
    const QByteArray digest = maker.encipher("payload", ConfigCipher::Digest);
    // A compressed payload announcing 4 GB.
    QByteArray huge = maker.encipher(QByteArray("\xff\xff\xff\xff\x78\x9c", 6), 0);
    // Enciphered with flags 0 and relabelled here, which works because the flag byte is outside
    // the chain. The payload then reads as qUncompress() input: FF FF FF FF is the big-endian
    // length, 4294967295 bytes, and 78 9C opens a zlib stream.
    huge[1] = char(ConfigCipher::Compressed);
    QTest::newRow("changed byte") << flipped << int(ConfigCipher::IntegrityFailed);
    QTest::newRow("version 2") << version << int(ConfigCipher::BadVersion);
    // Ten bytes are the header, the random byte and seven more, too few for the digest.
    QTest::newRow("digest cut short") << digest.left(10) << int(ConfigCipher::IntegrityFailed);
    QTest::newRow("compressed, 4 GB announced") << huge << int(ConfigCipher::IntegrityFailed);
    // Four bytes are the header, the random byte and half of the checksum.
    QTest::newRow("checksum cut short") << good.left(4) << int(ConfigCipher::IntegrityFailed);
}

void tst_ConfigCipher::refused()
{
    QFETCH(QByteArray, cipherText);
    QFETCH(int, error);
    ConfigCipher cipher(Q_UINT64_C(42));
    // ignoreMessage() also fails the test if the message does not come, so it is set for the one
    // kind of row that warns.
    if (error == ConfigCipher::BadVersion)
        QTest::ignoreMessage(QtWarningMsg, "Invalid version or not a cyphertext.");
    QVERIFY(cipher.decipher(cipherText).isEmpty());
    QCOMPARE(int(cipher.lastError()), error);
}

void tst_ConfigCipher::tooShortKeepsTheLastError()
{
    ConfigCipher cipher(Q_UINT64_C(42));
    QTest::ignoreMessage(QtWarningMsg, "Invalid version or not a cyphertext.");
    cipher.decipher(QByteArray("\x07\x00\x00\x00", 4));
    QCOMPARE(cipher.lastError(), ConfigCipher::BadVersion);
    // A header with nothing after it gives an empty result without touching lastError(), so the
    // error seen next still belongs to the call before.
    QVERIFY(cipher.decipher(QByteArray("\x03\x00", 2)).isEmpty());
    QCOMPARE(cipher.lastError(), ConfigCipher::BadVersion);

    ConfigCipher noKey;
    QTest::ignoreMessage(QtWarningMsg, "No key set.");
    // The text that deciphers to "AB" in knownCipherText(), so the missing key is the sole reason
    // for the refusal.
    QVERIFY(noKey.decipher(QByteArray::fromHex("0300084E0A")).isEmpty());
    QCOMPARE(noKey.lastError(), ConfigCipher::NoKey);
}

void tst_ConfigCipher::base64AndText()
{
    ConfigCipher cipher(Q_UINT64_C(7));
    const QString text = QStringLiteral("caf\u00e9 \u4e2d");
    // The text has 6 characters but 9 bytes in UTF-8, so mixing up characters and bytes would
    // show.
    const QByteArray cipherText = cipher.encipher(text.toUtf8(), ConfigCipher::Compressed | ConfigCipher::Checksum);
    QCOMPARE(cipher.decipherToText(cipherText), text);
    // The QString overload expects base64, the QByteArray overload above the raw cipher bytes.
    QCOMPARE(cipher.decipherToText(QString::fromLatin1(cipherText.toBase64())), text);
    QCOMPARE(cipher.decipherBase64(QString::fromLatin1(cipherText.toBase64())), text.toUtf8());
}

void tst_ConfigCipher::compiledConfiguration()
{
    // The build's resource reads with the build's key, and each entry holds
    // what the sign-in client needs.
    const QJsonArray entries = QtKvlGoogleGateway::loadConfiguration();
    QVERIFY(!entries.isEmpty());
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        // The member's name doubles as the failure message. An entry that is not an object becomes
        // an empty one and fails at the first name.
        for (const char *member : {"application_id", "authorization_endpoint", "token_raw_endpoint", "client_id",
                                   "client_secret"})
            QVERIFY2(!entry.value(QLatin1String(member)).toString().isEmpty(), member);
        QVERIFY(!entry.value(QStringLiteral("scopes")).toArray().isEmpty());
    }
}

QTEST_GUILESS_MAIN(tst_ConfigCipher)
#include "tst_configcipher.moc"
