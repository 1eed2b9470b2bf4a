/*
 * Feeds touch to the watched controls as left-button mouse events. eventFilter hands touch events
 * to filterTouch, which sends a press, move or release through touchFilterSendMouse while one
 * finger is down; mouse events made by the system are dropped before the control sees them.
 * m_severalFingers carries state from one event of a touch to the next, so a touch that goes on
 * with several fingers stays silent until it ends.
 */
#include "QTouchToMouseEventFilter.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTouchEvent>

namespace {
void touchFilterSendMouse(QObject *watched, QEvent::Type type, const QTouchEvent::TouchPoint &point)
{
    // This constructor leaves source() at MouseEventNotSynthesized, so eventFilter lets the event
    // pass when sendEvent brings it through the same filter again.
    QMouseEvent mouse(type, point.pos(), point.scenePos(), point.screenPos(), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(watched, &mouse);
}
} // namespace

bool QTouchToMouseEventFilter::filterTouch(QObject *watched, QTouchEvent *touch)
{
    const QEvent::Type kind = touch->type();
    const QList<QTouchEvent::TouchPoint> &points = touch->touchPoints();
    // An entry can be left over from a touch whose end did not arrive here; it must not mute the
    // new touch.
    if (kind == QEvent::TouchBegin)
        m_severalFingers.remove(watched);
    const bool ends = kind == QEvent::TouchEnd;
    if (m_severalFingers.contains(watched)) {
        // The rest of a touch that has had several fingers.
        if (ends)
            m_severalFingers.remove(watched);
    } else if (points.size() == 1) {
        const QEvent::Type type = kind == QEvent::TouchBegin
                                      ? QEvent::MouseButtonPress
                                      : (kind == QEvent::TouchUpdate ? QEvent::MouseMove : QEvent::MouseButtonRelease);
        touchFilterSendMouse(watched, type, points.first());
    } else if (!points.isEmpty()) {
        // More fingers: a drag the first one began ends where it is.
        if (kind != QEvent::TouchBegin) {
            const QTouchEvent::TouchPoint *dragging = &points.first();
            // The dragging finger was down before this event, so its state is not pressed: for the
            // points (moved, pressed) the release goes to the first one.
            for (const QTouchEvent::TouchPoint &point : points)
                if (point.state() != Qt::TouchPointPressed) {
                    dragging = &point;
                    break;
                }
            touchFilterSendMouse(watched, QEvent::MouseButtonRelease, *dragging);
        }
        if (!ends)
            m_severalFingers.insert(watched);
    }
    // Taken in every case: Qt makes mouse events of a touch nobody accepts.
    touch->accept();
    return true;
}

bool QTouchToMouseEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return filterTouch(watched, static_cast<QTouchEvent *>(event));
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
