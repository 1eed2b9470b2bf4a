#pragma once

#include "QtAutomationStyle.h"

#include <QPixmap>

class CFXLPreset;

// One point of an envelope: where it is (a fraction of the width), its
// value (a fraction of the plot height) and, through its style copy, its
// fill colours, kind (MarkerPreset marks a preset point) and the transition
// of the segment that ends at it.
struct QtAutomationPoint
{
    qint32 index = 0;
    double value = 0.0;
    double position = 0.0;
    // Not owned.
    CFXLPreset *preset = nullptr;
    QPixmap presetPicture;
    qint32 rawMin = 0;
    qint32 rawMax = 0;
    bool selected = false;
    QtAutomationStyle style;
};
