/*
 * Turns the blocks of a scene into a sorted list of key ticks and counts the device steps they
 * need. The constructor does all the work: it lays down the first and last key, lets the blocks of
 * unmuted timelines add theirs through insertKey(), then merges, splits and counts. A block's rack
 * type decides whether its edges and points become single fades or its whole span is stepped tick
 * by tick. The results are fixed after that, and stepToTick() walks the finished list to turn a
 * step number back into a scene tick.
 */
#include "CTLSceneKeyTimeComputer.h"

#include "CBlockRack.h"
#include "CBlockRackWithSteps.h"
#include "CFeatureGroup.h"
#include "CSceneArchi.h"
#include "CStep.h"
#include "CTimeLineArchi.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTimeLineKeyPoint.h"

#include <QDebug>

#include <cmath>

namespace {

// Frame values of a block in ticks.
struct KeyTimeBlockFrame
{
    // S is the start, D the duration, FI and FO the effective fades, C the content length and R
    // the rack position. Two values are not in ticks: Dms is the duration in milliseconds and L
    // the loop count, which may be fractional.
    int S = 0;
    int D = 0;
    int Dms = 0;
    int FI = 0;
    int FO = 0;
    float L = 1.0f;
    int C = 0;
    int R = 0;
};

KeyTimeBlockFrame keyTimeFrameOf(const CTimeLineBlockArchi *block)
{
    KeyTimeBlockFrame f;
    f.S = block->startTime().toTicks();
    f.D = block->duration().toTicks();
    f.Dms = block->duration().totalMsecs();
    f.FI = block->effectiveFadeIn().toTicks();
    f.FO = block->effectiveFadeOut().toTicks();
    f.L = block->loopCount();
    f.C = block->contentDuration() / KVLTime::TickMsecs;
    f.R = block->rackPosition().toTicks();
    return f;
}

// A repetition count is bounded by the block's ticks: a custom loop is
// never shorter than one tick.
int keyTimeMaxRepetitions(const KeyTimeBlockFrame &f)
{
    return qMax(1, f.D) + 1;
}

// True when a feature group line with key points has its points linked. The callers then leave out
// the extra key that otherwise follows the last point of a repeated loop.
bool keyTimeHasLinkedFeaturePoints(const CTimeLineBlockArchi *block)
{
    auto *source = dynamic_cast<CFeatureGroupSource *>(block->rack());
    if (!source)
        return false;
    for (int g = 0; g < source->featureGroupCount(); ++g) {
        CFeatureGroup *group = source->featureGroup(g);
        if (!group)
            continue;
        for (CTimeLineAutomationArchi *line : group->lines()) {
            if (line && line->linkPoints() && line->getNumberOfKeyPoints() > 0)
                return true;
        }
    }
    return false;
}

// Gives where in its content the block starts, in ticks. With a content of 100, a rack position of
// 250 gives 50 and one of -30 gives 70. Empty content gives 0, which also avoids a modulo by zero.
int keyTimeContentOffset(const KeyTimeBlockFrame &f)
{
    if (f.C <= 0)
        return 0;
    if (f.R >= 0)
        return f.R % f.C;
    return qAbs((f.C - qAbs(f.R)) % f.C);
}

} // namespace

CTLSceneKeyTimeComputer::CTLSceneKeyTimeComputer(CSceneArchi *scene)
    : m_stepCount(0)
{
    // These two keys frame the list. insertKey() adds keys only between existing ones, so ticks
    // before 0 or after the scene's end are dropped without a check in the callers.
    m_keys.append(CTLSceneKeyTime{0, true});
    m_keys.append(CTLSceneKeyTime{scene ? scene->durationTime().toTicks() : 1, true});
    if (scene) {
        for (int i = 0; i < scene->timeLineCount(); ++i) {
            CTimeLineArchi *line = scene->timeLine(i);
            if (!line || line->isMuted())
                continue;
            for (CTimeLineBlock *generic : line->blocks()) {
                if (auto *block = dynamic_cast<CTimeLineBlockArchi *>(generic))
                    addBlock(block);
            }
        }
    }
    // The order matters: splitting measures the gaps between the keys left by the merge, and
    // counting needs the list in its final form.
    mergeDynamicRuns();
    splitLongFades();
    countSteps();
    testPrint();
}

CTLSceneKeyTimeComputer::~CTLSceneKeyTimeComputer() = default;

