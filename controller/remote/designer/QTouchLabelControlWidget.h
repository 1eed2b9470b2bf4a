#pragma once

#include "QTouchControlWidget.h"

// A Label: only its caption, at every zoom; resizable from every edge.
class QTouchLabelControlWidget : public QTouchControlWidget
{
    Q_OBJECT

public:
    QTouchLabelControlWidget(CTouchControl *control, QTouchPageWidget *page);

    void textMetrics(int &maxLines, int &units) const override;
    int resizeMode() const override { return 4; }
    bool isTextVisible() const override { return true; }
};
