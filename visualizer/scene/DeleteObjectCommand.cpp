/*
 * Takes objects out of the current project and can put them back, keeping the objects themselves
 * alive in between. The constructor notes each object's parent, because redo cuts that link. Both
 * directions work under the update lock, handle the objects one by one, and rebuild the engine
 * lists once at the end. Without a current project only the base class runs.
 */
#include "DeleteObjectCommand.h"

#include "CUpdateLocker.h"
#include "CVscaObject.h"
#include "CVscaProject.h"
#include "INodeObserver.h"
#include "IVscaHost.h"
#include "VscaCommandObjects.h"

#include <QCoreApplication>

DeleteObjectCommand::DeleteObjectCommand(const QList<CVscaObject *> &objects, QObject *view, QUndoCommand *parent)
    : QKvlUndoCommand(view, parent)
    , objectIds(vscaTopmostObjectIds(objects))
{
    setText(QCoreApplication::translate("DeleteObjectCommand", "Delete object(s)"));
    for (quint64 id : objectIds) {
        CVscaObject *p = vscaLivingObject(id)->getParent();
        // An id of 0 stands for an object that had no parent.
        parentIds.append(p ? p->objectId() : 0);
    }
}

DeleteObjectCommand::~DeleteObjectCommand() = default;

void DeleteObjectCommand::redo()
{
    if (CVscaProject *project = CVscaProject::current()) {
        CUpdateLocker locker;
        for (quint64 id : objectIds) {
            // The lookup is made anew on each turn, because events processed at the end of the
            // turn before may have destroyed the object.
            CVscaObject *o = vscaLivingObject(id);
            if (!o)
                continue;
            o->setSelected(false, true);
            project->removeObject(o, false);
            o->setParent(nullptr);
            vscaProcessEvents();
        }
        project->rebuildEngineLists();
        project->purgeUnusedModels(false);
        project->matricesDirty = true;
    }
    QKvlUndoCommand::redo();
}

void DeleteObjectCommand::undo()
{
    if (CVscaProject *project = CVscaProject::current()) {
        CUpdateLocker locker;
        for (int i = 0; i < objectIds.size(); ++i) {
            CVscaObject *o = vscaLivingObject(objectIds.at(i));
            if (!o)
                continue;
            project->addObject(o);
            CVscaObject *p = vscaLivingObject(parentIds.at(i));
            // The parent may be gone, or may by now lie below the object itself, where attaching
            // would close a loop. In these cases the object stays without a parent, and Created
            // announces it.
            if (p && p != o && !p->isDescendantOf(o))
                o->setParent(p);
            else
                INodeObserver::notifyAll(o, INodeObserver::Created);
            vscaProcessEvents();
        }
        project->rebuildEngineLists();
        project->matricesDirty = true;
    }
    QKvlUndoCommand::undo();
}
