#pragma once

#include "QTouchFaderControlWidget.h"

// The controller's Fader: coloured by what it controls (a solid track, or a
// hue, saturation or colour-temperature groove), its caption from the
// device, the level in percent while it is pressed or moved; resizable from
// every edge.
class QTrovaPro2TouchFaderControlWidget : public QTouchFaderControlWidget
{
    Q_OBJECT

public:
    enum ColorMode { Plain = 0, HueGradient = 1, TemperatureGradient = 2, SaturationGradient = 3, SolidTrack = 4 };

    QTrovaPro2TouchFaderControlWidget(CTouchControl *control, QTouchPageWidget *page);

    int resizeMode() const override { return 4; }
    void updateFromControl() override;
    int colorMode() const { return m_colorMode; }

public slots:
    void onValueChanging(float value) override;
    void onPressed() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void updateSliderLayout() override;

private:
    void showLevel();
    void applyTargetGradient(int mode);
    bool isMinimalistic() const;

    int m_colorMode = Plain;
};
