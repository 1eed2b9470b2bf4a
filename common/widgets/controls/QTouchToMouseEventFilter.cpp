#include "QTouchToMouseEventFilter.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTouchEvent>

bool QTouchToMouseEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        const auto *touch = static_cast<QTouchEvent *>(event);
        if (touch->touchPoints().size() != 1)
            break;
        const QEvent::Type type = event->type() == QEvent::TouchBegin
                                      ? QEvent::MouseButtonPress
                                      : (event->type() == QEvent::TouchUpdate ? QEvent::MouseMove
                                                                              : QEvent::MouseButtonRelease);
        const QTouchEvent::TouchPoint &point = touch->touchPoints().first();
        QMouseEvent mouse(type, point.pos(), point.scenePos(), point.screenPos(), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(watched, &mouse);
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        if (static_cast<QMouseEvent *>(event)->source() == Qt::MouseEventSynthesizedBySystem) {
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
