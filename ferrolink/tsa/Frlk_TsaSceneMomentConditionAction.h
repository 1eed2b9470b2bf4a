#pragma once

#include "Frlk_TsaConditionAction.h"

// Actions (DALI actions above all) a scene runs when it reaches a moment of
// its timeline (Frlk_TsaScene::bindSmcaAtMoment). Made and owned by the show
// (Frlk_TsaShow::addNewSmca).
class Frlk_TsaSceneMomentConditionAction : public Frlk_TsaConditionAction
{
public:
    explicit Frlk_TsaSceneMomentConditionAction(Frlk_TsaShow *show) : Frlk_TsaConditionAction(show) {}
};
