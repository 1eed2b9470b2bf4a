#pragma once

#include "CEffectChaser.h"

// Chaser kind: mirrored blocks running from both ends to the centre.
class CChaserType3Effect : public CEffectChaser
{
    Q_OBJECT

public:
    explicit CChaserType3Effect(const CEffectDescriptor &descriptor);
    ~CChaserType3Effect() override;

    int naturalStepCount() const override;

protected:
    QVector<float> levelsAtStep(uint step, uint steps, int count) override;
    int litCountMaximum(int count) const override;
};
