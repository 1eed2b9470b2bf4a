#include "AddVariableCommand.h"

#include "CSAVariable.h"
#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

AddVariableCommand::AddVariableCommand(CSAVariable *variable, int index, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_variable(variable), m_index(index)
{
    setText(QtKvlWord::tr(QStringLiteral("Add variable")));
}

AddVariableCommand::~AddVariableCommand()
{
    if (!m_applied)
        delete m_variable;
}

void AddVariableCommand::redo()
{
    QTimerLocker lock(QStringLiteral("AddVariableCommand::redo"));
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance())
        m->insertVariable(m_variable, m_index);
    m_applied = true;
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddVariableCommand::undo()
{
    QTimerLocker lock(QStringLiteral("AddVariableCommand::undo"));
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance())
        m->removeVariable(m_variable);
    m_applied = false;
    emit updateView();
    QKvlUndoCommand::undo();
}
