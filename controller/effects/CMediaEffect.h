#pragma once

#include "CEffectColor.h"

#include <QImage>

#include <functional>
#include <memory>

class CMediaVideoReader;
class CMediaVideoReaderModule;
class QMovie;

// Mapping kind: plays a still picture, an animated picture or a video over
// the grid. Its frames hold real colours (not palette values) and its own
// lookup reads them without blending and without ever waiting for the lock.
// In category 3 "Colorize" tints the pictures toward the one palette colour;
// category 8 has no palette and always reads grey.
class CMediaEffect : public CEffectColor
{
    Q_OBJECT

public:
    enum ParameterId {
        MediaPathParameterId = 10,
        ColorizeParameterId = 11
    };

    // Videos beyond these limits are refused.
    static constexpr int MaxVideoFrames = 6000;
    static constexpr int MaxVideoWidth = 1280;
    static constexpr int MaxVideoHeight = 720;
    // Animated pictures whose decoded frames would take more bytes than this
    // are decoded on demand instead of being kept.
    static constexpr qint64 MaxMovieCacheBytes = 256 * 1024 * 1024;

    // Shows a refusal to the user (the application installs a modal critical
    // message box titled with its name); the default logs a warning.
    using MessageHandler = std::function<void(const QString &text)>;
    static void setMessageHandler(const MessageHandler &handler);

    // Where effects get their video reader the first time they open a video
    // (the module beside the program unless set; null restores that).
    // The module must outlive every effect that may open a video.
    static void setVideoReaderModule(CMediaVideoReaderModule *module);
    static CMediaVideoReaderModule *videoReaderModule();

    explicit CMediaEffect(const CEffectDescriptor &descriptor);
    ~CMediaEffect() override;

    // Replaces the video reader (tests hand in a fake one). Without one, the
    // effect asks the reader module for one when it first opens a video.
    void setVideoReader(std::unique_ptr<CMediaVideoReader> reader);
    CMediaVideoReader *videoReader() const { return m_video.get(); }

    QKvlColor getKvlColorAt(int step, int column, int row) override;
    // Cell by cell through getKvlColorAt: the cells are the picture's pixels,
    // not palette positions, and a frame being decoded is never waited for.
    void getKvlColorsAt(int step, const qint32 *columns, int count, QKvlColor *out,
                        quint8 *sameAsBefore = nullptr) override;
    int frameCount() const override;
    void parameterChanged(QEffectParameter *parameter) override;
    void drawFrame(int frame) override;

    // Tints every visible pixel toward the first palette colour by
    // "Colorize": only the channels the palette colour lacks darken.
    void colorize(QImage &image) const;

    // The file patterns of the "Multimedia" filter.
    static QString multimediaPatterns();
    // The picture shown when there is nothing to show.
    static QImage missingPicture();

    QEffectParameter *mediaPathParameter() const { return m_mediaPath; }
    QEffectParameter *colorizeParameter() const { return m_colorize; }

private:
    void openMedia(const QString &path);
    void refuse(const char *text);
    void report(const QString &message);
    // Lays a picture into the frame's 16-bit image.
    static void storePicture(QImage &target, const QImage &picture);

    std::unique_ptr<QMovie> m_movie;
    std::unique_ptr<CMediaVideoReader> m_video;
    QEffectParameter *m_mediaPath = nullptr;
    QEffectParameter *m_colorize = nullptr;
    // Category 8 keeps the palette it does not offer.
    std::unique_ptr<QEffectParameter> m_detachedPalette;
};
