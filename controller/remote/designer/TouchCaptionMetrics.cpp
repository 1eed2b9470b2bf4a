/*
 * Computes lengths and rectangles from the smaller side of a widget, without any state.
 */
#include "TouchCaptionMetrics.h"

#include <QtGlobal>

int TouchCaptionMetrics::units(const QSize &size, double factor)
{
    return qRound(qMin(size.width(), size.height()) * factor);
}

QRect TouchCaptionMetrics::insetRect(const QRect &rect, float zoom)
{
    // At zoom 1 a rectangle of 100 by 40 has an inset of 40 * 0.125 = 5, leaving 90 by 30.
    const int inset = int(float(units(rect.size(), 0.125)) * zoom);
    return rect.adjusted(inset, inset, -inset, -inset);
}
