/*
 * Builds a horizontal grid of (NX + 1) by (NZ + 1) vertices centred on the origin in X and Z, with
 * normals up and UVs running from 0 to 1 once across the whole plane. The constructor raises both
 * segment counts to at least 1, so the divisions stay defined.
 */
#include "MeshPlane.h"

MeshPlane::MeshPlane(float sx, float sz, int nx, int nz, float y)
    : sizeX(sx)
    , sizeZ(sz)
    , segmentsX(qMax(1, nx))
    , segmentsZ(qMax(1, nz))
    , heightY(y)
{
}

MeshPlane *MeshPlane::create(float sx, float sz, int nx, int nz, float y)
{
    auto *m = new MeshPlane(sx, sz, nx, nz, y);
    m->build();
    return m;
}

void MeshPlane::build()
{
    const int NX = segmentsX, NZ = segmentsZ;
    QVector<float> positions, normals, tangents, uv;
    QVector<quint32> indices;
    for (int j = 0; j <= NZ; ++j) {
        for (int l = 0; l <= NX; ++l) {
            positions << float(l) * sizeX / float(NX) - sizeX / 2.0f << heightY
                      << float(j) * sizeZ / float(NZ) - sizeZ / 2.0f;
            normals << 0.0f << 1.0f << 0.0f;
            tangents << 1.0f << 0.0f << 0.0f;
            uv << float(l) / float(NX) << float(j) / float(NZ);
        }
    }
    const quint32 W = quint32(NX + 1);
    for (int j = 0; j < NZ; ++j) {
        for (int k = 0; k < NX; ++k) {
            const quint32 a = quint32(j) * W + quint32(k);
            // With NX = 2, W is 3, and the cell j = 1, k = 0 has a = 3, giving triangles 3, 6, 7
            // and 3, 7, 4. Both wind counter-clockwise seen from above, matching the normals.
            indices << a << a + W << a + W + 1 << a << a + W + 1 << a + 1;
        }
    }
    box = CBoundingBox::fromMinMax(QVector3D(-sizeX / 2.0f, 0.0f, -sizeZ / 2.0f), QVector3D(sizeX / 2.0f, 0.0f, sizeZ / 2.0f));
    uploadBuffers(positions, normals, uv, tangents, indices);
}
