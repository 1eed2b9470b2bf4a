#pragma once

#include "CDmxFixtureData.h"
#include "QKvlUndoCommand.h"

class CScene;

// Merges new channel data into a fixture-data map (a step's, a scene's);
// undo puts the map back as it was. Consecutive commands on the same map and
// the same fixtures merge into one step. The view hears only
// fixtureDataChanged(scene), through its slot OnFixtureDataChanged(CScene*).
class ChangeFixtureDataCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    ChangeFixtureDataCommand(CScene *scene, CFixtureDataMap *target, const CFixtureDataMap &newData,
                             QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~ChangeFixtureDataCommand() override;

    void redo() override;
    void undo() override;
    bool mergeWith(const QUndoCommand *other) override;

    CFixtureDataMap *getTarget() const { return target; }
    const CFixtureDataMap &getNewData() const { return newData; }
    const CFixtureDataMap &getOldData() const { return oldData; }

signals:
    void fixtureDataChanged(CScene *scene);

private:
    CScene *scene;
    CFixtureDataMap *target;
    CFixtureDataMap newData;
    CFixtureDataMap oldData;
};
