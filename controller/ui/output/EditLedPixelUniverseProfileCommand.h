#pragma once

#include "CLedPixelProfileAssignment.h"
#include "QKvlUndoCommand.h"

#include <QList>

// Gives an LED-pixel bus another driver profile; undo gives back the
// project's profiles as they were before (a bus that had none has none
// again). Marks the project modified, since the profiles are saved with
// it.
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
    // Every bus's profile before the last redo, in the list's order.
    QList<CLedPixelProfileAssignment> m_before;
};
