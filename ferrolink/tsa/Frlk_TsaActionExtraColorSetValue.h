#pragma once

#include "Frlk_TsaActionSceneModifier.h"

#include <cstdint>

// Action "extra color set value" of a stand-alone show.
class Frlk_TsaActionExtraColorSetValue : public Frlk_TsaActionSceneModifier
{
public:
    static constexpr int Type = 26;

    explicit Frlk_TsaActionExtraColorSetValue(Frlk_TsaConditionAction *owner)
        : Frlk_TsaActionSceneModifier(Type, owner)
    {
    }
    // The extra colour of the show (its place in the show's extra-colour map).
    void setExtraColorIndex(uint16_t index) { setInt("extraColor", index); }
};
