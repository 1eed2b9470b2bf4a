#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CTouchControl;

// Takes controls out of their pages; undo puts each back at the place it
// had. Owns them while they are out of the model, after redo.
class RemoveTouchControlCommand : public QKvlUndoCommand
{
    Q_OBJECT

public:
    RemoveTouchControlCommand(const QList<CTouchControl *> &controls, QObject *view, QUndoCommand *parent = nullptr);
    RemoveTouchControlCommand(CTouchControl *control, QObject *view, QUndoCommand *parent = nullptr);
    ~RemoveTouchControlCommand() override;

    void undo() override;
    void redo() override;

private:
    bool m_owns = false;
    QList<CTouchControl *> m_controls;
    // Each control's index in its page, taken by redo.
    QList<int> m_indexes;
};
