/*
 * Sweeps a circle of M vertices around the Z axis in n steps and joins neighbouring circles with
 * two triangles per quad. The constructor clamps both segment counts to at least 1.
 */
#include "MeshTorus.h"

#include <QVector3D>

#include <cmath>

MeshTorus::MeshTorus(float tube, float ring, int n, int m, bool h)
    : tubeRadius(tube)
    , ringRadius(ring)
    , ringSegments(qMax(1, n))
    , tubeSegments(qMax(1, m))
    , half(h)
{
}

MeshTorus *MeshTorus::create(float tube, float ring, int n, int m, bool h)
{
    auto *t = new MeshTorus(tube, ring, n, m, h);
    t->build();
    return t;
}

void MeshTorus::build()
{
    const float twoPi = 6.2831855f;
    const int N = ringSegments, M = tubeSegments, n = ringSteps();
    QVector<float> positions, normals, uv;
    QVector<quint32> indices;
    // Circle n is stored too: on a full ring it lies on circle 0 but has u = 1. A half ring keeps
    // the angle step: N = 8 gives 4 steps, ending at 180 degrees.
    for (int j = 0; j <= n; ++j) {
        const float theta = float(j) * twoPi / float(N);
        for (int k = 0; k < M; ++k) {
            const float phi = float(k) * twoPi / float(M);
            const float d = std::cos(phi) * tubeRadius + ringRadius;
            positions << d * std::cos(theta) << d * std::sin(theta) << std::sin(phi) * tubeRadius;
            const QVector3D normal =
                QVector3D(std::cos(phi) * std::cos(theta) * d, std::cos(phi) * std::sin(theta) * d, std::sin(phi) * d)
                    .normalized();
            normals << normal.x() << normal.y() << normal.z();
            uv << theta / twoPi << phi / twoPi;
        }
    }
    for (int j = 0; j < n; ++j) {
        for (int k = 0; k < M; ++k) {
            const quint32 a = quint32(j * M + k);
            const quint32 b = quint32((j + 1) * M + k);
            // The tube closes by index instead of by a repeated vertex: with M = 8, k = 7 joins
            // back to vertex 0 of the circle.
            const quint32 b1 = quint32((j + 1) * M + (k + 1) % M);
            const quint32 a1 = quint32(j * M + (k + 1) % M);
            indices << a << b << b1 << a << b1 << a1;
        }
    }
    uploadBuffers(positions, normals, uv, {}, indices);
}
