/*
 * Manages the steps of a scene, which it owns as raw pointers in numbered slots, and can build a
 * shorter copy of itself. Slots are made by setStepCount() first and filled by setStep()
 * afterwards; until then they are null. Compression folds steps that lie on a straight fade into
 * the step after them and leaves this scene unchanged.
 */
#include "Frlk_TsaScene.h"

#include "Frlk_CsaStep.h"
#include "Frlk_TsaCompressTarget.h"
#include "Frlk_TsaStep.h"

#include <algorithm>
#include <cstdlib>

Frlk_TsaScene::Frlk_TsaScene(Frlk_TsaShow *show, Frlk_TsaZone *zone) : Frlk_AbstractTsaScene(zone), m_show(show)
{
}

Frlk_TsaScene::~Frlk_TsaScene()
{
    for (Frlk_CsaStep *s : m_steps)
        delete s;
}

bool Frlk_TsaScene::setStepCount(size_t count)
{
    if (count > MaxSteps)
        return false;
    // Steps beyond the new count are deleted before the resize drops their pointers. Growing adds
    // null slots.
    for (size_t i = count; i < m_steps.size(); ++i)
        delete m_steps[i];
    m_steps.resize(count, nullptr);
    return true;
}

bool Frlk_TsaScene::setStep(size_t number, Frlk_CsaStep *step)
{
    // The scene takes the step over even on failure, so the caller must not use it after a false
    // result.
    if (number >= m_steps.size()) {
        delete step;
        return false;
    }
    // Setting the step a slot already holds must not delete it.
    if (m_steps[number] != step)
        delete m_steps[number];
    m_steps[number] = step;
    return true;
}

Frlk_CsaStep *Frlk_TsaScene::getStep(size_t number) const
{
    return number < m_steps.size() ? m_steps[number] : nullptr;
}

bool Frlk_TsaScene::removeStep(size_t number)
{
    if (number >= m_steps.size())
        return false;
    m_steps.erase(m_steps.begin() + std::ptrdiff_t(number));
    return true;
}

// Steps and bound moments are not copied. A same-as-first-step fade-in and a picture are only
// carried over when the other scene has them, so this scene's own are otherwise kept.
void Frlk_TsaScene::copySettingsFrom(const Frlk_TsaScene &other)
{
    setLoopCount(other.getLoopCount());
    setJumpedScene(other.getJumpedScene());
    setStopAtEnd(other.getStopAtEnd());
    if (other.isFadeInSameAsFirstFadeStep())
        setFadeInSameAsFirstFadeStep();
    setSyncId(other.getSyncId());
    Frlk_AbstractTsaScene::setName(other.getName());
    if (!other.getPicture().empty())
        setPictureBytes(other.getPicture());
    Frlk_AbstractTsaScene::setFadeInTime(other.getFadeInTime());
    m_fadeTransition = other.m_fadeTransition;
}

namespace {

// Whether step b, between a and c, lies on the straight fade from a to c.
// The fade into b takes b's fade ticks; c fades over its own.
bool tsaSceneOnFade(const Frlk_CsaStep &a, const Frlk_CsaStep &b, const Frlk_CsaStep &c, int tolerance)
{
    // With a fade of 10 and a duration of 10 for b and a fade of 30 for c, b sits at 10 / 40 =
    // 0.25. A channel going from 0 to 200 is then expected at 50 in b, give or take the tolerance.
    // A zero total would divide by zero, so such a step is kept.
    const double total = double(b.getDuration()) + double(c.getFadeTick());
    if (total <= 0)
        return false;
    const double at = double(b.getFadeTick()) / total;
    const size_t n = std::max(a.getValues().size(), std::max(b.getValues().size(), c.getValues().size()));
    for (size_t ch = 0; ch < n; ++ch) {
        const double from = a.getValue(uint32_t(ch));
        const double to = c.getValue(uint32_t(ch));
        const double expected = from + (to - from) * at;
        if (std::abs(expected - double(b.getValue(uint32_t(ch)))) > double(tolerance))
            return false;
    }
    return true;
}

} // namespace

Frlk_TsaScene *Frlk_TsaScene::compress(const Frlk_TsaCompressTarget &target) const
{
    // Works on copies without the empty slots, so step numbers can shift in the result.
    std::vector<Frlk_CsaStep> steps;
    for (const Frlk_CsaStep *s : m_steps) {
        if (s)
            steps.push_back(*s);
    }
    bool dropped = false;
    // The first and last steps are never candidates, as b needs a neighbour on both sides.
    size_t i = 1;
    while (steps.size() >= 3 && i + 1 < steps.size()) {
        Frlk_CsaStep &b = steps[i];
        Frlk_CsaStep &c = steps[i + 1];
        const bool fadeOnly = b.getWaitTick() == 0;
        const int tolerance = fadeOnly ? target.getFadeValueTolerance() : target.getValueTolerance();
        const uint16_t cap = fadeOnly ? target.getMaxMergedFadeTicks() : target.getMaxMergedTicks();
        // b's time goes into c's fade, so b must not wait (the fade would
        // otherwise stop at b's values).
        const uint64_t merged = uint64_t(b.getDuration()) + c.getFadeTick();
        // A cap of 0 sets no limit beyond 65535 ticks.
        const bool fits = merged <= 65535 && (cap == 0 || merged <= cap);
        if (b.getWaitTick() == 0 && fits && tsaSceneOnFade(steps[i - 1], b, c, tolerance)) {
            // c's fade absorbs b's time, which keeps the total length. The index stays, so the
            // next step is tested against the same a.
            c.setFadeTick(uint32_t(merged));
            steps.erase(steps.begin() + std::ptrdiff_t(i));
            dropped = true;
        } else {
            ++i;
        }
    }
    // Null means that nothing could be merged; otherwise the caller receives a new scene.
    if (!dropped)
        return nullptr;
    auto *scene = new Frlk_TsaScene(m_show, m_zone);
    scene->copySettingsFrom(*this);
    scene->m_smcas = m_smcas; // the moments stay where they were in time
    scene->setStepCount(steps.size());
    for (size_t k = 0; k < steps.size(); ++k) {
        // Only the base part is assigned from the copy.
        auto *step = new Frlk_TsaStep(m_show);
        *static_cast<Frlk_CsaStep *>(step) = steps[k];
        scene->setStep(k, step);
    }
    return scene;
}

bool Frlk_TsaScene::bindSmcaAtMoment(Frlk_TsaSceneMomentConditionAction *smca, Frlk_Time moment)
{
    // Moment 0 is accepted, a negative one is not.
    if (!smca || moment < 0)
        return false;
    m_smcas.emplace_back(smca, moment);
    return true;
}
