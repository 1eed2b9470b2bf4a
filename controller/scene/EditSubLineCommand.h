#pragma once

#include "CTimeLineAutomationArchi.h"
#include "QKvlUndoCommand.h"

// Changes the muted, locked and link-points flags of a sub-line together.
// A flag changes only where the wanted state differs from the effective one
// (the sub-line's own flag or its timeline's); the folded flag of the
// records is not applied.
class EditSubLineCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    EditSubLineCommand(CTimeLineAutomationArchi *subLine, const CTimeLineAutomationState &oldState,
                       const CTimeLineAutomationState &newState, QUndoCommand *parent = nullptr,
                       QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    void apply(const CTimeLineAutomationState &state);

    CTimeLineAutomationArchi *m_subLine;
    CTimeLineAutomationState m_oldState;
    CTimeLineAutomationState m_newState;
};
