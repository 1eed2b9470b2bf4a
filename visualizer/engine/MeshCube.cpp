/*
 * Builds a box from eight shared corners, without normals or UVs, choosing the index list by the
 * primitive, which the constructor sets before build reads it.
 */
#include "MeshCube.h"

MeshCube::MeshCube(float x, float y, float z, unsigned int primitive)
    : sx(x)
    , sy(y)
    , sz(z)
{
    mode = primitive;
}

MeshCube *MeshCube::create(float x, float y, float z, unsigned int primitive)
{
    auto *m = new MeshCube(x, y, z, primitive);
    m->build();
    return m;
}

void MeshCube::build()
{
    const float x = sx / 2.0f, y = sy / 2.0f, z = sz / 2.0f;
    const QVector<float> positions = {-x, y, z, x, y, z, x, -y, z, -x, -y, z, -x, -y, -z, -x, y, -z, x, y, -z, x, -y, -z};
    QVector<quint32> indices;
    if (mode == 0x0004) {
        indices = {0, 1, 3, 2, 3, 1, 1, 6, 2, 7, 2, 6, 6, 5, 7, 4, 7, 5,
                   5, 0, 4, 3, 4, 0, 0, 5, 6, 1, 0, 6, 3, 2, 4, 7, 4, 2};
    } else {
        // Read as a line strip, this gives 17 segments: the twelve edges plus five repeats.
        indices = {0, 1, 2, 3, 0, 5, 4, 3, 0, 1, 6, 7, 2, 7, 4, 5, 6, 1};
    }
    uploadBuffers(positions, {}, {}, {}, indices);
}
