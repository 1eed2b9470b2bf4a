/*
 * Draws and moves a polygon held as absolute corner positions. Each move changes the corners, and
 * each draw rebuilds the path from them, so the item's own x and y play no part.
 */
#include "CBounceEffectItemLinkedPoints.h"

#include <QPainter>

void CBounceEffectItemLinkedPoints::draw(QPainter &painter)
{
    shape = QPainterPath();
    if (corners.isEmpty())
        return;
    shape.moveTo(corners.first().x, corners.first().y);
    for (int i = 1; i < corners.size(); ++i)
        shape.lineTo(corners.at(i).x, corners.at(i).y);
    shape.closeSubpath();
    painter.setPen(QPen(colour, horizontalScale));
    // Filling ignores the pen, so the width matters only for outlines.
    if (m_filled)
        painter.fillPath(shape, QBrush(colour, Qt::SolidPattern));
    else
        painter.strokePath(shape, painter.pen());
}

void CBounceEffectItemLinkedPoints::move(int width, int height, int speed)
{
    for (CBounceEffectItem &corner : corners)
        corner.CBounceEffectItem::move(width, height, speed);
}
