#pragma once

#include "QKvlUndoCommand.h"

#include <QString>

class CSAConfig;

// Takes a configuration out of the list (never deleted); undo appends it
// again. The first remaining configuration becomes current while it is out
// when it was the current one, and undo makes it current again.
class RemoveConfigCommand : public QKvlUndoCommand
{
public:
    explicit RemoveConfigCommand(CSAConfig *config, QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    CSAConfig *m_config;
    // The current configuration before the removal.
    CSAConfig *m_oldCurrent = nullptr;
};
