#pragma once

#include "QKvlColor.h"

#include <QList>

class CEffectColor;

// Starting palettes shared by the colour kinds, and the one way they set
// theirs at construction.
class CEffectKindPalette
{
public:
    // Black, then red, orange, yellow, green, cyan, blue, violet, magenta;
    // the first count colours (all nine by default).
    static QList<QKvlColor> blackAndRainbow(int count = 9);
    // Black then white.
    static QList<QKvlColor> blackAndWhite();
    // The palette parameter takes the colours and the allowed counts
    // (no notification: the kind is being built).
    static void apply(CEffectColor *effect, const QList<QKvlColor> &colours, int minCount, int maxCount);
};
