#pragma once

#include <QColor>
#include <QPixmap>

// How an envelope draws its curve and markers; set by the host. Each new
// point takes a copy (its fill colours and its transition come from it).
struct QtAutomationStyle
{
    enum MarkerShape { MarkerSquare = 0, MarkerCircle = 1, MarkerPreset = 2 };

    QColor fillColor;
    QColor selectedFillColor;
    QColor outlineColor;
    QColor selectedOutlineColor;
    qint32 markerShape = MarkerSquare;
    QColor extraColor;
    // The transition code given to new points.
    qint32 transition = 0;
    float markerSize = 8.0f;
    float markerPenWidth = 1.0f;
    float curveWidth = 3.0f;
    float curveBorder = 1.0f;
    QPixmap markerPixmap;
    QPixmap selectedMarkerPixmap;
};
