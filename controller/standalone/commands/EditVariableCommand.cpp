#include "EditVariableCommand.h"

#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

EditVariableCommand::EditVariableCommand(CSAVariable *variable, const CSAVariableSettings &settings,
                                         QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_variable(variable), m_new(settings)
{
    setText(QtKvlWord::tr(QStringLiteral("Edit variable")));
    if (variable)
        variable->getSettings(m_old);
}

void EditVariableCommand::redo()
{
    QTimerLocker lock(QStringLiteral("EditVariableCommand::redo"));
    if (m_variable)
        m_variable->applySettings(m_new);
    emit updateView();
    QKvlUndoCommand::redo();
}

void EditVariableCommand::undo()
{
    QTimerLocker lock(QStringLiteral("EditVariableCommand::undo"));
    if (m_variable)
        m_variable->applySettings(m_old);
    emit updateView();
    QKvlUndoCommand::undo();
}
