/*
 * Sets up a control widget without an inner control, whose caption may take up to three lines.
 */
#include "QTouchLabelControlWidget.h"

QTouchLabelControlWidget::QTouchLabelControlWidget(CTouchControl *control, QTouchPageWidget *page)
    : QTouchControlWidget(control, page)
{
    setObjectName(QStringLiteral("QTouchLabelControlWidget"));
    updateFromControl();
}

void QTouchLabelControlWidget::textMetrics(int &maxLines, int &units) const
{
    maxLines = 3;
    units = 12;
}
