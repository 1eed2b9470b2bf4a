/*
 * Gives an engine object a mesh it owns: the mesh supplies the local box and is drawn with the
 * matrix that updateMatrix stored.
 */
#include "Preview3DEngineObject3D.h"

#include "Preview3DMesh.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace Preview3D {

CEngineObject3D::CEngineObject3D(CVscaObject *object)
    : CEngineObject(object)
{
}

CEngineObject3D::~CEngineObject3D() = default;

void CEngineObject3D::setMesh(Mesh *value)
{
    // Takes ownership and deletes the former mesh, whose destructor frees GL buffers, so the
    // preview's context should be current.
    meshObject.reset(value);
}

CBoundingBox CEngineObject3D::boundingBox(bool children, bool world)
{
    if (!meshObject)
        return CBoundingBox();
    CBoundingBox box = meshObject->boundingBox();
    if (world)
        box = box.transformed(modelMatrix);
    return children ? withChildren(box, world) : box;
}

void CEngineObject3D::draw(QOpenGLShaderProgram *program, bool flag, const QMatrix4x4 &viewProjection)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!meshObject || !context)
        return;
    // The program comes first, because the mesh records its vertex array for it and draws nothing
    // without one.
    meshObject->setProgram(program);
    meshObject->draw(modelMatrix, flag, false, viewProjection);
    context->functions()->glEnable(GL_CULL_FACE);
}

} // namespace Preview3D
