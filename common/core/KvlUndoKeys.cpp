/*
 * Adds an undo and a redo action, both owned by the window, that step the shared undo stack.
 */
#include "KvlUndoKeys.h"

#include <QAction>
#include <QKeySequence>
#include <QUndoStack>
#include <QWidget>

#include "KvlUndoStack.h"

void addUndoRedoKeys(QWidget *window)
{
    if (!window)
        return;
    auto *undo = new QAction(window);
    // setShortcuts takes every key sequence the platform binds to undo, not just the first.
    undo->setShortcuts(QKeySequence::Undo);
    QObject::connect(undo, &QAction::triggered, window, [] { undoStack()->undo(); });
    window->addAction(undo);
    auto *redo = new QAction(window);
    redo->setShortcuts(QKeySequence::Redo);
    QObject::connect(redo, &QAction::triggered, window, [] { undoStack()->redo(); });
    window->addAction(redo);
}
