/*
 * Opens the file once to learn its duration, rate and channels, then steers a playback thread and,
 * apart from it, analyses the samples with a decoder of its own. analyse() runs in the pool worker
 * or in the thread that asks for a tempo or waveform. The analysis lock admits one pass at a time,
 * while the sample and tempo locks guard the stored results. On destruction the abort flag goes up
 * first, then the worker, any other pass and the playback thread are waited for in turn.
 */
#include "AudioFileObject.h"

#include "AudioFileDecoder.h"
#include "AudioFileObjectLoadWorker.h"
#include "AudioOutputDevices.h"
#include "AudioPlaybackThread.h"
#include "QtAudioSink.h"
#include "TempoEstimator.h"

#include <QDebug>
#include <QLine>
#include <QPainter>
#include <QThreadPool>
#include <QTimerEvent>

#include <cmath>
#include <limits>
#include <memory>

namespace {

std::atomic<bool> &audioFileObjectSilentSetting()
{
    static std::atomic<bool> silent(false);
    return silent;
}

} // namespace

AudioFileObject::AudioFileObject(const QFileInfo &file, bool waveform, bool tempo)
    : QObject(nullptr)
    , m_fileName(file.fileName())
    , m_path(file.absoluteFilePath())
    , m_loaded(false)
    , m_durationMs(0)
    , m_sampleRate(0)
    , m_channels(0)
    , m_playback(nullptr)
    , m_notifyTimer(-1)
    , m_savedMute(false)
    , m_seeking(false)
    , m_outputDevice(0)
    , m_outputOpen(true)
    , m_speed(1.0)
    , m_keyStart(0.0f)
    , m_keyEnd(1.0f)
    , m_keyWidth(0)
    , m_keyHeight(0)
    , m_waveformColor(Qt::darkGray)
    , m_waveformOption(waveform)
    , m_tempoOption(tempo)
    , m_waveformLoaded(false)
    , m_tempoComputed(false)
    , m_tempo(0.0)
    , m_abort(false)
    , m_worker(nullptr)
    , m_workerRunning(false)
{
    // Creates m_playback even when the file cannot be opened, so the connections below and the
    // control methods can use it without a null check.
    setupPlayback();
    connect(m_playback, &QThread::finished, this, &AudioFileObject::stopFromDemuxerThread);
    connect(m_playback, &AudioPlaybackThread::seekFinished, this, &AudioFileObject::seekFinished);
    if (m_waveformOption || m_tempoOption) {
        // Set before the start: a quick worker may call workerDone() before start() returns, and a
        // flag raised after that would leave the destructor waiting forever.
        m_workerRunning = true;
        m_worker = new AudioFileObjectLoadWorker(this, m_waveformOption, m_tempoOption);
        QThreadPool::globalInstance()->start(m_worker, 0);
    }
}

AudioFileObject::AudioFileObject(const QString &path, bool waveform, bool tempo)
    : AudioFileObject(QFileInfo(path), waveform, tempo)
{
}

AudioFileObject::~AudioFileObject()
{
    // Raised before any waiting, so that a pass in progress leaves its loop at the next block
    // instead of decoding the whole file.
    m_abort.store(true);
    {
        QMutexLocker locker(&m_workerLock);
        // tryTake() succeeds only while the worker is still queued. It then belongs to this object
        // again and its run() never calls workerDone(), so both the delete and the flag are
        // handled here.
        if (m_workerRunning && m_worker && QThreadPool::globalInstance()->tryTake(m_worker)) {
            delete m_worker;
            m_workerRunning = false;
        }
        // The wait releases the lock so that workerDone() can take it; the loop covers wake-ups
        // that come without the flag being cleared.
        while (m_workerRunning)
            m_workerEnded.wait(&m_workerLock);
        m_worker = nullptr;
    }
    // An analysis running in another caller's thread sees the abort flag.
    QMutexLocker analysis(&m_analysisLock);
    QMutexLocker samples(&m_sampleLock);
    QMutexLocker tempo(&m_tempoLock);
    m_notifyTimer = -1;
    disconnect(m_playback, nullptr, this, nullptr);
    m_playback->requestStop();
    m_playback->wait();
}

