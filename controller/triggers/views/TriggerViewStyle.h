#pragma once

#include "QKvlStyle.h"

#include <QColor>

// Lengths and colours of the trigger views from the process style, with
// plain answers while no style is installed.
namespace triggerviewstyle {

inline int scaled(float value)
{
    return int(QKvlStyle::scaledValue(value));
}

inline QColor color(int index)
{
    QKvlStyle *style = QKvlStyle::instance();
    return style ? style->color(index) : QColor(Qt::gray);
}

} // namespace triggerviewstyle
