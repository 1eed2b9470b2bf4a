/*
 * Takes the wheel only while focused; otherwise the parent can scroll.
 */
#include "QCustomComboBox.h"

#include <QWheelEvent>

void QCustomComboBox::wheelEvent(QWheelEvent *event)
{
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}
