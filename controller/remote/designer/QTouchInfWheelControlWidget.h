#pragma once

#include "QTouchControlWidget.h"

class QInfiniteWheel;

// An Incremental Wheel: an endless wheel of 360 steps; each turn reports
// its step, taken the shorter way across the zero point.
class QTouchInfWheelControlWidget : public QTouchControlWidget
{
    Q_OBJECT

public:
    QTouchInfWheelControlWidget(CTouchControl *control, QTouchPageWidget *page);

    int resizeMode() const override { return 1; }
    bool isTextVisible() const override;
    void updateFromControl() override;
    void updateValue() override;
    QInfiniteWheel *wheel() const { return m_wheel; }

public slots:
    void onValueChanged(int value);
    void onPressed();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateInfWheelLayout();

    QInfiniteWheel *m_wheel;
};
