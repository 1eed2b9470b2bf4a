/*
 * Adds a group to the project on redo and takes it out on undo, with m_added recording who owns
 * the group at the moment. If the current show is not a CTrovaPro2Project, both steps only refresh
 * the view.
 */
#include "AddDaliGroupCommand.h"

#include "CDaliGroup.h"
#include "CTrovaPro2Project.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

AddDaliGroupCommand::AddDaliGroupCommand(CDaliGroup *group, int index, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_project(dynamic_cast<CTrovaPro2Project *>(CShow::currentShow()))
    , m_group(group)
    , m_index(index)
{
    // Appending is resolved once: with 3 groups the index becomes 3, and each later redo uses that
    // position.
    if (m_index < 0 && m_project)
        m_index = m_project->getDaliGroups().size();
    setText(QtKvlWord::tr(QStringLiteral("Add group"), 0, -1, false));
}

AddDaliGroupCommand::~AddDaliGroupCommand()
{
    // After an undo the project no longer holds the group, so nobody else would delete it.
    if (!m_added)
        delete m_group;
}

void AddDaliGroupCommand::redo()
{
    QTimerLocker locker(QStringLiteral("AddDaliGroupCommand::redo"));
    if (m_project && m_group) {
        m_project->addDaliGroup(m_group, m_index);
        m_added = true;
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddDaliGroupCommand::undo()
{
    QTimerLocker locker(QStringLiteral("AddDaliGroupCommand::undo"));
    if (m_project && m_group) {
        m_project->removeDaliGroup(m_group);
        m_added = false;
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
