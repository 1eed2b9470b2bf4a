#pragma once

#include "AudioFileDecoderBackend.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

// Reads the first audio stream of a file through FFmpeg and hands out its
// samples interleaved, converted to 16-bit integers or 32-bit floats at the
// stream's own sample rate. Built into the audio decoder module, which
// AudioFileDecoder loads on first use; the module's entry points are
// declared at the end of this header.
//
// Not thread-safe: one thread uses a decoder at a time.
class FfmpegAudioFileDecoder : public AudioFileDecoderBackend
{
public:
    FfmpegAudioFileDecoder();
    ~FfmpegAudioFileDecoder() override;
    FfmpegAudioFileDecoder(const FfmpegAudioFileDecoder &) = delete;
    FfmpegAudioFileDecoder &operator=(const FfmpegAudioFileDecoder &) = delete;

    // Opens the file (path as UTF-8) and its first audio stream; false with
    // errorString() set when it cannot be read.
    bool open(const QString &path) override;
    void close() override;
    bool isOpen() const override { return m_codec != nullptr; }
    QString errorString() const override { return m_error; }

    int sampleRate() const override { return m_sampleRate; }
    int channels() const override { return m_channels; }
    // 0 when the file gives no usable length.
    qint64 durationMs() const override { return m_durationMs; }

    // The layout decodeNext() appends; channels 0 keeps the file's count.
    // False when no converter can be made.
    bool setOutput(SampleType type, int channels) override;
    int outputChannels() const override { return m_outChannels; }
    int bytesPerFrame() const override;

    // Appends the samples of the next decoded frame to out. False at the
    // end of the stream or on a read error (errorString() tells which).
    bool decodeNext(QByteArray &out) override;
    bool atEnd() const override { return m_atEnd; }

    // Moves to the position; the next samples start exactly there (frames
    // before it are dropped). Negative positions count as 0.
    bool seek(qint64 ms) override;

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

// Entry points of the module, looked up by name by AudioFileDecoderModule.
extern "C" {
// The AudioFileDecoderBackend::InterfaceVersion the module was built with.
Q_DECL_EXPORT int trovaAudioFileDecoderInterfaceVersion();
// A new decoder owned by the caller (deleted through its virtual destructor).
Q_DECL_EXPORT AudioFileDecoderBackend *trovaAudioFileDecoderCreate();
}
