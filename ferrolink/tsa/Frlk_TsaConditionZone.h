#pragma once

#include "Frlk_TsaCondition.h"

#include <cstdint>

// A condition on the play state of one zone of the show.
class Frlk_TsaConditionZone : public Frlk_TsaCondition
{
public:
    void setZone(Frlk_TsaZone *zone) { setZoneParameter("zone", zone); }
    Frlk_TsaZone *getZone() const { return getZoneParameter("zone"); }

protected:
    Frlk_TsaConditionZone(int type, Frlk_TsaShow *show) : Frlk_TsaCondition(type, show) {}
};
