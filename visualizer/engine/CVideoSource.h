#pragma once

#include <QAbstractVideoSurface>
#include <QImage>
#include <QString>
#include <QVideoFrame>

class QOpenGLTexture;
class QTimer;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

// A video texture: plays a video file in a loop, muted, and presents every
// picture to itself as a video surface; the newest picture becomes the
// texture at the next paint. Decoding runs on the GUI thread, paced by the
// stream's frame rate. A file that cannot be read gives no pictures.
class CVideoSource : public QAbstractVideoSurface
{
public:
    // Largest picture taken (the texture limits of the engine).
    static constexpr int maxSide = 8192;
    static constexpr qint64 maxPixels = 32 * 1024 * 1024;

    explicit CVideoSource(const QString &filePath, QObject *parent = nullptr);
    ~CVideoSource() override;

    QList<QVideoFrame::PixelFormat> supportedPixelFormats(
        QAbstractVideoBuffer::HandleType handleType = QAbstractVideoBuffer::NoHandle) const override;
    bool start(const QVideoSurfaceFormat &format) override;
    bool present(const QVideoFrame &frame) override;
    void stop() override;

    // The texture of the newest picture (made from it when a GL context is
    // current); null before the first picture.
    QOpenGLTexture *texture();
    // The newest picture; null before the first.
    const QImage &picture() const { return latest; }
    // Pictures presented so far, and how many times the file started over.
    int presentedFrames() const { return presented; }
    int loops() const { return restarts; }
    bool isPlaying() const { return format != nullptr; }
    // Whether a file name names a video (by its extension).
    static bool isVideoFile(const QString &path);

private:
    bool open(const QString &path);
    void close();
    void decodeNext();
    bool receivePicture();

    QTimer *timer = nullptr;
    QVideoFrame current;
    QImage latest;
    QImage::Format imageFormat = QImage::Format_Invalid;
    QSize frameSize;
    QOpenGLTexture *currentTexture = nullptr;
    bool textureStale = false;
    int presented = 0;
    int restarts = 0;
    int stream = -1;
    AVFormatContext *format = nullptr;
    AVCodecContext *codec = nullptr;
    AVFrame *decoded = nullptr;
    AVPacket *packet = nullptr;
    SwsContext *scaler = nullptr;
};
