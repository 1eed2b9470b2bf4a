#pragma once

#include "QTouchControlWidget.h"

class QKvlColorWheel;

// A Color Wheel: a hue and saturation disc whose marker follows the
// control's state colour.
class QTouchColorWheelControlWidget : public QTouchControlWidget
{
    Q_OBJECT

public:
    QTouchColorWheelControlWidget(CTouchControl *control, QTouchPageWidget *page);

    void updateFromControl() override;
    void updateValue() override;
    QKvlColorWheel *wheel() const { return m_wheel; }

public slots:
    void onColorChanged(const QColor &color);

protected:
    virtual void updateColorWheelLayout();
    void resizeEvent(QResizeEvent *event) override;

private:
    QKvlColorWheel *m_wheel;
};
