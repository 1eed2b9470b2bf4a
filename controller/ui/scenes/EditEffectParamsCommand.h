#pragma once

#include "QEffectParameterValues.h"
#include "QKvlUndoCommand.h"

#include <QList>

class CEffect;
class QEffectParameter;

// Gives effect parameters new values (redo) or their former values (undo),
// whole value records at a time, with the effect's computation suspended.
// Never merges: every apply is an undo step of its own.
class EditEffectParamsCommand : public QKvlUndoCommand
{
    Q_OBJECT

public:
    EditEffectParamsCommand(const QList<QEffectParameter *> &parameters, const QList<QEffectParameterValues> &oldValues,
                            const QList<QEffectParameterValues> &newValues, QUndoCommand *parent = nullptr,
                            QObject *view = nullptr);
    ~EditEffectParamsCommand() override;

    void redo() override;
    void undo() override;

    CEffect *effect() const { return m_effect; }

private:
    void apply(const QList<QEffectParameterValues> &values, const QString &lockName);

    CEffect *m_effect = nullptr;
    QList<QEffectParameter *> m_parameters;
    QList<QEffectParameterValues> m_oldValues;
    QList<QEffectParameterValues> m_newValues;
};
