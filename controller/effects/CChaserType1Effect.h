#pragma once

#include "CEffectChaser.h"

// Chaser kind: a block of lit elements running along the row, one way or back and forth.
class CChaserType1Effect : public CEffectChaser
{
    Q_OBJECT

public:
    explicit CChaserType1Effect(const CEffectDescriptor &descriptor);
    ~CChaserType1Effect() override;

    int naturalStepCount() const override;

protected:
    QVector<float> levelsAtStep(uint step, uint steps, int count) override;
};
