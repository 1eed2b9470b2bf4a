#pragma once

class QAbstractSlider;

// A float range carried as an integer range of steps, as the dial and the
// slider keep their float values: the slider runs from 0 to `steps`, and
// step s stands for minimum + s / steps * (maximum - minimum).
struct QKvlStepRange
{
    float minimum = 0.0f;
    float maximum = 1.0f;
    int steps = 10000;
    bool floatMode = true;

    // Float mode over minimum..maximum in `stepCount` steps (10000 for -1):
    // the slider's range becomes 0..steps, its single and page steps a
    // hundredth of it.
    void setFloatRange(QAbstractSlider *slider, float min, float max, int stepCount);
    // The step nearest to a float value.
    int stepOf(float x) const;
    // The float value of a step.
    float valueOf(int step) const { return float(step) / float(steps) * (maximum - minimum) + minimum; }
};
