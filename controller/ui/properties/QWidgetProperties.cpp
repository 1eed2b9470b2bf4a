/*
 * Connects the views to an undo command before pushing it, so that they are already listening when
 * the push runs its redo.
 */
#include "QWidgetProperties.h"

#include "KvlUndoStack.h"
#include "QKvlUndoCommand.h"

QWidgetProperties::QWidgetProperties(QWidget *parent)
    : QWidgetPropertiesList(parent)
{
}

void QWidgetProperties::pushAndRefresh(QKvlUndoCommand *command, const QList<QObject *> &views)
{
    if (!command)
        return;
    for (QObject *view : views) {
        if (view)
            connectUpdateView(command, view);
    }
    pushUndoCommand(command);
    updateProperties();
}
