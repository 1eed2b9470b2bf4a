#pragma once

#include "Frlk_TsaAction.h"

#include <cstdint>

// Action "start scene" of a stand-alone show.
class Frlk_TsaActionStartScene : public Frlk_TsaAction
{
public:
    static constexpr int Type = 5;

    explicit Frlk_TsaActionStartScene(Frlk_TsaConditionAction *owner) : Frlk_TsaAction(Type, owner) {}
    // Restart the scene when it is already playing.
    void setAlwaysRestart(bool restart) { setInt("alwaysRestart", restart ? 1 : 0); }
};
