#pragma once

#include <QVector3D>
#include <QVector>

class QMatrix4x4;

// An axis-aligned box held as centre and half extents; all zero when cleared.
class CBoundingBox
{
public:
    CBoundingBox() = default;
    CBoundingBox(const QVector3D &centre, const QVector3D &halfExtents);

    // Centre (a + b) / 2, half extents |b - a| / 2 per axis.
    static CBoundingBox fromMinMax(const QVector3D &a, const QVector3D &b);
    void clear();
    // The eight corners: top face (+y) then bottom, front (+z) before back.
    QVector<QVector3D> corners() const;
    // The smallest box holding both.
    void merge(const CBoundingBox &other);
    // The box of the eight corners mapped through the matrix (with the
    // division by w of projective matrices).
    void transform(const QMatrix4x4 &matrix);
    CBoundingBox transformed(const QMatrix4x4 &matrix) const;
    QVector3D minimum() const { return centre - halfExtents; }
    QVector3D maximum() const { return centre + halfExtents; }
    QVector3D size() const { return halfExtents * 2.0f; }

    QVector3D centre;
    QVector3D halfExtents;
};