// Keeps the list sorted with one key per inserted tick. A dynamic key outranks a transition key:
// it replaces one at the same tick but is not replaced by one. A dynamic key with a span also
// clears the keys within that span.
void CTLSceneKeyTimeComputer::insertKey(int tick, bool transition, int span)
{
    int p = -1;
    for (int i = 0; i < m_keys.size(); ++i) {
        if (m_keys.at(i).tick == tick) {
            if (m_keys.at(i).transition)
                m_keys[i] = CTLSceneKeyTime{tick, transition};
            p = i;
            break;
        }
        if (i + 1 < m_keys.size() && m_keys.at(i).tick < tick && tick < m_keys.at(i + 1).tick) {
            p = i + 1;
            // When the next key is dynamic, the gap before it is already played tick by tick, so a
            // key inside it would add nothing and is left out.
            if (m_keys.at(i + 1).transition)
                m_keys.insert(i + 1, CTLSceneKeyTime{tick, transition});
            break;
        }
    }
    if (transition || span <= 0 || p < 0)
        return;
    // Removes the keys strictly between the span's start and the key at p, but only if a key sits
    // exactly on the start. With keys at 0, 10, 20 and 100, a dynamic key at 20 with span 20
    // removes the one at 10.
    for (int j = 0; j < m_keys.size(); ++j) {
        if (m_keys.at(j).tick != tick - span)
            continue;
        if (p - 1 >= j + 1)
            m_keys.remove(j + 1, p - 1 - j);
        break;
    }
}

void CTLSceneKeyTimeComputer::addBlock(const CTimeLineBlockArchi *block)
{
    const KeyTimeBlockFrame f = keyTimeFrameOf(block);
    // Pins the look just before the block. Without it the device would fade towards the block's
    // first look over the whole gap since the previous key. A block at tick 0 has nothing before
    // it.
    if (f.S > 0)
        insertKey(f.S - 1, true);
    switch (block->rackType()) {
    case 1:
    case 7:
    case 10:
    case 11: {
        // The edges and fade corners of the block. With S 100, D 200, FI 20 and FO 30 the keys are
        // 100, 120, 270, 299 and 300; the pair at the end makes the change to what follows take
        // one tick.
        insertKey(f.S, true);
        insertKey(f.S + f.FI, true);
        insertKey(f.S - f.FO + f.D, true);
        insertKey(f.S - 1 + f.D, true);
        insertKey(f.S + f.D, true);
        const bool feature = block->rackType() == 1;
        addAutomationKeys(block, feature);
        if (feature)
            addFeatureGroupKeys(block);
        else
            addStepKeys(block);
        break;
    }
    // This type gets only its edges: its fades, automations and content add no keys.
    case 8:
        insertKey(f.S, true);
        insertKey(f.S - 1 + f.D, true);
        insertKey(f.S + f.D, true);
        break;
    default:
        // The remaining types are played tick by tick up to their end. A block from 100 to 150
        // with no other keys near it has a key at 99 and a dynamic one at 150, which counts as 51
        // steps.
        insertKey(f.S + f.D, false, f.D);
        break;
    }
}

void CTLSceneKeyTimeComputer::addAutomationKeys(const CTimeLineBlockArchi *block, bool feature)
{
    const KeyTimeBlockFrame f = keyTimeFrameOf(block);
    const bool linked = keyTimeHasLinkedFeaturePoints(block);
    for (int a = 0; a < block->getNumberOfAutomations(); ++a) {
        auto *automation = dynamic_cast<CTimeLineAutomationArchi *>(block->getAutomationAt(a));
        if (!automation || automation->isMuted())
            continue;
        const QList<CTimeLineKeyPoint *> &points = automation->keyPoints();
        // Phasing with key points makes the whole block dynamic, so the points of the automations
        // after it are not needed and the method returns.
        if (automation->kind() == 0 && !points.isEmpty()) {
            insertKey(f.S + f.D, false, f.D);
            return;
        }
        if (!(f.L > 0.0f) || f.Dms <= 0 || points.isEmpty())
            continue;
        const int maxRepetitions = keyTimeMaxRepetitions(f);
        int r = 0;
        // The body runs once more for a fractional rest: a loop count of 2.5 gives the passes 0, 1
        // and 2. The bound stops the loop when the count is out of proportion to the block's
        // length.
        do {
            for (int k = 0; k < points.size(); ++k) {
                const float p = points.at(k)->position();
                // The point's share of the whole block. With 4000 ms, two loops and a point at
                // 1000 ms, the second pass gives 0.125 + 0.5 = 0.625.
                const float g = p / float(f.Dms) / f.L + float(r) / f.L;
                const int x = block->timeAtFraction(double(g)).toTicks();
                const int j = f.S + x;
                const bool isLast = k == points.size() - 1;
                // In a repeated loop the value jumps back after the last point; the key one tick
                // later keeps that jump from becoming a long fade.
                const bool last = !linked && f.L > 1.0f && isLast;
                // Two points at one position are a jump. The key one tick earlier holds the value
                // before it.
                if (feature && !isLast && p == points.at(k + 1)->position())
                    insertKey(j - 1, true);
                if (points.at(k)->transition() == 0) {
                    if (last)
                        insertKey(j + 1, true);
                    insertKey(j, true);
                } else if (feature) {
                    const float previous = k > 0 ? points.at(k - 1)->position() : p;
                    const int span = int(float(r) / f.L + (p - previous) / 40.0f / f.L);
                    insertKey(j, false, span);
                } else {
                    insertKey(j, true);
                }
            }
            ++r;
        } while (f.L > float(r) && r < maxRepetitions);
    }
}

