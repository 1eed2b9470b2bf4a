#pragma once

#include <QList>
#include <QString>

#include "QKvlColor.h"

// A named list of colours offered by the colour editors. Achromatic when every
// colour's saturation is exactly 0.
struct QKvlPalette
{
    QList<QKvlColor> colors;
    QString name;
    bool achromatic = false;
    // The preset file it was read from (its name in the palettes folder);
    // empty for the built-in palettes and those not read from a file.
    QString fileName;

    static bool isAchromatic(const QList<QKvlColor> &colors)
    {
        for (const QKvlColor &c : colors)
            if (c.getSaturation() != 0.0)
                return false;
        return true;
    }
};
