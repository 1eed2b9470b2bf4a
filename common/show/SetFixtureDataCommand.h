#pragma once

#include "CDmxFixtureData.h"
#include "QKvlUndoCommand.h"

class CScene;

// Replaces the whole content of a fixture-data map with new data; undo puts
// the old content back. The view hears only fixtureDataChanged(scene),
// through its slot OnFixtureDataChanged(CScene*).
class SetFixtureDataCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    SetFixtureDataCommand(CScene *scene, CFixtureDataMap *target, const CFixtureDataMap &newData,
                          QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~SetFixtureDataCommand() override;

    void redo() override;
    void undo() override;

signals:
    void fixtureDataChanged(CScene *scene);

private:
    CScene *scene;
    CFixtureDataMap *target;
    CFixtureDataMap newData;
    CFixtureDataMap oldData;
};
