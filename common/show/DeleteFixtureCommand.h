#pragma once

#include "CFixtureBeamSelections.h"
#include "QKvlUndoCommand.h"

#include <QList>
#include <QPair>

class CArea;
class CFixture;
class CFixtureBeam;

// Takes fixtures out of the current show's patch. Remembers the selections
// their beams were in, so that undo gives each selection back exactly its
// entries and highest group number. Owns the fixtures while they are out
// (after redo) and deletes them when it goes then.
class DeleteFixtureCommand : public QKvlUndoCommand
{
public:
    explicit DeleteFixtureCommand(QUndoCommand *parent = nullptr, QObject *view = nullptr);
    DeleteFixtureCommand(const QList<CFixture *> &fixtures, QUndoCommand *parent = nullptr,
                         QObject *view = nullptr);
    ~DeleteFixtureCommand() override;

    void redo() override;
    void undo() override;

    const QList<CFixture *> &getFixtures() const { return fixtures; }
    const QList<CArea *> &getAreas() const { return areas; }
    bool ownsFixtures() const { return ownsTheFixtures; }

protected:
    void setFixtures(const QList<CFixture *> &list);
    void updateAreas();

    bool ownsTheFixtures;
    QList<CArea *> areas;
    QList<CFixture *> fixtures;
    QList<QPair<CFixtureBeamSelections *, CFixtureBeamSelections>> savedSelections;
    // Every zone's fixture and beam lists before the first redo: undo puts
    // them back in their order (the project file lists fixtures by zone).
    struct ZoneLists
    {
        CArea *area;
        QList<CFixture *> fixtures;
        QList<CFixtureBeam *> beams;
    };
    QList<ZoneLists> zoneLists;
    bool zonesTaken = false;
};
