#pragma once

#include "CEffectChaser.h"

// Chaser kind: mirrored blocks running from the centre outwards.
class CChaserType4Effect : public CEffectChaser
{
    Q_OBJECT

public:
    explicit CChaserType4Effect(const CEffectDescriptor &descriptor);
    ~CChaserType4Effect() override;

    int naturalStepCount() const override;

protected:
    QVector<float> levelsAtStep(uint step, uint steps, int count) override;
    int litCountMaximum(int count) const override;
};
