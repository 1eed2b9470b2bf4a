/*
 * Starts a new element as a movable, rotatable and resizable rectangle on layer 1.
 */
#include "C2DFrameItemSettings.h"

// The size begins as -1 by -1, Qt's invalid size, meaning none chosen yet.
C2DFrameItemSettings::C2DFrameItemSettings()
    : layer(1)
    , kind(0)
    , borderColor(255, 255, 255, 255)
    , backColor(0x2B, 0xE0, 0xE7, 100)
    , cornerRoundness(0.0f)
    , borderThickness(2.0f)
    , text(QStringLiteral("Text"))
    , fontFamily(QStringLiteral("Open Sans"))
    , fontSize(24)
    , fontStyle(QStringLiteral("Regular"))
    , fontFlags(0)
    , textColor(0, 0, 0, 255)
    , position(0, 0)
    , size(-1, -1)
    , angle(0.0f)
    , transformFlags(Movable | Rotatable | Resizable)
{
    displayedName = name;
}
