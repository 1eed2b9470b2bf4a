/*
 * Builds a pyramid of five shared vertices, four side triangles and two for the base, and uploads
 * it without normals, texture coordinates or tangents.
 */
#include "MeshPyramid.h"

MeshPyramid *MeshPyramid::create()
{
    auto *m = new MeshPyramid();
    const QVector<float> positions = {0, 0, 0, -1, 1, -1, -1, 1, 1, 1, 1, 1, 1, 1, -1};
    const QVector<quint32> indices = {0, 1, 4, 0, 4, 3, 0, 3, 2, 0, 2, 1, 4, 1, 2, 4, 2, 3};
    m->vertices = positions;
    m->box = CBoundingBox::fromMinMax(QVector3D(-1, 0, -1), QVector3D(1, 1, 1));
    m->uploadBuffers(positions, {}, {}, {}, indices);
    return m;
}
