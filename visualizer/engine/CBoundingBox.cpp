/*
 * Builds, merges and maps axis-aligned boxes held as a centre and half extents. merge and
 * transform find a lower and an upper corner and hand them to fromMinMax, which works out the
 * stored form. A cleared box is a point at the origin, so merging with it stretches the result to
 * take in the origin.
 */
#include "CBoundingBox.h"

#include <QMatrix4x4>
#include <QVector4D>

#include <cmath>
#include <limits>

CBoundingBox::CBoundingBox(const QVector3D &c, const QVector3D &h)
    : centre(c)
    , halfExtents(h)
{
}

CBoundingBox CBoundingBox::fromMinMax(const QVector3D &a, const QVector3D &b)
{
    const QVector3D d = b - a;
    // The absolute values let a and b be any two opposite corners: x values of 4 and -2 give
    // centre 1 and half extent 3 in either order.
    return CBoundingBox((a + b) / 2.0f, QVector3D(std::fabs(d.x()), std::fabs(d.y()), std::fabs(d.z())) / 2.0f);
}

void CBoundingBox::clear()
{
    centre = QVector3D();
    halfExtents = QVector3D();
}

QVector<QVector3D> CBoundingBox::corners() const
{
    const float cx = centre.x(), cy = centre.y(), cz = centre.z();
    const float hx = halfExtents.x(), hy = halfExtents.y(), hz = halfExtents.z();
    return {QVector3D(cx - hx, cy + hy, cz + hz), QVector3D(cx + hx, cy + hy, cz + hz),
            QVector3D(cx + hx, cy - hy, cz + hz), QVector3D(cx - hx, cy - hy, cz + hz),
            QVector3D(cx - hx, cy + hy, cz - hz), QVector3D(cx + hx, cy + hy, cz - hz),
            QVector3D(cx + hx, cy - hy, cz - hz), QVector3D(cx - hx, cy - hy, cz - hz)};
}

void CBoundingBox::merge(const CBoundingBox &other)
{
    const QVector3D lo(qMin(minimum().x(), other.minimum().x()), qMin(minimum().y(), other.minimum().y()),
                       qMin(minimum().z(), other.minimum().z()));
    const QVector3D hi(qMax(maximum().x(), other.maximum().x()), qMax(maximum().y(), other.maximum().y()),
                       qMax(maximum().z(), other.maximum().z()));
    *this = fromMinMax(lo, hi);
}

void CBoundingBox::transform(const QMatrix4x4 &matrix)
{
    // Starting from the infinities lets the first corner set both ends, whatever the sign of its
    // coordinates.
    const float inf = std::numeric_limits<float>::infinity();
    QVector3D lo(inf, inf, inf);
    QVector3D hi(-inf, -inf, -inf);
    for (const QVector3D &c : corners()) {
        QVector4D p = matrix * QVector4D(c, 1.0f);
        // Affine matrices give w = 1 and need no division; w = 0 cannot be divided by.
        if (p.w() != 0.0f && p.w() != 1.0f)
            p /= p.w();
        lo = QVector3D(qMin(lo.x(), p.x()), qMin(lo.y(), p.y()), qMin(lo.z(), p.z()));
        hi = QVector3D(qMax(hi.x(), p.x()), qMax(hi.y(), p.y()), qMax(hi.z(), p.z()));
    }
    *this = fromMinMax(lo, hi);
}

CBoundingBox CBoundingBox::transformed(const QMatrix4x4 &matrix) const
{
    CBoundingBox box = *this;
    box.transform(matrix);
    return box;
}
