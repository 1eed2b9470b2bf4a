#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CTouchControl;

// Adds controls to their pages (each control's own page). Owns them while
// they are out of the model, after undo.
class AddTouchControlCommand : public QKvlUndoCommand
{
    Q_OBJECT

public:
    AddTouchControlCommand(const QList<CTouchControl *> &controls, bool duplicate, QObject *view,
                           QUndoCommand *parent = nullptr);
    AddTouchControlCommand(CTouchControl *control, bool duplicate, QObject *view, QUndoCommand *parent = nullptr);
    ~AddTouchControlCommand() override;

    void undo() override;
    void redo() override;

private:
    bool m_owns = false;
    QList<CTouchControl *> m_controls;
};