void AudioFileObject::workerDone()
{
    // The worker's last use of the object: once the flag is false the destructor may go on, so
    // nothing after this call may touch the object.
    QMutexLocker locker(&m_workerLock);
    m_workerRunning = false;
    m_worker = nullptr;
    m_workerEnded.wakeAll();
}

QStringList AudioFileObject::supportedFormats()
{
    return {QStringLiteral("MP3"), QStringLiteral("M4A"), QStringLiteral("WAV"), QStringLiteral("FLAC")};
}

QString AudioFileObject::fileFilter()
{
    QString filter;
    for (const QString &format : supportedFormats())
        filter += QStringLiteral(" *.") + format;
    return filter;
}

void AudioFileObject::setSilentOutput(bool silent)
{
    audioFileObjectSilentSetting().store(silent);
}

bool AudioFileObject::silentOutput()
{
    // Asked again at each play(), so a change applies from the next playback on. The device query
    // comes last and is skipped when the setting or the environment already decides.
    if (audioFileObjectSilentSetting().load())
        return true;
    if (qgetenv("TROVA_SILENT_AUDIO") == "1")
        return true;
    return !QtAudioSink::hasOutputDevice();
}

void AudioFileObject::setupPlayback()
{
    m_playback = new AudioPlaybackThread(this);
    m_playback->setFile(m_path);
    // Only reads the file's figures and closes at the end of this method; playback gets just the
    // path.
    AudioFileDecoder probe;
    if (!probe.open(m_path)) {
        m_error = probe.errorString();
        qWarning().noquote() << QStringLiteral("Failed to load file ") + m_path << "(" + m_error + ")";
        return;
    }
    m_loaded = true;
    m_durationMs = probe.durationMs();
    m_sampleRate = probe.sampleRate();
    m_channels = probe.channels();
}

bool AudioFileObject::isPlaying() const
{
    return m_playback->isRunning();
}

void AudioFileObject::play(QThread::Priority priority)
{
    if (!m_loaded || !m_outputOpen || m_playback->isRunning())
        return;
    m_playback->setSilent(silentOutput());
    // Index 0 becomes -1, the default device, and index 3 becomes entry 2 of the device list.
    m_playback->setDeviceId(AudioOutputDevices::deviceIdAt(m_outputDevice - 1));
    m_playback->setStartPosition(0);
    // A speed of 0 or less set before the start takes effect here: the thread begins paused.
    m_playback->setPaused(m_speed <= 0.0);
    m_playback->startAndWait(priority);
    if (m_notifyTimer < 0)
        QMetaObject::invokeMethod(this, "startNotifyTimer", Qt::QueuedConnection);
}

void AudioFileObject::stop()
{
    m_notifyTimer = -1;
    // The 500 ms bound one round only. The request is repeated until the thread has ended, so the
    // caller can be held longer.
    while (m_playback->isRunning()) {
        m_playback->requestStop();
        m_playback->wait(500);
    }
}

void AudioFileObject::seek(qint64 ms)
{
    if (!m_playback->isRunning())
        return;
    m_playback->requestSeek(qMax<qint64>(0, ms));
}

qint64 AudioFileObject::seekToRatio(double ratio)
{
    // With a duration of 200000 ms and a ratio of 0.25 the target is 50000. While playing, that is
    // sought and 0 returned; with the output closed and nothing playing, 50000 is returned.
    const qint64 target = qint64(double(m_durationMs) * ratio);
    if (!m_playback->isRunning())
        return m_outputOpen ? 0 : target;
    seek(target);
    return 0;
}

void AudioFileObject::setMute(bool mute)
{
    m_playback->setMuted(mute);
}

bool AudioFileObject::isMuted() const
{
    return m_playback->isMuted();
}

void AudioFileObject::setVolume(double volume)
{
    // NaN leaves the volume as it was; negative values become 0 and values above 1 are passed on.
    if (!m_outputOpen || std::isnan(volume))
        return;
    m_playback->setVolume(qMax(0.0, volume));
}

double AudioFileObject::volume() const
{
    return m_outputOpen ? qMax(0.0, m_playback->volume()) : 0.0;
}

