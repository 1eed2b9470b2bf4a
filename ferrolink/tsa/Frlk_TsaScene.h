#pragma once

#include "Frlk_AbstractTsaScene.h"
#include "Frlk_Time.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class Frlk_CsaStep;
class Frlk_TsaCompressTarget;
class Frlk_TsaSceneMomentConditionAction;
class Frlk_TsaShow;

// A scene of a stand-alone show: a sparse list of steps (a number may hold
// no step) played in one zone. The scene owns its steps; the show owns the
// scene once added.
class Frlk_TsaScene : public Frlk_AbstractTsaScene
{
public:
    // The most step numbers a scene holds.
    static constexpr size_t MaxSteps = 65535;

    Frlk_TsaScene(Frlk_TsaShow *show, Frlk_TsaZone *zone);
    ~Frlk_TsaScene() override;

    Frlk_TsaScene(const Frlk_TsaScene &) = delete;
    Frlk_TsaScene &operator=(const Frlk_TsaScene &) = delete;

    Frlk_TsaShow *getShow() const { return m_show; }
    void setAffectedZone(Frlk_TsaZone *zone) { m_zone = zone; }
    void setFadeTransition(bool fade) { m_fadeTransition = fade; }
    bool getFadeTransition() const { return m_fadeTransition; }

    // Step numbers 0 to count - 1. Shrinking deletes the steps past the end;
    // false beyond MaxSteps.
    bool setStepCount(size_t count);
    size_t getStepsCount() const { return m_steps.size(); }
    // Takes ownership and deletes a step held at that number before; false
    // (and the step deleted) outside the count.
    bool setStep(size_t number, Frlk_CsaStep *step);
    // Null for a number without a step or outside the count.
    Frlk_CsaStep *getStep(size_t number) const;
    // Takes the number out (later steps move down one) and hands its step
    // to the caller, who deletes it.
    bool removeStep(size_t number);

    // A new scene (caller owns) with the steps that remain when those that
    // the straight fades around them reproduce are dropped, and the same
    // settings and moment bindings; null when no step can be dropped. Steps
    // without a number are left out.
    Frlk_TsaScene *compress(const Frlk_TsaCompressTarget &target) const;

    // Runs the condition-action (one of this show's, from addNewSmca) when
    // the scene reaches that moment (ms). False for null or a negative time.
    bool bindSmcaAtMoment(Frlk_TsaSceneMomentConditionAction *smca, Frlk_Time moment);
    const std::vector<std::pair<Frlk_TsaSceneMomentConditionAction *, Frlk_Time>> &getBoundSmcas() const
    {
        return m_smcas;
    }

    // Copies everything but steps and bindings (for compress and splitStep).
    void copySettingsFrom(const Frlk_TsaScene &other);

private:
    Frlk_TsaShow *m_show;
    bool m_fadeTransition = false;
    std::vector<Frlk_CsaStep *> m_steps;
    std::vector<std::pair<Frlk_TsaSceneMomentConditionAction *, Frlk_Time>> m_smcas;
};
