#pragma once

#include "QKvlUndoCommand.h"

class CTimeLineAutomationArchi;
class CTimeLineBlockArchi;

// Records the addition of a sub-line to a block: unfolds the block's
// timeline so that the new line shows. Until the first redo and after undo
// the command holds the sub-line and deletes it with itself, unless the
// block lists it.
class AddSubLineCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    AddSubLineCommand(CTimeLineBlockArchi *block, CTimeLineAutomationArchi *subLine, QUndoCommand *parent = nullptr,
                      QObject *view = nullptr);
    ~AddSubLineCommand() override;

    void redo() override;
    void undo() override;

    bool isAdded() const { return m_added; }

private:
    void unfoldTimeLine();

    CTimeLineBlockArchi *m_block;
    CTimeLineAutomationArchi *m_subLine;
    bool m_added = false;
};
