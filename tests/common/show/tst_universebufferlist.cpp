/*
 * Pins down two stores of DMX values: UniverseBufferList, which keeps a changed mark for each
 * universe, and the plainer DmxFrameList. getValue() and setValue() count universes and addresses
 * from 1, whereas buffer(), isChanged(), frame() and the raw copies count from 0. The size of a
 * new UniverseBufferList follows the static CShow::maxUniverse, so init() sets that to 100 before
 * each test and cleanup() restores it. New lists start out fully marked, which is why tests
 * looking for fresh marks call resetChanged() first. Streams begin with the count in one byte, and
 * a reading list that is smaller grows to it.
 */
#include "CDmxAddr.h"
#include "CShow.h"
#include "DmxFrameList.h"
#include "UniverseBufferList.h"

#include <QBuffer>
#include <QDataStream>
#include <QtTest>

// Universe output buffers and plain DMX frame lists.
class TestUniverseBufferList : public QObject
{
    Q_OBJECT

private:
    quint16 savedMax = 0;

    static QList<bool> marks(const UniverseBufferList &list)
    {
        // Gathers the marks of the whole list, so that contains(false) tells whether one is
        // missing and contains(true) whether one is set.
        QList<bool> result;
        for (int i = 0; i < list.count(); ++i)
            result << list.isChanged(i);
        return result;
    }

private slots:
    void init()
    {
        // The value is static and outlives a test. Two tests lower it halfway, and Qt Test calls
        // cleanup() even after a failed check, so the old value comes back either way.
        savedMax = CShow::maxUniverse;
        CShow::maxUniverse = 100;
    }
    void cleanup() { CShow::maxUniverse = savedMax; }

    void constructionFollowsMaxUniverse()
    {
        UniverseBufferList list;
        QCOMPARE(list.count(), 100);
        QCOMPARE(list.getChannels(), 512);
        QVERIFY(!marks(list).contains(false));
        QCOMPARE(list.getValue(1, 1), quint8(0));

        UniverseBufferList pixels(1536);
        QCOMPARE(pixels.getChannels(), 1536);
        QCOMPARE(pixels.count(), 100);
    }

    void resizeGrowsOnlyAndMarksAll()
    {
        UniverseBufferList list;
        list.resetChanged();
        // Asking for the present size changes nothing, not even the marks; a smaller size is
        // ignored too.
        list.resize(100);
        QCOMPARE(list.count(), 100);
        QVERIFY(!marks(list).contains(true));
        list.resize(50);
        QCOMPARE(list.count(), 100);
        // Growing by a single universe marks all 101, including those that were there before.
        list.resize(101);
        QCOMPARE(list.count(), 101);
        QVERIFY(!marks(list).contains(false));
    }

    void countStaysBelow256()
    {
        UniverseBufferList list;
        list.resize(100000);
        // Streams carry the count in one byte, and 255 is the largest number that fits.
        QCOMPARE(list.count(), 255);
    }

    void copyKeepsAtMostMaxUniverse()
    {
        UniverseBufferList big;
        big.resize(120);
        big.setValue(100, 7, 42);
        // setValue() marked universe 100, so this zeroes it, and the copy reads 0 there. It also
        // clears the marks of the source, yet the copy below starts with all of them set.
        big.resetChanged();
        const UniverseBufferList copy(big);
        // The source holds 120 universes, but the copy stops at maxUniverse, 100. Assignment
        // follows the same limit.
        QCOMPARE(copy.count(), 100);
        QCOMPARE(copy.getValue(100, 7), quint8(0));
        QVERIFY(!marks(copy).contains(false));
        big.setValue(3, 512, 9);
        UniverseBufferList assigned;
        assigned = big;
        QCOMPARE(assigned.count(), 100);
        QCOMPARE(assigned.getValue(3, 512), quint8(9));
    }

