#include "AudioPlaybackThread.h"

#include "AudioFileDecoder.h"
#include "QCrashDumpHandler.h"
#include "QtAudioSink.h"
#include "SilentAudioSink.h"

#include <QCoreApplication>
#include <QDebug>

#include <memory>

namespace {
// How long the loop waits for the sink when it needs nothing.
constexpr unsigned long AudioPlaybackThreadIdleMs = 5;
} // namespace

AudioPlaybackThread::AudioPlaybackThread(QObject *parent)
    : QThread(parent)
    , m_silent(false)
    , m_startMs(0)
    , m_volume(1.0)
    , m_muted(false)
    , m_usedDevice(false)
    , m_positionMs(0)
    , m_stopRequested(false)
    , m_started(false)
    , m_seekTarget(0)
    , m_seekPending(false)
    , m_restoreMute(false)
    , m_pausePending(false)
    , m_paused(false)
{
}

AudioPlaybackThread::~AudioPlaybackThread()
{
    requestStop();
    wait();
}

void AudioPlaybackThread::startAndWait(QThread::Priority priority)
{
    QMutexLocker locker(&m_lock);
    if (isRunning())
        return;
    m_stopRequested = false;
    m_started = false;
    m_seekPending = false;
    start(priority);
    while (!m_started)
        m_wake.wait(&m_lock);
}

void AudioPlaybackThread::requestStop()
{
    QMutexLocker locker(&m_lock);
    m_stopRequested = true;
    m_wake.wakeAll();
}

void AudioPlaybackThread::requestSeek(qint64 ms)
{
    QMutexLocker locker(&m_lock);
    m_seekTarget = qMax<qint64>(0, ms);
    if (!m_seekPending)
        m_restoreMute = m_muted.load();
    m_muted.store(true);
    m_seekPending = true;
    m_wake.wakeAll();
}

void AudioPlaybackThread::setPaused(bool paused)
{
    QMutexLocker locker(&m_lock);
    m_paused = paused;
    m_pausePending = true;
    m_wake.wakeAll();
}

void AudioPlaybackThread::scaleSamples(QByteArray &samples) const
{
    const double gain = m_muted.load() ? 0.0 : qMin(1.0, m_volume.load());
    if (gain >= 1.0)
        return;
    qint16 *p = reinterpret_cast<qint16 *>(samples.data());
    const int n = samples.size() / 2;
    for (int i = 0; i < n; ++i)
        p[i] = qint16(double(p[i]) * gain);
}

void AudioPlaybackThread::run()
{
    // A crash while decoding still leaves a dump.
    QCrashDumpHandler::prepareThread();
    AudioFileDecoder decoder;
    std::unique_ptr<AudioSink> sink;
    bool ok = decoder.open(m_path);
    if (ok) {
        const int channels = qMin(2, decoder.channels());
        ok = decoder.setOutput(AudioFileDecoder::SampleType::Int16, channels);
        if (ok && !m_silent) {
            sink.reset(new QtAudioSink);
            sink->setDeviceId(m_deviceId);
            if (!sink->open(decoder.sampleRate(), channels)) {
                qWarning() << "problem with audio output";
                sink.reset();
            }
        }
        if (ok && !sink) {
            sink.reset(new SilentAudioSink);
            ok = sink->open(decoder.sampleRate(), channels);
        }
    }
    m_usedDevice.store(ok && !m_silent && dynamic_cast<QtAudioSink *>(sink.get()) != nullptr);

    qint64 base = m_startMs;
    if (ok && base > 0)
        decoder.seek(base);
    m_positionMs.storeRelease(base);
    {
        QMutexLocker locker(&m_lock);
        m_started = true;
        m_wake.wakeAll();
    }
    if (!ok) {
        emit playbackError(decoder.errorString());
        return;
    }

    const int rate = decoder.sampleRate();
    const int frameBytes = sink->bytesPerFrame();
    QByteArray pending;
    int pendingOffset = 0;
    bool ended = false;
    for (;;) {
        bool seekNow = false;
        bool restoreMute = false;
        qint64 target = 0;
        bool pauseNow = false;
        bool paused = false;
        {
            QMutexLocker locker(&m_lock);
            if (m_stopRequested)
                break;
            if (m_seekPending) {
                seekNow = true;
                target = m_seekTarget;
                restoreMute = m_restoreMute;
                m_seekPending = false;
            }
            if (m_pausePending) {
                pauseNow = true;
                paused = m_paused;
                m_pausePending = false;
            }
        }
        if (pauseNow)
            sink->setPaused(paused);
        if (seekNow) {
            decoder.seek(target);
            sink->reset();
            pending.clear();
            pendingOffset = 0;
            ended = false;
            base = target;
            m_positionMs.storeRelease(base);
            m_muted.store(restoreMute);
            emit seekFinished(target);
        }
        // Fill the sink with what it can take now.
        while (!ended) {
            const qint64 wanted = sink->bytesWanted();
            if (wanted < frameBytes)
                break;
            if (pendingOffset >= pending.size()) {
                pending.clear();
                pendingOffset = 0;
                if (!decoder.decodeNext(pending)) {
                    ended = true;
                    break;
                }
                scaleSamples(pending);
            }
            const qint64 chunk = qMin<qint64>(wanted - wanted % frameBytes, pending.size() - pendingOffset);
            const qint64 done = sink->write(pending.constData() + pendingOffset, chunk);
            if (done <= 0)
                break;
            pendingOffset += int(done);
        }
        m_positionMs.storeRelease(base + sink->playedFrames() * 1000 / rate);
        if (ended && sink->drained())
            break;
        QCoreApplication::processEvents();
        QMutexLocker locker(&m_lock);
        if (!m_stopRequested && !m_seekPending && !m_pausePending)
            m_wake.wait(&m_lock, AudioPlaybackThreadIdleMs);
    }
    sink->close();
}
