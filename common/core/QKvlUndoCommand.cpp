#include "QKvlUndoCommand.h"

#include <QWidget>

#include "QKvlApplication.h"

QKvlUndoCommand::QKvlUndoCommand(QObject *view, QUndoCommand *parent)
    : QObject(nullptr)
    , QUndoCommand(parent)
{
    if (view)
        connect(this, SIGNAL(updateView()), view, SLOT(OnUpdateView()));
}

QKvlUndoCommand::~QKvlUndoCommand() = default;

void QKvlUndoCommand::undo()
{
    QUndoCommand::undo();
    markProjectModified();
}

void QKvlUndoCommand::redo()
{
    QUndoCommand::redo();
    markProjectModified();
}

void QKvlUndoCommand::markProjectModified()
{
    if (QWidget *window = QKvlApplication::mainWindow())
        window->setWindowModified(true);
}
