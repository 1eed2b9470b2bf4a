#include "KvlUndoStack.h"

#include <QMetaObject>
#include <QUndoStack>

#include "QKvlUndoCommand.h"
#include "QKvlUuidManager.h"

namespace {

struct UndoState
{
    // Commands own model objects that leave the registry of UUIDs when they
    // are deleted: the registry is made first, so that it is destroyed after
    // the stack at process exit.
    UndoState() { QKvlUuidManager::findObject(QString()); }
    ~UndoState() { stack.clear(); }

    QUndoStack stack;
    int macroDepth = 0;
    int mergeIdCounter = 0;
    QString lastClassName;
    QString lastText;
};

UndoState &state()
{
    static UndoState s;
    return s;
}

} // namespace

void pushUndoCommand(QKvlUndoCommand *command)
{
    Q_ASSERT(command);
    if (!command)
        return;
    UndoState &s = state();
    const QString className = QString::fromLatin1(command->metaObject()->className());
    const QString text = command->text();
    if (className != s.lastClassName || text != s.lastText)
        ++s.mergeIdCounter;
    command->setMergeId(s.mergeIdCounter);
    s.lastClassName = className;
    s.lastText = text;
    s.stack.push(command);
}

void beginUndoMacro(const QString &text)
{
    UndoState &s = state();
    if (s.macroDepth == 0)
        s.stack.beginMacro(text);
    ++s.macroDepth;
}

void endUndoMacro()
{
    UndoState &s = state();
    if (s.macroDepth <= 0)
        return; // unbalanced end: nothing open
    --s.macroDepth;
    if (s.macroDepth == 0)
        s.stack.endMacro();
}

void undoLast()
{
    state().stack.undo();
}

void redoLast()
{
    state().stack.redo();
}

void clearUndoStack()
{
    state().stack.clear();
}

QUndoStack *undoStack()
{
    return &state().stack;
}

QKvlUndoCommand *lastUndoCommand()
{
    QUndoStack &stack = state().stack;
    if (stack.count() == 0)
        return nullptr;
    const QUndoCommand *cmd = stack.command(stack.count() - 1);
    // Inside an open macro the newest entry is the macro itself: the command
    // just pushed is its last child.
    while (cmd && !dynamic_cast<const QKvlUndoCommand *>(cmd) && cmd->childCount() > 0)
        cmd = cmd->child(cmd->childCount() - 1);
    return dynamic_cast<QKvlUndoCommand *>(const_cast<QUndoCommand *>(cmd));
}

void connectUpdateView(QKvlUndoCommand *command, QObject *view)
{
    if (command && view)
        QObject::connect(command, SIGNAL(updateView()), view, SLOT(OnUpdateView()));
}

void disconnectUpdateView(QKvlUndoCommand *command, QObject *view)
{
    if (command && view)
        QObject::disconnect(command, SIGNAL(updateView()), view, SLOT(OnUpdateView()));
}
