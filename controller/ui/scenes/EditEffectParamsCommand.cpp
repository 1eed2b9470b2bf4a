/*
 * Writes whole value records into a list of effect parameters, the new ones on redo and the old
 * ones on undo, both through apply. That method changes the parameters under the timer lock with
 * the effect suspended, then updates the media register, then tells the views. Parameters and
 * records are matched by index, so the lists must be in the same order.
 */
#include "EditEffectParamsCommand.h"

#include "CBlockRackWithEffect.h"
#include "CEffect.h"
#include "CRessourceManager.h"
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
    // The first parameter that has an effect decides which one is suspended. Parameters of a
    // second effect would be written without suspending theirs, so a command should hold those of
    // one effect.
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
    // A media file put back or taken again moves its use in the media
    // register along, so that an archive holds the file the effect uses.
    // The register reads the file: after the engine is let go.
    QList<QPair<QString, QString>> mediaMoves; // from, to
    {
        QTimerLocker locker(lockName);
        if (m_effect)
            m_effect->setComputationSuspended(true);
        // The shorter list sets the limit: three parameters with two records change the first two.
        // Null parameters are skipped inside the loop, which keeps the later indexes matched.
        const int count = qMin(m_parameters.size(), values.size());
        for (int i = 0; i < count; ++i) {
            QEffectParameter *parameter = m_parameters.at(i);
            if (!parameter)
                continue;
            const bool media = parameter->type() == QEffectParameter::TypeMediaFile;
            const QString before = media ? parameter->stringValue() : QString();
            parameter->setValues(values.at(i));
            // On the first redo of an edit made in the panel the parameter already holds the new
            // value, so no move is recorded; moves arise on later undos and redos.
            if (media && parameter->stringValue() != before)
                mediaMoves.append(qMakePair(before, parameter->stringValue()));
        }
        if (m_effect)
            m_effect->setComputationSuspended(false);
    }
    if (CRessourceManager *manager = CRessourceManager::instance()) {
        for (const auto &move : qAsConst(mediaMoves)) {
            // Going from a.png to b.png drops one use of a.png and adds one of b.png; undo runs
            // the same lines with the two swapped.
            manager->removeRessource(CBlockRackWithEffect::mediaKindOf(move.first), move.first);
            manager->addRessource(CBlockRackWithEffect::mediaKindOf(move.second), move.second);
        }
    }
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
