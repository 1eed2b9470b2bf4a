/*
 * Supplies sizes and colours to the patch panes, asking the application's style first and using a
 * fixed table for colours it cannot give.
 */
#include "PatchStyle.h"

#include "QKvlStyle.h"

namespace PatchStyle {

int scaled(float units)
{
    // The fraction is cut off, not rounded: a scaled value of 7.8 gives 7.
    return int(QKvlStyle::scaledValue(units));
}

QColor color(int index)
{
    if (QKvlStyle *style = QKvlStyle::instance()) {
        // An index outside the style's range falls through to the table, where unlisted entries
        // become mid grey.
        if (index >= 0 && index < style->colorCount())
            return style->color(index);
    }
    // A dark set close to the controller's own, for the entries the
    // patch panes use.
    switch (index) {
    case 0:
        return QColor(38, 40, 44);
    case 8:
        return QColor(200, 202, 206);
    case 11:
        return QColor(255, 255, 255);
    case 16:
        return QColor(90, 94, 100);
    case 20:
        return QColor(150, 154, 160);
    case 25:
        return QColor(60, 120, 180);
    case 27:
        return QColor(230, 160, 40);
    case 30:
        return QColor(255, 255, 255);
    case 31:
        return QColor(20, 20, 20);
    default:
        return QColor(128, 128, 128);
    }
}

} // namespace PatchStyle
