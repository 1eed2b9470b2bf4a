/*
 * Draws a slider into a cached pixmap and turns mouse and wheel input into a fraction from 0 to 1.
 * Layout, hit testing and painting share the zone rectangles, which are in the same view
 * coordinates as the mouse events. A press records the starting value, moves change only the local
 * value, and the release passes the result to the owning line; a wheel step is passed on at once.
 * Changes to the value, range, rectangle or hover zone only mark the pixmap dirty, and the next
 * paint renders it again.
 */
#include "QtFeatureLineSlider.h"

#include "QtFeatureLine.h"
#include "QtFeatureManager.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <QtMath>

QtFeatureLineSlider::QtFeatureLineSlider(QtFeatureManager *manager, QtFeatureLine *line)
    : m_manager(manager)
    , m_line(line)
{
    // These sizes are read from the manager once, so the layout keeps them for the slider's
    // lifetime, while pen widths and the font size are read at each render.
    m_textWidth = float(manager->metric(4) * 1.5);
    m_trackThickness = float(manager->metric(5) * 0.5);
    m_handleSize = float(manager->metric(5));
    m_margin = float(manager->metric(6));
}

QRectF QtFeatureLineSlider::rect(int zone) const
{
    const QRectF &r = m_rect;
    switch (zone) {
    case SliderZone:
        return r;
    case TrackZone:
        return QRectF(r.x(), r.y() + (r.height() - m_handleSize) / 2.0,
                      r.width() - m_textWidth - 3.0 * m_margin, r.height());
    case HandleZone: {
        const QRectF track = rect(TrackZone);
        // The handle's left edge travels over the track width less one handle, so at 1 its right
        // edge meets the end of the track. With a track of 110 and a handle of 10, value 0.5 puts
        // the left edge at 50.
        return QRectF(track.x() + m_value * (track.width() - m_handleSize),
                      track.y() + (track.height() - m_handleSize) / 2.0, m_handleSize, m_handleSize);
    }
    case TextZone:
        return QRectF(r.right() - m_margin - m_textWidth, r.y(), m_textWidth, r.height());
    default:
        return QRectF();
    }
}

void QtFeatureLineSlider::setRect(const QRectF &rect)
{
    if (rect != m_rect) {
        m_rect = rect;
        m_dirty = true;
    }
}

void QtFeatureLineSlider::setRange(int minimum, int maximum)
{
    if (minimum != m_minimum || maximum != m_maximum) {
        m_minimum = minimum;
        m_maximum = maximum;
        m_dirty = true;
    }
}

void QtFeatureLineSlider::setValue(float value)
{
    // NaN would differ from itself in the comparison below and mark the pixmap dirty on every
    // call. Finite values are stored without clamping, so callers keep them within 0 to 1.
    if (!std::isfinite(value))
        value = 0.0f;
    if (value != m_value) {
        m_value = value;
        m_dirty = true;
    }
}

bool QtFeatureLineSlider::setShown(bool shown)
{
    if (shown == m_shown)
        return false;
    m_shown = shown;
    m_dirty = true;
    return true;
}

QString QtFeatureLineSlider::valueText() const
{
    if (m_manager->valuesInPercent())
        return QStringLiteral("%1 %").arg(qRound(m_value * 100.0f));
    // The fraction is truncated, not rounded: over the range 0 to 255, 0.5 gives 127.5 and shows
    // 127.
    return QStringLiteral("%1").arg(m_minimum + int(std::trunc(double(m_maximum - m_minimum) * m_value)));
}

float QtFeatureLineSlider::valueAt(double x) const
{
    const QRectF track = rect(TrackZone);
    const double span = track.width() - m_handleSize;
    // A track no wider than the handle leaves no travel, and this return avoids dividing by zero.
    if (span <= 0.0)
        return 0.0f;
    // Inverse of the handle placement, measured to the handle's centre. With a track of 110
    // starting at 0 and a handle of 10, x 55 gives (55 - 5) / 100 = 0.5; positions beyond the ends
    // are clamped.
    return float(qBound(0.0, (x - (track.x() + m_handleSize / 2.0)) / span, 1.0));
}

