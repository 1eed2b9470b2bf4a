/*
 * Keeps a visible window as two fractions of a whole range and lets the user move or resize it.
 * Pixel geometry is derived from those fractions on demand, and drawing and hit testing share it,
 * so what is painted is what can be grabbed. A mouse press records the zone and the window, moves
 * are worked out from that record, and a release ends the drag. The handlers return whether they
 * used the event.
 */
#include "QtCustomScrollBar.h"

#include "QtTimeLineGenericManager.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace {
// The narrowest window, as a fraction of the range, that the grips leave.
constexpr double customScrollBarMinimumFraction = 1e-4;
} // namespace

QtCustomScrollBar::QtCustomScrollBar(QtTimeLineGenericManager *manager)
    : m_manager(manager)
{
}

QtCustomScrollBar::~QtCustomScrollBar() = default;

void QtCustomScrollBar::setWindow(double start, double end)
{
    // Both ends are limited before the swap, so 0 <= start <= end <= 1 holds afterwards; (0.8,
    // 0.2) is stored as 0.2 to 0.8.
    start = qBound(0.0, start, 1.0);
    end = qBound(0.0, end, 1.0);
    if (end < start)
        std::swap(start, end);
    m_start = start;
    m_end = end;
}

void QtCustomScrollBar::setValue(double value)
{
    // The value is in units of the range: 50 of 200 moves the start to 0.25 and keeps the span.
    // Without a positive range there is nothing to divide by.
    if (m_range <= 0.0)
        return;
    moveWindow(value / m_range);
}

void QtCustomScrollBar::moveWindow(double start)
{
    const double span = m_end - m_start;
    // Stops the window at either end instead of shrinking it: a span of 0.3 asked to start at 0.9
    // lands on 0.7 to 1.
    start = qBound(0.0, start, qMax(0.0, 1.0 - span));
    m_start = start;
    m_end = start + span;
}

double QtCustomScrollBar::length() const
{
    return m_orientation == Vertical ? m_rect.height() : m_rect.width();
}

double QtCustomScrollBar::along(const QPointF &point) const
{
    return m_orientation == Vertical ? point.y() - m_rect.top() : point.x() - m_rect.left();
}

QRectF QtCustomScrollBar::alongRect(double from, double size) const
{
    if (m_orientation == Vertical)
        return QRectF(m_rect.left(), m_rect.top() + from, m_rect.width(), size);
    return QRectF(m_rect.left() + from, m_rect.top(), size, m_rect.height());
}

// Gives the window in pixels along the bar, widened around its centre to at least 2.5 grips so it
// stays grabbable. With 200 pixels, a grip of 10 and a window of 0.5 to 0.55, the natural 100 and
// 10 become 92.5 and 25. The stored fractions are not changed.
void QtCustomScrollBar::drawnWindow(double *start, double *size) const
{
    const double total = qMax(0.0, length());
    double from = m_start * total;
    double natural = (m_end - m_start) * total;
    const double narrowest = qMin(total, 2.5 * m_gripSize);
    if (natural < narrowest) {
        from -= (narrowest - natural) / 2.0;
        natural = narrowest;
    }
    // Widening can push the window past an end of the bar, so it is shifted back inside.
    from = qBound(0.0, from, qMax(0.0, total - natural));
    *start = from;
    *size = natural;
}

QRectF QtCustomScrollBar::zoneRect(int zone) const
{
    if (zone == BarZone)
        return m_rect;
    double from = 0.0;
    double size = 0.0;
    drawnWindow(&from, &size);
    // Half the window at most, so that the two grips can meet but never overlap.
    const double grip = m_gripsShown ? qMin(m_gripSize, size / 2.0) : 0.0;
    switch (zone) {
    case WindowZone:
        return alongRect(from, size);
    case BodyZone: {
        const QRectF body = alongRect(from + grip, qMax(0.0, size - 2.0 * grip));
        const double inset = m_handleInset;
        // An inset larger than the body would give a negative size, which QRectF::contains() still
        // matches; an empty rectangle matches no point.
        if (body.width() <= 2.0 * inset || body.height() <= 2.0 * inset)
            return QRectF(body.center(), QSizeF(0, 0));
        return body.adjusted(inset, inset, -inset, -inset);
    }
    case StartGripZone:
        return m_gripsShown ? alongRect(from, grip) : QRectF();
    case EndGripZone:
        return m_gripsShown ? alongRect(from + size - grip, grip) : QRectF();
    default:
        return QRectF();
    }
}

int QtCustomScrollBar::zoneAt(const QPointF &point) const
{
    // The zones are nested, so the inner ones are tested before the window and the window before
    // the bar. Where the grips touch, the end grip wins.
    if (!m_rect.contains(point))
        return NoZone;
    if (m_gripsShown) {
        if (zoneRect(EndGripZone).contains(point))
            return EndGripZone;
        if (zoneRect(StartGripZone).contains(point))
            return StartGripZone;
    }
    if (zoneRect(BodyZone).contains(point))
        return BodyZone;
    if (zoneRect(WindowZone).contains(point))
        return WindowZone;
    return BarZone;
}

