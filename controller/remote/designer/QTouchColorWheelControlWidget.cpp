/*
 * Hosts a colour wheel and passes colours both ways between it and the control. A user's choice
 * arrives in onColorChanged and goes into the control's state; updateValue brings the control's
 * state back to the wheel.
 */
#include "QTouchColorWheelControlWidget.h"

#include "CTouchControl.h"
#include "QKvlColorWheel.h"
#include "QTouchStyle.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

QTouchColorWheelControlWidget::QTouchColorWheelControlWidget(CTouchControl *control, QTouchPageWidget *page)
    : QTouchControlWidget(control, page), m_wheel(new QKvlColorWheel(this))
{
    setObjectName(QStringLiteral("QTouchColorWheelControlWidget"));
    connect(m_wheel, &QKvlColorWheel::colorChanged, this, &QTouchColorWheelControlWidget::onColorChanged);
    layoutBox()->addWidget(m_wheel, 0, Qt::AlignHCenter);
    QTouchColorWheelControlWidget::updateFromControl();
    QTouchColorWheelControlWidget::updateColorWheelLayout();
}

void QTouchColorWheelControlWidget::onColorChanged(const QColor &color)
{
    if (!control())
        return;
    control()->setStateColor(color);
    control()->stateEdited(0.0f);
}

void QTouchColorWheelControlWidget::updateFromControl()
{
    QTouchControlWidget::updateFromControl();
    if (!control() || !m_wheel)
        return;
    // A disabled wheel takes no mouse input, so pressing it in edit mode cannot change the state
    // colour.
    m_wheel->setEnabled(!isEditing());
    const QColor ring = QTouchStyle::instance()->color(0);
    m_wheel->setColor(ring);
    m_wheel->setCursorOutlineColor(ring);
    updateValue();
}

void QTouchColorWheelControlWidget::updateValue()
{
    if (!control() || !m_wheel)
        return;
    // Without the blocker, setting the marker could return through onColorChanged and be sent as a
    // user's edit.
    const QSignalBlocker blocker(m_wheel);
    m_wheel->setCurrentColor(control()->stateColor());
}

void QTouchColorWheelControlWidget::resizeEvent(QResizeEvent *event)
{
    QTouchControlWidget::resizeEvent(event);
    updateColorWheelLayout();
}

void QTouchColorWheelControlWidget::updateColorWheelLayout()
{
    const float z = pageZoom();
    updateLayout(z);
    // Four cells at zoom 1 give a factor of 1; six cells at zoom 0.5 give 0.75.
    m_wheel->setScaleFactor(float(shownGridSize().width()) * z * 0.25f);
    updateCaptionToolTip();
}
