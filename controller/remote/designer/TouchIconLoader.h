#pragma once

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// Loads the pictures of the touch control widgets: built-in SVG icons
// tinted and fitted into a square, image files fitted into a rectangle, and
// where a picture goes inside its rectangle.
class TouchIconLoader
{
public:
    // The SVG resource tinted with the colour in a square of the smaller
    // side of the size, at the device pixel ratio; null when it fails.
    static QPixmap builtInIcon(const QString &path, const QColor &tint, const QSize &size, qreal ratio);
    // The image file scaled into the size, keeping its aspect ratio; null
    // when it does not load.
    static QPixmap fileImage(const QString &path, const QSize &size);
    // The pixmap's size in device-independent pixels.
    static QSize logicalSize(const QPixmap &pixmap);
    // Centres a picture of that size along the axis of the rectangle with
    // room to spare.
    static QPoint centredPos(const QRect &rect, const QSize &size);
};