void QtCustomScrollBar::draw(QPainter *painter)
{
    if (!painter || m_rect.isEmpty() || !m_manager)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    const double thickness = m_orientation == Vertical ? m_rect.width() : m_rect.height();
    const double radius = m_style == RoundedStyle ? thickness / 2.0 : 0.0;
    const QColor track = m_manager->color(45);
    if (track.alpha() > 0) {
        painter->setBrush(track);
        painter->drawRoundedRect(m_rect, radius, radius);
    }
    // A running drag keeps the highlight even when it began on a grip.
    const bool windowHovered = m_hoverZone == BodyZone || m_hoverZone == WindowZone || m_dragging;
    painter->setBrush(m_manager->color(windowHovered ? 48 : 46));
    double from = 0.0;
    double size = 0.0;
    drawnWindow(&from, &size);
    if (m_style == RoundedStyle && m_gripsShown) {
        // One body from the centre of the start grip to the centre of the
        // end grip, the grips as ellipses over it.
        const double grip = qMin(m_gripSize, size / 2.0);
        painter->drawRect(alongRect(from + grip / 2.0, qMax(0.0, size - grip)));
        painter->setBrush(m_manager->color(m_hoverZone == StartGripZone ? 51 : 49));
        painter->drawEllipse(zoneRect(StartGripZone));
        painter->setBrush(m_manager->color(m_hoverZone == EndGripZone ? 51 : 49));
        painter->drawEllipse(zoneRect(EndGripZone));
    } else {
        // BodyZone already has the inset and is painted as it is; WindowZone has none, so it is
        // applied here. The rounded style with grips took the other branch, so a radius appears
        // only without grips.
        const QRectF body = zoneRect(m_gripsShown ? BodyZone : WindowZone)
                                .adjusted(m_handleInset, m_handleInset, -m_handleInset, -m_handleInset);
        const double bodyRadius = m_style == RoundedStyle ? qMin(body.width(), body.height()) / 2.0 : 0.0;
        painter->drawRoundedRect(m_gripsShown ? zoneRect(BodyZone) : body, bodyRadius, bodyRadius);
        if (m_gripsShown) {
            painter->setBrush(m_manager->color(m_hoverZone == StartGripZone ? 51 : 49));
            painter->drawRect(zoneRect(StartGripZone));
            painter->setBrush(m_manager->color(m_hoverZone == EndGripZone ? 51 : 49));
            painter->drawRect(zoneRect(EndGripZone));
        }
    }
    painter->restore();
}

bool QtCustomScrollBar::keyPress(QKeyEvent *event)
{
    if (!event)
        return false;
    const double span = m_end - m_start;
    switch (event->key()) {
    case Qt::Key_Home:
        moveWindow(0.0);
        return true;
    // moveWindow() limits the start to 1 minus the span, so the window ends exactly at the end of
    // the range.
    case Qt::Key_End:
        moveWindow(1.0);
        return true;
    case Qt::Key_PageUp:
        moveWindow(m_start - span);
        return true;
    case Qt::Key_PageDown:
        moveWindow(m_start + span);
        return true;
    default:
        return false;
    }
}

bool QtCustomScrollBar::doubleClick(QMouseEvent *event)
{
    // Only claims a double click inside the bar; the window stays as it is.
    return event && m_rect.contains(event->localPos());
}

bool QtCustomScrollBar::mousePress(QMouseEvent *event)
{
    if (!event || event->button() != Qt::LeftButton)
        return false;
    const int zone = zoneAt(event->localPos());
    if (zone == NoZone)
        return false;
    m_pressZone = zone;
    if (zone == BarZone) {
        // A press on the track centres the window there and drags it.
        const double total = length();
        // With 200 pixels and a span of 0.2, a press at 100 gives 0.5 - 0.1, a window of 0.4 to
        // 0.6.
        if (total > 0.0)
            moveWindow(along(event->localPos()) / total - (m_end - m_start) / 2.0);
        m_pressZone = WindowZone;
    }
    m_dragging = true;
    m_pressAlong = along(event->localPos());
    // Taken after a possible jump on the track, so the drag continues from the new place.
    m_pressStart = m_start;
    m_pressEnd = m_end;
    m_hoverZone = m_pressZone;
    return true;
}

bool QtCustomScrollBar::mouseMove(QMouseEvent *event)
{
    if (!event)
        return false;
    if (!m_dragging) {
        const int zone = zoneAt(event->localPos());
        // Also true for the move that leaves the bar, since the highlight changes then.
        const bool used = zone != NoZone || m_hoverZone != NoZone;
        m_hoverZone = zone;
        return used;
    }
    const double total = length();
    if (total <= 0.0)
        return true;
    // Measured from the press, not from the previous move, so limiting at an end does not add up
    // and the window follows the pointer again on the way back.
    const double delta = (along(event->localPos()) - m_pressAlong) / total;
    switch (m_pressZone) {
    case StartGripZone:
        // The other end stays put and the window keeps a minimum width. qMax keeps the upper bound
        // from falling below the lower one, as qBound() requires; the end grip does the same with
        // qMin.
        m_start = qBound(0.0, m_pressStart + delta, qMax(0.0, m_end - customScrollBarMinimumFraction));
        break;
    case EndGripZone:
        m_end = qBound(qMin(1.0, m_start + customScrollBarMinimumFraction), m_pressEnd + delta, 1.0);
        break;
    default: {
        // moveWindow() reads the span from the members, so the pressed window is restored before
        // it is shifted.
        const double span = m_pressEnd - m_pressStart;
        m_start = m_pressStart;
        m_end = m_pressStart + span;
        moveWindow(m_pressStart + delta);
        break;
    }
    }
    return true;
}

bool QtCustomScrollBar::mouseRelease(QMouseEvent *event)
{
    // The button is not looked at: a release of any button ends the drag.
    Q_UNUSED(event)
    if (!m_dragging)
        return false;
    m_dragging = false;
    m_pressZone = NoZone;
    return true;
}
