#pragma once

#include "Frlk_TsaConditionAction.h"

// A rule that a triggering condition (an event) starts; its other conditions
// are then checked. Owns its trigger.
class Frlk_TsaTriggerConditionAction : public Frlk_TsaConditionAction
{
public:
    explicit Frlk_TsaTriggerConditionAction(Frlk_TsaShow *show) : Frlk_TsaConditionAction(show) {}
    ~Frlk_TsaTriggerConditionAction() override;

    // Replaces (and deletes) an earlier trigger; false for null.
    bool addTrigger(Frlk_TsaCondition *trigger);
    Frlk_TsaCondition *getTrigger() const { return m_trigger; }

private:
    Frlk_TsaCondition *m_trigger = nullptr;
};
