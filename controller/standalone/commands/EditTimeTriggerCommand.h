#pragma once

#include "QKvlUndoCommand.h"
#include "CTimeTriggerValues.h"

#include <QString>

class CSAControllerDevice;
class CTimeTrigger;

// New dates, times and modes of one time trigger.
class EditTimeTriggerCommand : public QKvlUndoCommand
{
public:
    EditTimeTriggerCommand(CSAControllerDevice *controller, CTimeTrigger *trigger, const CTimeTriggerValues &values,
                           QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    void apply(const CTimeTriggerValues &values);

    CSAControllerDevice *m_controller;
    CTimeTrigger *m_trigger;
    CTimeTriggerValues m_old;
    CTimeTriggerValues m_new;
};
