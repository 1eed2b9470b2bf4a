/*
 * Sets whether a group of objects can be selected, as one undo step. Construction takes a record
 * of ids and present flags without touching the objects. Redo and undo then run the same loop,
 * which looks each object up by id and sends FlagsChanged after writing the flag.
 */
#include "ChangeObjectSelectableCommand.h"

#include "CVscaObject.h"
#include "INodeObserver.h"

#include <QCoreApplication>

ChangeObjectSelectableCommand::ChangeObjectSelectableCommand(const QList<CVscaObject *> &objects, bool newValue, QUndoCommand *parent,
                                                             QObject *view)
    : QKvlUndoCommand(view, parent)
    , value(newValue)
{
    setText(QCoreApplication::translate("ChangeObjectSelectableCommand", "Object properties changed"));
    // Skipping a null here skips it in both lists, so index i means the same object in each. An
    // object listed twice gets the same old value twice.
    for (CVscaObject *o : objects) {
        if (!o)
            continue;
        objectIds.append(o->objectId());
        oldValues.append(o->selectable);
    }
}

ChangeObjectSelectableCommand::~ChangeObjectSelectableCommand() = default;

void ChangeObjectSelectableCommand::apply(bool useOld)
{
    for (int i = 0; i < objectIds.size(); ++i) {
        if (CVscaObject *o = CVscaObject::objectById(objectIds.at(i))) {
            const bool v = useOld ? oldValues.at(i) : value;
            o->selectable = v;
            INodeObserver::notifyAll(o, INodeObserver::FlagsChanged);
        }
    }
}

void ChangeObjectSelectableCommand::redo()
{
    apply(false);
    QKvlUndoCommand::redo();
}

void ChangeObjectSelectableCommand::undo()
{
    apply(true);
    QKvlUndoCommand::undo();
}
