#pragma once

#include "CBlockRackWithEffect.h"

// Rack code 3: a colour effect laid over the rectangle of a 2D mapping item;
// every beam samples the frame at its plan position. The rack's selection is
// the mapping item's beam list.
class CBlockRackWithEffectMapping : public CBlockRackWithEffect
{
public:
    CBlockRackWithEffectMapping(CTimeLineBlockArchi *block, CEffect *effect);
    CBlockRackWithEffectMapping(const CBlockRackWithEffectMapping &other, CTimeLineBlockArchi *block);

    QString displayName() const override;
    bool isMapping() const override { return true; }
    int rackType() const override { return 3; }
    QKvlColor colorAt(int tick, CFixtureBeam *beam, int slot) const override;
    void update() override;
    // "KVLTLBEAMS" holds only the mapping item's identity ("KVLUID").
    bool loadBeams(QXmlStreamReader &reader) override;
    bool saveBeams(QXmlStreamWriter &writer) override;
    CMappingItem *mappingItem() const override { return m_mappingItem; }
    void setMappingItem(CMappingItem *item) override { m_mappingItem = item; }

private:
    CMappingItem *m_mappingItem;
};
