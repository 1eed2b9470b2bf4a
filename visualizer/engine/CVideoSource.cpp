/*
 * Decodes a video file with FFmpeg and presents its pictures to itself through Qt's video surface
 * interface. A timer drives decodeNext(), which reads packets until receivePicture() has converted
 * one picture to RGB32 and passed it to present(). That keeps a copy and marks it stale, and
 * texture() uploads the copy once a GL context is current. open() fills the FFmpeg members and
 * close() releases them.
 */
#include "CVideoSource.h"

#include "CEngine.h"
#include "IVscaHost.h"

#include <QFileInfo>
#include <QOpenGLContext>
#include <QOpenGLTexture>
#include <QTimer>
#include <QVideoSurfaceFormat>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

CVideoSource::CVideoSource(const QString &filePath, QObject *parent)
    : QAbstractVideoSurface(parent)
{
    if (!open(filePath)) {
        dispatchLog(2, 0, QStringLiteral("Video not readable ") + filePath);
        // Frees what open() had allocated before it failed. The timer stays null, so no decoding
        // ever starts.
        close();
        return;
    }
    // Audio streams are never decoded: the video plays muted.
    timer = new QTimer(this);
    const AVRational rate = format->streams[stream]->avg_frame_rate;
    // Without a known rate, 25 pictures per second give 40 ms. The interval is cut to whole
    // milliseconds: 30000/1001 gives 33.37, so 33.
    const double fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 25.0;
    timer->setInterval(int(qBound(5.0, 1000.0 / fps, 1000.0)));
    connect(timer, &QTimer::timeout, this, &CVideoSource::decodeNext);
    timer->start();
}

CVideoSource::~CVideoSource()
{
    if (timer)
        timer->stop();
    current = QVideoFrame();
    if (isActive())
        QAbstractVideoSurface::stop();
    close();
    if (currentTexture && QOpenGLContext::currentContext())
        delete currentTexture;
}

bool CVideoSource::isVideoFile(const QString &path)
{
    static const QStringList suffixes = {QStringLiteral("avi"), QStringLiteral("mp4"), QStringLiteral("mov"),
                                         QStringLiteral("mkv"), QStringLiteral("webm"), QStringLiteral("mpg"),
                                         QStringLiteral("mpeg"), QStringLiteral("wmv"), QStringLiteral("m4v")};
    return suffixes.contains(QFileInfo(path).suffix().toLower());
}

// Returns false at the first failing step and leaves earlier allocations in the members, so the
// caller must then run close().
bool CVideoSource::open(const QString &path)
{
    const QByteArray name = QFileInfo(path).absoluteFilePath().toUtf8();
    if (!QFileInfo(path).isFile() || avformat_open_input(&format, name.constData(), nullptr, nullptr) < 0)
        return false;
    if (avformat_find_stream_info(format, nullptr) < 0)
        return false;
    const AVCodec *decoder = nullptr;
    stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder)
        return false;
    const AVCodecParameters *parameters = format->streams[stream]->codecpar;
    // Both limits apply: 8192 x 4096 is exactly maxPixels and passes, while 8192 x 8192 respects
    // maxSide but has twice the pixels and is refused.
    if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > maxSide || parameters->height > maxSide
        || qint64(parameters->width) * parameters->height > maxPixels)
        return false;
    codec = avcodec_alloc_context3(decoder);
    if (!codec || avcodec_parameters_to_context(codec, parameters) < 0 || avcodec_open2(codec, decoder, nullptr) < 0)
        return false;
    decoded = av_frame_alloc();
    packet = av_packet_alloc();
    return decoded && packet;
}

void CVideoSource::close()
{
    if (scaler)
        sws_freeContext(scaler);
    scaler = nullptr;
    av_packet_free(&packet);
    av_frame_free(&decoded);
    avcodec_free_context(&codec);
    if (format)
        avformat_close_input(&format);
    format = nullptr;
}

