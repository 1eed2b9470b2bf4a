/*
 * Builds a scene on an ordered list of racks, the first of which decides its length and kind.
 * Starting the scene sets the play state, then notifyRacks() passes one tick to the racks. Racks
 * taken off the list by setRack(), setRacks() or removeRack() are not deleted; the destructor
 * deletes those still listed.
 */
#include "CSceneWithRack.h"

#include "CRackForScene.h"

CSceneWithRack::CSceneWithRack()
    : m_currentRackIndex(-1)
{
}

CSceneWithRack::CSceneWithRack(const CSceneWithRack &other)
    : CScene(other)
    , m_currentRackIndex(other.m_currentRackIndex)
{
}

CSceneWithRack::~CSceneWithRack()
{
    // The member list is emptied before the racks are deleted, so code run by their destructors
    // finds no half-deleted rack in it.
    const QList<CRackForScene *> owned = racks;
    racks.clear();
    qDeleteAll(owned);
}

bool CSceneWithRack::read(QXmlStreamReader *)
{
    return false;
}

bool CSceneWithRack::write(QXmlStreamWriter *)
{
    return false;
}

KVLTime CSceneWithRack::getDuration()
{
    if (racks.isEmpty())
        return KVLTime(1);
    return racks.first()->durationTime();
}

int CSceneWithRack::duration()
{
    if (racks.isEmpty())
        return 40;
    return racks.first()->duration();
}

void CSceneWithRack::setDuration(const KVLTime &time)
{
    for (CRackForScene *rack : qAsConst(racks))
        rack->setDuration(time);
}

CRackForScene *CSceneWithRack::cloneRack(const CRackForScene *rack)
{
    return rack ? rack->cloneForScene(this) : nullptr;
}

void CSceneWithRack::activate()
{
    // The state must be 1 before notifyRacks() runs, which otherwise returns without a tick.
    CScene::activate();
    notifyRacks();
}

void CSceneWithRack::deactivate()
{
    CScene::deactivate();
    notifyRacks();
}

void CSceneWithRack::notifyRacks()
{
    if (state != 1 || silent)
        return;
    for (CRackForScene *rack : qAsConst(racks))
        rack->onTick();
}

CRackForScene *CSceneWithRack::getRack(int index) const
{
    if (index < 0 || index >= racks.count())
        return nullptr;
    return racks.at(index);
}

void CSceneWithRack::setRack(CRackForScene *rack)
{
    racks.clear();
    if (rack)
        racks.append(rack);
}

void CSceneWithRack::insertRack(CRackForScene *rack, int index)
{
    // Null is refused here as in setRack() and setRacks(), because the loops over the list call
    // the racks without a check.
    if (!rack)
        return;
    // With two racks, index 1 goes between them, while 2 or 7 appends.
    if (index < 0 || index >= racks.count())
        racks.append(rack);
    else
        racks.insert(index, rack);
}

void CSceneWithRack::removeRack(CRackForScene *rack)
{
    racks.removeAll(rack);
}

void CSceneWithRack::setRacks(const QList<CRackForScene *> &list)
{
    racks.clear();
    for (CRackForScene *rack : list) {
        if (rack)
            racks.append(rack);
    }
}

void CSceneWithRack::setCurrentRackIndex(int index)
{
    if (index >= 0 && index < racks.count())
        m_currentRackIndex = index;
}

int CSceneWithRack::sceneKind() const
{
    if (racks.isEmpty())
        return 0;
    const int kind = racks.first()->sceneRackKind();
    if (kind == 1)
        return 1;
    // A first rack of kind 4 gives 2 here and "FX" in kindText().
    return kind == 9 ? 3 : 2;
}

QString CSceneWithRack::kindText() const
{
    if (racks.isEmpty())
        return QStringLiteral("STATIC");
    const int kind = racks.first()->sceneRackKind();
    if (kind == 1 || kind == 9)
        return racks.first()->displayName();
    return QStringLiteral("FX");
}
