/*
 * Draws a table of random elements in the background and lights, at each frame, the elements of
 * the table row that the frame falls in. prepareSequence sizes the table and marks its slots
 * undrawn, compute fills them one by one, and levelsAtStep skips those still undrawn, so frames
 * can be made while the drawing runs. The table is replaced under m_sequenceMutex, and only after
 * a running computation has been stopped, because compute writes through a raw pointer without
 * holding the mutex.
 */
#include "CChaserType5EffectRandom.h"

#include "QEffectParameter.h"

#include <QMutexLocker>
#include <QWriteLocker>
#include <QSet>

#include <algorithm>
#include <cmath>

CChaserType5EffectRandom::CChaserType5EffectRandom(const CEffectDescriptor &descriptor)
    : CEffectChaser(descriptor)
    , m_generator(1u)
{
    auto *fading = new QEffectParameter(false, QStringLiteral("Fading"), this, FadingParameterId);
    auto *litCount = new QEffectParameter(0, 1, 1000, QStringLiteral("Nb pixels on"), this, LitCountParameterId);
    m_flash = new QEffectParameter(100.0f, 0.0f, 100.0f, QStringLiteral("Flash"), this, FlashParameterId);
    m_sequenceSeed = new QEffectParameter(0, 0, 255, QStringLiteral("Random sequence"), this, SequenceParameterId);
    m_cycles = new QEffectParameter(1, 1, 255, QStringLiteral("Nb cycles"), this, CyclesParameterId);
    setParameters(nullptr, fading, litCount);
}

CChaserType5EffectRandom::~CChaserType5EffectRandom()
{
    abortComputation();
}

int CChaserType5EffectRandom::naturalStepCount() const
{
    return resolution() * m_cycles->intValue();
}

void CChaserType5EffectRandom::setResolution(int n)
{
    abortComputation();
    m_resolution = std::max(0, n);
    if (litCountParameter())
        litCountParameter()->setIntMaximum(litCountMaximum(m_resolution));
    prepareSequence();
    {
        QWriteLocker locker(&lock());
        remakeImage(m_resolution);
    }
    parameterChanged(nullptr);
}

void CChaserType5EffectRandom::parameterChanged(QEffectParameter *parameter)
{
    // The table is resized before the base class reacts, so that a computation started from there
    // fills the new table.
    prepareSequence();
    CEffectChaser::parameterChanged(parameter);
}

void CChaserType5EffectRandom::prepareSequence()
{
    // Has to come before m_sequenceMutex is taken: compute locks that mutex too, so waiting for it
    // with the mutex held could deadlock.
    abortComputation();
    const int count = resolution();
    const int nb = count > 0 ? std::min(litCount(), count) : 0;
    qint64 cycles = m_cycles->intValue();
    // Lowers the cycles to fit the slot budget: 1000 elements with 100 lit use 100000 slots per
    // cycle, so 255 cycles become 4194304 / 100000 = 41.
    if (count > 0 && nb > 0)
        cycles = std::max<qint64>(1, std::min<qint64>(cycles, MaxSequenceSlots / (qint64(count) * nb)));
    const qint64 length = count > 0 ? cycles * count : 0;
    const qint64 slotTotal = std::min<qint64>(length * nb, MaxSequenceSlots);
    QMutexLocker locker(&m_sequenceMutex);
    m_slots.reset(slotTotal > 0 ? new std::atomic<int>[size_t(slotTotal)] : nullptr);
    for (qint64 i = 0; i < slotTotal; ++i)
        m_slots[size_t(i)].store(-1);
    m_length = slotTotal > 0 ? int(length) : 0;
    m_perStep = slotTotal > 0 ? nb : 0;
    m_generator.seed(quint32(m_sequenceSeed->intValue()));
}

int CChaserType5EffectRandom::sequenceLength() const
{
    QMutexLocker locker(&m_sequenceMutex);
    return m_length;
}

int CChaserType5EffectRandom::slotsPerStep() const
{
    QMutexLocker locker(&m_sequenceMutex);
    return m_perStep;
}

