/*
 * Decodes the best audio stream of a file with FFmpeg and appends interleaved 16-bit or float
 * samples to a byte array. open() sets up demuxer, codec and converter; decodeNext() then feeds
 * packets to the codec until receiveFrames() has got samples through convertFrame(). The sample
 * rate stays that of the file, so a frame count means the same before and after conversion. seek()
 * jumps to a point at or before the target and leaves a mark in m_skipToFrame, from which
 * convertFrame() cuts the surplus. These steps share one packet, one frame and the end flags, so
 * calls on one object must not overlap.
 */
#include "FfmpegAudioFileDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mathematics.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <QFile>

#include <cstring>

namespace {

QString ffmpegAudioFileDecoderErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, text, sizeof(text));
    return QString::fromUtf8(text);
}

} // namespace

FfmpegAudioFileDecoder::FfmpegAudioFileDecoder()
    : m_format(nullptr)
    , m_codec(nullptr)
    , m_packet(nullptr)
    , m_frame(nullptr)
    , m_swr(nullptr)
    , m_stream(-1)
    , m_sampleRate(0)
    , m_channels(0)
    , m_outChannels(0)
    , m_outType(SampleType::Int16)
    , m_durationMs(0)
    , m_skipToFrame(-1)
    , m_atEnd(false)
    , m_draining(false)
{
}

FfmpegAudioFileDecoder::~FfmpegAudioFileDecoder()
{
    close();
}

// The FFmpeg free functions accept null and reset the pointers they are given, so this works on a
// half-opened decoder and when called twice. m_error is left alone because open() sets its message
// before calling here.
void FfmpegAudioFileDecoder::close()
{
    swr_free(&m_swr);
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
    avcodec_free_context(&m_codec);
    avformat_close_input(&m_format);
    m_stream = -1;
    m_sampleRate = 0;
    m_channels = 0;
    m_outChannels = 0;
    m_durationMs = 0;
    m_skipToFrame = -1;
    m_atEnd = false;
    m_draining = false;
}

