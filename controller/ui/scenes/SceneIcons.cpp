/*
 * Builds the scene panes' icons by mapping a glyph id to an SVG resource, rendering it to an image
 * and tinting that image with style colours. Each public function first needs the style instance
 * and returns a null result without one, then registers the resources before any path is opened. A
 * glyph without a picture here is handed to the style's own icon functions.
 */
#include "SceneIcons.h"

#include "QKvlStyle.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {
// An empty result is the signal to the callers that the style must draw this glyph, so a new
// picture needs its case here and its entry in the resource.
QString sceneIconPath(int glyph)
{
    switch (glyph) {
    case 26:
        return QStringLiteral(":/SceneIcons/12_record");
    case 38:
        return QStringLiteral(":/SceneIcons/12_copy");
    case 52:
        return QStringLiteral(":/SceneIcons/12_editing");
    case 53:
        return QStringLiteral(":/SceneIcons/12_faders");
    case 65:
        return QStringLiteral(":/SceneIcons/12_lock");
    case 67:
        return QStringLiteral(":/SceneIcons/12_paste");
    case 70:
        return QStringLiteral(":/SceneIcons/12_scenario");
    case 76:
        return QStringLiteral(":/SceneIcons/12_sequence");
    case 82:
        return QStringLiteral(":/SceneIcons/12_timelineRepeatBlocks");
    case 88:
        return QStringLiteral(":/SceneIcons/12_trash");
    case 93:
        return QStringLiteral(":/SceneIcons/12_writeAll");
    case 148:
        return QStringLiteral(":/SceneIcons/16_pause");
    case 150:
        return QStringLiteral(":/SceneIcons/16_resume");
    case 177:
        return QStringLiteral(":/SceneIcons/16_fx_dali");
    default:
        return QString();
    }
}
} // namespace

// At file level: the resource's init function lives in the global namespace.
static void initSceneIconResources()
{
    // Registration runs on the first call only; later calls cost one test.
    static bool done = false;
    if (!done) {
        done = true;
        Q_INIT_RESOURCE(sceneicons);
    }
}

// The glyph rendered and coloured as the style colours its icons.
static QImage sceneIconImage(QKvlStyle *style, int glyph, const QString &path)
{
    // Rendered at four times the style's icon size so that scaling goes down rather than up: a
    // size of 12 gives a 48 by 48 image.
    const int side = style->glyphIconSize(glyph) * 4;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    // A picture that cannot be loaded leaves the image fully transparent, with its size unchanged.
    if (renderer.isValid()) {
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(image.rect()));
    }
    return image;
}

QIcon SceneIcons::toggleIcon(int uncheckedGlyph, int checkedGlyph)
{
    QKvlStyle *style = QKvlStyle::instance();
    if (!style)
        return QIcon();
    initSceneIconResources();
    const QString offPath = sceneIconPath(uncheckedGlyph);
    const QString onPath = sceneIconPath(checkedGlyph);
    // One missing picture sends both states to the style, so the two halves of a toggle come from
    // the same source.
    if (offPath.isEmpty() || onPath.isEmpty())
        return style->toggleIcon(uncheckedGlyph, checkedGlyph, false);
    const QImage off = sceneIconImage(style, uncheckedGlyph, offPath);
    const QImage on = sceneIconImage(style, checkedGlyph, onPath);
    auto pix = [&](const QImage &image, int colorIndex) {
        return QPixmap::fromImage(QKvlStyle::tintImage(image, style->color(colorIndex)));
    };
    // The check state picks the picture and the mode picks the colour: disabled and active use 47
    // and 44 in both states, while normal uses 43 when off and 48 when on.
    QIcon result;
    result.addPixmap(pix(off, 43), QIcon::Normal, QIcon::Off);
    result.addPixmap(pix(off, 47), QIcon::Disabled, QIcon::Off);
    result.addPixmap(pix(off, 44), QIcon::Active, QIcon::Off);
    result.addPixmap(pix(on, 48), QIcon::Normal, QIcon::On);
    result.addPixmap(pix(on, 47), QIcon::Disabled, QIcon::On);
    result.addPixmap(pix(on, 44), QIcon::Active, QIcon::On);
    return result;
}

QIcon SceneIcons::icon(int glyph, bool selected)
{
    QKvlStyle *style = QKvlStyle::instance();
    if (!style)
        return QIcon();
    initSceneIconResources();
    const QString path = sceneIconPath(glyph);
    if (path.isEmpty())
        return style->icon(glyph, selected);
    const QImage image = sceneIconImage(style, glyph, path);
    // The same colours as the style's glyph icons.
    auto pix = [&](int colorIndex) { return QPixmap::fromImage(QKvlStyle::tintImage(image, style->color(colorIndex))); };
    QIcon result;
    result.addPixmap(pix(43), QIcon::Normal, QIcon::Off);
    result.addPixmap(pix(47), QIcon::Disabled, QIcon::Off);
    result.addPixmap(pix(44), QIcon::Active, QIcon::Off);
    result.addPixmap(pix(44), QIcon::Selected, QIcon::Off);
    result.addPixmap(pix(45), QIcon::Selected, QIcon::On);
    // The selected flag changes only this entry, the checked icon in normal mode: 48 when set, 46
    // otherwise.
    result.addPixmap(pix(selected ? 48 : 46), QIcon::Normal, QIcon::On);
    return result;
}

QImage SceneIcons::image(int glyph, const QColor &color)
{
    QKvlStyle *style = QKvlStyle::instance();
    if (!style)
        return QImage();
    initSceneIconResources();
    const QString path = sceneIconPath(glyph);
    if (path.isEmpty())
        return style->iconImage(glyph, color);
    // Takes the caller's colour as it is, with no states, for code that paints the picture itself.
    return QKvlStyle::tintImage(sceneIconImage(style, glyph, path), color);
}