// False means that the decoder has no picture ready or that the picture was refused; decodeNext()
// then reads on.
bool CVideoSource::receivePicture()
{
    if (avcodec_receive_frame(codec, decoded) < 0)
        return false;
    const int w = decoded->width, h = decoded->height;
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide || qint64(w) * h > maxPixels) {
        av_frame_unref(decoded);
        return false;
    }
    // The scaler is reused until size or pixel format changes. Source and target sizes are equal,
    // so this converts just the format.
    scaler = sws_getCachedContext(scaler, w, h, AVPixelFormat(decoded->format), w, h, AV_PIX_FMT_BGRA, SWS_BILINEAR,
                                  nullptr, nullptr, nullptr);
    if (!scaler) {
        av_frame_unref(decoded);
        return false;
    }
    QImage image(w, h, QImage::Format_RGB32);
    uint8_t *planes[4] = {image.bits(), nullptr, nullptr, nullptr};
    int strides[4] = {int(image.bytesPerLine()), 0, 0, 0};
    sws_scale(scaler, decoded->data, decoded->linesize, 0, h, planes, strides);
    av_frame_unref(decoded);
    QVideoFrame frame(image);
    // A changed picture size needs a surface restart, because present() refuses frames that differ
    // from the surface format.
    if (!isActive() || surfaceFormat().frameSize() != image.size()) {
        if (isActive())
            QAbstractVideoSurface::stop();
        if (!start(QVideoSurfaceFormat(image.size(), QVideoFrame::Format_RGB32)))
            return true;
    }
    present(frame);
    return true;
}

void CVideoSource::decodeNext()
{
    if (!format)
        return;
    // One picture per timer tick; at the end the file starts over.
    for (int guard = 0; guard < 256; ++guard) {
        if (receivePicture())
            return;
        // Packets of other streams count towards the guard too, so one tick makes at most 256
        // reads and cannot hold the GUI thread endlessly.
        const int read = av_read_frame(format, packet);
        if (read < 0) {
            // A null packet starts draining: pictures the decoder still holds come out one per
            // tick before the file restarts. After draining it takes no packets until
            // avcodec_flush_buffers().
            avcodec_send_packet(codec, nullptr);
            if (receivePicture())
                return;
            av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD);
            avcodec_flush_buffers(codec);
            ++restarts;
            continue;
        }
        if (packet->stream_index == stream)
            avcodec_send_packet(codec, packet);
        av_packet_unref(packet);
    }
}

QList<QVideoFrame::PixelFormat> CVideoSource::supportedPixelFormats(QAbstractVideoBuffer::HandleType handleType) const
{
    if (handleType != QAbstractVideoBuffer::NoHandle)
        return {};
    return {QVideoFrame::Format_RGB32, QVideoFrame::Format_ARGB32, QVideoFrame::Format_ARGB32_Premultiplied,
            QVideoFrame::Format_RGB565, QVideoFrame::Format_RGB555};
}

// Accepts formats that QImage can represent, because present() reads the mapped bytes as
// imageFormat.
bool CVideoSource::start(const QVideoSurfaceFormat &surface)
{
    const QImage::Format f = QVideoFrame::imageFormatFromPixelFormat(surface.pixelFormat());
    const QSize size = surface.frameSize();
    if (f == QImage::Format_Invalid || size.isEmpty())
        return false;
    imageFormat = f;
    frameSize = size;
    return QAbstractVideoSurface::start(surface);
}

bool CVideoSource::present(const QVideoFrame &frame)
{
    if (frame.pixelFormat() != surfaceFormat().pixelFormat() || frame.size() != surfaceFormat().frameSize()) {
        setError(QAbstractVideoSurface::IncorrectFormatError);
        stop();
        return false;
    }
    current = frame;
    if (!current.map(QAbstractVideoBuffer::ReadOnly))
        return false;
    // Kept as a copy: the texture is made at the next paint, with the view's
    // context current.
    latest = QImage(current.bits(), current.width(), current.height(), current.bytesPerLine(), imageFormat).copy();
    current.unmap();
    textureStale = true;
    ++presented;
    CEngine::instance()->gBufferDirty = true;
    return true;
}

void CVideoSource::stop()
{
    current = QVideoFrame();
    QAbstractVideoSurface::stop();
}

QOpenGLTexture *CVideoSource::texture()
{
    // Without a current context the flag stays set for a later call. A new picture deletes the old
    // texture, so callers must not keep the returned pointer.
    if (textureStale && !latest.isNull() && QOpenGLContext::currentContext()) {
        delete currentTexture;
        currentTexture = new QOpenGLTexture(latest);
        textureStale = false;
    }
    return currentTexture;
}