void AudioFileObject::setSpeed(double speed)
{
    if (speed == m_speed || std::isnan(speed))
        return;
    // Only crossing zero reaches the thread: 1.0 to 0.5 is just stored, 0.5 to 0 pauses, and 0 to
    // 2.0 resumes.
    if (speed <= 0.0)
        m_playback->setPaused(true);
    else if (m_speed <= 0.0)
        m_playback->setPaused(false);
    m_speed = speed;
}

qint64 AudioFileObject::position() const
{
    return m_playback->position();
}

bool AudioFileObject::setOutputDevice(int index)
{
    m_outputDevice = index;
    // While the output is closed, play() does nothing and volume() gives 0, until another index
    // opens it again.
    if (index == -1) {
        stop();
        m_outputOpen = false;
        return false;
    }
    // The device is taken when the next playback starts.
    m_outputOpen = true;
    return true;
}

bool AudioFileObject::playsOnDevice() const
{
    return m_playback->usedDevice();
}

void AudioFileObject::stopFromDemuxerThread()
{
    // Runs through a queued connection when the playback thread ends, so position() may show the
    // last value until the object's event loop gets here.
    m_playback->setPosition(0);
    stopNotifyTimer();
}

void AudioFileObject::startNotifyTimer()
{
    // Position notifications are not sent: callers read position().
}

void AudioFileObject::stopNotifyTimer()
{
    m_notifyTimer = -1;
}

void AudioFileObject::seekFinished(qint64 position)
{
    Q_UNUSED(position)
    // The playback thread has restored the mute state from before the seek.
}

void AudioFileObject::timerEvent(QTimerEvent *event)
{
    if (m_notifyTimer >= 0 && event->timerId() == m_notifyTimer)
        emit positionChanged(position());
}

