// The movie writer: the file's layout byte by byte, the sound track taken
// from a WAVE file's "data" chunk only, refused sound files, the size
// limit, and a movie that fails or is dropped leaving the old file alone.

#include "QAviVideoWriter.h"
#include "gwavi.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

// Reads the low byte first whatever the machine's own byte order. Nothing checks the range: four
// bytes must exist from that position on.
quint32 aviTestU32(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// A file that cannot be opened gives an empty array, so a missing movie shows up as a failed
// comparison in the caller.
QByteArray aviTestFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Appends the low byte first, so 1000 becomes E8 03 00 00.
void aviTestPut32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian<quint32>(v, b);
    out.append(b, 4);
}

void aviTestPut16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian<quint16>(v, b);
    out.append(b, 2);
}

// A WAVE file: "RIFF", "WAVE", then the given chunks.
QByteArray aviTestWave(const QList<QPair<QByteArray, QByteArray>> &chunks, const QByteArray &kind = "WAVE")
{
    QByteArray body = kind;
    for (const auto &c : chunks) {
        body += c.first;
        // The size field holds the length without the padding byte: contents of 17 bytes are
        // announced as 17 but take up 18, since RIFF chunks start at even positions.
        aviTestPut32(body, quint32(c.second.size()));
        body += c.second;
        if (c.second.size() % 2)
            body += '\0';
    }
    QByteArray out("RIFF");
    // The outer size counts the kind and all chunks, but not the eight bytes of "RIFF" and the
    // size itself.
    aviTestPut32(out, quint32(body.size()));
    return out + body;
}

// Builds the 16 bytes of a "fmt " chunk, with the byte rate and the block size worked out from the
// rest. For 2 channels, 44100 Hz and 16 bits they are 176400 bytes per second and 4 bytes per
// block.
QByteArray aviTestFormat(quint16 tag, quint16 channels, quint32 rate, quint16 bits)
{
    QByteArray f;
    aviTestPut16(f, tag);
    aviTestPut16(f, channels);
    aviTestPut32(f, rate);
    aviTestPut32(f, rate * channels * (bits / 8));
    aviTestPut16(f, quint16(channels * (bits / 8)));
    aviTestPut16(f, bits);
    return f;
}

// True only if every byte was accepted. The file is closed on return, so a writer can read it
// straight afterwards.
bool aviTestWrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Most tests open a writer on a path in a temporary folder, add frames, close it and then read the
// file back as plain bytes. The folder is declared before the writer, so it is removed only after
// the writer has been destroyed and has let go of its file.
class tst_VscaAviWriter : public QObject
{
    Q_OBJECT

private slots:
    void layoutWithoutSound();
    void soundFromDataChunkOnly();
    void refusedSoundFiles_data();
    void refusedSoundFiles();
    void knownCodes_data();
    void knownCodes();
    void frameBeyondLimitRefused();
    void unopenableFileReported();
    void droppedMovieLeavesOldFile();
    void jpegFramesFromImages();
};

