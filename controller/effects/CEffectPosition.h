#pragma once

#include "CEffect.h"

#include <QList>
#include <QMutex>
#include <QPainterPath>
#include <QPointF>

// Base of the position kinds: moves the pan and tilt of the elements along a
// figure drawn as points in the unit square (x pan, y tilt). Values are
// computed on demand from the points under the effect's lock held for
// writing; nothing is precomputed. The resolution is the number of elements.
class CEffectPosition : public CEffect
{
    Q_OBJECT

public:
    enum ParameterId {
        PointsParameterId = 1,
        PhasingParameterId = 2,
        SymmetryParameterId = 3
    };

    explicit CEffectPosition(const CEffectDescriptor &descriptor, const QList<QPointF> &defaultPoints);

    // CEffect
    CEffectValue valueAtPosition(float position) override;
    CEffectValue valueAtStep(int step) override;
    CEffectValue valuesAtPosition(float position, double phasing) override;
    CEffectValue valuesAtStep(uint step, float phasing) override;
    bool interpolatesFrames() const override;
    float phasing() const override;
    QEffectParameter *phasingParameter() const override;
    void parameterChanged(QEffectParameter *parameter) override;

    // The "Symmetry" parameter: the second half of the elements moves mirrored.
    virtual QEffectParameter *symmetryParameter() const;
    // Whether the mirrored half starts half a cycle away (else at the end).
    virtual bool mirrorStartsAtHalfCycle() const;

    QEffectParameter *pointsParameter() const { return m_points; }

    // The figure for drawing in a width x height area, tilt growing upwards.
    QPainterPath scaledOutlinePath(qreal width, qreal height);

protected:
    // The point of the figure at step s (0 <= s < steps) for the points;
    // called under the lock held for writing.
    virtual QPointF pointAt(int step, int steps, const QList<QPointF> &points) const = 0;
    // The kinds that keep their own path instead of the outline cache.
    void setCachedPath(const QPainterPath &path);
    QPainterPath cachedPath() const;

private:
    QEffectParameter *m_points = nullptr;
    QEffectParameter *m_phasing = nullptr;
    QEffectParameter *m_symmetry = nullptr;
    mutable QMutex m_pathMutex;
    QPainterPath m_path;
};
