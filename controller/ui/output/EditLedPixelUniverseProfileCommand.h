#pragma once

#include "CLedPixelProfileAssignment.h"
#include "QKvlUndoCommand.h"

// Gives an LED-pixel bus another driver profile; undo gives the profile it
// had when the command was built. Marks the project modified, since the
// profiles are saved with it.
class EditLedPixelUniverseProfileCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    EditLedPixelUniverseProfileCommand(int bus, const CLedPixelProfileAssignment &assignment,
                                       QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~EditLedPixelUniverseProfileCommand() override;

    void undo() override;
    void redo() override;

private:
    int m_bus;
    CLedPixelProfileAssignment m_new;
    CLedPixelProfileAssignment m_old;
};
