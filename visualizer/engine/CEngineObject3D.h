#pragma once

#include "CEngineObject.h"

class Mesh;

// The engine object of a 3D model node: draws its mesh (not owned: the
// project's model cache holds it).
class CEngineObject3D : public CEngineObject
{
public:
    using CEngineObject::CEngineObject;

    // Twice the mesh box's half extents times the object's scale.
    QVector3D size() override;
    CBoundingBox boundingBox(bool recursive, bool world) override;

    Mesh *mesh() const { return meshObject; }
    void setMesh(Mesh *value) { meshObject = value; }

private:
    Mesh *meshObject = nullptr;
};
