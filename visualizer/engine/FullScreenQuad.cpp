/*
 * Hands the base class four corners already in clip space, with both triangles wound
 * counter-clockwise and no normals or tangents.
 */
#include "FullScreenQuad.h"

FullScreenQuad::FullScreenQuad()
{
    const QVector<float> positions = {-1, 1, 0, 1, 1, 0, 1, -1, 0, -1, -1, 0};
    const QVector<float> uvs = {0, 1, 1, 1, 1, 0, 0, 0};
    const QVector<quint32> indices = {3, 1, 0, 3, 2, 1};
    vertices = positions;
    box = CBoundingBox::fromMinMax(QVector3D(-1, -1, 0), QVector3D(1, 1, 0));
    uploadBuffers(positions, QVector<float>(), uvs, QVector<float>(), indices);
}
