#pragma once

#include "CDaliAddr.h"
#include "QKvlUndoCommand.h"

#include <QList>

class CDaliFixture;

// Deletes a DALI bus: its gears are unpatched and the gears of the buses
// after it move down one bus. Undo gives every gear its address back. The
// last bus is never deleted. DALI groups keep their addresses.
class DeleteDaliBusCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    explicit DeleteDaliBusCommand(int busIndex, QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    int m_busIndex;
    QList<CDaliFixture *> m_removed;
    QList<CDaliAddr> m_removedAddresses;
    QList<CDaliFixture *> m_shifted;
    QList<CDaliAddr> m_shiftedAddresses;
    bool m_deleted = false;
};
