#pragma once

#include "CSceneArchi.h"

#include <vector>

class CFixture;

// The DALI sequence (kind 2): one tick long; it computes no output (its
// DALI blocks are sent by the project's DALI calculation) and stops by
// itself after its one tick.
class CSceneArchiDali : public CSceneArchi
{
public:
    CSceneArchiDali(CShowArchi *project, CArea *area);
    explicit CSceneArchiDali(const CSceneArchiDali &source);
    ~CSceneArchiDali() override;

    void tick() override;
    // Its tick enters no fixture data.
    bool prepareCompute(std::vector<CFixture *> *entered) override;
    KVLTime getDuration() override { return KVLTime(1); }
    void setDuration(const KVLTime &) override {}
};
