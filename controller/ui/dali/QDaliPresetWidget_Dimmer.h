#pragma once

#include "QDaliPresetWidget.h"

class QButtonCheckBox;
class QKvlComboBox;
class QValueSliderPercent;

// The form of the dimmer action: the fade (parameters 0 and 1), the DALI
// level 0 to 254 shown as a percentage (parameter 3) and whether it is
// saved as the power-on level (parameter 4). Parameter 2 is kept.
class QDaliPresetWidget_Dimmer : public QDaliPresetWidget
{
    Q_OBJECT
public:
    explicit QDaliPresetWidget_Dimmer(QWidget *parent = nullptr);
    int presetType() const override { return 3; }
    void updateControls() override;
    QKvlComboBox *fadeCombo() const { return m_fade; }
    QValueSliderPercent *levelSlider() const { return m_level; }
    QButtonCheckBox *storeBox() const { return m_store; }

public slots:
    void onFadeIndexChanged(int index);
    void onSpinValueChanged(int value);
    void onStoreButtonClicked(bool checked);

private:
    QKvlComboBox *m_fade;
    QValueSliderPercent *m_level;
    QButtonCheckBox *m_store;
};
