/*
 * Moves a named selection out of the current show and back, with m_ownsSelection recording which
 * side holds it. redo and undo test the flag and flip it together with the move, so repeating
 * either one does not remove or insert twice. The show is the one current at construction, even if
 * another becomes current later.
 */
#include "RemoveBeamSelectionCommand.h"

#include "CFixtureBeamSelectionsShowArchi.h"
#include "CShow.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

RemoveBeamSelectionCommand::RemoveBeamSelectionCommand(CFixtureBeamSelectionsShowArchi *selection,
                                                       QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_position(-1)
    , m_selection(selection)
    , m_show(CShow::currentShow())
{
    if (m_show && m_selection)
        m_position = m_show->getBeamSelections().indexOf(m_selection);
    setText(QtKvlWord::tr(QStringLiteral("Delete beam selection"), 0, -1, false));
}

RemoveBeamSelectionCommand::~RemoveBeamSelectionCommand()
{
    // Set only between a redo and its undo; in the other state the selection is not the command's
    // to delete.
    if (m_ownsSelection)
        delete m_selection;
}

void RemoveBeamSelectionCommand::redo()
{
    QTimerLocker locker(QStringLiteral("RemoveBeamSelectionCommand::redo "));
    if (m_show && m_selection && !m_ownsSelection) {
        m_show->removeBeamSelection(m_selection);
        m_ownsSelection = true;
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void RemoveBeamSelectionCommand::undo()
{
    QTimerLocker locker(QStringLiteral("RemoveBeamSelectionCommand::undo "));
    if (m_show && m_selection && m_ownsSelection) {
        // The list may have become shorter since. With position 3 and 2 selections left, -1 is
        // passed instead, while with 3 left the 3 still fits, just behind the last one.
        const int position = m_position <= m_show->getNumberOfBeamSelections() ? m_position : -1;
        m_show->insertBeamSelection(m_selection, position);
        m_ownsSelection = false;
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
