/*
 * Runs Qt Test cases against AudioFileObject and the decoder module, device list and playback
 * thread it works with. The tests generate their own WAV files in a shared temporary directory, so
 * the expected durations, peaks and tempos follow from the samples written. initTestCase must run
 * first, because it checks that directory and switches playback to silent output for the whole
 * run. The current decoder module and the device list are also set through static calls, so tests
 * that change them reset them before they end. Playback and analysis go on in the background,
 * which is why many checks poll with QTRY macros instead of testing once.
 */
#include "AudioFileDecoderModule.h"
#include "AudioFileObject.h"
#include "AudioOutputDevices.h"
#include "TempoTestSupport.h"

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <memory>

#include "AudioPlaybackThread.h"
#include "CrashDumpWriter.h"

namespace {

// A PCM WAV file with a header written by hand; the samples are a square
// wave of the given amplitude (channel c of frame i: +/- amplitude, sign
// flipping every 10 frames, channel 1 at half the amplitude).
QByteArray tstAudioFileObjectWav(int sampleRate, int channels, int frames, qint16 amplitude,
                                 quint16 headerChannels = 0, quint32 headerRate = 0)
{
    // The header arguments only change what the header claims, never the samples, so a file can
    // contradict its own data. Zero means "use the real value", which is why a header rate of 0
    // can't be requested here and has to be patched into the finished bytes.
    QByteArray data;
    data.reserve(frames * channels * 2);
    for (int i = 0; i < frames; ++i) {
        // With amplitude 16000, frames 0 to 9 hold +16000 and frames 10 to 19 hold -16000 in the
        // first channel. Every further channel, not just the second, gets half of that.
        const int sign = (i / 10) % 2 == 0 ? 1 : -1;
        for (int c = 0; c < channels; ++c) {
            const qint16 v = qint16(sign * (c == 0 ? amplitude : amplitude / 2));
            char bytes[2];
            qToLittleEndian<qint16>(v, bytes);
            data.append(bytes, 2);
        }
    }
    const quint16 hc = headerChannels ? headerChannels : quint16(channels);
    const quint32 hr = headerRate ? headerRate : quint32(sampleRate);
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own 8 leading bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data chunk header make 36, plus the samples.
    s << quint32(36 + data.size());
    s.writeRawData("WAVE", 4);
    s.writeRawData("fmt ", 4);
    // Format tag 1 is integer PCM. The fields put the sample rate at byte offset 24 of the file,
    // which the "sample rate 0" row relies on. The byte rate is computed in unsigned 32-bit
    // arithmetic, so an absurd header rate wraps around instead of failing.
    s << quint32(16) << quint16(1) << hc << hr << quint32(hr * hc * 2) << quint16(hc * 2) << quint16(16);
    s.writeRawData("data", 4);
    s << quint32(data.size());
    s.writeRawData(data.constData(), data.size());
    return out;
}

// Opening for writing truncates, so a name that is used twice simply gets the new content. A short
// write counts as failure just like a failed open.
bool tstAudioFileObjectWrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Qt Test calls the private slots in the order declared here; a slot ending in _data is not a test
// but fills the rows for the slot of the same name, which then runs once per row.
class tst_AudioFileObject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formats();
    void duration_data();
    void duration();
    void unreadableFile_data();
    void unreadableFile();
    void decoderModuleBesideThePrograms();
    void unusableDecoderModule_data();
    void unusableDecoderModule();
    void playAndStop();
    void playsToTheEnd();
    void seek();
    void seekWhileStoppedDoesNothing();
    void muteSurvivesSeek();
    void volume();
    void closedOutput();
    void waveformPeaks();
    void waveformPixmapCache();
    void destroyWhileAnalysing();
    void tempoOfClickTrack_data();
    void tempoOfClickTrack();
    void tempoAskedWhileTheWorkerRuns();
    void setTempoWins();
    void deviceList();
    void playbackThreadHasASignalStack();

private:
    QString wav(const QString &name, int sampleRate, int channels, int ms, qint16 amplitude = 16000);
    // Lives as long as the test object and deletes its content on destruction, so no test has to
    // remove its files.
    QTemporaryDir m_dir;
};

void tst_AudioFileObject::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // This is a static switch, so it covers every AudioFileObject built afterwards. Objects still
    // report playing and advance their position, but playsOnDevice() stays false.
    AudioFileObject::setSilentOutput(true);
}

