#pragma once

#include "QDaliPresetWidget.h"

class QKvlComboBox;

// The form of the fade action: the DALI fade-time code itself in
// parameter 0.
class QDaliPresetWidget_Fade : public QDaliPresetWidget
{
    Q_OBJECT
public:
    explicit QDaliPresetWidget_Fade(QWidget *parent = nullptr);
    int presetType() const override { return 5; }
    void updateControls() override;
    QKvlComboBox *fadeCombo() const { return m_fade; }

public slots:
    void onFadeIndexChanged(int index);

private:
    QKvlComboBox *m_fade;
};
