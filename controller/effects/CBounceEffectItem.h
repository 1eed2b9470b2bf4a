#pragma once

#include <QColor>
#include <QPainterPath>

class QPainter;

// A shape that moves inside the bounce effect's grid and turns at its edges.
// Position is the shape's top-left corner in grid pixels; the scales are in
// percent of the shape's units.
class CBounceEffectItem
{
public:
    CBounceEffectItem() = default;
    virtual ~CBounceEffectItem() = default;

    // Fills the shape, moved and scaled, with the item's colour.
    virtual void draw(QPainter &painter);
    // One step by velocity x speed, then turns at the edges (margin size at
    // the right and bottom); the position is not clamped.
    virtual void move(int width, int height, int speed);

    // Elastic collision of two items of equal mass (a's size and reach
    // decide); true when the velocities changed.
    static bool collide(CBounceEffectItem &a, CBounceEffectItem &b);

    QColor colour;
    QPainterPath shape;
    double x = 0.0;
    double y = 0.0;
    int verticalScale = 0;
    int horizontalScale = 0;
    double vx = 0.0;
    double vy = 0.0;
    int size = 0;
    int squaredReach = 0;
};
