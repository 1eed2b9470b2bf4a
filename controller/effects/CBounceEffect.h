#pragma once

#include "CEffectColor.h"

#include <QVector>

class CBounceEffectItem;

// Shapes (or deforming polygons) bouncing inside the grid, each on its own
// layer over the background, optionally colliding with each other.
class CBounceEffect : public CEffectColor
{
    Q_OBJECT

public:
    explicit CBounceEffect(const CEffectDescriptor &descriptor);
    ~CBounceEffect() override;

    void parameterChanged(QEffectParameter *parameter) override;
    void drawFrame(int frame) override;
    int layerCount() const override;

    const QVector<CBounceEffectItem *> &items() const { return m_items; }
    int itemMode() const { return m_mode; }

private:
    void deleteItems();

    QEffectParameter *m_item;
    QEffectParameter *m_shape;
    QEffectParameter *m_count;
    QEffectParameter *m_itemSize;
    QEffectParameter *m_speed;
    QEffectParameter *m_collide;
    QEffectParameter *m_fill;
    QEffectParameter *m_points;
    QVector<CBounceEffectItem *> m_items;
    // 0 shapes, 1 linked points; unset until the first change.
    int m_mode = -1;
};
