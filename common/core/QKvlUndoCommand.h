#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUndoCommand>

// Base of every undoable edit: a QObject (to tell the views that show what it
// changed) and a QUndoCommand. Subclasses change the model under the process
// lock in redo() and undo(), emit updateView(), then call the base, which runs
// the child commands and marks the project modified.
class QKvlUndoCommand : public QObject, public QUndoCommand
{
    Q_OBJECT
public:
    // A view, when given, is connected to updateView() through its slot
    // OnUpdateView(). A command with a parent command is a child of it.
    QKvlUndoCommand(QObject *view, QUndoCommand *parent);
    ~QKvlUndoCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return m_mergeId; }

    // Set by the stack on push; -1 keeps anything from merging with the command.
    void setMergeId(int mergeId) { m_mergeId = mergeId; }

    // Sets the main window's modified mark, when there is a main window.
    static void markProjectModified();

    // The views updateView() reaches through their OnUpdateView() slot: the
    // one given at construction and those connectUpdateView added.
    QList<QObject *> updatedViews() const;
    void addUpdatedView(QObject *view);
    void removeUpdatedView(QObject *view);

signals:
    void updateView();

private:
    int m_mergeId = -1;
    QList<QPointer<QObject>> m_views;
};