    void writesOutsideTheListAreDropped_data()
    {
        QTest::addColumn<int>("universe");
        QTest::addColumn<int>("address");
        QTest::newRow("universe 0") << 0 << 1;
        QTest::newRow("universe past the list") << 101 << 1;
        QTest::newRow("address 0") << 1 << 0;
        QTest::newRow("address 513") << 1 << 513;
        QTest::newRow("negative") << -1 << -5;
    }
    void writesOutsideTheListAreDropped()
    {
        QFETCH(int, universe);
        QFETCH(int, address);
        UniverseBufferList list;
        list.resetChanged();
        list.setValue(universe, address, 200);
        // Reading outside the list gives 0 and does not fail, so the dropped value of 200 cannot
        // show up here.
        QCOMPARE(list.getValue(universe, address), quint8(0));
        QVERIFY(!marks(list).contains(true));
        // buffer() counts from 0, so universe 1 is buffer 0. A pointer may come back only for a
        // universe in the list, as in the two rows with a bad address.
        QVERIFY(!list.buffer(universe - 1) || (universe >= 1 && universe <= list.count()));
    }

    void writeMarksAndResetClearsOnlyChanged()
    {
        UniverseBufferList list;
        list.resetChanged();
        list.setValue(2, 512, 77);
        list.setValue(2, 1, 5);
        QCOMPARE(list.getValue(2, 512), quint8(77));
        // The same byte seen from both sides: universe 2, address 512 is buffer 1, offset 511.
        QCOMPARE(list.buffer(1)[511], quint8(77));
        QVERIFY(list.isChanged(1));
        QVERIFY(!list.isChanged(0));

        // A byte in an unmarked universe survives a reset.
        list.buffer(4)[10] = 33;
        // Writing through buffer() sets no mark, so universe 5 is skipped here. Universe 2 was
        // marked by setValue() and is zeroed as a whole, with both bytes written to it.
        list.resetChanged();
        QCOMPARE(list.getValue(2, 512), quint8(0));
        QCOMPARE(list.getValue(2, 1), quint8(0));
        QVERIFY(!list.isChanged(1));
        QCOMPARE(list.getValue(5, 11), quint8(33));
    }

    void fullStreamRoundTrip()
    {
        UniverseBufferList source;
        // Has no effect, because the list already holds 100 universes and does not shrink. The
        // stream is therefore 1 + 100 * 512 = 51201 bytes long.
        source.resize(3);
        source.setValue(1, 1, 1);
        source.setValue(3, 512, 255);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            source.writeStream(out);
        }
        QCOMPARE(bytes.size(), 1 + 100 * 512);
        QCOMPARE(quint8(bytes.at(0)), quint8(100));

