#pragma once

#include <QRect>
#include <QSize>

// The caption metrics of the controller's Labels and Buttons: font units
// and the caption's rectangle follow the widget's smaller side.
class TouchCaptionMetrics
{
public:
    static int units(const QSize &size, double factor);
    // The rectangle inset on every side by an eighth of the smaller side,
    // times the zoom.
    static QRect insetRect(const QRect &rect, float zoom);
};
