#pragma once

#include "AudioSink.h"

#include <QByteArray>

class QAudioOutput;
class QIODevice;

// A sink on a sound device through Qt Multimedia (push mode).
class QtAudioSink : public AudioSink
{
public:
    QtAudioSink();
    ~QtAudioSink() override;

    // False when no device has that id or it takes no 16-bit PCM at that
    // rate and channel count.
    bool open(int sampleRate, int channels) override;
    void close() override;
    bool isOpen() const override { return m_device != nullptr; }
    qint64 bytesWanted() override;
    qint64 write(const char *data, qint64 size) override;
    qint64 playedFrames() override;
    void reset() override;
    bool drained() override;
    void setPaused(bool paused) override;
    void setDeviceId(const QByteArray &id) override { m_deviceId = id; }

    // Whether the system had an audio output device when first asked.
    static bool hasOutputDevice();

private:
    QAudioOutput *m_output;
    QIODevice *m_device;
    QByteArray m_deviceId;
    qint64 m_processedBaseUs;
    qint64 m_writtenFrames;
};
