#pragma once

#include "CBoundingBox.h"

#include <QOpenGLBuffer>
#include <QString>
#include <QVector>

#include <memory>

class CCamera;
class QMatrix4x4;
class QOpenGLShaderProgram;
class QOpenGLVertexArrayObject;

// GPU geometry of the 3D renderer and the base of every drawable shape:
// separate vertex buffers (positions, normals, texture coordinates,
// tangents), a 32-bit index buffer and a vertex-array object recorded for
// the program the mesh is drawn with. The geometry is also kept on the CPU:
// it is uploaded when a GL context is current (at build time, or at the
// first draw when the mesh was built without one).
class Mesh
{
public:
    Mesh();
    virtual ~Mesh();
    Mesh(const Mesh &) = delete;
    Mesh &operator=(const Mesh &) = delete;

    virtual void draw(const QMatrix4x4 &world, bool applyMaterials, unsigned int tint, CCamera *camera);
    virtual void drawElements();
    // Draws count copies of the whole mesh, each with its own world matrix:
    // 16 floats a copy (columns first) from offset in the array buffer bound
    // now, read at locations 3 to 6. The vertex array keeps none of them.
    void drawElementsInstanced(int count, qintptr offset);
    virtual int vertexCount() const { return vertices.size(); }
    virtual void setupAttributes();

    void setProgram(QOpenGLShaderProgram *program);
    QOpenGLShaderProgram *program() const { return shader; }
    const CBoundingBox &boundingBox() const { return box; }
    void setBoundingBox(const CBoundingBox &value) { box = value; }
    const QString &sourcePath() const { return source; }
    int modelFlag() const { return model; }
    unsigned int primitive() const { return mode; }
    int indexCount() const { return indexTotal; }
    // How many times the vertex array was recorded (a program change).
    int attributeSetups() const { return setups; }

    // The CPU copies of the geometry.
    const QVector<float> &cpuPositions() const { return cpu.positions; }
    const QVector<float> &cpuNormals() const { return cpu.normals; }
    const QVector<float> &cpuTexCoords() const { return cpu.texCoords; }
    const QVector<float> &cpuTangents() const { return cpu.tangents; }
    const QVector<quint32> &cpuIndices() const { return cpu.indices; }

    // Uploads the CPU geometry when a GL context is current; true when the
    // buffers exist afterwards.
    bool ensureUploaded();
    bool isUploaded() const { return uploaded; }
    const QOpenGLVertexArrayObject *vertexArrayObject() const { return vertexArray.get(); }

protected:
    // Keeps the geometry and uploads it when a context is current.
    void uploadBuffers(const QVector<float> &positions, const QVector<float> &normals,
                       const QVector<float> &texCoords, const QVector<float> &tangents,
                       const QVector<quint32> &indices);
    void bindAttributes(QOpenGLShaderProgram *program);
    void setMatrices(const QMatrix4x4 &world, CCamera *camera);

    unsigned int mode;
    QString source;
    int model = 0;
    QOpenGLShaderProgram *shader = nullptr;
    QOpenGLBuffer positionBuffer;
    QOpenGLBuffer normalBuffer;
    QOpenGLBuffer texCoordBuffer;
    QOpenGLBuffer tangentBuffer;
    QOpenGLBuffer indexBuffer;
    std::unique_ptr<QOpenGLVertexArrayObject> vertexArray;
    int indexTotal = 0;
    QVector<float> vertices;
    CBoundingBox box;
    int setups = 0;

    struct Geometry
    {
        QVector<float> positions;
        QVector<float> normals;
        QVector<float> texCoords;
        QVector<float> tangents;
        QVector<quint32> indices;
    } cpu;
    bool uploaded = false;
};

// The camera whose view-projection meshes use when drawn without one.
CCamera *currentViewCamera();
void setCurrentViewCamera(CCamera *camera);
