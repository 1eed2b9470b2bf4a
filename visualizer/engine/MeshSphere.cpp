/*
 * Builds a sphere as rings of vertices from the north pole to the south, then joins them with a
 * fan at each pole and quads between.
 */
#include "MeshSphere.h"

#include <cmath>

MeshSphere::MeshSphere(float r, int t, int l)
    : radius(r)
    , stacks(qMax(2, t))
    , slices(qMax(1, l))
{
}

MeshSphere *MeshSphere::create(float r, float t, int l)
{
    // The float stack count is truncated, so 8.9 gives 8; the constructor then raises it to at
    // least 2.
    auto *m = new MeshSphere(r, int(t), l);
    m->build();
    return m;
}

void MeshSphere::build()
{
    const float pi = 3.14159265f;
    const int T = stacks, L = slices;
    QVector<float> positions, normals, tangents, uv;
    QVector<quint32> indices;
    for (int i = 0; i <= T; ++i) {
        const float t = pi / 2.0f - float(i) * pi / float(T);
        // Each ring has L + 1 vertices: the last repeats the first position with u = 1, so the
        // texture does not run backwards across the seam.
        for (int j = 0; j <= L; ++j) {
            const float p = float(j) * 2.0f * pi / float(L);
            positions << std::cos(p) * std::cos(t) * radius << std::sin(t) * radius << std::sin(p) * std::cos(t) * radius;
            normals << std::cos(p) * std::cos(t) << std::sin(t) << std::sin(p) * std::cos(t);
            tangents << std::sin(p) << 0.0f << -std::cos(p);
            uv << float(j) / float(L) << 1.0f - float(i) / float(T);
        }
    }
    const quint32 W = quint32(L + 1);
    for (int m = 0; m < L; ++m)
        indices << W + quint32(m) << 0u << W + quint32(m) + 1;
    // With T = 2 this loop is empty and the two fans meet at the equator.
    for (int k = 1; k <= T - 2; ++k) {
        for (int m = 0; m < L; ++m) {
            const quint32 a = quint32(k) * W + quint32(m);
            indices << a << a + 1 << a + W << a + W << a + 1 << a + W + 1;
        }
    }
    // For T = 4 and L = 8, W is 9, P is 27 and the south pole is vertex 36.
    const quint32 P = quint32(T - 1) * W;
    for (int m = 0; m < L; ++m)
        indices << P + quint32(m) << quint32(T) * W << P + quint32(m) + 1;
    uploadBuffers(positions, normals, uv, tangents, indices);
}
