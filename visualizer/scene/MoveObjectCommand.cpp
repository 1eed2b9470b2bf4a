/*
 * Moves scene objects under a target group as one undoable step. The constructor records the ids
 * of the objects, of their former parents and of the target, and redo and undo look them up again
 * on each run, since any of them may be gone by then. Both change parents and clear the selection
 * inside a CUpdateLocker scope, which ends before the base class is called.
 */
#include "MoveObjectCommand.h"

#include "CUpdateLocker.h"
#include "CVscaObject.h"
#include "CVscaProject.h"
#include "INodeObserver.h"
#include "VscaCommandObjects.h"

#include <QCoreApplication>

MoveObjectCommand::MoveObjectCommand(const QList<CVscaObject *> &objects, CVscaObject *target, QObject *view,
                                     QUndoCommand *parent)
    : QKvlUndoCommand(view, parent)
    , objectIds(vscaTopmostObjectIds(objects))
    , targetId(target ? target->objectId() : 0)
{
    setText(QCoreApplication::translate("MoveObjectCommand", "Deplace object(s)"));
    // Runs parallel to objectIds, so undo can pair the lists by index; 0 stands for no parent.
    for (quint64 id : objectIds) {
        CVscaObject *p = vscaLivingObject(id)->getParent();
        oldParentIds.append(p ? p->objectId() : 0);
    }
}

MoveObjectCommand::~MoveObjectCommand() = default;

void MoveObjectCommand::redo()
{
    CVscaObject *target = vscaLivingObject(targetId);
    if (target) {
        CUpdateLocker locker;
        for (quint64 id : objectIds) {
            CVscaObject *o = vscaLivingObject(id);
            // Putting the target's own ancestor under it would close a loop in the tree.
            if (o && o != target && !target->isDescendantOf(o))
                o->setParent(target);
        }
        if (CVscaProject *project = CVscaProject::current())
            project->clearSelection();
    }
    QKvlUndoCommand::redo();
}

void MoveObjectCommand::undo()
{
    {
        CUpdateLocker locker;
        for (int i = 0; i < objectIds.size(); ++i) {
            CVscaObject *o = vscaLivingObject(objectIds.at(i));
            if (!o)
                continue;
            CVscaObject *p = vscaLivingObject(oldParentIds.at(i));
            // Also passes over objects that redo left where they were.
            if (p == o->getParent())
                continue;
            if (p && p != o && !p->isDescendantOf(o)) {
                o->setParent(p);
            } else {
                // With no usable former parent, the object becomes parentless and is announced as
                // Created.
                o->setParent(nullptr);
                INodeObserver::notifyAll(o, INodeObserver::Created);
            }
        }
        if (CVscaProject *project = CVscaProject::current())
            project->clearSelection();
    }
    QKvlUndoCommand::undo();
}