QString tst_AudioFileObject::wav(const QString &name, int sampleRate, int channels, int ms, qint16 amplitude)
{
    const QString path = m_dir.filePath(name);
    // The product is formed in 64 bits because rate times milliseconds can pass the int range for
    // clips longer than about 44 s at 48 kHz. The division rounds down to whole frames.
    const int frames = int(qint64(sampleRate) * ms / 1000);
    // A failed write yields an empty path, so the caller's object then has no file to load.
    if (!tstAudioFileObjectWrite(path, tstAudioFileObjectWav(sampleRate, channels, frames, amplitude)))
        return QString();
    return path;
}

void tst_AudioFileObject::formats()
{
    QCOMPARE(AudioFileObject::supportedFormats(),
             QStringList({QStringLiteral("MP3"), QStringLiteral("M4A"), QStringLiteral("WAV"), QStringLiteral("FLAC")}));
    QCOMPARE(AudioFileObject::fileFilter(), QStringLiteral(" *.MP3 *.M4A *.WAV *.FLAC"));
}

void tst_AudioFileObject::duration_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("ms");
    // Each row gives a whole number of frames, for example 44100 * 1500 / 1000 = 66150, so the
    // duration can be compared exactly, without a rounding allowance.
    QTest::newRow("stereo 44.1 kHz, 1.5 s") << 44100 << 2 << 1500;
    QTest::newRow("mono 8 kHz, 250 ms") << 8000 << 1 << 250;
    QTest::newRow("6 channels 48 kHz, 100 ms") << 48000 << 6 << 100;
}

void tst_AudioFileObject::duration()
{
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(int, ms);
    const QString path = wav(QStringLiteral("d%1_%2_%3.wav").arg(rate).arg(channels).arg(ms), rate, channels, ms);
    AudioFileObject object(path);
    QVERIFY(object.isLoaded());
    QCOMPARE(object.duration(), qint64(ms));
    QCOMPARE(object.sampleRate(), rate);
    QCOMPARE(object.channelCount(), channels);
    QCOMPARE(object.fileName(), QFileInfo(path).fileName());
    QVERIFY(!object.isPlaying());
}

void tst_AudioFileObject::unreadableFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // An empty array means that no file is written at all, so the path points to nothing.
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("garbage") << QByteArray(4096, '\x5a');
    QByteArray good = tstAudioFileObjectWav(44100, 2, 4410, 1000);
    // 30 bytes end inside the fmt chunk, whose 16 bytes of content run from offset 20 to 35, so
    // there is no complete format and no data chunk.
    QTest::newRow("header cut short") << good.left(30);
    QTest::newRow("1000 channels") << tstAudioFileObjectWav(44100, 2, 4410, 1000, 1000, 0);
    // Offset 24 holds the four bytes of the sample rate; the rest of the header and the samples
    // stay as they were.
    QTest::newRow("sample rate 0") << tstAudioFileObjectWav(44100, 2, 4410, 1000, 0, 0).replace(24, 4, QByteArray(4, '\0'));
    QTest::newRow("sample rate 4 GHz") << tstAudioFileObjectWav(44100, 2, 4410, 1000, 0, 0xFFFFFF00u);
}

void tst_AudioFileObject::unreadableFile()
{
    QFETCH(QByteArray, bytes);
    const QString path = m_dir.filePath(QStringLiteral("bad_%1.wav").arg(QTest::currentDataTag()).replace(' ', '_'));
    if (!bytes.isEmpty())
        QVERIFY(tstAudioFileObjectWrite(path, bytes));
    // The expected warning has to be registered before the constructor runs, since loading happens
    // there. Qt Test also fails the test if the warning never comes, so this checks the log
    // message too.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to load file .*")));
    AudioFileObject object(path, false, false);
    QVERIFY(!object.isLoaded());
    QVERIFY(!object.errorString().isEmpty());
    QCOMPARE(object.duration(), qint64(0));
    // Play, seek and stop on an object that failed to load must all be harmless: it neither starts
    // nor moves its position.
    object.play();
    QVERIFY(!object.isPlaying());
    object.seek(100);
    object.stop();
    QCOMPARE(object.position(), qint64(0));
    // The waveform stays empty.
    QVERIFY(object.waveformPixmap(0.0f, 1.0f, 50, 20).isNull());
    QVERIFY(!object.isWaveformLoaded());
}

