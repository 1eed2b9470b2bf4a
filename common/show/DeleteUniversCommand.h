#pragma once

#include "CDmxAddr.h"
#include "CFixtureBeamSelections.h"
#include "QKvlUndoCommand.h"

#include <QList>

class CFixture;

// Deletes one universe of the current show: its patched DMX fixtures leave
// the patch and the patched fixtures of higher universes move one universe
// down; unpatched fixtures stay as they are. Undo puts every fixture back
// exactly where it was, and every selection its beams were in gets back its
// entries in their order with their groups. The removed fixtures are owned
// while they are out (after redo) and deleted when the command goes then.
class DeleteUniversCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    // index: 0-based (0 is universe 1).
    explicit DeleteUniversCommand(int index, QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~DeleteUniversCommand() override;

    void redo() override;
    void undo() override;

    const QList<CFixture *> &getRemovedFixtures() const { return removedFixtures; }
    const QList<CFixture *> &getMovedFixtures() const { return movedFixtures; }
    bool ownsRemovedFixtures() const { return ownsRemoved; }

private:
    int universeIndex;
    QList<CFixture *> removedFixtures;
    QList<CFixture *> movedFixtures;
    QList<CDmxAddr> movedAddresses;
    QList<QPair<CFixtureBeamSelections *, CFixtureBeamSelections>> savedSelections;
    int countBefore;
    bool ownsRemoved;
};
