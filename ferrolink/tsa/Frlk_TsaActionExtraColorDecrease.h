#pragma once

#include "Frlk_TsaActionSceneModifier.h"

#include <cstdint>

// Action "extra color decrease" of a stand-alone show.
class Frlk_TsaActionExtraColorDecrease : public Frlk_TsaActionSceneModifier
{
public:
    static constexpr int Type = 25;

    explicit Frlk_TsaActionExtraColorDecrease(Frlk_TsaConditionAction *owner)
        : Frlk_TsaActionSceneModifier(Type, owner)
    {
    }
    // The extra colour of the show (its place in the show's extra-colour map).
    void setExtraColorIndex(uint16_t index) { setInt("extraColor", index); }
};
