/*
 * Checks a keyed stream scrambler: the key starts a keystream, each data byte is combined with the
 * next keystream byte, and a second pass with the same key gives the data back. Two cases break
 * that symmetry, a data byte of 0 and one equal to its keystream byte, and they have tests of
 * their own. Several tests read the bare keystream by scrambling zeros and compare it with fixed
 * bytes or with the keystream of another key.
 */
#include <QtTest>

#include "ARACrypt.h"

// Scrambling with the keys of the file formats. The keystream bytes below
// are those of the published register construction for these keys; a change
// in them would make every scrambled file of the field unreadable.
class tst_ARACrypt : public QObject
{
    Q_OBJECT

private:
    static QByteArray keystream(const QString &key, int n)
    {
        // A data byte of 0 comes out as the keystream byte itself.
        QByteArray zeros(n, '\0');
        // A new object for each call, so the result depends on the key and the length alone.
        ARACrypt crypt;
        crypt.transformBytes(key, zeros);
        return zeros;
    }

private slots:
    void keystreamOfKnownKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("main key") << QStringLiteral("QmvLoptRenk")
                                  << QByteArray::fromHex("fbf602c5151bc319158216cbc908ee8b");
        QTest::newRow("fallback key") << QString::fromLatin1(ARACrypt::FallbackKey)
                                      << QByteArray::fromHex("89bc8e2e7f77d928053f39e467ec13c8");
        // A key shorter than twelve characters is used repeated; keyEquivalence_data shows the
        // rule for this same key.
        QTest::newRow("two characters") << QStringLiteral("ab")
                                        << QByteArray::fromHex("279231f78dc20319dcfe33d3d879f4e1");
        // Latin-1 characters of 0x80 and above are sign-extended when loaded.
        QTest::newRow("high latin-1") << QString::fromUtf8("étéÿ\xc2\x80" "2x")
                                      << QByteArray::fromHex("c4e7a54e3636641524041a252d46ca12");
    }
    void keystreamOfKnownKeys()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, expected);
        // The length of the expected bytes decides how much keystream is produced, 16 bytes in
        // these rows. Comparing as hex makes a mismatch readable.
        QCOMPARE(keystream(key, expected.size()).toHex(), expected.toHex());
    }

    // Covers the combining step on real text: the first byte, 3c, becomes c7, which is 3c XOR fb,
    // and fb is the first byte of the "main key" row above.
    void scramblesKnownText()
    {
        QByteArray data("<?xml version=\"1.0\"?>");
        ARACrypt crypt;
        crypt.transformBytes(QString::fromLatin1(ARACrypt::MainKey), data);
        QCOMPARE(data.toHex(), QByteArray("c7c97aa8793bb57c67f17fa4a735ccba33370ff831"));
    }

    void roundTripWithoutZeroBytes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("xml text") << QStringLiteral("QmvLoptRenk")
                                  << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><FXL2 NAME=\"Spot\"/>");
        QTest::newRow("type key") << ARACrypt().keyForType(3) << QByteArray("KvlCryptV4 payload");
        // An empty key still has to scramble: roundTripWithoutZeroBytes also requires the data to
        // change.
        QTest::newRow("empty key") << QString() << QByteArray("default seed");
        // The loop starts at 1 because a zero byte does not survive the round trip, see
        // zeroByteDoesNotComeBack.
        QByteArray all;
        for (int i = 1; i < 256; ++i)
            all.append(char(i));
        QTest::newRow("every non-zero byte") << QStringLiteral("Hovenskitmar") << all;
    }
    void roundTripWithoutZeroBytes()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, data);
        QByteArray work = data;
        ARACrypt crypt;
        crypt.transformBytes(key, work);
        QCOMPARE(work.size(), data.size());
        // Compared as a whole, since a single byte that equals its keystream byte rightly stays as
        // it was.
        QVERIFY(work != data);
        // One object serves several jobs: each call restarts the keystream.
        crypt.transformBytes(key, work);
        QCOMPARE(work, data);
    }

    void zeroByteDoesNotComeBack()
    {
        const QByteArray ks = keystream(QStringLiteral("QmvLoptRenk"), 4);
        // The explicit length is needed: the literal starts with a zero byte, where a length taken
        // from the string would end.
        QByteArray data("\0A\0B", 4);
        ARACrypt crypt;
        crypt.transformBytes(QStringLiteral("QmvLoptRenk"), data);
        QCOMPARE(data.at(0), ks.at(0));
        QCOMPARE(data.at(2), ks.at(2));
        crypt.transformBytes(QStringLiteral("QmvLoptRenk"), data);
        // The zero bytes stay keystream bytes; the others come back.
        QCOMPARE(data.at(0), ks.at(0));
        QCOMPARE(data.at(1), 'A');
        QCOMPARE(data.at(2), ks.at(2));
        QCOMPARE(data.at(3), 'B');
    }

    // A plain XOR would turn such a byte into 0. It is left as it is instead, in both passes.
    void byteEqualToKeystreamPassesThrough()
    {
        const QByteArray ks = keystream(QStringLiteral("QmvLoptRenk"), 3);
        QByteArray data = ks;
        ARACrypt crypt;
        crypt.transformBytes(QStringLiteral("QmvLoptRenk"), data);
        QCOMPARE(data, ks);
        crypt.transformBytes(QStringLiteral("QmvLoptRenk"), data);
        QCOMPARE(data, ks);
    }

    // Twelve characters of the key count: a longer key is cut there and a shorter one repeated up
    // to it, so "Qmv12" equals "Qmv12Qmv12Qm".
    void keyEquivalence_data()
    {
        QTest::addColumn<QString>("key1");
        QTest::addColumn<QString>("key2");
        QTest::newRow("differ after twelfth") << QStringLiteral("ABCDEFGHIJKLmnop") << QStringLiteral("ABCDEFGHIJKLzz");
        QTest::newRow("two characters repeat") << QStringLiteral("ab") << QStringLiteral("abababababab");
        QTest::newRow("five characters repeat") << QStringLiteral("Qmv12") << QStringLiteral("Qmv12Qmv12Qm");
    }
    void keyEquivalence()
    {
        QFETCH(QString, key1);
        QFETCH(QString, key2);
        QCOMPARE(keystream(key1, 64), keystream(key2, 64));
    }

    // The keys differ in their eleventh and last character, still within the twelve that count.
    void differentKeysDiffer()
    {
        QVERIFY(keystream(QStringLiteral("QmvLoptRenk"), 16) != keystream(QStringLiteral("QmvLoptRenj"), 16));
    }

    void emptyArrayAndLastKey()
    {
        QByteArray empty;
        ARACrypt crypt;
        QCOMPARE(crypt.getKey(), QString());
        // With no data to change, the call must still remember its key.
        crypt.transformBytes(QStringLiteral("Nuvirpolask"), empty);
        QVERIFY(empty.isEmpty());
        QCOMPARE(crypt.getKey(), QStringLiteral("Nuvirpolask"));
    }

    void keyForType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("key");
        QTest::newRow("1") << 1 << "Ubroqvemzilaf";
        QTest::newRow("2") << 2 << "Hovenskitmar";
        QTest::newRow("3") << 3 << "Wilpodrastune";
        QTest::newRow("4") << 4 << "Fyrengoblatis";
        QTest::newRow("5") << 5 << "Mardoquintelvas";
        QTest::newRow("6") << 6 << "Skolvabrinet";
        QTest::newRow("7") << 7 << "Nuvirpolask";
        QTest::newRow("8") << 8 << "Pelgrodunivax";
        QTest::newRow("9") << 9 << "Wexanbolrite";
        QTest::newRow("10") << 10 << "Trimolvastegu";
        // Types outside 1 to 10 share one key, on both sides of the range.
        QTest::newRow("0") << 0 << "Pwqarrent-Zobelbun";
        QTest::newRow("11") << 11 << "Pwqarrent-Zobelbun";
        QTest::newRow("-1") << -1 << "Pwqarrent-Zobelbun";
    }
    void keyForType()
    {
        QFETCH(int, type);
        QFETCH(QString, key);
        QCOMPARE(ARACrypt().keyForType(type), key);
    }

    void transformCharAdvancesKeystream()
    {
        const QByteArray ks = keystream(QStringLiteral("QmvLoptRenk"), 2);
        ARACrypt crypt;
        crypt.setKey(QStringLiteral("QmvLoptRenk"));
        unsigned char c = 0;
        crypt.transformChar(c);
        QCOMPARE(c, static_cast<unsigned char>(ks.at(0)));
        // The variable now holds a keystream byte, so it is zeroed again to read the next one
        // bare.
        c = 0;
        crypt.transformChar(c);
        QCOMPARE(c, static_cast<unsigned char>(ks.at(1)));
    }

    void sharedDataIsNotChanged()
    {
        // The array is changed in place, never a copy that shares its data.
        const QByteArray original("implicitly shared");
        // The two arrays share one buffer until one is written, so the scrambler has to detach
        // before it changes a byte.
        QByteArray work = original;
        ARACrypt().transformBytes(QStringLiteral("QmvLoptRenk"), work);
        QCOMPARE(original, QByteArray("implicitly shared"));
        QVERIFY(work != original);
    }
};

QTEST_APPLESS_MAIN(tst_ARACrypt)
#include "tst_ARACrypt.moc"
