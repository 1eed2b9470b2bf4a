#pragma once

#include "CEffect.h"

// Base of the curve kinds: one level from 0 to 1 per step, computed on demand
// from a periodic formula (or, for the custom curve, from key points), and
// spread over the effect's elements with a lag from one element to the next.
// The resolution is the number of elements.
class CEffectCurve : public CEffect
{
    Q_OBJECT

public:
    enum ParameterId {
        RateParameterId = 1,
        SizeParameterId = 2,
        PhaseParameterId = 3,
        OffsetParameterId = 4,
        PhasingParameterId = 5
    };

    // What a formula kind needs to compute the level of one step.
    struct Input
    {
        float angle;  // 2 pi x (rate x t / 2 - phase)
        float t;      // step / step count
        uint step;    // step modulo the step count
        uint steps;   // step count
        int rate;
        float size;
        float phase;
        float offset;
    };

    explicit CEffectCurve(const CEffectDescriptor &descriptor);

    // CEffect
    CEffectValue valueAtPosition(float position) override;
    CEffectValue valueAtStep(int step) override;
    CEffectValue valuesAtPosition(float position, double phasing) override;
    CEffectValue valuesAtStep(uint step, float phasing) override;
    bool interpolatesFrames() const override;
    float phasing() const override;
    QEffectParameter *phasingParameter() const override;

    QEffectParameter *rateParameter() const { return m_rate; }
    QEffectParameter *sizeParameter() const { return m_size; }
    QEffectParameter *phaseParameter() const { return m_phase; }
    QEffectParameter *offsetParameter() const { return m_offset; }

protected:
    // For kinds that create their own parameters instead of the five.
    struct NoFormulaParameters
    {
    };
    CEffectCurve(const CEffectDescriptor &descriptor, NoFormulaParameters);

    // The kind's raw level before clamping to [0, 1]; 0 in the base.
    virtual float rawLevel(const Input &input) const;
    // The level of a step: the step taken modulo the step count, the formula
    // evaluated and clamped, all under the effect's lock held for writing.
    virtual float levelAtStep(int step);

    void setPhasingParameter(QEffectParameter *parameter) { m_phasing = parameter; }
    // The step modulo the step count (0 without steps), for negative steps too.
    uint wrapStep(int step) const;

private:
    QEffectParameter *m_rate = nullptr;
    QEffectParameter *m_size = nullptr;
    QEffectParameter *m_phase = nullptr;
    QEffectParameter *m_offset = nullptr;
    QEffectParameter *m_phasing = nullptr;
};
