/*
 * Turns SVG resources and image files into pixmaps and works out where they are drawn. Both
 * loaders answer bad input with a null pixmap, so callers test for that. The functions share no
 * state and can be called in any order.
 */
#include "TouchIconLoader.h"

#include "QKvlStyle.h"

#include <QImageReader>

QPixmap TouchIconLoader::builtInIcon(const QString &path, const QColor &tint, const QSize &size, qreal ratio)
{
    QKvlStyle *style = QKvlStyle::instance();
    if (!style || size.isEmpty())
        return QPixmap();
    const int side = qMin(size.width(), size.height());
    return style->svgPixmap(path, tint, QSize(side, side), float(ratio));
}

QPixmap TouchIconLoader::fileImage(const QString &path, const QSize &size)
{
    if (size.isEmpty())
        return QPixmap();
    QImageReader reader(path);
    // A picture of the touch panel never needs more than this; a larger or
    // damaged file is refused before it is decoded.
    const QSize fileSize = reader.size();
    // The limit is 67108864 pixels, so 8192 by 8192 just passes. The 64-bit product keeps large
    // dimensions from overflowing, and a file whose header yields no size is refused too.
    if (!fileSize.isValid() || qint64(fileSize.width()) * fileSize.height() > 64LL * 1024 * 1024)
        return QPixmap();
    const QImage image = reader.read();
    if (image.isNull())
        return QPixmap();
    return QPixmap::fromImage(image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QSize TouchIconLoader::logicalSize(const QPixmap &pixmap)
{
    // A pixmap 96 pixels wide at ratio 2 is 48 wide here.
    const qreal ratio = pixmap.devicePixelRatio() > 0 ? pixmap.devicePixelRatio() : 1.0;
    return QSize(qRound(pixmap.width() / ratio), qRound(pixmap.height() / ratio));
}

QPoint TouchIconLoader::centredPos(const QRect &rect, const QSize &size)
{
    // Guards the two divisions by height below.
    if (rect.height() <= 0 || size.height() <= 0)
        return rect.topLeft();
    const float rectRatio = float(rect.width()) / float(rect.height());
    const float iconRatio = float(size.width()) / float(size.height());
    if (rectRatio < iconRatio)
        return QPoint(rect.left(), rect.center().y() - size.height() / 2);
    // A 40 by 40 picture in a 100 by 50 rectangle at the origin has ratio 1 against 2, so it goes
    // to x = 49 - 20 = 29 at the top.
    if (rectRatio > iconRatio)
        return QPoint(rect.center().x() - size.width() / 2, rect.top());
    return rect.topLeft();
}
