#include "CMeshAssimpModel.h"

#include "CCamera.h"
#include "CEngineSettings.h"
#include "CTextureCache.h"
#include "IVscaHost.h"
#include "SMaterial.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QFileInfo>
#include <QThreadPool>

#include <algorithm>
#include <cmath>

namespace {
constexpr unsigned MESHMODEL_FLAGS = aiProcess_CalcTangentSpace | aiProcess_JoinIdenticalVertices
                                     | aiProcess_MakeLeftHanded | aiProcess_Triangulate | aiProcess_GenSmoothNormals
                                     | aiProcess_SortByPType | aiProcess_FlipUVs | aiProcess_FlipWindingOrder;

float meshModelMean(const aiColor4D &c)
{
    return (c.r + c.g + c.b) / 3.0f;
}

// The private pool the imports run on, one worker per core.
QThreadPool &meshModelPool()
{
    static QThreadPool pool;
    return pool;
}
} // namespace

CMeshAssimpModel::CMeshAssimpModel(const QString &path, bool centre)
    : centreModel(centre)
{
    model = 1;
    folderPath = QFileInfo(path).path() + QLatin1Char('/');
    QThreadPool &pool = meshModelPool();
    pool.start([this, path]() {
        QFile file(path);
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        loadFromData(bytes);
    });
    // The GUI stays responsive while the worker imports; the import touches
    // only this model's lists.
    while (!pool.waitForDone(50))
        vscaProcessEvents();
    source = path;
}

CMeshAssimpModel::CMeshAssimpModel(const QByteArray &bytes, bool centre)
    : centreModel(centre)
{
    model = 1;
    loadFromData(bytes);
}

CMeshAssimpModel::~CMeshAssimpModel() = default;

CMeshAssimpModel *CMeshAssimpModel::load(const QString &path, bool centre)
{
    auto *m = new CMeshAssimpModel(path, centre);
    if (!m->upload()) {
        delete m;
        return nullptr;
    }
    return m;
}

bool CMeshAssimpModel::loadFromData(const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        error = QStringLiteral("Error loading file: (assimp:) empty file");
        dispatchLog(0, 0, error);
        return false;
    }
    Assimp::Importer importer;
    const aiScene *scene = importer.ReadFileFromMemory(bytes.constData(), size_t(bytes.size()), MESHMODEL_FLAGS, "");
    if (!scene) {
        error = QStringLiteral("Error loading file: (assimp:) ") + QString::fromUtf8(importer.GetErrorString());
        dispatchLog(0, 0, error);
        return false;
    }
    if (scene->mNumMaterials > unsigned(maxMaterials) || scene->mNumMeshes > unsigned(maxMeshes)) {
        error = QStringLiteral("Error loading model: too many meshes or materials");
        dispatchLog(0, 0, error);
        return false;
    }
    for (unsigned i = 0; i < scene->mNumMaterials; ++i)
        materialList.append(readMaterial(scene->mMaterials[i]));
    if (scene->mNumMeshes == 0) {
        error = QStringLiteral("Error: No meshes found");
        dispatchLog(0, 0, error);
        return false;
    }
    for (unsigned i = 0; i < scene->mNumMeshes; ++i) {
        if (!readMesh(scene->mMeshes[i])) {
            error = QStringLiteral("Error loading model: too many vertices");
            dispatchLog(0, 0, error);
            return false;
        }
    }
    if (!scene->mRootNode) {
        error = QStringLiteral("Error loading model");
        dispatchLog(0, 0, error);
        return false;
    }
    if (!readNode(scene->mRootNode, root, 0)) {
        error = QStringLiteral("Error loading model: nodes nested too deeply");
        dispatchLog(0, 0, error);
        return false;
    }
    if (centreModel) {
        const float inf = std::numeric_limits<float>::infinity();
        QVector3D lo(inf, inf, inf);
        QVector3D hi;
        computeBounds(root, QMatrix4x4(), lo, hi);
        const QVector3D centre = (lo + hi) / 2.0f;
        QMatrix4x4 shift;
        shift.translate(-centre);
        root.transformation = shift * root.transformation;
    }
    return true;
}