void tst_AudioFileObject::decoderModuleBesideThePrograms()
{
    // Decoders come from the module beside the programs of the build.
    AudioFileDecoderModule module;
    QVERIFY2(module.load(), qPrintable(module.errorString()));
    QCOMPARE(QFileInfo(module.loadedPath()).fileName(), AudioFileDecoderModule::fileName());
    QVERIFY(module.errorString().isEmpty());
}

void tst_AudioFileObject::unusableDecoderModule_data()
{
    QTest::addColumn<QByteArray>("moduleContent");
    QTest::newRow("missing") << QByteArray();
    // The literal is split because E is a hex digit: written in one piece, the escape would
    // swallow it and no longer mean the byte 0x7f. The content starts with the ELF magic but has
    // no valid header after it.
    QTest::newRow("damaged") << QByteArray("\x7f" "ELF this is not a module");
}

// Without a usable decoder module a good file does not load, the user is
// told why (naming the module), and nothing plays.
void tst_AudioFileObject::unusableDecoderModule()
{
    QFETCH(QByteArray, moduleContent);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (!moduleContent.isEmpty())
        QVERIFY(tstAudioFileObjectWrite(dir.filePath(AudioFileDecoderModule::fileName()), moduleContent));
    const QString path = wav(QStringLiteral("module_%1.wav").arg(QTest::currentDataTag()), 44100, 2, 200);
    // Checked separately because a failed write would also leave the object unloaded, but for the
    // wrong reason.
    QVERIFY(!path.isEmpty());
    // The module is given only the temporary directory to look in, which is either empty or holds
    // the damaged file. It must outlive its time as the current module, since setCurrent() takes
    // its address.
    AudioFileDecoderModule module(QStringList{dir.path()});
    AudioFileDecoderModule::setCurrent(&module);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^AudioFileDecoderModule: .*")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to load file .*")));
    {
        AudioFileObject object(path, false, false);
        QVERIFY(!object.isLoaded());
        QVERIFY2(object.errorString().startsWith(QStringLiteral("Could not open file: the audio decoder is missing (")),
                 qPrintable(object.errorString()));
        QVERIFY(object.errorString().contains(AudioFileDecoderModule::fileName()));
        QCOMPARE(object.duration(), qint64(0));
        object.play();
        QVERIFY(!object.isPlaying());
    }
    // The inner block has already destroyed the object that used this module. Going back to the
    // default and loading the same path shows that the failure came from the module and not from
    // the WAV file.
    AudioFileDecoderModule::setCurrent(nullptr);
    QVERIFY(!module.isLoaded());
    QVERIFY(module.loadedPath().isEmpty());
    // The same file loads through the module of the build.
    AudioFileObject object(path, false, false);
    QVERIFY2(object.isLoaded(), qPrintable(object.errorString()));
    QCOMPARE(object.duration(), qint64(200));
}

void tst_AudioFileObject::playAndStop()
{
    AudioFileObject object(wav(QStringLiteral("play.wav"), 44100, 2, 3000));
    object.stop(); // a stopped object returns at once
    object.play();
    QVERIFY(object.isPlaying());
    QVERIFY(!object.playsOnDevice());
    // Polled because the position only advances once the playback has got going, some time after
    // play() returns.
    QTRY_VERIFY(object.position() > 0);
    object.stop();
    QVERIFY(!object.isPlaying());
    // Playing again starts over.
    object.play();
    QVERIFY(object.isPlaying());
    QVERIFY(object.position() < 3000);
    object.stop();
    QVERIFY(!object.isPlaying());
}

