/*
 * Moves, fades and paints one particle with its trail. Each advance puts a snapshot at the head of
 * the trail, moves the particle, sets the trail's levels from the level before this step's decay,
 * and fades the particle last. The snapshots are not advanced themselves: they stay where they
 * were taken and only their level is rewritten.
 */
#include "CEffectParticle.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

float CEffectParticle::advance()
{
    if (live && trailLength > 1) {
        // Makes room for the new copy: with a trailLength of 4, a full trail is cut to 3 and the
        // prepend brings it back to 4.
        if (trail.size() >= trailLength)
            trail.resize(trailLength - 1);
        // Copied field by field rather than as a whole so that the trail stays behind; otherwise
        // each copy would carry a trail of its own, nested deeper at every step.
        CEffectParticle copy;
        copy.colour = colour;
        copy.colour.setGreenF(1.0);
        copy.x = x;
        copy.y = y;
        copy.vx = vx;
        copy.vy = vy;
        copy.width = width;
        copy.height = height;
        copy.speed = speed;
        copy.shape = shape;
        copy.level = level;
        copy.levelDecay = levelDecay;
        copy.rotationAngle = rotationAngle;
        copy.rotationSpeed = rotationSpeed;
        copy.boundWidth = boundWidth;
        copy.boundHeight = boundHeight;
        copy.centreWidth = centreWidth;
        copy.centreHeight = centreHeight;
        copy.live = false;
        copy.trailLength = 1;
        copy.gravity = 0.0;
        trail.prepend(copy);
    }

    if (rotationAngle == 0.0f) {
        x += double(speed) * vx;
        y += double(speed) * vy;
    } else {
        const int cx = centreWidth / 2;
        const int cy = centreHeight / 2;
        const float dx = float(x - cx);
        const float dy = float(y - cy);
        // Only the distance from the pivot survives, and the direction comes from rotationAngle.
        // With the pivot at (50, 50), a particle at (80, 50) with angle 90, speed 2 and no
        // rotationSpeed moves to (50, 82).
        const float r = std::sqrt(dx * dx + dy * dy);
        const float a = rotationAngle * float(M_PI) / 180.0f;
        x = cx + double((r + speed) * std::cos(a));
        y = cy + double((r + speed) * std::sin(a));
        if (live && rotationSpeed != 0.0f) {
            QTransform turn;
            turn.translate(cx, cy);
            turn.rotate(rotationAngle);
            turn.translate(-cx, -cy);
            const QPointF p = turn.map(QPointF(x, y));
            x = p.x();
            y = p.y();
            rotationAngle += rotationSpeed;
        }
    }

    vy += gravity / 50.0;

    // With trailLength 4 and level 0.8, the copies get 0.8, 0.6, 0.4 and 0.2, newest first.
    const float n = float(std::max(trailLength, 1));
    for (int i = 0; i < trail.size(); ++i)
        trail[i].level = level - level / n * float(i);

    level -= levelDecay;
    return level;
}

bool CEffectParticle::isOutsideSelf() const
{
    return x < 0.0 || y < 0.0 || x > double(boundWidth) || y > double(boundHeight);
}

bool CEffectParticle::isOutside() const
{
    if (!isOutsideSelf())
        return false;
    for (const CEffectParticle &copy : trail) {
        if (!copy.isOutsideSelf())
            return false;
    }
    return true;
}

void CEffectParticle::draw(QPainter &painter) const
{
    for (const CEffectParticle &copy : trail)
        copy.draw(painter);
    if (level <= 0.0f)
        return;
    QColor c = colour;
    c.setGreenF(qreal(std::max(0.0f, std::min(level, 1.0f))));
    if (shape.isEmpty()) {
        painter.fillRect(QRect(int(x), int(y), width, height), c);
        return;
    }
    painter.save();
    // A shape 100 units wide with a width of 75 is scaled by 0.5 and covers 50 pixels.
    painter.translate(x, y);
    painter.scale(width / 150.0, height / 150.0);
    painter.setBrush(QBrush(c, Qt::SolidPattern));
    painter.drawPath(shape);
    painter.restore();
}