void AudioFileObject::analyse(bool waveform, bool tempo)
{
    if (!waveform && !tempo)
        return;
    // One pass at a time; the sample lock (peaks, pixmap) and the tempo lock
    // are only taken to store the results, so tempo() and waveformPixmap()
    // never wait on a lock held across the decoding.
    QMutexLocker analysis(&m_analysisLock);
    // The checks follow the lock because the caller may have waited for another pass, which can
    // have delivered the results meanwhile, or for one cut short by the destructor.
    if (m_abort.load())
        return;
    if (waveform && m_waveformLoaded.load())
        waveform = false;
    if (tempo) {
        QMutexLocker tempoLocker(&m_tempoLock);
        if (m_tempoComputed)
            tempo = false;
    }
    if (!waveform && !tempo)
        return;

    AudioFileDecoder decoder;
    if (!decoder.open(m_path) || !decoder.setOutput(AudioFileDecoder::SampleType::Float)) {
        qDebug().noquote() << decoder.errorString();
        return;
    }
    const int channels = decoder.outputChannels();
    const int rate = decoder.sampleRate();
    // One peak per millisecond of samples (all channels together).
    const qint64 group = qint64(rate) * channels / 1000 + 1;
    QVector<float> peaks;
    float peak = 0.0f;
    // Counts interleaved values and carries over from block to block. At 44100 Hz stereo a group
    // is 88200 / 1000 + 1 = 89 values; the added 1 keeps the group from being empty at very low
    // rates.
    qint64 inGroup = 0;
    bool peaksFull = false;

    // The estimator hears the channels mixed to one, at the file's rate.
    std::unique_ptr<TempoEstimator> estimator;
    if (tempo) {
        estimator.reset(new TempoEstimator(float(rate)));
        // A rejected rate is only logged. The estimator stays, and its result is stored like any
        // other, so the file is not analysed again for each tempo() call.
        if (!estimator->acceptsSampleRate()) {
            qInfo().noquote() << QStringLiteral("AudioFileObject: no tempo for %1: its sample rate of %2 Hz lies "
                                                "outside 8 to 192 kHz")
                                     .arg(m_path)
                                     .arg(rate);
        }
    }
    if (estimator)
        estimator->setAbortFlag(&m_abort);
    // 0 when the duration is unknown; the progress signal then comes only once, with 1.0 at the
    // end.
    const double expectedFrames = double(decoder.durationMs()) * double(rate) / 1000.0;
    qint64 framesFed = 0;
    QVector<float> mono;

    QByteArray block;
    bool any = false;
    while (!m_abort.load()) {
        block.clear();
        if (!decoder.decodeNext(block))
            break;
        const float *values = reinterpret_cast<const float *>(block.constData());
        // Counts single values, not frames: 2048 values of a stereo file are 1024 frames.
        const int n = block.size() / int(sizeof(float));
        if (n > 0)
            any = true;
        if (waveform && !peaksFull) {
            for (int i = 0; i < n; ++i) {
                const float v = std::fabs(values[i]);
                if (v > peak)
                    peak = v;
                if (++inGroup == group) {
                    // At the limit only the waveform stops growing; the loop goes on decoding for
                    // the tempo.
                    if (peaks.size() >= MaxPeaks) {
                        peaksFull = true;
                        break;
                    }
                    peaks.append(peak);
                    peak = 0.0f;
                    inGroup = 0;
                }
            }
        }
        if (estimator && channels > 0) {
            const int frames = n / channels;
            mono.resize(frames);
            for (int f = 0; f < frames; ++f) {
                float sum = 0.0f;
                for (int c = 0; c < channels; ++c)
                    sum += values[f * channels + c];
                // The mean rather than the sum keeps the level in range: 0.6 and 0.2 give 0.4.
                mono[f] = sum / float(channels);
            }
            // Blocks of 1000 samples, with the progress before each.
            for (int from = 0; from < frames && !m_abort.load(); from += 1000) {
                // Held below 1 because the estimate itself is still to come, and because a file
                // may hold more frames than its duration promises.
                if (expectedFrames > 0.0)
                    emit bpmCalculationChanged(float(qMin(0.999, double(framesFed) / expectedFrames)));
                const int count = qMin(1000, frames - from);
                estimator->process(mono.constData() + from, count);
                framesFed += count;
            }
        }
    }
    // An aborted pass stores nothing, so a partial waveform is never marked as loaded.
    if (m_abort.load())
        return;
    // Decoding stops alike at the end and on an error. The pass is dropped only if an error came
    // before the first sample; after that, what was decoded is used.
    if (!any && !decoder.errorString().isEmpty()) {
        qDebug().noquote() << decoder.errorString();
        return;
    }
    decoder.close();

    if (waveform) {
        // The last, unfinished group becomes a peak too, so the end of the file is not lost.
        if (inGroup > 0 && peaks.size() < MaxPeaks)
            peaks.append(peak);
        {
            QMutexLocker samples(&m_sampleLock);
            m_peaks = peaks;
            // Set after the peaks and under their lock, so whoever sees the flag and then takes
            // the lock finds them in place.
            m_waveformLoaded.store(true);
        }
        // Sent after the sample lock is released: a directly connected slot calling
        // waveformPeaks() takes that lock, which is not recursive.
        emit waveformLoaded();
    }

    if (estimator) {
        // The estimate runs without the tempo lock: tempo() may be asked
        // meanwhile and gets the previous value.
        const double bpm = estimator->estimateTempo();
        if (m_abort.load())
            return;
        {
            QMutexLocker tempoLocker(&m_tempoLock);
            m_tempo = bpm;
            m_tempoComputed = true;
        }
        emit bpmCalculationChanged(1.0f);
        emit bpmCalculated();
    }
}

QVector<float> AudioFileObject::waveformPeaks() const
{
    QMutexLocker locker(&m_sampleLock);
    return m_peaks;
}

bool AudioFileObject::ensureWaveform()
{
    // With the option set this does not wait: it answers false until the worker has delivered.
    // Without it the file is read here, and setting the option afterwards keeps an unreadable file
    // from being decoded again at each repaint.
    if (!m_waveformOption) {
        analyse(true, false);
        m_waveformOption = true;
    }
    return m_waveformLoaded.load();
}

