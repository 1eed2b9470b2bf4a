#pragma once

#include "CBlockRackWithSteps.h"
#include "CDmxFixtureData.h"
#include "ISARecorderRack.h"

class CStepRecorded;

// The recorder rack (code 10, "Recorder"): a sequence of recorded steps, each
// holding raw DMX frames. The rack turns every step's frames into fixture
// data for the beams of its selection (rebuildFixtureData()), and the scene
// computation asks it for a fixture's data at a local time, crossfaded between
// the shown step and the next.
//
// Content inside "KVLRACK": the beams ("KVLTLBEAMS"), then "STEPS" with
// "VERSION" 2 and "KVLTLNB" (step count), one recorded "STEP" per step.
// Sequences of "VERSION" 1 (or none) stored each fade on the step before; they
// are moved on reading.
class CBlockRackWithDmxIn : public CBlockRackWithSteps, public ISARecorderRack
{
public:
    // No step.
    explicit CBlockRackWithDmxIn(CTimeLineBlockArchi *block);
    // A copy of each of the other's steps, then the other's selection.
    CBlockRackWithDmxIn(const CBlockRackWithDmxIn &other, CTimeLineBlockArchi *block);
    ~CBlockRackWithDmxIn() override;

    // CRack
    QString displayName() const override { return QStringLiteral("Recorder"); }
    void setSelection(const CFixtureBeamSelections &other) override;
    bool loadContent(QXmlStreamReader &reader) override;
    bool saveContent(QXmlStreamWriter &writer) override;

    // CBlockRack
    int rackType() const override { return 10; }
    bool hasTargets() const override { return true; }
    void update() override {}

    // CBlockRackWithSteps; the rack takes recorded steps only (any other
    // step handed to it stays the caller's).
    void insertStep(CStep *step, int index) override;
    void addStep(bool copyLast) override;
    void insertSteps(const QList<CStep *> &steps, int index) override;
    void rebuildFixtureData() override;
    using CBlockRackWithSteps::fixtureDataAt;
    const CDmxFixtureData *fixtureDataAt(const StepFade &fade, CFixture *fixture, CDmxFixtureData &scratch,
                                         const CDmxFixtureData *like = nullptr, RecordMemo *memo = nullptr,
                                         int place = -1) const override;

    // Replaces the step list (the old steps are deleted).
    virtual void setSteps(const QList<CStepRecorded *> &steps);

    CStepRecorded *recordedStep(int index) const;

    // ISARecorderRack: the DMX input recorder fills this rack.
    QString recorderTypeName() const override { return displayName(); }
    const CTimeLine *recorderTimeLine() const override;
    QList<CFixtureBeam *> recorderBeams() const override;

    static void registerRackKind();

private:
    void stepsChanged();
};
