#pragma once

#include "QTouchControlWidget.h"

class QKvlSlider;

// A Fader: hosts a slider from 0 to 1, horizontal when the control is wider
// than tall. Disabled and transparent for the mouse in edit mode.
class QTouchFaderControlWidget : public QTouchControlWidget
{
    Q_OBJECT

public:
    QTouchFaderControlWidget(CTouchControl *control, QTouchPageWidget *page);

    void textMetrics(int &maxLines, int &units) const override;
    void updateFromControl() override;
    void updateValue() override;
    QKvlSlider *slider() const { return m_slider; }

public slots:
    virtual void onValueChanging(float value);
    virtual void onPressed();
    void onValueChanged();

protected:
    virtual void updateSliderLayout();
    void resizeEvent(QResizeEvent *event) override;
    void updateOrientation();

private:
    QKvlSlider *m_slider;
};
