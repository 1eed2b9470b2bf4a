/*
 * Checks a time trigger in its three views: the text of ten numbers, the getters and setters, and
 * the packed bytes. The text starts with the second mode and then the first, followed by two
 * dates, three times in minutes and further numbers, the last being the sun flag. The packed form
 * puts both modes into one byte, and they decide which 16-bit fields follow, high byte first. The
 * tests go from text to bytes and back, and also feed in values out of range, input that breaks
 * off and buffers that are too small.
 */
#include <QtTest>

#include "CTimeTrigger.h"

#include <cstring>

// Time triggers are stored in project files as ten numbers and written into
// stand-alone devices in their packed form.
class tst_CTimeTrigger : public QObject
{
    Q_OBJECT

private:
    // The buffer is larger than the longest packed form, and the result holds just the bytes that
    // toBytes() reports. QByteArray copies them, so the local buffer may go.
    static QByteArray pack(const CTimeTrigger &trigger)
    {
        uint8_t buffer[CTimeTrigger::MaxPackedSize + 4];
        std::memset(buffer, 0xEE, sizeof buffer);
        const int n = trigger.toBytes(buffer, sizeof buffer);
        return QByteArray(reinterpret_cast<const char *>(buffer), n);
    }

    // An empty QByteArray still gives a pointer that is not null, so the null case has a test of
    // its own, nullPackedInput().
    static CTimeTrigger unpack(const QByteArray &bytes)
    {
        return CTimeTrigger(reinterpret_cast<const uint8_t *>(bytes.constData()), bytes.size());
    }

private slots:
    void defaultTrigger()
    {
        const CTimeTrigger t;
        // The first mode, 1, is the second number of the text, and the second mode, 4, is the
        // first number.
        QCOMPARE(t.toString(), QStringLiteral("4,1,0,0,720,1439,10,0,0,0"));
        QCOMPARE(CTimeTrigger(t.toString()), t);
        QCOMPARE(t.getFirstMode(), 1);
        QCOMPARE(t.getSecondMode(), 4);
        int h = -1, m = -1;
        t.getTime(h, m);
        QCOMPARE(h, 12);
        QCOMPARE(m, 0);
        t.getSecondTime(h, m);
        QCOMPARE(h, 23);
        QCOMPARE(m, 59);
        // The third time is the repetition interval, stored in minutes like the others: 10 reads
        // as 0 hours and 10 minutes.
        t.getThirdTime(h, m);
        QCOMPARE(h, 0);
        QCOMPARE(m, 10);
    }

