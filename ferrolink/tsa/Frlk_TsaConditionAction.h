#pragma once

#include "Frlk_WString.h"

#include <cstddef>
#include <vector>

class Frlk_TsaAction;
class Frlk_TsaCondition;
class Frlk_TsaShow;

// A rule of a stand-alone show: when its conditions hold, the device runs its
// actions in order. It owns the conditions and actions added to it (deleted
// with it). Built for one show; the show owns it once added.
class Frlk_TsaConditionAction
{
public:
    explicit Frlk_TsaConditionAction(Frlk_TsaShow *show);
    virtual ~Frlk_TsaConditionAction();

    Frlk_TsaConditionAction(const Frlk_TsaConditionAction &) = delete;
    Frlk_TsaConditionAction &operator=(const Frlk_TsaConditionAction &) = delete;

    Frlk_TsaShow *getOwnerShow() const { return m_show; }
    void setName(const Frlk_WString &name) { m_name = name; }
    const Frlk_WString &getName() const { return m_name; }

    // Takes ownership; false (and nothing kept) for null.
    bool addCondition(Frlk_TsaCondition *condition);
    bool addAction(Frlk_TsaAction *action);
    size_t getConditionsCount() const { return m_conditions.size(); }
    size_t getActionsCount() const { return m_actions.size(); }
    const std::vector<Frlk_TsaCondition *> &getConditions() const { return m_conditions; }
    const std::vector<Frlk_TsaAction *> &getActions() const { return m_actions; }

private:
    Frlk_TsaShow *const m_show;
    Frlk_WString m_name;
    std::vector<Frlk_TsaCondition *> m_conditions;
    std::vector<Frlk_TsaAction *> m_actions;
};
