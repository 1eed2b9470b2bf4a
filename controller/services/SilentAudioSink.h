#pragma once

#include "AudioSink.h"

#include <QElapsedTimer>

// A sink without a sound device: it consumes the samples at the pace of
// their sample rate, measured on the monotonic clock, keeping a short
// buffer ahead of the played position like a sound card does.
class SilentAudioSink : public AudioSink
{
public:
    // How far ahead of the played position the sink takes samples.
    static constexpr int BufferMs = 100;

    SilentAudioSink();
    ~SilentAudioSink() override;

    bool open(int sampleRate, int channels) override;
    void close() override;
    bool isOpen() const override { return m_open; }
    qint64 bytesWanted() override;
    qint64 write(const char *data, qint64 size) override;
    qint64 playedFrames() override;
    void reset() override;
    bool drained() override;
    void setPaused(bool paused) override;

private:
    qint64 elapsedFrames() const;

    QElapsedTimer m_clock;
    qint64 m_pausedMs;
    qint64 m_pauseStart;
    qint64 m_writtenFrames;
    bool m_open;
    bool m_paused;
};