    void readText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalised");
        QTest::newRow("full") << "1,2,1224,1231,750,800,30,5,6,1" << "1,2,1224,1231,750,800,30,5,6,1";
        // The last number given fills the remaining fields, so a short text does not fall back to
        // the default trigger.
        QTest::newRow("two numbers, last repeats") << "2,3" << "2,3,3,3,3,3,3,3,3,3";
        QTest::newRow("one number") << "4" << "4,4,4,4,4,4,4,4,4,4";
        QTest::newRow("empty") << "" << "0,0,0,0,0,0,0,0,0,0";
        // What is not a number counts as 0. The x at the end is also the last entry, so 0 is what
        // fills the rest.
        QTest::newRow("not numbers") << "a,b,,-5,x" << "0,0,0,-5,0,0,0,0,0,0";
        // 70000 - 65536 = 4464 in the date field, while the last field is wider and keeps 70000.
        QTest::newRow("16-bit fields keep the low bits") << "1,1,70000,0,0,0,0,0,0,70000"
                                                         << "1,1,4464,0,0,0,0,0,0,70000";
        QTest::newRow("extra fields ignored") << "1,2,3,4,5,6,7,8,9,10,11,12" << "1,2,3,4,5,6,7,8,9,10";
    }
    void readText()
    {
        QFETCH(QString, text);
        QFETCH(QString, normalised);
        CTimeTrigger t(text);
        QCOMPARE(t.toString(), normalised);
        // Reading the normalised text through fromString() must give an equal trigger, so a second
        // pass changes nothing.
        CTimeTrigger again;
        again.fromString(normalised);
        QCOMPARE(again, t);
    }

    void clampedTimes_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("stored");
        QTest::newRow("in range") << 7 << 45 << 465;
        // Values beyond the day end at 23:59, which is 23 * 60 + 59 = 1439. Negative ones end at
        // 0.
        QTest::newRow("too large") << 25 << 70 << 1439;
        QTest::newRow("negative") << -1 << -5 << 0;
        QTest::newRow("midnight") << 0 << 0 << 0;
    }
    void clampedTimes()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, stored);
        CTimeTrigger t;
        t.setTime(hour, minute);
        t.setSecondTime(hour, minute);
        t.setThirdTime(hour, minute);
        // Fields 4, 5 and 6 of the text are the three times, all limited in the same way.
        const QStringList fields = t.toString().split(QLatin1Char(','));
        QCOMPARE(fields.at(4).toInt(), stored);
        QCOMPARE(fields.at(5).toInt(), stored);
        QCOMPARE(fields.at(6).toInt(), stored);
        int h = -1, m = -1;
        t.getTime(h, m);
        QCOMPARE(h * 60 + m, stored);
    }

    void dates()
    {
        CTimeTrigger t;
        // A date is stored as month * 100 + day: 1231 for 31 December, and just 52 when the month
        // is 0.
        t.setFirstDate(12, 31);
        t.setSecondDate(0, 52); // second Tuesday, any month
        int month = -1, day = -1;
        t.getFirstDate(month, day);
        QCOMPARE(month, 12);
        QCOMPARE(day, 31);
        t.getSecondDate(month, day);
        QCOMPARE(month, 0);
        QCOMPARE(day, 52);
        QCOMPARE(t.toString(), QStringLiteral("4,1,1231,52,720,1439,10,0,0,0"));
    }

    void packedForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // Every day, 22:00 to 2:00 every 30 min: the end moves to the next day.
        QTest::newRow("overnight repetition") << "4,1,0,0,1320,120,30,0,0,0"
                                              << QByteArray::fromHex("410528061800" "1e");
        // 0x04c8 is 1224, the date. 0x12ee is the time 750 (0x2ee) plus 0x1000, and the next row's
        // 0x0ab2 is 690 (0x2b2) plus 0x0800.
        QTest::newRow("sunset on 24 Dec") << "2,4,1224,0,750,0,0,0,0,1" << QByteArray::fromHex("240" "4c812ee");
        QTest::newRow("sunrise on 24 Dec") << "2,4,1224,0,690,0,0,0,0,0" << QByteArray::fromHex("2404c80ab2");
        // The modes 1 and 2 share the byte 0x12. Then come 101, 1231 and 480 as 0x0065, 0x04cf and
        // 0x01e0.
        QTest::newRow("date range, once") << "1,2,101,1231,480,0,0,0,0,0"
                                          << QByteArray::fromHex("12006504cf01e0");
        // Both dates and all three times are present: 1 + 5 * 2 = 11 bytes.
        QTest::newRow("every day, repetition, full length") << "1,1,301,415,0,1439,1,0,0,0"
                                                            << QByteArray::fromHex("11012d019f0000059f0001");
        // Modes without known fields leave only the mode byte, whatever the other numbers are.
        QTest::newRow("unknown modes") << "8,3,5,5,5,5,5,5,5,5" << QByteArray::fromHex("83");
    }
    void packedForm()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const CTimeTrigger t(text);
        const QByteArray packed = pack(t);
        // Compared as hex text, so that a failure prints readable bytes.
        QCOMPARE(packed.toHex(), bytes.toHex());
        QVERIFY(packed.size() <= CTimeTrigger::MaxPackedSize);
    }

    void packedExamples()
    {
        CTimeTrigger overnight;
        overnight.setModes(1, 4);
        overnight.setTime(22, 0);
        overnight.setSecondTime(2, 0);
        overnight.setThirdTime(0, 30);
        const QByteArray a = pack(overnight);
        QCOMPARE(a.size(), 7);
        // The length is given because the data contains a zero byte. The end, 120, is before the
        // start, 1320, so it is packed as 120 + 1440 = 1560, or 0x0618.
        QCOMPARE(a, QByteArray::fromRawData("\x41\x05\x28\x06\x18\x00\x1e", 7));
        // The stored second time is not changed by packing.
        QCOMPARE(overnight.toString(), QStringLiteral("4,1,0,0,1320,120,30,0,0,0"));

        CTimeTrigger sunset(QStringLiteral("2,4,1224,0,750,0,0,0,0,1"));
        const QByteArray b = pack(sunset);
        QCOMPARE(b.size(), 5);
        // The same bytes in decimal: 36 is 0x24, 4 * 256 + 200 = 1224, and 18 * 256 + 238 = 4096 +
        // 750.
        const QList<int> expected{36, 4, 200, 18, 238};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(int(uint8_t(b.at(i))), expected.at(i));
    }

    void packedModesBeyondFourBits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // The packed form has four bits for each mode; a mode they cannot
        // carry goes as 0, without fields, whatever its low bits name.
        QTest::newRow("the text 20") << "20" << QByteArray::fromHex("00");
        QTest::newRow("17 and 18") << "17,18,101,1231,480,0,0,0,0,0" << QByteArray::fromHex("00");
        QTest::newRow("negative modes") << "-15,-14,101,1231,480,0,0,0,0,0" << QByteArray::fromHex("00");
        // Each mode is judged by itself: 36 becomes 0 and loses its dates, while mode 2 still
        // writes its time, 480 as 0x01e0.
        QTest::newRow("date mode 36, once") << "36,2,101,1231,480,0,0,0,0,0" << QByteArray::fromHex("0201e0");
        // The reverse case: the dates stay and the time is left out.
        QTest::newRow("date range, time mode 33") << "1,33,101,1231,480,0,0,0,0,0"
                                                 << QByteArray::fromHex("10006504cf");
        QTest::newRow("unknown modes that fit") << "15,3,101,1231,480,0,0,0,0,0" << QByteArray::fromHex("f3");
    }
    void packedModesBeyondFourBits()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const QByteArray packed = pack(CTimeTrigger(text));
        QCOMPARE(packed.toHex(), bytes.toHex());
        // What a device reads back packs into the same bytes.
        QCOMPARE(pack(unpack(packed)).toHex(), packed.toHex());
    }

    void readPacked_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("sunset") << "2,4,1224,0,750,0,0,0,0,1";
        QTest::newRow("sunrise, negative offset") << "2,4,1224,0,690,0,0,0,0,0";
        QTest::newRow("range and repetition") << "1,1,101,1231,480,1439,15,0,0,0";
        QTest::newRow("once") << "2,2,704,0,1200,1439,10,0,0,0";
    }
    void readPacked()
    {
        QFETCH(QString, text);
        const CTimeTrigger original(text);
        // The texts are not compared as a whole, since fields that the modes leave out of the
        // packed form are not restored. Only what every row can bring back is checked.
        const CTimeTrigger read = unpack(pack(original));
        QCOMPARE(read.getFirstMode(), original.getFirstMode());
        QCOMPARE(read.getSecondMode(), original.getSecondMode());
        int m1, d1, m2, d2;
        original.getFirstDate(m1, d1);
        read.getFirstDate(m2, d2);
        QCOMPARE(m2, m1);
        QCOMPARE(d2, d1);
        int h1, n1, h2, n2;
        original.getTime(h1, n1);
        read.getTime(h2, n2);
        QCOMPARE(h2, h1);
        QCOMPARE(n2, n1);
        QCOMPARE(read.getSunFlag(), original.getSunFlag());
    }

    void readPackedKeepsNextDayEnd()
    {
        // 0x0618 is 1560, 2:00 on the next day. It is kept as read and not turned back into 120.
        const CTimeTrigger read = unpack(QByteArray::fromHex("41052806180" "01e"));
        QCOMPARE(read.toString(), QStringLiteral("4,1,0,0,1320,1560,30,0,0,0"));
    }

    void shortPackedInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray() << "4,1,0,0,720,1439,10,0,0,0";
        QTest::newRow("modes only") << QByteArray::fromHex("11") << "1,1,0,0,720,1439,10,0,0,0";
        // A field is taken only if both its bytes are there. 0x012d gives 301, and the single 01
        // after it is ignored, so the second date keeps its default.
        QTest::newRow("cut inside the dates") << QByteArray::fromHex("11012d01") << "1,1,301,0,720,1439,10,0,0,0";
        QTest::newRow("cut inside the times") << QByteArray::fromHex("41052806") << "4,1,0,0,1320,1439,10,0,0,0";
        // One byte of the sun time is not enough either, so the time stays at 720.
        QTest::newRow("sun time cut") << QByteArray::fromHex("4412") << "4,4,0,0,720,1439,10,0,0,0";
    }
    void shortPackedInput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(unpack(bytes).toString(), text);
    }

    void nullPackedInput()
    {
        // With a null pointer the size of 5 must not be used, and the result is the default
        // trigger.
        const CTimeTrigger t(nullptr, 5);
        QCOMPARE(t, CTimeTrigger());
    }

    void bufferTooSmall()
    {
        uint8_t buffer[6];
        std::memset(buffer, 0xEE, sizeof buffer);
        const CTimeTrigger t; // needs 7 bytes
        // 0 is the answer for a buffer that is too small, and its first byte must still be 0xEE
        // afterwards.
        QCOMPARE(t.toBytes(buffer, sizeof buffer), 0);
        QCOMPARE(buffer[0], uint8_t(0xEE));
        QCOMPARE(t.toBytes(nullptr, 100), 0);
    }

    void copyAndCompare()
    {
        CTimeTrigger a(QStringLiteral("1,2,3,4,5,6,7,8,9,1"));
        CTimeTrigger b(a);
        QCOMPARE(b, a);
        // The last number of the text is 1, so setting the sun flag to 0 is a real change, and it
        // must not reach a, from which b was copied.
        b.setSunFlag(0);
        QVERIFY(b != a);
        b = a;
        QCOMPARE(b.toString(), a.toString());
    }
};

// The trigger needs no application object, so none is created.
QTEST_APPLESS_MAIN(tst_CTimeTrigger)
#include "tst_CTimeTrigger.moc"
