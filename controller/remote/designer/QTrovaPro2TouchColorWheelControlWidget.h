#pragma once

#include "QTouchColorWheelControlWidget.h"

// The controller's Color Wheel: the wheel fills the height above a caption
// taken from the device; resizable from its corners only.
class QTrovaPro2TouchColorWheelControlWidget : public QTouchColorWheelControlWidget
{
    Q_OBJECT

public:
    QTrovaPro2TouchColorWheelControlWidget(CTouchControl *control, QTouchPageWidget *page);

    int resizeMode() const override { return 1; }
    void updateFromControl() override;

protected:
    void updateColorWheelLayout() override;
};
