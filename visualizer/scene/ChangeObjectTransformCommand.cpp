/*
 * Applies a list of transforms to scene objects and can put the former ones back. The constructor
 * pairs serial numbers with old and new transforms by index; redo and undo walk these lists, look
 * up the living objects and send one event for the whole batch. Within a transform, certain values
 * mean "not given", so a caller can set just part of it. Merging keeps the oldest former state and
 * the newest target.
 */
#include "ChangeObjectTransformCommand.h"

#include "CUpdateLocker.h"
#include "CVscaObject.h"
#include "INodeObserver.h"

ChangeObjectTransformCommand::ChangeObjectTransformCommand(const QString &text, const QList<CVscaObject *> &list,
                                                           const QList<SObjectTransform> &transforms, QObject *view,
                                                           QUndoCommand *parent)
    : QKvlUndoCommand(view, parent)
    , newTransforms(transforms)
{
    // Objects without a transform of their own get the one they have now. With three objects and
    // one transform, entries 1 and 2 are filled from the objects, so at(i) in redo stays in range.
    // The list must hold no null pointers, as transformOf reads through them.
    while (newTransforms.size() < list.size())
        newTransforms.append(transformOf(list.at(newTransforms.size())));
    for (CVscaObject *o : list) {
        serials.append(o->serial());
        oldTransforms.append(transformOf(o));
    }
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
        // The inner block ends the lock before the base class runs.
        CUpdateLocker locker(false);
        for (int i = 0; i < serials.size(); ++i) {
            CVscaObject *o = CVscaObject::bySerial(serials.at(i));
            if (!o || o->locked)
                continue;
            const SObjectTransform &n = newTransforms.at(i);
            o->position = n.position;
            o->rotation = n.rotation;
            o->updateTransform();
            // QQuaternion() is the identity and stands for "no orientation given"; the object then
            // keeps what updateTransform left. A given one must be written after that call.
            if (n.orientation != QQuaternion())
                o->orientation = n.orientation;
            // A scale or size of (-1, -1, -1) means "not given". Scale goes first: with scale (2,
            // 2, 2) and size (5, 5, 5) only setScale is called, and size counts only when scale is
            // the marker.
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
        for (int i = 0; i < serials.size(); ++i) {
            CVscaObject *o = CVscaObject::bySerial(serials.at(i));
            if (!o || o->locked)
                continue;
            const SObjectTransform &old = oldTransforms.at(i);
            o->position = old.position;
            o->rotation = old.rotation;
            o->updateTransform();
            // A turn by the gizmo sets the orientation itself: put it back too.
            o->orientation = old.orientation;
            // Recorded transforms come from the object itself, so the scale is written without a
            // test for the marker, and the recorded size is not needed.
            o->setScale(old.scale);
        }
        INodeObserver::notifyAll(nullptr, INodeObserver::GeometryChanged);
    }
    QKvlUndoCommand::undo();
}

bool ChangeObjectTransformCommand::mergeWith(const QUndoCommand *other)
{
    const auto *o = dynamic_cast<const ChangeObjectTransformCommand *>(other);
    if (!o || o->id() != id() || o->serials != serials)
        return false;
    // The undo stack deletes the other command after a merge, so its targets are copied.
    // oldTransforms stays, and undo thus goes back to before the first of the merged edits.
    newTransforms = o->newTransforms;
    return true;
}
