#include "CBlockRackWithSteps.h"

#include "CStep.h"
#include "CTimeLineBlockArchi.h"

CBlockRackWithSteps::CBlockRackWithSteps(CTimeLineBlockArchi *block)
    : CBlockRack(block)
    , m_duration(1)
    , m_dirty(true)
{
}

CBlockRackWithSteps::CBlockRackWithSteps(const CBlockRackWithSteps &other, CTimeLineBlockArchi *block)
    : CBlockRack(other, block)
    , m_duration(1)
    , m_dirty(true)
{
}

CBlockRackWithSteps::~CBlockRackWithSteps()
{
    deleteSteps();
}

void CBlockRackWithSteps::deleteSteps()
{
    qDeleteAll(m_steps);
    m_steps.clear();
    m_dirty = true;
}

qint64 CBlockRackWithSteps::sequenceMsecs(const QList<CStep *> &steps)
{
    qint64 total = 0;
    for (const CStep *step : steps)
        total += qint64(step->getFadeTime().totalMsecs()) + step->getWaitTime().totalMsecs();
    return total > 0 ? total : KVLTime::TickMsecs;
}

void CBlockRackWithSteps::recomputeDuration() const
{
    const qint64 total = sequenceMsecs(m_steps);
    m_duration = KVLTime(0, 0, int(qMin<qint64>(total, std::numeric_limits<int>::max())));
    m_dirty = false;
}

KVLTime CBlockRackWithSteps::durationTime() const
{
    if (m_dirty)
        recomputeDuration();
    return m_duration;
}

int CBlockRackWithSteps::duration() const
{
    return durationTime().totalMsecs();
}

void CBlockRackWithSteps::insertStep(CStep *step, int index)
{
    if (!step)
        return;
    if (index < 0 || index > m_steps.size())
        index = m_steps.size();
    m_steps.insert(index, step);
    m_dirty = true;
}

void CBlockRackWithSteps::addStep(bool)
{
    m_steps.append(new CStep(this));
    m_dirty = true;
}

void CBlockRackWithSteps::insertSteps(const QList<CStep *> &steps, int index)
{
    if (index < 0 || index > m_steps.size())
        index = m_steps.size();
    for (CStep *step : steps) {
        if (step)
            m_steps.insert(index++, step);
    }
    m_dirty = true;
}

CStep *CBlockRackWithSteps::removeStepAt(int index)
{
    if (index < 0 || index >= m_steps.size())
        return nullptr;
    m_dirty = true;
    return m_steps.takeAt(index);
}

void CBlockRackWithSteps::removeStep(CStep *step)
{
    m_steps.removeAll(step);
    m_dirty = true;
}

CStep *CBlockRackWithSteps::replaceStep(int index, CStep *step)
{
    if (index < 0 || index >= m_steps.size() || !step)
        return nullptr;
    CStep *old = m_steps.at(index);
    m_steps[index] = step;
    m_dirty = true;
    return old;
}

void CBlockRackWithSteps::moveStep(CStep *step, int index)
{
    const int from = m_steps.indexOf(step);
    if (from < 0)
        return;
    m_steps.removeAt(from);
    if (index < 0 || index > m_steps.size())
        index = m_steps.size();
    m_steps.insert(index, step);
    m_dirty = true;
}

qint64 CBlockRackWithSteps::sequencePosition(const KVLTime &time) const
{
    const qint64 total = qMax(1, duration());
    const qint64 b = qint64(time.totalMsecs()) % total;
    return b < 0 ? b + total : b;
}

CStep *CBlockRackWithSteps::stepAt(const KVLTime &time) const
{
    if (m_steps.isEmpty())
        return nullptr;
    const qint64 b = sequencePosition(time);
    qint64 s = 0;
    for (CStep *step : m_steps) {
        const qint64 fade = step->getFadeTime().totalMsecs();
        const qint64 length = fade + step->getWaitTime().totalMsecs();
        if (b < s + length || (step->getWaitTime().totalMsecs() == 0 && b == s + fade)) {
            step->setStartTime(s);
            return step;
        }
        s += length;
    }
    return nullptr;
}

CStep *CBlockRackWithSteps::stepAndFadeAt(const KVLTime &time, double *fraction) const
{
    if (fraction)
        *fraction = 0.0;
    if (m_steps.isEmpty())
        return nullptr;
    const qint64 b = sequencePosition(time);
    qint64 s = 0;
    for (int i = 0; i < m_steps.size(); ++i) {
        CStep *step = m_steps.at(i);
        const qint64 fade = step->getFadeTime().totalMsecs();
        const qint64 length = fade + step->getWaitTime().totalMsecs();
        if (b < s + length) {
            if (fade > 0 && b < s + fade) {
                if (fraction)
                    *fraction = double(b - s) / double(fade);
                return m_steps.at(i > 0 ? i - 1 : m_steps.size() - 1);
            }
            return step;
        }
        s += length;
    }
    return nullptr;
}

CBlockRackWithSteps::StepFade CBlockRackWithSteps::stepFadeAt(int tick) const
{
    StepFade fade;
    fade.shown = stepAndFadeAt(KVLTime(tick), &fade.fraction);
    if (fade.shown && fade.fraction != 0.0)
        fade.next = nextStep(fade.shown);
    return fade;
}

const CDmxFixtureData *CBlockRackWithSteps::RecordMemo::find(const CStep *step, const CStep *other,
                                                             CFixture *fixture, int place)
{
    if (!step)
        return nullptr;
    if (place < 0)
        return step->fixtureDatas().value(fixture);
    const size_t at = 2 * size_t(place);
    if (entries.size() < at + 2)
        entries.resize(at + 2);
    Entry *pair = entries.data() + at;
    const quint64 stamp = step->dataStamp();
    for (int k = 0; k < 2; ++k) {
        const Entry &e = pair[k];
        if (e.step == step && e.stamp == stamp && e.fixture == fixture)
            return e.data;
    }
    // In place of the entry that is not the other step's.
    Entry &e = pair[0].step == other && other ? pair[1] : pair[0];
    e.step = step;
    e.stamp = stamp;
    e.fixture = fixture;
    e.data = step->fixtureDatas().value(fixture);
    return e.data;
}

const CDmxFixtureData *CBlockRackWithSteps::fixtureDataAt(const StepFade &, CFixture *, CDmxFixtureData &,
                                                          const CDmxFixtureData *, RecordMemo *, int) const
{
    return nullptr;
}

CDmxFixtureData CBlockRackWithSteps::fixtureDataAt(int tick, CFixture *fixture) const
{
    CDmxFixtureData scratch;
    const CDmxFixtureData *data = fixtureDataAt(stepFadeAt(tick), fixture, scratch);
    return data ? *data : CDmxFixtureData();
}

CStep *CBlockRackWithSteps::nextStep(const CStep *step) const
{
    const int i = indexOfStep(step);
    if (i < 0)
        return nullptr;
    return m_steps.at(i + 1 < m_steps.size() ? i + 1 : 0);
}

int CBlockRackWithSteps::currentStepIndex() const
{
    return indexOfStep(stepAt(m_currentTime));
}

void CBlockRackWithSteps::updateDuration()
{
    recomputeDuration();
    if (m_block)
        m_block->setContentDuration(m_duration);
}

void CBlockRackWithSteps::convertVersion1Fades(const QList<CStep *> &steps)
{
    if (steps.size() < 2)
        return;
    KVLTime carried = steps.last()->getFadeTime();
    for (CStep *step : steps) {
        const KVLTime own = step->getFadeTime();
        step->setFadeTime(carried);
        carried = own;
    }
}
