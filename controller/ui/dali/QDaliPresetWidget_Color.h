#pragma once

#include "QDaliPresetColourForm.h"

class QButtonCheckBox;

// The form of the colour action: the fade (parameters 0 and 1), the colour
// type (3) and the colour of that type (4 to 9: RGB, WAF, RGBWAF, x and y
// high byte first, or the temperature in mirek, low byte first, with its
// display unit in 6), and the power-on flag (10). Parameter 2 is kept.
class QDaliPresetWidget_Color : public QDaliPresetColourForm
{
    Q_OBJECT
public:
    explicit QDaliPresetWidget_Color(QWidget *parent = nullptr);
    int presetType() const override { return 4; }
    void updateControls() override;
    QKvlComboBox *fadeCombo() const { return m_fade; }
    QKvlComboBox *unitCombo() const { return m_unit; }
    QButtonCheckBox *storeBox() const { return m_store; }

public slots:
    void onFadeIndexChanged(int index);
    void onStoreButtonClicked(bool checked);
    void onTemperatureTypeIndexChanged(int index);
    void onTemperatureValueChanged();

protected:
    int shownTemperature(const QVector<qint32> &params) const override;

private:
    QKvlComboBox *m_fade;
    QKvlComboBox *m_unit;
    QButtonCheckBox *m_store;
};