void CTLSceneKeyTimeComputer::addFeatureGroupKeys(const CTimeLineBlockArchi *block)
{
    auto *source = dynamic_cast<CFeatureGroupSource *>(block->rack());
    const KeyTimeBlockFrame f = keyTimeFrameOf(block);
    if (!source || !(f.L > 0.0f) || f.C <= 0)
        return;
    // The whole ticks of one repetition: 100 ticks looped 3 times give 33, the fraction being
    // dropped.
    const float E = float(int(float(f.D) / f.L));
    const int off = keyTimeContentOffset(f);
    const bool linked = keyTimeHasLinkedFeaturePoints(block);
    const int maxRepetitions = keyTimeMaxRepetitions(f);
    for (int gi = 0; gi < source->featureGroupCount(); ++gi) {
        CFeatureGroup *group = source->featureGroup(gi);
        if (!group)
            continue;
        for (CTimeLineAutomationArchi *line : group->lines()) {
            if (!line || line->getNumberOfKeyPoints() == 0)
                continue;
            const QList<CTimeLineKeyPoint *> &points = line->keyPoints();
            int r = 0;
            do {
                const float G = float(r) * E;
                for (int k = 0; k < points.size(); ++k) {
                    const float p = points.at(k)->position();
                    const int t = points.at(k)->transition();
                    // Group points are measured against the content in ticks, while automation
                    // points are measured in milliseconds. With a content of 50, E 25 and a point
                    // at 20, the second repetition gives 10 + 25 = 35.
                    float x = float(qRound(p / float(f.C) * E + G));
                    const bool held = t == 50 || t == 51;
                    const bool isLast = k == points.size() - 1;
                    const bool last = !linked && f.L > 1.0f && isLast;
                    if (!isLast && qRound(points.at(k + 1)->position()) == qRound(p))
                        insertKey(f.S + int(x) - 1, true);
                    // Shifts the point by the part of the content that the block skips: with an
                    // offset of 10, 35 becomes 25. Points that then fall outside the block get no
                    // key of their own.
                    x -= float(off);
                    if (x < 0.0f || x > float(f.D))
                        continue;
                    if (t != 0 && !held) {
                        const int span =
                            k > 0 ? int((p - points.at(k - 1)->position()) / float(f.C) * E + G) : 0;
                        insertKey(f.S + int(x), false, span);
                    } else {
                        const int key = f.S + int(x);
                        // Transitions 50 and 51 are keyed like a jump: the look before the point
                        // is pinned one tick earlier.
                        if (held)
                            insertKey(key - 1, true);
                        // Tick 0 is not counted as a step, so a point there also gets a key at
                        // tick 1.
                        if (last || key == 0)
                            insertKey(key + 1, true);
                        insertKey(key, true);
                    }
                }
                ++r;
            } while (f.L > float(r) && r < maxRepetitions);
        }
    }
}

void CTLSceneKeyTimeComputer::addStepKeys(const CTimeLineBlockArchi *block)
{
    auto *steps = dynamic_cast<CBlockRackWithSteps *>(block->rack());
    const KeyTimeBlockFrame f = keyTimeFrameOf(block);
    if (!steps || !(f.L > 0.0f) || f.C <= 0)
        return;
    const float E = float(int(float(f.D) / f.L));
    const int off = keyTimeContentOffset(f);
    const int maxRepetitions = keyTimeMaxRepetitions(f);
    // The content ticks of the steps already handled. A step's look is complete at acc plus its
    // fade and holds until its wait is over.
    qint64 acc = 0;
    bool first = true;
    for (CStep *step : steps->steps()) {
        const int fd = step->getFadeTime().toTicks();
        const int w = step->getWaitTime().toTicks();
        const bool firstFade = first && fd > 0;
        int r = 0;
        do {
            const float G = float(r) * E;
            // Two steps with fade 10 and wait 20, played once at their own length without an
            // offset, are reached at 10 and 40 ticks into the block.
            const float x = float(fd + acc) / float(f.C) * E + G - float(off);
            ++r;
            // The repetition number is raised before this test, as continue goes straight to the
            // loop condition and would otherwise repeat the same pass.
            if (x < 0.0f || x > float(f.D))
                continue;
            const int k1 = f.S + int(x);
            if (k1 == 0 || firstFade)
                insertKey(1, true);
            insertKey(k1, true);
            if (w != 0) {
                const float y = float(fd + w + acc) / float(f.C) * E + G - float(off);
                // Tested separately from x because a look can be reached inside the block while
                // its hold ends after it.
                if (y >= 0.0f && y <= float(f.D)) {
                    const int k2 = f.S + int(y);
                    // Pins the look at the end of its hold, so that the next fade starts there.
                    // The key before tick 0 does not exist, hence tick 1 in that case.
                    insertKey(k2 == 0 ? 1 : k2 - 1, true);
                    insertKey(k2, true);
                }
            }
        } while (f.L > float(r) && r < maxRepetitions);
        acc += fd + w;
        first = false;
    }
}

