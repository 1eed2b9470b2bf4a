#pragma once

#include <QPainterPath>
#include <QPointF>

// What the point-path editor needs of a position effect: its steps, the
// pan/tilt point of each step and the path through all of them.
class IEffectPath
{
public:
    virtual ~IEffectPath();

    virtual int stepCount() const = 0;
    // Normalised pan/tilt point of a step (0 to 1, y up).
    virtual QPointF positionAtStep(int step) const = 0;
    // The path through the positions of all steps, mapped to width x height
    // with y pointing up.
    virtual QPainterPath stepPath(int width, int height) const = 0;
};
