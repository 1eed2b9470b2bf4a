#pragma once

#include "CTimeLineArchi.h"
#include "QKvlUndoCommand.h"

// Applies new settings to a timeline (name, scene, muted, folded, locked,
// blending, input mode, device, configuration). Only the fields in which
// the old and new records differ are set, in that order; the timeline's
// scene then drops its precomputed steps.
class EditTimeLineCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    EditTimeLineCommand(CTimeLineArchi *timeLine, const CTimeLineArchi::Params &params,
                        QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~EditTimeLineCommand() override;

    void redo() override;
    void undo() override;

private:
    void apply(const CTimeLineArchi::Params &from, const CTimeLineArchi::Params &to);

    CTimeLineArchi *m_timeLine;
    CTimeLineArchi::Params m_oldParams;
    CTimeLineArchi::Params m_newParams;
};
