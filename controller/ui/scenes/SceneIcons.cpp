#include "SceneIcons.h"

#include "QKvlStyle.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {
QString sceneIconPath(int glyph)
{
    switch (glyph) {
    case 26:
        return QStringLiteral(":/SceneIcons/12_record");
    case 38:
        return QStringLiteral(":/SceneIcons/12_copy");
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
    static bool done = false;
    if (!done) {
        done = true;
        Q_INIT_RESOURCE(sceneicons);
    }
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
    const int side = style->glyphIconSize(glyph) * 4;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    if (renderer.isValid()) {
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(image.rect()));
    }
    // The same colours as the style's glyph icons.
    auto pix = [&](int colorIndex) { return QPixmap::fromImage(QKvlStyle::tintImage(image, style->color(colorIndex))); };
    QIcon result;
    result.addPixmap(pix(43), QIcon::Normal, QIcon::Off);
    result.addPixmap(pix(47), QIcon::Disabled, QIcon::Off);
    result.addPixmap(pix(44), QIcon::Active, QIcon::Off);
    result.addPixmap(pix(44), QIcon::Selected, QIcon::Off);
    result.addPixmap(pix(45), QIcon::Selected, QIcon::On);
    result.addPixmap(pix(selected ? 48 : 46), QIcon::Normal, QIcon::On);
    return result;
}