void tst_VscaAviWriter::layoutWithoutSound()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.avi"));
    QAviVideoWriter writer(path, QSize(64, 48), 25, QStringLiteral("MJPG"));
    QVERIFY(writer.open());
    // One length is a multiple of four and the other is not, so chunks are seen both without and
    // with padding.
    const QByteArray f1(300, 'a');
    const QByteArray f2(301, 'b');
    QVERIFY(writer.addFrame(f1.constData(), f1.size()));
    QVERIFY(writer.addFrame(f2.constData(), f2.size()));
    QVERIFY(writer.close());
    const QByteArray avi = aviTestFile(path);
    QCOMPARE(avi.mid(0, 4), QByteArray("RIFF"));
    // The RIFF size leaves out its own first eight bytes; this file has 884 bytes, so the field
    // holds 876.
    QCOMPARE(aviTestU32(avi, 4), quint32(avi.size() - 8));
    QCOMPARE(avi.mid(8, 4), QByteArray("AVI "));
    QCOMPARE(avi.mid(12, 4), QByteArray("LIST"));
    // The header list starts counting at 20, so its 192 bytes end at 212, where the "movi" list
    // begins. All fixed positions below follow from this and shift if a header changes its size.
    QCOMPARE(aviTestU32(avi, 16), 192u);
    QCOMPARE(avi.mid(20, 8), QByteArray("hdrlavih"));
    QCOMPARE(aviTestU32(avi, 28), 56u);
    QCOMPARE(aviTestU32(avi, 32), 40000u);          // microseconds per frame
    QCOMPARE(aviTestU32(avi, 32 + 12), 16u);        // has index
    QCOMPARE(aviTestU32(avi, 32 + 16), 2u);         // total frames
    QCOMPARE(aviTestU32(avi, 32 + 24), 1u);         // streams
    QCOMPARE(aviTestU32(avi, 32 + 32), 64u);
    QCOMPARE(aviTestU32(avi, 32 + 36), 48u);
    QCOMPARE(avi.mid(96, 8), QByteArray("strlstrh"));
    QCOMPARE(avi.mid(108, 8), QByteArray("vidsMJPG"));
    QCOMPARE(aviTestU32(avi, 108 + 24), 25u);       // rate
    QCOMPARE(aviTestU32(avi, 108 + 32), 2u);        // length
    QCOMPARE(avi.mid(164, 4), QByteArray("strf"));
    QCOMPARE(avi.mid(172 + 16, 4), QByteArray("MJPG"));
    QCOMPARE(avi.mid(212, 4), QByteArray("LIST"));
    QCOMPARE(avi.mid(220, 4), QByteArray("movi"));
    // Chunks: 8 + 300, then 8 + 304 (301 padded).
    QCOMPARE(aviTestU32(avi, 216), 4u + 308u + 312u);
    QCOMPARE(avi.mid(224, 4), QByteArray("00dc"));
    QCOMPARE(aviTestU32(avi, 228), 300u);
    QCOMPARE(avi.mid(532, 4), QByteArray("00dc"));
    // Unlike the sound chunk, a frame's size field includes its padding: 301 bytes are announced
    // as 304, and the index repeats that number.
    QCOMPARE(aviTestU32(avi, 536), 304u);
    QCOMPARE(avi.mid(540 + 301, 3), QByteArray(3, '\0'));
    // The second frame's data starts at 540 and takes 304 bytes with padding, which puts the index
    // at 844.
    const int idx = 540 + 304;
    QCOMPARE(avi.mid(idx, 4), QByteArray("idx1"));
    // Two entries of 16 bytes, one for each frame.
    QCOMPARE(aviTestU32(avi, idx + 4), 32u);
    QCOMPARE(avi.mid(idx + 8, 4), QByteArray("00dc"));
    QCOMPARE(aviTestU32(avi, idx + 12), 16u);
    // Index positions count from the word "movi" at 220: 4 leads to the first chunk at 224, and 4
    // + 308 = 312 to the second at 532.
    QCOMPARE(aviTestU32(avi, idx + 16), 4u);
    QCOMPARE(aviTestU32(avi, idx + 20), 300u);
    QCOMPARE(aviTestU32(avi, idx + 32), 4u + 308u);
    QCOMPARE(aviTestU32(avi, idx + 36), 304u);
    // Nothing may follow the index: 844 + 8 + 32 = 884 bytes.
    QCOMPARE(avi.size(), idx + 8 + 32);
}

void tst_VscaAviWriter::soundFromDataChunkOnly()
{
    QTemporaryDir dir;
    const QString wave = dir.filePath(QStringLiteral("s.wav"));
    const QByteArray samples(1000, '\x11');
    // The extra chunk between format and data has an odd length of 17 bytes. A reader that forgets
    // the padding byte after it would look for "data" one byte too early.
    QVERIFY(aviTestWrite(wave, aviTestWave({{"fmt ", aviTestFormat(1, 2, 44100, 16)},
                                            {"LIST", QByteArray("INFOsomething odd")},
                                            {"data", samples}})));
    const QString path = dir.filePath(QStringLiteral("s.avi"));
    QAviVideoWriter writer(path, QSize(32, 32), 25, QStringLiteral("MJPG"));
    writer.setAudioFile(wave);
    QVERIFY(writer.open());
    QCOMPARE(writer.audioChannels(), 2);
    QCOMPARE(writer.audioBitsPerSample(), 16);
    QCOMPARE(writer.audioSampleRate(), 44100);
    const QByteArray frame(400, 'f');
    QVERIFY(writer.addFrame(frame.constData(), frame.size()));
    QVERIFY(writer.close());
    const QByteArray avi = aviTestFile(path);
    // The second stream adds 102 bytes to the 192 of a silent movie, so the fixed positions after
    // 212 from the test above do not hold here.
    QCOMPARE(aviTestU32(avi, 16), 294u);
    QCOMPARE(aviTestU32(avi, 32 + 24), 2u);
    // The sound stream's list now begins at 212, where a silent movie has its "movi" list.
    QCOMPARE(avi.mid(212 + 12, 4), QByteArray("strh"));
    QCOMPARE(avi.mid(212 + 20, 4), QByteArray("auds"));
    // The sound chunk holds exactly the samples.
    const int audio = avi.indexOf("01wb");
    // indexOf() gives -1 when there is no sound chunk, and the positions worked out from it would
    // then mean nothing.
    QVERIFY(audio > 0);
    QCOMPARE(aviTestU32(avi, audio + 4), 1000u);
    QCOMPARE(avi.mid(audio + 8, 1000), samples);
    // The text of the skipped chunk must not turn up anywhere in the movie, neither as sound nor
    // elsewhere.
    QVERIFY(!avi.contains("INFOsomething"));
}

