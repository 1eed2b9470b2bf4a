#include "ChangeObjectTransformCommand.h"

#include "CUpdateLocker.h"
#include "CVscaObject.h"
#include "INodeObserver.h"

ChangeObjectTransformCommand::ChangeObjectTransformCommand(const QString &text, const QList<CVscaObject *> &list,
                                                           const QList<SObjectTransform> &transforms, QObject *view,
                                                           QUndoCommand *parent)
    : QKvlUndoCommand(view, parent)
    , objects(list)
    , newTransforms(transforms)
{
    while (newTransforms.size() < objects.size())
        newTransforms.append(transformOf(objects.at(newTransforms.size())));
    for (CVscaObject *o : objects)
        oldTransforms.append(transformOf(o));
    setText(text);
}

ChangeObjectTransformCommand::ChangeObjectTransformCommand(const QString &text, const QVector<CVscaObject *> &list,
                                                           const QList<SObjectTransform> &transforms, QObject *view,
                                                           QUndoCommand *parent)
    : ChangeObjectTransformCommand(text, list.toList(), transforms, view, parent)
{
}

ChangeObjectTransformCommand::~ChangeObjectTransformCommand() = default;

SObjectTransform ChangeObjectTransformCommand::transformOf(const CVscaObject *o)
{
    SObjectTransform t;
    t.position = o->position;
    t.rotation = o->rotation;
    t.orientation = o->orientation;
    t.scale = o->scale;
    t.size = o->size();
    return t;
}

void ChangeObjectTransformCommand::redo()
{
    {
        CUpdateLocker locker(false);
        for (int i = 0; i < objects.size(); ++i) {
            CVscaObject *o = objects.at(i);
            if (o->locked)
                continue;
            const SObjectTransform &n = newTransforms.at(i);
            o->position = n.position;
            o->rotation = n.rotation;
            o->updateTransform();
            if (n.orientation != QQuaternion())
                o->orientation = n.orientation;
            if (n.scale != QVector3D(-1.0f, -1.0f, -1.0f))
                o->setScale(n.scale);
            else if (n.size != QVector3D(-1.0f, -1.0f, -1.0f))
                o->setSize(n.size);
        }
        INodeObserver::notifyAll(nullptr, INodeObserver::GeometryChanged);
    }
    QKvlUndoCommand::redo();
}

void ChangeObjectTransformCommand::undo()
{
    {
        CUpdateLocker locker(false);
        for (int i = 0; i < objects.size(); ++i) {
            CVscaObject *o = objects.at(i);
            if (o->locked)
                continue;
            const SObjectTransform &old = oldTransforms.at(i);
            o->position = old.position;
            o->rotation = old.rotation;
            o->updateTransform();
            o->setScale(old.scale);
        }
        INodeObserver::notifyAll(nullptr, INodeObserver::GeometryChanged);
    }
    QKvlUndoCommand::undo();
}

bool ChangeObjectTransformCommand::mergeWith(const QUndoCommand *other)
{
    const auto *o = dynamic_cast<const ChangeObjectTransformCommand *>(other);
    if (!o || o->id() != id() || o->objects != objects)
        return false;
    newTransforms = o->newTransforms;
    return true;
}
