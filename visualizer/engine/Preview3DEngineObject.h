#pragma once

#include "CBoundingBox.h"

#include <QMatrix4x4>

namespace Preview3D {

class CVscaObject;

// The render side of a preview object: its model matrix. The root's and a
// joint's box is the point at its position; a joint turns its children by
// its current angle (0.1 degree, its rest angle) about its axis.
class CEngineObject
{
public:
    explicit CEngineObject(CVscaObject *object);
    virtual ~CEngineObject();
    CEngineObject(const CEngineObject &) = delete;
    CEngineObject &operator=(const CEngineObject &) = delete;

    // Twice the half extents of the world box with children.
    virtual QVector3D size();
    virtual CBoundingBox boundingBox(bool children, bool world);
    // model = parent × translate × Euler rotation × joint turn × scale; then
    // the children with the new model matrix.
    virtual void updateMatrix(const QMatrix4x4 &parentMatrix);

    const QMatrix4x4 &matrix() const { return modelMatrix; }
    CVscaObject *object() const { return sceneObject; }
    float angle = 0.1f;

protected:
    CBoundingBox withChildren(CBoundingBox box, bool world) const;

    QMatrix4x4 modelMatrix;
    CVscaObject *sceneObject;
};

} // namespace Preview3D
