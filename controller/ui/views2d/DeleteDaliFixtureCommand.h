#pragma once

#include "QKvlUndoCommand.h"
#include "sDaliTarget.h"

#include <QList>

class CBlockRackWithDALI;
class CDaliFixture;
class CDaliGroup;
class CTrovaPro2Project;

// Deletes DALI gears: they leave the project, the DALI groups that hold
// them and the target lists of the DALI blocks that name them; undo puts
// each back where it was. The command owns the gears while they are out.
class DeleteDaliFixtureCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    DeleteDaliFixtureCommand(CTrovaPro2Project *project, const QList<CDaliFixture *> &fixtures,
                             QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~DeleteDaliFixtureCommand() override;

    void redo() override;
    void undo() override;

    const QList<CDaliFixture *> &getFixtures() const { return fixtures; }
    int changedRackCount() const { return racks.size(); }

private:
    struct GroupMembers
    {
        CDaliGroup *group;
        QList<CDaliFixture *> members;
    };

    CTrovaPro2Project *project;
    QList<CDaliFixture *> fixtures;
    // The project's gear list as it was (undo gives back the order).
    QList<CDaliFixture *> formerGears;
    QList<CBlockRackWithDALI *> racks;
    QList<QList<sDaliTarget>> formerTargets;
    QList<QList<sDaliTarget>> newTargets;
    QList<GroupMembers> groups;
    bool outside = false;
};
