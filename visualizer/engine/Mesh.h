#pragma once

#include "CBoundingBox.h"

#include <QString>
#include <QVector>

class QOpenGLShaderProgram;

// GPU geometry of the 3D renderer and the base of every drawable shape. The
// geometry lives in separate vertex buffers (positions, normals, texture
// coordinates, tangents) and a 32-bit index buffer; the CPU side keeps the
// bounding box, the source path of model meshes and the vertex count.
class Mesh
{
public:
    Mesh();
    virtual ~Mesh();
    Mesh(const Mesh &) = delete;
    Mesh &operator=(const Mesh &) = delete;

    virtual int vertexCount() const { return vertices.size(); }
    const CBoundingBox &boundingBox() const { return box; }
    void setBoundingBox(const CBoundingBox &value) { box = value; }
    const QString &sourcePath() const { return source; }
    int modelFlag() const { return model; }

protected:
    QString source;
    int model = 0;
    QVector<float> vertices;
    CBoundingBox box;
};
