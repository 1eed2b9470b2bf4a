#include "EditEffectParamsCommand.h"

#include "CEffect.h"
#include "QEffectParameter.h"
#include "QTimerLocker.h"

#include <QCoreApplication>

EditEffectParamsCommand::EditEffectParamsCommand(const QList<QEffectParameter *> &parameters,
                                                 const QList<QEffectParameterValues> &oldValues,
                                                 const QList<QEffectParameterValues> &newValues,
                                                 QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_parameters(parameters), m_oldValues(oldValues), m_newValues(newValues)
{
    setText(QCoreApplication::translate("EditEffectParamsCommand", "Edit effect(s) param"));
    for (QEffectParameter *parameter : parameters) {
        if (parameter && parameter->effect()) {
            m_effect = parameter->effect();
            break;
        }
    }
}

EditEffectParamsCommand::~EditEffectParamsCommand() = default;

void EditEffectParamsCommand::apply(const QList<QEffectParameterValues> &values, const QString &lockName)
{
    QTimerLocker locker(lockName);
    if (m_effect)
        m_effect->setComputationSuspended(true);
    const int count = qMin(m_parameters.size(), values.size());
    for (int i = 0; i < count; ++i) {
        if (m_parameters.at(i))
            m_parameters.at(i)->setValues(values.at(i));
    }
    if (m_effect)
        m_effect->setComputationSuspended(false);
    emit updateView();
}

void EditEffectParamsCommand::redo()
{
    apply(m_newValues, QStringLiteral("EditEffectParamsCommand::redo "));
    QKvlUndoCommand::redo();
}

void EditEffectParamsCommand::undo()
{
    apply(m_oldValues, QStringLiteral("EditEffectParamsCommand::undo "));
    QKvlUndoCommand::undo();
}
