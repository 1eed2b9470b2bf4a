#include "AddBeamSelectionCommand.h"

#include "CFixtureBeamSelectionsShowArchi.h"
#include "CShow.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

AddBeamSelectionCommand::AddBeamSelectionCommand(CFixtureBeamSelectionsShowArchi *selection, int position,
                                                 QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_position(position)
    , m_selection(selection)
    , m_show(CShow::currentShow())
{
    if (m_show) {
        if (m_position < 0)
            m_position = m_show->getNumberOfBeamSelections();
        // A selection not yet in the show is the command's until redo hands
        // it over, so a command dropped before its first redo frees it.
        m_ownsSelection = m_selection && !m_show->containsBeamSelection(m_selection);
    } else {
        m_ownsSelection = m_selection != nullptr;
    }
    setText(QtKvlWord::tr(QStringLiteral("Create beam selection"), 0, -1, false));
}

AddBeamSelectionCommand::~AddBeamSelectionCommand()
{
    if (m_ownsSelection)
        delete m_selection;
}

void AddBeamSelectionCommand::redo()
{
    QTimerLocker locker(QStringLiteral("AddBeamSelectionCommand::redo "));
    if (m_show && m_selection && m_ownsSelection) {
        // A position past the end (the list shrank since) appends.
        const int position = m_position <= m_show->getNumberOfBeamSelections() ? m_position : -1;
        m_show->insertBeamSelection(m_selection, position);
        m_ownsSelection = false;
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddBeamSelectionCommand::undo()
{
    QTimerLocker locker(QStringLiteral("AddBeamSelectionCommand::undo "));
    if (m_show && m_selection && m_show->containsBeamSelection(m_selection)) {
        m_show->removeBeamSelection(m_selection);
        m_ownsSelection = true;
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
