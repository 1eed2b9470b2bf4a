/*
 * Moves objects under a group object and back out again, changing their positions to suit. The
 * group alternates between two owners: this command before redo and after undo, the project in
 * between, with ownsGroup telling which. Redo therefore adds the group before anything is attached
 * to it, and undo empties it before removal. If the group or the project is missing, the scene is
 * left alone.
 */
#include "GroupObjectCommand.h"

#include "CUpdateLocker.h"
#include "CVscaObject.h"
#include "CVscaProject.h"
#include "INodeObserver.h"
#include "VscaCommandObjects.h"

#include <QCoreApplication>

GroupObjectCommand::GroupObjectCommand(const QList<CVscaObject *> &objects, CVscaObject *group,
                                       CVscaObject *groupParent, QObject *view, QUndoCommand *parent)
    : QKvlUndoCommand(view, parent)
    , objectIds(vscaTopmostObjectIds(objects))
    , groupParentId(groupParent ? groupParent->objectId() : 0)
    , groupId(group ? group->objectId() : 0)
{
    setText(QCoreApplication::translate("GroupObjectCommand", "Group object(s)"));
    // The group must not become its own child. It is removed before the parents are recorded, so
    // that objectIds and oldParentIds keep matching indexes.
    objectIds.removeAll(groupId);
    for (quint64 id : objectIds) {
        CVscaObject *p = vscaLivingObject(id)->getParent();
        oldParentIds.append(p ? p->objectId() : 0);
    }
}

GroupObjectCommand::~GroupObjectCommand()
{
    // A group still in the scene is not the command's to delete. The lookup by id gives null if it
    // was destroyed elsewhere, and deleting null does nothing.
    if (ownsGroup)
        delete vscaLivingObject(groupId);
}

void GroupObjectCommand::redo()
{
    CVscaObject *group = vscaLivingObject(groupId);
    CVscaProject *project = CVscaProject::current();
    if (group && project) {
        CUpdateLocker locker;
        ownsGroup = false;
        project->addObject(group);
        CVscaObject *groupParent = vscaLivingObject(groupParentId);
        if (groupParent && groupParent != group && !groupParent->isDescendantOf(group))
            group->setParent(groupParent);
        for (quint64 id : objectIds) {
            CVscaObject *o = vscaLivingObject(id);
            // Attaching an object that the group itself lies under would close a loop in the tree,
            // so such an object stays where it is.
            if (!o || o == group || group->isDescendantOf(o))
                continue;
            o->setParent(group);
            // With the group at (10, 0, 0), an object at (12, 0, 5) gets (2, 0, 5); undo adds the
            // group's position and arrives at (12, 0, 5) again.
            o->position -= group->position;
        }
        project->clearSelection();
        project->rebuildEngineLists();
        project->matricesDirty = true;
    }
    QKvlUndoCommand::redo();
}

void GroupObjectCommand::undo()
{
    CVscaObject *group = vscaLivingObject(groupId);
    CVscaProject *project = CVscaProject::current();
    if (group && project) {
        CUpdateLocker locker;
        INodeObserver::notifyAll(group, INodeObserver::Deleted);
        for (int i = 0; i < objectIds.size(); ++i) {
            CVscaObject *o = vscaLivingObject(objectIds.at(i));
            // Objects that redo passed over, or that were moved to another parent since, are not
            // in the group and must not have its position added.
            if (!o || o->getParent() != group)
                continue;
            CVscaObject *p = vscaLivingObject(oldParentIds.at(i));
            if (p && p != o && !p->isDescendantOf(o)) {
                o->setParent(p);
            } else {
                o->setParent(nullptr);
                INodeObserver::notifyAll(o, INodeObserver::Created);
            }
            o->position += group->position;
        }
        project->removeObject(group, true);
        ownsGroup = true;
        project->clearSelection();
        project->rebuildEngineLists();
        project->matricesDirty = true;
    }
    QKvlUndoCommand::undo();
}
