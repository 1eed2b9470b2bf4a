#pragma once

#include "CSceneArchi.h"

// The DMX sequence (kind 3): one DMX-input or recorded-DMX block whose
// content sets the scene's length.
class CSceneArchiSteps : public CSceneArchi
{
public:
    CSceneArchiSteps(CShowArchi *project, CArea *area);
    explicit CSceneArchiSteps(const CSceneArchiSteps &source);
    ~CSceneArchiSteps() override;

    // The recorded content's length; one tick without it.
    KVLTime getDuration() override;
    int duration() override;
    void setDuration(const KVLTime &) override {}
    // The recorded content drives every addressed beam of the area.
    void refreshSlots() override;
};
