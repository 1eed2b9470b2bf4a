#pragma once

#include "CFixtureBeamSelections.h"
#include "QKvlUndoCommand.h"

// Replaces the content of a beam selection (a named selection, a rack's or a
// timeline's): redo gives it exactly the new entries and highest group
// number, undo the old ones.
class ModifyBeamSelectionCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    ModifyBeamSelectionCommand(CFixtureBeamSelections *target, const CFixtureBeamSelections &newContent,
                               QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    void apply(const CFixtureBeamSelections &content, const char *label);

    CFixtureBeamSelections *m_target;
    CFixtureBeamSelections m_newContent;
    CFixtureBeamSelections m_oldContent;
};