void tst_AudioFileObject::playsToTheEnd()
{
    AudioFileObject object(wav(QStringLiteral("short.wav"), 22050, 1, 200));
    object.play();
    QVERIFY(object.isPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(!object.isPlaying(), 10000);
    // The clock is reset once the playback has ended.
    QTRY_COMPARE(object.position(), qint64(0));
}

void tst_AudioFileObject::seek()
{
    AudioFileObject object(wav(QStringLiteral("seek.wav"), 44100, 2, 5000));
    object.play();
    // The clip lasts 5000 ms, so 4000 leaves one second in which the following checks and the next
    // seek must happen before playback ends by itself.
    object.seek(4000);
    QTRY_VERIFY(object.position() >= 4000);
    QVERIFY(object.position() <= 5000);
    // The mute state is polled after a seek, as it may still be set for a moment when the position
    // has already jumped.
    QTRY_VERIFY(!object.isMuted());
    // A negative position seeks to the start.
    object.seek(-250);
    QTRY_VERIFY(object.position() < 4000);
    QTRY_VERIFY(!object.isMuted());
    QVERIFY(object.isPlaying());
    // Past the end: playback ends.
    object.seek(6000);
    QTRY_VERIFY_WITH_TIMEOUT(!object.isPlaying(), 10000);
    // Seek to a ratio while playing answers 0; when stopped, 0 with an open output.
    object.play();
    // The answer is 0 but the jump still takes place: 0.9 of 5000 ms is 4500, which the position
    // must then reach.
    QCOMPARE(object.seekToRatio(0.9), qint64(0));
    QTRY_VERIFY(object.position() >= 4500);
    object.stop();
    QCOMPARE(object.seekToRatio(0.5), qint64(0));
}

void tst_AudioFileObject::seekWhileStoppedDoesNothing()
{
    AudioFileObject object(wav(QStringLiteral("stopped.wav"), 44100, 2, 1000));
    object.seek(500);
    QCOMPARE(object.position(), qint64(0));
    QVERIFY(!object.isMuted());
}

void tst_AudioFileObject::muteSurvivesSeek()
{
    AudioFileObject object(wav(QStringLiteral("mute.wav"), 44100, 2, 5000));
    object.play();
    object.setMute(true);
    QVERIFY(object.isMuted());
    object.seek(2000);
    // Waiting for the new position makes sure the seek has been carried out before the mute is
    // checked, so a seek that cleared the user's mute would show up here.
    QTRY_VERIFY(object.position() >= 2000);
    QVERIFY(object.isMuted());
    object.setMute(false);
    QVERIFY(!object.isMuted());
    object.stop();
}

void tst_AudioFileObject::volume()
{
    AudioFileObject object(wav(QStringLiteral("volume.wav"), 44100, 2, 500));
    QCOMPARE(object.volume(), 1.0);
    object.setVolume(0.25);
    QCOMPARE(object.volume(), 0.25);
    // Values below the range are clamped to 0 rather than refused, and a NaN must not end up as
    // the stored volume.
    object.setVolume(-3.0);
    QCOMPARE(object.volume(), 0.0);
    object.setVolume(std::nan(""));
    QCOMPARE(object.volume(), 0.0);
    object.play();
    object.setVolume(0.5);
    QCOMPARE(object.volume(), 0.5);
    object.stop();
}

void tst_AudioFileObject::closedOutput()
{
    AudioFileObject object(wav(QStringLiteral("closed.wav"), 44100, 2, 2000));
    QCOMPARE(object.outputDevice(), 0);
    object.play();
    // Device -1 closes the output. The call returns false and ends the running playback, and until
    // a device is set again the volume reads 0 whatever is stored and play() does nothing.
    QVERIFY(!object.setOutputDevice(-1));
    QVERIFY(!object.isPlaying());
    QCOMPARE(object.outputDevice(), -1);
    object.setVolume(0.5);
    QCOMPARE(object.volume(), 0.0);
    object.play();
    QVERIFY(!object.isPlaying());
    // With the output closed the call returns the target position instead of 0: half of 2000 ms is
    // 1000.
    QCOMPARE(object.seekToRatio(0.5), qint64(1000));
    // The default device again, even with an empty device list.
    AudioOutputDevices::setDevices({});
    QVERIFY(object.setOutputDevice(0));
    object.play();
    QVERIFY(object.isPlaying());
    object.stop();
}

void tst_AudioFileObject::waveformPeaks()
{
    // 44.1 kHz stereo: 88 samples a millisecond, peaks over groups of 89.
    const int frames = 4410;
    const QString path = m_dir.filePath(QStringLiteral("peaks.wav"));
    QVERIFY(tstAudioFileObjectWrite(path, tstAudioFileObjectWav(44100, 2, frames, 16384)));
    // The second constructor argument asks for the waveform in the background, the third for the
    // tempo. With only the first of them set, the tempo must still be uncomputed at the end.
    AudioFileObject object(path, true, false);
    QSignalSpy loaded(&object, &AudioFileObject::waveformLoaded);
    // The worker may finish before the spy exists. Waiting without this check would then time out,
    // since no further signal comes.
    if (!object.isWaveformLoaded())
        QVERIFY(loaded.wait(10000));
    const QVector<float> peaks = object.waveformPeaks();
    const int samples = frames * 2;
    // Rounds up, so an incomplete last group still gets a peak: 8820 samples make 99 full groups
    // and one of 9, together 100.
    QCOMPARE(peaks.size(), (samples + 88) / 89);
    // 16384 of 32768 is 0.5. The samples are interleaved, so every group, even the last short one,
    // contains the louder first channel and the half-amplitude second channel never sets the peak.
    for (float p : peaks)
        QVERIFY(std::fabs(p - 0.5f) < 0.001f);
    QVERIFY(!object.isTempoComputed());
}

void tst_AudioFileObject::waveformPixmapCache()
{
    AudioFileObject object(wav(QStringLiteral("pixmap.wav"), 8000, 1, 1000, 16384));
    // Without the option the first call reads the file in this thread.
    const QPixmap first = object.waveformPixmap(0.0f, 1.0f, 100, 40);
    QVERIFY(object.isWaveformLoaded());
    QCOMPARE(first.size(), QSize(100, 40));
    const QImage image = first.toImage();
    // Lines grow from the bottom to half the height (peaks of 0.5).
    QVERIFY(qAlpha(image.pixel(50, 39)) > 0);
    QVERIFY(qAlpha(image.pixel(50, 21)) > 0);
    QCOMPARE(qAlpha(image.pixel(50, 15)), 0);
    // Same window and size: the cached pixmap.
    QCOMPARE(object.waveformPixmap(0.0f, 1.0f, 100, 40).cacheKey(), first.cacheKey());
    object.setWaveformColor(Qt::red);
    const QPixmap red = object.waveformPixmap(0.0f, 1.0f, 100, 40);
    // A new colour has to drop the cached pixmap, or the old drawing would be returned for the
    // same window and size.
    QVERIFY(red.cacheKey() != first.cacheKey());
    QCOMPARE(QColor(red.toImage().pixel(50, 39)).red(), 255);
    // A window past the last peak draws nothing.
    const QImage empty = object.waveformPixmap(1.5f, 2.0f, 30, 10).toImage();
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 10; ++y)
            QCOMPARE(qAlpha(empty.pixel(x, y)), 0);
    // The whole-file form.
    QCOMPARE(object.waveformPixmap(64, 16).size(), QSize(64, 16));
    // Absurd sizes give an empty pixmap.
    QVERIFY(object.waveformPixmap(0.0f, 1.0f, 1 << 30, 10).isNull());
}

