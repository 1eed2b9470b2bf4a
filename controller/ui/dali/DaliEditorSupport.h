#pragma once

class QKvlUndoCommand;
class QTrovaPro2MainWindow;
class QWidget;

// The main window and its two DALI views (the properties dock and the DALI
// scene editor) that every DALI edit refreshes.
class DaliEditorSupport
{
public:
    // The application's main window, or null (tests without one).
    static QTrovaPro2MainWindow *mainWindow();
    static QWidget *propertiesView();
    static QWidget *daliWidget();
    // Connects the command to the properties dock and the DALI scene
    // editor (those that exist), then pushes it.
    static void pushRefreshingEditors(QKvlUndoCommand *command, bool properties = true, bool daliEditor = true);
};