// Closes any earlier file first. The limits on streams, rate and channels are tested on the
// container's values before a codec is set up with them.
bool FfmpegAudioFileDecoder::open(const QString &path)
{
    close();
    m_error.clear();
    if (path.isEmpty() || !QFile::exists(path)) {
        m_error = QStringLiteral("Could not open file");
        return false;
    }
    const QByteArray name = path.toUtf8();
    int rc = avformat_open_input(&m_format, name.constData(), nullptr, nullptr);
    if (rc < 0) {
        m_error = QStringLiteral("Could not open file: %1").arg(ffmpegAudioFileDecoderErrorText(rc));
        m_format = nullptr;
        return false;
    }
    rc = avformat_find_stream_info(m_format, nullptr);
    if (rc < 0) {
        m_error = QStringLiteral("Could not find file info: %1").arg(ffmpegAudioFileDecoderErrorText(rc));
        close();
        return false;
    }
    if (m_format->nb_streams > unsigned(MaxStreams)) {
        m_error = QStringLiteral("Too many streams in file (%1)").arg(m_format->nb_streams);
        close();
        return false;
    }
    const AVCodec *decoder = nullptr;
    // Picks the stream and its decoder together; a negative result is an error code, not an index.
    m_stream = av_find_best_stream(m_format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (m_stream < 0 || !decoder) {
        m_error = m_stream < 0 ? QStringLiteral("Could not find Audio Stream") : QStringLiteral("cannot find codec!");
        close();
        return false;
    }
    AVStream *stream = m_format->streams[m_stream];
    const AVCodecParameters *par = stream->codecpar;
    if (par->sample_rate <= 0 || par->sample_rate > MaxSampleRate) {
        m_error = QStringLiteral("Unsupported sample rate %1").arg(par->sample_rate);
        close();
        return false;
    }
    if (par->ch_layout.nb_channels <= 0 || par->ch_layout.nb_channels > MaxChannels) {
        m_error = QStringLiteral("Unsupported channel count %1").arg(par->ch_layout.nb_channels);
        close();
        return false;
    }
    m_codec = avcodec_alloc_context3(decoder);
    if (!m_codec || avcodec_parameters_to_context(m_codec, par) < 0) {
        m_error = QStringLiteral("failed to create audio decoder");
        close();
        return false;
    }
    rc = avcodec_open2(m_codec, decoder, nullptr);
    if (rc < 0) {
        m_error = QStringLiteral("Codec cannot be opened: %1").arg(ffmpegAudioFileDecoderErrorText(rc));
        close();
        return false;
    }
    // Some files give a channel count but no speaker order. The usual layout for that count is
    // filled in, such as stereo for 2, so the converter has a definite layout to map from. The
    // count is read before the uninit call, which clears it.
    if (m_codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || m_codec->ch_layout.nb_channels <= 0) {
        const int n = m_codec->ch_layout.nb_channels > 0 ? m_codec->ch_layout.nb_channels : par->ch_layout.nb_channels;
        av_channel_layout_uninit(&m_codec->ch_layout);
        av_channel_layout_default(&m_codec->ch_layout, n);
    }
    // The opened codec's rate is preferred over the container's, which serves as fallback when the
    // codec gives none or one out of range.
    m_sampleRate = m_codec->sample_rate > 0 && m_codec->sample_rate <= MaxSampleRate ? m_codec->sample_rate
                                                                                     : par->sample_rate;
    m_channels = m_codec->ch_layout.nb_channels;
    if (m_channels <= 0 || m_channels > MaxChannels) {
        m_error = QStringLiteral("Unsupported channel count %1").arg(m_channels);
        close();
        return false;
    }

    // The stream's own length comes first, then the container's, which counts in AV_TIME_BASE
    // units. A stream length of 441000 at a time base of 1/44100 gives 10000 ms. Missing or
    // implausible lengths end up as 0.
    qint64 duration = 0;
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0 && stream->time_base.den > 0 &&
        stream->time_base.num > 0)
        duration = av_rescale_q(stream->duration, stream->time_base, AVRational{1, 1000});
    else if (m_format->duration != AV_NOPTS_VALUE && m_format->duration > 0)
        duration = av_rescale(m_format->duration, 1000, AV_TIME_BASE);
    m_durationMs = duration > 0 && duration <= MaxDurationMs ? duration : 0;

    m_packet = av_packet_alloc();
    m_frame = av_frame_alloc();
    if (!m_packet || !m_frame) {
        m_error = QStringLiteral("Out of memory");
        close();
        return false;
    }
    // Starts with 16-bit samples and the file's own channel count, which is what 0 stands for.
    return setOutput(SampleType::Int16, 0);
}

int FfmpegAudioFileDecoder::bytesPerFrame() const
{
    // Stereo takes 4 bytes per frame as 16-bit and 8 as float; after close() the result is 0.
    return m_outChannels * (m_outType == SampleType::Int16 ? 2 : 4);
}

// Needs an open codec. A channel count outside 1 to MaxChannels selects the source's count instead
// of failing. The old converter is freed first, and the sample type changes for everything decoded
// afterwards, so bytesPerFrame() must be asked again.
bool FfmpegAudioFileDecoder::setOutput(SampleType type, int channels)
{
    if (!m_codec)
        return false;
    swr_free(&m_swr);
    m_outType = type;
    m_outChannels = channels > 0 && channels <= MaxChannels ? channels : m_channels;
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, m_outChannels);
    const AVSampleFormat outFormat = type == SampleType::Int16 ? AV_SAMPLE_FMT_S16 : AV_SAMPLE_FMT_FLT;
    int rc = swr_alloc_set_opts2(&m_swr, &outLayout, outFormat, m_sampleRate, &m_codec->ch_layout,
                                 m_codec->sample_fmt, m_sampleRate, 0, nullptr);
    // The converter holds its own copy of the layout, so the local one is released on success and
    // failure alike.
    av_channel_layout_uninit(&outLayout);
    if (rc < 0 || !m_swr || swr_init(m_swr) < 0) {
        swr_free(&m_swr);
        m_error = QStringLiteral("Cannot convert the audio samples");
        return false;
    }
    return true;
}

