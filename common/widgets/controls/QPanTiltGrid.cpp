/*
 * Edits one pan and tilt value, as fractions from 0 to 1, by dragging a round handle over a grid.
 * A press moves the handle to the pointer, moves add the pointer's travel to the value, and
 * holding Shift slows this to a hundredth with the cursor hidden and pinned. positionChanging
 * carries the value on a press and on each step, and positionChanged marks the release. The grid
 * is kept as an image that is rebuilt on resize, while the handle is painted fresh each time.
 */
#include "QPanTiltGrid.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "QKvlStyle.h"
#include "QTooltipLabel.h"
#include "QTouchToMouseEventFilter.h"
#include "WidgetKit.h"

namespace {
float panTiltGridScaled(float value, bool round = true)
{
    return QKvlStyle::scaledValue(value, round);
}
} // namespace

QPanTiltGrid::QPanTiltGrid(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_AcceptTouchEvents);
    // Key events go to the focused widget, so without focus from a click the Shift handlers would
    // not be called.
    setFocusPolicy(Qt::ClickFocus);
    installEventFilter(QTouchToMouseEventFilter::instance());
    const QPalette palette = QApplication::palette();
    m_lineColor = palette.color(QPalette::Midlight);
    m_ringColor = palette.color(QPalette::AlternateBase);
    m_hoverColor = palette.color(QPalette::HighlightedText);
    m_handleColor = palette.color(QPalette::Button);
    m_gridRect = QRectF(rect());
}

void QPanTiltGrid::setValue(const QPointF &value)
{
    m_value = value;
    update();
}

// The line color is drawn into the background image and shows once redrawBackground runs; the
// other three are read at each paint.
void QPanTiltGrid::setColors(const QColor &line, const QColor &ring, const QColor &handle, const QColor &hover)
{
    m_lineColor = line;
    m_ringColor = ring;
    m_handleColor = handle;
    m_hoverColor = hover;
}

// The vertical axis is flipped so that 1 is at the top. On a grid of 200 by 200, the value (0.25,
// 0.75) lands on pixel (50, 50).
QPointF QPanTiltGrid::valueToPixel(const QPointF &v) const
{
    return QPointF(m_gridRect.left() + m_gridRect.width() * v.x(), m_gridRect.bottom() - m_gridRect.height() * v.y());
}

// Divides by the grid size, so the grid must not be empty. The result is not clamped.
QPointF QPanTiltGrid::pixelToValue(const QPointF &p) const
{
    return QPointF((p.x() - m_gridRect.left()) / m_gridRect.width(),
                   (m_gridRect.bottom() - p.y()) / m_gridRect.height());
}

QPointF QPanTiltGrid::deltaToValue(const QPointF &d) const
{
    return QPointF(d.x() / m_gridRect.width(), -d.y() / m_gridRect.height());
}

QPointF QPanTiltGrid::clampToUnit(const QPointF &v)
{
    return QPointF(qBound(0.0, v.x(), 1.0), qBound(0.0, v.y(), 1.0));
}

// Rounds to steps of 0.001, or 0.0001 when fine: 0.12344 becomes 0.123 or 0.1234.
QPointF QPanTiltGrid::quantize(const QPointF &v, bool fine)
{
    const double f = fine ? 10000.0 : 1000.0;
    return QPointF(qRound(v.x() * f) / f, qRound(v.y() * f) / f);
}

QString QPanTiltGrid::formatPercent(double v) const
{
    // The second decimal appears when the value has one or when fine mode is on: 0.123 reads 12.3,
    // or 12.30 in fine mode, and 0.1234 reads 12.34.
    const int decimals = (qRound(v * 10000) % 10 != 0 || m_fineMode) ? 2 : 1;
    return QString::number(v * 100, 'f', decimals);
}

double QPanTiltGrid::ringRadius() const
{
    return panTiltGridScaled(10.5f, false) * m_handleScale;
}

