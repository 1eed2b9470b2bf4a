/*
 * Plays left-button gestures by sending mouse events to widgets in this process. QDrag::exec
 * blocks inside the move that starts the drag, so dragByMouse queues the rest of the gesture on a
 * zero timer beforehand, and shared flags report back what that timer saw. pressMoveRelease
 * expects no such nested loop and sends its moves one after the other.
 */
#include "DragByMouse.h"

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtTest>

namespace testsupport {

namespace {

void dragByMouseSend(QWidget *receiver, QEvent::Type type, const QPoint &global, Qt::MouseButton button,
                     Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(receiver->mapFromGlobal(global)), QPointF(global), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(receiver, &event);
}

} // namespace

bool dragByMouse(QWidget *source, const QPoint &from, QWidget *target, const QPoint &to,
                 const std::function<void()> &over)
{
    if (!source || !target)
        return false;
    // Handlers run by the events may delete either widget, so later steps check these before going
    // on.
    const QPointer<QWidget> watchedSource(source);
    const QPointer<QWidget> watchedTarget(target);
    const QPoint start = source->mapToGlobal(from);
    // Four pixels beyond the drag distance: with a distance of 10, the move ends 14 pixels right
    // of the press.
    const QPoint past = start + QPoint(QApplication::startDragDistance() + 4, 0);
    bool started = false;
    bool released = false;
    bool moving = false;
    // Runs inside the drag's own event loop, which the move below enters.
    QTimer::singleShot(0, target, [&] {
        if (!watchedSource || !watchedTarget)
            return;
        // A timer that fires outside that move, or a source with no QDrag among its children,
        // counts as no drag.
        started = moving && !watchedSource->findChildren<QDrag *>().isEmpty();
        if (!started)
            return;
        const QPoint end = watchedTarget->mapToGlobal(to);
        const int steps = 6;
        for (int i = 1; i <= steps && watchedTarget; ++i) {
            // Multiplying before dividing makes the sixth step land exactly on end; over a gap of
            // 60 pixels the moves are 10 apart.
            dragByMouseSend(watchedTarget, QEvent::MouseMove, past + (end - past) * i / steps, Qt::NoButton,
                            Qt::LeftButton);
            QApplication::processEvents();
        }
        if (!watchedTarget)
            return;
        // Resting there, as a user looks before letting go.
        dragByMouseSend(watchedTarget, QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
        QApplication::processEvents();
        if (over)
            over();
        if (!watchedTarget)
            return;
        dragByMouseSend(watchedTarget, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
        released = true;
    });
    QTest::mousePress(source, Qt::LeftButton, Qt::NoModifier, from);
    if (watchedSource) {
        moving = true;
        dragByMouseSend(source, QEvent::MouseMove, past, Qt::NoButton, Qt::LeftButton);
        moving = false;
    }
    // Without a drag, the timer has not run yet: it runs now and sees none.
    QApplication::processEvents();
    // Without a drag the source still holds the press, so it gets its release here.
    if (!started && watchedSource)
        QTest::mouseRelease(source, Qt::LeftButton, Qt::NoModifier, from);
    QApplication::processEvents();
    return started && released;
}

void pressMoveRelease(QWidget *widget, const QPoint &from, const QPoint &to, int steps)
{
    if (!widget)
        return;
    const QPointer<QWidget> watched(widget);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    const QPoint start = widget->mapToGlobal(from);
    const QPoint end = widget->mapToGlobal(to);
    // A count of zero or less still gives one move, straight to the end.
    steps = qMax(1, steps);
    for (int i = 1; i <= steps && watched; ++i) {
        dragByMouseSend(widget, QEvent::MouseMove, start + (end - start) * i / steps, Qt::NoButton, Qt::LeftButton);
        QApplication::processEvents();
    }
    if (watched)
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
    QApplication::processEvents();
}

} // namespace testsupport
