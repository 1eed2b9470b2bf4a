#include "KvlUndoStack.h"

#include <QMetaObject>
#include <QPointer>
#include <QUndoStack>

#include "QKvlUndoCommand.h"
#include "QKvlUuidManager.h"
#include "QTimerLocker.h"

namespace {

struct UndoState
{
    // Commands own model objects that leave the registry of UUIDs when they
    // are deleted: the registry is made first, so that it is destroyed after
    // the stack at process exit.
    UndoState()
    {
        QKvlUuidManager::findObject(QString());
        // Made before any view can connect: the views of an undo or redo are
        // known when the views hear of the new index.
        QObject::connect(&stack, &QUndoStack::indexChanged, &stack, [this](int index) { indexMoved(index); });
    }
    ~UndoState()
    {
        recording = true;
        stack.clear();
    }

    void indexMoved(int index)
    {
        // A step done, undone or redone changed the show, whatever its
        // command locked.
        QTimerLocker::noteChange();
        movedViews.clear();
        if (!recording) {
            // An undo or a redo: the commands between the two indexes ran.
            for (int i = qMin(index, lastIndex); i < qMax(index, lastIndex) && i < stack.count(); ++i)
                collectViews(stack.command(i));
        }
        lastIndex = index;
    }

    void collectViews(const QUndoCommand *command)
    {
        if (!command)
            return;
        if (auto *own = dynamic_cast<const QKvlUndoCommand *>(command)) {
            for (QObject *view : own->updatedViews()) {
                if (!movedViews.contains(view))
                    movedViews.append(view);
            }
        }
        for (int i = 0; i < command->childCount(); ++i)
            collectViews(command->child(i));
    }

    // Set while a step is recorded (a push, a macro's end) or the stack
    // cleared: the index moves without an undo or a redo.
    struct Recording
    {
        explicit Recording(UndoState &s) : state(s), was(s.recording) { state.recording = true; }
        ~Recording() { state.recording = was; }
        UndoState &state;
        bool was;
    };

    QUndoStack stack;
    int macroDepth = 0;
    int mergeIdCounter = 0;
    QString lastClassName;
    QString lastText;
    bool recording = false;
    int lastIndex = 0;
    QList<QPointer<QObject>> movedViews;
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
    const UndoState::Recording recording(s);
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
    if (s.macroDepth == 0) {
        const UndoState::Recording recording(s);
        s.stack.endMacro();
    }
}

void undoLast()
{
    state().stack.undo();
}

void redoLast()
{
    state().stack.redo();
}

void withdrawLastUndoStep()
{
    UndoState &s = state();
    if (s.macroDepth > 0 || s.stack.count() == 0 || s.stack.index() != s.stack.count())
        return;
    s.stack.undo();
    // A push drops the steps above the index; an obsolete command is not
    // kept itself.
    auto *drop = new QUndoCommand;
    drop->setObsolete(true);
    const UndoState::Recording recording(s);
    s.stack.push(drop);
    s.lastClassName.clear();
    s.lastText.clear();
}

void clearUndoStack()
{
    UndoState &s = state();
    const UndoState::Recording recording(s);
    s.stack.clear();
}

QList<QObject *> viewsOfLastUndoOrRedo()
{
    QList<QObject *> views;
    for (const QPointer<QObject> &view : state().movedViews) {
        if (view)
            views.append(view.data());
    }
    return views;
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
    if (command && view) {
        QObject::connect(command, SIGNAL(updateView()), view, SLOT(OnUpdateView()));
        command->addUpdatedView(view);
    }
}

void disconnectUpdateView(QKvlUndoCommand *command, QObject *view)
{
    if (command && view) {
        QObject::disconnect(command, SIGNAL(updateView()), view, SLOT(OnUpdateView()));
        command->removeUpdatedView(view);
    }
}
