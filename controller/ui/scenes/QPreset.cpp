/*
 * Draws a fixed 32 by 32 button from a few state flags. Setters and mouse events change the flags
 * and request a repaint, and paintEvent() chooses background, picture and mark from them. Clicks
 * leave as signals: a left press only when the button is checkable, a right press either way.
 */
#include "QPreset.h"

#include "CFXLPreset.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

QPreset::QPreset(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(32, 32);
}

QRect QPreset::pictureRect() const
{
    return contentsRect().adjusted(2, 2, -2, -2);
}

void QPreset::setFineMark(bool on)
{
    if (on == m_fine)
        return;
    m_fine = on;
    m_fineMark = on ? QPixmap(QStringLiteral(":/Channels/Micro")) : QPixmap();
    update();
}

void QPreset::setOn(bool on)
{
    m_on = on;
    update();
}

void QPreset::setPreset(CFXLChannel *channel, CFXLPreset *preset, int)
{
    m_channel = channel;
    if (preset) {
        // The same preset keeps its picture and only the channel is replaced.
        if (preset == m_preset)
            return;
        m_preset = preset;
        setToolTip(preset->name);
        const qreal ratio = devicePixelRatioF();
        // The icon is made in device pixels to stay sharp: a picture 28 wide at ratio 1.5 is
        // requested at 42 and then drawn at 28.
        const int side = qMax(1, int(ratio * pictureRect().width()));
        m_picture = preset->getIcon(side);
        m_picture.setDevicePixelRatio(ratio);
        update();
        return;
    }
    m_preset = nullptr;
    m_background = QColor(20, 20, 20);
    setToolTip(QString());
    m_picture = QImage(pictureRect().size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    m_picture.fill(Qt::black);
    update();
}

void QPreset::mousePressEvent(QMouseEvent *event)
{
    if (m_checkable && event->button() == Qt::LeftButton) {
        // The state flips before the signal, so a listener asking isOn() gets the new value.
        m_on = !m_on;
        event->accept();
        update();
        emit selectionChanged(this, event->button());
    } else if (event->button() == Qt::RightButton) {
        event->accept();
        emit showMenu();
    } else {
        event->ignore();
    }
}

void QPreset::contextMenuEvent(QContextMenuEvent *event)
{
    // The right press has already asked for the menu; accepting this event keeps it from
    // travelling on to the parent.
    event->accept();
}

void QPreset::enterEvent(QEvent *)
{
    if (m_checkable) {
        m_hover = true;
        update();
    }
}

void QPreset::leaveEvent(QEvent *)
{
    if (m_checkable) {
        m_hover = false;
        update();
    }
}

void QPreset::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    const bool enabled = isEnabled();
    painter.setBrush(m_on && enabled ? m_selected : m_hover && enabled ? QColor(65, 65, 65) : m_background);
    painter.drawRoundedRect(contentsRect(), 3, 3);
    // Set after the background is drawn, so only the picture and the mark fade when disabled.
    if (!enabled)
        painter.setOpacity(0.2);
    if (!m_picture.isNull())
        painter.drawImage(pictureRect(), m_picture);
    if (m_fine && !m_fineMark.isNull())
        painter.drawPixmap(QRect(contentsRect().topLeft() + QPoint(-1, 1), QSize(16, 16)), m_fineMark);
}
