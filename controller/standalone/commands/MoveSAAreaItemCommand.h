#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CSAControllerDevice;
class CSADevicePage;

// Reorders the pages of a controller of the current configuration: the page
// at one row goes to another (the target row counts the rows before the
// move). The pages are those of the device's page owner (its leader when it
// follows one); without an owner, or with rows outside the page list, the
// command changes nothing. Undo restores the former order exactly.
class MoveSAAreaItemCommand : public QKvlUndoCommand
{
public:
    MoveSAAreaItemCommand(int deviceIndex, int from, int to, QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

    CSAControllerDevice *owner() const { return m_device; }
    const QList<CSADevicePage *> &oldOrder() const { return m_oldOrder; }
    const QList<CSADevicePage *> &newOrder() const { return m_newOrder; }

private:
    void apply(const QList<CSADevicePage *> &removed, const QList<CSADevicePage *> &added);

    CSAControllerDevice *m_device = nullptr;
    QList<CSADevicePage *> m_oldOrder;
    QList<CSADevicePage *> m_newOrder;
};