// Drops the earlier of two neighbouring dynamic keys. The step count stays the same: from 0,
// dynamic keys at 10 and 20 count 10 + 10, and the one at 20 alone counts 20. The index stays put
// after a removal, since the next key has moved into its place.
void CTLSceneKeyTimeComputer::mergeDynamicRuns()
{
    int i = 1;
    while (i < m_keys.size()) {
        if (!m_keys.at(i).transition && !m_keys.at(i - 1).transition)
            m_keys.remove(i - 1);
        else
            ++i;
    }
}

void CTLSceneKeyTimeComputer::splitLongFades()
{
    for (int i = 1; i < m_keys.size(); ++i) {
        // The inserted key takes index i, so the next round measures the rest of the same gap. A
        // gap of 150000 from tick 0 gets keys at 64500 and 129000.
        if (m_keys.at(i).transition && m_keys.at(i).tick - m_keys.at(i - 1).tick > MaxFadeTicks)
            insertKey(m_keys.at(i - 1).tick + MaxFadeTicks, true);
    }
}

void CTLSceneKeyTimeComputer::countSteps()
{
    // Keys at 0, 10 (transition) and 30 (dynamic) give 1 + 20 = 21 steps. The sum is 64 bits wide
    // and is limited to the int range at the end.
    qint64 count = 0;
    for (int i = 0; i < m_keys.size(); ++i) {
        const CTLSceneKeyTime &key = m_keys.at(i);
        if (key.tick == 0)
            continue;
        if (key.transition)
            count += 1;
        else
            count += i > 0 ? key.tick - m_keys.at(i - 1).tick : key.tick;
    }
    m_stepCount = int(qBound<qint64>(0, count, INT_MAX));
}

// Adds up the weight of the keys until the wanted step is covered. With keys at 0, 10 (transition)
// and 30 (dynamic), step 0 plays at tick 10 with a fade of 10, step 1 at tick 11 and step 20 at
// tick 30, both with a fade of 1.
int CTLSceneKeyTimeComputer::stepToTick(int step, int &fade) const
{
    fade = 0;
    if (m_keys.isEmpty())
        return 0;
    // A key at tick 0 has no weight, so steps numbered from 0 are compared with totals that start
    // at 1.
    const int target = m_keys.first().tick == 0 ? step + 1 : step;
    qint64 counted = 0;
    qint64 weight = 0;
    int prev = 0;
    int prevTick = 0;
    for (int i = 0; i < m_keys.size(); ++i) {
        const CTLSceneKeyTime &key = m_keys.at(i);
        if (key.transition) {
            fade = i == 0 ? key.tick : key.tick - m_keys.at(prev).tick;
        } else {
            if (i == 0)
                fade = key.tick;
            weight = key.tick - m_keys.at(prev).tick;
        }
        const qint64 total = counted + weight;
        if (total >= target)
            return total == target ? key.tick : int(prevTick + (target - counted));
        counted = total;
        weight = 1;
        prev = i;
        prevTick = key.tick;
        fade = 1;
    }
    // Steps past the last one stay on the last key.
    return m_keys.last().tick;
}

void CTLSceneKeyTimeComputer::testPrint() const
{
    qDebug().noquote() << QStringLiteral("---------CTLSceneKeyTimeComputer::testPrint()");
    for (int i = 0; i < m_keys.size(); ++i) {
        qDebug().noquote() << QStringLiteral("Key %1 : Transition (%2) %3")
                                  .arg(i)
                                  .arg(KVLTime(m_keys.at(i).tick).toString(false))
                                  .arg(m_keys.at(i).transition ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    }
}
