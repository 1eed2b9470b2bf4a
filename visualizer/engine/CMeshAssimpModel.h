#pragma once

#include "Mesh.h"

#include <QSharedPointer>
#include <QVector>

struct SMaterial;

// A mesh made from a 3D model file, imported with Assimp: its materials, the
// importer's meshes as index ranges of one shared vertex and index list, and
// the node tree with its transforms.
class CMeshAssimpModel : public Mesh
{
public:
    CMeshAssimpModel();
    ~CMeshAssimpModel() override;

    const QVector<QSharedPointer<SMaterial>> &materials() const { return materialList; }
    // Loads and uploads the model of a file; null when nothing was loaded.
    static CMeshAssimpModel *load(const QString &path, bool centre);

protected:
    QVector<QSharedPointer<SMaterial>> materialList;
};