QPixmap AudioFileObject::waveformPixmap(float start, float end, int width, int height)
{
    // Until the peaks are there the caller gets the pixmap as it stands, null at first.
    if (!ensureWaveform())
        return m_pixmap;
    QMutexLocker locker(&m_sampleLock);
    // The key is stored before the size check, so the null pixmap for an unusable request is kept
    // and reused as well.
    if (start == m_keyStart && end == m_keyEnd && width == m_keyWidth && height == m_keyHeight)
        return m_pixmap;
    m_keyStart = start;
    m_keyEnd = end;
    m_keyWidth = width;
    m_keyHeight = height;
    if (width <= 0 || height <= 0 || width > MaxPixmapSide || height > MaxPixmapSide ||
        !std::isfinite(start) || !std::isfinite(end)) {
        m_pixmap = QPixmap();
        return m_pixmap;
    }
    const int count = m_peaks.size();
    // With 1000 peaks, start 0.25, end 0.75 and width 100, first is 250 and per is 5, so pixel 0
    // covers peaks 250 to 254.
    const int first = int(double(count) * double(start));
    const double per = double(int(double(count) * double(end)) - first) / double(width);
    QVector<QLine> lines;
    lines.reserve(width + 1);
    for (int j = 0; j <= width; ++j) {
        const qint64 from = qint64(first) + qint64(j * per);
        // Zoomed in past one peak a pixel, a pixel shows the peak it lies
        // on (an empty range would leave a gap in the picture).
        const qint64 to = qMin<qint64>(count, qMax(from + 1, qint64(first) + qint64((j + 1) * per)));
        float m = 0.0f;
        // Together with the cap on to, this clips the range to the peaks that exist; a window
        // reaching past the file draws zero-height lines there.
        for (qint64 k = qMax<qint64>(0, from); k < to; ++k)
            m = qMax(m, m_peaks.at(int(k)));
        lines.append(QLine(j, 0, j, int(float(height) * m)));
    }
    m_pixmap = QPixmap(width, height);
    m_pixmap.fill(Qt::transparent);
    QPainter painter(&m_pixmap);
    // Moves the origin to the bottom edge and flips the y axis, so the lines grow upwards from the
    // baseline.
    painter.translate(0, height);
    painter.scale(1, -1);
    painter.setPen(m_waveformColor);
    painter.drawLines(lines);
    painter.end();
    return m_pixmap;
}

QPixmap AudioFileObject::waveformPixmap(int width, int height)
{
    if (!ensureWaveform())
        return m_pixmap;
    QMutexLocker locker(&m_sampleLock);
    if (!m_pixmap.isNull() && width == m_keyWidth && height == m_keyHeight && m_keyStart == 0.0f &&
        m_keyEnd == 1.0f)
        return m_pixmap;
    // The other overload takes the same lock itself, so holding it across that call would
    // deadlock.
    locker.unlock();
    // The whole file, with the window the full range.
    m_keyStart = -1.0f;
    return waveformPixmap(0.0f, 1.0f, width, height);
}

void AudioFileObject::setWaveformColor(const QColor &color)
{
    QMutexLocker locker(&m_sampleLock);
    m_waveformColor = color;
    // No longer matching any drawn window, the key makes the next request redraw in the new
    // colour; the peaks are kept.
    m_keyStart = -1.0f;
    m_keyEnd = -1.0f;
    m_keyWidth = -1;
    m_keyHeight = -1;
}

double AudioFileObject::tempo()
{
    {
        // The lock is held for this block only, because analyse() takes it as well.
        QMutexLocker locker(&m_tempoLock);
        if (m_tempoComputed)
            return m_tempo;
    }
    // Computed here when no analysis did it; a running worker is waited for
    // (the analysis lock) and its result taken.
    analyse(false, true);
    // If the analysis failed this is still the previous value, 0.0 at first, and the next call
    // tries again.
    QMutexLocker locker(&m_tempoLock);
    return m_tempo;
}

bool AudioFileObject::isTempoComputed() const
{
    QMutexLocker locker(&m_tempoLock);
    return m_tempoComputed;
}

void AudioFileObject::setTempo(double tempo)
{
    QMutexLocker locker(&m_tempoLock);
    m_tempo = tempo;
    // Counts as computed, so a pass that starts later skips the estimate and leaves this value
    // alone.
    m_tempoComputed = true;
}
