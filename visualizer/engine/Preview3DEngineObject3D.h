#pragma once

#include "Preview3DEngineObject.h"

#include <memory>

class QOpenGLShaderProgram;

namespace Preview3D {

class Mesh;

// A model part of the preview with its mesh (owned).
class CEngineObject3D : public CEngineObject
{
public:
    explicit CEngineObject3D(CVscaObject *object);
    ~CEngineObject3D() override;

    // Without a mesh an empty box at the origin (children not merged);
    // otherwise the mesh's box, in world space through the model matrix.
    CBoundingBox boundingBox(bool children, bool world) override;
    void setMesh(Mesh *value);
    Mesh *mesh() const { return meshObject.get(); }
    // Draws the mesh with the program and a view-projection matrix.
    void draw(QOpenGLShaderProgram *program, bool flag, const QMatrix4x4 &viewProjection);

private:
    std::unique_ptr<Mesh> meshObject;
};

} // namespace Preview3D
