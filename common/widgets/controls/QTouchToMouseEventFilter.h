#pragma once

#include <QObject>
#include <QSet>

#include "QSingleton.h"

class QTouchEvent;

// Turns one-finger touch into left-button mouse events for the touch-capable
// controls, and swallows the mouse events the system synthesises from touch
// so that a touch is never delivered twice. A touch of more fingers moves
// nothing: it is taken here, so that Qt does not make mouse events of its
// first finger either, and a second finger that joins a one-finger drag
// ends that drag where it is. One instance serves the whole process:
// QSingleton<QTouchToMouseEventFilter>::instance().
class QTouchToMouseEventFilter : public QObject, public QSingleton<QTouchToMouseEventFilter>
{
    Q_OBJECT
public:
    QTouchToMouseEventFilter() = default;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool filterTouch(QObject *watched, QTouchEvent *touch);

    // Controls whose current touch has had more than one finger; a new
    // touch begins afresh, so an entry is never read past its object's life.
    QSet<const QObject *> m_severalFingers;
};
