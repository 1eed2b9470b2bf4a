/*
 * Lets QSlider handle a press, then undoes its value change and tells the parent.
 */
#include "QVsca2Slider.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>

QVsca2Slider::QVsca2Slider(QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
{
}

void QVsca2Slider::mousePressEvent(QMouseEvent *event)
{
    const int before = value();
    QSlider::mousePressEvent(event);
    setValue(before);
    if (parentWidget()) {
        QEvent pressed{QEvent::Type(PressedEventType)};
        QCoreApplication::sendEvent(parentWidget(), &pressed);
    }
}

void QVsca2Slider::mouseDoubleClickEvent(QMouseEvent *event)
{
    setValue(m_default);
    emit sliderHandleDoubleClicked();
    // QWidget's handler calls mousePressEvent, which keeps the value just set and tells the
    // parent.
    QWidget::mouseDoubleClickEvent(event);
}
