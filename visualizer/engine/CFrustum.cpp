/*
 * Builds a view volume from projection times view and sorts boxes against its planes. Call update
 * before classify and again after either matrix changes: without planes, classify answers Inside
 * for every box.
 */
#include "CFrustum.h"

#include "CBoundingBox.h"

namespace {
// The point where three planes meet (origin when they do not).
QVector3D frustumMeet(const QVector4D &a, const QVector4D &b, const QVector4D &c)
{
    const QVector3D na = a.toVector3D(), nb = b.toVector3D(), nc = c.toVector3D();
    const QVector3D bc = QVector3D::crossProduct(nb, nc);
    const float det = QVector3D::dotProduct(na, bc);
    if (det == 0.0f)
        return QVector3D();
    return (bc * -a.w() + QVector3D::crossProduct(nc, na) * -b.w() + QVector3D::crossProduct(na, nb) * -c.w()) / det;
}
} // namespace

void CFrustum::update(const QMatrix4x4 &projection, const QMatrix4x4 &view)
{
    const QMatrix4x4 c = projection * view;
    const QVector4D r0 = c.row(0), r1 = c.row(1), r2 = c.row(2), r3 = c.row(3);
    // Inward planes of the clip volume, turned outward.
    const QVector4D inward[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    planes.clear();
    for (const QVector4D &p : inward) {
        const float length = p.toVector3D().length();
        // Unit normals turn the plane equation into a distance in world units, which classify
        // compares with the box's reach.
        planes.append(length > 0.0f ? -p / length : -p);
    }
    corners.clear();
    // Corners 0 to 3 lie on the near plane and 4 to 7 on the far one, each four running left
    // bottom, right bottom, right top, left top.
    for (int nf = 4; nf <= 5; ++nf) {
        corners.append(frustumMeet(planes[0], planes[2], planes[nf]));
        corners.append(frustumMeet(planes[1], planes[2], planes[nf]));
        corners.append(frustumMeet(planes[1], planes[3], planes[nf]));
        corners.append(frustumMeet(planes[0], planes[3], planes[nf]));
    }
}

int CFrustum::classify(const CBoundingBox &box) const
{
    int result = Inside;
    for (const QVector4D &p : planes) {
        const QVector3D n = p.toVector3D();
        // Half extents (1, 2, 3) and normal (1, 0, 0) give a reach of 1: a centre at distance 2 is
        // outside, one at 0.5 straddles.
        const float reach = qAbs(n.x()) * box.halfExtents.x() + qAbs(n.y()) * box.halfExtents.y()
                            + qAbs(n.z()) * box.halfExtents.z();
        const float distance = QVector3D::dotProduct(n, box.centre) + p.w();
        if (distance - reach > 0.0f)
            return Outside;
        // No early return here, since a later plane can still put the box outside.
        if (distance + reach > 0.0f)
            result = Intersecting;
    }
    return result;
}
