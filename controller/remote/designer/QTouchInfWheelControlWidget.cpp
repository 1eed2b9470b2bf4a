/*
 * Puts a QInfiniteWheel into a touch control widget. A turn is turned into a position between 0
 * and 1 and a signed step, and both go to the control; the control's value comes back through
 * updateValue with the wheel's signals blocked.
 */
#include "QTouchInfWheelControlWidget.h"

#include "CTouchControl.h"
#include "QInfiniteWheel.h"
#include "QKvlStyle.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

QTouchInfWheelControlWidget::QTouchInfWheelControlWidget(CTouchControl *control, QTouchPageWidget *page)
    : QTouchControlWidget(control, page), m_wheel(new QInfiniteWheel(this))
{
    setObjectName(QStringLiteral("QTouchInfWheelControlWidget"));
    m_wheel->setObjectName(QStringLiteral("TouchControlDial"));
    connect(m_wheel, &QAbstractSlider::valueChanged, this, &QTouchInfWheelControlWidget::onValueChanged);
    connect(m_wheel, &QAbstractSlider::sliderPressed, this, &QTouchInfWheelControlWidget::onPressed);
    layoutBox()->addWidget(m_wheel, 0, Qt::AlignHCenter);
    QTouchInfWheelControlWidget::updateFromControl();
    updateInfWheelLayout();
}

bool QTouchInfWheelControlWidget::isTextVisible() const
{
    return QTouchControlWidget::isTextVisible() && shownGridSize().height() > 1;
}

void QTouchInfWheelControlWidget::onValueChanged(int value)
{
    if (!control())
        return;
    const int maximum = m_wheel->maximum();
    // Keeps the division below from dividing by zero.
    if (maximum <= 0)
        return;
    const float position = float(value) / float(maximum);
    // The step is measured against the control's old value, so this has to run before
    // setStateFraction. Going from 0.98 to 0.02 gives -0.96, which becomes +0.04, a small step
    // forward over the zero point; from 0.02 to 0.98 it becomes -0.04.
    float delta = position - control()->value();
    if (delta > 0.5f)
        delta -= 1.0f;
    else if (delta < -0.5f)
        delta += 1.0f;
    control()->setStateFraction(position);
    control()->stateEdited(delta);
}

void QTouchInfWheelControlWidget::onPressed()
{
    if (control())
        control()->stateEdited(0.0f);
}

void QTouchInfWheelControlWidget::updateFromControl()
{
    QTouchControlWidget::updateFromControl();
    if (!control() || !m_wheel)
        return;
    m_wheel->setEnabled(!isEditing());
    updateValue();
}

void QTouchInfWheelControlWidget::updateValue()
{
    if (!control() || !m_wheel)
        return;
    const QSignalBlocker blocker(m_wheel);
    // Rounds to the nearest wheel step: with a maximum of 360, a value of 0.25 sets 90.
    m_wheel->setValue(qRound(float(m_wheel->maximum()) * control()->value()));
}

void QTouchInfWheelControlWidget::resizeEvent(QResizeEvent *event)
{
    QTouchControlWidget::resizeEvent(event);
    updateInfWheelLayout();
}

void QTouchInfWheelControlWidget::updateInfWheelLayout()
{
    const float z = pageZoom();
    updateLayout(z);
    updateCaptionToolTip();
    m_wheel->setSize(int(QKvlStyle::scaledValue(50.0f) * float(shownGridSize().height()) * z));
}
