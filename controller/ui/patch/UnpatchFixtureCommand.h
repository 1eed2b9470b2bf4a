#pragma once

#include "CDmxAddr.h"
#include "QKvlUndoCommand.h"

#include <QList>

class CFixture;

// Unpatches DMX fixtures; undo puts each back on the address it had.
class UnpatchFixtureCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    explicit UnpatchFixtureCommand(const QList<CFixture *> &fixtures, QUndoCommand *parent = nullptr,
                                   QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    QList<CFixture *> m_fixtures;
    QList<CDmxAddr> m_savedAddresses;
};
