/*
 * Reduces a spin box to its arrows by giving the text field no width.
 */
#include "QSpinBoxTime.h"

#include <QLineEdit>

QSpinBoxTime::QSpinBoxTime(QWidget *parent)
    : QSpinBox(parent)
{
    lineEdit()->setFixedWidth(0);
    setAccelerated(true);
    setFixedWidth(12);
}

void QSpinBoxTime::setStepDownEnabled(bool enabled)
{
    m_stepDown = enabled;
    update();
}

QAbstractSpinBox::StepEnabled QSpinBoxTime::stepEnabled() const
{
    // Replaces the base class's check against the range, so up stays enabled even at the maximum.
    return m_stepDown ? (StepUpEnabled | StepDownEnabled) : StepEnabled(StepUpEnabled);
}