void QtFeatureLineSlider::paint(QPainter *painter, double dx, double dy)
{
    if (!m_shown || m_rect.isEmpty())
        return;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // A pixmap rendered for another pixel ratio would be scaled when drawn, so a move to a
    // different screen renders it again.
    if (!qFuzzyCompare(ratio, m_pixmap.devicePixelRatioF()))
        m_dirty = true;
    if (m_dirty || m_manager->isForceRepaint()) {
        m_pixmap = QPixmap((m_rect.size() * ratio).toSize());
        m_pixmap.setDevicePixelRatio(ratio);
        m_pixmap.fill(Qt::transparent);
        QPainter p(&m_pixmap);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        // Shifts the painter so that zone rectangles in view coordinates land inside the pixmap,
        // whose origin is the slider's corner.
        p.translate(-m_rect.topLeft());
        const QRectF track = rect(TrackZone);
        const double cy = m_rect.center().y();
        const QRectF bar(track.x(), cy - m_trackThickness / 2.0, track.width(), m_trackThickness);
        p.setPen(QPen(m_manager->color(6), m_manager->metric(0)));
        p.setBrush(m_manager->color(1));
        p.drawRoundedRect(bar, m_trackThickness / 2.0, m_trackThickness / 2.0);
        const QRectF handle = rect(HandleZone);
        p.setPen(Qt::NoPen);
        p.setBrush(m_manager->color(58));
        p.drawRoundedRect(QRectF(bar.left(), bar.top(), handle.center().x() - bar.left(), bar.height()),
                          m_trackThickness / 2.0, m_trackThickness / 2.0);
        p.setPen(QPen(m_manager->color(58), 2.0 * m_manager->metric(0)));
        p.setBrush(m_manager->color(1));
        p.drawEllipse(QRectF(handle.left(), cy - m_handleSize / 2.0, m_handleSize, m_handleSize));
        QFont font = m_manager->font();
        // QFont accepts only pixel sizes above zero, hence the lower limit of 1.
        font.setPixelSize(qMax(1, int(m_manager->metric(13))));
        p.setFont(font);
        p.setPen(m_manager->color(58));
        p.drawText(rect(TextZone), Qt::AlignRight | Qt::AlignVCenter, valueText());
        m_dirty = false;
    }
    painter->drawPixmap(m_rect.topLeft() - QPointF(dx, dy), m_pixmap);
}

bool QtFeatureLineSlider::keyPressEvent(QKeyEvent *)
{
    return false;
}

bool QtFeatureLineSlider::mouseDoubleClickEvent(QMouseEvent *)
{
    return false;
}

bool QtFeatureLineSlider::mousePressEvent(QMouseEvent *event)
{
    const QPointF p = event->localPos();
    if (!m_rect.contains(p)) {
        m_pressed = false;
        m_pressState = NoZone;
        return false;
    }
    // Kept so that the release can tell whether the gesture changed the value.
    m_valueAtPress = m_value;
    m_pressed = true;
    m_dirty = true;
    m_pressPos = event->pos();
    if (rect(TrackZone).contains(p) && m_manager->isEditable()) {
        if (rect(HandleZone).contains(p)) {
            m_pressState = HandleZone;
        } else {
            m_pressState = TrackZone;
            // A press beside the handle moves the value there immediately, so a plain click is
            // enough to set it.
            setValue(valueAt(p.x()));
        }
    } else if (rect(TextZone).contains(p)) {
        m_pressState = TextZone;
    }
    return true;
}

bool QtFeatureLineSlider::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = event->localPos();
    if (m_pressed) {
        if (m_pressState == TrackZone || m_pressState == HandleZone)
            setValue(valueAt(p.x()));
        // A pressed slider keeps consuming moves outside its rectangle, so a drag goes on past the
        // ends with the value clamped.
        return true;
    }
    if (!m_rect.contains(p)) {
        if (m_hoverZone != NoZone || m_pressState != NoZone)
            m_dirty = true;
        m_hoverZone = NoZone;
        m_pressState = NoZone;
        return false;
    }
    int zone = SliderZone;
    if (rect(HandleZone).contains(p))
        zone = HandleZone;
    else if (rect(TrackZone).contains(p))
        zone = TrackZone;
    else if (rect(TextZone).contains(p))
        zone = TextZone;
    if (zone != m_hoverZone)
        m_dirty = true;
    m_hoverZone = zone;
    if (event->buttons() == Qt::NoButton && QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    return true;
}

bool QtFeatureLineSlider::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    // A drag that ends on its starting value commits nothing. A text press commits with the dialog
    // request only if the button is also released over the text.
    const int state = m_pressState;
    if ((state == TrackZone || state == HandleZone) && m_value != m_valueAtPress)
        commit(false);
    else if (state == TextZone && rect(TextZone).contains(event->localPos()))
        commit(true);
    m_hoverZone = NoZone;
    m_pressState = NoZone;
    m_dirty = true;
    // Lies outside the 0 to 1 range, so it matches no real value between gestures.
    m_valueAtPress = -1.0f;
    return true;
}

bool QtFeatureLineSlider::wheelEvent(QWheelEvent *event)
{
    const QPointF p = event->position();
    if (!m_rect.contains(p) || !m_manager->isEditable())
        return false;
    m_dirty = true;
    if (!rect(TrackZone).contains(p) && !rect(TextZone).contains(p))
        return true;
    double amount = 0.0;
    const QPoint pixels = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    // Pixel deltas take precedence over angles. Angles come in eighths of a degree, so a notch of
    // 120 becomes 15 and changes the value by 0.004; 15 pixels do the same. Horizontal movement
    // wins over vertical and counts with its sign reversed.
    if (!pixels.isNull())
        amount = pixels.x() != 0 ? -pixels.x() : pixels.y();
    else
        amount = angle.x() != 0 ? -qRound(angle.x() / 8.0) : qRound(angle.y() / 8.0);
    setValue(float(qBound(0.0, double(m_value) + amount / 15.0 * double(WheelStep), 1.0)));
    commit(false);
    return true;
}

void QtFeatureLineSlider::commit(bool openDialog)
{
    // Without a line the slider still works, but its value goes nowhere.
    if (m_line)
        m_line->setValueAtCurrentTime(m_value, openDialog);
}
