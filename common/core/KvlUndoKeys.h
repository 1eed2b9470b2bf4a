#pragma once

class QWidget;

// Gives a window of its own the undo and redo keys of the core undo stack
// (the platform's standard sequences), where the main window's keys do not
// reach it: a modal dialog, a pane taken out of the main window.
void addUndoRedoKeys(QWidget *window);
