#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QVector>

// Value of an effect at a step. Each family fills the fields it produces:
// colour effects the frame, curves the level and one level per element,
// chasers the per-element levels, position effects the point and one point
// per element. The default value (level 0, invalid colour, null frame, empty
// lists) is what an effect without output answers.
struct CEffectValue
{
    float level = 0.0f;
    QColor colour;
    QPointF point;
    QImage frame;
    QVector<float> levels;
    QVector<QPointF> points;
};
