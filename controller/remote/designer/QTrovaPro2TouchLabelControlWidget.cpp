/*
 * Fits a label's caption to its widget: up to three lines, a text size derived from the widget's
 * size, and a text area set after the base layout so that it replaces the base one.
 */
#include "QTrovaPro2TouchLabelControlWidget.h"

#include "TouchCaptionMetrics.h"

QTrovaPro2TouchLabelControlWidget::QTrovaPro2TouchLabelControlWidget(CTouchControl *control, QTouchPageWidget *page)
    : QTouchLabelControlWidget(control, page)
{
    setTextLineUnits(-1);
}

void QTrovaPro2TouchLabelControlWidget::textMetrics(int &maxLines, int &units) const
{
    maxLines = 3;
    units = TouchCaptionMetrics::units(size(), 0.213);
}

void QTrovaPro2TouchLabelControlWidget::updateLayout(float zoom)
{
    QTouchLabelControlWidget::updateLayout(zoom);
    setTextRect(TouchCaptionMetrics::insetRect(rect(), zoom));
}
