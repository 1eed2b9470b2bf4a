#pragma once

#include "Frlk_TsaActionSceneTarget.h"

#include <cstdint>

// An action that changes one modifier (dimmer, saturation, hue, speed, extra colour) of its target scenes.
class Frlk_TsaActionSceneModifier : public Frlk_TsaActionSceneTarget
{
public:
    // The new value, or the step of an increase or decrease (0 to getMaxValue()).
    void setValue(const Frlk_TsaVariable &value) { setVariableParameter("value", value); }
    Frlk_TsaVariable getValue() const { return getVariable("value"); }

protected:
    Frlk_TsaActionSceneModifier(int type, Frlk_TsaConditionAction *owner) : Frlk_TsaActionSceneTarget(type, owner) {}
};
