#pragma once

#include "QKvlUndoCommand.h"

// Adds one universe to the current show.
class AddUniversCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    // The number (the dialog's current universe count) is not used.
    explicit AddUniversCommand(int number, QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    int countBefore;
    // True while the last redo added a universe (none is added at the
    // maximum), so that undo removes only what it added.
    bool added = false;
};
