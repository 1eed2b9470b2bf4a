/*
 * Removes a variable from the stand-alone manager's list and inserts the same object again at its
 * former position. The position is searched on construction, since it is lost once redo has run.
 * While applied, the command is the one to delete the variable.
 */
#include "RemoveVariableCommand.h"

#include "CSAVariable.h"
#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

RemoveVariableCommand::RemoveVariableCommand(CSAVariable *variable, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_variable(variable), m_index(-1)
{
    setText(QtKvlWord::tr(QStringLiteral("Remove variable")));
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance()) {
        // With variables X, Y, Z, removing Y records 1, and undo inserts it between X and Z. An
        // unlisted variable leaves -1.
        for (int i = 0; i < m->variableCount(); ++i) {
            if (m->variableAt(i) == variable)
                m_index = i;
        }
    }
}

RemoveVariableCommand::~RemoveVariableCommand()
{
    if (m_applied)
        delete m_variable;
}

void RemoveVariableCommand::redo()
{
    QTimerLocker lock(QStringLiteral("RemoveVariableCommand::redo"));
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance())
        m->removeVariable(m_variable);
    m_applied = true;
    emit updateView();
    QKvlUndoCommand::redo();
}

void RemoveVariableCommand::undo()
{
    QTimerLocker lock(QStringLiteral("RemoveVariableCommand::undo"));
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance())
        m->insertVariable(m_variable, m_index);
    m_applied = false;
    emit updateView();
    QKvlUndoCommand::undo();
}
