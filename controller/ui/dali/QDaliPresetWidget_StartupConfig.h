#pragma once

#include "QDaliPresetColourForm.h"

class QValueSliderPercent;

// The form of the start-up configuration: the mode ("Current state" or
// "Custom state", parameter 0) and, for a custom state, the level (1), the
// colour type (2) and its colour (3 to 8, the colour action's layout one
// index lower; the temperature in mirek, low byte first).
class QDaliPresetWidget_StartupConfig : public QDaliPresetColourForm
{
    Q_OBJECT
public:
    explicit QDaliPresetWidget_StartupConfig(QWidget *parent = nullptr);
    int presetType() const override { return 6; }
    void updateControls() override;
    QKvlComboBox *modeCombo() const { return m_mode; }
    QValueSliderPercent *levelSlider() const { return m_level; }
    QWidget *levelRow() const { return m_levelRow; }

public slots:
    void onModeIndexChanged(int index);
    void onSpinValueChanged(int value);
    void onTemperatureValueChanged(int value);

protected:
    int shownTemperature(const QVector<qint32> &params) const override;

private:
    QKvlComboBox *m_mode;
    QValueSliderPercent *m_level = nullptr;
    QWidget *m_levelRow = nullptr;
};
