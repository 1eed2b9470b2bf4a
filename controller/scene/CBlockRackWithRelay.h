#pragma once

#include "CBlockRack.h"

// The relay rack (code 8, "Relay"): only a beam selection. While its block
// plays, the selected beams of relay fixtures are switched on (the scene
// computation applies the first channel's "on" preset).
class CBlockRackWithRelay : public CBlockRack
{
public:
    explicit CBlockRackWithRelay(CTimeLineBlockArchi *block);
    CBlockRackWithRelay(const CBlockRackWithRelay &other, CTimeLineBlockArchi *block);
    ~CBlockRackWithRelay() override;

    // CRack
    QString displayName() const override { return QStringLiteral("Relay"); }
    // "KVLTLBEAMS" up to the end of the rack element.
    bool loadContent(QXmlStreamReader &reader) override;
    bool saveContent(QXmlStreamWriter &writer) override;

    // CBlockRack
    int rackType() const override { return 8; }

    static void registerRackKind();
};
