#pragma once

#include <QtGlobal>

// Where the samples of a playing audio file go: interleaved signed 16-bit
// frames at the file's sample rate. A sink takes what it can play soon
// (bytesWanted()), tells how many frames it has actually played since it was
// opened or reset, and whether everything written has been played.
//
// A sink is made, used and deleted on the playback thread.
class AudioSink
{
public:
    virtual ~AudioSink();

    virtual bool open(int sampleRate, int channels) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual qint64 bytesWanted() = 0;
    virtual qint64 write(const char *data, qint64 size) = 0;
    virtual qint64 playedFrames() = 0;
    // Drops what is buffered; playedFrames() counts from 0 again.
    virtual void reset() = 0;
    virtual bool drained() = 0;
    // Pauses (true) or resumes the sink's clock.
    virtual void setPaused(bool paused) = 0;
    // Empty name: the system's default device.
    virtual void setDeviceId(const QByteArray &id) { Q_UNUSED(id) }

    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }
    int bytesPerFrame() const { return m_channels * 2; }

protected:
    int m_sampleRate = 0;
    int m_channels = 0;
};
