#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// What a reader of audio files offers AudioFileDecoder, which forwards to it.
// The reader lives in a module loaded on first use (AudioFileDecoderModule),
// so that the controller starts without the decoding libraries; the module
// checks InterfaceVersion against the program it is loaded into.
//
// Everything the file states is bounded by the limits below: a file with too
// many streams, an unusable sample rate or channel count does not open; a
// duration outside [0, MaxDurationMs] counts as unknown (0).
class AudioFileDecoderBackend
{
public:
    // Raised whenever this class or the limits change.
    static constexpr int InterfaceVersion = 1;

    enum class SampleType { Int16, Float };

    static constexpr int MaxStreams = 64;
    static constexpr int MaxSampleRate = 384000;
    static constexpr int MaxChannels = 32;
    static constexpr qint64 MaxDurationMs = qint64(24) * 3600 * 1000;
    // Frames of one decoded frame beyond which the file counts as damaged.
    static constexpr int MaxFrameSamples = 1 << 20;

    virtual ~AudioFileDecoderBackend() = default;

    virtual bool open(const QString &path) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual QString errorString() const = 0;
    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;
    virtual qint64 durationMs() const = 0;
    virtual bool setOutput(SampleType type, int channels) = 0;
    virtual int outputChannels() const = 0;
    virtual int bytesPerFrame() const = 0;
    virtual bool decodeNext(QByteArray &out) = 0;
    virtual bool atEnd() const = 0;
    virtual bool seek(qint64 ms) = 0;
};
