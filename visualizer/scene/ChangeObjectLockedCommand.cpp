/*
 * Writes the locked flag of a set of objects as one undo step. The constructor only records ids
 * and former flags; the first change comes with redo, which Qt's undo stack calls on push. Redo
 * and undo share one loop that picks the new or the recorded value and then tells the node
 * observers.
 */
#include "ChangeObjectLockedCommand.h"

#include "CVscaObject.h"
#include "INodeObserver.h"

#include <QCoreApplication>

ChangeObjectLockedCommand::ChangeObjectLockedCommand(const QList<CVscaObject *> &objects, bool newValue, QUndoCommand *parent,
                                                     QObject *view)
    : QKvlUndoCommand(view, parent)
    , value(newValue)
{
    setText(QCoreApplication::translate("ChangeObjectLockedCommand", "Object properties changed"));
    // Null entries go into neither list, which keeps objectIds and oldValues aligned by index.
    for (CVscaObject *o : objects) {
        if (!o)
            continue;
        objectIds.append(o->objectId());
        oldValues.append(o->locked);
    }
}

ChangeObjectLockedCommand::~ChangeObjectLockedCommand() = default;

void ChangeObjectLockedCommand::apply(bool useOld)
{
    for (int i = 0; i < objectIds.size(); ++i) {
        if (CVscaObject *o = CVscaObject::objectById(objectIds.at(i))) {
            const bool v = useOld ? oldValues.at(i) : value;
            o->locked = v;
            INodeObserver::notifyAll(o, INodeObserver::FlagsChanged);
            INodeObserver::notifyAll(o, INodeObserver::Renamed);
        }
    }
}

void ChangeObjectLockedCommand::redo()
{
    apply(false);
    QKvlUndoCommand::redo();
}

void ChangeObjectLockedCommand::undo()
{
    apply(true);
    QKvlUndoCommand::undo();
}
