/*
 * Turns a step or a fractional position of the cycle into levels between 0 and 1, one for the
 * effect or one per beam. Every lookup ends in levelAtStep, which wraps the step, gathers the
 * parameter values into an Input, and clamps what rawLevel returns. A derived kind supplies its
 * curve by overriding rawLevel; the base gives 0. The position lookups blend two neighbouring
 * steps, and the beam lookups delay each beam by a share of the cycle set by phasing.
 */
#include "CEffectCurve.h"

#include "QEffectParameter.h"

#include <QWriteLocker>

#include <cmath>

namespace {

const double CEffectCurveTwoPi = 6.283185307179586;

float CEffectCurveClamp(float level)
{
    if (level > 1.0f)
        level = 1.0f;
    if (level < 0.0f)
        level = 0.0f;
    return level;
}

// Rounds half up; below zero as the integer part of p - 1 plus the rounded rest.
int CEffectCurveNearestStep(float p)
{
    if (p >= 0.0f)
        return int(p + 0.5f);
    // The cast truncates toward zero, so starting from p - 1 keeps the rest positive: -2.5 gives c
    // = -3 and a rest of 1.0, hence -2.
    const int c = int(p - 1.0f);
    return c + int(p - float(c) + 0.5f);
}

} // namespace

CEffectCurve::CEffectCurve(const CEffectDescriptor &descriptor)
    : CEffect(descriptor)
{
    m_rate = new QEffectParameter(2, 1, 10, QStringLiteral("Rate"), this, RateParameterId);
    m_size = new QEffectParameter(1.0f, 0.0f, 2.0f, QStringLiteral("Size"), this, SizeParameterId);
    m_phase = new QEffectParameter(0.0f, 0.0f, 1.0f, QStringLiteral("Phase"), this, PhaseParameterId);
    m_offset = new QEffectParameter(0.0f, -1.0f, 1.0f, QStringLiteral("Offset"), this, OffsetParameterId);
    m_phasing = new QEffectParameter(0.0f, 0.0f, 1.0f, QStringLiteral("Phasing"), this, PhasingParameterId);
}

// Creates none of the five parameters; levelAtStep answers 0 while m_rate is null.
CEffectCurve::CEffectCurve(const CEffectDescriptor &descriptor, NoFormulaParameters)
    : CEffect(descriptor)
{
}

uint CEffectCurve::wrapStep(int step) const
{
    const int n = stepCount();
    if (n <= 0)
        return 0;
    // The remainder keeps the sign of step: with 100 steps, -1 leaves -1 and becomes 99.
    const int r = step % n;
    return uint(r < 0 ? r + n : r);
}

float CEffectCurve::rawLevel(const Input &) const
{
    return 0.0f;
}

float CEffectCurve::levelAtStep(int step)
{
    // Held through rawLevel, so an override runs under the write lock.
    QWriteLocker locker(&lock());
    const int n = stepCount();
    if (n <= 0 || !m_rate)
        return 0.0f;
    Input in;
    in.step = wrapStep(step);
    in.steps = uint(n);
    in.t = float(in.step) / float(in.steps);
    in.rate = m_rate->intValue();
    in.size = m_size->floatValue();
    in.phase = m_phase->floatValue();
    in.offset = m_offset->floatValue();
    // Rate counts half turns per cycle and phase whole turns backwards: rate 2, t 0.25 and phase 0
    // give a quarter turn, pi / 2.
    in.angle = in.t * float(double(in.rate) * CEffectCurveTwoPi * 0.5) + float(-double(in.phase) * CEffectCurveTwoPi);
    return CEffectCurveClamp(rawLevel(in));
}

CEffectValue CEffectCurve::valueAtStep(int step)
{
    CEffectValue value;
    value.level = levelAtStep(step);
    return value;
}

CEffectValue CEffectCurve::valueAtPosition(float position)
{
    // Floor rather than a cast keeps the fraction in 0 to 1 below zero: -0.25 blends step -1,
    // wrapped to the last, 0.75 of the way to step 0.
    const float n = std::floor(position);
    const float f = position - n;
    CEffectValue value = valueAtStep(int(n));
    if (interpolatesFrames() && f > 0.0f) {
        const float next = levelAtStep(int(n) + 1);
        value.level += (next - value.level) * f;
    }
    return value;
}

CEffectValue CEffectCurve::valuesAtStep(uint step, float phasing)
{
    CEffectValue value;
    const int beams = std::max(0, resolution());
    value.levels.resize(beams);
    if (beams == 0)
        return value;
    // Without phasing all beams share one level, so the curve is evaluated once.
    if (phasing <= 0.0f) {
        const float level = levelAtStep(int(step % uint(std::max(1, stepCount()))));
        value.levels.fill(level);
        return value;
    }
    const float steps = float(std::max(1, stepCount()));
    const float lag = steps * phasing;
    float p = float(step);
    for (int i = 0; i < beams; ++i) {
        value.levels[i] = levelAtStep(CEffectCurveNearestStep(p));
        // Adding a cycle before subtracting keeps p from going negative for phasing up to 1: 100
        // steps, phasing 0.25 and step 10 read 10, 85, 60, 35.
        if (lag > p)
            p += steps;
        p -= lag;
    }
    return value;
}

CEffectValue CEffectCurve::valuesAtPosition(float position, double phasing)
{
    const float n = std::floor(position);
    const float f = position - n;
    const uint step = n < 0.0f ? 0u : uint(n);
    CEffectValue value = valuesAtStep(step, float(phasing));
    if (interpolatesFrames() && f > 0.0f) {
        // The step after the last needs no check here, since valuesAtStep's lookups wrap it to the
        // start.
        const CEffectValue next = valuesAtStep(step + 1, float(phasing));
        for (int i = 0; i < value.levels.size() && i < next.levels.size(); ++i)
            value.levels[i] += (next.levels.at(i) - value.levels.at(i)) * f;
    }
    return value;
}

bool CEffectCurve::interpolatesFrames() const
{
    return true;
}

float CEffectCurve::phasing() const
{
    return m_phasing ? m_phasing->floatValue() : 0.0f;
}

QEffectParameter *CEffectCurve::phasingParameter() const
{
    return m_phasing;
}