QSharedPointer<SMaterial> CMeshAssimpModel::readMaterial(const aiMaterial *m) const
{
    QSharedPointer<SMaterial> material(new SMaterial());
    aiString name;
    if (aiGetMaterialString(m, AI_MATKEY_NAME, &name) == AI_SUCCESS && name.length > 0)
        material->name = QString::fromUtf8(name.C_Str());
    aiColor4D c(0.0f, 0.0f, 0.0f, 1.0f);
    if (aiGetMaterialColor(m, AI_MATKEY_COLOR_DIFFUSE, &c) == AI_SUCCESS)
        material->color = QColor::fromRgbF(qBound(0.0, double(c.r), 1.0), qBound(0.0, double(c.g), 1.0),
                                           qBound(0.0, double(c.b), 1.0), 1.0);
    else
        material->color = QColor::fromRgbF(0.0, 0.0, 0.0, 1.0);
    aiColor4D s(0.0f, 0.0f, 0.0f, 0.0f);
    material->specular = aiGetMaterialColor(m, AI_MATKEY_COLOR_SPECULAR, &s) == AI_SUCCESS ? meshModelMean(s) : 0.0f;
    aiColor4D e(0.0f, 0.0f, 0.0f, 0.0f);
    material->emissive = aiGetMaterialColor(m, AI_MATKEY_COLOR_EMISSIVE, &e) == AI_SUCCESS ? meshModelMean(e) : 0.0f;
    aiColor4D t(0.0f, 0.0f, 0.0f, 0.0f);
    material->transparency = aiGetMaterialColor(m, AI_MATKEY_COLOR_TRANSPARENT, &t) == AI_SUCCESS ? meshModelMean(t) : 0.0f;
    material->textureFile.clear();
    if (aiGetMaterialTextureCount(m, aiTextureType_DIFFUSE) > 0) {
        aiString path;
        if (aiGetMaterialTexture(m, aiTextureType_DIFFUSE, 0, &path) == AI_SUCCESS)
            material->textureFile = folderPath + QString::fromUtf8(path.C_Str());
    }
    return material;
}

bool CMeshAssimpModel::readMesh(const aiMesh *mesh)
{
    const quint32 base = quint32(positions.size() / 3);
    if (qint64(base) + qint64(mesh->mNumVertices) > qint64(maxVertices))
        return false;
    auto entry = QSharedPointer<SMeshEntry>::create();
    entry->firstIndex = quint32(indices.size());
    entry->name = QString::fromUtf8(mesh->mName.C_Str());
    for (unsigned v = 0; v < mesh->mNumVertices; ++v)
        positions << mesh->mVertices[v].x << mesh->mVertices[v].y << mesh->mVertices[v].z;
    if (mesh->HasNormals()) {
        normals.resize(positions.size());
        for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
            const int at = int((base + v) * 3);
            normals[at] = mesh->mNormals[v].x;
            normals[at + 1] = mesh->mNormals[v].y;
            normals[at + 2] = mesh->mNormals[v].z;
        }
    }
    int channels = 0;
    while (channels < maxTexCoordChannels && mesh->HasTextureCoords(unsigned(channels)))
        ++channels;
    if (texCoords.size() < channels)
        texCoords.resize(channels);
    const int total = positions.size() / 3 * 2;
    for (QVector<float> &channel : texCoords)
        channel.resize(total);
    for (int c = 0; c < channels; ++c) {
        QVector<float> &channel = texCoords[c];
        for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
            const int at = int((base + v) * 2);
            channel[at] = mesh->mTextureCoords[c][v].x;
            channel[at + 1] = mesh->mNumUVComponents[c] > 1 ? mesh->mTextureCoords[c][v].y : 0.0f;
        }
    }
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace &face = mesh->mFaces[f];
        if (face.mNumIndices != 3)
            continue;
        for (unsigned k = 0; k < 3; ++k) {
            if (face.mIndices[k] >= mesh->mNumVertices)
                return false;
            indices << base + face.mIndices[k];
        }
    }
    entry->indexCount = quint32(indices.size()) - entry->firstIndex;
    if (mesh->mMaterialIndex < unsigned(materialList.size()))
        entry->material = materialList.at(int(mesh->mMaterialIndex));
    meshEntries.append(entry);
    return true;
}

bool CMeshAssimpModel::readNode(const aiNode *node, SModelNode &target, int depth)
{
    if (depth > maxNodeDepth)
        return false;
    target.name = QString::fromUtf8(node->mName.C_Str());
    const aiMatrix4x4 &m = node->mTransformation;
    target.transformation = QMatrix4x4(m.a1, m.a2, m.a3, m.a4, m.b1, m.b2, m.b3, m.b4, m.c1, m.c2, m.c3, m.c4, m.d1,
                                       m.d2, m.d3, m.d4);
    for (unsigned i = 0; i < node->mNumMeshes; ++i) {
        const unsigned index = node->mMeshes[i];
        if (index < unsigned(meshEntries.size()))
            target.meshes.append(meshEntries.at(int(index)));
    }
    target.children.resize(int(node->mNumChildren));
    for (unsigned i = 0; i < node->mNumChildren; ++i) {
        if (!readNode(node->mChildren[i], target.children[int(i)], depth + 1))
            return false;
    }
    return true;
}

