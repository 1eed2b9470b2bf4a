/*
 * Declares the undo step that swaps the records of a group of controls between a new and a former
 * state.
 */
#pragma once

#include "CTouchControl.h"
#include "QKvlUndoCommand.h"

#include <QList>

// Gives controls new records; undo gives each its exact former record.
class ModifyTouchControlCommand : public QKvlUndoCommand
{
    Q_OBJECT

public:
    ModifyTouchControlCommand(const QList<CTouchControl *> &controls, const QList<CTouchControl::params> &records,
                              QObject *view, QUndoCommand *parent = nullptr);
    ModifyTouchControlCommand(CTouchControl *control, const CTouchControl::params &record, QObject *view,
                              QUndoCommand *parent = nullptr);
    ~ModifyTouchControlCommand() override;

    void undo() override;
    void redo() override;

private:
    // The three lists run in parallel: entry i of each belongs to the same control. The command
    // does not delete the controls, which have to outlive it.
    QList<CTouchControl::params> m_newRecords;
    QList<CTouchControl::params> m_oldRecords;
    QList<CTouchControl *> m_controls;
};
