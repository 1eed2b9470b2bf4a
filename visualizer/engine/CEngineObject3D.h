#pragma once

#include "CEngineObject.h"

class CCamera;
class CMeshAssimpModel;
class Mesh;
class QOpenGLShaderProgram;

// The engine object of a 3D model node: draws its mesh (not owned: the
// project's model cache holds it).
class CEngineObject3D : public CEngineObject
{
public:
    explicit CEngineObject3D(CVscaObject *sceneObject);
    ~CEngineObject3D() override;

    // Twice the mesh box's half extents times the object's scale.
    QVector3D size() override;
    CBoundingBox boundingBox(bool recursive, bool world) override;

    // Draws the mesh with the object's own material (or the model's) and
    // the selection highlight; nothing for a hidden object.
    void draw(QOpenGLShaderProgram *program, bool withMaterial, CCamera *camera = nullptr);
    // The model when draw would show it with the model's own materials,
    // untinted and culled as usual: then one instanced draw of the model can
    // show it with others. Null otherwise (also for a hidden object).
    CMeshAssimpModel *instancedModel() const;
    Mesh *mesh() const { return meshObject; }
    void setMesh(Mesh *value) { meshObject = value; }
    // Every engine object drawing the mesh lets go of it (before it is
    // deleted), also those of objects no longer in the project.
    static void forgetMesh(const Mesh *mesh);

private:
    Mesh *meshObject = nullptr;
};
