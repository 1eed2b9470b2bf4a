/*
 * Holds the pointer in place during a drag by noting its global position on the press and moving
 * it back there in holdStill and release.
 */
#include "QKvlDragPointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void QKvlDragPointer::warpTo(const QPoint &global)
{
    if (QScreen *screen = QGuiApplication::screenAt(global))
        QCursor::setPos(screen, global);
    else
        QCursor::setPos(global);
}

void QKvlDragPointer::press(QWidget *widget, const QPoint &pos)
{
    m_pressed = true;
    m_lastPos = pos;
    m_pressGlobal = QCursor::pos();
    widget->setCursor(Qt::BlankCursor);
}

bool QKvlDragPointer::release(QWidget *widget)
{
    if (!m_pressed)
        return false;
    m_pressed = false;
    returnPointer();
    widget->setCursor(Qt::ArrowCursor);
    return true;
}

// Keeps the restored spot in widget coordinates, so the move event the warp causes measures a rise
// of 0.
void QKvlDragPointer::holdStill(const QWidget *widget)
{
    returnPointer();
    m_lastPos = widget->mapFromGlobal(m_pressGlobal);
}
