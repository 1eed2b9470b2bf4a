#pragma once

#include <QList>

#include "CScene.h"

class CRackForScene;

// A scene that owns racks. Its length is its first rack's (one tick without
// a rack); starting it lets every rack hear one tick unless the scene holds.
class CSceneWithRack : public CScene
{
public:
    CSceneWithRack();
    // Copies the scene part and the current rack index; the copy starts
    // without racks (the derived scenes clone the racks they need).
    CSceneWithRack(const CSceneWithRack &other);
    ~CSceneWithRack() override;

    // Load and save belong to the derived scenes: false here.
    bool read(QXmlStreamReader *reader) override;
    bool write(QXmlStreamWriter *writer) override;
    // The first rack's duration; one tick when there is no rack.
    KVLTime getDuration() override;
    KVLTime durationTime() { return getDuration(); }
    // Start and stop, then notifyRacks.
    void activate() override;
    void deactivate() override;

    // The first rack's duration in milliseconds; 40 without a rack.
    virtual int duration();
    // Hands the time to every rack, in list order.
    virtual void setDuration(const KVLTime &time);
    // A copy of the rack for this scene; null here.
    virtual CRackForScene *cloneRack(const CRackForScene *rack);

    int getNumberOfRacks() const { return racks.count(); }
    // Null when the index is negative or not below the count.
    CRackForScene *getRack(int index) const;
    const QList<CRackForScene *> &getRacks() const { return racks; }
    // Empties the list (without deleting) and appends the rack unless null.
    void setRack(CRackForScene *rack);
    // Takes ownership. Appends when the index is negative or past the end.
    void insertRack(CRackForScene *rack, int index = -1);
    // Hands the rack back to the caller (every occurrence is removed).
    void removeRack(CRackForScene *rack);
    // Empties the list (without deleting) and appends the racks in order.
    void setRacks(const QList<CRackForScene *> &list);
    // Only an index of a listed rack is stored.
    void setCurrentRackIndex(int index);
    int currentRackIndex() const { return m_currentRackIndex; }

    // 0 without a rack; 1 for a timeline rack; 3 for kind 9; 2 otherwise.
    int sceneKind() const;
    // "STATIC" without a rack; the rack's name for kinds 1 and 9; "FX".
    QString kindText() const;
    // While the scene plays and does not hold, every rack hears one tick.
    void notifyRacks();

protected:
    QList<CRackForScene *> racks;
    int m_currentRackIndex;
};
