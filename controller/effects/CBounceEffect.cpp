/*
 * Animates bouncing shapes or polygons, one image layer per item. A parameter change rebuilds the
 * items from random numbers, and drawing then moves them, lets shapes collide and paints them. The
 * items carry their positions and velocities from one drawn frame to the next, so a picture
 * depends on the steps before it and not on the frame number alone.
 */
#include "CBounceEffect.h"

#include "CBounceEffectItem.h"
#include "CBounceEffectItemLinkedPoints.h"
#include "CEffectShapeSet.h"
#include "QEffectParameter.h"

#include <QPainter>

#include <algorithm>

CBounceEffect::CBounceEffect(const CEffectDescriptor &descriptor)
    : CEffectColor(descriptor)
{
    m_item = new QEffectParameter(QStringList{QStringLiteral("Shape"), QStringLiteral("Points")},
                                  QStringLiteral("Item"), this, 10);
    m_shape = new QEffectParameter(CEffectShapeSet::pictures(false), QStringLiteral("Shape"), this, 11);
    m_count = new QEffectParameter(6, 1, 20, QStringLiteral("Number of items"), this, 12);
    m_itemSize = new QEffectParameter(40, 1, 100, QStringLiteral("Item size"), this, 13);
    m_speed = new QEffectParameter(1, 0, 10, QStringLiteral("Speed"), this, 14);
    m_collide = new QEffectParameter(false, QStringLiteral("Collide"), this, 16);
    m_fill = new QEffectParameter(false, QStringLiteral("Fill"), this, 17);
    m_points = new QEffectParameter(3, 2, 10, QStringLiteral("Number of points"), this, 18);
    QEffectParameter *palette = paletteParameter();
    palette->setColorMinCount(2);
    palette->setColorMaxCount(10);
    palette->setColorsValue({QKvlColor(QColor(Qt::black)), QKvlColor(QColor(Qt::red)), QKvlColor(QColor(Qt::yellow)),
                             QKvlColor(QColor(Qt::green)), QKvlColor(QColor(Qt::cyan)), QKvlColor(QColor(Qt::blue)),
                             QKvlColor(QColor(Qt::magenta))},
                            false);
    // Nothing brings the items back to their starting places, so the last frame does not lead into
    // the first.
    setCyclic(false);
}

CBounceEffect::~CBounceEffect()
{
    // Must come before the items are deleted, because drawFrame() uses them.
    abortComputation();
    deleteItems();
}

void CBounceEffect::deleteItems()
{
    qDeleteAll(m_items);
    m_items.clear();
}

int CBounceEffect::layerCount() const
{
    // Layer 0 is the background, and item i draws on layer i + 1.
    return m_count->intValue() + 1;
}

void CBounceEffect::parameterChanged(QEffectParameter *parameter)
{
    const int mode = m_item->boundedIndex();
    // m_mode starts at -1, so the first call always sets which parameters are visible.
    if (mode != m_mode) {
        m_mode = mode;
        m_collide->setVisible(mode == 0);
        m_shape->setVisible(mode == 0);
        m_points->setVisible(mode == 1);
        m_fill->setVisible(mode == 1);
    }

    // Any change, even of speed or colour, starts again with new items at their starting
    // positions.
    deleteItems();
    const double w = frameWidth();
    const double h = frameHeight();
    // At least 2, because the colour choice below divides by colours - 1.
    const int colours = std::max(2, paletteParameter()->colorsValue().size());
    const int size = m_itemSize->intValue();
    QPainterPath shape = CEffectShapeSet::path(m_shape->index());
    // Puts the shape's top-left corner at the origin, so that an item's x and y are that corner.
    shape.translate(-shape.boundingRect().topLeft());
    for (int i = 0; i < m_count->intValue(); ++i) {
        const int c = 2 + 10 * i;
        // Skips entry 0 and wraps: with 7 colours, items 0 to 5 take 1 to 6 and item 6 takes 1
        // again.
        const QColor colour = paletteColour((i % (colours - 1)) + 1);
        if (m_mode == 1) {
            auto *item = new CBounceEffectItemLinkedPoints;
            item->colour = colour;
            item->setFilled(m_fill->boolValue());
            item->horizontalScale = size;
            item->verticalScale = size;
            for (int j = 0; j < m_points->intValue(); ++j) {
                const int g = c + 10 * j;
                CBounceEffectItem corner;
                corner.x = w * randomA(g - 2, 0.0f, 1.0f);
                corner.y = h * randomA(g - 1, 0.0f, 1.0f);
                // Corner velocities scale with the grid and start out non-negative, so corners
                // first head right and down. Their size stays 0, which lets them reach the right
                // and bottom edges.
                corner.vx = w * randomA(g, 0.0f, 1.0f);
                corner.vy = h * randomA(g + 1, 0.0f, 1.0f);
                corner.horizontalScale = size;
                corner.verticalScale = size;
                item->corners.append(corner);
            }
            m_items.append(item);
        } else {
            auto *item = new CBounceEffectItem;
            item->colour = colour;
            item->shape = shape;
            item->x = w * randomA(c - 2, 0.0f, 1.0f);
            item->y = h * randomA(c - 1, 0.0f, 1.0f);
            // Maps 0..1 to -2..2 pixels per step at speed 1; 0.75 gives 1.
            item->vx = 4.0 * randomA(c, 0.0f, 1.0f) - 2.0;
            item->vy = 4.0 * randomA(c + 1, 0.0f, 1.0f) - 2.0;
            item->horizontalScale = size;
            item->verticalScale = size;
            item->size = size;
            // Kept squared so that collide() needs no square root: size 40 gives 1600.
            item->squaredReach = size * size;
            m_items.append(item);
        }
    }
    CEffectColor::parameterChanged(parameter);
}

void CBounceEffect::drawFrame(int frame)
{
    if (!takeGuardedFrame())
        return;
    const int w = int(frameWidth());
    const int h = int(frameHeight());
    // All items move before any collision test, so each pair is compared at the same step.
    for (CBounceEffectItem *item : qAsConst(m_items))
        item->move(w, h, m_speed->intValue());
    if (m_mode == 0 && m_collide->boolValue()) {
        for (int i = 0; i < m_items.size(); ++i) {
            // Starting at i + 1 tests each pair once and no item against itself.
            for (int j = i + 1; j < m_items.size(); ++j)
                CBounceEffectItem::collide(*m_items[i], *m_items[j]);
        }
    }
    for (int i = 0; i < m_items.size(); ++i) {
        QImage *layer = backImage(frame, i + 1);
        // Only the drawing is skipped; the item has already moved.
        if (!layer)
            continue;
        layer->fill(zeroLevelColour());
        {
            // The inner block ends the painter before applyTransform() works on the same image.
            QPainter painter(layer);
            painter.setRenderHint(QPainter::Antialiasing, false);
            m_items[i]->draw(painter);
        }
        applyTransform(*layer);
    }
}
