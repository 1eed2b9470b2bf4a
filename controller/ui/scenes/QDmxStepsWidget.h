#pragma once

#include "QDialogBorderless.h"

#include <QByteArray>

class CBlockRackWithSteps;
class CStep;
class CStepRecorded;
class QWidgetLevels;

// The DMX levels of one step of a DMX-input or recorded-DMX rack, one
// universe at a time, in an editable levels grid. An edited level becomes
// one undo step that swaps in a copy of the step; when the level drives
// beams the block does not hold yet, they join the block in the same undo
// step. Levels are written only into universes the show has.
class QDmxStepsWidget : public QDialogBorderless
{
    Q_OBJECT
public:
    explicit QDmxStepsWidget(QWidget *parent);
    ~QDmxStepsWidget() override;

    // A new rack shows its universe 1; the step's index in the rack is kept
    // (0 without a rack or step).
    void setStep(CBlockRackWithSteps *rack, CStep *step);
    CBlockRackWithSteps *rack() const { return m_rack; }
    int stepIndex() const { return m_stepIndex; }
    // Null without a rack or step; else the rack's step at the kept index
    // bounded to the rack's steps.
    CStep *currentStep() const;
    int universe() const { return m_universe; }
    // The 512 levels shown.
    const QByteArray &levelBuffer() const { return m_levelBuffer; }
    QWidgetLevels *levels() const { return m_levels; }

public slots:
    void onDmxValueChanged(int nAddr, int nValue);
    void onUniverseChanged(int universe);
    void OnUpdateView();

private:
    void refresh();

    CBlockRackWithSteps *m_rack = nullptr;
    int m_stepIndex = 0;
    int m_universe = 1;
    QByteArray m_levelBuffer;
    QWidgetLevels *m_levels;
};
