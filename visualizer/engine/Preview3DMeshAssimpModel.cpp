/*
 * Reads a model file within a size bound, has the global CMeshAssimpModel import it, and keeps
 * copies of its vertex lists and node tree. load goes on to upload the lists into the buffers of
 * the base class; setProgram must follow before anything is drawn. Drawing walks the node tree,
 * and all nodes share one vertex array and one index buffer.
 */
#include "Preview3DMeshAssimpModel.h"

#include <QFile>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>

#include <cmath>
#include <limits>

namespace Preview3D {

CMeshAssimpModel::CMeshAssimpModel(const QString &path, bool centre)
    : centreFlag(centre ? 1 : 0)
{
    // Ends in a slash so that file names can be appended: models/head.obj gives models/.
    folderPath = QFileInfo(path).path() + QLatin1Char('/');
    // Only a regular file is opened (a FIFO would block the open), and it is
    // read no further than the bound.
    QFile file(path);
    QByteArray bytes;
    if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) && !file.isSequential()
        && file.size() <= maxFileSize)
        bytes = file.read(maxFileSize + 1);
    // One byte beyond the bound was asked for, so a file that grew after the size check is noticed
    // here and dropped instead of being imported cut off.
    if (bytes.size() > maxFileSize)
        bytes.clear();
    ::CMeshAssimpModel imported(bytes, centre);
    take(imported);
    name = path;
}

CMeshAssimpModel::CMeshAssimpModel(const QByteArray &bytes, bool centre)
    : centreFlag(centre ? 1 : 0)
{
    ::CMeshAssimpModel imported(bytes, centre);
    take(imported);
}

CMeshAssimpModel::~CMeshAssimpModel() = default;

void CMeshAssimpModel::take(const ::CMeshAssimpModel &imported)
{
    positions = imported.positionList();
    normals = imported.normalList();
    indices = imported.indexList();
    // Only the first texture coordinate channel is kept.
    if (!imported.texCoordChannels().isEmpty())
        texCoords = imported.texCoordChannels().first();
    meshEntries = imported.entries();
    root = imported.rootNode();
    const float inf = std::numeric_limits<float>::infinity();
    QVector3D lo(inf, inf, inf);
    QVector3D hi;
    imported.computeBounds(root, QMatrix4x4(), lo, hi);
    // If no vertex lowered lo it is still infinite; taking hi, which starts at the origin, gives
    // an empty box there instead of an infinite one.
    if (!std::isfinite(lo.x()))
        lo = hi;
    box = CBoundingBox::fromMinMax(lo, hi);
}

bool CMeshAssimpModel::upload()
{
    if (positions.isEmpty())
        return false;
    // Needs a current context. Normals or texture coordinates that are missing leave their buffers
    // uncreated, and the attribute setup then skips them.
    setVertices(positions.constData(), positions.size());
    if (!normals.isEmpty())
        setNormals(normals.constData(), normals.size());
    if (!texCoords.isEmpty())
        setTexCoords(texCoords.constData(), texCoords.size());
    setIndices(indices.constData(), indices.size());
    return true;
}

CMeshAssimpModel *CMeshAssimpModel::load(const QString &path, bool centre)
{
    // The caller owns the returned model; one that has nothing to upload is deleted here.
    auto *model = new CMeshAssimpModel(path, centre);
    if (!model->upload()) {
        delete model;
        return nullptr;
    }
    return model;
}

void CMeshAssimpModel::draw(const QMatrix4x4 &model, bool, bool, const QMatrix4x4 &viewProjection)
{
    // This check also covers drawNode, which uses the current context without testing it.
    if (!QOpenGLContext::currentContext() || !shader || !vertexArray)
        return;
    vertexArray->bind();
    drawNode(root, model, QMatrix4x4(), viewProjection);
    vertexArray->release();
}

// The accumulated matrix is passed by value, so each child starts from its parent's transformation
// and siblings do not affect one another.
void CMeshAssimpModel::drawNode(const SModelNode &node, const QMatrix4x4 &model, QMatrix4x4 accumulated,
                                const QMatrix4x4 &viewProjection)
{
    accumulated = accumulated * node.transformation;
    // The node's own transformation acts first, then those of its ancestors, then the model matrix
    // of the scene object.
    setMatrices(model * accumulated, viewProjection);
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    for (const QSharedPointer<SMeshEntry> &entry : node.meshes) {
        // The last argument is a byte offset into the index buffer: a first index of 300 starts at
        // byte 1200.
        gl->glDrawElements(GL_TRIANGLES, GLsizei(entry->indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void *>(quintptr(entry->firstIndex) * 4));
    }
    for (const SModelNode &child : node.children)
        drawNode(child, model, accumulated, viewProjection);
}

} // namespace Preview3D
