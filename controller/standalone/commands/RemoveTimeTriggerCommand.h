#pragma once

#include "QKvlUndoCommand.h"

#include <QString>

class CSAConfigScene;
class CTimeTrigger;

// Takes a time trigger from its entry and rebuilds the controller's time
// rules; owns the trigger while applied.
class RemoveTimeTriggerCommand : public QKvlUndoCommand
{
public:
    RemoveTimeTriggerCommand(CTimeTrigger *trigger, CSAConfigScene *entry, QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~RemoveTimeTriggerCommand() override;

    void redo() override;
    void undo() override;

private:
    void rebuild();

    CSAConfigScene *m_entry;
    CTimeTrigger *m_trigger;
    int m_index;
    bool m_applied = false;
};
