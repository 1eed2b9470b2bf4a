#pragma once

#include "Frlk_TsaActionSceneTarget.h"

#include <cstdint>

// Action "color set value" of a stand-alone show.
class Frlk_TsaActionColorSetValue : public Frlk_TsaActionSceneTarget
{
public:
    static constexpr int Type = 27;

    explicit Frlk_TsaActionColorSetValue(Frlk_TsaConditionAction *owner) : Frlk_TsaActionSceneTarget(Type, owner) {}
    // Colour components, 0 to getMaxValue().
    void setRed(const Frlk_TsaVariable &value) { setVariableParameter("red", value); }
    void setGreen(const Frlk_TsaVariable &value) { setVariableParameter("green", value); }
    void setBlue(const Frlk_TsaVariable &value) { setVariableParameter("blue", value); }
};
