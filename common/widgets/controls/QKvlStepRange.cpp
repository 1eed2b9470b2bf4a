/*
 * Lays a float range over an integer slider and finds the nearest step for a value.
 */
#include "QKvlStepRange.h"

#include <QAbstractSlider>
#include <QtGlobal>

void QKvlStepRange::setFloatRange(QAbstractSlider *slider, float min, float max, int stepCount)
{
    minimum = min;
    maximum = max;
    steps = stepCount == -1 ? 10000 : stepCount;
    slider->setSingleStep(steps / 100);
    slider->setPageStep(steps / 100);
    slider->setRange(0, steps);
    floatMode = true;
}

int QKvlStepRange::stepOf(float x) const
{
    // Not clamped: over 0..2 in 100 steps, 0.5 gives 25 and 3 gives 150.
    return qRound((x - minimum) / (maximum - minimum) * float(steps));
}
