#pragma once

#include <QList>
#include <QString>

class QObject;
class QUndoStack;
class QKvlUndoCommand;

// The one process-wide undo stack of the shared core, and the operations every
// editor uses on it (GUI thread only).
//
// A pushed command takes a merge id: consecutive pushes of the same command
// class and text share one, anything else starts a new one, so only such runs
// can merge. Macro brackets nest; the outermost one makes the undo step.

// Takes ownership; runs the command's redo at once.
void pushUndoCommand(QKvlUndoCommand *command);
void beginUndoMacro(const QString &text);
void endUndoMacro();
void undoLast();
void redoLast();
// Undoes the newest step and drops it, so that no redo brings it back (an
// edit that turned out to hold nothing). Nothing happens while a macro is
// open or when the newest step is undone already.
void withdrawLastUndoStep();
void clearUndoStack();
QUndoStack *undoStack();
// The newest command of the stack, or null when it holds none.
QKvlUndoCommand *lastUndoCommand();
// The views whose OnUpdateView() the commands of the last undo or redo
// reached (of every step it went through); empty when the index last moved
// for a push, a macro's end or a clear. Valid while QUndoStack::indexChanged
// is delivered.
QList<QObject *> viewsOfLastUndoOrRedo();
void connectUpdateView(QKvlUndoCommand *command, QObject *view);
void disconnectUpdateView(QKvlUndoCommand *command, QObject *view);
