#pragma once

#include <QMatrix4x4>
#include <QVector3D>
#include <QVector4D>
#include <QVector>

class CBoundingBox;

// A view volume: six planes (normals pointing out) and eight corners.
class CFrustum
{
public:
    enum Result { Outside = 0, Inside = 1, Intersecting = 2 };

    void update(const QMatrix4x4 &projection, const QMatrix4x4 &view);
    int classify(const CBoundingBox &box) const;

    // Left, right, bottom, top, near, far.
    QVector<QVector4D> planes;
    QVector<QVector3D> corners;
};
