/*
 * Plays a still picture, an animation or a video on the grid. A new media path goes through
 * openMedia, which leaves at most one of m_movie and m_video open; frameCount and drawFrame then
 * try the movie first and the video second. drawFrame scales the source to the back image, tints
 * it and stores it as 16-bit RGBA, and getKvlColorAt later reads those pixels from the front
 * table. The message handler and the reader module are static, so they are shared by all effects
 * of the process.
 */
#include "CMediaEffect.h"

#include "CMediaVideoReader.h"
#include "CMediaVideoReaderModule.h"
#include "QEffectParameter.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QImageReader>
#include <QMovie>
#include <QPainter>
#include <QRgba64>

#include <algorithm>
#include <atomic>

namespace {

CMediaEffect::MessageHandler &CMediaEffectHandler()
{
    static CMediaEffect::MessageHandler handler;
    return handler;
}

// The pointer is atomic so that it can be set and read from different threads; null stands for the
// shared module.
std::atomic<CMediaVideoReaderModule *> &CMediaEffectReaderModule()
{
    static std::atomic<CMediaVideoReaderModule *> module{nullptr};
    return module;
}

// The suffix must be in lower case, as openMedia passes it. A suffix not listed here goes to
// QMovie, so this list and the video patterns in multimediaPatterns have to change together.
bool CMediaEffectIsVideo(const QString &suffix)
{
    return suffix == QLatin1String("avi") || suffix == QLatin1String("mp4") || suffix == QLatin1String("mov")
        || suffix == QLatin1String("webm");
}

} // namespace

void CMediaEffect::setMessageHandler(const MessageHandler &handler)
{
    CMediaEffectHandler() = handler;
}

void CMediaEffect::setVideoReaderModule(CMediaVideoReaderModule *module)
{
    CMediaEffectReaderModule().store(module);
}

CMediaVideoReaderModule *CMediaEffect::videoReaderModule()
{
    CMediaVideoReaderModule *module = CMediaEffectReaderModule().load();
    return module ? module : CMediaVideoReaderModule::shared();
}

CMediaEffect::CMediaEffect(const CEffectDescriptor &descriptor)
    : CEffectColor(descriptor)
    , m_movie(new QMovie)
{
    m_mediaPath = new QEffectParameter(true, QStringLiteral("Media Path"), this, MediaPathParameterId);
    m_mediaPath->setType(QEffectParameter::TypeMediaFile);
    m_mediaPath->addFileFilter(QStringLiteral("Multimedia"), multimediaPatterns());
    if (category() == 3) {
        m_colorize = new QEffectParameter(0.0f, 0.0f, 1.0f, QStringLiteral("Colorize"), this, ColorizeParameterId);
        // Minimum and maximum of one hold the palette at a single colour, because colorize reads
        // only the first.
        paletteParameter()->setColorMinCount(1);
        paletteParameter()->setColorMaxCount(1);
        paletteParameter()->setColorsValue(QList<QKvlColor>{QKvlColor(Qt::red)}, false);
    } else {
        // No palette is offered, saved or read; the effect still owns it.
        m_detachedPalette.reset(paletteParameter());
        takeParameter(paletteParameter());
    }
}

// The computation has to stop here, while m_movie and m_video still exist: drawFrame uses both,
// and members are destroyed before the base class destructor runs.
CMediaEffect::~CMediaEffect()
{
    abortComputation();
    if (m_video)
        m_video->release();
}

// Takes ownership of the reader after stopping the computation that may be using the old one. No
// file is opened here, so the current path is not loaded into the new reader until openMedia runs
// again. After a null reader, the next video asks the module for one.
void CMediaEffect::setVideoReader(std::unique_ptr<CMediaVideoReader> reader)
{
    abortComputation();
    if (m_video)
        m_video->release();
    m_video = std::move(reader);
}

// Each pattern ends with a space, so the three groups can simply be joined. A format known to both
// QMovie and QImageReader appears twice.
QString CMediaEffect::multimediaPatterns()
{
    QString patterns;
    const QList<QByteArray> movies = QMovie::supportedFormats();
    for (const QByteArray &format : movies)
        patterns += QStringLiteral("*.%1 ").arg(QString::fromLatin1(format));
    const QList<QByteArray> pictures = QImageReader::supportedImageFormats();
    for (const QByteArray &format : pictures)
        patterns += QStringLiteral("*.%1 ").arg(QString::fromLatin1(format));
    patterns += QStringLiteral("*.avi *.mp4 *.mov *.webm ");
    return patterns;
}

QImage CMediaEffect::missingPicture()
{
    QImage picture(QStringLiteral(":/missing_tex.bmp"));
    if (!picture.isNull())
        return picture;
    // Without the resource: the usual magenta and black checks.
    picture = QImage(16, 16, QImage::Format_ARGB32);
    // The checks are 8 pixels wide: (0, 0) gives 0 and is magenta, (8, 0) gives 1 and is black,
    // (8, 8) gives 2 % 2 = 0 and is magenta again.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            picture.setPixel(x, y, ((x / 8 + y / 8) % 2) ? qRgb(0, 0, 0) : qRgb(255, 0, 255));
    }
    return picture;
}

