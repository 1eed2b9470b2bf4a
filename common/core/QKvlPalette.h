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

    static bool isAchromatic(const QList<QKvlColor> &colors)
    {
        for (const QKvlColor &c : colors)
            if (c.getSaturation() != 0.0)
                return false;
        return true;
    }
};
