/*
 * Moves a variable between this command and the stand-alone manager's list, with m_added recording
 * which side holds it. The flag follows what the manager reports, so a run without a manager
 * leaves ownership unchanged.
 */
#include "AddVariableCommand.h"

#include "CSAVariable.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

AddVariableCommand::AddVariableCommand(CSAVariable *variable, int index, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_variable(variable)
    , m_index(index)
{
    setText(QtKvlWord::tr(QStringLiteral("Add variable")));
}

AddVariableCommand::~AddVariableCommand()
{
    if (!m_added)
        delete m_variable;
}

void AddVariableCommand::redo()
{
    {
        // The inner block ends the locker's life before updateView() is emitted; undo() does the
        // same.
        QTimerLocker lock(QStringLiteral("AddVariableCommand::redo"));
        if (QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance()) {
            if (m_variable && !m_added) {
                manager->insertVariable(m_variable, m_index);
                // Looks the variable up instead of assuming success: if it is not in the list, the
                // command keeps it and deletes it later.
                m_added = manager->indexOfVariable(m_variable) >= 0;
            }
        }
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddVariableCommand::undo()
{
    {
        QTimerLocker lock(QStringLiteral("AddVariableCommand::undo"));
        if (QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance()) {
            if (m_added && manager->takeVariable(m_variable))
                m_added = false;
        }
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
