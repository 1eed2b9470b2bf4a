#pragma once

#include "CTimeLineBlockArchi.h"

#include <QList>
#include <QMutex>
#include <QPair>
#include <QRect>
#include <QStringList>
#include <QVector>
#include <QWidget>

class CBlockRackWithSteps;
class CFXLFixture;
class CFXLPreset;
class CSceneArchi;
class CStep;
class CStepRecorded;
class QFader;
class QScrollBar;

// The DMX faders of the current step of a DMX step sequence: one fader per
// address of a universe (universe layout), or one per channel of each
// profile of the selected fixtures (selection layout). Only the faders that
// fit are built; the scroll bar moves them over the logical faders.
//
// A gesture on a fader (handle held, number field dragged or typed) writes
// live into the step without undo; its end puts the step back and commits
// one ModifyStepCommand (in an "Edit step" macro with an EditBlockCommand
// when the block's beam selection grew).
class QFaderBoardWidget : public QWidget
{
    Q_OBJECT
public:
    enum Mode { UniverseMode = 0, SelectionMode = 1 };

    explicit QFaderBoardWidget(QWidget *parent = nullptr);
    ~QFaderBoardWidget() override;

    void setScene(CSceneArchi *scene);
    CSceneArchi *scene() const { return m_scene; }
    void setMode(int mode);
    int mode() const { return m_mode; }
    void setUniverse(int universe);
    int universe() const { return m_universe; }
    void setEditable(bool editable) { m_editable = editable; }
    bool isEditable() const { return m_editable; }
    // Whether the scene has a step at its play position, as the last
    // refresh found it. Without one there is nothing a fader could write
    // into: the board shows why instead of its faders.
    bool hasStep() const { return m_hasStep; }
    void refresh();

    int faderCount() const { return m_faderCount; }
    int scrollPosition() const { return m_scroll; }
    const QList<QFader *> &faders() const { return m_faders; }
    // The visible fader of a logical index, or null.
    QFader *faderAt(int logical) const;
    QScrollBar *scrollBar() const { return m_scrollBar; }
    const QList<QPair<QRect, QString>> &headers() const { return m_headers; }
    // True while a gesture holds a saved step.
    bool isGestureOpen() const { return m_savedIndex >= 0; }

public slots:
    void saveCurrentStepAndIndex(float fraction, CFXLPreset *preset);
    void faderValueChanging(float fraction, CFXLPreset *preset);
    void faderValueChanged(float fValue, CFXLPreset *pPreset);
    void faderValueChangedOnClick(float fraction, CFXLPreset *preset);
    void onScrollBarValueChanged(int value);
    void onTimerUpdate() {}

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    int pitch() const { return m_faderWidth + m_gap; }
    void layoutFaders();
    void updatePresetControls();
    void loadValues();
    CBlockRackWithSteps *rack() const;
    // The rack's step at the scene's current time, as a recorded step.
    CStepRecorded *currentStep(int *index) const;
    void saveGesture();
    void write(QFader *sender, float fraction, CFXLPreset *preset, bool commit);
    void forgetGesture();

    QMutex m_faderMutex;
    CSceneArchi *m_scene = nullptr;
    int m_mode = -1;
    int m_universe = 1;
    bool m_editable = true;
    bool m_hasStep = false;
    int m_faderCount = 0;
    int m_visibleCount = 0;
    int m_scroll = 0;
    int m_maxScroll = 0;
    int m_faderWidth;
    int m_gap = 0;
    int m_headerHeight;
    QVector<int> m_numbers;
    QVector<int> m_groups;
    QList<CFXLFixture *> m_groupProfiles;
    QStringList m_groupTexts;
    QList<QPair<QRect, QString>> m_headers;
    QList<QFader *> m_faders;
    QScrollBar *m_scrollBar;
    // The gesture: the step as it was, its index, the block's record and
    // the live copy standing in the rack meanwhile.
    CStep *m_savedStep = nullptr;
    int m_savedIndex = -1;
    CTimeLineBlockParams m_savedParams;
    CStep *m_tempStep = nullptr;
};
