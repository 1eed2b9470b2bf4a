/*
 * Computes the model matrices and bounding boxes of the preview's scene by walking the children of
 * the scene object. updateMatrix goes from parent to child and stores each result; world boxes
 * read those stored matrices, so it has to run after a move before they are right.
 */
#include "Preview3DEngineObject.h"

#include "Preview3DObject.h"

namespace Preview3D {

CEngineObject::CEngineObject(CVscaObject *object)
    : sceneObject(object)
{
}

CEngineObject::~CEngineObject() = default;

QVector3D CEngineObject::size()
{
    return boundingBox(true, true).halfExtents * 2.0f;
}

CBoundingBox CEngineObject::withChildren(CBoundingBox box, bool world) const
{
    if (!sceneObject)
        return box;
    for (CVscaObject *child : sceneObject->children()) {
        // A child without an engine object is passed over together with everything below it.
        if (CEngineObject *e = child->engineObject())
            box.merge(e->boundingBox(true, world));
    }
    return box;
}

CBoundingBox CEngineObject::boundingBox(bool children, bool world)
{
    const QVector3D at = world ? modelMatrix.map(QVector3D()) : QVector3D();
    const CBoundingBox box(at, QVector3D());
    return children ? withChildren(box, world) : box;
}

void CEngineObject::updateMatrix(const QMatrix4x4 &parentMatrix)
{
    QMatrix4x4 local;
    if (sceneObject) {
        local.translate(sceneObject->position);
        // About X, then Y, then Z.
        local.rotate(sceneObject->rotation.z(), 0.0f, 0.0f, 1.0f);
        local.rotate(sceneObject->rotation.y(), 0.0f, 1.0f, 0.0f);
        local.rotate(sceneObject->rotation.x(), 1.0f, 0.0f, 0.0f);
        // The joint turns after the Euler rotation is in place, so its axis is the object's own,
        // already rotated one. An axis outside 1 to 3 adds no turn.
        if (sceneObject->kind == CVscaObject::Joint) {
            if (sceneObject->axis == 1)
                local.rotate(angle, 0.0f, 1.0f, 0.0f);
            else if (sceneObject->axis == 2)
                local.rotate(angle, 1.0f, 0.0f, 0.0f);
            else if (sceneObject->axis == 3)
                local.rotate(angle, 0.0f, 0.0f, 1.0f);
        }
        // Multiplied last, the scale acts on the points first. It is part of the matrix handed to
        // the children, so they are scaled too.
        local.scale(sceneObject->scale);
    }
    modelMatrix = parentMatrix * local;
    if (!sceneObject)
        return;
    for (CVscaObject *child : sceneObject->children()) {
        if (CEngineObject *e = child->engineObject())
            e->updateMatrix(modelMatrix);
    }
}

} // namespace Preview3D