// The square around the outer ring, so its corners count as a hit too. The side is cut to whole
// pixels.
QRectF QPanTiltGrid::handleHitArea() const
{
    const double r1 = ringRadius();
    const QPointF centre = valueToPixel(m_value);
    const double side = int(2 * r1);
    return QRectF(centre - QPointF(r1, r1), QSizeF(side, side));
}

// Always sets a visible cursor shape, so code that wants the cursor blank has to set that after
// this call. It repaints only when the hover state flips.
void QPanTiltGrid::updateHover(const QPoint &pos)
{
    const int hovered = handleHitArea().contains(pos) ? 1 : 0;
    setCursor(hovered ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (hovered != m_hovered) {
        m_hovered = hovered;
        update();
    }
}

void QPanTiltGrid::showValueTip()
{
    if (!m_hovered) {
        QTooltipLabel::scheduleHide();
        return;
    }
    const QString text = kvlTr("Pan: %1% - Tilt: %2%").arg(formatPercent(m_value.x()), formatPercent(m_value.y()));
    QTooltipLabel::showText(text, mapToGlobal(valueToPixel(m_value).toPoint()), true);
}

void QPanTiltGrid::warpCursor(const QPoint &local)
{
    const QPoint global = mapToGlobal(local);
    if (QScreen *screen = QGuiApplication::screenAt(global))
        QCursor::setPos(screen, global);
    else
        QCursor::setPos(global);
}

// A blank cursor means the pointer was pinned while the handle moved on, so it is first brought to
// the handle. Only then is the hover state taken from the pointer's real position, which also
// makes the cursor visible again.
void QPanTiltGrid::syncCursorToHandle()
{
    if (cursor().shape() == Qt::BlankCursor)
        warpCursor(valueToPixel(m_value).toPoint());
    updateHover(mapFromGlobal(QCursor::pos()));
}

void QPanTiltGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    const QPointF p = event->localPos();
    m_lastPos = p;
    if (m_gridRect.contains(p)) {
        // Same mapping as pixelToValue, rounded to thousandths: a press at x 57 on a grid 200 wide
        // gives 0.285.
        const double x = qRound((p.x() - m_gridRect.left()) / m_gridRect.width() * 1000) / 1000.0;
        const double y = qRound((m_gridRect.bottom() - p.y()) / m_gridRect.height() * 1000) / 1000.0;
        m_value = QPointF(x, y);
    }
    emit positionChanging(m_value);
    // Has to follow the new value: the handle now lies under the pointer, and the move handler
    // ignores drags unless the handle counts as hovered.
    updateHover(event->pos());
    showValueTip();
    update();
    if (event->modifiers() == Qt::ShiftModifier)
        setCursor(Qt::BlankCursor);
}

void QPanTiltGrid::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        updateHover(event->pos());
        showValueTip();
        return;
    }
    const QPointF p = event->localPos();
    // The first test drops the event caused by returning the cursor to m_lastPos in fine mode. The
    // hover state is not refreshed during a drag, so it still holds what the press found.
    if (p == m_lastPos || !m_hovered)
        return;
    const double w = m_gridRect.width();
    const double h = m_gridRect.height();
    QPointF next;
    bool fine = false;
    if (event->modifiers() & Qt::ShiftModifier) {
        fine = true;
        // 20 pixels on a grid 200 wide change the value by 0.001. m_lastPos stays as it is,
        // because the cursor is sent back to it.
        next = QPointF(m_value.x() + (p.x() - m_lastPos.x()) / w * 0.01,
                       m_value.y() - (p.y() - m_lastPos.y()) / h * 0.01);
        warpCursor(m_lastPos.toPoint());
    } else {
        const QRect r = rect();
        // Travel outside the widget is cut off, so the handle starts back as soon as the pointer
        // comes in again.
        const QPointF c(qBound(double(r.left()), p.x(), double(r.right())),
                        qBound(double(r.top()), p.y(), double(r.bottom())));
        next = QPointF(m_value.x() + (c.x() - m_lastPos.x()) / w, m_value.y() - (c.y() - m_lastPos.y()) / h);
        m_lastPos = c;
        // Snaps to the exact limits at the border. The last column of a widget 200 wide is 199,
        // which corresponds to only 0.995, so 1 could not be reached by position alone.
        if (c.x() <= r.left())
            next.setX(0);
        if (c.x() >= r.right())
            next.setX(1);
        if (c.y() >= r.bottom())
            next.setY(0);
        if (c.y() <= r.top())
            next.setY(1);
    }
    m_value = quantize(clampToUnit(next), fine);
    emit positionChanging(m_value);
    showValueTip();
    update();
}

