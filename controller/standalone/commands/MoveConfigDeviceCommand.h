#pragma once

#include "QKvlUndoCommand.h"
#include <QList>

#include <QString>

class CSAConfig;
class CSADeviceInterface;

// Reorders the leader devices of a configuration.
class MoveConfigDeviceCommand : public QKvlUndoCommand
{
public:
    // Moves the leader devices at the indexes (rows of the device view)
    // before the row destination (the row count or more: after the last).
    MoveConfigDeviceCommand(CSAConfig *config, QList<int> indexes, int destination, QUndoCommand *parent = nullptr,
                            QObject *view = nullptr);
    const QList<CSADeviceInterface *> &newOrder() const { return m_newOrder; }

    void redo() override;
    void undo() override;

private:
    void order(const QList<CSADeviceInterface *> &from, const QList<CSADeviceInterface *> &to);

    CSAConfig *m_config;
    QList<CSADeviceInterface *> m_oldOrder;
    QList<CSADeviceInterface *> m_newOrder;
};
