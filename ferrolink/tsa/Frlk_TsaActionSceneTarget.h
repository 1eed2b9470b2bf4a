#pragma once

#include "Frlk_TsaAction.h"

#include <cstdint>

// An action that changes how scenes play (their modifiers), on a target.
class Frlk_TsaActionSceneTarget : public Frlk_TsaAction
{
public:
    // Largest value this action takes (its values are 0 to this).
    virtual uint16_t getMaxValue() const { return 255; }

    // What the action changes: the scene whose index a variable holds (mode
    // 0: index in the show), every scene, one scene or the scenes of a zone.
    void setIndexAffected(const Frlk_TsaVariable &index, int mode)
    {
        clearTarget();
        setVariableParameter("targetIndex", index);
        setInt("targetIndexMode", mode);
    }
    void setGlobalAffected()
    {
        clearTarget();
        setInt("targetGlobal", 1);
    }
    void setSceneAffected(Frlk_TsaScene *scene)
    {
        clearTarget();
        setSceneParameter("targetScene", scene);
    }
    void setZoneAffected(Frlk_TsaZone *zone)
    {
        clearTarget();
        setZoneParameter("targetZone", zone);
    }

protected:
    Frlk_TsaActionSceneTarget(int type, Frlk_TsaConditionAction *owner) : Frlk_TsaAction(type, owner) {}

private:
    void clearTarget()
    {
        removeParameter("targetIndex");
        removeParameter("targetIndexMode");
        removeParameter("targetGlobal");
        removeParameter("targetScene");
        removeParameter("targetZone");
    }
};
