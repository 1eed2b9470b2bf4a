#pragma once

#include "QKvlUndoCommand.h"

#include <QString>

class CSAConfigScene;
class CTimeTrigger;

// Adds a time trigger to a scene entry and rebuilds the controller's time
// rules; owns the trigger while undone.
class AddTimeTriggerCommand : public QKvlUndoCommand
{
public:
    AddTimeTriggerCommand(CSAConfigScene *entry, CTimeTrigger *trigger, int index, QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~AddTimeTriggerCommand() override;

    void redo() override;
    void undo() override;

private:
    void rebuild();

    CSAConfigScene *m_entry;
    CTimeTrigger *m_trigger;
    int m_index;
    bool m_applied = false;
};