// The text is looked up in the "CEffect" context, so callers mark their literals with
// QT_TRANSLATE_NOOP in that same context; otherwise no translation would be found.
void CMediaEffect::refuse(const char *text)
{
    report(QCoreApplication::translate("CEffect", text));
}

void CMediaEffect::report(const QString &message)
{
    const MessageHandler &handler = CMediaEffectHandler();
    if (handler)
        handler(message);
    else
        qWarning().noquote() << message;
}

// Both sources are closed before one is chosen. After a refusal or with an empty path neither is
// open, so frameCount falls back to 1 and drawFrame to the missing picture.
void CMediaEffect::openMedia(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    m_movie->setFileName(QString());
    if (m_video)
        m_video->release();
    if (CMediaEffectIsVideo(suffix)) {
        if (!m_video) {
            // The first video of the effect loads the reader module.
            CMediaVideoReaderModule *module = videoReaderModule();
            m_video = module->createReader();
            // Whether or not the failure is reported, m_video stays null, so the next video path
            // asks the module again.
            if (!m_video) {
                if (module->takeFailureReport())
                    report(QCoreApplication::translate("CEffect", "Videos cannot be played: the video reader is missing.")
                           + QLatin1Char('\n') + module->errorString());
                return;
            }
        }
        // A file the reader cannot open (damaged, or not a video at all)
        // is refused as one without frames: the block would otherwise show
        // the missing picture without a word.
        if (!m_video->open(path)) {
            refuse(QT_TRANSLATE_NOOP("CEffect", "Unable to open the video file."));
            m_video->release();
            return;
        }
        const int frames = m_video->frameCount();
        const int width = m_video->frameWidth();
        const int height = m_video->frameHeight();
        // An unknown frame count (0 or less) is refused like a file that does not open. The limits
        // themselves are still allowed: 6000 frames pass, 6001 do not.
        if (frames <= 0) {
            refuse(QT_TRANSLATE_NOOP("CEffect", "Unable to open the video file."));
            m_video->release();
        } else if (frames > MaxVideoFrames) {
            refuse(QT_TRANSLATE_NOOP("CEffect", "The video file is too long to be processed on an effect (> 5 min)."));
            m_video->release();
        } else if (width > MaxVideoWidth || height > MaxVideoHeight) {
            // Each side has its own limit, so an upright 720x1280 video is refused although it has
            // no more pixels than a 1280x720 one.
            refuse(QT_TRANSLATE_NOOP("CEffect",
                                     "The video file is too big to be processed on an effect (> 1280x720)."));
            m_video->release();
        }
        return;
    }
    if (path.isEmpty())
        return;
    QImageReader probe(path);
    const QSize size = probe.size();
    const qint64 frames = std::max(1, probe.imageCount());
    // Estimates the decoded size at 4 bytes per pixel, in 64 bits because the product can exceed
    // an int. 30 frames of 1920x1080 take 248832000 bytes and are cached; 100 frames take
    // 829440000 and are not. If the size is unknown, nothing is cached.
    const qint64 bytes = frames * qint64(std::max(0, size.width())) * qint64(std::max(0, size.height())) * 4;
    m_movie->setCacheMode(size.isValid() && bytes <= MaxMovieCacheBytes ? QMovie::CacheAll : QMovie::CacheNone);
    m_movie->setFileName(path);
}

void CMediaEffect::parameterChanged(QEffectParameter *parameter)
{
    // The source is switched before the base class is called, so frameCount already describes the
    // new media there.
    if (parameter == m_mediaPath)
        openMedia(m_mediaPath->stringValue());
    if (m_video && m_video->isOpened())
        m_video->seek(0);
    CEffectColor::parameterChanged(parameter);
}

int CMediaEffect::frameCount() const
{
    int frames = 1;
    if (!m_movie->fileName().isEmpty() && m_movie->isValid())
        frames = m_movie->frameCount();
    else if (m_video && m_video->isOpened())
        frames = m_video->frameCount();
    // At least 1, because QMovie reports 0 for formats that do not tell their frame count.
    return std::max(1, frames);
}

void CMediaEffect::colorize(QImage &image) const
{
    // Outside category 3 there is no m_colorize, so k is 0 and the image stays as it is.
    const float k = m_colorize ? m_colorize->floatValue() : 0.0f;
    const QList<QKvlColor> &palette = paletteParameter()->colorsValue();
    if (k == 0.0f || palette.isEmpty())
        return;
    // The loop below reads the lines as QRgb with plain, not premultiplied, alpha, which only this
    // format guarantees.
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    const QKvlColor &tint = palette.first();
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            QKvlColor c{QColor::fromRgba(line[x])};
            for (int i = QKvlColor::Red; i <= QKvlColor::UltraViolet; ++i) {
                if (!c.isComponentSet(i))
                    continue;
                const float v = c.getComponent(i);
                // Moves the channel toward the smaller of tint and v, so it never gets brighter.
                // With v = 0.8, k = 0.5 and a tint of 0.2 the result is 0.8 + (0.2 - 0.8) * 0.5 =
                // 0.5; with a tint of 0.9 it stays 0.8.
                c.setComponent(i, v + (std::min(tint.getComponent(i), v) - v) * k);
            }
            line[x] = c.rgba(false);
        }
    }
}

