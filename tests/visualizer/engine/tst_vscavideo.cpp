// Video textures: a small video file (written here with FFmpeg) plays in a
// loop and every picture reaches the texture; bad files and frames of the
// wrong format are refused; materials copy everything but their video.

#include "../scene/VscaSceneTestSupport.h"

#include "CVideoSource.h"
#include "SMaterial.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLTexture>
#include <QTemporaryDir>
#include <QVideoSurfaceFormat>
#include <QtTest>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

// Writes `frames` pictures of 32 x 24 in Motion-JPEG in an AVI file, the
// colour of each from the callback (Y, Cb, Cr).
bool videoTestWrite(const QString &path, int frames, int y, int cb, int cr)
{
    // FFmpeg takes the path as UTF-8. The "avi" argument fixes the container, so the file's ending
    // plays no part in that choice.
    AVFormatContext *out = nullptr;
    const QByteArray name = path.toUtf8();
    if (avformat_alloc_output_context2(&out, nullptr, "avi", name.constData()) < 0)
        return false;
    const AVCodec *encoder = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    AVStream *stream = encoder ? avformat_new_stream(out, nullptr) : nullptr;
    AVCodecContext *codec = encoder ? avcodec_alloc_context3(encoder) : nullptr;
    // One flag carries success from here on: a failed step makes the later ones fall through to
    // the shared clean-up at the end instead of returning early and leaking.
    bool ok = stream && codec;
    if (ok) {
        codec->width = 32;
        codec->height = 24;
        // 4:2:0 at full range: a 32 x 24 luma plane and two chroma planes of half the width and
        // height, 16 x 12.
        codec->pix_fmt = AV_PIX_FMT_YUVJ420P;
        codec->time_base = AVRational{1, 25};
        codec->framerate = AVRational{25, 1};
        ok = avcodec_open2(codec, encoder, nullptr) >= 0 && avcodec_parameters_from_context(stream->codecpar, codec) >= 0;
        stream->time_base = codec->time_base;
        stream->avg_frame_rate = codec->framerate;
    }
    ok = ok && avio_open(&out->pb, name.constData(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(out, nullptr) >= 0;
    AVFrame *frame = av_frame_alloc();
    AVPacket *packet = av_packet_alloc();
    if (ok) {
        frame->width = 32;
        frame->height = 24;
        frame->format = AV_PIX_FMT_YUVJ420P;
        ok = av_frame_get_buffer(frame, 0) >= 0;
    }
    // One pass more than there are pictures. With 5 frames, passes 0 to 4 send pictures and pass 5
    // sends null, which tells the encoder to hand out whatever it still holds.
    for (int i = 0; ok && i <= frames; ++i) {
        if (i < frames) {
            // The encoder may still refer to the buffer of the picture before; if so this gives
            // the frame a buffer of its own, so the fill can't change a picture already sent.
            av_frame_make_writable(frame);
            // Filled row by row, because linesize can be larger than the visible width.
            for (int row = 0; row < 24; ++row)
                memset(frame->data[0] + row * frame->linesize[0], y, 32);
            for (int row = 0; row < 12; ++row) {
                memset(frame->data[1] + row * frame->linesize[1], cb, 16);
                memset(frame->data[2] + row * frame->linesize[2], cr, 16);
            }
            frame->pts = i;
        }
        ok = avcodec_send_frame(codec, i < frames ? frame : nullptr) >= 0;
        // A negative result ends the loop both when the encoder wants more input and when it is
        // drained, so it doesn't count as a failure.
        while (ok && avcodec_receive_packet(codec, packet) >= 0) {
            // Writing the header may have given the stream another time base than the one asked
            // for, so timestamps are converted to the one now in force.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            ok = av_interleaved_write_frame(out, packet) >= 0;
        }
    }
    if (ok)
        ok = av_write_trailer(out) >= 0;
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    // Freeing the context doesn't close the file, so that has to come first, while the context
    // still holds the handle.
    if (out && out->pb)
        avio_closep(&out->pb);
    avformat_free_context(out);
    return ok;
}

} // namespace

// QtTest runs the private slots as tests. One ending in _data supplies the rows for the slot of
// the same name without that ending.
class tst_VscaVideo : public QObject
{
    Q_OBJECT

private slots:
    void playsInALoopToTheTexture();
    void unreadableFileGivesNoPictures_data();
    void unreadableFileGivesNoPictures();
    void pixelFormats_data();
    void pixelFormats();
    void refusesFramesOfAnotherFormat();
    void materialCopiesLeaveTheVideo();
};

void tst_VscaVideo::playsInALoopToTheTexture()
{
    VscaTest::TestHost host;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("red.avi"));
    // Red in YCbCr (full range): Y 76, Cb 85, Cr 255.
    QVERIFY(videoTestWrite(path, 5, 76, 85, 255));
    CVideoSource video(path);
    QVERIFY(video.isPlaying());
    QTRY_VERIFY(video.presentedFrames() > 0);
    // The middle of the picture, with wide limits: JPEG is lossy and the YCbCr conversion rounds,
    // so pure red isn't to be expected.
    const QColor c = video.picture().pixelColor(16, 12);
    QVERIFY2(c.red() > 200 && c.green() < 60 && c.blue() < 60, qPrintable(c.name()));
    // Five pictures at 25 a second: the file starts over and keeps playing.
    QTRY_VERIFY_WITH_TIMEOUT(video.loops() >= 2, 10000);
    // More than the file's five pictures, so the count runs on over the loops instead of starting
    // again with each.
    QVERIFY(video.presentedFrames() > 5);

    // A texture can only be made with a current OpenGL context. None was needed up to here, as
    // picture() gives a plain image.
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    QVERIFY(context.create());
    QVERIFY(context.makeCurrent(&surface));
    QOpenGLTexture *texture = video.texture();
    QVERIFY(texture);
    QCOMPARE(texture->width(), 32);
    QCOMPARE(texture->height(), 24);
    // The same picture keeps its texture.
    QCOMPARE(video.texture(), texture);
    context.doneCurrent();
}

