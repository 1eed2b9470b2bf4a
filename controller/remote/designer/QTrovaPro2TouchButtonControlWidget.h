#pragma once

#include "QTouchButtonControlWidget.h"

// The controller's Button, navigation button and colour button: a centred
// caption filling the control, taken from the device when the control has
// no name, no status dot or swatch; a go-to-page button pressed by the user
// in live preview shows its page in the designer.
class QTrovaPro2TouchButtonControlWidget : public QTouchButtonControlWidget
{
    Q_OBJECT

public:
    QTrovaPro2TouchButtonControlWidget(CTouchControl *control, QTouchPageWidget *page);

    void updateLayout(float zoom) override;
    void textMetrics(int &maxLines, int &units) const override;
    void updateFromControl() override;
    void setOn(bool on) override;
};
