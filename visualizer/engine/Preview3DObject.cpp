/*
 * Links the preview's objects into a tree through raw pointers and ties each one to the engine
 * object it owns, which answers the questions about size.
 */
#include "Preview3DObject.h"

#include "Preview3DEngineObject.h"

namespace Preview3D {

CVscaObject::CVscaObject(int objectKind, const QString &objectName, const QString &path)
    : kind(objectKind)
    , name(objectName)
    , modelPath(path)
{
}

// Defined here because deleting the engine object needs its complete type, which the header only
// declares.
CVscaObject::~CVscaObject() = default;

void CVscaObject::setParent(CVscaObject *newParent)
{
    if (newParent == parentObject || newParent == this)
        return;
    if (parentObject)
        parentObject->childList.removeOne(this);
    parentObject = newParent;
    // A null parent only detaches the object, leaving it without a parent.
    if (newParent)
        newParent->childList.append(this);
}

void CVscaObject::setSelected(bool on, bool thisOnly)
{
    if (!thisOnly) {
        for (CVscaObject *child : childList)
            child->setSelected(on, false);
    }
    selected = on;
}

QVector3D CVscaObject::size() const
{
    return engine ? engine->size() : QVector3D();
}

void CVscaObject::setSize(const QVector3D &wanted)
{
    if (!engine)
        return;
    const CBoundingBox box = engine->boundingBox(true, false);
    for (int i = 0; i < 3; ++i) {
        const float extent = 2.0f * box.halfExtents[i];
        // The local box leaves out this object's scale, so the scale is replaced, not multiplied:
        // an extent of 0.5 and a wanted 2 give 4.
        if (extent != 0.0f)
            scale[i] = wanted[i] / extent;
    }
}

void CVscaObject::setEngineObject(CEngineObject *object)
{
    engine.reset(object);
}

} // namespace Preview3D
