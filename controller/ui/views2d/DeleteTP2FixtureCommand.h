#pragma once

#include "CFixtureBeamSelections.h"
#include "DeleteDmxFixtureCommand.h"

#include <QList>

class CShowArchi;
class CTimeLineBlockArchi;

// Deletes DMX and LED-pixel fixtures from the plan: besides the patch, the
// blocks of every scene lose the deleted beams (a saved project never names
// a beam that is gone); undo gives each block its former beams.
class DeleteTP2FixtureCommand : public DeleteDmxFixtureCommand
{
    Q_OBJECT
public:
    DeleteTP2FixtureCommand(CShowArchi *show, const QList<CFixture *> &fixtures, QUndoCommand *parent = nullptr,
                            QObject *view = nullptr);

    void redo() override;
    void undo() override;

    int changedBlockCount() const { return blocks.size(); }

private:
    void apply(bool forward);

    QList<CTimeLineBlockArchi *> blocks;
    QList<CFixtureBeamSelections> former;
    QList<CFixtureBeamSelections> reduced;
};
