/*
 * Keeps geometry on the CPU, copies it into GL buffers once a context is current, and draws it
 * indexed through a vertex array recorded for the current program. uploadBuffers stores the data
 * and tries the upload; setProgram and draw try again through ensureUploaded, so a mesh built
 * without a context gets its buffers later. The view comes from the camera given to draw, or else
 * from the shared one. drawElements and drawElementsInstanced set no matrices and do nothing until
 * a vertex array exists.
 */
#include "Mesh.h"

#include "CCamera.h"

#include <QMatrix4x4>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>

#include <memory>

namespace {
CCamera *meshViewCamera = nullptr;

void meshFill(QOpenGLBuffer &buffer, const void *data, int bytes)
{
    if (!buffer.isCreated())
        buffer.create();
    buffer.bind();
    buffer.setUsagePattern(QOpenGLBuffer::StaticDraw);
    buffer.allocate(data, bytes);
    buffer.release();
}
} // namespace

CCamera *currentViewCamera()
{
    return meshViewCamera;
}

// Stores the bare pointer without taking ownership, so the camera must stay alive until another
// one or null is set.
void setCurrentViewCamera(CCamera *camera)
{
    meshViewCamera = camera;
}

Mesh::Mesh()
    : mode(GL_TRIANGLES)
    , positionBuffer(QOpenGLBuffer::VertexBuffer)
    , normalBuffer(QOpenGLBuffer::VertexBuffer)
    , texCoordBuffer(QOpenGLBuffer::VertexBuffer)
    , tangentBuffer(QOpenGLBuffer::VertexBuffer)
    , indexBuffer(QOpenGLBuffer::IndexBuffer)
{
}

Mesh::~Mesh()
{
    // GL objects need the context that made them; without one they are
    // left to the context's own destruction.
    if (QOpenGLContext::currentContext()) {
        vertexArray.reset();
        positionBuffer.destroy();
        normalBuffer.destroy();
        texCoordBuffer.destroy();
        tangentBuffer.destroy();
        indexBuffer.destroy();
    } else if (vertexArray) {
        (void)vertexArray.release();
    }
}

void Mesh::uploadBuffers(const QVector<float> &positions, const QVector<float> &normals,
                         const QVector<float> &texCoords, const QVector<float> &tangents,
                         const QVector<quint32> &indices)
{
    cpu.positions = positions;
    cpu.normals = normals;
    cpu.texCoords = texCoords;
    cpu.tangents = tangents;
    cpu.indices = indices;
    indexTotal = indices.size();
    // Clearing the flag forces a refill, so calling this again replaces the data in buffers that
    // already exist.
    uploaded = false;
    ensureUploaded();
}

bool Mesh::ensureUploaded()
{
    if (uploaded)
        return true;
    // A mesh without positions never counts as uploaded, which also keeps draw from issuing a call
    // for it.
    if (!QOpenGLContext::currentContext() || cpu.positions.isEmpty())
        return false;
    // Sizes are in bytes, at 4 per float or index: a quad's 12 position floats take 48.
    meshFill(positionBuffer, cpu.positions.constData(), cpu.positions.size() * 4);
    if (!cpu.normals.isEmpty())
        meshFill(normalBuffer, cpu.normals.constData(), cpu.normals.size() * 4);
    if (!cpu.texCoords.isEmpty())
        meshFill(texCoordBuffer, cpu.texCoords.constData(), cpu.texCoords.size() * 4);
    if (!cpu.tangents.isEmpty())
        meshFill(tangentBuffer, cpu.tangents.constData(), cpu.tangents.size() * 4);
    if (!cpu.indices.isEmpty())
        meshFill(indexBuffer, cpu.indices.constData(), cpu.indices.size() * 4);
    // Must be set before setupAttributes, which calls back into this method; with the flag still
    // false the two would recurse without end.
    uploaded = true;
    if (shader)
        setupAttributes();
    return true;
}

// Setting the same program again keeps the existing recording. Null leaves the old vertex array in
// place, but draw then returns early.
void Mesh::setProgram(QOpenGLShaderProgram *program)
{
    if (program == shader)
        return;
    shader = program;
    setupAttributes();
}

