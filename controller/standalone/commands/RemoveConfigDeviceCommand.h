#pragma once

#include "QKvlUndoCommand.h"
#include <QList>

#include <QString>

class CSAConfig;
class CSADevice;
class CSADeviceInterface;

// Takes a device out of its configuration and its follower links,
// inactive while it is out; never deleted.
class RemoveConfigDeviceCommand : public QKvlUndoCommand
{
public:
    explicit RemoveConfigDeviceCommand(CSADevice *device, QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    int m_configIndex = -1;
    CSAConfig *m_config = nullptr;
    CSADevice *m_device;
    CSADeviceInterface *m_leader = nullptr;
    QList<CSADeviceInterface *> m_followers;
    int m_leaderIndex = -1;
    bool m_active = false;
};
