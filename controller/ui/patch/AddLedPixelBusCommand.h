#pragma once

#include "QKvlUndoCommand.h"

// Adds an LED-pixel bus to the project (none past the bus limit).
class AddLedPixelBusCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    explicit AddLedPixelBusCommand(QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    int m_countBefore;
    bool m_added = false;
};
