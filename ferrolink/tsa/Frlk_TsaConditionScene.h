#pragma once

#include "Frlk_TsaCondition.h"

#include <cstdint>

// A condition on the play state of one scene of the show.
class Frlk_TsaConditionScene : public Frlk_TsaCondition
{
public:
    // The scene watched, or its index in the show taken from a variable.
    void setScene(Frlk_TsaScene *scene) { setSceneParameter("scene", scene); }
    void setSceneIndex(const Frlk_TsaVariable &index) { setVariableParameter("sceneIndex", index); }
    Frlk_TsaScene *getScene() const { return getSceneParameter("scene"); }

protected:
    Frlk_TsaConditionScene(int type, Frlk_TsaShow *show) : Frlk_TsaCondition(type, show) {}
};