void Mesh::bindAttributes(QOpenGLShaderProgram *program)
{
    struct Attribute
    {
        const char *name;
        QOpenGLBuffer *buffer;
        int size;
    };
    const Attribute table[] = {{"vertexPosition", &positionBuffer, 3},
                               {"vertexNormal", &normalBuffer, 3},
                               {"vertexTexCoord", &texCoordBuffer, 2},
                               {"vertexTangent", &tangentBuffer, 3}};
    for (const Attribute &a : table) {
        // A stream that was not supplied, or that the program does not use, is skipped, so one
        // mesh can serve programs with different inputs.
        if (!a.buffer->isCreated())
            continue;
        const int location = program->attributeLocation(a.name);
        if (location < 0)
            continue;
        a.buffer->bind();
        program->enableAttributeArray(location);
        program->setAttributeBuffer(location, GL_FLOAT, 0, a.size, 0);
    }
    // The index buffer binding is part of the vertex array's state, so it is made while the
    // caller's array is bound and is not released here.
    if (indexBuffer.isCreated())
        indexBuffer.bind();
}

void Mesh::setupAttributes()
{
    if (!shader || !ensureUploaded() || !positionBuffer.isCreated())
        return;
    if (!vertexArray) {
        vertexArray = std::make_unique<QOpenGLVertexArrayObject>();
        vertexArray->create();
    }
    vertexArray->bind();
    bindAttributes(shader);
    vertexArray->release();
    ++setups;
}

// The program must already be bound, because setUniformValue writes to the program in use. Without
// any camera the view-projection is the identity, so world coordinates are taken as clip space.
void Mesh::setMatrices(const QMatrix4x4 &world, CCamera *camera)
{
    if (!shader)
        return;
    shader->setUniformValue("g_worldMat", world);
    shader->setUniformValue("g_normaldMat", world.normalMatrix());
    CCamera *view = camera ? camera : currentViewCamera();
    const QMatrix4x4 viewProjection = view ? view->viewProjection : QMatrix4x4();
    shader->setUniformValue("g_modelViewProjectionMat", viewProjection * world);
}

void Mesh::draw(const QMatrix4x4 &world, bool, unsigned int, CCamera *camera)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context || !shader || !ensureUploaded())
        return;
    setMatrices(world, camera);
    QOpenGLExtraFunctions *gl = context->extraFunctions();
    if (!camera) {
        if (!vertexArray)
            setupAttributes();
        if (!vertexArray)
            return;
        vertexArray->bind();
        gl->glDrawElements(mode, indexTotal, GL_UNSIGNED_INT, nullptr);
        vertexArray->release();
        return;
    }
    // A vertex array belongs to a single GL context, even where buffers are shared. Passing a
    // camera therefore records a throwaway array for this draw and leaves the stored one
    // untouched.
    QOpenGLVertexArrayObject temporary;
    temporary.create();
    temporary.bind();
    bindAttributes(shader);
    gl->glDrawElements(mode, indexTotal, GL_UNSIGNED_INT, nullptr);
    temporary.release();
    temporary.destroy();
}

void Mesh::drawElements()
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context || !vertexArray)
        return;
    vertexArray->bind();
    context->extraFunctions()->glDrawElements(mode, indexTotal, GL_UNSIGNED_INT, nullptr);
    vertexArray->release();
}

void Mesh::drawElementsInstanced(int count, qintptr offset)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context || !vertexArray || count <= 0)
        return;
    QOpenGLExtraFunctions *gl = context->extraFunctions();
    vertexArray->bind();
    for (GLuint column = 0; column < 4; ++column) {
        gl->glEnableVertexAttribArray(3 + column);
        // The pointer captures the array buffer bound at this moment, so the caller binds the
        // matrix buffer first. A matrix spans 64 bytes, and column 2 starts at offset + 32. The
        // program's named attributes must stay off locations 3 to 6, since these calls would
        // replace them.
        gl->glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                                  reinterpret_cast<const void *>(offset + qintptr(column * 4 * sizeof(float))));
        // A divisor of 1 advances the matrix once per copy instead of once per vertex.
        gl->glVertexAttribDivisor(3 + column, 1);
    }
    gl->glDrawElementsInstanced(mode, indexTotal, GL_UNSIGNED_INT, nullptr, count);
    for (GLuint column = 0; column < 4; ++column) {
        // These settings live in the stored vertex array, so they are undone before release;
        // otherwise later plain draws would still fetch from the matrix buffer.
        gl->glVertexAttribDivisor(3 + column, 0);
        gl->glDisableVertexAttribArray(3 + column);
    }
    vertexArray->release();
}
