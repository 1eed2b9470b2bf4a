#pragma once

#include "CEffectChaser.h"

// Chaser kind: a bar that fills from the first element and then empties from it.
class CChaserType2Effect : public CEffectChaser
{
    Q_OBJECT

public:
    explicit CChaserType2Effect(const CEffectDescriptor &descriptor);
    ~CChaserType2Effect() override;

    int naturalStepCount() const override;

protected:
    QVector<float> levelsAtStep(uint step, uint steps, int count) override;
};
