#include "CSceneWithRack.h"

#include "CRack.h"

CSceneWithRack::CSceneWithRack() = default;

CSceneWithRack::CSceneWithRack(const CSceneWithRack &other)
    : CScene(other)
{
}

CSceneWithRack::~CSceneWithRack()
{
    qDeleteAll(racks);
    racks.clear();
}

KVLTime CSceneWithRack::getDuration()
{
    if (racks.isEmpty())
        return KVLTime(1);
    return racks.first()->durationTime();
}

void CSceneWithRack::activate()
{
    CScene::activate();
    if (state == 1 && !silent) {
        for (CRack *rack : qAsConst(racks))
            rack->activate();
    }
}

void CSceneWithRack::deactivate()
{
    CScene::deactivate();
    // The base has left the active state by now, so the racks hear of a
    // deactivation only through a derived scene that stays active.
    if (state == 1 && !silent) {
        for (CRack *rack : qAsConst(racks))
            rack->deactivate();
    }
}

CRack *CSceneWithRack::getRack(int index) const
{
    if (index < 0 || index >= racks.count())
        return nullptr;
    return racks.at(index);
}

void CSceneWithRack::insertRack(CRack *rack, int index)
{
    if (!rack)
        return;
    if (index < 0 || index >= racks.count())
        racks.append(rack);
    else
        racks.insert(index, rack);
}

void CSceneWithRack::removeRack(CRack *rack)
{
    racks.removeAll(rack);
}
