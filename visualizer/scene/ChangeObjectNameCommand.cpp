/*
 * Gives a set of objects one common name and can return each to its own former name. Names are
 * read when the command is constructed, so it must be built before the objects are changed. The
 * undo stack offers each newer command to the one before it through mergeWith, which folds a run
 * of renames into one step.
 */
#include "ChangeObjectNameCommand.h"

#include "CVscaObject.h"
#include "INodeObserver.h"

#include <QCoreApplication>

ChangeObjectNameCommand::ChangeObjectNameCommand(const QList<CVscaObject *> &objects, const QString &name,
                                                 QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , newName(name)
{
    setText(QCoreApplication::translate("ChangeObjectNameCommand", "Object properties changed"));
    for (CVscaObject *o : objects) {
        if (!o)
            continue;
        objectIds.append(o->objectId());
        oldNames.append(o->name);
    }
}

ChangeObjectNameCommand::~ChangeObjectNameCommand() = default;

void ChangeObjectNameCommand::redo()
{
    for (quint64 id : objectIds) {
        if (CVscaObject *o = CVscaObject::objectById(id)) {
            o->name = newName;
            INodeObserver::notifyAll(o, INodeObserver::Renamed);
        }
    }
    QKvlUndoCommand::redo();
}

void ChangeObjectNameCommand::undo()
{
    for (int i = 0; i < objectIds.size(); ++i) {
        if (CVscaObject *o = CVscaObject::objectById(objectIds.at(i))) {
            o->name = oldNames.at(i);
            INodeObserver::notifyAll(o, INodeObserver::Renamed);
        }
    }
    QKvlUndoCommand::undo();
}

// Only the newer name is taken over; oldNames stays. Typing "A", "AB", "ABC" over "Box" leaves one
// command with newName "ABC", and its undo gives "Box". The ids must match in order too, since
// oldNames is read by index.
bool ChangeObjectNameCommand::mergeWith(const QUndoCommand *other)
{
    const auto *o = dynamic_cast<const ChangeObjectNameCommand *>(other);
    if (!o || o->id() != id() || o->objectIds != objectIds)
        return false;
    newName = o->newName;
    return true;
}
