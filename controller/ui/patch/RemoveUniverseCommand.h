#pragma once

#include "CDmxAddr.h"
#include "QKvlUndoCommand.h"

#include <QList>

class CFixture;

// Removes the last DMX universe, unpatching the fixtures in it; undo adds
// the universe again and puts them back. The show always keeps one
// universe: with only one, nothing happens.
class RemoveUniverseCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    // The index (0-based) names the universe whose fixtures are unpatched;
    // the dialog passes the last one.
    explicit RemoveUniverseCommand(int universeIndex, QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    int m_universeIndex;
    QList<CFixture *> m_fixtures;
    QList<CDmxAddr> m_savedAddresses;
    bool m_removed = false;
};