void tst_AudioFileObject::destroyWhileAnalysing()
{
    const QString path = wav(QStringLiteral("long.wav"), 48000, 2, 20000);
    // Several rounds vary the moment at which destruction meets the worker. The 20 s clip holds
    // 960000 frames, enough work for the analysis to be unfinished when reset() is called, and no
    // tempo result may be signalled after that.
    for (int i = 0; i < 4; ++i) {
        auto object = std::make_unique<AudioFileObject>(path, true, true);
        QSignalSpy tempo(object.get(), &AudioFileObject::bpmCalculated);
        object.reset();
        QCOMPARE(tempo.count(), 0);
    }
}

void tst_AudioFileObject::tempoOfClickTrack_data()
{
    QTest::addColumn<double>("bpm");
    QTest::addColumn<int>("channels");
    QTest::addColumn<bool>("background");
    QTest::addColumn<double>("expected");
    QTest::newRow("120 stereo, worker") << 120.0 << 2 << true << 120.0;
    QTest::newRow("100 mono, worker") << 100.0 << 1 << true << 100.0;
    QTest::newRow("128 stereo, on demand") << 128.0 << 2 << false << 128.0;
    // A tempo of 0 selects a silent file and is also the expected answer, so silence counts as a
    // computed result and not as a failure.
    QTest::newRow("silence, worker") << 0.0 << 2 << true << 0.0;
    QTest::newRow("silence, on demand") << 0.0 << 1 << false << 0.0;
}

