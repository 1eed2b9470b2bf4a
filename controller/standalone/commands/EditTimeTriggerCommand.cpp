#include "EditTimeTriggerCommand.h"

#include "CSAControllerDevice.h"
#include "CTimeTrigger.h"
#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

EditTimeTriggerCommand::EditTimeTriggerCommand(CSAControllerDevice *controller, CTimeTrigger *trigger,
                                               const CTimeTriggerValues &values, QUndoCommand *parent,
                                               QObject *view)
    : QKvlUndoCommand(view, parent), m_controller(controller), m_trigger(trigger), m_new(values)
{
    setText(QtKvlWord::tr(QStringLiteral("Edit time trigger")));
    if (trigger)
        m_old = CTimeTriggerValues::of(*trigger);
}

void EditTimeTriggerCommand::apply(const CTimeTriggerValues &values)
{
    if (m_trigger)
        values.applyTo(*m_trigger);
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance())
        m->rebuildDeviceTriggers(m_controller);
}

void EditTimeTriggerCommand::redo()
{
    QTimerLocker lock(QStringLiteral("EditTimeTriggerCommand::redo"));
    apply(m_new);
    emit updateView();
    QKvlUndoCommand::redo();
}

void EditTimeTriggerCommand::undo()
{
    QTimerLocker lock(QStringLiteral("EditTimeTriggerCommand::undo"));
    apply(m_old);
    emit updateView();
    QKvlUndoCommand::undo();
}