void CMeshAssimpModel::computeBounds(const SModelNode &node, QMatrix4x4 accumulated, QVector3D &minimum,
                                     QVector3D &maximum) const
{
    accumulated = accumulated * node.transformation;
    for (const QSharedPointer<SMeshEntry> &entry : node.meshes) {
        for (quint32 i = entry->firstIndex; i < entry->firstIndex + entry->indexCount; ++i) {
            const int v = int(indices.at(int(i))) * 3;
            const QVector3D p = accumulated.map(QVector3D(positions.at(v), positions.at(v + 1), positions.at(v + 2)));
            for (int k = 0; k < 3; ++k) {
                minimum[k] = qMin(minimum[k], p[k]);
                maximum[k] = qMax(maximum[k], p[k]);
            }
        }
    }
    for (const SModelNode &child : node.children)
        computeBounds(child, accumulated, minimum, maximum);
}

bool CMeshAssimpModel::upload()
{
    if (positions.isEmpty())
        return false;
    const float inf = std::numeric_limits<float>::infinity();
    QVector3D lo(inf, inf, inf);
    QVector3D hi;
    computeBounds(root, QMatrix4x4(), lo, hi);
    if (!std::isfinite(lo.x()))
        lo = hi;
    box = CBoundingBox::fromMinMax(lo, hi);
    uploadBuffers(positions, normals, texCoords.isEmpty() ? QVector<float>() : texCoords.first(), QVector<float>(),
                  indices);
    return true;
}

QColor CMeshAssimpModel::tintedColor(const QColor &m, QRgb tint)
{
    auto mix = [](int a, int b) { return int(double(a) + double(b - a) * 0.8); };
    return QColor(mix(m.red(), qRed(tint)), mix(m.green(), qGreen(tint)), mix(m.blue(), qBlue(tint)),
                  mix(m.alpha(), qAlpha(tint) ? qAlpha(tint) : 255));
}

void CMeshAssimpModel::draw(const QMatrix4x4 &world, bool applyMaterials, unsigned int tint, CCamera *camera)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context || !shader || !ensureUploaded())
        return;
    if (!camera) {
        if (!vertexArray)
            setupAttributes();
        if (!vertexArray)
            return;
        vertexArray->bind();
        drawNode(root, world, QMatrix4x4(), applyMaterials, tint, nullptr);
        vertexArray->release();
        return;
    }
    QOpenGLVertexArrayObject temporary;
    temporary.create();
    temporary.bind();
    bindAttributes(shader);
    drawNode(root, world, QMatrix4x4(), applyMaterials, tint, camera);
    temporary.release();
    temporary.destroy();
}

