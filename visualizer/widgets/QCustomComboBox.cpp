#include "QCustomComboBox.h"

#include <QWheelEvent>

QCustomComboBox::QCustomComboBox(QWidget *parent)
    : QComboBox(parent)
{
    // The wheel alone does not give it the focus.
    setFocusPolicy(Qt::StrongFocus);
}

void QCustomComboBox::wheelEvent(QWheelEvent *event)
{
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}
