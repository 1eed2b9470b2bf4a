#pragma once

#include "QDaliPresetWidget.h"

class QKvlComboBox;

// The form of the on and off actions: the fade ("Ignored" or a fade time)
// in parameters 0 (fade on) and 1 (fade code).
class QDaliPresetWidget_OnOff : public QDaliPresetWidget
{
    Q_OBJECT
public:
    explicit QDaliPresetWidget_OnOff(QWidget *parent = nullptr);
    int presetType() const override { return 0; }
    void updateControls() override;
    QKvlComboBox *fadeCombo() const { return m_fade; }

public slots:
    void onFadeIndexChanged(int index);

private:
    QKvlComboBox *m_fade;
};
