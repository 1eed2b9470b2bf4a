/*
 * Presents a widget as a pop-up that zooms in and out, and converts between points and angles
 * around its centre. showPopup and closeAnimated animate the scale property, whose setter stores
 * the value and asks for a repaint. When the closing animation has finished, onClosed emits
 * closed() and closes the widget.
 */
#include "QControlPopup.h"

#include <QGuiApplication>
#include <QScreen>
#include <QPropertyAnimation>
#include <QtMath>

QControlPopup::QControlPopup(QWidget *parent)
    : QWidget(parent)
{
}

QControlPopup::~QControlPopup() = default;

void QControlPopup::setScale(double scale)
{
    m_scale = float(scale);
    update();
}

QPoint QControlPopup::popupPosition(const QPoint &globalPos, const QSize &size, const QSize &sizeHint,
                                    const QRect &screen)
{
    int x = globalPos.x() - size.width() / 2;
    int y = globalPos.y() - size.height() / 2;
    if (x < screen.left())
        x = screen.left();
    if (y < screen.top())
        y = screen.top();
    // Centring uses the actual size, this test the size hint. On a screen 0 to 1919 wide, a 200
    // wide pop-up at x 1900 starts at 1800, would reach 2000 and is moved to 1719.
    if (screen.right() < x + sizeHint.width())
        x = screen.right() - sizeHint.width();
    if (screen.bottom() < y + sizeHint.height())
        y = screen.bottom() - sizeHint.height();
    return QPoint(x, y);
}

void QControlPopup::showPopup(const QPoint &globalPos, bool animated)
{
    // Changing the window flags hides the widget, hence the setVisible(true) at the end.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    m_popupMode = true;
    QScreen *screenAtPos = QGuiApplication::screenAt(globalPos);
    if (!screenAtPos)
        screenAtPos = QGuiApplication::primaryScreen();
    const QRect screen = screenAtPos ? screenAtPos->geometry() : QRect();
    move(popupPosition(globalPos, rect().size(), sizeHint(), screen));
    m_scale = 0.0f;
    auto *animation = new QPropertyAnimation(this, "scale");
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(animated ? 200 : 50);
    animation->setEasingCurve(QEasingCurve::OutQuad);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    setVisible(true);
}

bool QControlPopup::closeAnimated()
{
    auto *animation = new QPropertyAnimation(this, "scale");
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    animation->setDuration(200);
    animation->setEasingCurve(QEasingCurve::OutQuad);
    connect(animation, &QPropertyAnimation::finished, this, &QControlPopup::onClosed);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return true;
}

void QControlPopup::showAtFullScale()
{
    setScale(1.0);
    show();
}

void QControlPopup::setRangeMode(bool range)
{
    m_rangeMode = range;
}

void QControlPopup::onClosed()
{
    // Directly connected listeners run while the widget is still open; it closes after they
    // return.
    emit closed();
    close();
}

void QControlPopup::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
}

double QControlPopup::angleAt(const QPoint &p) const
{
    const QPoint c = rect().center();
    const double dx = p.x() - c.x();
    const double dy = p.y() - c.y();
    // qAcos covers only the half circle from 0 to pi. Screen y grows downwards, so points below
    // the centre take the mirrored angle: straight down gives pi/2 here and 3 pi/2 as the result.
    const double a = qAcos(dx / qSqrt(dx * dx + dy * dy));
    return dy >= 0 ? 2 * M_PI - a : a;
}

double QControlPopup::distanceFromCenter(const QPoint &p) const
{
    const QPoint c = rect().center();
    const double dx = p.x() - c.x();
    const double dy = p.y() - c.y();
    return qSqrt(dx * dx + dy * dy);
}

QPoint QControlPopup::pointAt(double angleDegrees, double radius) const
{
    const QPoint c = rect().center();
    // The sign is turned because screen y grows downwards: around centre (100, 100), 90 degrees at
    // radius 50 gives (100, 50).
    const double t = -angleDegrees * M_PI / 180.0;
    return QPoint(int(c.x() + qCos(t) * radius), int(c.y() + qSin(t) * radius));
}
