/*
 * Limits the area's width to that of its content plus what frame and scroll bar take up.
 */
#include "AdjustingScrollArea.h"

#include <QEvent>
#include <QScrollBar>

AdjustingScrollArea::AdjustingScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
}

bool AdjustingScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    // With width 300, viewport 280 and content 500 the cap becomes 520.
    if (watched == widget() && event->type() == QEvent::Resize)
        setMaximumWidth(width() + widget()->width() - viewport()->width());
    return QScrollArea::eventFilter(watched, event);
}