void QPanTiltGrid::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
    emit positionChanged();
    syncCursorToHandle();
    QTooltipLabel::scheduleHide();
}

void QPanTiltGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Shift) {
        setCursor(Qt::BlankCursor);
        // Set before the tip is refreshed, so that the tip already shows two decimals. The event
        // is ignored below so that the parent widget sees the key as well.
        m_fineMode = true;
        showValueTip();
    }
    event->ignore();
}

void QPanTiltGrid::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Shift) {
        syncCursorToHandle();
        // The pointer may just have been moved to the handle. Without this new reference, the next
        // normal move would add that jump to the value.
        m_lastPos = mapFromGlobal(QCursor::pos());
        m_fineMode = false;
        showValueTip();
    }
    event->ignore();
}

void QPanTiltGrid::focusOutEvent(QFocusEvent *event)
{
    // Focus lost for a reason other than the mouse ends the drag, and clearing the hover state
    // removes the highlight at the next paint.
    if (event->reason() != Qt::MouseFocusReason) {
        m_dragging = false;
        m_hovered = 0;
    }
    QWidget::focusOutEvent(event);
}

void QPanTiltGrid::leaveEvent(QEvent *event)
{
    QTooltipLabel::scheduleHide();
    QWidget::leaveEvent(event);
}

void QPanTiltGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_gridRect = QRectF(rect());
    redrawBackground();
}

void QPanTiltGrid::redrawBackground()
{
    const qreal ratio = devicePixelRatioF();
    // The image has device pixels but is painted in widget coordinates: 200 by 200 at a ratio of
    // 1.5 makes 300 by 300 pixels, which keeps the lines sharp.
    m_image = QImage(int(width() * ratio), int(height() * ratio), QImage::Format_ARGB32_Premultiplied);
    m_image.setDevicePixelRatio(ratio);
    m_image.fill(Qt::transparent);
    // A widget without width or height gives a null image, which cannot be painted on.
    if (m_image.isNull())
        return;
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().window());
    const double radius = panTiltGridScaled(7);
    const QRect r = rect();
    painter.drawRoundedRect(QRectF(r), radius, radius);
    QPen pen(QBrush(m_lineColor), panTiltGridScaled(1) * m_handleScale, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(pen);
    for (int i = 1; i <= 7; ++i) {
        // Seven lines split each side into eight cells. The spacing is a whole number of pixels: a
        // width of 205 gives 25, with the last line at 175.
        const int x = r.left() + i * (r.width() / 8);
        const int y = r.top() + i * (r.height() / 8);
        painter.drawLine(x, r.top(), x, r.bottom());
        painter.drawLine(r.left(), y, r.right(), y);
    }
}

void QPanTiltGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(0, 0, m_image);
    painter.setClipRect(m_gridRect.adjusted(-1, -1, 1, 1), Qt::ReplaceClip);
    const QPointF centre = valueToPixel(m_value);
    const double r1 = ringRadius();
    const double r2 = panTiltGridScaled(7.5f, false) * m_handleScale;
    const double r3 = panTiltGridScaled(5.0f, false) * m_handleScale;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_ringColor);
    // The three discs go from largest to smallest, because each one covers the middle of the one
    // before and leaves a ring.
    painter.drawEllipse(centre, r1, r1);
    painter.setBrush(palette().window());
    painter.drawEllipse(centre, r2, r2);
    painter.setBrush(m_hovered ? m_hoverColor : m_handleColor);
    painter.drawEllipse(centre, r3, r3);
}
