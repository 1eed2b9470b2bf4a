#pragma once

#include "QKvlUndoCommand.h"

class CSATouchDevice;

// Sets a touch device's automatic navigation type and position, as a child
// of the step that places, moves or removes the navigation buttons, so that
// undoing the step gives the device back the settings its pages match.
class SetTouchAutoNavCommand : public QKvlUndoCommand
{
    Q_OBJECT

public:
    SetTouchAutoNavCommand(CSATouchDevice *device, int type, int align, QObject *view, QUndoCommand *parent);

    void redo() override;
    void undo() override;

private:
    void apply(int type, int align);

    CSATouchDevice *m_device;
    int m_newType;
    int m_newAlign;
    int m_oldType;
    int m_oldAlign;
};
