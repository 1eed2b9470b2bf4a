#pragma once

#include <QByteArray>
#include <QString>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

// Reads the first audio stream of a file through FFmpeg and hands out its
// samples interleaved, converted to 16-bit integers or 32-bit floats at the
// stream's own sample rate. Everything the file states is bounded: a file
// with too many streams, an unusable sample rate or channel count does not
// open; a duration outside [0, MaxDurationMs] counts as unknown (0).
//
// Not thread-safe: one thread uses a decoder at a time.
class AudioFileDecoder
{
public:
    enum class SampleType { Int16, Float };

    static constexpr int MaxStreams = 64;
    static constexpr int MaxSampleRate = 384000;
    static constexpr int MaxChannels = 32;
    static constexpr qint64 MaxDurationMs = qint64(24) * 3600 * 1000;
    // Frames of one decoded frame beyond which the file counts as damaged.
    static constexpr int MaxFrameSamples = 1 << 20;

    AudioFileDecoder();
    ~AudioFileDecoder();
    AudioFileDecoder(const AudioFileDecoder &) = delete;
    AudioFileDecoder &operator=(const AudioFileDecoder &) = delete;

    // Opens the file (path as UTF-8) and its first audio stream; false with
    // errorString() set when it cannot be read.
    bool open(const QString &path);
    void close();
    bool isOpen() const { return m_codec != nullptr; }
    QString errorString() const { return m_error; }

    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }
    // 0 when the file gives no usable length.
    qint64 durationMs() const { return m_durationMs; }

    // The layout decodeNext() appends; channels 0 keeps the file's count.
    // False when no converter can be made.
    bool setOutput(SampleType type, int channels = 0);
    int outputChannels() const { return m_outChannels; }
    int bytesPerFrame() const;

    // Appends the samples of the next decoded frame to out. False at the
    // end of the stream or on a read error (errorString() tells which).
    bool decodeNext(QByteArray &out);
    bool atEnd() const { return m_atEnd; }

    // Moves to the position; the next samples start exactly there (frames
    // before it are dropped). Negative positions count as 0.
    bool seek(qint64 ms);

private:
    bool receiveFrames(QByteArray &out, bool &gotFrame);
    bool convertFrame(QByteArray &out);

    AVFormatContext *m_format;
    AVCodecContext *m_codec;
    AVPacket *m_packet;
    AVFrame *m_frame;
    SwrContext *m_swr;
    int m_stream;
    int m_sampleRate;
    int m_channels;
    int m_outChannels;
    SampleType m_outType;
    qint64 m_durationMs;
    // Frames still to drop after a seek, counted from the stream start.
    qint64 m_skipToFrame;
    bool m_atEnd;
    bool m_draining;
    QString m_error;
};
