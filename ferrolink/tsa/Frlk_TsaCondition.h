#pragma once

#include "Frlk_TsaParameterSet.h"

class Frlk_TsaConditionAction;
class Frlk_TsaShow;

// Base of the conditions of a stand-alone show (Frlk_TsaCondition...). A
// condition belongs to the condition-action it was added to. Its type number
// is its class's Type; the capabilities list the types a model supports.
class Frlk_TsaCondition : public Frlk_TsaParameterSet
{
public:
    // Types run from 1 to TypeCount.
    static constexpr int TypeCount = 36;

    ~Frlk_TsaCondition() override;

    int getType() const { return m_type; }
    // The show a scene or zone condition was built for (null for the others).
    Frlk_TsaShow *getShow() const { return m_show; }
    bool getNegate() const { return m_negate; }
    void setNegate(bool negate) { m_negate = negate; }
    // A condition that fires at a time of day (counted against the
    // model's time-trigger limit).
    bool isTimeTrigger() const;

    // A new condition of that type, or null for an unknown type.
    static Frlk_TsaCondition *create(int type, Frlk_TsaShow *show, Frlk_TsaConditionAction *owner);
    // The class name without its prefix; empty for an unknown type.
    static const char *typeName(int type);

protected:
    Frlk_TsaCondition(int type, Frlk_TsaShow *show) : m_type(type), m_show(show) {}

private:
    const int m_type;
    Frlk_TsaShow *const m_show;
    bool m_negate = false;
};
