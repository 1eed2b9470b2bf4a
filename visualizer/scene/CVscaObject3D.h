#pragma once

#include "CVscaObject.h"

#include <QSharedPointer>
#include <QVector>

class CMeshAssimpModel;
struct SMaterial;

// A 3D model node: a model file, the object's own material (entry 0, only
// when it has a colour of its own) followed by the loaded model's materials,
// and the face mode (0 normal, 1 winding inverted, 2 both sides).
class CVscaObject3D : public CVscaObject
{
public:
    CVscaObject3D();
    CVscaObject3D(const QString &name, const QString &modelFile);
    // Copies the model file, culling, materials (each its own copy), name,
    // flags but draw-texture, and transform but the rotation offset.
    CVscaObject3D(const CVscaObject3D &other);
    ~CVscaObject3D() override;

    void readXml(QXmlStreamReader &reader, int version) override;
    void writeXml(QXmlStreamWriter &writer) override;

    // Hands the loaded model to the engine object and lists its materials.
    void setModel(CMeshAssimpModel *model);
    SMaterial *ownMaterial() const { return materials.value(0).data(); }
    // Replaces entry 0 (owned from now on); null removes the own material.
    void setOwnMaterial(SMaterial *material);

    QString modelFile;
    QVector<QSharedPointer<SMaterial>> materials;
    int culling = 0;
};
