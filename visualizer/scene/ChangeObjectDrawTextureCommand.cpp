/*
 * Undoable change of the drawTexture flag on a set of objects. The constructor records each
 * object's id and old flag, and redo and undo both go through apply, which sets the new or the
 * recorded value and notifies the observers.
 */
#include "ChangeObjectDrawTextureCommand.h"

#include "CVscaObject.h"
#include "INodeObserver.h"

#include <QCoreApplication>

ChangeObjectDrawTextureCommand::ChangeObjectDrawTextureCommand(const QList<CVscaObject *> &objects, bool newValue, QUndoCommand *parent,
                                                               QObject *view)
    : QKvlUndoCommand(view, parent)
    , value(newValue)
{
    setText(QCoreApplication::translate("ChangeObjectDrawTextureCommand", "Object properties changed"));
    for (CVscaObject *o : objects) {
        if (!o)
            continue;
        // Both lists grow together, so one index finds an object's id and its old value.
        objectIds.append(o->objectId());
        oldValues.append(o->drawTexture);
    }
}

ChangeObjectDrawTextureCommand::~ChangeObjectDrawTextureCommand() = default;

void ChangeObjectDrawTextureCommand::apply(bool useOld)
{
    for (int i = 0; i < objectIds.size(); ++i) {
        // Objects are looked up by id each time; one that is not found is passed over.
        if (CVscaObject *o = CVscaObject::objectById(objectIds.at(i))) {
            const bool v = useOld ? oldValues.at(i) : value;
            o->drawTexture = v;
            INodeObserver::notifyAll(o, INodeObserver::FlagsChanged);
        }
    }
}

void ChangeObjectDrawTextureCommand::redo()
{
    apply(false);
    QKvlUndoCommand::redo();
}

void ChangeObjectDrawTextureCommand::undo()
{
    apply(true);
    QKvlUndoCommand::undo();
}
