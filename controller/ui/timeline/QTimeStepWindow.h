#pragma once

#include "KVLTime.h"

#include <QWidget>

class CStep;
class QButtonCheckBox;
class QKvlTimeEdit;
class QRadioButton;

// Content of the "Step" dialog that retimes several steps at once: the
// fade time and the wait time (minutes, seconds, hundredths), whether each
// is applied ("Apply Fade Time", "Apply Wait Time", both on at first), and
// whether the selected steps or all steps of the rack change ("Apply to":
// "Selected" at first, or "All").
class QTimeStepWindow : public QWidget
{
    Q_OBJECT
public:
    explicit QTimeStepWindow(QWidget *parent = nullptr);
    ~QTimeStepWindow() override;

    // Shows the step's fade and wait times (nothing for null).
    void setStep(const CStep *step);
    void setFadeTime(const KVLTime &time);
    void setWaitTime(const KVLTime &time);
    KVLTime fadeTime() const;
    KVLTime waitTime() const;
    bool applyFadeTime() const;
    bool applyWaitTime() const;
    // true: the selected steps; false: all steps.
    bool applyToSelected() const;

    QKvlTimeEdit *fadeEdit() const { return m_fadeEdit; }
    QKvlTimeEdit *waitEdit() const { return m_waitEdit; }
    QButtonCheckBox *applyFadeBox() const { return m_applyFade; }
    QButtonCheckBox *applyWaitBox() const { return m_applyWait; }
    QRadioButton *selectedButton() const { return m_selected; }
    QRadioButton *allButton() const { return m_all; }

private:
    QKvlTimeEdit *m_fadeEdit = nullptr;
    QKvlTimeEdit *m_waitEdit = nullptr;
    QButtonCheckBox *m_applyFade = nullptr;
    QButtonCheckBox *m_applyWait = nullptr;
    QRadioButton *m_selected = nullptr;
    QRadioButton *m_all = nullptr;
};
