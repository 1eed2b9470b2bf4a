#pragma once

#include "CEffect.h"

#include <QAtomicInt>
#include <QList>
#include <QMutex>
#include <QPainterPath>
#include <QPointF>
#include <QVector>

// Base of the position kinds: moves the pan and tilt of the elements along a
// figure drawn as points in the unit square (x pan, y tilt). Values are
// computed on demand from the points under the effect's lock held for
// writing. The point of each step is kept once computed (every element of a
// rig asks for the same few steps every tick) until the step count, the
// points or the kind's path change. The resolution is the number of elements.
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
    // As valueAtStep for every step, under one lock.
    void pointsAtSteps(const int *steps, int count, QPointF *out) override;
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
    // The point of step r of the figure, from the table when it is valid for
    // n steps, the points and the path; called under the lock for writing.
    QPointF stepPoint(int r, int n, const QList<QPointF> &points);

    // Steps of longer figures are computed every time (the table would grow
    // past a few hundred kilobytes).
    static const int MaxTableSteps = 16384;

    QEffectParameter *m_points = nullptr;
    QEffectParameter *m_phasing = nullptr;
    QEffectParameter *m_symmetry = nullptr;
    mutable QMutex m_pathMutex;
    QPainterPath m_path;
    // Counts the path's changes: the curve kinds draw their points from it.
    QAtomicInt m_pathRevision;
    // Points by step and whether each is filled, with what they were
    // computed from (the list shares the parameter's data while unchanged).
    QVector<QPointF> m_stepPoints;
    QVector<bool> m_stepKnown;
    QList<QPointF> m_stepSource;
    int m_stepPathRevision = -1;
};
