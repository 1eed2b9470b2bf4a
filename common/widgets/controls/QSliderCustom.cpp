/*
 * Draws a slider by hand on top of QSlider, which still does the value and mouse handling.
 * handleRect() asks the style where the handle lies, and both the painting and the double-click
 * test use that rectangle, so they follow the same position. Key presses are stopped by an event
 * filter the slider installs on itself. The painting takes one of two paths, accent fill or
 * gradient, and the gradient path also stores the colour under the handle for handleColor().
 */
#include "QSliderCustom.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionSlider>

#include "QKvlStyle.h"

namespace {
float sliderCustomScaled(float v)
{
    return QKvlStyle::scaledValue(v, true);
}
} // namespace

// The disabled colour is read from the style once, here; without a style instance a fixed grey
// stands in.
QSliderCustom::QSliderCustom(QWidget *parent)
    : QSlider(parent)
    , m_disabled(QKvlStyle::instance() ? QKvlStyle::instance()->color(47) : QColor(185, 185, 185))
{
    // QSlider built with only a parent is vertical, so the direction has to be set.
    setOrientation(Qt::Horizontal);
    setSingleStep(1);
    setPageStep(1);
    // Filtering its own events lets the slider see a key before QSlider's key handling can move
    // the value.
    installEventFilter(this);
}

QSliderCustom::~QSliderCustom() = default;

QRect QSliderCustom::handleRect() const
{
    // initStyleOption() copies the current range, position and orientation into the option, so the
    // result is valid only until one of them changes.
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

bool QSliderCustom::eventFilter(QObject *watched, QEvent *event)
{
    // The slider does not move by keys; the key still goes on to the
    // widgets around it, as a key nobody takes does (Ctrl+Z reaching the
    // window's undo, say).
    if (watched == this && event->type() == QEvent::KeyPress) {
        // Both steps are needed: returning true keeps the key from QSlider, and the ignored state
        // makes Qt offer it to the parent widget.
        event->ignore();
        return true;
    }
    return QSlider::eventFilter(watched, event);
}

void QSliderCustom::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (handleRect().contains(event->pos())) {
        qDebug("Double clicked handle");
        emit sliderHandleDoubleClicked();
        return;
    }
    // QWidget's version calls mousePressEvent(), so a double-click beside the handle acts as a
    // second press; one on the handle returns earlier and presses nothing.
    QWidget::mouseDoubleClickEvent(event);
}

void QSliderCustom::mousePressEvent(QMouseEvent *event)
{
    QSlider::mousePressEvent(event);
}

void QSliderCustom::mouseReleaseEvent(QMouseEvent *event)
{
    QSlider::mouseReleaseEvent(event);
}

void QSliderCustom::wheelEvent(QWheelEvent *event)
{
    QSlider::wheelEvent(event);
}

void QSliderCustom::sliderChange(SliderChange change)
{
    QSlider::sliderChange(change);
}

void QSliderCustom::enterEvent(QEvent *)
{
    update();
}

void QSliderCustom::leaveEvent(QEvent *)
{
    update();
}

void QSliderCustom::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF area = QRectF(contentsRect());
    const QPointF c = area.center();
    const QRectF handle = QRectF(handleRect());
    const QPointF hc = handle.center();
    const qreal t = sliderCustomScaled(3);
    const QColor accent = isEnabled() ? m_accent : m_disabled;
    const bool horizontal = orientation() == Qt::Horizontal;

    QRectF groove = area;
    if (horizontal) {
        groove.setTop(c.y() - t / 2);
        groove.setBottom(c.y() + t / 2);
        // Half a handle is left free at each end, where the handle's centre stops.
        groove.setLeft(area.left() + handle.width() / 2);
        groove.setRight(area.right() - handle.width() / 2);
    } else {
        groove.setTop(area.top() + sliderCustomScaled(2));
        groove.setBottom(area.bottom() - sliderCustomScaled(2));
        groove.setLeft(c.x() - t / 2);
        groove.setRight(c.x() + t / 2);
    }
    // Half the groove's thickness as radius gives fully round ends.
    const qreal radius = (horizontal ? groove.height() : groove.width()) / 2;
    painter.setPen(QColor(185, 185, 185));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(groove, radius, radius);

    if (!m_gradient) {
        // The fill runs from the low end to the handle's centre: from the left when horizontal,
        // from the bottom when vertical. The corners are given in any order, and normalized()
        // turns a negative height positive.
        QRectF fill;
        if (horizontal)
            fill = QRectF(QPointF(int(groove.left()), int(groove.bottom())), QPointF(int(hc.x()), int(groove.top())))
                       .normalized();
        else
            fill = QRectF(QPointF(int(groove.left()), int(hc.y())), groove.bottomRight()).normalized();
        painter.setBrush(accent);
        painter.drawRoundedRect(fill, radius, radius);
        painter.setPen(QPen(accent, sliderCustomScaled(2), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(Qt::white);
    } else {
        // The start colour sits at the left or bottom end, the end colour at the right or top.
        QLinearGradient gradient(groove.bottomLeft(), horizontal ? groove.topRight() : groove.topLeft());
        gradient.setColorAt(0, m_gradientStart);
        gradient.setColorAt(1, m_gradientEnd);
        painter.setBrush(gradient);
        painter.drawRoundedRect(groove, radius, radius);
        painter.setPen(QPen(QColor(85, 85, 85), sliderCustomScaled(2), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        const int span = maximum() - minimum();
        // An empty range gives 0 instead of a division by zero. With a range of 0 to 200 and value
        // 50, f is 0.25, so the handle takes three quarters of the start colour and one quarter of
        // the end colour.
        const double f = span > 0 ? double(value() - minimum()) / span : 0.0;
        // Updated only while painting with a gradient, so handleColor() reports the last such
        // paint.
        m_handleColor = m_gradientStart * (1 - f) + m_gradientEnd * f;
        painter.setBrush(m_handleColor);
    }
    const qreal r = sliderCustomScaled(4);
    painter.drawEllipse(hc, r, r);
}
