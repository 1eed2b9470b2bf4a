/*
 * Draws, moves and collides a single bouncing shape. Moving changes the position and may turn the
 * velocity; colliding changes velocities only, so its effect shows at the next move.
 */
#include "CBounceEffectItem.h"

#include <QPainter>

#include <cmath>

void CBounceEffectItem::draw(QPainter &painter)
{
    painter.save();
    painter.translate(x, y);
    // Scaling after translating leaves x and y in unscaled pixels.
    painter.scale(horizontalScale / 100.0, verticalScale / 100.0);
    painter.fillPath(shape, QBrush(colour, Qt::SolidPattern));
    painter.restore();
}

void CBounceEffectItem::move(int width, int height, int speed)
{
    x += vx * speed;
    y += vy * speed;
    // The sign test stops an item still outside from turning back again.
    if (x <= 0.0 && vx < 0.0)
        vx = -vx;
    if (y <= 0.0 && vy < 0.0)
        vy = -vy;
    if (x > double(width - size) && vx > 0.0)
        vx = -vx;
    if (y > double(height - size) && vy > 0.0)
        vy = -vy;
}

bool CBounceEffectItem::collide(CBounceEffectItem &a, CBounceEffectItem &b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    const double d2 = dx * dx + dy * dy;
    // Zero distance would divide by zero below.
    if (std::fabs(dx) > a.size || std::fabs(dy) > a.size || d2 > double(a.squaredReach) || d2 == 0.0)
        return false;
    const double dot = (a.vx - b.vx) * dx + (a.vy - b.vy) * dy;
    // The items are already moving apart.
    if (dot > 0.0)
        return false;
    const double k = dot / d2;
    a.vx -= k * dx;
    a.vy -= k * dy;
    b.vx += k * dx;
    b.vy += k * dy;
    return true;
}