void CMeshAssimpModel::drawNode(const SModelNode &node, const QMatrix4x4 &world, QMatrix4x4 accumulated,
                                bool applyMaterials, unsigned int tint, CCamera *camera)
{
    accumulated = accumulated * node.transformation;
    setMatrices(world * accumulated, camera);
    QOpenGLExtraFunctions *gl = QOpenGLContext::currentContext()->extraFunctions();
    for (const QSharedPointer<SMeshEntry> &entry : node.meshes) {
        if (applyMaterials && entry->material)
            applyMaterial(*entry->material, tint);
        gl->glDrawElements(GL_TRIANGLES, GLsizei(entry->indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void *>(quintptr(entry->firstIndex) * 4));
    }
    for (const SModelNode &child : node.children)
        drawNode(child, world, accumulated, applyMaterials, tint, camera);
}

void CMeshAssimpModel::applyMaterial(const SMaterial &m, unsigned int tint)
{
    CTextureCache &cache = CTextureCache::instance();
    if (QOpenGLTexture *texture = m.textureFile.isEmpty() ? cache.whiteTexture() : cache.texture(m.textureFile)) {
        QOpenGLContext::currentContext()->extraFunctions()->glActiveTexture(GL_TEXTURE0);
        texture->bind();
        shader->setUniformValue("g_diffuseTexture", 0);
    }
    shader->setUniformValue("g_uvAdjust",
                            QVector4D(m.textureScaleU, m.textureScaleV, m.textureOffsetU, m.textureOffsetV));
    if (tint != 0) {
        const QColor c = tintedColor(m.color, QRgb(tint) | 0xFF000000u);
        shader->setUniformValue("g_diffuseColor",
                                QVector4D(float(c.redF()), float(c.greenF()), float(c.blueF()), 1.0f));
        const QColor t = QColor::fromRgb(QRgb(tint));
        shader->setUniformValue("g_ambientLightColor", QVector3D(float(t.redF()), float(t.greenF()), float(t.blueF())));
    } else {
        shader->setUniformValue("g_diffuseColor", QVector4D(float(m.color.redF()), float(m.color.greenF()),
                                                            float(m.color.blueF()), 1.0f));
        const float a = CEngineSettings::instance().ambient / 2.0f;
        shader->setUniformValue("g_ambientLightColor", QVector3D(a, a, a));
    }
    shader->setUniformValue("g_specularSingleColor", m.specular);
    shader->setUniformValue("g_emissive", m.emissive);
}

namespace {
bool meshModelEntriesHaveMaterials(const SModelNode &node)
{
    for (const QSharedPointer<SMeshEntry> &entry : node.meshes) {
        if (!entry->material)
            return false;
    }
    for (const SModelNode &child : node.children) {
        if (!meshModelEntriesHaveMaterials(child))
            return false;
    }
    return true;
}

int meshModelNodesWithMeshes(const SModelNode &node)
{
    int count = node.meshes.isEmpty() ? 0 : 1;
    for (const SModelNode &child : node.children)
        count += meshModelNodesWithMeshes(child);
    return count;
}

void meshModelPut(const QMatrix4x4 &m, float *&out)
{
    std::copy(m.constData(), m.constData() + 16, out);
    out += 16;
}
} // namespace

bool CMeshAssimpModel::canDrawInstanced() const
{
    return meshModelEntriesHaveMaterials(root);
}

int CMeshAssimpModel::meshNodeCount() const
{
    return meshModelNodesWithMeshes(root);
}

void CMeshAssimpModel::instanceRecords(const QMatrix4x4 &world, const QMatrix4x4 &viewProjection, float *out) const
{
    writeInstanceRecords(root, world, QMatrix4x4(), viewProjection, out);
}

void CMeshAssimpModel::writeInstanceRecords(const SModelNode &node, const QMatrix4x4 &world, QMatrix4x4 accumulated,
                                            const QMatrix4x4 &viewProjection, float *&out) const
{
    // The products in the order the single draw forms them.
    accumulated = accumulated * node.transformation;
    if (!node.meshes.isEmpty()) {
        const QMatrix4x4 nodeWorld = world * accumulated;
        meshModelPut(viewProjection * nodeWorld, out);
        meshModelPut(nodeWorld, out);
        const QMatrix3x3 normal = nodeWorld.normalMatrix();
        std::copy(normal.constData(), normal.constData() + 9, out);
        out += 9;
    }
    for (const SModelNode &child : node.children)
        writeInstanceRecords(child, world, accumulated, viewProjection, out);
}

void CMeshAssimpModel::drawInstanced(int count, qintptr offset)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context || !shader || count <= 0 || !ensureUploaded())
        return;
    if (!vertexArray)
        setupAttributes();
    if (!vertexArray)
        return;
    vertexArray->bind();
    int index = 0;
    const qintptr stride = qintptr(meshNodeCount()) * instanceFloats * 4;
    drawInstancedNode(root, count, offset, stride, index);
    // The vertex array is also recorded for programs without these
    // attributes: it keeps none of them.
    QOpenGLExtraFunctions *gl = context->extraFunctions();
    for (GLuint location = 3; location < 14; ++location) {
        gl->glVertexAttribDivisor(location, 0);
        gl->glDisableVertexAttribArray(location);
    }
    vertexArray->release();
}

void CMeshAssimpModel::drawInstancedNode(const SModelNode &node, int count, qintptr offset, qintptr stride, int &index)
{
    QOpenGLExtraFunctions *gl = QOpenGLContext::currentContext()->extraFunctions();
    if (!node.meshes.isEmpty()) {
        const qintptr record = offset + qintptr(index++) * instanceFloats * 4;
        // Columns of the three matrices: 4, 4 and 3 locations.
        const int sizes[11] = {4, 4, 4, 4, 4, 4, 4, 4, 3, 3, 3};
        qintptr at = record;
        for (int i = 0; i < 11; ++i) {
            const GLuint location = GLuint(3 + i);
            gl->glEnableVertexAttribArray(location);
            gl->glVertexAttribPointer(location, sizes[i], GL_FLOAT, GL_FALSE, GLsizei(stride),
                                      reinterpret_cast<const void *>(at));
            gl->glVertexAttribDivisor(location, 1);
            at += sizes[i] * 4;
        }
        for (const QSharedPointer<SMeshEntry> &entry : node.meshes) {
            applyMaterial(*entry->material, 0);
            gl->glDrawElementsInstanced(GL_TRIANGLES, GLsizei(entry->indexCount), GL_UNSIGNED_INT,
                                        reinterpret_cast<const void *>(quintptr(entry->firstIndex) * 4), count);
        }
    }
    for (const SModelNode &child : node.children)
        drawInstancedNode(child, count, offset, stride, index);
}
