/*
 * Sets a selection's name to the new one on redo and back to the earlier one on undo, then signals
 * the view and runs the base class. The selection is not owned and must stay alive while the
 * command can still be redone or undone.
 */
#include "RenameBeamSelectionCommand.h"

#include "CFixtureBeamSelectionsShowArchi.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

RenameBeamSelectionCommand::RenameBeamSelectionCommand(CFixtureBeamSelectionsShowArchi *selection,
                                                       const QString &newName, QUndoCommand *parent,
                                                       QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_selection(selection)
    , m_newName(newName)
{
    // Read here and not in redo, so the command must be built before the name is changed.
    if (m_selection)
        m_oldName = m_selection->getName();
    setText(QtKvlWord::tr(QStringLiteral("Rename selection"), 0, -1, false));
}

void RenameBeamSelectionCommand::redo()
{
    QTimerLocker locker(QStringLiteral("RenameBeamSelectionCommand::redo "));
    if (m_selection)
        m_selection->setName(m_newName);
    emit updateView();
    QKvlUndoCommand::redo();
}

void RenameBeamSelectionCommand::undo()
{
    QTimerLocker locker(QStringLiteral("RenameBeamSelectionCommand::undo "));
    if (m_selection)
        m_selection->setName(m_oldName);
    emit updateView();
    QKvlUndoCommand::undo();
}
