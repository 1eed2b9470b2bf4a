/*
 * Checks that QKvlFileBuffer acts as one continuous, seekable byte device although it stores its
 * data in chunks. The tests write known bytes, then compare the chunk layout through
 * chunkLengths() and the content through ordinary QIODevice reads, so both the storage and the
 * visible result are covered. Every test builds its own buffer, and Qt Test runs a slot with a
 * matching _data function once per row. The one state that outlives a test is the application-wide
 * locale codec, which the last test changes.
 */
#include <QtTest>

#include <QTextCodec>

#include <cstring>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "QKvlFileBuffer.h"

// The buffer through which whole projects are written and read as XML.
class tst_QKvlFileBuffer : public QObject
{
    Q_OBJECT

private:
    // Letters cycle with a period of 26, which does not divide the default chunk size: 100000 % 26
    // is 4, so the second chunk starts with 'e', not 'a'. Full chunks that were swapped or
    // repeated would therefore show up in a comparison.
    static QByteArray pattern(int n, int seed = 0)
    {
        QByteArray data(n, '\0');
        for (int i = 0; i < n; ++i)
            data[i] = char('a' + (i + seed) % 26);
        return data;
    }

    // Returns the whole layout as one list, so a single comparison covers both the number of
    // chunks and the length of each.
    static QList<qint64> chunkLengths(const QKvlFileBuffer &buffer)
    {
        QList<qint64> lengths;
        for (int i = 0; i < buffer.chunkCount(); ++i)
            lengths << buffer.chunkLength(i);
        return lengths;
    }

private slots:
    void chunksAfterWriting_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QList<qint64>>("chunks");
        QTest::newRow("250 000") << 250000 << QList<qint64>{100000, 100000, 50000};
        // A write that ends exactly on the boundary must not leave an empty chunk behind it, and a
        // write of nothing must create no chunk.
        QTest::newRow("exactly one chunk") << 100000 << QList<qint64>{100000};
        QTest::newRow("one byte") << 1 << QList<qint64>{1};
        QTest::newRow("nothing") << 0 << QList<qint64>{};
    }
    void chunksAfterWriting()
    {
        QFETCH(int, bytes);
        QFETCH(QList<qint64>, chunks);
        QKvlFileBuffer buffer;
        QVERIFY(buffer.open(QIODevice::ReadWrite));
        const QByteArray data = pattern(bytes);
        QCOMPARE(buffer.write(data), qint64(bytes));
        QCOMPARE(chunkLengths(buffer), chunks);
        QCOMPARE(buffer.size(), qint64(bytes));
        QCOMPARE(buffer.pos(), qint64(bytes));
        // Writing leaves the position behind the last byte, so the seek to 0 is needed before
        // anything can be read back.
        QVERIFY(buffer.atEnd());
        QVERIFY(buffer.seek(0));
        QCOMPARE(buffer.readAll(), data);
    }

    void writeAcrossChunkBoundary()
    {
        QKvlFileBuffer buffer;
        QVERIFY(buffer.open(QIODevice::ReadWrite));
        // Stops 5 bytes short of the default chunk size, so the next 10 bytes are split: 5
        // complete the first chunk and 5 open the second.
        buffer.write(pattern(99995));
        QCOMPARE(buffer.pos(), qint64(99995));
        buffer.write("0123456789", 10);
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of macro arguments.
        QCOMPARE(chunkLengths(buffer), (QList<qint64>{100000, 5}));
        QVERIFY(buffer.seek(99990));
        QCOMPARE(buffer.read(15), pattern(99995).right(5) + QByteArray("0123456789"));
    }

    void overwriteInPlace()
    {
        QKvlFileBuffer buffer;
        buffer.setChunkSize(8);
        QVERIFY(buffer.open(QIODevice::ReadWrite));
        buffer.write("abcdefghijklmnopqrst");
        QVERIFY(buffer.seek(6));
        // The 20 bytes lie in chunks of 8, 8 and 4. Writing at 6 replaces bytes 6 and 7 in the
        // first chunk and 8 and 9 in the second, so the size stays 20 and the position becomes 10.
        buffer.write("XYZW", 4); // across the first boundary
        QCOMPARE(buffer.size(), qint64(20));
        QCOMPARE(buffer.pos(), qint64(10));
        QVERIFY(buffer.seek(18));
        // Starting at 18, "12" replaces "st" and "34" extends the last chunk from 4 to 6 bytes,
        // for a total of 22.
        buffer.write("1234", 4); // overwrites 2, appends 2
        QCOMPARE(chunkLengths(buffer), (QList<qint64>{8, 8, 6}));
        QVERIFY(buffer.reset());
        QCOMPARE(buffer.readAll(), QByteArray("abcdefXYZWklmnopqr1234"));
    }

    // A target out of range makes seek() return false, yet the position still moves to the nearest
    // limit: 51 lands on 50 and -5 on 0. Callers cannot assume that a failed seek left the
    // position alone.
    void seekLimits_data()
    {
        QTest::addColumn<qint64>("target");
        QTest::addColumn<qint64>("landed");
        QTest::addColumn<bool>("result");
        QTest::newRow("inside") << qint64(10) << qint64(10) << true;
        QTest::newRow("end") << qint64(50) << qint64(50) << true;
        QTest::newRow("beyond") << qint64(51) << qint64(50) << false;
        QTest::newRow("zero") << qint64(0) << qint64(0) << true;
        QTest::newRow("negative") << qint64(-5) << qint64(0) << false;
    }
    void seekLimits()
    {
        QFETCH(qint64, target);
        QFETCH(qint64, landed);
        QFETCH(bool, result);
        QKvlFileBuffer buffer;
        QVERIFY(buffer.open(QIODevice::ReadWrite));
        buffer.write(pattern(50));
        // Starts from 20, a position no row lands on, so a seek that did not move at all would be
        // noticed.
        QVERIFY(buffer.seek(20));
        QCOMPARE(buffer.seek(target), result);
        QCOMPARE(buffer.pos(), landed);
        QCOMPARE(buffer.atEnd(), landed == 50);
        // Reading goes on from where the seek landed.
        QCOMPARE(buffer.read(3), pattern(50).mid(int(landed), 3));
    }

    void shortReadZeroFills()
    {
        QKvlFileBuffer buffer;
        QVERIFY(buffer.open(QIODevice::ReadWrite));
        buffer.write(pattern(140));
        QVERIFY(buffer.seek(100));
        char area[100];
        // Prefilled with a byte other than zero, so that the zeros found later must have come from
        // read().
        std::memset(area, 'x', sizeof area);
        // Only 40 of the 140 bytes lie behind position 100. The return value counts those, while
        // the other 60 bytes of the requested area are set to zero. A further read at the end
        // gives 0, not -1.
        QCOMPARE(buffer.read(area, 100), qint64(40));
        QCOMPARE(QByteArray(area, 40), pattern(140).mid(100));
        QCOMPARE(QByteArray(area + 40, 60), QByteArray(60, '\0'));
        QVERIFY(buffer.atEnd());
        QCOMPARE(buffer.read(area, 10), qint64(0));
    }

    void openAndCloseKeepData()
    {
        QKvlFileBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        buffer.write("kept");
        buffer.close();
        QCOMPARE(buffer.pos(), qint64(0));
        QCOMPARE(buffer.size(), qint64(4));
        // Closing moves the position to 0 and keeps the data, but reset() fails as long as the
        // device is closed.
        QVERIFY(!buffer.reset());
        // Truncate does not empty this buffer: the 4 bytes survive reopening. Dropping the content
        // takes setBufferSize(0).
        QVERIFY(buffer.open(QIODevice::ReadWrite | QIODevice::Truncate));
        QCOMPARE(buffer.pos(), qint64(0));
        QCOMPARE(buffer.size(), qint64(4));
        QVERIFY(buffer.reset());
        QCOMPARE(buffer.readAll(), QByteArray("kept"));
    }

    void setBufferSize()
    {
        QKvlFileBuffer buffer;
        buffer.setChunkSize(10);
        // Resizing works before the buffer is opened, and the new bytes read as zero.
        QVERIFY(buffer.setBufferSize(25));
        QCOMPARE(chunkLengths(buffer), (QList<qint64>{10, 10, 5}));
        QCOMPARE(buffer.size(), qint64(25));
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QCOMPARE(buffer.readAll(), QByteArray(25, '\0'));
        QVERIFY(buffer.setBufferSize(0));
        QCOMPARE(buffer.chunkCount(), 0);
        QCOMPARE(buffer.size(), qint64(0));
        QVERIFY(buffer.atEnd());
    }

    void growingKeepsBytesInPlace()
    {
        // A short last chunk is completed when the buffer grows, so that the
        // bytes after it are read at their positions.
        QKvlFileBuffer buffer;
        buffer.setChunkSize(10);
        QVERIFY(buffer.open(QIODevice::ReadWrite));
        buffer.write("abcdefghijklm"); // 10 + 3
        // The position is still 13 here. Growing fills the 3-byte chunk up to 10 before adding
        // others; if it stayed short, the bytes written at 25 would not be found there.
        QVERIFY(buffer.setBufferSize(25));
        QCOMPARE(chunkLengths(buffer), (QList<qint64>{10, 10, 5}));
        QVERIFY(buffer.seek(25));
        buffer.write("XY", 2);
        QVERIFY(buffer.reset());
        const QByteArray all = buffer.readAll();
        QCOMPARE(all.size(), 27);
        QCOMPARE(all.left(13), QByteArray("abcdefghijklm"));
        QCOMPARE(all.mid(13, 12), QByteArray(12, '\0'));
        QCOMPARE(all.right(2), QByteArray("XY"));
    }

    void shrinking()
    {
        QKvlFileBuffer buffer;
        buffer.setChunkSize(10);
        QVERIFY(buffer.open(QIODevice::ReadWrite));
        buffer.write(pattern(35));
        QVERIFY(buffer.setBufferSize(12));
        QCOMPARE(chunkLengths(buffer), (QList<qint64>{10, 2}));
        // The position was 35, beyond the new end, and is pulled back to 12.
        QCOMPARE(buffer.pos(), qint64(12));
        QVERIFY(buffer.reset());
        QCOMPARE(buffer.readAll(), pattern(12));
    }

    void badSizes()
    {
        QKvlFileBuffer buffer;
        QVERIFY(buffer.open(QIODevice::ReadWrite));
        buffer.write("data");
        // The expected message has to be announced before the call that prints it, and the text
        // must match exactly. The test also fails if the message never appears.
        QTest::ignoreMessage(QtDebugMsg, "ERROR in QKvlFileBuffer: calling setBufferSize(-1)");
        QVERIFY(!buffer.setBufferSize(-1));
        // With one byte per chunk, the size of 2^40 below would need 1099511627776 chunks, far
        // more than an int can count. The request must be refused with the data left intact.
        buffer.setChunkSize(1);
        const qint64 huge = qint64(1) << 40;
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("ERROR in QKvlFileBuffer: calling setBufferSize(%1)").arg(huge)));
        QVERIFY(!buffer.setBufferSize(huge));
        // Nothing was lost.
        QCOMPARE(buffer.size(), qint64(4));
        QVERIFY(buffer.reset());
        QCOMPARE(buffer.readAll(), QByteArray("data"));
    }

    void chunkSizeSetting_data()
    {
        QTest::addColumn<qint64>("requested");
        QTest::addColumn<qint64>("chunk");
        QTest::newRow("default") << qint64(100000) << qint64(100000);
        QTest::newRow("small") << qint64(16) << qint64(16);
        QTest::newRow("zero gives default") << qint64(0) << qint64(100000);
        QTest::newRow("negative gives default") << qint64(-4) << qint64(100000);
    }
    void chunkSizeSetting()
    {
        QFETCH(qint64, requested);
        QFETCH(qint64, chunk);
        QKvlFileBuffer buffer;
        buffer.setChunkSize(requested);
        QCOMPARE(buffer.chunkSize(), chunk);
    }

    void lines()
    {
        QKvlFileBuffer buffer;
        // Chunks of 4 make each line that ends in a newline span several chunks, so the search for
        // the line end has to continue across boundaries.
        buffer.setChunkSize(4);
        QVERIFY(buffer.open(QIODevice::ReadWrite));
        buffer.write("first line\nsecond\nend");
        QVERIFY(buffer.reset());
        QVERIFY(buffer.canReadLine());
        QCOMPARE(buffer.readLine(), QByteArray("first line\n"));
        QCOMPARE(buffer.pos(), qint64(11));
        QCOMPARE(buffer.readLine(), QByteArray("second\n"));
        // The rest, "end", has no newline: canReadLine() says false, but readLine() still returns
        // what is left.
        QVERIFY(!buffer.canReadLine());
        QCOMPARE(buffer.readLine(), QByteArray("end"));
        QVERIFY(buffer.atEnd());
    }

    void xmlRoundTrip()
    {
        QKvlFileBuffer buffer;
        buffer.setChunkSize(64); // many chunks for a small document
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        {
            QXmlStreamWriter writer(&buffer);
            writer.writeStartDocument();
            writer.writeStartElement(QStringLiteral("SHWFILE"));
            for (int i = 0; i < 200; ++i) {
                writer.writeStartElement(QStringLiteral("SCENE"));
                // The "è" takes two bytes in UTF-8, so a chunk boundary may fall inside a
                // character, which must still be read back whole.
                writer.writeAttribute(QStringLiteral("NAME"), QStringLiteral("Scène %1").arg(i));
                writer.writeEndElement();
            }
            writer.writeEndElement();
            writer.writeEndDocument();
        }
        buffer.close();
        QVERIFY(buffer.size() > 64 * 10);

        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QXmlStreamReader reader(&buffer);
        int scenes = 0;
        QString last;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("SCENE")) {
                last = reader.attributes().value(QStringLiteral("NAME")).toString();
                ++scenes;
            }
        }
        // The loop also ends when the reader meets an error, since atEnd() is true then as well.
        // Only this check tells a parse error from a complete document.
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        QCOMPARE(scenes, 200);
        QCOMPARE(last, QStringLiteral("Scène 199"));
    }

    // Constructing a buffer has an effect on the whole application: it sets the locale codec to
    // UTF-8. Another codec is set first, so that the result cannot come from the platform's
    // default.
    void localeCodecBecomesUtf8()
    {
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
        QKvlFileBuffer buffer;
        QCOMPARE(QTextCodec::codecForLocale()->name(), QByteArray("UTF-8"));
    }
};

// The tests need no window system, so a main function without a GUI application is enough. The moc
// output is included below because the Q_OBJECT class is defined in a source file, not in a
// header.
QTEST_GUILESS_MAIN(tst_QKvlFileBuffer)
#include "tst_QKvlFileBuffer.moc"