void tst_VscaAviWriter::refusedSoundFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray format = aviTestFormat(1, 1, 8000, 8);
    const QByteArray data(64, 'd');
    QTest::newRow("not RIFF") << QByteArray("JUNKxxxxWAVEfmt ");
    // Both chunks are in order here; only the kind after the RIFF size is wrong.
    QTest::newRow("not WAVE") << aviTestWave({{"fmt ", format}, {"data", data}}, "AVI ");
    QTest::newRow("not PCM") << aviTestWave({{"fmt ", aviTestFormat(3, 1, 8000, 32)}, {"data", data}});
    // Both chunks are valid but in the wrong order, so finding "data" alone is not enough.
    QTest::newRow("data before format") << aviTestWave({{"data", data}, {"fmt ", format}});
    QTest::newRow("no data") << aviTestWave({{"fmt ", format}});
    QByteArray longer = aviTestWave({{"fmt ", format}, {"data", data}});
    // The data chunk comes last and its 64 bytes need no padding, so its size field lies 68 bytes
    // before the end, at 40 of 108. It now promises 1000000 bytes that the file does not have.
    qToLittleEndian<quint32>(1000000u, longer.data() + longer.size() - 64 - 4);
    QTest::newRow("data longer than the file") << longer;
    QTest::newRow("short format") << aviTestWave({{"fmt ", QByteArray(6, '\1')}, {"data", data}});
    QTest::newRow("empty") << QByteArray();
}

void tst_VscaAviWriter::refusedSoundFiles()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString wave = dir.filePath(QStringLiteral("bad.wav"));
    QVERIFY(aviTestWrite(wave, bytes));
    const QString path = dir.filePath(QStringLiteral("b.avi"));
    QAviVideoWriter writer(path, QSize(32, 32), 25, QStringLiteral("MJPG"));
    writer.setAudioFile(wave);
    // Called directly to see the refusal and its message, before open() shows that the same sound
    // file does not stop the movie.
    QVERIFY(!writer.readWavInfo());
    QVERIFY(!writer.errorString().isEmpty());
    // The movie is made without sound.
    QVERIFY(writer.open());
    const QByteArray frame(400, 'f');
    QVERIFY(writer.addFrame(frame.constData(), frame.size()));
    QVERIFY(writer.close());
    const QByteArray avi = aviTestFile(path);
    // The header has the size of a silent movie, so no empty sound stream is announced either.
    QCOMPARE(aviTestU32(avi, 16), 192u);
    QVERIFY(!avi.contains("01wb"));
}

void tst_VscaAviWriter::knownCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("known");
    QTest::newRow("MJPG") << "MJPG" << true;
    QTest::newRow("XVID") << "XVID" << true;
    QTest::newRow("lower case") << "mjpg" << false;
    QTest::newRow("three characters") << "MJP" << false;
    // Four characters long, so it is refused for the blank and not for its length.
    QTest::newRow("blank") << "MJ G" << false;
    QTest::newRow("five") << "MJPGX" << false;
}

void tst_VscaAviWriter::knownCodes()
{
    QFETCH(QString, code);
    QFETCH(bool, known);
    QCOMPARE(QAviVideoWriter::isKnownFourcc(code), known);
    QAviVideoWriter writer(QStringLiteral("x.avi"), QSize(8, 8), 25, code);
    // A refused code is not kept: fourcc() is then empty. The writer is never opened here.
    QCOMPARE(writer.fourcc(), known ? code : QString());
}

