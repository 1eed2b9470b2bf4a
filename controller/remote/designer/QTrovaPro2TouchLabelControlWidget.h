#pragma once

#include "QTouchLabelControlWidget.h"

// The controller's Label: the caption fills the control, its size follows
// the control's smaller side.
class QTrovaPro2TouchLabelControlWidget : public QTouchLabelControlWidget
{
    Q_OBJECT

public:
    QTrovaPro2TouchLabelControlWidget(CTouchControl *control, QTouchPageWidget *page);

    void updateLayout(float zoom) override;
    void textMetrics(int &maxLines, int &units) const override;
};
