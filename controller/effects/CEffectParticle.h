#pragma once

#include <QColor>
#include <QPainterPath>
#include <QVector>

class QPainter;

// One moving, fading particle of the particle colour kinds. A plain value:
// the particle list keeps copies. A live particle leaves a trail of copies of
// itself (newest first), each fading with its place in the trail.
class CEffectParticle
{
public:
    // Moves one step; returns the new level.
    float advance();
    // True when the particle and every trail copy lie outside the bounds.
    bool isOutside() const;
    // Draws the trail (newest first), then the particle while its level is
    // above 0: a rectangle without shape, else the shape at 1/150 of its size.
    void draw(QPainter &painter) const;

    // Palette value in red; the level goes into green when drawn.
    QColor colour;
    double x = 0.0;
    double y = 0.0;
    double vx = 0.0;
    double vy = 0.0;
    // Added to vy / 50 at every step.
    double gravity = 0.0;
    int width = 0;
    int height = 0;
    // Copies kept in the trail; 1 means no trail.
    int trailLength = 1;
    // Velocity factor, or outward distance per step of a rotating particle.
    float speed = 0.0f;
    bool live = false;
    float level = 1.0f;
    float levelDecay = 0.0f;
    // Degrees; 0 moves the particle by its velocity.
    float rotationAngle = 0.0f;
    float rotationSpeed = 0.0f;
    int boundWidth = 0;
    int boundHeight = 0;
    // Area whose centre is the pivot of rotating particles.
    int centreWidth = 0;
    int centreHeight = 0;
    QPainterPath shape;
    QVector<CEffectParticle> trail;

private:
    bool isOutsideSelf() const;
};
