#pragma once

#include "AudioFileDecoderBackend.h"

#include <QByteArray>
#include <QString>

#include <memory>

// Reads the first audio stream of a file and hands out its samples
// interleaved, converted to 16-bit integers or 32-bit floats at the stream's
// own sample rate. Everything the file states is bounded: a file with too
// many streams, an unusable sample rate or channel count does not open; a
// duration outside [0, MaxDurationMs] counts as unknown (0).
//
// The decoding itself is done by the audio decoder module
// (AudioFileDecoderModule::current()), loaded on the first open(); without
// the module no file opens and errorString() says why.
//
// Not thread-safe: one thread uses a decoder at a time.
class AudioFileDecoder
{
public:
    using SampleType = AudioFileDecoderBackend::SampleType;

    static constexpr int MaxStreams = AudioFileDecoderBackend::MaxStreams;
    static constexpr int MaxSampleRate = AudioFileDecoderBackend::MaxSampleRate;
    static constexpr int MaxChannels = AudioFileDecoderBackend::MaxChannels;
    static constexpr qint64 MaxDurationMs = AudioFileDecoderBackend::MaxDurationMs;
    // Frames of one decoded frame beyond which the file counts as damaged.
    static constexpr int MaxFrameSamples = AudioFileDecoderBackend::MaxFrameSamples;

    AudioFileDecoder();
    ~AudioFileDecoder();
    AudioFileDecoder(const AudioFileDecoder &) = delete;
    AudioFileDecoder &operator=(const AudioFileDecoder &) = delete;

    // Opens the file (path as UTF-8) and its first audio stream; false with
    // errorString() set when it cannot be read.
    bool open(const QString &path);
    void close();
    bool isOpen() const { return m_backend && m_backend->isOpen(); }
    QString errorString() const;

    int sampleRate() const { return m_backend ? m_backend->sampleRate() : 0; }
    int channels() const { return m_backend ? m_backend->channels() : 0; }
    // 0 when the file gives no usable length.
    qint64 durationMs() const { return m_backend ? m_backend->durationMs() : 0; }

    // The layout decodeNext() appends; channels 0 keeps the file's count.
    // False when no converter can be made.
    bool setOutput(SampleType type, int channels = 0);
    int outputChannels() const { return m_backend ? m_backend->outputChannels() : 0; }
    int bytesPerFrame() const { return m_backend ? m_backend->bytesPerFrame() : 0; }

    // Appends the samples of the next decoded frame to out. False at the
    // end of the stream or on a read error (errorString() tells which).
    bool decodeNext(QByteArray &out);
    bool atEnd() const { return m_backend && m_backend->atEnd(); }

    // Moves to the position; the next samples start exactly there (frames
    // before it are dropped). Negative positions count as 0.
    bool seek(qint64 ms);

private:
    std::unique_ptr<AudioFileDecoderBackend> m_backend;
    // Set when open() failed before the module's decoder was asked.
    QString m_error;
};
