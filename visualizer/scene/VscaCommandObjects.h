#pragma once

#include "CVscaObject.h"

#include <QList>
#include <QtGlobal>

// The identities of objects, and the objects of identities that still live,
// for the undo commands of the scene tree. An object whose ancestor is in the
// same list is left out: it goes along with that ancestor.
inline QList<quint64> vscaTopmostObjectIds(const QList<CVscaObject *> &objects)
{
    QList<quint64> ids;
    for (CVscaObject *o : objects) {
        if (!o || ids.contains(o->objectId()))
            continue;
        bool inside = false;
        for (CVscaObject *other : objects) {
            if (other && other != o && o->isDescendantOf(other)) {
                inside = true;
                break;
            }
        }
        if (!inside)
            ids.append(o->objectId());
    }
    return ids;
}

inline CVscaObject *vscaLivingObject(quint64 id)
{
    return CVscaObject::objectById(id);
}
