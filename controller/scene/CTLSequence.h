#pragma once

#include "CSceneArchi.h"

// The sequence (kind 1): blocks sit on slots whose start ticks the scene
// keeps; a block's start and end follow the slots it spans.
class CTLSequence : public CSceneArchi
{
public:
    CTLSequence(CShowArchi *project, CArea *area, bool addTimeLine = true);
    explicit CTLSequence(const CTLSequence &source);
    ~CTLSequence() override;

    void addBlock(CTimeLineArchi *timeLine, CTimeLineBlockArchi *block) override;
    void insertTimeLine(CTimeLineArchi *timeLine, int position) override;
    bool acceptsRackType(int rackType) const override;
    void refreshSlots() override;

    // The highest slot starting at or before the time; -1 when none.
    int slotIndexAt(const KVLTime &time) const;
    void setSlotTicks(const QList<qint32> &ticks);
};
