#pragma once

#include "CMeshAssimpModel.h"
#include "Preview3DMesh.h"

namespace Preview3D {

// A model part of the preview, imported from its file on the GUI thread
// with the renderer's model import and drawn node by node with the preview's
// program (no materials: the preview colours everything itself).
class CMeshAssimpModel : public Mesh
{
public:
    // Files above this size are not read.
    static constexpr qint64 maxFileSize = 256 * 1024 * 1024;

    CMeshAssimpModel(const QString &path, bool centre);
    explicit CMeshAssimpModel(const QByteArray &bytes, bool centre);
    ~CMeshAssimpModel() override;

    // The model of a file, uploaded; null when it has no vertex.
    static CMeshAssimpModel *load(const QString &path, bool centre);

    void draw(const QMatrix4x4 &model, bool flag, bool secondFlag, const QMatrix4x4 &viewProjection) override;
    int vertexCount() const override { return positions.size() / 3; }
    const QString &folder() const { return folderPath; }

private:
    void take(const ::CMeshAssimpModel &imported);
    bool upload();
    void drawNode(const SModelNode &node, const QMatrix4x4 &model, QMatrix4x4 accumulated,
                  const QMatrix4x4 &viewProjection);

    QString folderPath;
    int centreFlag = 0;
    QVector<float> texCoords;
    QVector<QSharedPointer<SMeshEntry>> meshEntries;
    SModelNode root;
};

} // namespace Preview3D
