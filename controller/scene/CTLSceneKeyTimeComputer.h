#pragma once

#include <QVector>

class CSceneArchi;
class CTimeLineBlockArchi;

// One key of a scene reduced to device steps: a scene tick, reached either
// by one fade from the previous key (a transition key) or, for a dynamic
// key, by one step per tick since the previous key.
struct CTLSceneKeyTime
{
    qint32 tick = 0;
    bool transition = true;

    bool operator==(const CTLSceneKeyTime &other) const
    {
        return tick == other.tick && transition == other.transition;
    }
};

// Reduces a timeline scene to the ordered key ticks a stand-alone device
// plays and counts the device's steps: spans whose output only fades
// become one step, spans whose output changes every tick (effects, eased
// automation, phasing) one step per tick. Built, read and dropped at once
// under the caller's hold of the process lock; keeps no link to the scene.
class CTLSceneKeyTimeComputer
{
public:
    explicit CTLSceneKeyTimeComputer(CSceneArchi *scene);
    ~CTLSceneKeyTimeComputer();

    const QVector<CTLSceneKeyTime> &keys() const { return m_keys; }
    int stepCount() const { return m_stepCount; }
    // The scene tick a device step plays at, and its fade in ticks.
    int stepToTick(int step, int &fade) const;
    // Writes the keys to the debug log.
    void testPrint() const;

    // The longest fade of one step, in ticks.
    static constexpr int MaxFadeTicks = 64500;

private:
    void insertKey(int tick, bool transition, int span = 0);
    void addBlock(const CTimeLineBlockArchi *block);
    void addAutomationKeys(const CTimeLineBlockArchi *block, bool feature);
    void addFeatureGroupKeys(const CTimeLineBlockArchi *block);
    void addStepKeys(const CTimeLineBlockArchi *block);
    void mergeDynamicRuns();
    void splitLongFades();
    void countSteps();

    QVector<CTLSceneKeyTime> m_keys;
    int m_stepCount;
};
