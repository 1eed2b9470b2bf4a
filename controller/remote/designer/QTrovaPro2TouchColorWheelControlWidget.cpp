/*
 * Scales the base colour wheel to the widget's height and sets its caption and font from the
 * device and the page zoom. Without a current device, updateFromControl() leaves the widget as it
 * was.
 */
#include "QTrovaPro2TouchColorWheelControlWidget.h"

#include "ITouchDesigner.h"
#include "QKvlColorWheel.h"
#include "QKvlStyle.h"

#include <QVBoxLayout>

QTrovaPro2TouchColorWheelControlWidget::QTrovaPro2TouchColorWheelControlWidget(CTouchControl *control,
                                                                               QTouchPageWidget *page)
    : QTouchColorWheelControlWidget(control, page)
{
    setTextPosition(2);
    setTextLineUnits(14);
    wheel()->setRingWidth(2.0f);
}

void QTrovaPro2TouchColorWheelControlWidget::updateFromControl()
{
    if (!ITouchDesigner::currentDevice())
        return;
    QTouchColorWheelControlWidget::updateFromControl();
    setCaption(ITouchDesigner::deviceCaption(control()));
    setFontPixelSize(qRound(QKvlStyle::scaledValue(pageZoom() * 8.0f)));
    update();
}

void QTrovaPro2TouchColorWheelControlWidget::updateColorWheelLayout()
{
    const float z = pageZoom();
    updateLayout(z);
    const QMargins margins = layoutBox()->contentsMargins();
    const int base = wheel()->baseSize();
    // The test avoids a division by zero. With a height of 200, margins of 10 and 30 and a base
    // size of 80, the factor is 160 / 80 = 2.0.
    if (base > 0)
        wheel()->setScaleFactor(float(height() - margins.top() - margins.bottom()) / float(base));
    updateCaptionToolTip();
}
