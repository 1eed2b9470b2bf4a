#pragma once

#include "CEffect.h"

#include <QImage>
#include <QVector>

// Base of the chaser kinds: one level from 0 to 1 per element (beam) at each
// step, so that lit elements run along the row. The resolution is the number
// of elements. Levels are computed on demand under the effect's lock held for
// writing and painted into a one-row chase image (grey per element).
class CEffectChaser : public CEffect
{
    Q_OBJECT

public:
    explicit CEffectChaser(const CEffectDescriptor &descriptor);

    // CEffect
    void setResolution(int n) override;
    CEffectValue valueAtPosition(float position) override;
    CEffectValue valueAtStep(int step) override;
    bool interpolatesFrames() const override;

    // A copy of the chase image (elements x 1, the levels of the last step asked).
    QImage currentImage() const;

    QEffectParameter *oneWayParameter() const { return m_oneWay; }
    QEffectParameter *fadingParameter() const { return m_fading; }
    QEffectParameter *litCountParameter() const { return m_litCount; }

    // Levels of a block of nb lit positions running over count positions
    // (one way, or back and forth), with or without cross-fading.
    static QVector<float> blockLevels(int count, uint step, uint steps, int nb, bool oneWay, bool fading);
    // Levels of count elements from the levels of their (count + 1) / 2 half
    // positions counted from the outside: half position p lights elements p
    // and count - 1 - p. The list has 2 x half positions entries.
    static QVector<float> mirroredLevels(const QVector<float> &halfPositions, int count);

protected:
    // The levels of a step (already taken modulo the step count) for the
    // element count; called under the lock held for writing.
    virtual QVector<float> levelsAtStep(uint step, uint steps, int count);
    // Maximum of "Nb pixels on" for an element count (nothing when below 1).
    virtual int litCountMaximum(int count) const;
    // The kind's own parameters (null where the kind has none).
    void setParameters(QEffectParameter *oneWay, QEffectParameter *fading, QEffectParameter *litCount);
    void remakeImage(int count);
    bool boolOf(const QEffectParameter *parameter, bool otherwise) const;
    int litCount() const;

private:
    QEffectParameter *m_oneWay = nullptr;
    QEffectParameter *m_fading = nullptr;
    QEffectParameter *m_litCount = nullptr;
    QImage m_image;
};
