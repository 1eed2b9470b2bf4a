#pragma once

#include <QObject>

#include "QSingleton.h"

// Turns one-finger touch into left-button mouse events for the touch-capable
// controls, and swallows the mouse events the system synthesises from touch
// so that a touch is never delivered twice. One instance serves the whole
// process: QSingleton<QTouchToMouseEventFilter>::instance().
class QTouchToMouseEventFilter : public QObject, public QSingleton<QTouchToMouseEventFilter>
{
    Q_OBJECT
public:
    QTouchToMouseEventFilter() = default;

    bool eventFilter(QObject *watched, QEvent *event) override;
};
