#pragma once

#include <QBackingStore>
#include <QImage>
#include <QPaintDevice>
#include <QPoint>
#include <QRect>
#include <QWidget>

// What a shown widget's window last painted of it, as it went to the
// display: the window's backing store picture of the widget's rectangle, in
// device pixels, RGB32. Read back from the display (QScreen::grabWindow) it
// would be whatever lies on the screen there, other programs' windows
// included (the other tests' in a parallel run on a shared display). Null
// when the backing store keeps no picture of its own.
inline QImage windowPicture(QWidget *widget)
{
    QBackingStore *store = widget ? widget->backingStore() : nullptr;
    QPaintDevice *device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return QImage();
    const QImage *picture = static_cast<const QImage *>(device);
    const qreal ratio = picture->devicePixelRatio();
    const QPoint origin = widget->mapTo(widget->window(), QPoint(0, 0));
    const QRect area(QPoint(qRound(origin.x() * ratio), qRound(origin.y() * ratio)),
                     QSize(qRound(widget->width() * ratio), qRound(widget->height() * ratio)));
    QImage shown = picture->copy(area).convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(1);
    return shown;
}
