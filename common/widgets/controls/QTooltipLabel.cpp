/*
 * Shows one shared tooltip label, delayed by a timer on both appearing and disappearing. The
 * static calls act on the instance made by createInstance() and do nothing without one. showText()
 * sets text and position at once, then leaves visibility to the timer, except while the left
 * button is held.
 */
#include "QTooltipLabel.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {
// A QPointer turns null when the label's parent deletes it, so the static calls never meet a
// dangling pointer.
QPointer<QTooltipLabel> g_tooltipLabel;
} // namespace

QTooltipLabel::QTooltipLabel(QWidget *parent)
    : QLabel(parent)
    , m_timer(new QTimer(this))
{
    setWindowFlag(Qt::ToolTip);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("ToolTipLabel"));
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &QTooltipLabel::onTimeOutLabel);
}

void QTooltipLabel::createInstance(QWidget *parent)
{
    g_tooltipLabel = new QTooltipLabel(parent);
}

void QTooltipLabel::destroyInstance()
{
    delete g_tooltipLabel.data();
    g_tooltipLabel = nullptr;
}

QTooltipLabel *QTooltipLabel::instance()
{
    return g_tooltipLabel.data();
}

bool QTooltipLabel::isTimerActive() const
{
    return m_timer->isActive();
}

// Show and hide share one timer, so the latest request replaces a pending one.
void QTooltipLabel::restartTimer(bool show)
{
    m_timer->stop();
    m_timer->start(300);
    m_pendingShow = show;
}

// Flips the tip to the other side of the point where it would overflow, then clamps it. In a 1920
// x 1080 area at the origin, a 200 x 30 tip at (1800, 1070) moves to (1596, 1016).
QPoint QTooltipLabel::placeTip(QPoint p, const QSize &size, const QRect &a)
{
    const int w = size.width();
    const int h = size.height();
    const int right = a.x() + a.width();
    const int bottom = a.y() + a.height();
    if (p.x() + w > right)
        p.setX(p.x() - w - 4);
    if (p.y() + h > bottom)
        p.setY(p.y() - h - 24);
    if (p.y() < a.y())
        p.setY(a.y());
    if (p.x() + w > right)
        p.setX(right - w);
    // Checked after the right edge, so a tip wider than the area keeps its left end visible.
    if (p.x() < a.x())
        p.setX(a.x());
    if (p.y() + h > bottom)
        p.setY(bottom - h);
    return p;
}

void QTooltipLabel::showText(const QString &text, const QPoint &globalPos, bool belowCursor)
{
    QTooltipLabel *label = g_tooltipLabel.data();
    if (!label)
        return;
    if (text.isEmpty()) {
        label->restartTimer(false);
        return;
    }
    QPoint p = globalPos;
    // A point of (0, 0) or one on no screen means the cursor's position is used.
    if (p == QPoint(0, 0) || !QGuiApplication::screenAt(p))
        p = QCursor::pos();
    if (belowCursor)
        p += QPoint(2, 16);
    QScreen *screen = QGuiApplication::screenAt(p);
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    label->setText(text);
    label->adjustSize();
    label->move(placeTip(p, label->size(), available));
    // During a drag the tip appears without delay; stopping the timer also cancels a pending hide.
    if (QGuiApplication::mouseButtons() & Qt::LeftButton) {
        label->m_timer->stop();
        label->show();
        return;
    }
    label->restartTimer(true);
}

void QTooltipLabel::scheduleHide()
{
    if (QTooltipLabel *label = g_tooltipLabel.data())
        label->restartTimer(false);
}

// Leaves position and timer alone, so a visible tip changes in place.
void QTooltipLabel::updateText(const QString &text)
{
    if (QTooltipLabel *label = g_tooltipLabel.data()) {
        label->setText(text);
        label->adjustSize();
    }
}

bool QTooltipLabel::isShown()
{
    return g_tooltipLabel && g_tooltipLabel->isVisible();
}

void QTooltipLabel::onTimeOutLabel()
{
    if (m_pendingShow)
        show();
    else
        hide();
}