void tst_VscaVideo::unreadableFileGivesNoPictures_data()
{
    QTest::addColumn<QByteArray>("content");
    // Empty content stands for a file that is never created.
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not a video") << QByteArray("RIFF....AVI this is not a video at all");
}

void tst_VscaVideo::unreadableFileGivesNoPictures()
{
    QFETCH(QByteArray, content);
    VscaTest::TestHost host;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.avi"));
    if (!content.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    CVideoSource video(path);
    QVERIFY(!video.isPlaying());
    QCOMPARE(video.presentedFrames(), 0);
    QVERIFY(!video.texture());
    // The whole list is compared: one message naming the path, and nothing else logged.
    QCOMPARE(host.logs, QStringList{QStringLiteral("2 Video not readable ") + path});
}

void tst_VscaVideo::pixelFormats_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<int>("count");
    QTest::newRow("memory") << int(QAbstractVideoBuffer::NoHandle) << 5;
    QTest::newRow("GL texture") << int(QAbstractVideoBuffer::GLTextureHandle) << 0;
}

void tst_VscaVideo::pixelFormats()
{
    QFETCH(int, handle);
    QFETCH(int, count);
    CVideoSource video{QString()};
    const auto formats = video.supportedPixelFormats(QAbstractVideoBuffer::HandleType(handle));
    QCOMPARE(formats.size(), count);
    // first() must not be called on an empty list, which is what the GL texture row expects. Qt
    // reads the first format as the preferred one.
    if (count)
        QCOMPARE(formats.first(), QVideoFrame::Format_RGB32);
}

void tst_VscaVideo::refusesFramesOfAnotherFormat()
{
    CVideoSource video{QString()};
    // An empty size and an invalid pixel format are refused separately, each with the other half
    // of the format in order.
    QVERIFY(!video.start(QVideoSurfaceFormat(QSize(), QVideoFrame::Format_RGB32)));
    QVERIFY(!video.start(QVideoSurfaceFormat(QSize(4, 4), QVideoFrame::Format_Invalid)));
    QVERIFY(video.start(QVideoSurfaceFormat(QSize(4, 4), QVideoFrame::Format_RGB32)));
    QImage good(4, 4, QImage::Format_RGB32);
    good.fill(Qt::green);
    QVERIFY(video.present(QVideoFrame(good)));
    QCOMPARE(video.picture().pixelColor(1, 1), QColor(Qt::green));
    QImage wrong(8, 8, QImage::Format_RGB32);
    // The pixel format is right and only the size differs from the 4 x 4 agreed in start(). The
    // refusal also stops the surface, so a new start() would have to come before more frames.
    QVERIFY(!video.present(QVideoFrame(wrong)));
    QCOMPARE(video.error(), QAbstractVideoSurface::IncorrectFormatError);
    QVERIFY(!video.isActive());
}

void tst_VscaVideo::materialCopiesLeaveTheVideo()
{
    SMaterial fresh;
    QCOMPARE(fresh.name, QStringLiteral("User"));
    QCOMPARE(fresh.color, QColor(Qt::gray));
    QVERIFY(fresh.textureFile.isEmpty());
    QCOMPARE(QPointF(fresh.textureOffsetU, fresh.textureOffsetV), QPointF(0, 0));
    QCOMPARE(QPointF(fresh.textureScaleU, fresh.textureScaleV), QPointF(1, 1));
    QVERIFY(!fresh.video);

    SMaterial playing;
    playing.textureFile = QStringLiteral("clip.mp4");
    playing.video = new CVideoSource(QString());
    // A QPointer turns null when its object is deleted, so the end of the test can tell whether
    // the original's video lived through the copying.
    QPointer<CVideoSource> video = playing.video;
    SMaterial copy(playing);
    QCOMPARE(copy.textureFile, playing.textureFile);
    QVERIFY(!copy.video);
    SMaterial assigned;
    assigned = playing;
    QVERIFY(!assigned.video);
    QPointer<CVideoSource> later;
    {
        // A copy of a material without video gets one of its own. Leaving the block destroys the
        // material, which must schedule the video's deletion; the event loop run by QTRY_VERIFY
        // carries it out.
        SMaterial gone(fresh);
        gone.video = new CVideoSource(QString());
        later = gone.video;
    }
    // Deleted later, not at once (it may be delivering a picture).
    QVERIFY(later);
    QTRY_VERIFY(!later);
    QVERIFY(CVideoSource::isVideoFile(QStringLiteral("/a/b/Clip.MP4")));
    QVERIFY(!CVideoSource::isVideoFile(QStringLiteral("/a/b/wood.png")));
    // The copies, the assignment and the deferred deletion above left the first material's video
    // alone.
    QVERIFY(video);
}

VSCA_TEST_MAIN(tst_VscaVideo)
#include "tst_vscavideo.moc"
