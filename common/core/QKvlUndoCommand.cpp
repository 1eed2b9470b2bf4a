/*
 * Keeps the list of views that an edit refreshes and marks the main window modified after an undo
 * or redo. The base class runs the child commands first, then the mark is set; updateView() is not
 * emitted here. The list holds guarded pointers, so a view may be destroyed before the command.
 */
#include "QKvlUndoCommand.h"

#include <QWidget>

#include "QKvlApplication.h"

QKvlUndoCommand::QKvlUndoCommand(QObject *view, QUndoCommand *parent)
    : QObject(nullptr)
    , QUndoCommand(parent)
{
    if (view) {
        connect(this, SIGNAL(updateView()), view, SLOT(OnUpdateView()));
        m_views.append(view);
    }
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

QList<QObject *> QKvlUndoCommand::updatedViews() const
{
    QList<QObject *> views;
    for (const QPointer<QObject> &view : m_views) {
        if (view && !views.contains(view.data()))
            views.append(view.data());
    }
    return views;
}

void QKvlUndoCommand::addUpdatedView(QObject *view)
{
    // Only records the view; connecting it to updateView() is a separate step.
    if (view)
        m_views.append(view);
}

void QKvlUndoCommand::removeUpdatedView(QObject *view)
{
    // Backwards, since removeAt() moves the later entries down; a view added twice loses both
    // entries.
    for (int i = m_views.size() - 1; i >= 0; --i) {
        if (m_views.at(i) == view)
            m_views.removeAt(i);
    }
}
