#pragma once

#include "CEffectChaser.h"

#include <QMutex>
#include <QRandomGenerator>

#include <atomic>
#include <memory>

// Chaser kind: elements picked at random. The background computation draws a
// sequence of "Nb cycles" x elements sequence steps, each lighting
// "Nb pixels on" elements, every element lit as often as the others within a
// series; "Flash" is the part of each sequence step during which they are lit.
class CChaserType5EffectRandom : public CEffectChaser
{
    Q_OBJECT

public:
    enum ParameterId {
        FadingParameterId = 11,
        LitCountParameterId = 12,
        FlashParameterId = 13,
        SequenceParameterId = 14,
        CyclesParameterId = 15
    };

    // The sequence holds at most this many slots; beyond it the number of
    // cycles drawn is lowered.
    static constexpr qint64 MaxSequenceSlots = 4 * 1024 * 1024;

    explicit CChaserType5EffectRandom(const CEffectDescriptor &descriptor);
    ~CChaserType5EffectRandom() override;

    // CEffect
    int naturalStepCount() const override;
    void setResolution(int n) override;
    void parameterChanged(QEffectParameter *parameter) override;
    void compute() override;

    QEffectParameter *flashParameter() const { return m_flash; }
    QEffectParameter *sequenceParameter() const { return m_sequenceSeed; }
    QEffectParameter *cyclesParameter() const { return m_cycles; }

    // Sequence steps and slots per step of the prepared sequence.
    int sequenceLength() const;
    int slotsPerStep() const;
    // The element in a slot, -1 while not drawn.
    int slot(int sequenceStep, int index) const;

protected:
    QVector<float> levelsAtStep(uint step, uint steps, int count) override;

private:
    void prepareSequence();

    QEffectParameter *m_flash = nullptr;
    QEffectParameter *m_sequenceSeed = nullptr;
    QEffectParameter *m_cycles = nullptr;
    QRandomGenerator m_generator;
    // Guards replacing the sequence; slots are written one by one atomically.
    mutable QMutex m_sequenceMutex;
    std::unique_ptr<std::atomic<int>[]> m_slots;
    int m_length = 0;
    int m_perStep = 0;
};
