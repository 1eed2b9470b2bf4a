#pragma once

#include "QKvlUndoCommand.h"

class CBlockRackWithDALI;
class CDaliAction;

// Gives a DALI rack another action. The action that is not in the rack
// belongs to the command: the old one while the edit stands, the new one
// before the first redo and after undo; the command deletes it.
class ReplaceDaliActionCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    ReplaceDaliActionCommand(CBlockRackWithDALI *rack, CDaliAction *newAction, QUndoCommand *parent = nullptr,
                             QObject *view = nullptr);
    ~ReplaceDaliActionCommand() override;

    void redo() override;
    void undo() override;

    bool isApplied() const { return m_applied; }

private:
    CBlockRackWithDALI *m_rack;
    CDaliAction *m_newAction;
    CDaliAction *m_oldAction;
    bool m_applied = false;
};