        // Makes the target start with 2 universes, so that it has to grow to the 100 named in the
        // stream before universe 3 has a place.
        CShow::maxUniverse = 2;
        UniverseBufferList target;
        target.resetChanged();
        QDataStream in(bytes);
        target.readStream(in);
        QCOMPARE(target.count(), 100);
        QCOMPARE(target.getValue(1, 1), quint8(1));
        QCOMPARE(target.getValue(3, 512), quint8(255));
        QVERIFY(!marks(target).contains(false));
    }

    void truncatedStreamStopsSafely()
    {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            // The count byte promises 50 universes, but just two values follow. The list stays at
            // 100, keeps the two values it got and reads 0 after them.
            out << qint8(50) << qint8(9) << qint8(8);
        }
        UniverseBufferList list;
        QDataStream in(bytes);
        list.readStream(in);
        QCOMPARE(list.count(), 100);
        QCOMPARE(list.getValue(1, 1), quint8(9));
        QCOMPARE(list.getValue(1, 2), quint8(8));
        QCOMPARE(list.getValue(1, 3), quint8(0));
    }

    void snapshotRoundTrip()
    {
        UniverseBufferList source;
        source.setValue(1, 5, 10);
        source.setValue(2, 5, 20);
        source.setValue(3, 5, 30);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            source.writeSnapshot(out, 2);
        }
        // A snapshot has two leading bytes, the size of the list (100) and the number of universes
        // written (2), and then 2 * 512 values.
        QCOMPARE(bytes.size(), 2 + 2 * 512);
        QCOMPARE(quint8(bytes.at(0)), quint8(100));
        QCOMPARE(quint8(bytes.at(1)), quint8(2));

        CShow::maxUniverse = 1;
        UniverseBufferList target;
        target.resetChanged();
        QDataStream in(bytes);
        target.readSnapshot(in);
        // The target grows to the full size of the source, 100, though just two universes carry
        // data. Universe 3 was set in the source but left out, so it reads 0.
        QCOMPARE(target.count(), 100);
        QCOMPARE(target.getValue(1, 5), quint8(10));
        QCOMPARE(target.getValue(2, 5), quint8(20));
        QCOMPARE(target.getValue(3, 5), quint8(0));
    }

    void copyToFrames()
    {
        UniverseBufferList list;
        list.setValue(1, 512, 8);
        list.setValue(2, 1, 9);
        DmxFrameList frames(1);
        // The target sets the limit: it has one frame, so universe 2 is left out and the target
        // does not grow.
        list.copyTo(frames);
        QCOMPARE(frames.count(), 1);
        QCOMPARE(frames.getValue(1, 512), quint8(8));
    }

    // --- DmxFrameList ---

    void frameListConstruction()
    {
        // -1 asks for the default size, which is 100 here.
        QCOMPARE(DmxFrameList(-1).count(), 100);
        const DmxFrameList three(3);
        QCOMPARE(three.count(), 3);
        QCOMPARE(three.frame(2).size(), 512);
        // Frames count from 0, so index 3 is past the end of three and gives an empty array.
        QVERIFY(three.frame(3).isEmpty());
    }

    void frameAddressing()
    {
        DmxFrameList frames(2);
        // CDmxAddr takes the address first and the universe second, the reverse of the two-number
        // getValue() and setValue().
        frames.setValue(CDmxAddr(512, 2), 99);
        QCOMPARE(frames.getValue(CDmxAddr(512, 2)), quint8(99));
        QCOMPARE(frames.getValue(2, 512), quint8(99));
        // Outside the list nothing happens.
        frames.setValue(CDmxAddr(1, 3), 5);
        frames.setValue(CDmxAddr(513, 1), 5);
        frames.setValue(CDmxAddr(0, 1), 5);
        QCOMPARE(frames.getValue(CDmxAddr(1, 3)), quint8(0));
        QCOMPARE(frames.getValue(CDmxAddr(0, 1)), quint8(0));
        QCOMPARE(frames.getValue(1, 1), quint8(0));
    }

    void frameCopies()
    {
        DmxFrameList frames(3);
        const QByteArray raw("\x01\x02\x03", 3);
        frames.setRawData(0, raw.constData(), raw.size());
        // Copies from frame 0 to frame 2, which is universe 3 for getValue().
        frames.copyFrame(0, 2);
        QCOMPARE(frames.getValue(3, 3), quint8(3));
        char out[4] = {0, 0, 0, 0};
        // The return value is the number of bytes copied: the three set above and one more from
        // the frame.
        QCOMPARE(frames.copyRawData(2, out, 4), 4);
        QCOMPARE(out[1], char(2));
        // More raw bytes than a frame holds: only the frame's bytes are taken.
        const QByteArray big(600, '\x07');
        frames.setRawData(1, big.constData(), big.size());
        QCOMPARE(frames.frame(1).size(), 512);
        QCOMPARE(frames.getValue(2, 512), quint8(7));

        DmxFrameList other(2);
        // The target keeps its own count of 2 and takes just the frames that fit. Like the
        // universe list, it can grow but does not shrink.
        other.assign(frames);
        QCOMPARE(other.count(), 2);
        QCOMPARE(other.getValue(1, 2), quint8(2));
        other.resize(4);
        QCOMPARE(other.count(), 4);
        other.resize(1);
        QCOMPARE(other.count(), 4);
    }

    void frameStreamRoundTripIsMasked()
    {
        DmxFrameList frames(2);
        frames.setValue(1, 1, 0x10);
        frames.setValue(2, 512, 0xFF);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << frames;
        }
        QCOMPARE(bytes.size(), 1 + 2 * 512);
        QCOMPARE(quint8(bytes.at(0)), quint8(2));
        // Values are XORed with StreamMask on the way out, so a 0 appears as the mask itself, as
        // in the next byte. The leading count is written plain.
        QCOMPARE(quint8(bytes.at(1)), quint8(0x10 ^ DmxFrameList::StreamMask));
        QCOMPARE(quint8(bytes.at(2)), quint8(DmxFrameList::StreamMask));

        DmxFrameList read(1);
        QDataStream in(bytes);
        in >> read;
        // The list had one frame and grew to the two in the stream.
        QCOMPARE(read.count(), 2);
        QVERIFY(read.isSimilar(frames, 2, 0));
    }

    void frameStreamWithCountZeroKeepsList()
    {
        DmxFrameList frames(2);
        frames.setValue(1, 1, 4);
        // A count of 0 leaves both the size and the values of the list as they were.
        QByteArray bytes(1, '\0');
        QDataStream in(bytes);
        in >> frames;
        QCOMPARE(frames.count(), 2);
        QCOMPARE(frames.getValue(1, 1), quint8(4));
    }

    void frameSimilarity_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("tolerance");
        QTest::addColumn<bool>("similar");
        QTest::newRow("equal, tolerance 0") << 0 << 0 << true;
        QTest::newRow("off by one, tolerance 0") << 1 << 0 << false;
        // The tolerance is inclusive: a difference of 3 passes at 3, and 4 does not.
        QTest::newRow("off by 3, tolerance 3") << 3 << 3 << true;
        QTest::newRow("off by 4, tolerance 3") << 4 << 3 << false;
    }
    void frameSimilarity()
    {
        QFETCH(int, delta);
        QFETCH(int, tolerance);
        QFETCH(bool, similar);
        DmxFrameList a(2), b(2);
        a.setValue(2, 100, 100);
        b.setValue(2, 100, quint8(100 + delta));
        QCOMPARE(a.isSimilar(b, 2, quint8(tolerance)), similar);
        // Only the first n frames are compared.
        QVERIFY(a.isSimilar(b, 1, 0));
        // Lists of different length are not similar, even if the compared frame matches and the
        // tolerance is 255.
        QVERIFY(!a.isSimilar(DmxFrameList(3), 1, 255));
    }

    void frameSimilarityWeighted_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("delta");
        QTest::addColumn<bool>("similar");
        QTest::newRow("mask 0 needs equality") << 0 << 100 << 1 << false;
        QTest::newRow("mask 0 equal") << 0 << 100 << 0 << true;
        // The allowed difference is the mask byte scaled by the percentage: 10% of 255 is 25.5, so
        // 25 passes and 26 fails.
        QTest::newRow("255 at 10% allows 25") << 255 << 10 << 25 << true;
        QTest::newRow("255 at 10% refuses 26") << 255 << 10 << 26 << false;
    }
    void frameSimilarityWeighted()
    {
        QFETCH(int, mask);
        QFETCH(int, percent);
        QFETCH(int, delta);
        QFETCH(bool, similar);
        DmxFrameList a(2), b(2);
        // Byte 5 of the second frame is mask byte 512 + 4.
        a.setValue(2, 5, 100);
        b.setValue(2, 5, quint8(100 + delta));
        // One weight for each byte of both frames, 2 * 512, all at 255 except the one set next.
        QByteArray weights(1024, char(255));
        weights[512 + 4] = char(mask);
        QCOMPARE(a.isSimilarWeighted(b, weights, 2, quint8(percent)), similar);
        // Bytes the mask does not reach must be equal.
        QCOMPARE(a.isSimilarWeighted(b, QByteArray(10, char(255)), 2, 100), delta == 0);
    }
};

QTEST_GUILESS_MAIN(TestUniverseBufferList)
#include "tst_universebufferlist.moc"
