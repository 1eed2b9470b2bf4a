#pragma once

#include "QKvlUndoCommand.h"

#include <QList>
#include <QPair>

class CArea;
class CFixture;
class CShowArchi;

// Moves fixtures to another zone (null: no zone). The show's first zone
// lists every fixture and is never changed; the other zones' fixture lists
// follow the move. Redo and undo refresh the blocks of the scenes of the
// zones involved, so that their beams follow.
class ChangeFixtureAreaCommand : public QKvlUndoCommand
{
public:
    ChangeFixtureAreaCommand(CShowArchi *show, const QList<CFixture *> &fixtures, CArea *target,
                             QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

    const QList<CFixture *> &getFixtures() const { return fixtures; }
    CArea *target() const { return targetArea; }

private:
    void moveTo(CFixture *fixture, CArea *to);
    void refreshZones();

    CShowArchi *show;
    QList<CFixture *> fixtures;
    QList<QPair<CFixture *, CArea *>> former;
    CArea *targetArea;
};
