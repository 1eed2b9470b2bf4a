/*
 * Builds the lines of a wall grid as vertex pairs. The direction selects two axes, the arrays are
 * sized from an estimated line count, and a lambda fills them two vertices at a time. Lines step
 * outward from zero in both directions, so the bounds must enclose zero for the lines to stay
 * inside them.
 */
#include "MeshGrid.h"

MeshGrid::MeshGrid(int d, float a, float b, const QVector3D &lo, const QVector3D &hi)
    : direction(d)
    , stepA(a)
    , stepB(b)
    , low(lo)
    , high(hi)
{
    mode = 0x0001; // GL_LINES
}

MeshGrid *MeshGrid::create(int d, float a, float b, const QVector3D &lo, const QVector3D &hi)
{
    auto *m = new MeshGrid(d, a, b, lo, hi);
    m->build();
    return m;
}

void MeshGrid::build()
{
    // Axis indices: lines of family A run along `along` and step over `over`;
    // family B the other way round.
    int along = 1, over = 0;
    QVector3D normal(0, 0, -1);
    switch (direction) {
    case 0: normal = QVector3D(0, 0, -1); along = 1; over = 0; break;
    case 1: normal = QVector3D(0, 1, 0); along = 2; over = 0; break;
    case 2: normal = QVector3D(0, 0, 1); along = 1; over = 0; break;
    case 3: normal = QVector3D(1, 0, 0); along = 1; over = 2; break;
    case 4: normal = QVector3D(-1, 0, 0); along = 1; over = 2; break;
    default: normal = QVector3D(0, -1, 0); along = 2; over = 0; break;
    }
    // A step of zero or less would keep the loops below from ending, so it yields no lines at all.
    const bool steps = stepA > 0.0f && stepB > 0.0f;
    // Counts vertices, with four spare lines for rounding and the zero lines. Bounds of -500 to
    // 500 on both axes with steps of 100 give (10 + 10 + 4) * 2 = 48, while the loops write 22
    // lines, or 44 vertices.
    const int capacity = steps ? int(((high[over] - low[over]) / stepA + (high[along] - low[along]) / stepB + 4) * 2) : 0;
    QVector<float> positions(qMax(0, capacity) * 3), normals(qMax(0, capacity) * 3), tangents(qMax(0, capacity) * 3),
        uv(qMax(0, capacity) * 2);
    written = 0;
    auto line = [&](int alongAxis, int overAxis, float at, const QVector2D &uvStart, const QVector2D &uvEnd) {
        // Lines beyond the estimate are dropped rather than written past the arrays.
        if (written + 2 > capacity)
            return;
        for (int end = 0; end < 2; ++end) {
            QVector3D p;
            p[overAxis] = at;
            p[alongAxis] = end == 0 ? low[alongAxis] : high[alongAxis];
            QVector3D t;
            t[alongAxis] = 1.0f;
            const int v = written++;
            for (int k = 0; k < 3; ++k) {
                positions[v * 3 + k] = p[k];
                normals[v * 3 + k] = normal[k];
                tangents[v * 3 + k] = t[k];
            }
            const QVector2D c = end == 0 ? uvStart : uvEnd;
            uv[v * 2] = c.x();
            uv[v * 2 + 1] = c.y();
        }
    };
    if (steps) {
        // Starts one step out because the next loop draws the line at zero; starting both at zero
        // would draw it twice.
        for (float c = stepA; c <= high[over]; c += stepA)
            line(along, over, c, QVector2D(0, 0), QVector2D(1, 0));
        for (float c = 0.0f; c >= low[over]; c -= stepA)
            line(along, over, c, QVector2D(0, 1), QVector2D(1, 1));
        for (float c = stepB; c <= high[along]; c += stepB)
            line(over, along, c, QVector2D(0, 0), QVector2D(0, 1));
        for (float c = 0.0f; c >= low[along]; c -= stepB)
            line(over, along, c, QVector2D(1, 0), QVector2D(1, 1));
    }
    QVector<quint32> indices;
    // Indexes only the vertices written, so the unused zero-filled tail of the arrays is uploaded
    // but never drawn.
    for (int i = 0; i < written; ++i)
        indices << quint32(i);
    if (positions.isEmpty())
        return;
    uploadBuffers(positions, normals, uv, tangents, indices);
}
