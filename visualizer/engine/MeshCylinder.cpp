/*
 * Builds the side wall as rings joined by quads, then adds two triangle fans as caps. The caps
 * have vertices of their own because their normals point along Y. The constructor raises segments
 * to at least 1 and rings to at least 2, which keeps the divisions by S and R - 1 defined.
 */
#include "MeshCylinder.h"

#include <cmath>

MeshCylinder::MeshCylinder(float bottom, float top, float h, int s, int r)
    : bottomRadius(bottom)
    , topRadius(top)
    , height(h)
    , segments(qMax(1, s))
    , rings(qMax(2, r))
{
}

MeshCylinder *MeshCylinder::create(float bottom, float top, float h, int s, int r)
{
    auto *m = new MeshCylinder(bottom, top, h, s, r);
    m->build();
    return m;
}

void MeshCylinder::build()
{
    const float twoPi = 6.2831855f;
    const int S = segments, R = rings;
    // Only the sign of the taper is used, so wall normals tilt by 45 degrees whatever the real
    // slope, and have length √2 when the radii differ.
    const float slope = bottomRadius > topRadius ? 1.0f : (bottomRadius < topRadius ? -1.0f : 0.0f);
    QVector<float> positions, normals;
    QVector<quint32> indices;
    for (int i = 0; i < R; ++i) {
        const float y = float(i) * height / float(R - 1) - height / 2.0f;
        const float radius = i == R - 1 ? topRadius : bottomRadius;
        // The last vertex repeats the first position, so wall quads need no wrap-around: 20
        // segments give 21 vertices a ring, and ring 1 starts at index 21.
        for (int j = 0; j <= S; ++j) {
            const float a = float(j) * twoPi / float(S);
            positions << std::cos(a) * radius << y << std::sin(a) * radius;
            normals << std::cos(a) << slope << std::sin(a);
        }
    }
    for (int i = 0; i < R - 1; ++i) {
        const quint32 b = quint32(i * (S + 1));
        const quint32 a = b + quint32(S + 1);
        for (int k = 0; k < S; ++k) {
            const quint32 kk = quint32(k);
            indices << b + kk << b + kk + 1 << a + kk << a + kk << b + kk + 1 << a + kk + 1;
        }
    }
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? height / 2.0f : -height / 2.0f;
        const float radius = cap == 0 ? topRadius : bottomRadius;
        const float ny = y >= 0.0f ? 1.0f : -1.0f;
        const quint32 c = quint32(positions.size() / 3);
        positions << 0.0f << y << 0.0f;
        normals << 0.0f << ny << 0.0f;
        for (int k = 0; k < S; ++k) {
            const float a = float(k) * twoPi / float(S);
            positions << std::cos(a) * radius << y << std::sin(a) * radius;
            normals << 0.0f << ny << 0.0f;
        }
        // The modulo closes the fan: with 20 segments, k = 19 joins the last rim vertex to the
        // first, c + 1.
        for (int k = 0; k < S; ++k)
            indices << c << c + 1 + quint32((k + 1) % S) << c + 1 + quint32(k);
    }
    uploadBuffers(positions, normals, {}, {}, indices);
}