int CChaserType5EffectRandom::slot(int sequenceStep, int index) const
{
    QMutexLocker locker(&m_sequenceMutex);
    if (sequenceStep < 0 || sequenceStep >= m_length || index < 0 || index >= m_perStep)
        return -1;
    return m_slots[size_t(qint64(sequenceStep) * m_perStep + index)].load();
}

void CChaserType5EffectRandom::compute()
{
    const int count = resolution();
    int length = 0;
    int nb = 0;
    std::atomic<int> *slotTable = nullptr;
    {
        QMutexLocker locker(&m_sequenceMutex);
        length = m_length;
        nb = m_perStep;
        slotTable = m_slots.get();
    }
    // The sequence is replaced only after this computation has been waited for.
    if (count >= 2 && slotTable && nb > 0) {
        QVector<int> uses(count, 0);
        QVector<int> previous;
        const qint64 triesLimit = 10 * qint64(length);
        for (int g = 0; g < length; ++g) {
            // A series is count steps of nb picks, so the limit of nb uses per element below comes
            // out even: 10 elements with 3 lit make 30 picks, 3 for each.
            if (g % count == 0)
                uses.fill(0);
            QVector<int> chosen;
            for (int k = 0; k < nb; ++k) {
                qint64 tries = 0;
                for (;;) {
                    if (isAbortRequested())
                        return;
                    const quint64 x = QRandomGenerator64::global()->generate() & 0xffffffffu;
                    const int b = int(((x * 0xffffffffull) >> 32) % quint64(count));
                    if (chosen.contains(b)) {
                        ++tries;
                        continue;
                    }
                    // Elements of the step before are barred only while enough others remain: with
                    // 10 elements and 4 lit, 4 barred and at most 3 already chosen leave 3.
                    if (nb < count / 2 && g >= 1 && previous.contains(b)) {
                        ++tries;
                        continue;
                    }
                    // Once the rejections exceed the limit the even-use rule is dropped, which
                    // ends the search when the elements still allowed are used up; the two rules
                    // above stay in force.
                    if (tries > triesLimit || uses.at(b) < nb) {
                        ++uses[b];
                        slotTable[size_t(qint64(g) * nb + k)].store(b);
                        chosen.append(b);
                        break;
                    }
                    ++tries;
                }
            }
            previous = chosen;
        }
    }
    setComputed(true);
}

QVector<float> CChaserType5EffectRandom::levelsAtStep(uint step, uint steps, int count)
{
    QMutexLocker locker(&m_sequenceMutex);
    QVector<float> levels(std::max(count, m_length), 0.0f);
    if (m_length <= 0 || m_perStep <= 0)
        return levels;
    const float g = float(steps) / float(m_length);
    if (g <= 0.0f)
        return levels;
    const int h = int(float(step) / g);
    if (h < 0 || h >= m_length)
        return levels;
    const int start = int(float(h) * g);
    const int span = int(float(h + 1) * g - 1.0f) - start;
    const int t = int(step) - start;
    const double flash = double(m_flash->floatValue());
    // With 100 steps over 10 sequence steps g is 10, so step 34 has h = 3, start = 30, span = 9
    // and t = 4. A flash of 50 is still lit there, as 4 * 100 / 9 = 44.4, while t = 5 gives 55.6
    // and is dark. The first frame is lit even with a flash of 0.
    const bool on = t == 0 || flash >= 100.0 || (span > 0 && flash >= double(t) * 100.0 / double(span));
    if (!on)
        return levels;
    const bool fading = boolOf(fadingParameter(), false);
    float level = 1.0f;
    if (fading) {
        // The level climbs over the lit part: with flash 50 and span 9, rise is 4.5 and t = 4
        // gives 0.89.
        const double rise = flash * double(span) / 100.0;
        // A flash of no length is lit at once.
        level = rise > 0.0 ? float(std::min(1.0, std::max(0.0, double(t) / rise))) : 1.0f;
    }
    for (int k = 0; k < m_perStep; ++k) {
        const int b = m_slots[size_t(qint64(h) * m_perStep + k)].load();
        if (b >= 0 && b < levels.size())
            levels[b] = level;
    }
    return levels;
}
