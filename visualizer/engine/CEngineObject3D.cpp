#include "CEngineObject3D.h"

#include "CVscaObject.h"
#include "Mesh.h"

QVector3D CEngineObject3D::size()
{
    if (!meshObject || !object)
        return QVector3D();
    return meshObject->boundingBox().halfExtents * 2.0f * object->scale;
}

CBoundingBox CEngineObject3D::boundingBox(bool recursive, bool world)
{
    boxMatrix = modelMatrix;
    CBoundingBox result;
    if (meshObject) {
        result = meshObject->boundingBox();
        if (world)
            result.transform(modelMatrix);
    }
    if (recursive)
        mergeChildren(result, world);
    box = result;
    return result;
}
