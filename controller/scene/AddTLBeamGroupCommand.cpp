/*
 * Puts a beam group into the list of the show that was current at construction, and removes it on
 * undo, with m_added deciding whether the destructor deletes the group.
 */
#include "AddTLBeamGroupCommand.h"

#include "CFixtureBeamSelectionsShowArchi.h"
#include "CShow.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

AddTLBeamGroupCommand::AddTLBeamGroupCommand(CFixtureBeamSelectionsShowArchi *selection, int index,
                                             QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_selection(selection)
    , m_index(index)
    , m_show(CShow::currentShow())
{
    if (m_show) {
        // Fixed once, so every redo aims at the same place: with 4 groups listed, -1 becomes 4.
        if (m_index < 0)
            m_index = m_show->getNumberOfBeamSelections();
        // A group the show lists already is the show's, whatever happens here.
        m_added = m_selection && m_show->containsBeamSelection(m_selection);
    }
    setText(QtKvlWord::tr(QStringLiteral("Add group"), 0, -1, false));
}

AddTLBeamGroupCommand::~AddTLBeamGroupCommand()
{
    if (!m_added)
        delete m_selection;
}

void AddTLBeamGroupCommand::redo()
{
    QTimerLocker locker(QStringLiteral("AddTLBeamGroupCommand::redo"));
    if (m_show && m_selection) {
        // Never listed twice.
        m_show->removeBeamSelection(m_selection);
        // The group is already out of the list when the count is read. If the list has shrunk
        // since, the index is cut: 4 with 2 groups left inserts at 2.
        m_show->insertBeamSelection(m_selection, qMin(m_index, m_show->getNumberOfBeamSelections()));
        m_added = true;
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddTLBeamGroupCommand::undo()
{
    QTimerLocker locker(QStringLiteral("AddTLBeamGroupCommand::undo"));
    if (m_show && m_selection) {
        m_show->removeBeamSelection(m_selection);
        m_added = false;
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
