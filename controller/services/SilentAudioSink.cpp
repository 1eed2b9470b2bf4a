/*
 * Imitates a sound card by arithmetic alone: the clock says how many frames have been played,
 * m_writtenFrames how many were accepted, and their difference decides how much more is wanted.
 * open() must succeed before samples are taken, and it restarts the count through reset().
 */
#include "SilentAudioSink.h"

SilentAudioSink::SilentAudioSink()
    : m_pausedMs(0)
    , m_pauseStart(0)
    , m_writtenFrames(0)
    , m_open(false)
    , m_paused(false)
{
}

SilentAudioSink::~SilentAudioSink() = default;

bool SilentAudioSink::open(int sampleRate, int channels)
{
    if (sampleRate <= 0 || channels <= 0)
        return false;
    m_sampleRate = sampleRate;
    m_channels = channels;
    m_open = true;
    reset();
    return true;
}

void SilentAudioSink::close()
{
    m_open = false;
}

qint64 SilentAudioSink::elapsedFrames() const
{
    if (!m_clock.isValid())
        return 0;
    // While paused the time stands still at m_pauseStart. Paused at 1000 ms for 500 ms, the
    // position at 1800 ms is 1300 ms, or 62400 frames at 48 kHz.
    const qint64 now = m_paused ? m_pauseStart : m_clock.elapsed();
    return (now - m_pausedMs) * m_sampleRate / 1000;
}

qint64 SilentAudioSink::bytesWanted()
{
    if (!m_open)
        return 0;
    const qint64 ahead = qint64(m_sampleRate) * BufferMs / 1000;
    const qint64 wanted = elapsedFrames() + ahead - m_writtenFrames;
    return wanted > 0 ? wanted * bytesPerFrame() : 0;
}

qint64 SilentAudioSink::write(const char *data, qint64 size)
{
    Q_UNUSED(data)
    if (!m_open || size <= 0)
        return 0;
    // Whole frames are counted, so the result may be less than size and the caller has to offer
    // the rest again.
    const qint64 frames = qMin(size, bytesWanted()) / bytesPerFrame();
    m_writtenFrames += frames;
    return frames * bytesPerFrame();
}

qint64 SilentAudioSink::playedFrames()
{
    return qMin(elapsedFrames(), m_writtenFrames);
}

void SilentAudioSink::reset()
{
    m_writtenFrames = 0;
    m_pausedMs = 0;
    m_clock.start();
    // A pause outlives the reset: zero matches the restarted clock, so the position stays at 0
    // until resumed.
    m_pauseStart = 0;
}

bool SilentAudioSink::drained()
{
    return elapsedFrames() >= m_writtenFrames;
}

void SilentAudioSink::setPaused(bool paused)
{
    if (paused == m_paused || !m_clock.isValid())
        return;
    if (paused)
        m_pauseStart = m_clock.elapsed();
    else
        m_pausedMs += m_clock.elapsed() - m_pauseStart;
    m_paused = paused;
}
