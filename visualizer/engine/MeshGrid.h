#pragma once

#include "Mesh.h"

#include <QVector2D>

#include <QVector3D>

// Grid lines in one axis plane through the origin, for a wall of the room:
// direction 0 back, 1 bottom, 2 front, 3 left, 4 right, 5 top.
class MeshGrid : public Mesh
{
public:
    static MeshGrid *create(int direction = 5, float stepA = 100.0f, float stepB = 100.0f,
                            const QVector3D &low = QVector3D(), const QVector3D &high = QVector3D());
    void build();
    int lineCount() const { return written / 2; }

private:
    MeshGrid(int direction, float stepA, float stepB, const QVector3D &low, const QVector3D &high);
    int direction;
    float stepA;
    float stepB;
    QVector3D low;
    QVector3D high;
    int written = 0;
};
