#pragma once

#include "CBoundingBox.h"

#include <QOpenGLBuffer>
#include <QString>
#include <QVector>

#include <memory>

class QMatrix4x4;
class QOpenGLShaderProgram;
class QOpenGLVertexArrayObject;

namespace Preview3D {

// The GPU mesh of the fixture model preview: position, normal, texture and
// tangent buffers, 32-bit triangle indices and a vertex array recorded for
// the preview's one program. Needs the preview's context current.
class Mesh
{
public:
    Mesh();
    virtual ~Mesh();
    Mesh(const Mesh &) = delete;
    Mesh &operator=(const Mesh &) = delete;

    // Sets the world, normal and view-projection matrices and draws the
    // indices (the two flags are not used by the preview).
    virtual void draw(const QMatrix4x4 &model, bool flag, bool secondFlag, const QMatrix4x4 &viewProjection);
    // The same draw with a vertex array made for the call.
    virtual void drawElements();
    virtual int vertexCount() const { return positions.size() / 3; }
    virtual void setupAttributes();

    void setVertices(const float *data, int count);
    void setNormals(const float *data, int count);
    void setTexCoords(const float *data, int count);
    void setTangents(const float *data, int count);
    void setIndices(const quint32 *data, int count);
    // Binds the attributes for another program (nothing for the same one).
    void setProgram(QOpenGLShaderProgram *program);
    QOpenGLShaderProgram *program() const { return shader; }
    const CBoundingBox &boundingBox() const { return box; }
    void setBoundingBox(const CBoundingBox &value) { box = value; }
    int indexCount() const { return indexTotal; }

protected:
    void bindAttributes();
    void setMatrices(const QMatrix4x4 &world, const QMatrix4x4 &viewProjection);

    unsigned int primitive;
    QString name;
    QOpenGLShaderProgram *shader = nullptr;
    QOpenGLBuffer positionBuffer;
    QOpenGLBuffer normalBuffer;
    QOpenGLBuffer texCoordBuffer;
    QOpenGLBuffer tangentBuffer;
    QOpenGLBuffer indexBuffer;
    std::unique_ptr<QOpenGLVertexArrayObject> vertexArray;
    int indexTotal = 0;
    CBoundingBox box;
    QVector<float> positions;
    QVector<float> normals;
    QVector<quint32> indices;
    QVector<float> tangents;
};

} // namespace Preview3D
