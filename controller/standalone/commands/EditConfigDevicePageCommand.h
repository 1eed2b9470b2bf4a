#pragma once

#include "QKvlUndoCommand.h"
#include "CSADevicePage.h"

#include <QString>

// New settings of a page (lock, sync, start scene).
class EditConfigDevicePageCommand : public QKvlUndoCommand
{
public:
    EditConfigDevicePageCommand(CSADevicePage *page, const CSADevicePageSettings &settings,
                                QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    void apply(const CSADevicePageSettings &settings);

    CSADevicePage *m_page;
    CSADevicePageSettings m_old;
    CSADevicePageSettings m_new;
};
