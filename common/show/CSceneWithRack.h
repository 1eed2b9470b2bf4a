#pragma once

#include <QList>

#include "CScene.h"

class CRack;

// A scene that owns racks. Its length is its first rack's; activating it
// activates the racks too unless the scene is silent.
class CSceneWithRack : public CScene
{
public:
    CSceneWithRack();
    // Copies the scene part; the copy starts without racks (the derived
    // scenes clone the racks they need).
    CSceneWithRack(const CSceneWithRack &other);
    ~CSceneWithRack() override;

    // The first rack's duration; one tick when there is no rack.
    KVLTime getDuration() override;
    void activate() override;
    void deactivate() override;

    int getNumberOfRacks() const { return racks.count(); }
    // Null when the index is negative or not below the count.
    CRack *getRack(int index) const;
    const QList<CRack *> &getRacks() const { return racks; }
    // Takes ownership. Appends when the index is negative or past the end.
    void insertRack(CRack *rack, int index = -1);
    // Hands the rack back to the caller (every occurrence is removed).
    void removeRack(CRack *rack);

protected:
    QList<CRack *> racks;
};
