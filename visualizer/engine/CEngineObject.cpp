/*
 * Keeps the world matrices and boxes of a scene tree by walking the scene objects' children and
 * calling the virtual methods of their engine objects. Matrices flow from parent to child, while
 * boxes are merged from the children upwards. Positions and world boxes are read from the stored
 * matrix, so updateMatrix() has to run before they are asked for.
 */
#include "CEngineObject.h"

#include "CVscaObject.h"

#include <QQuaternion>

#include <cmath>

float wrap360(float degrees)
{
    // Rounding down also handles negative angles: -90 gives floor(-0.25) = -1, hence -90 + 360 =
    // 270.
    return degrees - 360.0f * std::floor(degrees / 360.0f);
}

CEngineObject::CEngineObject(CVscaObject *sceneObject)
    : object(sceneObject)
{
}

CEngineObject::~CEngineObject() = default;

QVector3D CEngineObject::size()
{
    // This call also replaces the cached box with the local one.
    return boundingBox(true, false).halfExtents * 2.0f;
}

QMatrix4x4 CEngineObject::localMatrix() const
{
    QMatrix4x4 local;
    if (!object)
        return local;
    local.translate(object->position);
    local.rotate(object->orientation);
    local.rotate(CVscaObject::orientationFromEuler(object->rotationOffset));
    local.scale(object->scale);
    return local;
}

void CEngineObject::updateChildren()
{
    if (!object)
        return;
    for (CVscaObject *child : object->getChildren()) {
        // A child without an engine object ends the walk there, so its own children are not
        // updated.
        if (CEngineObject *e = child->getEngineObject())
            e->updateMatrix(modelMatrix);
    }
}

void CEngineObject::updateMatrix(const QMatrix4x4 &parentMatrix)
{
    modelMatrix = parentMatrix * localMatrix();
    updateChildren();
}

void CEngineObject::update()
{
}

void CEngineObject::mergeChildren(CBoundingBox &result, bool world)
{
    if (!object)
        return;
    for (CVscaObject *child : object->getChildren()) {
        if (CEngineObject *e = child->getEngineObject())
            result.merge(e->boundingBox(true, world));
    }
}

CBoundingBox CEngineObject::boundingBox(bool recursive, bool world)
{
    boxMatrix = modelMatrix;
    CBoundingBox result(world ? position() : QVector3D(), QVector3D());
    if (recursive)
        mergeChildren(result, world);
    box = result;
    return result;
}

void CEngineObject::aimAt(const QVector3D &target)
{
    if (!object)
        return;
    const QVector3D d = target - position();
    const double pi = M_PI;
    // Yaw turns the local Z axis towards the target: one straight along +X gives 450 degrees,
    // wrapped to 90.
    const float yaw = wrap360(float((2.0 * pi - std::atan2(double(d.z()), double(d.x())) + pi / 2.0) * 180.0 / pi));
    object->rotation.setY(yaw);
    QMatrix4x4 m;
    m.translate(position());
    m.rotate(yaw, 0.0f, 1.0f, 0.0f);
    const QVector3D w = m.inverted().mapVector(d);
    double a = std::atan2(double(w.z()), double(w.y()));
    if (a < 0.0)
        a += 2.0 * pi;
    // The pitch is measured in the yawed frame: a target straight below gives 0, one at the same
    // height 270.
    object->rotation.setX(wrap360(float((a + pi) * 180.0 / pi)));
    // The base localMatrix() reads the orientation, not the rotation set above, so the transform
    // is refreshed before the matrix.
    object->updateTransform();
    updateMatrix(QMatrix4x4());
}