// Appends the current frame to out. True with nothing appended is a normal outcome, for an empty
// frame or one that lies wholly before the seek target.
bool FfmpegAudioFileDecoder::convertFrame(QByteArray &out)
{
    const int count = m_frame->nb_samples;
    if (count <= 0)
        return true;
    if (count > MaxFrameSamples || m_frame->ch_layout.nb_channels != m_channels ||
        m_frame->sample_rate != m_sampleRate || m_frame->format != m_codec->sample_fmt) {
        // The stream changed its layout half-way: rebuild the converter.
        if (count > MaxFrameSamples || m_frame->ch_layout.nb_channels <= 0 ||
            m_frame->ch_layout.nb_channels > MaxChannels || m_frame->sample_rate != m_sampleRate) {
            // A changed sample rate is refused rather than converted, as output and seek positions
            // are counted at m_sampleRate.
            m_error = QStringLiteral("Damaged audio frame");
            return false;
        }
        swr_free(&m_swr);
        AVChannelLayout outLayout;
        av_channel_layout_default(&outLayout, m_outChannels);
        const AVSampleFormat outFormat = m_outType == SampleType::Int16 ? AV_SAMPLE_FMT_S16 : AV_SAMPLE_FMT_FLT;
        int rc = swr_alloc_set_opts2(&m_swr, &outLayout, outFormat, m_sampleRate, &m_frame->ch_layout,
                                     AVSampleFormat(m_frame->format), m_sampleRate, 0, nullptr);
        av_channel_layout_uninit(&outLayout);
        if (rc < 0 || swr_init(m_swr) < 0) {
            swr_free(&m_swr);
            m_error = QStringLiteral("Cannot convert the audio samples");
            return false;
        }
        // Records what the converter now expects; without this, the test above would rebuild it
        // for every following frame.
        m_channels = m_frame->ch_layout.nb_channels;
        m_codec->sample_fmt = AVSampleFormat(m_frame->format);
    }
    qint64 drop = 0;
    if (m_skipToFrame >= 0) {
        const AVStream *stream = m_format->streams[m_stream];
        const qint64 ts = m_frame->best_effort_timestamp;
        if (ts != AV_NOPTS_VALUE) {
            const qint64 start = av_rescale_q(ts, stream->time_base, AVRational{1, m_sampleRate});
            // Frames of this block that lie before the seek target. With the target at 44100 and a
            // block of 1152 starting at 43520, 580 are dropped and 572 kept; a block starting
            // after the target drops none.
            drop = qBound<qint64>(0, m_skipToFrame - start, count);
        }
        // The target lies in this block or before it, so skipping ends here. A block without a
        // timestamp ends it too, since its position is unknown.
        if (drop < count)
            m_skipToFrame = -1;
    }
    if (drop >= count)
        return true;
    const int frameBytes = bytesPerFrame();
    // An upper bound for the output; out grows by that much and is trimmed below to what was
    // really made.
    const int room = swr_get_out_samples(m_swr, count);
    if (room <= 0)
        return true;
    const int old = out.size();
    out.resize(old + room * frameBytes);
    uint8_t *target = reinterpret_cast<uint8_t *>(out.data() + old);
    // extended_data holds the planes of all channels, whereas data has room for only the first
    // eight of a planar format.
    const int made = swr_convert(m_swr, &target, room, const_cast<const uint8_t **>(m_frame->extended_data), count);
    if (made < 0) {
        out.resize(old);
        m_error = QStringLiteral("Cannot convert the audio samples");
        return false;
    }
    const int keepFrom = int(qMin<qint64>(drop, made));
    // Moves the kept samples down over the dropped ones; the two ranges can overlap.
    if (keepFrom > 0)
        std::memmove(out.data() + old, out.data() + old + keepFrom * frameBytes, size_t(made - keepFrom) * frameBytes);
    out.resize(old + (made - keepFrom) * frameBytes);
    return true;
}

