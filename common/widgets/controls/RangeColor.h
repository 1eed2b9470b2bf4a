#pragma once

#include <QColor>
#include <QMetaType>

// Two colours, from then to; to is the main colour of a colour picker.
struct RangeColor
{
    QColor from;
    QColor to;

    RangeColor() = default;
    RangeColor(const QColor &fromColor, const QColor &toColor) : from(fromColor), to(toColor) {}
    bool operator==(const RangeColor &o) const { return from == o.from && to == o.to; }
    bool operator!=(const RangeColor &o) const { return !(*this == o); }
};

Q_DECLARE_METATYPE(RangeColor)
