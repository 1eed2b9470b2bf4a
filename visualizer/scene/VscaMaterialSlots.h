#pragma once

#include "CVscaObject.h"
#include "CVscaObject3D.h"
#include "SMaterial.h"

#include <QColor>
#include <QList>
#include <QSharedPointer>
#include <QString>

// The 3D objects a material edit reaches: each given object when it is a 3D
// object, then the 3D objects below it, depth first (a selected object
// inside another selected one is listed twice).
inline void vscaCollect3DObjects(CVscaObject *object, QList<quint64> &ids)
{
    if (!object)
        return;
    if (object->getType() == CVscaObject::Object3D)
        ids.append(object->objectId());
    for (CVscaObject *child : object->getChildren())
        vscaCollect3DObjects(child, ids);
}

// The living 3D object of an identity, or null.
inline CVscaObject3D *vscaLiving3DObject(quint64 id)
{
    CVscaObject *o = CVscaObject::objectById(id);
    return o && o->getType() == CVscaObject::Object3D ? static_cast<CVscaObject3D *>(o) : nullptr;
}

// The material at a slot, or null for an empty slot or one past the end of
// the object's list.
inline SMaterial *vscaMaterialAt(CVscaObject3D *object, int slot)
{
    return object && slot >= 0 && slot < object->materials.size() ? object->materials.at(slot).data() : nullptr;
}

// The material at a slot, made (with the defaults) when the slot is empty;
// null when the object has no slot of that index.
inline SMaterial *vscaMaterialMadeAt(CVscaObject3D *object, int slot)
{
    if (slot < 0 || slot >= object->materials.size())
        return nullptr;
    if (!object->materials.at(slot))
        object->materials[slot] = QSharedPointer<SMaterial>::create();
    return object->materials.at(slot).data();
}

inline void vscaEmptySlot(CVscaObject3D *object, int slot)
{
    if (slot >= 0 && slot < object->materials.size())
        object->materials[slot].reset();
}

// The colour the editor's reset sends.
inline QColor vscaDefaultMaterialColor()
{
    return QColor(Qt::gray);
}
