#pragma once

#include "CBlockRack.h"

#include <QList>

#include <vector>

#include "CDmxFixtureData.h"

class CFixture;
class CStep;

// Base of the block racks that play a looping sequence of steps (paint and
// DMX-input recorder). It keeps the ordered step list, the cached sequence
// length and the rule that turns a local time into the current step and a
// crossfade towards the next one.
//
// The rack owns the steps in its list and deletes them when it is destroyed
// or replaces them; a step taken out with removeStepAt(), removeStep() or
// replaceStep() belongs to the caller.
class CBlockRackWithSteps : public CBlockRack
{
public:
    explicit CBlockRackWithSteps(CTimeLineBlockArchi *block);
    CBlockRackWithSteps(const CBlockRackWithSteps &other, CTimeLineBlockArchi *block);
    ~CBlockRackWithSteps() override;

    // CRack
    KVLTime durationTime() const override;
    int duration() const override;

    // CBlockRack
    bool hasTargets() const override { return false; }

    // A negative index appends.
    virtual void insertStep(CStep *step, int index);
    // Appends a new step; with copyLast, a cleared copy of the last step
    // when the kind allows it.
    virtual void addStep(bool copyLast);
    virtual void insertSteps(const QList<CStep *> &steps, int index);
    // Turns the steps' raw DMX into fixture data for the selection; nothing
    // here (recorder racks do it).
    virtual void rebuildFixtureData() {}
    // What the sequence shows at a local time in ticks, looked up once for
    // a tick: the step shown, the step after it and how far the fade toward
    // that one has come (0 while the shown step is held); no step without
    // steps.
    struct StepFade
    {
        const CStep *shown = nullptr;
        const CStep *next = nullptr;
        double fraction = 0.0;
    };
    StepFade stepFadeAt(int tick) const;
    // What one caller keeps between its calls of fixtureDataAt for the
    // beams it asks about in the same order tick after tick (a scene's
    // area's beams): for each place in that order, the data the shown and
    // the next step hold for its fixture, looked up once while those steps
    // hold the same entries (CStep::dataStamp; a step made in place of a
    // deleted one has a stamp of its own). Each thread keeps its own.
    class RecordMemo
    {
    public:
        // step's data for fixture, asked for the place-th beam (the map's
        // entry when place is negative); other: the tick's other step,
        // whose entry stays.
        const CDmxFixtureData *find(const CStep *step, const CStep *other, CFixture *fixture, int place);

    private:
        struct Entry
        {
            const CStep *step = nullptr;
            quint64 stamp = 0;
            CFixture *fixture = nullptr;
            const CDmxFixtureData *data = nullptr;
        };
        // Two a place.
        std::vector<Entry> entries;
    };
    // A fixture's output data at what stepFadeAt found: the shown step's own
    // data while it is held (nothing is copied), else that fixture's data
    // alone crossfaded toward the next step, made in scratch; null when the
    // steps hold none for the fixture (always here: recorder racks answer).
    // Threads may ask at once, each with a scratch of its own. like: data
    // of the fixture that the caller's output pass trusts (the scene's
    // record of it, or null), whose plan tables the crossfade may take
    // (CDmxFixtureData::fadeToward). memo, place: the caller's memo of the
    // steps' entries and the place of the beam asked for in its order.
    virtual const CDmxFixtureData *fixtureDataAt(const StepFade &fade, CFixture *fixture, CDmxFixtureData &scratch,
                                                 const CDmxFixtureData *like = nullptr, RecordMemo *memo = nullptr,
                                                 int place = -1) const;
    // The same at a local time in ticks, as a copy (empty for none).
    CDmxFixtureData fixtureDataAt(int tick, CFixture *fixture) const;

    int stepCount() const { return m_steps.size(); }
    CStep *step(int index) const { return index >= 0 && index < m_steps.size() ? m_steps.at(index) : nullptr; }
    int indexOfStep(const CStep *step) const { return m_steps.indexOf(const_cast<CStep *>(step)); }
    const QList<CStep *> &steps() const { return m_steps; }

    // Removed steps belong to the caller.
    CStep *removeStepAt(int index);
    void removeStep(CStep *step);
    // The step that was at the index (the caller's now), or null.
    CStep *replaceStep(int index, CStep *step);
    void moveStep(CStep *step, int index);

    // The step that holds a local time (its start time is stored in it), or
    // null.
    CStep *stepAt(const KVLTime &time) const;
    // The step shown at a local time and the crossfade fraction towards the
    // step after it; null without steps.
    CStep *stepAndFadeAt(const KVLTime &time, double *fraction) const;
    // The step after the given one, the first after the last.
    CStep *nextStep(const CStep *step) const;
    int currentStepIndex() const;
    // Recomputes the length and gives it to the block as its content length.
    void updateDuration();

    // Sum of the steps' fade and wait times in milliseconds; one tick when 0.
    static qint64 sequenceMsecs(const QList<CStep *> &steps);
    // Older sequences: every fade time moves one step forward, cyclically.
    static void convertVersion1Fades(const QList<CStep *> &steps);

protected:
    // Deletes every step and empties the list.
    void deleteSteps();
    void recomputeDuration() const;
    // The time inside one run of the sequence, in milliseconds.
    qint64 sequencePosition(const KVLTime &time) const;

    QList<CStep *> m_steps;
    mutable KVLTime m_duration;
    mutable bool m_dirty;
};
