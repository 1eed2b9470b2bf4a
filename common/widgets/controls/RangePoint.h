#pragma once

#include <QMetaType>
#include <QPoint>

// Two pan/tilt points, from then to; x is pan and y tilt, both 0..65535.
// A point with both coordinates negative is unset.
struct RangePoint
{
    QPoint from;
    QPoint to;

    RangePoint() = default;
    RangePoint(const QPoint &fromPoint, const QPoint &toPoint) : from(fromPoint), to(toPoint) {}
    static bool isUnset(const QPoint &p) { return p.x() < 0 && p.y() < 0; }
    bool operator==(const RangePoint &o) const { return from == o.from && to == o.to; }
    bool operator!=(const RangePoint &o) const { return !(*this == o); }
};

Q_DECLARE_METATYPE(RangePoint)
