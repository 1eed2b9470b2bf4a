#pragma once

#include "QKvlUndoCommand.h"

#include <QString>

class CSAControllerDevice;
class CSADevicePage;

// Inserts a page into a controller (never deleted).
class AddConfigDevicePageCommand : public QKvlUndoCommand
{
public:
    // A negative index: after the controller's pages.
    AddConfigDevicePageCommand(CSADevicePage *page, CSAControllerDevice *controller, int index,
                               QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    int m_index;
    CSAControllerDevice *m_controller;
    CSADevicePage *m_page;
};
