/*
 * Declares an undoable step that keeps a page's controller and position, so that undo can return
 * the same object to its place.
 */
#pragma once

#include "QKvlUndoCommand.h"

#include <QString>

class CSAControllerDevice;
class CSADevicePage;

// Takes a page from its controller (never deleted).
class RemoveConfigDevicePageCommand : public QKvlUndoCommand
{
public:
    explicit RemoveConfigDevicePageCommand(CSADevicePage *page, QUndoCommand *parent = nullptr,
                                           QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    int m_index;
    CSAControllerDevice *m_controller;
    CSADevicePage *m_page;
};
