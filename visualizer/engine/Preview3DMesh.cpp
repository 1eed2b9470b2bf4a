/*
 * Keeps a mesh in GL buffers and draws it as indexed triangles. The setters fill one buffer each,
 * setProgram then records the buffers in a vertex array for that program's attribute locations,
 * and draw sets the matrices and replays the recording. Buffers are created on first fill, so an
 * attribute without data is simply left out.
 */
#include "Preview3DMesh.h"

#include <QMatrix4x4>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>

namespace Preview3D {

namespace {
// The count is in 4-byte values, floats or indices, not in vertices: three positions are 9 values
// and 36 bytes.
void previewFill(QOpenGLBuffer &buffer, const void *data, int count, QOpenGLBuffer::UsagePattern usage)
{
    if (!buffer.isCreated())
        buffer.create();
    buffer.bind();
    buffer.setUsagePattern(usage);
    buffer.allocate(data, count * 4);
    buffer.release();
}

void previewAttribute(QOpenGLShaderProgram *program, QOpenGLBuffer &buffer, const char *name, int size)
{
    if (!buffer.isCreated())
        return;
    const int location = program->attributeLocation(name);
    // The location is -1 when the linked program does not use the attribute, for example a shader
    // without tangents.
    if (location < 0)
        return;
    buffer.bind();
    program->enableAttributeArray(location);
    program->setAttributeBuffer(location, GL_FLOAT, 0, size, 0);
    // The attribute has already captured this buffer, so releasing the binding does not undo it.
    buffer.release();
}
} // namespace

Mesh::Mesh()
    : primitive(GL_TRIANGLES)
    , indexBuffer(QOpenGLBuffer::IndexBuffer)
{
}

Mesh::~Mesh()
{
    vertexArray.reset();
    positionBuffer.destroy();
    normalBuffer.destroy();
    texCoordBuffer.destroy();
    tangentBuffer.destroy();
    indexBuffer.destroy();
}

void Mesh::setVertices(const float *data, int count)
{
    previewFill(positionBuffer, data, count, QOpenGLBuffer::StaticDraw);
}

void Mesh::setNormals(const float *data, int count)
{
    previewFill(normalBuffer, data, count, QOpenGLBuffer::StaticDraw);
}

void Mesh::setTexCoords(const float *data, int count)
{
    previewFill(texCoordBuffer, data, count, QOpenGLBuffer::StaticDraw);
}

void Mesh::setTangents(const float *data, int count)
{
    previewFill(tangentBuffer, data, count, QOpenGLBuffer::StaticDraw);
}

void Mesh::setIndices(const quint32 *data, int count)
{
    previewFill(indexBuffer, data, count, QOpenGLBuffer::StaticDraw);
    indexTotal = count;
}

void Mesh::setProgram(QOpenGLShaderProgram *program)
{
    // The same program returns early, so a buffer first created after this call is not recorded
    // until setupAttributes runs again. Fill the buffers before setting the program.
    if (program == shader)
        return;
    shader = program;
    setupAttributes();
}

void Mesh::bindAttributes()
{
    previewAttribute(shader, positionBuffer, "vertexPosition", 3);
    previewAttribute(shader, normalBuffer, "vertexNormal", 3);
    previewAttribute(shader, texCoordBuffer, "vertexTexCoord", 2);
    previewAttribute(shader, tangentBuffer, "vertexTangent", 3);
    // The index buffer stays bound on purpose: its binding belongs to the vertex array, and
    // releasing it here would remove it from the recording.
    if (indexBuffer.isCreated())
        indexBuffer.bind();
}

void Mesh::setupAttributes()
{
    if (!shader || !positionBuffer.isCreated())
        return;
    if (!vertexArray) {
        vertexArray = std::make_unique<QOpenGLVertexArrayObject>();
        vertexArray->create();
    }
    vertexArray->bind();
    bindAttributes();
    vertexArray->release();
}

void Mesh::setMatrices(const QMatrix4x4 &world, const QMatrix4x4 &viewProjection)
{
    // Uniforms go to the program in use, so the caller must have bound the shader before drawing.
    shader->setUniformValue("g_worldMat", world);
    // The normal matrix is the inverse transpose of the upper 3x3 part, which keeps normals
    // perpendicular to the surface under uneven scaling.
    shader->setUniformValue("g_normaldMat", world.normalMatrix());
    shader->setUniformValue("g_modelViewProjectionMat", viewProjection * world);
}

void Mesh::draw(const QMatrix4x4 &model, bool, bool, const QMatrix4x4 &viewProjection)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context || !shader || !vertexArray)
        return;
    setMatrices(model, viewProjection);
    vertexArray->bind();
    // The null pointer is byte offset 0 in the index buffer that the vertex array holds.
    context->functions()->glDrawElements(primitive, indexTotal, GL_UNSIGNED_INT, nullptr);
    vertexArray->release();
}

void Mesh::drawElements()
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context || !shader)
        return;
    // Vertex arrays are not shared between contexts, so one made here also works where the
    // recorded one does not. No matrices are set: the program draws with the uniforms it already
    // has.
    QOpenGLVertexArrayObject temporary;
    temporary.create();
    temporary.bind();
    bindAttributes();
    context->functions()->glDrawElements(primitive, indexTotal, GL_UNSIGNED_INT, nullptr);
    temporary.release();
    temporary.destroy();
}

} // namespace Preview3D