void tst_AudioFileObject::tempoOfClickTrack()
{
    QFETCH(double, bpm);
    QFETCH(int, channels);
    QFETCH(bool, background);
    QFETCH(double, expected);
    const int rate = 44100;
    const QVector<float> mono =
        bpm > 0.0 ? TempoTest::clickTrack(bpm, rate, 12.0) : QVector<float>(rate * 12, 0.0f);
    const QString path = m_dir.filePath(QStringLiteral("click-%1-%2.wav").arg(bpm).arg(channels));
    QVERIFY(TempoTest::writeFile(path, TempoTest::wav16(TempoTest::toChannels(mono, channels), rate, channels)));

    AudioFileObject object(path, false, background);
    QSignalSpy calculated(&object, &AudioFileObject::bpmCalculated);
    QSignalSpy progress(&object, &AudioFileObject::bpmCalculationChanged);
    if (background) {
        // The macro keeps processing events while it waits, so signals sent from another thread
        // can reach the spy.
        QTRY_COMPARE_WITH_TIMEOUT(calculated.count(), 1, 60000);
        QVERIFY(object.isTempoComputed());
    } else {
        QVERIFY(!object.isTempoComputed());
    }
    const double tempo = object.tempo();
    // The tolerance allows small measuring errors but still rejects half or double tempo: for 120,
    // both 60 and 240 fail.
    QVERIFY2(qAbs(tempo - expected) < 2.0, qPrintable(QString::number(tempo)));
    QVERIFY(object.isTempoComputed());
    // On either path the signal has come exactly once: from the worker before tempo() was called,
    // or from the tempo() call itself.
    QCOMPARE(calculated.count(), 1);
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.last().at(0).toFloat(), 1.0f);
    // Asked again: the stored value, no second pass.
    QCOMPARE(object.tempo(), tempo);
    QCOMPARE(calculated.count(), 1);
}

void tst_AudioFileObject::tempoAskedWhileTheWorkerRuns()
{
    const QVector<float> mono = TempoTest::clickTrack(120.0, 44100, 12.0);
    const QString path = m_dir.filePath(QStringLiteral("click-busy.wav"));
    QVERIFY(TempoTest::writeFile(path, TempoTest::wav16(TempoTest::toChannels(mono, 2), 44100, 2)));
    for (int i = 0; i < 3; ++i) {
        AudioFileObject object(path, true, true);
        // Straight after construction the worker is queued or decoding:
        // the call waits for that pass and takes its result.
        const double tempo = object.tempo();
        QVERIFY2(qAbs(tempo - 120.0) < 2.0, qPrintable(QString::number(tempo)));
        QTRY_VERIFY_WITH_TIMEOUT(object.isWaveformLoaded(), 60000);
    }
}

void tst_AudioFileObject::setTempoWins()
{
    // The clip is no click track; the value under test is the one set by hand, which marks the
    // tempo as computed and is what tempo() hands back.
    const QString path = wav(QStringLiteral("short.wav"), 44100, 1, 500);
    AudioFileObject object(path);
    object.setTempo(97.5);
    QVERIFY(object.isTempoComputed());
    QCOMPARE(object.tempo(), 97.5);
}

void tst_AudioFileObject::deviceList()
{
    AudioOutputDevices::setDevices({qMakePair(QByteArray("dev-a"), QStringLiteral("Speakers"))});
    QCOMPARE(AudioOutputDevices::deviceIdAt(0), QByteArray("dev-a"));
    // Indexes outside the list, below or above, give an empty id instead of reading past the list.
    QVERIFY(AudioOutputDevices::deviceIdAt(-1).isEmpty());
    QVERIFY(AudioOutputDevices::deviceIdAt(5).isEmpty());
    AudioOutputDevices::setDevices({});
    QVERIFY(AudioOutputDevices::devices().isEmpty());
}

// A crash while a file plays still leaves a dump: the playback thread has
// the crash handler's signal stack.
void tst_AudioFileObject::playbackThreadHasASignalStack()
{
    AudioPlaybackThread thread;
    // The file doesn't exist, so the thread reports playbackError from its own code, which gives
    // the test a hook that runs inside the thread without any audio.
    thread.setFile(m_dir.filePath(QStringLiteral("no such file.wav")));
    thread.setSilent(true);
    // Starts at -1 to tell "the handler never ran" from 0, "it ran but there was no signal stack".
    std::atomic<int> onThread{-1};
    // The direct connection is essential: the thread object belongs to the main thread, so a
    // queued call would run there and examine the wrong thread's signal stack.
    connect(
        &thread, &AudioPlaybackThread::playbackError, &thread,
        [&onThread] { onThread.store(CrashDumpWriter::threadHasSignalStack() ? 1 : 0); }, Qt::DirectConnection);
    thread.startAndWait();
    QVERIFY(thread.wait(10000));
    QCOMPARE(onThread.load(), 1);
}

// The macro supplies main() and the application object that QPixmap needs. The class is declared
// in a .cpp file, so its generated moc code has to be included below.
QTEST_MAIN(tst_AudioFileObject)
#include "tst_audiofileobject.moc"

