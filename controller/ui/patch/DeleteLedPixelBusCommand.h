#pragma once

#include "CLedPixelAddr.h"
#include "QKvlUndoCommand.h"

#include <QList>

class CFixture;

// Deletes an LED-pixel bus: its fixtures are unpatched and the fixtures of
// the buses after it move down one bus. Undo gives every fixture its address
// back. The last bus is never deleted.
class DeleteLedPixelBusCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    explicit DeleteLedPixelBusCommand(int busIndex, QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    int m_busIndex;
    QList<CFixture *> m_removed;
    QList<CLedPixelAddr> m_removedAddresses;
    QList<CFixture *> m_shifted;
    QList<CLedPixelAddr> m_shiftedAddresses;
    bool m_deleted = false;
};
