#pragma once

#include <QWidget>

class CFXLChannel;
class CFXLPreset;
class QKvlIntEdit;
class QLabel;
class QMenu;
class QPreset;
class QSliderCustom;

// One DMX fader: preset button, number field, vertical slider and the
// fader's number. User changes are reported as the fraction of the preset
// range that holds the value, with that preset.
//
// While the slider's handle is held only the moving signal is sent; the
// release ends the gesture. Value changes made by a click on the track, a
// page step or a preset from the menu are reported as clicks.
class QFader : public QWidget
{
    Q_OBJECT
public:
    explicit QFader(QWidget *parent = nullptr);

    void setChannel(CFXLChannel *channel);
    CFXLChannel *channel() const { return m_channel; }
    CFXLPreset *currentPreset() const { return m_preset; }
    // Ignored while the slider's handle is held.
    void setValue(float value);
    float value() const { return m_value; }
    void setNumber(int number);
    int number() const { return m_number; }
    void setMinimum(int minimum);
    void setMaximum(int maximum);

    QPreset *presetButton() const { return m_presetButton; }
    QKvlIntEdit *numberField() const { return m_edit; }
    QSliderCustom *slider() const { return m_slider; }
    QLabel *label() const { return m_label; }
    QMenu *presetMenu() const { return m_menu; }

signals:
    void lineEditClicked(float fraction, CFXLPreset *preset);
    void lineEditChanging(float fraction, CFXLPreset *preset);
    void lineEditChanged(float fraction, CFXLPreset *preset);
    void sliderHandlePressed(float fraction, CFXLPreset *preset);
    void sliderHandleMoving(float fraction, CFXLPreset *preset);
    void sliderHandleReleased(float fraction, CFXLPreset *preset);
    void sliderValueClicked(float fraction, CFXLPreset *preset);

public slots:
    void onLineEditClicked();
    void onLineEditChanging(int value);
    void onLineEditTextChanging(const QString &newText);
    void onLineEditChanged();
    void onSliderHandlePressed();
    void onSliderHandleMoving(int value);
    void onSliderHandleReleased();
    void onSliderValueClicked(int value);
    void showPresetMenu();
    void updatePresetFromMenu(QAction *action);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    using FaderSignal = void (QFader::*)(float, CFXLPreset *);
    float fractionIn(CFXLPreset *preset) const;
    void report(FaderSignal signal, bool fromField = false);
    void updateControls(bool fromField = false);
    void updatePresetButton();

    CFXLChannel *m_channel = nullptr;
    CFXLPreset *m_preset = nullptr;
    float m_value = 0.0f;
    int m_number = 0;
    QPreset *m_presetButton;
    QKvlIntEdit *m_edit;
    QSliderCustom *m_slider;
    QLabel *m_label;
    QMenu *m_menu;
};
