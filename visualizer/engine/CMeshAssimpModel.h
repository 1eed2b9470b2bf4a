#pragma once

#include "Mesh.h"

#include <QByteArray>
#include <QColor>
#include <QMatrix4x4>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include <atomic>
#include <limits>

struct SMaterial;
struct aiMaterial;
struct aiMesh;
struct aiNode;
struct aiScene;

// One importer mesh inside the model's shared vertex and index lists.
struct SMeshEntry
{
    QString name;
    quint32 indexCount = 0;
    quint32 firstIndex = 0;
    QSharedPointer<SMaterial> material;
};

// A node of the model's tree with its transformation relative to its parent.
struct SModelNode
{
    QString name;
    QMatrix4x4 transformation;
    QVector<QSharedPointer<SMeshEntry>> meshes;
    QVector<SModelNode> children;
};

// A mesh made from a 3D model file (Collada, X, 3DS, OBJ, DXF), imported
// with Assimp on a private thread pool while the GUI thread keeps processing
// events. The importer's materials become SMaterial values, its meshes index
// ranges of one shared vertex and index list, its node tree a tree of nodes.
// Counts from the file are bounded: a model over the bounds fails to load.
// The importer runs in a child process bounded in memory and time (see
// CModelImportProcess): a file that faults the importer, asks it for more
// memory or takes longer fails to load with a message. The program's own
// models (resource paths) are imported once per run and unpacked from then
// on.
class CMeshAssimpModel : public Mesh
{
public:
    static constexpr int maxMeshes = 65536;
    static constexpr int maxVertices = 8 * 1024 * 1024;
    static constexpr int maxMaterials = 65536;
    static constexpr int maxNodeDepth = 256;
    static constexpr int maxTexCoordChannels = 8;
    // Model files larger than this are not read.
    static constexpr qint64 maxFileSize = 256 * 1024 * 1024;
    // What one import may take: the importer runs in a child process whose
    // address space may grow by at most this much, for at most this long.
    static constexpr qint64 defaultImportMemory = qint64(1024) * 1024 * 1024;
    static constexpr int defaultImportMilliseconds = 60 * 1000;
    // Changes both bounds (for every later import).
    static void setImportBounds(qint64 memory, int milliseconds);

    // Reads the file on a worker and imports it; returns once loaded. Only
    // a regular file of at most maxFileSize bytes is read. While it waits
    // the busy indicator offers Cancel, which stops the import.
    CMeshAssimpModel(const QString &path, bool centre);
    CMeshAssimpModel(const QByteArray &bytes, bool centre);
    ~CMeshAssimpModel() override;

    // Loads the model of a file and prepares it; null when nothing loaded
    // (with the reason in failure when given; cancelled, when given, tells
    // whether the user stopped the import).
    static CMeshAssimpModel *load(const QString &path, bool centre, QString *failure = nullptr,
                                  bool *cancelled = nullptr);

    // Imports the bytes within the import bounds; false with a message.
    bool loadFromData(const QByteArray &bytes);
    // The model's lists in the form the import's child process replies
    // with, and back; unpacking checks every count and index against what
    // the bytes hold and the model's bounds.
    QByteArray packModel() const;
    bool unpackModel(const QByteArray &reply);
    // Sets the bounding box and, with a GL context current, creates the
    // buffers; false when the model has no vertex.
    bool upload();
    int vertexCount() const override { return positions.size() / 3; }
    // Draws the node tree: each entry as an index range, with its material's
    // colours when asked (a tint, the selection colour, blends 80 % in).
    void draw(const QMatrix4x4 &world, bool applyMaterials, unsigned int tint, CCamera *camera) override;
    // Copies drawn with one instanced draw per node: each copy has a record
    // of instanceFloats floats per node with meshes (the model-view-
    // projection, world and normal matrices), written by instanceRecords.
    // Only for a model whose every entry has a material, drawn untinted.
    static constexpr int instanceFloats = 16 + 16 + 9;
    bool canDrawInstanced() const;
    int meshNodeCount() const;
    void instanceRecords(const QMatrix4x4 &world, const QMatrix4x4 &viewProjection, float *out) const;
    // Draws `count` copies whose records start at byte `offset` of the
    // buffer bound to GL_ARRAY_BUFFER, with a program whose instanced
    // matrices are at attribute locations 3 (four columns), 7 (four) and
    // 11 (three).
    void drawInstanced(int count, qintptr offset);
    // The material colour moved 80 % of the way to the tint (0-255 units).
    static QColor tintedColor(const QColor &material, QRgb tint);

    const QVector<QSharedPointer<SMaterial>> &materials() const { return materialList; }
    const QVector<QSharedPointer<SMeshEntry>> &entries() const { return meshEntries; }
    const SModelNode &rootNode() const { return root; }
    const QVector<float> &positionList() const { return positions; }
    const QVector<float> &normalList() const { return normals; }
    const QVector<quint32> &indexList() const { return indices; }
    const QVector<QVector<float>> &texCoordChannels() const { return texCoords; }
    const QString &folder() const { return folderPath; }
    const QString &errorText() const { return error; }

    // Minimum from +infinity and maximum from the origin, as the loader does.
    void computeBounds(const SModelNode &node, QMatrix4x4 accumulated, QVector3D &minimum, QVector3D &maximum) const;

private:
    // The import itself, in the calling process; false with the error set.
    bool importData(const QByteArray &bytes);
    QSharedPointer<SMaterial> readMaterial(const aiMaterial *material) const;
    bool readMesh(const aiMesh *mesh);
    bool readNode(const aiNode *node, SModelNode &target, int depth);
    void drawNode(const SModelNode &node, const QMatrix4x4 &world, QMatrix4x4 accumulated, bool applyMaterials,
                  unsigned int tint, CCamera *camera);
    void applyMaterial(const SMaterial &m, unsigned int tint);
    void writeInstanceRecords(const SModelNode &node, const QMatrix4x4 &world, QMatrix4x4 accumulated,
                              const QMatrix4x4 &viewProjection, float *&out) const;
    void drawInstancedNode(const SModelNode &node, int count, qintptr offset, qintptr stride, int &index);

    QVector<float> positions;
    QVector<float> normals;
    QVector<quint32> indices;
    QVector<QVector<float>> texCoords;
    QVector<QSharedPointer<SMeshEntry>> meshEntries;
    SModelNode root;
    QString folderPath;
    bool centreModel;
    QVector<QSharedPointer<SMaterial>> materialList;
    QString error;
    std::atomic<bool> cancelled{false};
};
