#pragma once

#include "CBounceEffectItem.h"

#include <QVector>

// A polygon whose corners are moving points, each bouncing on its own, so
// the polygon deforms as it goes. The horizontal scale is the outline width.
class CBounceEffectItemLinkedPoints : public CBounceEffectItem
{
public:
    void draw(QPainter &painter) override;
    void move(int width, int height, int speed) override;

    void setFilled(bool filled) { m_filled = filled; }
    bool isFilled() const { return m_filled; }

    QVector<CBounceEffectItem> corners;

private:
    bool m_filled = false;
};
