#include "CEngineObject3D.h"

#include "CVscaObject.h"
#include "Mesh.h"

#include <QSet>

namespace {
QSet<CEngineObject3D *> &engineObject3DAll()
{
    static QSet<CEngineObject3D *> all;
    return all;
}
} // namespace

CEngineObject3D::CEngineObject3D(CVscaObject *sceneObject)
    : CEngineObject(sceneObject)
{
    engineObject3DAll().insert(this);
}

CEngineObject3D::~CEngineObject3D()
{
    engineObject3DAll().remove(this);
}

void CEngineObject3D::forgetMesh(const Mesh *mesh)
{
    for (CEngineObject3D *e : engineObject3DAll()) {
        if (e->meshObject == mesh)
            e->meshObject = nullptr;
    }
}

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