// The target must already have 64-bit pixels, since its lines are written as QRgba64. Only the
// overlap of both images is copied; the rest of a larger target keeps its content.
void CMediaEffect::storePicture(QImage &target, const QImage &picture)
{
    const QImage wide = picture.convertToFormat(QImage::Format_RGBA64);
    const int w = std::min(target.width(), wide.width());
    for (int y = 0; y < target.height() && y < wide.height(); ++y)
        std::copy_n(reinterpret_cast<const QRgba64 *>(wide.constScanLine(y)), w,
                    reinterpret_cast<QRgba64 *>(target.scanLine(y)));
}

void CMediaEffect::drawFrame(int frame)
{
    const int n = computedFrameCount();
    if (frame >= n || !takeGuardedFrame())
        return;
    QImage *image = backImage(frame, 0);
    if (!image || image->isNull())
        return;
    const int w = image->width();
    const int h = image->height();
    image->fill(Qt::black);
    QImage picture;
    // Set only for real media, so the missing picture keeps its own colours.
    bool tint = false;
    if (!m_movie->fileName().isEmpty() && m_movie->isValid()) {
        // Spreads the movie's frames over the n computed ones: with 5 movie frames and n = 20,
        // frame 7 shows 7 * 5 / 20 = 1. n cannot be 0 here, because frame 0 would have returned
        // above.
        const int target = int(qint64(frame) * std::max(1, m_movie->frameCount()) / n);
        // A picture that cannot be decoded shows the missing picture.
        if (m_movie->jumpToFrame(target))
            picture = m_movie->currentImage();
        if (picture.isNull())
            picture = missingPicture();
        else
            tint = true;
    } else if (m_video && m_video->isOpened()) {
        const int target = int(qint64(frame) * std::max(1, m_video->frameCount()) / n);
        // Position is the frame the next read returns, so playing frame after frame needs no seek.
        if (m_video->position() != target)
            m_video->seek(target);
        if (m_video->read(picture) && !picture.isNull()) {
            tint = true;
        } else {
            qDebug().noquote() << "problem with image frame #" << target;
            picture = missingPicture();
        }
    } else {
        picture = missingPicture();
        if (picture.isNull())
            qDebug() << "null";
    }
    if (!picture.isNull()) {
        QImage scaled = picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_ARGB32);
        if (tint)
            colorize(scaled);
        storePicture(*image, scaled);
    }
    applyTransform(*image);
}

void CMediaEffect::getKvlColorsAt(int step, const qint32 *columns, int count, QKvlColor *out,
                                  quint8 *sameAsBefore)
{
    // Clearing the flags tells the caller that no cell may be taken over from the one before. qMax
    // keeps a negative count from moving the end before the start.
    if (sameAsBefore)
        std::fill(sameAsBefore, sameAsBefore + qMax(0, count), quint8(0));
    for (int k = 0; k < count; ++k) {
        // A negative column leaves its output entry untouched. Columns always refer to row 0.
        if (columns[k] >= 0)
            out[k] = getKvlColorAt(step, columns[k], 0);
    }
}

QKvlColor CMediaEffect::getKvlColorAt(int step, int column, int row)
{
    const int n = stepCount();
    if (n <= 0 || column < 0 || row < 0 || uint(column) >= frameWidth() || uint(row) >= frameHeight())
        return QKvlColor();
    // If the lock is not free at once, the cell gets a default colour instead of waiting. From
    // here to the unlock there must be no return, or the lock would stay held.
    if (!lock().tryLockForRead())
        return QKvlColor();
    QKvlColor colour;
    const CEffectFrameTable &frames = frontTable();
    const int count = frames.frameCount();
    const int r = step % n;
    const int index = int(float(count) * (float(r < 0 ? r + n : r) / float(n)));
    // Negative steps count from the end: step -1 with n = 100 becomes 99, and 20 frames give
    // int(20 * 0.99) = 19. The min guards against float rounding reaching count.
    const QImage *image = frames.image(std::min(index, count - 1), 0);
    if (image && column < image->width() && row < image->height()) {
        const QRgba64 px = reinterpret_cast<const QRgba64 *>(image->constScanLine(row))[column];
        colour = QKvlColor(QColor::fromRgba64(px.red(), px.green(), px.blue()));
        // The colour is built without alpha, which becomes the intensity instead: 65535 gives 1.0.
        colour.setComponent(QKvlColor::Intensity, float(px.alpha()) / 65535.0f);
    }
    lock().unlock();
    if (!colour.isValid())
        return colour;
    const int cat = category();
    if (cat == 7 || cat == 8 || (grayscaleParameter() && grayscaleParameter()->boolValue()))
        return colour.toGrey();
    return colour;
}