// Returns true without samples in two cases: the codec wants another packet, or it is finished and
// m_atEnd is set. Frames that yield no bytes are passed over, and the loop stops at the first that
// does. False means a decoding or conversion error, described in m_error.
bool FfmpegAudioFileDecoder::receiveFrames(QByteArray &out, bool &gotFrame)
{
    gotFrame = false;
    for (;;) {
        const int rc = avcodec_receive_frame(m_codec, m_frame);
        if (rc == AVERROR(EAGAIN))
            return true;
        if (rc == AVERROR_EOF) {
            m_atEnd = true;
            return true;
        }
        if (rc < 0) {
            m_error = QStringLiteral("Decoding failed: %1").arg(ffmpegAudioFileDecoderErrorText(rc));
            return false;
        }
        const int before = out.size();
        const bool ok = convertFrame(out);
        av_frame_unref(m_frame);
        if (!ok)
            return false;
        if (out.size() > before) {
            gotFrame = true;
            return true;
        }
    }
}

// False means either the end or a failure, and a failure also sets m_error. Samples are added
// behind what out already holds, so the caller empties it when it wants just the new ones.
bool FfmpegAudioFileDecoder::decodeNext(QByteArray &out)
{
    if (!m_codec || m_atEnd)
        return false;
    for (;;) {
        bool gotFrame = false;
        // Frames are fetched before a packet is read, so the codec has handed out its finished
        // output before it is given more.
        if (!receiveFrames(out, gotFrame))
            return false;
        if (gotFrame)
            return true;
        if (m_atEnd)
            return false;
        // After the null packet the codec takes no more input until seek() flushes it, so nothing
        // further is read.
        if (m_draining)
            continue;
        const int rc = av_read_frame(m_format, m_packet);
        if (rc < 0) {
            // End of file (or a read error, handled alike): drain the decoder.
            m_draining = true;
            avcodec_send_packet(m_codec, nullptr);
            continue;
        }
        // Packets of other streams, such as video, are read and thrown away.
        if (m_packet->stream_index == m_stream) {
            const int sent = avcodec_send_packet(m_codec, m_packet);
            // A damaged packet is skipped and decoding goes on with the next one; other errors
            // stop it.
            if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA) {
                av_packet_unref(m_packet);
                m_error = QStringLiteral("Decoding failed: %1").arg(ffmpegAudioFileDecoderErrorText(sent));
                return false;
            }
        }
        // av_read_frame() hands over a reference with each packet, which would leak if not dropped
        // before the next read.
        av_packet_unref(m_packet);
    }
}

// A negative time counts as 0. The landing point may lie before ms, and the difference is cut off
// while decoding.
bool FfmpegAudioFileDecoder::seek(qint64 ms)
{
    if (!m_codec)
        return false;
    ms = qMax<qint64>(0, ms);
    const AVStream *stream = m_format->streams[m_stream];
    const qint64 ts = av_rescale_q(ms, AVRational{1, 1000}, stream->time_base);
    int rc = av_seek_frame(m_format, m_stream, ts, AVSEEK_FLAG_BACKWARD);
    // Second attempt, allowing a landing on frames that are not key frames, for files where the
    // first way fails.
    if (rc < 0)
        rc = av_seek_frame(m_format, m_stream, ts, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY);
    // Drops frames from the old position and ends draining, so decoding can go on even after the
    // end was reached.
    avcodec_flush_buffers(m_codec);
    m_atEnd = false;
    m_draining = false;
    // 1500 ms at 44100 Hz gives frame 66150.
    m_skipToFrame = av_rescale(ms, m_sampleRate, 1000);
    if (rc < 0) {
        m_error = QStringLiteral("Seek failed: %1").arg(ffmpegAudioFileDecoderErrorText(rc));
        return false;
    }
    return true;
}

// The number is compiled in here, so it tells which version of the interface this backend was
// built with.
int trovaAudioFileDecoderInterfaceVersion()
{
    return AudioFileDecoderBackend::InterfaceVersion;
}

// The caller owns the new decoder, which holds no file until open() is called.
AudioFileDecoderBackend *trovaAudioFileDecoderCreate()
{
    return new FfmpegAudioFileDecoder;
}