void tst_VscaAviWriter::frameBeyondLimitRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("l.avi"));
    QAviVideoWriter writer(path, QSize(32, 32), 25, QStringLiteral("MJPG"));
    QVERIFY(writer.open());
    const QByteArray frame(400, 'f');
    // These 400 bytes make the next call go over: together with a length of the limit less 300
    // they pass it by at least 100, even before headers are counted.
    QVERIFY(writer.addFrame(frame.constData(), frame.size()));
    // A length that would pass 2^31 - 1 bytes is refused before anything
    // is read or written; the movie goes on.
    QVERIFY(!writer.addFrame(frame.constData(), GwaviMaxFileBytes - 300));
    QVERIFY(writer.errorString().contains(QStringLiteral("2 GB")));
    QVERIFY(writer.isOpen());
    QVERIFY(writer.addFrame(frame.constData(), frame.size()));
    QVERIFY(writer.close());
    const QByteArray avi = aviTestFile(path);
    // The refused frame is counted neither in the file's header nor by the writer, only the ones
    // before and after it.
    QCOMPARE(aviTestU32(avi, 32 + 16), 2u);
    QCOMPARE(writer.frameCount(), 2);
}

void tst_VscaAviWriter::unopenableFileReported()
{
    QTemporaryDir dir;
    QAviVideoWriter writer(dir.filePath(QStringLiteral("no/such/folder/m.avi")), QSize(32, 32), 25,
                           QStringLiteral("MJPG"));
    QVERIFY(!writer.open());
    QVERIFY(writer.errorString().contains(QStringLiteral("Cannot open")));
    const QByteArray frame(400, 'f');
    // After a failed open(), adding and closing report failure too, so a caller who missed the
    // first result still learns of it.
    QVERIFY(!writer.addFrame(frame.constData(), frame.size()));
    QVERIFY(!writer.close());
    // Here the folder exists and the picture's width is what gets refused. The check below shows
    // that no file is left behind by it.
    QAviVideoWriter huge(dir.filePath(QStringLiteral("h.avi")), QSize(20000, 10), 25, QStringLiteral("MJPG"));
    QVERIFY(!huge.open());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("h.avi"))));
}

void tst_VscaAviWriter::droppedMovieLeavesOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.avi"));
    QVERIFY(aviTestWrite(path, QByteArray("the good movie")));
    {
        QAviVideoWriter writer(path, QSize(32, 32), 25, QStringLiteral("MJPG"));
        QVERIFY(writer.open());
        const QByteArray frame(400, 'f');
        QVERIFY(writer.addFrame(frame.constData(), frame.size()));
        // While the new movie is being written the path still holds the old contents; they are
        // replaced only when a movie is finished.
        QCOMPARE(aviTestFile(path), QByteArray("the good movie"));
        writer.cancel();
    }
    // Read after the writer is gone: its destructor must not finish a movie that was cancelled,
    // although it does finish one that is still open, as the next block shows.
    QCOMPARE(aviTestFile(path), QByteArray("the good movie"));
    {
        // Destroying an open writer finishes its movie.
        QAviVideoWriter writer(path, QSize(32, 32), 25, QStringLiteral("MJPG"));
        QVERIFY(writer.open());
        const QByteArray frame(400, 'f');
        QVERIFY(writer.addFrame(frame.constData(), frame.size()));
    }
    QCOMPARE(aviTestFile(path).left(4), QByteArray("RIFF"));
}

void tst_VscaAviWriter::jpegFramesFromImages()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("j.avi"));
    QAviVideoWriter writer(path, QSize(40, 30), 25, QStringLiteral("MJPG"));
    QVERIFY(writer.open());
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(writer.addFrame(image, "JPG", -1));
    QVERIFY(writer.close());
    const QByteArray avi = aviTestFile(path);
    // The first match is the frame itself, since the index that repeats the name comes after the
    // frames. The picture starts eight bytes on, behind name and size.
    const int chunk = avi.indexOf("00dc");
    QVERIFY(chunk > 0);
    // A JPEG picture starts with the start-of-image mark.
    QCOMPARE(avi.mid(chunk + 8, 2), QByteArray("\xff\xd8"));
}

// QImage needs no window system, so the test runs with a plain QCoreApplication.
QTEST_GUILESS_MAIN(tst_VscaAviWriter)
#include "tst_vscaaviwriter.moc"
