#pragma once

#include "CBlockRackWithSteps.h"
#include "QKvlColor.h"

// The paint rack (code 7, "Paint"): a sequence of scene steps whose fixture
// data hold painted beam colours. Its targets are the beams painted in any
// step; a beam's colour crossfades between the shown step and the next.
//
// Content inside "KVLRACK": "STEPS" with "VERSION" 2, "NB" (step count) and
// "CACHEDPICKERCOLOR" (the last colour of the paint panel), holding one
// "STEP" per step. Sequences of "VERSION" 1 (or none) stored each fade on
// the step before; they are moved on reading.
class CBlockRackWithPaint : public CBlockRackWithSteps
{
public:
    // One new empty step.
    explicit CBlockRackWithPaint(CTimeLineBlockArchi *block);
    // A copy of each of the other's steps.
    CBlockRackWithPaint(const CBlockRackWithPaint &other, CTimeLineBlockArchi *block);
    ~CBlockRackWithPaint() override;

    // CRack
    QString displayName() const override { return QStringLiteral("Paint"); }
    bool loadContent(QXmlStreamReader &reader) override;
    bool saveContent(QXmlStreamWriter &writer) override;

    // CBlockRack
    int rackType() const override { return 7; }
    QKvlColor colorAt(int tick, CFixtureBeam *beam, int slot) const override;
    void update() override;

    // CBlockRackWithSteps
    // Copies the last step (cleared) only when there are two steps or more.
    void addStep(bool copyLast) override;

    // The selection becomes every beam painted in some step of a fixture
    // that its area lists.
    void rebuildSelection();

    QKvlColor pickerColor() const { return m_pickerColor; }
    void setPickerColor(const QKvlColor &color) { m_pickerColor = color; }

    static void registerRackKind();

private:
    QKvlColor m_pickerColor;
};
