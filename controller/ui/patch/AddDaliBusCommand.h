#pragma once

#include "QKvlUndoCommand.h"

// Adds a DALI bus to the project (none past the bus limit).
class AddDaliBusCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    explicit AddDaliBusCommand(QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    int m_countBefore;
    bool m_added = false;
};
