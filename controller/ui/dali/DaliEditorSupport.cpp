/*
 * Looks up the main window's DALI views and ties undo commands to them; each lookup passes a
 * missing window on as null.
 */
#include "DaliEditorSupport.h"

#include "KvlUndoStack.h"
#include "QKvlApplication.h"
#include "QKvlUndoCommand.h"
#include "QTrovaPro2MainWindow.h"

#include <QWidget>

QTrovaPro2MainWindow *DaliEditorSupport::mainWindow()
{
    return qobject_cast<QTrovaPro2MainWindow *>(QKvlApplication::mainWindow());
}

QWidget *DaliEditorSupport::propertiesView()
{
    QTrovaPro2MainWindow *window = mainWindow();
    return window ? window->propertiesView() : nullptr;
}

QWidget *DaliEditorSupport::daliWidget()
{
    QTrovaPro2MainWindow *window = mainWindow();
    return window ? window->daliWidget() : nullptr;
}

void DaliEditorSupport::pushRefreshingEditors(QKvlUndoCommand *command, bool properties, bool daliEditor)
{
    if (!command)
        return;
    // The connections come before the push because an undo stack runs redo() while pushing, and
    // the updateView() of that first run would otherwise reach neither view.
    if (properties) {
        if (QWidget *view = propertiesView())
            connectUpdateView(command, view);
    }
    if (daliEditor) {
        if (QWidget *editor = daliWidget())
            connectUpdateView(command, editor);
    }
    pushUndoCommand(command);
}
