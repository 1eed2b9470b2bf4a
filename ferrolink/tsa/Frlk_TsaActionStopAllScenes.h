#pragma once

#include "Frlk_TsaAction.h"

#include <cstdint>

// Action "stop all scenes" of a stand-alone show.
class Frlk_TsaActionStopAllScenes : public Frlk_TsaAction
{
public:
    static constexpr int Type = 9;

    explicit Frlk_TsaActionStopAllScenes(Frlk_TsaConditionAction *owner) : Frlk_TsaAction(Type, owner) {}
};
