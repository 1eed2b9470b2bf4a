/*
 * Shows or hides a set of objects as one undo step, each object getting its own former state back
 * on undo. The constructor stores ids and flags in two parallel lists, and a shared loop serves
 * both directions. The change goes through the object's setter, after which observers are told.
 */
#include "ChangeObjectVisibilityCommand.h"

#include "CVscaObject.h"
#include "INodeObserver.h"

#include <QCoreApplication>

ChangeObjectVisibilityCommand::ChangeObjectVisibilityCommand(const QList<CVscaObject *> &objects, bool newValue, QUndoCommand *parent,
                                                             QObject *view)
    : QKvlUndoCommand(view, parent)
    , value(newValue)
{
    setText(QCoreApplication::translate("ChangeObjectVisibilityCommand", "Object visibility change"));
    for (CVscaObject *o : objects) {
        if (!o)
            continue;
        objectIds.append(o->objectId());
        oldValues.append(o->visible);
    }
}

ChangeObjectVisibilityCommand::~ChangeObjectVisibilityCommand() = default;

void ChangeObjectVisibilityCommand::apply(bool useOld)
{
    for (int i = 0; i < objectIds.size(); ++i) {
        if (CVscaObject *o = CVscaObject::objectById(objectIds.at(i))) {
            const bool v = useOld ? oldValues.at(i) : value;
            o->setVisible(v);
            // Both events follow the change, so an observer that reads the object sees the new
            // state. The name itself is not altered by this command.
            INodeObserver::notifyAll(o, INodeObserver::FlagsChanged);
            INodeObserver::notifyAll(o, INodeObserver::Renamed);
        }
    }
}

void ChangeObjectVisibilityCommand::redo()
{
    apply(false);
    QKvlUndoCommand::redo();
}

void ChangeObjectVisibilityCommand::undo()
{
    apply(true);
    QKvlUndoCommand::undo();
}
